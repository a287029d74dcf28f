#include "JanelasTransportadoras.h"

#include "frmCTT.h"

#include <JanelaMdi.h>
#include <TiposExportacao.h>

#include <QMdiArea>

namespace qrx {

namespace {

template <class Janela>
void abre(CDataAccess &bd, QMdiArea &area)
{
    auto *janela = new Janela;
    janela->bd = &bd;
    colocaNaAreaMdi(area, janela, false);
    janela->Mostra();
}

} // namespace

void registaJanelasTransportadoras(TiposExportacao &tipos)
{
    tipos.registaJanela(7, abre<frmCTT>);
}

} // namespace qrx
