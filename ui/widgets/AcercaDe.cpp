/*
 * Builds a modal About box: title, version and description labels stacked above a right-aligned OK
 * button. The setters fill the labels and the getters read the label text back, so versao()
 * returns the text with its "Versão " prefix. Mostra runs the box with exec.
 */
#include "AcercaDe.h"

#include <qrxBotao.h>

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qrx {

AcercaDe::AcercaDe(QWidget *parent)
    : QDialog(parent), m_titulo(new QLabel(this)), m_versao(new QLabel(this)),
      m_descricao(new QLabel(this))
{
    setModal(true);
    m_titulo->setObjectName(QStringLiteral("lblTitulo"));
    m_versao->setObjectName(QStringLiteral("lblVersao"));
    m_descricao->setObjectName(QStringLiteral("lblDescricao"));
    QFont grande = m_titulo->font();
    // The title is 1.6 times the base size and bold, e.g. 9 points becomes 14.4.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    m_titulo->setFont(grande);
    m_descricao->setWordWrap(true);

    // Default button, so Enter also accepts the box.
    auto *ok = new qrxBotao(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &qrxBotao::Click, this, &QDialog::accept);

    auto *botoes = new QHBoxLayout;
    // The stretch pushes the OK button to the right edge.
    botoes->addStretch();
    botoes->addWidget(ok);

    auto *esquema = new QVBoxLayout(this);
    esquema->addWidget(m_titulo);
    esquema->addWidget(m_versao);
    esquema->addSpacing(8);
    esquema->addWidget(m_descricao);
    // The stretch keeps the labels at the top and the button at the bottom when the box grows.
    esquema->addStretch();
    esquema->addLayout(botoes);
    // 5400 x 2700 twips
    resize(360, 180);
}

void AcercaDe::setTitulo(const QString &titulo)
{
    m_titulo->setText(titulo);
    // The window title follows the title, e.g. "Acerca de Caixa".
    setWindowTitle(u"Acerca de " + titulo);
}

void AcercaDe::setVersao(const QString &versao)
{
    m_versao->setText(u"Versão " + versao);
}

void AcercaDe::setDescricao(const QString &descricao)
{
    m_descricao->setText(descricao);
}

QString AcercaDe::titulo() const
{
    return m_titulo->text();
}

QString AcercaDe::versao() const
{
    return m_versao->text();
}

QString AcercaDe::descricao() const
{
    return m_descricao->text();
}

void AcercaDe::Mostra()
{
    exec();
}

} // namespace qrx
