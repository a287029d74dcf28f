/*
 * Cells flagged with PapelBotao are painted as their text, narrowed to leave room for a painted
 * "..." push button at the right edge, and their editors are narrowed the same way. Other cells go
 * to QStyledItemDelegate unchanged. rectanguloBotao is the one place the button geometry is
 * computed, so the painting and the editor placement agree.
 */
#include "DelegadoGrelha.h"

#include "PapeisGrelha.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace qrx {

QRect DelegadoGrelha::rectanguloBotao(const QRect &celula)
{
    // Example: a cell at x 0, 100 wide and 20 high, gets a button 24 wide from x 76 to 99. A cell
    // narrower than its height plus 4 is all button.
    const int largura = qMin(celula.height() + 4, celula.width());
    return QRect(celula.right() - largura + 1, celula.top(), largura, celula.height());
}

void DelegadoGrelha::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    if (!index.data(PapelBotao).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect botao = rectanguloBotao(option.rect);
    QStyleOptionViewItem texto(option);
    texto.rect.setRight(botao.left() - 1);
    QStyledItemDelegate::paint(painter, texto, index);

    QStyleOptionButton opcao;
    opcao.rect = botao;
    opcao.text = QStringLiteral("...");
    opcao.state = QStyle::State_Raised;
    // Only the enabled flag is copied from the cell, so hover and pressed states never show on the
    // button.
    if (option.state & QStyle::State_Enabled)
        opcao.state |= QStyle::State_Enabled;
    // Falls back to the application style when the option carries no widget.
    QStyle *estilo = option.widget ? option.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_PushButton, &opcao, painter, option.widget);
}

void DelegadoGrelha::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    if (index.data(PapelBotao).toBool()) {
        QRect r = editor->geometry();
        r.setRight(rectanguloBotao(option.rect).left() - 1);
        editor->setGeometry(r);
    }
}

} // namespace qrx
