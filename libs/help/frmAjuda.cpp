/*
 * Builds the help window: a toolbar of actions over a rich-text editor, with the loaded file's
 * path in the status bar. AbrirFicheiro fills the editor through lerRtf. SalvarFicheiro checks the
 * password, then writes escreverRtf's lines through FicheiroParceiro and keeps the new path only
 * when the whole write succeeded. Every dialog and warning goes through a replaceable
 * std::function, set to the platform dialogs in the constructor, so a test can answer them without
 * a person present. The toolbar's triggers all go through premido, keyed by each action's name.
 */
#include <qrxCoreAjuda/frmAjuda.h>
#include <qrxCoreAjuda/frmLogin.h>

#include "AtributoSelecao.h"
#include "EscritorRtf.h"
#include "FicheiroParceiro.h"
#include "LeitorRtf.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStatusBar>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolBar>

namespace qrx {

namespace {

struct Botao {
    const char *chave;
    const char *imagem;   // the image's key
    const char *tema;     // the icon theme's name for it
};

// One entry per toolbar action, in toolbar order. The key becomes the action's text, object name
// and tooltip, and it is the string premido matches on.
constexpr Botao Botoes[] = {
    {"Gravar", "save", "document-save"},
    {"Bold", "bold", "format-text-bold"},
    {"Italico", "italico", "format-text-italic"},
    {"UnderLine", "underline", "format-text-underline"},
    {"Left", "left", "format-justify-left"},
    {"Centro", "centro", "format-justify-center"},
    {"Right", "right", "format-justify-right"},
    {"Fonte", "fontes", "preferences-desktop-font"},
    {"Cores", "cores", "format-text-color"},
};

const QString TituloJanela = QStringLiteral("qrx_Ajuda");

QString escolheFicheiroGravar(QWidget *pai)
{
    return QFileDialog::getSaveFileName(pai, QStringLiteral("Gravar"), QString(),
                                        QStringLiteral("RTF (*.rtf);;* (*)"));
}

std::optional<QFont> escolheFonteDialogo(const QFont &actual, QWidget *pai)
{
    bool aceite = false;
    const QFont fonte = QFontDialog::getFont(&aceite, actual, pai);
    // A rejected font dialog gives no value, so the caller leaves the text unchanged.
    return aceite ? std::optional<QFont>(fonte) : std::nullopt;
}

std::optional<QColor> escolheCorDialogo(const QColor &actual, QWidget *pai)
{
    const QColor cor = QColorDialog::getColor(actual, pai);
    // QColorDialog returns an invalid colour on cancel, and that case is turned into "no choice".
    return cor.isValid() ? std::optional<QColor>(cor) : std::nullopt;
}

bool pedePasswordDialogo(const QString &esperada, QWidget *pai)
{
    frmLogin login(pai);
    login.setPassword(esperada);
    // Runs the login dialog modally. The result stays false unless the person confirmed a matching
    // password.
    login.exec();
    return login.LoginSucceeded();
}

} // namespace

frmAjuda::frmAjuda(QWidget *parent)
    : QMainWindow(parent),
      m_barra(new QToolBar(this)),
      m_texto(new QTextEdit(this)),
      m_painelFicheiro(new QLabel(this))
{
    setObjectName(QStringLiteral("frmAjuda"));
    setWindowTitle(TituloJanela);
    setMinimumSize(TamanhoMinimo, TamanhoMinimo);

    criaBarra();
    m_texto->setObjectName(QStringLiteral("Texto"));
    m_texto->setAcceptRichText(true);
    setCentralWidget(m_texto);
    m_painelFicheiro->setObjectName(QStringLiteral("PainelFicheiro"));
    statusBar()->addWidget(m_painelFicheiro, 1);

    // These defaults are the same functions the setters fall back to, so a hook is never empty
    // when called. m_aviso is the exception: it stays empty, and avisa then shows a message box.
    m_escolhaFicheiro = escolheFicheiroGravar;
    m_escolhaFonte = escolheFonteDialogo;
    m_escolhaCor = escolheCorDialogo;
    m_pedidoPassword = pedePasswordDialogo;
}

frmAjuda::~frmAjuda() = default;

void frmAjuda::criaBarra()
{
    m_barra->setObjectName(QStringLiteral("Barra"));
    m_barra->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_barra);
    for (const Botao &botao : Botoes) {
        const QString chave = QString::fromLatin1(botao.chave);
        QIcon icone = QIcon::fromTheme(QString::fromLatin1(botao.tema));
        // Only the save action gets a style icon when the theme has none. The others may end up
        // iconless and show just their key as text.
        if (chave == QLatin1String("Gravar") && icone.isNull())
            icone = style()->standardIcon(QStyle::SP_DialogSaveButton);
        QAction *accao = m_barra->addAction(icone, chave);
        accao->setObjectName(chave);
        accao->setToolTip(chave);
        accao->setData(QString::fromLatin1(botao.imagem));
        // The key is captured by value, so each lambda keeps its own copy after the loop variable
        // is gone.
        connect(accao, &QAction::triggered, this, [this, chave] { premido(chave); });
    }
}

QAction *frmAjuda::accao(const QString &chave) const
{
    // The actions were added to the toolbar, so they are its direct children and are found by the
    // object name set in criaBarra. An unknown key gives nullptr.
    return m_barra->findChild<QAction *>(chave, Qt::FindDirectChildrenOnly);
}

void frmAjuda::setEscolhaFicheiro(EscolhaFicheiro escolha)
{
    // Passing an empty function restores the platform dialog instead of leaving a hook that would
    // throw when called.
    m_escolhaFicheiro = escolha ? std::move(escolha) : EscolhaFicheiro(escolheFicheiroGravar);
}

void frmAjuda::setEscolhaFonte(EscolhaFonte escolha)
{
    m_escolhaFonte = escolha ? std::move(escolha) : EscolhaFonte(escolheFonteDialogo);
}

void frmAjuda::setEscolhaCor(EscolhaCor escolha)
{
    m_escolhaCor = escolha ? std::move(escolha) : EscolhaCor(escolheCorDialogo);
}

void frmAjuda::setPedidoPassword(PedidoPassword pedido)
{
    m_pedidoPassword = pedido ? std::move(pedido) : PedidoPassword(pedePasswordDialogo);
}

void frmAjuda::setAviso(Aviso aviso)
{
    // An empty function here makes avisa fall back to a critical message box.
    m_aviso = std::move(aviso);
}

void frmAjuda::avisa(const QString &texto, const QString &titulo)
{
    if (m_aviso)
        m_aviso(texto, titulo);
    else
        QMessageBox::critical(this, titulo, texto);
}

void frmAjuda::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    // Placement happens only on the first show, so a window the person has moved keeps its place
    // when shown again.
    if (m_colocada)
        return;
    m_colocada = true;
    if (const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = ecra->availableGeometry();
        // This puts the frame's right edge on the screen's right edge. For example, an available
        // area from x 0 to 1919 and an 800-wide frame give x = 1920 − 800 = 1120.
        move(area.right() + 1 - frameGeometry().width(), area.top());
    }
}

void frmAjuda::AbrirFicheiro(const QString &NomeFicheiro)
{
    // A missing path leaves the editor, m_ficheiro and the status panel untouched, so a later save
    // asks where to write.
    if (NomeFicheiro.isEmpty() || !QFileInfo(NomeFicheiro).isFile())
        return;
    QFile ficheiro(NomeFicheiro);
    if (!ficheiro.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("Não foi possível abrir o ficheiro %1: %2")
                  .arg(QDir::toNativeSeparators(NomeFicheiro), ficheiro.errorString()),
              TituloJanela);
        return;
    }
    lerRtf(ficheiro.readAll(), *m_texto->document());
    m_ficheiro = NomeFicheiro;
    m_painelFicheiro->setText(NomeFicheiro);
    // lerRtf sets the character formats, so the widget's own font is stripped of bold, italic and
    // underline to keep those attributes coming only from the file.
    QFont base = m_texto->font();
    base.setBold(false);
    base.setItalic(false);
    base.setUnderline(false);
    m_texto->setFont(base);
}

bool frmAjuda::SalvarFicheiro(const QString &NomeFicheiro)
{
    // A refused or cancelled password ends the save before any dialog or write, and no warning is
    // shown.
    if (m_necessitaPassword && !m_pedidoPassword(m_password, this))
        return false;
    // With nothing loaded there is no path to write to: the person says where.
    QString destino = NomeFicheiro;
    if (destino.isEmpty())
        destino = m_escolhaFicheiro(this);
    if (destino.isEmpty())
        return false;

    FicheiroParceiro ficheiro(destino);
    bool escrito = ficheiro.abre();
    if (escrito) {
        const QStringList linhas = escreverRtf(*m_texto->document());
        for (const QString &linha : linhas)
            escrito = ficheiro.escreveLinha(linha) && escrito;
        // The file is confirmed only when opening and every line succeeded.
        escrito = escrito && ficheiro.confirma();
    }
    // On failure the warning uses FicheiroParceiro's error text, and m_ficheiro and the panel keep
    // their previous values.
    if (!escrito) {
        avisa(ficheiro.errorString(), TituloJanela);
        return false;
    }
    m_ficheiro = destino;
    m_painelFicheiro->setText(destino);
    return true;
}

void frmAjuda::premido(const QString &chave)
{
    // With nothing loaded yet, m_ficheiro is empty, so SalvarFicheiro asks for a destination.
    if (chave == QLatin1String("Gravar"))
        SalvarFicheiro(m_ficheiro);
    else if (chave == QLatin1String("Bold") || chave == QLatin1String("Italico")
             || chave == QLatin1String("UnderLine"))
        alternaAtributo(chave);
    else if (chave == QLatin1String("Left"))
        m_texto->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (chave == QLatin1String("Centro"))
        m_texto->setAlignment(Qt::AlignHCenter);
    else if (chave == QLatin1String("Right"))
        m_texto->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else if (chave == QLatin1String("Fonte"))
        escolheFonte();
    else if (chave == QLatin1String("Cores"))
        escolheCor();
}

void frmAjuda::alternaAtributo(const QString &chave)
{
    QTextCharFormat mudanca;
    if (chave == QLatin1String("Bold")) {
        const bool todo = selecaoTodaCom(*m_texto, [](const QTextCharFormat &f) {
            return f.fontWeight() >= QFont::DemiBold;
        });
        // Any weight of at least DemiBold counts as bold. A selection that selecaoTodaCom reports
        // as all bold is set to Normal, and otherwise to Bold.
        mudanca.setFontWeight(todo ? QFont::Normal : QFont::Bold);
    } else if (chave == QLatin1String("Italico")) {
        const bool todo = selecaoTodaCom(*m_texto, [](const QTextCharFormat &f) { return f.fontItalic(); });
        mudanca.setFontItalic(!todo);
    } else {
        const bool todo = selecaoTodaCom(*m_texto, [](const QTextCharFormat &f) { return f.fontUnderline(); });
        mudanca.setFontUnderline(!todo);
    }
    // The merge sets only the one changed property, so the other attributes of each run survive.
    m_texto->mergeCurrentCharFormat(mudanca);
}

void frmAjuda::escolheFonte()
{
    const std::optional<QFont> fonte = m_escolhaFonte(m_texto->currentFont(), this);
    if (!fonte)
        return;
    QTextCharFormat mudanca;
    mudanca.setFontFamilies(QStringList{fonte->family()});
    // pointSizeF is −1 for a font sized in pixels. In that case only the family changes and the
    // text keeps its size.
    if (fonte->pointSizeF() > 0)
        mudanca.setFontPointSize(fonte->pointSizeF());
    m_texto->mergeCurrentCharFormat(mudanca);
}

void frmAjuda::escolheCor()
{
    const std::optional<QColor> cor = m_escolhaCor(m_texto->textColor(), this);
    // The validity check also covers a replacement hook that returns an invalid colour.
    if (!cor || !cor->isValid())
        return;
    QTextCharFormat mudanca;
    mudanca.setForeground(*cor);
    m_texto->mergeCurrentCharFormat(mudanca);
}

} // namespace qrx
