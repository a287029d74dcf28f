/*
 * Drives the sales statistics window frmSal as a clerk would, with frmCTT alongside for
 * comparison. The clerk sets the dates, presses Extrair, edits the grid and confirms, on a real
 * BaseVendas database with its type 11 settings. Cenario wires the connection, a recording
 * interaction and a fixed clock into the window before Mostra. This lets messages be counted and
 * makes the workbook name depend only on the clock's day. The tests check each window's controls,
 * that type 11 opens frmSal in a full-size MDI frame, that the workbook follows the grid including
 * edits, and that failures leave one critical message, no file and a usable window.
 */
#include "BaseVendas.h"
#include "DocumentGrid.h"
#include "InteraccaoGravada.h"
#include "JanelasEstatisticasVendas.h"
#include "LeitorFolha.h"
#include "Relogio.h"
#include "SeccaoConfiguracao.h"
#include "TiposExportacao.h"
#include "frmCTT.h"
#include "frmSal.h"
#include "qrxBotao.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTest>

#include <memory>

using namespace qrx;
using namespace qrx::testes;
using namespace Qt::StringLiterals;

namespace {

// frmSal on a real database and settings file, with a fixed clock and recorded messages.
struct Cenario {
    // base is declared first, so the database and settings exist before bd is opened from them.
    // The window receives everything before Mostra shows it.
    explicit Cenario(const QStringList &mais = {}) : base(mais)
    {
        // The window gets a raw pointer. bd owns the connection and is declared before janela, so
        // it outlives the window.
        janela.bd = bd.get();
        janela.setInteraccao(&pessoa);
        janela.setRelogio(&relogio);
        janela.setFicheiroConfiguracao(base.configuracao());
        janela.Mostra();
    }

    // Sets both date fields as the clerk would, then runs the Extrair click handler.
    void extrai(const QDate &primeiro, const QDate &ultimo)
    {
        janela.CampoData(0)->setDate(primeiro);
        janela.CampoData(1)->setDate(ultimo);
        janela.btExtrair_Click();
    }

    QStringList ficheiros() const
    {
        // Lists the output folder with hidden files included, so any stray file would show.
        return QDir(base.saida()).entryList(QDir::Files | QDir::Hidden);
    }

    BaseVendas base;
    std::unique_ptr<CDataAccess> bd = base.liga();
    InteraccaoGravada pessoa;
    // The workbook is named from this day, as exp_ plus yyyyMMdd.
    RelogioFixo relogio{QDateTime(QDate(2025, 7, 1), QTime(9, 0))};
    frmSal janela;
};

} // namespace

// The slots are declared here and defined below. QTest runs each one once per row of its _data
// function.
class TstFrmSal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlos_data();
    void controlos();
    void abertaPeloTipo11();
    void extraiEExportaOQueAGrelhaMostra();
    void intervaloSemLinhasEscondeAGrelha();
    void falhaMostradaJanelaUtilizavel_data();
    void falhaMostradaJanelaUtilizavel();
};

// The sales window and the CTT window are the same shared window with two descriptions: the
// range option changes the one and leaves the other a one-day window.
void TstFrmSal::controlos_data()
{
    QTest::addColumn<bool>("vendas");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("dataFinal");
    QTest::addColumn<bool>("incluirEnviados");
    QTest::addColumn<QString>("confirmar");
    QTest::addColumn<bool>("marcar");
    QTest::addColumn<QDate>("primeiraData");
    // frmSal starts from the first of the clock's month and has a final date. frmCTT starts on the
    // clock's day, shows the option for sent documents and has a mark button.
    QTest::newRow("frmSal") << true << u"Data Inicial"_s << true << false << u"&Exportar"_s << false
                            << QDate(2025, 6, 1);
    QTest::newRow("frmCTT") << false << u"Data"_s << false << true << u"&Confirmar"_s << true
                            << QDate(2025, 6, 17);
}

void TstFrmSal::controlos()
{
    QFETCH(bool, vendas);
    QFETCH(QString, titulo);
    QFETCH(bool, dataFinal);
    QFETCH(bool, incluirEnviados);
    QFETCH(QString, confirmar);
    QFETCH(bool, marcar);
    QFETCH(QDate, primeiraData);
    // A clock of its own, set mid-month, so the two windows' first dates differ.
    RelogioFixo relogio(QDateTime(QDate(2025, 6, 17), QTime(9, 0)));
    std::unique_ptr<JanelaLista> janela;
    if (vendas)
        janela = std::make_unique<frmSal>();
    else
        janela = std::make_unique<frmCTT>();
    janela->setRelogio(&relogio);
    janela->Mostra();
    QCOMPARE(janela->windowTitle(), u"Processamento"_s);
    QCOMPARE(janela->findChild<QLabel *>(u"Titulo"_s)->text(), titulo);
    QCOMPARE(janela->CampoData(0)->date(), primeiraData);
    QCOMPARE(janela->CampoData(1) != nullptr, dataFinal);
    if (dataFinal) {
        QCOMPARE(janela->findChild<QLabel *>(u"Titulo_1"_s)->text(), u"Data Final"_s);
        QCOMPARE(janela->CampoData(1)->date(), QDate(2025, 6, 17));
        QVERIFY(janela->CampoData(1)->isVisible());
    }
    QCOMPARE(janela->cbApagados()->isVisible(), incluirEnviados);
    QCOMPARE(janela->btExtrair()->Caption(), u"Extrair"_s);
    QCOMPARE(janela->btConf()->Caption(), confirmar);
    // Confirm stays disabled until an extract fills the grid. The grid, progress bar and totals
    // are hidden or empty on opening.
    QVERIFY(!janela->btConf()->isEnabled());
    QCOMPARE(janela->btMarcar() != nullptr, marcar);
    QCOMPARE(janela->btSair()->Caption(), u"&Sair"_s);
    QVERIFY(!janela->Grelha()->isVisible());
    QVERIFY(!janela->Pb()->isVisible());
    QVERIFY(janela->lbTotais()->text().isEmpty());
}

void TstFrmSal::abertaPeloTipo11()
{
    TiposExportacao tipos;
    registaJanelasEstatisticasVendas(tipos);
    const TiposExportacao::FabricaJanela *fabrica = tipos.janela(11);
    QVERIFY(fabrica);
    BaseVendas base;
    const auto bd = base.liga();
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    (*fabrica)(*bd, area);
    QCOMPARE(area.subWindowList().size(), 1);
    QMdiSubWindow *moldura = area.subWindowList().first();
    QVERIFY(qobject_cast<frmSal *>(moldura->widget()));
    // The frame takes the window's own size (9990 x 6945 twips), not a collapsed title bar.
    QVERIFY2(moldura->widget()->width() >= 666 && moldura->widget()->height() >= 463,
             qPrintable(QStringLiteral("%1 x %2")
                            .arg(moldura->widget()->width())
                            .arg(moldura->widget()->height())));
}

void TstFrmSal::extraiEExportaOQueAGrelhaMostra()
{
    Cenario c;
    c.extrai(QDate(2024, 7, 1), QDate(2025, 6, 30));
    QVERIFY(c.pessoa.mensagens.isEmpty());
    DocumentGrid &grelha = *c.janela.Grelha();
    QVERIFY(grelha.isVisible());
    QVERIFY(c.janela.btConf()->isEnabled());
    // Forty columns. coluna is called with 1-based numbers here, so grid column 16 is index 15 in
    // a workbook row.
    QCOMPARE(grelha.numeroColunas(), 40);
    // Four lines: the invoice's three article lines, with its text line left out, plus the credit
    // note's line. The other documents fall outside the range or are excluded.
    QCOMPARE(grelha.numeroLinhasRecordset(), 4);
    QCOMPARE(grelha.definicaoColuna(grelha.coluna(16)).titulo, u"G_QVVNET"_s);
    QCOMPARE(grelha.definicaoColuna(grelha.coluna(40)).titulo, u"Taxa Iva"_s);

    // The clerk corrects a value before exporting: the workbook takes it.
    QVERIFY(grelha.edicaoPermitida());
    QVERIFY(!grelha.definicaoColuna(grelha.coluna(u"COUNTRY"_s)).soLeitura);
    // Grid row 1 is the second data row, so the edit appears in the workbook's third row, after
    // the header.
    QVERIFY(grelha.setValor(1, grelha.coluna(u"COUNTRY"_s), u"ES"_s));
    c.janela.btConf_Click();

    QCOMPARE(c.pessoa.mensagens.size(), 1);
    QCOMPARE(c.pessoa.mensagens.first().texto, u"Exportação concluida !"_s);
    QCOMPARE(c.pessoa.mensagens.first().icone, Interaccao::Icone::Informacao);
    QCOMPARE(c.ficheiros(), QStringList{u"exp_20250701.xlsx"_s});
    const FolhaLida folha = leFolha(QDir(c.base.saida()).filePath(u"exp_20250701.xlsx"_s));
    QCOMPARE(folha.erro, QString());
    // One header row plus the four grid rows. The reader marks cells s: for text and n: for
    // numbers.
    QCOMPARE(folha.linhas.size(), 5);
    QCOMPARE(folha.linhas.at(0).size(), 40);
    QCOMPARE(folha.linhas.at(0).at(15), u"s:G_QVVNET"_s);
    QCOMPARE(folha.linhas.at(1).at(3), u"s:PT"_s);
    QCOMPARE(folha.linhas.at(2).at(3), u"s:ES"_s);
    // The last row's value is written as the number -0.1, sign included.
    QCOMPARE(folha.linhas.at(4).at(15), u"n:-0.1"_s);
    // The window stays open and usable; the same extract can be written again.
    QVERIFY(c.janela.isVisible());
    QVERIFY(c.janela.isEnabled());
}

void TstFrmSal::intervaloSemLinhasEscondeAGrelha()
{
    Cenario c;
    c.extrai(QDate(2024, 7, 1), QDate(2025, 6, 30));
    QVERIFY(c.janela.Grelha()->isVisible());
    // Re-extracting a range with no lines hides the old grid and disables confirm without any
    // message.
    c.extrai(QDate(2024, 8, 1), QDate(2024, 8, 31));
    QVERIFY(!c.janela.Grelha()->isVisible());
    QVERIFY(!c.janela.btConf()->isEnabled());
    QVERIFY(c.pessoa.mensagens.isEmpty());
}

void TstFrmSal::falhaMostradaJanelaUtilizavel_data()
{
    QTest::addColumn<QStringList>("dados");
    QTest::addColumn<bool>("semPasta");
    QTest::addColumn<bool>("grelha"); // shown after "Extrair"
    QTest::addColumn<QString>("nomeado");
    // An article whose CL08 cannot be read as a number stops Extrair with a message naming the
    // article in quotes, so no grid is shown.
    QTest::newRow("artigo com CL08 ilegível")
        << QStringList{BaseVendas::artigo(u"B1"_s, u"'1'"_s, u"'abc'"_s),
                       BaseVendas::cabecalho(u"FT"_s, 50, 2025, u"2025-02-03 09:00:00"_s,
                                             u"'7', 1, 1, 2, 1"_s),
                       BaseVendas::linha(u"FT"_s, 50, 2025, u"1, 1, 'B1', 1, 1, 23"_s)}
        << false << false << u"\"B1\""_s;
    // With the destination folder cleared, the extract works and the grid shows, but confirming
    // fails with a message naming the Directoria key.
    QTest::newRow("pasta de destino por definir")
        << QStringList() << true << true << u"chave Directoria"_s;
}

void TstFrmSal::falhaMostradaJanelaUtilizavel()
{
    QFETCH(QStringList, dados);
    QFETCH(bool, semPasta);
    QFETCH(bool, grelha);
    QFETCH(QString, nomeado);
    Cenario c(dados);
    if (semPasta)
        GravaDirectoria(QString(), c.base.configuracao());
    c.extrai(QDate(2024, 7, 1), QDate(2025, 6, 30));
    QCOMPARE(c.janela.Grelha()->isVisible(), grelha);
    // Only the case with a grid gets as far as confirming.
    if (grelha)
        c.janela.btConf_Click();
    QCOMPARE(c.pessoa.mensagens.size(), 1);
    QVERIFY2(c.pessoa.mensagens.first().texto.contains(nomeado),
             qPrintable(c.pessoa.mensagens.first().texto));
    QCOMPARE(c.pessoa.mensagens.first().icone, Interaccao::Icone::Critico);
    QCOMPARE(c.ficheiros(), QStringList());
    // In both cases the window stays enabled for another try.
    QVERIFY(c.janela.isEnabled());
}

QTEST_MAIN(TstFrmSal)
#include "tst_frmsal.moc"
