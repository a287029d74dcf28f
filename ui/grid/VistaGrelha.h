#pragma once

#include <QPoint>
#include <QTreeView>

namespace qrx {

// The view of the document grid: cell cursor that skips unfocusable and hidden columns,
// group rows painted across the row, keyboard commands, and heading drags towards the
// grouping area. What the keys and clicks mean is left to DocumentGrid.
class VistaGrelha : public QTreeView {
    Q_OBJECT
public:
    explicit VistaGrelha(QWidget *parent = nullptr);

    bool eGrupo(const QModelIndex &index) const;
    bool celulaFocavel(const QModelIndex &index) const;
    // The whole text of a cell that its column shows cut; "" when it is seen whole.
    QString dicaCelula(const QModelIndex &index) const;

Q_SIGNALS:
    void espacoPremido(const QModelIndex &actual);
    void botaoPremido(const QModelIndex &celula);
    void celulaClicada(const QModelIndex &celula);
    void teclaPremida(int tecla);
    void agrupamentoPedido(int coluna);
    void arrastoCabecalho(int coluna);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options,
                 const QModelIndex &index) const override;
    bool eventFilter(QObject *objecto, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QModelIndex focavelNaLinha(const QModelIndex &index, int passo) const;
    void alternaGrupo(const QModelIndex &grupo);
    bool botaoEm(const QModelIndex &index, const QPoint &ponto) const;

    int m_secaoArrasto = -1;
    QPoint m_inicioArrasto;
    QModelIndex m_premido;
};

} // namespace qrx
