/*
 * Holds an exact decimal value as a sign, a string of significant digits and a power of ten. The
 * private constructor always ends in normaliza(), so one value has one representation and the
 * defaulted == compares values. Doubles and floats enter as std::to_chars text read back by
 * deTextoC, so the digits are the decimal ones the conversion prints. Rounding, scaling and the
 * conversions out then work on the digit string alone.
 */
#include "NumeroDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qrx {

namespace {

// Exponents beyond this are no value anyone writes (doubles end near 1E308, currency before
// 1E15); clamping keeps the arithmetic in int and the plain text of a number, which writes
// every zero, short.
constexpr int LimiteExpoente = 10000;

bool eDigito(char c) { return c >= '0' && c <= '9'; }

// The shortest and scientific texts to_chars writes, such as 1e+20 or 1.5e-07, fit the grammar
// deTextoC reads, so the double conversions rely on it to split mantissa from exponent.
std::optional<NumeroDecimal> leTextoCharconv(const char *inicio, const char *fim)
{
    return NumeroDecimal::deTextoC(std::string_view(inicio, std::size_t(fim - inicio)));
}

} // namespace

NumeroDecimal::NumeroDecimal(bool negativo, std::string digitos, int expoente)
    : m_negativo(negativo), m_digitos(std::move(digitos)), m_expoente(expoente)
{
    normaliza();
}

// Example: digits "001200" with exponent -3 (1.2) become "12" with exponent -1. The two leading
// zeros are dropped, and the two trailing zeros move into the exponent.
void NumeroDecimal::normaliza()
{
    const auto primeiro = m_digitos.find_first_not_of('0');
    // All zeros, or no digits, is zero. Clearing the sign and exponent here keeps -0 and 0e5 equal
    // to 0 under ==.
    if (primeiro == std::string::npos) {
        m_digitos.clear();
        m_negativo = false;
        m_expoente = 0;
        return;
    }
    m_digitos.erase(0, primeiro);
    const auto ultimo = m_digitos.find_last_not_of('0');
    const auto zerosFinais = m_digitos.size() - 1 - ultimo;
    m_digitos.erase(ultimo + 1);
    m_expoente += int(zerosFinais);
}

std::optional<NumeroDecimal> NumeroDecimal::deTextoC(std::string_view texto)
{
    std::size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) {
        negativo = texto[i] == '-';
        ++i;
    }
    std::string digitos;
    while (i < texto.size() && eDigito(texto[i]))
        digitos += texto[i++];
    // Fraction digits join the integer digits in one string, and the exponent is lowered by their
    // count instead. "12.50e1" gives digits 1250 and exponent 1 - 2 = -1, which is 125.
    int decimais = 0;
    if (i < texto.size() && texto[i] == '.') {
        ++i;
        while (i < texto.size() && eDigito(texto[i])) {
            digitos += texto[i++];
            ++decimais;
        }
    }
    // A text with no digit before or after the point, such as "." or "-e5", is refused, while "5."
    // and ".5" are accepted.
    if (digitos.empty())
        return std::nullopt;
    long long expoente = 0;
    if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
        ++i;
        bool expNegativo = false;
        if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) {
            expNegativo = texto[i] == '-';
            ++i;
        }
        if (i >= texto.size() || !eDigito(texto[i]))
            return std::nullopt;
        while (i < texto.size() && eDigito(texto[i])) {
            // Clamping at every step keeps the long long from overflowing on an absurdly long
            // exponent.
            expoente = std::min<long long>(expoente * 10 + (texto[i] - '0'), LimiteExpoente);
            ++i;
        }
        if (expNegativo)
            expoente = -expoente;
    }
    // Any text left over, spaces included, makes the whole text invalid.
    if (i != texto.size())
        return std::nullopt;
    return NumeroDecimal(negativo, std::move(digitos), int(expoente) - decimais);
}

std::optional<NumeroDecimal> NumeroDecimal::deDouble(double valor)
{
    if (!std::isfinite(valor))
        return std::nullopt;
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, valor);
    if (r.ec != std::errc())
        return std::nullopt;
    return leTextoCharconv(texto, r.ptr);
}

// Scientific form with significativos - 1 digits after the point rounds to that many significant
// digits. 0.1 + 0.2 with 15 prints 3.00000000000000e-01, which is read back as 0.3.
std::optional<NumeroDecimal> NumeroDecimal::deDouble(double valor, int significativos)
{
    if (!std::isfinite(valor))
        return std::nullopt;
    // The clamp keeps the precision argument at 0 or more and the text within the 128-byte buffer.
    significativos = qBound(1, significativos, 40);
    char texto[128];
    const auto r = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::scientific,
                                 significativos - 1);
    if (r.ec != std::errc())
        return std::nullopt;
    return leTextoCharconv(texto, r.ptr);
}

std::optional<NumeroDecimal> NumeroDecimal::deFloat(float valor)
{
    if (!std::isfinite(valor))
        return std::nullopt;
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, valor);
    if (r.ec != std::errc())
        return std::nullopt;
    return leTextoCharconv(texto, r.ptr);
}

NumeroDecimal NumeroDecimal::deInteiro(qint64 valor, int expoente)
{
    const bool negativo = valor < 0;
    // Negating in unsigned arithmetic makes the minimum qint64 positive without signed overflow.
    const quint64 absoluto = negativo ? quint64(0) - quint64(valor) : quint64(valor);
    NumeroDecimal n = deInteiro(absoluto, expoente);
    if (!n.eZero())
        n.m_negativo = negativo;
    return n;
}

NumeroDecimal NumeroDecimal::deInteiro(quint64 valor, int expoente)
{
    return NumeroDecimal(false, std::to_string(valor), expoente);
}

int NumeroDecimal::ordem() const
{
    // For digits 125 with exponent -1 (12.5), the order is -1 + 3 - 1 = 1.
    return eZero() ? 0 : m_expoente + int(m_digitos.size()) - 1;
}

// Rounds to `casas` places after the point. Example: 2.345 (digits 2345, exponent -3) to 2 places
// drops one digit, keeps 234, and the first dropped digit is 5 with nothing after it. MeioParaPar
// then gives 2.34 because 4 is even; MeioAfastaDoZero gives 2.35.
NumeroDecimal NumeroDecimal::arredondado(int casas, Arredondamento modo) const
{
    // The value already stops at or before the requested place, so there is nothing to drop.
    if (eZero() || m_expoente >= -casas)
        return *this;
    const long long cortar = -static_cast<long long>(casas) - m_expoente; // digits to drop, >= 1
    const long long tamanho = static_cast<long long>(m_digitos.size());
    std::string mantidos;
    char primeiroCortado = '0';
    bool restoNaoNulo = false;
    if (cortar <= tamanho) {
        mantidos = m_digitos.substr(0, std::size_t(tamanho - cortar));
        primeiroCortado = m_digitos[std::size_t(tamanho - cortar)];
        // Normalised digits end in a non-zero digit, so anything after the first dropped
        // digit makes the remainder non-zero.
        restoNaoNulo = cortar > 1;
    } else {
        // Every digit is dropped and the first dropped one is an implied 0, so the result is zero.
        // For example, 0.004 to 1 place gives 0.
        restoNaoNulo = true; // the whole value lies below half a unit of the last kept place
    }
    bool sobe = false;
    if (primeiroCortado > '5') {
        sobe = true;
    } else if (primeiroCortado == '5') {
        if (restoNaoNulo || modo == Arredondamento::MeioAfastaDoZero) {
            sobe = true;
        } else {
            // When nothing is kept, the last kept digit counts as 0, which is even. Under
            // MeioParaPar, 0.5 to 0 places gives 0.
            const char ultimo = mantidos.empty() ? '0' : mantidos.back();
            sobe = ((ultimo - '0') % 2) == 1;
        }
    }
    if (sobe) {
        // Carry through trailing nines: 999.6 to 0 places turns the kept 999 into 000 and inserts
        // a leading 1, giving 1000.
        int i = int(mantidos.size()) - 1;
        while (i >= 0 && mantidos[std::size_t(i)] == '9') {
            mantidos[std::size_t(i)] = '0';
            --i;
        }
        if (i < 0)
            mantidos.insert(mantidos.begin(), '1');
        else
            ++mantidos[std::size_t(i)];
    }
    // The kept digits are units of 10^-casas. The sign is passed on even when the result is zero,
    // and normaliza then clears it.
    return NumeroDecimal(m_negativo, std::move(mantidos), -casas);
}

NumeroDecimal NumeroDecimal::multiplicadoPotencia10(int potencia) const
{
    if (eZero())
        return *this;
    NumeroDecimal n = *this;
    const long long expoente = static_cast<long long>(m_expoente) + potencia;
    // Clamped to the same bound deTextoC uses, so the exponent stays in int.
    n.m_expoente = int(qBound(-static_cast<long long>(LimiteExpoente), expoente,
                              static_cast<long long>(LimiteExpoente)));
    return n;
}

NumeroDecimal NumeroDecimal::simetrico() const
{
    NumeroDecimal n = *this;
    if (!n.eZero())
        n.m_negativo = !n.m_negativo;
    return n;
}

NumeroDecimal NumeroDecimal::absoluto() const
{
    NumeroDecimal n = *this;
    n.m_negativo = false;
    return n;
}

std::string NumeroDecimal::digitosInteiros() const
{
    if (eZero())
        return {};
    if (m_expoente >= 0)
        return m_digitos + std::string(std::size_t(m_expoente), '0');
    // For 12.5 (digits 125, exponent -1), 3 - 1 = 2 integer digits give "12".
    const long long inteiros = static_cast<long long>(m_digitos.size()) + m_expoente;
    if (inteiros <= 0)
        return {};
    return m_digitos.substr(0, std::size_t(inteiros));
}

std::string NumeroDecimal::digitosDecimais(int casas) const
{
    std::string resultado(std::size_t(qMax(casas, 0)), '0');
    const long long tamanho = static_cast<long long>(m_digitos.size());
    for (int k = 1; k <= casas; ++k) {
        // digit of place 10^-k
        const long long indice = static_cast<long long>(m_expoente) + tamanho - 1 + k;
        if (indice >= 0 && indice < tamanho)
            resultado[std::size_t(k - 1)] = m_digitos[std::size_t(indice)];
    }
    return resultado;
}

std::optional<qint64> NumeroDecimal::paraUnidades(int escala) const
{
    if (eZero())
        return qint64(0);
    // The count of zeros appended after the digits once scaled; a negative count means a fraction
    // remains. 1.25 at scale 2 gives -2 + 2 = 0 zeros, hence 125.
    const long long zeros = static_cast<long long>(m_expoente) + escala;
    if (zeros < 0)
        return std::nullopt;
    // Past 19 digits the result cannot fit in qint64, so the check stops here before the digit
    // loop. Smaller results still go through junta's overflow test.
    if (static_cast<long long>(m_digitos.size()) + zeros > 19)
        return std::nullopt;
    quint64 acumulado = 0;
    const quint64 maximo = std::numeric_limits<quint64>::max();
    auto junta = [&](int digito) {
        if (acumulado > (maximo - quint64(digito)) / 10)
            return false;
        acumulado = acumulado * 10 + quint64(digito);
        return true;
    };
    for (char c : m_digitos)
        if (!junta(c - '0'))
            return std::nullopt;
    for (long long k = 0; k < zeros; ++k)
        if (!junta(0))
            return std::nullopt;
    const quint64 limitePositivo = quint64(std::numeric_limits<qint64>::max());
    if (m_negativo) {
        // The negative side reaches one further than the positive, so the minimum qint64 is
        // accepted.
        if (acumulado > limitePositivo + 1)
            return std::nullopt;
        return qint64(quint64(0) - acumulado);
    }
    if (acumulado > limitePositivo)
        return std::nullopt;
    return qint64(acumulado);
}

std::optional<double> NumeroDecimal::paraDouble() const
{
    if (eZero())
        return 0.0;
    // Above order 309 the value is beyond the largest double. Below -400 it is under the smallest
    // denormal and becomes a signed zero without parsing.
    if (ordem() > 309)
        return std::nullopt;
    if (ordem() < -400)
        return m_negativo ? -0.0 : 0.0;
    std::string texto = (m_negativo ? "-" : "") + m_digitos + "e" + std::to_string(m_expoente);
    double valor = 0;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // An out-of-range result counts as overflow when the order is positive, and as underflow to a
    // signed zero otherwise.
    if (r.ec == std::errc::result_out_of_range) {
        if (ordem() > 0)
            return std::nullopt;
        return m_negativo ? -0.0 : 0.0;
    }
    if (r.ec != std::errc() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

std::string NumeroDecimal::textoC() const
{
    if (eZero())
        return "0";
    std::string texto = m_negativo ? "-" : "";
    // Exponents from 0 down to -30 are written plainly, such as 12.5 or 0.05, with digitosDecimais
    // supplying the zeros after the point.
    if (m_expoente <= 0 && m_expoente >= -30) {
        const std::string inteiros = digitosInteiros();
        texto += inteiros.empty() ? "0" : inteiros;
        if (m_expoente < 0)
            texto += "." + digitosDecimais(-m_expoente);
        return texto;
    }
    // Positive exponents up to order 30 are written out with their zeros. Anything else takes the
    // scientific form with the order after "e" and no plus sign: digits 125 with exponent 38 give
    // "1.25e40".
    if (m_expoente > 0 && ordem() <= 30)
        return texto + digitosInteiros();
    texto += m_digitos.substr(0, 1);
    if (m_digitos.size() > 1)
        texto += "." + m_digitos.substr(1);
    return texto + "e" + std::to_string(ordem());
}

} // namespace qrx
