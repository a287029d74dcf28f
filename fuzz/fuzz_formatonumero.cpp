// The number pattern engine (formataNumero) on patterns and values from the input.
// Input: one byte choosing the regional settings, one choosing the kind of value, the value,
// then the pattern in UTF-8. Kinds: a double, a currency amount or a 64-bit integer (8 raw
// bytes each), or a decimal number written as text (up to a zero byte) and read by leNumero,
// as a grid reads a numeric text column.
//   - any pattern and any value give a text, in bounded time;
//   - a pattern of digit places only ("###,##0.00", "0.#", "#"), which neither divides nor
//     multiplies, gives a text that leNumero reads as the value rounded to the pattern's
//     decimal places (a value that rounds to zero may print as nothing).
#include "ApoioFuzz.h"

#include "Currency.h"
#include "FormatoNumero.h"
#include "NumeroDecimal.h"
#include "TextoNumero.h"

#include <cstring>
#include <optional>

using namespace qrx;
using namespace qrx::fuzz;

namespace {

// The decimal places of a pattern of digit places ("#,##0.00" has 2); nothing for any other.
std::optional<int> casasSoLugares(const QString &padrao)
{
    qsizetype i = 0;
    bool lugar = false;
    bool podeVirgula = false;
    for (; i < padrao.size() && padrao[i] != u'.'; ++i) {
        const QChar c = padrao[i];
        if (c == u'#' || c == u'0') {
            lugar = true;
            podeVirgula = true;
        } else if (c == u',' && podeVirgula && i + 1 < padrao.size()
                   && (padrao[i + 1] == u'#' || padrao[i + 1] == u'0')) {
            podeVirgula = false;
        } else {
            return std::nullopt;
        }
    }
    if (!lugar)
        return std::nullopt;
    int casas = 0;
    for (++i; i < padrao.size(); ++i) {
        if (padrao[i] != u'#' && padrao[i] != u'0')
            return std::nullopt;
        ++casas;
    }
    return casas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    const QLocale &locale = locais().at(dados[0] % locais().size());
    const int genero = dados[1] % 4;
    QByteArray resto = bytes(dados + 2, tamanho - 2);

    NumeroDecimal valor;
    QString texto;
    if (genero < 3) {
        if (resto.size() < 8)
            return 0;
        if (genero == 0) {
            double d = 0;
            std::memcpy(&d, resto.constData(), sizeof d);
            texto = formataNumero(d, QString::fromUtf8(resto.mid(8)), locale);
            const auto decimal = NumeroDecimal::deDouble(d, 15);
            if (!decimal)
                return 0;
            valor = *decimal;
        } else {
            qint64 inteiro = 0;
            std::memcpy(&inteiro, resto.constData(), sizeof inteiro);
            if (genero == 1) {
                const Currency moeda = Currency::deUnidades(inteiro);
                texto = formataNumero(moeda, QString::fromUtf8(resto.mid(8)), locale);
                valor = moeda.paraDecimal();
            } else {
                texto = formataNumero(inteiro, QString::fromUtf8(resto.mid(8)), locale);
                valor = NumeroDecimal::deInteiro(inteiro);
            }
        }
        resto = resto.mid(8);
    } else {
        const qsizetype zero = resto.indexOf('\0');
        if (zero < 0)
            return 0;
        const auto lido = leNumero(QString::fromUtf8(resto.left(zero)), locale);
        if (!lido)
            return 0;
        valor = *lido;
        resto = resto.mid(zero + 1);
        texto = formataNumero(valor, QString::fromUtf8(resto), locale);
    }

    const QString padrao = QString::fromUtf8(resto);
    const auto casas = casasSoLugares(padrao);
    if (!casas)
        return 0;
    const NumeroDecimal esperado =
        valor.arredondado(*casas, NumeroDecimal::Arredondamento::MeioAfastaDoZero);
    const auto lido = leNumero(texto, locale);
    QRX_FUZZ_VERIFICA(lido ? *lido == esperado : esperado.eZero(),
                      locale.name() + u' ' + QString::fromStdString(valor.textoC()) + u' '
                          + visivel(padrao) + u" -> " + visivel(texto));
    return 0;
}
