#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace qrx {

class Recordset;

// The rows of the pick list's query, read-only, with the field names as column headings.
class ModeloListaPesquisa : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloListaPesquisa(QObject *parent = nullptr);

    // Copies the fields and rows of the recordset; the recordset is left as it was.
    void carrega(const Recordset &dados);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The first column of a row as text, "" for a null value or a row that does not exist.
    QString chave(int linha) const;

private:
    QStringList m_campos;
    QList<QVector<QVariant>> m_linhas;
};

} // namespace qrx
