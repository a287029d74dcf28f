#include "JanelasClienteEDI.h"

#include "frmProcessamento.h"

#include <TiposExportacao.h>

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qrx {

namespace {

void abreProcessamento(CDataAccess &bd, QMdiArea &area, const TiposExportacao &exportadores)
{
    auto *janela = new frmProcessamento;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *moldura = area.addSubWindow(
        janela, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    moldura->setAttribute(Qt::WA_DeleteOnClose);
    moldura->setWindowIcon(area.window()->windowIcon());
    janela->bd = &bd;
    janela->setExportadores(exportadores);
    moldura->adjustSize();
    moldura->setFixedSize(moldura->sizeHint());
    const QSize livre = area.viewport()->size() - moldura->size();
    moldura->move(qMax(0, livre.width() / 2), qMax(0, livre.height() / 2));
    janela->Mostra();
}

} // namespace

void registaJanelasClienteEDI(TiposExportacao &tipos)
{
    const TiposExportacao exportadores = tipos;
    for (const TipoExportacao &tipo : TiposExportacao::tabela()) {
        if (tipo.familia != FamiliaExportacao::ClienteEDI)
            continue;
        tipos.registaJanela(tipo.numero, [exportadores](CDataAccess &bd, QMdiArea &area) {
            abreProcessamento(bd, area, exportadores);
        });
    }
}

} // namespace qrx
