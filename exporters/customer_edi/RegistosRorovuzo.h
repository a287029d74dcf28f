#pragma once

#include "Currency.h"

#include <QString>
#include <QVariant>

namespace qrx {

class Dialecto;
class Interaccao;
class Recordset;
struct VarianteRorovuzo;

// The records of the parts-invoice file, built from the rows of SelectDocumento.

inline constexpr int ComprimentoCabecalho = 242;
inline constexpr int ComprimentoDetalhe = 305;

// A number left-aligned with a point as decimal separator; zero leaves the field blank (the
// text is longer than any field, so the record cuts it to spaces).
QString FormataValor(const Currency &valor, int largura, int decimais);

// "Factura", "Nota Credito" or ""; a null never matches.
QString DescricaoDocumento(const QVariant &areaGestao, const QVariant &tipoOperacao,
                           const QVariant &naturezaConta, const QVariant &sinal);

// The combined line and header discount as a fraction: 10 and 5 give 0.145.
Currency fraccaoDesconto(const Currency &descontoLinha, const Currency &descontoCabecalho);

// The SELECT of one document's lines, key bound as TPDOC, NNUMDOC, SERIE, ANO.
QString SelectDocumento(const VarianteRorovuzo &variante, const Dialecto &dialecto);

// One record from the current row. A value the record cannot take (a null where a number or
// a text is needed) raises QrxError; conversion messages of the null rules go to interaccao.
QString ProcessaHeader(const Recordset &linha);
QString ProcessaDetalhe(const Recordset &linha, const VarianteRorovuzo &variante,
                        Interaccao &interaccao);

} // namespace qrx
