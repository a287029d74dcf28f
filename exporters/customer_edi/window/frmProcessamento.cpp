/*
 * Implements the document selection window: input fields with list buttons, two range check boxes,
 * two date fields, a progress bar and a status line in a fixed-size form. Leaving the type field
 * checks the type against the database, and leaving the series field fills the number, date and
 * customer ranges from the documents found. The list buttons open ListaPesquisa queries that fill
 * a field. Confirmar reads the export type from the settings file, builds its exporter from the
 * window's own registered factories, runs the free Processa, reports on the status line, and
 * resets the dates and year. m_emExecucao refuses closing while a run is in progress.
 */
#include "frmProcessamento.h"

#include "CDataAccess.h"
#include "CampoData.h"
#include "CamposEDI.h"
#include "Dialecto.h"
#include "EnviaTeclas.h"
#include "InteraccaoJanela.h"
#include "InteraccaoProgresso.h"
#include "LinhaEstado.h"
#include "ListaPesquisa.h"
#include "ListasSelecao.h"
#include "Mensagem.h"
#include "ModTools.h"
#include "QrxError.h"
#include "RegistoClienteEDI.h"
#include "Relogio.h"
#include "SeccaoConfiguracao.h"
#include "SelecaoDocumentos.h"
#include "TextosProcessamento.h"
#include "qrxBotao.h"
#include "qrx_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qrx {

namespace {

// Origin of the errors from converting year and series in btLista_Click.
const QString Origem = QStringLiteral("frmProcessamento");

QLabel *rotulo(const QString &texto, const QString &nome, QWidget *pai)
{
    auto *r = new QLabel(texto, pai);
    r->setObjectName(nome);
    return r;
}

} // namespace

// m_relogioSistema is created in the initialiser list, before PreparaEcran reads the clock. The
// customer EDI exporters are registered into the window's own m_exportadores, which is where
// Processa looks up factories.
frmProcessamento::frmProcessamento(QWidget *parent)
    : QWidget(parent), m_relogioSistema(std::make_unique<RelogioSistema>())
{
    registaClienteEDI(m_exportadores);
    setWindowTitle(QStringLiteral("Processamento"));
    criaControlos();
    ligaEventos();
    PreparaEcran();
}

frmProcessamento::~frmProcessamento() = default;

void frmProcessamento::criaControlos()
{
    // Field indices: 0 type, 1 series, 2 and 3 first and last number, 4 and 5 first and last
    // customer, 6 year. The index given to qrx_input comes back in its signals.
    for (int i = 0; i < int(m_campo.size()); ++i) {
        m_campo[i] = new qrx_input(this, i);
        m_campo[i]->setObjectName(QStringLiteral("campo%1").arg(i));
    }
    m_campo[1]->setTipoCampo(qrx_input::Tipo::Numerico);
    // List button i fills field 0, 2, 3, 4 or 5, as destinos in btLista_Click maps it.
    for (int i = 0; i < int(m_btLista.size()); ++i) {
        m_btLista[i] = new qrxBotao(QStringLiteral("..."), this, i);
        m_btLista[i]->setObjectName(QStringLiteral("btLista%1").arg(i));
        // Opening a list must not run the validation of the field being left.
        m_btLista[i]->setCausesValidation(false);
        m_btLista[i]->setFixedWidth(28);
    }
    // Check box 1 drives the number range and check box 0 the date range, which is how Ck_Click
    // and selecao read them.
    m_ck[1] = new QCheckBox(QStringLiteral("Por Número"), this);
    m_ck[0] = new QCheckBox(QStringLiteral("Por Data"), this);
    for (int i = 0; i < int(m_ck.size()); ++i) {
        m_ck[i]->setObjectName(QStringLiteral("Ck%1").arg(i));
        m_ck[i]->setChecked(true);
        // The filter turns Return into Tab and Escape into Shift+Tab on the check boxes.
        m_ck[i]->installEventFilter(this);
    }
    for (int i = 0; i < int(m_dtCampo.size()); ++i) {
        // Typed digits fill the date from the day on; Tab leaves the field.
        m_dtCampo[i] = new CampoData(this);
        m_dtCampo[i]->setObjectName(QStringLiteral("DTCampo%1").arg(i));
        // The date fields get the same key mapping, and they are left as a whole on Tab.
        m_dtCampo[i]->installEventFilter(this);
    }
    m_lblNumero[0] = rotulo(QStringLiteral("Número Inicial"), QStringLiteral("lblNumeroInicial"), this);
    m_lblNumero[1] = rotulo(QStringLiteral("Número Final"), QStringLiteral("lblNumeroFinal"), this);
    m_lblData[0] = rotulo(QStringLiteral("Data Inicial"), QStringLiteral("lblDataInicial"), this);
    m_lblData[1] = rotulo(QStringLiteral("Data Final"), QStringLiteral("lblDataFinal"), this);
    m_btConf = new qrxBotao(QStringLiteral("&Confirmar"), this);
    m_btConf->setObjectName(QStringLiteral("btConf"));
    m_btSair = new qrxBotao(QStringLiteral("&Sair"), this);
    m_btSair->setObjectName(QStringLiteral("btSair"));
    // Leaving is always possible, even from an invalid document type.
    m_btSair->setCausesValidation(false);
    m_pb = new QProgressBar(this);
    m_pb->setObjectName(QStringLiteral("Pb"));
    m_pb->hide();
    m_estado = new LinhaEstado(this);

    auto *grelha = new QGridLayout;
    const auto comLista = [](qrx_input *campo, qrxBotao *lista) {
        auto *linha = new QHBoxLayout;
        linha->setSpacing(2);
        linha->addWidget(campo);
        if (lista)
            linha->addWidget(lista);
        return linha;
    };
    grelha->addWidget(rotulo(QStringLiteral("Documento"), QStringLiteral("lblDocumento"), this), 0, 0);
    grelha->addLayout(comLista(m_campo[0], m_btLista[0]), 0, 1);
    grelha->addWidget(rotulo(QStringLiteral("Ano"), QStringLiteral("lblAno"), this), 0, 2);
    grelha->addWidget(m_campo[6], 0, 3);
    grelha->addWidget(rotulo(QStringLiteral("Série"), QStringLiteral("lblSerie"), this), 1, 0);
    grelha->addWidget(m_campo[1], 1, 1);
    grelha->addWidget(m_ck[1], 2, 0, 1, 2);
    grelha->addWidget(m_ck[0], 2, 2, 1, 2);
    grelha->addWidget(m_lblNumero[0], 3, 0);
    grelha->addLayout(comLista(m_campo[2], m_btLista[1]), 3, 1);
    grelha->addWidget(m_lblData[0], 3, 2);
    grelha->addWidget(m_dtCampo[0], 3, 3);
    grelha->addWidget(m_lblNumero[1], 4, 0);
    grelha->addLayout(comLista(m_campo[3], m_btLista[2]), 4, 1);
    grelha->addWidget(m_lblData[1], 4, 2);
    grelha->addWidget(m_dtCampo[1], 4, 3);
    grelha->addWidget(rotulo(QStringLiteral("Primeiro Cliente"), QStringLiteral("lblPrimeiroCliente"), this),
                      5, 0);
    grelha->addLayout(comLista(m_campo[4], m_btLista[3]), 5, 1);
    grelha->addWidget(rotulo(QStringLiteral("Último Cliente"), QStringLiteral("lblUltimoCliente"), this),
                      6, 0);
    grelha->addLayout(comLista(m_campo[5], m_btLista[4]), 6, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_btConf);
    botoes->addStretch();
    botoes->addWidget(m_btSair);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(grelha);
    principal->addWidget(m_pb);
    principal->addLayout(botoes);
    // As wide as the fields: a long message wraps instead of widening the fixed window.
    m_estado->setFixedWidth(grelha->sizeHint().width());
    principal->addWidget(m_estado);
    // A fixed border: the window keeps the size of its contents.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    // Each widget is chained to the next, which gives a Tab order that follows the grid row by
    // row; focusNextPrevChild closes the loop at both ends.
    const QList<QWidget *> ordem{m_campo[0], m_btLista[0], m_campo[6], m_campo[1], m_ck[1],
                                 m_campo[2], m_btLista[1], m_campo[3], m_btLista[2], m_ck[0],
                                 m_dtCampo[0], m_dtCampo[1], m_campo[4], m_btLista[3], m_campo[5],
                                 m_btLista[4], m_btConf, m_btSair};
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
}

void frmProcessamento::ligaEventos()
{
    for (qrx_input *c : m_campo) {
        connect(c, &qrx_input::Validate, this, &frmProcessamento::campo_Validate);
        connect(c, &qrx_input::KeyPress, this, &frmProcessamento::campo_KeyPress);
        connect(c, &qrx_input::Extra, this, &frmProcessamento::campo_Extra);
    }
    for (qrxBotao *b : m_btLista)
        connect(b, &qrxBotao::Click, this, &frmProcessamento::btLista_Click);
    // Leaving the list button of the document type checks the type as leaving the field does;
    // a refused type takes the focus back into the field, where it can be corrected (keeping
    // it on the button left no way back).
    m_btLista[0]->installEventFilter(this);
    // Skipped when the focus moves into the type field itself, since the field validates again
    // when it is left.
    connect(m_btLista[0], &qrxBotao::Validate, this, [this](int, bool &) {
        if (QApplication::focusWidget() != m_campo[0] && !validaTipo())
            m_campo[0]->setFocus(Qt::OtherFocusReason);
    });
    // The status line's details request shows the run summary in an information message.
    connect(m_estado, &LinhaEstado::pedeDetalhes, this, [this](const QString &resumo) {
        interaccao().mensagem(resumo, Interaccao::Icone::Informacao, QStringLiteral("Detalhes"));
    });
    for (int i = 0; i < int(m_ck.size()); ++i)
        connect(m_ck[i], &QCheckBox::clicked, this, [this, i] { Ck_Click(i); });
    m_btConf->installEventFilter(this);
    connect(m_btConf, &qrxBotao::Click, this, &frmProcessamento::btConf_Click);
    connect(m_btSair, &qrxBotao::Click, this, &frmProcessamento::fecha);
}

void frmProcessamento::setInteraccao(Interaccao *interaccao)
{
    m_interaccao = interaccao;
}

void frmProcessamento::setRelogio(const Relogio *relogio)
{
    m_relogio = relogio;
}

// When no interaction has been injected, a window-based one is created on first use and kept for
// the window's life.
Interaccao &frmProcessamento::interaccao()
{
    if (m_interaccao)
        return *m_interaccao;
    if (!m_interaccaoJanela)
        m_interaccaoJanela = std::make_unique<InteraccaoJanela>(this);
    return *m_interaccaoJanela;
}

const Relogio &frmProcessamento::relogio() const
{
    return m_relogio ? *m_relogio : *m_relogioSistema;
}

// While a run is in progress the close is ignored, so the window cannot go away under Processa.
void frmProcessamento::closeEvent(QCloseEvent *evento)
{
    if (m_emExecucao)
        evento->ignore();
    else
        QWidget::closeEvent(evento);
}

// Tab wraps around: Shift+Tab from the type field goes to Sair, and Tab from Sair goes to the type
// field; every other move follows Qt.
bool frmProcessamento::focusNextPrevChild(bool seguinte)
{
    QWidget *actual = focusWidget();
    if (!seguinte && actual == m_campo[0]) {
        m_btSair->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (seguinte && actual == m_btSair) {
        m_campo[0]->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(seguinte);
}

// Inside an MDI area the frame is shown, not just the widget.
void frmProcessamento::Mostra()
{
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->show();
    else
        show();
    m_campo[0]->setFocus();
}

// Sets both dates to today and the year to the current year; the type, series, number and customer
// fields keep their text.
void frmProcessamento::PreparaEcran()
{
    const QDate hoje = relogio().hoje();
    m_dtCampo[0]->setDate(hoje);
    m_dtCampo[1]->setDate(hoje);
    m_campo[6]->setText(QString::number(hoje.year()));
}

// Closing the frame removes the MDI subwindow as well as the form.
void frmProcessamento::fecha()
{
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}

void frmProcessamento::mostraErro(const QString &texto)
{
    interaccao().mensagem(texto, Interaccao::Icone::Critico, tituloPrograma());
}

// Enables or disables the labels, fields and list buttons of one range to match its check box.
void frmProcessamento::Ck_Click(int indice)
{
    const bool activo = m_ck[indice]->isChecked();
    if (indice == 1) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_lblNumero[0], m_lblNumero[1], m_campo[2],
                                                           m_campo[3], m_btLista[1], m_btLista[2]})
            w->setEnabled(activo);
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{m_lblData[0], m_lblData[1], m_dtCampo[0],
                                                           m_dtCampo[1]})
            w->setEnabled(activo);
    }
}

// An empty code or a missing connection is invalid without a query. A database error is shown and
// also counts as invalid. The status line is left untouched.
bool frmProcessamento::tipoValido()
{
    const QString codigo = m_campo[0]->text().trimmed();
    if (codigo.isEmpty() || !bd)
        return false;
    try {
        return TipoDocumentoValido(*bd, codigo);
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto());
        return false;
    }
}

// Clears the status line for a valid type; otherwise it explains the refusal and how to open the
// list.
bool frmProcessamento::validaTipo()
{
    const QString codigo = m_campo[0]->text().trimmed();
    if (tipoValido()) {
        m_estado->limpa();
        return true;
    }
    const QString lista = QStringLiteral(" (F4 ou \"...\" mostra a lista; Esc volta atrás)");
    if (codigo.isEmpty())
        m_estado->mostra(u"Indique o tipo de documento" % lista % u'.');
    else
        m_estado->mostra(u"Tipo de documento \"" % codigo
                         % u"\" recusado: não existe ou não é um documento de venda a clientes"
                         % lista % u'.');
    return false;
}

// Snapshot of the ranges as displayed, compared before and after they are refilled from the
// database.
QStringList frmProcessamento::limitesMostrados() const
{
    return {m_campo[2]->text(),
            m_campo[3]->text(),
            m_dtCampo[0]->date().toString(Qt::ISODate),
            m_dtCampo[1]->date().toString(Qt::ISODate),
            m_campo[4]->text(),
            m_campo[5]->text()};
}

// Does nothing without a connection. On a database error the message is shown and no field
// changes, because the fields are set only after PreencheLimites returns.
void frmProcessamento::preencheLimites()
{
    if (!bd)
        return;
    try {
        // The type as it was validated: blanks around the code are no part of it.
        const LimitesSelecao limites = PreencheLimites(*bd, m_campo[0]->text().trimmed(),
                                                       m_campo[1]->text(), m_campo[6]->text());
        m_campo[2]->setText(limites.numeroInicial);
        m_campo[3]->setText(limites.numeroFinal);
        m_dtCampo[0]->setDate(limites.dataInicial);
        m_dtCampo[1]->setDate(limites.dataFinal);
        m_campo[4]->setText(limites.primeiroCliente);
        m_campo[5]->setText(limites.ultimoCliente);
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto());
    }
}

// For the type, cancelar keeps the focus in the field while the type is refused. An empty series
// becomes "1" before the ranges are read, matching how PreencheLimites treats it.
void frmProcessamento::campo_Validate(int indice, bool &cancelar)
{
    switch (indice) {
    case 0: cancelar = !validaTipo(); break;
    case 1: {
        if (m_campo[1]->text().trimmed().isEmpty())
            m_campo[1]->setText(QStringLiteral("1"));
        const QStringList antes = limitesMostrados();
        preencheLimites();
        // The click that left the field must not confirm ranges the clerk has not seen yet.
        if (limitesMostrados() != antes && QApplication::focusWidget() == m_btConf) {
            m_confirmacaoSuspensa = true;
            // Focus brought there without a click (a shortcut) holds nothing back.
            QTimer::singleShot(0, this, [this] { m_confirmacaoSuspensa = false; });
            m_estado->mostra(QStringLiteral("Os limites da série foram preenchidos a partir da "
                                            "base de dados: confira-os e confirme de novo."));
        }
        break;
    }
    default:
        break;
    }
}

// Escape is consumed: in the year field it closes the window; in any other field it moves back one
// field.
void frmProcessamento::campo_KeyPress(int indice, int &tecla)
{
    if (tecla != qrx_input::TeclaEscape)
        return;
    tecla = 0;
    if (indice == 6)
        fecha();
    else
        EnviaTeclas(QStringLiteral("+{TAB}"));
}

// The extra signal of the type field opens the type list; the other fields ignore it.
void frmProcessamento::campo_Extra(int indice)
{
    if (indice == 0)
        btLista_Click(0);
}

// For Confirmar the filter only acts while confirmation is suspended: press and double click are
// swallowed, and the release ends the suspension without clicking.
bool frmProcessamento::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == m_btConf) {
        if (!m_confirmacaoSuspensa)
            return QWidget::eventFilter(objecto, evento);
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return true;
        case QEvent::MouseButtonRelease:
            // That click is over; the next one confirms.
            m_confirmacaoSuspensa = false;
            return true;
        default: return QWidget::eventFilter(objecto, evento);
        }
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objecto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (objecto == m_btLista[0]) {
        // Back to the type field, whatever it holds.
        if (tecla != Qt::Key_Escape)
            return QWidget::eventFilter(objecto, evento);
        m_campo[0]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Only the check boxes and date fields reach this point, since they are the other widgets with
    // this filter installed.
    const bool data = objecto == m_dtCampo[0] || objecto == m_dtCampo[1];
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnviaTeclas(QStringLiteral("{TAB}"));
        return true;
    case Qt::Key_Escape:
        EnviaTeclas(QStringLiteral("+{TAB}"));
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A date picker is left as a whole, not section by section.
        if (data) {
            focusNextPrevChild(tecla == Qt::Key_Tab);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objecto, evento);
}

// The number and customer lists need the type and series; the focus goes to the first of the two
// that is empty and no list opens.
void frmProcessamento::btLista_Click(int indice)
{
    if (indice > 0) {
        for (qrx_input *obrigatorio : {m_campo[0], m_campo[1]}) {
            if (obrigatorio->text().trimmed().isEmpty()) {
                obrigatorio->setFocus();
                return;
            }
        }
    }
    if (!bd)
        return;
    // Maps a button index to the index of the field it fills.
    static constexpr std::array<int, 5> destinos{0, 2, 3, 4, 5};
    qrx_input *destino = m_campo[destinos[indice]];
    QString escolhido;
    try {
        ListaPesquisa lista;
        lista.setLigacao(bd);
        const Dialecto &dialecto = bd->dialecto();
        if (indice == 0) {
            lista.setTitulo(QStringLiteral("Lista de Documentos"));
            lista.setQuery(ListasSelecao::tipos(dialecto));
        } else {
            const QString tipo = m_campo[0]->text().trimmed();
            const qint64 ano = inteiroChave(m_campo[6]->text(), Origem, QStringLiteral("Ano"));
            const qint64 serie = inteiroChave(m_campo[1]->text(), Origem, QStringLiteral("Série"));
            // Buttons 1 and 2 list document numbers; buttons 3 and 4 list customers, both for the
            // chosen type, year and series.
            if (indice <= 2) {
                lista.setTitulo(QStringLiteral("Lista de Números de Documento"));
                lista.setQuery(ListasSelecao::numeros(dialecto, tipo, ano, serie));
            } else {
                lista.setTitulo(QStringLiteral("Lista de Clientes"));
                lista.setQuery(ListasSelecao::clientes(tipo, ano, serie));
            }
        }
        escolhido = lista.Mostra(this);
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto());
    }
    // A cancelled list, or one that failed, returns the focus to the field and leaves its text
    // unchanged.
    if (escolhido.isEmpty()) {
        destino->setFocus();
        return;
    }
    destino->setText(escolhido);
    destino->selectAll();
    destino->setFocus();
    // Right after the list closes the window may not have the keyboard back yet (the window
    // system gives it back later): then the keystroke would reach nothing.
    if (QApplication::focusWidget() == destino)
        EnviaTeclas(QStringLiteral("{TAB}"));
    else
        focusNextChild();
}

// The type is trimmed, as it was when validated; every other field is passed as raw text.
SelecaoDocumentos frmProcessamento::selecao() const
{
    SelecaoDocumentos s;
    s.tipoDocumento = m_campo[0]->text().trimmed();
    s.serie = m_campo[1]->text();
    s.ano = m_campo[6]->text();
    s.porNumero = m_ck[1]->isChecked();
    s.numeroInicial = m_campo[2]->text();
    s.numeroFinal = m_campo[3]->text();
    s.porData = m_ck[0]->isChecked();
    s.dataInicial = m_dtCampo[0]->date();
    s.dataFinal = m_dtCampo[1]->date();
    s.primeiroCliente = m_campo[4]->text();
    s.ultimoCliente = m_campo[5]->text();
    return s;
}

// After the run the dates and year are reset and the focus returns to the type field, ready for
// the next selection.
void frmProcessamento::btConf_Click()
{
    Processa();
    PreparaEcran();
    m_campo[0]->setFocus();
}

void frmProcessamento::Processa()
{
    if (!bd) {
        mostraErro(QStringLiteral("Sem ligação à base de dados."));
        return;
    }
    const QString ficheiro =
        m_ficheiroConfiguracao.isEmpty() ? FicheiroConfiguracao : m_ficheiroConfiguracao;
    // The window is disabled and flagged during the run so that neither input nor closing can
    // interrupt it; both are undone after either outcome.
    setEnabled(false);
    m_emExecucao = true;
    m_estado->limpa();
    try {
        const qint16 tipo = LeTipoExportacao(ficheiro);
        const TiposExportacao::FabricaExportadorDocumento *fabrica = m_exportadores.exportadorDocumento(tipo);
        // A type with no document exporter stops here, before any exporter is built or the journal
        // starts.
        if (!fabrica)
            throw QrxError(erros::ArgumentoInvalido, Origem,
                           textoTipoSemSelecao(TiposExportacao::efectivo(tipo)));
        // The exporter and Processa both report through this wrapper of the window's interaction
        // and progress bar.
        InteraccaoProgresso progresso(interaccao(), m_pb);
        const std::unique_ptr<ExportadorDocumento> exportador = (*fabrica)(progresso, relogio());
        // A journal exists only when a history is set; it is owned here and ends with this scope.
        const std::unique_ptr<DiarioExecucao> diario =
            m_historico ? m_historico->novaExecucao(interaccao()) : nullptr;
        OpcoesProcessamento opcoes;
        opcoes.diario = diario.get();
        opcoes.inicio.programa = tituloPrograma();
        opcoes.inicio.tipo = TiposExportacao::efectivo(tipo).numero;
        opcoes.relogio = &relogio();
        const ResultadoProcessamento resultado =
            ::qrx::Processa(*bd, selecao(), *exportador, ficheiro, progresso, opcoes);
        const QString pasta = PastaDestino(ficheiro);
        // The details summary is offered only when at least one document was processed.
        m_estado->mostra(textoEstadoProcessamento(resultado, pasta),
                         resultado.documentos > 0 ? textoResumoProcessamento(resultado, pasta)
                                                  : QString());
    } catch (const QrxError &erro) {
        // The run stops at the document named in the message; the window stays usable.
        m_estado->mostra(textoProcessamentoInterrompido(erro.descricao()));
        mostraErro(erro.textoCompleto());
    } catch (const std::exception &erro) {
        m_estado->mostra(textoProcessamentoInterrompido(QString::fromLocal8Bit(erro.what())));
        mostraErro(QString::fromLocal8Bit(erro.what()));
    }
    m_emExecucao = false;
    m_pb->hide();
    setEnabled(true);
}

} // namespace qrx
