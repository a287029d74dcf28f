#pragma once

#include <qrxCoreAjuda/qrxcoreajuda_export.h>

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qrx {

// Asks for the password that protects saving a help file. The caller sets the expected
// password, shows the dialog modally and reads LoginSucceeded() afterwards. The comparison
// ignores letter case.
class QRXCOREAJUDA_EXPORT frmLogin : public QDialog {
    Q_OBJECT
public:
    // Tells the person something (text, title); by default a message box with an OK button.
    using Aviso = std::function<void(const QString &texto, const QString &titulo)>;

    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;

    QString password() const { return m_password; }
    void setPassword(const QString &esperada) { m_password = esperada; }
    bool LoginSucceeded() const { return m_loginSucceeded; }

    // An empty function restores the message box.
    void setAviso(Aviso aviso);

    QLineEdit *txtPassword() const { return m_txtPassword; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void confirma();
    void cancela();

    QString m_password;
    bool m_loginSucceeded = false;
    bool m_centrado = false;
    Aviso m_aviso;
    QLineEdit *m_txtPassword;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

} // namespace qrx
