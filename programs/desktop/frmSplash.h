#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace qrx {

// The start-up window: borderless, without a task-bar button, centred; says which step the
// start-up is at.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // The current step, repainted at once (the start-up does not run the event loop).
    void setAFazer(const QString &texto);
    QString AFazer() const;

    void centraNoEcra();

private:
    QLabel *m_aFazer;
};

} // namespace qrx
