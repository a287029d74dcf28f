/*
 * Sends the TAS export by email. Only the last file produced is attached, addressed with the
 * sender, recipients and subject from the SMTP settings of the configuration file, and that same
 * file is opened afterwards. Nothing is sent when the run chose nothing or produced no file.
 */
#include "cl_TAS.h"

#include <ResultadoExportacao.h>
#include <SeccoesExportacao.h>

namespace qrx {

PedidoEntrega cl_TAS::entrega(const ResultadoExportacao &resultado) const
{
    if (!podeEnviar() || resultado.ficheiros.isEmpty())
        return {};
    const DadosSMTP smtp = LeSMTP(ficheiroConfiguracao());
    PedidoEntrega pedido;
    pedido.modo = PedidoEntrega::Modo::Email;
    pedido.ficheiros = {resultado.ficheiros.last()};
    pedido.email.de = smtp.DeEmail;
    pedido.email.para = smtp.Para;
    pedido.email.assunto = smtp.Assunto;
    pedido.email.corpo = QStringLiteral("Junto enviamos o ficheiro");
    pedido.email.textoEnviado = QStringLiteral("Email enviado com sucesso !");
    pedido.email.textoNaoEnviado = QStringLiteral("Não foi possivel enviar o email");
    pedido.abrir = {resultado.ficheiros.last()};
    return pedido;
}

} // namespace qrx
