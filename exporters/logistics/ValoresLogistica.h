#pragma once

#include <ChaveDocumento.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace qrx::logistica {

// Documents read by one statement: four bound values each, well inside SQL Server's 2100.
inline constexpr int DocumentosPorLeitura = 200;

// The condition that picks these documents of table `alias`, the documents of one type,
// series and year together ("(C.TPDOC = ? AND C.SERIE = ? AND C.ANO = ? AND C.NNUMDOC IN (?, ?))
// OR ..."): quick for the engine to plan, however many documents. Values are appended.
QString condicaoDocumentos(const QString &alias, const QList<ChaveDocumento> &documentos,
                           QVariantList &valores);

// The text without the characters of codes 1 to 31: a line break inside a field would split
// the partner's record in two.
QString semControlo(const QString &texto);

// A database value as text: Null and Empty give "", anything else its plain text.
QString textoDe(const QVariant &valor);

// A number read from a value (a text as the regional settings write it); nothing for Null, an
// empty text or anything that is no number.
std::optional<double> numeroDe(const QVariant &valor);

// The day of a date value, or of a text that holds one ("2024-03-11 10:00:00"); nothing for
// anything else.
std::optional<QDate> dataDe(const QVariant &valor);

// Values of the in-memory lists: a whole number and an amount, typed nulls when there is none.
QVariant inteiroLista(const QVariant &valor);
QVariant moedaLista(const QVariant &valor);

} // namespace qrx::logistica
