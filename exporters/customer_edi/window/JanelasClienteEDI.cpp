/*
 * Registers a factory for each customer EDI export type in the table; each factory opens the
 * processing window in an MDI area. Every factory holds a copy of the export types taken before
 * any window is registered, and hands that copy to the window.
 */
#include "JanelasClienteEDI.h"

#include "frmProcessamento.h"

#include <JanelaMdi.h>
#include <TiposExportacao.h>


namespace qrx {

namespace {

void abreProcessamento(CDataAccess &bd, QMdiArea &area, const TiposExportacao &exportadores)
{
    // The window gets the connection and the exporter types, is placed in the MDI area, and then
    // shows its frame and focuses the type field.
    auto *janela = new frmProcessamento;
    janela->bd = &bd;
    janela->setExportadores(exportadores);
    colocaNaAreaMdi(area, janela, true);
    janela->Mostra();
}

} // namespace

void registaJanelasClienteEDI(TiposExportacao &tipos)
{
    // The copy is taken before the loop, so the windows registered below are not part of what each
    // window receives.
    const TiposExportacao exportadores = tipos;
    for (const TipoExportacao &tipo : TiposExportacao::tabela()) {
        if (tipo.familia != FamiliaExportacao::ClienteEDI)
            continue;
        tipos.registaJanela(tipo.numero, [exportadores](CDataAccess &bd, QMdiArea &area) {
            abreProcessamento(bd, area, exportadores);
        });
    }
}

} // namespace qrx
