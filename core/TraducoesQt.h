#pragma once

#include <QString>
#include <QStringList>

namespace qrx {

// Qt's own texts (standard buttons, file dialogs, database drivers) in Portuguese: the European
// catalogue first, the Brazilian one for whatever it lacks. Looked for beside the program
// ("translations") and in Qt's translations folder. Installing them again in the same
// application changes nothing. Returns the catalogues installed, most preferred first; none
// when no Portuguese catalogue is there (Qt's texts then stay as they are).
QStringList carregaTraducoesQt();

// The folders searched, in order.
QStringList pastasTraducoesQt();

} // namespace qrx
