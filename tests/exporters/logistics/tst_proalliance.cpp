/*
 * Integration tests for the ProAlliance logistics exporter, run against a prepared database
 * (`BaseProAlliance`) with a fixed clock and recorded user messages. `Execucao` wires one export
 * run the way the batch does: it lists the day's candidates, then exports all rows, the named
 * documents or the ticked rows. The tests check the exported files byte for byte against golden
 * copies and the per-type process numbering in the register. They also cover runs that are
 * interrupted before files exist, the value formatting rules, and FTP delivery with its journal.
 * Each test builds its own `BaseProAlliance`, so no state passes between tests.
 */
#include "BaseLogistica.h"
#include "ConteudoLogistica.h"
#include "InteraccaoGravada.h"
#include "ServidorFtp.h"

#include <CDataAccess.h>
#include <ExecucaoExportacao.h>
#include <HistoricoExportacoes.h>
#include <ProAlliance.h>
#include <QrxError.h>
#include <Recordset.h>
#include <RegistoProcessos.h>
#include <Relogio.h>
#include <SeccoesTransferencia.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace qrx;
using namespace qrx::testes;

namespace {

// The day the prepared documents belong to; `lista()` defaults to it.
const QDate Dia(2024, 3, 11);
// The fixed clock time, which shows up as 20240311093005 in both file names; moving it by 60
// seconds in `numeros` gives a 093105 name instead.
const QDateTime Momento(QDate(2024, 3, 11), QTime(9, 30, 5));
// Stock-in file name with the default settings. The second row of `ficheiros_data` sets delegation
// 02 and postal code 4470 and gets `edi024470` plus the same timestamp, so those settings sit
// between the prefix and the moment.
const QString Entradas = QStringLiteral("edi01267020240311093005.txt");
// Stock-out file name for the same run, built the same way with another prefix.
const QString Saidas = QStringLiteral("recolha01267020240311093005.txt");

// One run as the batch drives it: the day's list, every document, or the rows chosen.
struct Execucao {
    // `bd` is declared before `execucao`, as are `interaccao`, `relogio` and `exportador`, so all
    // of them exist when `execucao` takes them. Reordering the members would hand it unconstructed
    // objects, and destruction in reverse order drops `execucao` first.
    explicit Execucao(BaseProAlliance &base)
        : bd(base.liga()), execucao(*bd, exportador, interaccao, relogio)
    {
        // The exporter reads its settings file from the test base, so settings written by a test
        // must be in place before an `Execucao` is built.
        exportador.setFicheiroConfiguracao(base.configuracao());
        // The FTP upload has its own test.
        execucao.setSemEntrega(true);
    }

    // Returns no value when the settings stop the list from running, as `definicoesQueFalham`
    // shows.
    std::optional<Recordset> lista(const QDate &dia = Dia)
    {
        return execucao.candidatos(dia, false);
    }

    // An empty list of documents exports every row that has a document, regardless of ticks.
    // Otherwise each text must parse as a document key, because the optional is dereferenced
    // without a check. If the list itself fails, a default-constructed result comes back.
    ResultadoExportacao exporta(const QStringList &documentos = {})
    {
        std::optional<Recordset> l = lista();
        if (!l)
            return {};
        if (documentos.isEmpty())
            return execucao.exporta(*l, execucao.linhasComDocumento(*l));
        QList<ChaveDocumento> chaves, desconhecidas;
        for (const QString &d : documentos)
            chaves.append(*ChaveDocumento::deTexto(d));
        return execucao.exporta(*l, execucao.linhasDosDocumentos(*l, chaves, desconhecidas));
    }

    // Owned connection; `execucao` holds a reference to it and is built from it.
    std::unique_ptr<CDataAccess> bd;
    // Records every message shown during the run, so tests compare texts and icons instead of
    // seeing dialogs.
    InteraccaoGravada interaccao;
    // Starts at `Momento`; a test can move it with `definir` before exporting to get other file
    // names.
    RelogioFixo relogio{Momento};
    ProAlliance exportador;
    ExecucaoExportacao execucao;
};

// Keeps only the text of each recorded message, in order, so whole message sequences compare as
// one list.
QStringList textos(const QList<InteraccaoGravada::Mensagem> &mensagens)
{
    QStringList lista;
    for (const auto &m : mensagens)
        lista.append(m.texto);
    return lista;
}

} // namespace

// Each slot with a `_data` companion runs once per row added there.
class TstProAlliance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The default locale becomes pt_PT, whose decimal separator is a comma. The expected values
    // such as "50.00" therefore show that the exporter writes numbers with a point whatever the
    // default locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    // Both files byte for byte for the settings that change them; the document that cannot be
    // written is named and left out of both, and the others are written.
    void ficheiros_data()
    {
        // Settings lines written into the configuration before the run; an empty list keeps the
        // base defaults.
        QTest::addColumn<QStringList>("definicoes");
        QTest::addColumn<QString>("entradas");
        QTest::addColumn<QString>("saidas");
        // Golden file names, read through `dourado`. Both rows share the stock-in golden file, so
        // only the stock-out file depends on the payment mode.
        QTest::addColumn<QString>("douradoEntradas");
        QTest::addColumn<QString>("douradoSaidas");
        QTest::newRow("payment mode CPD") << QStringList() << Entradas << Saidas << "edi_base.txt"
                                          << "recolha_base.txt";
        QTest::newRow("payment mode TRF, other delegation")
            << QStringList{QStringLiteral("ModoPagamento=trf"),
                           QStringLiteral("Delegacao de origem=02"),
                           QStringLiteral("CodigoPostalLocalExpedicao=4470")}
            << "edi02447020240311093005.txt"
            << "recolha02447020240311093005.txt"
            << "edi_base.txt"
            << "recolha_trf.txt";
    }

    // GR 9 holds the text "duas" in the AlRlmUni field, so it fails with error 13. The run ends
    // `ComFalhas`, yet both files are written with the five other documents.
    void ficheiros()
    {
        QFETCH(QStringList, definicoes);
        QFETCH(QString, entradas);
        QFETCH(QString, saidas);
        QFETCH(QString, douradoEntradas);
        QFETCH(QString, douradoSaidas);
        BaseProAlliance base;
        base.escreveDefinicoes(definicoes);
        Execucao e(base);
        // No documents are named, so every row with a document is exported, not only ticked rows.
        const ResultadoExportacao r = e.exporta();
        QCOMPARE(r.fim, ResultadoExportacao::Fim::ComFalhas);
        const QDir saida(base.saida());
        // The result lists the stock-in file first and the stock-out file second, as full paths in
        // the output folder.
        QCOMPARE(r.ficheiros, (QStringList{saida.filePath(entradas), saida.filePath(saidas)}));
        // Hidden files are listed too, so a leftover temporary file in the output folder would
        // fail the test.
        QCOMPARE(saida.entryList(QDir::Files | QDir::Hidden), (QStringList{entradas, saidas}));
        QCOMPARE(conteudo(saida.filePath(entradas)), dourado(douradoEntradas));
        QCOMPARE(conteudo(saida.filePath(saidas)), dourado(douradoSaidas));
        QCOMPARE(documentos(r.documentos),
                 (QStringList{"GR/1/1/2024", "GR/1/2/2024", "GR/1/3/2024", "GR/1/8/2024",
                              "TA/1/4/2024"}));
        // Nothing was ticked in this run, so no rows are reported as marked.
        QVERIFY(r.marcados.isEmpty());
        QCOMPARE(r.falhas.size(), 1);
        // The one failure carries the key of the document that could not be written.
        QCOMPARE(r.falhas.first().documento->texto(), QStringLiteral("GR/1/9/2024"));
        // The error text joins the number, the field, the document, the reason and the function
        // with CRLF breaks; `valoresQueNaoSeEscrevem` raises the same number 13.
        QCOMPARE(textos(e.interaccao.mensagens),
                 QStringList{QStringLiteral(
                     "Erro 13\r\n(O campo AlRlmUni do documento GR n.º 9, série 1, ano 2024"
                     " não se pode escrever: \"duas\" não é um número)\r\nNa função"
                     " AddEntradas do ProAlliance")});
    }

    // The day's shipments and transfers whatever was sent before: the day is a range, nothing
    // is ticked, the process numbers show.
    void lista_data()
    {
        // Rows give the day listed, the expected keys in list order, and the PROCESSO value of
        // each row, which is empty until a number is assigned.
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QStringList>("processos");
        // GR 2 already shows 999, the number it holds in the prepared register; the rest show an
        // empty PROCESSO.
        QTest::newRow("the day") << Dia << QStringList{"GR/1/1/2024", "GR/1/2/2024", "GR/1/3/2024",
                                                       "GR/1/8/2024", "GR/1/9/2024", "TA/1/4/2024"}
                                 << QStringList{"", "999", "", "", "", ""};
        // GR 7 belongs to the next day from midnight on, so a day runs from its own midnight to
        // the next.
        QTest::newRow("next day from midnight")
            << Dia.addDays(1) << QStringList{"GR/1/7/2024"} << QStringList{""};
        QTest::newRow("a day without documents")
            << Dia.addDays(5) << QStringList() << QStringList();
    }

    void lista()
    {
        QFETCH(QDate, dia);
        QFETCH(QStringList, esperados);
        QFETCH(QStringList, processos);
        BaseProAlliance base;
        Execucao e(base);
        const std::optional<Recordset> lista = e.lista(dia);
        QVERIFY(lista);
        // The recordset has exactly `ProAlliance::NumeroCampos` columns, which the column
        // constants index into.
        QCOMPARE(lista->fieldCount(), int(ProAlliance::NumeroCampos));
        QStringList listados, numeros;
        for (int i = 0; i < lista->recordCount(); ++i) {
            listados.append(e.execucao.chave(*lista, i)->texto());
            numeros.append(lista->linha(i).at(ProAlliance::Processo).toString());
            // Every row starts unticked.
            QCOMPARE(lista->linha(i).at(ProAlliance::Sel), QVariant(false));
        }
        QCOMPARE(listados, esperados);
        QCOMPARE(numeros, processos);
        if (dia == Dia) {
            // Names come through as stored, the semicolon included; cleaning for the file happens
            // only on export.
            QCOMPARE(lista->linha(0).at(ProAlliance::Nome).toString(),
                     QStringLiteral("Oficina Silva; Lda"));
            QCOMPARE(lista->linha(esperados.size() - 1).at(ProAlliance::Nome).toString(),
                     QStringLiteral("Armazém Norte"));
        }
        // Nothing is ticked: the window's rows wait for the clerk, and no row is exported by it.
        QVERIFY(e.execucao.linhasMarcadas(*lista).isEmpty());
    }

    // Numbers are given per document type from the highest so far, a document numbered before
    // keeps its number and its PROCESSO, and exporting again gives no new number.
    void numeros()
    {
        // The prepared register already holds FT 5 = 50 and GR 2 = 999.
        BaseProAlliance base;
        {
            Execucao e(base);
            // GR 2 keeps 999; GR 3 gets 1000, one above the highest GR; TA 4 gets 1 because no TA
            // number exists yet. The FT entry is untouched because numbering is per type.
            e.exporta({QStringLiteral("GR/1/2/2024"), QStringLiteral("TA/1/4/2024"),
                       QStringLiteral("GR/1/3/2024")});
        }
        const QStringList primeiro{"FT/1/5/2024=50", "GR/1/2/2024=999", "GR/1/3/2024=1000",
                                   "TA/1/4/2024=1"};
        QCOMPARE(registoProcessos(base), primeiro);
        QCOMPARE(processoDe(base, QStringLiteral("GR/1/2/2024")), QStringLiteral("999"));
        QCOMPARE(processoDe(base, QStringLiteral("GR/1/3/2024")), QStringLiteral("1000"));
        QCOMPARE(processoDe(base, QStringLiteral("TA/1/4/2024")), QStringLiteral("1"));
        {
            // A second run one minute later writes new file names instead of clashing with the
            // first run's files.
            Execucao e(base);
            e.relogio.definir(Momento.addSecs(60));
            // Five documents are exported; GR 9 still fails and gets no number.
            const ResultadoExportacao r = e.exporta();
            QCOMPARE(r.documentos.size(), 5);
        }
        // Only the newly exported GR 1 and GR 8 get numbers, 1001 and 1002, after the highest GR;
        // the documents numbered earlier keep theirs.
        QCOMPARE(registoProcessos(base),
                 (QStringList{"FT/1/5/2024=50", "GR/1/1/2024=1001", "GR/1/2/2024=999",
                              "GR/1/3/2024=1000", "GR/1/8/2024=1002", "TA/1/4/2024=1"}));
        // A process number of four digits is written whole in the stock-in record.
        const QByteArray entradas =
            conteudo(QDir(base.saida()).filePath(QStringLiteral("edi01267020240311093105.txt")));
        // The stock-in record starts with the process number, so 1001 heads the file and the
        // earlier 999 and 1 appear at line starts after CRLF.
        QVERIFY2(entradas.startsWith("1001;A1;"), entradas.constData());
        QVERIFY(entradas.contains("\r\n999;A3;"));
        QVERIFY(entradas.contains("\r\n1;A1;"));
    }

    // The register is created when the database has none.
    void registoCriadoQuandoFalta()
    {
        BaseProAlliance base;
        // Dropping the register table makes the exporter create it on its own.
        base.executa({QStringLiteral("DROP TABLE qrx_TorresTirCodigo")});
        {
            Execucao e(base);
            const ResultadoExportacao r =
                e.exporta({QStringLiteral("GR/1/1/2024"), QStringLiteral("GR/1/2/2024")});
            // With the table rebuilt, GR 2's earlier 999 is gone, so it counts as new along with
            // GR 1.
            QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
        }
        // Without the register GR 2 is new too: numbering starts at 1 (its PROCESSO is replaced).
        QCOMPARE(registoProcessos(base), (QStringList{"GR/1/1/2024=1", "GR/1/2/2024=2"}));
        QCOMPARE(processoDe(base, QStringLiteral("GR/1/2/2024")), QStringLiteral("2"));
        auto bd = base.liga();
        // Calling it on an existing table leaves the two rows in place, which the next check
        // counts.
        RegistoProcessos::garanteTabela(*bd); // there: nothing happens
        QCOMPARE(registoProcessos(base).size(), 2);
    }

    // A document numbered by another workstation after the run read the register keeps its
    // number and its PROCESSO; the others get numbers after the highest there is now, none twice.
    void numeradoEntretanto()
    {
        BaseProAlliance base;
        auto bd = base.liga();
        // The register is driven by hand inside one transaction, to play the race a whole run
        // would have with another workstation.
        RegistoProcessos::garanteTabela(*bd);
        Transaccao transaccao(*bd);
        RegistoProcessos registo(*bd);
        // Reserving GR reads the highest GR so far, 999, so the next number offered is 1000.
        registo.reserva({QStringLiteral("GR")});
        QCOMPARE(registo.seguinte(QStringLiteral("GR")), 1000);
        // Another workstation numbers GR 3 as 1000 after the reservation and writes its own
        // PROCESSO, which differs from a plain number.
        bd->ExecQuery(
            QString(),
            QStringLiteral("INSERT INTO qrx_TorresTirCodigo VALUES ('GR', 3, 1, 2024, 1000)"));
        bd->ExecQuery(
            QString(),
            QStringLiteral(
                "UPDATE DOCGCCAB SET PROCESSO = 'P1000' WHERE TPDOC = 'GR' AND NNUMDOC = 3"));
        // Each entry pairs a key with a number taken from the reservation. GR 1 would get 1000,
        // but that number is now taken, so it moves on to 1001. GR 3 keeps the 1000 it was given
        // elsewhere, and GR 8 gets 1002, so no number is used twice.
        const QList<qint64> numeros = registo.regista(
            {{{QStringLiteral("GR"), 1, 1, 2024}, registo.toma(QStringLiteral("GR"))},
             {{QStringLiteral("GR"), 3, 1, 2024}, registo.toma(QStringLiteral("GR"))},
             {{QStringLiteral("GR"), 8, 1, 2024}, registo.toma(QStringLiteral("GR"))}});
        QCOMPARE(numeros, (QList<qint64>{1001, 1000, 1002}));
        // The reservation now offers the number after the last one handed out.
        QCOMPARE(registo.seguinte(QStringLiteral("GR")), 1003);
        transaccao.commit();
        // The connection is released after the commit so the helpers read the committed rows on
        // their own connection.
        bd.reset();
        QCOMPARE(registoProcessos(base),
                 (QStringList{"FT/1/5/2024=50", "GR/1/1/2024=1001", "GR/1/2/2024=999",
                              "GR/1/3/2024=1000", "GR/1/8/2024=1002"}));
        QCOMPARE(processoDe(base, QStringLiteral("GR/1/1/2024")), QStringLiteral("1001"));
        // GR 3's PROCESSO stays 'P1000', the value the other workstation wrote, because an
        // already-numbered document is not rewritten.
        QCOMPARE(processoDe(base, QStringLiteral("GR/1/3/2024")), QStringLiteral("P1000"));
        QCOMPARE(processoDe(base, QStringLiteral("GR/1/8/2024")), QStringLiteral("1002"));
    }

    // A run that cannot put its files in place leaves no file and gives no number.
    void semFicheirosNaoHaNumeros_data()
    {
        QTest::addColumn<QString>("caso");
        // "pasta" points the output folder at a path that does not exist. "nome" puts a folder
        // where the stock-out file should go. "outra" leaves a stock-in file with this run's name
        // and second already in place.
        QTest::newRow("output folder missing") << "pasta";
        QTest::newRow("a folder holds the stock-out file's name") << "nome";
        QTest::newRow("another run's stock-in file of the same second") << "outra";
    }

    void semFicheirosNaoHaNumeros()
    {
        QFETCH(QString, caso);
        BaseProAlliance base;
        if (caso == QLatin1String("pasta"))
            base.escreveDefinicoes({}, {},
                                   QDir(base.pasta()).filePath(QStringLiteral("nao/existe")));
        else if (caso == QLatin1String("nome"))
            QVERIFY(QDir(base.saida()).mkdir(Saidas));
        // The file is only opened in the "outra" case; closing it in the others does nothing.
        QFile anterior(QDir(base.saida()).filePath(Entradas));
        if (caso == QLatin1String("outra"))
            QVERIFY(anterior.open(QIODevice::WriteOnly) && anterior.write("1;A1\r\n") == 6);
        anterior.close();
        // The register is captured before the run, so an interrupted run must leave it exactly as
        // it was.
        const QStringList antes = registoProcessos(base);
        Execucao e(base);
        const ResultadoExportacao r =
            e.exporta({QStringLiteral("GR/1/1/2024"), QStringLiteral("TA/1/4/2024")});
        // The run stops before numbering: the register is unchanged, GR 1 keeps an empty PROCESSO,
        // and exactly one message names the cause.
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Interrompida);
        QCOMPARE(registoProcessos(base), antes);
        QCOMPARE(processoDe(base, QStringLiteral("GR/1/1/2024")), QString());
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        const QString &texto = e.interaccao.mensagens.first().texto;
        if (caso == QLatin1String("outra")) {
            // The other run's file stays as it was.
            QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList{Entradas});
            QCOMPARE(conteudo(anterior.fileName()), QByteArray("1;A1\r\n"));
            QVERIFY2(texto.contains(QStringLiteral("já existe")), qPrintable(texto));
            return;
        }
        // In the other two cases no file at all is left in the output folder, not even a partial
        // stock-in file.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY2(
            texto.contains(caso == QLatin1String("pasta") ? QStringLiteral("nao/existe") : Saidas),
            qPrintable(texto));
    }

    // Nothing chosen: both files are made empty and said to be so, and nothing is sent.
    void nadaEscolhido()
    {
        BaseProAlliance base;
        Execucao e(base);
        std::optional<Recordset> lista = e.lista();
        QVERIFY(lista);
        // An empty row set bypasses `Execucao::exporta`, which would treat an empty selection as
        // "all rows".
        const ResultadoExportacao r = e.execucao.exporta(*lista, {});
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
        QCOMPARE(r.ficheiros.size(), 2);
        // Both files exist but are empty, so the run still ends `Concluida`.
        QCOMPARE(conteudo(r.ficheiros.at(0)), QByteArray());
        QCOMPARE(conteudo(r.ficheiros.at(1)), QByteArray());
        // With nothing exported there is nothing to deliver.
        QVERIFY(r.pedidoEntrega.vazio());
        // One warning per empty file, then a final critical message saying no documents were
        // chosen.
        QCOMPARE(
            textos(e.interaccao.mensagens),
            (QStringList{"O ficheiro de entradas esta vazio !", "O ficheiro de saidas esta vazio !",
                         "Não foram selecionados documentos para exportar !"}));
        QCOMPARE(e.interaccao.mensagens.last().icone, Interaccao::Icone::Critico);
    }

    // Settings the list cannot run with are named; nothing is listed.
    void definicoesQueFalham_data()
    {
        QTest::addColumn<QStringList>("definicoes");
        QTest::addColumn<QString>("nomeado");
        // The message names the offending setting and its value in quotes.
        QTest::newRow("series that is no number")
            << QStringList{QStringLiteral("Serie Remessa=um")} << "Serie Remessa = \"um\"";
        // Blanking both document types and their series leaves nothing to list.
        QTest::newRow("no document type")
            << QStringList{QStringLiteral("Remessa="), QStringLiteral("Serie Remessa="),
                           QStringLiteral("Transferencia Armazem="),
                           QStringLiteral("Serie Transferencia Armazem=")}
            << "nenhum tipo";
    }

    void definicoesQueFalham()
    {
        QFETCH(QStringList, definicoes);
        QFETCH(QString, nomeado);
        BaseProAlliance base;
        base.escreveDefinicoes(definicoes);
        Execucao e(base);
        // No recordset comes back, and exactly one message is raised.
        QVERIFY(!e.lista());
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        const QString &texto = e.interaccao.mensagens.first().texto;
        QVERIFY2(texto.contains(nomeado), qPrintable(texto));
        // Errors from listing end with the function name, as errors from writing do.
        QVERIFY(texto.endsWith(QStringLiteral("\r\nNa função ListaDocumentos do ProAlliance")));
    }

    void valores_data()
    {
        // `regra` selects the formatter, and `largura` is used only by the number rule.
        QTest::addColumn<QString>("regra");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        // Numbers are written with two decimals and a point.
        QTest::newRow("whole number") << "numero" << QVariant(50) << 17 << "50.00";
        QTest::newRow("one decimal") << "numero" << QVariant(12.5) << 17 << "12.50";
        // 2.675 becomes 2.68.
        QTest::newRow("rounded") << "numero" << QVariant(2.675) << 17 << "2.68";
        // The width keeps the rightmost characters: 50 gives "50.00", and width 2 keeps "00".
        QTest::newRow("kept from the right") << "numero" << QVariant(50) << 2 << "00";
        // Text holding a number is converted before formatting.
        QTest::newRow("text with a number")
            << "numero" << QVariant(QStringLiteral("3")) << 17 << "3.00";
        // Dates are written as yyyy/MM/dd with the time dropped, whether the value is a date-time
        // or text in ISO form.
        QTest::newRow("date") << "data" << QVariant(QDateTime(QDate(2024, 3, 7), QTime(10, 0))) << 0
                              << "2024/03/07";
        QTest::newRow("date as text")
            << "data" << QVariant(QStringLiteral("2024-03-07 10:00:00")) << 0 << "2024/03/07";
        // An empty value gives an empty date, not an error.
        QTest::newRow("no date") << "data" << QVariant(QString()) << 0 << "";
        // The value is trimmed, semicolons become commas, and CR, LF and tab are removed: "
        // a;b\r\nc\td  " gives "a,bcd".
        QTest::newRow("remarks") << "observacoes" << QVariant(QStringLiteral("  a;b\r\nc\td  "))
                                 << 0 << "a,bcd";
        // Only the exact upper-case codes PT and ES map to a number; lower case and any other
        // country give an empty string.
        QTest::newRow("Portugal") << "pais" << QVariant(QStringLiteral("PT")) << 0 << "10";
        QTest::newRow("Spain") << "pais" << QVariant(QStringLiteral("ES")) << 0 << "11";
        QTest::newRow("lower case") << "pais" << QVariant(QStringLiteral("pt")) << 0 << "";
        QTest::newRow("France") << "pais" << QVariant(QStringLiteral("FR")) << 0 << "";
        // The dash is removed from the postal code.
        QTest::newRow("postal code")
            << "postal" << QVariant(QStringLiteral("1000-001")) << 0 << "1000001";
    }

    void valores()
    {
        QFETCH(QString, regra);
        QFETCH(QVariant, valor);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QString obtido;
        if (regra == QLatin1String("numero"))
            obtido = ProAlliance::FormataNumero(valor, largura);
        else if (regra == QLatin1String("data"))
            obtido = ProAlliance::FormataData(valor);
        else if (regra == QLatin1String("observacoes"))
            obtido = ProAlliance::LimpaObservacoes(valor.toString());
        else if (regra == QLatin1String("pais"))
            obtido = ProAlliance::CodigoPais(valor.toString());
        else
            obtido = ProAlliance::LimpaCodigoPostal(valor.toString());
        QCOMPARE(obtido, esperado);
    }

    void valoresQueNaoSeEscrevem_data()
    {
        QTest::addColumn<bool>("data");
        QTest::addColumn<QVariant>("valor");
        // A null double, text that is not a number, and text that is not a date are each refused
        // instead of being written blank.
        QTest::newRow("null number") << false << QVariant(QMetaType(QMetaType::Double));
        QTest::newRow("text number") << false << QVariant(QStringLiteral("duas"));
        QTest::newRow("text date") << true << QVariant(QStringLiteral("amanhã"));
    }

    void valoresQueNaoSeEscrevem()
    {
        QFETCH(bool, data);
        QFETCH(QVariant, valor);
        try {
            // The last argument becomes the error's origin, which the error message reports as the
            // function name.
            data ? ProAlliance::FormataData(valor, QStringLiteral("X"))
                 : ProAlliance::FormataNumero(valor, 17, QStringLiteral("X"));
            QFAIL("no error");
        } catch (const QrxError &erro) {
            // Error 13 is the number the `ficheiros` message shows for a value that cannot be
            // written.
            QCOMPARE(erro.numero(), 13);
            QCOMPARE(erro.origem(), QStringLiteral("X"));
        }
    }

    // Delivery against a real FTP server: both text files and the attached PDFs arrive whole;
    // a missing PDF is not sent; a refused login is told and keeps files and numbers.
    void entregaFtp_data()
    {
        QTest::addColumn<bool>("passwordCerta");
        QTest::newRow("login accepted") << true;
        QTest::newRow("login refused") << false;
    }

    void entregaFtp()
    {
        QFETCH(bool, passwordCerta);
        ServidorFtp servidor;
        // Without a local FTP server the test is skipped rather than failed.
        if (!servidor.activo())
            QSKIP(qPrintable(u"FTP server did not start: " + servidor.erros()));
        BaseProAlliance base;
        DadosFTP ftp;
        ftp.Servidor = QStringLiteral("127.0.0.1");
        ftp.Porta = QString::number(servidor.porta());
        ftp.UserName = servidor.opcoes().utilizador;
        ftp.Password = passwordCerta ? servidor.opcoes().password : QStringLiteral("errada");
        // The FTP settings are saved into the configuration file before `Execucao` reads it.
        ftp.TipoLigacao = QStringLiteral("1");
        QVERIFY(GravaFTP(ftp, base.configuracao()));
        // A 5000-byte binary tail makes a whole-file comparison on the server catch any text-mode
        // transfer or truncation.
        QByteArray pdf("%PDF-1.4\n");
        for (int i = 0; i < 5000; ++i)
            pdf.append(char(i % 251));
        const QString pdf1 = QDir(base.pasta()).filePath(QStringLiteral("guia 1.pdf"));
        // The upper-case extension checks that attachments are picked up whatever the extension
        // case is.
        const QString pdf2 = QDir(base.pasta()).filePath(QStringLiteral("transferencia.PDF"));
        QFile f1(pdf1), f2(pdf2);
        QVERIFY(f1.open(QIODevice::WriteOnly) && f1.write(pdf) == pdf.size());
        QVERIFY(f2.open(QIODevice::WriteOnly) && f2.write(pdf.left(100)) == 100);
        f1.close();
        f2.close();

        Execucao e(base);
        // Delivery is turned back on, since `Execucao` switches it off by default.
        e.execucao.setSemEntrega(false);
        const HistoricoExportacoes historico(
            QDir(base.pasta()).filePath(QStringLiteral("historico.db")));
        InteraccaoGravada avisos;
        std::unique_ptr<DiarioExecucao> diario = historico.novaExecucao(avisos);
        // The journal is attached before exporting so the delivery and the numbers are recorded.
        e.execucao.setDiario(diario.get(), {});
        std::optional<Recordset> lista = e.lista();
        QVERIFY(lista);
        // Index by list row, in the order of `lista_data`: GR 1 gets pdf1, GR 3 a path that does
        // not exist, and TA 4 pdf2.
        const QStringList pdfs{
            pdf1,      QString(), QDir(base.pasta()).filePath(QStringLiteral("nao-existe.pdf")),
            QString(), QString(), pdf2};
        for (int i = 0; i < lista->recordCount(); ++i) {
            lista->move(i);
            lista->setValue(ProAlliance::PDF, pdfs.value(i));
            // Leaving GR 9 unticked keeps its write failure out of this run, so a successful login
            // ends `Concluida`.
            lista->setValue(ProAlliance::Sel, i != 4); // GR 9 is not ticked
            lista->update();
        }
        const ResultadoExportacao r = e.execucao.exporta(*lista, e.execucao.linhasMarcadas(*lista));
        QCOMPARE(r.pedidoEntrega.modo, PedidoEntrega::Modo::FTP);
        // The delivery request holds the two text files and then the existing PDFs only; the
        // missing file is dropped.
        QCOMPARE(r.pedidoEntrega.ficheiros,
                 (QStringList{QDir(base.saida()).filePath(Entradas),
                              QDir(base.saida()).filePath(Saidas), pdf1, pdf2}));
        if (passwordCerta) {
            QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
            QCOMPARE(r.entrega.estado, ResultadoEntrega::Estado::Feita);
            for (const QString &caminho : r.pedidoEntrega.ficheiros)
                QCOMPARE(servidor.conteudo(QFileInfo(caminho).fileName()), conteudo(caminho));
            // One STOR command per file sent, four in all.
            QCOMPARE(servidor.comandos(QStringLiteral("STOR")).size(), 4);
        } else {
            QCOMPARE(r.fim, ResultadoExportacao::Fim::ComFalhas);
            QCOMPARE(r.entrega.estado, ResultadoEntrega::Estado::Falhou);
            // A refused login stores nothing and raises one critical message, and the run ends
            // `ComFalhas`.
            QVERIFY(servidor.comandos(QStringLiteral("STOR")).isEmpty());
            QCOMPARE(e.interaccao.mensagens.size(), 1);
            QCOMPARE(e.interaccao.mensagens.first().icone, Interaccao::Icone::Critico);
        }
        // Files and numbers stay whatever the upload did.
        QVERIFY(QFileInfo::exists(QDir(base.saida()).filePath(Entradas)));
        // GR 1 gets 1000, one above the register's GR 999, even when the upload fails.
        QCOMPARE(processoDe(base, QStringLiteral("GR/1/1/2024")), QStringLiteral("1000"));

        // The journal has the delivery file by file, as the server reported it, and the numbers.
        diario.reset();
        // Writing the journal raised no warnings of its own.
        QVERIFY(avisos.mensagens.isEmpty());
        Recordset execucoes = historico.execucoes();
        QCOMPARE(execucoes.recordCount(), 1);
        // The run's id is the first column of its row and selects its deliveries and documents.
        const qint64 execucao = execucoes.linha(0).at(0).toLongLong();
        Recordset entregas = historico.entregas(execucao);
        if (passwordCerta) {
            QCOMPARE(entregas.recordCount(), 4);
            for (int i = 0; i < entregas.recordCount(); ++i) {
                // Delivery columns as checked here: mode, state, local path, remote name, size in
                // bytes, server reply, and, on failure, the error text.
                const QVector<QVariant> &l = entregas.linha(i);
                const QString local = r.pedidoEntrega.ficheiros.at(i);
                QCOMPARE(l.at(0).toString(), QStringLiteral("FTP"));
                QCOMPARE(l.at(1).toString(), QStringLiteral("Feita"));
                QCOMPARE(QDir::fromNativeSeparators(l.at(2).toString()), local);
                QVERIFY2(l.at(3).toString().endsWith(QFileInfo(local).fileName()),
                         qPrintable(l.at(3).toString()));
                QCOMPARE(l.at(4).toLongLong(), QFileInfo(local).size());
                // Each file's reply as the server sent it, where 226 means the transfer completed.
                QVERIFY2(l.at(5).toString().startsWith(QStringLiteral("226")),
                         qPrintable(l.at(5).toString()));
            }
        } else {
            // A refused login is journaled as one failed delivery with a non-empty error, not as
            // one row per file.
            QCOMPARE(entregas.recordCount(), 1);
            QCOMPARE(entregas.linha(0).at(1).toString(), QStringLiteral("Falhou"));
            QVERIFY(!entregas.linha(0).at(6).toString().isEmpty());
        }
        Recordset documentos = historico.documentos(execucao);
        QStringList processos;
        for (int i = 0; i < documentos.recordCount(); ++i) {
            // Column 7 of a journaled document holds its process number.
            if (documentos.linha(i).at(0).toString() == QStringLiteral("GR/1/1/2024"))
                processos.append(documentos.linha(i).at(7).toString());
        }
        QCOMPARE(processos, QStringList{QStringLiteral("1000")});
    }
};

// Generates `main`, which runs every slot in declaration order.
QTEST_MAIN(TstProAlliance)
#include "tst_proalliance.moc"
