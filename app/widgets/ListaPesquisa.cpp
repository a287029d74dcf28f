/*
 * Mostra ignores its widget and always returns an empty string.
 */
#include "ListaPesquisa.h"

namespace qrx {

QString ListaPesquisa::Mostra(QWidget *)
{
    return QString();
}

} // namespace qrx
