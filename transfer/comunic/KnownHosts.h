#pragma once

#include "ChaveServidor.h"

#include <QList>
#include <QString>

namespace qrx {

// The known-hosts file (OpenSSH syntax) against which the SFTP upload checks the server's
// key. Only keys the administrator accepted are in it; nothing is added on connecting.
class KnownHosts {
public:
    static inline const QString nomePadrao = QStringLiteral("qrxEdi.known_hosts");

    explicit KnownHosts(QString caminho) : m_caminho(std::move(caminho)) {}
    const QString &caminho() const { return m_caminho; }

    // The file for a settings file: the "Known Hosts" value (relative to the settings
    // file's folder), or the default name beside the settings file when it is "".
    static QString caminhoPara(const QString &ficheiroConfiguracao, const QString &valorKnownHosts);

    // How the host is written in the file: "host" on port 22, "[host]:port" otherwise.
    static QString nomeHost(const QString &servidor, int porta);

    // The keys recorded for the host (plain or hashed names); none when the file is absent.
    QList<ChaveServidor> chavesDe(const QString &servidor, int porta) const;

    // Records the key as the host's key of its type, replacing the one recorded before; the
    // rest of the file is kept. The file is replaced as a whole; failures raise QrxError.
    void aceita(const QString &servidor, int porta, const ChaveServidor &chave) const;

private:
    QString m_caminho;
};

} // namespace qrx
