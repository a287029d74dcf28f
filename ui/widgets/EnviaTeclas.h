#pragma once

#include <QString>

namespace qrx {

// Sends keystrokes to the control that has the focus, as if typed: "{TAB}" moves to the
// following control, "+{TAB}" to the previous one, "{ENTER}" and "{ESC}" are those keys and
// any other character is typed as it stands.
void EnviaTeclas(const QString &teclas);

} // namespace qrx
