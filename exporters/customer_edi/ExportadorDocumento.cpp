/*
 * Runs pending Qt events at most once per 20 ms; the first call, before the timer has started,
 * always does.
 */
#include "ExportadorDocumento.h"

#include <QCoreApplication>

namespace qrx {

void ExportadorDocumento::cedeEventos()
{
    constexpr qint64 IntervaloMs = 20;
    if (m_ultimaCedencia.isValid() && m_ultimaCedencia.elapsed() < IntervaloMs)
        return;
    QCoreApplication::processEvents();
    m_ultimaCedencia.start();
}

} // namespace qrx
