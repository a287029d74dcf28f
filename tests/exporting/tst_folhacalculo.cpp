/*
 * Tests FolhaCalculo::escreve by writing small Recordsets, built with the recordset helper, into
 * temporary folders and reading each workbook back with leFolha and leFolhaOpenpyxl. The cases
 * cover how each value type is stored and formatted, and columns and rows chosen in a given order
 * under new headings. They also cover the sheet layout, numbers under a decimal-comma C locale,
 * failures that must leave the folder as it was, and replacing an existing file. Each case creates
 * its own QTemporaryDir, so cases share no files.
 */
#include "Currency.h"
#include "FolhaCalculo.h"
#include "LeitorFolha.h"
#include "NumeroDecimal.h"
#include "QrxError.h"
#include "Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

using namespace qrx;
using namespace qrx::testes;
using namespace Qt::StringLiterals;

namespace {

// Fields are appended before open, and each row then goes through addNew, setValue by position and
// update, so each value list follows field order.
Recordset recordset(const QList<QPair<QString, QMetaType::Type>> &campos,
                    const QList<QVariantList> &linhas)
{
    Recordset rs;
    for (const auto &[nome, tipo] : campos)
        rs.appendField(nome, tipo);
    rs.open();
    for (const QVariantList &linha : linhas) {
        rs.addNew();
        for (int i = 0; i < linha.size(); ++i)
            rs.setValue(i, linha.at(i));
        rs.update();
    }
    return rs;
}

QStringList ficheirosDe(const QString &pasta)
{
    // Hidden and system entries are listed as well, so a leftover temporary file would show up in
    // the comparisons.
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// The one spreadsheet writer, read back by a reader of our own (minizip and the XML of the
// parts) and by openpyxl, which shares nothing with the writer.
class TstFolhaCalculo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void celula_data();
    void celula();
    void colunasELinhasEscolhidasNaOrdemDada();
    void disposicao();
    void numerosSobDefinicoesRegionaisPortuguesas();
    void falha_data();
    void falha();
    void substituiFicheiroExistente();
};

void TstFolhaCalculo::celula_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("lido"); // our reader
    QTest::addColumn<QString>("openpyxl");
    QTest::addColumn<QString>("formato"); // number format of the cell's style

    // 40000 characters, more than the 32767 a cell holds.
    const QString longo(40000, u'x');
    // Text that looks like a number or formula must stay text: the leading zeros survive and
    // "=1+1" is not evaluated.
    QTest::newRow("código com zeros à esquerda")
        << QVariant(u"0007PT"_s) << u"s:0007PT"_s << u"s:0007PT"_s << QString();
    QTest::newRow("código só de algarismos")
        << QVariant(u"01"_s) << u"s:01"_s << u"s:01"_s << QString();
    QTest::newRow("texto que parece fórmula")
        << QVariant(u"=1+1"_s) << u"s:=1+1"_s << u"s:=1+1"_s << QString();
    QTest::newRow("acentos e símbolos")
        << QVariant(u"A<&>\"B\" Ç€"_s) << u"s:A<&>\"B\" Ç€"_s << u"s:A<&>\"B\" Ç€"_s << QString();
    QTest::newRow("inteiro") << QVariant(2025) << u"n:2025"_s << u"n:2025"_s << QString();
    QTest::newRow("inteiro longo") << QVariant(qlonglong(123456789012)) << u"n:123456789012"_s
                                   << u"n:123456789012"_s << QString();
    QTest::newRow("decimal negativo")
        << QVariant(-12.5) << u"n:-12.5"_s << u"n:-12.5"_s << QString();
    QTest::newRow("decimais") << QVariant(0.30864) << u"n:0.30864"_s << u"n:0.30864"_s << QString();
    QTest::newRow("moeda") << QVariant::fromValue(
        Currency::deDecimal(*NumeroDecimal::deTextoC("12.3456")))
                           << u"n:12.3456"_s << u"n:12.3456"_s << QString();
    QTest::newRow("verdadeiro") << QVariant(true) << u"b:1"_s << u"b:1"_s << QString();
    QTest::newRow("falso") << QVariant(false) << u"b:0"_s << u"b:0"_s << QString();
    QTest::newRow("número nulo") << QVariant(QMetaType(QMetaType::Double)) << QString() << QString()
                                 << QString();
    QTest::newRow("texto nulo") << QVariant(QMetaType(QMetaType::QString)) << QString() << QString()
                                << QString();
    QTest::newRow("vazio") << QVariant() << QString() << QString() << QString();
    // A date is stored as the serial number 45504 with a dd/mm/yyyy style; our reader returns the
    // number and the style, openpyxl a datetime.
    QTest::newRow("data") << QVariant(QDate(2024, 7, 31)) << u"n:45504"_s
                          << u"d:2024-07-31T00:00:00"_s << u"dd/mm/yyyy"_s;
    // The time is a fraction of the day: 23:59:59 is 86399/86400 ≈ 0.99998842592, added to 45504.
    QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2024, 7, 31), QTime(23, 59, 59)))
                                 << u"n:45504.99998842592"_s << u"d:2024-07-31T23:59:59"_s
                                 << u"dd/mm/yyyy hh:mm:ss"_s;
    // NaN has no number form in a cell, so it comes back as the text "nan".
    QTest::newRow("sem valor decimal")
        << QVariant(std::nan("")) << u"s:nan"_s << u"s:nan"_s << QString();
    // Our reader returns the control character as is, while openpyxl shows it as "_x0001_".
    QTest::newRow("carácter de controlo")
        << QVariant(u"a\u0001b"_s) << u"s:a\u0001b"_s << u"s:a_x0001_b"_s << QString();
    // A cell holds 32767 characters: a longer text is cut there, not refused.
    QTest::newRow("texto mais longo que uma célula")
        << QVariant(longo) << QString(u"s:" + longo.left(32767))
        << QString(u"s:" + longo.left(32767)) << QString();
}

void TstFolhaCalculo::celula()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, lido);
    QFETCH(QString, openpyxl);
    QFETCH(QString, formato);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"celula.xlsx"_s);
    // An invalid QVariant has no type id, so its column is declared as a string.
    const QMetaType::Type tipo =
        valor.isValid() ? QMetaType::Type(valor.typeId()) : QMetaType::QString;
    // A second column keeps the row when the value leaves its cell empty.
    const Recordset rs =
        recordset({{u"Valor"_s, tipo}, {u"Fim"_s, QMetaType::QString}}, {{valor, u"x"_s}});
    // With only a path and a Recordset, escreve writes every column and row under the field names
    // as headings, as the comparison below expects.
    FolhaCalculo::escreve(caminho, rs);

    const FolhaLida nossa = leFolha(caminho);
    QCOMPARE(nossa.erro, QString());
    QCOMPARE(nossa.linhas, (QVector<QStringList>{{u"s:Valor"_s, u"s:Fim"_s}, {lido, u"s:x"_s}}));
    // Only A2, the value's cell, is checked for a number format, which is empty for every case
    // except dates.
    QCOMPARE(nossa.estilos.value(u"A2"_s), formato);

    const FolhaLida outra = leFolhaOpenpyxl(caminho);
    QCOMPARE(outra.erro, QString());
    QCOMPARE(outra.linhas,
             (QVector<QStringList>{{u"s:Valor"_s, u"s:Fim"_s}, {openpyxl, u"s:x"_s}}));
}

void TstFolhaCalculo::colunasELinhasEscolhidasNaOrdemDada()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"escolha.xlsx"_s);
    const Recordset rs = recordset(
        {{u"A"_s, QMetaType::QString}, {u"B"_s, QMetaType::Int}, {u"C"_s, QMetaType::QString}},
        {{u"a0"_s, 0, u"c0"_s}, {u"a1"_s, 1, u"c1"_s}, {u"a2"_s, 2, u"c2"_s}});
    // Columns are given as (index, heading) pairs and rows as indices, each in the order wanted:
    // column 2 then 1 under new headings, row 2 then row 0. Column 0 and row 1 are left out.
    FolhaCalculo::escreve(caminho, rs, {{2, u"Terceira"_s}, {1, u"Segunda"_s}}, {2, 0});
    const QVector<QStringList> esperado{
        {u"s:Terceira"_s, u"s:Segunda"_s}, {u"s:c2"_s, u"n:2"_s}, {u"s:c0"_s, u"n:0"_s}};
    QCOMPARE(leFolha(caminho).linhas, esperado);
    QCOMPARE(leFolhaOpenpyxl(caminho).linhas, esperado);
}

void TstFolhaCalculo::disposicao()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"disposicao.xlsx"_s);
    const Recordset rs =
        recordset({{u"X"_s, QMetaType::QString},
                   {u"Nome comprido de coluna"_s, QMetaType::Double},
                   {u"Texto"_s, QMetaType::QString}},
                  {{u"a"_s, 1.5, QString(30, u'm')}, {u"b"_s, -1234567.25, QString(300, u'm')}});
    // Column 0 holds one-character values under a one-character heading, and column 2 holds texts
    // of 30 and 300 characters.
    FolhaCalculo::escreve(caminho, rs);
    const FolhaLida nossa = leFolha(caminho);
    QCOMPARE(nossa.folhas, QStringList{u"Folha1"_s});
    QCOMPARE(nossa.painel, u"A2"_s); // the headings stay in view
    QCOMPARE(nossa.linhas.size(), 3);
    QCOMPARE(nossa.larguras.size(), 3);
    // Wide enough for the longest value or heading, within a limit.
    QVERIFY2(nossa.larguras.at(0) >= 8 && nossa.larguras.at(0) < 12,
             qPrintable(QString::number(nossa.larguras.at(0))));
    // The heading "Nome comprido de coluna" has 23 characters, so its column is at least 23 wide
    // even though its numbers are shorter.
    QVERIFY(nossa.larguras.at(1) >= 23);
    // The 300-character text is held to between 60 and 62, so widths stop at a limit.
    QVERIFY(nossa.larguras.at(2) >= 60 && nossa.larguras.at(2) < 62);
    const FolhaLida outra = leFolhaOpenpyxl(caminho);
    QCOMPARE(outra.folhas, QStringList{u"Folha1"_s});
    QCOMPARE(outra.painel, u"A2"_s);
}

// The library prints numbers with the C library: under a regional setting with a decimal
// comma it would write "0,5" into the sheet.
void TstFolhaCalculo::numerosSobDefinicoesRegionaisPortuguesas()
{
    // setlocale's returned pointer can be overwritten by the next call, so the current setting is
    // copied into a std::string to be restored later.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pt_PT.UTF-8"))
        QSKIP("pt_PT.UTF-8 is not installed (scripts/install-deps generates it)");
    char texto[16];
    // texto records what printf formatting gives under the new setting; it is checked only after
    // the setting is restored.
    std::snprintf(texto, sizeof texto, "%.1f", 0.5);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"regional.xlsx"_s);
    const Recordset rs = recordset({{u"Q"_s, QMetaType::Double}}, {{0.5}, {-1234.125}});
    // The exception is caught and only recorded, so the locale is restored before any QCOMPARE or
    // QVERIFY can end the test early.
    bool escrito = false;
    try {
        FolhaCalculo::escreve(caminho, rs);
        escrito = true;
    } catch (...) {
    }
    std::setlocale(LC_ALL, antes.c_str());
    QCOMPARE(QByteArray(texto), QByteArray("0,5")); // the setting is the one that shows the fault
    QVERIFY(escrito);
    // Both numbers must come back with a decimal point, as "n:0.5" and "n:-1234.125".
    const QVector<QStringList> esperado{{u"s:Q"_s}, {u"n:0.5"_s}, {u"n:-1234.125"_s}};
    QCOMPARE(leFolha(caminho).linhas, esperado);
    QCOMPARE(leFolhaOpenpyxl(caminho).linhas, esperado);
}

void TstFolhaCalculo::falha_data()
{
    QTest::addColumn<QString>("nome"); // relative to the temporary folder
    QTest::addColumn<int>("linhas");   // rows asked for (all of the one row)
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("nomeado"); // in the description

    // A missing folder and a path that is a folder raise FicheiroInacessivel; asking for more rows
    // than MaximoLinhas raises Overflow, whose description names 1048575.
    QTest::newRow("pasta inexistente")
        << u"nao/existe/exp.xlsx"_s << 1 << int(erros::FicheiroInacessivel) << u"não existe"_s;
    QTest::newRow("o caminho é uma pasta")
        << u"pasta.xlsx"_s << 1 << int(erros::FicheiroInacessivel) << u"pasta"_s;
    QTest::newRow("mais linhas do que uma folha leva")
        << u"existente.xlsx"_s << FolhaCalculo::MaximoLinhas + 1 << int(erros::Overflow)
        << u"1048575"_s;
}

void TstFolhaCalculo::falha()
{
    QFETCH(QString, nome);
    QFETCH(int, linhas);
    QFETCH(int, numero);
    QFETCH(QString, nomeado);
    QTemporaryDir pasta;
    // The folder pasta.xlsx and the file existente.xlsx exist before the snapshot antes, so the
    // final check compares against them.
    QDir(pasta.path()).mkdir(u"pasta.xlsx"_s);
    QFile existente(pasta.filePath(u"existente.xlsx"_s));
    QVERIFY(existente.open(QIODevice::WriteOnly));
    existente.write("o que lá estava");
    existente.close();
    const QStringList antes = ficheirosDe(pasta.path());

    const Recordset rs = recordset({{u"A"_s, QMetaType::Int}}, {{1}});
    try {
        // QVector<int>(linhas, 0) asks for row 0 linhas times, so in the overflow case the limit
        // counts rows asked for, not rows in the Recordset.
        FolhaCalculo::escreve(pasta.filePath(nome), rs, {{0, u"A"_s}}, QVector<int>(linhas, 0));
        QFAIL("escreve should raise");
    } catch (const QrxError &erro) {
        QCOMPARE(erro.numero(), numero);
        QVERIFY2(erro.descricao().contains(nomeado), qPrintable(erro.descricao()));
        // The description must also name the target's file name, e.g. "exp.xlsx" for
        // "nao/existe/exp.xlsx".
        QVERIFY2(erro.descricao().contains(QFileInfo(nome).fileName()),
                 qPrintable(erro.descricao()));
    }
    // Nothing new and nothing half written; what was there stays.
    QCOMPARE(ficheirosDe(pasta.path()), antes);
    // existente.xlsx must keep its old bytes in every case, including the overflow case, where it
    // is the target.
    QVERIFY(existente.open(QIODevice::ReadOnly));
    QCOMPARE(existente.readAll(), QByteArray("o que lá estava"));
}

void TstFolhaCalculo::substituiFicheiroExistente()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"exp_20240731.xlsx"_s);
    QFile antigo(caminho);
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    // The old file is 100000 bytes and not a workbook, so the file must be fully replaced for it
    // to read back as one.
    antigo.write(QByteArray(100000, 'z'));
    antigo.close();
    FolhaCalculo::escreve(caminho, recordset({{u"A"_s, QMetaType::QString}}, {{u"novo"_s}}));
    QCOMPARE(leFolha(caminho).linhas, (QVector<QStringList>{{u"s:A"_s}, {u"s:novo"_s}}));
    // Only the replaced file remains, with no copy or temporary file beside it.
    QCOMPARE(ficheirosDe(pasta.path()), QStringList{u"exp_20240731.xlsx"_s});
}

QTEST_MAIN(TstFolhaCalculo)
#include "tst_folhacalculo.moc"
