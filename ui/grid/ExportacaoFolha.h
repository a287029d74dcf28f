#pragma once

#include <QString>
#include <QVector>

namespace qrx {

class ModeloDocumentos;

// Writes rows of the document list to an XML spreadsheet (the 2003 spreadsheet XML that
// spreadsheet programs open from an ".xls" file): one heading row with the column captions,
// then one row per listed recordset row. Numbers go as numbers, booleans as booleans,
// everything else as the text the grid shows. Goes through the partner-file writer, so the
// file appears only when complete. Raises QrxError when it cannot be written.
void exportaFolhaXml(const QString &caminho, const ModeloDocumentos &modelo,
                     const QVector<int> &colunas, const QVector<int> &linhas);

} // namespace qrx
