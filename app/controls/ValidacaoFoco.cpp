#include "ValidacaoFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QVariant>
#include <QWidget>

namespace qrx {

namespace {
constexpr const char *Propriedade = "CausesValidation";
}

bool causaValidacao(const QWidget *destino)
{
    if (!destino)
        return false;
    const QVariant valor = destino->property(Propriedade);
    return !valor.isValid() || valor.toBool();
}

void setCausaValidacao(QWidget *widget, bool causa)
{
    widget->setProperty(Propriedade, causa);
}

bool deveValidar(const QFocusEvent *evento)
{
    switch (evento->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        break;
    default:
        // Window switches, pop-ups and the program's own setFocus calls never validate;
        // that also keeps repoeFoco from validating the control it leaves again.
        return false;
    }
    return causaValidacao(QApplication::focusWidget());
}

void repoeFoco(QWidget *controlo)
{
    controlo->setFocus(Qt::OtherFocusReason);
}

} // namespace qrx
