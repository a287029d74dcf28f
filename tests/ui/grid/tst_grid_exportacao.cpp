/*
 * Exports a DocumentGrid to an xlsx workbook and reads it back with testes::leFolha. The first
 * test sets up a grid with a CheckBox column, a numeric format, a hidden column and grouping. It
 * expects only the shown data columns, rows in group order, typed cells, the pane at A2 and no
 * stray files. The second expects a path in a missing folder to raise QrxError and leave no file.
 */
#include "DocumentGrid.h"
#include "FixturaGrelha.h"
#include "LeitorFolha.h"
#include "QrxError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;
using namespace qrx::teste;
using namespace Qt::StringLiterals;

class TstGridExportacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }
    void exportaLinhasEColunasMostradas();
    void pastaInexistenteLevantaErroSemFicheiro();
};

void TstGridExportacao::exportaLinhasEColunasMostradas()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    DocumentGrid grelha;
    grelha.bind(criaRecordset({{u"CALDAY"_s, QMetaType::QString},
                               {u"0CUSTOMER"_s, QMetaType::QString},
                               {u"G_AVVPXB"_s, QMetaType::Double},
                               {u"Sel"_s, QMetaType::Bool},
                               {u"Ano"_s, QMetaType::Int}},
                              {{u"20240105"_s, u"0007PT"_s, -12.5, true, 2024},
                               {u"20240106"_s, u"A<&>\"B\" Ç€"_s, nulo(QMetaType::Double), false, 2024},
                               {u"20240107"_s, u"0012PT"_s, 1234567.25, false, 2023}}));
    // The expected headings have no column for it, so the CheckBox column is expected to stay out
    // of the sheet.
    grelha.adicionaColunaCheckBox();
    // The display format does not reach the sheet: cells hold the raw numbers, such as -12.5 and
    // 1234567.25.
    grelha.setFormato(grelha.coluna(u"G_AVVPXB"_s), u"###,###.##"_s);
    // The hidden Ano column is expected to be absent from every row.
    grelha.setOculta(grelha.coluna(u"Ano"_s), true);
    grelha.agrupaPor(u"0CUSTOMER"_s);
    const QString caminho = pasta.filePath(u"exp_20240131.xlsx"_s);
    grelha.exportaFolha(caminho);

    const testes::FolhaLida folha = testes::leFolha(caminho);
    QCOMPARE(folha.erro, QString());
    // Headings, then the data rows in display order (groups sorted: 0007PT, 0012PT, A<&>...).
    const QVector<QStringList> esperado = {
        {u"s:CALDAY"_s, u"s:0CUSTOMER"_s, u"s:G_AVVPXB"_s, u"s:Sel"_s},
        {u"s:20240105"_s, u"s:0007PT"_s, u"n:-12.5"_s, u"b:1"_s},
        {u"s:20240107"_s, u"s:0012PT"_s, u"n:1234567.25"_s, u"b:0"_s},
        {u"s:20240106"_s, u"s:A<&>\"B\" Ç€"_s, QString(), u"b:0"_s},
    };
    QCOMPARE(folha.linhas, esperado);
    // The pane is expected at A2, right below the heading row.
    QCOMPARE(folha.painel, u"A2"_s);
    // Only the workbook: nothing of its writing is left behind.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"exp_20240131.xlsx"_s});
}

void TstGridExportacao::pastaInexistenteLevantaErroSemFicheiro()
{
    QTemporaryDir pasta;
    DocumentGrid grelha;
    grelha.bind(listaDocumentos());
    // The folders nao/existe are never created inside the temporary directory.
    const QString caminho = pasta.filePath(u"nao/existe/exp.xlsx"_s);
    try {
        grelha.exportaFolha(caminho);
        QFAIL("exportaFolha should raise");
    } catch (const QrxError &erro) {
        QCOMPARE(erro.numero(), erros::FicheiroInacessivel);
        QVERIFY(!erro.descricao().isEmpty());
    }
    // A failed export must not leave a file behind.
    QVERIFY(!QFile::exists(caminho));
}

QTEST_MAIN(TstGridExportacao)
#include "tst_grid_exportacao.moc"
