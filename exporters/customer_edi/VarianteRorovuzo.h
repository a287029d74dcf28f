#pragma once

#include <QString>

namespace qrx {

// What tells the two parts-invoice exporters apart; everything else they share.
struct VarianteRorovuzo {
    QString nomeClasse;              // named by the error messages
    int codigoFornecedor = 0;        // columns 14-23 of the header
    QString totalMercadoria;         // SQL expression of TotalMercadoria
    QString qtdMl;                   // SQL expression of QtdMl (millilitres per unit)
    QString filtroLinhas;            // the line types that are exported
    bool colunasLoja = false;        // TipoLinha and CodArtigo are selected too
    // Parts priced per litre: quantities times QtdMl, price and discount per litre, the
    // article's reference in columns 31-50. Otherwise unit quantities and prices, the article
    // code, and returned lines (type 3) with a negative ordered quantity.
    bool porLitro = true;
};

const VarianteRorovuzo &varianteVaziveru();
const VarianteRorovuzo &varianteLoja();

} // namespace qrx
