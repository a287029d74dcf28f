#pragma once

class QTextStream;

namespace qrx {

class Recordset;

// Prints every field of a list, tab-separated, with a header of the field names: numbers in
// the C form (dot decimal), dates as YYYY-MM-DD[ HH:MM:SS], booleans 1 or 0, null as nothing.
// A backslash, tab, line feed or carriage return inside a value is written \\, \t, \n, \r, so
// each row stays one line and every value reads back whole.
void escreveListaTabulada(QTextStream &saida, const Recordset &lista);

} // namespace qrx
