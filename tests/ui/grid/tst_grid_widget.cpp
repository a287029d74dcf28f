/*
 * Drives the DocumentGrid widget through real key presses, mouse clicks and drag-and-drop events
 * on its VistaGrelha and ZonaAgrupamento, then checks the recordset, the row marks and the emitted
 * signals. Most tests start from grelhaUrbanos, which binds listaDocumentos and sets up the
 * columns the same way each time. celula finds a cell's index by recordset row, searching the
 * displayed model as a tree so that it still works when rows are grouped. clica clicks that cell,
 * and larga sends the drag-enter and drop pair that grouping expects. initTestCase sets the
 * Portuguese locale once, so formatted texts follow it.
 */
#include "DocumentGrid.h"
#include "FixturaGrelha.h"
#include "PapeisGrelha.h"
#include "VistaGrelha.h"
#include "ZonaAgrupamento.h"

#include <QAbstractItemModelTester>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace qrx;
using namespace qrx::teste;
using namespace Qt::StringLiterals;

namespace {

// The grid as the Urbanos window sets it up: check-box column, read-only key columns, hidden
// series and year, the PDF column with a cell button.
std::unique_ptr<DocumentGrid> grelhaUrbanos()
{
    auto grelha = std::make_unique<DocumentGrid>();
    grelha->FormataGrelha();
    grelha->bind(listaDocumentos());
    // 505 twips is the check-box column's width; larguraEmTwips expects its header section to be
    // 505 / 15 = 33 pixels.
    grelha->adicionaColunaCheckBox(505);
    grelha->setEdicaoPermitida(true);
    for (const QString &chave : {u"Tipo"_s, u"Número"_s}) {
        // Read-only stops editing, and unfocusable makes the arrow keys and clicks skip the
        // column; setasSaltamColunasNaoFocaveisEOcultas depends on both being set for these two
        // columns.
        grelha->setSoLeitura(grelha->coluna(chave), true);
        grelha->setFocavel(grelha->coluna(chave), false);
    }
    grelha->setSoLeitura(grelha->coluna(u"Nome"_s), true);
    grelha->setOculta(grelha->coluna(u"Serie"_s), true);
    // This is by position, not by key: position 9 is the ninth bound field, which larguraEmTwips
    // checks as "Ano" being hidden.
    grelha->setOculta(grelha->coluna(9), true);
    grelha->setFormato(grelha->coluna(u"Total"_s), u"###,###.##"_s);
    grelha->setBotao(grelha->coluna(u"PDF"_s), true);
    grelha->resize(900, 300);
    // The grid has to be shown so that visualRect gives real geometry for the clicks and keys in
    // the tests.
    grelha->show();
    return grelha;
}

// Returns an invalid index when no displayed row maps to linhaRecordset. The outer loop only
// checks that the row exists; the tree search below then finds its index, grouped or not.
QModelIndex celula(const DocumentGrid &grelha, int linhaRecordset, const QString &chave)
{
    QAbstractItemModel *modelo = grelha.modeloMostrado();
    for (int i = 0; i < grelha.numeroLinhas(); ++i) {
        if (grelha.linhaRecordset(i) != linhaRecordset)
            continue;
        // Walk down to the leaf through the display order.
        std::function<QModelIndex(const QModelIndex &)> procura = [&](const QModelIndex &pai) {
            for (int r = 0; r < modelo->rowCount(pai); ++r) {
                const QModelIndex i0 = modelo->index(r, 0, pai);
                if (i0.data(PapelLinhaRecordset).toInt() == linhaRecordset)
                    return modelo->index(r, grelha.coluna(chave), pai);
                const QModelIndex dentro = procura(i0);
                if (dentro.isValid())
                    return dentro;
            }
            return QModelIndex();
        };
        return procura(QModelIndex());
    }
    return QModelIndex();
}

// A null ponto means the cell's centre. A failing QVERIFY here returns only from this helper, and
// the calling test carries on.
void clica(DocumentGrid &grelha, const QModelIndex &indice, QPoint ponto = {})
{
    const QRect r = grelha.vista()->visualRect(indice);
    QVERIFY(r.isValid());
    QTest::mouseClick(grelha.vista()->viewport(), Qt::LeftButton, {}, ponto.isNull() ? r.center() : ponto);
}

void larga(ZonaAgrupamento *zona, const QString &chave)
{
    QMimeData dados;
    // The zone reads the column key from this MIME type as UTF-8 bytes.
    dados.setData(QLatin1String(tipoMimeColuna), chave.toUtf8());
    QDragEnterEvent entrada(QPoint(5, 5), Qt::MoveAction, &dados, Qt::LeftButton, {});
    QCoreApplication::sendEvent(zona, &entrada);
    // The drop is only meaningful if the zone accepted the enter event. Even keys it later
    // refuses, such as "CheckBox", must get past this check.
    QVERIFY(entrada.isAccepted());
    QDropEvent largada(QPointF(5, 5), Qt::MoveAction, &dados, Qt::LeftButton, {});
    QCoreApplication::sendEvent(zona, &largada);
}

} // namespace

class TstGridWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the default locale, which the formatted numbers and dates in these tests follow, such
    // as the group separator and the decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    void formataGrelha();
    void colunasPorPosicaoEChave();
    void larguraEmTwips();
    void espacoDuasVezesDeixaComoEstava_data();
    void espacoDuasVezesDeixaComoEstava();
    void cliqueSoNaColunaCheckBoxMarca_data();
    void cliqueSoNaColunaCheckBoxMarca();
    void setasSaltamColunasNaoFocaveisEOcultas();
    void cliqueEmColunaNaoFocavelMantemColuna();
    void botaoDeCelula();
    void edicaoSoNasColunasEditaveis();
    void campoBooleanoLigado();
    void valorPedidoDaColunaCheckBox();
    void ligarDeNovoDescartaMarcas();
    void largarCabecalhoAgrupa();
    void tecladoNasLinhasDeGrupo();
    void modeloMostradoPassaNoVerificador();
};

void TstGridWidget::formataGrelha()
{
    DocumentGrid grelha;
    grelha.FormataGrelha();
    grelha.show();
    QVERIFY(grelha.zonaAgrupamento()->isVisible());
    QCOMPARE(grelha.zonaAgrupamento()->textoAviso(),
             u"Arraste para esta zona as colunas pelas quais pretende agrupar"_s);
    const QFont cabecalho = grelha.vista()->header()->font();
    QCOMPARE(cabecalho.family(), u"Verdana"_s);
    QCOMPARE(cabecalho.pointSize(), 8);
    QVERIFY(cabecalho.bold());
    const EstiloCelula normal = grelha.estilo(u"Normal"_s);
    QVERIFY(normal.fonte.has_value());
    QCOMPARE(normal.fonte->family(), u"Verdana"_s);
    QCOMPARE(normal.fonte->pointSize(), 8);
    QVERIFY(!normal.fonte->bold());
    // Editing is off until setEdicaoPermitida(true), so even a plain data column such as 5 is not
    // editable after bind.
    QVERIFY(!grelha.edicaoPermitida());
    grelha.bind(listaDocumentos());
    QVERIFY(!(grelha.modeloMostrado()->flags(grelha.modeloMostrado()->index(0, 5)) & Qt::ItemIsEditable));
}

void TstGridWidget::colunasPorPosicaoEChave()
{
    DocumentGrid grelha;
    grelha.bind(listaDocumentos());
    // Without the check-box column, position 1 maps to screen column 0. Key lookup ignores case:
    // "número" finds "Número" at column 2.
    QCOMPARE(grelha.coluna(1), 0);
    QCOMPARE(grelha.coluna(u"número"_s), 2);
    grelha.adicionaColunaCheckBox();
    // Positions count the bound fields only; the check-box column comes first on screen.
    QCOMPARE(grelha.coluna(u"CheckBox"_s), 0);
    QCOMPARE(grelha.coluna(1), 1);
    QCOMPARE(grelha.coluna(9), 9);
    // Position 10 is beyond the bound fields, and an unknown key also gives -1.
    QCOMPARE(grelha.coluna(10), -1);
    QCOMPARE(grelha.coluna(u"NaoExiste"_s), -1);
    QCOMPARE(grelha.definicaoColuna(0).titulo, QString());
    // Called with no argument, adicionaColunaCheckBox gives the column an empty title and 505
    // twips.
    QCOMPARE(grelha.definicaoColuna(0).larguraTwips, 505);
    // "Número" moved from screen column 2 to 3 when the check-box column was put in front.
    QCOMPARE(grelha.modeloMostrado()->headerData(3, Qt::Horizontal).toString(), u"Número"_s);
}

void TstGridWidget::larguraEmTwips()
{
    auto grelha = grelhaUrbanos();
    grelha->setLarguraTwips(grelha->coluna(u"Nome"_s), 4500);
    // Widths are set in twips at 15 twips per pixel: 4500 / 15 = 300 pixels, and larguraTwips
    // still returns the 4500 it was given.
    QCOMPARE(grelha->vista()->header()->sectionSize(grelha->coluna(u"Nome"_s)), 300);
    QCOMPARE(grelha->larguraTwips(grelha->coluna(u"Nome"_s)), 4500);
    QCOMPARE(grelha->vista()->header()->sectionSize(0), 505 / 15);
    QVERIFY(grelha->vista()->isColumnHidden(grelha->coluna(u"Serie"_s)));
    QVERIFY(grelha->vista()->isColumnHidden(grelha->coluna(u"Ano"_s)));
    QVERIFY(!grelha->vista()->isColumnHidden(grelha->coluna(u"Total"_s)));
    // With the "###,###.##" format, the Total of row 0 reads 1, then the locale's group separator,
    // then 234,5.
    QCOMPARE(grelha->texto(0, grelha->coluna(u"Total"_s)), u"1"_s + QLocale().groupSeparator() + u"234,5"_s);
}

void TstGridWidget::espacoDuasVezesDeixaComoEstava_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::newRow("CheckBox") << u"CheckBox"_s;
    QTest::newRow("PDF") << u"PDF"_s;
    QTest::newRow("Total") << u"Total"_s;
}

// Space toggles the current row's mark whatever the current column is (check-box, button or
// plain). Two presses restore the mark, and the other rows' marks are left as they were.
void TstGridWidget::espacoDuasVezesDeixaComoEstava()
{
    QFETCH(QString, coluna);
    auto grelha = grelhaUrbanos();
    grelha->setMarcada(3, true);
    grelha->setCelulaActual(1, grelha->coluna(coluna));
    QCOMPARE(grelha->linhaActual(), 1);
    QSignalSpy teclas(grelha.get(), &DocumentGrid::teclaPremida);
    QTest::keyClick(grelha->vista(), Qt::Key_Space);
    QVERIFY(grelha->marcada(1));
    // The key must not move the cursor: it stays on recordset row 1.
    QCOMPARE(grelha->vista()->currentIndex().data(PapelLinhaRecordset).toInt(), 1);
    QTest::keyClick(grelha->vista(), Qt::Key_Space);
    QVERIFY(!grelha->marcada(1));
    QVERIFY(grelha->marcada(3));
    QVERIFY(!grelha->marcada(0));
    // teclaPremida fires for every press, carrying the key code and the recordset row.
    QCOMPARE(teclas.count(), 2);
    QCOMPARE(teclas.at(0).at(0).toInt(), int(Qt::Key_Space));
    QCOMPARE(teclas.at(0).at(1).toInt(), 1);
}

void TstGridWidget::cliqueSoNaColunaCheckBoxMarca_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<bool>("muda");
    QTest::newRow("CheckBox") << u"CheckBox"_s << true;
    QTest::newRow("Nome") << u"Nome"_s << false;
    QTest::newRow("Tipo, não focável") << u"Tipo"_s << false;
    QTest::newRow("Total") << u"Total"_s << false;
}

// Only a click in the check-box column marks a row, but cliqueCelula fires for every column,
// unfocusable Tipo included, with the recordset row and the column key.
void TstGridWidget::cliqueSoNaColunaCheckBoxMarca()
{
    QFETCH(QString, coluna);
    QFETCH(bool, muda);
    auto grelha = grelhaUrbanos();
    // The cursor already sits in the check-box column: only where the click lands counts.
    grelha->setCelulaActual(0, 0);
    QSignalSpy cliques(grelha.get(), &DocumentGrid::cliqueCelula);
    clica(*grelha, celula(*grelha, 2, coluna));
    QCOMPARE(grelha->marcada(2), muda);
    QVERIFY(!grelha->marcada(0));
    QCOMPARE(cliques.count(), 1);
    QCOMPARE(cliques.at(0).at(0).toInt(), 2);
    QCOMPARE(cliques.at(0).at(1).toString(), coluna);
    // A second click toggles the check-box row back; in the other columns the row simply stays
    // unmarked.
    clica(*grelha, celula(*grelha, 2, coluna));
    QVERIFY(!grelha->marcada(2));
}

void TstGridWidget::setasSaltamColunasNaoFocaveisEOcultas()
{
    auto grelha = grelhaUrbanos();
    grelha->setCelulaActual(0, 0);
    VistaGrelha *vista = grelha->vista();
    // CheckBox, Sel, [Tipo, Número read-only unfocusable], Nome, Processo, PDF, Total, [Serie, Ano hidden].
    const QStringList esperadas = {u"Sel"_s, u"Nome"_s, u"Processo"_s, u"PDF"_s, u"Total"_s, u"Total"_s};
    for (const QString &chave : esperadas) {
        QTest::keyClick(vista, Qt::Key_Right);
        QCOMPARE(grelha->definicaoColuna(grelha->colunaActual()).chave, chave);
    }
    // Down keeps the current column and moves to the next row.
    QTest::keyClick(vista, Qt::Key_Down);
    QCOMPARE(grelha->linhaActual(), 1);
    QCOMPARE(grelha->colunaActual(), grelha->coluna(u"Total"_s));
    // From Total, three Lefts pass PDF and Processo and land on Nome; one more skips Tipo and
    // Número to reach Sel.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(vista, Qt::Key_Left);
    QCOMPARE(grelha->colunaActual(), grelha->coluna(u"Nome"_s));
    QTest::keyClick(vista, Qt::Key_Left);
    QCOMPARE(grelha->colunaActual(), grelha->coluna(u"Sel"_s));
}

void TstGridWidget::cliqueEmColunaNaoFocavelMantemColuna()
{
    auto grelha = grelhaUrbanos();
    grelha->setCelulaActual(0, grelha->coluna(u"PDF"_s));
    // Clicking an unfocusable cell moves the current row to 3 but leaves the column on PDF.
    clica(*grelha, celula(*grelha, 3, u"Número"_s));
    QCOMPARE(grelha->linhaActual(), 3);
    QCOMPARE(grelha->colunaActual(), grelha->coluna(u"PDF"_s));
}

void TstGridWidget::botaoDeCelula()
{
    auto grelha = grelhaUrbanos();
    QSignalSpy botoes(grelha.get(), &DocumentGrid::botaoCelula);
    grelha->setCelulaActual(1, grelha->coluna(u"PDF"_s));
    // Return on a button column emits botaoCelula with the recordset row and the column key.
    QTest::keyClick(grelha->vista(), Qt::Key_Return);
    QCOMPARE(botoes.count(), 1);
    QCOMPARE(botoes.at(0).at(0).toInt(), 1);
    QCOMPARE(botoes.at(0).at(1).toString(), u"PDF"_s);
    // Enter elsewhere presses nothing.
    grelha->setCelulaActual(1, grelha->coluna(u"Total"_s));
    QTest::keyClick(grelha->vista(), Qt::Key_Return);
    QCOMPARE(botoes.count(), 1);

    const QModelIndex pdf = celula(*grelha, 4, u"PDF"_s);
    const QRect r = grelha->vista()->visualRect(pdf);
    // The button sits at the cell's right edge: a click 3 pixels in from the left misses it, and
    // one 3 pixels in from the right presses it.
    clica(*grelha, pdf, QPoint(r.left() + 3, r.center().y()));
    QCOMPARE(botoes.count(), 1);
    clica(*grelha, pdf, QPoint(r.right() - 3, r.center().y()));
    QCOMPARE(botoes.count(), 2);
    QCOMPARE(botoes.at(1).at(0).toInt(), 4);
    // What the window writes back lands in the recordset.
    QVERIFY(grelha->setValor(4, grelha->coluna(u"PDF"_s), u"/tmp/doc.pdf"_s));
    // Screen column PDF is recordset field 5; setValor writes through to it.
    QCOMPARE(grelha->recordset().linha(4).at(5).toString(), u"/tmp/doc.pdf"_s);
}

void TstGridWidget::edicaoSoNasColunasEditaveis()
{
    auto grelha = grelhaUrbanos();
    VistaGrelha *vista = grelha->vista();
    grelha->setCelulaActual(2, grelha->coluna(u"Nome"_s));
    QTest::keyClick(vista, Qt::Key_F2);
    // Nome is read-only, so F2 opens no QLineEdit.
    QCOMPARE(vista->findChild<QLineEdit *>(), nullptr);
    grelha->setCelulaActual(2, grelha->coluna(u"Processo"_s));
    QTest::keyClick(vista, Qt::Key_F2);
    auto *editor = vista->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, u"P-12"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QTRY_COMPARE(grelha->recordset().linha(2).at(4).toString(), u"P-12"_s);
    QCOMPARE(grelha->texto(2, grelha->coluna(u"Processo"_s)), u"P-12"_s);
    // Read-only fields keep their values; the grid-wide switch turns all editing off.
    QCOMPARE(grelha->recordset().linha(2).at(3).toString(), u"Gama"_s);
    grelha->setEdicaoPermitida(false);
    QTest::keyClick(vista, Qt::Key_F2);
    // With editing switched off for the grid, either no editor exists or the old one is hidden.
    QVERIFY(!vista->findChild<QLineEdit *>() || !vista->findChild<QLineEdit *>()->isVisible());
}

void TstGridWidget::campoBooleanoLigado()
{
    auto grelha = grelhaUrbanos();
    const int sel = grelha->coluna(u"Sel"_s);
    // The boolean Sel field shows as a check state with empty display text; recordset row 2 has it
    // set.
    QCOMPARE(celula(*grelha, 2, u"Sel"_s).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(celula(*grelha, 2, u"Sel"_s).data().toString(), QString());
    grelha->setCelulaActual(0, sel);
    // In the Sel column, Space toggles recordset field 0 of the current row instead of the row
    // mark.
    QTest::keyClick(grelha->vista(), Qt::Key_Space);
    QCOMPARE(grelha->recordset().linha(0).at(0).toBool(), true);
    QTest::keyClick(grelha->vista(), Qt::Key_Space);
    QCOMPARE(grelha->recordset().linha(0).at(0).toBool(), false);
    // "Marcar todos" of the ProAlliance window: every data row's Sel inverted, twice = as before.
    for (int vez = 0; vez < 2; ++vez) {
        for (const int linha : grelha->linhasDados())
            grelha->setValor(linha, sel, !grelha->valor(linha, sel).toBool());
    }
    // Each pass inverts every row, so row 2 goes true, false, true and row 1 goes false, true,
    // false.
    QCOMPARE(grelha->recordset().linha(2).at(0).toBool(), true);
    QCOMPARE(grelha->recordset().linha(1).at(0).toBool(), false);
    // Read-only, the field ignores the key; the row's check state still follows it.
    grelha->setSoLeitura(sel, true);
    // With Sel read-only, the same key leaves field 0 false and marks row 0 instead.
    QTest::keyClick(grelha->vista(), Qt::Key_Space);
    QCOMPARE(grelha->recordset().linha(0).at(0).toBool(), false);
    QVERIFY(grelha->marcada(0));
}

void TstGridWidget::valorPedidoDaColunaCheckBox()
{
    auto grelha = grelhaUrbanos();
    QAbstractItemModel *modelo = grelha->modeloMostrado();
    // Ungrouped, the displayed rows match the recordset rows, so index(4, 0) is row 4's check-box
    // cell.
    grelha->setMarcada(4, true);
    QCOMPARE(modelo->index(4, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(modelo->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Once set, the callback decides the check state instead of the stored marks: row 3 shows
    // checked and row 4, marked above, shows unchecked.
    grelha->setValorCheckBox([](int linha) { return linha == 3; });
    QCOMPARE(modelo->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(modelo->index(4, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

void TstGridWidget::ligarDeNovoDescartaMarcas()
{
    auto grelha = grelhaUrbanos();
    // invertTodasMarcas flips every row, so two calls restore the unmarked state.
    grelha->invertTodasMarcas();
    QCOMPARE(grelha->marcada(0), true);
    grelha->invertTodasMarcas();
    QCOMPARE(grelha->marcada(0), false);
    grelha->setMarcada(1, true);
    // Binding again drops the marks and also the check-box column, leaving the 5 plain rows.
    grelha->bind(listaDocumentos());
    QVERIFY(!grelha->marcada(1));
    QCOMPARE(grelha->coluna(u"CheckBox"_s), -1);
    QCOMPARE(grelha->numeroLinhas(), 5);
}

void TstGridWidget::largarCabecalhoAgrupa()
{
    auto grelha = grelhaUrbanos();
    ZonaAgrupamento *zona = grelha->zonaAgrupamento();
    larga(zona, u"Tipo"_s);
    // Dropping a column key groups by it, hides the hint text and adds one chip.
    QCOMPARE(grelha->agrupamento(), QStringList{u"Tipo"_s});
    QVERIFY(!zona->avisoVisivel());
    QCOMPARE(zona->chips().size(), 1);
    larga(zona, u"Serie"_s);
    larga(zona, u"Tipo"_s);   // already there
    larga(zona, u"CheckBox"_s);   // not a field
    // A key already grouped and a column that is not a field are both ignored, so only Serie was
    // added.
    QCOMPARE(grelha->agrupamento(), (QStringList{u"Tipo"_s, u"Serie"_s}));
    QCOMPARE(zona->chips().size(), 2);
    // FA: A, B; GR: A.  5 data rows + 2 + 3 group rows; the walk yields each row once.
    QCOMPARE(grelha->numeroLinhas(), 10);
    QVERIFY(!grelha->eLinhaDados(0));
    QCOMPARE(grelha->linhaRecordset(0), -1);
    QVector<int> dados = grelha->linhasDados();
    // linhasDados follows the display order: Tipo FA holds recordset rows 0, 2 and 4 under its
    // series, then GR holds 1 and 3.
    QCOMPARE(dados, (QVector<int>{0, 2, 4, 1, 3}));
    int grupos = 0;
    for (int i = 0; i < grelha->numeroLinhas(); ++i)
        grupos += grelha->eLinhaDados(i) ? 0 : 1;
    QCOMPARE(grupos, 5);
    // Marks survive a grouping change; removing the chip ungroups.
    grelha->setMarcada(4, true);
    // Clicking the first chip removes Tipo from the grouping; row 4's mark survives the
    // regrouping.
    QTest::mouseClick(zona->chips().at(0), Qt::LeftButton);
    QCOMPARE(grelha->agrupamento(), QStringList{u"Serie"_s});
    QVERIFY(grelha->marcada(4));
    grelha->limpaAgrupamento();
    QVERIFY(zona->avisoVisivel());
    // Clearing the grouping shows the hint again and returns to recordset order.
    QCOMPARE(grelha->numeroLinhas(), 5);
    QCOMPARE(grelha->linhasDados(), (QVector<int>{0, 1, 2, 3, 4}));
}

void TstGridWidget::tecladoNasLinhasDeGrupo()
{
    auto grelha = grelhaUrbanos();
    grelha->agrupaPor(u"Tipo"_s);
    VistaGrelha *vista = grelha->vista();
    // Space on a data row ticks the recordset row behind it.
    grelha->setCelulaActual(3, 0);
    QTest::keyClick(vista, Qt::Key_Space);
    QVERIFY(grelha->marcada(3));
    // Ctrl+Up collapses the group and puts the cursor on it; space there ticks nothing.
    QTest::keyClick(vista, Qt::Key_Up, Qt::ControlModifier);
    // A group row has no recordset row, so linhaActual is -1 and Space there marks nothing.
    QCOMPARE(grelha->linhaActual(), -1);
    QVERIFY(!vista->isExpanded(vista->currentIndex().siblingAtColumn(0)));
    QTest::keyClick(vista, Qt::Key_Space);
    for (int linha = 0; linha < 5; ++linha)
        QCOMPARE(grelha->marcada(linha), linha == 3);
    // Collapsed rows are still rows of the grid.
    QCOMPARE(grelha->linhasDados().size(), 5);
    QTest::keyClick(vista, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(vista->isExpanded(vista->currentIndex().siblingAtColumn(0)));
    QTest::keyClick(vista, Qt::Key_Down);
    // After expanding, Down leaves the group row for its first data row, recordset row 1.
    QCOMPARE(grelha->linhaActual(), 1);
    // Ctrl+G groups by the current column.
    grelha->setCelulaActual(1, grelha->coluna(u"Processo"_s));
    // Ctrl+G appends the current column's key to the grouping and keeps the cursor on the same
    // recordset row.
    QTest::keyClick(vista, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(grelha->agrupamento(), (QStringList{u"Tipo"_s, u"Processo"_s}));
    QCOMPARE(grelha->linhaActual(), 1);
}

void TstGridWidget::modeloMostradoPassaNoVerificador()
{
    auto grelha = grelhaUrbanos();
    grelha->agrupaPor(u"Serie"_s);
    // The tester watches the grouped model while marks are inverted, a value is written and the
    // grid is painted, and reports any model rule broken as a test failure.
    QAbstractItemModelTester verifica(grelha->modeloMostrado(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
    grelha->invertTodasMarcas();
    grelha->setValor(0, grelha->coluna(u"PDF"_s), u"x"_s);
    QVERIFY(grelha->vista()->grab().width() > 0);
}

QTEST_MAIN(TstGridWidget)
#include "tst_grid_widget.moc"
