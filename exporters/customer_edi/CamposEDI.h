#pragma once

#include <QString>
#include <QVariant>

namespace qrx {

// How the customer EDI files write database values.

// A column as text: numbers in the regional plain form, texts as they stand, "" for a null.
QString textoCampo(const QVariant &valor);

// A date column as "ddMMyyyy"; "" for a null or a value that holds no date.
QString dataCampo(const QVariant &valor);

// A document key value that the statements bind as a whole number (number, series, year).
// Raises QrxError 13 naming the value when it is not one.
qint64 inteiroChave(const QString &texto, const QString &origem, const QString &nome);

} // namespace qrx
