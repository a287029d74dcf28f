// The carrier types on a day of 5,000 documents each (3 lines per document; types 8 and 9 take
// the same GoExpress documents): list, export and
// marks through the shared run, against a bare forward-only read of the same documents' rows
// (header, name and address, customer) plus writing the same bytes again through the
// partner-file writer. Prints the statements CDataAccess ran and the times, best of three; each
// round starts from the same database file, copied outside the timing.
//   bench_transportadoras [documents [repetitions [export type]]]
#include "CDataAccess.h"
#include "DefinicoesDemo.h"
#include "EsquemaErp.h"
#include "ExecucaoExportacao.h"
#include "ExportadorLista.h"
#include "FicheiroParceiro.h"
#include "Interaccao.h"
#include "QrxError.h"
#include "RegistoTransportadoras.h"
#include "Relogio.h"
#include "TiposExportacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringBuilder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

using namespace qrx;

namespace {

// Set from the second argument in main, never below 1. Every type uses it both for its export
// rounds and for its rewrite rounds.
int repeticoes = 3;
// The day the documents are dated, the list is asked for, and the fixed clock is set to.
const QDate Dia(2024, 3, 11);

// Answers every message with Ok at once and counts them, so the report can show how many messages
// a run raised without stopping it.
class InteraccaoMuda : public Interaccao {
public:
    Resposta mensagem(const QString &, Icone, const QString &, Botoes) override
    {
        ++mensagens;
        return Ok;
    }
    void progresso(qint64, qint64, const QString &) override {}
    // Read after each round, so the count printed is the last round's.
    int mensagens = 0;
};

// A type, the document type and shipping method of its documents, where its files go.
struct Transportadora {
    const char *nome;
    int tipo;
    const char *tpdoc;
    const char *expedicao;
};
// Types 8 and 9 share the GE1 shipping method, so preencheBase fills their documents once and both
// types list the same rows.
const Transportadora transportadoras[] = {
    {"CARF (6)", 6, "FT", "CF9"},
    {"CTT (7)", 7, "FT", "C24"},
    {"GoExpress in TAPE_ files (8)", 8, "GR", "GE1"},
    {"GoExpress by warehouse (9)", 9, "GR", "GE1"},
    {"CTM (10)", 10, "FT", "T31"},
    {"Torrestir (12)", 12, "FR", "TTR"},
};

// Binds the values in order to the statement's placeholders and throws std::runtime_error with the
// statement and the driver's error text if it fails. main catches that error and exits with 1.
void executa(QSqlDatabase &db, const QString &texto, const QVariantList &valores = {})
{
    QSqlQuery q(db);
    q.prepare(texto);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(QString(texto + u": " + q.lastError().text()).toStdString());
}

// The day's documents of every carrier, each with its name, customer, three lines and extras.
void preencheBase(const QString &ficheiro, int documentos)
{
    // The inner scope destroys the QSqlDatabase handle before removeDatabase, so the connection is
    // no longer in use when it is removed.
    const QString ligacao = QStringLiteral("preenche");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ligacao);
        db.setDatabaseName(ficheiro);
        if (!db.open())
            throw std::runtime_error("database");
        EsquemaErp::criar(db);
        // One transaction for the whole fill, committed once.
        db.transaction();
        executa(
            db,
            QStringLiteral(
                "INSERT INTO EMPRESA VALUES (0, 'Auto Peças Tejo, S.A.', 'Rua das Indústrias, 12',"
                " '2670-451', 'Loures', '509812341')"));
        for (const auto &[codigo, descricao] : {std::pair{"CF9", "Transportes CARF"},
                                                {"C24", "CTT 24 horas"},
                                                {"GE1", "GoExpress"},
                                                {"T31", "Tape 48 horas"},
                                                {"TTR", "Torrestir"}})
            executa(db, QStringLiteral("INSERT INTO EXPEDIR VALUES (?, ?)"),
                    {QString::fromLatin1(codigo), QString::fromUtf8(descricao)});
        executa(db, QStringLiteral("INSERT INTO CODPOST VALUES ('1000-001', 'LISBOA')"));
        executa(db, QStringLiteral("INSERT INTO U_QRX_ARTIGOS VALUES ('OLEO', 'A01')"));
        executa(db, QStringLiteral("INSERT INTO U_QRX_ARTIGOS VALUES ('PNEU', 'A02')"));
        // 200 customers, each with a CLCLIE row. Document i points at customer i % 200.
        for (int c = 0; c < 200; ++c) {
            const QString codigo = QStringLiteral("C%1").arg(c, 4, 10, QLatin1Char('0'));
            executa(db,
                    QStringLiteral(
                        "INSERT INTO CLIENTES (CODIGO, NOME, MORADA, LOCALIDA, CODPOST, PAIS,"
                        " NCONTRIB, TELEF, TELEX, EMAIL, OBS2) VALUES (?, ?, 'Rua da Prata, 10',"
                        " 'Lisboa', '1000-001', 'PT', '501234567', '21 123 45 67', '912345678',"
                        " 'cliente@example.com', ?)"),
                    {codigo, QStringLiteral("Oficina %1, Lda").arg(c),
                     QStringLiteral("Entregar de manhã; portão azul")});
            executa(db,
                    QStringLiteral("INSERT INTO CLCLIE (CODIGO, CL01, CL02) VALUES (?, '0', '2')"),
                    {codigo});
        }
        QSqlQuery cabecalho(db);
        cabecalho.prepare(
            QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, TERCEIRO,"
                           " TPTERC, NCONTRIB, AREAG, TPOPER, NATCONTA, SINALCT, NVIAS, MOEDA,"
                           " EXPEDIR, PESOTOT, PESOLIQ, VOLTOT, TOTDOC, TOTDOCMB, MBORI, MODOPGT,"
                           " OBSERV, ATDOCCODEID) VALUES (?, ?, 1, 2024, ?, ?, 2, '501234567', 4,"
                           " 2, 1, 1, 1, 'EUR', ?, ?, ?, 2, ?, ?, ?, 'NUM', 'Entregar até às 12h',"
                           " 'AT123456')"));
        QSqlQuery nome(db);
        nome.prepare(QStringLiteral("INSERT INTO TERCVDI VALUES (2024, ?, ?, 1, ?,"
                                    " 'Rua da Prata, 10', '1000-001', 'Lisboa')"));
        QSqlQuery linha(db);
        linha.prepare(QStringLiteral(
            "INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA, TPLINHA, ARTIGO, QUANT,"
            " QTDORIG) VALUES (?, ?, 1, 2024, ?, 1, ?, ?, ?)"));
        QSqlQuery extras(db);
        extras.prepare(QStringLiteral(
            "INSERT INTO CLDOCGC (ANO, TIPODOC, SERIE, NDOC, CL02, CL03, CL04, CL05, CL06, CL07)"
            " VALUES (2024, ?, 1, ?, ?, 0, 2, 12.5, ?, ?)"));
        // Numbers keep counting across carriers, so NNUMDOC never repeats. With 5,000 documents:
        // CARF gets 1 to 5,000, CTT 5,001 to 10,000, GoExpress 10,001 to 15,000, CTM 15,001 to
        // 20,000 and Torrestir 20,001 to 25,000.
        int numero = 0;
        QStringList feitas;
        for (const Transportadora &t : transportadoras) {
            // Types 8 and 9 select the same shipping methods: one day's documents for both.
            if (feitas.contains(QString::fromLatin1(t.expedicao)))
                continue;
            feitas.append(QString::fromLatin1(t.expedicao));
            for (int i = 0; i < documentos; ++i) {
                ++numero;
                const QString tipo = QString::fromLatin1(t.tpdoc);
                // Times start at 08:00 and advance one second per document, wrapping every 36,000
                // seconds: i = 3,600 gives 09:00:00. All stay within the benchmark day.
                const QString data =
                    u"2024-03-11 " % QTime(8, 0).addSecs(i % 36000).toString(u"HH:mm:ss");
                const QString cliente = QStringLiteral("C%1").arg(i % 200, 4, 10, QLatin1Char('0'));
                // The ten values follow the placeholders in order: type, number, date, customer,
                // shipping method, PESOTOT (12.5 + i % 7), PESOLIQ, TOTDOC (100 + i % 50),
                // TOTDOCMB and MBORI.
                for (const QVariant &v :
                     QVariantList{tipo, numero, data, cliente, QString::fromLatin1(t.expedicao),
                                  12.5 + i % 7, 11.0, 100.0 + i % 50, 81.3, 100.0})
                    cabecalho.addBindValue(v);
                if (!cabecalho.exec())
                    throw std::runtime_error(cabecalho.lastError().text().toStdString());
                for (const QVariant &v :
                     QVariantList{tipo, numero, QStringLiteral("Oficina %1, Lda").arg(i % 200)})
                    nome.addBindValue(v);
                nome.exec();
                // Three lines with quantities 1, 2 and 3. The first line of every third document
                // (i = 0, 3, 6 and so on) is PNEU and all other lines are OLEO.
                for (int l = 1; l <= 3; ++l) {
                    for (const QVariant &v :
                         QVariantList{tipo, numero, l,
                                      (i % 3 == 0 && l == 1) ? QStringLiteral("PNEU")
                                                             : QStringLiteral("OLEO"),
                                      double(l), double(l)})
                        linha.addBindValue(v);
                    linha.exec();
                }
                // Only Torrestir's documents get a CLDOCGC row. CL02 is -1 for every fourth
                // document and 0 otherwise, CL06 is i % 5 and CL07 is 120.5 times that: i = 8
                // gives -1, 3 and 361.5.
                if (t.tipo == 12) {
                    for (const QVariant &v :
                         QVariantList{tipo, numero, i % 4 == 0 ? -1 : 0, i % 5, 120.5 * (i % 5)})
                        extras.addBindValue(v);
                    extras.exec();
                }
            }
        }
        db.commit();
    }
    // Removed only after the scope above has closed, so no handle to the connection is still
    // alive.
    QSqlDatabase::removeDatabase(ligacao);
}

// The thread's CPU time in ns (zero where the platform does not say): the machine is shared,
// so the wall time alone says little.
qint64 cpuDaThread()
{
#ifdef Q_OS_LINUX
    // RUSAGE_THREAD measures only this thread, so the CPU time leaves out other threads of the
    // process.
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    const auto ns = [](const timeval &t) {
        // Seconds and microseconds to nanoseconds: 1 s and 250 µs give 1,000,250,000.
        return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000;
    };
    return ns(r.ru_utime) + ns(r.ru_stime);
#else
    return 0;
#endif
}

// Both fields start at the largest qint64, so the first mede always replaces them.
struct Tempo {
    qint64 ns = std::numeric_limits<qint64>::max();
    qint64 cpu = std::numeric_limits<qint64>::max();
};

// Times f, keeping the best wall and CPU time over the calls.
template <class F>
void mede(Tempo &t, F &&f)
{
    const qint64 cpu = cpuDaThread();
    QElapsedTimer relogio;
    relogio.start();
    f();
    t.ns = std::min(t.ns, relogio.nsecsElapsed());
    t.cpu = std::min(t.cpu, cpuDaThread() - cpu);
}

// The same documents read bare: header, name and address, customer; every value touched.
qint64 leituraSimples(const QString &ficheiro, const Transportadora &t)
{
    // Opens its own connection under another name and closes it before returning, so the bare read
    // shares no connection or prepared statement with the export.
    qint64 linhas = 0;
    const QString ligacao = QStringLiteral("simples");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ligacao);
        db.setDatabaseName(ficheiro);
        db.open();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Selects by shipping method as well as date, so types 8 and 9 both read the same GE1
        // documents.
        q.prepare(QStringLiteral(
            "SELECT C.*, T.*, CL.* FROM DOCGCCAB C INNER JOIN TERCVDI T ON C.ANO = T.ANO AND"
            " C.TPDOC = T.TPDOC AND C.SERIE = T.SERIE AND C.NNUMDOC = T.NUMDOC INNER JOIN"
            " CLIENTES CL ON C.TERCEIRO = CL.CODIGO WHERE C.DATA >= ? AND C.DATA < ?"
            " AND C.EXPEDIR = ?"));
        q.addBindValue(QStringLiteral("2024-03-11 00:00:00"));
        q.addBindValue(QStringLiteral("2024-03-12 00:00:00"));
        q.addBindValue(QString::fromLatin1(t.expedicao));
        q.exec();
        // The column count comes from the executed query, and every column of the three tables is
        // touched in each row.
        const int colunas = q.record().count();
        while (q.next()) {
            for (int i = 0; i < colunas; ++i)
                (void)q.value(i);
            ++linhas;
        }
    }
    QSqlDatabase::removeDatabase(ligacao);
    return linhas;
}

// Reads each exported file as Latin-1 and splits it on CRLF. removeLast drops the empty piece that
// follows the final CRLF. Files that cannot be opened are skipped, and each copy is aimed at the
// same path plus ".outra", so the rewrite never replaces the export's own files.
QList<std::pair<QString, QStringList>> leFicheiros(const QStringList &caminhos)
{
    QList<std::pair<QString, QStringList>> ficheiros;
    for (const QString &caminho : caminhos) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        linhas.removeLast();
        ficheiros.append({caminho + QStringLiteral(".outra"), linhas});
    }
    return ficheiros;
}

// Writes each file again through FicheiroParceiro: open, every line, then confirma. The results
// are not checked.
void reescreve(const QList<std::pair<QString, QStringList>> &ficheiros)
{
    for (const auto &[caminho, linhas] : ficheiros) {
        FicheiroParceiro f(caminho);
        f.abre();
        for (const QString &l : linhas)
            f.escreveLinha(l);
        f.confirma();
    }
}

// Sums the file sizes. QFileInfo reports 0 for a path that does not exist.
qint64 bytes(const QStringList &caminhos)
{
    qint64 total = 0;
    for (const QString &c : caminhos)
        total += QFileInfo(c).size();
    return total;
}

// Deletes every file, hidden ones and those in subfolders included, and leaves the folders
// themselves in place.
void esvazia(const QString &pasta)
{
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const int documentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    if (argc > 2)
        repeticoes = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    // -1 means every carrier: "bench_transportadoras 1000 3 12" runs only Torrestir.
    const int soTipo = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : -1;
    TiposExportacao tipos;
    // The registry supplies each type's exporter factory through exportadorLista(t.tipo) below.
    registaTransportadoras(tipos);
    QTemporaryDir pasta;
    try {
        // Settings files for each type are written into the temporary folder, and
        // DefinicoesDemo::nomeFicheiro later picks the one for each type.
        DefinicoesDemo::escrever(pasta.path());
        const QString original = QDir(pasta.path()).filePath(QStringLiteral("original.db"));
        const QString base = QDir(pasta.path()).filePath(QStringLiteral("demo.db"));
        // Filled once. Each round copies it to demo.db outside the timing, so every round exports
        // from the same unmarked data.
        preencheBase(original, documentos);
        std::printf("%d documents per type, 3 lines each, on %s\n", documentos,
                    qPrintable(Dia.toString(Qt::ISODate)));

        for (const Transportadora &t : transportadoras) {
            if (soTipo >= 0 && t.tipo != soTipo)
                continue;
            const QString definicoes =
                QDir(pasta.path()).filePath(DefinicoesDemo::nomeFicheiro(t.tipo));
            qint64 lidas = 0;
            Tempo simples;
            Tempo exportacao;
            Tempo lista;
            qint64 instrucoes = 0;
            ResultadoExportacao resultado;
            int mensagens = 0;
            for (int r = 0; r < repeticoes; ++r) {
                // QFile::copy does not overwrite an existing file, so the previous round's copy is
                // removed first.
                QFile::remove(base);
                QFile::copy(original, base);
                esvazia(DefinicoesDemo::pastaSaida(pasta.path()));
                // The bare read runs before the exporter's connection is opened.
                mede(simples, [&] { lidas = leituraSimples(base, t); });
                CDataAccess bd;
                bd.OpenConnection(u"Provider=MSDataShape;Data Provider=SQLite;Data Source=" % base);
                // Dereferences the registry's entry for this type and calls it to build a new
                // exporter for the round.
                const std::unique_ptr<ExportadorLista> exportador =
                    (*tipos.exportadorLista(t.tipo))();
                exportador->setFicheiroConfiguracao(definicoes);
                InteraccaoMuda interaccao;
                const RelogioFixo relogio(QDateTime(Dia, QTime(18, 0)));
                ExecucaoExportacao execucao(bd, *exportador, interaccao, relogio);
                const qint64 antes = bd.NumeroInstrucoes();
                mede(exportacao, [&] {
                    std::optional<Recordset> candidatos;
                    // Nested inside the export timing, so the list time is part of the export time
                    // and is also shown on its own.
                    mede(lista, [&] { candidatos = execucao.candidatos(Dia, false); });
                    // Caught in main, where its full text is printed and the program exits with 1.
                    if (!candidatos)
                        throw QrxError(1, QStringLiteral("bench"), QStringLiteral("no list"));
                    resultado = execucao.exporta(*candidatos, execucao.linhasMarcadas(*candidatos));
                });
                // Overwritten every round, so the printed statements and messages are the last
                // round's.
                instrucoes = bd.NumeroInstrucoes() - antes;
                mensagens = interaccao.mensagens;
            }
            // Only the last round's files are read, outside any timing, and they are rewritten
            // repeticoes times onto the same ".outra" paths.
            const auto ficheiros = leFicheiros(resultado.ficheiros);
            Tempo escrita;
            for (int r = 0; r < repeticoes; ++r)
                mede(escrita, [&] { reescreve(ficheiros); });
            const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
            // Prints "(NOT COMPLETE)" when the run did not end as Concluida, and 0 statements per
            // document when nothing was written. The ratios compare the export with the floor: 600
            // ms against a 100 ms read plus a 50 ms write prints 4.00x.
            std::printf(
                "%s\n"
                "  list + export + marks: %lld documents written, %lld marked, %lld files"
                " (%lld bytes), %d messages%s\n"
                "    %lld statements (%.4f per document)\n"
                "    %.1f ms wall, %.1f ms CPU (the list %.1f ms wall, %.1f ms CPU)\n"
                "  bare read of the same documents: %lld rows, %.1f ms wall, %.1f ms CPU\n"
                "  the same bytes written again: %.1f ms wall, %.1f ms CPU\n"
                "  export / (bare read + bare write): %.2fx wall, %.2fx CPU\n",
                t.nome, qlonglong(resultado.documentos.size()),
                qlonglong(resultado.marcados.size()), qlonglong(resultado.ficheiros.size()),
                qlonglong(bytes(resultado.ficheiros)), mensagens,
                resultado.fim == ResultadoExportacao::Fim::Concluida ? "" : " (NOT COMPLETE)",
                qlonglong(instrucoes),
                resultado.documentos.isEmpty() ? 0.0
                                               : double(instrucoes) / resultado.documentos.size(),
                ms(exportacao.ns), ms(exportacao.cpu), ms(lista.ns), ms(lista.cpu),
                qlonglong(lidas), ms(simples.ns), ms(simples.cpu), ms(escrita.ns), ms(escrita.cpu),
                double(exportacao.ns) / double(simples.ns + escrita.ns),
                double(exportacao.cpu) / double(simples.cpu + escrita.cpu));
        }
    } catch (const QrxError &e) {
        // textoCompleto is printed as UTF-8 to standard error.
        std::fprintf(stderr, "%s\n", e.textoCompleto().toUtf8().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
