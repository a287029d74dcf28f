#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace qrx {

class qrxBotao;

// The window's own message line: why a value is refused, what the last run did. Each message
// also goes up as a status tip, so that the main window shows it in its status bar. With a
// summary the line offers "Detalhes", which asks the window to show it.
class LinhaEstado : public QWidget {
    Q_OBJECT
public:
    explicit LinhaEstado(QWidget *parent = nullptr);

    void mostra(const QString &texto, const QString &resumo = QString());
    void limpa();

    QString texto() const;
    const QString &resumo() const { return m_resumo; }
    QLabel *lbTexto() const { return m_texto; }
    qrxBotao *btDetalhes() const { return m_btDetalhes; }

Q_SIGNALS:
    void pedeDetalhes(const QString &resumo);

private:
    QLabel *m_texto;
    qrxBotao *m_btDetalhes;
    QString m_resumo;
};

} // namespace qrx
