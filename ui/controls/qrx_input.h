#pragma once

#include <QLineEdit>
#include <QString>

namespace qrx {

// The maker's input field: a one-line text field with a maximum length, a numeric or password
// kind, an index inside control arrays, focus validation, a key-press event that may change or
// swallow the key, and an extra event (F4 or a double click) that windows use to open a list.
class qrx_input : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int Index READ Index WRITE setIndex)
    Q_PROPERTY(Tipo TipoCampo READ TipoCampo WRITE setTipoCampo)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(bool CausesValidation READ CausesValidation WRITE setCausesValidation)

public:
    enum class Tipo { Texto, Numerico, Password };
    Q_ENUM(Tipo)

    explicit qrx_input(QWidget *parent = nullptr, int index = -1);

    QString Text() const { return text(); }

    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    Tipo TipoCampo() const { return m_tipo; }
    void setTipoCampo(Tipo tipo);

    int SelStart() const;
    void setSelStart(int inicio);
    int SelLength() const;
    void setSelLength(int comprimento);
    void SelecionaTudo() { selectAll(); }

    bool CausesValidation() const;
    void setCausesValidation(bool causa);

    // Key codes as the forms see them in KeyPress.
    static constexpr int TeclaEnter = 13;
    static constexpr int TeclaEscape = 27;
    static constexpr int TeclaRetrocesso = 8;

Q_SIGNALS:
    // KeyAscii may be changed by the handler; 0 swallows the key.
    void KeyPress(int Index, int &KeyAscii);
    void Extra(int Index);
    void Validate(int Index, bool &Cancel);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    bool aceitaNumerico(QChar c) const;

    int m_index = -1;
    Tipo m_tipo = Tipo::Texto;
};

} // namespace qrx
