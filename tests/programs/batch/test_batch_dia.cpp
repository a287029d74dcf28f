/*
 * Runs qrxedi-batch list and export with --date against a fresh BaseCTT fixture in each test,
 * which supplies a settings file, an SQLite file and an output folder, with the locale forced to
 * pt_PT. The list output is parsed back as a tab-separated table and its document keys are
 * compared in the program's order. An export is judged by the single Ctt_ file it writes, its CRLF
 * line count, the path printed on standard output, and the CL20 marks read back from CLDOCGC. A
 * refused run must leave the output folder empty and the marks as they were.
 */
#include "BaseCTT.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using qrx::testes::BaseCTT;

// `qrxedi-batch list --date` and `export --date` run as a person runs them: a real process on
// a real settings file and SQLite database of export type 7.
class TestBatchDia : public QObject {
    Q_OBJECT

    struct Resultado {
        // Stays -1 when the process times out or crashes.
        int saida = -1;
        QString saidaPadrao;
        QString erros;
    };

    // Every run gets --settings and --locale pt_PT ahead of the test's arguments, so the result
    // does not depend on the machine's locale. The process handling is the same as in test_batch.
    static Resultado corre(const BaseCTT &base, const QStringList &argumentos)
    {
        QProcess p;
        p.start(QStringLiteral(QRX_BATCH_EXE),
                QStringList{QStringLiteral("--settings"), base.configuracao(), QStringLiteral("--locale"),
                            QStringLiteral("pt_PT")}
                    + argumentos);
        Resultado r;
        if (!p.waitForFinished(60000))
            return r;
        r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.saidaPadrao = QString::fromUtf8(p.readAllStandardOutput());
        r.erros = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The tab-separated list read back: the header, then one map per row.
    static QList<QHash<QString, QString>> leLista(const QString &texto, QStringList &cabecalho)
    {
        QStringList linhas = texto.split(u'\n');
        // Drops the empty element that the final newline leaves, so it is not read as a row.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        // With empty text the header becomes a single empty name and the list stays empty.
        cabecalho = linhas.value(0).split(u'\t');
        QList<QHash<QString, QString>> lista;
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QStringList valores = linhas.at(i).split(u'\t');
            // A row whose field count differs from the header's makes the whole list empty. The
            // key comparison then fails instead of reading shifted columns.
            if (valores.size() != cabecalho.size())
                return {};
            QHash<QString, QString> linha;
            for (qsizetype c = 0; c < valores.size(); ++c) {
                QString v = valores.at(c);
                // Undoes the program's escapes for tab, newline, carriage return and backslash, so
                // each value compares as plain text.
                v.replace(QLatin1String("\\t"), QLatin1String("\t")).replace(QLatin1String("\\n"), QLatin1String("\n"))
                    .replace(QLatin1String("\\r"), QLatin1String("\r")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
                linha.insert(cabecalho.at(c), v);
            }
            lista.append(linha);
        }
        return lista;
    }

    // Builds the keys in the TIPO/SÉRIE/NÚMERO/ANO form that --doc takes, for example
    // "FT/1/1/2024".
    static QStringList chaves(const QList<QHash<QString, QString>> &lista)
    {
        QStringList c;
        for (const auto &l : lista)
            c.append(l.value(QStringLiteral("TpDoc")) + u'/' + l.value(QStringLiteral("Serie")) + u'/'
                     + l.value(QStringLiteral("NNUMDOC")) + u'/' + l.value(QStringLiteral("Ano")));
        return c;
    }

    // Reads every CLDOCGC row as "TIPODOC/NDOC=CL20", sorted by that text. A failed open is not
    // checked and gives an empty list. The inner block destroys db and q before removeDatabase
    // releases the connection "m".
    static QStringList marcados(const BaseCTT &base)
    {
        QStringList lista;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("m"));
            db.setDatabaseName(base.ficheiro());
            db.open();
            QSqlQuery q(QStringLiteral("SELECT TIPODOC || '/' || NDOC || '=' || CL20 FROM CLDOCGC ORDER BY 1"), db);
            while (q.next())
                lista.append(q.value(0).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("m"));
        return lista;
    }

private Q_SLOTS:
    // Every field of the list, with the document key in its own named fields, read back.
    void lista_data()
    {
        // FT/1/4/2024 appears only with --include-sent. The exporta rows show it is the document
        // already marked 10-03-2024. The keys keep the order the program lists them in, not a
        // sorted one. The second row also uses the --date=value form.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("the day") << QStringList{QStringLiteral("--date"), QStringLiteral("2024-03-11")}
                                 << QStringList{"FR/1/2/2024", "FT/1/1/2024", "GT/1/3/2024", "FT/1/5/2024"};
        QTest::newRow("with documents sent") << QStringList{QStringLiteral("--date=2024-03-11"), QStringLiteral("--include-sent")}
                                             << QStringList{"FR/1/2/2024", "FT/1/1/2024", "FT/1/4/2024", "GT/1/3/2024",
                                                            "FT/1/5/2024"};
    }

    void lista()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, esperados);
        BaseCTT base;
        const Resultado r = corre(base, QStringList{QStringLiteral("list")} + argumentos);
        QCOMPARE(r.erros, QString());
        QCOMPARE(r.saida, 0);
        QStringList cabecalho;
        const auto lista = leLista(r.saidaPadrao, cabecalho);
        // The header has 34 columns, and Sel comes first.
        QCOMPARE(cabecalho.size(), 34);
        QCOMPARE(cabecalho.first(), QStringLiteral("Sel"));
        QVERIFY(cabecalho.contains(QStringLiteral("Código Documento em Anexo")));
        QCOMPARE(chaves(lista), esperados);
        // Index 1 is FT/1/1/2024 in both rows, because FR/1/2/2024 comes before it in each.
        const auto &ft1 = lista.at(1);
        QCOMPARE(ft1.value(QStringLiteral("Sel")), QStringLiteral("1"));
        QCOMPARE(ft1.value(QStringLiteral("Peso")), QStringLiteral("2.5"));
        QCOMPARE(ft1.value(QStringLiteral("Telefone")), QStringLiteral("211234567"));
        QCOMPARE(ft1.value(QStringLiteral("Observações")), QStringLiteral("Entregarde manhãcedo"));
        QCOMPARE(ft1.value(QStringLiteral("Código Postal 3")), QStringLiteral("1"));
        // The exporta rows show one CLDOCGC row per marked document, with only FT/4 marked before
        // any export. A count still at one means list added no mark rows, although existing
        // content is not compared.
        QVERIFY(marcados(base).size() == 1); // listing marks nothing
    }

    // All listed documents, or only those named; the file's path on standard output; marks.
    void exporta_data()
    {
        // linhas is the number of CRLF-ended lines in the file, which matches the number of
        // documents exported: 4, 2 and 1. A mark ending in "=" is completed with today's date in
        // exporta. FT/4 keeps 10-03-2024 unless it is named again with --include-sent.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QStringList>("marcas");
        const QStringList dia{QStringLiteral("export"), QStringLiteral("--date"), QStringLiteral("2024-03-11")};
        QTest::newRow("every listed document") << dia << 4
                                               << QStringList{"FR/2=", "FT/1=", "FT/4=10-03-2024", "FT/5=", "GT/3="};
        QTest::newRow("two named") << dia + QStringList{QStringLiteral("--doc"), QStringLiteral("GT/1/3/2024"),
                                                        QStringLiteral("--doc=FT/1/1/2024")}
                                   << 2 << QStringList{"FT/1=", "FT/4=10-03-2024", "GT/3="};
        QTest::newRow("a sent one named, with --include-sent")
            << dia + QStringList{QStringLiteral("--include-sent"), QStringLiteral("--doc"), QStringLiteral("FT/1/4/2024")}
            << 1 << QStringList{"FT/4="};
    }

    void exporta()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, linhas);
        QFETCH(QStringList, marcas);
        BaseCTT base;
        // --no-delivery goes before the command, among the global options.
        const Resultado r = corre(base, QStringList{QStringLiteral("--no-delivery")} + argumentos);
        QCOMPARE(r.erros, QString());
        QCOMPARE(r.saida, 0);
        // The export writes exactly one file, whose name starts with Ctt_.
        const QStringList ficheiros = QDir(base.saida()).entryList(QDir::Files);
        QCOMPARE(ficheiros.size(), 1);
        QVERIFY(ficheiros.first().startsWith(QStringLiteral("Ctt_")));
        const QString caminho = QDir(base.saida()).filePath(ficheiros.first());
        // Standard output is just the file's path with native separators, followed by a newline.
        QCOMPARE(r.saidaPadrao, QDir::toNativeSeparators(caminho) + u'\n');
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count("\r\n"), linhas);
        // The day of the run, whatever it is, goes into the mark.
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        for (QString &m : marcas)
            if (m.endsWith(u'='))
                m += hoje;
        QCOMPARE(marcados(base), marcas);
    }

    // A --doc the day does not list is named and nothing is written; usage errors exit 2.
    void recusas_data()
    {
        // In the first row FT/1/1/2024 is listed but FT/1/4/2024 is not without --include-sent.
        // The whole run is refused with exit 1, and FT/1/1/2024 is not written either. A malformed
        // key, a date in another format and --doc given with list are usage errors that exit 2.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("a document not in the day's list")
            << QStringList{QStringLiteral("export"), QStringLiteral("--date"), QStringLiteral("2024-03-11"),
                           QStringLiteral("--doc"), QStringLiteral("FT/1/1/2024"), QStringLiteral("--doc"),
                           QStringLiteral("FT/1/4/2024")}
            << 1 << "O documento FT/1/4/2024 não está na lista do dia 2024-03-11";
        QTest::newRow("a key that is no key")
            << QStringList{QStringLiteral("export"), QStringLiteral("--date"), QStringLiteral("2024-03-11"),
                           QStringLiteral("--doc"), QStringLiteral("FT/1/1 OR 1=1/2024")}
            << 2 << "TIPO/SÉRIE/NÚMERO/ANO";
        QTest::newRow("a date that is no date")
            << QStringList{QStringLiteral("list"), QStringLiteral("--date"), QStringLiteral("11-03-2024")} << 2
            << "YYYY-MM-DD";
        QTest::newRow("--doc with list") << QStringList{QStringLiteral("list"), QStringLiteral("--date"),
                                                        QStringLiteral("2024-03-11"), QStringLiteral("--doc"),
                                                        QStringLiteral("FT/1/1/2024")}
                                         << 2 << "Opção desconhecida: --doc";
        QTest::newRow("no date") << QStringList{QStringLiteral("list")} << 2 << "--date";
    }

    void recusas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, saida);
        QFETCH(QString, mensagem);
        BaseCTT base;
        // The marks taken before the run must still be there, unchanged, after any refusal.
        const QStringList antes = marcados(base);
        const Resultado r = corre(base, argumentos);
        QCOMPARE(r.saida, saida);
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        // Hidden files are listed too, so a leftover temporary file in the output folder also
        // fails the test.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(marcados(base), antes);
    }

    // A type without a day's list says so.
    void tipoSemLista()
    {
        BaseCTT base;
        // Rewrites the fixture's settings with export type 0, for which list is refused with exit
        // 2 and the type is named with its description.
        base.escreveConfiguracao(0);
        const Resultado r = corre(base, {QStringLiteral("list"), QStringLiteral("--date"), QStringLiteral("2024-03-11")});
        QCOMPARE(r.saida, 2);
        QVERIFY2(r.erros.contains(QStringLiteral("O tipo de exportação 0 (Virodezivad ad Evoderor)")), qPrintable(r.erros));
    }
};

QTEST_MAIN(TestBatchDia)
#include "test_batch_dia.moc"
