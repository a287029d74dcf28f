#pragma once

namespace qrx {

class TiposExportacao;

// Registers the selection window for every customer EDI type of the table (and so for every
// unknown value). The exporters must be registered first: the window creates the exporter of
// the type the settings name when it runs.
void registaJanelasClienteEDI(TiposExportacao &tipos);

} // namespace qrx
