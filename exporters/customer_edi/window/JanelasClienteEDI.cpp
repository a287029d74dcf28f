#include "JanelasClienteEDI.h"

#include "RegistoProcessamento.h"
#include "frmProcessamento.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qrx {

namespace {

void abreProcessamento(CDataAccess &bd, QMdiArea &area)
{
    auto *janela = new frmProcessamento;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *moldura = area.addSubWindow(
        janela, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    moldura->setAttribute(Qt::WA_DeleteOnClose);
    moldura->setWindowIcon(area.window()->windowIcon());
    janela->bd = &bd;
    moldura->adjustSize();
    moldura->setFixedSize(moldura->sizeHint());
    const QSize livre = area.viewport()->size() - moldura->size();
    moldura->move(qMax(0, livre.width() / 2), qMax(0, livre.height() / 2));
    janela->Mostra();
}

} // namespace

void registaJanelasClienteEDI(RegistoProcessamento &registo)
{
    for (int tipo : {0, 1, 2, 13})
        registo.regista(tipo, abreProcessamento);
}

} // namespace qrx
