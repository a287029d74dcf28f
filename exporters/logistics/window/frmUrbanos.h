#pragma once

#include <JanelaLista.h>

namespace qrx {

// The Urbanos and TAS window (export types 3 and 5): the day's documents for the operator,
// ticked in the grid's check-box column; "Incluir documentos já enviados" lists the marked
// ones again. Tas chooses the exporter: the TAS control file mailed, or the Urbanos files
// uploaded.
class frmUrbanos : public JanelaLista {
    Q_OBJECT
public:
    explicit frmUrbanos(bool tas, QWidget *parent = nullptr);

    static DescricaoJanelaLista descricaoUrbanos();

    bool Tas() const { return m_tas; }

private:
    bool m_tas;
};

} // namespace qrx
