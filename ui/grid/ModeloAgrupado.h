#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QVector>

namespace qrx {

class ModeloDocumentos;

// The document list grouped by one or more columns: a tree built once per grouping change,
// whose leaves stand for the rows of the flat model and forward to it. Groups are sorted by
// their value; data rows keep the recordset order inside their group.
class ModeloAgrupado : public QAbstractItemModel {
    Q_OBJECT
public:
    ModeloAgrupado(ModeloDocumentos *fonte, QVector<int> colunasAgrupamento,
                   QObject *parent = nullptr);

    const QVector<int> &colunasAgrupamento() const { return m_colunasAgrupamento; }

    // Every row of the tree in display order (groups before their rows), whatever is collapsed.
    int numeroLinhas() const { return int(m_ordem.size()); }
    QModelIndex indiceDaLinha(int linha) const;   // column 0
    // The leaf that stands for a recordset row.
    QModelIndex indiceDaFonte(int linhaFonte, int coluna) const;
    int linhaFonte(const QModelIndex &index) const;   // -1 for a group row

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct No {
        int pai = -1;            // node index, -1 at the top
        int linhaNoPai = 0;
        int linhaFonte = -1;     // -1: a group
        int nivel = 0;
        QString texto;           // group caption
        QVector<int> filhos;
    };

    void constroi();
    void agrupa(int pai, const QVector<int> &linhas, int nivel);
    const QVector<int> &filhosDe(const QModelIndex &parent) const;
    int noDe(const QModelIndex &index) const;
    void fonteMudou(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                    const QList<int> &roles);

    ModeloDocumentos *m_fonte;
    QVector<int> m_colunasAgrupamento;
    QVector<No> m_nos;
    QVector<int> m_topo;
    QVector<int> m_noDaFonte;   // recordset row -> leaf node
    QVector<int> m_ordem;       // display order of nodes
};

} // namespace qrx
