#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QFile;
using CURL = void;

namespace qrx {

// The FTP client behind cl_ftp2, over one libcurl easy handle kept for the whole connection
// (libcurl reuses the control connection between transfers on the same handle). libcurl keeps
// no session object that could be asked whether it is connected, so "connected" here means:
// logged in through this object and the cached control connection still answers a NOOP.
// The current remote folder is a path prefix that was entered on the server before it is kept.
// All calls block; the progress signals are emitted during put.
class ClienteFtp : public QObject {
    Q_OBJECT

public:
    struct Parametros {
        QString servidor;
        int porta = 21;
        QString utilizador;
        QString password;
        bool passiva = false;        // else active mode on the control connection's address
        bool texto = false;          // ASCII transfer type, else binary (image)
        bool tls = false;            // explicit TLS on control and data connections
        QString certificadoCA;       // CA file the server certificate is checked against;
                                     // empty = the system's store
    };

    explicit ClienteFtp(QObject *parent = nullptr);
    ~ClienteFtp() override;

    ClienteFtp(const ClienteFtp &) = delete;
    ClienteFtp &operator=(const ClienteFtp &) = delete;

    void define(const Parametros &parametros) { m_parametros = parametros; }
    const Parametros &parametros() const { return m_parametros; }

    // Logs in and checks the session with PWD and NOOP; back in the login folder.
    bool liga();
    // False when not logged in or the control connection is gone (the check does not count
    // a connection libcurl had to open again).
    bool ligado();
    // Relative to the current folder; "/..." from the server's root.
    bool mudaPasta(const QString &pasta);
    // Uploads a local file under the given name into the current folder.
    bool envia(const QString &ficheiroLocal, const QString &nomeRemoto);
    // Size in bytes in binary mode; negative when the server has no such file or cannot tell.
    qint64 tamanho(const QString &nomeRemoto);
    // Sends QUIT and closes the connections.
    void desliga();

    // The size of a text file with its CR LF line ends counted as LF, as a server with LF
    // lines keeps it after an ASCII upload; -1 when the file cannot be read.
    static qint64 tamanhoComFinsLF(const QString &ficheiro);

    const QString &ultimoErro() const { return m_ultimoErro; }
    // The server's last reply line, as it gave it.
    QString ultimaResposta() const { return QString::fromUtf8(m_ultimaResposta).trimmed(); }
    // The remote folder as entered so far: "" is the login folder.
    QString pastaActual() const;

Q_SIGNALS:
    void InicioEnvio(const QString &ficheiro);
    void FimEnvio(const QString &ficheiro, qint64 bytes);
    void ProgressoEnvio(int percentagem);
    void TaxaEnvio(qint64 bytes, qint64 bytesPorSegundo);

private:
    struct Caminho {
        bool absoluto = false;
        QStringList partes;
    };

    void criaHandle();
    void opcoesComuns();
    QByteArray url(const Caminho &pasta, const QString &nome = QString()) const;
    // Runs the prepared request; false with ultimoErro set on failure.
    bool executa();
    Caminho junta(const Caminho &base, const QString &pasta) const;

    // The libcurl callbacks.
    struct Chamadas;

    Parametros m_parametros;
    CURL *m_curl = nullptr;
    std::array<char, 256> m_erroCurl{};
    QString m_ultimoErro;
    Caminho m_pasta;
    bool m_ligado = false;
    QByteArray m_ultimaResposta;

    // State of the put in progress.
    QFile *m_origem = nullptr;
    bool m_crParaLF = false;     // CR LF handed to libcurl as LF
    bool m_crPendente = false;   // a CR read at the end of a block, not yet handed on
    int m_ultimaPercentagem = -1;
    qint64 m_ultimoEnviado = -1;
};

} // namespace qrx
