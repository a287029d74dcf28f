/*
 * Builds the start-up window: a boxed frame laid out on a grid with two painted logo tiles, the
 * product name in an enlarged bold font, version and company lines, and a label at the bottom for
 * the current start-up step. The constructor fixes the size before centring, because the centring
 * reads the window's own width and height. setAFazer then replaces the step text and paints it
 * straight away while the window is visible.
 */
#include "frmSplash.h"

#include "VersaoPrograma.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace qrx {

namespace {

// The logo: the maker's initial on a blue tile.
QPixmap logotipo(int lado, const QString &letra)
{
    // The transparent fill keeps the corners outside the rounded tile see-through.
    QPixmap imagem(lado, lado);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, lado);
    fundo.setColorAt(0, QColor(0x2f, 0x6d, 0xb5));
    fundo.setColorAt(1, QColor(0x13, 0x3d, 0x73));
    pintor.setBrush(fundo);
    pintor.setPen(Qt::NoPen);
    // The corner radius is a sixth of the side: 16 px for the 96 px tile and 8 px for the 48 px
    // one.
    pintor.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
    QFont letraGrande = pintor.font();
    // The glyph is three fifths of the side in integer pixels: 96 gives 57, and 48 gives 28.
    letraGrande.setPixelSize(lado * 3 / 5);
    letraGrande.setBold(true);
    pintor.setFont(letraGrande);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, letra);
    return imagem;
}

// The label is parented to pai, so it is deleted with it; the object name lets it be looked up by
// name.
QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *r = new QLabel(texto, pai);
    r->setObjectName(nome);
    return r;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Left false, so showing the splash does activate it and it can take the focus that the
    // start-up gives it.
    setAttribute(Qt::WA_ShowWithoutActivating, false);

    auto *moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::Box);
    moldura->setLineWidth(1);

    auto *imgLogo = new QLabel(moldura);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(logotipo(96, QStringLiteral("q")));
    auto *imgProduto = new QLabel(moldura);
    imgProduto->setObjectName(QStringLiteral("imgProduto"));
    imgProduto->setPixmap(logotipo(48, QStringLiteral("E")));

    auto *produto = rotulo(moldura, QStringLiteral("lblCompanyProduct"), QStringLiteral("qrx EDI"));
    QFont grande = produto->font();
    grande.setPointSizeF(grande.pointSizeF() * 2.2);
    grande.setBold(true);
    produto->setFont(grande);
    auto *versao = rotulo(moldura, QStringLiteral("lblVersion"), u"Versão " + VersaoPrograma());
    auto *empresa = rotulo(moldura, QStringLiteral("lblCompany"), QStringLiteral("Company"));
    m_aFazer = rotulo(moldura, QStringLiteral("AFazer"), QString());

    auto *grelha = new QGridLayout(moldura);
    grelha->setContentsMargins(18, 18, 18, 18);
    // The large logo spans rows 0 to 2 of column 0, beside the product, version and company lines.
    grelha->addWidget(imgLogo, 0, 0, 3, 1, Qt::AlignTop);
    grelha->addWidget(produto, 0, 1);
    grelha->addWidget(imgProduto, 0, 2, Qt::AlignRight | Qt::AlignTop);
    grelha->addWidget(versao, 1, 1, 1, 2);
    grelha->addWidget(empresa, 2, 1, 1, 2);
    // Row 3 takes the spare height, which pushes the step label in row 4 to the bottom edge.
    grelha->setRowStretch(3, 1);
    grelha->addWidget(m_aFazer, 4, 0, 1, 3);
    // Column 1 takes the spare width, so the small tile in column 2 stays against the right edge.
    grelha->setColumnStretch(1, 1);

    auto *esquema = new QGridLayout(this);
    esquema->setContentsMargins(0, 0, 0, 0);
    esquema->addWidget(moldura);
    // 7200 x 3600 twips
    setFixedSize(480, 240);
    // This must follow setFixedSize, because the centring uses width() and height().
    centraNoEcra();
}

void frmSplash::setAFazer(const QString &texto)
{
    m_aFazer->setText(texto);
    // A hidden window is not painted; its text is just kept for when it is shown.
    if (isVisible())
        repaint();
}

QString frmSplash::AFazer() const
{
    return m_aFazer->text();
}

void frmSplash::centraNoEcra()
{
    // The window's own screen is used when it has one, otherwise the primary screen; with neither,
    // the window is not moved.
    const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ecra)
        return;
    const QRect area = ecra->availableGeometry();
    // An available area of 0,0 1920x1040 and the 480x240 window give the position 720,400.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

} // namespace qrx
