#pragma once

namespace qrx {

class TiposExportacao;

// Registers the exporter of the sales statistics extract.
void registaEstatisticasVendas(TiposExportacao &tipos);

} // namespace qrx
