/*
 * Runs a tree view as a grid that moves one cell at a time. The model marks group rows through
 * PapelGrupo. The cursor rests only on visible cells that are selectable or belong to a group row.
 * Left and Right on a group row collapse or expand it instead of moving, and group rows are
 * painted as a full-width band with a branch arrow and a bold caption. Keys and clicks are mostly
 * turned into signals rather than acted on here. A filter on the header viewport reports a drag
 * begun in the middle of a section, and a tooltip appears only for clipped text.
 */
#include "VistaGrelha.h"

#include "DelegadoGrelha.h"
#include "PapeisGrelha.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace qrx {

VistaGrelha::VistaGrelha(QWidget *parent) : QTreeView(parent)
{
    setUniformRowHeights(true);
    // No indentation or root decoration, so rows nested under groups line up with the top level;
    // drawRow paints the group arrow itself.
    setIndentation(0);
    setRootIsDecorated(false);
    setExpandsOnDoubleClick(false);
    setAllColumnsShowFocus(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new DelegadoGrelha(this));
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // eventFilter depends on this filter to see presses and moves on the header before the header
    // handles them.
    header()->viewport()->installEventFilter(this);
}

bool VistaGrelha::eGrupo(const QModelIndex &index) const
{
    return index.isValid() && index.data(PapelGrupo).toBool();
}

bool VistaGrelha::celulaFocavel(const QModelIndex &index) const
{
    if (!index.isValid() || isColumnHidden(index.column()))
        return false;
    // Group rows count as focusable even when not selectable, so the cursor can rest on them to
    // expand or collapse them.
    return eGrupo(index) || (index.flags() & Qt::ItemIsSelectable);
}

QString VistaGrelha::dicaCelula(const QModelIndex &index) const
{
    if (!index.isValid() || eGrupo(index))
        return QString();
    const QString texto = index.data(Qt::DisplayRole).toString();
    if (texto.isEmpty())
        return QString();
    // The option gets the view's defaults plus the cell's own font, so the style's text rectangle
    // and the measured width match what is painted.
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    if (const QVariant fonte = index.data(Qt::FontRole); fonte.canConvert<QFont>())
        opcao.font = qvariant_cast<QFont>(fonte);
    opcao.fontMetrics = QFontMetrics(opcao.font);
    opcao.text = texto;
    opcao.features |= QStyleOptionViewItem::HasDisplay;
    opcao.rect = visualRect(index);
    const QStyle *estilo = style();
    const QRect area = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opcao, this);
    // The focus margin plus one is taken off both sides. Example: text 120 px wide in a 124 px
    // area with a margin of 3 gives 120 > 118, so the tooltip is shown.
    const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return opcao.fontMetrics.horizontalAdvance(texto) > area.width() - 2 * margem ? texto
                                                                                  : QString();
}

bool VistaGrelha::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *ajuda = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(ajuda->pos());
        if (const QString dica = dicaCelula(index); !dica.isEmpty())
            QToolTip::showText(ajuda->globalPos(), dica, viewport(), visualRect(index));
        else
            QToolTip::hideText();
        // Every ToolTip event is consumed here, so the base class never shows the model's
        // ToolTipRole, and moving onto a fully visible cell hides any tip still showing.
        return true;
    }
    return QTreeView::viewportEvent(event);
}

QModelIndex VistaGrelha::focavelNaLinha(const QModelIndex &index, int passo) const
{
    // passo 0: the nearest focusable cell of the row, looking right first.
    const QHeaderView *cabecalho = header();
    // The search works in visual positions, so it follows the on-screen column order and not the
    // model order.
    const int visual = cabecalho->visualIndex(index.column());
    const int total = cabecalho->count();
    auto celulaVisual = [&](int v) { return index.siblingAtColumn(cabecalho->logicalIndex(v)); };
    if (passo != 0) {
        for (int v = visual + passo; v >= 0 && v < total; v += passo) {
            const QModelIndex candidato = celulaVisual(v);
            if (celulaFocavel(candidato))
                return candidato;
        }
        return QModelIndex();
    }
    // Distances grow outward, trying right before left at each step. Example: at visual 3 with
    // columns 3 and 4 unfocusable and 2 focusable, distance 1 rejects 4 and then returns 2.
    for (int distancia = 0; distancia < total; ++distancia) {
        for (const int v : {visual + distancia, visual - distancia}) {
            if (v < 0 || v >= total)
                continue;
            const QModelIndex candidato = celulaVisual(v);
            if (celulaFocavel(candidato))
                return candidato;
        }
    }
    return QModelIndex();
}

QModelIndex VistaGrelha::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex actual = currentIndex();
    // Left and Right are handled entirely here. Without this, the base class would move into
    // hidden or unselectable columns.
    if (actual.isValid() && (cursorAction == MoveLeft || cursorAction == MoveRight)) {
        if (eGrupo(actual)) {
            // Expansion is always set and read on column 0, matching alternaGrupo and drawRow,
            // whatever column the cursor is in.
            setExpanded(actual.siblingAtColumn(0), cursorAction == MoveRight);
            return actual;
        }
        const QModelIndex destino = focavelNaLinha(actual, cursorAction == MoveRight ? 1 : -1);
        // When no focusable cell lies further that way, the cursor stays put instead of wrapping
        // to another row.
        return destino.isValid() ? destino : actual;
    }
    const QModelIndex destino = QTreeView::moveCursor(cursorAction, modifiers);
    if (!destino.isValid() || celulaFocavel(destino))
        return destino;
    // Up, Down, Page and Home moves come from the base class and may land in an unfocusable
    // column; the cursor then snaps to the nearest focusable cell of that row.
    const QModelIndex perto = focavelNaLinha(destino, 0);
    return perto.isValid() ? perto : destino;
}

void VistaGrelha::alternaGrupo(const QModelIndex &grupo)
{
    const QModelIndex primeira = grupo.siblingAtColumn(0);
    setExpanded(primeira, !isExpanded(primeira));
}

void VistaGrelha::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex actual = currentIndex();
    const bool controlo = event->modifiers() & Qt::ControlModifier;
    bool tratada = true;
    switch (event->key()) {
    case Qt::Key_Space:
        // While an editor is open, Space goes to the base class instead of emitting espacoPremido.
        if (state() == EditingState) {
            tratada = false;
            break;
        }
        Q_EMIT espacoPremido(actual);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (eGrupo(actual))
            alternaGrupo(actual);
        else if (actual.isValid() && actual.data(PapelBotao).toBool())
            Q_EMIT botaoPremido(actual);
        else
            tratada = false;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!controlo || !actual.isValid()) {
            tratada = false;
            break;
        }
        // Ctrl+Up and Ctrl+Down are consumed even when they change nothing, for example Ctrl+Up on
        // a top-level data row, so the base class never moves on them.
        if (event->key() == Qt::Key_Up) {
            // Collapse the group of the current row (or the current group) and stay on it.
            const QModelIndex grupo = eGrupo(actual) ? actual : actual.parent();
            if (grupo.isValid()) {
                setExpanded(grupo.siblingAtColumn(0), false);
                setCurrentIndex(grupo.siblingAtColumn(actual.column()));
            }
        } else if (eGrupo(actual)) {
            setExpanded(actual.siblingAtColumn(0), true);
        }
        break;
    case Qt::Key_G:
        if (controlo && actual.isValid() && !eGrupo(actual))
            Q_EMIT agrupamentoPedido(actual.column());
        else
            tratada = false;
        break;
    default:
        tratada = false;
        break;
    }
    if (tratada)
        event->accept();
    else
        QTreeView::keyPressEvent(event);
    // Every key is reported after it has been handled, whether it was consumed here or passed to
    // the base class.
    Q_EMIT teclaPremida(event->key());
}

bool VistaGrelha::botaoEm(const QModelIndex &index, const QPoint &ponto) const
{
    return index.isValid() && index.data(PapelBotao).toBool()
           && DelegadoGrelha::rectanguloBotao(visualRect(index)).contains(ponto);
}

void VistaGrelha::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex alvo = indexAt(event->position().toPoint());
    // The pressed cell is remembered so that mouseReleaseEvent can tell a click from a press and
    // release on different cells.
    m_premido = alvo;
    // A press on an unfocusable data cell skips the base handler, so it neither selects that cell
    // nor starts editing; only the row changes.
    if (alvo.isValid() && event->button() == Qt::LeftButton && !eGrupo(alvo)
        && !celulaFocavel(alvo)) {
        // The row becomes current; the cursor stays in a column that may hold it.
        const QModelIndex actual = currentIndex();
        // The current column is kept if it is focusable in the new row; otherwise the nearest
        // focusable cell is used.
        QModelIndex destino = alvo.siblingAtColumn(actual.isValid() ? actual.column() : 0);
        if (!celulaFocavel(destino))
            destino = focavelNaLinha(alvo, 0);
        if (destino.isValid())
            setCurrentIndex(destino);
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTreeView::mousePressEvent(event);
    // The group toggles on a single press, after the base class has made it current; double-click
    // expansion is switched off in the constructor.
    if (eGrupo(alvo) && event->button() == Qt::LeftButton)
        alternaGrupo(alvo);
}

void VistaGrelha::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint ponto = event->position().toPoint();
    const QModelIndex alvo = indexAt(ponto);
    // A click needs the left button to be pressed and released on the same valid cell.
    const bool mesmaCelula = alvo.isValid() && alvo == m_premido && event->button() == Qt::LeftButton;
    m_premido = QModelIndex();
    QTreeView::mouseReleaseEvent(event);
    // Group rows emit nothing on release because the press has already toggled them.
    if (!mesmaCelula || eGrupo(alvo))
        return;
    Q_EMIT celulaClicada(alvo);
    // botaoPremido follows celulaClicada, and only when the release point falls inside the
    // delegate's button rectangle.
    if (botaoEm(alvo, ponto))
        Q_EMIT botaoPremido(alvo);
}

void VistaGrelha::drawRow(QPainter *painter, const QStyleOptionViewItem &options,
                          const QModelIndex &index) const
{
    if (!eGrupo(index)) {
        QTreeView::drawRow(painter, options, index);
        return;
    }
    const QRect linha(0, options.rect.top(), viewport()->width(), options.rect.height());
    // Comparing internal id and parent, not whole indexes, makes the band highlighted whichever
    // column of the group row is current.
    const bool actual = currentIndex().isValid() && currentIndex().internalId() == index.internalId()
                        && currentIndex().parent() == index.parent();
    const QPalette &cores = palette();
    painter->fillRect(linha, actual ? cores.highlight() : cores.button());
    // Example: level 2 gives x = 36; the arrow spans 36 to 47 and the caption starts at 52, with a
    // 4 px right margin.
    const int x = 4 + index.data(PapelNivelGrupo).toInt() * 16;

    QStyleOption seta;
    seta.rect = QRect(x, linha.top(), 12, linha.height());
    seta.palette = cores;
    seta.state = QStyle::State_Children | QStyle::State_Item | QStyle::State_Enabled;
    if (isExpanded(index.siblingAtColumn(0)))
        seta.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &seta, painter, this);

    QFont negrito = options.font;
    negrito.setBold(true);
    painter->save();
    painter->setFont(negrito);
    painter->setPen(actual ? cores.color(QPalette::HighlightedText) : cores.color(QPalette::ButtonText));
    painter->drawText(linha.adjusted(x + 16, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(PapelTextoGrupo).toString());
    painter->restore();
    if (actual && hasFocus()) {
        QStyleOptionFocusRect foco;
        foco.rect = linha.adjusted(1, 1, -1, -1);
        foco.palette = cores;
        foco.state = QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, painter, this);
    }
}

bool VistaGrelha::eventFilter(QObject *objecto, QEvent *event)
{
    // Only the header viewport is examined; other watched objects go straight to the base filter.
    if (objecto != header()->viewport())
        return QTreeView::eventFilter(objecto, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *rato = static_cast<QMouseEvent *>(event);
        const int x = rato->position().toPoint().x();
        const int secao = header()->logicalIndexAt(x);
        m_secaoArrasto = -1;
        if (rato->button() == Qt::LeftButton && secao >= 0) {
            // A press on a section's edge resizes it; only its middle starts a drag.
            const int inicio = header()->sectionViewportPosition(secao);
            const int fim = inicio + header()->sectionSize(secao);
            // Example: a section from 100 to 180 starts a drag only for x from 105 to 175, leaving
            // the edges to the header's resize handling.
            if (x > inicio + 4 && x < fim - 4) {
                m_secaoArrasto = secao;
                m_inicioArrasto = rato->position().toPoint();
            }
        }
    } else if (event->type() == QEvent::MouseMove && m_secaoArrasto >= 0) {
        auto *rato = static_cast<QMouseEvent *>(event);
        // The distance is Manhattan, compared against the platform's drag threshold.
        if ((rato->buttons() & Qt::LeftButton)
            && (rato->position().toPoint() - m_inicioArrasto).manhattanLength()
                   >= QApplication::startDragDistance()) {
            const int secao = m_secaoArrasto;
            // The section is cleared before emitting, so one drag is reported once. Consuming the
            // move keeps the header from acting on it.
            m_secaoArrasto = -1;
            Q_EMIT arrastoCabecalho(secao);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_secaoArrasto = -1;
    }
    // Presses and releases are not consumed, so the header still handles its own clicks.
    return QTreeView::eventFilter(objecto, event);
}

} // namespace qrx
