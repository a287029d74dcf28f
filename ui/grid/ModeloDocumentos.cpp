/*
 * A flat table model over an owned Recordset: one row per record and one column per field, with an
 * optional check-box column in front. liga replaces the recordset and rebuilds the columns, check
 * marks and style cache together inside a model reset. data serves shown text, edit values, check
 * states, alignment, style fonts and colours, and the grid's own roles. setData converts typed
 * text and writes it through escreve, which moves the recordset, updates it and puts the cursor
 * back. Setters for columns, edit permission, locale, marks and styles emit dataChanged so views
 * redraw.
 */
#include "ModeloDocumentos.h"

#include "FormatoData.h"
#include "FormatoNumero.h"
#include "PapeisGrelha.h"
#include "QrxError.h"
#include "TextoNumero.h"
#include "Variante.h"

#include <QBrush>
#include <QMetaType>

#include <utility>

namespace qrx {

namespace {

bool tipoNumerico(int tipo)
{
    switch (tipo) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool tipoInteiro(int tipo)
{
    // Double and Float are the only fractional types here, so every other numeric field takes
    // whole numbers when edited.
    return tipoNumerico(tipo) && tipo != QMetaType::Double && tipo != QMetaType::Float;
}

// Marks a row whose rules have not been evaluated yet. -1 already means "evaluated, no rule
// matched", so this marker must be below -1.
constexpr qint16 estiloDesconhecido = -2;

} // namespace

ModeloDocumentos::ModeloDocumentos(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloDocumentos::liga(Recordset rs)
{
    beginResetModel();
    m_rs = std::move(rs);
    // A recordset that is not open gives a model with no columns and no rows.
    m_ligado = m_rs.isOpen();
    m_colunas.clear();
    if (m_ligado) {
        for (int campo = 0; campo < m_rs.fieldCount(); ++campo) {
            ColunaGrelha coluna;
            coluna.campo = campo;
            coluna.chave = m_rs.field(campo).nome;
            // The caption starts as the field name until a window sets its own.
            coluna.titulo = coluna.chave;
            m_colunas.append(coluna);
        }
    }
    const int linhas = m_ligado ? m_rs.recordCount() : 0;
    // rowCount reads the size of m_marcas, so the marks and the style cache are sized together
    // from the record count.
    m_marcas = QVector<bool>(linhas, false);
    m_estiloLinha = QVector<qint16>(linhas, estiloDesconhecido);
    endResetModel();
}

void ModeloDocumentos::desliga() { liga(Recordset()); }

void ModeloDocumentos::adicionaColunaCheckBox(int larguraTwips)
{
    // A second call does nothing, so there is at most one check-box column. It is always at
    // position 0, which shifts every field column by one.
    if (colunaDaChave(chaveCheckBox()) >= 0)
        return;
    ColunaGrelha coluna;
    coluna.chave = chaveCheckBox();
    coluna.larguraTwips = larguraTwips;
    beginInsertColumns(QModelIndex(), 0, 0);
    m_colunas.prepend(coluna);
    endInsertColumns();
}

void ModeloDocumentos::alteraColuna(int c, const std::function<void(ColunaGrelha &)> &alteracao)
{
    if (c < 0 || c >= m_colunas.size())
        return;
    alteracao(m_colunas[c]);
    Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    // Views are told after the change, and the data signal covers only this column.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, c), index(rowCount() - 1, c));
}

int ModeloDocumentos::colunaDaChave(const QString &chave) const
{
    for (int c = 0; c < m_colunas.size(); ++c) {
        // Keys match case-insensitively, so "checkbox" also finds the check-box column.
        if (m_colunas[c].chave.compare(chave, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int ModeloDocumentos::colunaDoCampo(int campo) const
{
    for (int c = 0; c < m_colunas.size(); ++c) {
        // A negative field number never matches any column.
        if (m_colunas[c].campo == campo && campo >= 0)
            return c;
    }
    return -1;
}

void ModeloDocumentos::setEdicaoPermitida(bool permitida)
{
    if (m_edicao == permitida)
        return;
    m_edicao = permitida;
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool ModeloDocumentos::editavel(int c) const
{
    // Editing needs the grid-wide permission and a column that is not read-only. The check-box
    // column is changed only through setMarcada.
    return m_edicao && c >= 0 && c < m_colunas.size() && !m_colunas[c].soLeitura
           && !m_colunas[c].eCheckBox();
}

void ModeloDocumentos::setLocale(const QLocale &locale)
{
    m_locale = locale;
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ModeloDocumentos::setMarcada(int linha, bool marcada)
{
    // Out-of-range rows and unchanged marks emit nothing.
    if (linha < 0 || linha >= m_marcas.size() || m_marcas[linha] == marcada)
        return;
    m_marcas[linha] = marcada;
    const int c = colunaDaChave(chaveCheckBox());
    if (c >= 0)
        Q_EMIT dataChanged(index(linha, c), index(linha, c), {Qt::CheckStateRole});
}

void ModeloDocumentos::invertMarca(int linha)
{
    if (linha >= 0 && linha < m_marcas.size())
        setMarcada(linha, !m_marcas[linha]);
}

void ModeloDocumentos::invertTodasMarcas()
{
    // Every mark flips at once with a single signal for the whole check-box column, not one signal
    // per row.
    for (bool &marca : m_marcas)
        marca = !marca;
    const int c = colunaDaChave(chaveCheckBox());
    if (c >= 0 && rowCount() > 0)
        Q_EMIT dataChanged(index(0, c), index(rowCount() - 1, c), {Qt::CheckStateRole});
}

void ModeloDocumentos::setValorCheckBox(std::function<bool(int)> valor)
{
    m_valorCheckBox = std::move(valor);
    const int c = colunaDaChave(chaveCheckBox());
    if (c >= 0 && rowCount() > 0)
        Q_EMIT dataChanged(index(0, c), index(rowCount() - 1, c), {Qt::CheckStateRole});
}

bool ModeloDocumentos::valorCheckBox(int linha) const
{
    // A function set by the window overrides what the check-box column shows, but the marks
    // themselves are unchanged.
    return m_valorCheckBox ? m_valorCheckBox(linha) : marcada(linha);
}

void ModeloDocumentos::defineEstilo(const QString &nome, const EstiloCelula &estilo)
{
    m_estilos.insert(nome, estilo);
    estilosMudaram();
}

void ModeloDocumentos::adicionaRegra(const RegraEstilo &regra)
{
    m_regras.append(regra);
    estilosMudaram();
}

void ModeloDocumentos::limpaRegras()
{
    m_regras.clear();
    estilosMudaram();
}

void ModeloDocumentos::estilosMudaram()
{
    // Every row's cached rule is forgotten, because a new style or rule can change which rule
    // wins.
    m_estiloLinha.fill(estiloDesconhecido);
    if (rowCount() > 0 && columnCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole});
    }
}

int ModeloDocumentos::indiceEstilo(int linha) const
{
    if (linha < 0 || linha >= m_estiloLinha.size())
        return -1;
    // The cache is written from a const method, so m_estiloLinha must be mutable. Each row's rules
    // run once, until estilosMudaram or linhaMudou clears that row.
    qint16 &guardado = m_estiloLinha[linha];
    if (guardado == estiloDesconhecido) {
        guardado = -1;
        for (int r = 0; r < m_regras.size(); ++r) {
            // A rule without a condition is skipped. For example, with rules A and B where only B
            // holds for row 7, row 7 caches 1 and takes B's style name.
            if (m_regras[r].condicao && m_regras[r].condicao(m_rs, linha)) {
                guardado = qint16(r);
                break;
            }
        }
    }
    return guardado;
}

QString ModeloDocumentos::estiloDaLinha(int linha) const
{
    const int r = indiceEstilo(linha);
    // -1, meaning no rule matched, maps to the "Normal" style.
    return r < 0 ? QStringLiteral("Normal") : m_regras[r].estilo;
}

bool ModeloDocumentos::eBooleano(int c) const
{
    // The check-box column has no field, so it is tested first and the || keeps m_rs.field from
    // being read for it.
    return m_colunas[c].eCheckBox() || m_rs.field(m_colunas[c].campo).tipo == QMetaType::Bool;
}

bool ModeloDocumentos::eNumero(int c) const
{
    return !m_colunas[c].eCheckBox() && tipoNumerico(m_rs.field(m_colunas[c].campo).tipo);
}

QVariant ModeloDocumentos::valor(int linha, int c) const
{
    if (linha < 0 || linha >= rowCount() || c < 0 || c >= m_colunas.size())
        return QVariant();
    if (m_colunas[c].eCheckBox())
        return valorCheckBox(linha);
    return m_rs.linha(linha).at(m_colunas[c].campo);
}

QString ModeloDocumentos::texto(int linha, int c) const
{
    // Boolean columns show no text, only the check state from CheckStateRole.
    if (linha < 0 || linha >= rowCount() || c < 0 || c >= m_colunas.size() || eBooleano(c))
        return QString();
    const QVariant v = m_rs.linha(linha).at(m_colunas[c].campo);
    if (eVazio(v) || eNulo(v))
        return QString();
    try {
        const QString &formato = m_colunas[c].formato;
        // A date column's format is a date pattern ("dd/mm/yyyy hh:nn:ss").
        if (!formato.isEmpty() && v.typeId() == QMetaType::QDateTime)
            return formataData(v.toDateTime(), formato, m_locale);
        if (!formato.isEmpty() && v.typeId() == QMetaType::QDate)
            return formataData(v.toDate(), formato, m_locale);
        // Values that eNumerico accepts under the locale go through the column's number pattern,
        // except booleans. Without a pattern they take the locale's plain text.
        if (!formato.isEmpty() && v.typeId() != QMetaType::Bool && eNumerico(v, m_locale))
            return formataNumero(paraDecimal(v, m_locale), formato, m_locale);
        return paraTexto(v, m_locale);
    } catch (const QrxError &) {
        // A conversion error falls back to QVariant's own text instead of leaving data() through
        // an exception.
        return v.toString();
    }
}

void ModeloDocumentos::linhaMudou(int linha)
{
    // Only this row's cached style is reset, because only its values changed.
    if (linha >= 0 && linha < m_estiloLinha.size())
        m_estiloLinha[linha] = estiloDesconhecido;
    if (columnCount() > 0)
        Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

bool ModeloDocumentos::escreve(int linha, int c, const QVariant &valor)
{
    if (linha < 0 || linha >= rowCount() || c < 0 || c >= m_colunas.size())
        return false;
    if (m_colunas[c].eCheckBox()) {
        // A write to the check-box column sets the mark only and leaves the recordset untouched.
        setMarcada(linha, valor.toBool());
        return true;
    }
    // The window's own position in the recordset survives an edit made through the grid.
    const int antes = m_rs.absolutePosition();
    // A negative position with eof set means the cursor was past the last record. repoe then goes
    // back to recordCount, and goes to -1 in the other negative case. For example, position 3
    // returns to 3.
    const bool noFim = antes < 0 && m_rs.eof();
    auto repoe = [&] { m_rs.move(antes >= 0 ? antes : (noFim ? m_rs.recordCount() : -1)); };
    try {
        m_rs.move(linha);
        m_rs.setValue(m_colunas[c].campo, valor);
        m_rs.update();
        repoe();
    } catch (const QrxError &erro) {
        try {
            // cancelUpdate discards the pending setValue, so the record keeps its stored value
            // before the cursor is put back.
            m_rs.cancelUpdate();
            repoe();
        } catch (const QrxError &) {
            // the recordset keeps whatever position it has; the edit is lost either way
        }
        Q_EMIT falhaEdicao(erro.textoCompleto());
        return false;
    }
    // The row's style and cells are refreshed only after a successful update.
    linhaMudou(linha);
    return true;
}

QVariant ModeloDocumentos::converteEdicao(int c, const QVariant &valor, bool *ok) const
{
    *ok = true;
    const int tipo = m_rs.field(m_colunas[c].campo).tipo;
    if (tipo == QMetaType::Bool)
        return valor.toBool();
    if (!tipoNumerico(tipo) || valor.typeId() != QMetaType::QString)
        return valor;
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return QVariant(QMetaType(tipo));
    const std::optional<NumeroDecimal> numero = leNumero(texto, m_locale);
    if (numero) {
        if (tipoInteiro(tipo)) {
            // Integer fields take the whole-unit value and then convert it to the field's own
            // type. If either step fails, the code falls through to the failure below.
            if (const std::optional<qint64> inteiro = numero->paraUnidades(0)) {
                QVariant v = QVariant::fromValue(*inteiro);
                if (v.convert(QMetaType(tipo)))
                    return v;
            }
        } else if (const std::optional<double> d = numero->paraDouble()) {
            QVariant v(*d);
            if (v.convert(QMetaType(tipo)))
                return v;
        }
    }
    *ok = false;
    return QVariant();
}

int ModeloDocumentos::rowCount(const QModelIndex &parent) const
{
    // Rows are counted from m_marcas, which liga sizes. Under a valid parent a table model has no
    // rows.
    return parent.isValid() || !m_ligado ? 0 : int(m_marcas.size());
}

int ModeloDocumentos::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloDocumentos::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int linha = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return texto(linha, c);
    case Qt::EditRole: {
        if (eBooleano(c))
            return valor(linha, c).toBool();
        const QVariant v = valor(linha, c);
        // Numbers are edited as regional text, so the editor is a line edit for every field.
        if (eNumero(c))
            return eNulo(v) || eVazio(v) ? QString() : textoSimples(v, m_locale);
        return v;
    }
    case Qt::CheckStateRole:
        if (!eBooleano(c))
            return QVariant();
        return valor(linha, c).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (eBooleano(c))
            return int(Qt::AlignCenter);
        if (eNumero(c))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        // What the row's style leaves unset comes from "Normal".
        const EstiloCelula *proprio = nullptr;
        // A style name with no definition falls back to "Normal" entirely. For example, a row
        // style that sets only corFundo takes its font and text colour from "Normal".
        const auto e = m_estilos.constFind(estiloDaLinha(linha));
        if (e != m_estilos.cend())
            proprio = &*e;
        const auto n = m_estilos.constFind(QStringLiteral("Normal"));
        const EstiloCelula *normal = n != m_estilos.cend() ? &*n : nullptr;
        if (role == Qt::FontRole) {
            if (proprio && proprio->fonte)
                return *proprio->fonte;
            return normal && normal->fonte ? QVariant(*normal->fonte) : QVariant();
        }
        auto cor = [role](const EstiloCelula *estilo) {
            return estilo ? (role == Qt::ForegroundRole ? estilo->corTexto : estilo->corFundo) : QColor();
        };
        const QColor escolhida = cor(proprio).isValid() ? cor(proprio) : cor(normal);
        // When neither style has a colour, an invalid QVariant is returned and the view keeps its
        // own colour.
        return escolhida.isValid() ? QVariant(QBrush(escolhida)) : QVariant();
    }
    case PapelBotao:
        return m_colunas[c].botao;
    case PapelLinhaRecordset:
        // Rows here are recordset positions. ModeloAgrupado forwards this role for its leaves, so
        // the grid reads the same value through either model.
        return linha;
    case PapelGrupo:
        return false;
    default:
        return QVariant();
    }
}

bool ModeloDocumentos::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return false;
    const int c = index.column();
    if (m_colunas[c].eCheckBox()) {
        if (role != Qt::CheckStateRole && role != Qt::EditRole)
            return false;
        // CheckStateRole carries a Qt::CheckState as an int, while EditRole carries a bool. Either
        // sets the mark, and the call succeeds even when the mark does not change.
        setMarcada(index.row(), role == Qt::CheckStateRole
                                    ? value.toInt() == Qt::Checked : value.toBool());
        return true;
    }
    // Every other column must pass editavel before any role is written.
    if (!editavel(c))
        return false;
    if (role == Qt::CheckStateRole) {
        if (!eBooleano(c))
            return false;
        return escreve(index.row(), c, value.toInt() == Qt::Checked);
    }
    if (role != Qt::EditRole)
        return false;
    bool ok = false;
    const QVariant convertido = converteEdicao(c, value, &ok);
    // A failed conversion writes nothing. escreve can still fail afterwards and reports it through
    // falhaEdicao.
    return ok && escreve(index.row(), c, convertido);
}

Qt::ItemFlags ModeloDocumentos::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const int c = index.column();
    // A column that is not focusable lacks ItemIsSelectable.
    if (m_colunas[c].focavel)
        f |= Qt::ItemIsSelectable;
    if (editavel(c))
        f |= eBooleano(c) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant ModeloDocumentos::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections get the base class's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_colunas.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_colunas[section].titulo;
    if (role == Qt::ToolTipRole) {
        const ColunaGrelha &c = m_colunas[section];
        // An empty description gives no tooltip at all, rather than an empty one.
        return c.descricao.isEmpty() ? QVariant() : QVariant(c.descricao);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

} // namespace qrx
