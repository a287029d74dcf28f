/*
 * Builds the SQL condition on TpDoc that selects sales document types issued to customers, from
 * the namespace constants.
 */
#include "TiposDocumentoVenda.h"

namespace qrx::TiposDocumentoVenda {

QString condicao(Naturezas naturezas)
{
    // DaLista also accepts NATCONTA 0, for the pick list; Exportaveis accepts only 1 and 2.
    const QString natureza = naturezas == Naturezas::DaLista
        ? QStringLiteral("(NATCONTA = 0 OR NATCONTA = 1 OR NATCONTA = 2)")
        : QStringLiteral("(NATCONTA = 1 OR NATCONTA = 2)");
    return QStringLiteral("(AREAG = %1) AND (TPOPER = %2) AND (ENTIDADE = %3) AND %4"
                          " AND (SINALCT = 1 OR SINALCT = 2)")
        .arg(AreaVendas)
        .arg(OperacaoEmissao)
        .arg(EntidadeCliente)
        .arg(natureza);
}

} // namespace qrx::TiposDocumentoVenda
