#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

namespace qrx {

class LoteFicheiros;
class Recordset;

// A column of a workbook: the recordset field it shows and its heading.
struct ColunaFolha {
    int campo = -1;
    QString titulo;
};

// The one spreadsheet writer: a genuine workbook (.xlsx) with one sheet, the headings as its
// first row (frozen), then one row per listed recordset row. Numbers go as numbers, booleans
// as booleans, dates as dates and texts as texts, so that a code such as "0007PT" or "01"
// stays a text; a null is an empty cell. Columns are as wide as their longest value, within a
// limit. Rows are written as they come, so memory does not grow with them, under a temporary
// name in the target's folder: the file appears under its name only when complete.
class FolhaCalculo {
public:
    // Data rows a sheet holds beneath its headings.
    static constexpr int MaximoLinhas = 1048575;

    // Raises QrxError naming the file when it cannot be written, and before anything is
    // written when there are more rows than a sheet holds. Given a batch, the workbook joins it
    // and is put in place (or kept, in a rehearsal) by the batch's confirma(). The workbook says
    // it was made at `criado` (now when not given): the same rows then make the same bytes.
    static void escreve(const QString &caminho, const Recordset &rs,
                        const QVector<ColunaFolha> &colunas, const QVector<int> &linhas,
                        LoteFicheiros *lote = nullptr, const QDateTime &criado = {});
    // Every field under its name, every row in order.
    static void escreve(const QString &caminho, const Recordset &rs, LoteFicheiros *lote = nullptr,
                        const QDateTime &criado = {});
};

} // namespace qrx
