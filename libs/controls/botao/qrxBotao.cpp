/*
 * Implements a push button that raises Click with its array index and takes part in focus
 * validation. When it loses the focus in a way deveValidar accepts, it raises Validate and takes
 * the focus back if a handler cancels. A press that did not leave it holding the focus is
 * swallowed, so the click does not run. The appearance setters only store their values, except
 * BackColor, which is also applied to the palette.
 */
#include "qrxBotao.h"

#include "ValidacaoFoco.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPalette>

namespace qrx {

qrxBotao::qrxBotao(QWidget *parent) : qrxBotao(QString(), parent) {}

qrxBotao::qrxBotao(const QString &caption, QWidget *parent, int index)
    : QPushButton(caption, parent), m_index(index)
{
    setAutoDefault(false);
    // Starts as causing validation, so moving the focus from another control to this button
    // validates that control.
    setCausesValidation(true);
    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT Click(m_index); });
}

bool qrxBotao::CausesValidation() const
{
    return causaValidacao(this);
}

void qrxBotao::setCausesValidation(bool causa)
{
    setCausaValidacao(this, causa);
}

void qrxBotao::setBackColor(const QColor &cor)
{
    m_corFundo = cor;
    QPalette paleta = palette();
    paleta.setColor(QPalette::Button, cor.isValid() ? cor : QPalette().color(QPalette::Button));
    setPalette(paleta);
}

void qrxBotao::setCaptionAlignment(int valor)
{
    m_alinhamentoTexto = valor;
}

void qrxBotao::mousePressEvent(QMouseEvent *evento)
{
    // The press gave this button the focus first; when the control being left refused to
    // let it go, the click must not run its handler.
    if ((focusPolicy() & Qt::ClickFocus) && !hasFocus()) {
        evento->accept();
        return;
    }
    QPushButton::mousePressEvent(evento);
}

void qrxBotao::focusOutEvent(QFocusEvent *evento)
{
    QPushButton::focusOutEvent(evento);
    if (!deveValidar(evento))
        return;
    bool cancelar = false;
    Q_EMIT Validate(m_index, cancelar);
    if (cancelar)
        repoeFoco(this);
}

} // namespace qrx
