// Numbers written as text (leNumero, Currency::deTexto) and the plain conversion back
// (textoNumero). Input: one byte choosing the regional settings, then the text in UTF-8; its
// first 8 bytes are also taken as a double and a float, and as a currency amount.
//   - what leNumero reads, textoNumero writes so that leNumero reads the same number again;
//   - the same for Currency::deTexto, which either reads the text or raises QrxError;
//   - textoNumero of any double, float or currency amount reads back as that value (doubles
//     at 15 significant digits, floats at 7).
#include "ApoioFuzz.h"

#include "Currency.h"
#include "NumeroDecimal.h"
#include "QrxError.h"
#include "TextoNumero.h"

#include <cstring>

using namespace qrx;
using namespace qrx::fuzz;

namespace {

QString descreve(const NumeroDecimal &n) { return QString::fromStdString(n.textoC()); }

void releNumero(const NumeroDecimal &valor, const QString &escrito, const QLocale &locale)
{
    const auto relido = leNumero(escrito, locale);
    QRX_FUZZ_VERIFICA(relido && *relido == valor,
                      locale.name() + u' ' + descreve(valor) + u" -> " + visivel(escrito) + u" -> "
                          + (relido ? descreve(*relido) : QStringLiteral("nada")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    const QLocale &locale = locais().at(dados[0] % locais().size());
    const QByteArray resto = bytes(dados + 1, tamanho - 1);
    const QString texto = QString::fromUtf8(resto);

    if (const auto lido = leNumero(texto, locale))
        releNumero(*lido, textoNumero(*lido, locale), locale);

    try {
        const Currency moeda = Currency::deTexto(texto, locale);
        const QString escrito = textoNumero(moeda, locale);
        QRX_FUZZ_VERIFICA(Currency::deTexto(escrito, locale) == moeda,
                          locale.name() + u' ' + visivel(texto) + u" -> " + visivel(escrito));
    } catch (const QrxError &) {
        // not a number, or beyond the currency's range
    }

    if (resto.size() >= 8) {
        double d = 0;
        std::memcpy(&d, resto.constData(), sizeof d);
        if (const auto valor = NumeroDecimal::deDouble(d, 15))
            releNumero(*valor, textoNumero(d, locale), locale);
        float f = 0;
        std::memcpy(&f, resto.constData(), sizeof f);
        if (const auto valor = NumeroDecimal::deDouble(double(f), 7))
            releNumero(*valor, textoNumero(f, locale), locale);
        qint64 unidades = 0;
        std::memcpy(&unidades, resto.constData(), sizeof unidades);
        const Currency moeda = Currency::deUnidades(unidades);
        releNumero(moeda.paraDecimal(), textoNumero(moeda, locale), locale);
    }
    return 0;
}
