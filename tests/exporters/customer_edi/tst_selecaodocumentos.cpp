/*
 * Tests the document-selection layer of the customer EDI exporter: which document types are
 * accepted, the limits filled in for a type, series and year, the documents a selection lists, and
 * what a processing run exports, reports and leaves on disk. Most tests build a small BaseEDI
 * database, connect, take a selection from todas() and run it through processa(), which builds the
 * registered exporter and passes it to Processa with a recording interaction. Tests of crashes,
 * kills, runs sharing a folder and write limits start the AJUDANTE_EXPORTACAO_EDI helper on a
 * generated demo database. They compare its output folder with reference files that
 * exportacaoDemo() exports in this process. Every exporter built here gets the same fixed clock,
 * m_relogio.
 */
#include "BaseEDI.h"
#include "DefinicoesDemo.h"
#include "GeradorDemo.h"
#include "InteraccaoGravada.h"
#include "LoteFicheiros.h"
#include "Mensagem.h"
#include "ModTools.h"
#include "QrxError.h"
#include "RegistoClienteEDI.h"
#include "Relogio.h"
#include "SelecaoDocumentos.h"
#include "TextosProcessamento.h"
#include "TiposExportacao.h"

#include <QDir>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

using namespace qrx;
using qrx::testes::BaseEDI;
using qrx::testes::InteraccaoGravada;

namespace {

// Records like InteraccaoGravada and does something of the test's own as a document is reached.
class InteraccaoComPasso : public InteraccaoGravada {
public:
    // The recording base gets the step first, so it is already in passos when the test's hook
    // runs; the hook receives only the step value.
    void progresso(qint64 valor, qint64 maximo, const QString &texto = QString()) override
    {
        InteraccaoGravada::progresso(valor, maximo, texto);
        // An empty std::function throws if called, so the hook runs only when a test has set one.
        if (aoChegar)
            aoChegar(valor);
    }
    // Test hook called with each progress value; processaFalhaAoPorNoLugar uses it to change the
    // output folder while a run is under way.
    std::function<void(qint64)> aoChegar;
};

// The demo database and its settings; the invoices of series 1 of its last year, and the files
// a whole run of export type 0 writes for them.
struct ExportacaoDemo {
    // QTemporaryDir can be neither copied nor moved, so the struct is built in place with
    // make_unique and handed around by pointer; the database, settings and files live in it until
    // the test ends.
    QTemporaryDir pasta;
    // Path of the generated SQLite database.
    QString base;
    // Settings file of export type 0 in the demo folder.
    QString definicoes;
    // Output folder that the helper and the in-process rerun write into.
    QString saida;
    // Highest ANO of the FT documents, read as text and passed unchanged as the helper's last
    // argument.
    QString ano;
    // Reference export: file name to bytes, ordered by name, so QMap comparisons with the output
    // folder do not depend on listing order.
    QMap<QString, QByteArray> esperados;

    // Helper command line: the options first, then settings, database, export type 0, type FT,
    // series 1 and year; e.g. {"--aborta","5"} gives "--aborta 5 <settings> <db> 0 FT 1 <year>".
    QStringList argumentos(const QStringList &opcoes) const
    {
        return opcoes + QStringList{definicoes,          base,
                                    QStringLiteral("0"), QStringLiteral("FT"),
                                    QStringLiteral("1"), ano};
    }
};

// On failure QVERIFY and QCOMPARE return from this helper only; the calling test keeps running but
// is already marked failed.
void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as "<nenhum>", the same marker mortaAMeio expects for names
// that had no older file, so "missing" and "still missing" compare equal.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
}

// The temporary files of partner-file batches in the folder.
QStringList restos(const QString &pasta)
{
    QStringList nomes;
    // Hidden and system entries are listed too, so finding temporary files does not depend on
    // whether their names count as hidden.
    for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The naming rule is LoteFicheiros' own, so this follows whatever names a batch gives its
        // temporary files.
        if (LoteFicheiros::eNomeTemporario(nome))
            nomes.append(nome);
    }
    return nomes;
}

// Starts the helper with --espera and waits until it has written its documents.
bool arrancaAEsperar(QProcess &p, const QStringList &argumentos)
{
    // Output is read in chunks and accumulated, so the "escrito" line is found even when it
    // arrives split across reads.
    p.start(QStringLiteral(AJUDANTE_EXPORTACAO_EDI), argumentos);
    QByteArray lido;
    while (!lido.contains("escrito\n")) {
        // Each wait allows 60 s without output; silence that long, or the helper ending before
        // printing the marker, makes the start count as failed.
        if (!p.waitForReadyRead(60000))
            return false;
        lido += p.readAllStandardOutput();
    }
    return true;
}

} // namespace

// Each private slot is one QTest case; the _data slots feed rows to the slot of the same name.
class TstSelecaoDocumentos : public QObject {
    Q_OBJECT

    const RelogioFixo m_relogio{QDateTime(QDate(2024, 3, 11), QTime(9, 0))};

    // The exporter of the type as the program registers it.
    std::unique_ptr<ExportadorDocumento> criaExportador(int tipoExportacao, Interaccao &interaccao) const
    {
        // A fresh registry per call, filled as the program fills it; the factory stored for the
        // type is called with the interaction and the fixed clock.
        TiposExportacao tipos;
        registaClienteEDI(tipos);
        return (*tipos.exportadorDocumento(tipoExportacao))(interaccao, m_relogio);
    }

    // The selection run with the exporter of the type.
    ResultadoProcessamento processa(CDataAccess &bd, const SelecaoDocumentos &selecao, int tipoExportacao,
                                    const QString &definicoes, Interaccao &interaccao) const
    {
        // The exporter lives only for this call; Processa works through a reference to it.
        const auto exportador = criaExportador(tipoExportacao, interaccao);
        return Processa(bd, selecao, *exportador, definicoes, interaccao);
    }

    // Number and date filters off, customers C001 to C003, fixture year: on the BaseEDI data this
    // selects both FT series 1 documents (77 and 80); tests change fields afterwards.
    static SelecaoDocumentos todas(const QString &tipo = QStringLiteral("FT"),
                                   const QString &serie = QStringLiteral("1"))
    {
        SelecaoDocumentos s;
        s.tipoDocumento = tipo;
        s.serie = serie;
        s.ano = QStringLiteral("2024");
        s.porNumero = false;
        s.porData = false;
        s.primeiroCliente = QStringLiteral("C001");
        s.ultimoCliente = QStringLiteral("C003");
        return s;
    }

    // Every file of the folder with its bytes.
    static QMap<QString, QByteArray> ficheiros(const QString &pasta)
    {
        // An unreadable file maps to empty bytes rather than being dropped, so it still shows up
        // as a difference in comparisons.
        QMap<QString, QByteArray> conteudos;
        for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(QDir(pasta).filePath(nome));
            conteudos.insert(nome, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return conteudos;
    }

    // Only the texts, in order, so two runs can be compared by what they said without titles,
    // icons or buttons.
    static QStringList textos(const InteraccaoGravada &interaccao)
    {
        QStringList t;
        for (const auto &m : interaccao.mensagens)
            t.append(m.texto);
        return t;
    }

    // Keys formatted as "type number/series/year", e.g. FT 77/1/2024, the form used by the
    // expected lists in listaDocumentos_data.
    static QStringList numeros(const QList<ChaveDocumento> &documentos)
    {
        QStringList n;
        for (const ChaveDocumento &d : documentos)
            n.append(d.tipo + u' ' + QString::number(d.numero) + u'/' + QString::number(d.serie) + u'/'
                     + QString::number(d.ano));
        return n;
    }

    // Every invoice file of the demo, exported in this process into a folder of its own.
    std::unique_ptr<ExportacaoDemo> exportacaoDemo() const
    {
        // Generates the demo data in its temporary folder, selects every FT series 1 invoice of
        // the latest year across all customers, and exports them one by one in this process with a
        // type 0 exporter into a separate "referencia" folder.
        auto demo = std::make_unique<ExportacaoDemo>();
        GeradorDemo(1, 4000, QDate(2024, 3, 11)).gerar(demo->pasta.path());
        demo->base = QDir(demo->pasta.path()).filePath(GeradorDemo::nomeBaseDados());
        demo->definicoes = QDir(demo->pasta.path()).filePath(DefinicoesDemo::nomeFicheiro(0));
        demo->saida = DefinicoesDemo::pastaSaida(demo->pasta.path());
        CDataAccess bd;
        // Connection string of the data layer; the data source is the generated SQLite file.
        bd.OpenConnection(QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=")
                          + demo->base);
        Recordset ano;
        bd.GetConnectedRecordset(
            Instrucao(QStringLiteral("SELECT MAX(ANO) FROM DOCGCCAB WHERE TPDOC = 'FT'")), ano);
        // MAX over the whole table gives one row; its first column is the year.
        demo->ano = ano.value(0).toString();
        SelecaoDocumentos s = todas(QStringLiteral("FT"), QStringLiteral("1"));
        s.ano = demo->ano;
        // The customer range is taken from the data rather than todas()'s C001 to C003, so no
        // customer of the demo is left out.
        const LimitesSelecao limites = PreencheLimites(bd, s.tipoDocumento, s.serie, s.ano);
        s.primeiroCliente = limites.primeiroCliente;
        s.ultimoCliente = limites.ultimoCliente;

        // A folder of its own, so the reference files never mix with what runs write into
        // demo->saida.
        const QString referencia = QDir(demo->pasta.path()).filePath(QStringLiteral("referencia"));
        QDir().mkpath(referencia);
        InteraccaoGravada interaccao;
        const auto exportador = criaExportador(0, interaccao);
        exportador->setFicheiroConfiguracao(demo->definicoes);
        exportador->setFicheiros_Destino(referencia);
        exportador->setLigacaoDados(&bd);
        for (const ChaveDocumento &d : ListaDocumentos(bd, s)) {
            exportador->setChave(d);
            exportador->Gera_Ficheiro();
        }
        // The batch is ended before reading the folder, since the tests show a run's files are put
        // in place only when it ends.
        exportador->TerminaLote();
        demo->esperados = ficheiros(referencia);
        return demo;
    }

private Q_SLOTS:
    // Portuguese locale by default, so any locale-dependent formatting matches the Portuguese
    // expected texts.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    void tipoDocumentoValido_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("valido");
        QTest::newRow("invoice") << QStringLiteral("FT") << true;
        QTest::newRow("credit note") << QStringLiteral("NC") << true;
        QTest::newRow("delivery note") << QStringLiteral("GR") << true;
        // The fixture has a type FX whose NATCONTA is 0; such types must be refused.
        QTest::newRow("NATCONTA 0 is refused") << QStringLiteral("FX") << false;
        QTest::newRow("purchase type") << QStringLiteral("EC") << false;
        QTest::newRow("unknown") << QStringLiteral("ZZ") << false;
        QTest::newRow("empty") << QString() << false;
        // Quotes and OR inside the code must not widen the match: the whole text is one code and
        // is refused.
        QTest::newRow("quote stays a value") << QStringLiteral("FT') OR ('1'='1") << false;
    }

    void tipoDocumentoValido()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, valido);
        BaseEDI base;
        // liga() returns an owning pointer to a connection on the fixture database; it is
        // dereferenced for the call.
        auto bd = base.liga();
        QCOMPARE(TipoDocumentoValido(*bd, codigo), valido);
    }

    void preencheLimites_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QStringList>("textos");   // numbers and customers
        QTest::addColumn<QDate>("primeira");
        QTest::addColumn<QDate>("ultima");
        // Expected for FT series 1: numbers 77 to 80 and customers C001 to C003, with cancelled
        // documents not counted.
        const QStringList ft{QStringLiteral("77"), QStringLiteral("80"), QStringLiteral("C001"),
                             QStringLiteral("C003")};
        QTest::newRow("cancelled documents left out") << QStringLiteral("FT") << QStringLiteral("1") << ft
                                                      << QDate(2024, 3, 5) << QDate(2024, 3, 31);
        // An empty series gives the same limits as series 1.
        QTest::newRow("empty series is series 1") << QStringLiteral("FT") << QString() << ft
                                                  << QDate(2024, 3, 5) << QDate(2024, 3, 31);
        QTest::newRow("one document") << QStringLiteral("FT") << QStringLiteral("2")
                                      << QStringList{QStringLiteral("78"), QStringLiteral("78"),
                                                     QStringLiteral("C001"), QStringLiteral("C001")}
                                      << QDate(2024, 3, 9) << QDate(2024, 3, 9);
        // Series 9 has no documents: numbers and customers fall back to "0" and both dates to the
        // same fallback date.
        QTest::newRow("no documents: fallbacks") << QStringLiteral("FT") << QStringLiteral("9")
                                                 << QStringList{QStringLiteral("0"), QStringLiteral("0"),
                                                                QStringLiteral("0"), QStringLiteral("0")}
                                                 << QDate(2000, 1, 1) << QDate(2000, 1, 1);
    }

    void preencheLimites()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, serie);
        QFETCH(QStringList, textos);
        QFETCH(QDate, primeira);
        QFETCH(QDate, ultima);
        BaseEDI base;
        auto bd = base.liga();
        const LimitesSelecao l = PreencheLimites(*bd, tipo, serie, QStringLiteral("2024"));
        // The four texts are compared as one list, so a failure shows all of them at once.
        QCOMPARE((QStringList{l.numeroInicial, l.numeroFinal, l.primeiroCliente, l.ultimoCliente}), textos);
        QCOMPARE(l.dataInicial, primeira);
        QCOMPARE(l.dataFinal, ultima);
    }

    void listaDocumentos_data()
    {
        QTest::addColumn<bool>("porNumero");
        QTest::addColumn<QString>("numeros");
        QTest::addColumn<bool>("porData");
        QTest::addColumn<QDate>("dataInicial");
        QTest::addColumn<QDate>("dataFinal");
        QTest::addColumn<QString>("clientes");
        QTest::addColumn<QStringList>("esperado");
        const QDate d1(2024, 3, 1);
        const QDate d31(2024, 3, 31);
        const QStringList ambos{QStringLiteral("FT 77/1/2024"), QStringLiteral("FT 80/1/2024")};
        // With both filters off only the customer range applies, and both documents of series 1
        // come back.
        QTest::newRow("filters off") << false << "" << false << QDate() << QDate() << "C001:C003" << ambos;
        QTest::newRow("number filter off ignores its values")
            << false << "1000:2000" << false << QDate() << QDate() << "C001:C003" << ambos;
        // 78 to 80 leaves out 77, so only 80 remains.
        QTest::newRow("number range") << true << "78:80" << false << QDate() << QDate() << "C001:C003"
                                      << QStringList{QStringLiteral("FT 80/1/2024")};
        // A range of just the last day still yields document 80, so the end date covers that whole
        // day.
        QTest::newRow("last day counts whatever its time")
            << false << "" << true << d31 << d31 << "C001:C003" << QStringList{QStringLiteral("FT 80/1/2024")};
        // Ending the range one day earlier drops 80 and keeps 77.
        QTest::newRow("date range before the last document")
            << false << "" << true << d1 << QDate(2024, 3, 30) << "C001:C003"
            << QStringList{QStringLiteral("FT 77/1/2024")};
        QTest::newRow("date filter off ignores its values")
            << false << "" << false << QDate(2020, 1, 1) << QDate(2020, 1, 2) << "C001:C003" << ambos;
        // C002 to C003 drops 77, so 77 belongs to C001 and 80 to C002 or C003.
        QTest::newRow("customer range always applies")
            << false << "" << false << QDate() << QDate() << "C002:C003"
            << QStringList{QStringLiteral("FT 80/1/2024")};
        // Number 1 to 77, the whole month and customer C001 only: every filter agrees on 77.
        QTest::newRow("all filters") << true << "1:77" << true << d1 << d31 << "C001:C001"
                                     << QStringList{QStringLiteral("FT 77/1/2024")};
    }

    void listaDocumentos()
    {
        QFETCH(bool, porNumero);
        QFETCH(QString, numeros);
        QFETCH(bool, porData);
        QFETCH(QDate, dataInicial);
        QFETCH(QDate, dataFinal);
        QFETCH(QString, clientes);
        QFETCH(QStringList, esperado);
        BaseEDI base;
        auto bd = base.liga();
        SelecaoDocumentos s = todas();
        s.porNumero = porNumero;
        // section() on ":" splits "a:b"; on an empty string both halves are empty.
        s.numeroInicial = numeros.section(u':', 0, 0);
        s.numeroFinal = numeros.section(u':', 1, 1);
        s.porData = porData;
        s.dataInicial = dataInicial;
        s.dataFinal = dataFinal;
        s.primeiroCliente = clientes.section(u':', 0, 0);
        s.ultimoCliente = clientes.section(u':', 1, 1);
        // this-> is needed because the fetched QString numeros hides the member function of that
        // name.
        QCOMPARE(this->numeros(ListaDocumentos(*bd, s)), esperado);
    }

    // Both FT series 1 documents count as processed with no failure and no message.
    void processaExportaCadaDocumento()
    {
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        const ResultadoProcessamento r =
            processa(*bd, todas(), 0, base.configuracao(), interaccao);
        QCOMPARE(r.documentos, 2);
        QCOMPARE(r.falhados, 0);
        QVERIFY(interaccao.mensagens.isEmpty());
        // Only 77 yields a file; 80 has no exportable line in the fixture
        // (processaContinuaDepoisDeUmFicheiroFalhado adds one to it).
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files), QStringList{QStringLiteral("INV00000077.txt")});
        // Two documents give three steps, values 0, 1 and 2, each with maximum 3.
        QCOMPARE(interaccao.passos.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(interaccao.passos.at(i).valor, qint64(i));
            QCOMPARE(interaccao.passos.at(i).maximo, qint64(3));
        }
    }

    // Series 9 selects nothing: one critical message titled qrx_EDI, no progress steps and no file
    // written.
    void processaSemDocumentos()
    {
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        const ResultadoProcessamento r =
            processa(*bd, todas(QStringLiteral("FT"), QStringLiteral("9")), 0, base.configuracao(),
                     interaccao);
        QCOMPARE(r.documentos, 0);
        QCOMPARE(r.falhados, 0);
        QCOMPARE(interaccao.mensagens.size(), 1);
        QCOMPARE(interaccao.mensagens.first().texto, QStringLiteral("Não existem documentos para processar"));
        QCOMPARE(interaccao.mensagens.first().titulo, QStringLiteral("qrx_EDI"));
        QCOMPARE(interaccao.mensagens.first().icone, Interaccao::Icone::Critico);
        QVERIFY(interaccao.passos.isEmpty());
        QVERIFY(QDir(base.saida()).entryList(QDir::Files).isEmpty());
    }

    void processaContinuaDepoisDeUmFicheiroFalhado()
    {
        BaseEDI base;
        // Every file fails: the folder holds a folder named like the invoice's file.
        QVERIFY(QDir(base.saida()).mkdir(QStringLiteral("INV00000077.txt")));
        // Gives document 80 a line, so it also produces a file and the run has a document after
        // the failing one.
        base.executa({BaseEDI::linha(QStringLiteral("FT"), 80, 1, 2024,
                                     QStringLiteral("2, 1, 'A1', 'UN', 1, 1, 1, 6, '', 0"))});
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        const ResultadoProcessamento r =
            processa(*bd, todas(), 0, base.configuracao(), interaccao);
        // Both documents count as processed; only 77, whose name is taken by the folder, fails.
        QCOMPARE(r.documentos, 2);
        QCOMPARE(r.falhados, 1);
        QCOMPARE(interaccao.mensagens.size(), 2);
        // First the message about opening the destination, then a general "houve erro" with only
        // an Ok button.
        QCOMPARE(interaccao.mensagens.at(0).titulo, QStringLiteral("Abertura do ficheiro destino"));
        QCOMPARE(interaccao.mensagens.at(1).texto, QStringLiteral("houve erro"));
        QCOMPARE(interaccao.mensagens.at(1).titulo, tituloPrograma());
        QCOMPARE(interaccao.mensagens.at(1).botoes, Interaccao::Botoes::Ok);
        // The document after the failed one is still exported.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files), QStringList{QStringLiteral("INV00000080.txt")});
    }

    // The run's files are put in place when it ends: one that cannot be fails the run, and then
    // none is, and the older files stay.
    void processaFalhaAoPorNoLugar()
    {
        BaseEDI base;
        // As above, document 80 gets a line so both invoices write files.
        base.executa({BaseEDI::linha(QStringLiteral("FT"), 80, 1, 2024,
                                     QStringLiteral("2, 1, 'A1', 'UN', 1, 1, 1, 6, '', 0"))});
        // Older content under 80's name; it must survive the failed run unchanged.
        grava(QDir(base.saida()).filePath(QStringLiteral("INV00000080.txt")), "anterior\r\n");
        auto bd = base.liga();
        InteraccaoComPasso interaccao;
        // Once the first invoice is written, a folder takes its name.
        interaccao.aoChegar = [&](qint64 documento) {
            // The folder is created after 77's file is written but before the run puts files in
            // place, so the failure comes at closing time (FechaFicheiro), not at opening time as
            // in the previous test.
            if (documento == 2)
                QDir(base.saida()).mkdir(QStringLiteral("INV00000077.txt"));
        };
        const ResultadoProcessamento r = processa(*bd, todas(), 0, base.configuracao(), interaccao);
        QCOMPARE(r.documentos, 2);
        // Both documents count as failed: one file that cannot be placed fails the whole run.
        QCOMPARE(r.falhados, 2);
        QCOMPARE(interaccao.mensagens.size(), 1);
        const auto &m = interaccao.mensagens.first();
        // The message must name the blocking path in native form, say "pasta" and end with where
        // the error was raised.
        QVERIFY2(m.texto.contains(QDir::toNativeSeparators(
                     QDir(base.saida()).filePath(QStringLiteral("INV00000077.txt"))))
                     && m.texto.contains(QStringLiteral("pasta"))
                     && m.texto.endsWith(
                         QStringLiteral("Na função FechaFicheiro do Módulo de classe EDI_FF")),
                 qPrintable(m.texto));
        // Only the older 80 file remains, with its old bytes; the folder under 77's name is not a
        // file, so the listing leaves it out.
        QCOMPARE(ficheiros(base.saida()),
                 (QMap<QString, QByteArray>{{QStringLiteral("INV00000080.txt"), "anterior\r\n"}}));
    }

    // A run killed midway (by itself once some documents are written, or at any moment) leaves
    // no final name with less than a whole file: each holds its older file or the new one. The
    // next run clears the temporary files it left and writes everything.
    void mortaAMeio_data()
    {
        QTest::addColumn<int>("documentos"); // killed once that many are written; -1: all but one
        QTest::addColumn<int>("atraso");     // or killed after so many ms
        QTest::newRow("antes do primeiro documento") << 0 << -1;
        QTest::newRow("depois de 3 documentos") << 3 << -1;
        QTest::newRow("antes do ultimo documento") << -1 << -1;
        // Rows with documentos -2 rely on the delay alone; the kill lands at 0, 150, 500 or 1500
        // ms, whatever the helper is doing then.
        for (const int ms : {0, 150, 500, 1500})
            QTest::addRow("ao fim de %d ms", ms) << -2 << ms;
    }

    void mortaAMeio()
    {
#ifndef Q_OS_UNIX
        // The kill tests need Unix process signals, so other platforms skip.
        QSKIP("kill -9");
#else
        QFETCH(int, documentos);
        QFETCH(int, atraso);
        const auto demo = exportacaoDemo();
        // Enough files to give older content to half of them and to kill the helper between
        // documents.
        QVERIFY(demo->esperados.size() > 50);
        const QByteArray antigo("ficheiro de uma exportacao anterior\r\n");
        QStringList comAnterior;
        for (const QString &nome : demo->esperados.keys()) {
            // Keys come in name order; the first half, rounded up, gets an older file (60 names
            // give 30, 61 give 31).
            if (comAnterior.size() * 2 < demo->esperados.size())
                comAnterior.append(nome);
        }
        for (const QString &nome : std::as_const(comAnterior))
            grava(QDir(demo->saida).filePath(nome), antigo);

        QProcess p;
        if (atraso < 0) {
            // -1 becomes count - 1, so the helper crashes before its last document; --aborta must
            // end it with CrashExit.
            const int paragem = documentos < 0 ? int(demo->esperados.size()) - 1 : documentos;
            p.start(QStringLiteral(AJUDANTE_EXPORTACAO_EDI),
                    demo->argumentos({QStringLiteral("--aborta"), QString::number(paragem)}));
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        } else {
            // A full run killed after the delay; the exit status is not checked because a late
            // kill may find the run already finished.
            p.start(QStringLiteral(AJUDANTE_EXPORTACAO_EDI), demo->argumentos({}));
            QVERIFY(p.waitForStarted());
            QThread::msleep(atraso);
            p.kill();
            QVERIFY(p.waitForFinished());
        }

        for (auto it = demo->esperados.cbegin(); it != demo->esperados.cend(); ++it) {
            const QByteArray tem = le(QDir(demo->saida).filePath(it.key()));
            // Each name must hold its older bytes, or "<nenhum>" when it had none; a whole new
            // file is accepted only for a kill by delay, since such a run may have put its files
            // in place.
            const QByteArray velho =
                comAnterior.contains(it.key()) ? antigo : QByteArray("<nenhum>");
            // Killed by itself, before its files were put in place: none of them is.
            QVERIFY2(tem == velho || (atraso >= 0 && tem == it.value()), qPrintable(it.key()));
        }
        // No final name outside the reference set may appear.
        for (const QString &nome : QDir(demo->saida).entryList(QDir::Files))
            QVERIFY2(demo->esperados.contains(nome), qPrintable(nome));
        // Only the row killed after 3 documents requires leftovers; rows with 0, -1 and -2 skip
        // this check.
        if (documentos > 0)
            QVERIFY(!restos(demo->saida).isEmpty());

        // A second run in this process with the reference selection must fail nothing, remove the
        // dead run's temporary files and leave exactly the reference files, older ones replaced.
        CDataAccess bd;
        bd.OpenConnection(QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=")
                          + demo->base);
        SelecaoDocumentos s = todas(QStringLiteral("FT"), QStringLiteral("1"));
        s.ano = demo->ano;
        const LimitesSelecao limites = PreencheLimites(bd, s.tipoDocumento, s.serie, s.ano);
        s.primeiroCliente = limites.primeiroCliente;
        s.ultimoCliente = limites.ultimoCliente;
        InteraccaoGravada interaccao;
        QCOMPARE(processa(bd, s, 0, demo->definicoes, interaccao).falhados, 0);
        QCOMPARE(restos(demo->saida), QStringList());
        QCOMPARE(ficheiros(demo->saida), demo->esperados);
#endif
    }

    // The next run clears what a dead run left, never the temporary files of a run still
    // writing into the same folder; that run then ends as usual.
    void restosDeUmaExportacaoVivaFicam()
    {
#ifndef Q_OS_UNIX
        QSKIP("kill -9");
#else
        const auto demo = exportacaoDemo();
        QProcess viva;
        // The live helper writes its documents, prints "escrito" and then waits for a line on its
        // input before ending.
        QVERIFY(arrancaAEsperar(
            viva, demo->argumentos({QStringLiteral("--espera"), QStringLiteral("5")})));
        // The live run's temporary files at that moment; the helper must be mid-batch, so there
        // are some.
        const QStringList daViva = restos(demo->saida);
        QVERIFY(!daViva.isEmpty());
        QProcess morta;
        // A second helper on the same folder crashes after 5 documents.
        morta.start(QStringLiteral(AJUDANTE_EXPORTACAO_EDI),
                    demo->argumentos({QStringLiteral("--aborta"), QStringLiteral("5")}));
        QVERIFY(morta.waitForFinished(120000));
        QCOMPARE(morta.exitStatus(), QProcess::CrashExit);
        QStringList daMorta = restos(demo->saida);
        // Removing each of the live run's names from the list proves all of them are still there;
        // what is left belongs to the dead run and must not be empty.
        for (const QString &nome : daViva)
            QVERIFY2(daMorta.removeOne(nome),
                     qPrintable(nome)); // the dead run left the live one's alone
        QVERIFY(!daMorta.isEmpty());

        CDataAccess bd;
        bd.OpenConnection(QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=")
                          + demo->base);
        SelecaoDocumentos s = todas(QStringLiteral("FT"), QStringLiteral("1"));
        s.ano = demo->ano;
        const LimitesSelecao limites = PreencheLimites(bd, s.tipoDocumento, s.serie, s.ano);
        s.primeiroCliente = limites.primeiroCliente;
        s.ultimoCliente = limites.ultimoCliente;
        InteraccaoGravada interaccao;
        // A third run in this process clears only the dead run's leftovers: the temporary files
        // left are exactly the live run's, next to a full set of final files.
        QCOMPARE(processa(bd, s, 0, demo->definicoes, interaccao).falhados, 0);
        QCOMPARE(restos(demo->saida), daViva);
        QCOMPARE(ficheiros(demo->saida).size(), demo->esperados.size() + daViva.size());

        // The newline releases the live helper; closing its input ensures it sees end of input if
        // it reads again.
        viva.write("\n");
        viva.closeWriteChannel();
        QVERIFY(viva.waitForFinished(120000));
        QCOMPARE(viva.exitStatus(), QProcess::NormalExit);
        QCOMPARE(viva.exitCode(), 0);
        // Ending normally, the live run removes its own temporary files and leaves exactly the
        // reference files.
        QCOMPARE(restos(demo->saida), QStringList());
        QCOMPARE(ficheiros(demo->saida), demo->esperados);
#endif
    }

    // Writes that fail (a full disk, here a file-size limit) end the run with the file, the
    // document and "disco cheio"; nothing of it is put in place and no temporary file stays.
    void discoCheio_data()
    {
        QTest::addColumn<int>("limite");
        // A limit of 100 is hit on the first file; 4000 later in the run.
        QTest::newRow("primeiro ficheiro") << 100;
        QTest::newRow("a meio da exportacao") << 4000;
    }

    void discoCheio()
    {
#ifndef Q_OS_UNIX
        QSKIP("file-size limits are a POSIX feature");
#else
        QFETCH(int, limite);
        const auto demo = exportacaoDemo();
        // The first name in order gets older content, which must survive the failed run.
        const QString anterior = QDir(demo->saida).filePath(demo->esperados.firstKey());
        grava(anterior, "anterior\r\n");
        QProcess p;
        // --limite sets the file-size limit for the helper; each write past it fails.
        p.start(QStringLiteral(AJUDANTE_EXPORTACAO_EDI),
                demo->argumentos({QStringLiteral("--limite"), QString::number(limite)}));
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // A write failure is a normal exit with code 1, not a crash; the output names the problem,
        // the document and the folder.
        QCOMPARE(p.exitCode(), 1);
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(saida.contains(QStringLiteral("disco cheio"))
                     && saida.contains(QStringLiteral("documento FT n.º"))
                     && saida.contains(QDir::toNativeSeparators(demo->saida)),
                 qPrintable(saida));
        // Only the older file remains: nothing new is placed and no temporary file stays.
        QCOMPARE(ficheiros(demo->saida),
                 (QMap<QString, QByteArray>{{demo->esperados.firstKey(), "anterior\r\n"}}));
#endif
    }

    void pastaDeDestinoPorDefinir()
    {
        BaseEDI base;
        // An empty output directory is saved into the settings before the run.
        GravaDirectoria(QString(), base.configuracao());
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        try {
            processa(*bd, todas(), 0, base.configuracao(), interaccao);
            // Reached only if processa returns; the error is expected as a QrxError whose
            // description mentions "Directoria".
            QFAIL("no error raised");
        } catch (const QrxError &e) {
            QVERIFY2(e.descricao().contains(QStringLiteral("Directoria")), qPrintable(e.descricao()));
        }
        // No progress steps: the missing folder is detected before any document is started.
        QVERIFY(interaccao.passos.isEmpty());
    }

    // A run reads the lines of many documents with one statement; what it writes must be what
    // exporting each document alone writes. On the demo database, with three documents in the
    // middle left without exportable lines.
    void blocosEscrevemOMesmoQueUmAUm_data()
    {
        QTest::addColumn<int>("tipoExportacao");
        QTest::newRow("0 invoice EDI files") << 0;
        QTest::newRow("1 parts invoice file") << 1;
        QTest::newRow("2 parts invoice file, shop") << 2;
    }

    void blocosEscrevemOMesmoQueUmAUm()
    {
        QFETCH(int, tipoExportacao);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        GeradorDemo(1, 4000, QDate(2024, 3, 11)).gerar(pasta.path());
        CDataAccess bd;
        bd.OpenConnection(QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=")
                          + QDir(pasta.path()).filePath(GeradorDemo::nomeBaseDados()));
        Recordset ano;
        // Latest FT year of the demo, as in exportacaoDemo().
        bd.GetConnectedRecordset(Instrucao(QStringLiteral("SELECT MAX(ANO) FROM DOCGCCAB WHERE TPDOC = 'FT'")), ano);
        SelecaoDocumentos s = todas(QStringLiteral("FT"), QStringLiteral("1"));
        s.ano = ano.value(0).toString();
        const LimitesSelecao limites = PreencheLimites(bd, s.tipoDocumento, s.serie, s.ano);
        s.primeiroCliente = limites.primeiroCliente;
        s.ultimoCliente = limites.ultimoCliente;
        // TPLINHA 2 on every line of the 3 documents that follow the first 5 by number, with the
        // year bound to both placeholders.
        bd.ExecQuery(QString(), Instrucao(QStringLiteral(
            "UPDATE DOCGCLIN SET TPLINHA = 2 WHERE TPDOCUM = 'FT' AND SERIE = 1 AND ANO = ?"
            " AND NNUMDOC IN (SELECT NNUMDOC FROM DOCGCCAB WHERE TPDOC = 'FT' AND SERIE = 1 AND ANO = ?"
            " ORDER BY NNUMDOC LIMIT 3 OFFSET 5)"), {s.ano, s.ano}));
        const QList<ChaveDocumento> documentos = ListaDocumentos(bd, s);
        // Over 100 documents, so the statement count below separates per-document reads from block
        // reads.
        QVERIFY2(documentos.size() > 100, qPrintable(QString::number(documentos.size())));
        const QString definicoes = QDir(pasta.path()).filePath(DefinicoesDemo::nomeFicheiro(tipoExportacao));

        InteraccaoGravada run;
        // Statements counted on the connection before and after the run.
        const qint64 antesRun = bd.NumeroInstrucoes();
        const ResultadoProcessamento r = processa(bd, s, tipoExportacao, definicoes, run);
        const qint64 instrucoesRun = bd.NumeroInstrucoes() - antesRun;
        QCOMPARE(r.documentos, int(documentos.size()));

        const QString sozinhos = QDir(pasta.path()).filePath(QStringLiteral("um-a-um"));
        QVERIFY(QDir().mkpath(sozinhos));
        InteraccaoGravada umAUm;
        const auto exportador = criaExportador(tipoExportacao, umAUm);
        exportador->setFicheiroConfiguracao(definicoes);
        exportador->setFicheiros_Destino(sozinhos);
        // LimpaFicheiro runs before the one-by-one export, so its output starts from an empty
        // batch.
        exportador->LimpaFicheiro();
        exportador->setLigacaoDados(&bd);
        const qint64 antes = bd.NumeroInstrucoes();
        for (const ChaveDocumento &d : documentos) {
            exportador->setChave(d);
            QVERIFY(exportador->Gera_Ficheiro());
        }
        QVERIFY(exportador->TerminaLote());
        const qint64 instrucoes = bd.NumeroInstrucoes() - antes;

        const QMap<QString, QByteArray> esperados = ficheiros(sozinhos);
        QVERIFY(!esperados.isEmpty());
        // The run writes into the settings' output folder; its files must equal, byte for byte,
        // those written document by document.
        QCOMPARE(ficheiros(DefinicoesDemo::pastaSaida(pasta.path())), esperados);
        // The runs must also show the same messages, in the same order.
        QCOMPARE(textos(run), textos(umAUm));
        // Alone, a statement per document; in blocks, a few for the whole run (the lookups are
        // the same in both).
        QVERIFY2(instrucoes - instrucoesRun >= documentos.size() * 9 / 10,
                 qPrintable(QStringLiteral("%1 alone, %2 in blocks").arg(instrucoes).arg(instrucoesRun)));
    }

    // The selection window's word after a run, from the run's result.
    void textosDoProcessamento_data()
    {
        QTest::addColumn<int>("documentos");
        QTest::addColumn<int>("falhados");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("estado");
        // Expected texts show the folder with native separators; the rows pass it with forward
        // slashes.
        const QString saida = QDir::toNativeSeparators(QStringLiteral("/dados/saida"));
        QTest::newRow("nenhum") << 0 << 0 << "/dados/saida"
                                << "Nenhum documento processado.";
        QTest::newRow("um") << 1 << 0 << "/dados/saida"
                            << u"Exportação concluída: 1 documento em " + saida + u'.';
        QTest::newRow("vários") << 12 << 0 << "/dados/saida"
                                << u"Exportação concluída: 12 documentos em " + saida + u'.';
        // 12 processed with 2 failed reads "10 documentos de 12" and "2 com erro".
        QTest::newRow("com falhas") << 12 << 2 << "/dados/saida"
                                    << u"Exportação concluída com falhas: 10 documentos de 12 em "
                + saida + u", 2 com erro.";
        // When every document failed no folder is named.
        QTest::newRow("todos falhados") << 3 << 3 << "/dados/saida"
                                        << "Nenhum documento exportado: 3 documentos com erro.";
        // An empty folder is shown as "(pasta por definir)".
        QTest::newRow("pasta por definir")
            << 2 << 0 << ""
            << "Exportação concluída: 2 documentos em (pasta por definir).";
    }

    void textosDoProcessamento()
    {
        QFETCH(int, documentos);
        QFETCH(int, falhados);
        QFETCH(QString, pasta);
        QFETCH(QString, estado);
        // Aggregate initialisation: documentos first, falhados second.
        const ResultadoProcessamento resultado{documentos, falhados};
        QCOMPARE(textoEstadoProcessamento(resultado, pasta), estado);
        const QString resumo = textoResumoProcessamento(resultado, pasta);
        // The summary lists processed, exported (documentos - falhados, e.g. 12 - 2 = 10) and
        // failed counts.
        for (const QString &linha :
             QStringList{u"Documentos processados: " + QString::number(documentos),
                         u"Documentos exportados: " + QString::number(documentos - falhados),
                         u"Documentos com erro: " + QString::number(falhados)})
            QVERIFY2(resumo.contains(linha), qPrintable(resumo));
        QVERIFY2(resumo.endsWith(u"Pasta: "
                                 + (pasta.isEmpty() ? QStringLiteral("(pasta por definir)")
                                                    : QDir::toNativeSeparators(pasta))),
                 qPrintable(resumo));
        // The interrupted text does not depend on the row, but is checked on every row.
        QCOMPARE(textoProcessamentoInterrompido(QStringLiteral("Erro 3")),
                 QStringLiteral("Exportação interrompida: Erro 3"));
    }

    void erroDaBaseDeDadosNomeiaODocumento()
    {
        BaseEDI base;
        // Dropping VLMEDIDA makes the run's read fail inside the data layer.
        base.executa({QStringLiteral("DROP TABLE VLMEDIDA")});
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        try {
            processa(*bd, todas(), 0, base.configuracao(), interaccao);
            QFAIL("no error raised");
        } catch (const QrxError &e) {
            // The error keeps the data layer as its origin, and its description names the document
            // that was being read.
            QCOMPARE(e.origem(), QStringLiteral("DataAccessAPI"));
            QVERIFY2(e.descricao().contains(QStringLiteral("documento FT n.º 77, série 1, ano 2024")),
                     qPrintable(e.descricao()));
        }
        // Hidden files are listed too, so no temporary file may remain after the error either.
        QVERIFY(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

// Runs the tests with a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstSelecaoDocumentos)
#include "tst_selecaodocumentos.moc"
