#include "FalhasBatch.h"

#include <QFileInfo>
#include <QSet>

using namespace qrx::testes;

// `qrxedi-batch export --date D` of export type 7 (the CTT shipment file and the sent mark in
// CLDOCGC.CL20) under a full disk, kill -9 at each step, and a database locked, corrupted or
// removed while it runs. Whatever happens: a file under its final name is whole, no document is
// marked without its file in place, the earlier files stay as they were, and the next run
// recovers.
class TstFalhasDia : public QObject {
    Q_OBJECT

    std::unique_ptr<ModeloDemo> m_modelo;
    QByteArray m_ficheiro;       // the CTT file the day's run writes
    QSet<QString> m_documentos;  // the documents in it
    QSet<QString> m_marcasAntes; // "T/S/N/A=dd-mm-yyyy" of the demo's own marks

    const QStringList exportaDia{QStringLiteral("export"), QStringLiteral("--date"),
                                 DiaDemo.toString(Qt::ISODate)};
    const QString anterior = QStringLiteral("Ctt_20250101_120000.txt");
    const QByteArray conteudoAnterior = "de uma exportação anterior\r\n";

    static QSet<QString> documentosDe(const QByteArray &ficheiro)
    {
        QSet<QString> documentos;
        for (const QByteArray &linha : ficheiro.split('\n')) {
            // The 15th field is the document code, "T/S/N/A".
            const QList<QByteArray> campos = linha.split('+');
            if (campos.size() > 15)
                documentos.insert(QString::fromLatin1(campos.at(14)));
        }
        return documentos;
    }

    static QSet<QString> marcas(const CasoBatch &caso, const QString &ficheiro = QString())
    {
        const QStringList linhas =
            caso.consulta(QStringLiteral("SELECT TIPODOC || '/' || SERIE || '/' || NDOC || '/' || "
                                         "ANO || '=' || CL20 FROM CLDOCGC"
                                         " WHERE CL20 IS NOT NULL AND CL20 <> ''"),
                          ficheiro);
        return QSet<QString>(linhas.begin(), linhas.end());
    }

    // The documents marked since the demo was made.
    QSet<QString> novasMarcas(const CasoBatch &caso, const QString &ficheiro = QString()) const
    {
        QSet<QString> novas;
        for (const QString &marca : marcas(caso, ficheiro)) {
            if (!m_marcasAntes.contains(marca))
                novas.insert(marca.section(u'=', 0, 0));
        }
        return novas;
    }

    // A case with an earlier file of the carrier and an unrelated one in the output folder.
    std::unique_ptr<CasoBatch> novoCaso() const
    {
        auto caso = std::make_unique<CasoBatch>(*m_modelo, 7);
        caso->escreveSaida(anterior, conteudoAnterior);
        caso->escreveSaida(QStringLiteral("outro.txt"), "outro\r\n");
        return caso;
    }

    // What every fault leaves: the earlier files as they were; the run's file, when in place,
    // whole; marks only for documents in a file in place, all of them or none.
    void verifica(const CasoBatch &caso, bool ficheiro, bool marcado,
                  const QString &base = QString())
    {
        QCOMPARE(caso.leSaida(anterior), conteudoAnterior);
        QCOMPARE(caso.leSaida(QStringLiteral("outro.txt")), QByteArray("outro\r\n"));
        QStringList novos = caso.finais();
        novos.removeAll(anterior);
        novos.removeAll(QStringLiteral("outro.txt"));
        QCOMPARE(novos.size(), ficheiro ? 1 : 0);
        if (ficheiro) {
            QVERIFY2(novos.first().startsWith(QStringLiteral("Ctt_")), qPrintable(novos.first()));
            QCOMPARE(caso.leSaida(novos.first()), m_ficheiro);
        }
        QCOMPARE(novasMarcas(caso, base), marcado ? m_documentos : QSet<QString>());
    }

    // The next run, a second later (the file name holds the second): everything is sent and
    // marked, each marked document in a file, no temporary file left.
    void recupera(const CasoBatch &caso)
    {
        const QDateTime agora = QDateTime::currentDateTime();
        QThread::msleep(1100 - agora.time().msec());
        const ExecucaoBatch r = caso.corre(exportaDia);
        QCOMPARE(r.erros, QString());
        QCOMPARE(r.saida, 0);
        QCOMPARE(novasMarcas(caso), m_documentos);
        QSet<QString> emFicheiros;
        for (const QString &nome : caso.finais()) {
            if (nome != anterior && nome.startsWith(QStringLiteral("Ctt_")))
                emFicheiros.unite(documentosDe(caso.leSaida(nome)));
        }
        QVERIFY(emFicheiros.contains(m_documentos));
        QCOMPARE(caso.temporarios(), QStringList());
        QCOMPARE(caso.leSaida(anterior), conteudoAnterior);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_modelo = std::make_unique<ModeloDemo>();
        CasoBatch referencia(*m_modelo, 7);
        m_marcasAntes = marcas(referencia);
        const ExecucaoBatch r = referencia.corre(exportaDia);
        QCOMPARE(r.erros, QString());
        QCOMPARE(r.saida, 0);
        const QStringList escritos = referencia.finais();
        QCOMPARE(escritos.size(), 1);
        // The run names the file it put in place.
        QCOMPARE(r.normal,
                 QDir::toNativeSeparators(QDir(referencia.saida).filePath(escritos.first()))
                     + u'\n');
        m_ficheiro = referencia.leSaida(escritos.first());
        m_documentos = documentosDe(m_ficheiro);
        QVERIFY(m_documentos.size() >= 3);
        QCOMPARE(novasMarcas(referencia), m_documentos);
    }

    void falha_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<qint64>(
            "limite"); // RLIMIT_FSIZE; -1 none; -2 the file's size, -3 one byte less
        QTest::addColumn<int>("saida"); // -1: killed
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("ficheiro");
        QTest::addColumn<bool>("marcado");

        const QString cheio = QStringLiteral("disco cheio");
        const QString semMarcas = QStringLiteral(
            "Os ficheiros foram gravados, mas os documentos não ficaram marcados como enviados");
        QTest::newRow("disk full at the first byte")
            << QString() << qint64(0) << 1 << cheio << false << false;
        QTest::newRow("disk full at the last byte")
            << QString() << qint64(-3) << 1 << cheio << false << false;
        QTest::newRow("disk full at the marks")
            << QString() << qint64(-2) << 1 << semMarcas << true << false;
        QTest::newRow("killed writing the file") << QStringLiteral("write:1:mata:/saida/")
                                                 << qint64(-1) << -1 << QString() << false << false;
        QTest::newRow("killed before the file is in place")
            << QStringLiteral("rename:1:mata:/saida/") << qint64(-1) << -1 << QString() << false
            << false;
        QTest::newRow("killed once the file is in place")
            << QStringLiteral("rename:1:mata-depois:/saida/") << qint64(-1) << -1 << QString()
            << true << false;
        QTest::newRow("killed writing the marks' journal")
            << QStringLiteral("pwrite64:1:mata:-journal$") << qint64(-1) << -1 << QString() << true
            << false;
        QTest::newRow("killed writing the marks into the database")
            << QStringLiteral("pwrite64:1:mata:/demo.db$") << qint64(-1) << -1 << QString() << true
            << false;
        QTest::newRow("killed before the marks are committed")
            << QStringLiteral("unlink:1:mata:-journal$") << qint64(-1) << -1 << QString() << true
            << false;
        QTest::newRow("killed once the marks are committed")
            << QStringLiteral("unlink:1:mata-depois:-journal$") << qint64(-1) << -1 << QString()
            << true << true;
    }

    void falha()
    {
        QFETCH(QString, falha);
        QFETCH(qint64, limite);
        QFETCH(int, saida);
        QFETCH(QString, mensagem);
        QFETCH(bool, ficheiro);
        QFETCH(bool, marcado);
        const auto caso = novoCaso();
        Perturbacao p;
        p.falha = falha;
        p.limiteFicheiro = limite == -2 ? m_ficheiro.size()
            : limite == -3              ? m_ficheiro.size() - 1
                                        : limite;
        const ExecucaoBatch r = caso->corre(exportaDia, p);
        QCOMPARE(r.saida, saida);
        QCOMPARE(r.morto, saida == -1);
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        if (saida == 1 && !ficheiro)
            QCOMPARE(r.normal, QString());
        verifica(*caso, ficheiro, marcado);
        recupera(*caso);
    }

    // The file name holds the run's second: a second run within it must not replace the first
    // run's file, whose documents are marked as sent (it would put an empty list in its place).
    void segundaExecucaoNoMesmoSegundo()
    {
        for (int tentativa = 0; tentativa < 20; ++tentativa) {
            const auto caso = novoCaso();
            const qint64 antes = QDateTime::currentSecsSinceEpoch();
            const ExecucaoBatch primeira = caso->corre(exportaDia);
            const ExecucaoBatch segunda = caso->corre(exportaDia);
            if (QDateTime::currentSecsSinceEpoch() != antes)
                continue; // the two runs fell in different seconds
            QCOMPARE(primeira.saida, 0);
            QCOMPARE(segunda.saida, 1);
            QVERIFY2(segunda.erros.contains(QStringLiteral("já existe")),
                     qPrintable(segunda.erros));
            QVERIFY2(segunda.erros.contains(primeira.normal.trimmed()), qPrintable(segunda.erros));
            verifica(*caso, true, true);
            return;
        }
        QSKIP("the two runs never fell within one second");
    }

    // A real full disk, where a small tmpfs can be mounted over the output folder.
    void discoPequenoCheio()
    {
        const auto caso = novoCaso();
        QString porque;
        if (!caso->montaDiscoPequeno(QStringLiteral("12k"), porque))
            QSKIP(qPrintable(u"no tmpfs can be mounted here: " + porque));
        // Three pages: the two earlier files and a filler take them all.
        caso->escreveSaida(anterior, conteudoAnterior);
        caso->escreveSaida(QStringLiteral("outro.txt"), "outro\r\n");
        caso->escreveSaida(QStringLiteral("enchimento"), QByteArray(4096, 'x'));
        const ExecucaoBatch r = caso->corre(exportaDia);
        QCOMPARE(r.saida, 1);
        QVERIFY2(r.erros.contains(QStringLiteral("disco cheio")) && r.erros.contains(caso->saida),
                 qPrintable(r.erros));
        QFile::remove(QDir(caso->saida).filePath(QStringLiteral("enchimento")));
        verifica(*caso, false, false);
        QCOMPARE(caso->temporarios(), QStringList());
        recupera(*caso);
    }

    void bloqueada_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("ficheiro");
        QTest::newRow("held exclusively: nothing can be read")
            << QStringLiteral("BEGIN EXCLUSIVE")
            << QStringList{QStringLiteral("database is locked")} << false;
        QTest::newRow("another writer: the marks cannot be written")
            << QStringLiteral("BEGIN IMMEDIATE")
            << QStringList{QStringLiteral("não ficaram marcados como enviados"),
                           QStringLiteral("database is locked")}
            << true;
    }

    // Another program holds the database past the command time-out (30 s).
    void bloqueada()
    {
        QFETCH(QString, inicio);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, ficheiro);
        const auto caso = novoCaso();
        ExecucaoBatch r;
        {
            BloqueioBase bloqueio(caso->base, inicio);
            r = caso->corre(exportaDia);
        }
        QCOMPARE(r.saida, 1);
        for (const QString &mensagem : std::as_const(mensagens))
            QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        QVERIFY2(r.erros.contains(QDir::toNativeSeparators(caso->base)), qPrintable(r.erros));
        verifica(*caso, ficheiro, false);
        recupera(*caso);
    }

    // Stopped with its file written and not yet in place, the database's header is overwritten.
    void estragadaAMeio()
    {
        const auto caso = novoCaso();
        QByteArray cabecalho;
        Perturbacao p;
        p.falha = QStringLiteral("rename:1:para:/saida/");
        p.enquantoParado = [&] { cabecalho = estragaCabecalho(caso->base); };
        const ExecucaoBatch r = caso->corre(exportaDia, p);
        QCOMPARE(cabecalho.size(), 100);
        QCOMPARE(r.saida, 1);
        for (const QString &mensagem :
             {QStringLiteral("não ficaram marcados como enviados"),
              QStringLiteral("file is not a database"), QDir::toNativeSeparators(caso->base)})
            QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        repoeCabecalho(caso->base, cabecalho);
        verifica(*caso, true, false);
        recupera(*caso);
    }

    // Stopped with its file written and not yet in place, the database file is removed (a
    // second name keeps its content for the test to look at).
    void removidaAMeio()
    {
        const auto caso = novoCaso();
        const QString guardada = caso->base + QStringLiteral(".guardada");
        Perturbacao p;
        p.falha = QStringLiteral("rename:1:para:/saida/");
        p.enquantoParado = [&] {
            QVERIFY(::link(QFile::encodeName(caso->base).constData(),
                           QFile::encodeName(guardada).constData())
                    == 0);
            QVERIFY(QFile::remove(caso->base));
        };
        const ExecucaoBatch r = caso->corre(exportaDia, p);
        QCOMPARE(r.saida, 1);
        for (const QString &mensagem : {QStringLiteral("não ficaram marcados como enviados"),
                                        QDir::toNativeSeparators(caso->base)})
            QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        QVERIFY(!QFileInfo::exists(caso->base));
        verifica(*caso, true, false, guardada);
        QVERIFY(QFile::rename(guardada, caso->base));
        recupera(*caso);
    }
};

QTEST_GUILESS_MAIN(TstFalhasDia)
#include "tst_falhas_dia.moc"
