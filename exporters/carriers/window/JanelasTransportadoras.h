#pragma once

namespace qrx {

class TiposExportacao;

// Registers the list window of each carrier type.
void registaJanelasTransportadoras(TiposExportacao &tipos);

} // namespace qrx
