#pragma once

#include <QString>

namespace qrx {

// How one column of the document grid shows and takes its values. Columns come from the
// bound recordset's fields, plus the optional unbound check-box column (campo -1).
struct ColunaGrelha {
    QString chave;            // field name, or "CheckBox"
    int campo = -1;           // recordset field (0-based); -1 for the unbound check-box column
    QString titulo;
    QString descricao;        // what the column holds, shown over its heading; "" none
    QString formato;          // number pattern (formataNumero), or date pattern (formataData)
                              // for a date; empty: plain text
    int larguraTwips = -1;    // -1: the view's default width
    bool soLeitura = false;
    bool focavel = true;
    bool oculta = false;
    bool botao = false;       // the cells show a "..." button

    bool eCheckBox() const { return campo < 0; }
};

} // namespace qrx
