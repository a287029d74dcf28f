#include "Entregador.h"

#include <EnvioEmail.h>
#include <Interaccao.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <TransferenciaSFTP.h>
#include <cl_ftp2.h>

#include <QDir>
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
    try {
        if (!ftp.Ligacao_Abrir())
            return falhou(ultimo);
        // A file that did not go does not keep the others back.
        for (const QString &ficheiro : ficheiros) {
            if (!ftp.LIgacao_enviar(ficheiro))
                falhados.append(QDir::toNativeSeparators(ficheiro));
        }
    } catch (const QrxError &erro) {
        interaccao.mensagem(erro.textoCompleto(), Interaccao::Icone::Critico, tituloPrograma());
        return falhou(erro.textoCompleto());
    }
    ftp.Ligacao_Fechar();
    if (!falhados.isEmpty())
        return falhou(textoNaoEnviados(falhados));
    return {ResultadoEntrega::Estado::Feita, {}};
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
    if (!sftp.EnviaFicheiros(ficheiros))
        return falhou(ultimo);
    return {ResultadoEntrega::Estado::Feita, {}};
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
        return {ResultadoEntrega::Estado::Feita, {}};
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
