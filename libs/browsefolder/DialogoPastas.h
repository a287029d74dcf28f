#pragma once

#include <QFileDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qrx {

// The folder chooser: Qt's own directory dialog (never the platform's, so that it can be
// embedded and driven) with a status line below it. OK asks its owner instead of closing.
class DialogoPastas : public QFileDialog {
    Q_OBJECT
public:
    DialogoPastas(QWidget *pai, bool incorporado);

    QLabel *linhaEstado() const { return m_estado; }
    QLineEdit *campoNome() const;
    QPushButton *botaoOk() const;

    // Keeps OK disabled while not permitted, also after the dialog's own updates.
    void setOkPermitido(bool permitido);

    void accept() override;
    // Ends the dialog with this result, as the person's OK or Cancel would.
    void termina(int resultado) { QFileDialog::done(resultado); }

Q_SIGNALS:
    void mostrado();
    void aceitarPedido();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void reaplicaOk();

    QLabel *m_estado;
    bool m_okPermitido = true;
    bool m_jaMostrado = false;
};

} // namespace qrx
