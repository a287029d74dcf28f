#pragma once

#include <ChaveDocumento.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qrx {

// The arguments of `list --date D [--include-sent]` and of
// `export --date D [--include-sent] [--doc T/S/N/Y]...`.
struct OpcoesDia {
    QDate dia;
    bool incluirEnviados = false;
    QList<ChaveDocumento> documentos;   // --doc, in the order given; empty means every one listed
};

// True when the arguments ask for a day's list (they hold --date).
bool PedeDia(const QStringList &argumentos);

// comDocumentos: --doc is accepted (export). On a usage error returns nothing and sets erro.
std::optional<OpcoesDia> LeOpcoesDia(const QStringList &argumentos, bool comDocumentos, QString &erro);

} // namespace qrx
