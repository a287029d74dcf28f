#pragma once

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

namespace qrx::testes {

// An aiosmtpd sink on 127.0.0.1 on a free port (tests/support/servidor_smtp.py): each
// message is kept as mensagem-N.eml with mensagem-N.json, what Python's email module reads
// in it. Recipients starting with "recusado" are refused. Stopped by the destructor.
// Optionally it requires a login, and offers STARTTLS with a given certificate.
class ServidorSmtp {
public:
    static inline const QString Python = QStringLiteral("/usr/bin/python3");

    static bool disponivel()
    {
        return QProcess::execute(Python, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) == 0;
    }

    ~ServidorSmtp() { para(); }

    // utilizador/password: AUTH required with these; certificado/chave: STARTTLS offered
    // with them. "" when it runs, else why not.
    QString inicia(const QString &utilizador = {}, const QString &password = {},
                   const QString &certificado = {}, const QString &chave = {})
    {
        if (!m_pasta.isValid())
            return QStringLiteral("no temporary folder");
        QTcpServer livre;
        if (!livre.listen(QHostAddress::LocalHost, 0))
            return QStringLiteral("no free port");
        m_porta = livre.serverPort();
        livre.close();
        const QString script = QString::fromLocal8Bit(qgetenv("QRX_SOURCE_DIR"))
            + QStringLiteral("/tests/support/servidor_smtp.py");
        QStringList argumentos{script, QString::number(m_porta), m_pasta.path()};
        if (!utilizador.isEmpty())
            argumentos << QStringLiteral("--conta") << utilizador << password;
        if (!certificado.isEmpty())
            argumentos << QStringLiteral("--starttls") << certificado << chave;
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(Python, argumentos);
        if (!m_processo.waitForStarted())
            return QStringLiteral("python3 did not start");
        while (!m_processo.canReadLine()) {
            if (!m_processo.waitForReadyRead(30000))
                return QStringLiteral("the SMTP sink did not start");
        }
        return m_processo.readLine().trimmed() == "pronto" ? QString() : QStringLiteral("unexpected output");
    }

    void para()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
    }

    quint16 porta() const { return m_porta; }

    int mensagens() const
    {
        return int(QDir(m_pasta.path()).entryList({QStringLiteral("mensagem-*.json")}, QDir::Files).size());
    }

    // What the reader saw in message n (from 1); empty when there is none.
    QJsonObject mensagem(int n) const
    {
        QFile f(m_pasta.filePath(QStringLiteral("mensagem-%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    // How many STARTTLS commands the server received.
    int starttls() const
    {
        QFile f(m_pasta.filePath(QStringLiteral("starttls.log")));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }

    QByteArray original(int n) const
    {
        QFile f(m_pasta.filePath(QStringLiteral("mensagem-%1.eml").arg(n)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    quint16 m_porta = 0;
};

} // namespace qrx::testes
