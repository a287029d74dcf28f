/*
 * Computes where a picture sits in an area: a rectangle with the picture's proportions inside the
 * square on the area's shorter side, centred in the area.
 */
#include "AjusteImagem.h"

#include <QtGlobal>

#include <algorithm>

namespace qrx {

QRect ajustaImagem(const QSize &area, const QSize &imagem)
{
    const int lado = std::max(0, std::min(area.width(), area.height()));
    int largura = lado;
    int altura = lado;
    const int w = imagem.width();
    const int h = imagem.height();
    // Example: area 200×100 and picture 400×200 give lado 100; w > h, so altura =
    // round(100·200/400) = 50, and the result is (50, 25, 100×50); a 0×0 picture takes neither
    // branch and keeps the full square.
    if (h > w)
        largura = qRound(double(altura) * w / h);
    else if (w > 0)
        altura = qRound(double(largura) * h / w);
    return QRect((area.width() - largura) / 2, (area.height() - altura) / 2, largura, altura);
}

} // namespace qrx
