#pragma once

#include "Certificado.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qrx::testes {

// The test FTP server (servidor_ftp.py, pyftpdlib) on a free 127.0.0.1 port, serving the
// folder "raiz" of its own temporary folder to one user. Stopped when the object goes.
// The script path comes from QRX_SERVIDOR_FTP.
class ServidorFtp {
public:
    struct Opcoes {
        QString utilizador = QStringLiteral("edi");
        QString password = QStringLiteral("segredo");
        QString certificado;      // with chave: FTP over explicit TLS, required
        QString chave;
        int falhasStor = 0;       // the first STOR commands refused
        bool encurta = false;     // received files lose their last byte
        bool apaga = false;       // received files removed at once
        bool derruba = false;     // the connection dropped after the first size check
        bool textoCrlf = false;   // ASCII uploads stored as sent (a server with CR LF lines)
    };

    ServidorFtp() : ServidorFtp(Opcoes()) {}

    explicit ServidorFtp(const Opcoes &opcoes) : m_opcoes(opcoes)
    {
        QDir(m_pasta.path()).mkpath(QStringLiteral("raiz"));
        const QString script = m_pasta.filePath(QStringLiteral("servidor_ftp.py"));
        QFile::copy(QStringLiteral(QRX_SERVIDOR_FTP), script);
        QStringList argumentos{script, raiz(), ficheiroRegisto(),
                               QStringLiteral("--utilizador"), opcoes.utilizador,
                               QStringLiteral("--password"), opcoes.password};
        if (!opcoes.certificado.isEmpty())
            argumentos << QStringLiteral("--tls") << opcoes.certificado << opcoes.chave;
        if (opcoes.falhasStor > 0)
            argumentos << QStringLiteral("--falhas-stor") << QString::number(opcoes.falhasStor);
        if (opcoes.encurta)
            argumentos << QStringLiteral("--encurta");
        if (opcoes.apaga)
            argumentos << QStringLiteral("--apaga");
        if (opcoes.derruba)
            argumentos << QStringLiteral("--derruba");
        if (opcoes.textoCrlf)
            argumentos << QStringLiteral("--texto-crlf");
        m_processo.setStandardErrorFile(m_pasta.filePath(QStringLiteral("erros.txt")));
        m_processo.start(QStringLiteral("/usr/bin/python3"), argumentos);
        if (!m_processo.waitForStarted(10000))
            return;
        QByteArray saida;
        while (!saida.contains('\n') && m_processo.waitForReadyRead(10000))
            saida += m_processo.readAllStandardOutput();
        if (saida.startsWith("PORTA "))
            m_porta = saida.mid(6).trimmed().toInt();
    }

    ~ServidorFtp()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }

    ServidorFtp(const ServidorFtp &) = delete;
    ServidorFtp &operator=(const ServidorFtp &) = delete;

    bool activo() const { return m_porta > 0; }
    int porta() const { return m_porta; }
    const Opcoes &opcoes() const { return m_opcoes; }

    // The user's login folder on disk.
    QString raiz() const { return m_pasta.filePath(QStringLiteral("raiz")); }

    // What the server printed to standard error (tracebacks), for failure messages.
    QString erros() const
    {
        QFile ficheiro(m_pasta.filePath(QStringLiteral("erros.txt")));
        return ficheiro.open(QIODevice::ReadOnly) ? QString::fromUtf8(ficheiro.readAll())
                                                  : QString();
    }

    // Every command received so far, in order ("PASS" without its argument).
    QStringList comandos() const
    {
        QFile ficheiro(ficheiroRegisto());
        if (!ficheiro.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(ficheiro.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The commands whose verb is the given one ("STOR", "SIZE", ...).
    QStringList comandos(const QString &verbo) const
    {
        QStringList resultado;
        for (const QString &linha : comandos())
            if (linha.section(u' ', 0, 0).compare(verbo, Qt::CaseInsensitive) == 0)
                resultado.append(linha);
        return resultado;
    }

    // The bytes of a file stored under the login folder; empty when absent.
    QByteArray conteudo(const QString &caminho) const
    {
        QFile ficheiro(QDir(raiz()).filePath(caminho));
        return ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll() : QByteArray();
    }

    bool existe(const QString &caminho) const
    {
        return QFileInfo::exists(QDir(raiz()).filePath(caminho));
    }

    // Creates a folder under the login folder.
    bool criaPasta(const QString &caminho) const { return QDir(raiz()).mkpath(caminho); }

private:
    QString ficheiroRegisto() const { return m_pasta.filePath(QStringLiteral("comandos.log")); }

    Opcoes m_opcoes;
    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
};

} // namespace qrx::testes
