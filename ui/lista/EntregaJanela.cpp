/*
 * Overrides two steps of EntregaDirecta for the desktop program. FTP uploads run through a visible
 * frmTransFile window parented to the owner's top-level window, and files open through
 * QDesktopServices. enviaFtp starts the window with the settings file, opens the connection and
 * sends each file in turn. Errors from the FTP object's Erro signal are collected into the failure
 * message.
 */
#include "EntregaJanela.h"

#include <Interaccao.h>
#include <QrxError.h>
#include <cl_ftp2.h>
#include <frmTransFile.h>

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QUrl>

namespace qrx {

EntregaJanela::EntregaJanela(QWidget *dono, const Relogio *relogio)
    : EntregaDirecta(relogio), m_dono(dono), m_relogio(relogio)
{
}

// Every failure returns Falhou with the native paths of files not sent. A failed start or
// connection names all of them; a failed upload names only that file. One envios entry is kept for
// each file attempted.
ResultadoEntrega EntregaJanela::enviaFtp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                                         Interaccao &interaccao)
{
    // m_dono is a QPointer, so an owner that has been deleted gives a window with no parent.
    frmTransFile janela(m_dono ? m_dono->window() : nullptr, &interaccao, m_relogio);
    janela.setWindowFlag(Qt::Window);
    // The window logs each error; the run tells the delivery in one message.
    janela.setErrosSoNoRegisto(true);
    QStringList nativos;
    for (const QString &ficheiro : ficheiros)
        nativos.append(QDir::toNativeSeparators(ficheiro));
    try {
        janela.Start(ficheiroConfiguracao);
    } catch (const QrxError &erro) {
        return {ResultadoEntrega::Estado::Falhou,
                juntaFrases({erro.textoCompleto(), textoNaoEnviados(nativos)})};
    }
    QStringList erros;
    // Errors are collected only after Start; a failing Start reports through the exception above.
    QObject::connect(janela.myFtp(), &cl_ftp2::Erro, &janela,
                     [&erros](const QString &mensagem) { erros.append(mensagem); });
    janela.show();
    if (!janela.Ligacao_Abrir()) {
        if (erros.isEmpty())
            erros.append(QStringLiteral("Não foi possível ligar ao servidor de FTP."));
        return {ResultadoEntrega::Estado::Falhou, juntaFrases(erros << textoNaoEnviados(nativos))};
    }
    // A file that did not go does not keep the others back.
    QStringList falhados;
    QList<EnvioFicheiro> envios;
    for (qsizetype i = 0; i < ficheiros.size(); ++i) {
        janela.lbContaFicheiros()->setText(QStringLiteral("Ficheiro %1 de %2").arg(i + 1).arg(ficheiros.size()));
        if (!janela.LIgacao_enviar(ficheiros.at(i)))
            falhados.append(nativos.at(i));
        const cl_ftp2::EnvioServidor &e = janela.myFtp()->ultimoEnvio();
        envios.append({ficheiros.at(i), e.remoto, e.tamanho, e.resposta});
    }
    janela.Ligacao_Fechar();
    ResultadoEntrega resultado(ResultadoEntrega::Estado::Feita, {});
    if (!falhados.isEmpty())
        resultado = {ResultadoEntrega::Estado::Falhou,
                     juntaFrases(erros << textoNaoEnviados(falhados))};
    resultado.envios = envios;
    return resultado;
}

bool EntregaJanela::abre(const QString &ficheiro)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ficheiro));
}

} // namespace qrx
