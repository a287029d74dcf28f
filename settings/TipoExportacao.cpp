/*
 * Gives the list text of each export type, where a type's value is its position in the list.
 */
#include "TipoExportacao.h"

namespace qrx {

const QStringList &TextosTiposExportacao()
{
    // Built once on first call and shared by every caller afterwards.
    static const QStringList textos{
        QStringLiteral("Virodezivad ad Evoderor"),
        QStringLiteral("Duduzorud"),
        QStringLiteral("Duduzorud - Loja"),
        QStringLiteral("Urbanos"),
        QStringLiteral("Torres Tir"),
        QStringLiteral("TAS"),
        QStringLiteral("CARF"),
        QStringLiteral("CTT "),
        QStringLiteral("Tape"),
        QStringLiteral("GoExpress"),
        QStringLiteral("CTM"),
        QStringLiteral("Zavuredida"),
        QStringLiteral("Torrestir"),
        QStringLiteral("Dachser"),
    };
    return textos;
}

QString TextoTipoExportacao(int tipo)
{
    const QStringList &textos = TextosTiposExportacao();
    // A value outside the list works as the default: -1 or 14 both give the text at position 13.
    if (tipo < 0 || tipo >= textos.size())
        tipo = TipoExportacaoPorOmissao;
    return textos.at(tipo);
}

} // namespace qrx
