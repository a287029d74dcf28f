#pragma once

#include <QString>
#include <QtGlobal>

namespace qrx {

struct ResultadoExportacao;
struct ResultadoEntrega;

// What a list window says after a run: one line for the status bar (files, their folder,
// documents, failures) and the summary the clerk opens with "Detalhes".
QString textoEstadoResultado(const ResultadoExportacao &resultado);
QString textoResumoResultado(const ResultadoExportacao &resultado);

// A failed delivery in one message: how it went, what the server said, which files did not go,
// and that the same files can be delivered again (the run's number in the journal when it has
// one, -1 otherwise).
QString textoFalhaEntrega(const ResultadoEntrega &entrega, qint64 execucao);

} // namespace qrx
