#pragma once

#include <QString>

namespace qrx {

struct ResultadoExportacao;

// What a list window says after a run: one line for the status bar (files, their folder,
// documents, failures) and the summary the clerk opens with "Detalhes".
QString textoEstadoResultado(const ResultadoExportacao &resultado);
QString textoResumoResultado(const ResultadoExportacao &resultado);

} // namespace qrx
