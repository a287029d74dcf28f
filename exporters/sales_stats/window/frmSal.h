#pragma once

#include <JanelaLista.h>

namespace qrx {

// The sales statistics window (export type 11): "Data Inicial" and "Data Final", "Extrair"
// into the grid with every column of the extract under its name, every cell correctable,
// "&Exportar" writing the grid as the workbook "exp_<yyyyMMdd>.xlsx" in the output folder and
// saying "Exportação concluida !". The window stays open; nothing is marked.
class frmSal : public JanelaLista {
    Q_OBJECT
public:
    explicit frmSal(QWidget *parent = nullptr);

    static DescricaoJanelaLista descricaoSal();
};

} // namespace qrx
