#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace qrx {

// Puts a processing window into the main window's MDI area as the system's windows sit there:
// a frame with the main window's icon, closed and freed with the window, centred in the area.
// tamanhoFixo: a fixed border at the size of the contents, no minimise or maximise box.
QMdiSubWindow *colocaNaAreaMdi(QMdiArea &area, QWidget *janela, bool tamanhoFixo);

} // namespace qrx
