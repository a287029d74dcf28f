#include "ValidacaoFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QVariant>
#include <QWidget>

namespace qrx {

namespace {
// The controls declare "CausesValidation" as a property whose accessors call the functions
// below, so the value is kept under a name of its own; going through the declared property
// here would recurse without end.
constexpr const char *Propriedade = "CausesValidation";
constexpr const char *Guardada = "_qrx_CausesValidation";
}

bool causaValidacao(const QWidget *destino)
{
    if (!destino)
        return false;
    QVariant valor = destino->property(Guardada);
    // A plain widget may carry the forms' name as a dynamic property.
    if (!valor.isValid() && destino->metaObject()->indexOfProperty(Propriedade) < 0)
        valor = destino->property(Propriedade);
    return !valor.isValid() || valor.toBool();
}

void setCausaValidacao(QWidget *widget, bool causa)
{
    widget->setProperty(Guardada, causa);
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
