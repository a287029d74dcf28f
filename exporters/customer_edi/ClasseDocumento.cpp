/*
 * Classifies a document type row into its EDI kind and message function by comparing its
 * classification columns with fixed numbers, and derives from it whether the type is a despatch.
 */
#include "ClasseDocumento.h"

#include "Variante.h"

namespace qrx {

namespace {

bool igual(const QVariant &valor, int esperado)
{
    if (eVazio(valor) || eNulo(valor) || !eNumerico(valor))
        return false;
    // Values compare as decimals, so a stored 4.0 matches 4 while text or null does not.
    return paraDecimal(valor) == NumeroDecimal::deInteiro(qint64(esperado));
}

} // namespace

ClasseDocumento classificaDocumento(const std::optional<ColunasTpDoc> &tipo)
{
    const ClasseDocumento erro{QStringLiteral("Erro"), QStringLiteral("0")};
    if (!tipo)
        return erro;
    // AREAG 4, TPOPER 2 and ENTIDADE 2 must all match before the account nature and sign are
    // looked at.
    if (!(igual(tipo->AREAG, 4) && igual(tipo->TPOPER, 2) && igual(tipo->ENTIDADE, 2)))
        return erro;
    const bool natureza01 = igual(tipo->NATCONTA, 0) || igual(tipo->NATCONTA, 1);
    // NATCONTA 0 or 1 with SINALCT 1 is "INV"/"380", with SINALCT 2 "NC"/"381".
    if (natureza01 && igual(tipo->SINALCT, 1))
        return {QStringLiteral("INV"), QStringLiteral("380")};
    if (natureza01 && igual(tipo->SINALCT, 2))
        return {QStringLiteral("NC"), QStringLiteral("381")};
    if (igual(tipo->NATCONTA, 2) && igual(tipo->SINALCT, 1))
        return {QStringLiteral("DES"), QStringLiteral("351")};
    return erro;
}

bool eGuiaRemessa(const std::optional<ColunasTpDoc> &tipo)
{
    // A missing row classifies as "Erro", so it is never a despatch.
    return classificaDocumento(tipo).tipo == QLatin1String("DES");
}

} // namespace qrx
