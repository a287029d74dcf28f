/*
 * Supplies the exporters' defaults: the output folder comes from the settings file through
 * PastaDestino, and an error is worded as its full text under the program title.
 */
#include "ExportadorLista.h"

#include <Mensagem.h>
#include <QrxError.h>
#include <SeccaoConfiguracao.h>

namespace qrx {

QString ExportadorLista::pastaSaida() const
{
    return PastaDestino(ficheiroConfiguracao());
}

TextoErro ExportadorLista::textoErro(const QrxError &erro, EtapaExportacao) const
{
    return {erro.textoCompleto(), tituloPrograma()};
}

} // namespace qrx
