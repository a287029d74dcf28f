/*
 * Each call creates a self-deleting frmAjuda, copies in this object's password settings, loads the
 * file and shows the window.
 */
#include <qrxCoreAjuda/cl_Ajuda.h>
#include <qrxCoreAjuda/frmAjuda.h>

namespace qrx {

frmAjuda *cl_Ajuda::Mostra_Ajuda(const QString &Ficheiro)
{
    auto *janela = new frmAjuda;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setNecessitaPassword(m_precisaPassword);
    janela->setPassword(m_password);
    janela->AbrirFicheiro(Ficheiro);
    janela->show();
    return janela;
}

} // namespace qrx
