/*
 * Qt Test cases that drive the qrx_input field and the qrxBotao button with simulated keys and
 * mouse clicks, and check the signals they raise and the text left behind. Key tests connect a
 * lambda to KeyPress, which gets the key as an int reference. Writing to that reference replaces
 * the key, and writing 0 drops it. Focus and validation tests build a Formulario, and they only
 * mean anything once mostra() has returned true.
 */
#include <qrxBotao.h>
#include <qrx_input.h>

#include <QApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace qrx;

namespace {

// A window with two fields and a button, shown and active, the focus in the first field.
struct Formulario {
    // The three controls take janela as parent, so Qt deletes them with it.
    QWidget janela;
    // The second argument is the control's index, which comes back in its signals: Validate
    // reports 0 for this field, and Click reports 3 for the button.
    qrx_input *primeiro = new qrx_input(&janela, 0);
    qrx_input *segundo = new qrx_input(&janela, 1);
    qrxBotao *botao = new qrxBotao(QStringLiteral("OK"), &janela, 3);

    Formulario()
    {
        // The layout is parented to janela, so it installs itself on the window and is deleted
        // with it.
        auto *esquema = new QVBoxLayout(&janela);
        esquema->addWidget(primeiro);
        esquema->addWidget(segundo);
        esquema->addWidget(botao);
    }

    // Returns false if the window never becomes active or the first field never gets focus; every
    // caller wraps it in QVERIFY.
    bool mostra()
    {
        janela.show();
        // Focus can only be taken inside the active window, so activation is awaited before
        // setFocus.
        if (!QTest::qWaitForWindowActive(&janela))
            return false;
        primeiro->setFocus();
        // Focus is polled rather than assumed, because the window system may deliver it later.
        return QTest::qWaitFor([&] { return primeiro->hasFocus(); });
    }
};

} // namespace

class TstControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Portugal's locale uses a comma as decimal separator, which is why the numeric row keeps
        // ',' and refuses '.'.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    }

    void keyPress_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("troca");       // KeyAscii the handler sets for 'a'; -1 leaves it
        QTest::addColumn<bool>("numerico");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("vistas");
        QTest::newRow("typed as it stands") << "ab" << -1 << false << "ab" << QList<int>{'a', 'b'};
        QTest::newRow("handler changes a to A") << "ab" << int('A') << false << "Ab" << QList<int>{'a', 'b'};
        // troca 0 swallows each 'a': "aba" leaves "b", yet the handler still saw all three keys.
        QTest::newRow("handler swallows a") << "aba" << 0 << false << "b" << QList<int>{'a', 'b', 'a'};
        // The handler sees all eight keys, including x, '.' and b, so KeyPress fires before the
        // numeric filter drops them.
        QTest::newRow("numeric keeps digits, sign, comma") << "1x-2,5.b" << -1 << true << "1-2,5"
            << QList<int>{'1', 'x', '-', '2', ',', '5', '.', 'b'};
        // The filter judges the key after the handler: 'a' becomes 'Z', which a numeric field
        // refuses, so only "1" remains.
        QTest::newRow("numeric refuses what the handler makes a letter") << "1a" << int('Z') << true << "1"
            << QList<int>{'1', 'a'};
    }

    void keyPress()
    {
        QFETCH(QString, teclas);
        QFETCH(int, troca);
        QFETCH(bool, numerico);
        QFETCH(QString, texto);
        QFETCH(QList<int>, vistas);
        qrx_input campo(nullptr, 5);
        if (numerico)
            campo.setTipoCampo(qrx_input::Tipo::Numerico);
        QList<int> recebidas;
        QList<int> indices;
        // recebidas stores the key before the lambda rewrites it, so vistas always lists the keys
        // as typed.
        connect(&campo, &qrx_input::KeyPress, this, [&](int indice, int &tecla) {
            indices << indice;
            recebidas << tecla;
            if (tecla == 'a' && troca >= 0)
                tecla = troca;
        });
        QTest::keyClicks(&campo, teclas);
        QCOMPARE(campo.Text(), texto);
        QCOMPARE(recebidas, vistas);
        QCOMPARE(indices, QList<int>(vistas.size(), 5));
    }

    void teclasEspeciais_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("codigo");
        // Special keys reach the handler as qrx_input's own codes, not as Qt key values.
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(qrx_input::TeclaEnter);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(qrx_input::TeclaEscape);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(qrx_input::TeclaRetrocesso);
    }

    void teclasEspeciais()
    {
        QFETCH(int, tecla);
        QFETCH(int, codigo);
        qrx_input campo;
        campo.setText(QStringLiteral("ab"));
        QList<int> recebidas;
        connect(&campo, &qrx_input::KeyPress, this, [&](int, int &k) { recebidas << k; });
        QTest::keyClick(&campo, Qt::Key(tecla));
        QCOMPARE(recebidas, QList<int>{codigo});
        // Only Backspace changes the text: "ab" loses its last character after the handler has
        // seen the key.
        QCOMPARE(campo.Text(), codigo == qrx_input::TeclaRetrocesso ? QStringLiteral("a") : QStringLiteral("ab"));
    }

    // F4 alone and a double click each raise Extra with the field's index. Shift+F4 does not, and
    // neither changes the text.
    void extra()
    {
        qrx_input campo(nullptr, 2);
        QSignalSpy extra(&campo, &qrx_input::Extra);
        QTest::keyClick(&campo, Qt::Key_F4);
        QCOMPARE(extra.size(), 1);
        QCOMPARE(extra.first().first().toInt(), 2);
        QTest::keyClick(&campo, Qt::Key_F4, Qt::ShiftModifier);   // not the list key
        QCOMPARE(extra.size(), 1);
        QTest::mouseDClick(&campo, Qt::LeftButton);
        QCOMPARE(extra.size(), 2);
        QVERIFY(campo.Text().isEmpty());
    }

    void password()
    {
        qrx_input campo;
        campo.setTipoCampo(qrx_input::Tipo::Password);
        // The echo is masked, but Text() below still returns what was typed.
        QCOMPARE(campo.echoMode(), QLineEdit::Password);
        QTest::keyClicks(&campo, QStringLiteral("x1"));
        QCOMPARE(campo.Text(), QStringLiteral("x1"));
    }

    void validacao_data()
    {
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<bool>("destinoValida");   // CausesValidation of the second field
        QTest::addColumn<int>("validacoes");
        QTest::addColumn<bool>("ficaNoPrimeiro");
        QTest::newRow("accepted: focus moves") << false << true << 1 << false;
        QTest::newRow("refused: focus stays") << true << true << 1 << true;
        // A target with CausesValidation off skips Validate entirely, so focus moves even though
        // the handler would cancel.
        QTest::newRow("target without validation") << true << false << 0 << false;
    }

    void validacao()
    {
        QFETCH(bool, cancela);
        QFETCH(bool, destinoValida);
        QFETCH(int, validacoes);
        QFETCH(bool, ficaNoPrimeiro);
        Formulario f;
        f.segundo->setCausesValidation(destinoValida);
        int vistas = 0;
        connect(f.primeiro, &qrx_input::Validate, this, [&](int indice, bool &cancelar) {
            // A failing QCOMPARE here only returns from the lambda, but the test is still marked
            // as failed.
            QCOMPARE(indice, 0);
            ++vistas;
            cancelar = cancela;
        });
        QVERIFY(f.mostra());
        // Tab leaves the first field for the second because Qt's default tab order follows
        // construction order.
        QTest::keyClick(f.primeiro, Qt::Key_Tab);
        QCOMPARE(vistas, validacoes);
        QCOMPARE(f.primeiro->hasFocus(), ficaNoPrimeiro);
        QCOMPARE(f.segundo->hasFocus(), !ficaNoPrimeiro);
    }

    void botaoRespeitaValidacao_data()
    {
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<int>("cliques");
        QTest::newRow("field lets go: Click") << false << 1;
        QTest::newRow("field keeps the focus: no Click") << true << 0;
    }

    void botaoRespeitaValidacao()
    {
        QFETCH(bool, cancela);
        QFETCH(int, cliques);
        Formulario f;
        connect(f.primeiro, &qrx_input::Validate, this, [&](int, bool &cancelar) { cancelar = cancela; });
        QSignalSpy clique(f.botao, &qrxBotao::Click);
        QVERIFY(f.mostra());
        // Clicking the button pulls focus from the first field, which raises Validate. A cancel
        // keeps focus there and suppresses Click.
        QTest::mouseClick(f.botao, Qt::LeftButton);
        QCOMPARE(clique.size(), cliques);
        if (cliques)
            QCOMPARE(clique.first().first().toInt(), 3);
        QCOMPARE(f.primeiro->hasFocus(), cancela);
    }

    void botaoSemValidacao()
    {
        // A Cancel-style button that causes no validation is clicked even when the field
        // would refuse to let go.
        Formulario f;
        f.botao->setCausesValidation(false);
        int vistas = 0;
        // The comma operator counts the call and always cancels; vistas staying 0 proves Validate
        // was never raised.
        connect(f.primeiro, &qrx_input::Validate, this, [&](int, bool &cancelar) { ++vistas, cancelar = true; });
        QSignalSpy clique(f.botao, &qrxBotao::Click);
        QVERIFY(f.mostra());
        QTest::mouseClick(f.botao, Qt::LeftButton);
        QCOMPARE(vistas, 0);
        QCOMPARE(clique.size(), 1);
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstControls)
#include "tst_controls.moc"
