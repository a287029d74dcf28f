#include "CamposEDI.h"

#include "FormatoData.h"
#include "QrxError.h"
#include "Variante.h"

#include <QDate>
#include <QDateTime>

namespace qrx {

QString textoCampo(const QVariant &valor)
{
    if (eVazio(valor) || eNulo(valor))
        return QString();
    return paraTexto(valor);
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
    return momento.isValid() ? formataData(momento, QStringLiteral("ddmmyyyy")) : QString();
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
