/*
 * Opens the SFTP window modally; the window loads its own settings when built.
 */
#include "ConfiguracaoSFTP.h"

#include "JanelaConfiguracaoSFTP.h"

namespace qrx {

bool ConfiguracaoSFTP::MostraDialogo(QWidget *parent)
{
    JanelaConfiguracaoSFTP janela(m_ficheiro, parent);
    return janela.exec() == QDialog::Accepted;
}

} // namespace qrx
