/*
 * One shared journal that keeps nothing, made on first use.
 */
#include "DiarioExecucao.h"

namespace qrx {

DiarioExecucao &DiarioExecucao::nenhum()
{
    static DiarioExecucao semRegisto;
    return semRegisto;
}

} // namespace qrx
