#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qrx {

// One address of an address field: "nome@dominio" or "Nome <nome@dominio>".
struct Endereco {
    QString nome;
    QString endereco;

    bool operator==(const Endereco &) const = default;
};

// An address field: addresses separated by "," or ";". Raises QrxError naming the text
// when an entry is not an address.
QList<Endereco> ListaEnderecos(const QString &texto);

// A mail message built for sending (RFC 5322 with MIME): Cc is shown to every recipient,
// Bcc only reaches the envelope.
struct MensagemEmail {
    QString de;
    QString para;
    QString copia;
    QString oculta;
    QString assunto;
    QString corpo;
    bool corpoHtml = false;
    QStringList anexos;
    QDateTime data;

    // The message text, CRLF throughout. Raises QrxError when an address is not valid or
    // an attachment cannot be read.
    QByteArray texto() const;

    // The addresses the envelope names: To, Cc and Bcc.
    QStringList destinatarios() const;
};

} // namespace qrx
