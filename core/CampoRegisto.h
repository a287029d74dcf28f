#pragma once

#include <QList>
#include <QString>

namespace qrx {

// A field of a partner record as its record defines it: the name and the characters it takes
// in the record's line (0-based start). The preview and the code-page check name fields from
// these, so the record layout is written down once, where the record is built.
struct CampoRegisto {
    QString nome;
    int inicio = 0;
    int comprimento = 0;

    friend bool operator==(const CampoRegisto &, const CampoRegisto &) = default;
};

using CamposRegisto = QList<CampoRegisto>;

// The field that holds the character at `coluna` (0-based); nullptr when none does.
const CampoRegisto *campoNaColuna(const CamposRegisto &campos, int coluna);

// "Morada" or, for a field without a name, "colunas 12-40" (1-based, as partners count).
QString designacaoCampo(const CampoRegisto &campo);

} // namespace qrx
