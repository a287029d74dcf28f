/*
 * Turns a libcurl result code into a Portuguese sentence for the user. Related codes share one
 * sentence. The trimmed detail from the library or server is appended in parentheses when there is
 * one.
 */
#include "TextoFalhaRede.h"

#include <curl/curl.h>

namespace qrx {

namespace {

QString sentido(int codigo)
{
    switch (codigo) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    // An unsupported scheme and a malformed URL both read to the user as an invalid server
    // address.
    case CURLE_URL_MALFORMAT: return QStringLiteral("O endereço do servidor não é válido");
    case CURLE_COULDNT_RESOLVE_PROXY:
    // A proxy that cannot be resolved is reported in the same words as a server host that cannot
    // be resolved.
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("O servidor não foi encontrado");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("Não foi possível ligar ao servidor");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("O servidor não respondeu a tempo");
    case CURLE_LOGIN_DENIED:
    // Login refusal and a failed authentication both point the user at the user name or password.
    case CURLE_AUTH_ERROR:
        return QStringLiteral("O servidor recusou o utilizador ou a palavra-passe");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("O servidor recusou o acesso");
    case CURLE_UPLOAD_FAILED: return QStringLiteral("O servidor recusou o ficheiro");
    case CURLE_REMOTE_DISK_FULL: return QStringLiteral("O disco do servidor está cheio");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("A pasta ou o ficheiro não existe no servidor");
    case CURLE_READ_ERROR: return QStringLiteral("Não foi possível ler o ficheiro a enviar");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    // A partial file is grouped with send and receive errors, since all three mean the transfer
    // stopped midway.
    case CURLE_PARTIAL_FILE: return QStringLiteral("A ligação ao servidor foi interrompida");
    case CURLE_GOT_NOTHING: return QStringLiteral("O servidor fechou a ligação sem responder");
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("A ligação segura ao servidor falhou");
    case CURLE_USE_SSL_FAILED: return QStringLiteral("O servidor não aceita uma ligação segura");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        // A failed peer verification and an unreadable CA bundle both come out as an unaccepted
        // certificate or key.
        return QStringLiteral("O certificado ou a chave do servidor não foi aceite");
    case CURLE_SSH: return QStringLiteral("A ligação SSH ao servidor falhou");
    case CURLE_QUOTE_ERROR: return QStringLiteral("O servidor recusou um comando");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_COULDNT_SET_TYPE:
    // These FTP reply and handshake failures all mean a reply the client did not expect, so they
    // share one sentence.
    case CURLE_FTP_PORT_FAILED: return QStringLiteral("O servidor respondeu de forma inesperada");
    case CURLE_OUT_OF_MEMORY: return QStringLiteral("Falta memória para a transferência");
    // Any other code, CURLE_OK included, gets the generic failure sentence.
    default: return QStringLiteral("A transferência falhou");
    }
}

} // namespace

QString textoFalhaRede(int codigo, const QString &detalhe)
{
    QString texto = sentido(codigo);
    // A detail made only of whitespace adds no parentheses.
    if (const QString d = detalhe.trimmed(); !d.isEmpty())
        texto += QStringLiteral(" (%1)").arg(d);
    return texto;
}

} // namespace qrx
