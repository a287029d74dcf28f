#include "ExportadorLista.h"

#include <Mensagem.h>
#include <QrxError.h>

namespace qrx {

TextoErro ExportadorLista::textoErro(const QrxError &erro, EtapaExportacao) const
{
    return {erro.textoCompleto(), tituloPrograma()};
}

} // namespace qrx
