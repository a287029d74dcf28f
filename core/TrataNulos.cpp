/*
 * Turns values that may be null, empty or not numeric into a default (a zero Currency, 0 or an
 * empty string) or into the converted value. The versions that take an Interaccao catch a QrxError
 * from conversion, show its text to the user in a message box and return the default. Other
 * exceptions are not caught.
 */
#include "TrataNulos.h"

#include "Mensagem.h"
#include "NumeroDecimal.h"
#include "QrxError.h"
#include "Variante.h"

#include <limits>

namespace qrx {

namespace {

// Empty but not null: a null QString bound to a statement would write a database null.
QString textoVazio() { return QStringLiteral(""); }

bool semValorNumerico(const QVariant &valor, const QLocale &locale)
{
    // A value that is not numeric under the locale counts as missing, so "abc" gives the default,
    // not an error.
    return eNulo(valor) || eVazio(valor) || !eNumerico(valor, locale);
}

void mostraErro(Interaccao &interaccao, const QrxError &erro, QLatin1String funcao)
{
    interaccao.mensagem(textoErroNaFuncao(erro.textoCompleto(), funcao, QStringLiteral("Módulo ModTools")),
                        Interaccao::Icone::Nenhum, tituloPrograma(), Interaccao::Botoes::Ok);
}

NumeroDecimal inteiroMaisProximo(const QVariant &valor, const QLocale &locale)
{
    // Rounds to no decimals with MeioParaPar.
    return paraDecimal(valor, locale).arredondado(0, NumeroDecimal::Arredondamento::MeioParaPar);
}

} // namespace

Currency nTrataNulos(const QVariant &valor, const QLocale &locale)
{
    if (semValorNumerico(valor, locale))
        return Currency();
    return paraCurrency(valor, locale);
}

Currency cTrataNulos(const QVariant &valor, Interaccao &interaccao, const QLocale &locale)
{
    try {
        // Only a QrxError is caught here, and the user sees its full text before getting a zero.
        return nTrataNulos(valor, locale);
    } catch (const QrxError &erro) {
        mostraErro(interaccao, erro, QLatin1String("cTrataNulos"));
        return Currency();
    }
}

Currency lTrataNulos(const QVariant &valor, const QLocale &locale)
{
    if (semValorNumerico(valor, locale))
        return Currency();
    // The value is rounded to a whole number first and only then made a Currency.
    return Currency::deDecimal(inteiroMaisProximo(valor, locale));
}

qint16 iTrataNulos(const QVariant &valor, const QLocale &locale)
{
    if (semValorNumerico(valor, locale))
        return 0;
    try {
        const auto inteiro = inteiroMaisProximo(valor, locale).paraUnidades(0);
        // A value outside the qint16 range, or one that paraUnidades cannot give, becomes 0 with
        // no message.
        if (!inteiro || *inteiro < std::numeric_limits<qint16>::min()
            || *inteiro > std::numeric_limits<qint16>::max())
            return 0;
        return qint16(*inteiro);
    } catch (const QrxError &) {
        return 0;
    }
}

QString sTrataVazios(const QVariant &valor, const QLocale &locale)
{
    // Null and empty both give an empty but non-null string.
    if (eNulo(valor) || eVazio(valor))
        return textoVazio();
    return paraTexto(valor, locale);
}

QString sTrataNulos(const QVariant &valor, Interaccao &interaccao, const QLocale &locale)
{
    try {
        return sTrataVazios(valor, locale);
    } catch (const QrxError &erro) {
        mostraErro(interaccao, erro, QLatin1String("sTrataNulos"));
        return textoVazio();
    }
}

} // namespace qrx
