/*
 * Runs the batch executable's export command with a --from/--to date range against a BaseVendas
 * sales fixture, then checks the exit code, both output streams and the output folder. exporta
 * expects one workbook whose name carries today's date; its row count and first heading are read
 * back by two readers, leFolha and leFolhaOpenpyxl, which must agree. falha expects no standard
 * output and no files, both for argument errors and for bad data in the database.
 */
#include "BaseVendas.h"
#include "LeitorFolha.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTest>

using namespace qrx::testes;
using namespace Qt::StringLiterals;

// `qrxedi-batch export --from D1 --to D2` run as a person runs it: a real process on a real
// settings file and SQLite database.
class TestBatchIntervalo : public QObject {
    Q_OBJECT

    struct Resultado {
        // Stays -1 on timeout or abnormal exit, so neither can pass an exit-code check.
        int saida = -1;
        // Standard output, where a successful run prints the workbook's path.
        QString normal;
        QString erros;
    };

    // Same command line a person would type: global options, the export verb, then the row's
    // arguments.
    static Resultado corre(const BaseErp &base, const QStringList &argumentos)
    {
        QProcess p;
        p.start(QStringLiteral(QRX_BATCH_EXE),
                QStringList{u"--settings"_s, base.configuracao(), u"--locale"_s, u"pt_PT"_s,
                            u"export"_s}
                    + argumentos);
        Resultado r;
        if (!p.waitForFinished(60000))
            return r;
        r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.normal = QString::fromUtf8(p.readAllStandardOutput());
        r.erros = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    static QStringList ficheiros(const BaseErp &base)
    {
        // Hidden files are listed too, so a hidden file left in the folder also breaks the
        // empty-folder checks.
        return QDir(base.saida()).entryList(QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    void exporta_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("linhas"); // of the workbook, headings included; 0: none written
        QTest::addColumn<QString>("mensagem");
        // The completion message goes to standard error, and the workbook path goes to standard
        // output.
        QTest::newRow("fiscal year")
            << QStringList{u"--from"_s, u"2024-07-01"_s, u"--to"_s, u"2025-06-30"_s} << 5
            << u"Exportação concluida !\n"_s;
        // A one-day range whose end counts as the whole day: 2 rows, the heading row and one sale.
        QTest::newRow("option=value form, last day whole")
            << QStringList{u"--from=2025-06-30"_s, u"--to=2025-06-30"_s} << 2
            << u"Exportação concluida !\n"_s;
        // An empty range still exits 0; it writes nothing and says so on stderr.
        QTest::newRow("no lines")
            << QStringList{u"--from"_s, u"2024-08-01"_s, u"--to"_s, u"2024-08-31"_s} << 0
            << u"Não há vendas a exportar de 2024-08-01 a 2024-08-31; nenhum ficheiro foi escrito.\n"_s;
    }

    void exporta()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, linhas);
        QFETCH(QString, mensagem);
        BaseVendas base;
        const Resultado r = corre(base, argumentos);
        QCOMPARE(r.erros, mensagem);
        QCOMPARE(r.saida, 0);
        if (linhas == 0) {
            QCOMPARE(r.normal, QString());
            QCOMPARE(ficheiros(base), QStringList());
            return;
        }
        // The name is exp_ followed by the current date as eight digits and .xlsx, so it is built
        // here the same way.
        const QString nome = u"exp_"_s + QDate::currentDate().toString(u"yyyyMMdd"_s) + u".xlsx"_s;
        const QString caminho = QDir(base.saida()).filePath(nome);
        // stdout holds the path with native separators and one newline.
        QCOMPARE(r.normal, QDir::toNativeSeparators(caminho) + u'\n');
        QCOMPARE(ficheiros(base), QStringList{nome});
        const FolhaLida folha = leFolha(caminho);
        QCOMPARE(folha.erro, QString());
        QCOMPARE(folha.linhas.size(), linhas);
        QCOMPARE(folha.linhas.first().first(), u"s:CALDAY"_s);
        // A second, independent reader must see exactly the same cells as leFolha.
        const FolhaLida outra = leFolhaOpenpyxl(caminho);
        QCOMPARE(outra.erro, QString());
        QCOMPARE(outra.linhas, folha.linhas);
    }

    void falha_data()
    {
        // Type 11 is the export type most rows use; type 7 has no date-range export and is refused
        // with exit 2.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("dados");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("mensagem");
        const QStringList ano{u"--from"_s, u"2024-07-01"_s, u"--to"_s, u"2025-06-30"_s};
        QTest::newRow("no --to") << 11 << QStringList() << QStringList{u"--from"_s, u"2024-07-01"_s}
                                 << 2 << u"--to"_s;
        QTest::newRow("--from after --to")
            << 11 << QStringList()
            << QStringList{u"--from"_s, u"2025-07-01"_s, u"--to"_s, u"2025-06-30"_s} << 2
            << u"posterior"_s;
        QTest::newRow("bad date") << 11 << QStringList()
                                  << QStringList{u"--from"_s, u"2024-02-30"_s, u"--to"_s,
                                                 u"2025-06-30"_s}
                                  << 2 << u"--from precisa de uma data"_s;
        QTest::newRow("unknown option")
            << 11 << QStringList() << ano + QStringList{u"--include-sent"_s} << 2
            << u"--include-sent"_s;
        QTest::newRow("type without a range")
            << 7 << QStringList() << ano << 2 << u"tipo de exportação 7"_s;
        // The extra rows add an article whose factor is not a number and an in-range invoice with
        // one line of it. The run exits 1, and its message names the article, the column and the
        // bad value.
        QTest::newRow("article whose factor is no number")
            << 11
            << QStringList{BaseVendas::artigo(u"B1"_s, u"'1'"_s, u"'abc'"_s),
                           BaseVendas::cabecalho(u"FT"_s, 50, 2025, u"2025-02-03 09:00:00"_s,
                                                 u"'7', 1, 1, 2, 1"_s),
                           BaseVendas::linha(u"FT"_s, 50, 2025, u"1, 1, 'B1', 1, 1, 23"_s)}
            << ano << 1 << u"artigo \"B1\" (CLART.CL08 = \"abc\")"_s;
    }

    void falha()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, dados);
        QFETCH(QStringList, argumentos);
        QFETCH(int, saida);
        QFETCH(QString, mensagem);
        // The fixture is built with the row's extra SQL first, then its settings are rewritten for
        // the row's type before the run.
        BaseVendas base(dados);
        base.escreveConfiguracao(tipo);
        const Resultado r = corre(base, argumentos);
        QCOMPARE(r.saida, saida);
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        QCOMPARE(r.normal, QString());
        QCOMPARE(ficheiros(base), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestBatchIntervalo)
#include "test_batch_intervalo.moc"
