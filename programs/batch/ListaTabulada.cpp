/*
 * Turns a Recordset into tab-separated text on a QTextStream. escreveListaTabulada writes one
 * header line of escaped field names, then one line per record, with each value run through texto.
 * texto gives booleans, dates and numbers a fixed form that ignores the default locale, and passes
 * every other value through escapa. The stream is flushed at the end, so every line has reached it
 * when the function returns.
 */
#include "ListaTabulada.h"

#include <Recordset.h>
#include <TextoNumero.h>
#include <Variante.h>

#include <QDateTime>
#include <QStringList>
#include <QTextStream>

namespace qrx {

namespace {

// Backslash has its own case, so a literal backslash followed by t in the data becomes \\t and
// cannot be read back as a tab. The reserve is only a lower bound, because each escape adds a
// character.
QString escapa(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'\\': r += QLatin1String("\\\\"); break;
        case u'\t': r += QLatin1String("\\t"); break;
        case u'\n': r += QLatin1String("\\n"); break;
        case u'\r': r += QLatin1String("\\r"); break;
        default: r += c;
        }
    }
    return r;
}

QString texto(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor))
        return {};
    switch (valor.typeId()) {
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate: return valor.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        // A value at exactly 00:00:00 prints as YYYY-MM-DD alone; one at 14:30:05 prints as
        // YYYY-MM-DD 14:30:05.
        return momento.time() == QTime(0, 0) ? momento.date().toString(Qt::ISODate)
                                             : momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default: break;
    }
    // Both the conversion and the formatting are given QLocale::c(), so the output does not follow
    // the default locale that --locale sets with QLocale::setDefault.
    if (eTipoNumerico(valor) || valor.typeId() == qMetaTypeId<Currency>())
        return textoNumero(paraDecimal(valor, QLocale::c()), QLocale::c());
    return escapa(valor.toString());
}

} // namespace

void escreveListaTabulada(QTextStream &saida, const Recordset &lista)
{
    QStringList campos;
    for (int i = 0; i < lista.fieldCount(); ++i)
        campos.append(escapa(lista.field(i).nome));
    // The header is written even when the list has no records, so an empty result is one line of
    // field names.
    saida << campos.join(u'\t') << '\n';
    for (int linha = 0; linha < lista.recordCount(); ++linha) {
        const QVector<QVariant> &valores = lista.linha(linha);
        QStringList textos;
        textos.reserve(valores.size());
        for (const QVariant &valor : valores)
            textos.append(texto(valor));
        saida << textos.join(u'\t') << '\n';
    }
    saida.flush();
}

} // namespace qrx
