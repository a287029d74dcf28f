/*
 * Currency holds a signed 64-bit count of ten-thousandths, m_unidades, and Escala converts whole
 * values to that count. Every operation checks the 64-bit range first and throws a QrxError with
 * Overflow rather than wrapping. Multiplication and division build 128-bit intermediates in U128,
 * then divide back with rounding half to even. Doubles of everyday size take a short path through
 * std::to_chars; other doubles, text and NumeroDecimal go through NumeroDecimal rounded to four
 * places.
 */
#include "Currency.h"

#include "QrxError.h"
#include "TextoNumero.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qrx {

namespace {

constexpr qint64 Maximo = std::numeric_limits<qint64>::max();
constexpr qint64 Minimo = std::numeric_limits<qint64>::min();
// This is the magnitude of Minimo, one more than Maximo, so it fits only in an unsigned type.
constexpr quint64 LimiteNegativo = quint64(Maximo) + 1;

[[noreturn]] void falhaOverflow()
{
    throw QrxError(erros::Overflow, QStringLiteral("Currency"),
                   erros::descricaoPadrao(erros::Overflow));
}

// The negation is done in unsigned arithmetic, so Minimo gives 2^63 without signed overflow.
quint64 absoluto(qint64 v) { return v < 0 ? quint64(0) - quint64(v) : quint64(v); }

// Products of two 64-bit counts need 128 bits; this stays portable to compilers without a
// 128-bit integer type.
struct U128 {
    quint64 alto = 0;
    quint64 baixo = 0;
};

// Schoolbook multiplication on 32-bit halves: with a = b = 2^32, only p11 = 1 is non-zero, which
// gives alto 1 and baixo 0, that is 2^64.
U128 multiplica(quint64 a, quint64 b)
{
    const quint64 a0 = a & 0xffffffffu, a1 = a >> 32;
    const quint64 b0 = b & 0xffffffffu, b1 = b >> 32;
    const quint64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Three terms each below 2^32 cannot overflow 64 bits. The upper half of meio carries into
    // alto.
    const quint64 meio = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    U128 r;
    r.baixo = (meio << 32) | (p00 & 0xffffffffu);
    r.alto = p11 + (p01 >> 32) + (p10 >> 32) + (meio >> 32);
    return r;
}

// Long division, one bit at a time; the divisor is never 0.
void divide(const U128 &n, quint64 d, U128 &quociente, quint64 &resto)
{
    if (n.alto == 0) {
        // Amounts of everyday size fit in 64 bits: one machine division.
        quociente = {0, n.baixo / d};
        resto = n.baixo % d;
        return;
    }
    quociente = {};
    resto = 0;
    for (int i = 127; i >= 0; --i) {
        // When the top bit of resto is set, the shift loses it. The true remainder is then at
        // least 2^64, which is more than d, so d is subtracted, and the unsigned wrap leaves the
        // correct remainder.
        const bool transporte = (resto >> 63) != 0;
        const quint64 bit = i >= 64 ? (n.alto >> (i - 64)) & 1u : (n.baixo >> i) & 1u;
        resto = (resto << 1) | bit;
        quociente.alto = (quociente.alto << 1) | (quociente.baixo >> 63);
        quociente.baixo <<= 1;
        if (transporte || resto >= d) {
            resto -= d;
            quociente.baixo |= 1u;
        }
    }
}

// Quotient and remainder of n / d rounded half to even, with the sign applied; overflow
// when the result leaves the 64-bit range.
qint64 quocienteArredondado(const U128 &n, quint64 d, bool negativo)
{
    U128 q;
    quint64 r = 0;
    divide(n, d, q, r);
    const quint64 falta = d - r; // r < d, so no wrap
    // The quotient goes up when the remainder is more than half of d. On an exact half it goes up
    // only when q is odd: with d 10000, r 5000 and q 3, the result is 4; with q 2 it stays 2.
    if (r > falta || (r == falta && (q.baixo & 1u))) {
        if (++q.baixo == 0)
            ++q.alto;
    }
    if (q.alto != 0)
        falhaOverflow();
    if (negativo) {
        // A negative result may reach 2^63, which is Minimo, one more than the largest positive
        // value.
        if (q.baixo > LimiteNegativo)
            falhaOverflow();
        return qint64(quint64(0) - q.baixo);
    }
    if (q.baixo > quint64(Maximo))
        falhaOverflow();
    return qint64(q.baixo);
}

// Amounts of everyday size: the shortest text that reads back as the double, rounded half to
// even at the fourth decimal, read straight into units (what the general path below does with
// digit strings). False when the value is outside that size.
bool unidadesDeDoubleCurto(double valor, qint64 &unidades)
{
    // The negated comparison also rejects NaN and the infinities. Below 1e14, four decimals still
    // fit well within 64 bits.
    if (!(std::fabs(valor) < 1e14))
        return false;
    char texto[48];
    // Fixed format with no precision gives the shortest text that reads back as the same double.
    // Very small values need more than 48 characters; they fail here and take the general path.
    const auto r = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    const char *p = texto;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    quint64 valorUnidades = 0;
    for (; p < r.ptr && *p != '.'; ++p)
        valorUnidades = valorUnidades * 10 + quint64(*p - '0');
    int casas = 0;
    int seguinte = 0;      // the fifth decimal
    bool maisAlem = false; // any digit after it that is not 0
    if (p < r.ptr)
        ++p;
    for (; p < r.ptr; ++p, ++casas) {
        const int digito = *p - '0';
        if (casas < 4)
            valorUnidades = valorUnidades * 10 + quint64(digito);
        else if (casas == 4)
            seguinte = digito;
        else
            maisAlem = maisAlem || digito != 0;
    }
    for (; casas < 4; ++casas)
        valorUnidades *= 10;
    // For example, 0.12345 gives 1234 with seguinte 5 and nothing beyond it; 1234 is even, so the
    // result stays 1234. By the same rule 0.12355 gives 1236.
    if (seguinte > 5 || (seguinte == 5 && (maisAlem || (valorUnidades & 1u))))
        ++valorUnidades;
    unidades = negativo ? -qint64(valorUnidades) : qint64(valorUnidades);
    return true;
}

} // namespace

Currency::Currency(double valor)
{
    if (unidadesDeDoubleCurto(valor, m_unidades))
        return;
    const auto decimal = NumeroDecimal::deDouble(valor);
    // When NumeroDecimal cannot represent the double, the failure is reported as overflow.
    if (!decimal)
        falhaOverflow();
    m_unidades = deDecimal(*decimal).m_unidades;
}

Currency Currency::deUnidades(qint64 decimosMilesimos) noexcept
{
    Currency c;
    c.m_unidades = decimosMilesimos;
    return c;
}

Currency Currency::deDecimal(const NumeroDecimal &valor)
{
    const auto unidades = valor.arredondado(4, Arredondamento::MeioParaPar).paraUnidades(4);
    if (!unidades)
        falhaOverflow();
    return deUnidades(*unidades);
}

Currency Currency::deTexto(const QString &texto, const QLocale &locale)
{
    const auto decimal = leNumero(texto, locale);
    if (!decimal)
        throw QrxError(erros::ValorInvalido, QStringLiteral("Currency"),
                       erros::descricaoPadrao(erros::ValorInvalido));
    return deDecimal(*decimal);
}

Currency Currency::deInteiro(qint64 valor)
{
    // The check comes before the multiplication. Minimo / Escala truncates toward zero, so every
    // accepted value times Escala stays within range.
    if (valor > Maximo / Escala || valor < Minimo / Escala)
        falhaOverflow();
    return deUnidades(valor * Escala);
}

Currency Currency::deInteiro(quint64 valor)
{
    if (valor > quint64(Maximo / Escala))
        falhaOverflow();
    return deUnidades(qint64(valor) * Escala);
}

Currency Currency::maximo() noexcept { return deUnidades(Maximo); }
Currency Currency::minimo() noexcept { return deUnidades(Minimo); }

double Currency::paraDouble() const noexcept
{
    constexpr qint64 Exacto = qint64(1) << 53;
    // Below 2^53 both operands are exact doubles, so the division rounds only once. Larger counts
    // go through NumeroDecimal, and a failed conversion gives 0.0.
    if (m_unidades < Exacto && m_unidades > -Exacto)
        return double(m_unidades) / double(Escala); // both exact: one correct rounding
    return paraDecimal().paraDouble().value_or(0.0);
}

NumeroDecimal Currency::paraDecimal() const
{
    return NumeroDecimal::deInteiro(m_unidades, -4);
}

qint64 Currency::parteInteiraAbaixo() const noexcept
{
    // C++ division truncates toward zero, so a negative remainder means one more step down. For
    // example, -1.5 whole units give -2.
    qint64 q = m_unidades / Escala;
    if (m_unidades % Escala < 0)
        --q;
    return q;
}

Currency Currency::arredonda(int casas, Arredondamento modo) const
{
    if (casas < 0)
        throw QrxError(erros::ArgumentoInvalido, QStringLiteral("Currency::arredonda"),
                       erros::descricaoPadrao(erros::ArgumentoInvalido));
    if (casas >= 4)
        return *this;
    qint64 divisor = 1;
    for (int i = casas; i < 4; ++i)
        divisor *= 10;
    // With casas 2 the divisor is 100. For 12350, q is 123 and the remainder 50, an exact half:
    // half to even raises q to 124, which gives 12400. For -12350, q % 2 is -1, so q goes to -124.
    qint64 q = m_unidades / divisor;
    const quint64 resto = absoluto(m_unidades % divisor);
    const quint64 dobro = resto * 2;
    const bool sobe = dobro > quint64(divisor)
        || (dobro == quint64(divisor)
            && (modo == Arredondamento::MeioAfastaDoZero || (q % 2) != 0));
    if (sobe)
        q += m_unidades < 0 ? -1 : 1;
    // This bounds q before it is multiplied back by divisor.
    if (q > Maximo / divisor || q < Minimo / divisor)
        falhaOverflow();
    return deUnidades(q * divisor);
}

Currency Currency::operator-() const
{
    if (m_unidades == Minimo)
        falhaOverflow();
    return deUnidades(-m_unidades);
}

Currency &Currency::operator+=(const Currency &outro)
{
    const qint64 b = outro.m_unidades;
    // The test is done before the addition, so the signed sum itself never overflows.
    if ((b > 0 && m_unidades > Maximo - b) || (b < 0 && m_unidades < Minimo - b))
        falhaOverflow();
    m_unidades += b;
    return *this;
}

Currency &Currency::operator-=(const Currency &outro)
{
    const qint64 b = outro.m_unidades;
    if ((b < 0 && m_unidades > Maximo + b) || (b > 0 && m_unidades < Minimo + b))
        falhaOverflow();
    m_unidades -= b;
    return *this;
}

Currency &Currency::operator*=(const Currency &outro)
{
    const bool negativo = (m_unidades < 0) != (outro.m_unidades < 0);
    const U128 produto = multiplica(absoluto(m_unidades), absoluto(outro.m_unidades));
    // The product of two counts carries Escala twice; one rounded division by Escala brings it
    // back to ten-thousandths.
    m_unidades = quocienteArredondado(produto, quint64(Escala), negativo);
    return *this;
}

Currency &Currency::operator/=(const Currency &outro)
{
    if (outro.m_unidades == 0)
        throw QrxError(erros::DivisaoPorZero, QStringLiteral("Currency"),
                       erros::descricaoPadrao(erros::DivisaoPorZero));
    const bool negativo = (m_unidades < 0) != (outro.m_unidades < 0);
    // The dividend is first scaled by Escala, so the quotient keeps four decimals.
    const U128 dividendo = multiplica(absoluto(m_unidades), quint64(Escala));
    m_unidades = quocienteArredondado(dividendo, absoluto(outro.m_unidades), negativo);
    return *this;
}

} // namespace qrx
