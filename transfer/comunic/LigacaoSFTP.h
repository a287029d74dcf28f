#pragma once

#include "Curl.h"
#include "ServidorSFTP.h"

#include <QByteArray>
#include <QString>

namespace qrx::comunic {

// What the host-key callback saw in one connection.
struct VerificacaoChave {
    // false: reject even a known key (only fetching it); true: let a known key through.
    bool aceitaConhecida = true;
    bool verificada = false;
    ChaveServidor oferecida;
    EstadoChave estado = EstadoChave::Desconhecida;
};

// Points the handle at the known-hosts file and installs the callback that refuses every key
// that is not the recorded one (libcurl would otherwise take any key). The callback records
// into verificacao, which must outlive the transfers.
void configuraVerificacao(CURL *curl, const QString &knownHosts, VerificacaoChave *verificacao);

// sftp://host:port/path: an absolute folder as given, a relative one (or "") under the login
// folder; the name is appended when not empty.
QByteArray urlSFTP(const QString &servidor, int porta, const QString &directoria,
                   const QString &nome = {});

} // namespace qrx::comunic
