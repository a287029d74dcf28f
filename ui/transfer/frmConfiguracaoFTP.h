#pragma once

#include "Interaccao.h"
#include "SeccoesTransferencia.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;

namespace qrx {

class qrxBotao;
class qrx_input;

// The dialog behind ConfiguracaoFTP: every key of section "FTP", the password in a password
// field and stored enciphered. "Gravar" writes the section and closes; a value the user did
// not change is written back as it was read.
class frmConfiguracaoFTP : public QDialog {
    Q_OBJECT

public:
    // Without an interaction the messages are message boxes owned by this dialog.
    explicit frmConfiguracaoFTP(const QString &ficheiroConfiguracao, QWidget *parent = nullptr,
                                Interaccao *interaccao = nullptr);
    ~frmConfiguracaoFTP() override;

    // Reads the section into the fields; false (after telling the person) when it cannot.
    bool carrega();
    // The section as the fields show it now.
    DadosFTP valores() const;

    qrx_input *txtServidor() const { return m_servidor; }
    qrx_input *txtPorta() const { return m_porta; }
    qrx_input *txtUtilizador() const { return m_utilizador; }
    qrx_input *txtPassword() const { return m_password; }
    qrx_input *txtDirectoria() const { return m_directoria; }
    QCheckBox *chkPassiva() const { return m_passiva; }
    QComboBox *cbModo() const { return m_modo; }
    QCheckBox *chkSeguranca() const { return m_seguranca; }
    qrx_input *txtCertificadoCA() const { return m_certificadoCA; }
    qrxBotao *btGravar() const { return m_gravar; }
    qrxBotao *btCancelar() const { return m_cancelar; }

private:
    void grava();
    void procuraCertificado();
    void actualizaCertificado();

    QString m_ficheiro;
    std::unique_ptr<Interaccao> m_interaccaoPropria;
    Interaccao *m_interaccao;
    DadosFTP m_lidos;

    qrx_input *m_servidor;
    qrx_input *m_porta;
    qrx_input *m_utilizador;
    qrx_input *m_password;
    qrx_input *m_directoria;
    QCheckBox *m_passiva;
    QComboBox *m_modo;
    QCheckBox *m_seguranca;
    qrx_input *m_certificadoCA;
    qrxBotao *m_procurar;
    qrxBotao *m_gravar;
    qrxBotao *m_cancelar;
};

} // namespace qrx
