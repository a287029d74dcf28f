#pragma once

#include <Entregador.h>

#include <QPointer>

class QWidget;

namespace qrx {

// The desktop program's delivery: the FTP upload shows itself in the transfer window
// frmTransFile, owned by the list window, while it runs; files open with the desktop's
// program for them; SFTP and mail as without windows.
class EntregaJanela : public EntregaDirecta {
public:
    explicit EntregaJanela(QWidget *dono, const Relogio *relogio = nullptr);

protected:
    ResultadoEntrega enviaFtp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                              Interaccao &interaccao) override;
    bool abre(const QString &ficheiro) override;

private:
    QPointer<QWidget> m_dono;
    const Relogio *m_relogio;
};

} // namespace qrx
