#pragma once

#include <qrxCoreSsTab/qrxcoresstab_export.h>

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace qrx {

// Colours as the forms store them: 0x00BBGGRR, or, with the high bit set, the number of a
// system colour (15 the button face, 5 the window background, ...).
inline constexpr quint32 BitCorSistema = 0x80000000u;

// The current value of a system colour, taken from the application's palette in the given
// colour group. Numbers without a system colour give black.
QRXCORESSTAB_EXPORT QColor corSistema(int numero, QPalette::ColorGroup grupo = QPalette::Active);

// A stored colour with a system colour replaced by its current value, as 0x00BBGGRR.
QRXCORESSTAB_EXPORT quint32 traduzCor(quint32 valor);

QRXCORESSTAB_EXPORT QColor corDeValor(quint32 valor);
QRXCORESSTAB_EXPORT quint32 valorDeCor(const QColor &cor);

} // namespace qrx
