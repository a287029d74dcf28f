#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace qrx {

// The arguments of `export --from D1 --to D2`: the documents of D1 to D2, both days whole.
struct OpcoesIntervalo {
    QDate primeiro;
    QDate ultimo;
};

// True when the arguments ask for a range (they hold --from or --to).
bool PedeIntervalo(const QStringList &argumentos);

// On a usage error (a date missing or not YYYY-MM-DD, --from after --to) returns nothing and
// sets erro.
std::optional<OpcoesIntervalo> LeOpcoesIntervalo(const QStringList &argumentos, QString &erro);

} // namespace qrx
