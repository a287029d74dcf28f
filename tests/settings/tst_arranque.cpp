/*
 * Tests the program's startup helpers: choosing the settings file and the settings folder,
 * checking folders, building the window title and server panel text, and opening the company
 * database from a settings file. Each test builds its fixtures in fresh temporary folders, using
 * escreve for settings files and criaBaseEmpresa for SQLite databases. LigaBaseDados takes a
 * callback that is asked to complete missing settings. The tests count how often it runs and check
 * the QrxError raised when the settings stay incomplete.
 */
#include "Arranque.h"
#include "CDataAccess.h"
#include "ConfiguracaoLigacao.h"
#include "PastasEspeciais.h"
#include "QrxError.h"
#include "SistemaFicheiros.h"
#include "ValoresPrograma.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;

namespace {

// A small ERP database holding only the company table.
bool criaBaseEmpresa(const QString &ficheiro, const QStringList &nomes)
{
    // ok stays false when the database cannot be opened. The inner block destroys bd and consulta
    // before removeDatabase, because Qt warns when a connection that is still in use is removed.
    bool ok = false;
    {
        // A named connection leaves the default connection alone, and removing it at the end lets
        // every test call this again.
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        bd.setDatabaseName(ficheiro);
        if (bd.open()) {
            QSqlQuery consulta(bd);
            // With no names, ok is just the CREATE TABLE result, which gives an empty table. After
            // the first failure, && skips the later prepare and exec calls.
            ok = consulta.exec(QStringLiteral("CREATE TABLE EMPRESA (NOME TEXT, NIF TEXT)"));
            for (const QString &nome : nomes) {
                ok = ok && consulta.prepare(QStringLiteral("INSERT INTO EMPRESA (NOME, NIF) VALUES (?, '500000000')"));
                consulta.addBindValue(nome);
                ok = ok && consulta.exec();
            }
            bd.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// Any open failure or short write aborts the whole run through qFatal instead of returning an
// error.
void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile file(caminho);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
}

} // namespace

// Each slot ending in _data declares columns and rows, and QTest runs the slot of the same name
// once per row.
class TstArranque : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void caminhoConfiguracao_data()
    {
        QTest::addColumn<QString>("linhaComandos");
        QTest::addColumn<bool>("pastaQuorex");
        QTest::addColumn<QString>("esperado");   // APPDATA and PROGRAMA stand for the folders
        // A path given on the command line comes back untouched: the expected results keep its
        // quotes and surrounding blanks.
        QTest::newRow("command line kept") << "/etc/qrx/loja.qrx" << true << "/etc/qrx/loja.qrx";
        QTest::newRow("quotes kept") << "\"C:\\Program Files\\qrx\\a.qrx\"" << true
                                     << "\"C:\\Program Files\\qrx\\a.qrx\"";
        QTest::newRow("blanks kept") << " /tmp/a.qrx " << false << " /tmp/a.qrx ";
        // With an empty command line, an existing Quorex folder under the application data wins.
        // Otherwise the file is placed beside the program.
        QTest::newRow("Quorex folder present") << "" << true << "APPDATA/Quorex/qrxEdi.qrx";
        QTest::newRow("Quorex folder absent, beside the program") << "" << false
                                                                  << "PROGRAMA/qrxEdi.qrx";
    }

    void caminhoConfiguracao()
    {
        QFETCH(QString, linhaComandos);
        QFETCH(bool, pastaQuorex);
        QFETCH(QString, esperado);
        // Both folders are new, so only the mkdir below decides whether a Quorex folder exists.
        QTemporaryDir appData;
        QTemporaryDir programa;
        if (pastaQuorex)
            QVERIFY(QDir(appData.path()).mkdir(QStringLiteral("Quorex")));
        esperado.replace(QStringLiteral("APPDATA"), appData.path());
        esperado.replace(QStringLiteral("PROGRAMA"), programa.path());
        // The existence check goes through the SistemaFicheiros passed in.
        QCOMPARE(CaminhoConfiguracao(linhaComandos, appData.path(), programa.path(), SistemaFicheiros()),
                 esperado);
    }

    // The program folder ends with a separator, and the expected path has no doubled slash.
    // appData has no Quorex folder, so the program folder is used.
    void caminhoConfiguracaoPastaProgramaComSeparador()
    {
        QTemporaryDir appData;
        QCOMPARE(CaminhoConfiguracao(QString(), appData.path(), QStringLiteral("/opt/qrx/"), SistemaFicheiros()),
                 QStringLiteral("/opt/qrx/qrxEdi.qrx"));
    }

    // Installed in the programs folder, the program looks in the installation's settings
    // folder; anywhere else (a build tree, a copied program) beside itself.
    void pastaConfiguracaoPrograma_data()
    {
        QTest::addColumn<QString>("executavel"); // relative to a scratch folder
        QTest::addColumn<QString>("instalados");
        QTest::addColumn<QString>("esperado"); // CONF: the installation's settings folder
        QTest::newRow("installed programs folder") << "usr/bin"
                                                   << "usr/bin"
                                                   << "CONF";
        QTest::newRow("trailing separator") << "usr/bin/"
                                            << "usr/bin"
                                            << "CONF";
        // bin is a symbolic link to usr/bin created by the test. It must count as the installed
        // folder.
        QTest::newRow("through a symbolic link") << "bin"
                                                 << "usr/bin"
                                                 << "CONF";
        QTest::newRow("through dot-dot") << "usr/lib/../bin"
                                         << "usr/bin"
                                         << "CONF";
        QTest::newRow("build tree") << "build/programs/batch"
                                    << "usr/bin"
                                    << "build/programs/batch";
        // A folder below the installed one is not treated as installed.
        QTest::newRow("a folder inside it") << "usr/bin/sub"
                                            << "usr/bin"
                                            << "usr/bin/sub";
        // opt/bin is never created, so no match is possible and the executable's own folder is
        // used.
        QTest::newRow("installed folder missing") << "usr/bin"
                                                  << "opt/bin"
                                                  << "usr/bin";
        // nada does not exist even though both paths are equal. The result is that folder, not
        // CONF, so the folders must exist to match.
        QTest::newRow("executable folder missing") << "nada"
                                                   << "nada"
                                                   << "nada";
    }

    void pastaConfiguracaoPrograma()
    {
        QFETCH(QString, executavel);
        QFETCH(QString, instalados);
        QFETCH(QString, esperado);
        QTemporaryDir raiz;
        const QDir r(raiz.path());
        // Builds the scratch tree used by the rows; etc/qrxedi is deliberately not created.
        for (const char *pasta : {"usr/bin/sub", "usr/lib", "build/programs/batch"})
            QVERIFY(r.mkpath(QLatin1String(pasta)));
        QVERIFY(
            QFile::link(r.filePath(QStringLiteral("usr/bin")), r.filePath(QStringLiteral("bin"))));
        const QString conf = r.filePath(QStringLiteral("etc/qrxedi"));
        // CONF is replaced by the settings path, and every other expected value is joined to the
        // scratch root.
        QCOMPARE(
            qrx::PastaConfiguracaoPrograma(r.filePath(executavel), r.filePath(instalados), conf),
            esperado == u"CONF" ? conf : r.filePath(esperado));
    }

    void pastaExiste()
    {
        QTemporaryDir pasta;
        const SistemaFicheiros sistema;
        QVERIFY(sistema.PastaExiste(pasta.path()));
        // A trailing separator still counts as the same folder.
        QVERIFY(sistema.PastaExiste(pasta.path() + u'/'));
        escreve(pasta.filePath(QStringLiteral("ficheiro")), "x");
        QVERIFY(!sistema.PastaExiste(pasta.filePath(QStringLiteral("ficheiro"))));
        QVERIFY(!sistema.PastaExiste(pasta.filePath(QStringLiteral("nao-existe"))));
        // An empty path must not be taken as the current folder.
        QVERIFY(!sistema.PastaExiste(QString()));
    }

    void pastaDadosAplicacao()
    {
        const QString pasta = PastasEspeciais().PastaDadosAplicacao();
        QVERIFY(!pasta.isEmpty());
        // Callers append file names themselves, so the folder is expected without a trailing
        // slash.
        QVERIFY(!pasta.endsWith(u'/'));
#ifndef Q_OS_WIN
        // Only checked off Windows, where the value must equal the cleaned generic data location.
        QCOMPARE(pasta, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
#endif
    }

    void titulo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("titulo");
        // With no company name the title keeps its trailing space and has no brackets.
        QTest::newRow("empty") << "" << "qrx EDI ";
        QTest::newRow("name") << "Exemplo, Lda" << "qrx EDI [Exemplo, Lda]";
    }

    void titulo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, titulo);
        QCOMPARE(TituloJanelaPrincipal(nome), titulo);
    }

    void painelServidor()
    {
        // The expected text ends in five spaces after the server name.
        QCOMPARE(TextoPainelServidor(QStringLiteral("SRV")), QStringLiteral("Servidor SQL: SRV     "));
    }

    void ligaENomeEmpresa_data()
    {
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("esperado");
        // The accented name checks that non-ASCII text survives the round trip through SQLite.
        QTest::newRow("one row") << QStringList{QStringLiteral("Construções Açor, Lda")}
                                 << QStringLiteral("Construções Açor, Lda");
        QTest::newRow("first row") << QStringList{"Primeira", "Segunda"} << "Primeira";
        // An empty table must give an empty name, not an error.
        QTest::newRow("no rows") << QStringList() << "";
    }

    void ligaENomeEmpresa()
    {
        QFETCH(QStringList, nomes);
        QFETCH(QString, esperado);
        QTemporaryDir pasta;
        QVERIFY(criaBaseEmpresa(pasta.filePath(QStringLiteral("erp.db")), nomes));
        const QString configuracao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        escreve(configuracao, "[BaseDados]\r\nMotor=SQLite\r\nBaseDados=erp.db\r\n");

        ConfiguracaoLigacao ligacao(configuracao);
        int pedidos = 0;
        BaseDadosLigada ligada = LigaBaseDados(ligacao, [&](ConfiguracaoLigacao &) {
            ++pedidos;
            return false;
        });
        // Complete settings must connect without calling the callback.
        QCOMPARE(pedidos, 0);
        QVERIFY(ligada.bd);
        QCOMPARE(ligada.servidor, pasta.filePath(QStringLiteral("erp.db")));
        QCOMPARE(NomeEmpresa(*ligada.bd), esperado);
        QCOMPARE(TituloJanelaPrincipal(NomeEmpresa(*ligada.bd)),
                 esperado.isEmpty() ? QStringLiteral("qrx EDI ") : u"qrx EDI [" + esperado + u']');
        // Closing before the temporary folder is removed releases the database file.
        ligada.bd->CloseConnection();
    }

    void baseEmFaltaPedeDados()
    {
        QTemporaryDir pasta;
        const QString configuracao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        escreve(configuracao, "[BaseDados]\r\nMotor=SQLite\r\nBaseDados=nao-existe.db\r\n");
        QVERIFY(criaBaseEmpresa(pasta.filePath(QStringLiteral("certa.db")), {QStringLiteral("Certa")}));

        // The dialog corrects the file name and saves it; the settings are read again.
        ConfiguracaoLigacao ligacao(configuracao);
        QStringList emFaltaVistos;
        BaseDadosLigada ligada = LigaBaseDados(ligacao, [&](ConfiguracaoLigacao &dados) {
            emFaltaVistos = dados.valoresEmFalta();
            ConfiguracaoLigacao editada(dados.ficheiroConfiguracao());
            editada.setBaseDados(QStringLiteral("certa.db"));
            editada.grava();
            return true;
        });
        QCOMPARE(emFaltaVistos, QStringList{QStringLiteral("BaseDados")});
        QCOMPARE(NomeEmpresa(*ligada.bd), QStringLiteral("Certa"));
        QCOMPARE(ligacao.baseDados(), QStringLiteral("certa.db"));
    }

    void dadosEmFaltaSemCorreccaoFalha_data()
    {
        QTest::addColumn<QByteArray>("seccao");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("chaves");
        QTest::newRow("SQLite file missing, cancelled")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=nao-existe.db\r\n") << false
            << "BaseDados";
        QTest::newRow("SQLite file missing, confirmed without fixing")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=nao-existe.db\r\n") << true
            << "BaseDados";
        // This file has no BaseDados section at all, and the error must list all three keys in
        // this order.
        QTest::newRow("SQL Server without values")
            << QByteArray("[Configuracao]\r\nTipo de Exportacao=0\r\n") << false
            << "Servidor, Utilizador, BaseDados";
    }

    void dadosEmFaltaSemCorreccaoFalha()
    {
        QFETCH(QByteArray, seccao);
        QFETCH(bool, confirma);
        QFETCH(QString, chaves);
        QTemporaryDir pasta;
        const QString configuracao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        escreve(configuracao, seccao);
        ConfiguracaoLigacao ligacao(configuracao);
        int pedidos = 0;
        try {
            LigaBaseDados(ligacao, [&](ConfiguracaoLigacao &) {
                ++pedidos;
                return confirma;
            });
            // Reached only if LigaBaseDados returns normally.
            QFAIL("no error raised");
        } catch (const QrxError &erro) {
            QVERIFY2(erro.descricao().contains(configuracao), qPrintable(erro.descricao()));
            // The error text must name both the settings file and the comma-separated missing
            // keys.
            QVERIFY2(erro.descricao().contains(chaves), qPrintable(erro.descricao()));
        }
        // Confirming without fixing does not lead to a second request: the callback runs once and
        // the call then fails.
        QCOMPARE(pedidos, 1);
    }

    void semPedirDadosFalha()
    {
        QTemporaryDir pasta;
        // The settings file is never written.
        ConfiguracaoLigacao ligacao(pasta.filePath(QStringLiteral("qrxEdi.qrx")));
        // An empty callback means nothing can be asked, so the call must throw.
        QVERIFY_THROWS_EXCEPTION(QrxError, LigaBaseDados(ligacao, {}));
    }

    void valoresDoPrograma()
    {
        // The program keeps the opened connection in LigacaoBD for the whole run.
        QTemporaryDir pasta;
        QVERIFY(criaBaseEmpresa(pasta.filePath(QStringLiteral("erp.db")), {QStringLiteral("Global")}));
        // FicheiroConfiguracao and LigacaoBD are program-wide values. They are cleared at the end
        // so later tests do not see this connection.
        FicheiroConfiguracao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        escreve(FicheiroConfiguracao, "[BaseDados]\r\nMotor=SQLite\r\nBaseDados=erp.db\r\n");
        ConfiguracaoLigacao ligacao(FicheiroConfiguracao);
        // Only the connection is kept from the returned result.
        LigacaoBD = LigaBaseDados(ligacao, {}).bd;
        QCOMPARE(NomeEmpresa(*LigacaoBD), QStringLiteral("Global"));
        LigacaoBD->CloseConnection();
        LigacaoBD.reset();
        FicheiroConfiguracao.clear();
    }
};

// Runs the tests under a core application without a GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstArranque)
#include "tst_arranque.moc"
