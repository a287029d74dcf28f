#include "frmRsContreras.h"

#include "cl_TorresTir.h"
#include "cl_rsContreras.h"

#include <DocumentGrid.h>

namespace qrx {

namespace {

std::unique_ptr<ExportadorLista> exportadorDaJanela(qint16 TipoDeJanela)
{
    if (TipoDeJanela == 12) {
        auto torresTir = std::make_unique<cl_TorresTir>();
        torresTir->TipoDeExportacao = 12;
        return torresTir;
    }
    return std::make_unique<cl_rsContreras>(TipoDeJanela);
}

} // namespace

DescricaoJanelaLista frmRsContreras::descricaoRsContreras(qint16 TipoDeJanela)
{
    DescricaoJanelaLista d;
    d.maximizaAoActivar = false;
    d.fechaAoConfirmar = true;
    d.exportaTodasAsLinhas = true;
    // Columns 18 to 22 hidden (the document key and the shipping method's description of the
    // CARF list), and the columns the list keeps for the run after the Part's own.
    const int primeiraDaExecucao =
        TipoDeJanela == 12 ? int(cl_TorresTir::TpDoc) : int(cl_rsContreras::Armazem);
    d.dispoeColunas = [primeiraDaExecucao](DocumentGrid &g) {
        g.setLarguraTwips(g.coluna(1), 500);
        for (int coluna = 18; coluna <= 22; ++coluna)
            g.setOculta(g.coluna(coluna), true);
        for (int posicao = primeiraDaExecucao; g.coluna(posicao + 1) >= 0; ++posicao)
            g.setOculta(g.coluna(posicao + 1), true);
    };
    return d;
}

frmRsContreras::frmRsContreras(qint16 TipoDeJanela, QWidget *parent)
    : JanelaLista(descricaoRsContreras(TipoDeJanela), exportadorDaJanela(TipoDeJanela), parent),
      m_tipoDeJanela(TipoDeJanela)
{
}

} // namespace qrx
