#pragma once

namespace qrx {

class RegistoProcessamento;

// The selection window for export types 0, 1, 2 and 13 (and so for every unknown value).
void registaJanelasClienteEDI(RegistoProcessamento &registo);

} // namespace qrx
