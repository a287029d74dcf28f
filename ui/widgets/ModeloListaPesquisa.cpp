/*
 * A flat, read-only table model over a copy of a Recordset: carrega takes the field names as
 * headings and each row as a vector of values. Cells give text for display and tooltip roles.
 * chave hands the chosen row's first column back to the pick list.
 */
#include "ModeloListaPesquisa.h"

#include <Recordset.h>

namespace qrx {

ModeloListaPesquisa::ModeloListaPesquisa(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloListaPesquisa::carrega(const Recordset &dados)
{
    // The reset brackets the replacement so attached views drop every row and column they had
    // cached.
    beginResetModel();
    m_campos.clear();
    m_linhas.clear();
    for (int i = 0; i < dados.fieldCount(); ++i)
        m_campos.append(dados.field(i).nome);
    m_linhas.reserve(dados.recordCount());
    for (int i = 0; i < dados.recordCount(); ++i)
        m_linhas.append(dados.linha(i));
    endResetModel();
}

int ModeloListaPesquisa::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloListaPesquisa::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campos.size());
}

QVariant ModeloListaPesquisa::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and any index with a parent, since the table has no child rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const QVector<QVariant> &linha = m_linhas.at(index.row());
    // A row shorter than the field list, or a null value, shows as empty text rather than an empty
    // QVariant.
    if (index.column() >= linha.size() || linha.at(index.column()).isNull())
        return QString();
    return linha.at(index.column()).toString();
}

QVariant ModeloListaPesquisa::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_campos.size() ? QVariant(m_campos.at(section)) : QVariant();
    // Rows are numbered from 1: section 0 shows 1, section 4 shows 5; sections past the last row
    // get no heading.
    return section >= 0 && section < m_linhas.size() ? QVariant(section + 1) : QVariant();
}

QString ModeloListaPesquisa::chave(int linha) const
{
    // A row with no values at all gives "" like an index out of range.
    if (linha < 0 || linha >= m_linhas.size() || m_linhas.at(linha).isEmpty())
        return QString();
    const QVariant &valor = m_linhas.at(linha).constFirst();
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace qrx
