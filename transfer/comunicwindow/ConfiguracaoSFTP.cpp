/*
 * Shows no dialog and always reports false to the caller.
 */
#include "ConfiguracaoSFTP.h"

namespace qrx {

bool ConfiguracaoSFTP::MostraDialogo(QWidget *)
{
    return false;
}

} // namespace qrx
