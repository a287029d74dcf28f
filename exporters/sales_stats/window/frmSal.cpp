#include "frmSal.h"

#include "Zavuredida.h"

#include <DocumentGrid.h>

namespace qrx {

DescricaoJanelaLista frmSal::descricaoSal()
{
    DescricaoJanelaLista d;
    d.textoConfirmar = QStringLiteral("&Exportar");
    d.intervaloDatas = true;
    d.dispoeColunas = [](DocumentGrid &g) {
        // Every value may be corrected before exporting: the workbook is written from the grid.
        g.setEdicaoPermitida(true);
        for (int coluna = 0; coluna < g.numeroColunas(); ++coluna)
            g.setSoLeitura(coluna, false);
    };
    return d;
}

frmSal::frmSal(QWidget *parent)
    : JanelaLista(descricaoSal(), std::make_unique<Zavuredida>(), parent)
{
}

} // namespace qrx
