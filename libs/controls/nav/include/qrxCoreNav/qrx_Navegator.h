#pragma once

#include <qrxCoreNav/qrxcorenav_export.h>

#include <QColor>
#include <QWidget>

#include <memory>

namespace qrx {

// A strip of four buttons that a data-entry form places to move through its records: first,
// previous, next and last. It touches no data; each button raises its own event.
//
// The strip is always 1800 × 420 twips (120 × 28 pixels); the buttons, 400 twips square, sit
// in one row at the top and are named "qrxBotaoPrimeiro", "qrxBotaoAnterior",
// "qrxBotaoSeguinte" and "qrxBotaoUltimo".
class QRXCORENAV_EXPORT qrx_Navegator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor RESET resetBackColor)
    Q_PROPERTY(bool CausesValidation READ CausesValidation WRITE setCausesValidation)

public:
    static constexpr int Largura = 120;  // 1800 twips
    static constexpr int Altura = 28;    // 420 twips
    static constexpr int LadoBotao = 27; // 400 twips
    static constexpr int Passo = 30;     // 450 twips from one button to the next

    explicit qrx_Navegator(QWidget *parent = nullptr);
    ~qrx_Navegator() override;

    // The control's own enabled state (set with QWidget::setEnabled).
    bool Enabled() const { return isEnabled(); }
    void Refresh();

    // The colour behind the buttons; by default the system's window background (system
    // colour 5), which reset restores.
    QColor BackColor() const;
    void setBackColor(const QColor &cor);
    void resetBackColor();

    // Whether clicking a button first validates the control that loses the focus. Set on all
    // four buttons; read from the previous-record button.
    bool CausesValidation() const;
    void setCausesValidation(bool valor);

    QSize sizeHint() const override;

Q_SIGNALS:
    void Primeiro();
    void Ultimo();
    void Proximo();
    void Anterior();

private:
    struct Dados;
    void aplicaFundo();
    std::unique_ptr<Dados> d;
};

} // namespace qrx
