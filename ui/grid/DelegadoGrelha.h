#pragma once

#include <QRect>
#include <QStyledItemDelegate>

namespace qrx {

// Paints the cells of the document grid: a "..." button at the right of the cells of button
// columns (painted, not a widget per cell); everything else as Qt paints it.
class DelegadoGrelha : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the button of a cell sits.
    static QRect rectanguloBotao(const QRect &celula);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};

} // namespace qrx
