#pragma once

namespace qrx {

class TiposExportacao;

// Registers the exporter of each carrier type.
void registaTransportadoras(TiposExportacao &tipos);

} // namespace qrx
