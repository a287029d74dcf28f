/*
 * Maps an export type number to the parameter groups the configuration window shows and the
 * window's size in twips. Any number not listed falls back to the general group plus the EAN
 * field.
 */
#include "ApresentacaoTipo.h"

#include <initializer_list>

namespace qrx {

namespace {

// Sets each listed group visible and leaves the others as ApresentacaoTipo starts them. Without a
// size the window is 6000 by 6000 twips, which is 400 by 400 pixels through pixeis.
ApresentacaoTipo mostra(std::initializer_list<GrupoParametros> grupos, QSize tamanho = {6000, 6000})
{
    ApresentacaoTipo apresentacao;
    for (GrupoParametros grupo : grupos)
        apresentacao.visiveis[static_cast<int>(grupo)] = true;
    apresentacao.tamanhoTwips = tamanho;
    return apresentacao;
}

} // namespace

// Types 6 and 9 show the warehouses in place of the general group. Type 11 is 6075 by 3030 twips,
// or 405 by 202 pixels, and type 12 is 400 by 433.
ApresentacaoTipo apresentacaoDoTipo(int tipo)
{
    using G = GrupoParametros;
    switch (tipo) {
    case 1:
    case 2:
        return mostra({G::Frame1});
    case 3:
        return mostra({G::Frame1, G::Frame});
    case 4:
        return mostra({G::Frame1, G::FrameProAlliance});
    case 5:
        return mostra({G::Frame1, G::Frame, G::FrameSMTP});
    case 6:
    case 9:
        return mostra({G::FrameRs, G::FrameRsContreras});
    case 8:
    case 10:
        return mostra({G::Frame1, G::FrameRsContreras});
    case 7:
        return mostra({G::Frame1, G::CampoEAN, G::FrameCTT});
    case 11:
        return mostra({G::Frame1}, {6075, 3030});
    case 12:
        return mostra({G::Frame1, G::FrTorrestir}, {6000, 6500});
    default:
        return mostra({G::Frame1, G::CampoEAN});
    }
}

} // namespace qrx
