/*
 * Shows the export journal held by a HistoricoExportacoes object and lets the user act on one run
 * at a time. The filter widgets build a FiltroHistorico, and actualiza binds the matching runs to
 * the upper grid. Each change of current row there reaches mostraExecucao, which binds that run's
 * documents, files, deliveries and failures to the four tabbed grids. It also records the run's
 * number, folder and registered delivery in m_execucao, m_pasta and m_entrega. Those three values
 * decide which action buttons are enabled, and limpaDetalhe resets all of them together. Messages
 * go to an injected Interaccao or a lazily made InteraccaoJanela, and repeated deliveries go to an
 * injected Entregador or a lazily made EntregaJanela.
 */
#include "JanelaHistorico.h"

#include <ChaveDocumento.h>
#include <DocumentGrid.h>
#include <EntregaJanela.h>
#include <InteraccaoJanela.h>
#include <QrxError.h>
#include <RepeticaoEntrega.h>
#include <TiposExportacao.h>
#include <VistaGrelha.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace qrx {

namespace {

// The journal's field names are kept for the batch's tab-separated output; the clerk reads
// these.
void poeTitulos(DocumentGrid &grelha)
{
    // Built once, on the first call, and shared by every grid of the window; it maps a column key
    // to its heading.
    static const QHash<QString, QString> titulos{
        {QStringLiteral("execucao"), QStringLiteral("Exportação")},
        {QStringLiteral("inicio"), QStringLiteral("Início")},
        {QStringLiteral("fim"), QStringLiteral("Fim")},
        {QStringLiteral("estado"), QStringLiteral("Estado")},
        {QStringLiteral("programa"), QStringLiteral("Programa")},
        {QStringLiteral("posto"), QStringLiteral("Posto")},
        {QStringLiteral("utilizador"), QStringLiteral("Utilizador")},
        {QStringLiteral("tipo"), QStringLiteral("Tipo")},
        {QStringLiteral("texto_tipo"), QStringLiteral("Exportação de")},
        {QStringLiteral("configuracao"), QStringLiteral("Configuração")},
        {QStringLiteral("pasta"), QStringLiteral("Pasta")},
        {QStringLiteral("primeiro_dia"), QStringLiteral("Desde")},
        {QStringLiteral("ultimo_dia"), QStringLiteral("Até")},
        {QStringLiteral("seleccao"), QStringLiteral("Selecção")},
        {QStringLiteral("documentos"), QStringLiteral("Documentos")},
        {QStringLiteral("ficheiros"), QStringLiteral("Ficheiros")},
        {QStringLiteral("falhas"), QStringLiteral("Falhas")},
        {QStringLiteral("documento"), QStringLiteral("Documento")},
        {QStringLiteral("tipo_documento"), QStringLiteral("Tipo doc.")},
        {QStringLiteral("serie"), QStringLiteral("Série")},
        {QStringLiteral("numero"), QStringLiteral("Número")},
        {QStringLiteral("ano"), QStringLiteral("Ano")},
        {QStringLiteral("marca"), QStringLiteral("Marca")},
        {QStringLiteral("processo"), QStringLiteral("Processo")},
        {QStringLiteral("ficheiro"), QStringLiteral("Ficheiro")},
        {QStringLiteral("tamanho"), QStringLiteral("Tamanho")},
        {QStringLiteral("sha256"), QStringLiteral("SHA-256")},
        {QStringLiteral("protocolo"), QStringLiteral("Protocolo")},
        {QStringLiteral("remoto"), QStringLiteral("Nome remoto")},
        {QStringLiteral("tamanho_remoto"), QStringLiteral("Tamanho remoto")},
        {QStringLiteral("resposta"), QStringLiteral("Resposta do servidor")},
        {QStringLiteral("mensagem"), QStringLiteral("Mensagem")},
    };
    // A key missing from the table keeps the heading the grid already has. That lets one function
    // serve grids with different columns, such as runs, documents, files, deliveries and failures.
    for (int coluna = 0; coluna < grelha.numeroColunas(); ++coluna) {
        const auto titulo = titulos.constFind(grelha.definicaoColuna(coluna).chave);
        if (titulo != titulos.cend())
            grelha.setTitulo(coluna, *titulo);
    }
}

// The order matters: headings, formats and widths all look columns up by key, and those columns
// exist only after bind.
void liga(DocumentGrid &grelha, Recordset rs)
{
    grelha.bind(std::move(rs));
    poeTitulos(grelha);
    // When a run started and ended, to the second, whatever the locale writes.
    for (const char *momento : {"inicio", "fim"}) {
        // Only grids whose recordset carries the column get the format; coluna gives a negative
        // index when the key is absent, so such grids are skipped.
        if (const int coluna = grelha.coluna(QLatin1String(momento)); coluna >= 0)
            grelha.setFormato(coluna, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    // Headings and values whole where the room allows; a long path keeps its file name in
    // sight and shows whole in its tooltip.
    grelha.ajustaLarguras(360);
}

// The grid is owned by pai through Qt parenting. Middle eliding keeps both the start and the end
// of a long value visible.
DocumentGrid *novaGrelha(QWidget *pai, const QString &nome)
{
    auto *grelha = new DocumentGrid(pai);
    grelha->setObjectName(nome);
    grelha->FormataGrelha();
    grelha->vista()->setTextElideMode(Qt::ElideMiddle);
    return grelha;
}

} // namespace

// m_historico is held by reference, so the journal object must outlive the window. limpaDetalhe
// runs before the first read so the action buttons start disabled and no run counts as shown.
JanelaHistorico::JanelaHistorico(const HistoricoExportacoes &historico, QWidget *parent)
    : QWidget(parent), m_historico(historico)
{
    setObjectName(QStringLiteral("frmHistorico"));
    setWindowTitle(QStringLiteral("Histórico"));

    m_cbDia = new QCheckBox(QStringLiteral("Dia"), this);
    m_cbDia->setObjectName(QStringLiteral("cbDia"));
    // The date field starts at today and stays disabled until "Dia" is ticked; the toggled
    // connection keeps the two in step.
    m_campoDia = new QDateEdit(QDate::currentDate(), this);
    m_campoDia->setObjectName(QStringLiteral("CampoDia"));
    m_campoDia->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_campoDia->setCalendarPopup(true);
    m_campoDia->setEnabled(false);
    connect(m_cbDia, &QCheckBox::toggled, m_campoDia, &QWidget::setEnabled);

    m_cbTipo = new QComboBox(this);
    m_cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // An invalid QVariant in the first entry means "no type filter", which actualiza detects with
    // isValid. Every other entry carries its type number as data.
    m_cbTipo->addItem(QStringLiteral("Todos os tipos"), QVariant());
    for (const TipoExportacao &tipo : TiposExportacao::tabela())
        m_cbTipo->addItem(QStringLiteral("%1 - %2").arg(tipo.numero).arg(tipo.texto.trimmed()),
                          QVariant::fromValue(tipo.numero));

    m_campoDocumento = new QLineEdit(this);
    m_campoDocumento->setObjectName(QStringLiteral("CampoDocumento"));
    m_campoDocumento->setPlaceholderText(QStringLiteral("Tipo/Série/Número/Ano"));

    m_btProcurar = new QPushButton(QStringLiteral("&Procurar"), this);
    m_btProcurar->setObjectName(QStringLiteral("btProcurar"));
    connect(m_btProcurar, &QPushButton::clicked, this, &JanelaHistorico::actualiza);
    // Return in the document field searches just as the button does.
    connect(m_campoDocumento, &QLineEdit::returnPressed, this, &JanelaHistorico::actualiza);

    auto *filtros = new QHBoxLayout;
    filtros->addWidget(m_cbDia);
    filtros->addWidget(m_campoDia);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo"), this));
    filtros->addWidget(m_cbTipo, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Documento"), this));
    filtros->addWidget(m_campoDocumento, 1);
    filtros->addWidget(m_btProcurar);

    m_execucoes = novaGrelha(this, QStringLiteral("GrelhaExecucoes"));
    m_detalhe = new QTabWidget(this);
    m_detalhe->setObjectName(QStringLiteral("Detalhe"));
    // The detail grids are parented to the tab widget, which shows one of them at a time.
    m_documentos = novaGrelha(m_detalhe, QStringLiteral("GrelhaDocumentos"));
    m_ficheiros = novaGrelha(m_detalhe, QStringLiteral("GrelhaFicheiros"));
    m_entregas = novaGrelha(m_detalhe, QStringLiteral("GrelhaEntregas"));
    m_falhas = novaGrelha(m_detalhe, QStringLiteral("GrelhaFalhas"));
    m_detalhe->addTab(m_documentos, QStringLiteral("Documentos"));
    m_detalhe->addTab(m_ficheiros, QStringLiteral("Ficheiros"));
    m_detalhe->addTab(m_entregas, QStringLiteral("Entregas"));
    m_detalhe->addTab(m_falhas, QStringLiteral("Falhas"));

    m_btAbrirPasta = new QPushButton(QStringLiteral("Abrir pasta"), this);
    m_btAbrirPasta->setObjectName(QStringLiteral("btAbrirPasta"));
    m_btVerificar = new QPushButton(QStringLiteral("&Verificar ficheiros"), this);
    m_btVerificar->setObjectName(QStringLiteral("btVerificar"));
    m_btRepetir = new QPushButton(QStringLiteral("&Repetir entrega"), this);
    m_btRepetir->setObjectName(QStringLiteral("btRepetir"));
    m_btRepetir->setToolTip(
        QStringLiteral("Envia de novo os ficheiros desta exportação, tal como foram escritos"));
    connect(m_btRepetir, &QPushButton::clicked, this, &JanelaHistorico::btRepetir_Click);
    auto *fechar = new QPushButton(QStringLiteral("&Sair"), this);
    fechar->setObjectName(QStringLiteral("btSair"));
    connect(m_btAbrirPasta, &QPushButton::clicked, this, &JanelaHistorico::btAbrirPasta_Click);
    connect(m_btVerificar, &QPushButton::clicked, this, &JanelaHistorico::btVerificar_Click);
    // Inside an MDI sub-window the frame itself is closed; closing only this widget would leave an
    // empty sub-window behind.
    connect(fechar, &QPushButton::clicked, this, [this] {
        if (QWidget *janela = parentWidget(); janela && janela->inherits("QMdiSubWindow"))
            janela->close();
        else
            close();
    });
    m_lbEstado = new QLabel(this);
    m_lbEstado->setObjectName(QStringLiteral("lbEstado"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_btAbrirPasta);
    botoes->addWidget(m_btVerificar);
    botoes->addWidget(m_btRepetir);
    botoes->addWidget(m_lbEstado, 1);
    botoes->addWidget(fechar);

    auto *disposicao = new QVBoxLayout(this);
    disposicao->addLayout(filtros);
    disposicao->addWidget(m_execucoes, 3);
    disposicao->addWidget(m_detalhe, 2);
    disposicao->addLayout(botoes);

    limpaDetalhe();
    actualiza();
}

JanelaHistorico::~JanelaHistorico() = default;

void JanelaHistorico::setInteraccao(Interaccao *interaccao)
{
    m_interaccao = interaccao;
}

// Returns the injected interaction when there is one. Otherwise it makes an InteraccaoJanela on
// first need and reuses it afterwards.
Interaccao &JanelaHistorico::interaccao()
{
    if (m_interaccao)
        return *m_interaccao;
    if (!m_interaccaoJanela)
        m_interaccaoJanela = std::make_unique<InteraccaoJanela>(this);
    return *m_interaccaoJanela;
}

// m_execucao set to -1 means no run is shown. mostraExecucao compares against this value, so a
// reset makes the next call read even the same run again.
void JanelaHistorico::limpaDetalhe()
{
    m_execucao = -1;
    m_pasta.clear();
    for (DocumentGrid *grelha : {m_documentos, m_ficheiros, m_entregas, m_falhas})
        grelha->limpa();
    m_btAbrirPasta->setEnabled(false);
    m_btVerificar->setEnabled(false);
    m_btRepetir->setEnabled(false);
    m_entrega.reset();
}

// A ticked "Dia" sets both ends of the filter to one date, so the search covers a single day. Text
// that ChaveDocumento::deTexto cannot turn into a key stops the search with a status message and
// leaves the grids as they were.
void JanelaHistorico::actualiza()
{
    FiltroHistorico filtro;
    if (m_cbDia->isChecked()) {
        filtro.desde = m_campoDia->date();
        filtro.ate = m_campoDia->date();
    }
    if (const QVariant tipo = m_cbTipo->currentData(); tipo.isValid())
        filtro.tipo = qint16(tipo.toInt());
    const QString documento = m_campoDocumento->text().trimmed();
    if (!documento.isEmpty()) {
        filtro.documento = ChaveDocumento::deTexto(documento);
        if (!filtro.documento) {
            m_lbEstado->setText(QStringLiteral("\"%1\" não é um documento (Tipo/Série/Número/Ano).")
                                    .arg(documento));
            m_campoDocumento->setFocus();
            return;
        }
    }
    // The detail is cleared before the new runs are bound, so it never shows a run from the
    // previous search.
    limpaDetalhe();
    try {
        liga(*m_execucoes, m_historico.execucoes(filtro));
    } catch (const QrxError &erro) {
        m_execucoes->limpa();
        m_lbEstado->setText(erro.descricao());
        interaccao().mensagem(erro.textoCompleto(), Interaccao::Icone::Critico, windowTitle());
        return;
    }
    // For example, 3 runs give "3 exportações" and 1 run gives the singular form.
    const int execucoes = m_execucoes->numeroLinhasRecordset();
    m_lbEstado->setText(execucoes == 1 ? QStringLiteral("1 exportação")
                                       : QStringLiteral("%1 exportações").arg(execucoes));
    // actualiza runs on every search. Where the selection model survives rebinding,
    // UniqueConnection stops each search from adding one more connection.
    if (QItemSelectionModel *seleccao = m_execucoes->vista()->selectionModel())
        connect(seleccao, &QItemSelectionModel::currentRowChanged, this,
                &JanelaHistorico::aoMudarExecucao, Qt::UniqueConnection);
    if (execucoes > 0) {
        // The first row becomes current. mostraExecucao(0) then covers the case where no row
        // change is signalled; if one was signalled, the second call finds the same run number and
        // returns at once.
        m_execucoes->setCelulaActual(0, 1);
        // The run's number stays in sight: the messages and deliver --run name runs by it.
        m_execucoes->vista()->horizontalScrollBar()->setValue(0);
        mostraExecucao(0);
    }
}

void JanelaHistorico::aoMudarExecucao()
{
    mostraExecucao(m_execucoes->linhaActual());
}

// A row out of range, such as -1 when nothing is current, clears the detail.
void JanelaHistorico::mostraExecucao(int linha)
{
    if (linha < 0 || linha >= m_execucoes->numeroLinhasRecordset()) {
        limpaDetalhe();
        return;
    }
    const Recordset &runs = m_execucoes->recordset();
    const qint64 execucao =
        runs.linha(linha).at(runs.fieldIndex(QStringLiteral("execucao"))).toLongLong();
    // Staying on the same run does not read the journal again.
    if (execucao == m_execucao)
        return;
    limpaDetalhe();
    // If any of the five reads throws, the status line shows the error and m_execucao stays -1, so
    // the next call tries again. Grids already bound in this attempt stay bound.
    try {
        liga(*m_documentos, m_historico.documentos(execucao));
        liga(*m_ficheiros, m_historico.ficheiros(execucao));
        liga(*m_entregas, m_historico.entregas(execucao));
        liga(*m_falhas, m_historico.falhas(execucao));
        m_entrega = m_historico.entregaRegistada(execucao);
    } catch (const QrxError &erro) {
        m_lbEstado->setText(erro.descricao());
        return;
    }
    // Repeat is offered only for a registered delivery that has files and is not yet done. It is
    // set after the reads succeed, so a failed read leaves the button disabled.
    m_btRepetir->setEnabled(m_entrega && !m_entrega->vazia() && !m_entrega->feita);
    // The run number is recorded only once all the detail has been read.
    m_execucao = execucao;
    m_pasta = runs.linha(linha).at(runs.fieldIndex(QStringLiteral("pasta"))).toString();
    m_btAbrirPasta->setEnabled(!m_pasta.isEmpty());
    m_btVerificar->setEnabled(m_ficheiros->numeroLinhasRecordset() > 0);
}

// Nothing happens without a folder. A folder that no longer exists gives a status line instead of
// a failed open. An injected opener takes precedence over the desktop's file manager, which gets
// the path with forward slashes.
void JanelaHistorico::btAbrirPasta_Click()
{
    if (m_pasta.isEmpty())
        return;
    if (!QDir(m_pasta).exists()) {
        m_lbEstado->setText(QStringLiteral("A pasta \"%1\" já não existe.").arg(m_pasta));
        return;
    }
    const bool aberta = m_abrePasta
        ? m_abrePasta(m_pasta)
        : QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(m_pasta)));
    if (aberta)
        return;
    const QString texto =
        QStringLiteral("Não foi possível abrir a pasta \"%1\": não há um gestor de ficheiros que "
                       "a abra neste computador.")
            .arg(m_pasta);
    m_lbEstado->setText(texto);
    interaccao().mensagem(texto, Interaccao::Icone::Aviso, windowTitle());
}

// Does nothing when there is no delivery or it is already done. The injected deliverer is used
// when set; otherwise an EntregaJanela is made once. The window stays disabled while the repeat
// runs, and the RepeticaoEntrega, given the journal, is destroyed before the window is enabled
// again.
void JanelaHistorico::btRepetir_Click()
{
    if (!m_entrega || m_entrega->feita)
        return;
    if (!m_entregador && !m_entregaJanela)
        m_entregaJanela = std::make_unique<EntregaJanela>(this);
    Entregador &entregador = m_entregador ? *m_entregador : *m_entregaJanela;
    setEnabled(false);
    ResultadoEntrega entrega;
    {
        RepeticaoEntrega repeticao(entregador, interaccao());
        repeticao.setHistorico(&m_historico);
        entrega = repeticao.repete(*m_entrega);
    }
    setEnabled(true);
    // The run's deliveries and failures as the journal has them now.
    const int linha = m_execucoes->linhaActual();
    // Without the reset, mostraExecucao would see the same run number and skip the re-read.
    m_execucao = -1;
    mostraExecucao(linha);
    // Only the first line of a failure message fits the status line.
    m_lbEstado->setText(entrega.estado == ResultadoEntrega::Estado::Falhou
                            ? u"A entrega não foi feita: " + entrega.mensagem.section(u'\n', 0, 0)
                            : QStringLiteral("Entrega repetida com os mesmos ficheiros: feita."));
}

// Checks each row of the files grid against its stored SHA-256 and counts the matches. For
// example, with 5 files of which 2 differ, the status line gets "2 de 5 ficheiros já não são os
// que foram enviados:" and the warning box lists both files with their verification text.
void JanelaHistorico::btVerificar_Click()
{
    Recordset &ficheiros = m_ficheiros->recordset();
    const int caminho = ficheiros.fieldIndex(QStringLiteral("ficheiro"));
    const int resumo = ficheiros.fieldIndex(QStringLiteral("sha256"));
    int iguais = 0;
    QStringList diferentes;
    for (int linha = 0; linha < ficheiros.recordCount(); ++linha) {
        const QString nome = ficheiros.linha(linha).at(caminho).toString();
        const auto estado = HistoricoExportacoes::verificaFicheiro(
            QDir::fromNativeSeparators(nome), ficheiros.linha(linha).at(resumo).toString());
        if (estado == HistoricoExportacoes::EstadoFicheiro::Igual)
            ++iguais;
        else
            diferentes.append(QStringLiteral("\"%1\": %2")
                                  .arg(nome, HistoricoExportacoes::textoVerificacao(estado)));
    }
    // A single-record grid gets the singular wording; otherwise the count of matching files is
    // given.
    if (diferentes.isEmpty()) {
        m_lbEstado->setText(
            ficheiros.recordCount() == 1
                ? QStringLiteral("O ficheiro na pasta é o que foi enviado.")
                : QStringLiteral("Os %1 ficheiros na pasta são os que foram enviados.")
                      .arg(iguais));
        return;
    }
    const QString texto = QStringLiteral("%1 de %2 ficheiros já não são os que foram enviados:\n%3")
                              .arg(diferentes.size())
                              .arg(ficheiros.recordCount())
                              .arg(diferentes.join(u'\n'));
    m_lbEstado->setText(texto.section(u'\n', 0, 0));
    interaccao().mensagem(texto, Interaccao::Icone::Aviso, windowTitle());
}

} // namespace qrx
