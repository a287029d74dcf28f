/*
 * Builds a modal password dialog: a masked line edit with Confirm and Cancel buttons, centred once
 * on its screen. confirma accepts only a case-insensitive match with the expected password set
 * beforehand. Otherwise it warns and stays open for another try. Every way of leaving other than a
 * match leaves LoginSucceeded false, which the caller reads after exec returns.
 */
#include <qrxCoreAjuda/frmLogin.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qrx {

namespace {

void mostraMensagem(QWidget *pai, const QString &texto, const QString &titulo)
{
    // A stack-allocated box run with exec, so the warning blocks until OK is pressed.
    QMessageBox caixa(QMessageBox::NoIcon, titulo, texto, QMessageBox::Ok, pai);
    caixa.exec();
}

} // namespace

frmLogin::frmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_txtPassword(new QLineEdit(this)),
      m_cmdOK(new QPushButton(QStringLiteral("&Confirma"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("C&ancela"), this))
{
    setWindowTitle(QStringLiteral("Introdução de Password"));
    setObjectName(QStringLiteral("frmLogin"));

    auto *etiqueta = new QLabel(QStringLiteral("&Password:"), this);
    etiqueta->setBuddy(m_txtPassword);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    // The person sees one "*" per character, whatever the style's own mask character.
    m_txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *linhaPassword = new QHBoxLayout;
    linhaPassword->addWidget(etiqueta);
    linhaPassword->addWidget(m_txtPassword, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_cmdOK);
    botoes->addWidget(m_cmdCancel);
    auto *disposicao = new QVBoxLayout(this);
    disposicao->addLayout(linhaPassword);
    disposicao->addLayout(botoes);
    disposicao->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmLogin::confirma);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmLogin::cancela);
    // Escape and the window's close button end the dialog as "C&ancela" does.
    connect(this, &QDialog::rejected, this, [this] { m_loginSucceeded = false; });
}

frmLogin::~frmLogin() = default;

void frmLogin::setAviso(Aviso aviso)
{
    m_aviso = std::move(aviso);
}

void frmLogin::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Centring happens only on the first show. The focus line after the block is also reached only
    // that once.
    if (m_centrado)
        return;
    m_centrado = true;
    if (const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect moldura = frameGeometry();
        // The frame, including the title bar, is centred on the screen's available area, not the
        // client area.
        moldura.moveCenter(ecra->availableGeometry().center());
        move(moldura.topLeft());
    }
    m_txtPassword->setFocus();
}

void frmLogin::confirma()
{
    // Both sides are upper-cased before comparing, so "abc" matches "ABC". An empty expected
    // password accepts an empty entry.
    if (m_txtPassword->text().toUpper() == m_password.toUpper()) {
        m_loginSucceeded = true;
        accept();
        return;
    }
    const QString texto = QStringLiteral("Password Inválida!");
    const QString titulo = QStringLiteral("Password");
    if (m_aviso)
        m_aviso(texto, titulo);
    else
        mostraMensagem(this, texto, titulo);
    // After a wrong password the dialog stays open with the text selected, so typing replaces it.
    m_txtPassword->setFocus();
    m_txtPassword->selectAll();
}

void frmLogin::cancela()
{
    // Clearing the flag before reject keeps the result false even after an earlier failed try.
    m_loginSucceeded = false;
    reject();
}

} // namespace qrx
