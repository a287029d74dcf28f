#include "RegistoTransportadoras.h"

#include "cl_Ctt.h"

#include <TiposExportacao.h>

namespace qrx {

void registaTransportadoras(TiposExportacao &tipos)
{
    tipos.registaExportadorLista(7, [] { return std::make_unique<cl_Ctt>(); });
}

} // namespace qrx
