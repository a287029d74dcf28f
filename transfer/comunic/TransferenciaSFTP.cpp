/*
 * Uploads files to the SFTP server named in the settings file over one libcurl handle, stopping at
 * the first failure. EnviaFicheiros checks the settings, the port and every local file before
 * connecting. It then sets host-key checking against the known-hosts file and either key or
 * password login, and streams each file through leFicheiro. When a failure follows a key that was
 * checked but is not the recorded one, the offered key and its state are kept for chaveRecusada.
 */
#include "TransferenciaSFTP.h"

#include "DescricaoErro.h"
#include "KnownHosts.h"
#include "LigacaoSFTP.h"
#include "QrxError.h"
#include "SeccoesTransferencia.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace qrx {

namespace {

// Read callback: it fills up to tamanho*quantidade bytes from the QFile given as READDATA. It
// returns 0 at end of file, and a read error aborts the upload instead of sending a short file.
size_t leFicheiro(char *destino, size_t tamanho, size_t quantidade, void *dados)
{
    auto *f = static_cast<QFile *>(dados);
    const qint64 lidos = f->read(destino, qint64(tamanho * quantidade));
    return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

// Text shown for a refused key: the type, a space and the fingerprint.
QString descricaoChave(const ChaveServidor &chave)
{
    return chave.tipo() % u' ' % chave.impressaoDigital();
}

} // namespace

TransferenciaSFTP::TransferenciaSFTP(QObject *parent) : QObject(parent) {}

// Splits a DescricaoErro into the four arguments of Erro.
void TransferenciaSFTP::emiteErro(const DescricaoErro &erro)
{
    Q_EMIT Erro(erro.numero, erro.texto, erro.html, erro.xml);
}

bool TransferenciaSFTP::EnviaFicheiros(const QStringList &ficheiros)
{
    // Cleared first, so that after a success or any other failure chaveRecusada is null and the
    // state is Desconhecida.
    m_chaveRecusada = {};
    m_estadoRecusada = EstadoChave::Desconhecida;

    DadosSFTP dados;
    try {
        dados = LeSFTP(m_ficheiro);
    } catch (const QrxError &e) {
        emiteErro(DescricaoErro::cria(e.numero(), QStringLiteral("Não foi possível ler a configuração SFTP."),
                                      e.descricao()));
        return false;
    }
    const QString servidor = dados.Servidor.trimmed();
    if (servidor.isEmpty()) {
        emiteErro(DescricaoErro::cria(erros::ArgumentoInvalido,
                                      QStringLiteral("O servidor SFTP não está configurado."),
                                      {}, m_ficheiro));
        return false;
    }
    const int porta = PortaSFTP(dados.Porta);
    if (porta == 0) {
        emiteErro(DescricaoErro::cria(erros::ArgumentoInvalido,
                                      u"A porta do servidor SFTP não é válida: " % dados.Porta));
        return false;
    }

    for (const QString &caminho : ficheiros) {
        const QFileInfo info(caminho);
        if (!info.isFile() || !info.isReadable()) {
            emiteErro(DescricaoErro::cria(erros::FicheiroNaoEncontrado,
                                          QStringLiteral("O ficheiro a enviar não existe ou não pode ser lido."),
                                          {}, caminho));
            return false;
        }
    }

    comunic::CurlEasy curl;
    if (!curl.valido()) {
        emiteErro(DescricaoErro::cria(erros::FalhaGeral, QStringLiteral("Não foi possível iniciar a ligação SFTP.")));
        return false;
    }
    CURL *c = curl.get();
    const QString knownHosts = KnownHosts::caminhoPara(m_ficheiro, dados.KnownHosts);
    comunic::VerificacaoChave verificacao;
    // verificacao is read after a failed perform to tell a refused key from other errors.
    comunic::configuraVerificacao(c, knownHosts, &verificacao);

    comunic::defineTexto(c, CURLOPT_USERNAME, dados.Utilizador);
    if (!dados.ChavePrivada.trimmed().isEmpty()) {
        // A relative key path is resolved from the settings file's folder, while an absolute one
        // is kept as given.
        const QString chave = QFileInfo(m_ficheiro).absoluteDir().absoluteFilePath(dados.ChavePrivada.trimmed());
        curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
        comunic::defineTexto(c, CURLOPT_SSH_PRIVATE_KEYFILE, chave);
        // Without the public half libcurl would look in the home folder; libssh2 derives it.
        const QString publica = chave % u".pub";
        if (QFileInfo::exists(publica))
            comunic::defineTexto(c, CURLOPT_SSH_PUBLIC_KEYFILE, publica);
        // With a key file the password serves as the key's passphrase, not as a login password.
        if (!dados.Password.isEmpty())
            comunic::defineTexto(c, CURLOPT_KEYPASSWD, dados.Password);
    } else {
        curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD));
        comunic::defineTexto(c, CURLOPT_PASSWORD, dados.Password);
    }
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &leFicheiro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled server ends the upload instead of blocking the window for ever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 120L);

    const QString nomeServidor = KnownHosts::nomeHost(servidor, porta);
    // The same handle, with its login and key settings, serves every file, and only the URL, the
    // source file and its size change on each pass.
    for (const QString &caminho : ficheiros) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            emiteErro(DescricaoErro::cria(erros::FicheiroInacessivel,
                                          QStringLiteral("Não foi possível ler o ficheiro a enviar."),
                                          f.errorString(), caminho));
            return false;
        }
        const QByteArray url = comunic::urlSFTP(servidor, porta, dados.Directoria, QFileInfo(caminho).fileName());
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        // READDATA is set again before each perform, so libcurl only reads the QFile of this pass.
        curl_easy_setopt(c, CURLOPT_READDATA, &f);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
        curl.limpaErro();
        const CURLcode codigo = curl_easy_perform(c);
        if (codigo == CURLE_OK)
            continue;

        // The key was checked but is not the recorded one, so the offered key and its state are
        // kept for the settings dialog to accept, and the error names the known-hosts file.
        if (verificacao.verificada && verificacao.estado != EstadoChave::Conhecida) {
            m_chaveRecusada = verificacao.oferecida;
            m_estadoRecusada = verificacao.estado;
            const QString mensagem = verificacao.estado == EstadoChave::Alterada
                ? QString(u"A chave do servidor SFTP " % nomeServidor % u" mudou (" % descricaoChave(m_chaveRecusada)
                          % u") e não é a que foi aceite. Nada foi enviado. Confirme com o administrador do "
                            u"servidor e aceite a nova chave na configuração SFTP.")
                : QString(u"A chave do servidor SFTP " % nomeServidor % u" não é conhecida ("
                          % descricaoChave(m_chaveRecusada) % u"). Nada foi enviado. Aceite a chave na "
                                                              u"configuração SFTP.");
            emiteErro(DescricaoErro::cria(int(CURLE_PEER_FAILED_VERIFICATION), mensagem, {}, knownHosts));
            return false;
        }
        // CURLE_LOGIN_DENIED names the user, and any other code gets a generic message with
        // libcurl's description of the code and the file's path as details.
        const QString mensagem = codigo == CURLE_LOGIN_DENIED
            ? QString(u"O servidor SFTP " % nomeServidor % u" recusou a entrada do utilizador " % dados.Utilizador
                      % u'.')
            : QString(u"Não foi possível enviar o ficheiro para o servidor SFTP " % nomeServidor % u'.');
        emiteErro(DescricaoErro::cria(int(codigo), mensagem, curl.descricao(codigo), caminho));
        return false;
    }
    return true;
}

} // namespace qrx
