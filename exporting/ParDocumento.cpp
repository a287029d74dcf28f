/*
 * Reads a (type, series) pair of the settings from two raw key values and turns a half-filled or
 * non-numeric pair into a settings error. Both values are trimmed before they are checked. The
 * second overload only unpacks a ChavesParDocumento into the first.
 */
#include "ParDocumento.h"

#include <QrxError.h>

#include <QStringBuilder>

namespace qrx {

std::optional<ParDocumento> leParDocumento(const QString &tipo, const QString &serie,
                                           QStringView chaveTipo, QStringView chaveSerie,
                                           const QString &seccao, const QString &origem)
{
    const QString tipoLido = tipo.trimmed();
    const QString serieLida = serie.trimmed();
    // Both blank means the section selects no pair, which is not an error.
    if (tipoLido.isEmpty() && serieLida.isEmpty())
        return std::nullopt;
    bool numero = false;
    const qint64 valor = serieLida.toLongLong(&numero);
    // toLongLong fails on an empty string, so a type with a blank series fails here, as does a
    // series such as "12a" or a series with no type. The message quotes the values untrimmed, as
    // they were read.
    if (tipoLido.isEmpty() || !numero)
        throw QrxError(erros::ArgumentoInvalido, origem,
                       u"O par de documento da " % seccao % u" (chaves " % chaveTipo % u" = \""
                           % tipo % u"\" e " % chaveSerie % u" = \"" % serie
                           % u"\") precisa de um tipo de documento e de uma série numérica.");
    return ParDocumento{tipoLido, valor};
}

std::optional<ParDocumento> leParDocumento(const ChavesParDocumento &chaves, const QString &seccao,
                                           const QString &origem)
{
    return leParDocumento(chaves.tipo, chaves.serie, chaves.chaveTipo, chaves.chaveSerie, seccao,
                          origem);
}

} // namespace qrx
