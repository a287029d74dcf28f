/*
 * Maps each carrier export type number to a factory that makes a new exporter on each call.
 * cl_rsContreras serves types 6 and 9 and is given its own number. cl_Tape serves 8 and 10 through
 * porTipoExportacao, with type 8 built from 0.
 */
#include "RegistoTransportadoras.h"

#include "cl_Ctt.h"
#include "cl_Tape.h"
#include "cl_TorresTir.h"
#include "cl_rsContreras.h"

#include <TiposExportacao.h>

namespace qrx {

void registaTransportadoras(TiposExportacao &tipos)
{
    tipos.registaExportadorLista(6, [] { return std::make_unique<cl_rsContreras>(6); });
    tipos.registaExportadorLista(7, [] { return std::make_unique<cl_Ctt>(); });
    // Type 8 runs as its window runs it: TipoExportacao 0, the GoExpress selection in "TAPE_"
    // files.
    tipos.registaExportadorLista(
        8, [] { return std::make_unique<cl_Tape>(cl_Tape::porTipoExportacao(0)); });
    tipos.registaExportadorLista(9, [] { return std::make_unique<cl_rsContreras>(9); });
    tipos.registaExportadorLista(
        10, [] { return std::make_unique<cl_Tape>(cl_Tape::porTipoExportacao(10)); });
    tipos.registaExportadorLista(12, [] { return std::make_unique<cl_TorresTir>(); });
}

} // namespace qrx
