#include "FalhasBatch.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

using namespace qrx::testes;

// `qrxedi-batch export --doc-type ...` of export type 0 (one invoice file per document) under a
// full disk, kill -9 between and inside the files, and a database locked, corrupted or removed
// while it runs. Whatever happens: every file under its final name is whole (the new one or the
// one it replaces), the earlier files stay as they were, and the next run recovers.
class TstFalhasSelecao : public QObject {
    Q_OBJECT

    std::unique_ptr<ModeloDemo> m_modelo;
    QMap<QString, QByteArray> m_ficheiros; // what the run writes, by name
    QStringList m_nomes;                   // in the order written

    const QStringList selecao{
        QStringLiteral("export"),       QStringLiteral("--doc-type"), QStringLiteral("FT"),
        QStringLiteral("--series"),     QStringLiteral("1"),          QStringLiteral("--year"),
        QString::number(DiaDemo.year())};
    static constexpr int Anteriores = 5; // names of the run that already hold an earlier file
    static QByteArray conteudoAnterior(const QString &nome)
    {
        return "anterior de " + nome.toLatin1() + "\r\n";
    }

    // A case whose output folder holds earlier files under the run's first names, and one of its
    // own.
    std::unique_ptr<CasoBatch> novoCaso() const
    {
        auto caso = std::make_unique<CasoBatch>(*m_modelo, 0);
        preencheAnteriores(*caso);
        return caso;
    }
    void preencheAnteriores(const CasoBatch &caso) const
    {
        for (const QString &nome : m_nomes.mid(0, Anteriores))
            caso.escreveSaida(nome, conteudoAnterior(nome));
        caso.escreveSaida(QStringLiteral("outro.txt"), "outro\r\n");
    }

    // Each name holds the whole new file when it is in `escritos`, else what it held before.
    void verifica(const CasoBatch &caso, const QStringList &escritos)
    {
        QStringList esperados =
            escritos + m_nomes.mid(0, Anteriores) + QStringList{QStringLiteral("outro.txt")};
        esperados.removeDuplicates();
        esperados.sort();
        QCOMPARE(caso.finais(), esperados);
        for (const QString &nome : std::as_const(esperados)) {
            const QByteArray esperado = escritos.contains(nome) ? m_ficheiros.value(nome)
                : nome == QStringLiteral("outro.txt")           ? QByteArray("outro\r\n")
                                                                : conteudoAnterior(nome);
            QVERIFY2(caso.leSaida(nome) == esperado, qPrintable(nome));
        }
    }

    // The next run writes every file whole and leaves no temporary file.
    void recupera(const CasoBatch &caso)
    {
        const ExecucaoBatch r = caso.corre(selecao);
        QCOMPARE(r.erros, QString());
        QCOMPARE(r.saida, 0);
        verifica(caso, m_nomes);
        QCOMPARE(caso.temporarios(), QStringList());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_modelo = std::make_unique<ModeloDemo>();
        CasoBatch referencia(*m_modelo, 0);
        const ExecucaoBatch r = referencia.corre(selecao);
        QCOMPARE(r.erros, QString());
        QCOMPARE(r.saida, 0);
        m_nomes = referencia.finais();
        QVERIFY(m_nomes.size() > 20);
        for (const QString &nome : std::as_const(m_nomes))
            m_ficheiros.insert(nome, referencia.leSaida(nome));
    }

    void falha_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<qint64>("limite"); // RLIMIT_FSIZE; -1 none
        QTest::addColumn<int>("saida");     // -1: killed
        QTest::addColumn<int>("escritos");  // the first files in place when it ends
        // The files of a run go in place together once all are written and durable: a disk
        // that takes less than every file ends the run at the first that does not fit, naming
        // it and its document, and puts none in place.
        QTest::newRow("disk full at the first byte") << QString() << qint64(0) << 1 << 0;
        QTest::newRow("disk full for the larger files") << QString() << qint64(1500) << 1 << 0;
        QTest::newRow("killed writing the first file")
            << QStringLiteral("write:1:mata:/saida/") << qint64(-1) << -1 << 0;
        QTest::newRow("killed writing the tenth file")
            << QStringLiteral("write:10:mata:/saida/") << qint64(-1) << -1 << 0;
        QTest::newRow("killed making the files durable")
            << QStringLiteral("syncfs:1:mata:/saida/") << qint64(-1) << -1 << 0;
        QTest::newRow("killed before the first file is in place")
            << QStringLiteral("rename:1:mata:/saida/") << qint64(-1) << -1 << 0;
        QTest::newRow("killed before the third file is in place")
            << QStringLiteral("rename:3:mata:/saida/") << qint64(-1) << -1 << 2;
        QTest::newRow("killed once the third file is in place")
            << QStringLiteral("rename:3:mata-depois:/saida/") << qint64(-1) << -1 << 3;
    }

    void falha()
    {
        QFETCH(QString, falha);
        QFETCH(qint64, limite);
        QFETCH(int, saida);
        QFETCH(int, escritos);
        const auto caso = novoCaso();
        Perturbacao p;
        p.falha = falha;
        p.limiteFicheiro = limite;
        const ExecucaoBatch r = caso->corre(selecao, p);
        QCOMPARE(r.saida, saida);
        QCOMPARE(r.morto, saida == -1);

        if (limite >= 0) {
            const auto primeiro =
                std::find_if(m_nomes.cbegin(), m_nomes.cend(), [&](const QString &n) {
                    return m_ficheiros.value(n).size() > limite;
                });
            QVERIFY(primeiro != m_nomes.cend());
            QStringList linhas = r.erros.split(u'\n', Qt::SkipEmptyParts);
            // The journal cannot grow on that disk either: one warning, and the run goes on.
            const QStringList historico = linhas.filter(QRegularExpression(
                QStringLiteral("^O histórico das exportações .* não pôde ser gravado")));
            QCOMPARE(historico.size(), 1);
            linhas.removeAll(historico.first());
            QCOMPARE(linhas.size(), 1);
            QVERIFY2(linhas.at(0).contains(u'"' + QDir(caso->saida).filePath(*primeiro) + u'"')
                         && linhas.at(0).contains(QStringLiteral("disco cheio"))
                         && linhas.at(0).contains(QStringLiteral("documento FT n.º %1,")
                                                      .arg(primeiro->mid(3, 8).toInt())),
                     qPrintable(linhas.at(0)));
        }
        verifica(*caso, m_nomes.mid(0, escritos));
        if (!r.morto)
            QCOMPARE(caso->temporarios(), QStringList());
        recupera(*caso);
    }

    // A real full disk, where a small tmpfs can be mounted over the output folder: the run
    // fails naming the full disk, puts none of its files in place, and a second run on the
    // full disk does not empty the good files it cannot replace.
    void discoPequenoCheio()
    {
        CasoBatch caso(*m_modelo, 0);
        QString porque;
        if (!caso.montaDiscoPequeno(QStringLiteral("64k"), porque))
            QSKIP(qPrintable(u"no tmpfs can be mounted here: " + porque));
        preencheAnteriores(caso);
        ExecucaoBatch r = caso.corre(selecao);
        QCOMPARE(r.saida, 1);
        QVERIFY2(r.erros.contains(QStringLiteral("disco cheio")), qPrintable(r.erros));
        verifica(caso, {});
        QCOMPARE(caso.temporarios(), QStringList());

        r = caso.corre(selecao);
        QCOMPARE(r.saida, 1);
        verifica(caso, {});
        QCOMPARE(caso.temporarios(), QStringList());
    }

    // Another program holds the database exclusively past the command time-out (30 s).
    void bloqueada()
    {
        const auto caso = novoCaso();
        ExecucaoBatch r;
        {
            BloqueioBase bloqueio(caso->base, QStringLiteral("BEGIN EXCLUSIVE"));
            r = caso->corre(selecao);
        }
        QCOMPARE(r.saida, 1);
        QVERIFY2(r.erros.contains(QStringLiteral("database is locked (base de dados \"%1\")")
                                      .arg(QDir::toNativeSeparators(caso->base))),
                 qPrintable(r.erros));
        verifica(*caso, {});
        recupera(*caso);
    }

    // The database changes under the run: stopped at a chosen system call, its header is
    // overwritten or the file removed, then the run goes on.
    void aMeio_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("remove"); // else corrupt
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("mensagem");
        // While the first documents are read: the run ends naming the database and the
        // document, before any file.
        QTest::newRow("corrupted while the documents are read")
            << QStringLiteral("pread64:40:para:/demo.db$") << false << 1
            << QStringLiteral("file is not a database");
        // While the third file is written: the run ends at the next document it reads, naming
        // the database and the document, and the files it wrote are not put in place.
        QTest::newRow("corrupted while the third file is written")
            << QStringLiteral("write:3:para:/saida/") << false << 1
            << QStringLiteral("file is not a database");
        // An open file that is removed can still be read: the run completes from it.
        QTest::newRow("removed while the third file is written")
            << QStringLiteral("write:3:para:/saida/") << true << 0 << QString();
    }

    void aMeio()
    {
        QFETCH(QString, falha);
        QFETCH(bool, remove);
        QFETCH(int, saida);
        QFETCH(QString, mensagem);
        const auto caso = novoCaso();
        const QString guardada = caso->base + QStringLiteral(".guardada");
        QByteArray cabecalho;
        Perturbacao p;
        p.falha = falha;
        p.enquantoParado = [&] {
            QVERIFY(QFile::copy(caso->base, guardada));
            if (remove)
                QVERIFY(QFile::remove(caso->base));
            else
                cabecalho = estragaCabecalho(caso->base);
        };
        const ExecucaoBatch r = caso->corre(selecao, p);
        QVERIFY(QFileInfo::exists(guardada));
        QCOMPARE(r.saida, saida);
        QStringList novos = m_nomes;
        if (!mensagem.isEmpty()) {
            // The data layer's box (the batch answers it with Cancel), then the run's error.
            const QString linha = r.erros.trimmed().section(u'\n', -1);
            QVERIFY2(linha.contains(mensagem)
                         && linha.contains(QDir::toNativeSeparators(caso->base))
                         && linha.contains(QStringLiteral("documento FT n.º")),
                     qPrintable(r.erros));
            // A run the database fails under puts none of its files in place.
            novos.clear();
        } else {
            QCOMPARE(r.erros, QString());
        }
        verifica(*caso, novos);
        QCOMPARE(caso->temporarios(), QStringList());
        QFile::remove(caso->base);
        QVERIFY(QFile::rename(guardada, caso->base));
        recupera(*caso);
    }
};

QTEST_GUILESS_MAIN(TstFalhasSelecao)
#include "tst_falhas_selecao.moc"
