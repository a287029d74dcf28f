#pragma once

#include <qrxCoreAjuda/qrxcoreajuda_export.h>

#include <QStringList>

class QTextDocument;

namespace qrx {

// The document as RTF lines (pure ASCII, one paragraph a line): a font and a colour table,
// then per paragraph its alignment and one group per run of equally formatted text. What
// lerRtf understands it writes, so reading the lines back gives the same text and formats.
QRXCOREAJUDA_EXPORT QStringList escreverRtf(const QTextDocument &documento);

} // namespace qrx
