/*
 * Maps the Interaccao icons and button sets to QMessageBox ones, shows a modal box over the window
 * given at construction and maps the pressed button back to a Resposta. progresso ignores its
 * figures and only processes pending events.
 */
#include "InteraccaoJanela.h"

#include <QApplication>
#include <QMessageBox>

namespace qrx {

namespace {

QMessageBox::Icon iconeCaixa(Interaccao::Icone icone)
{
    switch (icone) {
    case Interaccao::Icone::Aviso: return QMessageBox::Warning;
    case Interaccao::Icone::Informacao: return QMessageBox::Information;
    case Interaccao::Icone::Critico: return QMessageBox::Critical;
    case Interaccao::Icone::Pergunta: return QMessageBox::Question;
    // Nenhum and any value outside the enum give NoIcon.
    case Interaccao::Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons botoesCaixa(Interaccao::Botoes botoes)
{
    switch (botoes) {
    case Interaccao::Botoes::Ok: return QMessageBox::Ok;
    case Interaccao::Botoes::OkCancelar: return QMessageBox::Ok | QMessageBox::Cancel;
    case Interaccao::Botoes::RepetirCancelar: return QMessageBox::Retry | QMessageBox::Cancel;
    case Interaccao::Botoes::SimNao: return QMessageBox::Yes | QMessageBox::No;
    case Interaccao::Botoes::SimNaoCancelar:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // A value outside the enum gets a single Ok button.
    return QMessageBox::Ok;
}

Interaccao::Resposta resposta(int botao)
{
    switch (botao) {
    case QMessageBox::Ok: return Interaccao::Ok;
    case QMessageBox::Cancel: return Interaccao::Cancelar;
    case QMessageBox::Abort: return Interaccao::Abortar;
    case QMessageBox::Retry: return Interaccao::Repetir;
    case QMessageBox::Ignore: return Interaccao::Ignorar;
    case QMessageBox::Yes: return Interaccao::Sim;
    case QMessageBox::No: return Interaccao::Nao;
    // Any other code, including buttons never offered here, answers Nenhuma.
    default: return Interaccao::Nenhuma;
    }
}

} // namespace

Interaccao::Resposta InteraccaoJanela::mensagem(const QString &texto, Icone icone,
                                                const QString &titulo, Botoes botoes)
{
    // m_janela is a QPointer, so if the window has been destroyed the box gets no parent instead
    // of a dangling one.
    QMessageBox caixa(iconeCaixa(icone), titulo, texto, botoesCaixa(botoes), m_janela.data());
    // Closing the box with Escape or its close button answers the button that stops the work.
    if (botoes == Botoes::Ok)
        caixa.setEscapeButton(QMessageBox::Ok);
    else if (botoes == Botoes::SimNao)
        caixa.setEscapeButton(QMessageBox::No);
    else
        caixa.setEscapeButton(QMessageBox::Cancel);
    // exec returns the QMessageBox standard button that was pressed.
    return resposta(caixa.exec());
}

void InteraccaoJanela::progresso(qint64, qint64, const QString &)
{
    QApplication::processEvents();
}

} // namespace qrx
