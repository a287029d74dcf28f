#pragma once

namespace qrx {

class TiposExportacao;

// Registers the list window of each logistics-operator type.
void registaJanelasLogistica(TiposExportacao &tipos);

} // namespace qrx
