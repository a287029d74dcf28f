#pragma once

#include "Interaccao.h"
#include "Relogio.h"
#include "ValoresPrograma.h"

#include <QString>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;

namespace qrx {

class cl_ftp2;

// Shows an FTP upload while it runs: the file counter the caller writes, the progress of the
// current file, the amount sent and the rate, and a time-stamped log of every notice and
// error. Owns the upload object and forwards connect, send and disconnect to it.
class frmTransFile : public QWidget {
    Q_OBJECT

public:
    // Without an interaction the error boxes are message boxes owned by this window; without
    // a clock the log uses the system time.
    explicit frmTransFile(QWidget *owner = nullptr, Interaccao *interaccao = nullptr,
                          const Relogio *relogio = nullptr);
    ~frmTransFile() override;

    // Creates the upload object for the given settings file. Must come before the other three.
    void Start(const QString &ficheiroIni = FicheiroConfiguracao);

    bool Ligacao_Abrir();
    bool LIgacao_enviar(const QString &Ficheiro);
    bool Ligacao_Fechar();

    cl_ftp2 *myFtp() const { return m_ftp.get(); }
    // Errors go into the log only, without a message box: the caller tells them (a delivery
    // is told in one message).
    void setErrosSoNoRegisto(bool soNoRegisto) { m_errosSoNoRegisto = soNoRegisto; }

    QGroupBox *FrameTrans() const { return m_frameTrans; }
    // The caller writes "Ficheiro x de y" here before each file.
    QLabel *lbContaFicheiros() const { return m_lbContaFicheiros; }
    QProgressBar *Pb() const { return m_pb; }
    QLabel *lbUploadRate() const { return m_lbUploadRate; }
    QListWidget *Lista() const { return m_lista; }

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void EscreveLinha(const QString &mensagem);
    void ligaEventos();
    void dispoe();
    // Runs one call of the upload object; the window cannot be closed meanwhile.
    template <class Chamada>
    bool ocupado(Chamada chamada);

    void aoAviso(const QString &mensagem);
    void aoErro(const QString &mensagem);
    void aoProgresso(qint32 pctDone);
    void aoUploadRate(qint32 Tamanho, qint32 BytesPorSegundo);

    std::unique_ptr<cl_ftp2> m_ftp;
    std::unique_ptr<Interaccao> m_interaccaoPropria;
    Interaccao *m_interaccao;
    RelogioSistema m_relogioSistema;
    const Relogio *m_relogio;
    int m_chamadas = 0;
    bool m_errosSoNoRegisto = false;

    QGroupBox *m_frameTrans;
    QLabel *m_lbContaFicheiros;
    QProgressBar *m_pb;
    QLabel *m_lbUploadRate;
    QListWidget *m_lista;
};

} // namespace qrx
