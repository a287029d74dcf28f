#pragma once

#include <QString>
#include <QStringList>

namespace qrx {

struct TipoExportacao;

// One warning per setting of the type that is longer than the field its files give it (see
// TipoExportacao::camposDefinicoes), naming the section, the key and what is kept: the file
// still takes the cut value, as the format says, but nobody is left unaware of it.
QStringList AvisosDefinicoesCortadas(const TipoExportacao &tipo, const QString &ficheiro);

} // namespace qrx
