/*
 * Parses a key string from left to right and sends each key to the focused widget as a press
 * followed by a release. Braced names become the named key, an optional leading "+" adds Shift,
 * and every other character is sent as text.
 */
#include "EnviaTeclas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qrx {

namespace {

void enviaTecla(int tecla, Qt::KeyboardModifiers modificadores, const QString &texto = QString())
{
    QWidget *destino = QApplication::focusWidget();
    // With no focused widget the key is dropped.
    if (!destino)
        return;
    QKeyEvent premida(QEvent::KeyPress, tecla, modificadores, texto);
    QApplication::sendEvent(destino, &premida);
    // The press may have moved the focus; the release goes where the keyboard now is.
    if (QWidget *agora = QApplication::focusWidget()) {
        QKeyEvent solta(QEvent::KeyRelease, tecla, modificadores, texto);
        QApplication::sendEvent(agora, &solta);
    }
}

} // namespace

void EnviaTeclas(const QString &teclas)
{
    qsizetype i = 0;
    while (i < teclas.size()) {
        Qt::KeyboardModifiers modificadores = Qt::NoModifier;
        // "+" means Shift only before "{"; in "+a" the "+" is typed as a character.
        if (teclas.at(i) == u'+' && i + 1 < teclas.size() && teclas.at(i + 1) == u'{') {
            modificadores = Qt::ShiftModifier;
            ++i;
        }
        if (teclas.at(i) == u'{') {
            const qsizetype fim = teclas.indexOf(u'}', i + 1);
            // An unclosed brace ends the parsing: "ab{TAB" sends only a and b.
            if (fim < 0)
                return;
            // Names are matched case-insensitively; an unknown name such as "{F1}" is consumed and
            // sends nothing.
            const QString nome = teclas.mid(i + 1, fim - i - 1).toUpper();
            i = fim + 1;
            if (nome == QLatin1String("TAB"))
                enviaTecla(modificadores & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab,
                           modificadores);
            else if (nome == QLatin1String("ENTER"))
                enviaTecla(Qt::Key_Return, modificadores, QStringLiteral("\r"));
            else if (nome == QLatin1String("ESC"))
                enviaTecla(Qt::Key_Escape, modificadores, QString(QChar(27)));
            continue;
        }
        const QChar caracter = teclas.at(i++);
        // Sent as Key_unknown with the character as text, so a widget that reads the event's text
        // types it.
        enviaTecla(Qt::Key_unknown, modificadores, QString(caracter));
    }
}

} // namespace qrx
