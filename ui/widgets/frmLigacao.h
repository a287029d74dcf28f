#pragma once

#include <ConfiguracaoLigacao.h>

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;

namespace qrx {

class Interaccao;
class qrxBotao;
class qrx_input;

// The connection-settings dialog: engine, server, database (or SQLite file), user and password
// of section "BaseDados". OK stores them through ConfiguracaoLigacao (the password enciphered);
// "Testar ligação" opens a connection with what is on screen without storing anything.
class frmLigacao : public QDialog {
    Q_OBJECT
public:
    // interaccao answers the dialog's messages; nullptr: message boxes over this dialog.
    explicit frmLigacao(ConfiguracaoLigacao &configuracao, QWidget *parent = nullptr,
                        Interaccao *interaccao = nullptr);
    ~frmLigacao() override;

    // Shows the dialog modal; true when the settings were stored.
    bool MostraDialogo();

    // The settings as the fields hold them (the stored ones are untouched).
    ConfiguracaoLigacao valoresNoEcra() const;

    // Opens a connection with valoresNoEcra() and reports the result; true on success.
    bool TestaLigacao();

    static QString textoMotor(MotorBaseDados motor);

private:
    void motorMudou();
    void escolheFicheiro();
    void grava();
    Interaccao &interaccao();

    ConfiguracaoLigacao &m_configuracao;
    Interaccao *m_interaccao;
    std::unique_ptr<Interaccao> m_interaccaoPropria;

    QComboBox *m_motor;
    QLabel *m_rotuloServidor;
    qrx_input *m_servidor;
    QLabel *m_rotuloBaseDados;
    qrx_input *m_baseDados;
    qrxBotao *m_procurar;
    QLabel *m_rotuloUtilizador;
    qrx_input *m_utilizador;
    QLabel *m_rotuloPassword;
    qrx_input *m_password;
    QLabel *m_rotuloDriver;
    qrx_input *m_driver;
};

} // namespace qrx
