#include "CampoData.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace qrx {

CampoData::CampoData(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

void CampoData::focusInEvent(QFocusEvent *evento)
{
    QDateEdit::focusInEvent(evento);
    setCurrentSectionIndex(0);
    setSelectedSection(currentSection());
}

bool CampoData::focusNextPrevChild(bool seguinte)
{
    // QDateEdit would step through its own parts; the clerk expects the next field.
    return QWidget::focusNextPrevChild(seguinte);
}

} // namespace qrx
