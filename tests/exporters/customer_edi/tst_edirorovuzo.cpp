/*
 * Tests the two batch exporters, Edi_RorovuzoVaziveru and Edi_RorovuzoLoja, along with the free
 * helpers they format values with. Each batch test builds a BaseRorovuzo database and connects to
 * it. It records every message in an InteraccaoGravada, drives the exporter through exportaLote,
 * and compares the written file byte for byte with a golden file found by QFINDTESTDATA.
 * Data-driven tests carry a Criador factory in their rows, so the same expectations run against
 * either class. Some tests drop a table between calls to make the exporter's queries fail part-way
 * through a batch.
 */
#include "BaseRorovuzo.h"
#include "Edi_Rorovuzo.h"
#include "InteraccaoGravada.h"
#include "Mensagem.h"
#include "QrxError.h"
#include "RegistosRorovuzo.h"

#include <QFile>
#include <QLocale>
#include <QTest>

#include <functional>
#include <memory>

using namespace qrx;
using qrx::testes::BaseRorovuzo;
using qrx::testes::InteraccaoGravada;

namespace {

using Criador = std::function<std::unique_ptr<Edi_Rorovuzo>(Interaccao &)>;

// Returns a factory that builds a new Edi_RorovuzoVaziveru on the interaction passed in, so each
// test row gets its own exporter wired to its own message recorder.
Criador vaziveru()
{
    return [](Interaccao &i) { return std::make_unique<Edi_RorovuzoVaziveru>(i); };
}

// Same as vaziveru(), but for the shop class Edi_RorovuzoLoja.
Criador loja()
{
    return [](Interaccao &i) { return std::make_unique<Edi_RorovuzoLoja>(i); };
}

// Reads a whole file. A missing or unreadable file yields the marker "<sem ficheiro>", so a
// missing output shows up in a QCOMPARE failure as that text rather than as empty bytes.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<sem ficheiro>");
    return f.readAll();
}

// Exact text expected when a document header cannot be written. It has two CR LF separated lines
// and ends with the exporter's class name, so each Criador row passes its own class.
QString cabecalhoFalhou(const QString &classe)
{
    return QStringLiteral("Erro 94 (Invalid use of Null)\r\nNa função ProcessaHeader do Módulo de classe ")
        + classe;
}

// One batch as the selection run drives it: the folder, LimpaFicheiro once, the connection,
// then the key and Gera_Ficheiro per document ("FT/1" is type FT, number 1, series 1, 2024),
// then TerminaLote. The results of Gera_Ficheiro, and last that of TerminaLote.
QList<bool> exportaLote(Edi_Rorovuzo &exportador, CDataAccess &bd, const QString &pasta,
                        const QStringList &documentos)
{
    QList<bool> resultados;
    exportador.setFicheiros_Destino(pasta);
    exportador.LimpaFicheiro();
    exportador.setLigacaoDados(&bd);
    for (const QString &documento : documentos) {
        // The key comes from the text around '/': "FT/2" gives {"FT", 2, 1, 2024}. A non-numeric
        // number part gives 0 through toLongLong, and a quote in the type part ("F'T/1") is passed
        // through unchanged.
        exportador.setChave({documento.section(u'/', 0, 0), documento.section(u'/', 1, 1).toLongLong(), 1, 2024});
        resultados.append(exportador.Gera_Ficheiro());
    }
    // TerminaLote's result goes last, so the list always has one entry more than there are
    // documents.
    resultados.append(exportador.TerminaLote());
    return resultados;
}

} // namespace

// Registering the std::function type lets QTest::addColumn<Criador> and QFETCH carry factories in
// data rows.
Q_DECLARE_METATYPE(Criador)

class TestEdiRorovuzo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // pt_PT uses a comma as decimal separator. Every expected value below uses a point, so the
    // formatting must not follow the default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("pt_PT"))); }

    // A zero is expected as 100 blanks whatever the width. Other values come out unpadded and
    // without a leading zero (0.5 gives ".50"). With 0 decimals, 2.5 stays "2.5". A width narrower
    // than the digits does not cut them: 123456.5 at width 7 with 3 decimals gives "123456.500".
    void formataValor_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("zero fica em branco") << 0.0 << 17 << 2 << QString(100, u' ');
        QTest::newRow("inteiro") << 201.0 << 10 << 0 << QStringLiteral("201");
        QTest::newRow("sem casas mantém decimais") << 2.5 << 5 << 0 << QStringLiteral("2.5");
        QTest::newRow("sem zero à esquerda") << 0.5 << 8 << 2 << QStringLiteral(".50");
        QTest::newRow("negativo") << -11.88 << 17 << 2 << QStringLiteral("-11.88");
        QTest::newRow("três casas arredonda") << 16.6667 << 17 << 3 << QStringLiteral("16.667");
        QTest::newRow("mais dígitos que lugares") << 123456.5 << 7 << 3 << QStringLiteral("123456.500");
    }

    void formataValor()
    {
        QFETCH(double, valor);
        QFETCH(int, largura);
        QFETCH(int, decimais);
        QFETCH(QString, esperado);
        QCOMPARE(FormataValor(Currency(valor), largura, decimais), esperado);
    }

    // The locale is restored before comparing because a failing QCOMPARE returns at once and would
    // otherwise leave en_US in force for the tests after this one.
    void formataValorIgnoraVirgulaRegional()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        const QString emIngles = FormataValor(Currency(1234.5), 17, 2);
        QLocale::setDefault(QLocale(QStringLiteral("pt_PT")));
        QCOMPARE(emIngles, QStringLiteral("1234.50"));
    }

    // Every row fits 1 − (1 − linha/100)(1 − cabecalho/100). For example, 10 and 5 give 1 − 0.90 ×
    // 0.95 = 0.145, and a 100% line discount gives 1.0 whatever the header discount is.
    void fraccaoDesconto_data()
    {
        QTest::addColumn<double>("linha");
        QTest::addColumn<double>("cabecalho");
        QTest::addColumn<double>("fraccao");
        QTest::newRow("10 e 5") << 10.0 << 5.0 << 0.145;
        QTest::newRow("sem descontos") << 0.0 << 0.0 << 0.0;
        QTest::newRow("só cabeçalho") << 0.0 << 5.0 << 0.05;
        QTest::newRow("só linha") << 12.5 << 0.0 << 0.125;
        QTest::newRow("linha total") << 100.0 << 30.0 << 1.0;
    }

    void fraccaoDesconto()
    {
        QFETCH(double, linha);
        QFETCH(double, cabecalho);
        QFETCH(double, fraccao);
        // Both sides are compared as Currency, so the check uses Currency's own equality, not a
        // raw double comparison.
        QCOMPARE(qrx::fraccaoDesconto(Currency(linha), Currency(cabecalho)), Currency(fraccao));
    }

    // Area 4 with operation 2 is the only combination that gets a name. Sign 2 gives "Nota
    // Credito" even with nature 0. Nature 0 with sign 1, another area, or a null nature gives "".
    // Numeric text and a double are accepted in place of ints.
    void descricaoDocumento_data()
    {
        QTest::addColumn<QVariant>("area");
        QTest::addColumn<QVariant>("operacao");
        QTest::addColumn<QVariant>("natureza");
        QTest::addColumn<QVariant>("sinal");
        QTest::addColumn<QString>("esperado");
        // A QVariant built from a QMetaType alone is a null variant of type int, unlike
        // QVariant(0).
        const QVariant nulo(QMetaType::fromType<int>());
        QTest::newRow("factura") << QVariant(4) << QVariant(2) << QVariant(1) << QVariant(1) << "Factura";
        QTest::newRow("nota de crédito") << QVariant(4) << QVariant(2) << QVariant(1) << QVariant(2)
                                         << "Nota Credito";
        QTest::newRow("crédito natureza 0") << QVariant(4) << QVariant(2) << QVariant(0) << QVariant(2)
                                            << "Nota Credito";
        QTest::newRow("natureza 0 sinal 1") << QVariant(4) << QVariant(2) << QVariant(0) << QVariant(1)
                                            << "";
        QTest::newRow("outra área") << QVariant(3) << QVariant(2) << QVariant(1) << QVariant(1) << "";
        QTest::newRow("texto numérico") << QVariant(QStringLiteral("4")) << QVariant(2.0) << QVariant(1)
                                        << QVariant(1) << "Factura";
        QTest::newRow("nulo") << QVariant(4) << QVariant(2) << nulo << QVariant(1) << "";
    }

    void descricaoDocumento()
    {
        QFETCH(QVariant, area);
        QFETCH(QVariant, operacao);
        QFETCH(QVariant, natureza);
        QFETCH(QVariant, sinal);
        QFETCH(QString, esperado);
        QCOMPARE(DescricaoDocumento(area, operacao, natureza, sinal), esperado);
    }

    // Golden files: discounts, per-litre prices, returned lines of the shop, blank zero fields,
    // cut texts, a customer and an article without extra fields (the article's name then comes
    // out blank too: names are joined through the extra fields), a header that cannot be
    // written (FT 2: its details must not be left behind either).
    void lote_data()
    {
        QTest::addColumn<Criador>("criador");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("golden");
        // Both classes are expected to write under the same file name, checked against
        // caminhoFicheiro below.
        QTest::newRow("Vaziveru") << vaziveru() << "Edi_RorovuzoVaziveru" << "golden/vaziveru_lote1.txt";
        QTest::newRow("Loja") << loja() << "Edi_RorovuzoLoja" << "golden/loja_lote.txt";
    }

    void lote()
    {
        QFETCH(Criador, criador);
        QFETCH(QString, classe);
        QFETCH(QString, golden);
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        auto exportador = criador(interaccao);

        const QList<bool> resultados = exportaLote(
            *exportador, *bd, base.saida(),
            {QStringLiteral("FT/1"), QStringLiteral("FT/2"), QStringLiteral("NC/1")});

        // Three Gera_Ficheiro results and then TerminaLote. Only FT/2 fails, and the batch still
        // ends successfully.
        QCOMPARE(resultados, (QList<bool>{true, false, true, true}));
        // The failed header raises exactly one message, with the program title and no icon. A
        // second message would mean the failure was reported twice or spread to other documents.
        QCOMPARE(interaccao.mensagens.size(), 1);
        QCOMPARE(interaccao.mensagens.at(0).texto, cabecalhoFalhou(classe));
        QCOMPARE(interaccao.mensagens.at(0).titulo, tituloPrograma());
        QCOMPARE(interaccao.mensagens.at(0).icone, Interaccao::Icone::Nenhum);
        QCOMPARE(exportador->caminhoFicheiro(),
                 QDir(base.saida()).filePath(QStringLiteral("VAVEVOZERUDOR.TXT")));
        const QString esperado = QFINDTESTDATA(golden);
        // QFINDTESTDATA returns an empty string when it finds nothing. Without this check, both
        // sides of the next comparison would read as "<sem ficheiro>" and pass.
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(conteudo(exportador->caminhoFicheiro()), conteudo(esperado));
    }

    // Each batch deletes the previous file once; the type 1 file is replaced by a type 2 one.
    void loteSeguinteComecaFicheiroNovo_data()
    {
        QTest::addColumn<Criador>("segundo");
        QTest::addColumn<QStringList>("documentos");
        QTest::addColumn<QString>("golden");
        QTest::newRow("Vaziveru depois de Vaziveru")
            << vaziveru() << QStringList{QStringLiteral("FT/3")} << "golden/vaziveru_lote2.txt";
        QTest::newRow("Loja depois de Vaziveru")
            << loja() << QStringList{QStringLiteral("FT/1"), QStringLiteral("NC/1")}
            << "golden/loja_lote.txt";
    }

    void loteSeguinteComecaFicheiroNovo()
    {
        QFETCH(Criador, segundo);
        QFETCH(QStringList, documentos);
        QFETCH(QString, golden);
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        Edi_RorovuzoVaziveru primeiro(interaccao);
        // The first batch writes FT/1 and NC/1 under the shared file name. The check after it
        // makes sure the second batch's LimpaFicheiro has a file to remove.
        exportaLote(primeiro, *bd, base.saida(), {QStringLiteral("FT/1"), QStringLiteral("NC/1")});
        QVERIFY(QFile::exists(primeiro.caminhoFicheiro()));

        auto exportador = segundo(interaccao);
        const QList<bool> resultados = exportaLote(*exportador, *bd, base.saida(), documentos);
        // The second batch must succeed without messages and contain only its own documents,
        // whichever class writes it.
        QVERIFY(!resultados.contains(false));
        QVERIFY(interaccao.mensagens.isEmpty());
        QCOMPARE(conteudo(exportador->caminhoFicheiro()), conteudo(QFINDTESTDATA(golden)));
    }

    // A cancelled document, a document without lines and a missing one write nothing.
    void documentoSemLinhasNaoTocaFicheiro_data()
    {
        // For each of these keys, Gera_Ficheiro and TerminaLote both return true without writing
        // anything. This covers a cancelled document, a number with no document, and a type the
        // exporter does not select.
        QTest::addColumn<QString>("documento");
        QTest::newRow("anulado") << "FT/5";
        QTest::newRow("inexistente") << "FT/99";
        QTest::newRow("outro tipo") << "GR/1";
    }

    void documentoSemLinhasNaoTocaFicheiro()
    {
        QFETCH(QString, documento);
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        Edi_RorovuzoVaziveru exportador(interaccao);
        QCOMPARE(exportaLote(exportador, *bd, base.saida(), {documento}), (QList<bool>{true, true}));
        // When no document was written, the batch must not even create an empty file.
        QVERIFY(!QFile::exists(exportador.caminhoFicheiro()));
        QVERIFY(interaccao.mensagens.isEmpty());
    }

    void pastaInexistente()
    {
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        Edi_RorovuzoLoja exportador(interaccao);
        // A folder below the test base that is never created, so opening the destination file
        // fails.
        const QString pasta = base.pasta() + QStringLiteral("/nao-existe");
        // Only the document fails; TerminaLote still returns true, and the single message is
        // critical, begins "Erro:75" followed by CR LF, and names the missing folder.
        QCOMPARE(exportaLote(exportador, *bd, pasta, {QStringLiteral("FT/3")}), (QList<bool>{false, true}));
        QCOMPARE(interaccao.mensagens.size(), 1);
        const auto &m = interaccao.mensagens.at(0);
        QVERIFY2(m.texto.startsWith(QStringLiteral("Erro:75\r\n")), qPrintable(m.texto));
        QVERIFY(m.texto.contains(QStringLiteral("nao-existe")));
        QCOMPARE(m.titulo, QStringLiteral("Abertura do ficheiro destino"));
        QCOMPARE(m.icone, Interaccao::Icone::Critico);
        QVERIFY(!QFile::exists(exportador.caminhoFicheiro()));
    }

    // A type code goes in as a value, never as SQL.
    void tipoComPlica()
    {
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        Edi_RorovuzoVaziveru exportador(interaccao);
        // The quoted type matches no document. It raises no exception and writes nothing, which
        // shows the type text reached the query as a bound value.
        QCOMPARE(exportaLote(exportador, *bd, base.saida(), {QStringLiteral("F'T/1")}),
                 (QList<bool>{true, true}));
        QVERIFY(!QFile::exists(exportador.caminhoFicheiro()));
    }

    // A database failure reaches the caller, who names the document; the file stays as it was.
    void erroBaseDadosChegaAoChamador()
    {
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        Edi_RorovuzoVaziveru exportador(interaccao);
        // A complete first batch, so a file exists whose bytes must survive the failure below.
        exportaLote(exportador, *bd, base.saida(), {QStringLiteral("FT/3")});
        const QByteArray antes = conteudo(exportador.caminhoFicheiro());
        // Dropping CLART makes the exporter's next query fail.
        base.executa({QStringLiteral("DROP TABLE CLART")});
        // Only the number changes; the type, series and year are those of the key already set.
        // Gera_Ficheiro is called again on the same exporter after TerminaLote.
        exportador.setChave({exportador.chave().tipo, 1, exportador.chave().serie, exportador.chave().ano});
        QVERIFY_THROWS_EXCEPTION(QrxError, exportador.Gera_Ficheiro());
        // The exception must leave the existing file byte for byte as it was.
        QCOMPARE(conteudo(exportador.caminhoFicheiro()), antes);
    }

    // A detail that cannot be built is left out with its message; the document's other lines
    // and the batch go on. A header value the details repeat fails every detail of its document.
    void detalheFalhadoFicaDeFora_data()
    {
        QTest::addColumn<Criador>("criador");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("local");     // LOCALDSG of FT 6
        QTest::addColumn<QString>("desconto");  // TXDESC of its line 2
        QTest::addColumn<QString>("erro");      // the start of each message
        QTest::addColumn<QStringList>("embalagens"); // columns 241-245 of FT 6's details
        QTest::newRow("Vaziveru, a discount that is no number")
            << vaziveru() << "Edi_RorovuzoVaziveru" << "''" << "'dez'" << "Erro 13 (" << QStringList{"2", "5"};
        QTest::newRow("Loja, a discount that is no number")
            << loja() << "Edi_RorovuzoLoja" << "''" << "'dez'" << "Erro 13 (" << QStringList{"2", "5"};
        // A NULL delivery place fails all three details of FT 6 with "Erro 94 (", leaving only the
        // header.
        QTest::newRow("Loja, no delivery place")
            << loja() << "Edi_RorovuzoLoja" << "NULL" << "0" << "Erro 94 (" << QStringList();
    }

    void detalheFalhadoFicaDeFora()
    {
        QFETCH(Criador, criador);
        QFETCH(QString, classe);
        QFETCH(QString, local);
        QFETCH(QString, desconto);
        QFETCH(QString, erro);
        QFETCH(QStringList, embalagens);
        BaseRorovuzo base;
        base.executa({BaseRorovuzo::cabecalho(QStringLiteral(
                          "'FT', 6, '2024-03-10 00:00:00', 'C1', 1, 1, 0, 0, 0, 13, 0, 13, 0, 2.99, '', "
                          "NULL, NULL, NULL, %1, ''").arg(local)),
                      BaseRorovuzo::linha(QStringLiteral("'FT', 6, 1, 1, 'A3', 2, 4, 0, 8, 23")),
                      BaseRorovuzo::linha(QStringLiteral("'FT', 6, 2, 1, 'A3', 3, 1, %1, 3, 23").arg(desconto)),
                      BaseRorovuzo::linha(QStringLiteral("'FT', 6, 3, 1, 'A3', 5, 1, 0, 5, 23"))});
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        auto exportador = criador(interaccao);
        // Failed details change no result: both documents and the batch end return true.
        QCOMPARE(exportaLote(*exportador, *bd, base.saida(), {QStringLiteral("FT/6"), QStringLiteral("FT/3")}),
                 (QList<bool>{true, true, true}));
        // One message per failed detail, that is 3 details minus those kept: 1 for the text
        // discount, 3 for the missing delivery place.
        QCOMPARE(interaccao.mensagens.size(), 3 - embalagens.size());
        for (const auto &m : std::as_const(interaccao.mensagens)) {
            QVERIFY2(m.texto.startsWith(erro), qPrintable(m.texto));
            QVERIFY2(m.texto.endsWith(QStringLiteral(")\r\nNa função ProcessaDetalhe do Módulo de classe ") + classe),
                     qPrintable(m.texto));
            QCOMPARE(m.titulo, tituloPrograma());
            QCOMPARE(m.icone, Interaccao::Icone::Nenhum);
        }
        // Records end with a newline, so the split leaves an empty last piece, which removeLast
        // drops.
        QList<QByteArray> registos = conteudo(exportador->caminhoFicheiro()).split('\n');
        registos.removeLast();
        // FT 6: its header and the details left; then FT 3: header and its line.
        QCOMPARE(registos.size(), 1 + embalagens.size() + 2);
        // Bytes 33-47 of a header hold "number/year" left-aligned in 15 characters, which tells FT
        // 6 from FT 3.
        QCOMPARE(registos.at(0).mid(33, 15), QByteArray("6/2024         "));
        for (qsizetype i = 0; i < embalagens.size(); ++i)
            QCOMPARE(registos.at(1 + i).mid(240, 5).trimmed(), embalagens.at(i).toLatin1());
        QCOMPARE(registos.at(1 + embalagens.size()).mid(33, 15), QByteArray("3/2024         "));
    }

    // A batch stopped by an error leaves no file of its own: the previous batch's file is gone
    // (LimpaFicheiro) and the documents already written are not put in place.
    void loteInterrompidoNaoDeixaFicheiro()
    {
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        {
            Edi_RorovuzoVaziveru anterior(interaccao);
            exportaLote(anterior, *bd, base.saida(), {QStringLiteral("FT/3")});
            QVERIFY(QFile::exists(anterior.caminhoFicheiro()));
        }
        {
            Edi_RorovuzoVaziveru exportador(interaccao);
            exportador.setFicheiros_Destino(base.saida());
            // The previous batch's file is removed here, before any document of the new batch is
            // written.
            exportador.LimpaFicheiro();
            exportador.setLigacaoDados(bd.get());
            exportador.setChave({QStringLiteral("FT"), 1, 1, 2024});
            // FT/1 is generated successfully, but TerminaLote is never reached.
            QVERIFY(exportador.Gera_Ficheiro());
            base.executa({QStringLiteral("DROP TABLE CLART")});
            exportador.setChave({QStringLiteral("NC"), 1, 1, 2024});
            // The dropped table makes NC/1 throw. The exporter is then destroyed at the end of
            // this scope without TerminaLote.
            QVERIFY_THROWS_EXCEPTION(QrxError, exportador.Gera_Ficheiro());
        }
        QVERIFY(interaccao.mensagens.isEmpty());
        // Hidden files are listed too, so no temporary or partial file may be left in the folder
        // either.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // One statement per document whatever its number of lines.
    void umaInstrucaoPorDocumento()
    {
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        Edi_RorovuzoLoja exportador(interaccao);
        // The statement counter is reset before the batch, so only the exporter's own statements
        // are counted.
        bd->reporContador();
        exportaLote(exportador, *bd, base.saida(),
                    {QStringLiteral("FT/1"), QStringLiteral("NC/1"), QStringLiteral("FT/3")});
        // Three documents give three statements, although each has several lines.
        QCOMPARE(bd->NumeroInstrucoes(), qint64(3));
    }
};

// No widgets are used, so a QCoreApplication-based main is enough.
QTEST_GUILESS_MAIN(TestEdiRorovuzo)
#include "tst_edirorovuzo.moc"
