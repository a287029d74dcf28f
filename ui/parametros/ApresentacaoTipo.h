#pragma once

#include <QSize>

namespace qrx {

// Twips are the units the window sizes are given in: 15 twips make one logical pixel.
constexpr int pixeis(int twips) { return twips / 15; }

// The groups of the parameters screen that come and go with the export type.
enum class GrupoParametros {
    Frame1,            // output folder and EAN code
    CampoEAN,          // the EAN label and field inside Frame1
    Frame,             // Urbanos, TAS
    FrameProAlliance,
    FrameSMTP,
    FrameRsContreras,
    FrameRs,           // warehouses; takes Frame1's place
    FrameCTT,
    FrTorrestir,
};
inline constexpr int NumeroGruposParametros = 9;

// What the screen shows for one export type: every group either shown or hidden, so that a
// change of type never leaves the previous type's groups on the screen, and the window size
// it asks for (the layout may need more).
struct ApresentacaoTipo {
    bool visiveis[NumeroGruposParametros] = {};
    QSize tamanhoTwips{6000, 6000};

    bool visivel(GrupoParametros grupo) const { return visiveis[static_cast<int>(grupo)]; }
};

// Any value outside 0 to 13 is shown as the types that fall back to the shop variant.
ApresentacaoTipo apresentacaoDoTipo(int tipo);

} // namespace qrx
