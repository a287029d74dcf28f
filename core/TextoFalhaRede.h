#pragma once

#include <QString>

namespace qrx {

// What a failed transfer (FTP, SFTP, SMTP over libcurl) means, in the clerk's words, followed by
// what the server or the library said: "Não foi possível ligar ao servidor (Failed to connect
// to 127.0.0.1 port 21 after 0 ms)". `codigo` is libcurl's result code; `detalhe` is its
// detailed message or the server's reply ("" when there is none).
QString textoFalhaRede(int codigo, const QString &detalhe);

} // namespace qrx
