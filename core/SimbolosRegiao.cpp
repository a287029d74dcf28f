/*
 * Lists the locale's number and date symbols that Windows-1252 cannot hold. Each symbol is
 * encoded, and the count of characters that codificaWindows1252 had to replace is checked. Each
 * offending symbol is reported with its name, its text and the code points that failed.
 */
#include "SimbolosRegiao.h"

#include "FormatoData.h"
#include "Windows1252.h"

#include <QDate>
#include <QTime>

namespace qrx {

namespace {

QString descreve(const QString &texto)
{
    QStringList codigos;
    for (const QChar c : texto) {
        qsizetype substituido = 0;
        // Encoding one character at a time singles out the characters that failed, so only those
        // are listed.
        codificaWindows1252(QString(c), &substituido);
        if (substituido > 0)
            codigos.append(
                QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    }
    return u'"' + texto + u"\" (" + codigos.join(u' ') + u')';
}

} // namespace

QStringList SimbolosForaWindows1252(const QLocale &regiao)
{
    QString digitos;
    // The ten digits are joined into one text, so a locale with native digits is caught once,
    // under "algarismos".
    for (int i = 0; i <= 9; ++i)
        digitos += regiao.toString(i);
    const QDate dia(2024, 12, 31);
    const QTime hora(13, 45, 56);
    const std::pair<const char16_t *, QString> simbolos[] = {
        {u"separador decimal", regiao.decimalPoint()},
        {u"separador de milhares", regiao.groupSeparator()},
        {u"sinal menos", regiao.negativeSign()},
        {u"sinal mais", regiao.positiveSign()},
        {u"percentagem", regiao.percent()},
        {u"expoente", regiao.exponential()},
        {u"algarismos", digitos},
        {u"data", textoData(dia, regiao)},
        {u"hora", textoHora(hora, regiao)},
    };
    QStringList fora;
    for (const auto &[nome, texto] : simbolos) {
        qsizetype substituidos = 0;
        codificaWindows1252(texto, &substituidos);
        // A symbol is listed only when at least one of its characters was replaced.
        if (substituidos > 0)
            fora.append(QString::fromUtf16(nome) + u' ' + descreve(texto));
    }
    return fora;
}

} // namespace qrx
