#pragma once

#include "Interaccao.h"

#include <QPointer>

class QProgressBar;

namespace qrx {

// The run's interaction: messages go to the window's own interaction; each progress step
// moves the progress bar, repaints it and lets pending events run.
class InteraccaoProgresso : public Interaccao {
public:
    InteraccaoProgresso(Interaccao &mensagens, QProgressBar *barra);

    Resposta mensagem(const QString &texto, Icone icone, const QString &titulo,
                      Botoes botoes = Botoes::Ok) override;
    void progresso(qint64 valor, qint64 maximo, const QString &texto = QString()) override;

private:
    Interaccao &m_mensagens;
    QPointer<QProgressBar> m_barra;
};

} // namespace qrx
