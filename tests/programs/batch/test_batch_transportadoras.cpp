/*
 * Tests the batch exporter for road carriers by running the real executable as a child process,
 * with the fixture's settings file and a Portuguese locale. Each test writes a carrier type's
 * settings, then runs `list` or `export` for a fixed day. It checks the exit code, the stdout and
 * stderr lines, the files left under the fixture's folder and the CL20 marks in the SQLite
 * database. `corre` launches the runs, `ficheiros` lists the output with time stamps masked,
 * `apagaFicheiros` clears the output folders between runs, and `marcas` reads the sent marks.
 */
#include "BaseTransportadoras.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using qrx::testes::BaseTransportadoras;

// `qrxedi-batch list --date` and `export --date` of the road carriers run as a person runs
// them: a real process on the fixture's settings file and SQLite database.
class TestBatchTransportadoras : public QObject {
    Q_OBJECT

    struct Resultado {
        // Stays -1 when the run times out or crashes, so any check for exit 0 or 1 fails instead
        // of passing by accident.
        int saida = -1;
        QStringList linhas;
        QStringList erros;
    };

    static Resultado corre(const BaseTransportadoras &base, const QStringList &argumentos)
    {
        QProcess p;
        // The settings file and locale always come first, and the caller's arguments follow them.
        p.start(QStringLiteral(QRX_BATCH_EXE),
                QStringList{QStringLiteral("--settings"), base.configuracao(),
                            QStringLiteral("--locale"), QStringLiteral("pt_PT")}
                    + argumentos);
        Resultado r;
        // After 60 s the run counts as failed: the result keeps exit -1 and no output, so the test
        // fails rather than waiting for ever.
        if (!p.waitForFinished(60000))
            return r;
        // A crash gives -1 rather than a leftover exit code.
        r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // SkipEmptyParts drops the empty piece after the final newline, so "a\nb\n" gives two
        // lines and line counts can match file counts.
        r.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        r.erros = QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        return r;
    }

    // Files under the fixture's folder, relative to it, with the run's time stamp as "*".
    static QStringList ficheiros(const BaseTransportadoras &base)
    {
        // The lookahead masks only the 14 digits just before ".txt", so
        // "saida/CTM_20240311120000.txt" becomes "saida/CTM_*.txt" and matches the data rows
        // whatever the run's time.
        static const QRegularExpression momento(QStringLiteral("\\d{14}(?=\\.txt$)"));
        QStringList lista;
        QDirIterator it(base.pasta(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = QDir(base.pasta()).relativeFilePath(it.next());
            // The database and settings file are left out, so only what the run wrote is listed;
            // QDir::Hidden also lists hidden leftovers.
            if (caminho != QLatin1String("erp.db") && caminho != QLatin1String("qrxEdi.qrx"))
                lista.append(QString(caminho).replace(momento, QStringLiteral("*")));
        }
        // Sorted so the listing compares equal to the data rows, which are given in sorted order.
        lista.sort();
        return lista;
    }

    static void apagaFicheiros(const BaseTransportadoras &base)
    {
        // Clears only the top level of the three output folders; the database keeps its marks for
        // the next run.
        for (const QString &pasta : {base.saida(), base.armazem1(), base.armazem2()}) {
            for (const QString &f : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(QDir(pasta).filePath(f));
        }
    }

    // "FT/1/20/2024=<CL20>" for every CLDOCGC row with a mark.
    static QStringList marcas(const BaseTransportadoras &base)
    {
        QStringList lista;
        {
            // The inner block ends `db` and `q` before removeDatabase, because Qt warns and keeps
            // the connection while handles to it are still alive.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("marcas"));
            db.setDatabaseName(base.ficheiro());
            db.open();
            // `CL20 > ''` selects only non-empty, non-null marks. The fixed ORDER BY lets
            // falhaSai1 compare two unsorted reads.
            QSqlQuery q(
                QStringLiteral("SELECT TIPODOC, SERIE, NDOC, ANO, CL20 FROM CLDOCGC WHERE CL20 > ''"
                               " ORDER BY TIPODOC, NDOC"),
                db);
            while (q.next())
                lista.append(QStringLiteral("%1/%2/%3/%4=%5")
                                 .arg(q.value(0).toString(), q.value(1).toString(),
                                      q.value(2).toString(), q.value(3).toString(),
                                      q.value(4).toString()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("marcas"));
        return lista;
    }

    // Same dd-MM-yyyy form as the mark the exporter writes, so expected marks can be built as
    // "doc=" + today.
    static QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")); }

private Q_SLOTS:
    // The day's candidates, tab-separated under a header of field names.
    void lista_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QStringList>("referencias"); // the document code column of each row
        // References are listed in the order the program prints the rows; `--include-sent` adds
        // FT/1/6/2024, which is already marked.
        QTest::newRow("8") << 8 << QStringList() << "Codigo\tContribuinte\tNOME"
                           << QStringList{"GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"};
        QTest::newRow("8 --include-sent")
            << 8 << QStringList{"--include-sent"} << "Codigo\tContribuinte\tNOME"
            << QStringList{"FT/1/6/2024", "GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"};
        QTest::newRow("6") << 6 << QStringList() << "A\tB\tC\tD"
                           << QStringList{"FT/1/11/2024", "FT/2/12/2024", "GT/1/13/2024"};
        QTest::newRow("12") << 12 << QStringList() << "NR_Conta\tGUIA\tNR_EXTERNO"
                            << QStringList{"FT/1/20/2024", "FR/1/21/2024"};
    }

    void lista()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, opcoes);
        QFETCH(QString, cabecalho);
        QFETCH(QStringList, referencias);
        BaseTransportadoras base;
        base.escreveDefinicoes(tipo);
        const Resultado r = corre(base, QStringList{"list", "--date", "2024-03-11"} + opcoes);
        QCOMPARE(r.erros, QStringList());
        QCOMPARE(r.saida, 0);
        // One header line plus one line per candidate document.
        QCOMPARE(r.linhas.size(), referencias.size() + 1);
        QVERIFY2(r.linhas.first().startsWith(cabecalho), qPrintable(r.linhas.first()));
        for (qsizetype i = 0; i < referencias.size(); ++i)
            QVERIFY2(r.linhas.at(i + 1).contains(u'\t' + referencias.at(i) + u'\t'),
                     qPrintable(r.linhas.at(i + 1)));
        // Listing must write no file.
        QCOMPARE(ficheiros(base), QStringList());
    }

    // Export, then export again: the second run finds nothing left to send unless asked for
    // documents already sent, which it sends again. Files go to stdout, the closing box to
    // stderr.
    void exportaEMarca_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("10") << 10 << QStringList{"saida/CTM_*.txt"}
                            << QStringList{"FT/1/1/2024", "FT/2/2/2024"}
                            << "Foi criado o ficheiro ";
        QTest::newRow("6") << 6 << QStringList{"armazem1/CARF_*.txt", "armazem2/CARF_*.txt"}
                           << QStringList{"FT/1/11/2024", "FT/2/12/2024", "GT/1/13/2024"}
                           << "Foram criados os ficheiros: ";
        QTest::newRow("12") << 12 << QStringList{"saida/DEST.txt", "saida/EDITT0456*.txt"}
                            << QStringList{"FR/1/21/2024", "FT/1/20/2024"}
                            << "Forami criados o ficheiros ";
    }

    void exportaEMarca()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, esperados);
        QFETCH(QStringList, marcados);
        QFETCH(QString, mensagem);
        BaseTransportadoras base;
        base.escreveDefinicoes(tipo);
        const QStringList antes = marcas(base);
        const QStringList dia{"export", "--date", "2024-03-11"};

        Resultado r = corre(base, dia);
        QCOMPARE(r.saida, 0);
        QCOMPARE(ficheiros(base), esperados);
        QCOMPARE(r.linhas.size(), esperados.size());
        // Each stdout line is the path of a file that now exists.
        for (const QString &linha : r.linhas)
            QVERIFY2(QFile::exists(linha), qPrintable(linha));
        QCOMPARE(r.erros.size(), 1);
        QVERIFY2(r.erros.first().startsWith(mensagem), qPrintable(r.erros.first()));
        // Expected marks are the earlier ones plus each exported document marked with today's
        // date.
        QStringList depois = antes;
        for (const QString &d : marcados)
            depois.append(d + u'=' + hoje());
        depois.sort();
        QStringList gravadas = marcas(base);
        gravadas.sort();
        QCOMPARE(gravadas, depois);

        // The files are removed so that the second run's "nothing to send" shows as an empty
        // folder.
        apagaFicheiros(base);
        r = corre(base, dia);
        QCOMPARE(r.saida, 0);
        QCOMPARE(r.erros, QStringList());
        QCOMPARE(ficheiros(base), QStringList());

        // Asks to send the last marked document again, even though it is already sent.
        r = corre(base, dia + QStringList{"--include-sent", "--doc", marcados.last()});
        QCOMPARE(r.saida, 0);
        // For type 6 the single resent document gives one file; the other types give as many files
        // as the first run.
        QCOMPARE(r.linhas.size(), tipo == 6 ? 1 : esperados.size());
        QStringList reenviadas = marcas(base);
        reenviadas.sort();
        // Marks are unchanged, because the resend writes the same day's date.
        QCOMPARE(reenviadas, gravadas);
    }

    // A document that cannot be written ends the run: exit 1, the box names the document and
    // the column, no file, no mark.
    void falhaSai1()
    {
        BaseTransportadoras base;
        base.escreveDefinicoes(12);
        const QStringList antes = marcas(base);
        // On this day there is a document whose column 54 cannot be formatted.
        const Resultado r = corre(base, {"export", "--date", "2024-03-13"});
        QCOMPARE(r.saida, 1);
        QCOMPARE(r.linhas, QStringList());
        QCOMPARE(r.erros.size(), 1);
        QVERIFY2(r.erros.first().contains(
                     QStringLiteral("coluna 54 (Tipo_Servico) do documento FT n.º 24")),
                 qPrintable(r.erros.first()));
        QVERIFY2(r.erros.first().endsWith(
                     QStringLiteral("Na função FormataNumero do cl_TorresTir - Coluna 54")),
                 qPrintable(r.erros.first()));
        QCOMPARE(ficheiros(base), QStringList());
        // Compared unsorted, since both reads use the same ORDER BY.
        QCOMPARE(marcas(base), antes);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBatchTransportadoras)
#include "test_batch_transportadoras.moc"
