#pragma once

#include "ChaveServidor.h"

#include <QString>

namespace qrx {

enum class EstadoChave {
    Conhecida,    // the key recorded in known-hosts for this host
    Desconhecida, // nothing recorded for this host
    Alterada,     // another key of this type is recorded: refused until accepted again
};

// The port of section "SFTP": "" is 22; 0 when the text is not a port.
int PortaSFTP(const QString &texto);

// The key a server offers, for the settings dialog to show and accept. The connection is
// dropped right after the key exchange: nothing is sent and nobody logs in.
struct ResultadoChave {
    ChaveServidor chave;  // null when no key was obtained
    EstadoChave estado = EstadoChave::Desconhecida;
    QString erro;         // why no key was obtained
};
ResultadoChave ObtemChaveServidor(const QString &servidor, int porta, const QString &knownHosts);

} // namespace qrx
