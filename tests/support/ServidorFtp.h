#pragma once

#include "Certificado.h"
#include "ProcessoServidor.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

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
        QDir().mkpath(raiz());
        QStringList argumentos{raiz(), ficheiroRegisto(),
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
        m_servidor.iniciaScript(QStringLiteral(QRX_SERVIDOR_FTP), argumentos, m_porta);
    }

    bool activo() const { return m_porta > 0; }
    int porta() const { return m_porta; }
    const Opcoes &opcoes() const { return m_opcoes; }

    // The user's login folder on disk.
    QString raiz() const { return m_servidor.ficheiro(QStringLiteral("raiz")); }

    // Why the server did not start, and what it printed to standard error (tracebacks), for
    // failure messages.
    QString erros() const { return m_servidor.erros(); }

    // Every command received so far, in order ("PASS" without its argument).
    QStringList comandos() const
    {
        return QString::fromUtf8(ProcessoServidor::le(ficheiroRegisto())).split(u'\n', Qt::SkipEmptyParts);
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
        return ProcessoServidor::le(QDir(raiz()).filePath(caminho));
    }

    bool existe(const QString &caminho) const
    {
        return QFileInfo::exists(QDir(raiz()).filePath(caminho));
    }

    // Creates a folder under the login folder.
    bool criaPasta(const QString &caminho) const { return QDir(raiz()).mkpath(caminho); }

private:
    QString ficheiroRegisto() const { return m_servidor.ficheiro(QStringLiteral("comandos.log")); }

    Opcoes m_opcoes;
    ProcessoServidor m_servidor;
    int m_porta = 0;
};

} // namespace qrx::testes
