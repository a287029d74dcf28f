/*
 * Runs openssl as a child process to write a short-lived self-signed certificate and an
 * unencrypted key for tests.
 */
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace qrx::testes {

// Makes a self-signed certificate for 127.0.0.1 with openssl; false when that fails.
inline bool criaCertificado(const QString &certificado, const QString &chave)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), chave, QStringLiteral("-out"), certificado});
    // Success needs openssl to finish within 60 seconds, exit normally with code 0 and leave the
    // certificate file.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit
        && openssl.exitCode() == 0 && QFileInfo::exists(certificado);
}

} // namespace qrx::testes
