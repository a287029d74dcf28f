/*
 * Describes the CTT list window and builds it around a cl_Ctt exporter. descricaoCTT fills a
 * DescricaoJanelaLista with the tick button, a totals line computed from the list and a grid
 * layout callback, and the constructor hands that description and the exporter to JanelaLista.
 */
#include "frmCTT.h"

#include "cl_Ctt.h"

#include <DocumentGrid.h>
#include <FormatoNumero.h>
#include <Recordset.h>
#include <TrataNulos.h>

namespace qrx {

DescricaoJanelaLista frmCTT::descricaoCTT()
{
    DescricaoJanelaLista d;
    d.textoMarcar = QStringLiteral("Marcar /Desmarcar");
    d.dicaMarcar = QStringLiteral("Troca o visto de cada linha da lista, uma a uma: marca as que "
                                  "estão por marcar e desmarca as marcadas");
    d.comTotais = true;
    d.fechaAoConfirmar = true;
    // The total adds each row's Peso after nTrataNulos; two rows of 1.5 and 2.25 give two lines
    // and a total of 3.75.
    d.textoTotais = [](const Recordset &lista) -> QString {
        Currency peso;
        // The weight column is looked up by name once, outside the loop over rows.
        const int campo = lista.fieldIndex(QStringLiteral("Peso"));
        for (int i = 0; i < lista.recordCount(); ++i)
            peso = peso + nTrataNulos(lista.linha(i).at(campo));
        return QStringLiteral("Número linhas =") + QString::number(lista.recordCount())
            + QStringLiteral("      Total Peso: ") + formataNumero(peso, QStringLiteral("###,###.##"));
    };
    d.dispoeColunas = [](DocumentGrid &g) {
        // A field's grid column is its position in cl_Ctt's enum plus one, so every layout call
        // below goes through c.
        const auto c = [&g](int posicao) { return g.coluna(posicao + 1); };
        g.setLarguraTwips(c(cl_Ctt::Sel), 500);
        g.setTitulo(c(cl_Ctt::ReferenciaCliente), QStringLiteral("Cliente"));
        g.setLarguraTwips(c(cl_Ctt::ReferenciaCliente), 1500);
        g.setTitulo(c(cl_Ctt::Quantidade), QStringLiteral("Qtd"));
        g.setLarguraTwips(c(cl_Ctt::Quantidade), 1000);
        g.setFormato(c(cl_Ctt::Quantidade), QStringLiteral("#####"));
        g.setTitulo(c(cl_Ctt::Peso), QStringLiteral("Peso"));
        g.setLarguraTwips(c(cl_Ctt::Peso), 1000);
        g.setFormato(c(cl_Ctt::Peso), QStringLiteral("##0.00"));
        g.setTitulo(c(cl_Ctt::ValorCobrar), QStringLiteral("Valor"));
        g.setLarguraTwips(c(cl_Ctt::ValorCobrar), 1000);
        g.setFormato(c(cl_Ctt::ValorCobrar), QStringLiteral("##0.00"));
        g.setTitulo(c(cl_Ctt::CodigoDocumento), QStringLiteral("Documento"));
        // The document key columns stay in each row but are hidden from view.
        for (int campo : {cl_Ctt::Ano, cl_Ctt::TpDoc, cl_Ctt::Serie, cl_Ctt::NNUMDOC})
            g.setOculta(c(campo), true);
        // Every value may be corrected before confirming: the file is written from the grid.
        g.setEdicaoPermitida(true);
        // Every column, hidden ones included, is cleared of read-only after editing is allowed.
        for (int coluna = 0; coluna < g.numeroColunas(); ++coluna)
            g.setSoLeitura(coluna, false);
    };
    return d;
}

frmCTT::frmCTT(QWidget *parent) : JanelaLista(descricaoCTT(), std::make_unique<cl_Ctt>(), parent) {}

} // namespace qrx
