#pragma once

#include <TiposExportacao.h>

namespace qrx {

// Twips are the units the window sizes are given in: 15 twips make one logical pixel.
constexpr int pixeis(int twips) { return twips / 15; }

} // namespace qrx
