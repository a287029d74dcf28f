// The invoice EDI export (type 0) against what its data and its files cost at the least, side
// by side in one run. Builds the demo database and adds DOCUMENTOS invoices "FA" of series 1,
// 2024, of LINHAS priced article lines each (5,000 x 20 by default), then per round:
//   export  the selection run of `qrxedi-batch export --doc-type FA --series 1 --year 2024`
//           into an empty output folder, files put in place;
//   read    the same rows read bare: one join, one forward-only query, every value fetched;
//   write   the export's bytes written bare into as many files: write() under temporary
//           names, one syncfs, renames, one fsync of the folder (Linux only).
// Prints each round, the medians, the ratio export / (read + write), statements per document,
// and the peak memory of one export run alone in a process of its own (this one, started again
// with --so-exportacao PASTA).
//
//   bench_exportacao_edi [DOCUMENTOS [LINHAS [RONDAS [PASTA]]]]
// With PASTA the database and the settings files stay there (qrxEdi-tipo00.qrx runs the batch).
#include "CDataAccess.h"
#include "DefinicoesDemo.h"
#include "GeradorDemo.h"
#include "Interaccao.h"
#include "QrxError.h"
#include "RegistoClienteEDI.h"
#include "Relogio.h"
#include "SelecaoDocumentos.h"
#include "TiposExportacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringBuilder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace qrx;

namespace {

// Document type code shared by the TpDoc row, every inserted header and line, the bare read's
// filter and the export selection.
const QString Tipo = QStringLiteral("FA");

// Wraps the text in a QrxError so that main's handler prints its full text and exits with 1;
// marked noreturn so callers need no value after it.
[[noreturn]] void falha(const QString &texto)
{
    throw QrxError(erros::FalhaGeral, QStringLiteral("bench_exportacao_edi"), texto);
}

// Runs a prepared statement with the values bound just before it; any SQLite error ends the whole
// benchmark through falha.
void executa(QSqlQuery &q)
{
    if (!q.exec())
        falha(q.lastError().text());
}

// The invoices the export reads, added to the demo database with the demo's own customers,
// articles, VAT regimes and payment terms.
void juntaFacturas(const QString &ficheiro, int documentos, int linhas)
{
    // A named connection of its own, removed at the end only after the inner block has destroyed
    // every QSqlDatabase and QSqlQuery that used it, as Qt requires before removeDatabase.
    const QString nome = QStringLiteral("bench_exportacao_edi");
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        bd.setDatabaseName(ficheiro);
        if (!bd.open())
            falha(bd.lastError().text());
        // Returns the first column of every row; an empty result aborts, because the codes are
        // later picked with a modulo of the list size, which would divide by zero.
        const auto coluna = [&](const QString &texto) {
            QSqlQuery q(bd);
            q.exec(texto);
            QStringList valores;
            while (q.next())
                valores.append(q.value(0).toString());
            if (valores.isEmpty())
                falha(u"Sem valores: " + texto);
            return valores;
        };
        const QStringList clientes =
            coluna(QStringLiteral("SELECT CODIGO FROM CLIENTES ORDER BY 1"));
        const QStringList artigos = coluna(QStringLiteral("SELECT CODIGO FROM ARTIGOS ORDER BY 1"));
        const QStringList regimes = coluna(QStringLiteral("SELECT CODIGO FROM RGIVA ORDER BY 1"));
        const QStringList prazos = coluna(QStringLiteral("SELECT CODIGO FROM REGRVCT ORDER BY 1"));

        // One transaction around all inserts, committed once below, instead of one commit per row.
        bd.transaction();
        QSqlQuery q(bd);
        // Registers the document type the headers use, with fixed area, operation, entity and sign
        // values that the headers repeat.
        q.prepare(
            QStringLiteral("INSERT INTO TpDoc (CODIGO, DESCR, AREAG, TPOPER, ENTIDADE, NATCONTA,"
                           " SINALCT) VALUES (?, 'Factura', 4, 2, 2, 1, 1)"));
        q.addBindValue(Tipo);
        executa(q);
        QSqlQuery cab(bd), lin(bd), med(bd), ext(bd);
        // Series 1, year 2024, third-party type 2 and NVIAS 1 are fixed; NVIAS 1 passes the bare
        // read's NVIAS > -1 condition.
        cab.prepare(QStringLiteral(
            "INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, VNUMDOC, TERCEIRO, TPTERC,"
            " AREAG, TPOPER, NATCONTA, SINALCT, NVIAS, RGIVA, PRAZOPGT, DTVENC, DTCARGA, MOEDA,"
            " TOTDOC, TOTMERC, BASE1, BASE3, TOTIVA1, TOTIVA3) VALUES (?, ?, 1, 2024, ?, ?, ?, 2,"
            " 4, 2, 1, 1, 1, ?, ?, ?, ?, 'EUR', ?, ?, ?, ?, ?, ?)"));
        // Every line is of type 1, the only line type the bare read keeps, with unit 'UN' and an
        // empty origin document.
        lin.prepare(QStringLiteral(
            "INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA, TPLINHA, ARTIGO,"
            " UNIDADE, QUANT, PRUNIT, VALOR, IVA, ORDOC, ORNUM)"
            " VALUES (?, ?, 1, 2024, ?, 1, ?, 'UN', ?, ?, ?, ?, '', 0)"));
        // Extra per-line values keyed by document and line number, LEFT JOINed by the bare read.
        med.prepare(QStringLiteral(
            "INSERT INTO VLMEDIDA (TPDOC, NUMDOC, SERIE, ANO, LINHA, VAR1, VAR3, VAR4)"
            " VALUES (?, ?, 1, 2024, ?, ?, ?, ?)"));
        // One extra value per document in CLDOCGC, inserted only for some documents below.
        ext.prepare(QStringLiteral(
            "INSERT INTO CLDOCGC (ANO, TIPODOC, SERIE, NDOC, CL01) VALUES (2024, ?, 1, ?, ?)"));
        // Lines go in before their header, because the header's bases and totals are the sums of
        // its lines.
        for (int n = 1; n <= documentos; ++n) {
            double base1 = 0, base3 = 0;
            for (int l = 1; l <= linhas; ++l) {
                // Deterministic mix of document and line; for n = 1, l = 1: k = 10, quantity 11,
                // price 2.75, value 30.25, and 10 % 3 != 0 puts it in base3 at 23 %.
                const int k = n * 7 + l * 3;
                const double quantidade = 1 + k % 12;
                const double preco = 0.25 * (1 + k % 397);
                // A zero value keeps a price of at least 0.25, so these lines still pass the bare
                // read's PRUNIT <> 0 condition.
                const double valor = l % 9 == 0 ? 0.0 : quantidade * preco; // some free goods
                const bool taxaNormal = k % 3 != 0;
                (taxaNormal ? base3 : base1) += valor;
                lin.addBindValue(Tipo);
                lin.addBindValue(n);
                lin.addBindValue(l);
                lin.addBindValue(artigos.at(k % artigos.size()));
                lin.addBindValue(quantidade);
                lin.addBindValue(preco);
                lin.addBindValue(valor);
                lin.addBindValue(taxaNormal ? 23 : 6);
                executa(lin);
                // Each fourth line gets no VLMEDIDA row, so the LEFT JOIN yields nulls there; with
                // 20 lines, 15 per document have one.
                if (l % 4 != 0) {
                    med.addBindValue(Tipo);
                    med.addBindValue(n);
                    med.addBindValue(l);
                    // For k = 10 this binds VAR1 "L10", VAR3 "11" and VAR4 "20251111"; days stop
                    // at 28, so each VAR4 is a valid date in any month.
                    med.addBindValue(QStringLiteral("L%1").arg(k % 9973));
                    med.addBindValue(QString::number(1 + k % 24));
                    med.addBindValue(QStringLiteral("2025%1%2")
                                         .arg(1 + k % 12, 2, 10, QLatin1Char('0'))
                                         .arg(1 + k % 28, 2, 10, QLatin1Char('0')));
                    executa(med);
                }
            }
            // Header VAT per rate from its base; TOTDOC is both bases plus both VAT amounts.
            const double iva1 = base1 * 0.06, iva3 = base3 * 0.23;
            // Dates cycle through 300 days from 2 January, so every document date stays in 2024;
            // the due date 30 days later may not.
            const QDate dia = QDate(2024, 1, 2).addDays(n % 300);
            cab.addBindValue(Tipo);
            cab.addBindValue(n);
            // DATA carries a 10:00 time while DTCARGA, the same day, is at midnight.
            cab.addBindValue(dia.toString(Qt::ISODate).append(QStringLiteral(" 10:00:00")));
            // Customer order reference, unique per document number.
            cab.addBindValue(QStringLiteral("ENC-%1").arg(n));
            cab.addBindValue(clientes.at(n % clientes.size()));
            cab.addBindValue(regimes.at(n % regimes.size()));
            cab.addBindValue(prazos.at(n % prazos.size()));
            cab.addBindValue(
                dia.addDays(30).toString(Qt::ISODate).append(QStringLiteral(" 00:00:00")));
            cab.addBindValue(dia.toString(Qt::ISODate).append(QStringLiteral(" 00:00:00")));
            cab.addBindValue(base1 + base3 + iva1 + iva3);
            cab.addBindValue(base1 + base3);
            cab.addBindValue(base1);
            cab.addBindValue(base3);
            cab.addBindValue(iva1);
            cab.addBindValue(iva3);
            executa(cab);
            // Only even-numbered documents get a CLDOCGC row (CL01 = 10000 + n), so odd ones give
            // a null X.CL01 in the bare read.
            if (n % 2 == 0) {
                ext.addBindValue(Tipo);
                ext.addBindValue(n);
                ext.addBindValue(10000 + n);
                executa(ext);
            }
        }
        bd.commit();
        // Refreshes SQLite's planner statistics after the bulk insert, so later queries are
        // planned on the real row counts.
        QSqlQuery(bd).exec(QStringLiteral("ANALYZE"));
        bd.close();
    }
    // Legal only here, once the block above has destroyed every object holding the connection.
    QSqlDatabase::removeDatabase(nome);
}

// Counts what the run would have shown, so that the timing includes no output.
class InteraccaoMuda : public Interaccao {
public:
    // Counts every message and prints only the first to stderr; answering Ok keeps the export from
    // waiting on anyone.
    Resposta mensagem(const QString &texto, Icone, const QString &, Botoes) override
    {
        if (mensagens++ == 0)
            std::fprintf(stderr, "first message: %s\n", qPrintable(texto));
        return Ok;
    }
    void progresso(qint64, qint64, const QString &) override {}
    int mensagens = 0;
};

// The rows the file is made of, read bare: one join, every value fetched.
qint64 leituraNua(CDataAccess &bd)
{
    // Uses the export's own connection, so the same SQLite file and page cache serve both
    // measures.
    QSqlQuery q(bd.GetConnection());
    // Forward-only, so Qt keeps no rows for scrolling back.
    q.setForwardOnly(true);
    // One statement for all documents, ordered by document and line; the NVIAS, TPLINHA and PRUNIT
    // conditions keep every row juntaFacturas inserts.
    q.prepare(QStringLiteral(
        "SELECT C.TPDOC, C.NNUMDOC, C.VNUMDOC, C.DATA, C.SERIE, C.TERCEIRO, C.RGIVA, C.TOTDOC,"
        " C.TOTMERC, C.TOTIVA1, C.TOTIVA2, C.TOTIVA3, C.TOTIVA4, C.BASE1, C.BASE2, C.BASE3,"
        " C.BASE4, C.PRAZOPGT, C.ANO, C.DTCARGA, C.DTVENC, X.CL01, L.NUMLINHA, L.ARTIGO,"
        " L.PRUNIT, L.QUANT, L.VALOR, L.IVA, L.ORDOC, L.ORNUM, L.UNIDADE, M.VAR1, M.VAR3, M.VAR4"
        " FROM DOCGCCAB C JOIN DOCGCLIN L ON L.TPDOCUM = C.TPDOC AND L.NNUMDOC = C.NNUMDOC"
        " AND L.SERIE = C.SERIE AND L.ANO = C.ANO"
        " LEFT JOIN CLDOCGC X ON X.ANO = C.ANO AND X.TIPODOC = C.TPDOC AND X.SERIE = C.SERIE"
        " AND X.NDOC = C.NNUMDOC"
        " LEFT JOIN VLMEDIDA M ON M.TPDOC = L.TPDOCUM AND M.NUMDOC = L.NNUMDOC"
        " AND M.SERIE = L.SERIE AND M.ANO = L.ANO AND M.LINHA = L.NUMLINHA"
        " WHERE C.TPDOC = ? AND C.SERIE = 1 AND C.ANO = 2024 AND C.NVIAS > -1 AND L.TPLINHA = 1"
        " AND L.PRUNIT <> 0 ORDER BY C.NNUMDOC, L.NUMLINHA"));
    q.addBindValue(Tipo);
    if (!q.exec())
        falha(q.lastError().text());
    // The column count is taken once, since it is the same for every row.
    const int colunas = q.record().count();
    qint64 linhas = 0;
    while (q.next()) {
        // Each value is fetched and discarded so that conversion costs count in the timing.
        for (int i = 0; i < colunas; ++i)
            (void)q.value(i);
        ++linhas;
    }
    // For the inserted invoices alone this is DOCUMENTOS × LINHAS rows, 100,000 by default.
    return linhas;
}

// One output file: its name within the folder and its whole content.
struct Ficheiro {
    QString nome;
    QByteArray bytes;
};

// Files that fail to open are skipped; hidden files are not listed.
std::vector<Ficheiro> leFicheiros(const QString &pasta)
{
    std::vector<Ficheiro> ficheiros;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files)) {
        QFile f(QDir(pasta).filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            ficheiros.push_back({nome, f.readAll()});
    }
    return ficheiros;
}

// The same bytes in as many files, synced once: what the disk costs at the least.
bool escritaNua(const QString &pasta, const std::vector<Ficheiro> &ficheiros)
{
#ifdef Q_OS_LINUX
    // Encoded names are kept so the renames after the sync can reuse them.
    std::vector<QByteArray> temporarios, finais;
    // Each descriptor is closed once the next file is open; the last one stays open to name the
    // file system for syncfs.
    int ultimo = -1;
    for (const Ficheiro &f : ficheiros) {
        temporarios.push_back(QFile::encodeName(QDir(pasta).filePath(u".t" + f.nome)));
        finais.push_back(QFile::encodeName(QDir(pasta).filePath(f.nome)));
        const int fd =
            ::open(temporarios.back().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        // An open failure or a short write ends the measure with false.
        if (fd < 0 || ::write(fd, f.bytes.constData(), size_t(f.bytes.size())) != f.bytes.size())
            return false;
        if (ultimo >= 0)
            ::close(ultimo);
        ultimo = fd;
    }
    // syncfs flushes the whole file system that holds the descriptor once, instead of one fsync
    // per file.
    if (ultimo >= 0) {
        ::syncfs(ultimo);
        ::close(ultimo);
    }
    // Renames come after the sync, so each final name points at data already written.
    for (std::size_t i = 0; i < ficheiros.size(); ++i) {
        if (::rename(temporarios[i].constData(), finais[i].constData()) != 0)
            return false;
    }
    // The fsync of the directory persists the renames themselves.
    const int dir =
        ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
    return true;
#else
    // Elsewhere the measure reports failure, and main then stops with an error.
    Q_UNUSED(pasta);
    Q_UNUSED(ficheiros);
    return false;
#endif
}

// Hidden files are included so that ".t" temporaries left by an earlier write are removed too.
void esvazia(const QString &pasta)
{
    QDir dir(pasta);
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(f);
#ifdef Q_OS_UNIX
    ::sync(); // each measure starts with nothing of the previous one left to write back
#endif
}

// The peak resident memory of this process so far, in KB (Linux only: 0 elsewhere).
qint64 picoKb()
{
    // VmHWM is the process's resident peak; for "VmHWM:    12345 kB" the code skips the label,
    // trims, and takes "12345".
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// No number or date bounds; the customer range comes from PreencheLimites for this type, series
// and year.
SelecaoDocumentos selecaoFacturas(CDataAccess &bd)
{
    SelecaoDocumentos selecao;
    selecao.tipoDocumento = Tipo;
    selecao.serie = QStringLiteral("1");
    selecao.ano = QStringLiteral("2024");
    selecao.porNumero = false;
    selecao.porData = false;
    const LimitesSelecao limites = PreencheLimites(bd, Tipo, selecao.serie, selecao.ano);
    selecao.primeiroCliente = limites.primeiroCliente;
    selecao.ultimoCliente = limites.ultimoCliente;
    return selecao;
}

// One export run of the database in `pasta`, alone in this process: prints its peak memory.
int soExportacao(const QString &pasta)
{
    TiposExportacao tipos;
    registaClienteEDI(tipos);
    CDataAccess bd;
    bd.OpenConnection(u"Provider=MSDataShape;Data Provider=SQLite;Data Source="
                      % QDir(pasta).filePath(GeradorDemo::nomeBaseDados()));
    // A fresh process, so the peak reflects one export alone and not the database build or earlier
    // rounds.
    InteraccaoMuda interaccao;
    const RelogioSistema relogio;
    const auto exportador = (*tipos.exportadorDocumento(0))(interaccao, relogio);
    const ResultadoProcessamento r =
        Processa(bd, selecaoFacturas(bd), *exportador,
                 QDir(pasta).filePath(DefinicoesDemo::nomeFicheiro(0)), interaccao);
    // The peak is the only stdout line, which main reads back as a number.
    std::printf("%lld\n", qlonglong(picoKb()));
    // Exit status 1 as soon as any document failed.
    return r.falhados == 0 ? 0 : 1;
}

// Takes a copy to sort; with an even count it picks the upper middle ({1,2,3,4} gives 3), and 0
// when empty.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Set before any export, in both the child and the parent, so both runs use the same default
    // locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Child mode: exactly one folder argument after the flag.
    if (args.size() == 3 && args[1] == QLatin1String("--so-exportacao")) {
        try {
            return soExportacao(args[2]);
        } catch (const QrxError &erro) {
            std::fprintf(stderr, "%s\n", qPrintable(erro.textoCompleto()));
            return 1;
        }
    }
    // A non-numeric argument gives 0 here; the rounds are held to at least 1 so the medians never
    // see an empty list.
    const int documentos = args.size() > 1 ? args[1].toInt() : 5000;
    const int linhas = args.size() > 2 ? args[2].toInt() : 20;
    const int rondas = args.size() > 3 ? std::max(1, args[3].toInt()) : 3;
    // Created in every case, and used only when no PASTA is given.
    QTemporaryDir temporaria;
    const QString pasta = args.size() > 4 ? QDir(args[4]).absolutePath() : temporaria.path();
    TiposExportacao tipos;
    registaClienteEDI(tipos);

    try {
        // The demo with its minimum of lines, so that the added invoices make up most of the data.
        GeradorDemo(1, GeradorDemo::minimoLinhas(), QDate(2024, 3, 11)).gerar(pasta);
        const QString base = QDir(pasta).filePath(GeradorDemo::nomeBaseDados());
        juntaFacturas(base, documentos, linhas);
        const QString definicoes = QDir(pasta).filePath(DefinicoesDemo::nomeFicheiro(0));
        // The folder the settings file writes to, emptied before each round so every export starts
        // from nothing.
        const QString saida = DefinicoesDemo::pastaSaida(pasta);
        // A folder of its own for the bare write, so its files never mix with the export's.
        const QString nua = QDir(pasta).filePath(QStringLiteral("escrita-nua"));
        QDir().mkpath(nua);
        std::printf("%d invoices %s/1/2024 x %d lines in %s\n", documentos, qPrintable(Tipo),
                    linhas, qPrintable(base));

        CDataAccess bd;
        bd.OpenConnection(u"Provider=MSDataShape;Data Provider=SQLite;Data Source=" % base);
        // The selection is built once and reused by every round.
        const SelecaoDocumentos selecao = selecaoFacturas(bd);

        std::vector<double> exportacao, leitura, escrita;
        qint64 instrucoes = 0, linhasLidas = 0, bytes = 0;
        ResultadoProcessamento resultado;
        std::vector<Ficheiro> ficheiros;
        const RelogioSistema relogio;
        for (int r = 0; r < rondas; ++r) {
            esvazia(saida);
            InteraccaoMuda interaccao;
            const auto exportador = (*tipos.exportadorDocumento(0))(interaccao, relogio);
            // The difference counts only the export's statements, since the bare read runs after
            // it is taken; the last round's count is the one printed.
            const qint64 antes = bd.NumeroInstrucoes();
            QElapsedTimer t;
            t.start();
            resultado = Processa(bd, selecao, *exportador, definicoes, interaccao);
            exportacao.push_back(double(t.nsecsElapsed()) / 1e9);
            instrucoes = bd.NumeroInstrucoes() - antes;

            t.start();
            linhasLidas = leituraNua(bd);
            leitura.push_back(double(t.nsecsElapsed()) / 1e9);

            // Files are read once, from the first export; later rounds write the same bytes again.
            if (ficheiros.empty()) {
                ficheiros = leFicheiros(saida);
                bytes = 0;
                for (const Ficheiro &f : ficheiros)
                    bytes += f.bytes.size();
            }
            esvazia(nua);
            t.start();
            if (!escritaNua(nua, ficheiros))
                falha(QStringLiteral("a escrita nua falhou"));
            escrita.push_back(double(t.nsecsElapsed()) / 1e9);
            std::printf("round %d: export %.3f s   read %.3f s   write %.3f s\n", r + 1,
                        exportacao.back(), leitura.back(), escrita.back());
        }
        // Emptied so the child export starts from an empty folder, as each round did.
        esvazia(saida);
        QProcess so;
        so.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--so-exportacao"), pasta});
        // Waits with no timeout; if the child prints nothing, the conversion gives 0 and the peak
        // shows as 0.0 MB.
        so.waitForFinished(-1);
        const qint64 pico = so.readAllStandardOutput().trimmed().toLongLong();
        // For export 2.4 s, read 0.5 s and write 0.3 s the ratio printed below is 2.4 / 0.8 =
        // 3.00.
        const double e = mediana(exportacao), l = mediana(leitura), w = mediana(escrita);
        std::printf(
            "export: %d documents (%d failed), %zu files, %lld bytes; %lld statements (%.3f per "
            "document); peak memory of a run alone %.1f MB\n",
            resultado.documentos, resultado.falhados, ficheiros.size(), qlonglong(bytes),
            qlonglong(instrucoes),
            resultado.documentos ? double(instrucoes) / resultado.documentos : 0.0,
            double(pico) / 1024.0);
        std::printf("read:   %lld rows\n", qlonglong(linhasLidas));
        std::printf(
            "median: export %.3f s   read %.3f s   write %.3f s   export / (read + write) = %.2f\n",
            e, l, w, e / (l + w));
    } catch (const QrxError &erro) {
        std::fprintf(stderr, "%s\n", qPrintable(erro.textoCompleto()));
        return 1;
    }
    return 0;
}
