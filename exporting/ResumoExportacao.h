#pragma once

#include "ResultadoExportacao.h"

#include <QString>

namespace qrx {

// What the person is told after every run, whatever it did: one line for a status bar, and the
// short summary the window opens on request. Texts only; the windows show them.

// "Exportação concluída: 3 ficheiros em /x/saida, 120 documentos." and the like.
QString textoEstadoExportacao(const ResultadoExportacao &resultado);
// The files with their folder and size, the documents, the marks, the delivery, each failure
// and the characters written as "?", a line each (long lists cut, saying how many more).
QString textoResumoExportacao(const ResultadoExportacao &resultado);

} // namespace qrx
