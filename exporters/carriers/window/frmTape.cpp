/*
 * Describes the Tape, CTM and GoExpress list window and builds it around a cl_Tape exporter. The
 * same TipoExportacao picks both the window title and, through cl_Tape::porTipoExportacao, the
 * exporter, and the layout callback sets widths, number formats and hidden key columns.
 */
#include "frmTape.h"

#include "cl_Tape.h"

#include <DocumentGrid.h>

namespace qrx {

DescricaoJanelaLista frmTape::descricaoTape(qint16 TipoExportacao)
{
    DescricaoJanelaLista d;
    // 8 gives the Tape title, 10 CTM, and any other value, including the 0 that export type 8
    // passes, the GoExpress title.
    d.titulo = TipoExportacao == 8 ? QStringLiteral(" Processamento Tape")
        : TipoExportacao == 10     ? QStringLiteral(" Processamento CTM")
                                   : QStringLiteral(" Processamento GoExpress");
    d.maximizaAoActivar = false;
    d.fechaAoConfirmar = true;
    d.exportaTodasAsLinhas = true;
    d.dispoeColunas = [](DocumentGrid &g) {
        // A field's grid column is its position in cl_Tape's enum plus one.
        const auto c = [&g](int posicao) { return g.coluna(posicao + 1); };
        const struct {
            int campo;
            int largura;
        } larguras[] = {
            {cl_Tape::Codigo, 1000}, {cl_Tape::Contribuinte, 1200}, {cl_Tape::NOME, 5000},
            {cl_Tape::Morada, 5000}, {cl_Tape::CodigoPostal, 1500}, {cl_Tape::Localidade, 2000},
            {cl_Tape::Tipo, 500},    {cl_Tape::Qtd, 500},           {cl_Tape::Peso, 1250},
            {cl_Tape::Valor, 1250},  {cl_Tape::Observacoes, 3000},  {cl_Tape::RefInterna, 2000}};
        for (const auto &l : larguras)
            g.setLarguraTwips(c(l.campo), l.largura);
        g.setFormato(c(cl_Tape::Peso), QStringLiteral("###,##0.00"));
        g.setFormato(c(cl_Tape::Valor), QStringLiteral("###,##0.00"));
        // The document key columns stay in the rows but are hidden.
        for (int campo : {cl_Tape::TPDOC, cl_Tape::SERIE, cl_Tape::NNUMDOC, cl_Tape::Ano})
            g.setOculta(c(campo), true);
    };
    return d;
}

frmTape::frmTape(qint16 TipoExportacao, QWidget *parent)
    : JanelaLista(descricaoTape(TipoExportacao),
                  std::make_unique<cl_Tape>(cl_Tape::porTipoExportacao(TipoExportacao)), parent),
      m_tipoExportacao(TipoExportacao)
{
}

} // namespace qrx
