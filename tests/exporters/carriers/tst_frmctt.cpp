/*
 * Drives the CTT processing window, frmCTT, through its buttons and grid on a BaseCTT database and
 * settings file. It checks the captions, the totals, ticking and editing rows, and the text file
 * written on confirmation. Each test builds its own Cenario, whose members are constructed in
 * declaration order, so the database connection exists before the constructor wires it into the
 * window together with the recorded interaction, the fixed clock and the settings file. The fixed
 * clock supplies both the default date and the timestamp in the expected output file name.
 */
#include "BaseCTT.h"
#include "InteraccaoGravada.h"

#include <DocumentGrid.h>
#include <FormatoNumero.h>
#include <Relogio.h>
#include <VistaGrelha.h>
#include <cl_Ctt.h>
#include <frmCTT.h>
#include <qrxBotao.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QTest>

using namespace qrx;
using qrx::testes::BaseCTT;
using qrx::testes::InteraccaoGravada;

namespace {

// The window on a real database and settings file, with a fixed clock and recorded messages.
struct Cenario {
    // Every dependency is attached before Mostra, which comes last; the 11 March 2024 date that
    // controlos expects in the date field is the fixed clock's day.
    Cenario()
    {
        janela.bd = bd.get();
        janela.setInteraccao(&interaccao);
        janela.setRelogio(&relogio);
        janela.setFicheiroConfiguracao(base.configuracao());
        janela.Mostra();
    }

    DocumentGrid &grelha() const { return *janela.Grelha(); }

    // The grid row of a document.
    int linha(const QString &codigo) const
    {
        // Rows are found by document code rather than by position, so the tests hold whatever
        // order the grid lists them in; a code not listed gives -1.
        const int coluna = grelha().coluna(QStringLiteral("Código Documento em Anexo"));
        for (int i = 0; i < grelha().numeroLinhasRecordset(); ++i)
            if (grelha().valor(i, coluna).toString() == codigo)
                return i;
        return -1;
    }

    bool marcada(const QString &codigo) const
    {
        // Reads the Sel column of the document's row, so the code must be listed, since linha
        // returns -1 otherwise.
        return grelha().valor(linha(codigo), grelha().coluna(QStringLiteral("Sel"))).toBool();
    }

    QByteArray ficheiro() const
    {
        // The expected name carries the fixed clock's moment, 2024-03-11 09:30:05, as
        // Ctt_20240311_093005.txt. A missing file reads as the marker "<sem ficheiro>", unlike an
        // existing empty file's empty QByteArray, so tests can tell the two apart.
        QFile f(QDir(base.saida()).filePath(QStringLiteral("Ctt_20240311_093005.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem ficheiro>");
    }

    // base comes first so liga can connect to it; janela is declared last, so it is destroyed
    // before the connection, interaction and clock it was given.
    BaseCTT base;
    std::unique_ptr<CDataAccess> bd = base.liga();
    InteraccaoGravada interaccao;
    RelogioFixo relogio{QDateTime(QDate(2024, 3, 11), QTime(9, 30, 5))};
    frmCTT janela;
};

} // namespace

class TstFrmCtt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set once before every test, so text parsed and formatted through the default locale, such as
    // "3,75", follows Portuguese conventions.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    // Before any extraction the grid is hidden, confirm and tick are disabled, and the totals
    // label is empty.
    void controlos()
    {
        Cenario c;
        QCOMPARE(c.janela.windowTitle(), QStringLiteral("Processamento"));
        QCOMPARE(c.janela.CampoData()->date(), QDate(2024, 3, 11));
        QCOMPARE(c.janela.cbApagados()->text(), QStringLiteral("Incluir documentos já enviados"));
        QCOMPARE(c.janela.btExtrair()->text(), QStringLiteral("Extrair"));
        QCOMPARE(c.janela.btConf()->text(), QStringLiteral("&Confirmar"));
        QCOMPARE(c.janela.btMarcar()->text(), QStringLiteral("Marcar /Desmarcar"));
        QCOMPARE(c.janela.btSair()->text(), QStringLiteral("&Sair"));
        QVERIFY(!c.janela.btConf()->isEnabled());
        QVERIFY(!c.janela.btMarcar()->isEnabled());
        QVERIFY(c.grelha().isHidden());
        QVERIFY(c.janela.lbTotais()->text().isEmpty());
    }

    // Extract, untick with the keyboard, correct a weight in the grid, confirm: the file holds
    // the corrected weight and not the unticked document; the window closes.
    void corrigeEConfirma()
    {
        Cenario c;
        c.janela.btExtrair_Click();
        QVERIFY(c.grelha().isVisible());
        QVERIFY(c.janela.btConf()->isEnabled());
        // The tester watches the shown model for as long as it lives, through the key presses and
        // the edit below, and reports failures through QtTest.
        QAbstractItemModelTester verificaMostrado(c.grelha().modeloMostrado(),
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Four rows with a total weight of 16,845; the expected text goes through the same
        // formataNumero and mask, so the test does not depend on how the mask rounds.
        QCOMPARE(c.janela.lbTotais()->text(),
                 QStringLiteral("Número linhas =4      Total Peso: ")
                     + formataNumero(Currency::deTexto(QStringLiteral("16,845")), QStringLiteral("###,###.##")));
        // NNUMDOC is a column of the grid but is kept hidden.
        QVERIFY(c.grelha().definicaoColuna(c.grelha().coluna(QStringLiteral("NNUMDOC"))).oculta);

        // Space ticks and unticks the current row.
        c.grelha().setCelulaActual(c.linha(QStringLiteral("FR/1/2/2024")), c.grelha().coluna(QStringLiteral("Peso")));
        c.grelha().vista()->setFocus();
        // Rows start ticked after extraction: the first Space unticks, the second ticks again, and
        // the third leaves FR unticked for the confirmation below.
        QTest::keyClick(c.grelha().vista(), Qt::Key_Space);
        QVERIFY(!c.marcada(QStringLiteral("FR/1/2/2024")));
        QTest::keyClick(c.grelha().vista(), Qt::Key_Space);
        QVERIFY(c.marcada(QStringLiteral("FR/1/2/2024")));
        QTest::keyClick(c.grelha().vista(), Qt::Key_Space);
        QVERIFY(!c.marcada(QStringLiteral("FR/1/2/2024")));

        // The weight typed in the cell, as the person edits it.
        const QModelIndex peso = c.grelha().modeloMostrado()->index(
            c.linha(QStringLiteral("FT/1/1/2024")), c.grelha().coluna(QStringLiteral("Peso")));
        QVERIFY(peso.flags() & Qt::ItemIsEditable);
        // setData on the shown model with comma text stands for the typed edit and must be
        // accepted.
        QVERIFY(c.grelha().modeloMostrado()->setData(peso, QStringLiteral("3,75"), Qt::EditRole));

        c.janela.btConf_Click();
        // No message means confirmation raised no error; otherwise the first message's text is
        // printed.
        QVERIFY2(c.interaccao.mensagens.isEmpty(), qPrintable(c.interaccao.mensagens.value(0).texto));
        const QByteArray ficheiro = c.ficheiro();
        // The file opens with the corrected 3,75 and lacks the unticked FR document; of the four
        // rows, three are written, hence three CRLF line ends.
        QVERIFY2(ficheiro.startsWith("C1+5+3,75+0ue+"), ficheiro.constData());
        QVERIFY(!ficheiro.contains("FR/1/2/2024"));
        QCOMPARE(ficheiro.count("\r\n"), 3);
        // A successful confirmation closes the window.
        QVERIFY(!c.janela.isVisible());
    }

    void marcarDesmarcarInverte()
    {
        Cenario c;
        c.janela.btExtrair_Click();
        // Unticking GT first mixes the ticks, so each btMarcar click is shown to invert every row
        // rather than set them alike: FT goes ticked, unticked, ticked, and GT the reverse.
        c.grelha().setValor(c.linha(QStringLiteral("GT/1/3/2024")), c.grelha().coluna(QStringLiteral("Sel")), false);
        c.janela.btMarcar_Click();
        QVERIFY(!c.marcada(QStringLiteral("FT/1/1/2024")));
        QVERIFY(c.marcada(QStringLiteral("GT/1/3/2024")));
        c.janela.btMarcar_Click();
        QVERIFY(c.marcada(QStringLiteral("FT/1/1/2024")));
        QVERIFY(!c.marcada(QStringLiteral("GT/1/3/2024")));
    }

    // A day without documents shows its one empty row; confirming makes the empty file.
    void diaSemDocumentos()
    {
        Cenario c;
        // 20 March has no documents, yet the grid still shows one row and the totals count 1 with
        // an empty weight.
        c.janela.CampoData()->setDate(QDate(2024, 3, 20));
        c.janela.btExtrair_Click();
        QVERIFY(c.grelha().isVisible());
        QCOMPARE(c.grelha().numeroLinhasRecordset(), 1);
        QVERIFY(c.janela.btConf()->isEnabled());
        QCOMPARE(c.janela.lbTotais()->text(), QStringLiteral("Número linhas =1      Total Peso: ")
                                                  + formataNumero(Currency(), QStringLiteral("###,###.##")));
        c.janela.btConf_Click();
        // Confirming writes a file that exists but is empty, not the missing-file marker.
        QCOMPARE(c.ficheiro(), QByteArray());
    }

    // A run that fails leaves the window usable, with the message naming the document.
    void falhaDeixaJanelaUsavel()
    {
        Cenario c;
        // Shown explicitly, so isVisible can report that the window stays open after the failure.
        c.janela.show();
        c.janela.btExtrair_Click();
        // A non-numeric weight in GT's row makes confirmation fail; setValor itself must accept
        // the text.
        QVERIFY(c.grelha().setValor(c.linha(QStringLiteral("GT/1/3/2024")), c.grelha().coluna(QStringLiteral("Peso")),
                                    QStringLiteral("muito")));
        c.janela.btConf_Click();
        // Exactly one message, naming GT number 3, no file written, and the window still shown,
        // enabled and ready to confirm again.
        QCOMPARE(c.interaccao.mensagens.size(), 1);
        QVERIFY2(c.interaccao.mensagens.first().texto.contains(QStringLiteral("documento GT n.º 3")),
                 qPrintable(c.interaccao.mensagens.first().texto));
        QCOMPARE(c.ficheiro(), QByteArray("<sem ficheiro>"));
        QVERIFY(c.janela.isVisible());
        QVERIFY(c.janela.isEnabled());
        QVERIFY(c.janela.btConf()->isEnabled());
    }

    // Listing again replaces the grid; documents already sent come back only when asked.
    void incluirEnviados()
    {
        Cenario c;
        c.janela.btExtrair_Click();
        // Four documents by default; with the box ticked, listing again gives five, the extra
        // being FT/1/4/2024, so the grid was replaced, not appended to.
        QCOMPARE(c.grelha().numeroLinhasRecordset(), 4);
        c.janela.cbApagados()->setChecked(true);
        c.janela.btExtrair_Click();
        QCOMPARE(c.grelha().numeroLinhasRecordset(), 5);
        QVERIFY(c.linha(QStringLiteral("FT/1/4/2024")) >= 0);
    }
};

QTEST_MAIN(TstFrmCtt)
#include "tst_frmctt.moc"
