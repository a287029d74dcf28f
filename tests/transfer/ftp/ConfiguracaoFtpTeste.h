#pragma once

#include "ServidorFtp.h"

#include "SeccoesTransferencia.h"

#include <QDir>
#include <QString>

namespace qrx::testes {

// Writes section "FTP" for this server into <pasta>/qrxEdi.qrx (the password enciphered):
// what the changes leave empty points at the server with its user and password.
inline QString configuracaoFtp(const ServidorFtp &servidor, const QString &pasta,
                               DadosFTP dados = DadosFTP())
{
    if (dados.Servidor.isEmpty())
        dados.Servidor = QStringLiteral("127.0.0.1");
    if (dados.Porta.isEmpty())
        dados.Porta = QString::number(servidor.porta());
    if (dados.UserName.isEmpty())
        dados.UserName = servidor.opcoes().utilizador;
    if (dados.Password.isEmpty())
        dados.Password = servidor.opcoes().password;
    QDir().mkpath(pasta);
    const QString caminho = QDir(pasta).filePath(QStringLiteral("qrxEdi.qrx"));
    GravaFTP(dados, caminho);
    return caminho;
}

} // namespace qrx::testes
