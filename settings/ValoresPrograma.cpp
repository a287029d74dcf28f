/*
 * Defines the settings-file path and the shared database connection.
 */
#include "ValoresPrograma.h"

#include "CDataAccess.h"

namespace qrx {

QString FicheiroConfiguracao;
std::unique_ptr<CDataAccess> LigacaoBD;

} // namespace qrx
