/*
 * Checks how the program starts and stops on the demo ERP: how the command line becomes the
 * settings path, what the splash shows, and how Main and CorrePrograma connect, ask for connection
 * data, report failures and end. Main returns the main window for the test to drive. CorrePrograma
 * also runs the event loop and returns the exit status, so its tests close the window from a timer
 * or a signal. Every start goes through the globals FicheiroConfiguracao and LigacaoBD. Each test
 * resets LigacaoBD itself, and cleanup checks that it did before it clears the path.
 */
#include "BaseDemo.h"

#include <CDataAccess.h>
#include <ConfiguracaoLigacao.h>
#include <InteraccaoGravada.h>
#include <TiposExportacao.h>
#include <ValoresPrograma.h>
#include <VersaoPrograma.h>
#include <frmMain.h>
#include <frmSplash.h>
#include <mod_main.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

using namespace qrx;
using qrx::testes::InteraccaoGravada;

namespace {

// Looks through the top-level widgets for a visible splash. It checks that the splash is gone once
// start-up ends, and it reads what the splash says while the connection dialog is asked for.
frmSplash *splashAberto()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<frmSplash *>(w); s && s->isVisible())
            return s;
    return nullptr;
}

} // namespace

class TstShellArranque : public QObject {
    Q_OBJECT

    QTemporaryDir m_demo;
    // User-scope settings are sent to this folder by initTestCase, so no test reads or writes the
    // settings of the person running it.
    QTemporaryDir m_definicoes;
    QString m_empresa;

    // The settings file the demo generator writes next to demo.db; passing it as the command line
    // starts the program on the demo connection.
    QString ficheiroDemo() const { return m_demo.filePath(QStringLiteral("qrxEdi.qrx")); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_definicoes.path());
        QVERIFY(testes::geraDemo(m_demo.path()));
        // The company name is read straight from the file, not through the program, so that the
        // window title can be compared with it.
        m_empresa = testes::executaSQLite(m_demo.filePath(QStringLiteral("demo.db")),
                                          QStringLiteral("SELECT NOME FROM EMPRESA")).toString();
        QVERIFY(!m_empresa.isEmpty());
    }

    // Runs after every test function, so each one must have reset LigacaoBD itself; clearing the
    // path keeps one test's settings file from leaking into the next.
    void cleanup()
    {
        QCOMPARE(LigacaoBD.get(), nullptr);
        FicheiroConfiguracao.clear();
    }

    // LinhaComandos drops the program name and joins the remaining words with one space, keeping
    // quotes, so "a" and "b.qrx" give "a b.qrx" and no arguments give an empty path.
    void linhaComandos_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("none") << QStringList{QStringLiteral("qrxEDI")} << QString();
        QTest::newRow("one path with blanks")
            << QStringList{QStringLiteral("qrxEDI"), QStringLiteral("/tmp/a b/loja.qrx")}
            << QStringLiteral("/tmp/a b/loja.qrx");
        QTest::newRow("quotes kept")
            << QStringList{QStringLiteral("qrxEDI"), QStringLiteral("\"x.qrx\"")}
            << QStringLiteral("\"x.qrx\"");
        QTest::newRow("several words joined")
            << QStringList{QStringLiteral("qrxEDI"), QStringLiteral("a"), QStringLiteral("b.qrx")}
            << QStringLiteral("a b.qrx");
    }

    void linhaComandos()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, esperado);
        QCOMPARE(LinhaComandos(argumentos), esperado);
    }

    void splash()
    {
        frmSplash splash;
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash.windowType(), Qt::SplashScreen);
        // The version must be three dot-separated numbers, which the "Versão " label below then
        // repeats.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(VersaoPrograma()).hasMatch());
        const auto texto = [&](const char *nome) {
            auto *r = splash.findChild<QLabel *>(QString::fromLatin1(nome));
            // A missing label gives a visible text instead of a null dereference, so QCOMPARE
            // fails with a readable value.
            return r ? r->text() : QStringLiteral("<missing>");
        };
        QCOMPARE(texto("lblVersion"), u"Versão " + VersaoPrograma());
        QCOMPARE(texto("lblCompanyProduct"), QStringLiteral("qrx EDI"));
        QCOMPARE(texto("lblCompany"), QStringLiteral("Company"));
        splash.setAFazer(QStringLiteral("passo"));
        QCOMPARE(texto("AFazer"), QStringLiteral("passo"));
    }

    void arranqueComLigacao()
    {
        InteraccaoGravada interaccao;
        OpcoesArranque opcoes;
        opcoes.linhaComandos = ficheiroDemo();
        opcoes.interaccao = &interaccao;
        int pedidos = 0;
        // The comma expression counts the call and then answers false, as a cancelled dialog
        // would; the demo settings already hold the connection, so no call is expected.
        opcoes.pedirDados = [&](ConfiguracaoLigacao &) { return ++pedidos, false; };

        std::unique_ptr<frmMain> principal = Main(opcoes, TiposExportacao());
        QVERIFY(principal);
        QCOMPARE(pedidos, 0);
        QVERIFY2(interaccao.mensagens.isEmpty(), qPrintable(interaccao.mensagens.value(0).texto));
        QCOMPARE(FicheiroConfiguracao, ficheiroDemo());
        QVERIFY(principal->isVisible());
        QVERIFY(!splashAberto());
        QCOMPARE(principal->windowTitle(), u"qrx EDI [" + m_empresa + u']');
        const QString base = QFileInfo(m_demo.filePath(QStringLiteral("demo.db"))).absoluteFilePath();
        // Panel 4 holds the absolute path of the SQLite file followed by five spaces.
        QCOMPARE(principal->textoPainel(4), u"Servidor SQL: " + base + u"     ");
        QVERIFY(LigacaoBD);
        QCOMPARE(principal->mybd(), LigacaoBD.get());
        QVERIFY(!LigacaoBD->BaseDados().isEmpty());

        // Closing the main window closes the connection.
        QVERIFY(principal->close());
        // Closing the main window empties the connection's database name; the test then drops both
        // objects itself so that cleanup finds LigacaoBD null.
        QVERIFY(LigacaoBD->BaseDados().isEmpty());
        principal.reset();
        LigacaoBD.reset();
    }

    // Once the program has started, Qt's own texts are Portuguese: the standard buttons, and
    // the European words where Qt has them ("base de dados", not "banco de dados").
    void textosDoQtEmPortugues()
    {
        InteraccaoGravada interaccao;
        OpcoesArranque opcoes;
        opcoes.linhaComandos = ficheiroDemo();
        opcoes.interaccao = &interaccao;
        opcoes.pedirDados = [](ConfiguracaoLigacao &) { return false; };
        std::unique_ptr<frmMain> principal = Main(opcoes, TiposExportacao());
        QVERIFY(principal);
        QMessageBox caixa(QMessageBox::Question, QString(), QString(),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The '&' is removed because a mnemonic marker may sit anywhere in a button's text.
        QCOMPARE(caixa.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
        QCOMPARE(caixa.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Não"));
        QCOMPARE(caixa.button(QMessageBox::Cancel)->text().remove(u'&'),
                 QStringLiteral("Cancelar"));
        // A text from Qt's SQLite driver context proves that Qt's own translations are loaded, not
        // only the program's.
        QCOMPARE(QCoreApplication::translate("QSQLiteDriver", "Error opening database"),
                 QStringLiteral("Erro ao abrir a base de dados"));
        QVERIFY(principal->close());
        principal.reset();
        LigacaoBD.reset();
    }

    void splashDuranteLigacao()
    {
        // Settings without connection data: the dialog is asked for while the splash says
        // what start-up is doing; what the dialog stores is then used.
        QTemporaryDir pasta;
        const QString ficheiro = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        testes::escreveFicheiro(ficheiro, "[Configuracao]\r\nTipo de Exportacao=0\r\n");
        InteraccaoGravada interaccao;
        OpcoesArranque opcoes;
        opcoes.linhaComandos = ficheiro;
        opcoes.interaccao = &interaccao;
        QString passo;
        // Records what the splash says at the moment the dialog would open, then writes SQLite
        // settings on the demo database into the file and accepts. The title checked below proves
        // that start-up carried on with what was just stored.
        opcoes.pedirDados = [&](ConfiguracaoLigacao &configuracao) {
            if (frmSplash *s = splashAberto())
                passo = s->AFazer();
            configuracao.setMotor(MotorBaseDados::SQLite);
            configuracao.setBaseDados(m_demo.filePath(QStringLiteral("demo.db")));
            configuracao.grava();
            return true;
        };
        std::unique_ptr<frmMain> principal = Main(opcoes, TiposExportacao());
        QVERIFY(principal);
        QCOMPARE(passo, QStringLiteral("Ligar ao Servidor SQL"));
        QCOMPARE(principal->windowTitle(), u"qrx EDI [" + m_empresa + u']');
        principal->close();
        principal.reset();
        LigacaoBD.reset();
    }

    void arranqueFalha_data()
    {
        // An empty array means no file is written at all, so start-up finds no settings.
        QTest::addColumn<QByteArray>("definicoes");   // "" : no settings file at all
        QTest::addColumn<bool>("baseSemEmpresa");     // BaseDados=vazia.db, a database without EMPRESA
        QTest::addColumn<int>("pedidos");
        QTest::addColumn<QString>("contem");
        QTest::newRow("no settings file, dialog cancelled")
            << QByteArray() << false << 1 << QStringLiteral("BaseDados");
        QTest::newRow("SQLite file missing, dialog cancelled")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=nao-existe.db\r\n") << false << 1
            << QStringLiteral("BaseDados");
        // A driver name that does not exist makes the connection fail although the settings are
        // complete, so the dialog is never asked for; an empty expected text passes any message.
        QTest::newRow("server cannot be reached")
            << QByteArray("[BaseDados]\r\nMotor=SQLServer\r\nServidor=127.0.0.1\r\nBaseDados=erp\r\n"
                          "Utilizador=sa\r\nDriver ODBC=qrx-controlador-inexistente\r\n")
            << false << 0 << QString();
        // The settings name a database that opens but holds no EMPRESA table, so the failure comes
        // from reading the company.
        QTest::newRow("database without EMPRESA")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=vazia.db\r\n") << true << 0
            << QStringLiteral("EMPRESA");
    }

    void arranqueFalha()
    {
        QFETCH(QByteArray, definicoes);
        QFETCH(bool, baseSemEmpresa);
        QFETCH(int, pedidos);
        QFETCH(QString, contem);
        QTemporaryDir pasta;
        const QString ficheiro = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        if (!definicoes.isEmpty())
            testes::escreveFicheiro(ficheiro, definicoes);
        // Opening a missing SQLite file creates it, so this call leaves a database with one
        // unrelated table.
        if (baseSemEmpresa)
            testes::executaSQLite(pasta.filePath(QStringLiteral("vazia.db")),
                                  QStringLiteral("CREATE TABLE OUTRA (A INTEGER)"));

        InteraccaoGravada interaccao;
        OpcoesArranque opcoes;
        opcoes.linhaComandos = ficheiro;
        opcoes.interaccao = &interaccao;
        int pedidosFeitos = 0;
        opcoes.pedirDados = [&](ConfiguracaoLigacao &) { return ++pedidosFeitos, false; };

        // A failed start ends with exit status 1 from CorrePrograma, after the dialog has been
        // cancelled as often as the row expects.
        QCOMPARE(CorrePrograma(opcoes, TiposExportacao()), 1);
        QCOMPARE(pedidosFeitos, pedidos);
        // Exactly one message is shown. DotMatchesEverythingOption lets the description in
        // brackets span lines, and the number may be negative.
        QCOMPARE(interaccao.mensagens.size(), 1);
        const auto &mensagem = interaccao.mensagens.first();
        // Number and description, as every error box shows them.
        QVERIFY2(QRegularExpression(QStringLiteral("^Erro -?\\d+ \\(.+\\)$"),
                                    QRegularExpression::DotMatchesEverythingOption)
                     .match(mensagem.texto).hasMatch(),
                 qPrintable(mensagem.texto));
        QVERIFY2(mensagem.texto.contains(contem), qPrintable(mensagem.texto));
        QCOMPARE(mensagem.icone, Interaccao::Icone::Critico);
        QVERIFY(!splashAberto());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<frmMain *>(w), "no main window is left after a failed start-up");
    }

    void programaTerminaBem()
    {
        // The whole run: event loop until the main window is closed, exit status 0 and the
        // connection released.
        InteraccaoGravada interaccao;
        OpcoesArranque opcoes;
        opcoes.linhaComandos = ficheiroDemo();
        opcoes.interaccao = &interaccao;
        // No pedirDados is given here, so the test relies on the demo settings opening the
        // connection without a dialog.
        bool vistaAberta = false;
        // The start-up may let events run before the main window exists: look until it does.
        QTimer procura;
        // The timer looks every 10 ms for a visible main window. When it finds one, it records
        // whether the window uses the global connection, stops itself and closes the window, which
        // ends the event loop so CorrePrograma can return.
        QObject::connect(&procura, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<frmMain *>(w); p && p->isVisible()) {
                    vistaAberta = LigacaoBD && p->mybd() == LigacaoBD.get();
                    procura.stop();
                    p->close();
                }
        });
        procura.start(10);
        QCOMPARE(CorrePrograma(opcoes, TiposExportacao()), 0);
        QVERIFY(vistaAberta);
        QVERIFY(interaccao.mensagens.isEmpty());
    }

    void terminacaoPedidaPeloSistema()
    {
        // SIGTERM closes the program as the person would: placement stored, exit status 0.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorex"),
                  QStringLiteral("qrxEDI")).clear();
        InteraccaoGravada interaccao;
        OpcoesArranque opcoes;
        opcoes.linhaComandos = ficheiroDemo();
        opcoes.interaccao = &interaccao;
        // The signal is raised 50 ms after the timer is set, once the event loop inside
        // CorrePrograma is running; the run must still end with status 0 and store the window's
        // placement.
        QTimer::singleShot(50, [] { std::raise(SIGTERM); });
        QCOMPARE(CorrePrograma(opcoes, TiposExportacao()), 0);
        QSettings definicoes(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorex"),
                             QStringLiteral("qrxEDI"));
        QVERIFY(definicoes.contains(QStringLiteral("Settings/MainHeight")));
    }
};

QTEST_MAIN(TstShellArranque)
#include "tst_shell_arranque.moc"
