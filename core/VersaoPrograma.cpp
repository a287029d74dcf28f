/*
 * Returns the program's version as fixed at build time and its fixed description text.
 */
#include "VersaoPrograma.h"

namespace qrx {

QString VersaoPrograma()
{
    return QStringLiteral(QRX_VERSAO_PROGRAMA);
}

QString DescricaoPrograma()
{
    return QStringLiteral("Exportação dos documentos do ERP para os ficheiros dos parceiros (EDI)");
}

} // namespace qrx
