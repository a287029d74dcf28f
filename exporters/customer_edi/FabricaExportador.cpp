/*
 * Creates the exporter for an export type number; only the invoice EDI exporter of type 0 takes
 * the clock, the others only the interaction object.
 */
#include "FabricaExportador.h"

#include "EDI_FF.h"
#include "Edi_Rorovuzo.h"

namespace qrx {

std::unique_ptr<ExportadorDocumento> criaExportador(int tipoExportacao, Interaccao &interaccao,
                                                    const Relogio &relogio)
{
    switch (tipoExportacao) {
    case 0:
        return std::make_unique<EDI_FF>(interaccao, relogio);
    case 1:
        return std::make_unique<Edi_RorovuzoVaziveru>(interaccao);
    default:
        // 2, 13 and every value the main window routes nowhere else.
        return std::make_unique<Edi_RorovuzoLoja>(interaccao);
    }
}

} // namespace qrx
