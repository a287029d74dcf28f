/*
 * Tests the CTT exporter cl_Ctt as ExecucaoExportacao drives it, against a fresh BaseCTT fixture
 * in each test. Execucao bundles a connection, a recorded interaction, a clock fixed at 11 March
 * 2024 09:30:05 and the exporter, and points the exporter at the fixture's settings file. The
 * tests follow the batch sequence: candidatos builds the list, then linhasMarcadas or
 * linhasDosDocumentos chooses rows, then exporta writes the file and the marks. Results are
 * checked against golden files, against the CLDOCGC marks read straight from the SQLite file, and
 * against the messages InteraccaoGravada captured.
 */
#include "BaseCTT.h"
#include "InteraccaoGravada.h"

#include <CDataAccess.h>
#include <ExecucaoExportacao.h>
#include <MarcaEnvio.h>
#include <QrxError.h>
#include <Recordset.h>
#include <Relogio.h>
#include <cl_Ctt.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace qrx;
using qrx::testes::BaseCTT;
using qrx::testes::InteraccaoGravada;

namespace {

// The run day used by most tests; the keys in the expected lists are written as
// type/series/number/year.
const QDate Dia(2024, 3, 11);
// The date and time in this name are those of the fixed clock in Execucao, so changing the clock
// means changing this name.
const QString NomeFicheiro = QStringLiteral("Ctt_20240311_093005.txt");

// A file that cannot be read yields a marker rather than an empty array, so a missing file never
// equals the empty content expected by diaSemDocumentos.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<sem ficheiro>");
    return f.readAll();
}

// The sent marks of the fixture's documents: "FT/1/1/2024=11-03-2024", ...
QStringList marcasGravadas(const BaseCTT &base)
{
    // The inner scope destroys the query and the database handle before removeDatabase; a
    // connection still in use when it is removed makes Qt warn. Rows are ordered by type and then
    // number, which puts FT before GT.
    QStringList lista;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("marcas"));
        db.setDatabaseName(base.ficheiro());
        db.open();
        QSqlQuery q(QStringLiteral("SELECT TIPODOC, SERIE, NDOC, ANO, CL20 FROM CLDOCGC ORDER BY TIPODOC, NDOC"),
                    db);
        while (q.next())
            lista.append(QStringLiteral("%1/%2/%3/%4=%5")
                             .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("marcas"));
    return lista;
}

// The row of a document in a list.
int linhaDe(const ExecucaoExportacao &execucao, const Recordset &lista, const QString &chave)
{
    // Returns -1 when the key is not listed, and callers pass the result straight to
    // Recordset::move.
    for (int i = 0; i < lista.recordCount(); ++i) {
        if (execucao.chave(lista, i) == ChaveDocumento::deTexto(chave))
            return i;
    }
    return -1;
}

// Turns keys into text so that QCOMPARE prints readable lists on failure.
QStringList documentos(const QList<ChaveDocumento> &chaves)
{
    QStringList lista;
    for (const ChaveDocumento &c : chaves)
        lista.append(c.texto());
    return lista;
}

// A CTT exporter whose mark goes into another column, as a settings value would name it.
class CttComOutraMarca : public cl_Ctt {
public:
    // Lets a test pick any column name for the mark, including ones that cannot be valid.
    explicit CttComOutraMarca(QString coluna) : m_coluna(std::move(coluna)) {}
    QString colunaMarca() const override { return m_coluna; }

private:
    QString m_coluna;
};

// One run as the batch drives it: the day's list, every ticked row.
struct Execucao {
    // Members are built in declaration order: bd, interaccao, relogio, proprio, exportador, and
    // execucao last, so every reference handed to ExecucaoExportacao already points to a built
    // object. Without an exporter argument, the run uses its own cl_Ctt.
    explicit Execucao(BaseCTT &base, ExportadorLista *exportador = nullptr)
        : bd(base.liga()), exportador(exportador ? exportador : &proprio),
          execucao(*bd, *this->exportador, interaccao, relogio)
    {
        // The settings are read from the fixture's file, so tests that change settings call
        // escreveDefinicoes before building Execucao.
        this->exportador->setFicheiroConfiguracao(base.configuracao());
    }

    // When the list cannot be built, a default result is returned and the error is in interaccao;
    // otherwise every ticked row is exported.
    ResultadoExportacao exporta(const QDate &dia = Dia, bool incluirEnviados = false)
    {
        std::optional<Recordset> lista = execucao.candidatos(dia, incluirEnviados);
        if (!lista)
            return {};
        return execucao.exporta(*lista, execucao.linhasMarcadas(*lista));
    }

    std::unique_ptr<CDataAccess> bd;
    InteraccaoGravada interaccao;
    // 09:30:05 on the run day gives the file name Ctt_20240311_093005.txt.
    RelogioFixo relogio{QDateTime(QDate(2024, 3, 11), QTime(9, 30, 5))};
    cl_Ctt proprio;
    ExportadorLista *exportador;
    // Must stay the last member, because it holds references to the exporter, the interaction and
    // the clock declared above it.
    ExecucaoExportacao execucao;
};

} // namespace

class TstClCtt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets the default locale for the whole run, so any locale-dependent formatting in the
    // exporter follows Portuguese conventions.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    // The file byte for byte, for the settings that change what goes into it.
    void ficheiro_data()
    {
        // An empty list of settings means the fixture's defaults; the golden file is looked up
        // under QRX_GOLDEN_CTT.
        QTest::addColumn<QStringList>("definicoes");
        QTest::addColumn<QString>("dourado");
        QTest::newRow("gross weight, line quantities, customer code, remarks")
            << QStringList() << "ctt_base.txt";
        QTest::newRow("net weight, header volumes, document code, shipping method")
            << QStringList{QStringLiteral("QualPeso=1"), QStringLiteral("Volumes=1"),
                           QStringLiteral("CodigoCliente=1"), QStringLiteral("Observacoes=1"),
                           QStringLiteral("Back=12"), QStringLiteral("Sabado=1"), QStringLiteral("SMS=0")}
            << "ctt_variante.txt";
    }

    // Besides the bytes, this checks that the run ends as Concluida without any message and that
    // exactly one file, in saida(), is reported.
    void ficheiro()
    {
        QFETCH(QStringList, definicoes);
        QFETCH(QString, dourado);
        BaseCTT base;
        base.escreveDefinicoes(definicoes);
        Execucao e(base);
        const ResultadoExportacao r = e.exporta();
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
        QVERIFY2(e.interaccao.mensagens.isEmpty(), qPrintable(e.interaccao.mensagens.value(0).texto));
        const QString caminho = QDir(base.saida()).filePath(NomeFicheiro);
        QCOMPARE(r.ficheiros, QStringList{caminho});
        QCOMPARE(conteudo(caminho), conteudo(QStringLiteral(QRX_GOLDEN_CTT "/") + dourado));
        // By day and time, then type, series and number.
        QCOMPARE(documentos(r.documentos),
                 (QStringList{"FR/1/2/2024", "FT/1/1/2024", "GT/1/3/2024", "FT/1/5/2024"}));
    }

    // Which documents a day lists: the day is a range, sent ones only when asked for.
    void lista_data()
    {
        // FT/1/4 is already marked as sent in the fixture, so it appears only when sent documents
        // are included. FT/1/6 falls at the start of the next day.
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<bool>("incluirEnviados");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("the day") << Dia << false
                                 << QStringList{"FT/1/1/2024", "FR/1/2/2024", "GT/1/3/2024", "FT/1/5/2024"};
        QTest::newRow("with documents already sent")
            << Dia << true
            << QStringList{"FT/1/1/2024", "FR/1/2/2024", "GT/1/3/2024", "FT/1/4/2024", "FT/1/5/2024"};
        QTest::newRow("next day from midnight") << Dia.addDays(1) << false << QStringList{"FT/1/6/2024"};
    }

    // Both sides are sorted, so this test checks only which documents are listed; ficheiro checks
    // their order. Every row must also have NumeroCampos fields and start ticked.
    void lista()
    {
        QFETCH(QDate, dia);
        QFETCH(bool, incluirEnviados);
        QFETCH(QStringList, esperados);
        BaseCTT base;
        Execucao e(base);
        const std::optional<Recordset> lista = e.execucao.candidatos(dia, incluirEnviados);
        QVERIFY(lista);
        QCOMPARE(lista->fieldCount(), int(cl_Ctt::NumeroCampos));
        QStringList listados;
        for (int i = 0; i < lista->recordCount(); ++i) {
            listados.append(e.execucao.chave(*lista, i)->texto());
            QCOMPARE(lista->linha(i).at(cl_Ctt::Sel), QVariant(true));
        }
        listados.sort();
        esperados.sort();
        QCOMPARE(listados, esperados);
    }

    // A day without candidates lists one unticked row without a document; confirming it makes
    // an empty file and marks nothing.
    void diaSemDocumentos()
    {
        // 20 March has no documents. The list still has a placeholder row, which is unticked and
        // has no key.
        BaseCTT base;
        Execucao e(base);
        const std::optional<Recordset> lista = e.execucao.candidatos(QDate(2024, 3, 20), false);
        QVERIFY(lista);
        QCOMPARE(lista->recordCount(), 1);
        QCOMPARE(lista->linha(0).at(cl_Ctt::Sel), QVariant(false));
        QVERIFY(!e.execucao.chave(*lista, 0));
        QVERIFY(e.execucao.linhasMarcadas(*lista).isEmpty());
        const QStringList antes = marcasGravadas(base);
        const ResultadoExportacao r = e.execucao.exporta(*lista, {});
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
        // An empty array shows that the file exists and is empty; a missing file would read as the
        // marker from conteudo.
        QCOMPARE(conteudo(QDir(base.saida()).filePath(NomeFicheiro)), QByteArray());
        QCOMPARE(marcasGravadas(base), antes);
    }

    // Written documents are marked with the day of the run once the file is in place; an
    // unticked one is neither written nor marked; sending again moves the date.
    void marcasDepoisDoFicheiro()
    {
        // The first run unticks FR/1/2 and exports the rest. FT/1/4 keeps the 10-03-2024 it had in
        // the fixture because sent documents were not listed. The second run sets the clock to 12
        // March and sends only FT/1/4 from the 11 March list, so its mark moves to 12-03-2024. The
        // mark therefore takes the clock's date, not the list's day.
        BaseCTT base;
        {
            Execucao e(base);
            std::optional<Recordset> lista = e.execucao.candidatos(Dia, false);
            QVERIFY(lista);
            // The change to the row takes effect only through move, then setValue, then update, in
            // that order.
            lista->move(linhaDe(e.execucao, *lista, QStringLiteral("FR/1/2/2024")));
            lista->setValue(cl_Ctt::Sel, false);
            lista->update();
            const ResultadoExportacao r = e.execucao.exporta(*lista, e.execucao.linhasMarcadas(*lista));
            QCOMPARE(documentos(r.marcados), (QStringList{"FT/1/1/2024", "GT/1/3/2024", "FT/1/5/2024"}));
            QCOMPARE(r.colunaMarca, QStringLiteral("CL20"));
        }
        // Each block ends its Execucao, and with it the run's connection, before the marks are
        // read from the file.
        QCOMPARE(marcasGravadas(base), (QStringList{"FT/1/1/2024=11-03-2024", "FT/1/4/2024=10-03-2024",
                                              "FT/1/5/2024=11-03-2024", "GT/1/3/2024=11-03-2024"}));
        {
            Execucao e(base);
            e.relogio.definir(QDateTime(QDate(2024, 3, 12), QTime(8, 0)));
            std::optional<Recordset> lista = e.execucao.candidatos(Dia, true);
            QVERIFY(lista);
            QList<ChaveDocumento> desconhecidos;
            const QVector<int> linhas = e.execucao.linhasDosDocumentos(
                *lista, {*ChaveDocumento::deTexto(QStringLiteral("FT/1/4/2024"))}, desconhecidos);
            QVERIFY(desconhecidos.isEmpty());
            e.execucao.exporta(*lista, linhas);
        }
        QCOMPARE(marcasGravadas(base), (QStringList{"FT/1/1/2024=11-03-2024", "FT/1/4/2024=12-03-2024",
                                              "FT/1/5/2024=11-03-2024", "GT/1/3/2024=11-03-2024"}));
    }

    // A file that cannot be put in place leaves no file and no mark, and says why.
    void semFicheiroNaoHaMarcas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("output folder missing") << "pasta";
        QTest::newRow("a folder holds the file name") << "nome";
        QTest::newRow("a number that cannot be written") << "numero";
        QTest::newRow("a document without lines") << "quantidade";
    }

    // "pasta" points the output at a folder that does not exist, and "nome" puts a folder where
    // the file should go. "numero" writes text into the weight of GT/1/3, and "quantidade" lists
    // 13 March, where FT 10 has no lines. In every case the run is interrupted with one critical
    // message and no marks. Data errors are reported from GeraFicheiro and file errors from
    // GerarTxt.
    void semFicheiroNaoHaMarcas()
    {
        QFETCH(QString, caso);
        BaseCTT base;
        if (caso == QLatin1String("pasta"))
            base.escreveDefinicoes({}, QDir(base.pasta()).filePath(QStringLiteral("nao/existe")));
        if (caso == QLatin1String("nome"))
            QVERIFY(QDir(base.saida()).mkdir(NomeFicheiro));
        const QStringList antes = marcasGravadas(base);
        Execucao e(base);
        std::optional<Recordset> lista = e.execucao.candidatos(caso == QLatin1String("quantidade") ? Dia.addDays(2) : Dia, false);
        QVERIFY(lista);
        if (caso == QLatin1String("numero")) {
            lista->move(linhaDe(e.execucao, *lista, QStringLiteral("GT/1/3/2024")));
            lista->setValue(cl_Ctt::Peso, QStringLiteral("dois quilos"));
            lista->update();
        }
        const ResultadoExportacao r = e.execucao.exporta(*lista, e.execucao.linhasMarcadas(*lista));
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Interrompida);
        QVERIFY(r.marcados.isEmpty());
        QCOMPARE(marcasGravadas(base), antes);
        // Hidden files are listed too, so no leftover hidden file can pass unnoticed.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        const auto &m = e.interaccao.mensagens.first();
        QCOMPARE(m.icone, Interaccao::Icone::Critico);
        QVERIFY2(m.texto.startsWith(QStringLiteral("Erro ")), qPrintable(m.texto));
        if (caso == QLatin1String("numero") || caso == QLatin1String("quantidade")) {
            const QString nomeado = caso == QLatin1String("numero")
                ? QStringLiteral("\"Peso\" do documento GT n.º 3, série 1, ano 2024")
                : QStringLiteral("\"Quantidade\" do documento FT n.º 10, série 1, ano 2024");
            QVERIFY2(m.texto.contains(nomeado), qPrintable(m.texto));
            QVERIFY(m.texto.endsWith(QStringLiteral("\r\nNa função GeraFicheiro do cl_Ctt")));
        } else {
            QVERIFY2(m.texto.contains(NomeFicheiro) || m.texto.contains(QStringLiteral("nao/existe")),
                     qPrintable(m.texto));
            QVERIFY(m.texto.endsWith(QStringLiteral("\r\nNa função GerarTxt do cl_Ctt")));
        }
        QVERIFY(m.titulo.startsWith(QStringLiteral("qrxEDI - Versão ")));
    }

    // A mark column that is not a free column of CLDOCGC stops the run before anything is
    // written, naming it; no such name ever reaches a statement.
    void colunaDeMarcaInvalida_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::newRow("no such column") << "CL99";
        QTest::newRow("not a free column") << "TIPODOC";
        QTest::newRow("SQL in the name") << "CL20 = ''; DROP TABLE CLDOCGC; --";
    }

    // The list includes sent documents, so every fixture document is a candidate. The run must
    // still stop before any file or mark, with the column name quoted in the one message. Only
    // TIPODOC and the SQL text are also required to throw from condicaoPorEnviar, with no database
    // at all.
    void colunaDeMarcaInvalida()
    {
        QFETCH(QString, coluna);
        BaseCTT base;
        const QStringList antes = marcasGravadas(base);
        CttComOutraMarca exportador(coluna);
        Execucao e(base, &exportador);
        std::optional<Recordset> lista = e.execucao.candidatos(Dia, true);
        QVERIFY(lista);
        const ResultadoExportacao r = e.execucao.exporta(*lista, e.execucao.linhasMarcadas(*lista));
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Interrompida);
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(marcasGravadas(base), antes);
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        QVERIFY2(e.interaccao.mensagens.first().texto.contains(u'"' + coluna + u'"'),
                 qPrintable(e.interaccao.mensagens.first().texto));
        if (coluna != QLatin1String("CL99"))
            QVERIFY_THROWS_EXCEPTION(QrxError, MarcaEnvio(coluna).condicaoPorEnviar());
    }

    // The lower-case name is accepted and normalised to CL07. Marking FT 1 and FT 4 sets CL07 to
    // 11-03-2024 and leaves CL20 as it was: null for FT 1, and 10-03-2024 for FT 4.
    void colunaDeMarcaValida()
    {
        BaseCTT base;
        auto bd = base.liga();
        MarcaEnvio marca(QStringLiteral("cl07"));
        marca.verifica(*bd);
        QCOMPARE(marca.coluna(), QStringLiteral("CL07"));
        marca.marca(*bd, {{QStringLiteral("FT"), 1, 1, 2024}, {QStringLiteral("FT"), 4, 1, 2024}}, Dia);
        // The run's connection is released before the same file is opened through QSqlDatabase.
        bd.reset();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cl07"));
        db.setDatabaseName(base.ficheiro());
        QVERIFY(db.open());
        QSqlQuery q(QStringLiteral("SELECT NDOC, CL07, CL20 FROM CLDOCGC ORDER BY NDOC"), db);
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("11-03-2024"));
        QVERIFY(q.value(2).isNull());
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("11-03-2024"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("10-03-2024"));
        q.finish();
        db.close();
        // Dropping the last handle before removeDatabase keeps the connection from still being in
        // use when it is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("cl07"));
    }

    // Settings the list cannot run with are named in the message; nothing is listed.
    void definicoesQueFalham_data()
    {
        // Each row is a bad setting that makes candidatos return no list. The single message names
        // the setting and ends with GetRs. The last row empties every document type and its
        // series.
        QTest::addColumn<QStringList>("definicoes");
        QTest::addColumn<QString>("nomeado");
        QTest::newRow("empty selection") << QStringList{QStringLiteral("Seleccao=")} << "Seleccao";
        QTest::newRow("selection the database refuses")
            << QStringList{QStringLiteral("Seleccao=DOCGCCAB.NAOEXISTE = 1")}
            << "Seleccao da secção CTT: DOCGCCAB.NAOEXISTE = 1";
        QTest::newRow("series that is no number")
            << QStringList{QStringLiteral("Serie Fatura 2=um")} << "Serie Fatura 2 = \"um\"";
        QTest::newRow("no document type") << QStringList{
            QStringLiteral("Fatura="), QStringLiteral("Serie Fatura 1="), QStringLiteral("Fatura2="),
            QStringLiteral("Serie Fatura 2="), QStringLiteral("Guia Remessa="), QStringLiteral("Serie Guia Remessa="),
            QStringLiteral("Guia Transporte="), QStringLiteral("Serie Guia Transporte=")} << "nenhum tipo";
    }

    void definicoesQueFalham()
    {
        QFETCH(QStringList, definicoes);
        QFETCH(QString, nomeado);
        BaseCTT base;
        base.escreveDefinicoes(definicoes);
        Execucao e(base);
        QVERIFY(!e.execucao.candidatos(Dia, false));
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        const QString &texto = e.interaccao.mensagens.first().texto;
        QVERIFY2(texto.contains(nomeado), qPrintable(texto));
        QVERIFY(texto.endsWith(QStringLiteral("\r\nNa função GetRs do cl_Ctt")));
    }

    // With no collection codes no document has a collection document (the query does not fail).
    void semCodigosDeCobranca()
    {
        // With all three collection codes empty, each listed row must have an empty collection
        // document and a value of 0 to collect.
        BaseCTT base;
        base.escreveDefinicoes({QStringLiteral("CobrancaPostalObjectos="), QStringLiteral("CobrancaContraReembolso="),
                                QStringLiteral("CobrancaChequeNominativo=")});
        Execucao e(base);
        const std::optional<Recordset> lista = e.execucao.candidatos(Dia, false);
        QVERIFY(lista);
        for (int i = 0; i < lista->recordCount(); ++i) {
            QCOMPARE(lista->linha(i).at(cl_Ctt::DocumentoCobranca).toString(), QString());
            QCOMPARE(lista->linha(i).at(cl_Ctt::ValorCobrar).toDouble(), 0.0);
        }
    }

    // In these rows a number is kept only when exactly nine digits remain after blanks and dots
    // are removed. Ten digits, eight digits, a letter, a plus sign or a null each give an empty
    // string.
    void telefone_data()
    {
        QTest::addColumn<QVariant>("telefone");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("blanks and dots") << QVariant(QStringLiteral("21 123 45.67")) << "211234567";
        QTest::newRow("mobile") << QVariant(QStringLiteral("912.345.678")) << "912345678";
        QTest::newRow("ten digits") << QVariant(QStringLiteral("2123456789")) << "";
        QTest::newRow("eight digits") << QVariant(QStringLiteral("21234567")) << "";
        QTest::newRow("a letter") << QVariant(QStringLiteral("21234567A")) << "";
        QTest::newRow("plus sign") << QVariant(QStringLiteral("+35121234")) << "";
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << "";
    }

    void telefone()
    {
        QFETCH(QVariant, telefone);
        QFETCH(QString, esperado);
        QCOMPARE(cl_Ctt::LimpaTelefone(telefone), esperado);
    }

    void removeCaracteresControlo()
    {
        // "\x01" "b" is split because a hex escape takes every hex digit that follows, so "\x01b"
        // would be the single character 0x1B. The expected result drops \x01, tab, CR, LF and
        // \x1F, but keeps NUL and the space (0x20).
        const QString texto = QStringLiteral("a\x01" "b\tc\r\nd") + QChar(0) + QStringLiteral("e\x1F\x20");
        QCOMPARE(cl_Ctt::RemoveCaracteresControlo(texto), QStringLiteral("abcd") + QChar(0) + QStringLiteral("e "));
    }

    // The documents named by their keys (qrxedi-batch --doc): in the order named, unknown ones
    // given back.
    void documentosNomeados()
    {
        // FT/1/4 is not in the list of unsent documents, so it comes back as unknown. GT/1/3 is
        // named twice but gives one row. Rows follow the order in which each document is first
        // named: GT/1/3, then FT/1/1.
        BaseCTT base;
        Execucao e(base);
        const std::optional<Recordset> lista = e.execucao.candidatos(Dia, false);
        QVERIFY(lista);
        QList<ChaveDocumento> desconhecidos;
        const QVector<int> linhas = e.execucao.linhasDosDocumentos(
            *lista,
            {*ChaveDocumento::deTexto(QStringLiteral("GT/1/3/2024")), *ChaveDocumento::deTexto(QStringLiteral("FT/1/4/2024")),
             *ChaveDocumento::deTexto(QStringLiteral("FT/1/1/2024")), *ChaveDocumento::deTexto(QStringLiteral("GT/1/3/2024"))},
            desconhecidos);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(e.execucao.chave(*lista, linhas.at(0))->texto(), QStringLiteral("GT/1/3/2024"));
        QCOMPARE(e.execucao.chave(*lista, linhas.at(1))->texto(), QStringLiteral("FT/1/1/2024"));
        QCOMPARE(documentos(desconhecidos), QStringList{"FT/1/4/2024"});
    }
};

// The moc include is needed because TstClCtt declares Q_OBJECT inside this .cpp file.
QTEST_MAIN(TstClCtt)
#include "tst_cl_ctt.moc"
