#pragma once

#include "Currency.h"
#include "QrxError.h"
#include "RegistoFixo.h"

#include <QString>
#include <QVariant>

#include <optional>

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

// The SELECT of the lines of the documents of one type, series and year numbered from one
// number to another, bound as TPDOC, SERIE, ANO, first and last NNUMDOC; rows by document
// number, then line number.
QString SelectDocumento(const VarianteRorovuzo &variante, const Dialecto &dialecto);
// The column of the document number in that SELECT.
inline constexpr int ColunaNumeroDocumento = 4;

// One record from the current row of a SelectDocumento recordset. A value the record cannot
// take (a null where a number or a text is needed) raises QrxError; conversion messages of the
// null rules go to interaccao.
RegistoFixo ProcessaHeader(const Recordset &linha);

// What every detail repeats from its document's header, worked out once per document. A value
// that cannot be taken is an error of each detail, as it would be were it worked out per line.
struct CabecalhoDetalhes {
    QString tipo;
    QString numeroAno;
    QString localEntrega;
    QString encomenda;
    QString dataEntrega;  // "yyyymmdd"
    QString horaEntrega;  // "hhmmss"
    Currency descontoCabecalho;
    std::optional<QrxError> erro;
};
CabecalhoDetalhes cabecalhoDetalhes(const Recordset &linha);

RegistoFixo ProcessaDetalhe(const Recordset &linha, const CabecalhoDetalhes &documento,
                            const VarianteRorovuzo &variante, Interaccao &interaccao);

} // namespace qrx
