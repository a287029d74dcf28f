/*
 * Builds the parameterised statements behind the selection window's pick lists. The number and
 * customer lists share one FROM/WHERE fragment, so both bind the same three values in the same
 * order. Displayed column names go through the dialect's identificador.
 */
#include "ListasSelecao.h"

#include "TiposDocumentoVenda.h"

#include <Dialecto.h>

namespace qrx::ListasSelecao {

namespace {

// Three placeholders bound in the order TPDOC, ANO, SERIE; every statement using this fragment
// must pass type, year and series in that order.
const QLatin1String FiltroDocumentos(
    " FROM DOCGCCAB INNER JOIN CLIENTES ON DOCGCCAB.TERCEIRO = CLIENTES.CODIGO"
    " WHERE (DOCGCCAB.TPDOC = ?) AND (DOCGCCAB.ANO = ?) AND (DOCGCCAB.SERIE = ?)");

} // namespace

Instrucao tipos(const Dialecto &d)
{
    return Instrucao(QLatin1String("SELECT CODIGO AS ") + d.identificador(QStringLiteral("Código"))
                     + QLatin1String(", DESCR AS ") + d.identificador(QStringLiteral("Descrição"))
                     + QLatin1String(" FROM TpDoc WHERE ")
                     + TiposDocumentoVenda::condicao(TiposDocumentoVenda::Naturezas::DaLista));
}

Instrucao numeros(const Dialecto &d, const QString &tipo, qint64 ano, qint64 serie)
{
    return Instrucao(QLatin1String("SELECT DOCGCCAB.NNUMDOC AS ") + d.identificador(QStringLiteral("Número"))
                         + QLatin1String(", DOCGCCAB.DATA AS ") + d.identificador(QStringLiteral("Data"))
                         + QLatin1String(", CLIENTES.NOME AS ") + d.identificador(QStringLiteral("Cliente"))
                         + FiltroDocumentos + QLatin1String(" ORDER BY DOCGCCAB.NNUMDOC"),
                     {tipo, ano, serie});
}

// DISTINCT lists each customer once, however many documents it has.
Instrucao clientes(const QString &tipo, qint64 ano, qint64 serie)
{
    return Instrucao(QLatin1String("SELECT DISTINCT DOCGCCAB.TERCEIRO, CLIENTES.NOME") + FiltroDocumentos,
                     {tipo, ano, serie});
}

} // namespace qrx::ListasSelecao
