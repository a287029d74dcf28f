#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace qrx {

// The arguments of `export --doc-type T --series S --year Y [--numbers N1:N2]
// [--dates D1:D2] [--customers C1:C2]`: an absent range leaves its filter off (numbers,
// dates) or takes the whole range of the selection (customers).
struct OpcoesExportacaoDocumentos {
    QString tipoDocumento;
    QString serie;
    QString ano;
    std::optional<std::pair<QString, QString>> numeros;
    std::optional<std::pair<QDate, QDate>> datas;
    std::optional<std::pair<QString, QString>> clientes;
};

// True when the arguments ask for the selection run (they hold --doc-type).
bool PedeExportacaoDocumentos(const QStringList &argumentos);

// On a usage error returns nothing and sets erro.
std::optional<OpcoesExportacaoDocumentos> LeOpcoesExportacaoDocumentos(const QStringList &argumentos,
                                                                       QString &erro);

} // namespace qrx
