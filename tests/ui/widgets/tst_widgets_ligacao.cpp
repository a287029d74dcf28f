/*
 * Tests the connection dialog frmLigacao against a temporary settings file. Pressing OK stores a
 * complete configuration in a [BaseDados] section, with the password not in plain text and the
 * other sections kept. Stored values appear when the dialog opens. Incomplete input is refused
 * without writing, and testing a connection writes nothing. init rewrites the settings file before
 * every test function. The InteraccaoGravada given to the dialog collects its messages, which the
 * tests then read back.
 */
#include <ConfiguracaoLigacao.h>
#include <InteraccaoGravada.h>
#include <SeccaoConfiguracao.h>
#include <frmLigacao.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qrx;
using qrx::testes::InteraccaoGravada;

Q_DECLARE_METATYPE(qrx::Interaccao::Icone)

namespace {

// Stops the whole run with qFatal if the file can't be opened or fewer bytes are written than
// given.
void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile ficheiro(caminho);
    if (!ficheiro.open(QIODevice::WriteOnly) || ficheiro.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
}

// Returns an empty array when the file can't be opened; tests compare these bytes before and after
// to prove nothing was written.
QByteArray le(const QString &caminho)
{
    QFile ficheiro(caminho);
    return ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll() : QByteArray();
}

// Creates an SQLite file holding one EMPRESA table; IF NOT EXISTS lets it run again on the same
// path for each data row. The handle is closed and destroyed in the inner scope before
// removeDatabase. Returns false if opening or creating fails.
bool criaBase(const QString &ficheiro)
{
    bool ok = false;
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        bd.setDatabaseName(ficheiro);
        ok = bd.open() && QSqlQuery(bd).exec(QStringLiteral("CREATE TABLE IF NOT EXISTS EMPRESA (NOME TEXT)"));
        bd.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

} // namespace

class TstWidgetsLigacao : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;
    // Path of the settings file inside m_pasta, set again by init for every test function.
    QString m_ficheiro;

    // Looks up a child by object name; a missing widget stops the run with its name instead of
    // leading to a null dereference.
    template <typename T> static T *filho(QWidget &pai, const char *nome)
    {
        T *w = pai.findChild<T *>(QString::fromLatin1(nome));
        if (!w)
            qFatal("no %s", nome);
        return w;
    }

    // motor is a combo index, 0 for SQL Server and 1 for SQLite, as the saved engine in the tests
    // shows.
    struct Campos {
        int motor;
        QString servidor, baseDados, utilizador, password;
    };

    // Selects the engine first, then fills the four text fields by object name.
    static void preenche(frmLigacao &dialogo, const Campos &campos)
    {
        filho<QComboBox>(dialogo, "cbMotor")->setCurrentIndex(campos.motor);
        filho<QLineEdit>(dialogo, "txtServidor")->setText(campos.servidor);
        filho<QLineEdit>(dialogo, "txtBaseDados")->setText(campos.baseDados);
        filho<QLineEdit>(dialogo, "txtUtilizador")->setText(campos.utilizador);
        filho<QLineEdit>(dialogo, "txtPassword")->setText(campos.password);
    }

private Q_SLOTS:
    // Every test function starts from a file holding only a [Configuracao] section with Tipo de
    // Exportacao=3, written with CRLF line endings.
    void init()
    {
        m_ficheiro = m_pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        escreve(m_ficheiro, "[Configuracao]\r\nTipo de Exportacao=3\r\n");
    }

    // OK is clicked from inside MostraDialogo's loop, which then returns true without any message.
    // A fresh ConfiguracaoLigacao reads the file back: index 0 became SQLServer, and the backslash
    // and semicolon values round-trip unchanged.
    void gravaSeccaoBaseDados()
    {
        ConfiguracaoLigacao configuracao(m_ficheiro);
        InteraccaoGravada interaccao;
        frmLigacao dialogo(configuracao, nullptr, &interaccao);
        preenche(dialogo, {0, QStringLiteral("srv-erp\\SQL2019"), QStringLiteral("ERP2026"),
                           QStringLiteral("edi"), QStringLiteral("s3gr3d0;x")});
        // The timer takes the dialog as context, so it is dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, &dialogo, [&] { filho<QPushButton>(dialogo, "cmdOK")->click(); });
        QVERIFY(dialogo.MostraDialogo());
        QVERIFY(interaccao.mensagens.isEmpty());

        const ConfiguracaoLigacao gravada(m_ficheiro);
        QCOMPARE(gravada.motor(), MotorBaseDados::SQLServer);
        QCOMPARE(gravada.servidor(), QStringLiteral("srv-erp\\SQL2019"));
        QCOMPARE(gravada.baseDados(), QStringLiteral("ERP2026"));
        QCOMPARE(gravada.utilizador(), QStringLiteral("edi"));
        QCOMPARE(gravada.password(), QStringLiteral("s3gr3d0;x"));
        const QByteArray bytes = le(m_ficheiro);
        QVERIFY(bytes.contains("[BaseDados]"));
        QVERIFY2(!bytes.contains("s3gr3d0"), "the password is stored enciphered");
        // The other sections are kept.
        QCOMPARE(LeTipoExportacao(m_ficheiro), qint16(3));
        // The caller's object holds what was stored.
        QCOMPARE(configuracao.servidor(), QStringLiteral("srv-erp\\SQL2019"));
    }

    // Values are stored straight through grava and shown by a dialog that is never opened. The
    // engine shows as SQL Server when none was set, and the password field is masked. Choosing
    // SQLite (index 1) shows the file chooser and disables the server field.
    void mostraValoresGuardados()
    {
        ConfiguracaoLigacao inicial(m_ficheiro);
        inicial.setServidor(QStringLiteral("srv"));
        inicial.setBaseDados(QStringLiteral("ERP"));
        inicial.setUtilizador(QStringLiteral("u"));
        inicial.setPassword(QStringLiteral("segredo"));
        inicial.grava();
        ConfiguracaoLigacao configuracao(m_ficheiro);
        frmLigacao dialogo(configuracao);
        QCOMPARE(filho<QComboBox>(dialogo, "cbMotor")->currentText(), QStringLiteral("SQL Server"));
        QCOMPARE(filho<QLineEdit>(dialogo, "txtServidor")->text(), QStringLiteral("srv"));
        QCOMPARE(filho<QLineEdit>(dialogo, "txtPassword")->text(), QStringLiteral("segredo"));
        QCOMPARE(filho<QLineEdit>(dialogo, "txtPassword")->echoMode(), QLineEdit::Password);
        // The file chooser belongs to SQLite.
        QVERIFY(filho<QPushButton>(dialogo, "cmdProcurar")->isHidden());
        filho<QComboBox>(dialogo, "cbMotor")->setCurrentIndex(1);
        QVERIFY(!filho<QPushButton>(dialogo, "cmdProcurar")->isHidden());
        QVERIFY(!filho<QLineEdit>(dialogo, "txtServidor")->isEnabled());
    }

    // SQLite needs only an existing file: server, user and password stay empty, and valoresEmFalta
    // still reports nothing missing.
    void gravaSQLite()
    {
        const QString base = m_pasta.filePath(QStringLiteral("erp.db"));
        QVERIFY(criaBase(base));
        ConfiguracaoLigacao configuracao(m_ficheiro);
        InteraccaoGravada interaccao;
        frmLigacao dialogo(configuracao, nullptr, &interaccao);
        preenche(dialogo, {1, QString(), base, QString(), QString()});
        QTimer::singleShot(0, &dialogo, [&] { filho<QPushButton>(dialogo, "cmdOK")->click(); });
        QVERIFY(dialogo.MostraDialogo());
        const ConfiguracaoLigacao gravada(m_ficheiro);
        QCOMPARE(gravada.motor(), MotorBaseDados::SQLite);
        QCOMPARE(gravada.caminhoSQLite(), base);
        QVERIFY(gravada.valoresEmFalta().isEmpty());
    }

    // emFalta is text the single message must contain. SQL Server with an empty server and user
    // lists "Servidor, Utilizador", and SQLite with a file that doesn't exist names "BaseDados".
    void incompletoNaoGrava_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("baseDados");
        QTest::addColumn<QString>("emFalta");
        QTest::newRow("SQL Server without server and user") << 0 << "ERP" << "Servidor, Utilizador";
        QTest::newRow("SQLite file missing") << 1 << "nao-existe.db" << "BaseDados";
    }

    void incompletoNaoGrava()
    {
        QFETCH(int, motor);
        QFETCH(QString, baseDados);
        QFETCH(QString, emFalta);
        const QByteArray antes = le(m_ficheiro);
        ConfiguracaoLigacao configuracao(m_ficheiro);
        InteraccaoGravada interaccao;
        frmLigacao dialogo(configuracao, nullptr, &interaccao);
        preenche(dialogo, {motor, QString(), baseDados, QString(), QString()});
        // After the refused OK the dialog is still visible, so Cancel is what ends MostraDialogo
        // with false.
        QTimer::singleShot(0, &dialogo, [&] {
            filho<QPushButton>(dialogo, "cmdOK")->click();
            QVERIFY(dialogo.isVisible());   // refused: the dialog stays
            filho<QPushButton>(dialogo, "cmdCancelar")->click();
        });
        QVERIFY(!dialogo.MostraDialogo());
        QCOMPARE(interaccao.mensagens.size(), 1);
        QVERIFY2(interaccao.mensagens.first().texto.contains(emFalta),
                 qPrintable(interaccao.mensagens.first().texto));
        // Identical bytes prove that the refused OK wrote nothing to the file.
        QCOMPARE(le(m_ficheiro), antes);
    }

    // "BASE" is replaced with the path of teste.db. An existing file gives Informacao and "Ligação
    // estabelecida", and a missing file gives Aviso naming BaseDados. The SQL Server row, through
    // the driver name set below, gives Critico with "Erro ".
    void testarLigacao_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("baseDados");   // BASE : an existing SQLite file
        QTest::addColumn<bool>("ligou");
        QTest::addColumn<Interaccao::Icone>("icone");
        QTest::addColumn<QString>("contem");
        QTest::newRow("SQLite file present") << 1 << "BASE" << true << Interaccao::Icone::Informacao
                                             << "Ligação estabelecida";
        QTest::newRow("SQLite file missing") << 1 << "nao-existe.db" << false << Interaccao::Icone::Aviso
                                             << "BaseDados";
        QTest::newRow("server unreachable") << 0 << "ERP" << false << Interaccao::Icone::Critico << "Erro ";
    }

    void testarLigacao()
    {
        QFETCH(int, motor);
        QFETCH(QString, baseDados);
        QFETCH(bool, ligou);
        QFETCH(Interaccao::Icone, icone);
        QFETCH(QString, contem);
        const QString base = m_pasta.filePath(QStringLiteral("teste.db"));
        QVERIFY(criaBase(base));
        if (baseDados == QLatin1String("BASE"))
            baseDados = base;
        const QByteArray antes = le(m_ficheiro);
        ConfiguracaoLigacao configuracao(m_ficheiro);
        // The same driver name is set in both the configuration and the dialog's txtDriverOdbc
        // field; with it the SQL Server row is expected to fail.
        configuracao.setDriverOdbc(QStringLiteral("qrx-controlador-inexistente"));
        InteraccaoGravada interaccao;
        frmLigacao dialogo(configuracao, nullptr, &interaccao);
        preenche(dialogo, {motor, QStringLiteral("127.0.0.1"), baseDados, QStringLiteral("sa"), QString()});
        filho<QLineEdit>(dialogo, "txtDriverOdbc")->setText(QStringLiteral("qrx-controlador-inexistente"));
        // TestaLigacao is called without showing the dialog; it returns whether the connection
        // worked and reports exactly one message.
        QCOMPARE(dialogo.TestaLigacao(), ligou);
        QCOMPARE(interaccao.mensagens.size(), 1);
        QCOMPARE(interaccao.mensagens.first().icone, icone);
        QVERIFY2(interaccao.mensagens.first().texto.contains(contem),
                 qPrintable(interaccao.mensagens.first().texto));
        // Testing stores nothing.
        QCOMPARE(le(m_ficheiro), antes);
    }
};

QTEST_MAIN(TstWidgetsLigacao)
#include "tst_widgets_ligacao.moc"
