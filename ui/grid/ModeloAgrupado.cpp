/*
 * Presents ModeloDocumentos as a tree grouped by columns. constroi rebuilds the node array m_nos
 * from the source rows through the recursive agrupa, one grouping column per level. It then
 * records a preorder display order in m_ordem, while m_noDaFonte maps each source row to its leaf.
 * Every QModelIndex carries its node number as internalId, so index, parent and data reach nodes
 * directly. Leaves forward data, setData and flags to the source, and group rows answer the grid's
 * roles themselves. A source reset or a column insertion rebuilds the tree inside a model reset,
 * and value changes are remapped to per-group dataChanged signals.
 */
#include "ModeloAgrupado.h"

#include "ModeloDocumentos.h"
#include "PapeisGrelha.h"
#include "Variante.h"

#include <QHash>
#include <QMetaType>

#include <algorithm>
#include <utility>

namespace qrx {

namespace {

struct Grupo {
    QString texto;
    QVariant valor;
    QVector<int> linhas;
};

bool antes(const Grupo &a, const Grupo &b)
{
    // Groups compare numerically only when both values are numeric, so 9 sorts before 10 in a
    // number column. Any other pair compares as locale-aware text.
    if (eTipoNumerico(a.valor) && eTipoNumerico(b.valor))
        return a.valor.toDouble() < b.valor.toDouble();
    return a.texto.localeAwareCompare(b.texto) < 0;
}

} // namespace

ModeloAgrupado::ModeloAgrupado(ModeloDocumentos *fonte, QVector<int> colunasAgrupamento,
                               QObject *parent)
    : QAbstractItemModel(parent), m_fonte(fonte), m_colunasAgrupamento(std::move(colunasAgrupamento))
{
    constroi();
    // Value changes keep the tree and are translated by fonteMudou. Header changes pass straight
    // through, because both models have the same columns.
    connect(m_fonte, &QAbstractItemModel::dataChanged, this, &ModeloAgrupado::fonteMudou);
    connect(m_fonte, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
    // Structural changes of the flat model (a new list, a new column) rebuild the tree.
    auto reconstroi = [this] {
        // The reset brackets invalidate every existing index before m_nos is replaced, because
        // indexes hold node numbers.
        beginResetModel();
        constroi();
        endResetModel();
    };
    connect(m_fonte, &QAbstractItemModel::modelReset, this, reconstroi);
    connect(m_fonte, &QAbstractItemModel::columnsInserted, this, reconstroi);
}

void ModeloAgrupado::constroi()
{
    m_nos.clear();
    m_topo.clear();
    m_ordem.clear();
    const int linhas = m_fonte->rowCount();
    // Every entry starts at -1. The groups partition the rows, so agrupa ends up giving each
    // source row exactly one leaf.
    m_noDaFonte = QVector<int>(linhas, -1);
    m_nos.reserve(linhas + 16);
    QVector<int> todas(linhas);
    for (int i = 0; i < linhas; ++i)
        todas[i] = i;
    // Columns removed since the grouping was chosen are dropped.
    m_colunasAgrupamento.removeIf(
        [this](int c) { return c < 0 || c >= m_fonte->columnCount(); });
    agrupa(-1, todas, 0);
    m_ordem.reserve(m_nos.size());
    // Preorder walk without recursion.
    QVector<int> pilha(m_topo.crbegin(), m_topo.crend());
    while (!pilha.isEmpty()) {
        const int no = pilha.takeLast();
        m_ordem.append(no);
        const QVector<int> &filhos = m_nos[no].filhos;
        for (auto it = filhos.crbegin(); it != filhos.crend(); ++it)
            pilha.append(*it);
    }
}

void ModeloAgrupado::agrupa(int pai, const QVector<int> &linhas, int nivel)
{
    // m_nos grows while we add to it: fetch the parent's child list afresh every time.
    auto filhos = [this, pai]() -> QVector<int> & { return pai < 0 ? m_topo : m_nos[pai].filhos; };
    // Past the last grouping column the rows become leaves in the order given. That order is
    // recordset order, because groups collect rows as they meet them.
    if (nivel >= m_colunasAgrupamento.size()) {
        filhos().reserve(linhas.size());
        for (const int linha : linhas) {
            No no;
            no.pai = pai;
            // linhaNoPai is the leaf's row under its parent, and index(), parent() and
            // indiceDaFonte rebuild indexes from it.
            no.linhaNoPai = int(filhos().size());
            no.linhaFonte = linha;
            no.nivel = nivel;
            const int indice = int(m_nos.size());
            m_nos.append(std::move(no));
            m_noDaFonte[linha] = indice;
            filhos().append(indice);
        }
        return;
    }
    const int coluna = m_colunasAgrupamento[nivel];
    QVector<Grupo> grupos;
    QHash<QString, int> porTexto;
    for (const int linha : linhas) {
        // Rows are grouped by shown text, not by value, so values that format alike share a group.
        // The group keeps its first row's value for sorting.
        const QString texto = m_fonte->texto(linha, coluna);
        auto it = porTexto.constFind(texto);
        if (it == porTexto.cend()) {
            it = porTexto.insert(texto, int(grupos.size()));
            grupos.append({texto, m_fonte->valor(linha, coluna), {}});
        }
        grupos[*it].linhas.append(linha);
    }
    // A stable sort keeps first-appearance order for groups that compare equal, such as two
    // numeric groups with the same value but different shown text.
    std::stable_sort(grupos.begin(), grupos.end(), antes);
    const QString titulo = m_fonte->coluna(coluna).titulo.isEmpty()
                               ? m_fonte->coluna(coluna).chave : m_fonte->coluna(coluna).titulo;
    for (const Grupo &grupo : std::as_const(grupos)) {
        No no;
        no.pai = pai;
        no.linhaNoPai = int(filhos().size());
        no.nivel = nivel;
        // For example, a column titled Estado with 3 rows showing Aberto gives "Estado: Aberto
        // (3)". The count includes every row under deeper groups.
        no.texto = titulo % QStringLiteral(": ") % grupo.texto % QStringLiteral(" (")
                   % QString::number(grupo.linhas.size()) % QLatin1Char(')');
        const int indice = int(m_nos.size());
        m_nos.append(std::move(no));
        filhos().append(indice);
        // The group node is appended before recursing, so its number is lower than its children's.
        // The recursion then fills its filhos.
        agrupa(indice, grupo.linhas, nivel + 1);
    }
}

int ModeloAgrupado::noDe(const QModelIndex &index) const
{
    return index.isValid() ? int(index.internalId()) : -1;
}

const QVector<int> &ModeloAgrupado::filhosDe(const QModelIndex &parent) const
{
    // A valid parent index always carries a node number from this model, through internalId.
    return parent.isValid() ? m_nos[noDe(parent)].filhos : m_topo;
}

QModelIndex ModeloAgrupado::indiceDaLinha(int linha) const
{
    if (linha < 0 || linha >= m_ordem.size())
        return QModelIndex();
    const int no = m_ordem[linha];
    // Column 0 is used because group captions and tree expansion sit there.
    return createIndex(m_nos[no].linhaNoPai, 0, quintptr(no));
}

QModelIndex ModeloAgrupado::indiceDaFonte(int linhaFonte, int coluna) const
{
    if (linhaFonte < 0 || linhaFonte >= m_noDaFonte.size() || coluna < 0 || coluna >= columnCount())
        return QModelIndex();
    // m_noDaFonte holds only leaf nodes, so the result is always a data row's cell.
    const int no = m_noDaFonte[linhaFonte];
    return createIndex(m_nos[no].linhaNoPai, coluna, quintptr(no));
}

int ModeloAgrupado::linhaFonte(const QModelIndex &index) const
{
    return index.isValid() ? m_nos[noDe(index)].linhaFonte : -1;
}

QModelIndex ModeloAgrupado::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks row against rowCount(parent), which also keeps the at() below in range.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column, quintptr(filhosDe(parent).at(row)));
}

QModelIndex ModeloAgrupado::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    const int pai = m_nos[noDe(child)].pai;
    if (pai < 0)
        return QModelIndex();
    // The parent index is in column 0, where its children hang, whatever the child's column.
    return createIndex(m_nos[pai].linhaNoPai, 0, quintptr(pai));
}

int ModeloAgrupado::rowCount(const QModelIndex &parent) const
{
    // Only column 0 of a row has children, matching what parent() returns.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(filhosDe(parent).size());
}

int ModeloAgrupado::columnCount(const QModelIndex &) const { return m_fonte->columnCount(); }

bool ModeloAgrupado::hasChildren(const QModelIndex &parent) const { return rowCount(parent) > 0; }

QVariant ModeloAgrupado::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index))
        return QVariant();
    const No &no = m_nos[noDe(index)];
    if (no.linhaFonte >= 0) {
        // A leaf answers PapelNivelGrupo with its depth, which equals the number of grouping
        // columns. Every other role comes from the flat model's matching cell.
        if (role == PapelNivelGrupo)
            return no.nivel;
        return m_fonte->data(m_fonte->index(no.linhaFonte, index.column()), role);
    }
    switch (role) {
    case Qt::DisplayRole:
        // The caption shows only in column 0, and the other cells of a group row stay empty.
        return index.column() == 0 ? QVariant(no.texto) : QVariant();
    case PapelTextoGrupo:
        return no.texto;
    case PapelGrupo:
        return true;
    case PapelNivelGrupo:
        return no.nivel;
    case PapelLinhaRecordset:
        // A value of -1 tells the grid that this row stands for no recordset row.
        return -1;
    case PapelBotao:
        return false;
    default:
        return QVariant();
    }
}

bool ModeloAgrupado::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !checkIndex(index))
        return false;
    const int fonte = m_nos[noDe(index)].linhaFonte;
    // Group rows refuse edits. Leaves pass them to the flat model, which writes the recordset.
    return fonte >= 0 && m_fonte->setData(m_fonte->index(fonte, index.column()), value, role);
}

Qt::ItemFlags ModeloAgrupado::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    const int fonte = m_nos[noDe(index)].linhaFonte;
    if (fonte < 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return m_fonte->flags(m_fonte->index(fonte, index.column()));
}

QVariant ModeloAgrupado::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_fonte->headerData(section, orientation, role);
}

void ModeloAgrupado::fonteMudou(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                const QList<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // Leaves of neighbouring recordset rows may sit under different groups: one signal per
    // group, spanning its changed leaves (a change to every row must not cost a signal per row).
    QHash<int, std::pair<int, int>> porPai;
    // Rows beyond the built map are clipped, so a source signal wider than the tree is not read
    // out of range.
    const int ultima = qMin(bottomRight.row(), int(m_noDaFonte.size()) - 1);
    // For example, rows 2 to 4 change, rows 2 and 4 are leaves 0 and 1 under group A, and row 3 is
    // leaf 5 under group B. porPai then holds A->(0,1) and B->(5,5), which gives two signals.
    for (int linha = topLeft.row(); linha <= ultima; ++linha) {
        const No &folha = m_nos[m_noDaFonte[linha]];
        auto it = porPai.find(folha.pai);
        if (it == porPai.end())
            porPai.insert(folha.pai, {folha.linhaNoPai, folha.linhaNoPai});
        else
            *it = {qMin(it->first, folha.linhaNoPai), qMax(it->second, folha.linhaNoPai)};
    }
    for (auto it = porPai.cbegin(); it != porPai.cend(); ++it) {
        const QModelIndex pai = it.key() < 0 ? QModelIndex()
                                             : createIndex(m_nos[it.key()].linhaNoPai, 0,
                                                           quintptr(it.key()));
        // Each signal spans the lowest to the highest changed leaf in its group, with the source
        // signal's columns. Unchanged siblings between them are included.
        Q_EMIT dataChanged(index(it->first, topLeft.column(), pai),
                           index(it->second, bottomRight.column(), pai), roles);
    }
}

} // namespace qrx
