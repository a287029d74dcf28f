/*
 * Registers one factory per customer EDI export type with the type table; types 2 and 13 get the
 * same shop-variant factory, and only type 0 uses the clock it is handed.
 */
#include "RegistoClienteEDI.h"

#include "EDI_FF.h"
#include "Edi_Rorovuzo.h"

#include <TiposExportacao.h>

namespace qrx {

void registaClienteEDI(TiposExportacao &tipos)
{
    tipos.registaExportadorDocumento(0, [](Interaccao &interaccao, const Relogio &relogio) {
        return std::make_unique<EDI_FF>(interaccao, relogio);
    });
    tipos.registaExportadorDocumento(1, [](Interaccao &interaccao, const Relogio &) {
        return std::make_unique<Edi_RorovuzoVaziveru>(interaccao);
    });
    for (qint16 tipo : {2, 13})
        tipos.registaExportadorDocumento(tipo, [](Interaccao &interaccao, const Relogio &) {
            return std::make_unique<Edi_RorovuzoLoja>(interaccao);
        });
}

} // namespace qrx
