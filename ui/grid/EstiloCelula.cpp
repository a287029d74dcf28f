/*
 * Turns cell values into plain text for comparisons and builds the two text-comparison style
 * rules. Both factories go through regraTexto, whose closure keeps the field name, the text and
 * the wanted outcome. On each call the closure looks the field up by name and compares the field's
 * textoSimples with the text.
 */
#include "EstiloCelula.h"

#include "Recordset.h"
#include "Variante.h"
#include "QrxError.h"


namespace qrx {

QString textoSimples(const QVariant &valor, const QLocale &locale)
{
    // Null and Empty give an empty string, so a rule comparing against "" matches them.
    if (eVazio(valor) || eNulo(valor))
        return QString();
    try {
        return paraTexto(valor, locale);
    } catch (const QrxError &) {
        // When the locale conversion raises, QVariant's own text is compared instead.
        return valor.toString();
    }
}

namespace {

RegraEstilo regraTexto(const QString &estilo, const QString &campo, const QString &texto,
                       bool igual)
{
    return {estilo, [campo, texto, igual](const Recordset &rs, int linha) {
                const int indice = rs.fieldIndex(campo);
                // A field missing from the recordset matches neither rule, so campoDiferente is
                // also false here.
                if (indice < 0)
                    return false;
                const bool iguais = textoSimples(rs.linha(linha).at(indice)) == texto;
                return iguais == igual;
            }};
}

} // namespace

RegraEstilo RegraEstilo::campoIgual(const QString &estilo, const QString &campo, const QString &texto)
{
    return regraTexto(estilo, campo, texto, true);
}

RegraEstilo RegraEstilo::campoDiferente(const QString &estilo, const QString &campo,
                                        const QString &texto)
{
    return regraTexto(estilo, campo, texto, false);
}

} // namespace qrx
