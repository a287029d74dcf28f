/*
 * Builds a folder-only chooser on Qt's widget dialog, with a status label added as a new bottom
 * row across the whole grid. OK does not close it: accept only emits aceitarPedido, so the owner
 * decides and ends the dialog through termina. setOkPermitido stores the permission, and
 * reaplicaOk, run on each name edit or current-item change, disables OK again after the dialog
 * re-enables it. mostrado is emitted once, on first show.
 */
#include "DialogoPastas.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace qrx {

DialogoPastas::DialogoPastas(QWidget *pai, bool incorporado)
    : QFileDialog(pai), m_estado(new QLabel(this))
{
    if (incorporado)
        setWindowFlags(Qt::Widget);
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::ShowDirsOnly, true);
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);

    m_estado->setObjectName(QStringLiteral("linhaEstado"));
    // If the layout is not a grid, the label stays a child but is placed in no row.
    if (auto *grelha = qobject_cast<QGridLayout *>(layout()))
        grelha->addWidget(m_estado, grelha->rowCount(), 0, 1, grelha->columnCount());

    // campoNome finds the field by its object name in Qt's own dialog; when it is absent, only
    // currentChanged triggers reaplicaOk.
    if (QLineEdit *campo = campoNome())
        connect(campo, &QLineEdit::textChanged, this, &DialogoPastas::reaplicaOk);
    connect(this, &QFileDialog::currentChanged, this, &DialogoPastas::reaplicaOk);
}

QLineEdit *DialogoPastas::campoNome() const
{
    return findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

QPushButton *DialogoPastas::botaoOk() const
{
    const auto *botoes = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!botoes)
        return nullptr;
    for (QAbstractButton *botao : botoes->buttons())
        if (botoes->buttonRole(botao) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton *>(botao);
    return nullptr;
}

void DialogoPastas::setOkPermitido(bool permitido)
{
    m_okPermitido = permitido;
    if (QPushButton *ok = botaoOk())
        ok->setEnabled(permitido);
}

void DialogoPastas::reaplicaOk()
{
    // When OK is permitted, the dialog's own enabling rules are left untouched.
    if (m_okPermitido)
        return;
    if (QPushButton *ok = botaoOk())
        ok->setEnabled(false);
}

void DialogoPastas::accept()
{
    Q_EMIT aceitarPedido();
}

void DialogoPastas::showEvent(QShowEvent *evento)
{
    QFileDialog::showEvent(evento);
    if (m_jaMostrado)
        return;
    m_jaMostrado = true;
    // From the event loop: a handler that ends the dialog at once must not do so before
    // the modal loop runs.
    QMetaObject::invokeMethod(this, &DialogoPastas::mostrado, Qt::QueuedConnection);
}

} // namespace qrx
