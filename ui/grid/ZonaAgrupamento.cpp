/*
 * Shows a framed strip that accepts drops of the column MIME type, emitting colunaLargada with the
 * payload decoded as UTF-8. The current grouping appears as tool-button chips placed after a hint
 * label. Each call to mostraAgrupamento rebuilds all chips, and the label is visible only when
 * there are no keys. Pressing a chip emits remocaoPedida with its key.
 */
#include "ZonaAgrupamento.h"

#include "PapeisGrelha.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

namespace qrx {

ZonaAgrupamento::ZonaAgrupamento(QWidget *parent)
    : QFrame(parent), m_disposicao(new QHBoxLayout(this)), m_aviso(new QLabel(this))
{
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    m_disposicao->setContentsMargins(4, 3, 4, 3);
    m_disposicao->addWidget(m_aviso);
    // The trailing stretch keeps the label and chips packed to the left.
    m_disposicao->addStretch(1);
    m_aviso->setForegroundRole(QPalette::BrightText);
}

void ZonaAgrupamento::setTextoAviso(const QString &texto) { m_aviso->setText(texto); }

QString ZonaAgrupamento::textoAviso() const { return m_aviso->text(); }

bool ZonaAgrupamento::avisoVisivel() const { return !m_aviso->isHidden(); }

void ZonaAgrupamento::mostraAgrupamento(const QStringList &chaves, const QStringList &titulos)
{
    // A chip may be the sender of the removal that got us here: let it go after its signal.
    for (QToolButton *chip : std::as_const(m_chips)) {
        m_disposicao->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    m_aviso->setVisible(chaves.isEmpty());
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        auto *chip = new QToolButton(this);
        // The caption falls back to the key when titulos is shorter than chaves or has an empty
        // entry.
        const QString titulo = titulos.value(i).isEmpty() ? chaves[i] : titulos.value(i);
        chip->setText(titulo + QStringLiteral("  \u00D7"));
        chip->setToolTip(QStringLiteral("Retirar o agrupamento por %1").arg(titulo));
        chip->setObjectName(QStringLiteral("agrupamento:") + chaves[i]);
        chip->setFocusPolicy(Qt::StrongFocus);
        const QString chave = chaves[i];
        // Each lambda holds its own copy of the key, so every chip reports its own column.
        connect(chip, &QToolButton::clicked, this, [this, chave] { Q_EMIT remocaoPedida(chave); });
        // Position i + 1 places chips after the label at 0 and before the stretch; with two chips
        // they take 1 and 2.
        m_disposicao->insertWidget(int(i) + 1, chip);
        m_chips.append(chip);
    }
}

void ZonaAgrupamento::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(tipoMimeColuna)))
        event->acceptProposedAction();
}

void ZonaAgrupamento::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(tipoMimeColuna)))
        event->acceptProposedAction();
}

void ZonaAgrupamento::dropEvent(QDropEvent *event)
{
    const QByteArray dados = event->mimeData()->data(QLatin1String(tipoMimeColuna));
    // An empty payload leaves the drop unaccepted and emits nothing.
    if (dados.isEmpty())
        return;
    event->acceptProposedAction();
    Q_EMIT colunaLargada(QString::fromUtf8(dados));
}

} // namespace qrx
