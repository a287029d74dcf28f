#pragma once

namespace qrx {

class TiposExportacao;

// Registers the sales statistics window.
void registaJanelasEstatisticasVendas(TiposExportacao &tipos);

} // namespace qrx
