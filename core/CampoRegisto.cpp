#include "CampoRegisto.h"

namespace qrx {

const CampoRegisto *campoNaColuna(const CamposRegisto &campos, int coluna)
{
    // The last field written over a column is the one it holds.
    for (auto it = campos.crbegin(); it != campos.crend(); ++it) {
        if (coluna >= it->inicio && coluna < it->inicio + it->comprimento)
            return &*it;
    }
    return nullptr;
}

QString designacaoCampo(const CampoRegisto &campo)
{
    if (!campo.nome.isEmpty())
        return campo.nome;
    return QStringLiteral("colunas %1-%2").arg(campo.inicio + 1).arg(campo.inicio + campo.comprimento);
}

} // namespace qrx
