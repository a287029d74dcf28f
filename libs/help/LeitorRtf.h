#pragma once

#include <qrxCoreAjuda/qrxcoreajuda_export.h>

#include <QByteArray>

class QTextDocument;

namespace qrx {

// True when the bytes start (after blanks) with the RTF group "{\rtf".
QRXCOREAJUDA_EXPORT bool pareceRtf(const QByteArray &conteudo);

// Replaces the document's content with the RTF text: character formats (bold, italic,
// underline, font name and size, colour), paragraph alignment, paragraphs and line breaks.
// Bytes that are not RTF are taken as plain text (UTF-8 when valid, else Windows-1252).
// Whatever the input, it ends: a malformed file gives as much of its text as can be read.
QRXCOREAJUDA_EXPORT void lerRtf(const QByteArray &conteudo, QTextDocument &documento);

} // namespace qrx
