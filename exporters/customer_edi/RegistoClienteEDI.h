#pragma once

namespace qrx {

class TiposExportacao;

// Registers the exporter of each customer EDI type: 0 the invoice EDI file, 1 the parts
// invoice file, 2 and 13 its shop variant.
void registaClienteEDI(TiposExportacao &tipos);

} // namespace qrx
