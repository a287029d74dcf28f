#pragma once

#include <Interaccao.h>

#include <QPointer>
#include <QWidget>

namespace qrx {

// The window program's interaction: message boxes owned by a window, and progress steps that
// let the event loop run so progress bars repaint and other windows stay responsive.
class InteraccaoJanela : public Interaccao {
public:
    explicit InteraccaoJanela(QWidget *janela = nullptr) : m_janela(janela) {}

    Resposta mensagem(const QString &texto, Icone icone, const QString &titulo,
                      Botoes botoes = Botoes::Ok) override;
    void progresso(qint64 valor, qint64 maximo, const QString &texto = QString()) override;

private:
    QPointer<QWidget> m_janela;
};

} // namespace qrx
