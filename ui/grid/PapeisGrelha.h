#pragma once

#include <Qt>

namespace qrx {

// Item roles the grid's models answer beyond Qt's own.
enum PapelGrelha : int {
    PapelBotao = Qt::UserRole + 1,      // bool: the cell shows a "..." button
    PapelLinhaRecordset,                // int: recordset row of a data row, -1 for a group row
    PapelGrupo,                         // bool: a group row
    PapelNivelGrupo,                    // int: nesting level of a group row (0 = outermost)
    PapelTextoGrupo,                    // QString: the caption of a group row
};

inline constexpr const char *tipoMimeColuna = "application/x-qrxedi-coluna";

} // namespace qrx
