/*
 * Maps export types 3, 4 and 5 to factories. Each factory builds a new urbanos, ProAlliance or TAS
 * exporter every time that type is asked for.
 */
#include "RegistoLogistica.h"

#include "ProAlliance.h"
#include "cl_TAS.h"
#include "cl_urbanos.h"

#include <TiposExportacao.h>

namespace qrx {

void registaLogistica(TiposExportacao &tipos)
{
    tipos.registaExportadorLista(3, [] { return std::make_unique<cl_urbanos>(); });
    tipos.registaExportadorLista(4, [] { return std::make_unique<ProAlliance>(); });
    tipos.registaExportadorLista(5, [] { return std::make_unique<cl_TAS>(); });
}

} // namespace qrx
