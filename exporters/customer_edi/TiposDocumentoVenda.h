#pragma once

#include <QString>

namespace qrx {

class Dialecto;

// The document types the customer EDI exports take: sales (AREAG 4) issued (TPOPER 2) to
// customers (ENTIDADE 2), with a sign (SINALCT 1 or 2) and an invoice (NATCONTA 1) or despatch
// (NATCONTA 2) nature. The pick list of the selection window also offers NATCONTA 0.
namespace TiposDocumentoVenda {

inline constexpr int AreaVendas = 4;
inline constexpr int OperacaoEmissao = 2;
inline constexpr int EntidadeCliente = 2;

enum class Naturezas { Exportaveis, DaLista };

// The condition on the columns of TpDoc, in parentheses.
QString condicao(Naturezas naturezas);

} // namespace TiposDocumentoVenda

} // namespace qrx
