/*
 * Wraps another interaction: messages pass straight through, and each progress step updates an
 * optional bar before handing the step on and processing events.
 */
#include "InteraccaoProgresso.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <limits>

namespace qrx {

InteraccaoProgresso::InteraccaoProgresso(Interaccao &mensagens, QProgressBar *barra)
    : m_mensagens(mensagens), m_barra(barra)
{
}

Interaccao::Resposta InteraccaoProgresso::mensagem(const QString &texto, Icone icone,
                                                   const QString &titulo, Botoes botoes)
{
    return m_mensagens.mensagem(texto, icone, titulo, botoes);
}

void InteraccaoProgresso::progresso(qint64 valor, qint64 maximo, const QString &texto)
{
    // The QPointer is null when no bar was given or the bar has been destroyed; the step is still
    // passed on.
    if (m_barra) {
        constexpr qint64 limite = std::numeric_limits<int>::max();
        // QProgressBar takes int, so both figures are clamped to 0..2,147,483,647: a maximum of
        // 5,000,000,000 becomes 2,147,483,647.
        m_barra->setRange(0, int(qBound<qint64>(0, maximo, limite)));
        m_barra->setValue(int(qBound<qint64>(0, valor, limite)));
        m_barra->show();
        m_barra->repaint();
    }
    m_mensagens.progresso(valor, maximo, texto);
    QCoreApplication::processEvents();
}

} // namespace qrx
