/*
 * Converts numbers to text with the locale's decimal point, and reads such text back. Doubles and
 * floats are rounded to 15 or 7 significant digits through NumeroDecimal. They are written plainly
 * when their order lies from -4 to the precision minus one, and with an exponent otherwise.
 * Currency is written from its count of ten-thousandths, while integers ignore the locale.
 * leNumero accepts either the locale's signs and separators or ASCII ones. It rebuilds the number
 * as C-locale text and passes it to NumeroDecimal::deTextoC.
 */
#include "TextoNumero.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qrx {

namespace {

QString semExpoente(const NumeroDecimal &valor, const QLocale &locale)
{
    if (valor.eZero())
        return QStringLiteral("0");
    const std::string inteiros = valor.digitosInteiros();
    QString texto = valor.negativo() ? QStringLiteral("-") : QString();
    // An empty string of integer digits still gets a 0 before the separator.
    texto += inteiros.empty() ? QStringLiteral("0") : QString::fromLatin1(inteiros);
    if (valor.expoente() < 0)
        texto += locale.decimalPoint()
            + QString::fromLatin1(valor.digitosDecimais(-valor.expoente()));
    return texto;
}

// 1,5E-05 and 1E+15: one digit before the separator, a signed exponent of at least two digits.
QString comExpoente(const NumeroDecimal &valor, const QLocale &locale)
{
    const std::string &digitos = valor.digitos();
    QString texto = valor.negativo() ? QStringLiteral("-") : QString();
    texto += QLatin1Char(digitos.front());
    if (digitos.size() > 1)
        texto += locale.decimalPoint() + QString::fromLatin1(digitos.substr(1));
    const int ordem = valor.ordem();
    texto += ordem < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    // The exponent is padded to two digits: order 5 gives "E+05", and order 123 gives "E+123".
    texto += QStringLiteral("%1").arg(std::abs(ordem), 2, 10, QLatin1Char('0'));
    return texto;
}

QString textoVirgulaFlutuante(const std::optional<NumeroDecimal> &valor, int precisao,
                              double original, const QLocale &locale)
{
    if (!valor)
        return locale.toString(original); // NaN and infinities: no form of the platform
    if (valor->eZero())
        return QStringLiteral("0"); // negative zero included
    const int ordem = valor->ordem();
    // At precision 15, order 15 (1e15) takes the exponent form, order -4 (0.0001) is written
    // plainly, and 0.00001 becomes "1E-05".
    if (ordem < -4 || ordem >= precisao)
        return comExpoente(*valor, locale);
    return semExpoente(*valor, locale);
}

bool eDigitoAscii(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool eSeparadorEspaco(QChar c)
{
    return c == QChar(0x0020) || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Reads the text from `i`: true when `alvo` stands there (and moves past it).
bool consome(QStringView texto, qsizetype &i, QStringView alvo)
{
    // An empty target never matches, so an empty locale sign consumes nothing.
    if (alvo.isEmpty() || !texto.mid(i).startsWith(alvo))
        return false;
    i += alvo.size();
    return true;
}

} // namespace

QString textoNumero(double valor, const QLocale &locale)
{
    // When the shortest text that reads back as the double has at most 15 significant digits,
    // it is the double to 15 digits: written straight, without the general path's digit strings.
    if (valor != 0 && std::fabs(valor) >= 1e-4 && std::fabs(valor) < 1e15) {
        char texto[48];
        // Fixed format with no precision gives the shortest digits that read back as the same
        // double.
        const auto r = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
        if (r.ec == std::errc()) {
            int significativos = 0;
            int zeros = 0; // zeros after a significant digit, significant only if one follows
            for (const char *p = texto; p < r.ptr; ++p) {
                if (*p < '0' || *p > '9')
                    continue;
                if (*p == '0') {
                    zeros += significativos > 0;
                    continue;
                }
                // Zeros held in zeros count only once a nonzero digit follows. For "1200.50": 1
                // and 2 count 2, the next two zeros are held, 5 makes the count 5, and the final 0
                // is never counted.
                significativos += zeros + 1;
                zeros = 0;
            }
            // More than 15 significant digits fall through to the general path, which rounds to
            // 15.
            if (significativos <= 15) {
                QString numero;
                numero.reserve(r.ptr - texto + 2);
                for (const char *p = texto; p < r.ptr; ++p) {
                    if (*p == '.')
                        numero += locale.decimalPoint();
                    else
                        numero += QLatin1Char(*p);
                }
                return numero;
            }
        }
    }
    // Zero, values outside the fast range, NaN and infinities all go through the general path.
    return textoVirgulaFlutuante(NumeroDecimal::deDouble(valor, 15), 15, valor, locale);
}

QString textoNumero(float valor, const QLocale &locale)
{
    return textoVirgulaFlutuante(NumeroDecimal::deDouble(double(valor), 7), 7, double(valor),
                                 locale);
}

QString textoNumero(const Currency &valor, const QLocale &locale)
{
    // Straight from the units: the integer part, then the decimals without trailing zeros.
    const qint64 unidades = valor.unidades();
    // The absolute value is formed in unsigned arithmetic, so the most negative qint64 does not
    // overflow.
    const quint64 absoluto = unidades < 0 ? quint64(0) - quint64(unidades) : quint64(unidades);
    char digitos[24];
    char *fim = digitos;
    if (unidades < 0)
        *fim++ = '-';
    fim = std::to_chars(fim, digitos + sizeof digitos, absoluto / 10000).ptr;
    QString texto = QString::fromLatin1(digitos, fim - digitos);
    quint64 decimais = absoluto % 10000;
    if (decimais != 0) {
        int casas = 4;
        // Trailing zeros come off: 12500 units gives 1 and 2500, reduced to 25 in two places, so
        // "1,25" in a comma locale. The loop ends because decimais is nonzero.
        while (decimais % 10 == 0) {
            decimais /= 10;
            --casas;
        }
        char fraccao[4];
        // Digits are filled from the right, so leading zeros stay: 500 units gives 5 in two
        // places, "0,05".
        for (int k = casas - 1; k >= 0; --k, decimais /= 10)
            fraccao[k] = char('0' + decimais % 10);
        texto += locale.decimalPoint();
        texto += QLatin1StringView(fraccao, casas);
    }
    return texto;
}

QString textoNumero(const NumeroDecimal &valor, const QLocale &locale)
{
    return semExpoente(valor, locale);
}

QString textoNumero(qint64 valor, const QLocale &)
{
    return QString::number(valor);
}

QString textoNumero(quint64 valor, const QLocale &)
{
    return QString::number(valor);
}

std::optional<NumeroDecimal> leNumero(QStringView texto, const QLocale &locale)
{
    texto = texto.trimmed();
    if (texto.isEmpty())
        return std::nullopt;

    const QString decimal = locale.decimalPoint();
    const QString grupo = locale.groupSeparator();
    // When the locale groups with a space, NBSP or narrow NBSP, any of the three is accepted as
    // the group separator.
    const bool grupoEspaco = grupo.size() == 1 && eSeparadorEspaco(grupo.front());
    // For a locale such as pt_PT, an ASCII '.' is also read as the decimal point, but only if the
    // text holds no locale decimal separator; "1.5" then reads as 1.5.
    const bool pontoDecimalAceite = decimal != QLatin1String(".") && grupo != QLatin1String(".")
        && !texto.contains(decimal);

    std::string canonico;
    qsizetype i = 0;
    // The ASCII sign is tried before the locale's sign, and '+' is optional.
    if (consome(texto, i, u"-") || consome(texto, i, locale.negativeSign()))
        canonico += '-';
    else if (!consome(texto, i, u"+"))
        consome(texto, i, locale.positiveSign());

    // Integer part: groups of three after a first group of one to three digits.
    int digitosInteiros = 0;
    int digitosNoGrupo = 0;
    bool agrupado = false;
    while (i < texto.size()) {
        const QChar c = texto[i];
        if (eDigitoAscii(c)) {
            canonico += char(c.unicode());
            ++digitosInteiros;
            ++digitosNoGrupo;
            ++i;
            continue;
        }
        const bool separador = grupoEspaco ? eSeparadorEspaco(c) : texto.mid(i).startsWith(grupo);
        // Checking for an empty group is needed because startsWith with an empty string always
        // matches.
        if (!separador || grupo.isEmpty())
            break;
        // Under '.' grouping, "1.234.567" is accepted. "1234.567" fails on a first group of four,
        // and "12.34" fails at the check after the loop.
        if (digitosNoGrupo == 0 || digitosNoGrupo > 3 || (agrupado && digitosNoGrupo != 3))
            return std::nullopt;
        agrupado = true;
        digitosNoGrupo = 0;
        i += grupoEspaco ? 1 : grupo.size();
        // A separator must be followed by a digit, so "1 ,5" is rejected.
        if (i >= texto.size() || !eDigitoAscii(texto[i]))
            return std::nullopt;
    }
    if (agrupado && digitosNoGrupo != 3)
        return std::nullopt;

    int digitosDecimais = 0;
    if (consome(texto, i, decimal) || (pontoDecimalAceite && consome(texto, i, u"."))) {
        canonico += '.';
        while (i < texto.size() && eDigitoAscii(texto[i])) {
            canonico += char(texto[i].unicode());
            ++digitosDecimais;
            ++i;
        }
    }
    // A bare sign or a lone decimal point is rejected.
    if (digitosInteiros == 0 && digitosDecimais == 0)
        return std::nullopt;

    // Only an ASCII 'e' or 'E' starts an exponent, and it must have at least one digit.
    if (i < texto.size() && (texto[i] == QLatin1Char('e') || texto[i] == QLatin1Char('E'))) {
        canonico += 'e';
        ++i;
        if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+')))
            canonico += char(texto[i++].unicode());
        if (i >= texto.size() || !eDigitoAscii(texto[i]))
            return std::nullopt;
        while (i < texto.size() && eDigitoAscii(texto[i]))
            canonico += char(texto[i++].unicode());
    }
    // Anything left over, such as a currency sign, makes the whole text unreadable.
    if (i != texto.size())
        return std::nullopt;
    return NumeroDecimal::deTextoC(canonico);
}

} // namespace qrx
