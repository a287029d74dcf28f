#include "ValoresLogistica.h"

#include <Variante.h>

#include <QDateTime>

namespace qrx::logistica {

QString semControlo(const QString &texto)
{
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
    return eNulo(valor) || eVazio(valor) ? QString() : paraTexto(valor);
}

std::optional<QDate> dataDe(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor))
        return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return valor.toDateTime().date();
    case QMetaType::QDate: return valor.toDate();
    case QMetaType::QString: {
        const QString texto = valor.toString().trimmed();
        for (const QString &formato : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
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
    if (eNulo(valor) || eVazio(valor))
        return QVariant(QMetaType(QMetaType::Int));
    return valor.toInt();
}

QVariant moedaLista(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor) || !eNumerico(valor))
        return QVariant(QMetaType(QMetaType::Double));
    return paraCurrency(valor).paraDouble();
}

} // namespace qrx::logistica
