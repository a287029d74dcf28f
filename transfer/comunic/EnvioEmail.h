#pragma once

#include <QString>
#include <QStringList>

namespace qrx {

class Relogio;

// Sends a mail through the server of section "SMTP" of the settings file: "Servidor" is
// "host[:port]" (port 25 when none; "smtps://host:port" for TLS from the start), "Username"
// and the deciphered "Password" log in when a user is set, and STARTTLS is used whenever
// the server offers it.
class EnvioEmail {
public:
    void setFicheiroConfiguracao(const QString &ficheiro) { m_ficheiro = ficheiro; }
    const QString &ficheiroConfiguracao() const { return m_ficheiro; }

    // Dates the message; the system clock when none is set. Not owned.
    void setRelogio(const Relogio *relogio) { m_relogio = relogio; }

    // Address fields hold one or more addresses separated by "," or ";": copia goes to Cc,
    // oculta to Bcc (envelope only). The first nAnexos entries of anexos are attached
    // (nAnexos above the list's size is refused). html != 0 sends the body as HTML. True only
    // when the server accepted the message for every recipient; otherwise ultimoErro() says
    // why.
    bool Envia(const QString &de, const QString &para, const QString &copia, const QString &oculta,
               const QString &assunto, const QString &corpo, const QStringList &anexos, int nAnexos,
               int html);

    const QString &ultimoErro() const { return m_ultimoErro; }

private:
    QString m_ficheiro;
    const Relogio *m_relogio = nullptr;
    QString m_ultimoErro;
};

} // namespace qrx
