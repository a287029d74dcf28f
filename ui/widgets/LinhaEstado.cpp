/*
 * Shows one message in a wrapping, mouse-selectable label, with a "Detalhes" button that appears
 * only when a summary comes with the message. Clicking the button emits pedeDetalhes with that
 * summary. Each non-empty message is also sent up the parent chain as a status-tip event.
 */
#include "LinhaEstado.h"

#include "qrxBotao.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusTipEvent>

namespace qrx {

LinhaEstado::LinhaEstado(QWidget *parent)
    : QWidget(parent), m_texto(new QLabel(this)),
      m_btDetalhes(new qrxBotao(QStringLiteral("Detalhes"), this))
{
    setObjectName(QStringLiteral("LinhaEstado"));
    m_texto->setObjectName(QStringLiteral("lbEstado"));
    m_texto->setWordWrap(true);
    m_texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_btDetalhes->setObjectName(QStringLiteral("btDetalhes"));
    // Reading the summary must not run the validation of the field being left.
    m_btDetalhes->setCausesValidation(false);
    // Click focus only, so tabbing through the window's fields never stops on the button.
    m_btDetalhes->setFocusPolicy(Qt::ClickFocus);
    m_btDetalhes->hide();
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(m_texto, 1);
    linha->addWidget(m_btDetalhes);
    // The lambda reads m_resumo at click time, so it sends the summary of the latest mostra, not
    // the one shown when connected.
    connect(m_btDetalhes, &qrxBotao::Click, this, [this] { Q_EMIT pedeDetalhes(m_resumo); });
}

void LinhaEstado::mostra(const QString &texto, const QString &resumo)
{
    m_texto->setText(texto);
    m_texto->setToolTip(texto);
    m_resumo = resumo;
    m_btDetalhes->setVisible(!resumo.isEmpty());
    // An empty text sends no status tip, so the status bar keeps whatever it last showed.
    if (texto.isEmpty())
        return;
    // Travels up the parents to the main window, whichever it is.
    QStatusTipEvent dica(texto);
    QCoreApplication::sendEvent(this, &dica);
}

// Clears the label, summary and button without sending a status tip.
void LinhaEstado::limpa()
{
    m_texto->clear();
    m_resumo.clear();
    m_btDetalhes->hide();
}

QString LinhaEstado::texto() const
{
    return m_texto->text();
}

} // namespace qrx
