#pragma once

#include "ChaveServidor.h"
#include "ServidorSFTP.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace qrx {

struct DescricaoErro;

// Uploads files into the remote folder of section "SFTP" of the settings file. The server's
// key must be the one recorded in the known-hosts file ("Known Hosts", or the default file
// beside the settings file); any other key is refused and reported, never accepted here.
// Login with the private key file ("Chave Privada") when one is set, else with the password.
class TransferenciaSFTP : public QObject {
    Q_OBJECT

public:
    explicit TransferenciaSFTP(QObject *parent = nullptr);

    void setFicheiroConfiguracao(const QString &ficheiro) { m_ficheiro = ficheiro; }
    const QString &ficheiroConfiguracao() const { return m_ficheiro; }

    // Sends the files in the order given under their own names. Every file is checked to be
    // readable before connecting; sending stops at the first failure, so a later file (the
    // control file) never arrives without the earlier ones. Each problem raises Erro; true
    // when every file arrived.
    bool EnviaFicheiros(const QStringList &ficheiros);

    // The key the server offered when the last upload was refused for it; null otherwise.
    const ChaveServidor &chaveRecusada() const { return m_chaveRecusada; }
    EstadoChave estadoChaveRecusada() const { return m_estadoRecusada; }

Q_SIGNALS:
    void Erro(int Erro, const QString &descricao_txt, const QString &descricao_Html,
              const QString &descricao_Xml);

private:
    void emiteErro(const DescricaoErro &erro);

    QString m_ficheiro;
    ChaveServidor m_chaveRecusada;
    EstadoChave m_estadoRecusada = EstadoChave::Desconhecida;
};

} // namespace qrx
