/*
 * Starts an OpenSSH daemon in the foreground from a configuration written into the temporary
 * folder of ProcessoServidor, which owns the process and stops it when the object goes. inicia
 * generates an ed25519 host key and a client key with ssh-keygen, copies the client's public key
 * to authorized_keys, picks a free port and waits until sshd accepts a connection. The user is
 * whoever runs the tests, as id reports, and it can log in either with the client key or with a
 * password. porta, chaveHost, impressaoDigitalHost and pastaRemota only describe a running server
 * once inicia has returned an empty string.
 */
#pragma once

#include "ProcessoServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace qrx::testes {

// An OpenSSH server on 127.0.0.1 on a free port, with a generated ed25519 host key, for the
// user running the tests; it logs in with a generated client key or a password. Stopped by
// the destructor.
class ServidorSsh {
public:
    // Fixed paths; disponivel only checks that both programs exist, so tests can skip before
    // inicia is called.
    static inline const QString Sshd = QStringLiteral("/usr/sbin/sshd");
    static inline const QString SshKeygen = QStringLiteral("/usr/bin/ssh-keygen");

    static bool disponivel() { return QFileInfo::exists(Sshd) && QFileInfo::exists(SshKeygen); }

    // Generates the keys and the configuration and starts sshd; "" when it runs, else why not.
    QString inicia()
    {
        // Every key, the configuration, the pid file and the remote folder live in this folder, so
        // nothing can be done without it.
        if (m_servidor.pasta().isEmpty())
            return QStringLiteral("no temporary folder");
        // The output of id ends in a newline, which trimmed removes; the clients log in as this
        // user.
        m_utilizador = executa(QStringLiteral("/usr/bin/id"), {QStringLiteral("-un")}).trimmed();
        // Only when running as root is /run/sshd created and PermitRootLogin added to the
        // configuration, so that the root user can log in.
        const bool root = executa(QStringLiteral("/usr/bin/id"), {QStringLiteral("-u")}).trimmed() == "0";
        if (root)
            QDir().mkpath(QStringLiteral("/run/sshd"));
        // Both keys are generated afresh on each call, and any key pair already at those paths is
        // deleted first.
        if (!geraChave(ficheiro(QStringLiteral("host_ed25519"))) || !geraChave(chaveCliente()))
            return QStringLiteral("ssh-keygen failed");
        // The client's public key becomes the only authorized key, so chaveCliente() is the
        // private key that logs in.
        QFile::copy(chaveCliente() + QStringLiteral(".pub"), ficheiro(QStringLiteral("authorized_keys")));
        QDir().mkpath(pastaRemota());

        // A port of 0 means no free port was found.
        m_porta = ProcessoServidor::portaLivre();
        if (m_porta == 0)
            return QStringLiteral("no free port");
        const QString configuracao = ficheiro(QStringLiteral("sshd_config"));
        QFile f(configuracao);
        if (!f.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write sshd_config");
        // %1 is the port; the three paths fill %2 to %4 in order. StrictModes no stops sshd from
        // rejecting key files in the temporary folder because of their ownership or permissions,
        // and internal-sftp serves SFTP inside sshd with no separate program.
        QString texto = QStringLiteral(
            "Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile %3\nAuthorizedKeysFile %4\n"
            "UsePAM no\nStrictModes no\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
            "PubkeyAuthentication yes\nSubsystem sftp internal-sftp\nLogLevel VERBOSE\n")
            .arg(m_porta)
            .arg(ficheiro(QStringLiteral("host_ed25519")), ficheiro(QStringLiteral("sshd.pid")),
                 ficheiro(QStringLiteral("authorized_keys")));
        if (root)
            texto += QStringLiteral("PermitRootLogin yes\n");
        f.write(texto.toUtf8());
        f.close();

        // -D keeps sshd in the foreground so the process can be stopped through ProcessoServidor,
        // -e sends its log to standard error, and -f points it at the configuration just written.
        const QString falha = m_servidor.inicia(
            Sshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), configuracao});
        // A failed start is returned as it is; otherwise the result is whatever esperaLigacao
        // reports about the port.
        return falha.isEmpty() ? m_servidor.esperaLigacao(m_porta) : falha;
    }

    void para() { m_servidor.para(); }

    quint16 porta() const { return m_porta; }
    const QString &utilizador() const { return m_utilizador; }
    QString ficheiro(const QString &nome) const { return m_servidor.ficheiro(nome); }
    QString chaveCliente() const { return ficheiro(QStringLiteral("cliente_ed25519")); }
    QString pastaRemota() const { return ficheiro(QStringLiteral("remota")); }
    // "ssh-ed25519 AAAA... comment", the server's public key.
    QString chaveHost() const { return leTexto(ficheiro(QStringLiteral("host_ed25519.pub"))); }
    // The fingerprint as ssh-keygen shows it ("SHA256:...").
    QString impressaoDigitalHost() const
    {
        // ssh-keygen -l prints the size, the fingerprint, the comment and the type, separated by
        // spaces; section 1 keeps the second field, so "256 SHA256:abc c1 (ED25519)" gives
        // "SHA256:abc".
        return executa(SshKeygen, {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"),
                                   QStringLiteral("-f"), ficheiro(QStringLiteral("host_ed25519.pub"))})
            .section(u' ', 1, 1);
    }

    // Another ed25519 key pair in the same folder; returns the public key text.
    QString outraChave(const QString &nome) const
    {
        geraChave(ficheiro(nome));
        return leTexto(ficheiro(nome) + QStringLiteral(".pub"));
    }

    // Waits at most 30 seconds and returns only standard output, which is empty when the program
    // cannot start; standard error is dropped.
    static QString executa(const QString &programa, const QStringList &argumentos)
    {
        QProcess p;
        p.start(programa, argumentos);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    static QString leTexto(const QString &caminho)
    {
        return QString::fromUtf8(ProcessoServidor::le(caminho)).trimmed();
    }

    // The old files are removed first, so ssh-keygen does not stop to ask about overwriting them.
    // -N with an empty argument gives a key with no passphrase, and the result is true only when
    // ssh-keygen exits with 0.
    static bool geraChave(const QString &caminho)
    {
        QFile::remove(caminho);
        QFile::remove(caminho + QStringLiteral(".pub"));
        return QProcess::execute(SshKeygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                             QStringLiteral("-N"), QString(), QStringLiteral("-f"), caminho})
            == 0;
    }

    ProcessoServidor m_servidor;
    QString m_utilizador;
    quint16 m_porta = 0;
};

} // namespace qrx::testes
