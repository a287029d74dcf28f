/*
 * Carries out a delivery request without windows. entrega picks the FTP, SFTP or mail sender by
 * the request's mode, then hands each file to be opened to the system's opener, and folds every
 * failure into one ResultadoEntrega. Failures come back as Portuguese sentences joined by
 * juntaFrases, each ending in a stop and none repeated, with textoNaoEnviados naming the files
 * left behind. The FTP and SFTP senders report errors through their Erro signal, which is gathered
 * into a list before the message is built.
 */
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

// A failed result holding only the message, with no file records.
ResultadoEntrega falhou(const QString &mensagem)
{
    return {ResultadoEntrega::Estado::Falhou, mensagem};
}

} // namespace

// One file gives the singular, e.g. {"a.txt"} gives "Não foi enviado o ficheiro a.txt."; more
// files are joined with ", " under the plural.
QString textoNaoEnviados(const QStringList &ficheiros)
{
    return (ficheiros.size() == 1 ? QStringLiteral("Não foi enviado o ficheiro ")
                                  : QStringLiteral("Não foram enviados os ficheiros "))
        + ficheiros.join(QStringLiteral(", ")) + u'.';
}

// Nenhuma gives an empty text.
QString textoModoEntrega(PedidoEntrega::Modo modo)
{
    switch (modo) {
    case PedidoEntrega::Modo::Nenhuma: break;
    case PedidoEntrega::Modo::FTP: return QStringLiteral("FTP");
    case PedidoEntrega::Modo::SFTP: return QStringLiteral("SFTP");
    case PedidoEntrega::Modo::Email: return QStringLiteral("email");
    }
    return QString();
}

// Each text is put on one line with its spaces collapsed, empty ones are skipped, a stop is added
// unless it already ends in '.', '!' or ')', and repeats are dropped: {"Erro\nde ligação", "",
// "Erro de ligação."} gives "Erro de ligação.".
QString juntaFrases(const QStringList &erros)
{
    QStringList frases;
    for (const QString &erro : erros) {
        QString frase = erro;
        frase.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        frase.replace(u'\n', u' ');
        frase = frase.simplified();
        if (frase.isEmpty())
            continue;
        if (!frase.endsWith(u'.') && !frase.endsWith(u'!') && !frase.endsWith(u')'))
            frase += u'.';
        // Compared after the tidying, so the same error given twice in different spacing appears
        // once.
        if (!frases.contains(frase))
            frases.append(frase);
    }
    return frases.join(u' ');
}

ResultadoEntrega EntregaDirecta::entrega(const PedidoEntrega &pedido, const QString &ficheiroConfiguracao,
                                         Interaccao &interaccao)
{
    // With mode Nenhuma nothing is sent and the result stays as built.
    ResultadoEntrega resultado;
    switch (pedido.modo) {
    case PedidoEntrega::Modo::Nenhuma: break;
    case PedidoEntrega::Modo::FTP: resultado = enviaFtp(pedido.ficheiros, ficheiroConfiguracao, interaccao); break;
    case PedidoEntrega::Modo::SFTP: resultado = enviaSftp(pedido.ficheiros, ficheiroConfiguracao, interaccao); break;
    case PedidoEntrega::Modo::Email: resultado = enviaEmail(pedido, ficheiroConfiguracao, interaccao); break;
    }
    // Failures are not told here: the caller tells the whole delivery in one message.
    QStringList naoAbertos;
    // Files are opened even after a failed transfer; an opened file turns NaoPedida into Feita but
    // never changes Falhou.
    for (const QString &ficheiro : pedido.abrir) {
        if (!abre(ficheiro))
            naoAbertos.append(QStringLiteral("Não foi possível abrir o ficheiro \"%1\".")
                                  .arg(QDir::toNativeSeparators(ficheiro)));
        else if (resultado.estado == ResultadoEntrega::Estado::NaoPedida)
            resultado.estado = ResultadoEntrega::Estado::Feita;
    }
    // After a failed transfer the opening messages follow its own; otherwise the result is
    // replaced by a failure holding only these messages, without the transfer's file records.
    if (!naoAbertos.isEmpty()) {
        const QString texto = juntaFrases(naoAbertos);
        if (resultado.estado == ResultadoEntrega::Estado::Falhou)
            resultado.mensagem = juntaFrases({resultado.mensagem, texto});
        else
            resultado = falhou(texto);
    }
    return resultado;
}

ResultadoEntrega EntregaDirecta::enviaFtp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                                          Interaccao &interaccao)
{
    Q_UNUSED(interaccao);
    cl_ftp2 ftp;
    ftp.setFicheiroIni(ficheiroConfiguracao);
    QStringList erros;
    // Errors arrive through the signal while the calls below run, and are read only once they
    // return.
    QObject::connect(&ftp, &cl_ftp2::Erro,
                     [&](const QString &mensagem) { erros.append(mensagem); });
    QStringList falhados;
    QList<EnvioFicheiro> envios;
    // Attaches the file records made so far, so a failure partway still lists what was sent.
    const auto comEnvios = [&envios](ResultadoEntrega r) {
        r.envios = envios;
        return r;
    };
    const auto nativos = [](const QStringList &caminhos) {
        QStringList n;
        for (const QString &c : caminhos)
            n.append(QDir::toNativeSeparators(c));
        return n;
    };
    try {
        // Without a connection every file is named as not sent, after the gathered errors.
        if (!ftp.Ligacao_Abrir())
            return falhou(juntaFrases(erros << textoNaoEnviados(nativos(ficheiros))));
        // A file that did not go does not keep the others back.
        for (const QString &ficheiro : ficheiros) {
            if (!ftp.LIgacao_enviar(ficheiro))
                falhados.append(QDir::toNativeSeparators(ficheiro));
            // A record is kept for each file, sent or not, with the server's destination, size and
            // reply.
            const cl_ftp2::EnvioServidor &e = ftp.ultimoEnvio();
            envios.append({ficheiro, e.remoto, e.tamanho, e.resposta});
        }
    } catch (const QrxError &erro) {
        // Only the exception's text is given; the errors gathered from the signal are left out.
        return comEnvios(falhou(juntaFrases({erro.textoCompleto()})));
    }
    // Closed before judging the files, so a failure does not keep the connection open.
    ftp.Ligacao_Fechar();
    if (!falhados.isEmpty())
        return comEnvios(falhou(juntaFrases(erros << textoNaoEnviados(falhados))));
    return comEnvios({ResultadoEntrega::Estado::Feita, {}});
}

ResultadoEntrega EntregaDirecta::enviaSftp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                                           Interaccao &interaccao)
{
    Q_UNUSED(interaccao);
    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiroConfiguracao);
    QStringList erros;
    QObject::connect(
        &sftp, &TransferenciaSFTP::Erro,
        [&](int, const QString &texto, const QString &, const QString &) { erros.append(texto); });
    // One answer for all the files: on failure, the gathered errors alone say which went wrong.
    const bool enviados = sftp.EnviaFicheiros(ficheiros);
    ResultadoEntrega resultado = enviados ? ResultadoEntrega(ResultadoEntrega::Estado::Feita, {})
                                          : falhou(juntaFrases(erros));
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
    // The request's files are all attached, their count given with them.
    if (email.Envia(m.de, m.para, QString(), QString(), m.assunto, m.corpo, pedido.ficheiros,
                    int(pedido.ficheiros.size()), 0)) {
        // The "sent" text is shown only when the request gives one.
        if (!m.textoEnviado.isEmpty())
            Mensagem(interaccao, m.textoEnviado, 1);
        ResultadoEntrega feita(ResultadoEntrega::Estado::Feita, {});
        for (const QString &ficheiro : pedido.ficheiros)
            feita.envios.append({ficheiro, m.para, -1, QString()});
        return feita;
    }
    // The system's words, then why and what did not go.
    QStringList ficheiros;
    for (const QString &ficheiro : pedido.ficheiros)
        ficheiros.append(QDir::toNativeSeparators(ficheiro));
    // With no files only the system's error is given; juntaFrases drops the empty part.
    QString texto = juntaFrases(
        {email.ultimoErro(), ficheiros.isEmpty() ? QString() : textoNaoEnviados(ficheiros)});
    if (!m.textoNaoEnviado.isEmpty())
        texto = m.textoNaoEnviado + QStringLiteral(": ") + texto;
    return falhou(texto);
}

bool EntregaDirecta::abre(const QString &ficheiro)
{
#if defined(Q_OS_WIN)
    // The empty argument is start's window title, so a quoted path is not taken for it; a false
    // answer means only that no opener could be started.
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
