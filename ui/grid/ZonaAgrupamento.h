#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace qrx {

// The strip above the headings: a column heading dropped here groups the grid by it; each
// grouping column shows as a chip that removes the grouping when pressed.
class ZonaAgrupamento : public QFrame {
    Q_OBJECT
public:
    explicit ZonaAgrupamento(QWidget *parent = nullptr);

    void setTextoAviso(const QString &texto);
    QString textoAviso() const;
    bool avisoVisivel() const;
    const QList<QToolButton *> &chips() const { return m_chips; }
    // Chips, as (key, caption) pairs in grouping order.
    void mostraAgrupamento(const QStringList &chaves, const QStringList &titulos);

Q_SIGNALS:
    void colunaLargada(const QString &chave);
    void remocaoPedida(const QString &chave);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QHBoxLayout *m_disposicao;
    QLabel *m_aviso;
    QList<QToolButton *> m_chips;
};

} // namespace qrx
