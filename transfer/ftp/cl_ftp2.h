#pragma once

#include "ClienteFtp.h"

#include <QObject>
#include <QString>

namespace qrx {

// Uploads the produced files to the partner's FTP server: the settings of section "FTP",
// one connection, one retry per file and a size check after each upload. Everything it does
// is reported through the signals; failures give false and an Erro signal, nothing is raised.
//
// Transfer types: ModoTransferencia 1 is ASCII (text), 0 is binary (image). Binary is the
// default so that partner files arrive byte for byte. In ASCII mode a server with LF lines
// stores CR LF as LF, so that size counts as the local size in the check.
class cl_ftp2 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FicheiroIni READ FicheiroIni WRITE setFicheiroIni)
    Q_PROPERTY(QString Servidor READ Servidor WRITE setServidor)
    Q_PROPERTY(QString Utilizador READ Utilizador WRITE setUtilizador)
    Q_PROPERTY(QString Password READ Password WRITE setPassword)
    Q_PROPERTY(QString DirectoriaInicial READ DirectoriaInicial WRITE setDirectoriaInicial)
    Q_PROPERTY(bool LigacaoPassiva READ LigacaoPassiva WRITE setLigacaoPassiva)
    Q_PROPERTY(int ModoTransferencia READ ModoTransferencia WRITE setModoTransferencia)
    Q_PROPERTY(int Transferencia READ Transferencia WRITE setTransferencia)
    Q_PROPERTY(QString Porta READ Porta WRITE setPorta)
    Q_PROPERTY(bool LigacaoSegura READ LigacaoSegura WRITE setLigacaoSegura)
    Q_PROPERTY(QString CertificadoCA READ CertificadoCA WRITE setCertificadoCA)

public:
    explicit cl_ftp2(QObject *parent = nullptr);

    QString FicheiroIni() const { return m_ficheiroIni; }
    void setFicheiroIni(const QString &valor) { m_ficheiroIni = valor; }
    QString Servidor() const { return m_servidor; }
    void setServidor(const QString &valor) { m_servidor = valor; }
    QString Utilizador() const { return m_utilizador; }
    void setUtilizador(const QString &valor) { m_utilizador = valor; }
    QString Password() const { return m_password; }
    void setPassword(const QString &valor) { m_password = valor; }
    QString DirectoriaInicial() const { return m_directoriaInicial; }
    void setDirectoriaInicial(const QString &valor) { m_directoriaInicial = valor; }
    bool LigacaoPassiva() const { return m_ligacaoPassiva; }
    void setLigacaoPassiva(bool valor) { m_ligacaoPassiva = valor; }
    int ModoTransferencia() const { return m_modoTransferencia; }
    void setModoTransferencia(int valor) { m_modoTransferencia = valor; }
    int Transferencia() const { return m_transferencia; }
    void setTransferencia(int valor) { m_transferencia = valor; }
    // "" is the standard port 21.
    QString Porta() const { return m_porta; }
    void setPorta(const QString &valor) { m_porta = valor; }
    // Explicit TLS on the control and data connections.
    bool LigacaoSegura() const { return m_ligacaoSegura; }
    void setLigacaoSegura(bool valor) { m_ligacaoSegura = valor; }
    QString CertificadoCA() const { return m_certificadoCA; }
    void setCertificadoCA(const QString &valor) { m_certificadoCA = valor; }

    // Reads section "FTP" of FicheiroIni into the properties (the password deciphered).
    // Raises QrxError when the file cannot be read or the password cannot be deciphered.
    void LerConfiguracao();

    // Reads the settings again, connects and enters DirectoriaInicial when there is one.
    bool Ligacao_Abrir();
    // Uploads the file under its own name into the current folder; true only when the server
    // then reports the local file's size. Reconnects when the connection is gone.
    bool LIgacao_enviar(const QString &Ficheiro);
    // Always true.
    bool Ligacao_Fechar();
    bool MudarDirectoria(const QString &directoria);

    // The remote name of a local path: the part after the last "\" or "/".
    static QString NomeRemoto(const QString &ficheiro);

    // What the server said of the last file LIgacao_enviar sent: its remote path, its size as
    // the server reported it (-1 when it did not) and its reply to the upload.
    struct EnvioServidor {
        QString remoto;
        qint64 tamanho = -1;
        QString resposta;
    };
    const EnvioServidor &ultimoEnvio() const { return m_ultimoEnvio; }

Q_SIGNALS:
    void Erro(const QString &mensagem);
    void Progresso(qint32 pctDone);
    void Aviso(const QString &mensagem);
    void UploadStart(const QString &mensagem);
    void UploadRate(qint32 Tamanho, qint32 BytesPorSegundo);
    void UploadEnd(const QString &mensagem);

private:
    bool EstaLigado();
    // False with an Erro when a property cannot be used (port).
    bool defineParametros();

    ClienteFtp ftp;
    QString m_ficheiroIni;
    QString m_servidor;
    QString m_utilizador;
    QString m_password;
    QString m_directoriaInicial;
    bool m_ligacaoPassiva = false;
    int m_modoTransferencia = 0;
    int m_transferencia = 0;
    QString m_porta;
    bool m_ligacaoSegura = false;
    QString m_certificadoCA;
    EnvioServidor m_ultimoEnvio;
};

} // namespace qrx
