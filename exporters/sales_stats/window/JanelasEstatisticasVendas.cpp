/*
 * Registers for export type 11 a maker that builds a frmSal on the given database, places it in
 * the MDI area and shows it.
 */
#include "JanelasEstatisticasVendas.h"

#include "frmSal.h"

#include <JanelaMdi.h>
#include <TiposExportacao.h>

#include <QMdiArea>

namespace qrx {

void registaJanelasEstatisticasVendas(TiposExportacao &tipos)
{
    tipos.registaJanela(11, [](CDataAccess &bd, QMdiArea &area) {
        auto *janela = new frmSal;
        janela->bd = &bd;
        colocaNaAreaMdi(area, janela, false);
        janela->Mostra();
    });
}

} // namespace qrx
