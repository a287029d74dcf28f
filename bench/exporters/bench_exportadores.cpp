// Exports every document of the customer EDI types from the demo database (100,000 lines by
// default) and compares the time with a bare forward-only QSqlQuery read of the same document
// lines, one query per document, on the same connection in the same run; best of three each.
// Also prints the statements per document counted by CDataAccess.
// Wall time and the thread's CPU time are both printed: every partner file is synced to disk
// when it is put in place, so on a busy disk the wall time is mostly waiting.
//   bench_exportadores [lines [repetitions]]
#include "CDataAccess.h"
#include "DefinicoesDemo.h"
#include "GeradorDemo.h"
#include "Interaccao.h"
#include "QrxError.h"
#include "Relogio.h"
#include "SelecaoDocumentos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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

#ifdef Q_OS_UNIX
#include <time.h>
#endif

using namespace qrx;

namespace {

int repeticoes = 3;

qint64 cpuDaThread()
{
#ifdef Q_OS_UNIX
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
#else
    return 0;
#endif
}

struct Tempo {
    qint64 parede = std::numeric_limits<qint64>::max();
    qint64 cpu = std::numeric_limits<qint64>::max();
};

// Counts what the run would have shown, so that the timing includes no output.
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

// The export types measured here; each names the settings file of the demo for its type.
struct Exportacao {
    const char *nome;
    int tipo;
};
// Other customer EDI exporters join this table as they are built.
constexpr Exportacao exportacoes[] = {
    {"EDI_FF (invoice EDI file)", 0},
};

Tempo melhor(const std::function<void()> &f)
{
    Tempo m;
    for (int i = 0; i < repeticoes; ++i) {
        const qint64 cpu = cpuDaThread();
        QElapsedTimer t;
        t.start();
        f();
        m.parede = std::min(m.parede, t.nsecsElapsed());
        m.cpu = std::min(m.cpu, cpuDaThread() - cpu);
    }
    return m;
}

QList<SelecaoDocumentos> selecoes(CDataAccess &bd)
{
    // Every type, series and year of the documents whose type the selection accepts.
    QList<SelecaoDocumentos> lista;
    QSqlQuery q(bd.GetConnection());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT DISTINCT TPDOC, SERIE, ANO FROM DOCGCCAB ORDER BY 1, 2, 3"));
    QList<QStringList> chaves;
    while (q.next())
        chaves.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    for (const QStringList &c : chaves) {
        if (!TipoDocumentoValido(bd, c.at(0)))
            continue;
        const LimitesSelecao l = PreencheLimites(bd, c.at(0), c.at(1), c.at(2));
        SelecaoDocumentos s;
        s.tipoDocumento = c.at(0);
        s.serie = c.at(1);
        s.ano = c.at(2);
        s.porNumero = false;
        s.porData = false;
        s.primeiroCliente = l.primeiroCliente;
        s.ultimoCliente = l.ultimoCliente;
        lista.append(s);
    }
    return lista;
}

// The lines the exporter reads, read bare: same join, same filters, every value touched.
qint64 leituraSimples(CDataAccess &bd, const QList<ChaveDocumento> &documentos)
{
    QSqlQuery q(bd.GetConnection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT DOCGCCAB.TPDOC, DOCGCCAB.NNUMDOC, DOCGCCAB.VNUMDOC, DOCGCCAB.DATA, DOCGCCAB.SERIE,"
        " DOCGCCAB.TERCEIRO, DOCGCCAB.RGIVA, DOCGCCAB.TOTDOC, DOCGCCAB.TOTMERC, DOCGCCAB.TOTIVA1,"
        " DOCGCCAB.TOTIVA2, DOCGCCAB.TOTIVA3, DOCGCCAB.TOTIVA4, DOCGCCAB.BASE1, DOCGCCAB.BASE2,"
        " DOCGCCAB.BASE3, DOCGCCAB.BASE4, DOCGCCAB.PRAZOPGT, DOCGCCAB.ANO, DOCGCCAB.DTCARGA,"
        " DOCGCCAB.DTVENC, CLDOCGC.CL01, DOCGCLIN.NUMLINHA, DOCGCLIN.ARTIGO, DOCGCLIN.PRUNIT,"
        " DOCGCLIN.QUANT, DOCGCLIN.VALOR, DOCGCLIN.IVA, DOCGCLIN.ORDOC, DOCGCLIN.ORNUM,"
        " DOCGCLIN.UNIDADE FROM DOCGCCAB INNER JOIN DOCGCLIN ON DOCGCCAB.NNUMDOC = DOCGCLIN.NNUMDOC"
        " AND DOCGCCAB.TPDOC = DOCGCLIN.TPDOCUM AND DOCGCCAB.SERIE = DOCGCLIN.SERIE"
        " AND DOCGCCAB.ANO = DOCGCLIN.ANO LEFT OUTER JOIN CLDOCGC ON DOCGCCAB.ANO = CLDOCGC.ANO"
        " AND DOCGCCAB.TPDOC = CLDOCGC.TIPODOC AND DOCGCCAB.NNUMDOC = CLDOCGC.NDOC"
        " AND DOCGCCAB.SERIE = CLDOCGC.SERIE WHERE (DOCGCCAB.TPDOC = ?) AND (DOCGCCAB.NNUMDOC = ?)"
        " AND (DOCGCCAB.SERIE = ?) AND (DOCGCCAB.ANO = ?) AND (DOCGCCAB.NVIAS > -1)"
        " AND (DOCGCLIN.TPLINHA = 1) AND (DOCGCLIN.PRUNIT <> 0) ORDER BY DOCGCLIN.NUMLINHA"));
    qint64 linhas = 0;
    for (const ChaveDocumento &d : documentos) {
        q.bindValue(0, d.tipoDocumento);
        q.bindValue(1, d.numero.toLongLong());
        q.bindValue(2, d.serie.toLongLong());
        q.bindValue(3, d.ano.toLongLong());
        q.exec();
        const int colunas = q.record().count();
        while (q.next()) {
            for (int i = 0; i < colunas; ++i)
                (void)q.value(i);
            ++linhas;
        }
    }
    return linhas;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (argc > 2)
        repeticoes = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    QTemporaryDir pasta;
    try {
        const GeradorDemo::Resumo resumo = GeradorDemo(1, linhas, QDate(2024, 3, 11)).gerar(pasta.path());
        std::printf("demo: %d documents, %d lines\n", resumo.documentos, resumo.linhas);
        CDataAccess bd;
        bd.OpenConnection(u"Provider=MSDataShape;Data Provider=SQLite;Data Source="
                          % QDir(pasta.path()).filePath(GeradorDemo::nomeBaseDados()));
        const QList<SelecaoDocumentos> lista = selecoes(bd);
        QList<ChaveDocumento> documentos;
        for (const SelecaoDocumentos &s : lista)
            documentos += ListaDocumentos(bd, s);

        qint64 linhasLidas = 0;
        const Tempo simples = melhor([&] { linhasLidas = leituraSimples(bd, documentos); });
        std::printf("bare read: %lld documents, %lld lines, %.1f ms wall, %.1f ms CPU\n",
                    qlonglong(documentos.size()), qlonglong(linhasLidas), double(simples.parede) / 1e6,
                    double(simples.cpu) / 1e6);

        for (const Exportacao &e : exportacoes) {
            const QString definicoes = QDir(pasta.path()).filePath(DefinicoesDemo::nomeFicheiro(e.tipo));
            const RelogioFixo relogio(QDateTime(QDate(2024, 3, 11), QTime(18, 0)));
            InteraccaoMuda interaccao;
            qint64 instrucoes = 0;
            int exportados = 0;
            const Tempo tempo = melhor([&] {
                const qint64 antes = bd.NumeroInstrucoes();
                exportados = 0;
                for (const SelecaoDocumentos &s : lista)
                    exportados += Processa(bd, s, e.tipo, definicoes, interaccao, relogio).documentos;
                instrucoes = bd.NumeroInstrucoes() - antes;
            });
            const int ficheiros = int(QDir(DefinicoesDemo::pastaSaida(pasta.path())).entryList(QDir::Files).size());
            std::printf("%s: %d documents, %d files, %d messages, %.2f statements per document, "
                        "%.1f ms wall (%.2fx the bare read), %.1f ms CPU (%.2fx)\n",
                        e.nome, exportados, ficheiros, interaccao.mensagens / repeticoes,
                        exportados ? double(instrucoes) / exportados : 0.0, double(tempo.parede) / 1e6,
                        double(tempo.parede) / double(simples.parede), double(tempo.cpu) / 1e6,
                        double(tempo.cpu) / double(simples.cpu));
        }
    } catch (const QrxError &e) {
        std::fprintf(stderr, "%s\n", e.textoCompleto().toUtf8().constData());
        return 1;
    }
    return 0;
}
