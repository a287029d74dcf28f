/*
 * Turns settings text into a 16-bit integer: it parses with the default locale, rejects
 * non-numbers and infinities, rounds halves to even, then rejects values outside the qint16 range.
 */
#include "InteiroConfiguracao.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace qrx {

namespace {

// Examples: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2 (the floor -3 is odd, so one is added).
double arredondaMetadesParaPar(double valor)
{
    const double abaixo = std::floor(valor);
    const double resto = valor - abaixo;
    if (resto < 0.5)
        return abaixo;
    if (resto > 0.5)
        return abaixo + 1.0;
    return std::fmod(abaixo, 2.0) == 0.0 ? abaixo : abaixo + 1.0;
}

} // namespace

qint16 InteiroConfiguracao(const QString &texto)
{
    return InteiroConfiguracaoValido(texto).value_or(0);
}

std::optional<qint16> InteiroConfiguracaoValido(const QString &texto)
{
    bool numerico = false;
    const double valor = QLocale().toDouble(texto.trimmed(), &numerico);
    if (!numerico || !std::isfinite(valor))
        return std::nullopt;
    const double inteiro = arredondaMetadesParaPar(valor);
    // Checked on the double before the cast, because converting an out-of-range double to an
    // integer is undefined.
    if (inteiro < std::numeric_limits<qint16>::min() || inteiro > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(inteiro);
}

QString TextoInteiro(qint16 valor)
{
    return QString::number(valor);
}

} // namespace qrx
