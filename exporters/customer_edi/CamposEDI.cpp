#include "CamposEDI.h"

#include "FormatoData.h"
#include "QrxError.h"
#include "TextoNumero.h"
#include "Variante.h"

#include <QDate>
#include <QDateTime>

namespace qrx {

QString textoCampo(const QVariant &valor)
{
    if (eVazio(valor) || eNulo(valor))
        return QString();
    // The two kinds nearly every column holds, without the general conversion's checks.
    switch (valor.typeId()) {
    case QMetaType::QString: {
        const QString &texto = *static_cast<const QString *>(valor.constData());
        return texto.isNull() ? QStringLiteral("") : texto;
    }
    case QMetaType::Double: return textoNumero(*static_cast<const double *>(valor.constData()));
    default: return paraTexto(valor);
    }
}

QString dataCampo(const QVariant &valor)
{
    if (eVazio(valor) || eNulo(valor))
        return QString();
    QDateTime momento;
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        momento = valor.toDateTime();
        break;
    case QMetaType::QDate:
        momento = valor.toDate().startOfDay();
        break;
    default: {
        // A text that the engine did not hand over as a date: the ISO forms the ERP stores.
        const QString texto = valor.toString().trimmed();
        momento = QDateTime::fromString(texto, Qt::ISODate);
        if (!momento.isValid())
            momento = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!momento.isValid())
            momento = QDate::fromString(texto.left(10), Qt::ISODate).startOfDay();
        break;
    }
    }
    if (!momento.isValid())
        return QString();
    const QDate dia = momento.date();
    if (dia.year() < 1000 || dia.year() > 9999)
        return formataData(momento, QStringLiteral("ddmmyyyy"));
    // The pattern's own digits, without reading the pattern for every date of the run.
    const QString texto = QString::number(dia.day() * 1000000 + dia.month() * 10000 + dia.year());
    return texto.size() < 8 ? u'0' + texto : texto;
}

qint64 inteiroChave(const QString &texto, const QString &origem, const QString &nome)
{
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw QrxError(erros::ValorInvalido, origem,
                       nome + QStringLiteral(" inválido: \"") + texto + QLatin1Char('"'));
    return valor;
}

} // namespace qrx
