#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace qrx::logistica {

// Documents read by one statement: four bound values each, well inside SQL Server's 2100.
inline constexpr int DocumentosPorLeitura = 200;

// The text without the characters of codes 1 to 31: a line break inside a field would split
// the partner's record in two.
QString semControlo(const QString &texto);

// A database value as text: Null and Empty give "", anything else its plain text.
QString textoDe(const QVariant &valor);

// The day of a date value, or of a text that holds one ("2024-03-11 10:00:00"); nothing for
// anything else.
std::optional<QDate> dataDe(const QVariant &valor);

// Values of the in-memory lists: a whole number and an amount, typed nulls when there is none.
QVariant inteiroLista(const QVariant &valor);
QVariant moedaLista(const QVariant &valor);

} // namespace qrx::logistica
