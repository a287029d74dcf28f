#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>

// The parts a mail message is built from (RFC 5322 with MIME). Each part is its header
// fields, an empty line and its body, ended by CR LF.
namespace qrx::mime {

// The value of the Date field.
QByteArray dataCabecalho(const QDateTime &momento);

// One address of an address field, as the pieces the field may be folded between: the
// display name's words and "<endereco>", or the bare address when there is no name. The
// caller has checked that endereco is an address.
QByteArrayList pedacosEndereco(const QString &nome, const QByteArray &endereco);

// "Campo: a, b, c" with CR LF, folded between pieces so that every line stays within 76
// characters where the pieces allow it.
QByteArray cabecalhoEnderecos(const QByteArray &campo, const QList<QByteArrayList> &enderecos);

// A text/<subtipo> part in UTF-8 with CR LF line ends: 7bit when the reader gets the text
// back as it was given, else base64. antesDeFronteira: a boundary follows, which takes the
// part's last CR LF as its own.
QByteArray parteTexto(const QString &texto, const QByteArray &subtipo, bool antesDeFronteira);

// The type an attachment is sent as, from its file name's extension.
QString tipoFicheiro(const QString &nomeFicheiro);

// An attachment part: the bytes in base64, under the name the reader shows for them.
QByteArray parteAnexo(const QString &nome, const QByteArray &dados, const QString &tipo);

// What follows the message's own header fields: a single part as it stands (its fields
// become the message's), else multipart/mixed of the parts with a boundary none contains.
QByteArray conteudoMensagem(const QByteArrayList &partes);

} // namespace qrx::mime
