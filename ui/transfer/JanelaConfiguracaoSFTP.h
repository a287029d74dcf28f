#pragma once

#include "ChaveServidor.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qrx {

// The window of the SFTP settings: server, port, user, password (kept enciphered), private
// key file, remote folder, known-hosts file, and the server's key: fetched on request,
// shown by its fingerprint and written to the known-hosts file only when the administrator
// accepts it.
class JanelaConfiguracaoSFTP : public QDialog {
    Q_OBJECT

public:
    explicit JanelaConfiguracaoSFTP(QString ficheiroConfiguracao, QWidget *parent = nullptr);

    // The known-hosts file the fields point at now.
    QString ficheiroKnownHosts() const;
    const ChaveServidor &chaveObtida() const { return m_chave; }

public Q_SLOTS:
    void ObtemChave();
    void AceitaChave();
    // Writes the fields to the settings file and closes; stays open when writing fails, and
    // writes nothing when the settings could not be read (the fields do not hold them).
    void Grava();

private:
    void carrega();
    void escolheChavePrivada();
    void mostraEstado(const QString &texto);

    QString m_ficheiro;
    QLineEdit *m_servidor = nullptr;
    QLineEdit *m_porta = nullptr;
    QLineEdit *m_utilizador = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_chavePrivada = nullptr;
    QLineEdit *m_directoria = nullptr;
    QLineEdit *m_knownHosts = nullptr;
    QLabel *m_lbChave = nullptr;
    QLabel *m_lbEstado = nullptr;
    QPushButton *m_btAceitar = nullptr;
    QPushButton *m_btGravar = nullptr;
    bool m_lido = false;

    ChaveServidor m_chave;
    QString m_servidorDaChave;
    int m_portaDaChave = 0;
};

} // namespace qrx
