// The sales statistics extract and its workbook on the demo generator's database (about
// 200,000 extract lines by default), against a bare forward-only QSqlQuery read of the same
// rows (the extract's own statement, every value touched) on the same connection; best of
// three each. Then the memory: how far the resident set grows while the extract is built, and
// while the workbook of it is written, for ranges of a quarter, half and all of the month,
// to show that the workbook adds the same few megabytes whatever the rows.
//   bench_zavuredida [demo lines [repetitions]]
#include "CDataAccess.h"
#include "FolhaCalculo.h"
#include "GeradorDemo.h"
#include "QrxError.h"
#include "Zavuredida.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringBuilder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#ifdef Q_OS_LINUX
#include <malloc.h>
#include <sys/resource.h>
#endif

using namespace qrx;

namespace {

int repeticoes = 3;
const QDate Hoje(2024, 3, 11);

// The thread's CPU time in ns (0 where the platform does not say): the machine is shared, so
// wall time alone says little.
qint64 cpuDaThread()
{
#ifdef Q_OS_LINUX
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    const auto ns = [](const timeval &t) {
        return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000;
    };
    return ns(r.ru_utime) + ns(r.ru_stime);
#else
    return 0;
#endif
}

struct Tempo {
    qint64 parede = std::numeric_limits<qint64>::max();
    qint64 cpu = std::numeric_limits<qint64>::max();
};

Tempo melhor(const std::function<void()> &f)
{
    Tempo m;
    for (int i = 0; i < repeticoes; ++i) {
        const qint64 antes = cpuDaThread();
        QElapsedTimer t;
        t.start();
        f();
        m.parede = std::min(m.parede, t.nsecsElapsed());
        m.cpu = std::min(m.cpu, cpuDaThread() - antes);
    }
    return m;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

qint64 leituraSimples(CDataAccess &bd, const QDate &de, const QDate &ate)
{
    QSqlQuery q(bd.GetConnection());
    q.setForwardOnly(true);
    q.prepare(Zavuredida::consulta(bd));
    q.addBindValue(de.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.addBindValue(ate.addDays(1).startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.exec();
    const int colunas = q.record().count();
    qint64 linhas = 0;
    while (q.next()) {
        for (int i = 0; i < colunas; ++i)
            (void)q.value(i);
        ++linhas;
    }
    return linhas;
}

// Resident set, and its peak since the last reset, in kB (Linux; 0 elsewhere).
struct Memoria {
    qint64 actual = 0;
    qint64 pico = 0;
};

Memoria memoria()
{
    Memoria m;
#ifdef Q_OS_LINUX
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &linha : f.readAll().split('\n')) {
            if (linha.startsWith("VmRSS:"))
                m.actual = linha.mid(6).trimmed().split(' ').first().toLongLong();
            else if (linha.startsWith("VmHWM:"))
                m.pico = linha.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
#endif
    return m;
}

// Gives freed memory back and starts the peak again from what is resident now.
Memoria recomeca()
{
#ifdef Q_OS_LINUX
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
#endif
    return memoria();
}

double mb(qint64 kb)
{
    return double(kb) / 1024.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 250000;
    if (argc > 2)
        repeticoes = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    QTemporaryDir pasta;
    try {
        const GeradorDemo::Resumo resumo = GeradorDemo(1, linhas, Hoje).gerar(pasta.path());
        std::printf("demo: %d documents, %d lines\n", resumo.documentos, resumo.linhas);
        const QString configuracao =
            QDir(pasta.path()).filePath(QStringLiteral("qrxEdi-tipo11.qrx"));
        CDataAccess bd;
        bd.OpenConnection(u"Provider=MSDataShape;Data Provider=SQLite;Data Source="
                          % QDir(pasta.path()).filePath(GeradorDemo::nomeBaseDados()));
        Zavuredida exportador;
        exportador.setFicheiroConfiguracao(configuracao);
        const QDate de = Hoje.addDays(-40);
        const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("exp_20240311.xlsx"));

        qint64 lidas = 0;
        const Tempo simples = melhor([&] { lidas = leituraSimples(bd, de, Hoje); });
        // The data layer's own share: the same statement into a Recordset, nothing computed.
        const Tempo recordset = melhor([&] {
            Recordset lidos;
            bd.GetRecordset(
                QString(),
                Instrucao(Zavuredida::consulta(bd),
                          {QDateTime(de.startOfDay()), QDateTime(Hoje.addDays(1).startOfDay())}),
                lidos);
        });
        int extraidas = 0;
        const Tempo extracto =
            melhor([&] { extraidas = exportador.GetRs(bd, de, Hoje).recordCount(); });
        const Recordset rs = exportador.GetRs(bd, de, Hoje);
        const Tempo folha = melhor([&] { FolhaCalculo::escreve(caminho, rs); });
        std::printf(
            "bare read of the extract's rows: %lld rows, %.1f ms wall, %.1f ms CPU\n"
            "the same rows into a Recordset (CDataAccess.GetRecordset): %.1f ms wall, %.1f ms CPU\n"
            "extract (read and the forty columns): %d rows, %.1f ms wall (%.2fx the bare read),"
            " %.1f ms CPU (%.2fx)\n"
            "workbook of it: %.1f ms wall, %.1f ms CPU, %lld bytes\n"
            "extract and workbook: %.1f ms wall (%.2fx the bare read), %.1f ms CPU (%.2fx)\n",
            qlonglong(lidas), ms(simples.parede), ms(simples.cpu), ms(recordset.parede),
            ms(recordset.cpu), extraidas, ms(extracto.parede),
            double(extracto.parede) / double(simples.parede), ms(extracto.cpu),
            double(extracto.cpu) / double(simples.cpu), ms(folha.parede), ms(folha.cpu),
            qlonglong(QFileInfo(caminho).size()), ms(extracto.parede + folha.parede),
            double(extracto.parede + folha.parede) / double(simples.parede),
            ms(extracto.cpu + folha.cpu), double(extracto.cpu + folha.cpu) / double(simples.cpu));
    } catch (const QrxError &e) {
        std::fprintf(stderr, "%s\n", e.textoCompleto().toUtf8().constData());
        return 1;
    }

#ifdef Q_OS_LINUX
    // Memory, smallest range first so that each extract starts from a trimmed heap.
    try {
        CDataAccess bd;
        bd.OpenConnection(u"Provider=MSDataShape;Data Provider=SQLite;Data Source="
                          % QDir(pasta.path()).filePath(GeradorDemo::nomeBaseDados()));
        Zavuredida exportador;
        exportador.setFicheiroConfiguracao(
            QDir(pasta.path()).filePath(QStringLiteral("qrxEdi-tipo11.qrx")));
        const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("memoria.xlsx"));
        for (const int dias : {7, 14, 40}) {
            const Memoria inicio = recomeca();
            const Recordset rs = exportador.GetRs(bd, Hoje.addDays(-dias + 1), Hoje);
            const Memoria extraido = memoria();
            const Memoria antesFolha = recomeca();
            FolhaCalculo::escreve(caminho, rs);
            const Memoria escrito = memoria();
            std::printf("memory, %2d days, %6d rows: extract peak +%.1f MB (holds +%.1f MB); "
                        "workbook peak +%.1f MB over the extract\n",
                        dias, rs.recordCount(), mb(extraido.pico - inicio.actual),
                        mb(antesFolha.actual - inicio.actual),
                        mb(escrito.pico - antesFolha.actual));
        }
    } catch (const QrxError &e) {
        std::fprintf(stderr, "%s\n", e.textoCompleto().toUtf8().constData());
        return 1;
    }
#endif
    return 0;
}
