#pragma once

#include <QByteArray>
#include <QString>

namespace qrx {

// A server's public host key in the SSH wire form (the bytes that known-hosts files and
// ".pub" files hold in base64).
class ChaveServidor {
public:
    ChaveServidor() = default;
    // A blob whose embedded type cannot be read gives a null key.
    explicit ChaveServidor(QByteArray blob);

    // "ssh-ed25519 AAAA... [comment]", the form of a ".pub" file and of the key part of a
    // known-hosts line; null when the text is not a key or its type does not match the blob.
    static ChaveServidor deTexto(const QString &texto);

    bool isNull() const { return m_blob.isEmpty(); }
    const QByteArray &blob() const { return m_blob; }
    const QString &tipo() const { return m_tipo; }
    QString base64() const { return QString::fromLatin1(m_blob.toBase64()); }

    // "SHA256:" + unpadded base64 of the SHA-256 of the blob, as ssh-keygen -l shows it.
    QString impressaoDigital() const;

    // "ssh-ed25519 AAAA...", the text written after the host names in known-hosts.
    QString texto() const { return m_tipo % u' ' % base64(); }

    bool operator==(const ChaveServidor &outra) const { return m_blob == outra.m_blob; }

private:
    QByteArray m_blob;
    QString m_tipo;
};

} // namespace qrx
