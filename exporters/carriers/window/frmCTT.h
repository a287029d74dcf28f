#pragma once

#include <JanelaLista.h>

namespace qrx {

// The CTT window (export type 7): the day's shipments in the grid, every cell correctable
// before "&Confirmar", "Marcar /Desmarcar" inverting the ticks, the totals of lines and weight.
// Confirming writes the file and closes the window.
class frmCTT : public JanelaLista {
    Q_OBJECT
public:
    explicit frmCTT(QWidget *parent = nullptr);

    static DescricaoJanelaLista descricaoCTT();
};

} // namespace qrx
