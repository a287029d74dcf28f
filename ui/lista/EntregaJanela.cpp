#include "EntregaJanela.h"

#include <Interaccao.h>
#include <QrxError.h>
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

ResultadoEntrega EntregaJanela::enviaFtp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                                         Interaccao &interaccao)
{
    frmTransFile janela(m_dono ? m_dono->window() : nullptr, &interaccao, m_relogio);
    janela.setWindowFlag(Qt::Window);
    try {
        janela.Start(ficheiroConfiguracao);
    } catch (const QrxError &erro) {
        interaccao.mensagem(erro.textoCompleto(), Interaccao::Icone::Critico, QString());
        return {ResultadoEntrega::Estado::Falhou, erro.textoCompleto()};
    }
    janela.show();
    if (!janela.Ligacao_Abrir())
        return {ResultadoEntrega::Estado::Falhou,
                QStringLiteral("Não foi possível ligar ao servidor de FTP.")};
    // A file that did not go does not keep the others back.
    QStringList falhados;
    for (qsizetype i = 0; i < ficheiros.size(); ++i) {
        janela.lbContaFicheiros()->setText(QStringLiteral("Ficheiro %1 de %2").arg(i + 1).arg(ficheiros.size()));
        if (!janela.LIgacao_enviar(ficheiros.at(i)))
            falhados.append(QDir::toNativeSeparators(ficheiros.at(i)));
    }
    janela.Ligacao_Fechar();
    if (!falhados.isEmpty())
        return {ResultadoEntrega::Estado::Falhou, textoNaoEnviados(falhados)};
    return {ResultadoEntrega::Estado::Feita, {}};
}

bool EntregaJanela::abre(const QString &ficheiro)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ficheiro));
}

} // namespace qrx
