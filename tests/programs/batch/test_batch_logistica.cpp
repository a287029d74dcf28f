/*
 * Drives the batch executable's list, export and deliver commands for the logistics export types,
 * against BaseLogistica fixtures and, in demo, a generated demo folder. inicia starts a process
 * with an empty PATH and termina collects its exit status and both streams; corre joins them for
 * one synchronous run. doisPostosAoMesmoTempo instead starts two processes with inicia before
 * waiting on either. Tests check the printed paths (one line per written file), stderr lines,
 * files in the output folder, and what the database recorded through helpers such as processoDe,
 * marcas and registoProcessos. entregaRepetida also runs a local FTP server and a journal database
 * shared by several runs.
 */
#include "BaseLogistica.h"
#include "ConteudoLogistica.h"
#include "ServidorFtp.h"

#include <DefinicoesDemo.h>
#include <GeradorDemo.h>
#include <SeccoesTransferencia.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;
using namespace qrx::testes;

// `qrxedi-batch list|export --date` for the logistics types as a person runs it: real
// processes on a real settings file and SQLite database.
class TestBatchLogistica : public QObject {
    Q_OBJECT

    struct Resultado {
        // -1 when the process times out or does not exit normally.
        int saida = -1;
        // Standard output: list prints a table, while export and deliver print one path per file.
        QString saidaPadrao;
        QString erros;
    };

    // The process is parented to dono and is deleted with it, so callers keep dono alive until
    // termina has read the results.
    static QProcess *inicia(const QString &configuracao, const QStringList &argumentos,
                            QObject *dono)
    {
        auto *p = new QProcess(dono);
        // No program to open files with: the batch's delivery would hand the control file to
        // the desktop's program otherwise.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Only the child's environment is changed; the test's own PATH stays as it was.
        ambiente.insert(QStringLiteral("PATH"), QString());
        p->setProcessEnvironment(ambiente);
        p->start(QStringLiteral(QRX_BATCH_EXE),
                 QStringList{QStringLiteral("--settings"), configuracao, QStringLiteral("--locale"),
                             QStringLiteral("pt_PT")}
                     + argumentos);
        return p;
    }

    static Resultado termina(QProcess &p)
    {
        Resultado r;
        // Up to 120 seconds; on timeout the default Resultado with saida -1 is returned and the
        // process is left to be deleted with its parent.
        if (!p.waitForFinished(120000))
            return r;
        r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.saidaPadrao = QString::fromUtf8(p.readAllStandardOutput());
        r.erros = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // dono outlives termina, and the QProcess is deleted with it when corre returns.
    static Resultado corre(const QString &configuracao, const QStringList &argumentos)
    {
        QObject dono;
        return termina(*inicia(configuracao, argumentos, &dono));
    }

    // Overwrites a file in place and fails the test if the open fails or fewer bytes are written;
    // QVERIFY only returns from this void helper, so the caller carries on.
    static void escreve(const QString &caminho, const QByteArray &bytes)
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate)
                && f.write(bytes) == bytes.size());
    }

    // Each key becomes its own --doc pair, e.g. {"GR/1/1/2024","TA/1/4/2024"} gives --doc
    // GR/1/1/2024 --doc TA/1/4/2024.
    static QStringList docs(const QStringList &chaves)
    {
        QStringList argumentos;
        for (const QString &chave : chaves)
            argumentos << QStringLiteral("--doc") << chave;
        return argumentos;
    }

private Q_SLOTS:
    // The day's candidates, tab-separated under the field names.
    void lista()
    {
        BaseProAlliance base;
        const Resultado r =
            corre(base.configuracao(),
                  {QStringLiteral("list"), QStringLiteral("--date"), QStringLiteral("2024-03-11")});
        QCOMPARE(r.erros, QString());
        QCOMPARE(r.saida, 0);
        const QStringList linhas = r.saidaPadrao.split(u'\n', Qt::SkipEmptyParts);
        // The heading row plus six candidate rows for that day.
        QCOMPARE(linhas.size(), 7);
        QCOMPARE(
            linhas.first(),
            QStringLiteral("Sel\tTipo\tNúmero\tCódigo\tNome\tProcesso\tPDF\tTotal\tSerie\tAno"));
        // Row 2 is checked only by prefix (selection 0, type GR, number 2, customer C2, name,
        // process 999), leaving the later columns free.
        QVERIFY2(linhas.at(2).startsWith(QStringLiteral("0\tGR\t2\tC2\tTaller García SL\t999\t")),
                 qPrintable(linhas.at(2)));
    }

    // With --no-delivery the batch writes, numbers and marks and sends nothing; without it, it
    // delivers as the window does, and a failed delivery is reported (exit 1) while files,
    // numbers and marks stay.
    void exporta_data()
    {
        // Each row gives the type, whether --no-delivery is passed, the expected exit, how many
        // files are written and printed, and text stderr must contain. Delivery rows keep the file
        // counts of their no-delivery twins, because a failed send leaves the files in place.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("semEntrega");
        QTest::addColumn<int>("saida");
        QTest::addColumn<int>("ficheiros");
        QTest::addColumn<QString>("erro");
        QTest::newRow("4 no delivery") << 4 << true << 0 << 2 << QString();
        QTest::newRow("4 FTP refused")
            << 4 << false << 1 << 2
            << QStringLiteral("O envio por FTP falhou: Não foi possível ligar ao servidor");
        QTest::newRow("3 no delivery") << 3 << true << 0 << 3 << QString();
        // Only the prefix of the SFTP failure is checked, leaving the rest of the wording free.
        QTest::newRow("3 SFTP without server")
            << 3 << false << 1 << 3 << QStringLiteral("O envio por SFTP falhou: ");
        QTest::newRow("5 no delivery") << 5 << true << 0 << 1 << QString();
        QTest::newRow("5 mail refused")
            << 5 << false << 1 << 1
            << QStringLiteral("O envio por email falhou: Não foi possivel enviar o email: ");
    }

    void exporta()
    {
        QFETCH(int, tipo);
        QFETCH(bool, semEntrega);
        QFETCH(int, saida);
        QFETCH(int, ficheiros);
        QFETCH(QString, erro);
        std::unique_ptr<BaseLogistica> base;
        QStringList escolhidos;
        // A closed port on the loopback: every server refuses at once.
        const QByteArray servidor = "127.0.0.1";
        // Type 4 gets FTP settings on port 1 and one GR and one TA document. The other types get
        // SFTP and SMTP on port 1 and one FT and one VD document.
        if (tipo == 4) {
            base = std::make_unique<BaseProAlliance>();
            // The extra text is appended as INI sections with CRLF line ends.
            static_cast<BaseProAlliance &>(*base).escreveDefinicoes(
                {},
                "\r\n[FTP]\r\nServidor=" + servidor
                    + "\r\nPorta=1\r\nUserName=edi\r\nPassword=\r\n");
            escolhidos = {QStringLiteral("GR/1/1/2024"), QStringLiteral("TA/1/4/2024")};
        } else {
            base = std::make_unique<BaseUrbanos>();
            static_cast<BaseUrbanos &>(*base).escreveDefinicoes(
                tipo, {},
                "\r\n[SFTP]\r\nServidor=" + servidor
                    + "\r\nPorta=1\r\nUtilizador=edi\r\n\r\n[SMTP]\r\nServidor=" + servidor
                    + ":1\r\nDeEmail=expedicao@exemplo.pt\r\nPara=tas@exemplo.pt\r\nAssunto="
                      "Guias\r\n");
            escolhidos = {QStringLiteral("FT/1/1/2024"), QStringLiteral("VD/1/4/2024")};
        }
        QStringList argumentos{QStringLiteral("export"), QStringLiteral("--date"),
                               QStringLiteral("2024-03-11")};
        // --no-delivery is a global option, so it goes before the export verb.
        if (semEntrega)
            argumentos.prepend(QStringLiteral("--no-delivery"));
        const Resultado r = corre(base->configuracao(), argumentos + docs(escolhidos));
        QCOMPARE(r.saida, saida);
        // One stdout line per written file and the same count on disk, whether or not the delivery
        // failed.
        QCOMPARE(r.saidaPadrao.split(u'\n', Qt::SkipEmptyParts).size(), ficheiros);
        QCOMPARE(QDir(base->saida()).entryList(QDir::Files).size(), ficheiros);
        // Types 3 and 5 warn of VD 4's address without street; a failed delivery is told in
        // one line, with the server's words and the files that did not go.
        const QString aviso = tipo == 4 ? QString() : QStringLiteral("VD n.º 4");
        // Line count: one for the VD warning on types 3 and 5, plus one for a failed delivery,
        // e.g. type 3 with delivery expects 2 and type 4 without delivery expects 0.
        QCOMPARE(r.erros.split(u'\n', Qt::SkipEmptyParts).size(),
                 (aviso.isEmpty() ? 0 : 1) + (semEntrega ? 0 : 1));
        if (!semEntrega)
            QVERIFY2(r.erros.contains(QStringLiteral("Não foi")) && r.erros.contains(u"saida"),
                     qPrintable(r.erros));
        // An empty aviso or erro is contained in any string, so rows without them pass this check
        // trivially.
        QVERIFY2(r.erros.contains(aviso) && r.erros.contains(erro), qPrintable(r.erros));
        // Numbers and marks are written even when the delivery fails, so these checks are the same
        // for both rows of a type.
        if (tipo == 4) {
            QCOMPARE(processoDe(*base, QStringLiteral("GR/1/1/2024")), QStringLiteral("1000"));
            QCOMPARE(processoDe(*base, QStringLiteral("TA/1/4/2024")), QStringLiteral("1"));
        } else {
            // Types 3 and 5 mark CL07 with today's date on the two exported documents, while GT 5
            // keeps its earlier mark.
            QCOMPARE(
                marcas(*base, QStringLiteral("CL07")),
                (QStringList{
                    "FT/1/1/2024=" + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")),
                    "GT/1/5/2024=10-03-2024",
                    "VD/1/4/2024=" + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))}));
        }
    }

    // deliver --run N: the failed delivery of a journalled run again, with the files as the run
    // wrote them; nothing is rewritten or renumbered. Refused for a run the journal does not
    // have, a file changed since (named), and a delivery already done.
    void entregaRepetida()
    {
        ServidorFtp servidor;
        // Skipped rather than failed when the local FTP server cannot start.
        if (!servidor.activo())
            QSKIP(qPrintable(u"FTP server did not start: " + servidor.erros()));
        BaseProAlliance base;
        DadosFTP ftp;
        ftp.Servidor = QStringLiteral("127.0.0.1");
        ftp.Porta = QStringLiteral("1"); // nobody listens there
        ftp.UserName = servidor.opcoes().utilizador;
        ftp.Password = servidor.opcoes().password;
        ftp.TipoLigacao = QStringLiteral("1");
        // The settings first point at port 1, so the export's delivery fails and the run is left
        // in the journal.
        QVERIFY(GravaFTP(ftp, base.configuracao()));
        // Every run passes the same journal file from the fixture folder, so deliver sees the run
        // that export recorded.
        const QStringList historico{QStringLiteral("--journal"),
                                    QDir(base.pasta()).filePath(QStringLiteral("historico.db"))};
        const auto entrega = [&](const QString &execucao) {
            return corre(
                base.configuracao(),
                historico
                    + QStringList{QStringLiteral("deliver"), QStringLiteral("--run"), execucao});
        };

        // The export writes and numbers two files, fails to send them, exits 1 and names its
        // journal run, number 1.
        const Resultado exportacao =
            corre(base.configuracao(),
                  historico
                      + QStringList{QStringLiteral("export"), QStringLiteral("--date"),
                                    QStringLiteral("2024-03-11")}
                      + docs({QStringLiteral("GR/1/1/2024"), QStringLiteral("TA/1/4/2024")}));
        QCOMPARE(exportacao.saida, 1);
        QVERIFY2(exportacao.erros.contains(QStringLiteral("exportação n.º 1 do histórico")),
                 qPrintable(exportacao.erros));
        const QStringList ficheiros = exportacao.saidaPadrao.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(ficheiros.size(), 2);
        // Keeps each written file's bytes by path, to compare later with what is delivered and to
        // restore the file after it is changed.
        QMap<QString, QByteArray> escritos;
        for (const QString &ficheiro : ficheiros)
            escritos.insert(ficheiro, conteudo(ficheiro));
        // Snapshot of the recorded process numbers, which delivery must not change.
        const QStringList processos = registoProcessos(base);

        // Run 9 is not in the journal, which is a usage error with exit 2.
        Resultado r = entrega(QStringLiteral("9"));
        QCOMPARE(r.saida, 2);
        QVERIFY2(r.erros.contains(QStringLiteral("A exportação 9 não está no histórico")),
                 qPrintable(r.erros));
        // The server still away: one line, the same failure.
        r = entrega(QStringLiteral("1"));
        QCOMPARE(r.saida, 1);
        QCOMPARE(r.erros.split(u'\n', Qt::SkipEmptyParts).size(), 1);
        QVERIFY2(
            r.erros.startsWith(QStringLiteral("O envio por FTP falhou: Não foi possível ligar")),
            qPrintable(r.erros));

        // Now the settings point at the live server, but one file gains one extra byte: deliver
        // must refuse, name that file and upload nothing (no STOR).
        ftp.Porta = QString::number(servidor.porta());
        QVERIFY(GravaFTP(ftp, base.configuracao()));
        const QString mudado = ficheiros.first();
        escreve(mudado, escritos.value(mudado) + "x");
        r = entrega(QStringLiteral("1"));
        QCOMPARE(r.saida, 1);
        QVERIFY2(r.erros.contains(mudado + u"\": alterado desde o envio"), qPrintable(r.erros));
        QVERIFY(servidor.comandos(QStringLiteral("STOR")).isEmpty());

        // With the original bytes back, delivery succeeds. It prints the same paths in the same
        // order, leaves the local files as they were, and puts identical bytes on the server under
        // each file name.
        escreve(mudado, escritos.value(mudado));
        r = entrega(QStringLiteral("1"));
        QVERIFY2(r.saida == 0, qPrintable(r.erros));
        QCOMPARE(r.saidaPadrao.split(u'\n', Qt::SkipEmptyParts), ficheiros);
        for (auto it = escritos.cbegin(); it != escritos.cend(); ++it) {
            QCOMPARE(conteudo(it.key()), it.value());
            QCOMPARE(servidor.conteudo(QFileInfo(it.key()).fileName()), it.value());
        }
        // The register is unchanged: deliver does not renumber.
        QCOMPARE(registoProcessos(base), processos);

        // A second delivery of the same run is refused with exit 1, and the server still saw only
        // the two uploads of the successful delivery.
        r = entrega(QStringLiteral("1"));
        QCOMPARE(r.saida, 1);
        QVERIFY2(r.erros.contains(QStringLiteral("já foi feita")), qPrintable(r.erros));
        QCOMPARE(servidor.comandos(QStringLiteral("STOR")).size(), 2);
    }

    // The demo database with its settings: each type has documents on the demo day and
    // exports them without a failure.
    void demo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("ficheiros");
        // The file counts per type are the same as in the no-delivery rows of exporta.
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("5") << 5 << 1;
    }

    void demo()
    {
        QFETCH(int, tipo);
        QFETCH(int, ficheiros);
        // QTemporaryDir removes the generated folder when the slot ends.
        QTemporaryDir pasta;
        const QDate dia(2026, 3, 2);
        // Fixed seed, minimum line count and fixed day, so the generated documents are the same on
        // every run.
        GeradorDemo(GeradorDemo::SementePorOmissao, GeradorDemo::minimoLinhas(), dia)
            .gerar(pasta.path());
        const QString definicoes = QDir(pasta.path()).filePath(DefinicoesDemo::nomeFicheiro(tipo));
        const QString data = dia.toString(Qt::ISODate);
        const Resultado lista =
            corre(definicoes, {QStringLiteral("list"), QStringLiteral("--date"), data});
        QCOMPARE(lista.saida, 0);
        // More than one newline means the heading plus at least one candidate.
        QVERIFY2(lista.saidaPadrao.count(u'\n') > 1, qPrintable(lista.saidaPadrao));
        const Resultado r = corre(definicoes,
                                  {QStringLiteral("--no-delivery"), QStringLiteral("export"),
                                   QStringLiteral("--date"), data});
        QVERIFY2(r.saida == 0, qPrintable(r.erros));
        QCOMPARE(r.saidaPadrao.split(u'\n', Qt::SkipEmptyParts).size(), ficheiros);
        // Every printed path must be a non-empty file.
        for (const QString &ficheiro : r.saidaPadrao.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(QFileInfo(ficheiro).size() > 0, qPrintable(ficheiro));
    }

    // Two workstations export documents of the same type at the same moment against one
    // database: no number is given twice and every document is numbered once.
    void doisPostosAoMesmoTempo()
    {
        // 240 new GR documents, numbered 100 to 339, each with an address row and three lines;
        // even numbers go to one process and odd numbers to the other.
        const int quantos = 240;
        QStringList dados;
        QStringList pares, impares;
        for (int n = 100; n < 100 + quantos; ++n) {
            dados << BaseLogistica::documento(
                QStringLiteral("GR"), n, QStringLiteral("2024-03-11 11:00:00"),
                QStringLiteral("C1"), QStringLiteral("'PAL', NULL, NULL, 10, 10, 'CPD', NULL"))
                  << BaseLogistica::tercvdi(QStringLiteral("GR"), n,
                                            QStringLiteral("'Oficina Silva'"),
                                            QStringLiteral("'Rua A', '1000-001', 'Lisboa'"));
            for (int l = 1; l <= 3; ++l)
                dados << BaseLogistica::linha(QStringLiteral("GR"), n, l, 1, QStringLiteral("A1"),
                                              QString::number(l));
            (n % 2 ? impares : pares) << QStringLiteral("GR/1/%1/2024").arg(n);
        }
        BaseProAlliance base;
        base.executa(dados);
        // Both name GR 1 too.
        pares << QStringLiteral("GR/1/1/2024");
        impares << QStringLiteral("GR/1/1/2024");
        const QStringList argumentos{QStringLiteral("--no-delivery"), QStringLiteral("export"),
                                     QStringLiteral("--date"), QStringLiteral("2024-03-11")};
        QObject dono;
        // Both processes start before either is waited on, so their exports overlap against the
        // same database.
        QProcess *a = inicia(base.configuracao(), argumentos + docs(pares), &dono);
        QProcess *b = inicia(base.configuracao(), argumentos + docs(impares), &dono);
        const Resultado ra = termina(*a);
        const Resultado rb = termina(*b);
        QVERIFY2(ra.saida == 0, qPrintable(ra.erros));
        QVERIFY2(rb.saida == 0, qPrintable(rb.erros));

        const QStringList registo = registoProcessos(base);
        QSet<QString> numeros;
        int gr = 0;
        // Every GR entry in the register must carry a number not seen before, and that number must
        // match the document's own process field.
        for (const QString &linha : registo) {
            if (!linha.startsWith(QLatin1String("GR/")))
                continue;
            ++gr;
            // The text after '=' is the number, e.g. GR/1/100/2024=1005 gives 1005.
            const QString numero = linha.section(u'=', 1);
            QVERIFY2(!numeros.contains(numero), qPrintable(u"number given twice: " + linha));
            numeros.insert(numero);
            QCOMPARE(processoDe(base, linha.section(u'=', 0, 0)), numero);
        }
        // GR 2 (999) from before, GR 1 once, and every new document.
        QCOMPARE(gr, quantos + 2);
        // Numbers 1000 to 1240 must all be present: 241 values for GR 1 and the 240 new documents,
        // so the two processes left no gap between them.
        for (int n = 1000; n < 1000 + quantos + 1; ++n)
            QVERIFY2(numeros.contains(QString::number(n)), qPrintable(QString::number(n)));
    }
};

// Runs the slots without a GUI application, since only QProcess, files and the database are used.
QTEST_GUILESS_MAIN(TestBatchLogistica)
#include "test_batch_logistica.moc"
