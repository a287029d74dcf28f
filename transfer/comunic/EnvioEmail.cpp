/*
 * Sends one mail over SMTP with libcurl. Envia checks its arguments, reads the SMTP settings and
 * builds the whole message text with MensagemEmail. It then uploads that buffer through
 * leMensagem, which libcurl calls until it returns 0. Every QrxError raised on the way, including
 * invalid addresses and unreadable attachments, becomes a false result with the reason in
 * ultimoErro.
 */
#include "EnvioEmail.h"

#include "Curl.h"
#include "MensagemEmail.h"
#include "QrxError.h"
#include "Relogio.h"
#include "SeccoesExportacao.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>

namespace qrx {

namespace {

// Holds the message bytes and how many of them libcurl has already taken.
struct Leitura {
    QByteArray dados;
    qsizetype posicao = 0;
};

size_t leMensagem(char *destino, size_t tamanho, size_t quantidade, void *origem)
{
    auto *l = static_cast<Leitura *>(origem);
    // Copies at most what libcurl's buffer holds; once posicao reaches the end, n is 0, which ends
    // the upload.
    const qsizetype n = std::min(qsizetype(tamanho * quantidade), l->dados.size() - l->posicao);
    std::memcpy(destino, l->dados.constData() + l->posicao, size_t(n));
    l->posicao += n;
    return size_t(n);
}

QString urlServidor(const QString &servidor)
{
    const QString limpo = servidor.trimmed();
    if (limpo.contains(u"://"))
        return limpo;
    return u"smtp://" % limpo;
}

} // namespace

bool EnvioEmail::Envia(const QString &de, const QString &para, const QString &copia,
                       const QString &oculta, const QString &assunto, const QString &corpo,
                       const QStringList &anexos, int nAnexos, int html)
{
    // Cleared first so that a success leaves no earlier error behind.
    m_ultimoErro.clear();
    try {
        if (nAnexos < 0 || nAnexos > anexos.size()) {
            throw QrxError(erros::ArgumentoInvalido, QStringLiteral("EnvioEmail"),
                           u"Foram indicados " % QString::number(nAnexos) % u" anexos mas a lista tem "
                               % QString::number(anexos.size()) % u'.');
        }
        const DadosSMTP smtp = LeSMTP(m_ficheiro);
        if (smtp.Servidor.trimmed().isEmpty()) {
            throw QrxError(erros::ArgumentoInvalido, QStringLiteral("EnvioEmail"),
                           QStringLiteral("O servidor SMTP não está configurado."));
        }

        MensagemEmail mensagem;
        mensagem.de = de;
        mensagem.para = para;
        mensagem.copia = copia;
        mensagem.oculta = oculta;
        mensagem.assunto = assunto;
        mensagem.corpo = corpo;
        mensagem.corpoHtml = html != 0;
        mensagem.anexos = anexos.mid(0, nAnexos);
        mensagem.data = m_relogio ? m_relogio->agora() : QDateTime::currentDateTime();

        const QStringList destinatarios = mensagem.destinatarios();
        if (destinatarios.isEmpty()) {
            throw QrxError(erros::ArgumentoInvalido, QStringLiteral("EnvioEmail"),
                           QStringLiteral("A mensagem não tem destinatário."));
        }
        // texto() throws unless de holds exactly one address, so the first() on the next line
        // always has an entry.
        Leitura leitura{mensagem.texto()};
        const QString remetente = ListaEnderecos(de).first().endereco;

        comunic::CurlEasy curl;
        comunic::CurlLista rcpt(destinatarios);
        // Both the handle and the complete recipient list must exist before any option is set.
        if (!curl.valido() || !rcpt.completa()) {
            throw QrxError(erros::FalhaGeral, QStringLiteral("EnvioEmail"),
                           QStringLiteral("Não foi possível iniciar a ligação SMTP."));
        }
        CURL *c = curl.get();
        comunic::defineTexto(c, CURLOPT_URL, urlServidor(smtp.Servidor));
        // CURLUSESSL_TRY uses STARTTLS when the server offers it and continues unencrypted
        // otherwise.
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        if (!smtp.Username.isEmpty()) {
            comunic::defineTexto(c, CURLOPT_USERNAME, smtp.Username);
            comunic::defineTexto(c, CURLOPT_PASSWORD, smtp.Password);
        }
        comunic::defineTexto(c, CURLOPT_MAIL_FROM, remetente);
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &leMensagem);
        // leitura and rcpt are locals that stay alive until curl_easy_perform returns, since
        // libcurl reads them during the transfer.
        curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(leitura.dados.size()));
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
        // Together with the next line: the transfer is aborted when it stays below 1 byte per
        // second for 120 seconds.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 120L);

        const CURLcode codigo = curl_easy_perform(c);
        if (codigo != CURLE_OK) {
            // A libcurl failure is reported through ultimoErro rather than as a QrxError.
            m_ultimoErro = u"O servidor SMTP não aceitou a mensagem: " % curl.descricao(codigo);
            return false;
        }
        return true;
    } catch (const QrxError &e) {
        m_ultimoErro = e.descricao();
        return false;
    }
}

} // namespace qrx
