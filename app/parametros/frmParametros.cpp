/*
 * Builds the settings window, giving it only its window title.
 */
#include "frmParametros.h"

namespace qrx {

frmParametros::frmParametros(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Configuração"));
}

} // namespace qrx
