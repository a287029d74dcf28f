#pragma once

#include <qrxCoreImg/qrxcoreimg_export.h>

#include <QRect>
#include <QSize>

namespace qrx {

// Where a picture of the given size is shown in an area: inside the square on the area's
// shorter side, proportions kept, centred in the area. An empty picture fills the square.
QRXCOREIMG_EXPORT QRect ajustaImagem(const QSize &area, const QSize &imagem);

} // namespace qrx
