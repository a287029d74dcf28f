#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

namespace qrx {

// The maker's button control: a push button with a caption, an index inside control arrays,
// focus validation and the appearance settings forms store for it. Click runs the handler.
class qrxBotao : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int Index READ Index WRITE setIndex)
    Q_PROPERTY(bool CausesValidation READ CausesValidation WRITE setCausesValidation)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int CaptionAlignment READ CaptionAlignment WRITE setCaptionAlignment)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int Gradient READ Gradient WRITE setGradient)
    Q_PROPERTY(int Mode READ Mode WRITE setMode)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(int ImageAlignment READ ImageAlignment WRITE setImageAlignment)

public:
    explicit qrxBotao(QWidget *parent = nullptr);
    explicit qrxBotao(const QString &caption, QWidget *parent = nullptr, int index = -1);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    // Position in a control array (btLista(0), qrxBotao(1), ...); -1 when alone.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    bool CausesValidation() const;
    void setCausesValidation(bool causa);

    // The face colour; invalid means the system's button-face colour.
    QColor BackColor() const { return m_corFundo; }
    void setBackColor(const QColor &cor);

    // Stored appearance settings (0..n as the forms store them); kept, not interpreted
    // beyond what the face painting needs.
    int CaptionAlignment() const { return m_alinhamentoTexto; }
    void setCaptionAlignment(int valor);
    int BackStyle() const { return m_estiloFundo; }
    void setBackStyle(int valor) { m_estiloFundo = valor; }
    int Gradient() const { return m_gradiente; }
    void setGradient(int valor) { m_gradiente = valor; }
    int Mode() const { return m_modo; }
    void setMode(int valor) { m_modo = valor; }
    bool Value() const { return m_valor; }
    void setValue(bool valor) { m_valor = valor; }
    int ImageAlignment() const { return m_alinhamentoImagem; }
    void setImageAlignment(int valor) { m_alinhamentoImagem = valor; }

Q_SIGNALS:
    void Click(int Index);
    // Raised when the button loses the focus to a control that causes validation.
    void Validate(int Index, bool &Cancel);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    int m_index = -1;
    QColor m_corFundo;
    int m_alinhamentoTexto = 2;
    int m_estiloFundo = 0;
    int m_gradiente = 0;
    int m_modo = 0;
    bool m_valor = false;
    int m_alinhamentoImagem = 4;
};

} // namespace qrx
