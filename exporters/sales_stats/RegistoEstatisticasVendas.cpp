/*
 * Registers Zavuredida as the date-range exporter of type 11, building a new instance on each call
 * of the factory.
 */
#include "RegistoEstatisticasVendas.h"

#include "Zavuredida.h"

#include <TiposExportacao.h>

namespace qrx {

void registaEstatisticasVendas(TiposExportacao &tipos)
{
    tipos.registaExportadorIntervalo(11, [] { return std::make_unique<Zavuredida>(); });
}

} // namespace qrx
