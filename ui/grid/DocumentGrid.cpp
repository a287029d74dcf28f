/*
 * Places a grouping drop zone above a view that shows either the flat ModeloDocumentos or, when
 * grouping keys exist, a ModeloAgrupado built over it. Callers address rows by recordset row and
 * columns by flat model column. linhaRecordset, indiceMostrado and linhaDoIndice translate between
 * those and what the view shows. Column settings live in the flat model; hidden state and widths
 * are pushed to the view by aplicaColunas again after each model swap. reconstroiAgrupamento is
 * the one place the grouping model is replaced, and it keeps the current cell.
 */
#include "DocumentGrid.h"
#include "ModeloAgrupado.h"
#include "ModeloDocumentos.h"
#include "PapeisGrelha.h"
#include "VistaGrelha.h"
#include "ZonaAgrupamento.h"

#include <FolhaCalculo.h>

#include <QDrag>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QMimeData>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace qrx {

namespace {

// Twip widths are divided by this: 1500 twips give 100 pixels, and 100 pixels read back as 1500
// twips.
constexpr int twipsPorPixel = 15;

QFont verdana8(bool negrito)
{
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSize(8);
    fonte.setBold(negrito);
    return fonte;
}

} // namespace

DocumentGrid::DocumentGrid(QWidget *parent)
    : QWidget(parent),
      m_zona(new ZonaAgrupamento(this)),
      m_vista(new VistaGrelha(this)),
      m_modelo(new ModeloDocumentos(this))
{
    auto *disposicao = new QVBoxLayout(this);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->setSpacing(0);
    disposicao->addWidget(m_zona);
    disposicao->addWidget(m_vista, 1);
    m_zona->setTextoAviso(textoAvisoAgrupamento());
    // The zone stays hidden until FormataGrelha shows it.
    m_zona->hide();
    // Values are formatted with the widget's locale; changeEvent keeps the two in step.
    m_modelo->setLocale(locale());
    m_vista->setModel(m_modelo);
    // Focus given to the grid passes on to the view.
    setFocusProxy(m_vista);

    connect(m_zona, &ZonaAgrupamento::colunaLargada, this, &DocumentGrid::agrupaPor);
    connect(m_zona, &ZonaAgrupamento::remocaoPedida, this, &DocumentGrid::retiraAgrupamento);
    connect(m_vista, &VistaGrelha::espacoPremido, this, &DocumentGrid::aoEspaco);
    connect(m_vista, &VistaGrelha::celulaClicada, this, &DocumentGrid::aoClique);
    connect(m_vista, &VistaGrelha::botaoPremido, this, &DocumentGrid::aoBotao);
    connect(m_vista, &VistaGrelha::teclaPremida, this,
            [this](int tecla) { Q_EMIT teclaPremida(tecla, linhaActual()); });
    // Header requests are range-checked and refused for the check-box column before grouping.
    connect(m_vista, &VistaGrelha::agrupamentoPedido, this, [this](int c) {
        if (c >= 0 && c < numeroColunas() && !m_modelo->coluna(c).eCheckBox())
            agrupaPor(m_modelo->coluna(c).chave);
    });
    connect(m_vista, &VistaGrelha::arrastoCabecalho, this, &DocumentGrid::iniciaArrasto);
    connect(m_modelo, &ModeloDocumentos::falhaEdicao, this, &DocumentGrid::falhaEdicao);
}

DocumentGrid::~DocumentGrid() = default;

QString DocumentGrid::chaveCheckBox() { return ModeloDocumentos::chaveCheckBox(); }

QString DocumentGrid::textoAvisoAgrupamento()
{
    return QStringLiteral("Arraste para esta zona as colunas pelas quais pretende agrupar");
}

void DocumentGrid::FormataGrelha()
{
    m_zona->setTextoAviso(textoAvisoAgrupamento());
    m_zona->show();
    m_vista->header()->setFont(verdana8(true));
    // The Normal style is fetched and written back, so only its font changes.
    EstiloCelula normal = m_modelo->estilo(QStringLiteral("Normal"));
    normal.fonte = verdana8(false);
    defineEstilo(QStringLiteral("Normal"), normal);
    m_vista->setFont(verdana8(false));
    // Rows are never added or deleted through the grid; editing waits for the window.
    setEdicaoPermitida(false);
    m_vista->setAlternatingRowColors(false);
}

void DocumentGrid::bind(Recordset rs)
{
    // The keys are copied first because the loop below rebuilds m_agrupamento from this copy.
    const QStringList agrupamento = m_agrupamento;
    if (m_agrupado) {
        // The view goes back to the flat model before the grouping model is deleted, so it never
        // holds a freed model.
        m_vista->setModel(m_modelo);
        delete m_agrupado;
        m_agrupado = nullptr;
    }
    m_modelo->liga(std::move(rs));
    aplicaColunas();
    // A grouping survives a new list as far as its columns still exist.
    m_agrupamento.clear();
    // Example: grouping by "Cliente" and "Data" on a new list without a Data field keeps only
    // "Cliente".
    for (const QString &chave : agrupamento) {
        if (m_modelo->colunaDaChave(chave) >= 0)
            m_agrupamento.append(chave);
    }
    reconstroiAgrupamento();
}

// Clearing binds an empty Recordset and so takes the same path as any new list.
void DocumentGrid::limpa() { bind(Recordset()); }

bool DocumentGrid::ligada() const { return m_modelo->ligado(); }

Recordset &DocumentGrid::recordset() { return m_modelo->recordset(); }

const Recordset &DocumentGrid::recordset() const { return m_modelo->recordset(); }

int DocumentGrid::numeroLinhasRecordset() const { return m_modelo->rowCount(); }

void DocumentGrid::adicionaColunaCheckBox(int larguraTwips)
{
    // A second check-box column is never added; a repeated call does nothing.
    if (m_modelo->colunaDaChave(chaveCheckBox()) >= 0)
        return;
    m_modelo->adicionaColunaCheckBox(larguraTwips);
    aplicaColunas();
}

int DocumentGrid::numeroColunas() const { return m_modelo->columnCount(); }

// posicao counts from 1: position 1 is recordset field 0, which is then mapped to its model
// column.
int DocumentGrid::coluna(int posicao) const { return m_modelo->colunaDoCampo(posicao - 1); }

int DocumentGrid::coluna(const QString &chave) const { return m_modelo->colunaDaChave(chave); }

const ColunaGrelha &DocumentGrid::definicaoColuna(int coluna) const
{
    return m_modelo->coluna(coluna);
}

void DocumentGrid::setTitulo(int coluna, const QString &titulo)
{
    // Changes to column settings go through alteraColuna. Only width and hidden state also need
    // aplicaColuna, because the view's header holds those.
    m_modelo->alteraColuna(coluna, [&](ColunaGrelha &c) { c.titulo = titulo; });
}

void DocumentGrid::setDescricao(int coluna, const QString &descricao)
{
    m_modelo->alteraColuna(coluna, [&](ColunaGrelha &c) { c.descricao = descricao; });
}

void DocumentGrid::ajustaLarguras(int maximoPixeis)
{
    QHeaderView *cabecalho = m_vista->header();
    for (int c = 0; c < numeroColunas(); ++c) {
        // Columns with a set twip width, or hidden ones, keep their size. The others fit their
        // contents and are capped at maximoPixeis.
        if (m_modelo->coluna(c).larguraTwips >= 0 || m_vista->isColumnHidden(c))
            continue;
        // The heading in its own font and the values as the view measures them.
        m_vista->resizeColumnToContents(c);
        if (cabecalho->sectionSize(c) > maximoPixeis)
            cabecalho->resizeSection(c, maximoPixeis);
    }
}

int DocumentGrid::larguraNecessaria() const
{
    int largura = 0;
    const QHeaderView *cabecalho = m_vista->header();
    for (int c = 0; c < numeroColunas(); ++c) {
        if (!m_vista->isColumnHidden(c))
            largura += cabecalho->sectionSize(c);
    }
    // Adds both frame sides and one scroll bar's width. For example, visible sections of 100 and
    // 80, a frame of 1 and a bar of 17 give 199.
    return largura + 2 * m_vista->frameWidth()
        + m_vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_vista);
}

void DocumentGrid::setLarguraTwips(int coluna, int twips)
{
    m_modelo->alteraColuna(coluna, [&](ColunaGrelha &c) { c.larguraTwips = twips; });
    // Integer division applies: 1000 twips become 66 pixels, which read back as 990 twips.
    aplicaColuna(coluna);
}

int DocumentGrid::larguraTwips(int coluna) const
{
    // Reads the section's real size, so a column set to -1 still returns its actual width.
    return m_vista->header()->sectionSize(coluna) * twipsPorPixel;
}

void DocumentGrid::setSoLeitura(int coluna, bool soLeitura)
{
    m_modelo->alteraColuna(coluna, [&](ColunaGrelha &c) { c.soLeitura = soLeitura; });
}

void DocumentGrid::setFocavel(int coluna, bool focavel)
{
    m_modelo->alteraColuna(coluna, [&](ColunaGrelha &c) { c.focavel = focavel; });
    const QModelIndex actual = m_vista->currentIndex();
    // A current cell in a column that no longer takes focus is cleared.
    if (!focavel && actual.isValid() && actual.column() == coluna)
        m_vista->setCurrentIndex(QModelIndex());
}

void DocumentGrid::setOculta(int coluna, bool oculta)
{
    m_modelo->alteraColuna(coluna, [&](ColunaGrelha &c) { c.oculta = oculta; });
    aplicaColuna(coluna);
}

void DocumentGrid::setFormato(int coluna, const QString &padrao)
{
    m_modelo->alteraColuna(coluna, [&](ColunaGrelha &c) { c.formato = padrao; });
}

void DocumentGrid::setBotao(int coluna, bool botao)
{
    m_modelo->alteraColuna(coluna, [&](ColunaGrelha &c) { c.botao = botao; });
}

void DocumentGrid::setEdicaoPermitida(bool permitida) { m_modelo->setEdicaoPermitida(permitida); }

bool DocumentGrid::edicaoPermitida() const { return m_modelo->edicaoPermitida(); }

void DocumentGrid::defineEstilo(const QString &nome, const EstiloCelula &estilo)
{
    m_modelo->defineEstilo(nome, estilo);
}

EstiloCelula DocumentGrid::estilo(const QString &nome) const { return m_modelo->estilo(nome); }

void DocumentGrid::adicionaRegraEstilo(const RegraEstilo &regra) { m_modelo->adicionaRegra(regra); }

void DocumentGrid::limpaRegrasEstilo() { m_modelo->limpaRegras(); }

QString DocumentGrid::estiloDaLinha(int linhaRecordset) const
{
    return m_modelo->estiloDaLinha(linhaRecordset);
}

bool DocumentGrid::marcada(int linhaRecordset) const { return m_modelo->marcada(linhaRecordset); }

void DocumentGrid::setMarcada(int linhaRecordset, bool marcada)
{
    m_modelo->setMarcada(linhaRecordset, marcada);
}

void DocumentGrid::invertMarca(int linhaRecordset) { m_modelo->invertMarca(linhaRecordset); }

void DocumentGrid::invertTodasMarcas() { m_modelo->invertTodasMarcas(); }

void DocumentGrid::setValorCheckBox(std::function<bool(int)> valor)
{
    m_modelo->setValorCheckBox(std::move(valor));
}

QVariant DocumentGrid::valor(int linhaRecordset, int coluna) const
{
    return m_modelo->valor(linhaRecordset, coluna);
}

QString DocumentGrid::texto(int linhaRecordset, int coluna) const
{
    return m_modelo->texto(linhaRecordset, coluna);
}

bool DocumentGrid::setValor(int linhaRecordset, int coluna, const QVariant &valor)
{
    return m_modelo->escreve(linhaRecordset, coluna, valor);
}

int DocumentGrid::numeroLinhas() const
{
    // Counts shown rows; when grouped, these may include rows whose linhaRecordset is -1.
    return m_agrupado ? m_agrupado->numeroLinhas() : m_modelo->rowCount();
}

bool DocumentGrid::eLinhaDados(int linha) const { return linhaRecordset(linha) >= 0; }

int DocumentGrid::linhaRecordset(int linha) const
{
    if (linha < 0 || linha >= numeroLinhas())
        return -1;
    // Shown rows out of range give -1. Grouped rows go through the grouping model, while flat rows
    // already are recordset rows.
    return m_agrupado ? m_agrupado->linhaFonte(m_agrupado->indiceDaLinha(linha)) : linha;
}

QVector<int> DocumentGrid::linhasDados() const
{
    QVector<int> linhas;
    const int total = numeroLinhas();
    // Reserves room for every recordset row, the most the list can hold.
    linhas.reserve(m_modelo->rowCount());
    for (int i = 0; i < total; ++i) {
        const int linha = linhaRecordset(i);
        if (linha >= 0)
            linhas.append(linha);
    }
    return linhas;
}

int DocumentGrid::linhaDoIndice(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    // The row is read from PapelLinhaRecordset, so this works on either model.
    return index.data(PapelLinhaRecordset).toInt();
}

int DocumentGrid::linhaActual() const { return linhaDoIndice(m_vista->currentIndex()); }

int DocumentGrid::colunaActual() const
{
    const QModelIndex actual = m_vista->currentIndex();
    return actual.isValid() ? actual.column() : -1;
}

QModelIndex DocumentGrid::indiceMostrado(int linhaRecordset, int coluna) const
{
    if (m_agrupado)
        return m_agrupado->indiceDaFonte(linhaRecordset, coluna);
    return m_modelo->index(linhaRecordset, coluna);
}

void DocumentGrid::setCelulaActual(int linhaRecordset, int coluna)
{
    const QModelIndex indice = indiceMostrado(linhaRecordset, coluna);
    // An invalid index leaves the current cell as it was.
    if (!indice.isValid())
        return;
    m_vista->scrollTo(indice);
    m_vista->setCurrentIndex(indice);
}

void DocumentGrid::agrupaPor(const QString &chave)
{
    const int c = m_modelo->colunaDaChave(chave);
    if (c < 0 || m_modelo->coluna(c).eCheckBox())
        return;
    const QString nome = m_modelo->coluna(c).chave;
    // Keys compare without regard to case, so "cliente" and "Cliente" count as one. The stored
    // form is the column's own chave.
    for (const QString &existente : std::as_const(m_agrupamento)) {
        if (existente.compare(nome, Qt::CaseInsensitive) == 0)
            return;
    }
    m_agrupamento.append(nome);
    reconstroiAgrupamento();
}

void DocumentGrid::retiraAgrupamento(const QString &chave)
{
    const qsizetype antes = m_agrupamento.size();
    // Removes every match regardless of case, and rebuilds only when something was removed.
    m_agrupamento.removeIf([&](const QString &c) { return c.compare(chave, Qt::CaseInsensitive) == 0; });
    if (m_agrupamento.size() != antes)
        reconstroiAgrupamento();
}

void DocumentGrid::limpaAgrupamento()
{
    if (m_agrupamento.isEmpty())
        return;
    m_agrupamento.clear();
    reconstroiAgrupamento();
}

QStringList DocumentGrid::agrupamento() const { return m_agrupamento; }

void DocumentGrid::expandeTudo() { m_vista->expandAll(); }

void DocumentGrid::recolheTudo() { m_vista->collapseAll(); }

void DocumentGrid::reconstroiAgrupamento()
{
    // The current cell is taken as recordset row and column before the model changes, and restored
    // at the end.
    const int linhaAntes = linhaActual();
    const int colunaAntes = colunaActual();
    QVector<int> colunas;
    QStringList titulos;
    for (const QString &chave : std::as_const(m_agrupamento)) {
        const int c = m_modelo->colunaDaChave(chave);
        colunas.append(c);
        // The titles become the labels of the drop zone.
        titulos.append(m_modelo->coluna(c).titulo);
    }
    ModeloAgrupado *antigo = m_agrupado;
    // The view moves to the new model before the old one is deleted. An empty key list puts the
    // flat model back.
    m_agrupado = colunas.isEmpty() ? nullptr : new ModeloAgrupado(m_modelo, colunas, this);
    if (m_agrupado)
        m_vista->setModel(m_agrupado);
    else
        m_vista->setModel(m_modelo);
    delete antigo;
    // Hidden state and widths are applied again after the model change.
    aplicaColunas();
    if (m_agrupado)
        m_vista->expandAll();
    m_zona->mostraAgrupamento(m_agrupamento, titulos);
    if (linhaAntes >= 0 && colunaAntes >= 0)
        setCelulaActual(linhaAntes, colunaAntes);
}

void DocumentGrid::aplicaColuna(int coluna)
{
    if (coluna < 0 || coluna >= numeroColunas())
        return;
    const ColunaGrelha &c = m_modelo->coluna(coluna);
    m_vista->setColumnHidden(coluna, c.oculta);
    // A width of -1 leaves the view's own width.
    if (c.larguraTwips >= 0)
        m_vista->header()->resizeSection(coluna, c.larguraTwips / twipsPorPixel);
}

void DocumentGrid::aplicaColunas()
{
    for (int c = 0; c < numeroColunas(); ++c)
        aplicaColuna(c);
}

QAbstractItemModel *DocumentGrid::modeloMostrado() const
{
    return m_agrupado ? static_cast<QAbstractItemModel *>(m_agrupado) : m_modelo;
}

void DocumentGrid::exportaFolha(const QString &caminho, LoteFicheiros *lote,
                                const QDateTime &criado) const
{
    QVector<ColunaFolha> colunas;
    const QHeaderView *cabecalho = m_vista->header();
    // Walks the header in visual order, so the sheet follows the order the columns are shown in.
    // Check-box and hidden columns are left out, and an empty title falls back to the key.
    for (int v = 0; v < cabecalho->count(); ++v) {
        const int c = cabecalho->logicalIndex(v);
        const ColunaGrelha &coluna = m_modelo->coluna(c);
        if (!coluna.eCheckBox() && !m_vista->isColumnHidden(c))
            colunas.append({coluna.campo, coluna.titulo.isEmpty() ? coluna.chave : coluna.titulo});
    }
    // Rows come from linhasDados, so the order shown applies and rows without a recordset row are
    // skipped.
    FolhaCalculo::escreve(caminho, m_modelo->recordset(), colunas, linhasDados(), lote, criado);
}

void DocumentGrid::iniciaArrasto(int coluna)
{
    if (coluna < 0 || coluna >= numeroColunas() || m_modelo->coluna(coluna).eCheckBox())
        return;
    auto *dados = new QMimeData;
    dados->setData(QLatin1String(tipoMimeColuna), m_modelo->coluna(coluna).chave.toUtf8());
    auto *arrasto = new QDrag(m_vista->header());
    arrasto->setMimeData(dados);
    // exec runs the drag to its end; the QDrag is parented to the header and owns the mime data.
    arrasto->exec(Qt::MoveAction | Qt::CopyAction);
}

void DocumentGrid::aoEspaco(const QModelIndex &actual)
{
    const int linha = linhaDoIndice(actual);
    if (linha < 0)
        return;
    // Space toggles the row's mark whatever column is current.
    m_modelo->invertMarca(linha);
    // On an editable boolean field the key ticks that field as well.
    const int c = actual.column();
    // Only on a checkable cell outside the check-box column is the field itself also written, with
    // its value inverted.
    if (!m_modelo->coluna(c).eCheckBox() && (actual.flags() & Qt::ItemIsUserCheckable))
        m_modelo->escreve(linha, c, !m_modelo->valor(linha, c).toBool());
}

void DocumentGrid::aoClique(const QModelIndex &celula)
{
    const int linha = linhaDoIndice(celula);
    if (linha < 0)
        return;
    const ColunaGrelha &c = m_modelo->coluna(celula.column());
    // A click in the check-box column toggles the mark before the signal goes out.
    if (c.eCheckBox())
        m_modelo->invertMarca(linha);
    Q_EMIT cliqueCelula(linha, c.chave);
}

void DocumentGrid::aoBotao(const QModelIndex &celula)
{
    const int linha = linhaDoIndice(celula);
    // Cells with no recordset row (-1) emit nothing.
    if (linha >= 0)
        Q_EMIT botaoCelula(linha, m_modelo->coluna(celula.column()).chave);
}

void DocumentGrid::changeEvent(QEvent *event)
{
    // Locale changes are passed to the model so that formatted values follow them.
    if (event->type() == QEvent::LocaleChange)
        m_modelo->setLocale(locale());
    QWidget::changeEvent(event);
}

} // namespace qrx
