// Exports every document of the customer EDI types from the demo database (100,000 lines by
// default) and compares the time with a bare forward-only QSqlQuery read of the same document
// lines (the exporter's own statement, prepared once, run once per document) on the same
// connection in the same run; best of three each. Also prints the statements per document
// counted by CDataAccess.
// Wall time, the thread's CPU time and its user-space part are printed, and the time of writing
// the same files again alone through the partner-file writer, in one batch as the exporters do:
// creating one file per document costs kernel time of the file system that the bare read does
// not have.
//   bench_exportadores [lines [repetitions [export type]]]
#include "CDataAccess.h"
#include "DefinicoesDemo.h"
#include "Dialecto.h"
#include "EDI_FF.h"
#include "FicheiroParceiro.h"
#include "GeradorDemo.h"
#include "Interaccao.h"
#include "LoteFicheiros.h"
#include "QrxError.h"
#include "Relogio.h"
#include "RegistoClienteEDI.h"
#include "RegistosRorovuzo.h"
#include "SelecaoDocumentos.h"
#include "TiposExportacao.h"
#include "VarianteRorovuzo.h"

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

int repeticoes = 3;

struct Cpu {
    qint64 utilizador = 0; // ns
    qint64 sistema = 0;
};

// The thread's CPU time, user space and kernel apart (zero where the platform does not say).
Cpu cpuDaThread()
{
#ifdef Q_OS_LINUX
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    const auto ns = [](const timeval &t) { return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000; };
    return {ns(r.ru_utime), ns(r.ru_stime)};
#else
    return {};
#endif
}

struct Tempo {
    qint64 parede = std::numeric_limits<qint64>::max();
    qint64 cpu = std::numeric_limits<qint64>::max();
    qint64 utilizador = std::numeric_limits<qint64>::max();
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

// The export types measured here, each with the statement its exporter reads the lines with;
// the demo has a settings file per type.
struct Exportacao {
    const char *nome;
    int tipo;
    std::function<QString(const Dialecto &)> instrucao;
};
const Exportacao exportacoes[] = {
    {"EDI_FF (invoice EDI file)", 0, [](const Dialecto &d) { return EDI_FF::SelectDocumento(d); }},
    {"Edi_RorovuzoVaziveru (parts invoice file)", 1,
     [](const Dialecto &d) { return SelectDocumento(varianteVaziveru(), d); }},
    {"Edi_RorovuzoLoja (parts invoice file, shop)", 2,
     [](const Dialecto &d) { return SelectDocumento(varianteLoja(), d); }},
};

Tempo melhor(const std::function<void()> &f)
{
    Tempo m;
    for (int i = 0; i < repeticoes; ++i) {
        const Cpu antes = cpuDaThread();
        QElapsedTimer t;
        t.start();
        f();
        m.parede = std::min(m.parede, t.nsecsElapsed());
        const Cpu depois = cpuDaThread();
        m.cpu = std::min(m.cpu, depois.utilizador + depois.sistema - antes.utilizador - antes.sistema);
        m.utilizador = std::min(m.utilizador, depois.utilizador - antes.utilizador);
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

// The lines an exporter reads, read bare: its own statement for one document, prepared once and
// run per document, every value touched.
qint64 leituraSimples(CDataAccess &bd, const QString &instrucao,
                      const QList<ChaveDocumento> &documentos, bool emIntervalo)
{
    QSqlQuery q(bd.GetConnection());
    q.setForwardOnly(true);
    q.prepare(instrucao);
    qint64 linhas = 0;
    for (const ChaveDocumento &d : documentos) {
        // The invoice EDI file's lines statement takes series and year as ranges of one value.
        QVariantList valores{d.tipo, d.serie, d.ano, d.numero, d.numero};
        if (emIntervalo)
            valores = {d.tipo, d.serie, d.serie, d.ano, d.ano, d.numero, d.numero};
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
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

// What an export left in the output folder, emptied before each export.
struct Saida {
    qint64 ficheiros = 0;
    qint64 bytes = 0;
};

Saida saida(const QString &pasta)
{
    Saida s;
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files)) {
        ++s.ficheiros;
        s.bytes += f.size();
    }
    return s;
}

// The files of the folder, as lines, to be written again.
QList<std::pair<QString, QStringList>> leFicheiros(const QString &pasta)
{
    QList<std::pair<QString, QStringList>> ficheiros;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files)) {
        QFile f(QDir(pasta).filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        linhas.removeLast();
        ficheiros.append({f.fileName(), linhas});
    }
    return ficheiros;
}

// What the output costs alone: the same files written again through the partner-file writer.
void reescreve(const QList<std::pair<QString, QStringList>> &ficheiros)
{
    LoteFicheiros lote;
    for (const auto &[caminho, linhas] : ficheiros) {
        FicheiroParceiro f(lote, caminho);
        f.abre();
        for (const QString &l : linhas)
            f.escreveLinha(l);
        f.confirma();
    }
    lote.confirma();
}

void esvazia(const QString &pasta)
{
    for (const QString &f : QDir(pasta).entryList(QDir::Files))
        QFile::remove(QDir(pasta).filePath(f));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TiposExportacao tipos;
    registaClienteEDI(tipos);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (argc > 2)
        repeticoes = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    const int soTipo = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : -1;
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

        std::printf("%lld documents in %lld selections (type, series, year)\n",
                    qlonglong(documentos.size()), qlonglong(lista.size()));
        const QString pastaSaida = DefinicoesDemo::pastaSaida(pasta.path());

        for (const Exportacao &e : exportacoes) {
            if (soTipo >= 0 && e.tipo != soTipo)
                continue;
            qint64 linhasLidas = 0;
            const QString instrucao = e.instrucao(bd.dialecto());
            const Tempo simples = melhor(
                [&] { linhasLidas = leituraSimples(bd, instrucao, documentos, e.tipo == 0); });

            const QString definicoes = QDir(pasta.path()).filePath(DefinicoesDemo::nomeFicheiro(e.tipo));
            const RelogioFixo relogio(QDateTime(QDate(2024, 3, 11), QTime(18, 0)));
            InteraccaoMuda interaccao;
            qint64 instrucoes = 0;
            int exportados = 0;
            esvazia(pastaSaida);
            const Tempo tempo = melhor([&] {
                const qint64 antes = bd.NumeroInstrucoes();
                exportados = 0;
                for (const SelecaoDocumentos &s : lista) {
                    const auto exportador = (*tipos.exportadorDocumento(e.tipo))(interaccao, relogio);
                    exportados += Processa(bd, s, *exportador, definicoes, interaccao).documentos;
                }
                instrucoes = bd.NumeroInstrucoes() - antes;
            });
            const Saida escrito = saida(pastaSaida);
            const auto ficheiros = leFicheiros(pastaSaida);
            const Tempo soFicheiros = melhor([&] { reescreve(ficheiros); });
            std::printf("%s\n"
                        "  bare read of its lines: %lld lines, %.1f ms wall, %.1f ms CPU, %.1f ms user\n"
                        "  export: %d documents, %lld files (%lld bytes), %d messages, %lld statements "
                        "(%.3f per document)\n"
                        "          %.1f ms wall (%.2fx the bare read), %.1f ms CPU (%.2fx), "
                        "%.1f ms user (%.2fx)\n"
                        "  the same files written again alone: %.1f ms wall, %.1f ms CPU, %.1f ms user;\n"
                        "  the export without them: %.2fx the bare read (wall)\n",
                        e.nome, qlonglong(linhasLidas), double(simples.parede) / 1e6,
                        double(simples.cpu) / 1e6, double(simples.utilizador) / 1e6, exportados,
                        qlonglong(escrito.ficheiros), qlonglong(escrito.bytes),
                        interaccao.mensagens / repeticoes, qlonglong(instrucoes),
                        exportados ? double(instrucoes) / exportados : 0.0, double(tempo.parede) / 1e6,
                        double(tempo.parede) / double(simples.parede), double(tempo.cpu) / 1e6,
                        double(tempo.cpu) / double(simples.cpu), double(tempo.utilizador) / 1e6,
                        double(tempo.utilizador) / double(simples.utilizador),
                        double(soFicheiros.parede) / 1e6, double(soFicheiros.cpu) / 1e6,
                        double(soFicheiros.utilizador) / 1e6,
                        double(tempo.parede - soFicheiros.parede) / double(simples.parede));
        }
    } catch (const QrxError &e) {
        std::fprintf(stderr, "%s\n", e.textoCompleto().toUtf8().constData());
        return 1;
    }
    return 0;
}
