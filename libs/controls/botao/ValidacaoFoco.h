#pragma once

class QFocusEvent;
class QWidget;

namespace qrx {

// Focus validation as the forms expect it: when a control loses the focus to a control whose
// "CausesValidation" property is true (the default for widgets without it), the losing control
// raises Validate and may keep the focus. Focus moves made by the program itself do not validate.
bool causaValidacao(const QWidget *destino);
void setCausaValidacao(QWidget *widget, bool causa);

// True when leaving through this focus event must run the losing control's validation.
bool deveValidar(const QFocusEvent *evento);

// Gives the focus back to the control whose validation refused to let it go.
void repoeFoco(QWidget *controlo);

} // namespace qrx
