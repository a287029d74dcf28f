/*
 * Tests the Zavuredida exporter, first through its static helpers for fiscal year and period,
 * customer code and decimal reading, then through whole extracts drawn from a BaseVendas test
 * database. The extract is turned into "type:value" strings by celula and linhas and compared cell
 * by cell with rows built by linha and esperado. The failure cases run ExtraccaoIntervalo with a
 * recorded interaction and a fixed clock. They check that one critical message names each
 * unreadable value and that the output folder stays empty. folhaDoExtracto writes the workbook and
 * reads it back with two readers, comparing against comoFolha's form of the expected rows.
 */
#include "BaseVendas.h"
#include "ExtraccaoIntervalo.h"
#include "InteraccaoGravada.h"
#include "LeitorFolha.h"
#include "QrxError.h"
#include "Relogio.h"
#include "SeccoesExportacao.h"
#include "Zavuredida.h"

#include <QDir>
#include <QTest>

using namespace qrx;
using namespace qrx::testes;
using namespace Qt::StringLiterals;

namespace {

// A value of the extract as "type:value": s text, i integer, d double (shortest form); ""
// for a null.
QString celula(const QVariant &v)
{
    // Null is tested before the type, so a null value of any type gives "" rather than, say,
    // "d:0"; esperado uses QString() for such cells.
    if (v.isNull())
        return {};
    // Int and LongLong share the "i:" prefix, so an expected integer matches whichever of the two
    // widths the Recordset holds.
    switch (v.typeId()) {
    case QMetaType::QString: return u"s:" + v.toString();
    case QMetaType::Int:
    case QMetaType::LongLong: return u"i:" + v.toString();
    case QMetaType::Double:
        // The shortest round-trip form makes 0.3 print as "0.3" and 23.0 as "23", matching the
        // literals in esperado.
        return u"d:" + QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    // Any other type keeps its type name after "?", so it can never equal an expected "s:", "i:"
    // or "d:" cell and the mismatch shows which type came back.
    default: return u"?" + QString::fromLatin1(v.typeName()) + u':' + v.toString();
    }
}

// Renders every record in index order through celula, so the whole Recordset can be checked
// against esperado in one QCOMPARE.
QVector<QStringList> linhas(const Recordset &rs)
{
    QVector<QStringList> todas;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList linha;
        for (const QVariant &v : rs.linha(i))
            linha.append(celula(v));
        todas.append(linha);
    }
    return todas;
}

// The forty columns of one line: the values that vary, the constant ones filled in.
QStringList linha(const QString &calday, const QString &fiscper, const QString &nivel,
                  const QString &artigo, const QString &cliente, const QString &quantidade,
                  const QString &valor, const QString &extra, const QString &custo,
                  const QString &tipo, const QString &numero, const QString &ano,
                  const QString &iva)
{
    // The eight "i:0" cells sit between valor and extra; the parts hold 7 + 6 + 8 + 8 + 11 = 40
    // cells, the forty columns that extracto checks.
    const QStringList zeros(8, u"i:0"_s);
    // An empty nivel blanks all six hierarchy cells, while any non-empty nivel fills them with
    // fixed codes and is never written itself. quantidade appears twice, each time followed by
    // "s:TO".
    return QStringList{calday, u"s:PT10"_s, u"s:01"_s, u"s:PT"_s, fiscper, u"s:K6"_s, u"i:2025"_s}
    + QStringList{nivel.isEmpty() ? QString() : u"s:MARCA"_s,
                  nivel.isEmpty() ? QString() : u"s:N1"_s,
                  nivel.isEmpty() ? QString() : u"s:N2"_s,
                  nivel.isEmpty() ? QString() : u"s:N3"_s,
                  nivel.isEmpty() ? QString() : u"s:N4"_s,
                  nivel.isEmpty() ? QString() : u"s:B"_s}
    + QStringList{artigo, cliente, quantidade, u"s:TO"_s, quantidade, u"s:TO"_s, u"s:EUR"_s, valor}
    + zeros + QStringList{extra, u"i:0"_s, u"i:0"_s, custo, u"i:0"_s, u"i:0"_s,
                          tipo,  u"s:1"_s, numero,   ano,   iva};
}

// The four rows BaseVendas's default data must yield over July 2024 to June 2025, in this order;
// only the FISCPER cells depend on the period form, so they are parameters.
QVector<QStringList> esperado(const QString &fiscperJulho, const QString &fiscperJunho)
{
    return {
        linha(u"s:20240701"_s, fiscperJulho, u"x"_s, u"s:A1"_s, u"s:0007PT"_s, u"d:0.3"_s,
              u"d:30.75"_s, u"d:12.5"_s, u"d:7.5"_s, u"s:FT"_s, u"i:1"_s, u"i:2024"_s, u"d:23"_s),
        // CL07 empty: no cost, 0.
        linha(u"s:20240701"_s, fiscperJulho, u"x"_s, u"s:A2"_s, u"s:0007PT"_s, u"d:2.469134"_s,
              u"d:19.9"_s, u"d:12.5"_s, u"d:0"_s, u"s:FT"_s, u"i:1"_s, u"i:2024"_s, u"d:23"_s),
        // No CLART row: no hierarchy, no quantity.
        linha(u"s:20240701"_s, fiscperJulho, QString(), u"s:A3"_s, u"s:0007PT"_s, QString(),
              u"d:4.5"_s, u"d:12.5"_s, u"d:0"_s, u"s:FT"_s, u"i:1"_s, u"i:2024"_s, u"d:6"_s),
        // The credit note on the last day at 23:59:59: quantity and value negative, cost not.
        linha(u"s:20250630"_s, fiscperJunho, u"x"_s, u"s:A1"_s, u"s:2345PT"_s, u"d:-0.1"_s,
              u"d:-10"_s, u"d:0"_s, u"d:2.5"_s, u"s:NC"_s, u"i:5"_s, u"i:2025"_s, u"d:23"_s),
    };
}

// The extract's cells as a workbook gives them back: every number as the sheet writes it.
QVector<QStringList> comoFolha(const QVector<QStringList> &extracto)
{
    // folha starts with one empty row so first() exists; it becomes the heading row, each column
    // name as text.
    QVector<QStringList> folha{{}};
    for (const QString &nome : Zavuredida::nomesColunas())
        folha.first().append(u"s:" + nome);
    for (const QStringList &l : extracto) {
        QStringList linhaFolha;
        for (const QString &c : l)
            linhaFolha.append(c.startsWith(u"i:") || c.startsWith(u"d:") ? u"n:" + c.mid(2) : c);
        folha.append(linhaFolha);
    }
    return folha;
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data fills a table that the slot of the
// same name reads with QFETCH, once per row.
class TstZavuredida : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodoFiscal_data();
    void periodoFiscal();
    void cliente_data();
    void cliente();
    void leDecimal_data();
    void leDecimal();
    void extracto_data();
    void extracto();
    void valorIlegivelNomeadoNadaExtraido_data();
    void valorIlegivelNomeadoNadaExtraido();
    void definicaoFiscperDesconhecida();
    void intervaloSemLinhas();
    void folhaDoExtracto();
};

// The rows make the fiscal year run July to June and take the year it ends in: 1 July 2024 is
// period 1 of 2025, and 1 January 2025 is period 7.
void TstZavuredida::periodoFiscal_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<int>("anoFiscal");
    QTest::addColumn<QString>("armazem");
    QTest::addColumn<QString>("legado");
    // The old form has six characters for periods 1 to 9 and seven for 10 to 12, and the
    // calendar year where FISCYEAR has the fiscal year.
    QTest::newRow("julho, período 1") << QDate(2024, 7, 1) << 2025 << u"2025001"_s << u"202401"_s;
    // Period 6 in the legacy form keeps the calendar year 2024, while period 7 in January already
    // reads 2025.
    QTest::newRow("dezembro, período 6")
        << QDate(2024, 12, 31) << 2025 << u"2025006"_s << u"202406"_s;
    QTest::newRow("janeiro, período 7") << QDate(2025, 1, 1) << 2025 << u"2025007"_s << u"202507"_s;
    // From period 10 on, the two forms give the same seven-character string.
    QTest::newRow("abril, período 10")
        << QDate(2025, 4, 15) << 2025 << u"2025010"_s << u"2025010"_s;
    QTest::newRow("junho, período 12")
        << QDate(2025, 6, 30) << 2025 << u"2025012"_s << u"2025012"_s;
}

void TstZavuredida::periodoFiscal()
{
    QFETCH(QDate, data);
    QFETCH(int, anoFiscal);
    QFETCH(QString, armazem);
    QFETCH(QString, legado);
    // The fiscal year and both period forms are all checked from the same date.
    QCOMPARE(Zavuredida::anoFiscal(data), anoFiscal);
    QCOMPARE(Zavuredida::periodoFiscal(data, Zavuredida::FormaPeriodo::Armazem), armazem);
    QCOMPARE(Zavuredida::periodoFiscal(data, Zavuredida::FormaPeriodo::Legado), legado);
}

void TstZavuredida::cliente_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    // Short codes are left-padded with zeros to four characters and suffixed "PT". Longer codes
    // keep their last four, so "12345" gives "2345PT", the customer of the credit-note row in
    // esperado.
    QTest::newRow("um algarismo") << u"7"_s << u"0007PT"_s;
    QTest::newRow("quatro") << u"1001"_s << u"1001PT"_s;
    QTest::newRow("cinco: os últimos quatro") << u"12345"_s << u"2345PT"_s;
}

void TstZavuredida::cliente()
{
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    QCOMPARE(Zavuredida::cliente(codigo), esperado);
}

void TstZavuredida::leDecimal_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("digitos");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("esperado"); // C form; "" when it cannot be read
    // "0,1" and "12.5" both read, so either a comma or a point is taken as the decimal separator.
    QTest::newRow("vírgula") << u"0,1"_s << 19 << 6 << u"0.1"_s;
    QTest::newRow("ponto") << u"12.5"_s << 19 << 6 << u"12.5"_s;
    QTest::newRow("espaços à volta") << u" 2,5 "_s << 18 << 4 << u"2.5"_s;
    QTest::newRow("negativo") << u"-0,5"_s << 18 << 4 << u"-0.5"_s;
    // The value is rounded to casas places: 0.1234565 to six places gives 0.123457.
    QTest::newRow("arredonda às casas") << u"0,1234565"_s << 19 << 6 << u"0.123457"_s;
    QTest::newRow("vazio") << u""_s << 19 << 6 << QString();
    QTest::newRow("letras") << u"abc"_s << 19 << 6 << QString();
    // Thousands separators, exponents, letters and empty text yield no value at all rather than a
    // partial one.
    QTest::newRow("milhares e decimais") << u"1.234,5"_s << 19 << 6 << QString();
    QTest::newRow("expoente") << u"1e3"_s << 19 << 6 << QString();
    // With 19 digits and 6 decimal places, 13 are left for the integer part: the 13-digit
    // 1234567890123 reads, the 14-digit 12345678901234 does not.
    QTest::newRow("parte inteira grande demais") << u"12345678901234,5"_s << 19 << 6 << QString();
    QTest::newRow("parte inteira no limite")
        << u"1234567890123,5"_s << 19 << 6 << u"1234567890123.5"_s;
}

void TstZavuredida::leDecimal()
{
    QFETCH(QString, texto);
    QFETCH(int, digitos);
    QFETCH(int, casas);
    QFETCH(QString, esperado);
    const std::optional<NumeroDecimal> lido = Zavuredida::leDecimal(texto, digitos, casas);
    // A failed read compares as the null QString and a successful one by its C-form text, so an
    // input of "0,1" shows as "0.1".
    QCOMPARE(lido ? QString::fromStdString(lido->textoC()) : QString(), esperado);
}

void TstZavuredida::extracto_data()
{
    QTest::addColumn<QString>("fiscper");
    QTest::addColumn<QString>("julho");
    QTest::addColumn<QString>("junho");
    // A null FISCPER value falls back to the warehouse form.
    QTest::newRow("forma do armazém (por omissão)")
        << QString() << u"s:2025001"_s << u"s:2025012"_s;
    // The legacy form changes July's period to "202401", but June's stays "2025012" because both
    // forms agree for period 12.
    QTest::newRow("Legado") << u"Legado"_s << u"s:202401"_s << u"s:2025012"_s;
}

void TstZavuredida::extracto()
{
    QFETCH(QString, fiscper);
    QFETCH(QString, julho);
    QFETCH(QString, junho);
    BaseVendas base;
    // The configuration is written before setFicheiroConfiguracao and GetRs, so the FISCPER value
    // is in place when the extract is built.
    GravaZavuredida({fiscper}, base.configuracao());
    const auto bd = base.liga();
    Zavuredida exportador;
    exportador.setFicheiroConfiguracao(base.configuracao());
    // The range covers the whole fiscal year; the credit note at 23:59:59 on its last day must
    // still be inside it.
    const Recordset rs = exportador.GetRs(*bd, QDate(2024, 7, 1), QDate(2025, 6, 30));

    QStringList nomes;
    for (int i = 0; i < rs.fieldCount(); ++i)
        nomes.append(rs.field(i).nome);
    QCOMPARE(nomes, Zavuredida::nomesColunas());
    QCOMPARE(nomes.size(), 40);
    // Two columns share the name G_AVVTRA, so the names are compared as an ordered list, and this
    // count guards the duplicate.
    QCOMPARE(nomes.count(u"G_AVVTRA"_s), 2);
    QCOMPARE(linhas(rs), esperado(julho, junho));
}

void TstZavuredida::valorIlegivelNomeadoNadaExtraido_data()
{
    QTest::addColumn<QStringList>("dados");
    QTest::addColumn<QStringList>("nomeados");
    // All rows share one document header and its lines. The second and third arguments of artigo
    // land in CLART.CL07 and CL08, as the expected messages show.
    const QString documento =
        BaseVendas::cabecalho(u"FT"_s, 50, 2025, u"2025-02-03 09:00:00"_s, u"'7', 1, 1, 2, 1"_s);
    const QString linhaB1 = BaseVendas::linha(u"FT"_s, 50, 2025, u"1, 1, 'B1', 1, 1, 23"_s);
    const QString linhaB2 = BaseVendas::linha(u"FT"_s, 50, 2025, u"2, 1, 'B2', 1, 1, 23"_s);
    QTest::newRow("CL08 com letras")
        << QStringList{BaseVendas::artigo(u"B1"_s, u"'1'"_s, u"'abc'"_s), documento, linhaB1}
        << QStringList{u"\"B1\""_s, u"CLART.CL08 = \"abc\""_s};
    QTest::newRow("CL08 vazio") << QStringList{BaseVendas::artigo(u"B1"_s, u"'1'"_s, u"''"_s),
                                               documento, linhaB1}
                                << QStringList{u"\"B1\""_s, u"CLART.CL08 = \"\""_s};
    QTest::newRow("CL07 não vazio e ilegível")
        << QStringList{BaseVendas::artigo(u"B1"_s, u"'1,2,3'"_s, u"'1'"_s), documento, linhaB1}
        << QStringList{u"\"B1\""_s, u"CLART.CL07 = \"1,2,3\""_s};
    // With two unreadable articles, the message gives their count and names each with its field
    // and value.
    QTest::newRow("dois artigos") << QStringList{BaseVendas::artigo(u"B1"_s, u"'1'"_s, u"'x'"_s),
                                                 BaseVendas::artigo(u"B2"_s, u"'y'"_s, u"'1'"_s),
                                                 documento, linhaB1, linhaB2}
                                  << QStringList{u"Há 2 artigos"_s,
                                                 u"\"B1\" (CLART.CL08 = \"x\")"_s,
                                                 u"\"B2\" (CLART.CL07 = \"y\")"_s};
    // An unreadable CLDOCGC.CL01 date is named with its document: type, number, series and year.
    QTest::newRow("CL01 do documento")
        << QStringList{documento, linhaB1,
                       u"INSERT INTO CLDOCGC (ANO, TIPODOC, SERIE, NDOC, CL01) VALUES (2025, 'FT', 1, 50, '05-03-2025')"_s}
        << QStringList{u"documento FT n.º 50, série 1, ano 2025"_s, u"CLDOCGC.CL01"_s,
                       u"\"05-03-2025\""_s};
}

void TstZavuredida::valorIlegivelNomeadoNadaExtraido()
{
    QFETCH(QStringList, dados);
    QFETCH(QStringList, nomeados);
    BaseVendas base(dados);
    const auto bd = base.liga();
    Zavuredida exportador;
    exportador.setFicheiroConfiguracao(base.configuracao());
    InteraccaoGravada pessoa;
    RelogioFixo relogio(QDateTime(QDate(2025, 7, 1), QTime(9, 0)));
    ExtraccaoIntervalo extraccao(*bd, exportador, pessoa, relogio);
    // extrai returns no Recordset when a value cannot be read, and the whole failure must be told
    // in exactly one message.
    QVERIFY(!extraccao.extrai(QDate(2024, 7, 1), QDate(2025, 6, 30)));
    QCOMPARE(pessoa.mensagens.size(), 1);
    const QString texto = pessoa.mensagens.first().texto;
    for (const QString &nomeado : nomeados)
        QVERIFY2(texto.contains(nomeado), qPrintable(texto));
    QVERIFY2(texto.contains(u"nada foi exportado"_s, Qt::CaseInsensitive), qPrintable(texto));
    QCOMPARE(pessoa.mensagens.first().icone, Interaccao::Icone::Critico);
    // Hidden files are listed too, so any partial or temporary file left in the output folder
    // fails the test.
    QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TstZavuredida::definicaoFiscperDesconhecida()
{
    BaseVendas base;
    // "Legacy" is not an accepted FISCPER form ("Legado" is). GetRs must throw a QrxError whose
    // description names the key, the section and the rejected value in quotes.
    GravaZavuredida({u"Legacy"_s}, base.configuracao());
    const auto bd = base.liga();
    Zavuredida exportador;
    exportador.setFicheiroConfiguracao(base.configuracao());
    try {
        exportador.GetRs(*bd, QDate(2024, 7, 1), QDate(2025, 6, 30));
        QFAIL("GetRs should raise");
    } catch (const QrxError &erro) {
        QVERIFY2(erro.descricao().contains(u"chave FISCPER da secção Zavuredida"_s),
                 qPrintable(erro.descricao()));
        QVERIFY2(erro.descricao().contains(u"\"Legacy\""_s), qPrintable(erro.descricao()));
    }
}

void TstZavuredida::intervaloSemLinhas()
{
    BaseVendas base;
    const auto bd = base.liga();
    Zavuredida exportador;
    exportador.setFicheiroConfiguracao(base.configuracao());
    // The default data has no sales in August 2024, so that range returns zero records without
    // raising.
    QCOMPARE(exportador.GetRs(*bd, QDate(2024, 8, 1), QDate(2024, 8, 31)).recordCount(), 0);
    // A first day after the last is said, not answered with an empty list.
    InteraccaoGravada pessoa;
    RelogioFixo relogio(QDateTime(QDate(2025, 7, 1), QTime(9, 0)));
    // The first date in the message is shown as 30/06/2025.
    QVERIFY(!ExtraccaoIntervalo(*bd, exportador, pessoa, relogio)
                 .extrai(QDate(2025, 6, 30), QDate(2024, 7, 1)));
    QCOMPARE(pessoa.mensagens.size(), 1);
    QVERIFY(pessoa.mensagens.first().texto.contains(u"30/06/2025"_s));
}

// The workbook of the extract, read back cell by cell by two readers that share nothing with
// its writer.
void TstZavuredida::folhaDoExtracto()
{
    BaseVendas base;
    const auto bd = base.liga();
    Zavuredida exportador;
    exportador.setFicheiroConfiguracao(base.configuracao());
    InteraccaoGravada pessoa;
    RelogioFixo relogio(QDateTime(QDate(2025, 7, 1), QTime(9, 0)));
    ExtraccaoIntervalo extraccao(*bd, exportador, pessoa, relogio);
    // exporta writes the Recordset that extrai returned, so the two calls come in that order.
    const std::optional<Recordset> rs = extraccao.extrai(QDate(2024, 7, 1), QDate(2025, 6, 30));
    QVERIFY(rs);
    const std::optional<QString> caminho = extraccao.exporta(*rs);
    QVERIFY(caminho);
    // The file name comes from the fixed clock's date, 1 July 2025 giving exp_20250701.xlsx, in
    // base.saida(); no other file may be there.
    QCOMPARE(*caminho, QDir(base.saida()).filePath(u"exp_20250701.xlsx"_s));
    QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"exp_20250701.xlsx"_s});
    QCOMPARE(pessoa.mensagens.size(), 1);
    // A successful export tells the person exactly once, with an information icon.
    QCOMPARE(pessoa.mensagens.first().texto, u"Exportação concluida !"_s);
    QCOMPARE(pessoa.mensagens.first().icone, Interaccao::Icone::Informacao);

    const QVector<QStringList> folha = comoFolha(esperado(u"s:2025001"_s, u"s:2025012"_s));
    const FolhaLida nossa = leFolha(*caminho);
    QCOMPARE(nossa.erro, QString());
    QCOMPARE(nossa.folhas.size(), 1);
    // A pane frozen at A2 keeps the heading row in view; both readers must see it.
    QCOMPARE(nossa.painel, u"A2"_s);
    QCOMPARE(nossa.linhas, folha);
    const FolhaLida outra = leFolhaOpenpyxl(*caminho);
    QCOMPARE(outra.erro, QString());
    QCOMPARE(outra.painel, u"A2"_s);
    QCOMPARE(outra.linhas, folha);
}

// QTEST_MAIN supplies main, which runs every private slot. The moc include is needed because this
// .cpp declares the Q_OBJECT class.
QTEST_MAIN(TstZavuredida)
#include "tst_zavuredida.moc"
