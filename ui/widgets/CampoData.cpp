/*
 * Makes a date edit select its day part whenever it gets the focus, again after the click that
 * gave it, and makes Tab leave the field. The line edit's events reach eventFilter because the
 * constructor installs it.
 */
#include "CampoData.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace qrx {

CampoData::CampoData(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    lineEdit()->installEventFilter(this);
}

void CampoData::selecionaDia()
{
    // With the dd/MM/yyyy format set in the constructor, section 0 is the day.
    setCurrentSectionIndex(0);
    setSelectedSection(currentSection());
}

void CampoData::focusInEvent(QFocusEvent *evento)
{
    QDateEdit::focusInEvent(evento);
    selecionaDia();
    // Set only for mouse focus; the next release in the line edit selects the day again.
    m_cliqueDeEntrada = evento->reason() == Qt::MouseFocusReason;
}

bool CampoData::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == lineEdit() && evento->type() == QEvent::MouseButtonRelease
        && m_cliqueDeEntrada) {
        m_cliqueDeEntrada = false;
        // The base filter runs first so the click has placed its cursor before the day is selected
        // over it.
        const bool tratado = QDateEdit::eventFilter(objecto, evento);
        selecionaDia();
        return tratado;
    }
    return QDateEdit::eventFilter(objecto, evento);
}

bool CampoData::focusNextPrevChild(bool seguinte)
{
    // QDateEdit would step through its own parts; the clerk expects the next field.
    return QWidget::focusNextPrevChild(seguinte);
}

} // namespace qrx
