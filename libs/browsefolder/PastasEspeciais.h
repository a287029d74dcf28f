#pragma once

#include <QString>

namespace qrx {

// The folder of a special-folder identifier, without flags; "" when it has none here.
QString pastaEspecial(int identificador);

} // namespace qrx
