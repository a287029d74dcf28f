/*
 * Maps export types 3, 4 and 5 to factories that open each type's list window in the MDI area.
 * Types 3 and 5 share frmUrbanos and differ only in its TAS flag; type 4 opens frmProAlliance.
 */
#include "JanelasLogistica.h"

#include "frmProAlliance.h"
#include "frmUrbanos.h"

#include <JanelaMdi.h>
#include <TiposExportacao.h>

#include <QMdiArea>

namespace qrx {

namespace {

// The database pointer is set before the window is placed and shown.
void mostra(JanelaLista *janela, CDataAccess &bd, QMdiArea &area)
{
    janela->bd = &bd;
    colocaNaAreaMdi(area, janela, false);
    janela->Mostra();
}

} // namespace

void registaJanelasLogistica(TiposExportacao &tipos)
{
    tipos.registaJanela(
        3, [](CDataAccess &bd, QMdiArea &area) { mostra(new frmUrbanos(false), bd, area); });
    tipos.registaJanela(
        4, [](CDataAccess &bd, QMdiArea &area) { mostra(new frmProAlliance, bd, area); });
    tipos.registaJanela(
        5, [](CDataAccess &bd, QMdiArea &area) { mostra(new frmUrbanos(true), bd, area); });
}

} // namespace qrx
