// The CTT export of one day's documents (5,000 by default) beside the floor for the same work:
// a bare forward-only read of the same rows (the same joins and line-quantity subquery, one
// statement) plus a bare write of the same bytes into one file synced once. Also prints the
// statements of list + export + marks counted by CDataAccess. Best of three each.
//   bench_ctt [documents [repetitions]]
#include "CDataAccess.h"
#include "EsquemaErp.h"
#include "ExecucaoExportacao.h"
#include "Interaccao.h"
#include "MarcaEnvio.h"
#include "Recordset.h"
#include "Relogio.h"
#include "cl_Ctt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <limits>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace qrx;

namespace {

// Prints every message to standard error and answers Ok at once, and drops progress reports, so no
// run ever stops to wait for a user.
class InteraccaoMuda : public Interaccao {
public:
    Resposta mensagem(const QString &texto, Icone, const QString &, Botoes) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        return Ok;
    }
    void progresso(qint64, qint64, const QString &) override {}
};

// The same exporter without the mark: the list and the file alone.
class CttSemMarca : public cl_Ctt {
public:
    // With an empty mark column this exporter gives the "list + file without marks" time, which
    // the report sets beside the full cl_Ctt run to show what the marks cost.
    QString colunaMarca() const override { return {}; }
};

// Calls antes untimed before each repetition, times only trabalho, and returns the fastest
// repetition in milliseconds. If repeticoes is zero or negative, nothing runs and the double
// maximum comes back.
double melhor(int repeticoes, const std::function<void()> &trabalho, const std::function<void()> &antes = {})
{
    // Starting at the largest double lets the first measurement always replace it.
    double minimo = std::numeric_limits<double>::max();
    for (int i = 0; i < repeticoes; ++i) {
        if (antes)
            antes();
        QElapsedTimer t;
        t.start();
        trabalho();
        // Nanoseconds to milliseconds: 2,500,000 ns gives 2.5 ms.
        minimo = std::min(minimo, t.nsecsElapsed() / 1e6);
    }
    return minimo;
}

// Fills a fresh SQLite file with the ERP schema, two shipping methods, 200 customers, and one FT
// invoice per document with its name and address row and five lines, all in one transaction. No
// call's result is checked.
void preenche(const QString &ficheiro, int documentos)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("enche"));
    db.setDatabaseName(ficheiro);
    db.open();
    EsquemaErp::criar(db);
    // One transaction, so the tens of thousands of inserts are committed once and not one by one.
    db.transaction();
    QSqlQuery q(db);
    q.exec(QStringLiteral("INSERT INTO EXPEDIR VALUES ('C24', 'CTT 24 horas'), ('CCR', 'CTT à cobrança')"));
    q.prepare(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, TELEF, TELEX) VALUES (?, ?, ?, ?)"));
    for (int c = 0; c < 200; ++c) {
        // Pads to four digits: c = 7 gives "C0007", so the codes run from C0000 to C0199.
        q.addBindValue(QStringLiteral("C%1").arg(c, 4, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("Cliente número %1, Lda").arg(c));
        q.addBindValue(QStringLiteral("21 %1").arg(1000000 + c));
        q.addBindValue(QStringLiteral("91%1").arg(2000000 + c));
        q.exec();
    }
    QSqlQuery cab(db);
    cab.prepare(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, TERCEIRO, TPTERC, AREAG,"
                               " TPOPER, NATCONTA, SINALCT, NVIAS, MOEDA, EXPEDIR, PESOTOT, PESOLIQ, VOLTOT, MBORI,"
                               " OBSERV) VALUES ('FT', ?, 1, 2024, '2024-03-11 10:00:00', ?, 2, 4, 2, 1, 1, 1, 'EUR',"
                               " ?, ?, ?, 2, ?, 'Entregar de manhã')"));
    QSqlQuery ter(db);
    ter.prepare(QStringLiteral("INSERT INTO TERCVDI VALUES (2024, 'FT', ?, 1, ?, 'Rua Direita, 12', '1000-001', 'Lisboa')"));
    QSqlQuery lin(db);
    lin.prepare(QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA, TPLINHA, QTDORIG)"
                               " VALUES ('FT', ?, 1, 2024, ?, 1, ?)"));
    for (int d = 1; d <= documentos; ++d) {
        cab.addBindValue(d);
        // d % 200 wraps around the 200 customers: d = 201 gives C0001, so every document's
        // TERCEIRO matches a CLIENTES row for the inner join.
        cab.addBindValue(QStringLiteral("C%1").arg(d % 200, 4, 10, QLatin1Char('0')));
        // Documents whose number is not a multiple of three ship by C24; d = 3, 6, 9 and so on
        // ship by CCR. Both codes are in the Seleccao of the settings, so every document is a
        // candidate.
        cab.addBindValue(d % 3 ? QStringLiteral("C24") : QStringLiteral("CCR"));
        // Weight, net weight and value cycle with d: d = 10 gives PESOTOT 4.5, PESOLIQ 1.0 and
        // MBORI 125.
        cab.addBindValue(1.5 + d % 7);
        cab.addBindValue(1.0 + d % 5);
        cab.addBindValue(12.5 * (d % 11));
        cab.exec();
        ter.addBindValue(d);
        ter.addBindValue(QStringLiteral("Cliente número %1, Lda").arg(d % 200));
        ter.exec();
        // Five lines with QTDORIG 1 to 5, so the line-quantity subquery sums to 15 for each
        // document.
        for (int l = 1; l <= 5; ++l) {
            lin.addBindValue(d);
            lin.addBindValue(l);
            lin.addBindValue(l);
            lin.exec();
        }
    }
    db.commit();
    db.close();
    // The handle is dropped before removeDatabase, so the "enche" connection is no longer in use
    // when it is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("enche"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // toInt gives 0 for text that is not a number, so a bad argument means zero documents or
    // repetitions.
    const int documentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int repeticoes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    // Everything the benchmark writes (database, settings, output files) lives in this folder,
    // which is deleted at exit.
    QTemporaryDir pasta;
    const QString base = pasta.filePath(QStringLiteral("erp.db"));
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    // The output folder must exist before any export. The settings file names it under Directoria.
    QDir().mkpath(saida);
    preenche(base, documentos);
    const QString definicoes = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
    {
        QFile f(definicoes);
        f.open(QIODevice::WriteOnly);
        f.write("[Configuracao]\r\nDirectoria=saida\r\nTipo de Exportacao=7\r\n\r\n[CTT]\r\nFatura=FT\r\n"
                "Serie Fatura 1=1\r\nCobrancaContraReembolso=CCR\r\nSMS=1\r\nFragil=1\r\n"
                "Seleccao=DOCGCCAB.EXPEDIR IN ('C24', 'CCR')\r\nTelefone=219876543\r\n");
    }

    CDataAccess bd;
    bd.OpenConnection(QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=") + base);
    InteraccaoMuda interaccao;
    // A fixed clock at 18:00 on the benchmark day, so every repetition sees the same time.
    const RelogioFixo relogio(QDateTime(QDate(2024, 3, 11), QTime(18, 0)));
    cl_Ctt ctt;
    ctt.setFicheiroConfiguracao(definicoes);
    ExecucaoExportacao execucao(bd, ctt, interaccao, relogio);

    // These three are written inside the timed lambda, so the report shows the last repetition's
    // counts.
    qint64 instrucoesLista = 0;
    qint64 instrucoesExporta = 0;
    qint64 escritos = 0;
    // Runs before every timed round that writes. It empties CLDOCGC and the output folder, so each
    // round starts from the same state and never finds the previous round's rows or files.
    const auto limpa = [&] {
        bd.ExecQuery(QString(), Instrucao(QStringLiteral("DELETE FROM CLDOCGC")));
        for (const QString &f : QDir(saida).entryList(QDir::Files))
            QFile::remove(QDir(saida).filePath(f));
    };
    const double exportacao = melhor(repeticoes, [&] {
        // NumeroInstrucoes counts the statements CDataAccess has run. Reading it before and after
        // the list splits the count: with 1 statement for the list and 10,000 afterwards, the
        // report shows list 1 and export and marks 10,000.
        const qint64 antes = bd.NumeroInstrucoes();
        std::optional<Recordset> lista = execucao.candidatos(QDate(2024, 3, 11), false);
        // With no candidate list there is nothing to measure, so the whole benchmark ends with
        // status 1.
        if (!lista)
            std::exit(1);
        const qint64 depoisLista = bd.NumeroInstrucoes();
        // Exports exactly the rows the list marks, which are all the day's selected documents.
        const ResultadoExportacao r = execucao.exporta(*lista, execucao.linhasMarcadas(*lista));
        instrucoesLista = depoisLista - antes;
        instrucoesExporta = bd.NumeroInstrucoes() - depoisLista;
        escritos = r.documentos.size();
    }, limpa);
    // Its parts: list and file without marks, the list alone, the marks alone.
    CttSemMarca semMarca;
    semMarca.setFicheiroConfiguracao(definicoes);
    ExecucaoExportacao execucaoSemMarca(bd, semMarca, interaccao, relogio);
    // The same list and file work without marks, cleaned the same way before each round.
    const double listaEFicheiro = melhor(repeticoes, [&] {
        std::optional<Recordset> lista = execucaoSemMarca.candidatos(QDate(2024, 3, 11), false);
        if (!lista)
            std::exit(1);
        execucaoSemMarca.exporta(*lista, execucaoSemMarca.linhasMarcadas(*lista));
    }, limpa);
    // The output of the last round is still there, because limpa runs before a round and not after
    // it. Its first file supplies the bytes for the bare write.
    const QString ficheiro = QDir(saida).filePath(QDir(saida).entryList(QDir::Files).value(0));
    QFile lido(ficheiro);
    lido.open(QIODevice::ReadOnly);
    const QByteArray bytes = lido.readAll();
    // The list alone neither writes nor marks, so no cleanup is needed between rounds.
    const double soLista = melhor(repeticoes, [&] { (void)execucao.candidatos(QDate(2024, 3, 11), false); });
    // One key per document, built like the FT, number, series 1, 2024 keys that preenche inserted.
    QList<ChaveDocumento> chaves;
    for (int d = 1; d <= documentos; ++d)
        chaves.append({QStringLiteral("FT"), d, 1, 2024});
    const MarcaEnvio marca(QStringLiteral("CL20"));
    // The marks alone are timed over every document, with CLDOCGC emptied before each round so
    // each round marks from scratch.
    const double soMarcas = melhor(repeticoes, [&] { marca.marca(bd, chaves, QDate(2024, 3, 11)); }, limpa);

    // The floor: the same rows read bare, one statement.
    qint64 linhasLidas = 0;
    const double leitura = melhor(repeticoes, [&] {
        QSqlQuery q(bd.GetConnection());
        // Forward-only, so the driver does not keep earlier rows for scrolling back.
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT DOCGCCAB.TERCEIRO, (SELECT SUM(L.QTDORIG) FROM DOCGCLIN L WHERE L.TPDOCUM = DOCGCCAB.TPDOC"
            " AND L.NNUMDOC = DOCGCCAB.NNUMDOC AND L.SERIE = DOCGCCAB.SERIE AND L.ANO = DOCGCCAB.ANO AND L.TPLINHA = 1),"
            " DOCGCCAB.VOLTOT, DOCGCCAB.PESOTOT, DOCGCCAB.MBORI, TERCVDI.NOME, TERCVDI.MORADA, TERCVDI.LOCALIDA,"
            " TERCVDI.CODPOST, DOCGCCAB.OBSERV, CLIENTES.TELEF, CLIENTES.TELEX, EXPEDIR.DESCR, DOCGCCAB.TPDOC,"
            " DOCGCCAB.NNUMDOC, DOCGCCAB.SERIE, DOCGCCAB.ANO FROM DOCGCCAB INNER JOIN TERCVDI ON DOCGCCAB.ANO ="
            " TERCVDI.ANO AND DOCGCCAB.TPDOC = TERCVDI.TPDOC AND DOCGCCAB.NNUMDOC = TERCVDI.NUMDOC AND"
            " DOCGCCAB.SERIE = TERCVDI.SERIE INNER JOIN CLIENTES ON DOCGCCAB.TERCEIRO = CLIENTES.CODIGO LEFT OUTER"
            " JOIN EXPEDIR ON DOCGCCAB.EXPEDIR = EXPEDIR.CODIGO WHERE DOCGCCAB.DATA >= ? AND DOCGCCAB.DATA < ?"));
        // A half-open interval covering the whole benchmark day, from midnight up to but not
        // including the next midnight.
        q.addBindValue(QStringLiteral("2024-03-11 00:00:00"));
        q.addBindValue(QStringLiteral("2024-03-12 00:00:00"));
        q.exec();
        linhasLidas = 0;
        while (q.next()) {
            // Reads all 17 selected columns, so each value is fetched as the export would fetch
            // it.
            for (int i = 0; i < 17; ++i)
                (void)q.value(i);
            ++linhasLidas;
        }
    });
    // The floor: the same bytes written bare, synced once.
    const double escrita = melhor(repeticoes, [&] {
        QFile f(QDir(saida).filePath(QStringLiteral("bruto.txt")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        // Flushes Qt's buffer, then on Unix fsync makes the bytes reach the disk. Elsewhere only
        // the flush is timed.
        f.flush();
#ifdef Q_OS_UNIX
        ::fsync(f.handle());
#endif
    });

    std::printf("CTT export of %d documents (%lld written, %lld bytes)\n", documentos, escritos,
                qint64(bytes.size()));
    std::printf("  statements: list %lld, export and marks %lld (%.3f per document)\n", instrucoesLista,
                instrucoesExporta, double(instrucoesExporta) / std::max<qint64>(1, escritos));
    std::printf("  export (list + file + marks): %.1f ms; of it the list alone %.1f ms, the marks alone %.1f ms\n",
                exportacao, soLista, soMarcas);
    std::printf("  bare read of the same %lld rows: %.1f ms\n", linhasLidas, leitura);
    std::printf("  bare write of the same bytes: %.1f ms\n", escrita);
    std::printf("  list + file without marks: %.1f ms\n", listaEFicheiro);
    // Shows how far the export is from the floor: a list and file of 300 ms against a 100 ms read
    // plus a 50 ms write prints 2.00.
    std::printf("  ratio (list + file) / (read + write): %.2f\n", listaEFicheiro / (leitura + escrita));
    std::printf("  ratio (list + file + marks) / (read + write): %.2f\n", exportacao / (leitura + escrita));
    return 0;
}
