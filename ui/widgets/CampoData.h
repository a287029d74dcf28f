#pragma once

#include <QDateEdit>

namespace qrx {

// A date field as the clerk types into it: focus selects the day, so digits typed at once
// replace it and move on through month and year; Tab and Shift+Tab leave the field (the
// arrow keys move between its parts).
class CampoData : public QDateEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *evento) override;
    bool focusNextPrevChild(bool seguinte) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void selecionaDia();

    // The click that gave the focus puts the cursor where it fell, inside a full part where
    // digits are refused: once it is over, the day is selected again.
    bool m_cliqueDeEntrada = false;
};

} // namespace qrx
