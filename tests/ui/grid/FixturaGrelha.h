/*
 * Builds in-memory Recordset fixtures for the grid tests. criaRecordset declares the fields, opens
 * the recordset, appends each row by column position and leaves the cursor on the first record.
 * nulo gives a typed null. listaDocumentos is a fixed five-row, nine-field list with empty and
 * null Processo and PDF values, negative and fractional totals, and two years.
 */
#pragma once

#include "Recordset.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>

#include <initializer_list>
#include <utility>

namespace qrx::teste {

using namespace Qt::StringLiterals;

// An in-memory recordset like the exporters' lists: fields appended, opened, rows added.
inline Recordset criaRecordset(std::initializer_list<std::pair<QString, QMetaType::Type>> campos,
                               const QVector<QVector<QVariant>> &linhas)
{
    Recordset rs;
    // Fields have to exist before open(). Row values are set by position, so each row must follow
    // the order of campos.
    for (const auto &[nome, tipo] : campos)
        rs.appendField(nome, tipo);
    rs.open();
    for (const QVector<QVariant> &linha : linhas) {
        rs.addNew();
        for (int c = 0; c < linha.size(); ++c)
            rs.setValue(c, linha[c]);
        rs.update();
    }
    // An empty recordset is left where it is instead of being moved.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return rs;
}

// A QVariant built from a QMetaType is null yet keeps its type, so it differs from an empty string
// of the same field.
inline QVariant nulo(QMetaType::Type tipo) { return QVariant(QMetaType(tipo)); }

// The list of the ProAlliance window: Sel, Tipo, Número, Nome, Processo, PDF, Total, Serie, Ano.
inline Recordset listaDocumentos()
{
    // Tests refer to these fields by index: 1 Tipo, 2 Número, 4 Processo, 5 PDF, 7 Serie, 8 Ano.
    return criaRecordset({{QStringLiteral("Sel"), QMetaType::Bool},
                          {QStringLiteral("Tipo"), QMetaType::QString},
                          {QStringLiteral("Número"), QMetaType::Int},
                          {QStringLiteral("Nome"), QMetaType::QString},
                          {QStringLiteral("Processo"), QMetaType::QString},
                          {QStringLiteral("PDF"), QMetaType::QString},
                          {QStringLiteral("Total"), QMetaType::Double},
                          {QStringLiteral("Serie"), QMetaType::QString},
                          {QStringLiteral("Ano"), QMetaType::Int}},
                         {
                             {false, u"FA"_s, 3, u"Beta"_s, u""_s, nulo(QMetaType::QString), 1234.5, u"A"_s, 2024},
                             {false, u"GR"_s, 1, u"Alfa"_s, u"P-7"_s, u""_s, 10.0, u"A"_s, 2024},
                             {true, u"FA"_s, 2, u"Gama"_s, nulo(QMetaType::QString), u""_s, 0.5, u"B"_s, 2024},
                             {false, u"GR"_s, 4, u"Delta"_s, u"P-9"_s, u""_s, -7.25, u"A"_s, 2023},
                             {false, u"FA"_s, 5, u"Épsilon"_s, u""_s, u""_s, 99.0, u"B"_s, 2023},
                         });
}

} // namespace qrx::teste
