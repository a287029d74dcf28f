#pragma once

namespace qrx {

class TiposExportacao;

// Registers the exporter of each logistics-operator type.
void registaLogistica(TiposExportacao &tipos);

} // namespace qrx
