/*
 * Gives a widget an MDI subwindow frame, either resizable or fixed at its content size with only
 * title, system menu and close box, and centres the frame in the area's visible viewport.
 */
#include "JanelaMdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace qrx {

QMdiSubWindow *colocaNaAreaMdi(QMdiArea &area, QWidget *janela, bool tamanhoFixo)
{
    // The widget and its frame are both set to be freed on close.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    const Qt::WindowFlags molduraFixa = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QMdiSubWindow *moldura = area.addSubWindow(janela, tamanhoFixo ? molduraFixa : Qt::SubWindow);
    moldura->setAttribute(Qt::WA_DeleteOnClose);
    moldura->setWindowIcon(area.window()->windowIcon());
    moldura->adjustSize();
    if (tamanhoFixo)
        moldura->setFixedSize(moldura->sizeHint());
    const QSize livre = area.viewport()->size() - moldura->size();
    // Half the free space on each axis, floored at 0: a 400x300 viewport and a 300x500 frame give
    // (50, 0), so an oversized frame stays at the top edge.
    moldura->move(qMax(0, livre.width() / 2), qMax(0, livre.height() / 2));
    return moldura;
}

} // namespace qrx
