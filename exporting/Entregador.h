#pragma once

#include "PedidoEntrega.h"

#include <QString>

namespace qrx {

class Interaccao;
class Relogio;

// Carries out a delivery. The batch program and tests deliver without windows
// (EntregaDirecta); the desktop program shows the FTP upload in its transfer window and opens
// files with the desktop's programs.
class Entregador {
public:
    virtual ~Entregador() = default;
    // Delivers what the request asks, using the transfer settings of the settings file. What
    // fails is given back in the result, in Portuguese with the server's words and the files
    // left behind, and not told: the caller tells the whole delivery in one message.
    virtual ResultadoEntrega entrega(const PedidoEntrega &pedido, const QString &ficheiroConfiguracao,
                                     Interaccao &interaccao) = 0;
};

// Delivery without windows: FTP and SFTP uploads, mail through the SMTP sender, files opened
// by the system's opener (xdg-open, open, start).
class EntregaDirecta : public Entregador {
public:
    explicit EntregaDirecta(const Relogio *relogio = nullptr) : m_relogio(relogio) {}

    ResultadoEntrega entrega(const PedidoEntrega &pedido, const QString &ficheiroConfiguracao,
                             Interaccao &interaccao) override;

protected:
    // Each way alone, so a window's delivery can replace one of them.
    virtual ResultadoEntrega enviaFtp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                                      Interaccao &interaccao);
    virtual ResultadoEntrega enviaSftp(const QStringList &ficheiros, const QString &ficheiroConfiguracao,
                                       Interaccao &interaccao);
    virtual ResultadoEntrega enviaEmail(const PedidoEntrega &pedido, const QString &ficheiroConfiguracao,
                                        Interaccao &interaccao);
    // False when the file could not be handed to an opener.
    virtual bool abre(const QString &ficheiro);

private:
    const Relogio *m_relogio;
};

} // namespace qrx
