/*
 * Runs the batch executable as a child process against a fresh BaseEDI or BaseRorovuzo fixture,
 * then checks its exit code, its standard error text and the files left in the fixture's output
 * folder. Each slot builds its own fixture and calls corre, which puts --settings, --locale pt_PT
 * and the export verb ahead of the row's arguments. Data-driven slots pair a _data table with a
 * body that fetches the columns by name. Written files are compared byte for byte with golden
 * files under QRX_GOLDEN_EDI, either whole or as a slice of their records.
 */
#include "BaseEDI.h"
#include "BaseRorovuzo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using qrx::testes::BaseEDI;
using qrx::testes::BaseRorovuzo;

// `qrxedi-batch export --doc-type ...` run as a person runs it: a real process on a real
// settings file and SQLite database.
class TestBatchExport : public QObject {
    Q_OBJECT

    struct Resultado {
        // Stays -1 when the process does not finish in time or does not exit normally, so a hang
        // or crash can never pass a comparison against 0, 1 or 2.
        int saida = -1;
        // Standard error decoded as UTF-8; these tests never read standard output.
        QString erros;
    };

    // Convenience overload that uses the fixture's own settings file.
    static Resultado corre(const BaseEDI &base, const QStringList &argumentos)
    {
        return corre(base.configuracao(), argumentos);
    }

    // Takes a settings path directly, so a test can pass the path returned by a fixture's
    // escreveConfiguracao. The global options come before the export verb and the row's arguments
    // follow it, e.g. {"--doc-type","FT"} gives --settings <path> --locale pt_PT export --doc-type
    // FT.
    static Resultado corre(const QString &configuracao, const QStringList &argumentos)
    {
        QProcess p;
        p.start(QStringLiteral(QRX_BATCH_EXE),
                QStringList{QStringLiteral("--settings"), configuracao, QStringLiteral("--locale"),
                            QStringLiteral("pt_PT"), QStringLiteral("export")}
                    + argumentos);
        Resultado r;
        // Waits up to 60 seconds; on timeout the default Resultado (saida -1, empty erros) comes
        // back, and it fails every exit-code check.
        if (!p.waitForFinished(60000))
            return r;
        // A crash is not a NormalExit and is mapped to -1 instead of whatever exitCode reports.
        r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.erros = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Only plain files are listed, so a directory planted in the output folder is not counted; the
    // QDir's default name sort keeps list comparisons in a fixed order.
    static QStringList ficheiros(const BaseEDI &base) { return QDir(base.saida()).entryList(QDir::Files); }

private Q_SLOTS:
    // Each row gives the arguments after export, the exact list of files expected and the exact
    // standard error text, and every row expects exit 0. Series 1 of 2024 yields one invoice file.
    // Each filter row either keeps that file or narrows the selection to nothing, e.g. --numbers
    // 78:80 and --customers C002:C003 both leave zero files yet still exit 0 with empty stderr.
    void selecao_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QString>("mensagem");
        const QStringList base{QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                               QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")};
        const QStringList fatura{QStringLiteral("INV00000077.txt")};
        // No filter options, so every number, date and customer passes.
        QTest::newRow("filters off, whole customer range") << base << fatura << QString();
        // The same selection written as --option=value must parse to the same result.
        QTest::newRow("option=value form")
            << QStringList{QStringLiteral("--doc-type=FT"), QStringLiteral("--series=1"), QStringLiteral("--year=2024")}
            << fatura << QString();
        QTest::newRow("numbers") << base + QStringList{QStringLiteral("--numbers"), QStringLiteral("78:80")}
                                 << QStringList() << QString();
        // A range whose start and end are the same day must still include the documents dated that
        // day.
        QTest::newRow("dates, one day") << base + QStringList{QStringLiteral("--dates"), QStringLiteral("2024-03-05:2024-03-05")}
                                        << fatura << QString();
        QTest::newRow("dates to the last day") << base
                + QStringList{QStringLiteral("--dates"), QStringLiteral("2024-01-01:9999-12-31")}
                                               << fatura << QString();
        QTest::newRow("customers") << base + QStringList{QStringLiteral("--customers"), QStringLiteral("C002:C003")}
                                   << QStringList() << QString();
        // Series 9 has no documents, and that is not a failure: exit 0, no file, and the message
        // on standard error.
        QTest::newRow("no documents")
            << QStringList{QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                           QStringLiteral("9"), QStringLiteral("--year"), QStringLiteral("2024")}
            << QStringList() << QStringLiteral("Não existem documentos para processar\n");
    }

    // Checks the message first, so a failing run shows its stderr in the mismatch, then the exit
    // code and the file list. Every row that expects a file expects the same single invoice, so
    // comparing esperados.first() with the one golden file covers all of them.
    void selecao()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, esperados);
        QFETCH(QString, mensagem);
        BaseEDI base;
        const Resultado r = corre(base, argumentos);
        QCOMPARE(r.erros, mensagem);
        QCOMPARE(r.saida, 0);
        QCOMPARE(ficheiros(base), esperados);
        // Rows that expect no file skip the content check, because opening a missing file would
        // fail.
        if (!esperados.isEmpty()) {
            QFile feito(QDir(base.saida()).filePath(esperados.first()));
            QFile modelo(QStringLiteral(QRX_GOLDEN_EDI "/edi_ff_factura.txt"));
            QVERIFY(feito.open(QIODevice::ReadOnly) && modelo.open(QIODevice::ReadOnly));
            QCOMPARE(feito.readAll(), modelo.readAll());
        }
    }

    // The parts-invoice types write one file for the run; a document whose header cannot be
    // written is reported, left out, and the run goes on to exit 1.
    void ficheiroDePecas_data()
    {
        // tipo is the export type written into the settings by escreveConfiguracao. primeiro and
        // quantos select a slice of the golden file's newline-split records, e.g. 4 and 2 take
        // records 4 and 5, counting from zero.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("saida");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("primeiro"); // the records of the golden file expected
        QTest::addColumn<int>("quantos");
        const QStringList notas{QStringLiteral("--doc-type"), QStringLiteral("NC"), QStringLiteral("--series"),
                                QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")};
        QTest::newRow("1 credit note") << 1 << notas << 0 << QStringList() << "vaziveru_lote1.txt" << 4 << 2;
        // Types 2 and 13 share a golden file and the same slice, so both must write identical
        // records for the credit notes.
        QTest::newRow("2 credit note") << 2 << notas << 0 << QStringList() << "loja_lote.txt" << 5 << 2;
        QTest::newRow("13 credit note") << 13 << notas << 0 << QStringList() << "loja_lote.txt" << 5 << 2;
        // Numbers 1:2 select two invoices. stderr carries the failing document's error line and
        // then a closing line, the exit is 1, and the file holds the five records starting at
        // record 0 of the golden file.
        QTest::newRow("13 invoices, one without its header")
            << 13
            << QStringList{QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                           QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024"),
                           QStringLiteral("--numbers"), QStringLiteral("1:2")}
            << 1
            << QStringList{QStringLiteral("Erro 94 (Invalid use of Null) Na função ProcessaHeader do Módulo "
                                          "de classe Edi_RorovuzoLoja"),
                           QStringLiteral("houve erro")}
            << "loja_lote.txt" << 0 << 5;
    }

    // Unlike selecao, stderr is split into non-empty lines, so both the order and the count of the
    // messages are checked.
    void ficheiroDePecas()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, argumentos);
        QFETCH(int, saida);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, golden);
        QFETCH(int, primeiro);
        QFETCH(int, quantos);
        BaseRorovuzo base;
        const Resultado r = corre(base.escreveConfiguracao(tipo), argumentos);
        QCOMPARE(r.erros.split(u'\n', Qt::SkipEmptyParts), mensagens);
        QCOMPARE(r.saida, saida);
        // Exactly one file with a fixed name is written for the run, whatever the number of
        // documents.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files), QStringList{QStringLiteral("VAVEVOZERUDOR.TXT")});
        QFile feito(QDir(base.saida()).filePath(QStringLiteral("VAVEVOZERUDOR.TXT")));
        QFile modelo(QStringLiteral(QRX_GOLDEN_EDI "/") + golden);
        QVERIFY(feito.open(QIODevice::ReadOnly) && modelo.open(QIODevice::ReadOnly));
        // Splitting on newline and taking mid(primeiro, quantos) picks whole records; rejoining
        // them with newline plus a final newline rebuilds the expected file, e.g. primeiro 0 and
        // quantos 5 expect records 0 to 4, each ending in a newline.
        const QList<QByteArray> registos = modelo.readAll().split('\n').mid(primeiro, quantos);
        QCOMPARE(feito.readAll(), registos.join('\n') + '\n');
    }

    // Each row is a usage error. The body expects exit 2, the row's text somewhere in stderr, and
    // no file. The text is mostly just the option at fault, so the rest of the wording can change
    // without breaking the test.
    void utilizacao_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        const QStringList semAno{QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                                 QStringLiteral("1")};
        const QStringList base = semAno + QStringList{QStringLiteral("--year"), QStringLiteral("2024")};
        QTest::newRow("no year") << semAno << QStringLiteral("--year");
        QTest::newRow("no doc type") << QStringList{QStringLiteral("--series"), QStringLiteral("1")}
                                     << QStringLiteral("--doc-type");
        // A series that is not an integer is refused.
        QTest::newRow("series not a number") << QStringList{QStringLiteral("--doc-type"), QStringLiteral("FT"),
                                                            QStringLiteral("--series"), QStringLiteral("um"),
                                                            QStringLiteral("--year"), QStringLiteral("2024")}
                                             << QStringLiteral("--series");
        // --numbers needs a from:to pair; a single number is refused.
        QTest::newRow("numbers without range") << base + QStringList{QStringLiteral("--numbers"), QStringLiteral("5")}
                                               << QStringLiteral("--numbers");
        // Month 13 makes the first date invalid.
        QTest::newRow("bad date") << base + QStringList{QStringLiteral("--dates"), QStringLiteral("2024-13-01:2024-12-31")}
                                  << QStringLiteral("--dates");
        QTest::newRow("unknown option") << base + QStringList{QStringLiteral("--ontem"), QStringLiteral("1")}
                                        << QStringLiteral("--ontem");
        // Here the message names the document type instead of an option.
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
        QCOMPARE(r.saida, 2);
        // On failure, QVERIFY2 prints the whole stderr, which shows the actual message when the
        // wording has changed.
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        // A usage error must stop the run before any document is written.
        QVERIFY(ficheiros(base).isEmpty());
    }

    // With settings written for export type 4, the FT export is a usage error (exit 2), its
    // message names the type, and nothing is written.
    void tipoDeExportacaoDeOutraJanela()
    {
        BaseEDI base;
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
        // A directory takes the invoice's file name, so writing that document's file fails; mkdir
        // failing would mean the setup itself is broken.
        QVERIFY(QDir(base.saida()).mkdir(QStringLiteral("INV00000077.txt")));
        const Resultado r = corre(base, {QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                                         QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")});
        QCOMPARE(r.saida, 1);
        const QStringList linhas = r.erros.split(u'\n', Qt::SkipEmptyParts);
        // Exactly two lines in this order: the document's error and the run's closing line.
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas.at(0).startsWith(QStringLiteral("Erro:75 ")), qPrintable(linhas.at(0)));
        QCOMPARE(linhas.at(1), QStringLiteral("houve erro"));
    }

    // A 2 MB EAN is cut to its field's 20 characters, as the format says, with a warning that
    // names the setting; the run still writes and exits 0.
    void eanLongoCortadoComAviso()
    {
        BaseEDI base;
        // 13 digits followed by 2 MiB of '7' (2,097,152 bytes), so the value is 2,097,165
        // characters long and its first 20 are the 13 digits plus seven '7'.
        const QByteArray ean = QByteArray("5601234000009") + QByteArray(2 * 1024 * 1024, '7');
        {
            // Inside a block, so f is destroyed, flushing and closing the rewritten settings,
            // before corre starts the process.
            QFile f(base.configuracao());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray texto = f.readAll();
            // Replaces the fixture's EAN entry in the raw settings bytes. Without that exact text
            // the file would be rewritten unchanged and the warning check below would fail.
            texto.replace(QByteArray("EAN=5601234000009"), QByteArray("EAN=").append(ean));
            f.close();
            // Reopened with Truncate so the new, longer text replaces the whole file.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texto);
        }
        const Resultado r =
            corre(base,
                  {QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                   QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")});
        QCOMPARE(r.saida, 0);
        // The warning is the only stderr output and must match exactly: the settings path, the
        // full length from ean.size() and the 20 kept characters in quotes.
        QCOMPARE(r.erros,
                 QStringLiteral(
                     "A chave EAN da secção Configuracao do ficheiro de configuração %1 tem %2 "
                     "caracteres, mas o campo dos ficheiros só leva 20: fica \"%3\".\n")
                     .arg(base.configuracao(), QString::number(ean.size()),
                          QString::fromLatin1(ean.left(20))));
        QFile feito(QDir(base.saida()).filePath(QStringLiteral("INV00000077.txt")));
        QVERIFY(feito.open(QIODevice::ReadOnly));
        // The 20 characters at offset 45 of the first written line are where the cut EAN must
        // appear.
        QCOMPARE(feito.readLine().mid(45, 20), ean.left(20));
    }

    // Dropping a table the export reads turns the document's query into a database error. The run
    // then exits 1, prints one stderr line naming the document by type, number, series and year,
    // and leaves no file.
    void erroDaBaseDeDadosDaSaida1()
    {
        BaseEDI base;
        base.executa({QStringLiteral("DROP TABLE VLMEDIDA")});
        const Resultado r = corre(base, {QStringLiteral("--doc-type"), QStringLiteral("FT"), QStringLiteral("--series"),
                                         QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024")});
        QCOMPARE(r.saida, 1);
        QVERIFY2(r.erros.contains(QStringLiteral("documento FT n.º 77, série 1, ano 2024")), qPrintable(r.erros));
        // Exactly one newline means a single message line.
        QCOMPARE(r.erros.count(u'\n'), 1);
        QVERIFY(ficheiros(base).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBatchExport)
#include "test_batch_export.moc"
