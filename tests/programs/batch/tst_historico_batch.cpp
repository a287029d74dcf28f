/*
 * Tests the journal and the rehearsal of `qrxedi-batch` by running the program as a child process
 * against a fresh copy of the demo database and settings for each case. `novoCaso` builds a
 * `CasoBatch` from the shared `m_modelo` and rewrites its settings so every warehouse folder lies
 * inside the case folder. Each run goes through `caso->corre`, with `--journal` pointing at
 * `historico.db` in that same folder. Journal listings are parsed by `linhasHistorico`, and
 * rehearsal output by `ficheirosImpressos`. Snapshots taken with `conteudo` before and after a run
 * show exactly which files it touched.
 */
#include "FalhasBatch.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>

using namespace qrx::testes;

// The run journal and the rehearsal of `qrxedi-batch`, on the demo database and the demo
// settings of every export type: what a finished, a failed and a killed run leave in the
// journal, `journal --doc`, `export ... --dry-run` against the real run that follows it, and the
// characters the code page cannot hold.
class TstHistoricoBatch : public QObject {
    Q_OBJECT

    std::unique_ptr<ModeloDemo> m_modelo;

    // The moment every run of a case takes: a rehearsal and the run after it name and fill
    // their files alike.
    static inline const QString Momento = QStringLiteral("2026-03-11T09:30:00");

    // Arguments that export by document selection: type FT, series 1, in the year of `DiaDemo`.
    static QStringList selecao()
    {
        return {
            QStringLiteral("export"),       QStringLiteral("--doc-type"), QStringLiteral("FT"),
            QStringLiteral("--series"),     QStringLiteral("1"),          QStringLiteral("--year"),
            QString::number(DiaDemo.year())};
    }
    // Arguments that export the single day `DiaDemo`, written in ISO form.
    static QStringList dia()
    {
        return {QStringLiteral("export"), QStringLiteral("--date"), DiaDemo.toString(Qt::ISODate)};
    }
    // Arguments that export the range from one month before `DiaDemo` up to `DiaDemo`, both in ISO
    // form.
    static QStringList intervalo()
    {
        return {QStringLiteral("export"), QStringLiteral("--from"),
                DiaDemo.addMonths(-1).toString(Qt::ISODate), QStringLiteral("--to"),
                DiaDemo.toString(Qt::ISODate)};
    }

    // A case of the type whose warehouse folders are its own too, with its journal beside it.
    std::unique_ptr<CasoBatch> novoCaso(int tipo) const
    {
        // Needs `m_modelo`, so it may only be called after `initTestCase` has run.
        auto caso = std::make_unique<CasoBatch>(*m_modelo, tipo);
        QByteArray texto;
        // Empty pieces are dropped, including the one left after a trailing newline. Other lines
        // are copied with '\n' appended, while rewritten `Percurso` lines end in "\r\n".
        for (const QByteArray &linha : CasoBatch::le(caso->configuracao).split('\n')) {
            if (linha.startsWith("Percurso")) {
                // The key is the text before '=', and it also names the folder made for it.
                const QByteArray chave = linha.left(linha.indexOf('='));
                // The key is read as Latin-1 to build the folder under `caso->saida`. The path is
                // written back with `QFile::encodeName`.
                const QString pasta = QDir(caso->saida).filePath(QString::fromLatin1(chave));
                // The folder is created now, so the program finds it already there.
                // `fimDaExecucao` relies on all of these folders sitting under `saida` when it
                // deletes that folder.
                QDir().mkpath(pasta);
                texto += chave + '=' + QFile::encodeName(pasta) + "\r\n";
            } else if (!linha.isEmpty()) {
                texto += linha + '\n';
            }
        }
        CasoBatch::escreveFicheiro(caso->configuracao, texto);
        // Every later `corre` of this case passes the fixed `Momento` to the program through its
        // environment.
        caso->ambiente.insert(QStringLiteral("QRX_MOMENTO"), Momento);
        return caso;
    }
    static QString historico(const CasoBatch &caso)
    {
        // The journal lives inside the case folder, so `conteudo` sees it too, which is why
        // `ensaioIgualAoReal` filters it out.
        return QDir(caso.pasta).filePath(QStringLiteral("historico.db"));
    }
    static QStringList comHistorico(const CasoBatch &caso, const QStringList &argumentos)
    {
        // `--journal` and its path come before the subcommand and its options.
        return QStringList{QStringLiteral("--journal"), historico(caso)} + argumentos;
    }

    // Every file under the case's folder (the database, the settings, the output folders) by
    // its path inside it.
    static QMap<QString, QByteArray> conteudo(const CasoBatch &caso)
    {
        QMap<QString, QByteArray> ficheiros;
        // Only files are listed, hidden ones included, in every subfolder. An empty folder
        // therefore adds no entry.
        QDirIterator it(caso.pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            // Keys are relative to the case folder and use '/' separators, so two snapshots
            // compare key by key.
            ficheiros.insert(QDir(caso.pasta).relativeFilePath(caminho), CasoBatch::le(caminho));
        }
        return ficheiros;
    }

    // "--- PATH (N bytes)" and the N bytes, for each file a rehearsal prints.
    static QMap<QString, QByteArray> ficheirosImpressos(const QByteArray &saida)
    {
        // Each file's content is exactly N bytes taken after the header's newline, so content may
        // hold newlines. The next header must begin right after those bytes. For "--- a (3
        // bytes)\nxyz", the newline is at 15, the content is mid(16, 3) = "xyz", and parsing
        // resumes at 19.
        static const QRegularExpression cabecalho(QStringLiteral("^--- (.+) \\((\\d+) bytes\\)$"));
        QMap<QString, QByteArray> ficheiros;
        qsizetype posicao = 0;
        while (posicao < saida.size()) {
            const qsizetype fim = saida.indexOf('\n', posicao);
            // Any parse failure returns a one-entry map whose key names the problem and whose
            // value is the leftover text, so comparisons fail and show where parsing stopped.
            if (fim < 0)
                return {{QStringLiteral("sem fim de linha"), saida.mid(posicao)}};
            const auto m = cabecalho.match(QString::fromUtf8(saida.mid(posicao, fim - posicao)));
            if (!m.hasMatch())
                return {
                    {QStringLiteral("cabeçalho inesperado"), saida.mid(posicao, fim - posicao)}};
            // If fewer than N bytes remain, `mid` returns what is there and the loop ends, so
            // truncated content only shows up as a mismatch.
            const qsizetype tamanho = m.captured(2).toLongLong();
            // Printed paths are normalised to '/' so they can match the absolute paths built in
            // `ensaioIgualAoReal`.
            ficheiros.insert(QDir::fromNativeSeparators(m.captured(1)),
                             saida.mid(fim + 1, tamanho));
            posicao = fim + 1 + tamanho;
        }
        return ficheiros;
    }

    // The rows `journal` prints, each a map of the header's columns.
    static QList<QHash<QString, QString>> linhasHistorico(const QString &saida)
    {
        // The first non-empty line is the tab-separated header. Every other line becomes one row,
        // with cells paired to columns by position. Surplus cells or columns on either side are
        // ignored, and empty output gives no rows.
        QStringList linhas = saida.split(u'\n', Qt::SkipEmptyParts);
        QList<QHash<QString, QString>> resultado;
        if (linhas.isEmpty())
            return resultado;
        const QStringList colunas = linhas.takeFirst().split(u'\t');
        for (const QString &linha : std::as_const(linhas)) {
            const QStringList valores = linha.split(u'\t');
            QHash<QString, QString> r;
            for (qsizetype i = 0; i < colunas.size() && i < valores.size(); ++i)
                r.insert(colunas.at(i), valores.at(i));
            resultado.append(r);
        }
        return resultado;
    }

private Q_SLOTS:
    // Built once and shared by every case of every test.
    void initTestCase() { m_modelo = std::make_unique<ModeloDemo>(); }

    // How each run ends in the journal, and `journal` lists it with a header.
    void fimDaExecucao_data()
    {
        // `falha` is the fault handed to `Perturbacao`, and `semSaida` deletes the output folder
        // before the run. `estado` is the state the journal must show, and `comFalhas` says
        // whether its `falhas` column is non-zero.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("semSaida");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("comFalhas");

        QTest::newRow("finished selection")
            << 0 << selecao() << QString() << false << QStringLiteral("Concluída") << false;
        QTest::newRow("finished day")
            << 7 << dia() << QString() << false << QStringLiteral("Concluída") << false;
        // Without its output folder the run exits non-zero, yet it is still journalled as
        // interrupted, with failures counted.
        QTest::newRow("output folder missing")
            << 7 << dia() << QString() << true << QStringLiteral("Interrompida") << true;
        // kill -9 as the files are put in place: the journal keeps the run as unfinished.
        QTest::newRow("killed selection") << 0 << selecao() << QStringLiteral("rename:3:mata:saida")
                                          << false << QStringLiteral("Por terminar") << false;
        QTest::newRow("killed day") << 7 << dia() << QStringLiteral("rename:1:mata:saida") << false
                                    << QStringLiteral("Por terminar") << false;
    }
    void fimDaExecucao()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, falha);
        QFETCH(bool, semSaida);
        QFETCH(QString, estado);
        QFETCH(bool, comFalhas);

        const auto caso = novoCaso(tipo);
        if (semSaida)
            QVERIFY(QDir(caso->saida).removeRecursively());
        Perturbacao p;
        p.falha = falha;
        const ExecucaoBatch r = caso->corre(comHistorico(*caso, argumentos), p);
        // The run counts as killed exactly when a fault was injected.
        QCOMPARE(r.morto, !falha.isEmpty());
        if (falha.isEmpty())
            QCOMPARE(r.saida == 0, !semSaida);

        // The journal is fresh for each case, so the run just made must be its only row.
        const ExecucaoBatch lista = caso->corre(comHistorico(*caso, {QStringLiteral("journal")}));
        QCOMPARE(lista.erros, QString());
        QCOMPARE(lista.saida, 0);
        QVERIFY2(lista.normal.startsWith(QStringLiteral("execucao\tinicio\tfim\testado\t")),
                 qPrintable(lista.normal));
        const QList<QHash<QString, QString>> linhas = linhasHistorico(lista.normal);
        QCOMPARE(linhas.size(), 1);
        const QHash<QString, QString> &execucao = linhas.first();
        QCOMPARE(execucao.value(QStringLiteral("estado")), estado);
        QCOMPARE(execucao.value(QStringLiteral("tipo")), QString::number(tipo));
        QCOMPARE(execucao.value(QStringLiteral("programa")), QStringLiteral("qrxedi-batch"));
        // A killed run never records an end time. Every run that returns records one.
        QCOMPARE(execucao.value(QStringLiteral("fim")).isEmpty(), !falha.isEmpty());
        QCOMPARE(execucao.value(QStringLiteral("falhas")) != QStringLiteral("0"), comFalhas);
        QVERIFY(!execucao.value(QStringLiteral("configuracao")).isEmpty());

        // What a finished run journals is what it left in the output folder.
        if (estado == QStringLiteral("Concluída")) {
            // A finished run prints one written path per line. Their count must equal the
            // journal's `ficheiros` column.
            const QStringList escritos = r.normal.split(u'\n', Qt::SkipEmptyParts);
            QVERIFY(!escritos.isEmpty());
            QCOMPARE(execucao.value(QStringLiteral("ficheiros")), QString::number(escritos.size()));
            QStringList finais;
            for (const QString &nome : caso->finais())
                finais.append(QDir::toNativeSeparators(QDir(caso->saida).filePath(nome)));
            QStringList ordenados = escritos;
            ordenados.sort();
            // The sorted printed paths must equal the paths built from `caso->finais()` in its own
            // order, so the comparison holds only if those come out sorted.
            QCOMPARE(ordenados, finais);
            QVERIFY(execucao.value(QStringLiteral("documentos")).toInt() > 0);
        }
    }

    // `journal --doc` answers when and in which file a document went, with the file's size
    // and SHA-256 as they are on the disk.
    void documentoEnviado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("one file per document") << 0 << selecao();
        QTest::newRow("one file for the day") << 7 << dia();
    }
    void documentoEnviado()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, argumentos);
        const auto caso = novoCaso(tipo);
        const ExecucaoBatch r = caso->corre(comHistorico(*caso, argumentos));
        QCOMPARE(r.saida, 0);

        // Reads the journal database directly, taking the newest document key in its
        // "type/series/number/year" form.
        const QStringList documentos = caso->consulta(
            QStringLiteral(
                "SELECT tipo || '/' || serie || '/' || numero || '/' || ano FROM documentos"
                " ORDER BY rowid DESC"),
            historico(*caso));
        QVERIFY(!documentos.isEmpty());
        // A first row starting with "ERRO" fails the test and shows that text.
        QVERIFY2(!documentos.first().startsWith(QStringLiteral("ERRO")),
                 qPrintable(documentos.first()));
        const QString documento = documentos.first();

        // Asks the program for that key through `journal --doc`.
        const ExecucaoBatch envio = caso->corre(
            comHistorico(*caso, {QStringLiteral("journal"), QStringLiteral("--doc"), documento}));
        QCOMPARE(envio.erros, QString());
        QCOMPARE(envio.saida, 0);
        const QList<QHash<QString, QString>> linhas = linhasHistorico(envio.normal);
        QCOMPARE(linhas.size(), 1);
        const QHash<QString, QString> &linha = linhas.first();
        QCOMPARE(linha.value(QStringLiteral("documento")), documento);
        QCOMPARE(linha.value(QStringLiteral("estado")), QStringLiteral("Concluída"));
        const QString ficheiro = linha.value(QStringLiteral("ficheiro"));
        // The file the journal names must be one of the paths the run printed.
        QVERIFY2(r.normal.split(u'\n').contains(ficheiro), qPrintable(ficheiro));
        const QByteArray bytes = CasoBatch::le(ficheiro);
        QVERIFY(!bytes.isEmpty());
        // Size and SHA-256, in lowercase hex, are recomputed from the bytes now on disk.
        QCOMPARE(linha.value(QStringLiteral("tamanho")), QString::number(bytes.size()));
        QCOMPARE(linha.value(QStringLiteral("sha256")),
                 QString::fromLatin1(
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));

        // A document the journal never saw has no row; --since after the run hides it.
        const ExecucaoBatch nenhum = caso->corre(comHistorico(
            *caso,
            {QStringLiteral("journal"), QStringLiteral("--doc"), QStringLiteral("ZZ/9/9/1999")}));
        QCOMPARE(nenhum.saida, 0);
        QCOMPARE(linhasHistorico(nenhum.normal).size(), 0);
        // `--since` is set to the date part of `Momento` plus one day, after the only run, so the
        // document's row must be hidden.
        const ExecucaoBatch depois = caso->corre(comHistorico(
            *caso,
            {QStringLiteral("journal"), QStringLiteral("--since"),
             QDate::fromString(Momento.left(10), Qt::ISODate).addDays(1).toString(Qt::ISODate),
             QStringLiteral("--doc"), documento}));
        QCOMPARE(depois.saida, 0);
        QCOMPARE(linhasHistorico(depois.normal).size(), 0);
    }

    // A journal that cannot be written is a warning; the export itself goes through.
    void historicoNaoGravavel()
    {
        const auto caso = novoCaso(7);
        // A regular file placed where the journal's parent folder should be makes the journal path
        // impossible to create.
        const QString bloqueio = QDir(caso->pasta).filePath(QStringLiteral("ficheiro"));
        CasoBatch::escreveFicheiro(bloqueio, "não é uma pasta\n");
        const ExecucaoBatch r =
            caso->corre(QStringList{QStringLiteral("--journal"),
                                    QDir(bloqueio).filePath(QStringLiteral("historico.db"))}
                        + dia());
        // The export still exits 0, warns on standard error, and prints one line per final file.
        QCOMPARE(r.saida, 0);
        QVERIFY2(r.erros.contains(QStringLiteral("O histórico das exportações")),
                 qPrintable(r.erros));
        QVERIFY2(r.erros.contains(QStringLiteral("A exportação continua")), qPrintable(r.erros));
        QCOMPARE(r.normal.split(u'\n', Qt::SkipEmptyParts).size(), caso->finais().size());
        QVERIFY(!caso->finais().isEmpty());
    }

    // Options of the journal and of the rehearsal that are refused before anything is done.
    void opcoesRecusadas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("--since not a date")
            << QStringList{QStringLiteral("journal"), QStringLiteral("--since"),
                           QStringLiteral("ontem")}
            << QStringLiteral("--since");
        QTest::newRow("--doc not a key")
            << QStringList{QStringLiteral("journal"), QStringLiteral("--doc"),
                           QStringLiteral("FT/1")}
            << QStringLiteral("--doc");
        QTest::newRow("unknown journal option")
            << QStringList{QStringLiteral("journal"), QStringLiteral("--all")}
            << QStringLiteral("--all");
        QTest::newRow("--dry-run with a value")
            << (dia() << QStringLiteral("--dry-run=sim")) << QStringLiteral("--dry-run");
        QTest::newRow("--dry-run-dir without a folder")
            << (dia() << QStringLiteral("--dry-run-dir")) << QStringLiteral("--dry-run-dir");
    }
    void opcoesRecusadas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        const auto caso = novoCaso(7);
        // A snapshot of the whole case folder, so the test can show a refused command touched
        // nothing.
        const auto antes = conteudo(*caso);
        const ExecucaoBatch r = caso->corre(comHistorico(*caso, argumentos));
        // Each refusal exits with 2, names the offending option, and prints nothing on standard
        // output.
        QCOMPARE(r.saida, 2);
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        QCOMPARE(r.normal, QString());
        QCOMPARE(conteudo(*caso), antes);
    }

    // A rehearsal leaves the database, the settings and every output folder as they were,
    // journals nothing, and prints exactly the files the real run then writes, byte for byte.
    void ensaioIgualAoReal_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("argumentos");
        // Selection is used for these types, one day for the next group, and a range only for type
        // 11.
        for (const int tipo : {0, 1, 2, 13})
            QTest::addRow("type %d, selection", tipo) << tipo << selecao();
        for (const int tipo : {3, 4, 5, 6, 7, 8, 9, 10, 12})
            QTest::addRow("type %d, day", tipo) << tipo << dia();
        QTest::newRow("type 11, range") << 11 << intervalo();
    }
    void ensaioIgualAoReal()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, argumentos);
        const auto caso = novoCaso(tipo);
        // Taken before the rehearsal, then compared after it and used again to find what the real
        // run wrote.
        const QMap<QString, QByteArray> antes = conteudo(*caso);

        const ExecucaoBatch ensaio =
            caso->corre(comHistorico(*caso, argumentos + QStringList{QStringLiteral("--dry-run")}));
        QVERIFY2(ensaio.saida == 0, qPrintable(ensaio.erros));
        QCOMPARE(conteudo(*caso), antes);
        QVERIFY(!QFileInfo::exists(historico(*caso)));
        // Parsed from the raw bytes, since the content need not be valid text.
        const QMap<QString, QByteArray> impressos = ficheirosImpressos(ensaio.bytesNormal);
        QVERIFY2(!impressos.isEmpty(), ensaio.bytesNormal.constData());

        const ExecucaoBatch real = caso->corre(comHistorico(*caso, argumentos));
        QVERIFY2(real.saida == 0, qPrintable(real.erros));
        const QMap<QString, QByteArray> depois = conteudo(*caso);
        QMap<QString, QByteArray> escritos;
        for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
            // The database and any file whose name starts with "historico.db" are changed by the
            // real run itself. They are left out so only exported files remain.
            const bool base = it.key() == QFileInfo(caso->base).fileName()
                || it.key().startsWith(QStringLiteral("historico.db"));
            // A file counts as written when it is new or its bytes changed. Missing keys read as
            // empty, so a new empty file would not count.
            if (!base && antes.value(it.key()) != it.value())
                escritos.insert(QDir(caso->pasta).filePath(it.key()), it.value());
        }
        // `QMap` keeps keys sorted, so both key lists compare in order.
        QCOMPARE(impressos.keys(), escritos.keys());
        for (auto it = impressos.cbegin(); it != impressos.cend(); ++it)
            QVERIFY2(it.value() == escritos.value(it.key()), qPrintable(it.key()));
        // The real run's printed paths, normalised and sorted, must name the same files as the
        // ones found changed.
        QStringList caminhos = real.normal.split(u'\n', Qt::SkipEmptyParts);
        for (QString &caminho : caminhos)
            caminho = QDir::fromNativeSeparators(caminho);
        caminhos.sort();
        QCOMPARE(caminhos, escritos.keys());
    }

    // --dry-run-dir writes the would-be files into that folder, not into the output folder.
    void ensaioNumaPasta()
    {
        const auto caso = novoCaso(6);
        // The rehearsal folder lies inside the case folder, so its files appear in `conteudo`.
        const QString pasta = QDir(caso->pasta).filePath(QStringLiteral("ensaio"));
        const QMap<QString, QByteArray> antes = conteudo(*caso);
        const ExecucaoBatch ensaio = caso->corre(
            comHistorico(*caso, dia() + QStringList{QStringLiteral("--dry-run-dir"), pasta}));
        QVERIFY2(ensaio.saida == 0, qPrintable(ensaio.erros));
        const QStringList escritos = ensaio.normal.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!escritos.isEmpty());
        QMap<QString, QByteArray> depois = conteudo(*caso);
        // Each printed path must lie under the rehearsal folder. Removing it from the snapshot
        // must drop exactly one entry.
        for (const QString &caminho : escritos) {
            QVERIFY2(QDir::fromNativeSeparators(caminho).startsWith(pasta + u'/'),
                     qPrintable(caminho));
            QVERIFY(depois.remove(
                        QDir(caso->pasta).relativeFilePath(QDir::fromNativeSeparators(caminho)))
                    == 1);
        }
        // Once the rehearsal's own files are removed, everything else must be as it was before.
        QCOMPARE(depois, antes);
        // A plain rehearsal of the same day must print the same contents. Both sides are sorted,
        // so only the bytes are compared, not names or order.
        const ExecucaoBatch impresso =
            caso->corre(comHistorico(*caso, dia() + QStringList{QStringLiteral("--dry-run")}));
        QByteArrayList bytes;
        for (const QByteArray &b : ficheirosImpressos(impresso.bytesNormal))
            bytes.append(b);
        QByteArrayList naPasta;
        for (const QString &caminho : escritos)
            naPasta.append(CasoBatch::le(QDir::fromNativeSeparators(caminho)));
        std::sort(bytes.begin(), bytes.end());
        std::sort(naPasta.begin(), naPasta.end());
        QCOMPARE(naPasta, bytes);
    }

    // A character outside Windows-1252 is named with its document and record field: a warning
    // that lets the run go on, or with --strict a refusal that writes nothing.
    void caracterForaDoCodigo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("actualizacao");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("estrito");
        QTest::addColumn<bool>("ensaio");

        // Prefixes every client name with a character outside Windows-1252.
        const QString clientes = QStringLiteral("UPDATE CLIENTES SET NOME = 'Łukasz ' || NOME");
        for (const bool estrito : {false, true}) {
            for (const bool ensaio : {false, true}) {
                // Yields four rows, one for each combination of warning or strict with real run or
                // rehearsal.
                const QByteArray modo =
                    QByteArray(estrito ? "strict" : "warning") + (ensaio ? ", rehearsal" : "");
                QTest::addRow("invoice file, %s", modo.constData())
                    << 0 << selecao() << clientes << QStringLiteral("Nome do cliente") << estrito
                    << ensaio;
            }
        }
    }
    void caracterForaDoCodigo()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, actualizacao);
        QFETCH(QString, campo);
        QFETCH(bool, estrito);
        QFETCH(bool, ensaio);
        const auto caso = novoCaso(tipo);
        {
            // A named connection is used, then closed and its objects destroyed at the end of the
            // block, before `removeDatabase` is called.
            QSqlDatabase bd =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fora"));
            bd.setDatabaseName(caso->base);
            QVERIFY(bd.open());
            QSqlQuery q(bd);
            QVERIFY2(q.exec(actualizacao), qPrintable(q.lastError().text()));
            // At least one client must have been changed, or the check below would test nothing.
            QVERIFY(q.numRowsAffected() > 0);
            bd.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fora"));
        const auto antes = conteudo(*caso);

        QStringList pedido = argumentos;
        if (estrito)
            pedido.append(QStringLiteral("--strict"));
        if (ensaio)
            pedido.append(QStringLiteral("--dry-run"));
        const ExecucaoBatch r = caso->corre(comHistorico(*caso, pedido));
        // Built once, on the first call, from that row's `campo`. Every row here uses the same
        // field.
        static const QRegularExpression nomeado(
            QStringLiteral("documento FT n\\.º \\d+, série 1, ano %1, campo %2: \"Ł\" "
                           "\\(U\\+0141\\) na linha \\d+, coluna \\d+")
                .arg(DiaDemo.year())
                .arg(QRegularExpression::escape(campo)));
        // The message must give the document, series, year, field, the character with its code
        // point, and the line and column.
        QVERIFY2(nomeado.match(r.erros).hasMatch(), qPrintable(r.erros));
        // Only `--strict` makes the run fail. Without it the character is a warning.
        QCOMPARE(r.saida != 0, estrito);
        // A strict real run must leave no final files at all.
        if (estrito && !ensaio) {
            // Refused before anything was put in place.
            QStringList finais;
            for (const QString &nome : caso->finais())
                finais.append(nome);
            QCOMPARE(finais, QStringList());
        }
        // A rehearsal leaves the case folder untouched, strict or not.
        if (ensaio)
            QCOMPARE(conteudo(*caso), antes);
        if (!estrito && !ensaio) {
            // Written all the same, the character as "?".
            QVERIFY(!caso->finais().isEmpty());
            const QByteArray primeiro = caso->leSaida(caso->finais().first());
            // Without `--strict` the file is still written, with '?' in place of the character.
            QVERIFY2(primeiro.contains("?ukasz"), primeiro.constData());
        }
    }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TstHistoricoBatch)
#include "tst_historico_batch.moc"
