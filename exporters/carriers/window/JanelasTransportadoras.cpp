/*
 * Maps each carrier export type to a function that opens its list window. The abre template fixes
 * the window's constructor arguments at compile time, gives the new window the database, places it
 * in the MDI area and shows it, so every registered type opens the same way.
 */
#include "JanelasTransportadoras.h"

#include "frmCTT.h"
#include "frmRsContreras.h"
#include "frmTape.h"

#include <JanelaMdi.h>
#include <TiposExportacao.h>

#include <QMdiArea>

namespace qrx {

namespace {

template <class Janela, auto... Argumentos>
void abre(CDataAccess &bd, QMdiArea &area)
{
    auto *janela = new Janela(Argumentos...);
    janela->bd = &bd;
    colocaNaAreaMdi(area, janela, false);
    janela->Mostra();
}

} // namespace

void registaJanelasTransportadoras(TiposExportacao &tipos)
{
    tipos.registaJanela(6, abre<frmRsContreras, qint16(6)>);
    tipos.registaJanela(7, abre<frmCTT>);
    // Export type 8 opens the Tape window without its TipoExportacao: the GoExpress selection.
    tipos.registaJanela(8, abre<frmTape, qint16(0)>);
    // Types 6, 9 and 12 share frmRsContreras; the type passed in picks that window's exporter and
    // hidden columns.
    tipos.registaJanela(9, abre<frmRsContreras, qint16(9)>);
    tipos.registaJanela(10, abre<frmTape, qint16(10)>);
    tipos.registaJanela(12, abre<frmRsContreras, qint16(12)>);
}

} // namespace qrx
