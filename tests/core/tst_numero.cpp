/*
 * Checks, row by row, how the qrx number helpers turn numbers into text and back for a given
 * locale. textoNumero writes doubles, floats, integers and Currency. leNumero and eNumerico read
 * text. paraDouble and paraCurrency convert QVariant values and raise qrx errors, which numeroErro
 * returns as numbers. formataNumero and PadraoNumero apply format patterns, and
 * SimbolosForaWindows1252 lists the locale symbols outside that code page. Each _data slot fills a
 * QTest table that the slot of the same name reads through QFETCH, and initTestCase first makes
 * pt_PT the default locale, so every call without a locale uses comma decimals and no-break-space
 * groups.
 */
#include "AjudaTestes.h"
#include "Currency.h"
#include "FormatoNumero.h"
#include "QrxError.h"
#include "SimbolosRegiao.h"
#include "TextoNumero.h"
#include "Variante.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTest>
#include <QVariant>

#include <limits>

using qrx::Currency;
using qrx::testes::numeroErro;

namespace {

// pt_PT groups thousands with a no-break space.
const QString NB(QChar(0x00A0));

} // namespace

// QtTest runs each private slot as a test function, in declaration order. A slot named X_data
// feeds the rows of X.
class TesteNumero : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot. The rows and calls below that pass no QLocale depend on
    // this default being pt_PT.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("pt_PT"))); }

    // The rows expect at most 15 significant digits and no thousands grouping. Text switches to E
    // notation from 1E+15 upwards and below 0,0001, and uses at least a two-digit exponent. For
    // example, 0.1 + 0.2 is 0.30000000000000004 in binary, which rounds at 15 digits to 0,3.
    // Likewise 999999999999999.9 rounds to 1000000000000000 and so prints as 1E+15.
    void textoDouble_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("pt_PT 12.5") << "pt_PT" << 12.5 << "12,5";
        QTest::newRow("pt_PT 0.1+0.2") << "pt_PT" << 0.1 + 0.2 << "0,3";
        QTest::newRow("pt_PT negativo") << "pt_PT" << -3.25 << "-3,25";
        QTest::newRow("pt_PT inteiro") << "pt_PT" << 100.0 << "100";
        QTest::newRow("pt_PT sem agrupamento") << "pt_PT" << 1234567.5 << "1234567,5";
        QTest::newRow("pt_PT 15 digitos") << "pt_PT" << 123456789012345.0 << "123456789012345";
        QTest::newRow("pt_PT 1E+15") << "pt_PT" << 1e15 << "1E+15";
        QTest::newRow("pt_PT 1E+14 por extenso") << "pt_PT" << 1e14 << "100000000000000";
        QTest::newRow("pt_PT 15 digitos com decimais")
            << "pt_PT" << 12345678901.2345 << "12345678901,2345";
        QTest::newRow("pt_PT 16 digitos arredondam a 1E+15")
            << "pt_PT" << 999999999999999.9 << "1E+15";
        QTest::newRow("pt_PT 0.1+0.7 a 15 digitos") << "pt_PT" << 0.1 + 0.7 << "0,8";
        QTest::newRow("pt_PT 16 digitos") << "pt_PT" << 1234567890123456.0 << "1,23456789012346E+15";
        QTest::newRow("pt_PT 0.0001") << "pt_PT" << 0.0001 << "0,0001";
        QTest::newRow("pt_PT 1E-05") << "pt_PT" << 0.00001 << "1E-05";
        QTest::newRow("pt_PT 0.00011") << "pt_PT" << 0.00011 << "0,00011";
        QTest::newRow("pt_PT pouco abaixo de 0.0001") << "pt_PT" << 0.0000999 << "9,99E-05";
        QTest::newRow("pt_PT 1,5E-05") << "pt_PT" << 0.000015 << "1,5E-05";
        QTest::newRow("pt_PT expoente de 3 digitos") << "pt_PT" << 1e-100 << "1E-100";
        // Negative zero is written without a sign.
        QTest::newRow("pt_PT zero negativo") << "pt_PT" << -0.0 << "0";
        QTest::newRow("pt_PT um terco") << "pt_PT" << 1.0 / 3 << "0,333333333333333";
        // The fifteenth digit is rounded: 0.6666… ends in 667, while 1/3 ends in 333.
        QTest::newRow("pt_PT dois tercos") << "pt_PT" << 2.0 / 3 << "0,666666666666667";
        QTest::newRow("es_ES 12.5") << "es_ES" << 12.5 << "12,5";
        QTest::newRow("es_ES sem agrupamento") << "es_ES" << 1234567.5 << "1234567,5";
        QTest::newRow("en_US 12.5") << "en_US" << 12.5 << "12.5";
        QTest::newRow("en_US sem agrupamento") << "en_US" << 1234567.5 << "1234567.5";
        // The sign stays in front of the mantissa in E notation.
        QTest::newRow("en_US 1,5E-05") << "en_US" << -0.000015 << "-1.5E-05";
    }
    void textoDouble()
    {
        QFETCH(QString, locale);
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        // The locale comes from the row's name string, so each row may use a different locale from
        // the pt_PT default.
        QCOMPARE(qrx::textoNumero(valor, QLocale(locale)), esperado);
    }

    void textoOutrosTipos()
    {
        // A float is printed with 7 significant digits rather than 15. So 1/3 gives seven threes,
        // and 12345678 needs eight digits and goes to E notation with a two-digit exponent.
        QCOMPARE(qrx::textoNumero(12.5), QStringLiteral("12,5")); // default locale
        QCOMPARE(qrx::textoNumero(0.1f), QStringLiteral("0,1"));
        QCOMPARE(qrx::textoNumero(1.0f / 3), QStringLiteral("0,3333333"));
        QCOMPARE(qrx::textoNumero(12345678.0f), QStringLiteral("1,234568E+07"));
        // Currency is printed with at most four decimals and no trailing zeros. The extremes are
        // the qint64 limits divided by 10000, so -9223372036854775808 gives -922337203685477,5808.
        QCOMPARE(qrx::textoNumero(Currency(12.5)), QStringLiteral("12,5"));
        QCOMPARE(qrx::textoNumero(Currency(100)), QStringLiteral("100"));
        QCOMPARE(qrx::textoNumero(Currency()), QStringLiteral("0"));
        QCOMPARE(qrx::textoNumero(Currency(-0.0001)), QStringLiteral("-0,0001"));
        QCOMPARE(qrx::textoNumero(Currency(-12.05)), QStringLiteral("-12,05"));
        QCOMPARE(qrx::textoNumero(Currency(0.005)), QStringLiteral("0,005"));
        QCOMPARE(qrx::textoNumero(Currency::minimo()), QStringLiteral("-922337203685477,5808"));
        QCOMPARE(qrx::textoNumero(Currency::maximo()), QStringLiteral("922337203685477,5807"));
        QCOMPARE(qrx::textoNumero(Currency(12.5), QLocale(QStringLiteral("en_US"))), QStringLiteral("12.5"));
        // Integer types are printed in full, with no E notation and no grouping, even up to the
        // quint64 maximum.
        QCOMPARE(qrx::textoNumero(12), QStringLiteral("12"));
        QCOMPARE(qrx::textoNumero(qint16(-5)), QStringLiteral("-5"));
        QCOMPARE(qrx::textoNumero(std::numeric_limits<quint64>::max()),
                 QStringLiteral("18446744073709551615"));
    }

    // The valor column holds the expected value in C form, with a point and no groups, as textoC
    // gives it. In pt_PT both a comma and a point act as the decimal mark. Groups may be split by
    // a space or a no-break space, but each group after the first must have exactly three digits.
    // Mixing a point with a comma is refused, and es_ES and en_US accept only their own grouping.
    void leNumero_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numerico");
        QTest::addColumn<QString>("valor"); // C form
        QTest::newRow("pt_PT virgula") << "pt_PT" << "12,5" << true << "12.5";
        QTest::newRow("pt_PT brancos") << "pt_PT" << "  12,5 \t" << true << "12.5";
        QTest::newRow("pt_PT mais") << "pt_PT" << "+12,5" << true << "12.5";
        QTest::newRow("pt_PT menos") << "pt_PT" << "-12,5" << true << "-12.5";
        QTest::newRow("pt_PT grupo nbsp") << "pt_PT" << QStringLiteral("1\u00a0234,5") << true << "1234.5";
        QTest::newRow("pt_PT grupo espaco") << "pt_PT" << "1 234 567" << true << "1234567";
        QTest::newRow("pt_PT grupo errado") << "pt_PT" << "12 34" << false << "";
        QTest::newRow("pt_PT grupo curto") << "pt_PT" << "1 23" << false << "";
        QTest::newRow("pt_PT so decimais") << "pt_PT" << ",5" << true << "0.5";
        QTest::newRow("pt_PT virgula final") << "pt_PT" << "5," << true << "5";
        QTest::newRow("pt_PT ponto decimal") << "pt_PT" << "12.5" << true << "12.5";
        // Here the point is a decimal mark, so 1.234 reads as one and a bit, not as a thousand.
        QTest::newRow("pt_PT ponto nao agrupa") << "pt_PT" << "1.234" << true << "1.234";
        QTest::newRow("pt_PT ponto e virgula") << "pt_PT" << "1.234,5" << false << "";
        QTest::newRow("pt_PT expoente") << "pt_PT" << "1,5E3" << true << "1500";
        QTest::newRow("pt_PT expoente negativo") << "pt_PT" << "25e-2" << true << "0.25";
        QTest::newRow("pt_PT expoente incompleto") << "pt_PT" << "1E" << false << "";
        QTest::newRow("pt_PT letras") << "pt_PT" << "abc" << false << "";
        QTest::newRow("pt_PT numero e letra") << "pt_PT" << "12a" << false << "";
        QTest::newRow("pt_PT vazio") << "pt_PT" << "" << false << "";
        QTest::newRow("pt_PT so brancos") << "pt_PT" << "   " << false << "";
        QTest::newRow("pt_PT so sinal") << "pt_PT" << "-" << false << "";
        QTest::newRow("pt_PT so virgula") << "pt_PT" << "," << false << "";
        QTest::newRow("pt_PT duas virgulas") << "pt_PT" << "1,2,3" << false << "";
        QTest::newRow("pt_PT zeros") << "pt_PT" << "000,000" << true << "0";
        // An exponent far beyond what a double holds still reads as a number. Its C form comes
        // back with an exponent of 10000, so "-5E-999999999" gives "-5e-10000".
        QTest::newRow("pt_PT expoente enorme") << "pt_PT" << "1E999999999" << true << "1e10000";
        QTest::newRow("pt_PT expoente enorme negativo") << "pt_PT" << "-5E-999999999" << true << "-5e-10000";
        QTest::newRow("es_ES virgula") << "es_ES" << "12,5" << true << "12.5";
        QTest::newRow("es_ES grupos") << "es_ES" << "1.234,5" << true << "1234.5";
        QTest::newRow("es_ES 12.5 nao e numero") << "es_ES" << "12.5" << false << "";
        QTest::newRow("es_ES milhar") << "es_ES" << "1.234" << true << "1234";
        // In es_ES the point groups, so a group of four digits after it makes the text
        // non-numeric.
        QTest::newRow("es_ES grupo longo") << "es_ES" << "1.2345" << false << "";
        QTest::newRow("en_US ponto") << "en_US" << "12.5" << true << "12.5";
        QTest::newRow("en_US grupos") << "en_US" << "1,234,567.25" << true << "1234567.25";
        QTest::newRow("en_US 12,5 nao e numero") << "en_US" << "12,5" << false << "";
    }
    void leNumero()
    {
        QFETCH(QString, locale);
        QFETCH(QString, texto);
        QFETCH(bool, numerico);
        QFETCH(QString, valor);
        // leNumero returns an optional that is empty when the text is not a number.
        const auto lido = qrx::leNumero(texto, QLocale(locale));
        QCOMPARE(lido.has_value(), numerico);
        if (numerico)
            QCOMPARE(QString::fromLatin1(lido->textoC()), valor);
        // eNumerico on the same text wrapped in a QVariant must agree with leNumero for every row,
        // including the empty and blank ones.
        QCOMPARE(qrx::eNumerico(QVariant(texto), QLocale(locale)), numerico);
    }

    // A text such as "1E999999999" in a settings file or a text column reads as a number far
    // beyond any double or currency; its plain and formatted texts stay a few thousand
    // characters and read back as the same number.
    void numeroEnormeTemTextoCurto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("expoente enorme") << "1E999999999";
        QTest::newRow("expoente enorme negativo") << "-5E-999999999";
        // The mantissa has only decimals, and the exponent is a long run of digits with leading
        // zeros.
        QTest::newRow("so decimais e expoente enorme") << ",20030062000E0000000000800090001595";
        QTest::newRow("expoente no limite") << "7,5E+10000";
    }
    void numeroEnormeTemTextoCurto()
    {
        QFETCH(QString, texto);
        // No locale is passed, so the pt_PT default reads the comma in these rows.
        const auto lido = qrx::leNumero(texto);
        QVERIFY(lido);
        const QString escrito = qrx::textoNumero(*lido);
        // The failure message gives the actual length of the written text.
        QVERIFY2(escrito.size() < 10100, qPrintable(QString::number(escrito.size())));
        // Reading the written text back must give the very value that was read first. This is an
        // equality of the optionals, not a nearness.
        QCOMPARE(qrx::leNumero(escrito), lido);
        // The pattern groups thousands and forces two decimals. Even for these values the
        // formatted text must stay under 14000 characters.
        QVERIFY(qrx::formataNumero(*lido, QStringLiteral("#,##0.00")).size() < 14000);
    }

    // The numerico column is what eNumerico answers, and tipoNumerico is what eTipoNumerico
    // answers.
    void eNumericoVariantes_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("numerico");
        // Of a number type: what the grid sorts and exports as a number.
        QTest::addColumn<bool>("tipoNumerico");
        // An invalid QVariant counts as numeric, while a valid but null double and a null QString
        // do not.
        QTest::newRow("vazio") << QVariant() << true << false;
        QTest::newRow("nulo") << QVariant(QMetaType::fromType<double>()) << false << false;
        QTest::newRow("texto nulo") << QVariant(QMetaType::fromType<QString>()) << false << false;
        // A bool, a Currency, numeric text and numeric bytes all pass eNumerico, yet only plain
        // int and double count as a number type.
        QTest::newRow("booleano") << QVariant(true) << true << false;
        QTest::newRow("inteiro") << QVariant(12) << true << true;
        QTest::newRow("double") << QVariant(12.5) << true << true;
        QTest::newRow("currency") << QVariant::fromValue(Currency(1)) << true << false;
        QTest::newRow("texto numerico") << QVariant(QStringLiteral("12,5")) << true << false;
        QTest::newRow("texto vazio") << QVariant(QString()) << false << false;
        // Bytes are read as text, so "12,5" in a QByteArray is numeric under pt_PT.
        QTest::newRow("bytes numericos") << QVariant(QByteArray("12,5")) << true << false;
        QTest::newRow("data") << QVariant(QDate(2024, 3, 7)) << false << false;
        QTest::newRow("lista") << QVariant(QVariantList{1, 2}) << false << false;
    }
    void eNumericoVariantes()
    {
        QFETCH(QVariant, valor);
        QFETCH(bool, numerico);
        QCOMPARE(qrx::eNumerico(valor), numerico);
        QFETCH(bool, tipoNumerico);
        QCOMPARE(qrx::eTipoNumerico(valor), tipoNumerico);
    }

    // The erro column holds the qrx error code expected from paraDouble, with 0 meaning no error.
    // esperado is checked only when erro is 0.
    void paraDouble_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<qint32>("erro");
        QTest::newRow("texto") << QVariant(QStringLiteral("12,5")) << 12.5 << 0;
        QTest::newRow("vazio") << QVariant() << 0.0 << 0;
        // true converts to -1, not 1.
        QTest::newRow("verdadeiro") << QVariant(true) << -1.0 << 0;
        QTest::newRow("falso") << QVariant(false) << 0.0 << 0;
        QTest::newRow("inteiro") << QVariant(qlonglong(-7)) << -7.0 << 0;
        QTest::newRow("float") << QVariant(0.1f) << double(0.1f) << 0;
        QTest::newRow("currency") << QVariant::fromValue(Currency(2.5)) << 2.5 << 0;
        // Dates count days from 1899-12-30 as day zero, so 1900-01-01 is 2.0. The time of day is
        // the fraction: 18:00 on day zero is 0.75.
        QTest::newRow("data") << QVariant(QDate(1900, 1, 1)) << 2.0 << 0;
        QTest::newRow("hora do dia zero") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(18, 0))) << 0.75 << 0;
        // Before day zero the fraction moves away from zero. 06:00 on 1899-12-29 is day -1 plus a
        // quarter day, so the result is -1.25 and not -0.75.
        QTest::newRow("antes do dia zero") << QVariant(QDateTime(QDate(1899, 12, 29), QTime(6, 0))) << -1.25 << 0;
        QTest::newRow("nulo") << QVariant(QMetaType::fromType<int>()) << 0.0 << qrx::erros::UsoInvalidoNulo;
        QTest::newRow("letras") << QVariant(QStringLiteral("abc")) << 0.0 << qrx::erros::ValorInvalido;
        QTest::newRow("texto vazio") << QVariant(QString()) << 0.0 << qrx::erros::ValorInvalido;
        // A value too large for a double raises Overflow. A tiny one, as in the next rows, becomes
        // 0.0 with no error.
        QTest::newRow("fora do alcance") << QVariant(QStringLiteral("1E400")) << 0.0 << qrx::erros::Overflow;
        QTest::newRow("expoente enorme") << QVariant(QStringLiteral("1E999999999")) << 0.0 << qrx::erros::Overflow;
        QTest::newRow("expoente enorme negativo") << QVariant(QStringLiteral("1E-999999999")) << 0.0 << 0;
        QTest::newRow("lista") << QVariant(QVariantList{1}) << 0.0 << qrx::erros::ValorInvalido;
    }
    void paraDouble()
    {
        QFETCH(QVariant, valor);
        QFETCH(double, esperado);
        QFETCH(qint32, erro);
        double d = 0;
        // numeroErro runs the lambda and returns the number of the qrx error it raised, or 0 if
        // none. d is assigned only when no error occurs.
        QCOMPARE(numeroErro([&] { d = qrx::paraDouble(valor); }), erro);
        if (erro == 0)
            QCOMPARE(d, esperado);
    }

    // unidades is the raw qint64 that Currency keeps, in ten-thousandths: Currency(5) is 50000 and
    // Currency(1.5) is 15000.
    void paraCurrency_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<qint32>("erro");
        // 0.1 + 0.2 lands on 0.3 exactly, 3000 units, without the binary tail 0.30000000000000004.
        QTest::newRow("double sem ruido") << QVariant(0.1 + 0.2) << qint64(3000) << 0;
        // A float is converted through its 7-digit text "0,1", giving 1000 units rather than the
        // float's binary value.
        QTest::newRow("float pelo seu texto") << QVariant(0.1f) << qint64(1000) << 0;
        // 0,12345 is 1234.5 units. The half goes to the even neighbour, 1234, not to 1235.
        QTest::newRow("texto meio para par") << QVariant(QStringLiteral("0,12345")) << qint64(1234) << 0;
        QTest::newRow("inteiro") << QVariant(5) << qint64(50000) << 0;
        // As in paraDouble, true is minus one, here -10000 units.
        QTest::newRow("verdadeiro") << QVariant(true) << qint64(-10000) << 0;
        QTest::newRow("currency") << QVariant::fromValue(Currency(1.5)) << qint64(15000) << 0;
        QTest::newRow("vazio") << QVariant() << qint64(0) << 0;
        // The quint64 maximum is beyond the qint64 range of units, so Overflow is raised.
        QTest::newRow("sem sinal grande") << QVariant(std::numeric_limits<qulonglong>::max()) << qint64(0)
                                          << qrx::erros::Overflow;
        QTest::newRow("nulo") << QVariant(QMetaType::fromType<double>()) << qint64(0)
                              << qrx::erros::UsoInvalidoNulo;
        QTest::newRow("letras") << QVariant(QStringLiteral("x")) << qint64(0) << qrx::erros::ValorInvalido;
    }
    void paraCurrency()
    {
        QFETCH(QVariant, valor);
        QFETCH(qint64, unidades);
        QFETCH(qint32, erro);
        Currency c;
        // c keeps its default value when an error is raised, and unidades is then not checked.
        QCOMPARE(numeroErro([&] { c = qrx::paraCurrency(valor); }), erro);
        if (erro == 0)
            QCOMPARE(c.unidades(), unidades);
    }

    // The rows expect the following pattern rules. A 0 forces a digit, and a # drops a leading or
    // trailing zero, but a # placed before a forced 0 after the point still prints. A comma
    // between places groups by three with the locale's separator. The decimal mark is written even
    // when no decimals follow. Halves round away from zero. A value that rounds to zero loses its
    // sign.
    void formata_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        // Every row is also run with the value as Currency when it fits one exactly.
        auto pt = [](const char *padrao, const char *nome, double valor, const QString &esperado) {
            // The row name joins the pattern and a short label, and the locale is always pt_PT.
            QTest::addRow("pt_PT %s %s", padrao, nome) << "pt_PT" << QString::fromLatin1(padrao) << valor << esperado;
        };
        pt("#####0.#0", "50", 50, "50,00");
        pt("#####0.#0", "50.5", 50.5, "50,50");
        pt("#####0.#0", "50.05", 50.05, "50,05");
        pt("#####0.#0", "0", 0, "0,00");
        pt("#####0.#0", "1", 1, "1,00");
        pt("#####0.#0", "12.345", 12.345, "12,35");
        // 2.675 is slightly below that value in binary, yet the row expects 2,68. Rounding follows
        // the decimal value.
        pt("#####0.#0", "2.675", 2.675, "2,68");
        pt("#####0.#0", "grande", 1234567.891, "1234567,89");
        pt("#####0.#0", "negativo", -2.5, "-2,50");
        // -0.004 rounds to 0,00, which is printed without a minus sign.
        pt("#####0.#0", "zero negativo", -0.004, "0,00");
        pt("###,###.##", "milhoes", 1234567.891, "1" + NB + "234" + NB + "567,89");
        pt("###,###.##", "12.5", 12.5, "12,5");
        pt("###,###.##", "mil", 1000, "1" + NB + "000,");
        pt("###,###.##", "arredonda para mil", 999.999, "1" + NB + "000,");
        // With no forced places, zero prints as the decimal mark alone.
        pt("###,###.##", "0", 0, ",");
        pt("######0.00", "12.5", 12.5, "12,50");
        pt("######0.00", "0", 0, "0,00");
        pt("######0.00", "0.125", 0.125, "0,13");
        pt("######0.00", "-1.005", -1.005, "-1,01");
        pt("######0.00", "sem agrupamento", 1234567, "1234567,00");
        pt("######.##", "12.5", 12.5, "12,5");
        pt("######.##", "250.5", 250.5, "250,5");
        pt("######.##", "5", 5, "5,");
        pt("######.##", "0", 0, ",");
        pt("######.##", "0.25", 0.25, ",25");
        pt("########.00", "12.5", 12.5, "12,50");
        pt("########.00", "0.5", 0.5, ",50");
        pt("########.00", "0", 0, ",00");
        pt("########.00", "mais digitos", 123456789.125, "123456789,13");
        pt("##0.00", "2.5", 2.5, "2,50");
        pt("##0.00", "0", 0, "0,00");
        pt("##0.00", "1234.5", 1234.5, "1234,50");
        pt("#####", "12345", 12345, "12345");
        // With only # places, zero prints as an empty string.
        pt("#####", "0", 0, "");
        pt("#####", "12.5", 12.5, "13");
        pt("#####", "2.5", 2.5, "3");
        // Halves round away from zero, so -2.5 gives -3. paraCurrency instead rounds halves to
        // even.
        pt("#####", "-2.5", -2.5, "-3");
        pt("#####", "mais digitos", 123456, "123456");
        pt("######", "0", 0, "");
        pt("######", "5", 5, "5");
        pt("###", "45", 45, "45");
        pt("###", "0", 0, "");
        pt("###", "99.5", 99.5, "100");
        pt("###,###", "1234", 1234, "1" + NB + "234");
        pt("###,###", "999", 999, "999");
        pt("###,###", "0", 0, "");
        pt("###,###", "milhoes", 1234567, "1" + NB + "234" + NB + "567");
        pt("###,###,###,###", "mil milhoes", 1234567890, "1" + NB + "234" + NB + "567" + NB + "890");
        pt("###,###,###,###", "0", 0, "");
        pt("###,##0.00", "0", 0, "0,00");
        pt("###,##0.00", "0.5", 0.5, "0,50");
        pt("###,##0.00", "1234.5", 1234.5, "1" + NB + "234,50");
        pt("###,##0.00", "negativo", -1234.5, "-1" + NB + "234,50");
        pt("###,###,##0.00", "milhoes", 1234567.891, "1" + NB + "234" + NB + "567,89");
        pt("###,###,##0.00", "2", 2, "2,00");
        pt("####.00", "12.345", 12.345, "12,35");
        pt("####.00", "0", 0, ",00");
        pt("####.00", "1.995", 1.995, "2,00");
        pt("0.00", "2", 2048.0 / 1024, "2,00");
        pt("0.00", "0.005", 0.005, "0,01");
        pt("00", "5", 5, "05");
        pt("00", "45.5", 45.5, "46");
        pt("00", "100", 100, "100");
        pt("00", "0", 0, "00");
        pt("000", "5", 5, "005");
        pt("0000", "7", 7, "0007");
        // Forced places set a minimum width, not a maximum: 12345 keeps all five digits.
        pt("0000", "12345", 12345, "12345");
        // An empty pattern falls back to the textoNumero text, so 1e15 goes to E notation.
        pt("", "geral", 12.5, "12,5");
        pt("", "geral grande", 1e15, "1E+15");
        // Sections split by semicolons format positive, negative and zero values in turn. The
        // negative section supplies its own parentheses and drops the minus sign.
        pt("0.00;(0.00);\"zero\"", "positivo", 5, "5,00");
        pt("0.00;(0.00);\"zero\"", "negativo", -5, "(5,00)");
        pt("0.00;(0.00);\"zero\"", "zero", 0, "zero");
        // Empty second and third sections fall back to the first section, with a minus sign added
        // for negatives.
        pt("0;;", "negativo sem seccao", -5, "-5");
        pt("0;;", "zero sem seccao", 0, "0");
        pt("\"R$ \"0.00", "literal entre aspas", 12.5, "R$ 12,50");
        // A backslash makes the next character literal, and a quoted run is copied as written.
        pt("0 \\k\\g", "escapes", 12, "12 kg");
        // A literal between digit places splits the digits: 12345 fills "###-##" from the right as
        // 123-45.
        pt("#-##", "literal entre lugares", 12345, "123-45");
        // A percent sign multiplies by 100 before rounding, so 0.1234 with one decimal gives
        // 12,3%.
        pt("0%", "percentagem", 0.5, "50%");
        pt("0.0%", "percentagem decimal", 0.1234, "12,3%");
        // A comma at the end of the pattern divides by 1000, so 1234567 gives 1234.567, which
        // rounds to 1235 and is grouped as 1 235.
        pt("#,##0,", "milhares", 1234567, "1" + NB + "235");
        // Large values print all their digits when the pattern has a 0 place, with no E notation.
        pt("0", "muito grande", 1e20, "100000000000000000000");
        pt(".00", "sem lugares inteiros", 12.5, "12,50");
        // The same patterns under es_ES and en_US use those locales' decimal and group marks.
        QTest::newRow("es_ES ###,###.##") << "es_ES" << "###,###.##" << 1234567.891 << "1.234.567,89";
        QTest::newRow("es_ES ######0.00") << "es_ES" << "######0.00" << 12.5 << "12,50";
        QTest::newRow("es_ES #####0.#0") << "es_ES" << "#####0.#0" << 50.0 << "50,00";
        QTest::newRow("es_ES ######.##") << "es_ES" << "######.##" << 5.0 << "5,";
        QTest::newRow("en_US ###,###.##") << "en_US" << "###,###.##" << 1234567.891 << "1,234,567.89";
        QTest::newRow("en_US #.##") << "en_US" << "#.##" << 5.0 << "5.";
        QTest::newRow("en_US ######.00") << "en_US" << "######.00" << 0.5 << ".50";
        QTest::newRow("en_US #####0.#0") << "en_US" << "#####0.#0" << 50.0 << "50.00";
        QTest::newRow("en_US ###,##0.00") << "en_US" << "###,##0.00" << 0.0 << "0.00";
        QTest::newRow("en_US ###,###") << "en_US" << "###,###" << 1234.0 << "1,234";
    }
    void formata()
    {
        QFETCH(QString, locale);
        QFETCH(QString, padrao);
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        const QLocale l(locale);
        // formataNumero parses the pattern on each call, while PadraoNumero parses it once. Both
        // must give the same text.
        QCOMPARE(qrx::formataNumero(valor, padrao, l), esperado);
        // The pattern read once gives the same, used again.
        const qrx::PadraoNumero lido(padrao);
        QCOMPARE(lido.formata(valor, l), esperado);
        // The second call checks that formatting leaves no state behind in the parsed pattern.
        QCOMPARE(lido.formata(valor, l), esperado);
        // cabe is true only when the double survives the round trip through Currency exactly and
        // stays below 1e14. For example, 12.345 qualifies, while 1234567.891 does not, because its
        // fourth and further decimals are lost.
        const bool cabe = std::abs(valor) < 1e14 && Currency(valor).paraDouble() == valor;
        // Rows with an empty pattern are not rerun as Currency.
        if (cabe && !padrao.isEmpty())
            QCOMPARE(qrx::formataNumero(Currency(valor), padrao, l), esperado);
    }

    void formataUsaLocalePorOmissao()
    {
        QCOMPARE(qrx::formataNumero(12.5, QStringLiteral("######0.00")), QStringLiteral("12,50"));
    }

    void formataCurrencyEInteiros()
    {
        // A Currency holds 2,675 exactly, so it rounds to 2,68, as the double row does.
        QCOMPARE(qrx::formataNumero(Currency(2.675), QStringLiteral("0.00")), QStringLiteral("2,68"));
        // -0,005 rounds away from zero to -0,01, which is not zero and so keeps its sign.
        QCOMPARE(qrx::formataNumero(Currency(-0.005), QStringLiteral("0.00")), QStringLiteral("-0,01"));
        // Four forced decimals show the full Currency maximum with no rounding.
        QCOMPARE(qrx::formataNumero(Currency::maximo(), QStringLiteral("0.0000")),
                 QStringLiteral("922337203685477,5807"));
        // A null pattern writes the general textoNumero text.
        QCOMPARE(qrx::formataNumero(Currency(12.5), QString()), QStringLiteral("12,5"));
        QCOMPARE(qrx::formataNumero(5, QStringLiteral("000")), QStringLiteral("005"));
        // A qint64 goes through the pattern like a double, with grouping applied.
        QCOMPARE(qrx::formataNumero(qint64(-1234), QStringLiteral("###,###")), "-1" + NB + "234");
        // width 11 with 3 decimals: eleven optional places, the point, three forced ones
        QCOMPARE(qrx::formataNumero(12.5, QStringLiteral("###########.000")).replace(u',', u'.'),
                 QStringLiteral("12.500"));
    }

    // The locales whose numbers and dates a partner file (Windows-1252) can hold, and what
    // the others would turn into "?".
    void simbolosForaWindows1252_data()
    {
        // regiao is the locale name. fora lists the expected leading text of each entry that
        // SimbolosForaWindows1252 returns, in the same order.
        QTest::addColumn<QString>("regiao");
        QTest::addColumn<QStringList>("fora"); // the start of each symbol named
        // An empty list means every number and date symbol of that locale fits Windows-1252.
        const QStringList nenhum;
        QTest::newRow("pt_PT") << QStringLiteral("pt_PT") << nenhum;
        QTest::newRow("en_US") << QStringLiteral("en_US") << nenhum;
        QTest::newRow("de_CH, apostrophe groups") << QStringLiteral("de_CH") << nenhum;
        QTest::newRow("ru_RU, Cyrillic names only") << QStringLiteral("ru_RU") << nenhum;
        QTest::newRow("C") << QStringLiteral("C") << nenhum;
        // fa_IR has nine entries, covering its number symbols, digits, date and time. Only the
        // first is given with its character and code point.
        QTest::newRow("fa_IR") << QStringLiteral("fa_IR")
                               << QStringList{
                                      QStringLiteral("separador decimal \"\u066B\" (U+066B)"),
                                      QStringLiteral("separador de milhares"),
                                      QStringLiteral("sinal menos"),
                                      QStringLiteral("sinal mais"),
                                      QStringLiteral("percentagem"),
                                      QStringLiteral("expoente"),
                                      QStringLiteral("algarismos"),
                                      QStringLiteral("data"),
                                      QStringLiteral("hora")};
        // fr_FR groups with U+202F, which the code page lacks, while the plain no-break space of
        // pt_PT fits.
        QTest::newRow("fr_FR, narrow no-break space groups")
            << QStringLiteral("fr_FR")
            << QStringList{QStringLiteral("separador de milhares \"\u202F\" (U+202F)")};
        QTest::newRow("he_IL, direction mark in the sign")
            << QStringLiteral("he_IL")
            << QStringList{QStringLiteral("sinal menos"), QStringLiteral("sinal mais")};
    }

    void simbolosForaWindows1252()
    {
        QFETCH(QString, regiao);
        QFETCH(QStringList, fora);
        // The returned entries are Portuguese descriptions, so they are matched by prefix rather
        // than in full.
        const QStringList achados = qrx::SimbolosForaWindows1252(QLocale(regiao));
        // The counts must match before the entries are compared pairwise by index.
        QCOMPARE(achados.size(), fora.size());
        for (qsizetype i = 0; i < fora.size(); ++i)
            QVERIFY2(achados.at(i).startsWith(fora.at(i)), qPrintable(achados.join(u'|')));
    }
};

// Builds a main that runs the tests without a GUI application. The moc include provides the
// meta-object code that Q_OBJECT needs for a class declared in this source file.
QTEST_GUILESS_MAIN(TesteNumero)
#include "tst_numero.moc"
