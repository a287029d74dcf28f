#pragma once

#include <QLocale>
#include <QStringList>

namespace qrx {

// The symbols that numbers and dates written under a locale take from it (decimal and group
// separators, signs, percent, exponent, the digits, a regional date and time) which the
// partner files' code page, Windows-1252, cannot hold; each named with its characters. Under
// such a locale an amount would reach the partner as "1109?77": empty means the locale is safe.
QStringList SimbolosForaWindows1252(const QLocale &regiao);

} // namespace qrx
