/*
 * Parses the SFTP port text and fetches the key a server offers without logging in, so that the
 * settings can show the key and have it accepted.
 */
#include "ServidorSFTP.h"

#include "LigacaoSFTP.h"

namespace qrx {

// Examples: " 2222 " gives 2222 and "" gives 22, while "0", "70000" and "abc" give 0, which
// callers treat as not a port.
int PortaSFTP(const QString &texto)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return 22;
    bool ok = false;
    const int porta = limpo.toInt(&ok);
    return ok && porta > 0 && porta <= 65535 ? porta : 0;
}

ResultadoChave ObtemChaveServidor(const QString &servidor, int porta, const QString &knownHosts)
{
    ResultadoChave resultado;
    if (servidor.trimmed().isEmpty() || porta <= 0) {
        resultado.erro = QStringLiteral("Indique o servidor e a porta.");
        return resultado;
    }
    comunic::CurlEasy curl;
    if (!curl.valido()) {
        resultado.erro = QStringLiteral("Não foi possível iniciar a ligação.");
        return resultado;
    }
    comunic::VerificacaoChave verificacao;
    verificacao.aceitaConhecida = false;
    const QByteArray url = comunic::urlSFTP(servidor.trimmed(), porta, {});
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
    comunic::configuraVerificacao(curl.get(), knownHosts, &verificacao);

    const CURLcode codigo = curl_easy_perform(curl.get());
    // The result of perform is not looked at when the key was checked: the offered key and its
    // state are returned even though the request itself ended in an error, and codigo only
    // describes the failure when no key came back.
    if (verificacao.verificada && !verificacao.oferecida.isNull()) {
        resultado.chave = verificacao.oferecida;
        resultado.estado = verificacao.estado;
        return resultado;
    }
    resultado.erro = u"Não foi possível obter a chave do servidor " % servidor.trimmed() % u": "
        % curl.descricao(codigo);
    return resultado;
}

} // namespace qrx
