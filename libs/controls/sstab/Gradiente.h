#pragma once

#include <qrxCoreSsTab/qrxcoresstab_export.h>

#include <QColor>
#include <QList>

namespace qrx {

// The n + 1 line colours of a gradient: colour i is, per channel, fim + (inicio − fim) ÷ n × i
// rounded, so the first is `fim` and the last `inicio`. n = 0 gives `fim` alone (no division),
// a negative n no colour.
QRXCORESSTAB_EXPORT QList<QColor> coresGradiente(const QColor &fim, const QColor &inicio, int n);

} // namespace qrx
