/*
 * Shows a Recordset in a table behind a filtering proxy and keeps the key of the row the person
 * chooses in m_escolha. Typing in the filter line refilters the rows and makes the first one left
 * current. Enter, Ok or a double click chooses the current row, whose proxy row is mapped back to
 * the model to read its key. The event filter, on both the line and the table, takes Enter and
 * passes the row-moving keys from the line to the table.
 */
#include "JanelaListaPesquisa.h"

#include "ModeloListaPesquisa.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace qrx {

JanelaListaPesquisa::JanelaListaPesquisa(const QString &titulo, const Recordset &dados,
                                         QWidget *parent)
    : QDialog(parent),
      m_modelo(new ModeloListaPesquisa(this)),
      m_filtro(new QSortFilterProxyModel(this)),
      m_linhaFiltro(new QLineEdit(this)),
      m_tabela(new QTableView(this))
{
    setWindowTitle(titulo);
    setModal(true);
    m_modelo->carrega(dados);

    m_filtro->setSourceModel(m_modelo);
    // Column -1 makes a row match when any of its columns matches.
    m_filtro->setFilterKeyColumn(-1);
    m_filtro->setFilterCaseSensitivity(Qt::CaseInsensitive);

    m_linhaFiltro->setObjectName(QStringLiteral("filtro"));
    m_linhaFiltro->setClearButtonEnabled(true);
    // The same filter is installed on the table below, so Enter is taken in both.
    m_linhaFiltro->installEventFilter(this);

    m_tabela->setObjectName(QStringLiteral("tabela"));
    m_tabela->setModel(m_filtro);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setAlternatingRowColors(true);
    m_tabela->verticalHeader()->hide();
    m_tabela->horizontalHeader()->setStretchLastSection(true);
    m_tabela->installEventFilter(this);
    // Columns are sized once, from the rows loaded above.
    m_tabela->resizeColumnsToContents();

    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter belongs to the filter line and the table; no button takes it as default.
    for (QAbstractButton *botao : botoes->buttons())
        if (auto *b = qobject_cast<QPushButton *>(botao))
            b->setAutoDefault(false);

    auto *disposicao = new QVBoxLayout(this);
    disposicao->addWidget(m_linhaFiltro);
    disposicao->addWidget(m_tabela, 1);
    disposicao->addWidget(botoes);

    connect(m_linhaFiltro, &QLineEdit::textChanged, this, &JanelaListaPesquisa::filtra);
    connect(m_tabela, &QAbstractItemView::doubleClicked, this, &JanelaListaPesquisa::escolheLinha);
    connect(botoes, &QDialogButtonBox::accepted, this, &JanelaListaPesquisa::escolhe);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The line starts empty and emits no textChanged, so this call makes row 0 current before
    // anything is typed.
    filtra(QString());
    m_linhaFiltro->setFocus();
    resize(480, 360);
}

void JanelaListaPesquisa::filtra(const QString &texto)
{
    // A fixed string, not a pattern: "a.b" matches only those three characters.
    m_filtro->setFilterFixedString(texto);
    // The first row that is left is the one Enter chooses.
    if (m_filtro->rowCount() > 0)
        m_tabela->setCurrentIndex(m_filtro->index(0, 0));
}

void JanelaListaPesquisa::escolhe()
{
    const QModelIndex actual = m_tabela->currentIndex();
    // With no current row, Enter or Ok leaves the dialog open.
    if (actual.isValid())
        escolheLinha(actual);
}

void JanelaListaPesquisa::escolheLinha(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    // Proxy rows are numbered after filtering, so visible row 0 may be model row 7; chave needs
    // the model's row.
    m_escolha = m_modelo->chave(m_filtro->mapToSource(indice).row());
    accept();
}

bool JanelaListaPesquisa::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objecto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        escolhe();
        // Returning true keeps the line and the table from handling Enter themselves.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The filter line keeps the focus while the arrows walk the rows.
        if (objecto == m_linhaFiltro) {
            // A copy goes to the table so its current row moves while the focus stays in the line.
            QKeyEvent copia(tecla->type(), tecla->key(), tecla->modifiers(), tecla->text());
            QApplication::sendEvent(m_tabela, &copia);
            return true;
        }
        // The same keys pressed in the table itself get the table's normal handling.
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objecto, evento);
}

} // namespace qrx
