/*
 * A configuration form that loads every section of the settings file into numbered input fields
 * and drop-down lists, shows only the groups the chosen export type uses, and writes the sections
 * back on confirmation. The constructor builds all controls once (criaControlos) and then fills
 * them (PreencheEcran). The CampoChave and ListaCTT tables drive both loading and saving, so one
 * table entry serves both directions. Loaded texts are remembered per field, so a value cut short
 * by a field's length limit is written back whole if untouched, and a section that failed to load
 * is not written at all. A snapshot of every field and list, taken after loading or saving,
 * decides whether closing must ask before discarding changes.
 */
#include "frmParametros.h"

#include "CamposParametros.h"
#include "ListasCTT.h"

#include <EnviaTeclas.h>
#include <InteraccaoJanela.h>
#include <Mensagem.h>
#include <ModTools.h>
#include <QrxError.h>
#include <VerificacaoParametros.h>
#include <qrxBotao.h>
#include <qrx_input.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QVBoxLayout>

#include <functional>
#include <span>
#include <utility>

namespace qrx {

namespace {

// Title of the folder dialog opened by every "..." button of the form.
const QString tituloPasta = QStringLiteral("Select your Windows\\System\\ directory");
// A chosen folder is cut to this many characters before it reaches the field.
constexpr int ComprimentoMaximoPasta = 260;
// 120 twips is 8 pixels of margin around the whole form.
constexpr int MargemTwips = 120;
// Width in pixels of the short series fields and of the other narrow fields.
constexpr int LarguraSerie = 56;
constexpr int LarguraCampo = 150;

// Builds object names such as "Campo(5)" or "tb_tt_campo(3)". nomeCampo falls back to this name
// when no label is tied to the field.
QString nomeIndexado(const QString &nome, int indice)
{
    return nome + u'(' + QString::number(indice) + u')';
}

// The buddy link lets nomeCampo find a field's label when it names the field in an error message.
QLabel *novoRotulo(QWidget *grupo, const QString &texto, QWidget *campo)
{
    auto *rotulo = new QLabel(texto, grupo);
    rotulo->setBuddy(campo);
    return rotulo;
}

// Relies on the group's layout being the QGridLayout that criaGrupo gives every group.
QGridLayout *grelha(QWidget *grupo)
{
    return static_cast<QGridLayout *>(grupo->layout());
}

// A document type and its series on one line: label, field, "Serie", short field.
void linhaComSerie(QGridLayout *g, int linha, const QString &rotulo, qrx_input *tipo,
                   qrx_input *serie, const QString &rotuloSerie = QStringLiteral("Serie"))
{
    // Columns are fixed: 0 holds the label, 1 the field, 2 the series label and 3 the series
    // field. nomeCampo relies on a series sitting beyond column 1 to name it after the label in
    // column 0 of the same row.
    QWidget *grupo = g->parentWidget();
    g->addWidget(novoRotulo(grupo, rotulo, tipo), linha, 0);
    g->addWidget(tipo, linha, 1);
    g->addWidget(novoRotulo(grupo, rotuloSerie, serie), linha, 2);
    g->addWidget(serie, linha, 3);
    serie->setFixedWidth(LarguraSerie);
}

// The field spans columns 1 to 3, so it is as wide as a document field plus its series.
void linhaSimples(QGridLayout *g, int linha, const QString &rotulo, qrx_input *campo)
{
    g->addWidget(novoRotulo(g->parentWidget(), rotulo, campo), linha, 0);
    g->addWidget(campo, linha, 1, 1, 3);
}

// Shows each key of the section in the field at its index. mostra is passed in so the caller can
// record what was loaded for valorCampo.
template <class Dados>
void carregaCampos(std::span<const CampoChave<Dados>> campos, const QVector<qrx_input *> &controlos,
                   const Dados &dados, const std::function<void(qrx_input *, const QString &)> &mostra)
{
    for (const auto &campo : campos)
        mostra(controlos.at(campo.indice), dados.*campo.membro);
}

// The reverse of carregaCampos: fills the struct from the fields at the same indices. valor lets a
// field the user did not touch keep its full stored text.
template <class Dados>
void recolheCampos(std::span<const CampoChave<Dados>> campos, const QVector<qrx_input *> &controlos,
                   Dados &dados, const std::function<QString(const qrx_input *)> &valor)
{
    for (const auto &campo : campos)
        dados.*campo.membro = valor(controlos.at(campo.indice));
}

} // namespace

// Both vectors start as nullptr slots, 60 and 13 of them. novoCampo and novoCampoTorrestir fill
// the slot at each field's index.
frmParametros::frmParametros(QWidget *parent)
    : QWidget(parent),
      m_ficheiro(FicheiroConfiguracao),
      m_interaccaoJanela(std::make_unique<InteraccaoJanela>(this)),
      m_campos(NumeroCampos, nullptr),
      m_camposTorrestir(NumeroCamposTorrestir, nullptr)
{
    // The form's own InteraccaoJanela is used until setInteraccao gives another.
    // m_interaccaoJanela keeps ownership either way.
    m_interaccao = m_interaccaoJanela.get();
    setWindowTitle(QStringLiteral("Configuração"));
    criaControlos();
    // Reads the file at once, so a bad file already shows its error message during construction.
    PreencheEcran();
}

frmParametros::~frmParametros() = default;

void frmParametros::setFicheiroConfiguracao(const QString &ficheiro)
{
    m_ficheiro = ficheiro;
    // Reloads every field from the new file. Unsaved edits are dropped and the saved snapshot is
    // reset.
    PreencheEcran();
}

void frmParametros::setInteraccao(Interaccao *interaccao)
{
    // Null restores the form's own interaction object rather than leaving none.
    m_interaccao = interaccao ? interaccao : m_interaccaoJanela.get();
}

qrx_input *frmParametros::Campo(int indice) const
{
    // An index outside 0 to 59 gives nullptr instead of failing.
    return indice >= 0 && indice < m_campos.size() ? m_campos.at(indice) : nullptr;
}

qrx_input *frmParametros::tb_tt_campo(int indice) const
{
    return indice >= 0 && indice < m_camposTorrestir.size() ? m_camposTorrestir.at(indice) : nullptr;
}

// An unknown name gives nullptr.
QComboBox *frmParametros::listaCTT(const QString &nome) const
{
    return m_listasCTT.value(nome, nullptr);
}

qrxBotao *frmParametros::botaoPasta(int indice) const
{
    // Only the two warehouse folder buttons, 0 and 1, are returned. btLista, created with index
    // -1, cannot be reached here.
    return indice == 0 || indice == 1 ? m_botoesPasta[indice] : nullptr;
}

bool frmParametros::grupoMostrado(GrupoParametros grupo) const
{
    // The EAN field is not a group box, so its own visibility is tested. isHidden reports explicit
    // hiding, so the answer holds even before the form is shown.
    if (grupo == GrupoParametros::CampoEAN)
        return !m_campos.at(IndiceEAN)->isHidden();
    return !m_grupos[static_cast<int>(grupo)]->isHidden();
}

QSize frmParametros::sizeHint() const
{
    // m_tamanho is set by ajustaTamanho. Until then the layout's own hint is used.
    return m_tamanho.isValid() ? m_tamanho : QWidget::sizeHint();
}

// ---------------------------------------------------------------------------------------
// Controls. They are created in the order they appear, which is also the tab order.

QGroupBox *frmParametros::criaGrupo(const QString &nome, const QString &titulo)
{
    // Column 1 stretches, so the main fields take the spare width of every group.
    auto *grupo = new QGroupBox(titulo, this);
    grupo->setObjectName(nome);
    auto *g = new QGridLayout(grupo);
    g->setColumnStretch(1, 1);
    return grupo;
}

qrx_input *frmParametros::novoCampo(QWidget *grupo, int indice, int maximo)
{
    // The field also gets its index. nomeCampo reads Index() to spot the folders 56 and 58.
    auto *campo = new qrx_input(grupo, indice);
    campo->setObjectName(nomeIndexado(QStringLiteral("Campo"), indice));
    campo->setMinimumWidth(LarguraCampo);
    // A maximum of zero or less sets no length limit here.
    if (maximo > 0)
        campo->setMaxLength(maximo);
    m_campos[indice] = campo;
    // Appended in creation order. criaControlos turns this list into the tab chain.
    m_ordemTabulacao.append(campo);
    return campo;
}

qrx_input *frmParametros::novoCampoTorrestir(QWidget *grupo, int indice, int maximo)
{
    auto *campo = new qrx_input(grupo, indice);
    campo->setObjectName(nomeIndexado(QStringLiteral("tb_tt_campo"), indice));
    campo->setMinimumWidth(LarguraCampo);
    if (maximo > 0)
        campo->setMaxLength(maximo);
    m_camposTorrestir[indice] = campo;
    m_ordemTabulacao.append(campo);
    return campo;
}

QComboBox *frmParametros::novaLista(QWidget *grupo, const QString &nome, const QStringList &textos)
{
    auto *lista = new QComboBox(grupo);
    lista->setObjectName(nome);
    lista->addItems(textos);
    // The filter lets Escape close the form and Enter move on from a list (see eventFilter).
    lista->installEventFilter(this);
    m_ordemTabulacao.append(lista);
    return lista;
}

qrxBotao *frmParametros::novoBotaoPasta(QWidget *grupo, const QString &nome, int indice,
                                        qrx_input *campo)
{
    auto *botao = new qrxBotao(QStringLiteral("..."), grupo, indice);
    botao->setObjectName(nome);
    botao->setMaximumWidth(32);
    // campo is captured, so each button fills its own folder field.
    connect(botao, &qrxBotao::Click, this, [this, campo](int) { escolhePasta(campo); });
    m_ordemTabulacao.append(botao);
    return botao;
}

// Builds every group of every type once. mudaTipo only shows and hides them, so fields of hidden
// types still hold their loaded values and are written back on confirmation.
void frmParametros::criaControlos()
{
    using G = GrupoParametros;
    // Fields are created one statement at a time: creation order is the tab order.
    const auto par = [this](QGroupBox *grupo, int linha, const QString &rotulo, int indiceTipo,
                            int indiceSerie) {
        // The series is created after its document, so Tab goes from document to series.
        qrx_input *tipo = novoCampo(grupo, indiceTipo);
        qrx_input *serie = novoCampo(grupo, indiceSerie);
        linhaComSerie(grelha(grupo), linha, rotulo, tipo, serie);
    };
    auto *principal = new QGridLayout(this);
    const int margem = pixeis(MargemTwips);
    principal->setContentsMargins(margem, margem, margem, margem);

    // Export type.
    auto *frame2 = new QGroupBox(QStringLiteral("Formato de Exportação"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *disposicaoTipo = new QHBoxLayout(frame2);
    // A list position is the export type number: choosing position n stores type n.
    m_cbTIpo = novaLista(frame2, QStringLiteral("cbTIpo"), TextosTiposExportacao());
    disposicaoTipo->addWidget(m_cbTIpo);
    principal->addWidget(frame2, 0, 0);

    // Output folder and EAN code.
    QGroupBox *frame1 = criaGrupo(QStringLiteral("frame1"), QStringLiteral("Geral"));
    m_grupos[int(G::Frame1)] = frame1;
    {
        QGridLayout *g = grelha(frame1);
        qrx_input *directoria = novoCampo(frame1, IndiceDirectoria);
        // Index -1 tells this button apart from the two warehouse buttons, 0 and 1.
        m_btLista = novoBotaoPasta(frame1, QStringLiteral("btLista"), -1, directoria);
        g->addWidget(novoRotulo(frame1, QStringLiteral("Directoria de Ficheiros"), directoria), 0, 0);
        g->addWidget(directoria, 0, 1, 1, 2);
        g->addWidget(m_btLista, 0, 3);
        qrx_input *ean = novoCampo(frame1, IndiceEAN);
        // The label is kept so mudaTipo can hide it together with the EAN field.
        m_rotuloEAN = novoRotulo(frame1, QStringLiteral("Código EAN"), ean);
        g->addWidget(m_rotuloEAN, 1, 0);
        g->addWidget(ean, 1, 1, 1, 3);
    }
    principal->addWidget(frame1, 1, 0);

    // Warehouses, in frame1's place for the types that have them.
    QGroupBox *frameRs = criaGrupo(QStringLiteral("FrameRs"), QStringLiteral("Armazéns"));
    // frameRs and frame1 share cell (1,0). The type decides which of them is visible.
    m_grupos[int(G::FrameRs)] = frameRs;
    {
        QGridLayout *g = grelha(frameRs);
        int linha = 0;
        for (int i = 0; i < 2; ++i) {
            // For i = 0 the code is 57 and the folder 56; for i = 1 they are 59 and 58. The
            // folders are the indices IndicesPercurso lists.
            const int armazem = 57 + 2 * i;
            const int percurso = 56 + 2 * i;
            qrx_input *codigo = novoCampo(frameRs, armazem);
            linhaSimples(g, linha++, u"Armazem " + QString::number(i + 1), codigo);
            qrx_input *pasta = novoCampo(frameRs, percurso);
            // Button index i matches botaoPasta(i).
            m_botoesPasta[i] = novoBotaoPasta(frameRs, nomeIndexado(QStringLiteral("qrxBotao"), i),
                                              i, pasta);
            g->addWidget(novoRotulo(frameRs, QStringLiteral("Directoria de Ficheiros"), pasta), linha, 0);
            g->addWidget(pasta, linha, 1, 1, 2);
            g->addWidget(m_botoesPasta[i], linha++, 3);
        }
    }
    principal->addWidget(frameRs, 1, 0);

    // Mail of the sent files, right of frame1.
    QGroupBox *frameSMTP = criaGrupo(QStringLiteral("frameSMTP"), QStringLiteral("Configuração SMTP"));
    m_grupos[int(G::FrameSMTP)] = frameSMTP;
    {
        QGridLayout *g = grelha(frameSMTP);
        const QString rotulos[] = {
            QStringLiteral("Servidor SMTP:"), QStringLiteral("Username:"),
            QStringLiteral("Password:"), QStringLiteral("Nome (envio)"),
            QStringLiteral("e-mail (envio)"), QStringLiteral("e-mail (destinatario)"),
            QStringLiteral("Assunto"),
        };
        for (int i = 0; i < 7; ++i)
            linhaSimples(g, i, rotulos[i], novoCampo(frameSMTP, 23 + i));
        // Field 25 is the SMTP password, whose text is masked.
        m_campos.at(25)->setTipoCampo(qrx_input::Tipo::Password);
        g->setRowStretch(7, 1);
    }
    // The SMTP group spans rows 1 and 2 of column 1 and is kept at the top.
    principal->addWidget(frameSMTP, 1, 1, 2, 1, Qt::AlignTop);

    // The groups of the export types, one at a time below frame1.
    QGroupBox *frame = criaGrupo(QStringLiteral("Frame"), QStringLiteral("Urbanos / TAS"));
    // The five type groups all go into cell (2,0). Only those the type shows take space.
    m_grupos[int(G::Frame)] = frame;
    {
        QGridLayout *g = grelha(frame);
        par(frame, 0, QStringLiteral("Fatura"), 2, 5);
        par(frame, 1, QStringLiteral("V.Dinheiro"), 3, 6);
        par(frame, 2, QStringLiteral("G.Remessa"), 4, 7);
        par(frame, 3, QStringLiteral("G.Transporte"), 13, 14);
        linhaSimples(g, 4, QStringLiteral("Modo de expedição"), novoCampo(frame, 8));
        // The weight and volume units are limited to 3 characters and the free column number to 2.
        qrx_input *peso = novoCampo(frame, 9, 3);
        qrx_input *volume = novoCampo(frame, 10, 3);
        linhaComSerie(g, 5, QStringLiteral("Unidade Quilos"), peso, volume,
                      QStringLiteral("Unidade Volume"));
        // linhaComSerie only narrows the second field, so the weight unit is narrowed here as
        // well.
        peso->setFixedWidth(LarguraSerie);
        qrx_input *campoLivre = novoCampo(frame, 11, 2);
        campoLivre->setTipoCampo(qrx_input::Tipo::Numerico);
        campoLivre->setFixedWidth(LarguraSerie);
        g->addWidget(novoRotulo(frame, QStringLiteral("Campo Livre Nº"), campoLivre), 6, 0);
        // AlignLeft keeps the narrow field from being stretched across column 1.
        g->addWidget(campoLivre, 6, 1, Qt::AlignLeft);
        linhaSimples(g, 7, QStringLiteral("Nome Empresa"), novoCampo(frame, 12));
    }
    principal->addWidget(frame, 2, 0);

    QGroupBox *proAlliance = criaGrupo(QStringLiteral("FrameProAlliance"), QStringLiteral("Torres Tir"));
    m_grupos[int(G::FrameProAlliance)] = proAlliance;
    {
        QGridLayout *g = grelha(proAlliance);
        par(proAlliance, 0, QStringLiteral("G.Remessa"), 15, 16);
        linhaSimples(g, 1, QStringLiteral("Modo de expedição"), novoCampo(proAlliance, 17));
        par(proAlliance, 2, QStringLiteral("T.Armazem"), 18, 19);
        linhaSimples(g, 3, QStringLiteral("Delegacao de Origem"), novoCampo(proAlliance, 20));
        linhaSimples(g, 4, QStringLiteral("Código Postal do local de expedição"),
                     novoCampo(proAlliance, 21));
        linhaSimples(g, 5, QStringLiteral("Meio de Pagamento"), novoCampo(proAlliance, 22));
    }
    principal->addWidget(proAlliance, 2, 0);

    QGroupBox *rsContreras = criaGrupo(QStringLiteral("frameRsContreras"), QStringLiteral("Documentos"));
    m_grupos[int(G::FrameRsContreras)] = rsContreras;
    {
        QGridLayout *g = grelha(rsContreras);
        par(rsContreras, 0, QStringLiteral("Fatura"), 30, 32);
        // The second series has no label in column 0 of its row, so nomeCampo names it only by its
        // own label and group.
        qrx_input *segundaSerie = novoCampo(rsContreras, 34);
        segundaSerie->setFixedWidth(LarguraSerie);
        g->addWidget(novoRotulo(rsContreras, QStringLiteral("Serie"), segundaSerie), 1, 2);
        g->addWidget(segundaSerie, 1, 3);
        auto *nota = new QLabel(
            QStringLiteral("(Preenche as colunas Valor do documento e Numero Documento)"), rsContreras);
        g->addWidget(nota, 2, 0, 1, 4);
        par(rsContreras, 3, QStringLiteral("G. Remessa"), 31, 33);
        par(rsContreras, 4, QStringLiteral("G.Transporte"), 35, 36);
    }
    principal->addWidget(rsContreras, 2, 0);

    QGroupBox *ctt = criaGrupo(QStringLiteral("FrameCTT"), QStringLiteral("CTT"));
    m_grupos[int(G::FrameCTT)] = ctt;
    {
        // Documents and lists on the left, the texts on the right.
        QGridLayout *g = grelha(ctt);
        par(ctt, 0, QStringLiteral("Fatura"), 37, 39);
        par(ctt, 1, QStringLiteral("Fatura (2)"), 53, 41);
        par(ctt, 2, QStringLiteral("G. Remessa"), 38, 40);
        par(ctt, 3, QStringLiteral("G.Transporte"), 43, 42);
        par(ctt, 4, QStringLiteral("G.Trans. (2)"), 55, 54);
        int linha = 5;
        int coluna = 0;
        // The lists fill columns 0–1 and 2–3 in turn, starting at row 5. Ten lists take rows 5 to
        // 9.
        for (const ListaCTT &definicao : ListasCTT()) {
            QComboBox *lista = novaLista(ctt, definicao.nome, definicao.textos);
            m_listasCTT.insert(definicao.nome, lista);
            g->addWidget(lista, linha, coluna, 1, 2);
            coluna = coluna == 0 ? 2 : 0;
            if (coluna == 0)
                ++linha;
        }
        struct Texto {
            int indice;
            QString rotulo;
            int maximo;
        };
        const Texto textos[] = {
            {44, QStringLiteral("Cobrança Postal de Objectos"), 0},
            {45, QStringLiteral("Cobrança Contra Reembolso "), 0},
            {46, QStringLiteral("Cobrança por cheque nominativo"), 0},
            {47, QStringLiteral("Código da Minuta a enviar por Email"), 20},
            {52, QStringLiteral("Telefone ( para substituir numeros móveis)"), 0},
            {48, QStringLiteral("Impressora"), 0},
            {49, QStringLiteral("Etiquetadora"), 0},
            {50, QStringLiteral("Código AT"), 0},
            {51, QStringLiteral("Selecção doc"), 255},
        };
        // The text fields go in columns 4 and 5 from row 0, beside the documents and lists.
        linha = 0;
        for (const Texto &t : textos) {
            qrx_input *campo = novoCampo(ctt, t.indice, t.maximo);
            g->addWidget(novoRotulo(ctt, t.rotulo, campo), linha, 4);
            g->addWidget(campo, linha++, 5);
        }
        g->setColumnStretch(5, 1);
        g->setHorizontalSpacing(8);
    }
    // The CTT group spans both columns, taking the SMTP column in row 2.
    principal->addWidget(ctt, 2, 0, 1, 2);

    QGroupBox *torrestir = criaGrupo(QStringLiteral("fr_Torrestir"), QStringLiteral("Torrestir"));
    m_grupos[int(G::FrTorrestir)] = torrestir;
    {
        QGridLayout *g = grelha(torrestir);
        const QString tipos[] = {QStringLiteral("Fatura"), QStringLiteral("Fatura (2)"),
                                 QStringLiteral("G. Remessa"), QStringLiteral("G.Transporte"),
                                 QStringLiteral("G.Trans. (2)")};
        for (int i = 0; i < 5; ++i) {
            // Even indices are documents and odd ones their series, matching
            // CamposNumericosTorrestir.
            qrx_input *tipo = novoCampoTorrestir(torrestir, 2 * i);
            qrx_input *serie = novoCampoTorrestir(torrestir, 2 * i + 1);
            linhaComSerie(g, i, tipos[i], tipo, serie);
        }
        linhaSimples(g, 5, QStringLiteral("Selecção doc"), novoCampoTorrestir(torrestir, 10, 255));
        linhaSimples(g, 6, QStringLiteral("Cli. Torrestir"), novoCampoTorrestir(torrestir, 11, 10));
        linhaSimples(g, 7, QStringLiteral("Modo Pgt."), novoCampoTorrestir(torrestir, 12));
    }
    principal->addWidget(torrestir, 2, 0);

    // Buttons on the bottom line, in the corners.
    principal->setRowStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    m_btConf = new qrxBotao(QStringLiteral("&Confirmar"), this);
    m_btConf->setObjectName(QStringLiteral("btConf"));
    m_btSair = new qrxBotao(QStringLiteral("&Sair"), this);
    m_btSair->setObjectName(QStringLiteral("btSair"));
    m_btSair->setCausesValidation(false);
    botoes->addWidget(m_btConf);
    botoes->addStretch(1);
    botoes->addWidget(m_btSair);
    principal->addLayout(botoes, 4, 0, 1, 2);

    // The buttons come last. Each control in the list then gets setTabOrder after the one created
    // before it.
    m_ordemTabulacao.append(m_btConf);
    m_ordemTabulacao.append(m_btSair);
    // The tab order is the order of creation, which follows the layout.
    for (qsizetype i = 1; i < m_ordemTabulacao.size(); ++i)
        setTabOrder(m_ordemTabulacao.at(i - 1), m_ordemTabulacao.at(i));

    connect(m_btConf, &qrxBotao::Click, this, [this](int) { confirma(); });
    connect(m_btSair, &qrxBotao::Click, this, [this](int) { fecha(); });
    // Changing the type re-applies the visible groups and the window size.
    connect(m_cbTIpo, &QComboBox::currentIndexChanged, this, &frmParametros::mudaTipo);
}

// ---------------------------------------------------------------------------------------
// Loading and writing.

void frmParametros::mostraTexto(qrx_input *campo, const QString &valor)
{
    // Recording what was shown lets valorCampo return the full text even if the field's length
    // limit cut it.
    campo->setText(valor);
    m_guardados.insert(campo, valor);
}

QString frmParametros::valorCampo(const qrx_input *campo) const
{
    // An untouched field may show less than the file holds (its length limit).
    const auto guardado = m_guardados.constFind(campo);
    // Example: field 51 (limit 255) is loaded with a 300-character value and shows 255 characters.
    // While it still holds those 255, all 300 are written back; once it is edited, the edit is
    // written.
    if (guardado != m_guardados.cend()) {
        const QString &texto = guardado.value();
        const QString mostrado = campo->maxLength() < texto.size() ? texto.left(campo->maxLength()) : texto;
        if (campo->text() == mostrado)
            return texto;
    }
    return campo->text();
}

void frmParametros::limpaCampos()
{
    // Clearing m_seccaoLida means a section whose reading fails below stays unwritten.
    m_guardados.clear();
    for (qrx_input *campo : std::as_const(m_campos))
        if (campo)
            campo->clear();
    for (qrx_input *campo : std::as_const(m_camposTorrestir))
        campo->clear();
    for (QComboBox *lista : std::as_const(m_listasCTT))
        lista->setCurrentIndex(-1);
    // The stored type is 0 until the file's type is read.
    m_tipoGuardado = qint16(0);
    m_cttGuardado = DadosCTT{};
    for (bool &lida : m_seccaoLida)
        lida = false;
}

void frmParametros::PreencheEcran()
{
    // Clearing first leaves the fields of a section that fails to read empty, with no value from
    // an earlier file.
    limpaCampos();
    const auto mostra = [this](qrx_input *campo, const QString &valor) { mostraTexto(campo, valor); };
    QString primeiroErro;
    // Each section is read on its own. A failure leaves it unread and keeps only the first error
    // message, and the next section is still tried.
    const auto le = [&](Seccao seccao, const std::function<void()> &leitura) {
        try {
            leitura();
            m_seccaoLida[seccao] = true;
        } catch (const QrxError &erro) {
            if (primeiroErro.isEmpty())
                primeiroErro = erro.textoCompleto();
        }
    };

    le(SecConfiguracao, [&] {
        const QString directoria = LeDirectoria(m_ficheiro);
        const QString ean = LeEAN(m_ficheiro);
        mostraTexto(m_campos.at(IndiceDirectoria), directoria);
        mostraTexto(m_campos.at(IndiceEAN), ean);
    });
    // A type that is no number shows no entry of the list; the folder and EAN stay editable.
    try {
        // A failure here leaves m_tipoGuardado empty. The configuration section is still marked
        // read if its folder and EAN loaded.
        m_tipoGuardado = LeTipoExportacao(m_ficheiro);
    } catch (const QrxError &erro) {
        m_tipoGuardado.reset();
        if (primeiroErro.isEmpty())
            primeiroErro = erro.textoCompleto();
    }
    // Every section, whatever the type: confirming writes them all back.
    le(SecUrbanos, [&] { carregaCampos(CamposUrbanos(), m_campos, LeUrbanos(m_ficheiro), mostra); });
    le(SecProAlliance,
       [&] { carregaCampos(CamposProAlliance(), m_campos, LeProAlliance(m_ficheiro), mostra); });
    le(SecSMTP, [&] { carregaCampos(CamposSMTP(), m_campos, LeSMTP(m_ficheiro), mostra); });
    le(SecRsContreras,
       [&] { carregaCampos(CamposRsContreras(), m_campos, LeRsContreras(m_ficheiro), mostra); });
    le(SecCTT, [&] {
        m_cttGuardado = LeCTT(m_ficheiro);
        carregaCampos(CamposCTT(), m_campos, m_cttGuardado, mostra);
        for (const ListaCTT &definicao : ListasCTT()) {
            QComboBox *lista = m_listasCTT.value(definicao.nome);
            // A stored position outside the list's entries shows no selection. Saving then keeps
            // the stored value.
            const int posicao = m_cttGuardado.*definicao.membro;
            lista->setCurrentIndex(posicao >= 0 && posicao < lista->count() ? posicao : -1);
        }
    });
    le(SecTorresTir,
       [&] { carregaCampos(CamposTorresTir(), m_camposTorrestir, LeTorresTir(m_ficheiro), mostra); });

    const int guardado = m_tipoGuardado.value_or(-1);
    // A stored type beyond the list's entries selects nothing (-1). mudaTipo then falls back to
    // the stored number.
    const int tipo = guardado >= 0 && guardado < m_cbTIpo->count() ? guardado : -1;
    {
        // The type's layout is applied once, below, whether or not the position changes.
        const QSignalBlocker bloqueio(m_cbTIpo);
        // The signal is blocked so mudaTipo does not run twice.
        m_cbTIpo->setCurrentIndex(tipo);
    }
    mudaTipo(tipo);

    // The snapshot is taken after all fields and lists are set, so a freshly loaded form counts as
    // unchanged.
    m_estadoGuardado = estadoActual();
    // Only the first error is shown, once, after the form is filled.
    if (!primeiroErro.isEmpty())
        mostraErro(primeiroErro, QStringLiteral("PreencheEcran"));
}

void frmParametros::GravaConfiguracao()
{
    // valor wraps valorCampo, so recolheCampos writes the full stored text of untouched fields.
    const auto valor = [this](const qrx_input *campo) { return valorCampo(campo); };

    // A section that failed to load is skipped, so its empty fields never overwrite what the file
    // holds.
    if (m_seccaoLida[SecConfiguracao]) {
        GravaDirectoria(valorCampo(m_campos.at(IndiceDirectoria)), m_ficheiro);
        GravaEAN(valorCampo(m_campos.at(IndiceEAN)), m_ficheiro);
        const int posicao = m_cbTIpo->currentIndex();
        // With no selection, the stored type is kept. With no selection and no stored type, the
        // type is not written at all.
        if (posicao >= 0 || m_tipoGuardado)
            GravaTipoExportacao(posicao >= 0 ? qint16(posicao) : *m_tipoGuardado, m_ficheiro);
    }
    if (m_seccaoLida[SecUrbanos]) {
        DadosUrbanos dados;
        recolheCampos(CamposUrbanos(), m_campos, dados, valor);
        GravaUrbanos(dados, m_ficheiro);
    }
    if (m_seccaoLida[SecProAlliance]) {
        DadosProAlliance dados;
        recolheCampos(CamposProAlliance(), m_campos, dados, valor);
        GravaProAlliance(dados, m_ficheiro);
    }
    if (m_seccaoLida[SecSMTP]) {
        DadosSMTP dados;
        recolheCampos(CamposSMTP(), m_campos, dados, valor);
        GravaSMTP(dados, m_ficheiro);
    }
    if (m_seccaoLida[SecRsContreras]) {
        DadosRsContreras dados;
        recolheCampos(CamposRsContreras(), m_campos, dados, valor);
        GravaRsContreras(dados, m_ficheiro);
    }
    if (m_seccaoLida[SecCTT]) {
        DadosCTT dados;
        recolheCampos(CamposCTT(), m_campos, dados, valor);
        for (const ListaCTT &definicao : ListasCTT()) {
            const int posicao = m_listasCTT.value(definicao.nome)->currentIndex();
            // A list showing nothing keeps the value read from the file instead of writing -1.
            dados.*definicao.membro = posicao >= 0 ? qint16(posicao) : m_cttGuardado.*definicao.membro;
        }
        GravaCTT(dados, m_ficheiro);
    }
    if (m_seccaoLida[SecTorresTir]) {
        DadosTorresTir dados;
        recolheCampos(CamposTorresTir(), m_camposTorrestir, dados, valor);
        GravaTorresTir(dados, m_ficheiro);
    }
}

void frmParametros::mostraErro(const QString &textoErro, const QString &funcao)
{
    // Wraps the error with the function that raised it and the form's name.
    Mensagem(*m_interaccao,
             textoErroNaFuncao(textoErro, funcao, QStringLiteral("Formulário frmParametros")), 2);
}

// ---------------------------------------------------------------------------------------
// Type, size and events.

void frmParametros::mudaTipo(int posicao)
{
    const TipoExportacao &tipo =
        TiposExportacao::efectivo(posicao >= 0 ? posicao : m_tipoGuardado.value_or(0));
    // Every group is set visible or hidden each time, so switching types leaves no group of the
    // previous type showing.
    for (int i = 0; i < NumeroGruposParametros; ++i) {
        const auto grupo = static_cast<GrupoParametros>(i);
        const bool visivel = tipo.mostraGrupo(grupo);
        if (grupo == GrupoParametros::CampoEAN) {
            m_rotuloEAN->setVisible(visivel);
            m_campos.at(IndiceEAN)->setVisible(visivel);
        } else {
            m_grupos[i]->setVisible(visivel);
        }
    }
    // The size is set after the visibility, so the minimum size reflects the groups just shown.
    ajustaTamanho(tipo.tamanhoParametrosTwips);
}

void frmParametros::ajustaTamanho(QSize twips)
{
    // invalidate and activate recompute the layout now, so minimumSizeHint counts the groups just
    // shown or hidden.
    layout()->invalidate();
    layout()->activate();
    // Example: 6000 by 6500 twips is 400 by 433 pixels, enlarged to the minimum size if the
    // visible groups need more.
    m_tamanho = QSize(pixeis(twips.width()), pixeis(twips.height())).expandedTo(minimumSizeHint());
    // Inside an MDI subwindow, the frame is resized to its own size hint instead of the form.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->resize(sub->sizeHint());
    else
        resize(m_tamanho);
}

void frmParametros::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Only the first non-spontaneous show sets the icon and centres the form. Later shows keep the
    // position the user left.
    if (m_jaMostrada || evento->spontaneous())
        return;
    m_jaMostrada = true;
    // An embedded form takes the top-level window's icon.
    if (QWidget *janela = window(); janela != this)
        setWindowIcon(janela->windowIcon());
    // Centred in the main window's client area.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->resize(sub->sizeHint());
        if (QMdiArea *area = sub->mdiArea()) {
            const QRect livre = area->viewport()->rect();
            // Example: a 600 by 400 viewport has its centre at (299, 199), so a 400 by 300
            // subwindow is moved to (99, 49).
            sub->move(livre.center() - QPoint(sub->width() / 2, sub->height() / 2));
        }
    } else if (isWindow() && parentWidget()) {
        const QRect dono = parentWidget()->geometry();
        move(dono.center() - QPoint(width() / 2, height() / 2));
    }
}

bool frmParametros::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && qobject_cast<QComboBox *>(objecto)) {
        // Escape closes the form, and Enter is answered as a Tab so focus moves on. Other keys
        // reach the list as usual.
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_Escape:
            fecha();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EnviaTeclas(QStringLiteral("{TAB}"));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objecto, evento);
}

void frmParametros::escolhePasta(qrx_input *campo)
{
    // The dialog starts in the field's current folder.
    QFileDialog dialogo(this, tituloPasta, campo->text());
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly, true);
    // Cancelling, or accepting with nothing selected, leaves the field unchanged.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    // The folder gets native separators and is cut to 260 characters.
    campo->setText(QDir::toNativeSeparators(dialogo.selectedFiles().constFirst())
                       .left(ComprimentoMaximoPasta));
}

void frmParametros::confirma()
{
    // A failed check leaves the form open, with focus on the field that failed.
    if (!verificaValores())
        return;
    try {
        GravaConfiguracao();
    } catch (const QrxError &erro) {
        // A write error keeps the form open and the snapshot unchanged, so closing still warns.
        mostraErro(erro.textoCompleto(), QStringLiteral("GravaConfiguracao"));
        return;
    }
    // The snapshot is updated before fecha, so closeEvent finds no changes and does not ask.
    m_estadoGuardado = estadoActual();
    fecha();
}

// Builds the name used in messages from the buddy label's text, or the object name if there is
// none. The row's document label goes before it and the group's title after it. Example: series 5
// gives "Fatura - Serie (Urbanos / TAS)".
QString frmParametros::nomeCampo(const qrx_input *campo) const
{
    QString nome;
    QString linha;
    auto *grupo = qobject_cast<QGroupBox *>(campo->parentWidget());
    if (grupo) {
        for (const QLabel *rotulo : grupo->findChildren<QLabel *>())
            if (rotulo->buddy() == campo)
                nome = rotulo->text();
        // A series is named with the document of its line, a folder with its warehouse.
        auto *g = qobject_cast<QGridLayout *>(grupo->layout());
        const int posicao = g ? g->indexOf(campo) : -1;
        if (posicao >= 0) {
            int fila = 0, coluna = 0, filas = 0, colunas = 0;
            g->getItemPosition(posicao, &fila, &coluna, &filas, &colunas);
            // Folders 56 and 58 sit in column 1, one row below their warehouse code, so the label
            // one row up names them. Example: "Armazem 1 - Directoria de Ficheiros (Armazéns)".
            const int origem = coluna > 1                        ? fila
                : (campo->Index() == 56 || campo->Index() == 58) ? fila - 1
                                                                 : -1;
            if (QLayoutItem *item = origem >= 0 ? g->itemAtPosition(origem, 0) : nullptr)
                if (auto *rotulo = qobject_cast<QLabel *>(item->widget()))
                    linha = rotulo->text();
        }
    }
    if (nome.isEmpty())
        nome = campo->objectName();
    if (!linha.isEmpty())
        nome = linha + u" - " + nome;
    if (grupo && !grupo->title().isEmpty())
        nome += u" (" + grupo->title() + u')';
    return nome;
}

bool frmParametros::verificaValores()
{
    using T = ValorParametro::Tipo;
    // Fields are checked in this order: folder, EAN, warehouse folders, then the numeric fields.
    // The first error stops the check.
    QList<std::pair<qrx_input *, T>> campos{{m_campos.at(IndiceDirectoria), T::Pasta},
                                            {m_campos.at(IndiceEAN), T::EAN}};
    for (int indice : IndicesPercurso)
        campos.append({m_campos.at(indice), T::PastaOpcional});
    for (int indice : CamposNumericos())
        campos.append({m_campos.at(indice), T::Numero});
    for (int indice : CamposNumericosTorrestir())
        campos.append({m_camposTorrestir.at(indice), T::Numero});
    for (const auto &[campo, tipo] : campos) {
        // What the type does not show is not the person's to correct here.
        if (!campo->isVisibleTo(this))
            continue;
        // The type passed decides the check. An empty result means the value passed, and the
        // stored full text is what gets checked.
        const QString erro = VerificaParametro({nomeCampo(campo), valorCampo(campo), tipo});
        if (erro.isEmpty())
            continue;
        Mensagem(*m_interaccao, erro, 0);
        // Focus and selection put the user straight on the value to fix.
        campo->setFocus(Qt::OtherFocusReason);
        campo->selectAll();
        return false;
    }
    return true;
}

QStringList frmParametros::estadoActual() const
{
    // The snapshot holds the type position, then every field text, then every list position. A
    // nullptr slot adds an empty entry, so positions stay aligned between two snapshots.
    QStringList estado{QString::number(m_cbTIpo->currentIndex())};
    for (const qrx_input *campo : m_campos)
        estado.append(campo ? campo->text() : QString());
    for (const qrx_input *campo : m_camposTorrestir)
        estado.append(campo->text());
    for (const ListaCTT &definicao : ListasCTT())
        estado.append(QString::number(m_listasCTT.value(definicao.nome)->currentIndex()));
    return estado;
}

bool frmParametros::alterado() const
{
    return estadoActual() != m_estadoGuardado;
}

void frmParametros::closeEvent(QCloseEvent *evento)
{
    // The form asks only when the snapshot differs. Any answer but Sim cancels the close.
    if (alterado()
        && m_interaccao->mensagem(
               QStringLiteral("As alterações feitas na configuração não foram gravadas. "
                              "Sair sem as gravar?"),
               Interaccao::Icone::Pergunta, tituloPrograma(), Interaccao::Botoes::SimNao)
            != Interaccao::Sim) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void frmParametros::fecha()
{
    // Inside an MDI subwindow the subwindow itself is closed, so its frame does not stay behind.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace qrx
