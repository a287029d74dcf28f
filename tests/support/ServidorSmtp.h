#pragma once

#include "ProcessoServidor.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace qrx::testes {

// An aiosmtpd sink on 127.0.0.1 on a free port (tests/support/servidor_smtp.py): each
// message is kept as mensagem-N.eml with mensagem-N.json, what Python's email module reads
// in it. Recipients starting with "recusado" are refused. Stopped by the destructor.
// Optionally it requires a login, and offers STARTTLS with a given certificate.
class ServidorSmtp {
public:
    static bool disponivel() { return ProcessoServidor::temModuloPython(QStringLiteral("aiosmtpd")); }

    // utilizador/password: AUTH required with these; certificado/chave: STARTTLS offered
    // with them. "" when it runs, else why not.
    QString inicia(const QString &utilizador = {}, const QString &password = {},
                   const QString &certificado = {}, const QString &chave = {})
    {
        m_porta = ProcessoServidor::portaLivre();
        if (m_porta == 0)
            return QStringLiteral("no free port");
        const QString script = QString::fromLocal8Bit(qgetenv("QRX_SOURCE_DIR"))
            + QStringLiteral("/tests/support/servidor_smtp.py");
        QStringList argumentos{script, QString::number(m_porta), m_servidor.pasta()};
        if (!utilizador.isEmpty())
            argumentos << QStringLiteral("--conta") << utilizador << password;
        if (!certificado.isEmpty())
            argumentos << QStringLiteral("--starttls") << certificado << chave;
        QString falha = m_servidor.inicia(ProcessoServidor::Python, argumentos);
        QByteArray linha;
        if (falha.isEmpty())
            falha = m_servidor.leLinha(linha);
        if (falha.isEmpty() && linha != "pronto")
            falha = u"unexpected output: " + QString::fromUtf8(linha);
        return falha;
    }

    void para() { m_servidor.para(); }

    quint16 porta() const { return m_porta; }

    int mensagens() const
    {
        return int(QDir(m_servidor.pasta()).entryList({QStringLiteral("mensagem-*.json")}, QDir::Files).size());
    }

    // What the reader saw in message n (from 1); empty when there is none.
    QJsonObject mensagem(int n) const
    {
        return QJsonDocument::fromJson(ProcessoServidor::le(
                                           m_servidor.ficheiro(QStringLiteral("mensagem-%1.json").arg(n))))
            .object();
    }

    // How many STARTTLS commands the server received.
    int starttls() const
    {
        return int(ProcessoServidor::le(m_servidor.ficheiro(QStringLiteral("starttls.log"))).count('\n'));
    }

    QByteArray original(int n) const
    {
        return ProcessoServidor::le(m_servidor.ficheiro(QStringLiteral("mensagem-%1.eml").arg(n)));
    }

private:
    ProcessoServidor m_servidor;
    quint16 m_porta = 0;
};

} // namespace qrx::testes
