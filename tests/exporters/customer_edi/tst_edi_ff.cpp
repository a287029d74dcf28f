/*
 * Tests the EDI_FF flat-file exporter against a fresh BaseEDI database, with a fixed clock and an
 * InteraccaoGravada that records every message instead of showing it. Each document test connects,
 * sets the exporter up through prepara, calls Gera_Ficheiro once per document key and TerminaLote
 * to end the batch. The tests check that a file appears under its final name only when the batch
 * ends or a group of setFicheirosPorLote files is full. They also cover refused duplicate names,
 * write and database failures, and the number of SQL statements a document costs. The last tests
 * check the file name rule and document classification without any database.
 */
#include "BaseEDI.h"
#include "ClasseDocumento.h"
#include "EDI_FF.h"
#include "InteraccaoGravada.h"
#include "QrxError.h"
#include "Relogio.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace qrx;
using qrx::testes::BaseEDI;
using qrx::testes::InteraccaoGravada;

// Lets QTest keep std::optional<ColunasTpDoc> in a data column, as classe_data does; without it
// addColumn for that type does not compile.
Q_DECLARE_METATYPE(std::optional<qrx::ColunasTpDoc>)

namespace {

// Returns an empty array when the file cannot be opened, so a missing golden file compares as
// empty and is caught by the isEmpty check, not by a byte mismatch.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test builds its own BaseEDI, so files and rows from one test never reach another.
class TstEdiFf : public QObject {
    Q_OBJECT

    const RelogioFixo m_relogio{QDateTime(QDate(2024, 3, 11), QTime(9, 0))};

    // The exporter as the selection run prepares it, for one document.
    static void prepara(EDI_FF &edi, CDataAccess &bd, const BaseEDI &base, const QString &tipo,
                        const QString &numero, const QString &serie, const QString &ano)
    {
        // These are the same setters the selection run calls. The key set last names one document:
        // type, number, series and year.
        edi.setLigacaoDados(&bd);
        edi.setFicheiroConfiguracao(base.configuracao());
        edi.setFicheiros_Destino(base.saida());
        // toLongLong and toInt give 0 for text that is not a number.
        edi.setChave({tipo, numero.toLongLong(), serie.toInt(), ano.toInt()});
    }

private Q_SLOTS:
    // The tests need the Portuguese locale set before any exporter is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    // Each row gives a document of series 1, year 2024, the file name its class yields and the
    // golden file it must match byte for byte.
    void ficheiroIgualAoModelo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("modelo");
        QTest::newRow("invoice: free goods, halves to even, VAR4 rule, cut fields")
            << QStringLiteral("FT") << QStringLiteral("77") << QStringLiteral("INV00000077.txt")
            << QStringLiteral("edi_ff_factura.txt");
        QTest::newRow("credit note: no customer extras, brackets 2 and 4, null dates")
            << QStringLiteral("NC") << QStringLiteral("12") << QStringLiteral("NC00000012.txt")
            << QStringLiteral("edi_ff_nota_credito.txt");
        QTest::newRow("despatch: ON, origin invoice is no delivery note, no brackets")
            << QStringLiteral("GR") << QStringLiteral("5") << QStringLiteral("DES00000005.txt")
            << QStringLiteral("edi_ff_guia.txt");
        // ER fits no class, so its name starts with Erro, as nomeFicheiro also shows.
        QTest::newRow("type of no class: 0 and blank order number")
            << QStringLiteral("ER") << QStringLiteral("3") << QStringLiteral("Erro00000003.txt")
            << QStringLiteral("edi_ff_erro.txt");
    }

    void ficheiroIgualAoModelo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QFETCH(QString, modelo);
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        prepara(edi, *bd, base, tipo, numero, QStringLiteral("1"), QStringLiteral("2024"));
        // Gera_Ficheiro returns true when the document is handled, even though its file is not yet
        // visible.
        QVERIFY(edi.Gera_Ficheiro());
        // Under its final name only once the batch is put in place.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files), QStringList());
        // Before TerminaLote only plain files are listed, so a hidden file kept by the exporter is
        // allowed there. After it, Hidden is included, so the final file must be the only entry
        // left.
        QVERIFY(edi.TerminaLote());
        QVERIFY(interaccao.mensagens.isEmpty());
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
        // QRX_GOLDEN_EDI is the folder of the golden files.
        const QByteArray esperado = conteudo(QStringLiteral(QRX_GOLDEN_EDI) + u'/' + modelo);
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(conteudo(QDir(base.saida()).filePath(nome)), esperado);
    }

    // FT 79, FT 80 and a missing FT 999 must all pass with no file and no message.
    void semLinhasNaoEscreve_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::newRow("cancelled (nvias -1)") << QStringLiteral("79");
        QTest::newRow("text lines only") << QStringLiteral("80");
        QTest::newRow("no such document") << QStringLiteral("999");
    }

    void semLinhasNaoEscreve()
    {
        QFETCH(QString, numero);
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        prepara(edi, *bd, base, QStringLiteral("FT"), numero, QStringLiteral("1"), QStringLiteral("2024"));
        // A document with nothing to write still counts as success, so the batch is not marked
        // failed.
        QVERIFY(edi.Gera_Ficheiro());
        QVERIFY(edi.TerminaLote());
        QVERIFY(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(interaccao.mensagens.isEmpty());
    }

    // Names carry kind and number only: a later batch replaces the file of an earlier one.
    void mesmoNomeSubstituiOAnterior()
    {
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        prepara(edi, *bd, base, QStringLiteral("FT"), QStringLiteral("78"), QStringLiteral("1"),
                QStringLiteral("2023"));
        QVERIFY(edi.Gera_Ficheiro());
        QVERIFY(edi.TerminaLote());
        const QString caminho = QDir(base.saida()).filePath(QStringLiteral("INV00000078.txt"));
        // Bytes 30 to 44 of the first record hold VNUMDOC, padded with spaces to 15. Here that is
        // S1-2023 from the 2023 document.
        QCOMPARE(conteudo(caminho).mid(30, 15), QByteArray("S1-2023        "));
        edi.LimpaFicheiro();
        // Same type and number in another series and year gives the same name, INV00000078.txt, in
        // a second batch.
        edi.setChave({edi.chave().tipo, edi.chave().numero, 2, 2024});
        QVERIFY(edi.Gera_Ficheiro());
        QVERIFY(edi.TerminaLote());
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("INV00000078.txt")});
        const QByteArray novo = conteudo(caminho);
        // S2 plus 13 spaces shows that the series 2 document now owns the file.
        QCOMPARE(novo.mid(30, 15), QByteArray("S2             "));
        QCOMPARE(novo.count("\r\n"), 3); // C, one D, one R: nothing of the older file is left
        QVERIFY(interaccao.mensagens.isEmpty());
    }

    // Within one batch the second document of a name is refused, naming both; the first one's
    // file is the one put in place, and the batch goes on.
    void mesmoNomeNoMesmoLoteRecusado()
    {
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        prepara(edi, *bd, base, QStringLiteral("FT"), QStringLiteral("78"), QStringLiteral("1"),
                QStringLiteral("2023"));
        // Here LimpaFicheiro is called before the first document, not between batches as in the
        // test above.
        edi.LimpaFicheiro();
        QVERIFY(edi.Gera_Ficheiro());
        edi.setChave({QStringLiteral("FT"), 78, 2, 2024});
        // The second key maps to the same file name within one batch, so it is refused and
        // Gera_Ficheiro returns false.
        QVERIFY(!edi.Gera_Ficheiro());
        QCOMPARE(interaccao.mensagens.size(), 1);
        const auto &m = interaccao.mensagens.first();
        const QString caminho = QDir(base.saida()).filePath(QStringLiteral("INV00000078.txt"));
        // The message names the native path of the file and the keys of both documents, the one
        // written and the one refused.
        QCOMPARE(
            m.texto,
            QStringLiteral("O ficheiro \"%1\" já foi escrito nesta exportação para o documento FT "
                           "n.º 78, série 1, ano 2023; o documento FT n.º 78, série 2, ano 2024 "
                           "não foi escrito.")
                .arg(QDir::toNativeSeparators(caminho)));
        QCOMPARE(m.icone, Interaccao::Icone::Critico);
        // The batch goes on after a refusal: NC 12 is written with no further message.
        edi.setChave({QStringLiteral("NC"), 12, 1, 2024});
        QVERIFY(edi.Gera_Ficheiro());
        QVERIFY(edi.TerminaLote());
        // entryList sorts by name, so INV comes before NC.
        QCOMPARE(
            QDir(base.saida()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("INV00000078.txt"), QStringLiteral("NC00000012.txt")}));
        // The series 1 document's content is what was put in place, not the refused one.
        QCOMPARE(conteudo(caminho).mid(30, 15), QByteArray("S1-2023        "));
        QCOMPARE(interaccao.mensagens.size(), 1);
    }

    // A long run puts its files in place a group at a time; a repeated name is refused across
    // groups too.
    void gruposDeFicheiros()
    {
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        // With groups of two, each second file that is generated puts its group in place without
        // waiting for TerminaLote.
        edi.setFicheirosPorLote(2);
        prepara(edi, *bd, base, QStringLiteral("FT"), QStringLiteral("78"), QStringLiteral("1"),
                QStringLiteral("2023"));
        edi.LimpaFicheiro();
        QVERIFY(edi.Gera_Ficheiro());
        // One document of a group of two: nothing is visible yet.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files), QStringList());
        edi.setChave({QStringLiteral("NC"), 12, 1, 2024});
        QVERIFY(edi.Gera_Ficheiro());
        const QStringList grupo{QStringLiteral("INV00000078.txt"),
                                QStringLiteral("NC00000012.txt")};
        // The second document fills the group, so both files appear under their final names.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), grupo);
        edi.setChave({QStringLiteral("GR"), 5, 1, 2024});
        QVERIFY(edi.Gera_Ficheiro());
        edi.setChave({QStringLiteral("FT"), 78, 2, 2024});
        // INV00000078.txt was put in place with an earlier group, yet the name is still refused.
        // Names are remembered for the whole run, not just the open group.
        QVERIFY(!edi.Gera_Ficheiro());
        QCOMPARE(interaccao.mensagens.size(), 1);
        QVERIFY2(interaccao.mensagens.first().texto.contains(
                     QStringLiteral("documento FT n.º 78, série 1, ano 2023")),
                 qPrintable(interaccao.mensagens.first().texto));
        // DES00000005.txt is the only file of the open group and is still not visible.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files), grupo);
        QVERIFY(edi.TerminaLote());
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"DES00000005.txt"} + grupo);
        QCOMPARE(
            conteudo(QDir(base.saida()).filePath(QStringLiteral("INV00000078.txt"))).mid(30, 15),
            QByteArray("S1-2023        "));
    }

    // Two ways of making the destination unwritable: a folder that does not exist, or a folder
    // already holding the file's name.
    void ficheiroQueNaoSePodeEscrever_data()
    {
        QTest::addColumn<bool>("pastaExiste");
        QTest::newRow("output folder missing") << false;
        QTest::newRow("a folder holds the file name") << true;
    }

    void ficheiroQueNaoSePodeEscrever()
    {
        QFETCH(bool, pastaExiste);
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        prepara(edi, *bd, base, QStringLiteral("FT"), QStringLiteral("77"), QStringLiteral("1"),
                QStringLiteral("2024"));
        if (pastaExiste)
            QVERIFY(QDir(base.saida()).mkdir(QStringLiteral("INV00000077.txt")));
        else
            edi.setFicheiros_Destino(QDir(base.pasta()).filePath(QStringLiteral("nao/existe")));
        QVERIFY(!edi.Gera_Ficheiro());
        QCOMPARE(interaccao.mensagens.size(), 1);
        const auto &m = interaccao.mensagens.first();
        // The text starts with an error number, and the size check requires more after it. Erro:75
        // plus CR and LF is exactly 9 characters.
        QVERIFY2(m.texto.startsWith(QStringLiteral("Erro:75\r\n")), qPrintable(m.texto));
        QVERIFY(m.texto.size() > 9);
        // The title and the critical icon are also part of what the user sees.
        QCOMPARE(m.titulo, QStringLiteral("Abertura do ficheiro destino"));
        QCOMPARE(m.icone, Interaccao::Icone::Critico);
        // A failed open leaves no partial file under the final name.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files), QStringList());

        // The next document of the batch is written as usual.
        edi.setFicheiros_Destino(base.saida());
        // Keeps the series and year of the failed key and changes only type and number.
        edi.setChave({QStringLiteral("NC"), 12, edi.chave().serie, edi.chave().ano});
        QVERIFY(edi.Gera_Ficheiro());
        QVERIFY(edi.TerminaLote());
        // Still one message: the failure is reported once and not again at TerminaLote.
        QCOMPARE(interaccao.mensagens.size(), 1);
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("NC00000012.txt")});
    }

    void consultasLidasUmaVezPorLote()
    {
        BaseEDI base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        prepara(edi, *bd, base, QStringLiteral("FT"), QStringLiteral("77"), QStringLiteral("1"),
                QStringLiteral("2024"));
        // NumeroInstrucoes counts the statements run on this connection, so the difference covers
        // only this document.
        const qint64 antes = bd->NumeroInstrucoes();
        QVERIFY(edi.Gera_Ficheiro());
        const qint64 primeiro = bd->NumeroInstrucoes() - antes;
        // Document with its measures, articles (names, bar codes), customer (2), payment, VAT,
        // two types.
        QVERIFY2(primeiro <= 9, qPrintable(QString::number(primeiro)));
        QVERIFY(edi.TerminaLote());
        // The same document again: neither its lines nor any lookup is read again.
        const qint64 meio = bd->NumeroInstrucoes();
        QVERIFY(edi.Gera_Ficheiro());
        QCOMPARE(bd->NumeroInstrucoes() - meio, qint64(0));
        QVERIFY(edi.TerminaLote());
        QVERIFY(interaccao.mensagens.isEmpty());
    }

    // Shows that the statement count for one document grows with batches of 500 articles, not with
    // each line.
    void instrucoesNaoDependemDasLinhas()
    {
        BaseEDI base;
        QStringList linhas{BaseEDI::cabecalho(QStringLiteral("FT"), 81, 1, 2024, QStringLiteral("2024-03-12 00:00:00"),
                                              QStringLiteral("'C001', 1, 'MUITAS', 'N', '30', NULL, NULL, "
                                                             "1, 1, 1, 0, 0, 0, 0, 0, 0, 0"))};
        for (int i = 1; i <= 1200; ++i) {
            const QString artigo = QStringLiteral("B%1").arg(i);
            // Bar codes are 5609 followed by i padded to nine digits. For i = 1200 that gives
            // 5609000001200.
            linhas << QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('%1', 'Artigo %1')").arg(artigo)
                   << QStringLiteral("INSERT INTO CBARRAS VALUES ('5609%1', '%2', 3)").arg(i, 9, 10, QLatin1Char('0')).arg(artigo)
                   << BaseEDI::linha(QStringLiteral("FT"), 81, 1, 2024,
                                     QStringLiteral("%1, 1, '%2', 'UN', 1, 1, 1, 6, '', 0").arg(i).arg(artigo));
        }
        // The extra rows are added to the fixture database before the connection is opened.
        base.executa(linhas);
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        prepara(edi, *bd, base, QStringLiteral("FT"), QStringLiteral("81"), QStringLiteral("1"),
                QStringLiteral("2024"));
        const qint64 antes = bd->NumeroInstrucoes();
        QVERIFY(edi.Gera_Ficheiro());
        // 1200 new articles are read 500 at a time: 3 statements for names, 3 for bar codes.
        const qint64 instrucoes = bd->NumeroInstrucoes() - antes;
        // About 6 article statements plus the fixed lookups of one document. A statement per line
        // would be well over 1200.
        QVERIFY2(instrucoes <= 13, qPrintable(QString::number(instrucoes)));
        QVERIFY(edi.TerminaLote());
        const QByteArray texto = conteudo(QDir(base.saida()).filePath(QStringLiteral("INV00000081.txt")));
        // One header record, 1200 line records and one closing record, each ending in CR and LF.
        QCOMPARE(texto.count("\r\n"), 1 + 1200 + 1);
        const QList<QByteArray> registos = texto.split('\n');
        QCOMPARE(registos.at(1200).mid(7, 20), QByteArray("5609000001200       "));
        QCOMPARE(registos.at(1200).mid(67, 35).trimmed(), QByteArray("Artigo B1200"));
    }

    void erroDaBaseDeDadosChegaAoChamador()
    {
        BaseEDI base;
        // Removing the measures table makes reading FT 77 fail.
        base.executa({QStringLiteral("DROP TABLE VLMEDIDA")});
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        EDI_FF edi(interaccao, m_relogio);
        prepara(edi, *bd, base, QStringLiteral("FT"), QStringLiteral("77"), QStringLiteral("1"),
                QStringLiteral("2024"));
        // The database error is thrown to the caller instead of being shown as a message, and no
        // file, hidden or not, is left.
        QVERIFY_THROWS_EXCEPTION(QrxError, edi.Gera_Ficheiro());
        QVERIFY(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The number is zero-padded to eight digits; a longer number is kept whole, so 123456789 gives
    // DES123456789.txt.
    void nomeFicheiro_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("invoice") << QStringLiteral("INV") << QStringLiteral("1234") << QStringLiteral("INV00001234.txt");
        QTest::newRow("credit note") << QStringLiteral("NC") << QStringLiteral("7") << QStringLiteral("NC00000007.txt");
        QTest::newRow("more than 8 digits") << QStringLiteral("DES") << QStringLiteral("123456789")
                                            << QStringLiteral("DES123456789.txt");
        QTest::newRow("no class") << QStringLiteral("Erro") << QStringLiteral("0") << QStringLiteral("Erro00000000.txt");
    }

    void nomeFicheiro()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, esperado);
        QCOMPARE(EDI_FF::NomeFicheiroDocumento(tipo, numero), esperado);
    }

    void classe_data()
    {
        QTest::addColumn<std::optional<ColunasTpDoc>>("colunas");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("funcao");
        // c builds the five type columns, in the same order as the TpDoc values in BaseEDI: AREAG,
        // TPOPER, TPTERC, NATCONTA, SINALCT.
        auto c = [](QVariant a, QVariant t, QVariant e, QVariant n, QVariant s) {
            return std::optional<ColunasTpDoc>(ColunasTpDoc{a, t, e, n, s});
        };
        // A null QVariant of type int, for a column that is present but NULL.
        const QVariant nulo(QMetaType::fromType<int>());
        // With no type row the document gets class Erro and function 0.
        QTest::newRow("no row") << std::optional<ColunasTpDoc>() << "Erro" << "0";
        QTest::newRow("invoice NATCONTA 1") << c(4, 2, 2, 1, 1) << "INV" << "380";
        // NATCONTA 0 with SINALCT 1 is still an invoice, as FX is in the fixture.
        QTest::newRow("invoice NATCONTA 0") << c(4, 2, 2, 0, 1) << "INV" << "380";
        QTest::newRow("credit note") << c(4, 2, 2, 1, 2) << "NC" << "381";
        QTest::newRow("despatch") << c(4, 2, 2, 2, 1) << "DES" << "351";
        QTest::newRow("NATCONTA 2 SINALCT 2") << c(4, 2, 2, 2, 2) << "Erro" << "0";
        QTest::newRow("purchase") << c(4, 1, 2, 1, 1) << "Erro" << "0";
        QTest::newRow("other area") << c(3, 2, 2, 1, 1) << "Erro" << "0";
        QTest::newRow("supplier") << c(4, 2, 1, 1, 1) << "Erro" << "0";
        QTest::newRow("null SINALCT") << c(4, 2, 2, 1, nulo) << "Erro" << "0";
        QTest::newRow("null AREAG") << c(nulo, 2, 2, 1, 1) << "Erro" << "0";
        // Text and floating-point values that read as the right numbers classify the same as
        // integers.
        QTest::newRow("numbers as text") << c(QStringLiteral("4"), 2.0, 2, QStringLiteral("1"), 1) << "INV" << "380";
    }

    void classe()
    {
        QFETCH(std::optional<ColunasTpDoc>, colunas);
        QFETCH(QString, tipo);
        QFETCH(QString, funcao);
        const ClasseDocumento classe = classificaDocumento(colunas);
        QCOMPARE(classe.tipo, tipo);
        QCOMPARE(classe.funcao, funcao);
        // eGuiaRemessa must be true for exactly the rows classified DES.
        QCOMPARE(eGuiaRemessa(colunas), tipo == QLatin1String("DES"));
    }
};

// The suite runs without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstEdiFf)
#include "tst_edi_ff.moc"
