#pragma once

#include <QByteArray>
#include <QString>

namespace qrx {

// Decodes bytes of a Windows code page as RTF names it (\ansicpgN, or a font's \fcharsetN).
// An unknown code page is read as Windows-1252, the RTF default.
QString descodificaPaginaCodigo(const QByteArray &bytes, int paginaCodigo);

// The code page of an RTF font character set (\fcharsetN); 0 when the set has no code page
// of its own (ANSI, default, symbol), so the document's code page applies.
int paginaCodigoDoConjunto(int conjunto);

} // namespace qrx
