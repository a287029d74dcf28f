/*
 * The desktop main window: an MDI area that holds the export, history and parameter windows, with
 * menus, a toolbar and a status bar of numbered panels. Processing asks the export-type table for
 * the window factory of the installation's type, lets it add a child to the area, then hands that
 * child the shared export history and fits it into view. The placement is read from the per-user
 * settings at construction and written back on close, but only after every child has agreed to
 * close. Messages go through an injected interaction, or through one the window creates on first
 * use. The menu-bar mnemonics give way to those of the active child's buttons.
 */
#include "frmMain.h"

#include "ColocacaoJanela.h"
#include "VersaoPrograma.h"

#include <AcercaDe.h>
#include <Arranque.h>
#include <AvisosDefinicoes.h>
#include <CDataAccess.h>
#include <ConfiguracaoFTP.h>
#include <ConfiguracaoLigacao.h>
#include <ConfiguracaoSFTP.h>
#include <HistoricoExportacoes.h>
#include <InteraccaoJanela.h>
#include <JanelaHistorico.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <SeccaoConfiguracao.h>
#include <ValoresPrograma.h>
#include <frmLigacao.h>
#include <frmParametros.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>

namespace qrx {

namespace {

QSettings definicoesUtilizador()
{
    // Native format, user scope, under the organisation and the program title; aplicaColocacao and
    // gravaColocacao both open them here, so the placement is read from and written to the same
    // place.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorex"),
                     tituloPrograma());
}

QAction *accao(QObject *pai, const QString &nome, const QString &texto)
{
    // The action is owned by pai; its object name tells the actions apart among the window's
    // children.
    auto *a = new QAction(texto, pai);
    a->setObjectName(nome);
    return a;
}

} // namespace

frmMain::frmMain(TiposExportacao tipos, QWidget *parent, Interaccao *interaccao)
    : QMainWindow(parent), m_tipos(std::move(tipos)),
      m_historico(std::make_unique<HistoricoExportacoes>()), m_interaccao(interaccao),
      m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("qrx EDI"));
    setWindowIcon(QIcon(QStringLiteral(":/qrxEDI/qrxEDI.svg")));
    m_area->setObjectName(QStringLiteral("areaMdi"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    criaMenus();
    criaBarraFerramentas();
    criaBarraEstado();
    aplicaColocacao();
    // This is connected last, once the menu bar is complete, because actualizaMnemonicas walks its
    // actions.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] { actualizaMnemonicas(); });
}

frmMain::~frmMain()
{
    // The children closing with the window activate one another; the menus are gone by then.
    disconnect(m_area, nullptr, this, nullptr);
}

Interaccao &frmMain::interaccao()
{
    // An injected interaction always wins; otherwise a single window interaction is made on the
    // first call and kept for the window's life.
    if (m_interaccao)
        return *m_interaccao;
    if (!m_interaccaoPropria)
        m_interaccaoPropria = std::make_unique<InteraccaoJanela>(this);
    return *m_interaccaoPropria;
}

void frmMain::mostraErro(const QString &texto)
{
    interaccao().mensagem(texto, Interaccao::Icone::Critico, tituloPrograma());
}

void frmMain::criaMenus()
{
    QMenuBar *barra = menuBar();

    // Processing and history are plain actions on the menu bar with no drop-down, so a click on
    // the title runs them at once.
    QAction *processamento = accao(this, QStringLiteral("MP"), QStringLiteral("&Processamento"));
    connect(processamento, &QAction::triggered, this, [this] { ChamaProcessamento(); });
    barra->addAction(processamento);
    QAction *historico = accao(this, QStringLiteral("MH"), QStringLiteral("&Histórico"));
    connect(historico, &QAction::triggered, this, [this] { abreHistorico(); });
    barra->addAction(historico);

    QMenu *ferramentas = barra->addMenu(QStringLiteral("&Configuração"));
    ferramentas->setObjectName(QStringLiteral("mnuTools"));
    QAction *sql = accao(ferramentas, QStringLiteral("Conf_SQL"), QStringLiteral("Ligação ao Servidor &SQL"));
    connect(sql, &QAction::triggered, this, [this] { configuraLigacao(); });
    QAction *ftp = accao(ferramentas, QStringLiteral("MC_Ftp"), QStringLiteral("Servidor FTP"));
    connect(ftp, &QAction::triggered, this, [this] { configuraFTP(); });
    QAction *sftp = accao(ferramentas, QStringLiteral("MC_sFTP"), QStringLiteral("Servidor SFTP"));
    connect(sftp, &QAction::triggered, this, [this] { configuraSFTP(); });
    QAction *parametros = accao(ferramentas, QStringLiteral("mCong_Parametros"), QStringLiteral("&Parametros"));
    connect(parametros, &QAction::triggered, this, [this] { abreParametros(); });
    ferramentas->addAction(sql);
    ferramentas->addSeparator();
    ferramentas->addAction(ftp);
    ferramentas->addAction(sftp);
    ferramentas->addSeparator();
    ferramentas->addAction(parametros);

    // The window menu is kept because actualizaMenuJanelas rebuilds the per-child entries below
    // its four fixed actions each time the menu opens.
    m_menuJanelas = barra->addMenu(QStringLiteral("&Janelas"));
    m_menuJanelas->setObjectName(QStringLiteral("mnuWindow"));
    QAction *cascata = accao(m_menuJanelas, QStringLiteral("mnuWindowCascade"), QStringLiteral("Em &cascata"));
    connect(cascata, &QAction::triggered, m_area, &QMdiArea::cascadeSubWindows);
    // Horizontally: one above the other, each as wide as the area; vertically: side by side.
    QAction *horizontal = accao(m_menuJanelas, QStringLiteral("mnuWindowTileHorizontal"),
                                QStringLiteral("Arranjar &horizontalmente"));
    connect(horizontal, &QAction::triggered, this, [this] { ladoALado(Qt::Vertical); });
    QAction *vertical = accao(m_menuJanelas, QStringLiteral("mnuWindowTileVertical"),
                              QStringLiteral("Arranjar &verticalmente"));
    connect(vertical, &QAction::triggered, this, [this] { ladoALado(Qt::Horizontal); });
    QAction *icones = accao(m_menuJanelas, QStringLiteral("mnuWindowArrangeIcons"), QStringLiteral("&Arrangar icons"));
    connect(icones, &QAction::triggered, this, [this] { arranjaIcones(); });
    m_menuJanelas->addAction(cascata);
    m_menuJanelas->addAction(horizontal);
    m_menuJanelas->addAction(vertical);
    m_menuJanelas->addAction(icones);
    // The list of children is rebuilt just before each showing, so it matches the children open at
    // that moment.
    connect(m_menuJanelas, &QMenu::aboutToShow, this, [this] { actualizaMenuJanelas(); });

    QMenu *ajuda = barra->addMenu(QStringLiteral("Aj&uda"));
    ajuda->setObjectName(QStringLiteral("mnuHelp"));
    QAction *acerca = accao(ajuda, QStringLiteral("mnuHelpAbout"), QStringLiteral("&A cerca de..."));
    connect(acerca, &QAction::triggered, this, [this] { acercaDe(); });
    ajuda->addAction(acerca);
}

void frmMain::criaBarraFerramentas()
{
    QToolBar *barra = addToolBar(QStringLiteral("tbToolBar"));
    barra->setObjectName(QStringLiteral("tbToolBar"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction *processar = accao(barra, QStringLiteral("Processamento"), QStringLiteral("Processar"));
    processar->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    QAction *terminar = accao(barra, QStringLiteral("Fim"), QStringLiteral("Terminar"));
    terminar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(processar, &QAction::triggered, this, [this] { ChamaProcessamento(); });
    connect(terminar, &QAction::triggered, this, &QWidget::close);
    barra->addAction(processar);
    barra->addAction(terminar);
}

void frmMain::criaBarraEstado()
{
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar"));
    barra->setSizeGripEnabled(true);
    // Panels are numbered from 1 to PaineisEstado. Only panel 1 has stretch factor 1 and takes the
    // spare width; the others stay at their 60-pixel minimum or their text's width.
    for (int i = 1; i <= PaineisEstado; ++i) {
        auto *painel = new QLabel(barra);
        painel->setObjectName(u"Painel" + QString::number(i));
        painel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        painel->setMinimumWidth(60);
        barra->addPermanentWidget(painel, i == 1 ? 1 : 0);
        m_paineis.append(painel);
    }
    m_paineis.first()->setText(QStringLiteral("Status"));
}

void frmMain::setTextoPainel(int painel, const QString &texto)
{
    // Panel numbers start at 1; a number out of range is ignored here and gives an empty text in
    // textoPainel.
    if (painel >= 1 && painel <= m_paineis.size())
        m_paineis[painel - 1]->setText(texto);
}

QString frmMain::textoPainel(int painel) const
{
    if (painel >= 1 && painel <= m_paineis.size())
        return m_paineis[painel - 1]->text();
    return QString();
}

namespace {

// The dynamic property under which each menu-bar action keeps its original text, so a mnemonic
// stripped earlier can be put back later.
constexpr const char *TextoMenu = "_qrx_textoMenu";

// The text with its single ampersands gone ("&&" stays a literal one).
QString semMnemonica(const QString &texto)
{
    // "&Janelas" gives "Janelas" and "A && B" gives "A & B"; a lone "&" at the end is dropped.
    QString resultado;
    resultado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == u'&') {
            if (i + 1 < texto.size() && texto.at(i + 1) == u'&')
                resultado.append(texto.at(++i));
            continue;
        }
        resultado.append(texto.at(i));
    }
    return resultado;
}

} // namespace

void frmMain::actualizaMnemonicas()
{
    QList<QKeySequence> daJanela;
    // Collects the mnemonic keys of the active child's buttons, counting only those visible within
    // that child. With no active child the list stays empty and every menu gets its original text
    // back.
    if (QMdiSubWindow *activa = m_area->activeSubWindow(); activa && activa->widget()) {
        for (const QAbstractButton *botao : activa->widget()->findChildren<QAbstractButton *>()) {
            const QKeySequence tecla = QKeySequence::mnemonic(botao->text());
            if (!tecla.isEmpty() && botao->isVisibleTo(activa->widget()))
                daJanela.append(tecla);
        }
    }
    for (QAction *menu : menuBar()->actions()) {
        QVariant guardado = menu->property(TextoMenu);
        // The first visit stores the original text; later visits compare against that, not against
        // a text that may already be stripped.
        if (!guardado.isValid()) {
            guardado = menu->text();
            menu->setProperty(TextoMenu, guardado);
        }
        const QString texto = guardado.toString();
        // A child button with Alt+P clashes with "&Processamento", so that menu loses its mnemonic
        // and Alt+P reaches the button.
        const bool cede = daJanela.contains(QKeySequence::mnemonic(texto));
        const QString devido = cede ? semMnemonica(texto) : texto;
        if (menu->text() != devido)
            menu->setText(devido);
    }
}

bool frmMain::event(QEvent *evento)
{
    if (evento->type() == QEvent::StatusTip) {
        // Empty tips come from hovering the menus; they must not wipe a run's result.
        const QString texto = static_cast<QStatusTipEvent *>(evento)->tip();
        if (!texto.isEmpty())
            setTextoPainel(1, texto);
        // Every status-tip event is consumed here, so QMainWindow never shows it as a temporary
        // status-bar message; a non-empty tip lands in panel 1.
        return true;
    }
    return QMainWindow::event(evento);
}

void frmMain::aplicaColocacao()
{
    QSettings definicoes = definicoesUtilizador();
    const ColocacaoJanela guardada = ColocacaoJanela::le(definicoes);
    const QScreen *ecra = QGuiApplication::primaryScreen();
    // Without a primary screen, a fixed rectangle at the origin is used for the centring.
    const QRect disponivel = ecra ? ecra->availableGeometry() : QRect(0, 0, 1600, 1000);
    setGeometry(guardada.geometriaInicial(disponivel));
}

void frmMain::gravaColocacao() const
{
    QSettings definicoes = definicoesUtilizador();
    // geometry() is in pixels and is stored in twips: a width of 1333 pixels is stored as 19995.
    ColocacaoJanela::deGeometria(geometry()).grava(definicoes);
}

void frmMain::closeEvent(QCloseEvent *evento)
{
    // Each child is asked to close; any child that refuses stays in the list.
    m_area->closeAllSubWindows();
    if (!m_area->subWindowList().isEmpty()) {
        // A child refused to close (work in progress): the program goes on.
        evento->ignore();
        return;
    }
    // A minimised window's geometry is not written, so the values stored last time stay in place.
    if (!isMinimized())
        gravaColocacao();
    // The connection is closed only after every child has closed, so no child still uses it.
    if (m_mybd)
        m_mybd->CloseConnection();
    evento->accept();
}

bool frmMain::ChamaProcessamento()
{
    // With no database connection nothing is shown and the result is false.
    if (!m_mybd)
        return false;
    try {
        // A QrxError from reading the type, from the settings warnings or from building the window
        // is shown as a critical message, and the result is false.
        const qint16 tipo = LeTipoExportacao();
        const TiposExportacao::FabricaJanela *janela = m_tipos.janela(tipo);
        if (!janela) {
            Mensagem(interaccao(), TiposExportacao::textoNaoDisponivel(tipo), 1);
            return false;
        }
        // The warnings about cut settings are shown one by one before the window opens.
        for (const QString &aviso :
             AvisosDefinicoesCortadas(TiposExportacao::efectivo(tipo), FicheiroConfiguracao))
            Mensagem(interaccao(), aviso, 0);
        (*janela)(*m_mybd, *m_area);
        // The factory returns nothing, so the newest child in creation order is taken as the one
        // it added.
        const QList<QMdiSubWindow *> filhos = m_area->subWindowList(QMdiArea::CreationOrder);
        if (!filhos.isEmpty()) {
            // Only children derived from JanelaComHistorico receive the shared history;
            // m_historico keeps owning it.
            if (auto *comHistorico = dynamic_cast<JanelaComHistorico *>(filhos.last()->widget()))
                comHistorico->setHistorico(m_historico.get());
            encaixaFilho(filhos.last());
        }
        return true;
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto());
    }
    return false;
}

void frmMain::setFicheiroHistorico(const QString &ficheiro)
{
    // Builds a new history object on the given file; windows given the history after this call use
    // it.
    m_historico = std::make_unique<HistoricoExportacoes>(ficheiro);
}

JanelaHistorico *frmMain::abreHistorico()
{
    // There is only ever one history window: an open one is activated and refreshed instead of
    // opening a second.
    for (QMdiSubWindow *filho : m_area->subWindowList()) {
        if (auto *janela = qobject_cast<JanelaHistorico *>(filho->widget())) {
            m_area->setActiveSubWindow(filho);
            janela->actualiza();
            return janela;
        }
    }
    auto *janela = new JanelaHistorico(*m_historico);
    janela->setInteraccao(m_interaccao);
    // The widget is deleted when its child window closes.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *filho = m_area->addSubWindow(janela);
    filho->resize(900, 600);
    filho->show();
    encaixaFilho(filho);
    return janela;
}

void frmMain::getNomeEmpresa()
{
    if (m_mybd)
        setWindowTitle(TituloJanelaPrincipal(NomeEmpresa(*m_mybd)));
}

QStringList frmMain::filtrosDialogo(const QString &Extensao)
{
    // Extensao reads as "description|patterns|…" with the patterns separated by ';'.
    // "Excel|*.xls;*.xlsx" gives "Excel (*.xls *.xlsx)", and a description that already contains
    // "(*.xls *.xlsx)" is kept as it stands. A trailing unpaired part is ignored. A text with no
    // '|' is used whole, and an empty one gives all files.
    const QStringList partes = Extensao.split(u'|');
    if (partes.size() < 2)
        return {Extensao.isEmpty() ? QStringLiteral("Todos os ficheiros (*)") : Extensao};
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        const QString descricao = partes.at(i).trimmed();
        QString padroes = partes.at(i + 1).trimmed();
        padroes.replace(u';', u' ');
        if (descricao.contains(u'(' + padroes + u')'))
            filtros.append(descricao);
        else
            filtros.append(descricao + u" (" + padroes + u')');
    }
    return filtros;
}

QString frmMain::EscolheFicheiroExcel(const QString &Extensao, const QString &NomeFicheiro)
{
    QFileDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("Dialogo"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilters(filtrosDialogo(Extensao));
    if (!NomeFicheiro.isEmpty()) {
        const QFileInfo info(NomeFicheiro);
        // When NomeFicheiro is a folder the dialog opens in it with no file chosen; otherwise it
        // opens in the file's folder with the file's name already selected.
        dialogo.setDirectory(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
        if (!info.isDir())
            dialogo.selectFile(info.fileName());
    }
    // Cancelling gives an empty string. The dialog is in save mode with AnyFile, so the chosen
    // file need not exist.
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    const QStringList escolhidos = dialogo.selectedFiles();
    return escolhidos.isEmpty() ? QString() : escolhidos.first();
}

void frmMain::actualizaMenuJanelas()
{
    // The entries from the last opening are removed and deleted later, so children that have
    // closed since then drop off the list.
    for (QAction *a : std::as_const(m_accoesJanelas)) {
        m_menuJanelas->removeAction(a);
        a->deleteLater();
    }
    m_accoesJanelas.clear();
    const QList<QMdiSubWindow *> janelas = m_area->subWindowList();
    if (janelas.isEmpty())
        return;
    m_accoesJanelas.append(m_menuJanelas->addSeparator());
    int numero = 0;
    for (QMdiSubWindow *janela : janelas) {
        ++numero;
        // Only the first nine children get the mnemonics &1 to &9; the tenth and later ones get a
        // plain number.
        const QString prefixo = numero < 10 ? u'&' + QString::number(numero) : QString::number(numero);
        QAction *a = m_menuJanelas->addAction(prefixo + u' ' + janela->windowTitle());
        a->setCheckable(true);
        a->setChecked(janela == m_area->activeSubWindow());
        // The child may have closed since the menu was built, so it is looked up again first; a
        // minimised child is restored before it is activated.
        connect(a, &QAction::triggered, m_area, [this, janela] {
            if (m_area->subWindowList().contains(janela)) {
                if (janela->isMinimized())
                    janela->showNormal();
                m_area->setActiveSubWindow(janela);
            }
        });
        m_accoesJanelas.append(a);
    }
}

void frmMain::ladoALado(Qt::Orientation sentido)
{
    // Only children that are neither minimised nor hidden share the area.
    QList<QMdiSubWindow *> visiveis;
    for (QMdiSubWindow *janela : m_area->subWindowList())
        if (!janela->isMinimized() && !janela->isHidden())
            visiveis.append(janela);
    if (visiveis.isEmpty())
        return;
    const QRect area = m_area->viewport()->rect();
    const int n = int(visiveis.size());
    // With integer division, an area 600 high with 4 children gives each a height of 150, at 0,
    // 150, 300 and 450; leftover pixels stay at the bottom or right.
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *janela = visiveis.at(i);
        // A maximised child is restored first so the new geometry applies to a normal window.
        if (janela->isMaximized())
            janela->showNormal();
        if (sentido == Qt::Vertical)
            janela->setGeometry(0, i * area.height() / n, area.width(), area.height() / n);
        else
            janela->setGeometry(i * area.width() / n, 0, area.width() / n, area.height());
    }
}

void frmMain::arranjaIcones()
{
    // Minimised children in a row along the bottom of the area, left to right.
    const QRect area = m_area->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow *janela : m_area->subWindowList()) {
        if (!janela->isMinimized())
            continue;
        const QSize tamanho = janela->size();
        // A row wraps when the next window would pass the right edge, and the new row sits higher
        // by that window's height. The x > 0 test still places a window wider than the area at the
        // left.
        if (x > 0 && x + tamanho.width() > area.width()) {
            x = 0;
            y -= tamanho.height();
        }
        janela->move(x, y - tamanho.height() + 1);
        x += tamanho.width();
    }
}

void frmMain::encaixaFilho(QMdiSubWindow *janela)
{
    // Maximised and minimised children are left as they are. Otherwise the main window grows so
    // its area can hold the child, within the available screen minus the frame and moved to stay
    // on that screen. Then a resizable child shrinks to the space left, never below its minimum,
    // and is centred.
    if (!janela || janela->isMaximized() || janela->isMinimized())
        return;
    QSize livre = m_area->viewport()->size();
    // How far the child exceeds the area on each side, zero where it fits: a child of 900×600 in
    // an area of 800×650 gives 100×0.
    const QSize falta = (janela->size() - livre).expandedTo(QSize(0, 0));
    if (!falta.isNull() && !isMaximized() && !isFullScreen()) {
        const QScreen *ecra = screen();
        // With no screen, a rectangle just large enough for the grown window is used, so nothing
        // is capped.
        const QRect disponivel = ecra ? ecra->availableGeometry() : QRect(QPoint(0, 0), size() + falta);
        const QSize moldura = frameGeometry().size() - size();
        QRect nova = geometry();
        nova.setWidth(qMin(nova.width() + falta.width(), disponivel.width() - moldura.width()));
        nova.setHeight(qMin(nova.height() + falta.height(), disponivel.height() - moldura.height()));
        nova.moveLeft(qBound(disponivel.left(), nova.left(), disponivel.right() - nova.width() - moldura.width()));
        nova.moveTop(qBound(disponivel.top(), nova.top(), disponivel.bottom() - nova.height() - moldura.height()));
        // livre grows by the same amount as the window, which gives the area's coming size before
        // the layout updates the viewport.
        livre += nova.size() - size();
        setGeometry(nova);
    }
    // Still larger than the area (a small screen): a window that can be resized fits into it.
    const QSize maximo = janela->size().boundedTo(livre);
    // A child with equal minimum and maximum sizes is fixed and is never resized.
    if (maximo != janela->size() && janela->minimumSize() != janela->maximumSize())
        janela->resize(maximo.expandedTo(janela->minimumSize()));
    // The position is clamped at 0, so a child larger than the area starts at its top-left corner.
    janela->move(qMax(0, (livre.width() - janela->width()) / 2), qMax(0, (livre.height() - janela->height()) / 2));
}

void frmMain::configuraLigacao()
{
    try {
        ConfiguracaoLigacao configuracao(FicheiroConfiguracao);
        // The catalogue is looked up beside the program, in catalogos/bd.sql.
        configuracao.setCaminhoCatalogo(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("catalogos/bd.sql")));
        frmLigacao dialogo(configuracao, this, m_interaccao);
        // The connection in use is not changed, so an accepted dialog only tells the person that
        // the new settings apply at the next start.
        if (dialogo.MostraDialogo())
            Mensagem(interaccao(),
                     QStringLiteral("As novas definições da ligação são usadas quando o programa "
                                    "for iniciado de novo."),
                     1);
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto());
    }
}

void frmMain::configuraFTP()
{
    ConfiguracaoFTP configuracao;
    configuracao.setFicheiroConfiguracao(FicheiroConfiguracao);
    try {
        configuracao.MostraDialogo(this);
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto());
    }
}

void frmMain::configuraSFTP()
{
    ConfiguracaoSFTP configuracao;
    configuracao.setFicheiroConfiguracao(FicheiroConfiguracao);
    try {
        configuracao.MostraDialogo(this);
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto());
    }
}

void frmMain::abreParametros()
{
    try {
        // Each call opens a new parameters window, with no reuse as for the history; the widget
        // and its child window are both deleted on close.
        auto *parametros = new frmParametros;
        parametros->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *janela = m_area->addSubWindow(parametros);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
        encaixaFilho(janela);
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto());
    }
}

void frmMain::acercaDe()
{
    AcercaDe caixa(this);
    caixa.setTitulo(tituloPrograma());
    caixa.setVersao(VersaoPrograma());
    caixa.setDescricao(DescricaoPrograma());
    caixa.Mostra();
}

} // namespace qrx
