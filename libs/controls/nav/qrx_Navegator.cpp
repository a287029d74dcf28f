/*
 * Builds the four-button record navigator. criaBotao creates each qrxBotao in its column, and the
 * constructor relays each button's Click as the matching navigator signal. The background colour
 * lives in Dados, where an invalid colour means following the application palette. aplicaFundo
 * writes that colour into the Window role of every colour group. CausesValidation is written to
 * all four buttons and read back from one of them.
 */
#include <qrxCoreNav/qrx_Navegator.h>

#include <qrxBotao.h>

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>

#include <array>

namespace qrx {

struct qrx_Navegator::Dados {
    qrxBotao *primeiro = nullptr;
    qrxBotao *anterior = nullptr;
    qrxBotao *seguinte = nullptr;
    qrxBotao *ultimo = nullptr;
    QColor corFundo; // invalid: the system's window background

    // Listed in column order, from first to last.
    std::array<qrxBotao *, 4> botoes() const { return {primeiro, anterior, seguinte, ultimo}; }
};

namespace {

qrxBotao *criaBotao(QWidget *pai, const char *nome, int coluna, const QString &dica,
                    QStyle::StandardPixmap icone)
{
    auto *botao = new qrxBotao(pai);
    botao->setObjectName(QString::fromLatin1(nome));
    // x = column × 30 gives 0, 30, 60 and 90; each button is 27 wide, so the last one ends at 117,
    // inside the 120-pixel strip, with 3 pixels between buttons.
    botao->setGeometry(coluna * qrx_Navegator::Passo, 0, qrx_Navegator::LadoBotao,
                       qrx_Navegator::LadoBotao);
    botao->setToolTip(dica);
    botao->setIcon(pai->style()->standardIcon(icone, nullptr, botao));
    botao->setCaptionAlignment(2);
    botao->setBackStyle(2);
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(8.25);
    botao->setFont(letra);
    botao->setGradient(0);
    botao->setMode(0);
    botao->setValue(false);
    botao->setImageAlignment(4);
    botao->setBackColor(QColor()); // the system's button face
    return botao;
}

} // namespace

qrx_Navegator::qrx_Navegator(QWidget *parent) : QWidget(parent), d(std::make_unique<Dados>())
{
    setObjectName(QStringLiteral("qrx_Navegator"));
    // Every resize comes back to this size.
    setFixedSize(Largura, Altura);

    d->primeiro = criaBotao(this, "qrxBotaoPrimeiro", 0, QStringLiteral("Primeiro registo"),
                            QStyle::SP_MediaSkipBackward);
    d->anterior = criaBotao(this, "qrxBotaoAnterior", 1, QStringLiteral("Registo anterior"),
                            QStyle::SP_MediaSeekBackward);
    d->seguinte = criaBotao(this, "qrxBotaoSeguinte", 2, QStringLiteral("Próximo registo"),
                            QStyle::SP_MediaSeekForward);
    d->ultimo = criaBotao(this, "qrxBotaoUltimo", 3, QStringLiteral("Último registo"),
                          QStyle::SP_MediaSkipForward);
    // Signal-to-signal connections; note that the seguinte button feeds Proximo.
    connect(d->primeiro, &qrxBotao::Click, this, &qrx_Navegator::Primeiro);
    connect(d->anterior, &qrxBotao::Click, this, &qrx_Navegator::Anterior);
    connect(d->seguinte, &qrxBotao::Click, this, &qrx_Navegator::Proximo);
    connect(d->ultimo, &qrxBotao::Click, this, &qrx_Navegator::Ultimo);

    // A control comes from its form with the stored defaults: enabled, the system's window
    // background, and buttons that cause validation.
    setCausesValidation(true);
    // corFundo is still invalid here, so the strip starts with the application palette's colour.
    aplicaFundo();
}

qrx_Navegator::~qrx_Navegator() = default;

void qrx_Navegator::Refresh()
{
    // Only schedules a repaint of the strip itself.
    update();
}

QColor qrx_Navegator::BackColor() const
{
    // An invalid colour is resolved at each call from the application palette's Active Base role,
    // so the answer follows palette changes.
    return d->corFundo.isValid() ? d->corFundo
                                 : QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

void qrx_Navegator::setBackColor(const QColor &cor)
{
    d->corFundo = cor;
    aplicaFundo();
}

void qrx_Navegator::resetBackColor()
{
    // The invalid colour returns the strip to following the application palette.
    setBackColor(QColor());
}

void qrx_Navegator::aplicaFundo()
{
    // Starts from the widget's own palette so that roles other than Window are kept.
    QPalette paleta = palette();
    const QPalette sistema = QGuiApplication::palette();
    // Each group gets its own system colour, so the inactive and disabled looks follow the system
    // separately.
    for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, QPalette::Window,
                        d->corFundo.isValid() ? d->corFundo : sistema.color(grupo, QPalette::Base));
    setPalette(paleta);
    // Without auto-fill the Window colour would not be painted behind the buttons.
    setAutoFillBackground(true);
}

bool qrx_Navegator::CausesValidation() const
{
    // This matches the other buttons as long as their setting is changed only through
    // setCausesValidation.
    return d->anterior->CausesValidation();
}

void qrx_Navegator::setCausesValidation(bool valor)
{
    for (qrxBotao *botao : d->botoes())
        botao->setCausesValidation(valor);
}

QSize qrx_Navegator::sizeHint() const
{
    // The same size that setFixedSize enforces.
    return QSize(Largura, Altura);
}

} // namespace qrx
