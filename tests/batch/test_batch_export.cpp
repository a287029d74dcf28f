/*
 * Runs the batch program as a separate process on a fresh BaseEDI fixture, with its own settings
 * file, database and output folder for each test. Each test checks the exit code, the standard
 * error text and the files left in the output folder. selecao covers accepted arguments and
 * expects exit 0, matching one golden file when a document is exported. utilizacao and the type-4
 * test expect exit 2 with nothing written. The last two tests expect exit 1 for a document that
 * cannot be written and for a database error.
 */
#include "BaseEDI.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using qrx::testes::BaseEDI;

// `qrxedi-batch export --doc-type ...` run as a person runs it: a real process on a real
// settings file and SQLite database.
class TestBatchExport : public QObject {
    Q_OBJECT

    struct Resultado {
        // Stays -1 when the process does not finish in time or does not exit normally, so tests
        // comparing it to 0, 1 or 2 fail.
        int saida = -1;
        QString erros;
    };

    static Resultado corre(const BaseEDI &base, const QStringList &argumentos)
    {
        QProcess p;
        // Settings and locale come before the export command, then the row's arguments; the pt_PT
        // locale is what lets the messages below be matched in Portuguese.
        p.start(QStringLiteral(QRX_BATCH_EXE),
                QStringList{QStringLiteral("--settings"), base.configuracao(), QStringLiteral("--locale"),
                            QStringLiteral("pt_PT"), QStringLiteral("export")}
                    + argumentos);
        Resultado r;
        // Waits up to 60 seconds; on timeout the result has exit -1 and empty errors.
        if (!p.waitForFinished(60000))
            return r;
        r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.erros = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Lists files only, so a folder created in the output folder is not counted.
    static QStringList ficheiros(const BaseEDI &base) { return QDir(base.saida()).entryList(QDir::Files); }

private Q_SLOTS:
    void selecao_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QString>("mensagem");
        // Selects FT documents of series 1 and year 2024; in the fixture this matches invoice 77,
        // written as INV00000077.txt.
        const QStringList base{QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                               QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")};
        const QStringList fatura{QStringLiteral("INV00000077.txt")};
        QTest::newRow("filters off, whole customer range") << base << fatura << QString();
        QTest::newRow("option=value form")
            << QStringList{QStringLiteral("--doc-type=FT"), QStringLiteral("--series=1"), QStringLiteral("--year=2024")}
            << fatura << QString();
        // A number range of 78 to 80 leaves out document 77, so nothing is written and nothing is
        // reported.
        QTest::newRow("numbers") << base + QStringList{QStringLiteral("--numbers"), QStringLiteral("78:80")}
                                 << QStringList() << QString();
        // A one-day range that still yields the invoice, so document 77's date falls on that day.
        QTest::newRow("dates, one day") << base + QStringList{QStringLiteral("--dates"), QStringLiteral("2024-03-05:2024-03-05")}
                                        << fatura << QString();
        // Leaves out the invoice's customer, so nothing is written.
        QTest::newRow("customers") << base + QStringList{QStringLiteral("--customers"), QStringLiteral("C002:C003")}
                                   << QStringList() << QString();
        // An empty selection still exits 0, with this exact line on standard error.
        QTest::newRow("no documents")
            << QStringList{QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                           QStringLiteral("9"), QStringLiteral("--year"), QStringLiteral("2024")}
            << QStringList() << QStringLiteral("Não existem documentos para processar\n");
    }

    void selecao()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, esperados);
        QFETCH(QString, mensagem);
        BaseEDI base;
        const Resultado r = corre(base, argumentos);
        // Compared exactly, so any extra output on standard error in a successful run fails the
        // row.
        QCOMPARE(r.erros, mensagem);
        QCOMPARE(r.saida, 0);
        QCOMPARE(ficheiros(base), esperados);
        if (!esperados.isEmpty()) {
            QFile feito(QDir(base.saida()).filePath(esperados.first()));
            // The output must match the golden file byte for byte, line endings included.
            QFile modelo(QStringLiteral(QRX_GOLDEN_EDI "/edi_ff_factura.txt"));
            QVERIFY(feito.open(QIODevice::ReadOnly) && modelo.open(QIODevice::ReadOnly));
            QCOMPARE(feito.readAll(), modelo.readAll());
        }
    }

    void utilizacao_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        const QStringList semAno{QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                                 QStringLiteral("1")};
        const QStringList base = semAno + QStringList{QStringLiteral("--year"), QStringLiteral("2024")};
        // Each row gives text that the error output must contain, usually the offending option.
        QTest::newRow("no year") << semAno << QStringLiteral("--year");
        QTest::newRow("no doc type") << QStringList{QStringLiteral("--series"), QStringLiteral("1")}
                                     << QStringLiteral("--doc-type");
        QTest::newRow("series not a number") << QStringList{QStringLiteral("--doc-type"), QStringLiteral("FT"),
                                                            QStringLiteral("--series"), QStringLiteral("um"),
                                                            QStringLiteral("--year"), QStringLiteral("2024")}
                                             << QStringLiteral("--series");
        QTest::newRow("numbers without range") << base + QStringList{QStringLiteral("--numbers"), QStringLiteral("5")}
                                               << QStringLiteral("--numbers");
        QTest::newRow("bad date") << base + QStringList{QStringLiteral("--dates"), QStringLiteral("2024-13-01:2024-12-31")}
                                  << QStringLiteral("--dates");
        QTest::newRow("unknown option") << base + QStringList{QStringLiteral("--ontem"), QStringLiteral("1")}
                                        << QStringLiteral("--ontem");
        // Type FX must be refused with a usage error and exit 2, not skipped.
        QTest::newRow("type with NATCONTA 0")
            << QStringList{QStringLiteral("--doc-type"), QStringLiteral("FX"), QStringLiteral("--series"),
                           QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")}
            << QStringLiteral("FX não pode ser exportado");
    }

    void utilizacao()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        BaseEDI base;
        const Resultado r = corre(base, argumentos);
        // Usage errors must end with 2 and leave the output folder empty.
        QCOMPARE(r.saida, 2);
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        QVERIFY(ficheiros(base).isEmpty());
    }

    void tipoDeExportacaoDeOutraJanela()
    {
        BaseEDI base;
        // Type 4 is day-based in the table and lacks the selection command, so an export by
        // document type must be refused, naming that type.
        base.escreveConfiguracao(4);
        const Resultado r = corre(base, {QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                                         QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")});
        QCOMPARE(r.saida, 2);
        QVERIFY2(r.erros.contains(QStringLiteral("tipo de exportação 4")), qPrintable(r.erros));
        QVERIFY(ficheiros(base).isEmpty());
    }

    void documentoFalhadoDaSaida1()
    {
        BaseEDI base;
        // A folder with the invoice's file name makes writing that file fail, while ficheiros
        // still sees no file.
        QVERIFY(QDir(base.saida()).mkdir(QStringLiteral("INV00000077.txt")));
        const Resultado r = corre(base, {QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                                         QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")});
        QCOMPARE(r.saida, 1);
        const QStringList linhas = r.erros.split(u'\n', Qt::SkipEmptyParts);
        // One line for the failed document, starting with its error code, then the closing summary
        // line.
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas.at(0).startsWith(QStringLiteral("Erro:75 ")), qPrintable(linhas.at(0)));
        QCOMPARE(linhas.at(1), QStringLiteral("houve erro"));
    }

    void erroDaBaseDeDadosDaSaida1()
    {
        BaseEDI base;
        // Removing a table the document needs makes reading it fail, so the error must name the
        // document FT 77 of series 1, 2024.
        base.executa({QStringLiteral("DROP TABLE VLMEDIDA")});
        const Resultado r = corre(base, {QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                                         QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")});
        QCOMPARE(r.saida, 1);
        QVERIFY2(r.erros.contains(QStringLiteral("documento FT n.º 77, série 1, ano 2024")), qPrintable(r.erros));
        // Exactly one newline, so the database error is reported once and no summary line follows.
        QCOMPARE(r.erros.count(u'\n'), 1);
        QVERIFY(ficheiros(base).isEmpty());
    }
};

// Runs without a GUI application; the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_GUILESS_MAIN(TestBatchExport)
#include "test_batch_export.moc"
