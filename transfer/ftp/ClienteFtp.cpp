#include "ClienteFtp.h"

#include <TextoFalhaRede.h>

#include <QByteArray>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <cctype>


namespace qrx {

namespace {

// A silent server must not hold the window for ever.
constexpr long segundosLigacao = 30;
constexpr long segundosResposta = 60;
// libcurl drops cached connections older than two minutes; the connection lives as long as
// the server keeps it.
constexpr long segundosIdadeLigacao = 24 * 3600;

QByteArray codifica(const QString &parte)
{
    return QUrl::toPercentEncoding(parte);
}

// In ASCII mode libcurl takes local text to have LF lines and sends each LF as CR LF, except
// on Windows, where it sends the bytes as they are. The system's files have CR LF lines on
// every platform, so elsewhere they are handed over with LF lines; else every line would
// cross the wire as CR CR LF.
#ifdef Q_OS_WIN
constexpr bool curlConverteLF = false;
#else
constexpr bool curlConverteLF = true;
#endif

} // namespace

struct ClienteFtp::Chamadas {
    // What libcurl would print of a request without a body (the size as header lines).
    static size_t descarta(char *, size_t tamanho, size_t n, void *)
    {
        return tamanho * n;
    }

    static size_t le(char *destino, size_t tamanho, size_t n, void *dados)
    {
        auto *cliente = static_cast<ClienteFtp *>(dados);
        const qint64 maximo = qint64(tamanho * n);
        if (!cliente->m_crParaLF) {
            const qint64 lidos = leBloco(cliente, destino, maximo);
            return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
        }
        // A CR at the end of a block waits for the next byte; CR LF goes on as LF.
        for (;;) {
            const qint64 reserva = cliente->m_crPendente ? 1 : 0;
            const qint64 lidos = leBloco(cliente, destino + reserva, maximo - reserva);
            if (lidos < 0)
                return CURL_READFUNC_ABORT;
            if (reserva)
                destino[0] = '\r';
            cliente->m_crPendente = false;
            qint64 total = reserva + lidos;
            if (lidos == 0)
                return size_t(total);
            if (destino[total - 1] == '\r') {
                cliente->m_crPendente = true;
                --total;
            }
            qint64 escritos = 0;
            for (qint64 i = 0; i < total; ++i) {
                if (destino[i] == '\r' && i + 1 < total && destino[i + 1] == '\n')
                    continue;
                destino[escritos++] = destino[i];
            }
            if (escritos > 0)
                return size_t(escritos);
        }
    }

    // -1 with ultimoErro set when the file cannot be read.
    static qint64 leBloco(ClienteFtp *cliente, char *destino, qint64 maximo)
    {
        const qint64 lidos = cliente->m_origem->read(destino, maximo);
        if (lidos < 0)
            cliente->m_ultimoErro = cliente->m_origem->errorString();
        return lidos;
    }

    // Keeps the server's last reply line, which says best why a command failed.
    static int depura(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *cliente)
    {
        if (tipo != CURLINFO_HEADER_IN)
            return 0;
        const QByteArray linha = QByteArray(dados, qsizetype(tamanho)).trimmed();
        if (linha.size() >= 4 && std::isdigit(static_cast<unsigned char>(linha.at(0)))
            && linha.at(3) == ' ')
            static_cast<ClienteFtp *>(cliente)->m_ultimaResposta = linha;
        return 0;
    }

    static int progresso(void *dados, curl_off_t, curl_off_t, curl_off_t totalEnvio,
                         curl_off_t enviado)
    {
        auto *cliente = static_cast<ClienteFtp *>(dados);
        // Nothing may unwind through libcurl.
        try {
            if (totalEnvio > 0) {
                const int percentagem = int(qMin<curl_off_t>(100, enviado * 100 / totalEnvio));
                if (percentagem != cliente->m_ultimaPercentagem) {
                    cliente->m_ultimaPercentagem = percentagem;
                    Q_EMIT cliente->ProgressoEnvio(percentagem);
                }
            }
            if (enviado != cliente->m_ultimoEnviado) {
                cliente->m_ultimoEnviado = enviado;
                curl_off_t velocidade = 0;
                curl_easy_getinfo(cliente->m_curl, CURLINFO_SPEED_UPLOAD_T, &velocidade);
                Q_EMIT cliente->TaxaEnvio(qint64(enviado), qint64(velocidade));
            }
        } catch (...) {
            return 1;
        }
        return 0;
    }
};

ClienteFtp::ClienteFtp(QObject *parent) : QObject(parent)
{
    criaHandle();
}

ClienteFtp::~ClienteFtp()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

void ClienteFtp::criaHandle()
{
    m_curl = curl_easy_init();
}

void ClienteFtp::opcoesComuns()
{
    m_erroCurl.fill('\0');
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_erroCurl.data());
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, segundosLigacao);
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, segundosResposta);
    // A data connection that stops moving would otherwise hold the window for ever.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, 120L);
    curl_easy_setopt(m_curl, CURLOPT_MAXAGE_CONN, segundosIdadeLigacao);
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_parametros.utilizador.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_parametros.password.toUtf8().constData());
    // Active mode: the server connects back to the address of the control connection.
    curl_easy_setopt(m_curl, CURLOPT_FTPPORT, m_parametros.passiva ? nullptr : "-");
    curl_easy_setopt(m_curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, m_parametros.tls ? long(CURLUSESSL_ALL)
                                                               : long(CURLUSESSL_NONE));
    if (m_parametros.certificadoCA.isEmpty())
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, nullptr);
    else
        curl_easy_setopt(m_curl, CURLOPT_CAINFO,
                         QFile::encodeName(m_parametros.certificadoCA).constData());
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &Chamadas::descarta);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &Chamadas::descarta);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &Chamadas::depura);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);
}

QByteArray ClienteFtp::url(const Caminho &pasta, const QString &nome) const
{
    QString servidor = m_parametros.servidor.trimmed();
    if (servidor.contains(u':') && !servidor.startsWith(u'['))
        servidor = u'[' + servidor + u']';
    QByteArray texto = "ftp://" + QUrl::toPercentEncoding(servidor, "[]:") + ':'
        + QByteArray::number(m_parametros.porta) + '/';
    // "%2F" makes libcurl start from the server's root instead of the login folder.
    if (pasta.absoluto)
        texto += "%2F";
    for (const QString &parte : pasta.partes)
        texto += codifica(parte) + '/';
    return texto + codifica(nome);
}

ClienteFtp::Caminho ClienteFtp::junta(const Caminho &base, const QString &pasta) const
{
    Caminho resultado = base;
    QString texto = pasta.trimmed();
    if (texto.startsWith(u'/')) {
        resultado.absoluto = true;
        resultado.partes.clear();
    }
    resultado.partes += texto.split(u'/', Qt::SkipEmptyParts);
    return resultado;
}

bool ClienteFtp::executa()
{
    if (!m_curl) {
        m_ultimoErro = QStringLiteral("Não foi possível iniciar o cliente FTP.");
        return false;
    }
    m_ultimaResposta.clear();
    const CURLcode resultado = curl_easy_perform(m_curl);
    if (resultado == CURLE_OK)
        return true;
    if (!m_ultimoErro.isEmpty())
        return false;
    // A refusal of the server is told with its own reply; libcurl's detail text may belong
    // to an earlier, harmless step of the same request.
    QString detalhe;
    if (m_ultimaResposta.startsWith('4') || m_ultimaResposta.startsWith('5'))
        detalhe = QString::fromUtf8(m_ultimaResposta).trimmed();
    else
        detalhe = QString::fromLocal8Bit(m_erroCurl.data()).trimmed();
    if (detalhe.isEmpty())
        detalhe = QString::fromUtf8(curl_easy_strerror(resultado));
    m_ultimoErro = textoFalhaRede(int(resultado), detalhe);
    return false;
}

bool ClienteFtp::liga()
{
    m_ultimoErro.clear();
    m_ligado = false;
    m_pasta = Caminho();
    if (m_parametros.servidor.trimmed().isEmpty()) {
        m_ultimoErro = QStringLiteral("O servidor FTP não está configurado.");
        return false;
    }
    opcoesComuns();
    // libcurl sends PWD itself after the login.
    curl_slist *comandos = curl_slist_append(nullptr, "NOOP");
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, comandos);
    curl_easy_setopt(m_curl, CURLOPT_URL, url(m_pasta).constData());
    m_ligado = executa();
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(comandos);
    return m_ligado;
}

bool ClienteFtp::ligado()
{
    if (!m_ligado || !m_curl)
        return false;
    m_ultimoErro.clear();
    opcoesComuns();
    curl_slist *comandos = curl_slist_append(nullptr, "NOOP");
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, comandos);
    curl_easy_setopt(m_curl, CURLOPT_URL, url(m_pasta).constData());
    bool vivo = executa();
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(comandos);
    // A new connection means the one we logged in with was gone.
    long novas = 0;
    curl_easy_getinfo(m_curl, CURLINFO_NUM_CONNECTS, &novas);
    if (novas > 0)
        vivo = false;
    m_ligado = vivo;
    return vivo;
}

bool ClienteFtp::mudaPasta(const QString &pasta)
{
    m_ultimoErro.clear();
    const Caminho destino = junta(m_pasta, pasta);
    opcoesComuns();
    curl_easy_setopt(m_curl, CURLOPT_URL, url(destino).constData());
    if (!executa()) {
        // The server's reply does not name the folder.
        m_ultimoErro = u"Não foi possível entrar na pasta " + pasta + u" do servidor: "
            + m_ultimoErro;
        return false;
    }
    m_pasta = destino;
    return true;
}

bool ClienteFtp::envia(const QString &ficheiroLocal, const QString &nomeRemoto)
{
    m_ultimoErro.clear();
    QFile origem(ficheiroLocal);
    if (!origem.open(QIODevice::ReadOnly)) {
        m_ultimoErro = u"Não foi possível abrir o ficheiro " + ficheiroLocal + u": "
            + origem.errorString();
        return false;
    }
    Q_EMIT InicioEnvio(ficheiroLocal);

    // libcurl checks the bytes it was told of against those it read.
    qint64 tamanhoEnviado = origem.size();
    m_crParaLF = m_parametros.texto && curlConverteLF;
    m_crPendente = false;
    if (m_crParaLF) {
        tamanhoEnviado = tamanhoComFinsLF(ficheiroLocal);
        if (tamanhoEnviado < 0) {
            m_ultimoErro = u"Não foi possível ler o ficheiro " + ficheiroLocal + u'.';
            return false;
        }
    }

    opcoesComuns();
    m_origem = &origem;
    m_ultimaPercentagem = -1;
    m_ultimoEnviado = -1;
    curl_easy_setopt(m_curl, CURLOPT_URL, url(m_pasta, nomeRemoto).constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, m_parametros.texto ? 1L : 0L);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(tamanhoEnviado));
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &Chamadas::le);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &Chamadas::progresso);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    const bool enviado = executa();
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, nullptr);
    m_origem = nullptr;
    m_crParaLF = false;
    if (!enviado)
        return false;
    if (m_ultimaPercentagem != 100)
        Q_EMIT ProgressoEnvio(100);
    Q_EMIT FimEnvio(ficheiroLocal, origem.size());
    return true;
}

qint64 ClienteFtp::tamanho(const QString &nomeRemoto)
{
    m_ultimoErro.clear();
    opcoesComuns();
    // Servers refuse SIZE in ASCII mode.
    curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(m_curl, CURLOPT_URL, url(m_pasta, nomeRemoto).constData());
    if (!executa())
        return -1;
    curl_off_t tamanho = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
    return tamanho < 0 ? -1 : qint64(tamanho);
}

qint64 ClienteFtp::tamanhoComFinsLF(const QString &ficheiro)
{
    QFile f(ficheiro);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 tamanho = 0;
    bool cr = false;
    for (;;) {
        const QByteArray bloco = f.read(64 * 1024);
        if (bloco.isEmpty())
            return f.error() == QFileDevice::NoError ? tamanho : -1;
        for (const char c : bloco) {
            if (!(cr && c == '\n'))
                ++tamanho;
            cr = c == '\r';
        }
    }
}

void ClienteFtp::desliga()
{
    m_ligado = false;
    m_pasta = Caminho();
    if (m_curl)
        curl_easy_cleanup(m_curl);
    criaHandle();
}

QString ClienteFtp::pastaActual() const
{
    const QString partes = m_pasta.partes.join(u'/');
    return m_pasta.absoluto ? u'/' + partes : partes;
}

} // namespace qrx
