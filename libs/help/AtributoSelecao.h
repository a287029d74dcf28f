#pragma once

#include <QTextCharFormat>

#include <functional>

class QTextEdit;

namespace qrx {

using TemAtributo = std::function<bool(const QTextCharFormat &)>;

// True when every character of the selection has the attribute; without a selection the
// format that typing would use decides.
bool selecaoTodaCom(const QTextEdit &editor, const TemAtributo &tem);

} // namespace qrx
