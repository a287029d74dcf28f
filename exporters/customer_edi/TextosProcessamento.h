#pragma once

#include <QString>

namespace qrx {

struct ResultadoProcessamento;

// What the selection window says after a run: one line for the status bar and the summary the
// clerk opens with "Detalhes". pasta is the output folder the run wrote into.
QString textoEstadoProcessamento(const ResultadoProcessamento &resultado, const QString &pasta);
QString textoResumoProcessamento(const ResultadoProcessamento &resultado, const QString &pasta);
// A run stopped by an error: the status line that names it.
QString textoProcessamentoInterrompido(const QString &erro);

} // namespace qrx
