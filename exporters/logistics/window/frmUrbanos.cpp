/*
 * Describes the list window shared by Urbanos and TAS. Its grid has a check-box column, the
 * document columns with Serie and Ano hidden, and the total formatted. The tas flag only chooses
 * which exporter the window drives.
 */
#include "frmUrbanos.h"

#include "ExportadorUrbanos.h"
#include "cl_TAS.h"
#include "cl_urbanos.h"

#include <DocumentGrid.h>

namespace qrx {

namespace {

// cl_TAS when tas is set, cl_urbanos otherwise. The window's layout does not change between the
// two.
std::unique_ptr<ExportadorLista> exportadorDe(bool tas)
{
    if (tas)
        return std::make_unique<cl_TAS>();
    return std::make_unique<cl_urbanos>();
}

} // namespace

DescricaoJanelaLista frmUrbanos::descricaoUrbanos()
{
    DescricaoJanelaLista d;
    d.maximizaAoActivar = false;
    d.textoMarcar = QStringLiteral("Marcar todos");
    d.dicaMarcar =
        QStringLiteral("Inverte o visto de cada documento: os marcados ficam por marcar e os "
                       "outros ficam marcados (numa lista sem vistos, marca todos)");
    d.mensagemFim = QStringLiteral("Exportação terminada !");
    d.dispoeColunas = [](DocumentGrid &g) {
        using U = ExportadorUrbanos;
        // The check-box column is added before the widths are set. Fields are still addressed as
        // grid column campo + 1.
        g.adicionaColunaCheckBox(505);
        const auto c = [&g](int campo) { return g.coluna(campo + 1); };
        g.setLarguraTwips(c(U::Tipo), 500);
        g.setLarguraTwips(c(U::Numero), 1000);
        g.setLarguraTwips(c(U::Codigo), 1000);
        g.setLarguraTwips(c(U::Cliente), 6000);
        g.setLarguraTwips(c(U::Total), 1500);
        g.setFormato(c(U::Total), QStringLiteral("###,###.##"));
        g.setOculta(c(U::Serie), true);
        g.setOculta(c(U::Ano), true);
    };
    return d;
}

// The flag is kept so Tas() can report which exporter the window was built with.
frmUrbanos::frmUrbanos(bool tas, QWidget *parent)
    : JanelaLista(descricaoUrbanos(), exportadorDe(tas), parent), m_tas(tas)
{
}

} // namespace qrx
