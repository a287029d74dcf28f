/*
 * Sets up host-key checking and SFTP URLs for libcurl. verificaChave is the key callback: it
 * records the server's key and libcurl's match result into the VerificacaoChave passed as callback
 * data. It lets the connection go on only for a known key, and only when aceitaConhecida is set.
 */
#include "LigacaoSFTP.h"

#include <QUrl>

namespace qrx::comunic {

namespace {

int verificaChave(CURL *, const curl_khkey *, const curl_khkey *encontrada, curl_khmatch estado,
                  void *dados)
{
    auto *v = static_cast<VerificacaoChave *>(dados);
    v->verificada = true;
    if (encontrada && encontrada->key) {
        // A len of 0 means libcurl gave the key as NUL-terminated base64 text; otherwise key holds
        // len raw bytes.
        const QByteArray blob = encontrada->len > 0
            ? QByteArray(encontrada->key, qsizetype(encontrada->len))
            : QByteArray::fromBase64(QByteArray(encontrada->key));
        v->oferecida = ChaveServidor(blob);
    }
    switch (estado) {
    case CURLKHMATCH_OK:
        v->estado = EstadoChave::Conhecida;
        break;
    case CURLKHMATCH_MISMATCH:
        v->estado = EstadoChave::Alterada;
        break;
    default:
        v->estado = EstadoChave::Desconhecida;
        break;
    }
    if (v->estado == EstadoChave::Conhecida && v->aceitaConhecida && !v->oferecida.isNull())
        return CURLKHSTAT_FINE;
    // Unknown and changed keys are always rejected, and no return value here asks libcurl to add a
    // key to the file.
    return CURLKHSTAT_REJECT;
}

} // namespace

void configuraVerificacao(CURL *curl, const QString &knownHosts, VerificacaoChave *verificacao)
{
    defineTexto(curl, CURLOPT_SSH_KNOWNHOSTS, knownHosts);
    curl_easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, &verificaChave);
    curl_easy_setopt(curl, CURLOPT_SSH_KEYDATA, verificacao);
}

QByteArray urlSFTP(const QString &servidor, int porta, const QString &directoria,
                   const QString &nome)
{
    QString caminho = directoria.trimmed();
    caminho.replace(u'\\', u'/');
    if (!caminho.startsWith(u'/'))
        caminho = u"/~/" % caminho;
    if (!caminho.endsWith(u'/'))
        caminho += u'/';
    caminho += nome;

    QUrl url;
    url.setScheme(QStringLiteral("sftp"));
    url.setHost(servidor);
    url.setPort(porta);
    url.setPath(caminho);
    return url.toEncoded();
}

} // namespace qrx::comunic
