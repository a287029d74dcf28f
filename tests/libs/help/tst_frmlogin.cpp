// The password dialog: the comparison ignores letter case, a wrong entry keeps the dialog
// open with the entry selected, and every way out but "&Confirma" leaves LoginSucceeded false.
#include <qrxCoreAjuda/frmLogin.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qrx;

namespace {

// Collects messages as "title:text". funcao captures this, so Avisos must outlive the dialog that
// calls it; here both live in the same scope.
struct Avisos {
    QStringList textos;
    frmLogin::Aviso funcao()
    {
        return [this](const QString &texto, const QString &titulo) { textos.append(titulo + u':' + texto); };
    }
};

} // namespace

class TesteFrmLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void janela();
    void confirma_data();
    void confirma();
    void entradaErradaFicaSelecionada();
    void saidasSemConfirmar_data();
    void saidasSemConfirmar();
    void enterConfirma();
};

// The OK button is the default, so Return confirms. The label is the text box's buddy, so its
// mnemonic focuses the entry. No attempt has been made yet, so LoginSucceeded starts false.
void TesteFrmLogin::janela()
{
    frmLogin login;
    QCOMPARE(login.windowTitle(), QStringLiteral("Introdução de Password"));
    QCOMPARE(login.cmdOK()->text(), QStringLiteral("&Confirma"));
    QCOMPARE(login.cmdCancel()->text(), QStringLiteral("C&ancela"));
    QVERIFY(login.cmdOK()->isDefault());
    QCOMPARE(login.txtPassword()->echoMode(), QLineEdit::Password);
    const QLabel *etiqueta = login.findChild<QLabel *>();
    QVERIFY(etiqueta);
    QCOMPARE(etiqueta->text(), QStringLiteral("&Password:"));
    QCOMPARE(etiqueta->buddy(), login.txtPassword());
    QVERIFY(!(login.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!login.LoginSucceeded());
}

void TesteFrmLogin::confirma_data()
{
    QTest::addColumn<QString>("esperada");
    QTest::addColumn<QString>("escrita");
    QTest::addColumn<bool>("aceite");

    QTest::newRow("igual") << QStringLiteral("Segredo") << QStringLiteral("Segredo") << true;
    QTest::newRow("minúsculas") << QStringLiteral("Segredo") << QStringLiteral("segredo") << true;
    // Case is ignored for accented letters too.
    QTest::newRow("maiúsculas com acento") << QStringLiteral("ação") << QStringLiteral("AÇÃO") << true;
    // An empty expected password accepts only an empty entry.
    QTest::newRow("vazia aceita vazia") << QString() << QString() << true;
    QTest::newRow("errada") << QStringLiteral("Segredo") << QStringLiteral("segredo1") << false;
    QTest::newRow("vazia recusa texto") << QString() << QStringLiteral("x") << false;
    QTest::newRow("texto recusa vazia") << QStringLiteral("x") << QString() << false;
}

// An accepted entry closes the dialog with no message. A refused entry keeps it visible and raises
// exactly one "Password:Password Inválida!" message.
void TesteFrmLogin::confirma()
{
    QFETCH(QString, esperada);
    QFETCH(QString, escrita);
    QFETCH(bool, aceite);

    frmLogin login;
    Avisos avisos;
    login.setAviso(avisos.funcao());
    login.setPassword(esperada);
    login.show();
    login.txtPassword()->setText(escrita);
    login.cmdOK()->click();

    QCOMPARE(login.LoginSucceeded(), aceite);
    QCOMPARE(login.isVisible(), !aceite);
    QCOMPARE(avisos.textos, aceite ? QStringList() : QStringList{QStringLiteral("Password:Password Inválida!")});
}

void TesteFrmLogin::entradaErradaFicaSelecionada()
{
    frmLogin login;
    Avisos avisos;
    login.setAviso(avisos.funcao());
    login.setPassword(QStringLiteral("certa"));
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    QTest::keyClicks(login.txtPassword(), QStringLiteral("errada"));
    // The cursor is moved off the end so that the selection checked next comes from the refusal,
    // not from typing.
    login.txtPassword()->setCursorPosition(2);
    login.cmdOK()->click();

    QVERIFY(login.isVisible());
    QCOMPARE(login.txtPassword()->selectedText(), QStringLiteral("errada"));
    QCOMPARE(login.txtPassword()->text(), QStringLiteral("errada"));
    // A second attempt with the right password then succeeds.
    login.txtPassword()->setText(QStringLiteral("CERTA"));
    login.cmdOK()->click();
    QVERIFY(login.LoginSucceeded());
    // Only the refused attempt raised a message.
    QCOMPARE(avisos.textos.size(), 1);
}

void TesteFrmLogin::saidasSemConfirmar_data()
{
    // 0 clicks C&ancela, 1 presses Escape, 2 closes the window.
    QTest::addColumn<int>("saida");
    QTest::newRow("C&ancela") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("fechar a janela") << 2;
}

// The right password is typed but never confirmed. Every exit leaves the dialog hidden and
// rejected, with LoginSucceeded still false.
void TesteFrmLogin::saidasSemConfirmar()
{
    QFETCH(int, saida);

    frmLogin login;
    login.setPassword(QStringLiteral("certa"));
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    login.txtPassword()->setText(QStringLiteral("certa"));
    if (saida == 0)
        login.cmdCancel()->click();
    else if (saida == 1)
        QTest::keyClick(login.txtPassword(), Qt::Key_Escape);
    else
        login.close();

    QVERIFY(!login.isVisible());
    QVERIFY(!login.LoginSucceeded());
    QCOMPARE(login.result(), int(QDialog::Rejected));
}

// Return activates the default OK button. "Certa" is accepted against "certa" because case is
// ignored.
void TesteFrmLogin::enterConfirma()
{
    frmLogin login;
    login.setPassword(QStringLiteral("certa"));
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    QTest::keyClicks(login.txtPassword(), QStringLiteral("Certa"));
    QTest::keyClick(login.txtPassword(), Qt::Key_Return);
    QVERIFY(login.LoginSucceeded());
    QVERIFY(!login.isVisible());
}

QTEST_MAIN(TesteFrmLogin)
#include "tst_frmlogin.moc"
