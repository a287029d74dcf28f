#pragma once

#include <JanelaLista.h>

namespace qrx {

// The window of the Tape, GoExpress and CTM files: the day's shipments in a read-only grid,
// every listed document written on "&Confirmar", which closes the window. TipoExportacao picks
// the exporter: 8 Tape, 10 CTM, any other value GoExpress (the main window opens export type 8
// with 0, so that type lists the GE and GF shipping methods into "TAPE_" files).
class frmTape : public JanelaLista {
    Q_OBJECT
public:
    explicit frmTape(qint16 TipoExportacao = 0, QWidget *parent = nullptr);

    qint16 TipoExportacao() const { return m_tipoExportacao; }

    static DescricaoJanelaLista descricaoTape(qint16 TipoExportacao);

private:
    qint16 m_tipoExportacao;
};

} // namespace qrx
