// Exports a day of the logistics types (ProAlliance 4, Urbanos 3, TAS 5) from a SQLite database
// of N documents of 10 lines each (2,000 by default) and prints, per type:
//   - the statements per document of the list and of the export (counted by CDataAccess);
//   - the export's time against a bare read of the same rows (the exporter's own statements,
//     forward-only, every value touched) plus writing the same bytes again through the
//     partner-file writer, measured in the same run; best of three each, wall time and the
//     thread's CPU time.
// ProAlliance numbers its documents: the register and PROCESSO are emptied before each run.
//   bench_logistica [documents [repetitions [export type]]]
#include "CDataAccess.h"
#include "Dialecto.h"
#include "EsquemaErp.h"
#include "ExecucaoExportacao.h"
#include "ExportadorUrbanos.h"
#include "FicheiroParceiro.h"
#include "Interaccao.h"
#include "ProAlliance.h"
#include "QrxError.h"
#include "Relogio.h"
#include "ValoresLogistica.h"
#include "cl_TAS.h"
#include "cl_urbanos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringBuilder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

using namespace qrx;

namespace {

// Number of timed runs per measurement; main raises it from the second argument, never below 1.
int repeticoes = 3;
// The day that is filled, listed and exported; every header date written by preenche falls on it.
const QDate Dia(2024, 3, 11);

// Answers Ok to every message and only counts them, so no exporter ever waits on a user.
class InteraccaoMuda : public Interaccao {
public:
    Resposta mensagem(const QString &, Icone, const QString &, Botoes) override
    {
        ++mensagens;
        return Ok;
    }
    void progresso(qint64, qint64, const QString &) override {}
    int mensagens = 0;
};

// The thread's CPU time (user and kernel), in ns; zero where the platform does not say.
qint64 cpuDaThread()
{
#ifdef Q_OS_LINUX
    // With RUSAGE_THREAD only the calling thread's user and system time is counted, so work on
    // other threads or processes does not inflate the figure.
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    const auto ns = [](const timeval &t) {
        // A timeval is seconds plus microseconds: 2 s and 500 µs give 2,000,000,000 + 500,000 =
        // 2,000,500,000 ns.
        return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000;
    };
    return ns(r.ru_utime) + ns(r.ru_stime);
#else
    return 0;
#endif
}

// Both fields start at the largest qint64 so the first repetition's figures always replace them
// under std::min.
struct Tempo {
    qint64 parede = std::numeric_limits<qint64>::max();
    qint64 cpu = std::numeric_limits<qint64>::max();
};

// Best of the repetitions, wall time and the thread's CPU time apart (the machine may be busy
// with other work: the CPU time is the steadier figure).
Tempo melhor(const std::function<void()> &preparar, const std::function<void()> &f)
{
    // Wall and CPU minima are kept apart, so the best wall time and the best CPU time may come
    // from different repetitions.
    Tempo m;
    for (int i = 0; i < repeticoes; ++i) {
        // preparar runs before the clocks start, so resetting state is never counted in the
        // timing.
        preparar();
        const qint64 cpu = cpuDaThread();
        QElapsedTimer t;
        t.start();
        f();
        m.parede = std::min(m.parede, t.nsecsElapsed());
        m.cpu = std::min(m.cpu, cpuDaThread() - cpu);
    }
    return m;
}

void executa(QSqlDatabase &db, const QString &texto)
{
    // Statements run on the given connection; a failure throws QrxError carrying the statement
    // text, which main prints before exiting with 1.
    QSqlQuery q(db);
    if (!q.exec(texto))
        throw QrxError(1, QStringLiteral("bench"), texto);
}

// The day: `documentos` shipments and transfers for ProAlliance (PAL) and as many invoices,
// cash sales, delivery and transport notes for Urbanos and TAS (URB), 10 lines each.
void preenche(const QString &ficheiro, int documentos)
{
    // A named connection keeps this fill apart from the default connection CDataAccess opens
    // later.
    const QString nome = QStringLiteral("preenche");
    {
        // The block closes before removeDatabase so that no QSqlDatabase handle to the connection
        // is still alive when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(ficheiro);
        db.open();
        EsquemaErp::criar(db);
        // All inserts go into one transaction, committed at the end, instead of one commit per
        // row.
        db.transaction();
        executa(db,
                QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, PAIS, TELEF, NCONTRIB) VALUES"
                               " ('C1', 'Oficina Silva', 'PT', '211234567', '501234567')"));
        executa(
            db,
            QStringLiteral(
                "INSERT INTO ARMAZENS VALUES ('A2', 'Armazém Norte', 'Zona Industrial', '4470-000',"
                " 'Maia', '229876543')"));
        executa(db, QStringLiteral("INSERT INTO PAISES VALUES ('PT', 'Portugal', 'PT')"));
        executa(db, QStringLiteral("INSERT INTO CODPOST VALUES ('1000-001', 'LISBOA')"));
        // Fifty articles A0 to A49, each with one barcode: article A7 gets '56012340' followed by
        // 10007, that is '5601234010007'.
        for (int a = 0; a < 50; ++a) {
            executa(
                db,
                QStringLiteral(
                    "INSERT INTO ARTIGOS (CODIGO, NOME, PESO, VOLUME) VALUES ('A%1', 'Artigo %1',"
                    " 0.25, 0.002)")
                    .arg(a));
            executa(db,
                    QStringLiteral("INSERT INTO CBARRAS VALUES ('56012340%1', 'A%2', 3)")
                        .arg(10000 + a)
                        .arg(a));
        }
        // Three prepared statements are reused for every document, rebinding values positionally
        // before each exec.
        QSqlQuery cab(db), terc(db), lin(db);
        cab.prepare(QStringLiteral(
            "INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, TERCEIRO, TPTERC, AREAG,"
            " TPOPER, NATCONTA, SINALCT, NVIAS, MOEDA, EXPEDIR, OBSERV, MBORI, DOCORI, MODOPGT)"
            " VALUES (?, ?, 1, 2024, ?, ?, 2, 4, 2, 1, 1, 1, 'EUR', ?, 'Entregar de manhã',"
            " 100, 123, 'CPD')"));
        terc.prepare(QStringLiteral(
            "INSERT INTO TERCVDI VALUES (2024, ?, ?, 1, 'Oficina Silva', 'Rua da Prata, 10',"
            " '1000-001', 'Lisboa')"));
        lin.prepare(QStringLiteral(
            "INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA, TPLINHA, ARTIGO, DESCR,"
            " QTDORIG, VALORO, MOVSTC) VALUES (?, ?, 1, 2024, ?, 1, ?, 'Artigo', ?, 10, 1)"));
        const QStringList logistica{QStringLiteral("GR"), QStringLiteral("TA")};
        const QStringList operador{QStringLiteral("FT"), QStringLiteral("VD"), QStringLiteral("GR"),
                                   QStringLiteral("GT")};
        int numero = 0;
        // The first `documentos` iterations are ProAlliance documents, the next `documentos` are
        // for Urbanos and TAS.
        for (int i = 0; i < 2 * documentos; ++i) {
            const bool pal = i < documentos;
            // For ProAlliance every tenth document (i = 0, 10, 20, ...) is a transfer TA and the
            // rest shipments GR; for the others the type cycles FT, VD, GR, GT by i % 4.
            const QString tipo = pal ? logistica.at(i % 10 == 0 ? 1 : 0) : operador.at(i % 4);
            // Numbers run 1 to 2 × documentos across all types, so no two headers share a number.
            ++numero;
            cab.addBindValue(tipo);
            cab.addBindValue(numero);
            // The hour is 8 + i % 10 and the minute i % 60: i = 23 gives 2024-03-11 11:23:00, so
            // times span 08:00 to 17:59.
            cab.addBindValue(QStringLiteral("2024-03-11 %1:%2:00")
                                 .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0')));
            // Transfers name the warehouse A2 as third party, every other document the client C1.
            cab.addBindValue(tipo == QLatin1String("TA") ? QStringLiteral("A2")
                                                         : QStringLiteral("C1"));
            // EXPEDIR matches the Expedicao value each section of the settings file asks for (PAL
            // or URB).
            cab.addBindValue(pal ? QStringLiteral("PAL") : QStringLiteral("URB"));
            cab.exec();
            terc.addBindValue(tipo);
            terc.addBindValue(numero);
            terc.exec();
            for (int l = 1; l <= 10; ++l) {
                lin.addBindValue(tipo);
                lin.addBindValue(numero);
                lin.addBindValue(l);
                // Line l of document i uses article (i + l) % 50 and quantity l, so articles
                // rotate across documents.
                lin.addBindValue(QStringLiteral("A%1").arg((i + l) % 50));
                lin.addBindValue(l);
                lin.exec();
            }
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(nome);
}

void escreveDefinicoes(const QString &caminho, int tipo, const QString &saida)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The settings file uses CRLF line ends; Directoria points the exporter at the output folder
    // and Tipo de Exportacao at the type, and the document types and series match those written by
    // preenche.
    f.write(QByteArray("[Configuracao]\r\nDirectoria=") + QDir::toNativeSeparators(saida).toUtf8()
            + "\r\nTipo de Exportacao=" + QByteArray::number(tipo)
            + "\r\n\r\n[ProAlliance]\r\nRemessa=GR\r\nSerie "
              "Remessa=1\r\nExpedicao=PAL\r\nTransferencia Armazem=TA\r\n"
              "Serie Transferencia Armazem=1\r\nDelegacao de "
              "origem=01\r\nCodigoPostalLocalExpedicao=2670\r\n"
              "ModoPagamento=CPD\r\n\r\n[Urbanos]\r\nFatura=FT\r\nSerie "
              "Fatura=1\r\nVendaDinheiro=VD\r\n"
              "Serie VendaDinheiro=1\r\nGuia Remessa=GR\r\nSerie Guia Remessa=1\r\nGuia "
              "Transporte=GT\r\n"
              "Serie Guia Transporte=1\r\nExpedicao=URB\r\nUnidade Peso=KG\r\nUnidade Volume=LT\r\n"
              "Campo Livre N\xba=19\r\nNome da Empresa=APTEJO\r\n");
}

// The exporter's own statements, bare: the chosen documents in the same groups, every value
// touched.
qint64 leituraSimples(CDataAccess &bd,
                      const std::function<Instrucao(const QList<ChaveDocumento> &)> &instrucao,
                      const QList<ChaveDocumento> &documentos)
{
    // The query uses the exporter's own connection, forward-only, so no rows are cached for
    // scrolling back.
    QSqlQuery q(bd.GetConnection());
    q.setForwardOnly(true);
    qint64 linhas = 0;
    // Documents are read in groups of logistica::DocumentosPorLeitura, one statement per group;
    // mid hands the last group whatever is left over.
    for (qsizetype inicio = 0; inicio < documentos.size();
         inicio += logistica::DocumentosPorLeitura) {
        const Instrucao i = instrucao(documentos.mid(inicio, logistica::DocumentosPorLeitura));
        q.prepare(i.texto);
        for (const QVariant &v : i.parametros)
            q.addBindValue(v);
        q.exec();
        const int colunas = q.record().count();
        while (q.next()) {
            // Each value is fetched and discarded so that every column is actually converted, as
            // an export would.
            for (int c = 0; c < colunas; ++c)
                (void)q.value(c);
            ++linhas;
        }
    }
    return linhas;
}

QList<std::pair<QString, QStringList>> leFicheiros(const QStringList &caminhos)
{
    QList<std::pair<QString, QStringList>> ficheiros;
    for (const QString &caminho : caminhos) {
        QFile f(caminho);
        // Files that cannot be opened are skipped, so they take no part in the rewrite.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Splitting text that ends with CRLF leaves an empty last element, which removeLast drops
        // before the lines are kept.
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        linhas.removeLast();
        ficheiros.append({caminho, linhas});
    }
    return ficheiros;
}

void reescreve(const QList<std::pair<QString, QStringList>> &ficheiros)
{
    for (const auto &[caminho, linhas] : ficheiros) {
        // Each file goes through abre, one escreveLinha per line and confirma, overwriting the
        // export's file with the same lines.
        FicheiroParceiro f(caminho);
        f.abre();
        for (const QString &l : linhas)
            f.escreveLinha(l);
        f.confirma();
    }
}

void esvazia(const QString &pasta)
{
    // Only files are removed; subfolders of the output folder stay.
    for (const QString &f : QDir(pasta).entryList(QDir::Files))
        QFile::remove(QDir(pasta).filePath(f));
}

// nome is the printed heading, numero the export type (written to the settings, matched against
// the third argument and used for the ProAlliance reset), cria builds the exporter and instrucao
// the statement for the bare read.
struct Tipo {
    const char *nome;
    int numero;
    std::function<std::unique_ptr<ExportadorLista>()> cria;
    std::function<Instrucao(const Dialecto &, const QList<ChaveDocumento> &)> instrucao;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // An argument that does not parse as a number makes toInt return 0, so no documents are
    // filled.
    const int documentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    if (argc > 2)
        repeticoes = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    // -1 runs every type; any other number runs only the type with that numero.
    const int soTipo = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : -1;
    // The database, the settings files and the output folder all live in this temporary folder,
    // which is removed when main returns.
    QTemporaryDir pasta;
    const QString base = QDir(pasta.path()).filePath(QStringLiteral("bench.db"));
    const QString saida = QDir(pasta.path()).filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    const Tipo tipos[] = {
        {"ProAlliance (4): stock-in and stock-out files, process numbers", 4,
         [] { return std::make_unique<ProAlliance>(); }, &ProAlliance::ConsultaLinhas},
        {"Urbanos (3): delivery-note, article-master and control files, marks", 3,
         [] { return std::make_unique<cl_urbanos>(); }, &ExportadorUrbanos::ConsultaDocumentos},
        {"TAS (5): control file, marks", 5, [] { return std::make_unique<cl_TAS>(); },
         &ExportadorUrbanos::ConsultaDocumentos},
    };
    try {
        preenche(base, documentos);
        CDataAccess bd;
        bd.OpenConnection(u"Provider=MSDataShape;Data Provider=SQLite;Data Source=" % base);
        std::printf("%d documents of 10 lines per type, day %s\n", documentos,
                    qPrintable(Dia.toString(Qt::ISODate)));
        for (const Tipo &t : tipos) {
            if (soTipo >= 0 && t.numero != soTipo)
                continue;
            const QString definicoes =
                QDir(pasta.path()).filePath(QStringLiteral("qrxEdi-%1.qrx").arg(t.numero));
            escreveDefinicoes(definicoes, t.numero, saida);
            // A fixed clock at 18:00 of the day keeps every repetition's output on the same time.
            const RelogioFixo relogio(QDateTime(Dia, QTime(18, 0)));
            InteraccaoMuda interaccao;
            const std::unique_ptr<ExportadorLista> exportador = t.cria();
            exportador->setFicheiroConfiguracao(definicoes);
            ExecucaoExportacao execucao(bd, *exportador, interaccao, relogio);
            execucao.setSemEntrega(true);

            // The statement counter is read before and after so that only the list's own
            // statements are counted.
            qint64 antes = bd.NumeroInstrucoes();
            std::optional<Recordset> lista = execucao.candidatos(Dia, true);
            const qint64 instrucoesLista = bd.NumeroInstrucoes() - antes;
            // Only rows that carry a document are exported, and their keys drive the bare read.
            const QVector<int> linhas = execucao.linhasComDocumento(*lista);
            QList<ChaveDocumento> chaves;
            for (const int l : linhas)
                chaves.append(*execucao.chave(*lista, l));

            qint64 instrucoes = 0;
            ResultadoExportacao r;
            // Before each timed export: the output folder is emptied and, for ProAlliance, its
            // register and PROCESSO are cleared so numbering starts over each time.
            const auto prepara = [&] {
                esvazia(saida);
                if (t.numero == 4) {
                    bd.ExecQuery(QString(), QStringLiteral("DELETE FROM qrx_TorresTirCodigo"));
                    bd.ExecQuery(QString(), QStringLiteral("UPDATE DOCGCCAB SET PROCESSO = NULL"));
                }
            };
            // r and instrucoes keep the last repetition's result and statement count.
            const Tempo tempo = melhor(prepara, [&] {
                const qint64 inicio = bd.NumeroInstrucoes();
                r = execucao.exporta(*lista, linhas);
                instrucoes = bd.NumeroInstrucoes() - inicio;
            });
            qint64 lidas = 0;
            // The bare read changes nothing, so it needs no preparation.
            const Tempo leitura = melhor([] {},
                                         [&] {
                                             lidas = leituraSimples(
                                                 bd,
                                                 [&](const QList<ChaveDocumento> &d) {
                                                     return t.instrucao(bd.dialecto(), d);
                                                 },
                                                 chaves);
                                         });
            // The files are read back after the last export, and their sizes summed, for the
            // rewrite measurement.
            const auto ficheiros = leFicheiros(r.ficheiros);
            qint64 bytes = 0;
            for (const QString &f : r.ficheiros)
                bytes += QFileInfo(f).size();
            const Tempo escrita = melhor([] {}, [&] { reescreve(ficheiros); });
            // At least 1 so that the per-document figures never divide by zero when nothing was
            // exported.
            const double n = std::max<qsizetype>(1, r.documentos.size());
            std::printf(
                "%s\n"
                "  list: %lld rows, %lld statements\n"
                "  export: %lld documents, %lld files (%lld bytes), %lld statements (%.3f per "
                "document);"
                " list + export %.3f per document\n"
                "  bare read of the same rows: %lld rows, %.1f ms wall, %.1f ms CPU\n"
                "  the same bytes written again: %.1f ms wall, %.1f ms CPU\n"
                "  export: %.1f ms wall = %.2fx (bare read + write); %.1f ms CPU = %.2fx\n",
                t.nome, qlonglong(lista->recordCount()), qlonglong(instrucoesLista),
                qlonglong(r.documentos.size()), qlonglong(r.ficheiros.size()), qlonglong(bytes),
                qlonglong(instrucoes), double(instrucoes) / n,
                double(instrucoes + instrucoesLista) / n, qlonglong(lidas),
                double(leitura.parede) / 1e6, double(leitura.cpu) / 1e6,
                double(escrita.parede) / 1e6, double(escrita.cpu) / 1e6, double(tempo.parede) / 1e6,
                double(tempo.parede) / double(leitura.parede + escrita.parede),
                double(tempo.cpu) / 1e6, double(tempo.cpu) / double(leitura.cpu + escrita.cpu));
        }
    } catch (const QrxError &e) {
        // QrxError's full text is written to stderr as UTF-8 and the run ends with exit code 1.
        std::fprintf(stderr, "%s\n", e.textoCompleto().toUtf8().constData());
        return 1;
    }
    return 0;
}
