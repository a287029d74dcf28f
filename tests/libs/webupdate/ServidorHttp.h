#pragma once

#include "ProcessoServidor.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

namespace qrx::testes {

// The test HTTP server (servidor_http.py, python3 http.server) on a free 127.0.0.1 port,
// serving its own temporary folder; https when given a certificate and key. Stopped when
// the object goes.
class ServidorHttp {
public:
    explicit ServidorHttp(const QString &certificado = QString(), const QString &chave = QString())
    {
        QStringList argumentos{m_servidor.ficheiro(QStringLiteral("www"))};
        QDir().mkpath(argumentos.first());
        if (!certificado.isEmpty())
            argumentos << certificado << chave;
        m_servidor.iniciaScript(QStringLiteral(QRX_SERVIDOR_HTTP), argumentos, m_porta);
    }

    bool activo() const { return m_porta > 0; }
    QString erros() const { return m_servidor.erros(); }

    QString url(const QString &caminho, const QString &esquema = QStringLiteral("http")) const
    {
        return esquema + QStringLiteral("://127.0.0.1:") + QString::number(m_porta) + u'/'
            + caminho;
    }

    // Puts a file into the served folder.
    void publica(const QString &nome, const QByteArray &conteudo) const
    {
        QFile ficheiro(m_servidor.ficheiro(QStringLiteral("www/") + nome));
        QVERIFY(ficheiro.open(QIODevice::WriteOnly));
        QCOMPARE(ficheiro.write(conteudo), conteudo.size());
    }

    // Every request received so far, request line and header fields, CR LF ended.
    QByteArray pedidos() const
    {
        return ProcessoServidor::le(m_servidor.ficheiro(QStringLiteral("www/pedidos.log")));
    }

private:
    ProcessoServidor m_servidor;
    int m_porta = 0;
};

// The body the server computes for /gerado/<n>, /curto/<n> etc.
inline QByteArray corpoGerado(qsizetype tamanho)
{
    QByteArray dados(tamanho, Qt::Uninitialized);
    for (qsizetype i = 0; i < tamanho; ++i)
        dados[i] = static_cast<char>((i * 7) % 256);
    return dados;
}

} // namespace qrx::testes
