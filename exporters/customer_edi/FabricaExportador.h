#pragma once

#include "ExportadorDocumento.h"

#include <memory>

namespace qrx {

class Interaccao;
class Relogio;

// The exporter of a customer EDI export type: 0 the invoice EDI file, 1 the parts invoice
// file, any other value its shop variant.
std::unique_ptr<ExportadorDocumento> criaExportador(int tipoExportacao, Interaccao &interaccao,
                                                    const Relogio &relogio);

} // namespace qrx
