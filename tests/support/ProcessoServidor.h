#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace qrx::testes {

// What every fixture that runs a real server needs: a temporary folder of its own, the
// server's process, the wait until it listens on 127.0.0.1 (or the reason it does not), and
// the stop when the object goes.
class ProcessoServidor {
public:
    // Debian's Python modules belong to this interpreter; the first python3 on the path may
    // be another one.
    static inline const QString Python = QStringLiteral("/usr/bin/python3");

    ProcessoServidor() = default;
    ~ProcessoServidor() { para(); }

    ProcessoServidor(const ProcessoServidor &) = delete;
    ProcessoServidor &operator=(const ProcessoServidor &) = delete;

    // True when /usr/bin/python3 can import the module.
    static bool temModuloPython(const QString &modulo)
    {
        return QProcess::execute(Python, {QStringLiteral("-c"), u"import " + modulo}) == 0;
    }

    // A port on 127.0.0.1 that nothing listens on now; 0 when there is none.
    static quint16 portaLivre()
    {
        QTcpServer servidor;
        return servidor.listen(QHostAddress::LocalHost, 0) ? servidor.serverPort() : 0;
    }

    // The bytes of a file; empty when it cannot be read.
    static QByteArray le(const QString &caminho)
    {
        QFile ficheiro(caminho);
        return ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll() : QByteArray();
    }

    // A path in the server's temporary folder.
    QString ficheiro(const QString &nome) const { return m_pasta.filePath(nome); }
    QString pasta() const { return m_pasta.path(); }

    // For failure messages: why the server did not start or answer, and what a script
    // started by iniciaScript wrote to its standard error.
    QString erros() const
    {
        const QString escrito = QString::fromUtf8(le(ficheiro(FicheiroErros)));
        return m_falha.isEmpty() ? escrito : m_falha + u'\n' + escrito;
    }

    // Starts the program, its standard error on the test's own; "" when it runs, else why not.
    QString inicia(const QString &programa, const QStringList &argumentos)
    {
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        return arranca(programa, argumentos);
    }

    // The next line the server prints on standard output, trimmed, once it prints one; ""
    // then, else why not.
    QString leLinha(QByteArray &linha, int esperaMs = 30000)
    {
        const QDeadlineTimer prazo(esperaMs);
        while (!m_processo.canReadLine()) {
            if (m_processo.state() != QProcess::Running)
                return parou();
            if (!m_processo.waitForReadyRead(int(qMax<qint64>(prazo.remainingTime(), 1))))
                return m_processo.state() == QProcess::Running
                    ? falha(QStringLiteral("the server printed nothing in time"))
                    : parou();
        }
        linha = m_processo.readLine().trimmed();
        return {};
    }

    // Runs a Python script that chooses its own port and prints "PORTA <n>" once it listens.
    // The script is copied into the folder first, and what it writes to standard error is
    // kept there for erros(). "" when it listens, else why not.
    QString iniciaScript(const QString &script, const QStringList &argumentos, int &porta)
    {
        const QString copia = ficheiro(QFileInfo(script).fileName());
        QFile::copy(script, copia);
        m_processo.setStandardErrorFile(ficheiro(FicheiroErros));
        QString razao = arranca(Python, QStringList{copia} + argumentos);
        QByteArray linha;
        if (razao.isEmpty())
            razao = leLinha(linha);
        if (!razao.isEmpty())
            return razao;
        porta = linha.startsWith("PORTA ") ? linha.mid(6).trimmed().toInt() : 0;
        return porta > 0 ? QString() : falha(u"unexpected output: " + QString::fromUtf8(linha));
    }

    // "" once 127.0.0.1:porta takes a connection, else why not.
    QString esperaLigacao(quint16 porta, int esperaMs = 20000)
    {
        const QDeadlineTimer prazo(esperaMs);
        do {
            if (m_processo.state() != QProcess::Running)
                return parou();
            QTcpSocket ligacao;
            ligacao.connectToHost(QHostAddress::LocalHost, porta);
            if (ligacao.waitForConnected(200))
                return {};
            QThread::msleep(100);
        } while (!prazo.hasExpired());
        return falha(QStringLiteral("the server does not accept connections"));
    }

    // Asks the server to end, and ends it when it does not.
    void para()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
#ifdef Q_OS_WIN
        m_processo.kill();   // console programs get no close request there
#else
        m_processo.terminate();
#endif
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
    }

private:
    static inline const QString FicheiroErros = QStringLiteral("erros.txt");

    QString arranca(const QString &programa, const QStringList &argumentos)
    {
        if (!m_pasta.isValid())
            return falha(QStringLiteral("no temporary folder"));
        m_processo.start(programa, argumentos);
        if (!m_processo.waitForStarted(10000))
            return falha(programa + u" did not start: " + m_processo.errorString());
        return {};
    }

    QString falha(const QString &razao)
    {
        m_falha = razao;
        return razao;
    }

    QString parou() { return falha(QStringLiteral("the server stopped (exit code %1)").arg(m_processo.exitCode())); }

    QTemporaryDir m_pasta;
    QProcess m_processo;
    QString m_falha;
};

} // namespace qrx::testes
