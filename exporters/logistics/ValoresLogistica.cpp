/*
 * Helpers shared by the logistics exporters. They build a grouped WHERE condition for a list of
 * document keys, strip control characters, and convert database values into text, numbers, dates
 * and typed-null list values. Each function stands alone and keeps no state.
 */
#include "ValoresLogistica.h"

#include <Variante.h>

#include <QDateTime>
#include <QStringBuilder>
#include <QStringList>

#include <algorithm>

namespace qrx::logistica {

// Groups are found by linear search and kept in first-seen order. Values are appended in
// placeholder order: type, series, year, then the numbers. For example, FA/1/Y #5, #6 and GR/1/Y
// #9 give two parts and the values FA,1,Y,5,6,GR,1,Y,9. An empty list gives an empty string and
// appends nothing.
QString condicaoDocumentos(const QString &alias, const QList<ChaveDocumento> &documentos,
                           QVariantList &valores)
{
    struct Grupo {
        QString tipo;
        qint32 serie;
        qint32 ano;
        QList<qint64> numeros;
    };
    QList<Grupo> grupos;
    for (const ChaveDocumento &d : documentos) {
        auto it = std::find_if(grupos.begin(), grupos.end(), [&d](const Grupo &g) {
            return g.tipo == d.tipo && g.serie == d.serie && g.ano == d.ano;
        });
        if (it == grupos.end())
            it = grupos.insert(grupos.end(), Grupo{d.tipo, d.serie, d.ano, {}});
        it->numeros.append(d.numero);
    }
    QStringList partes;
    for (const Grupo &g : std::as_const(grupos)) {
        valores << g.tipo << g.serie << g.ano;
        for (const qint64 n : g.numeros)
            valores << n;
        partes.append(u"(" % alias % u".TPDOC = ? AND " % alias % u".SERIE = ? AND " % alias
                      % u".ANO = ? AND " % alias % u".NNUMDOC IN ("
                      % QStringList(g.numeros.size(), QStringLiteral("?")).join(u", ") % u"))");
    }
    return partes.join(u" OR ");
}

QString semControlo(const QString &texto)
{
    // Only codes 1 to 31 count: code 0 and code 127 are kept.
    const auto controlo = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 31; };
    // When nothing needs removing, the input is returned as it is, without building a copy.
    if (std::none_of(texto.cbegin(), texto.cend(), controlo))
        return texto;
    QString limpo;
    limpo.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 1 || c.unicode() > 31)
            limpo.append(c);
    }
    return limpo;
}

QString textoDe(const QVariant &valor)
{
    // A string comes back unchanged, even when empty or made only of spaces.
    if (valor.typeId() == QMetaType::QString)
        return valor.toString();
    return eNulo(valor) || eVazio(valor) ? QString() : paraTexto(valor);
}

std::optional<double> numeroDe(const QVariant &valor)
{
    // Numbers typed by the database convert directly; a null of those types gives nothing.
    switch (valor.typeId()) {
    // What the database hands over, without asking the regional settings.
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return valor.isNull() ? std::nullopt : std::optional<double>(valor.toDouble());
    default: break;
    }
    // Every other type is checked with eNumerico and read by paraDouble.
    if (eNulo(valor) || eVazio(valor) || !eNumerico(valor))
        return std::nullopt;
    return paraDouble(valor);
}

std::optional<QDate> dataDe(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor))
        return std::nullopt;
    // A string is tried against the formats in turn, and the first that parses wins. A date with
    // no time matches only the last format.
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return valor.toDateTime().date();
    case QMetaType::QDate: return valor.toDate();
    case QMetaType::QString: {
        const QString texto = valor.toString().trimmed();
        for (const QString &formato :
             {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
              QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime momento = QDateTime::fromString(texto, formato);
            if (momento.isValid())
                return momento.date();
        }
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

QVariant inteiroLista(const QVariant &valor)
{
    // A null typed as Int, so the list column keeps its type when empty.
    if (eNulo(valor) || eVazio(valor))
        return QVariant(QMetaType(QMetaType::Int));
    return valor.toInt();
}

QVariant moedaLista(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor) || !eNumerico(valor))
        return QVariant(QMetaType(QMetaType::Double));
    // The amount goes through paraCurrency before becoming a double.
    return paraCurrency(valor).paraDouble();
}

} // namespace qrx::logistica
