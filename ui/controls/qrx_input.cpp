/*
 * Adds form-style behaviour on top of QLineEdit. Keystrokes become key codes and pass through
 * KeyPress, whose handler may change or swallow them before the line edit applies them. F4 and
 * double clicks raise Extra, and leaving the field raises Validate, where a Cancel answer brings
 * the focus back. Selection start and length map onto QLineEdit's cursor and selection, clamped to
 * the text.
 */
#include "qrx_input.h"

#include "ValidacaoFoco.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

namespace qrx {

qrx_input::qrx_input(QWidget *parent, int index) : QLineEdit(parent), m_index(index)
{
    // Every new field takes part in focus validation until told otherwise.
    setCausesValidation(true);
}

void qrx_input::setTipoCampo(Tipo tipo)
{
    m_tipo = tipo;
    setEchoMode(tipo == Tipo::Password ? QLineEdit::Password : QLineEdit::Normal);
}

int qrx_input::SelStart() const
{
    // With nothing selected, the start is the cursor position.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void qrx_input::setSelStart(int inicio)
{
    setCursorPosition(qBound(0, inicio, static_cast<int>(text().size())));
}

int qrx_input::SelLength() const
{
    return hasSelectedText() ? selectionLength() : 0;
}

void qrx_input::setSelLength(int comprimento)
{
    const int inicio = SelStart();
    // Example: with text "abcdef", start 4 and a requested length of 10, the length clamps to 2
    // and "ef" is selected.
    setSelection(inicio, qBound(0, comprimento, static_cast<int>(text().size()) - inicio));
}

bool qrx_input::CausesValidation() const
{
    return causaValidacao(this);
}

void qrx_input::setCausesValidation(bool causa)
{
    setCausaValidacao(this, causa);
}

bool qrx_input::aceitaNumerico(QChar c) const
{
    if (c.isDigit())
        return true;
    const QLocale regiao;
    // Digits, '-' and the first character of the current locale's decimal point pass; where they
    // fall in the text is not checked.
    return c == u'-' || c == regiao.decimalPoint().front();
}

void qrx_input::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F4 && evento->modifiers() == Qt::NoModifier) {
        Q_EMIT Extra(m_index);
        return;
    }

    // codigo stays 0 for keys with no printable text, and those skip KeyPress entirely.
    int codigo = 0;
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        codigo = TeclaEnter;
        break;
    case Qt::Key_Escape:
        codigo = TeclaEscape;
        break;
    case Qt::Key_Backspace:
        codigo = TeclaRetrocesso;
        break;
    default:
        if (!evento->text().isEmpty() && evento->text().front().isPrint())
            codigo = evento->text().front().unicode();
        break;
    }
    if (codigo == 0) {
        // Cursor keys, Delete, Tab and shortcuts are the field's own business.
        QLineEdit::keyPressEvent(evento);
        return;
    }

    // Kept so it can be told afterwards whether the handler replaced the key.
    const int original = codigo;
    Q_EMIT KeyPress(m_index, codigo);
    // The handler set 0, so the key is swallowed.
    if (codigo == 0)
        return;
    if (codigo == TeclaEnter || codigo == TeclaEscape) {
        // Not swallowed: let the window's default and cancel handling see it.
        evento->ignore();
        return;
    }
    if (codigo == TeclaRetrocesso) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    const QChar caracter(static_cast<char16_t>(codigo));
    // Numeric fields drop a non-numeric character even when the handler produced it.
    if (m_tipo == Tipo::Numerico && !aceitaNumerico(caracter))
        return;
    if (codigo == original) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    // A replaced key is applied as a new event that carries only the new character, key code 0 and
    // the original modifiers.
    QKeyEvent trocado(evento->type(), 0, evento->modifiers(), QString(caracter));
    QLineEdit::keyPressEvent(&trocado);
}

void qrx_input::mouseDoubleClickEvent(QMouseEvent *evento)
{
    QLineEdit::mouseDoubleClickEvent(evento);
    // Extra is emitted after the line edit's own double-click handling.
    Q_EMIT Extra(m_index);
}

void qrx_input::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    // deveValidar decides from the focus event whether this exit counts as leaving the field.
    if (!deveValidar(evento))
        return;
    bool cancelar = false;
    Q_EMIT Validate(m_index, cancelar);
    // A true Cancel from any handler puts the focus back through repoeFoco.
    if (cancelar)
        repoeFoco(this);
}

} // namespace qrx
