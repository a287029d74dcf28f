/*
 * Tests ModeloDocumentos, a flat model over a Recordset, and ModeloAgrupado, a tree that groups it
 * by a list of model columns. Qt's model tester watches both through binds, ticks and edits. Other
 * cases check pattern formatting under the Portuguese locale, and that liga discards ticks and the
 * CheckBox column. They also check that edits reach the recordset with typed conversion and
 * without moving its cursor, and how style rules are chosen. The grouping cases check that each
 * row is visited exactly once, that groups are ordered by value and that the tree follows changes
 * in the flat model.
 */
#include "FixturaGrelha.h"
#include "ModeloAgrupado.h"
#include "ModeloDocumentos.h"
#include "PapeisGrelha.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace qrx;
using namespace qrx::teste;
using namespace Qt::StringLiterals;

class TstGridModelos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    void modelosPassamNoVerificador_data();
    void modelosPassamNoVerificador();
    void formatosNumericos_data();
    void formatosNumericos();
    void ligarDescartaMarcas();
    void edicaoChegaAoRecordset_data();
    void edicaoChegaAoRecordset();
    void edicaoGuardaPosicaoDoRecordset();
    void regraDeEstilo_data();
    void regraDeEstilo();
    void agrupamentoPercorreCadaLinhaUmaVez_data();
    void agrupamentoPercorreCadaLinhaUmaVez();
    void agrupamentoOrdenaGruposPorValor();
    void agrupadoSegueAlteracoesDaFonte();
};

void TstGridModelos::modelosPassamNoVerificador_data()
{
    QTest::addColumn<bool>("checkBox");
    // The indexes are model columns, so they point one field further right once the CheckBox
    // column sits in front.
    QTest::addColumn<QVector<int>>("agrupamento");
    QTest::newRow("plano") << false << QVector<int>{};
    QTest::newRow("plano com CheckBox") << true << QVector<int>{};
    QTest::newRow("um nível") << false << QVector<int>{1};
    QTest::newRow("dois níveis com CheckBox") << true << QVector<int>{2, 8};
}

void TstGridModelos::modelosPassamNoVerificador()
{
    QFETCH(bool, checkBox);
    QFETCH(QVector<int>, agrupamento);
    ModeloDocumentos modelo;
    // The tester is attached before liga, so it also checks the reset that binding causes.
    QAbstractItemModelTester verificaPlano(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
    modelo.liga(listaDocumentos());
    if (checkBox)
        modelo.adicionaColunaCheckBox(505);
    modelo.setEdicaoPermitida(true);
    if (agrupamento.isEmpty()) {
        modelo.setMarcada(1, true);
        modelo.invertTodasMarcas();
        // PDF is column 5 on the plain list and column 6 once the CheckBox column is in front.
        QVERIFY(modelo.setData(modelo.index(0, checkBox ? 6 : 5), u"x.pdf"_s));
        return;
    }
    ModeloAgrupado agrupado(&modelo, agrupamento);
    QAbstractItemModelTester verifica(&agrupado, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Changes of the flat model reach the tree through its signals.
    modelo.invertTodasMarcas();
    QVERIFY(modelo.setData(modelo.index(3, checkBox ? 6 : 5), u"y.pdf"_s));
    // Re-binding after the tree exists checks that the tree survives the flat model's reset.
    modelo.liga(listaDocumentos());
    // numeroLinhas counts group header rows as well, so it must exceed the flat row count.
    QCOMPARE(agrupado.numeroLinhas() > modelo.rowCount(), true);
}

void TstGridModelos::formatosNumericos_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("esperado");
    const QString grupo = QLocale().groupSeparator();
    // The pattern's ',' and '.' become the locale's group and decimal separators: 1234.5 shows as
    // 1, group separator, 234,5.
    QTest::newRow("milhares") << u"###,###.##"_s << QVariant(1234.5) << (u"1"_s + grupo + u"234,5"_s);
    QTest::newRow("milhões") << u"###,###.##"_s << QVariant(1234567.891)
                             << (u"1"_s + grupo + u"234"_s + grupo + u"567,89"_s);
    QTest::newRow("negativo") << u"###,###.##"_s << QVariant(-12.25) << u"-12,25"_s;
    QTest::newRow("duas casas") << u"##0.00"_s << QVariant(3.14159) << u"3,14"_s;
    QTest::newRow("zero com casas") << u"##0.00"_s << QVariant(0.0) << u"0,00"_s;
    // 2,68 is expected even though the nearest double to 2.675 lies just below it.
    QTest::newRow("arredonda metade") << u"##0.00"_s << QVariant(2.675) << u"2,68"_s;
    // Integer patterns round: 12.6 becomes 13.
    QTest::newRow("inteiro") << u"#####"_s << QVariant(12.6) << u"13"_s;
    QTest::newRow("inteiro de int") << u"#####"_s << QVariant(42) << u"42"_s;
    // Numeric text is parsed with the locale and then formatted: "12,5" becomes 12,50, while "abc"
    // passes through unchanged.
    QTest::newRow("texto numérico") << u"##0.00"_s << QVariant(u"12,5"_s) << u"12,50"_s;
    QTest::newRow("texto não numérico") << u"##0.00"_s << QVariant(u"abc"_s) << u"abc"_s;
    QTest::newRow("nulo") << u"###,###.##"_s << nulo(QMetaType::Double) << QString();
    QTest::newRow("sem formato") << QString() << QVariant(12.5) << u"12,5"_s;
}

void TstGridModelos::formatosNumericos()
{
    QFETCH(QString, padrao);
    QFETCH(QVariant, valor);
    QFETCH(QString, esperado);
    ModeloDocumentos modelo;
    // The field takes the value's own type, so a text row makes a QString field and a null Double
    // makes a Double field.
    const QMetaType::Type tipo = valor.typeId() == QMetaType::QString ? QMetaType::QString
                                                                      : QMetaType::Type(valor.typeId());
    modelo.liga(criaRecordset({{u"Valor"_s, tipo}}, {{valor}}));
    modelo.alteraColuna(0, [&](ColunaGrelha &c) { c.formato = padrao; });
    // data() and texto() must render the same string.
    QCOMPARE(modelo.data(modelo.index(0, 0)).toString(), esperado);
    QCOMPARE(modelo.texto(0, 0), esperado);
}

void TstGridModelos::ligarDescartaMarcas()
{
    ModeloDocumentos modelo;
    modelo.liga(listaDocumentos());
    modelo.adicionaColunaCheckBox(505);
    modelo.setMarcada(2, true);
    QCOMPARE(modelo.data(modelo.index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    modelo.liga(listaDocumentos());
    QVERIFY(!modelo.marcada(2));
    // After re-binding, the CheckBox column is gone and only the nine recordset fields remain.
    QCOMPARE(modelo.colunaDaChave(u"CheckBox"_s), -1);
    QCOMPARE(modelo.columnCount(), 9);
}

void TstGridModelos::edicaoChegaAoRecordset_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("papel");
    QTest::addColumn<QVariant>("entrada");
    QTest::addColumn<bool>("aceite");
    QTest::addColumn<QVariant>("guardado");
    QTest::newRow("texto") << u"PDF"_s << int(Qt::EditRole) << QVariant(u"/tmp/a.pdf"_s) << true
                           << QVariant(u"/tmp/a.pdf"_s);
    QTest::newRow("número regional") << u"Total"_s << int(Qt::EditRole)
                                     << QVariant(u"1"_s + QLocale().groupSeparator() + u"234,5"_s)
                                     << true << QVariant(1234.5);
    QTest::newRow("número vazio é nulo") << u"Total"_s << int(Qt::EditRole) << QVariant(u""_s)
                                         << true << nulo(QMetaType::Double);
    // A refused edit leaves row 0's original Total of 1234.5 untouched.
    QTest::newRow("número inválido") << u"Total"_s << int(Qt::EditRole) << QVariant(u"doze"_s)
                                     << false << QVariant(1234.5);
    // An integer field refuses a fractional entry and keeps 3.
    QTest::newRow("inteiro com casas") << u"Número"_s << int(Qt::EditRole) << QVariant(u"3,5"_s)
                                       << false << QVariant(3);
    QTest::newRow("booleano por visto") << u"Sel"_s << int(Qt::CheckStateRole)
                                        << QVariant(int(Qt::Checked)) << true << QVariant(true);
    QTest::newRow("coluna só de leitura") << u"Nome"_s << int(Qt::EditRole) << QVariant(u"Z"_s)
                                          << false << QVariant(u"Beta"_s);
}

void TstGridModelos::edicaoChegaAoRecordset()
{
    QFETCH(QString, campo);
    QFETCH(int, papel);
    QFETCH(QVariant, entrada);
    QFETCH(bool, aceite);
    QFETCH(QVariant, guardado);
    ModeloDocumentos modelo;
    modelo.liga(listaDocumentos());
    modelo.setEdicaoPermitida(true);
    // Nome is made read-only, so its row expects the edit to be refused and "Beta" kept.
    modelo.alteraColuna(modelo.colunaDaChave(u"Nome"_s), [](ColunaGrelha &c) { c.soLeitura = true; });
    const int c = modelo.colunaDaChave(campo);
    QCOMPARE(modelo.setData(modelo.index(0, c), entrada, papel), aceite);
    // The model column is mapped to its recordset field through coluna(c).campo before reading row
    // 0.
    const QVariant lido = modelo.recordset().linha(0).at(modelo.coluna(c).campo);
    // Nullness is checked first, and values are compared only when a non-null value is expected.
    QCOMPARE(lido.isNull(), guardado.isNull());
    if (!guardado.isNull())
        QCOMPARE(lido, guardado);
}

void TstGridModelos::edicaoGuardaPosicaoDoRecordset()
{
    ModeloDocumentos modelo;
    Recordset rs = listaDocumentos();
    rs.move(3);
    modelo.liga(std::move(rs));
    modelo.setEdicaoPermitida(true);
    QVERIFY(modelo.setData(modelo.index(1, 5), u"b.pdf"_s));
    // Editing row 1 leaves the recordset cursor where it was put before liga, at 3.
    QCOMPARE(modelo.recordset().absolutePosition(), 3);
    // Moving to recordCount puts the cursor at EOF; the write must still work and leave it there.
    modelo.recordset().move(modelo.recordset().recordCount());
    QVERIFY(modelo.escreve(0, 5, u"c.pdf"_s));
    QVERIFY(modelo.recordset().eof());
    // A write by the window ignores the grid's edit switch.
    modelo.setEdicaoPermitida(false);
    QVERIFY(!modelo.setData(modelo.index(2, 5), u"d.pdf"_s));
    QVERIFY(modelo.escreve(2, 5, u"d.pdf"_s));
    // Column 5 is PDF in both the model and the recordset here, because there is no CheckBox
    // column.
    QCOMPARE(modelo.recordset().linha(2).at(5).toString(), u"d.pdf"_s);
}

void TstGridModelos::regraDeEstilo_data()
{
    QTest::addColumn<bool>("igual");
    QTest::addColumn<QVector<bool>>("vermelhas");
    // Processo: "", "P-7", Null, "P-9", "".
    QTest::newRow("Processo vazio") << true << QVector<bool>{true, false, true, false, true};
    QTest::newRow("Processo preenchido") << false << QVector<bool>{false, true, false, true, false};
}

void TstGridModelos::regraDeEstilo()
{
    QFETCH(bool, igual);
    QFETCH(QVector<bool>, vermelhas);
    ModeloDocumentos modelo;
    modelo.liga(listaDocumentos());
    EstiloCelula processo;
    processo.corTexto = QColor(255, 0, 0);
    modelo.defineEstilo(u"Processo"_s, processo);
    EstiloCelula normal;
    normal.fonte = QFont(u"Verdana"_s, 8);
    modelo.defineEstilo(u"Normal"_s, normal);
    modelo.adicionaRegra(igual ? RegraEstilo::campoIgual(u"Processo"_s, u"Processo"_s, QString())
                               : RegraEstilo::campoDiferente(u"Processo"_s, u"Processo"_s, QString()));
    for (int linha = 0; linha < vermelhas.size(); ++linha) {
        // Column 3 is Nome: the colour follows the row's style, not the Processo column.
        const QVariant cor = modelo.data(modelo.index(linha, 3), Qt::ForegroundRole);
        QCOMPARE(modelo.estiloDaLinha(linha), vermelhas[linha] ? u"Processo"_s : u"Normal"_s);
        QCOMPARE(cor.isValid(), vermelhas[linha]);
        if (vermelhas[linha])
            QCOMPARE(cor.value<QBrush>().color(), QColor(Qt::red));
        // The red rows keep the font of "Normal".
        QCOMPARE(modelo.data(modelo.index(linha, 3), Qt::FontRole).value<QFont>().family(), u"Verdana"_s);
    }
    // An edit that changes the field changes the row's style.
    modelo.setEdicaoPermitida(true);
    // Emptying row 1's "P-7" flips that row's rule result.
    QVERIFY(modelo.escreve(1, 4, QString()));
    QCOMPARE(modelo.estiloDaLinha(1), igual ? u"Processo"_s : u"Normal"_s);
}

void TstGridModelos::agrupamentoPercorreCadaLinhaUmaVez_data()
{
    QTest::addColumn<QVector<int>>("colunas");
    QTest::addColumn<int>("grupos");
    QTest::newRow("Tipo") << QVector<int>{1} << 2;
    // Tipo gives FA and GR. Within them, FA has Serie A and B and GR only A, so there are 2 + 3
    // headers.
    QTest::newRow("Tipo e Serie") << QVector<int>{1, 7} << 2 + 3;
    // Processo holds "", P-7, null, P-9 and "". Three groups means null and empty share one group.
    QTest::newRow("Processo com nulos") << QVector<int>{4} << 3;
    QTest::newRow("Número, um grupo por linha") << QVector<int>{2} << 5;
}

void TstGridModelos::agrupamentoPercorreCadaLinhaUmaVez()
{
    QFETCH(QVector<int>, colunas);
    QFETCH(int, grupos);
    ModeloDocumentos modelo;
    modelo.liga(listaDocumentos());
    ModeloAgrupado agrupado(&modelo, colunas);
    // The tree's flattened length is every data row plus one row per group header, at every level.
    QCOMPARE(agrupado.numeroLinhas(), modelo.rowCount() + grupos);
    QVector<int> vistas(modelo.rowCount(), 0);
    int gruposVistos = 0;
    for (int i = 0; i < agrupado.numeroLinhas(); ++i) {
        const QModelIndex indice = agrupado.indiceDaLinha(i);
        const int fonte = agrupado.linhaFonte(indice);
        // A row is a group exactly when linhaFonte is negative, and PapelLinhaRecordset reports
        // that same value.
        QCOMPARE(indice.data(PapelGrupo).toBool(), fonte < 0);
        QCOMPARE(indice.data(PapelLinhaRecordset).toInt(), fonte);
        if (fonte < 0) {
            ++gruposVistos;
            QVERIFY(agrupado.rowCount(indice) > 0);
            QVERIFY(!(agrupado.flags(indice) & Qt::ItemIsEditable));
            continue;
        }
        ++vistas[fonte];
        // indiceDaFonte must map the source row back to the same tree index.
        QCOMPARE(agrupado.indiceDaFonte(fonte, 0), indice);
        QCOMPARE(indice.data().toString(), modelo.texto(fonte, 0));
    }
    QCOMPARE(gruposVistos, grupos);
    // Each flat row must appear once and only once in the tree.
    QCOMPARE(vistas, QVector<int>(modelo.rowCount(), 1));
}

void TstGridModelos::agrupamentoOrdenaGruposPorValor()
{
    ModeloDocumentos modelo;
    // Numbers sort as numbers (2 before 10), texts as the locale orders them.
    modelo.liga(criaRecordset({{u"N"_s, QMetaType::Int}, {u"T"_s, QMetaType::QString}},
                              {{10, u"b"_s}, {2, u"a"_s}, {10, u"c"_s}, {2, u"b"_s}}));
    ModeloAgrupado porNumero(&modelo, {0});
    // Group text is field name, value and row count: two rows hold 2, so "N: 2 (2)" comes before
    // 10.
    QCOMPARE(porNumero.index(0, 0).data(PapelTextoGrupo).toString(), u"N: 2 (2)"_s);
    QCOMPARE(porNumero.index(1, 0).data(PapelTextoGrupo).toString(), u"N: 10 (2)"_s);
    // Inside a group the rows keep the recordset order.
    const QModelIndex dez = porNumero.index(1, 0);
    // In group 10, the rows keep their recordset order: 0, then 2.
    QCOMPARE(porNumero.linhaFonte(porNumero.index(0, 0, dez)), 0);
    QCOMPARE(porNumero.linhaFonte(porNumero.index(1, 0, dez)), 2);
    ModeloAgrupado porTexto(&modelo, {1});
    QCOMPARE(porTexto.rowCount(), 3);
    QCOMPARE(porTexto.index(0, 0).data(PapelTextoGrupo).toString(), u"T: a (1)"_s);
}

void TstGridModelos::agrupadoSegueAlteracoesDaFonte()
{
    ModeloDocumentos modelo;
    modelo.liga(listaDocumentos());
    modelo.adicionaColunaCheckBox(505);
    ModeloAgrupado agrupado(&modelo, {modelo.colunaDaChave(u"Tipo"_s)});
    QSignalSpy alteracoes(&agrupado, &QAbstractItemModel::dataChanged);
    modelo.setMarcada(3, true);
    // Ticking flat row 3 raises exactly one dataChanged on the tree, and its index maps back to
    // row 3.
    QCOMPARE(alteracoes.count(), 1);
    const QModelIndex alterado = alteracoes.at(0).at(0).value<QModelIndex>();
    QCOMPARE(agrupado.linhaFonte(alterado), 3);
    QCOMPARE(alterado.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // A tick through the tree reaches the flat model's row.
    QVERIFY(agrupado.setData(agrupado.indiceDaFonte(0, 0), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(modelo.marcada(0));
    // The top-level row 0 is a group header, so ticking it is refused.
    QVERIFY(!agrupado.setData(agrupado.index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
}

QTEST_MAIN(TstGridModelos)
#include "tst_grid_modelos.moc"
