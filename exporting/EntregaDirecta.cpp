#include "Entregador.h"

#include <EnvioEmail.h>
#include <Interaccao.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <TransferenciaSFTP.h>
#include <cl_ftp2.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace qrx {

namespace {

ResultadoEntrega falhou(const QString &mensagem)
{
    return {ResultadoEntrega::Estado::Falhou, mensagem};
}

} // namespace

QString textoNaoEnviados(const QStringList &ficheiros)
{
    return (ficheiros.size() == 1 ? QStringLiteral("Não foi enviado o ficheiro ")
                                  : QStringLiteral("Não foram enviados os ficheiros "))
        + ficheiros.join(QStringLiteral(", ")) + u'.';
}

ResultadoEntrega EntregaDirecta::entrega(const PedidoEntrega &pedido, const QString &ficheiroConfiguracao,
                                         Interaccao &interaccao)
{
    ResultadoEntrega resultado;
    switch (pedido.modo) {
    case PedidoEntrega::Modo::Nenhuma: break;
    case PedidoEntrega::Modo::FTP: resultado = enviaFtp(pedido.ficheiros, ficheiroConfiguracao, interaccao); break;
    case PedidoEntrega::Modo::SFTP: resultado = enviaSftp(pedido.ficheiros, ficheiroConfiguracao, interaccao); break;
    case PedidoEntrega::Modo::Email: resultado = enviaEmail(pedido, ficheiroConfiguracao, interaccao); break;
    }
    for (const QString &ficheiro : pedido.abrir) {
        if (!abre(ficheiro)) {
            const QString texto = QStringLiteral("Não foi possível abrir o ficheiro \"%1\".")
                                      .arg(QDir::toNativeSeparators(ficheiro));
            Mensagem(interaccao, texto, 0);
            if (resultado.estado != ResultadoEntrega::Estado::Falhou)
                resultado = falhou(texto);
        } else if (resultado.estado == ResultadoEntrega::Estado::NaoPedida) {
            resultado.estado = ResultadoEntrega::Estado::Feita;
        }
    }
    return resultado;
}

ResultadoEntrega EntregaDirecta::enviaFtp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                                          Interaccao &interaccao)
{
    cl_ftp2 ftp;
    ftp.setFicheiroIni(ficheiroConfiguracao);
    QString ultimo;
    QObject::connect(&ftp, &cl_ftp2::Erro, [&](const QString &mensagem) {
        ultimo = mensagem;
        interaccao.mensagem(mensagem, Interaccao::Icone::Critico, tituloPrograma());
    });
    QStringList falhados;
    QList<EnvioFicheiro> envios;
    const auto comEnvios = [&envios](ResultadoEntrega r) {
        r.envios = envios;
        return r;
    };
    try {
        if (!ftp.Ligacao_Abrir())
            return falhou(ultimo);
        // A file that did not go does not keep the others back.
        for (const QString &ficheiro : ficheiros) {
            if (!ftp.LIgacao_enviar(ficheiro))
                falhados.append(QDir::toNativeSeparators(ficheiro));
            const cl_ftp2::EnvioServidor &e = ftp.ultimoEnvio();
            envios.append({ficheiro, e.remoto, e.tamanho, e.resposta});
        }
    } catch (const QrxError &erro) {
        interaccao.mensagem(erro.textoCompleto(), Interaccao::Icone::Critico, tituloPrograma());
        return comEnvios(falhou(erro.textoCompleto()));
    }
    ftp.Ligacao_Fechar();
    if (!falhados.isEmpty())
        return comEnvios(falhou(textoNaoEnviados(falhados)));
    return comEnvios({ResultadoEntrega::Estado::Feita, {}});
}

ResultadoEntrega EntregaDirecta::enviaSftp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                                           Interaccao &interaccao)
{
    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiroConfiguracao);
    QString ultimo;
    QObject::connect(&sftp, &TransferenciaSFTP::Erro,
                     [&](int, const QString &texto, const QString &, const QString &) {
                         ultimo = texto;
                         Mensagem(interaccao, texto, 2);
                     });
    const bool enviados = sftp.EnviaFicheiros(ficheiros);
    ResultadoEntrega resultado =
        enviados ? ResultadoEntrega(ResultadoEntrega::Estado::Feita, {}) : falhou(ultimo);
    // The server's own words on each file are not kept by this transfer: the names handed over.
    for (const QString &ficheiro : ficheiros)
        resultado.envios.append({ficheiro, QFileInfo(ficheiro).fileName(), -1, QString()});
    return resultado;
}

ResultadoEntrega EntregaDirecta::enviaEmail(const PedidoEntrega &pedido, const QString &ficheiroConfiguracao,
                                            Interaccao &interaccao)
{
    EnvioEmail email;
    email.setFicheiroConfiguracao(ficheiroConfiguracao);
    email.setRelogio(m_relogio);
    const PedidoEntrega::Email &m = pedido.email;
    if (email.Envia(m.de, m.para, QString(), QString(), m.assunto, m.corpo, pedido.ficheiros,
                    int(pedido.ficheiros.size()), 0)) {
        if (!m.textoEnviado.isEmpty())
            Mensagem(interaccao, m.textoEnviado, 1);
        ResultadoEntrega feita(ResultadoEntrega::Estado::Feita, {});
        for (const QString &ficheiro : pedido.ficheiros)
            feita.envios.append({ficheiro, m.para, -1, QString()});
        return feita;
    }
    const QString texto = m.textoNaoEnviado.isEmpty() ? email.ultimoErro() : m.textoNaoEnviado;
    Mensagem(interaccao, texto, 2);
    return falhou(email.ultimoErro().isEmpty() ? texto : email.ultimoErro());
}

bool EntregaDirecta::abre(const QString &ficheiro)
{
#if defined(Q_OS_WIN)
    return QProcess::startDetached(QStringLiteral("cmd.exe"),
                                   {QStringLiteral("/c"), QStringLiteral("start"), QString(),
                                    QDir::toNativeSeparators(ficheiro)});
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {ficheiro});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {ficheiro});
#endif
}

} // namespace qrx
