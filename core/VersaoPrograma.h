#pragma once

#include <QString>

namespace qrx {

// major.minor.revision of the program, as the build gives it.
QString VersaoPrograma();

// The program's file description, for the About box.
QString DescricaoPrograma();

} // namespace qrx
