#pragma once

#include <LoteFicheiros.h>

#include <QList>
#include <QString>

namespace qrx {

class Interaccao;

// What a run does, before anything is put in place, with characters its files hold that the
// partners' code page (Windows-1252) cannot: they would reach the partner as "?".
enum class VerificacaoCodigo {
    Perguntar, // the person is asked whether to go on (the windows)
    Avisar,    // each is told as a warning and the run goes on (the batch)
    Recusar,   // each is told and nothing of the run is put in place (the batch's --strict)
};

// One line per character, the first `maximo` of them, and how many more there are.
QString textoForaDoCodigo(const QList<CaracterForaCodigo> &caracteres, int maximo = 20);

// Tells or asks as `politica` says; true when the run may put its files in place.
bool verificaCodigo(VerificacaoCodigo politica, const QList<CaracterForaCodigo> &caracteres,
                    Interaccao &interaccao);

} // namespace qrx
