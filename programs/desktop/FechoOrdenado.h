#pragma once

#include <QObject>
#include <QTimer>

namespace qrx {

// While it lives, a termination request from the system (SIGTERM, SIGINT, a console close)
// closes the windows as the person would: placement stored, connection closed. Without it the
// process would end on the spot.
class FechoOrdenado : public QObject {
    Q_OBJECT
public:
    explicit FechoOrdenado(QObject *parent = nullptr);
    ~FechoOrdenado() override;

private:
    QTimer m_verificacao;
};

} // namespace qrx
