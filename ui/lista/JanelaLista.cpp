/*
 * A window where the user picks a day or a date range, extracts a list into the grid and confirms
 * the chosen rows for export. Extrair reads candidates through ExecucaoExportacao, or through
 * ExtraccaoIntervalo when a range exporter was given, and records the request in m_extraida.
 * actualizaEstadoLista compares that request with the fields, so a stale list disables confirm,
 * mark and preview. Confirming runs the export, or writes a sheet for ranges, logging to the
 * journal when one is set. m_emExecucao blocks re-entry and closing during a run, and dispoe
 * redoes the twip-based layout on every resize.
 */
#include "JanelaLista.h"

#include "EntregaJanela.h"

#include <CampoData.h>
#include <DocumentGrid.h>
#include <ExecucaoExportacao.h>
#include <ExportadorIntervalo.h>
#include <ExportadorLista.h>
#include <ExtraccaoIntervalo.h>
#include <InteraccaoJanela.h>
#include <InteraccaoProgresso.h>
#include <JanelaPrevisualizacao.h>
#include <LinhaEstado.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <Recordset.h>
#include <Relogio.h>
#include <RepeticaoEntrega.h>
#include <SeccaoConfiguracao.h>
#include <TextosResultado.h>
#include <TiposExportacao.h>
#include <ValoresPrograma.h>
#include <qrxBotao.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>

namespace qrx {

namespace {

// Twips, the unit the layout is given in: 15 make one pixel.
constexpr int px(int twips) { return twips / 15; }

} // namespace

// Controls are created before resize and datasIniciais, because both touch them; resize can lead
// to resizeEvent and so to dispoe. This constructor sets neither exporter, while each of the two
// delegating ones sets exactly one.
JanelaLista::JanelaLista(DescricaoJanelaLista descricao, QWidget *parent)
    : QWidget(parent), m_descricao(std::move(descricao)),
      m_relogioSistema(std::make_unique<RelogioSistema>())
{
    setWindowTitle(m_descricao.titulo);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, m_descricao.corFundo);
    setPalette(paleta);
    criaControlos();
    resize(px(m_descricao.tamanhoTwips.width()), px(m_descricao.tamanhoTwips.height()));
    datasIniciais();
}

JanelaLista::JanelaLista(DescricaoJanelaLista descricao,
                         std::unique_ptr<ExportadorLista> exportador, QWidget *parent)
    : JanelaLista(std::move(descricao), parent)
{
    m_exportador = std::move(exportador);
}

JanelaLista::JanelaLista(DescricaoJanelaLista descricao,
                         std::unique_ptr<ExportadorIntervalo> exportador, QWidget *parent)
    : JanelaLista(std::move(descricao), parent)
{
    m_exportadorIntervalo = std::move(exportador);
}

// A range runs from the first of the current month to today, for example the 1st to the 17th when
// today is the 17th. A single-day window gets today. setRelogio calls this again, so an injected
// clock's date replaces the system one.
void JanelaLista::datasIniciais()
{
    const QDate hoje = relogio().hoje();
    m_campoData->setDate(m_campoDataFinal ? QDate(hoje.year(), hoje.month(), 1) : hoje);
    if (m_campoDataFinal)
        m_campoDataFinal->setDate(hoje);
}

JanelaLista::~JanelaLista() = default;

void JanelaLista::criaControlos()
{
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_titulo = new QLabel(QStringLiteral("Data"), m_frame);
    m_titulo->setObjectName(QStringLiteral("Titulo"));
    m_titulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_campoData = new qrx::CampoData(m_frame);
    m_campoData->setObjectName(QStringLiteral("CampoData"));
    m_titulo->setBuddy(m_campoData);
    // A non-null m_campoDataFinal is what marks range mode throughout the class.
    if (m_descricao.intervaloDatas) {
        m_titulo->setText(QStringLiteral("Data Inicial"));
        m_tituloFinal = new QLabel(QStringLiteral("Data Final"), m_frame);
        m_tituloFinal->setObjectName(QStringLiteral("Titulo_1"));
        m_tituloFinal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_campoDataFinal = new qrx::CampoData(m_frame);
        m_campoDataFinal->setObjectName(QStringLiteral("CampoData_1"));
        m_tituloFinal->setBuddy(m_campoDataFinal);
    }
    m_cbApagados = new QCheckBox(QStringLiteral("Incluir documentos já enviados"), m_frame);
    m_cbApagados->setObjectName(QStringLiteral("cbApagados"));
    // pedidoMostrado uses the same condition, so a hidden box never counts as ticked.
    m_cbApagados->setVisible(!m_descricao.intervaloDatas && m_descricao.comEnviados);
    m_btExtrair = new qrxBotao(QStringLiteral("Extrair"), m_frame);
    m_btExtrair->setObjectName(QStringLiteral("btExtrair"));
    m_lbTotais = new QLabel(m_frame);
    m_lbTotais->setObjectName(QStringLiteral("lbTotais"));
    QFont negrito = m_lbTotais->font();
    negrito.setBold(true);
    m_lbTotais->setFont(negrito);
    m_lbTotais->setVisible(m_descricao.comTotais);
    m_pb = new QProgressBar(m_frame);
    m_pb->setObjectName(QStringLiteral("Pb"));
    m_pb->hide();
    m_grelha = new DocumentGrid(m_frame);
    m_grelha->setObjectName(QStringLiteral("Grelha"));
    m_grelha->hide();

    // Confirm stays disabled until actualizaEstadoLista finds a current list with rows.
    m_btConf = new qrxBotao(m_descricao.textoConfirmar, this);
    m_btConf->setObjectName(QStringLiteral("btConf"));
    m_btConf->setEnabled(false);
    if (!m_descricao.textoMarcar.isEmpty()) {
        m_btMarcar = new qrxBotao(m_descricao.textoMarcar, this);
        m_btMarcar->setObjectName(QStringLiteral("qrxBotao"));
        m_btMarcar->setToolTip(m_descricao.dicaMarcar);
        m_btMarcar->setEnabled(false);
    }
    m_btSair = new qrxBotao(QStringLiteral("&Sair"), this);
    m_btSair->setObjectName(QStringLiteral("btSair"));
    // Preview and repeat exist only in single-day windows. Repeat stays hidden until
    // mostraEntregaFalhada finds a failed delivery.
    if (!m_descricao.intervaloDatas) {
        m_btPrever = new qrxBotao(QStringLiteral("Pré-&visualizar"), this);
        m_btPrever->setObjectName(QStringLiteral("btPrever"));
        m_btPrever->setEnabled(false);
        m_btPrever->resize(px(1500), px(315));
        connect(m_btPrever, &qrxBotao::Click, this, [this] { btPrever_Click(); });
        m_btRepetir = new qrxBotao(QStringLiteral("&Repetir entrega"), this);
        m_btRepetir->setObjectName(QStringLiteral("btRepetir"));
        m_btRepetir->setToolTip(QStringLiteral(
            "Envia de novo os ficheiros da última exportação, tal como foram escritos"));
        m_btRepetir->resize(px(1500), px(315));
        m_btRepetir->hide();
        connect(m_btRepetir, &qrxBotao::Click, this, &JanelaLista::btRepetir_Click);
    }

    for (qrxBotao *botao : {m_btExtrair, m_btConf, m_btSair})
        botao->resize(px(1200), px(315));
    if (m_btMarcar)
        m_btMarcar->resize(px(1800), px(315));

    connect(m_btExtrair, &qrxBotao::Click, this, &JanelaLista::btExtrair_Click);
    connect(m_btConf, &qrxBotao::Click, this, &JanelaLista::btConf_Click);
    if (m_btMarcar)
        connect(m_btMarcar, &qrxBotao::Click, this, &JanelaLista::btMarcar_Click);
    connect(m_btSair, &qrxBotao::Click, this, &JanelaLista::fecha);
    m_estado = new LinhaEstado(this);
    connect(m_estado, &LinhaEstado::pedeDetalhes, this, [this](const QString &resumo) {
        interaccao().mensagem(resumo, Interaccao::Icone::Informacao, QStringLiteral("Detalhes"));
    });
    connect(m_grelha, &DocumentGrid::botaoCelula, this, [this](int linha, const QString &coluna) {
        if (m_descricao.botaoCelula)
            m_descricao.botaoCelula(*this, linha, coluna);
    });
    // Where the list has its own tick field, space ticks the row from any column, as the grid's
    // own tick does (on the tick field itself the grid has already done it).
    connect(m_grelha, &DocumentGrid::teclaPremida, this, [this](int tecla, int linha) {
        // Without a tick column (seleccao < 0) the key is left to the grid. On the tick column
        // itself it is skipped too, since a second toggle would undo the grid's own.
        const int seleccao = m_grelha->coluna(m_exportador->campos().seleccao);
        if (tecla != Qt::Key_Space || linha < 0 || seleccao < 0 || m_grelha->colunaActual() == seleccao)
            return;
        m_grelha->setValor(linha, seleccao, !m_grelha->valor(linha, seleccao).toBool());
    });

    // A list extracted for another day or option is out of date as soon as they change.
    connect(m_campoData, &QDateEdit::dateChanged, this, &JanelaLista::actualizaEstadoLista);
    if (m_campoDataFinal)
        connect(m_campoDataFinal, &QDateEdit::dateChanged, this,
                &JanelaLista::actualizaEstadoLista);
    connect(m_cbApagados, &QCheckBox::toggled, this, &JanelaLista::actualizaEstadoLista);
    // The filter turns Return in a date field into Extrair.
    m_campoData->installEventFilter(this);
    if (m_campoDataFinal)
        m_campoDataFinal->installEventFilter(this);

    // Tab moves along the row of date fields, option, extract, grid and then the bottom buttons,
    // skipping any button this window did not create.
    QWidget::setTabOrder(
        m_campoData, m_campoDataFinal ? static_cast<QWidget *>(m_campoDataFinal) : m_cbApagados);
    if (m_campoDataFinal)
        QWidget::setTabOrder(m_campoDataFinal, m_cbApagados);
    QWidget::setTabOrder(m_cbApagados, m_btExtrair);
    QWidget::setTabOrder(m_btExtrair, m_grelha);
    QWidget::setTabOrder(m_grelha, m_btConf);
    QWidget *anterior = m_btConf;
    if (m_btMarcar) {
        QWidget::setTabOrder(m_btConf, m_btMarcar);
        anterior = m_btMarcar;
    }
    if (m_btPrever) {
        QWidget::setTabOrder(anterior, m_btPrever);
        QWidget::setTabOrder(m_btPrever, m_btRepetir);
        anterior = m_btRepetir;
    }
    QWidget::setTabOrder(anterior, m_btSair);
}

// Buttons are placed left to right along the bottom with a margin of px(120), which is 8 pixels.
// For example, with btConf 80 pixels wide (px(1200)) at x 8, btMarcar goes to x 96; "&Sair" sits
// at the right edge.
void JanelaLista::dispoe()
{
    const int margem = px(120);
    const QSize cliente = size();
    m_btConf->move(margem, cliente.height() - (m_btConf->height() + margem));
    if (m_btMarcar)
        m_btMarcar->move(m_btConf->x() + m_btConf->width() + margem, m_btConf->y());
    if (m_btPrever) {
        const QWidget *antes = m_btMarcar ? static_cast<QWidget *>(m_btMarcar) : m_btConf;
        m_btPrever->move(antes->x() + antes->width() + margem, m_btConf->y());
        m_btRepetir->move(m_btPrever->x() + m_btPrever->width() + margem, m_btConf->y());
    }
    m_btSair->move(cliente.width() - (m_btSair->width() + margem), cliente.height() - (m_btConf->height() + margem));
    // qMax(0, …) keeps sizes from going negative when the window is very small.
    m_frame->setGeometry(margem, margem, qMax(0, cliente.width() - px(240)),
                         qMax(0, cliente.height() - (m_btSair->height() + px(360))));

    // The places the system gives, moved along where this platform's font needs more room.
    m_campoData->setGeometry(m_campoDataFinal ? px(1170) : px(570), px(210),
                             qMax(px(1515), m_campoData->sizeHint().width()), px(315));
    m_titulo->adjustSize();
    // The label ends px(60) left of the date field and is clamped at x 0.
    m_titulo->setGeometry(qMax(0, m_campoData->x() - m_titulo->width() - px(60)), px(210), m_titulo->width(), px(315));
    if (m_campoDataFinal) {
        m_tituloFinal->adjustSize();
        m_tituloFinal->setGeometry(m_campoData->geometry().right() + px(120), px(210),
                                   m_tituloFinal->width(), px(315));
        m_campoDataFinal->setGeometry(m_tituloFinal->geometry().right() + px(60), px(210),
                                      qMax(px(1515), m_campoDataFinal->sizeHint().width()),
                                      px(315));
        // Extrair has a fixed minimum place but moves right when wider date fields push past it.
        m_btExtrair->move(qMax(px(5400), m_campoDataFinal->geometry().right() + px(120)), px(210));
    } else {
        m_cbApagados->adjustSize();
        m_cbApagados->move(qMax(px(2145), m_campoData->geometry().right() + px(60)), px(240));
        const QWidget *antesDeExtrair =
            m_descricao.comEnviados ? static_cast<QWidget *>(m_cbApagados) : m_campoData;
        m_btExtrair->move(qMax(px(4845), antesDeExtrair->geometry().right() + px(120)), px(210));
    }
    m_lbTotais->adjustSize();
    m_lbTotais->move(qMax(px(6120), m_btExtrair->geometry().right() + px(120)), px(255));
    m_grelha->setGeometry(px(120), px(630), qMax(0, m_frame->width() - px(240)),
                          qMax(0, m_frame->height() - px(750)));
    const int inicioPb = m_btExtrair->x() + m_btExtrair->width() + px(240);
    m_pb->setGeometry(inicioPb, m_btExtrair->y() + px(120) / 2,
                      qMax(0, m_frame->width() - (m_btExtrair->x() + m_btExtrair->width() + px(360))), px(225));
    // The message line fills the button row between the buttons on the left and "&Sair".
    int inicioEstado = margem;
    // The status line starts after the rightmost visible button in the bottom row. A hidden repeat
    // button takes no room, which is why mostraEntregaFalhada calls dispoe.
    for (const qrxBotao *botao : findChildren<qrxBotao *>(Qt::FindDirectChildrenOnly))
        if (botao != m_btSair && botao->y() == m_btConf->y() && !botao->isHidden())
            inicioEstado = qMax(inicioEstado, botao->geometry().right() + margem);
    m_estado->setGeometry(inicioEstado, m_btConf->y(),
                          qMax(0, m_btSair->x() - margem - inicioEstado), m_btConf->height());
}

void JanelaLista::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    dispoe();
}

QSize JanelaLista::sizeHint() const
{
    return {px(m_descricao.tamanhoTwips.width()), px(m_descricao.tamanhoTwips.height())};
}

// A sub-window is maximized on activation only when the description asks for it and the parent
// really is a QMdiSubWindow. Layout runs after show so it uses the shown sizes.
void JanelaLista::Mostra()
{
    // The carriers' windows fill the main window whenever they come to the front.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()); moldura && m_descricao.maximizaAoActivar)
        connect(moldura, &QMdiSubWindow::aboutToActivate, moldura, [moldura] {
            if (!moldura->isMaximized())
                moldura->showMaximized();
        });
    m_grelha->FormataGrelha();
    m_lbTotais->clear();
    show();
    dispoe();
}

void JanelaLista::setInteraccao(Interaccao *interaccao)
{
    m_interaccao = interaccao;
}

void JanelaLista::setRelogio(const Relogio *relogio)
{
    m_relogio = relogio;
    datasIniciais();
}

void JanelaLista::setEntregador(Entregador *entregador)
{
    m_entregador = entregador;
}

// The file is passed to whichever exporter exists and kept for inicioDiario.
void JanelaLista::setFicheiroConfiguracao(const QString &ficheiro)
{
    m_ficheiroConfiguracao = ficheiro;
    if (m_exportador)
        m_exportador->setFicheiroConfiguracao(ficheiro);
    if (m_exportadorIntervalo)
        m_exportadorIntervalo->setFicheiroConfiguracao(ficheiro);
}

// Returns the injected interaction when there is one; otherwise an InteraccaoJanela is made once
// and reused.
Interaccao &JanelaLista::interaccao()
{
    if (m_interaccao)
        return *m_interaccao;
    if (!m_interaccaoJanela)
        m_interaccaoJanela = std::make_unique<InteraccaoJanela>(this);
    return *m_interaccaoJanela;
}

const Relogio &JanelaLista::relogio() const
{
    return m_relogio ? *m_relogio : *m_relogioSistema;
}

// The EntregaJanela is made once with the clock in force at that moment. A later setRelogio does
// not reach it.
Entregador &JanelaLista::entregador()
{
    if (m_entregador)
        return *m_entregador;
    if (!m_entregaJanela)
        m_entregaJanela = std::make_unique<EntregaJanela>(this, &relogio());
    return *m_entregaJanela;
}

// Each call makes a new run on the list exporter, reporting to comQuem and delivering through
// entregador().
std::unique_ptr<ExecucaoExportacao> JanelaLista::execucao(Interaccao &comQuem)
{
    auto execucao = std::make_unique<ExecucaoExportacao>(*bd, *m_exportador, comQuem, relogio());
    execucao->setEntregador(&entregador());
    return execucao;
}

// In a single-day window the last day equals the first.
JanelaLista::PedidoLista JanelaLista::pedidoMostrado() const
{
    PedidoLista pedido;
    pedido.primeiro = m_campoData->date();
    pedido.ultimo = m_campoDataFinal ? m_campoDataFinal->date() : pedido.primeiro;
    pedido.enviados =
        !m_descricao.intervaloDatas && m_descricao.comEnviados && m_cbApagados->isChecked();
    return pedido;
}

QString JanelaLista::textoPedido(const PedidoLista &pedido) const
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    if (m_campoDataFinal)
        return u"de " + pedido.primeiro.toString(formato) + u" a "
            + pedido.ultimo.toString(formato);
    return u"do dia " + pedido.primeiro.toString(formato)
        + (pedido.enviados ? QStringLiteral(", com os documentos já enviados") : QString());
}

// False when nothing has been extracted or the last read failed, since m_extraida is then empty.
bool JanelaLista::listaActual() const
{
    return m_extraida && *m_extraida == pedidoMostrado();
}

// Confirm, mark and preview need a list that has rows, is current and is not being exported. The
// stale-list notice is removed only if the status line still shows it, so a later message is not
// wiped.
void JanelaLista::actualizaEstadoLista()
{
    const bool actual = listaActual();
    const bool pronta = m_temLinhas && actual && !m_emExecucao;
    m_btConf->setEnabled(pronta);
    if (m_btMarcar)
        m_btMarcar->setEnabled(pronta);
    if (m_btPrever)
        m_btPrever->setEnabled(pronta);
    // Greyed, not cleared: going back to the day shown gives it back as the clerk left it.
    m_grelha->setEnabled(actual);
    if (m_temLinhas && !actual) {
        m_avisoListaAntiga = u"A lista mostrada é " + textoPedido(*m_extraida)
            + u": prima \"Extrair\" para a lista " + textoPedido(pedidoMostrado()) + u'.';
        m_estado->mostra(m_avisoListaAntiga);
    } else if (!m_avisoListaAntiga.isEmpty()) {
        if (m_estado->texto() == m_avisoListaAntiga)
            m_estado->limpa();
        m_avisoListaAntiga.clear();
    }
}

// The grid is hidden during the read. When a range exporter exists it is used instead of the list
// run.
void JanelaLista::btExtrair_Click()
{
    if (!bd)
        return;
    const PedidoLista pedido = pedidoMostrado();
    m_grelha->hide();
    std::optional<Recordset> lista = m_exportadorIntervalo
        ? ExtraccaoIntervalo(*bd, *m_exportadorIntervalo, interaccao(), relogio())
              .extrai(pedido.primeiro, pedido.ultimo)
        : execucao(interaccao())->candidatos(pedido.primeiro, pedido.enviados);
    // A successful read with no rows still records the request, so an empty day counts as current
    // but not ready.
    m_temLinhas = lista && lista->recordCount() > 0;
    // A list that could not be read is no list of that day.
    m_extraida = lista ? std::optional<PedidoLista>(pedido) : std::nullopt;
    if (!m_temLinhas) {
        m_grelha->limpa();
        m_lbTotais->clear();
        actualizaEstadoLista();
        return;
    }
    // The totals are computed before bind, because the recordset is moved into the grid there.
    if (m_descricao.comTotais && m_descricao.textoTotais) {
        m_lbTotais->setText(m_descricao.textoTotais(*lista));
        dispoe();
    }
    m_grelha->bind(std::move(*lista));
    if (m_descricao.dispoeColunas)
        m_descricao.dispoeColunas(*m_grelha);
    // Headings that are codes say what they hold.
    for (int coluna = 0; coluna < m_grelha->numeroColunas(); ++coluna) {
        const QString &chave = m_grelha->definicaoColuna(coluna).chave;
        const QString descricao = m_exportador ? m_exportador->descricaoCampo(chave)
                                               : m_exportadorIntervalo->descricaoCampo(chave);
        if (!descricao.isEmpty())
            m_grelha->setDescricao(coluna, descricao);
    }
    m_grelha->ajustaLarguras();
    m_grelha->show();
    actualizaEstadoLista();
    // Runs after the columns are sized and the grid is shown, so larguraNecessaria is known.
    ajustaLargura();
}

// In an MDI area the space is the viewport less the sub-window's frame, taken as the sub-window
// size minus this widget's size. Otherwise it is the screen's available area less this window's
// frame, or its own size when there is no screen.
QSize JanelaLista::espacoDisponivel() const
{
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (QMdiArea *area = moldura->mdiArea())
            return area->viewport()->size() - (moldura->size() - size());
    }
    const QScreen *ecra = screen();
    const QSize disponivel = ecra ? ecra->availableGeometry().size() : size();
    return disponivel - (frameGeometry().size() - size());
}

// The window only grows. For example, at 700 pixels wide, needing 900 with 1200 available gives
// 900, while needing 1500 gives 1200. Maximized or minimized sub-windows are left alone, and a
// sub-window pushed past the viewport's right edge is moved left.
void JanelaLista::ajustaLargura()
{
    // The room around the grid stays; the grid gets what its columns need.
    const int precisa = m_grelha->larguraNecessaria() + (width() - m_grelha->width());
    const int nova = qMin(precisa, espacoDisponivel().width());
    if (nova <= width())
        return;
    auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!moldura) {
        resize(nova, height());
        return;
    }
    if (moldura->isMaximized() || moldura->isMinimized())
        return;
    moldura->resize(moldura->width() + nova - width(), moldura->height());
    if (QMdiArea *area = moldura->mdiArea()) {
        const int direita = area->viewport()->width();
        if (moldura->geometry().right() >= direita)
            moldura->move(qMax(0, direita - moldura->width()), moldura->y());
    }
}

bool JanelaLista::eventFilter(QObject *objecto, QEvent *evento)
{
    if ((objecto == m_campoData || objecto == m_campoDataFinal)
        && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // interpretText commits what was typed, so Extrair uses the typed date rather than the
            // last accepted one. Returning true consumes the key.
            static_cast<QDateEdit *>(objecto)->interpretText();
            btExtrair_Click();
            return true;
        }
    }
    return QWidget::eventFilter(objecto, evento);
}

// Inverts every row: the list's own tick column when it has one, otherwise the grid's mark.
void JanelaLista::btMarcar_Click()
{
    const int seleccao = m_grelha->coluna(m_exportador->campos().seleccao);
    for (int linha = 0; linha < m_grelha->numeroLinhasRecordset(); ++linha) {
        if (seleccao >= 0)
            m_grelha->setValor(linha, seleccao, !m_grelha->valor(linha, seleccao).toBool());
        else
            m_grelha->invertMarca(linha);
    }
}

// Rows follow the displayed order (for example after sorting) when the description asks for it,
// and recordset order otherwise. exportaTodasAsLinhas takes every row whatever its tick.
QVector<int> JanelaLista::linhasEscolhidas() const
{
    const int seleccao = m_grelha->coluna(m_exportador->campos().seleccao);
    QVector<int> ordem;
    if (m_descricao.ordemMostrada) {
        ordem = m_grelha->linhasDados();
    } else {
        for (int linha = 0; linha < m_grelha->numeroLinhasRecordset(); ++linha)
            ordem.append(linha);
    }
    QVector<int> linhas;
    for (const int linha : ordem) {
        const bool marcada = m_descricao.exportaTodasAsLinhas ? true
            : seleccao >= 0 ? m_grelha->valor(linha, seleccao).toBool()
                            : m_grelha->marcada(linha);
        if (marcada)
            linhas.append(linha);
    }
    return linhas;
}

void JanelaLista::btConf_Click()
{
    // Clicks without a database, a bound grid or rows do nothing.
    if (!bd || !m_grelha->ligada() || !m_temLinhas)
        return;
    // Only the list of what the window shows is ever written.
    if (!listaActual()) {
        actualizaEstadoLista();
        return;
    }
    if (m_exportadorIntervalo) {
        exportaIntervalo();
        return;
    }
    // The rows are taken before the window is disabled.
    const QVector<int> linhas = linhasAExportar();
    setEnabled(false);
    m_emExecucao = true;
    // The range has at least 1, since a 0-to-0 range would make the bar a busy indicator.
    m_pb->setRange(0, qMax(1, m_grelha->numeroLinhasRecordset()));
    m_pb->setValue(0);
    m_pb->show();
    InteraccaoProgresso progresso(interaccao(), m_pb);
    // With no journal the diary is null, and the run is given a null diary.
    const std::unique_ptr<DiarioExecucao> diario =
        m_historico ? m_historico->novaExecucao(interaccao()) : nullptr;
    {
        // The run lives only inside this block, so it ends before the progress bar is hidden and
        // the window enabled.
        const std::unique_ptr<ExecucaoExportacao> run = execucao(progresso);
        run->setDiario(diario.get(), inicioDiario());
        // Said by the run, with a failed delivery in the same message.
        run->setTextoFim(m_descricao.mensagemFim);
        m_ultimoResultado = run->exporta(m_grelha->recordset(), linhas);
    }
    m_pb->hide();
    m_emExecucao = false;
    setEnabled(true);
    m_estado->mostra(textoEstadoResultado(m_ultimoResultado),
                     textoResumoResultado(m_ultimoResultado));
    mostraEntregaFalhada();
    // An interrupted run leaves the list as it stands, with no close and no re-extraction.
    if (m_ultimoResultado.interrompida())
        return;
    if (m_descricao.fechaAoConfirmar) {
        fecha();
        return;
    }
    // What was written leaves the list (or shows the number it was given): the same ticks are
    // never confirmed twice.
    btExtrair_Click();
}

// The repeat button shows only for a registered delivery that has files and is not done. Layout
// reruns so the status line moves with it.
void JanelaLista::mostraEntregaFalhada()
{
    if (!m_btRepetir)
        return;
    const EntregaRegistada &registada = m_ultimoResultado.entregaRegistada;
    m_btRepetir->setVisible(!registada.vazia() && !registada.feita);
    dispoe();
}

void JanelaLista::btRepetir_Click()
{
    EntregaRegistada &registada = m_ultimoResultado.entregaRegistada;
    // The m_emExecucao test stops a repeat from starting while another run is in progress.
    if (registada.vazia() || registada.feita || m_emExecucao)
        return;
    setEnabled(false);
    m_emExecucao = true;
    ResultadoEntrega entrega;
    {
        RepeticaoEntrega repeticao(entregador(), interaccao());
        repeticao.setHistorico(m_historico);
        entrega = repeticao.repete(registada);
    }
    m_emExecucao = false;
    setEnabled(true);
    if (entrega.estado == ResultadoEntrega::Estado::Falhou) {
        m_estado->mostra(u"A entrega não foi feita: " + entrega.mensagem.section(u'\n', 0, 0));
    } else {
        // Marking the delivery done hides the button and stops a second repeat; a failure keeps it
        // offered.
        registada.feita = true;
        m_ultimoResultado.entrega = entrega;
        m_estado->mostra(QStringLiteral("Entrega repetida com os mesmos ficheiros: feita."));
    }
    mostraEntregaFalhada();
}

// The callback writes the grid's contents to the path chosen by the extraction, as part of its
// batch, with its timestamp. An empty result means no sheet was written.
void JanelaLista::exportaIntervalo()
{
    // The grid writes what it shows, as the person corrected it; the window stays open.
    setEnabled(false);
    m_emExecucao = true;
    const std::unique_ptr<DiarioExecucao> diario =
        m_historico ? m_historico->novaExecucao(interaccao()) : nullptr;
    ExtraccaoIntervalo extraccao(*bd, *m_exportadorIntervalo, interaccao(), relogio());
    extraccao.setDiario(diario.get(), inicioDiario());
    const std::optional<QString> folha = extraccao.exporta(
        [this](const QString &caminho, LoteFicheiros &lote, const QDateTime &momento) {
            m_grelha->exportaFolha(caminho, &lote, momento);
        });
    m_emExecucao = false;
    setEnabled(true);
    m_estado->mostra(folha ? u"Folha escrita: " + QDir::toNativeSeparators(*folha) + u'.'
                           : QStringLiteral("Nenhuma folha escrita."));
}

// chave finds no document in such rows, so they are dropped.
QVector<int> JanelaLista::linhasAExportar()
{
    // Rows that hold no document (the empty day's row) are never written.
    QVector<int> linhas;
    auto simples = execucao(interaccao());
    for (const int linha : linhasEscolhidas()) {
        if (simples->chave(m_grelha->recordset(), linha))
            linhas.append(linha);
    }
    return linhas;
}

// The type comes from the window's settings file when one was set, or from the default reading
// otherwise; a settings error leaves it unset. A single-day window logs the same date as first and
// last day.
DiarioExecucao::Inicio JanelaLista::inicioDiario() const
{
    DiarioExecucao::Inicio inicio;
    inicio.programa = tituloPrograma();
    try {
        inicio.tipo = TiposExportacao::efectivo(m_ficheiroConfiguracao.isEmpty()
                                                    ? LeTipoExportacao()
                                                    : LeTipoExportacao(m_ficheiroConfiguracao))
                          .numero;
    } catch (const QrxError &) {
        // The run itself says what is wrong with the settings.
    }
    if (m_campoDataFinal) {
        inicio.primeiroDia = m_campoData->date();
        inicio.ultimoDia = m_campoDataFinal->date();
    } else {
        inicio.primeiroDia = m_campoData->date();
        inicio.ultimoDia = m_campoData->date();
        inicio.seleccao = m_cbApagados->isChecked()
            ? QStringLiteral("documentos escolhidos na janela, incluindo os já enviados")
            : QStringLiteral("documentos escolhidos na janela");
    }
    return inicio;
}

// Returns nullptr in every case where no preview opens. The dry run (setEnsaio) goes over the same
// rows as a real export. The preview is a child of this window, which owns the exporter its lambda
// points to, and it deletes itself on close.
JanelaPrevisualizacao *JanelaLista::btPrever_Click()
{
    if (!bd || !m_grelha->ligada() || !m_exportador || !m_temLinhas)
        return nullptr;
    if (!listaActual()) {
        actualizaEstadoLista();
        return nullptr;
    }
    const QVector<int> linhas = linhasAExportar();
    if (linhas.isEmpty()) {
        Mensagem(interaccao(), QStringLiteral("Não há documentos escolhidos para pré-visualizar."),
                 1);
        return nullptr;
    }
    setEnabled(false);
    m_emExecucao = true;
    ResultadoExportacao ensaio;
    {
        const std::unique_ptr<ExecucaoExportacao> run = execucao(interaccao());
        run->setEnsaio(true);
        ensaio = run->exporta(m_grelha->recordset(), linhas);
    }
    m_emExecucao = false;
    setEnabled(true);
    if (ensaio.ensaiados.isEmpty())
        return nullptr;
    auto *janela = new JanelaPrevisualizacao(std::move(ensaio.ensaiados), this);
    janela->setDescricaoCampo([exportador = m_exportador.get()](const QString &campo) -> QString {
        return exportador->descricaoCampo(campo);
    });
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    return janela;
}

// Closes the MDI frame when there is one, so the sub-window goes too.
void JanelaLista::fecha()
{
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}

void JanelaLista::closeEvent(QCloseEvent *evento)
{
    // Closing is refused while a run is in progress, so the window and its grid stay alive until
    // the run ends.
    if (m_emExecucao)
        evento->ignore();
    else
        QWidget::closeEvent(evento);
}

} // namespace qrx
