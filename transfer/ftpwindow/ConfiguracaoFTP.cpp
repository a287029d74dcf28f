/*
 * Stub dialog: MostraDialogo ignores its parent widget and always returns false.
 */
#include "ConfiguracaoFTP.h"

namespace qrx {

bool ConfiguracaoFTP::MostraDialogo(QWidget *)
{
    return false;
}

} // namespace qrx
