#pragma once

#include <JanelaLista.h>

#include <functional>

namespace qrx {

// The ProAlliance window (export type 4): the day's shipments and warehouse transfers, a tick
// and a PDF to attach per document (the cell's button opens the file dialog), the documents
// that already have a process number in red; confirming numbers, writes and uploads the
// ticked documents in the order the grid shows them.
class frmProAlliance : public JanelaLista {
    Q_OBJECT
public:
    explicit frmProAlliance(QWidget *parent = nullptr);

    static DescricaoJanelaLista descricaoProAlliance();

    // Who picks the PDF of a row: the file dialog unless set. "" when nothing was chosen.
    void setEscolhaPdf(std::function<QString(QWidget *dono)> escolha)
    {
        m_escolhaPdf = std::move(escolha);
    }
    QString escolhePdf();

private:
    std::function<QString(QWidget *dono)> m_escolhaPdf;
};

} // namespace qrx
