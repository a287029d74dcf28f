/*
 * Shows the FTP dialog only once it has loaded its settings; a failed load returns false unshown.
 */
#include "ConfiguracaoFTP.h"

#include "frmConfiguracaoFTP.h"

namespace qrx {

bool ConfiguracaoFTP::MostraDialogo(QWidget *parent)
{
    frmConfiguracaoFTP dialogo(m_ficheiro, parent, m_interaccao);
    if (!dialogo.carrega())
        return false;
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace qrx
