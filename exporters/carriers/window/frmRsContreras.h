#pragma once

#include <JanelaLista.h>

namespace qrx {

// The window of the CARF (6), GoExpress (9) and Torrestir (12) files, by TipoDeJanela: the
// day's shipments in a read-only grid, every listed document written on "&Confirmar", which
// closes the window.
class frmRsContreras : public JanelaLista {
    Q_OBJECT
public:
    explicit frmRsContreras(qint16 TipoDeJanela, QWidget *parent = nullptr);

    qint16 TipoDeJanela() const { return m_tipoDeJanela; }

    static DescricaoJanelaLista descricaoRsContreras(qint16 TipoDeJanela);

private:
    qint16 m_tipoDeJanela;
};

} // namespace qrx
