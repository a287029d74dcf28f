#include <qrxCoreSsTab/CSubclass.h>

#include "CorSistema.h"
#include "Gradiente.h"

#include <QAbstractButton>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QVariant>

namespace qrx {

namespace {

constexpr const char *ImSubClassed = "ImSubClassed";
constexpr const char *MyStyle = "MyStyle";
constexpr const char *MyGradientDir = "MyGradientDir";
constexpr const char *MySolidColor = "MySolidColor";
constexpr const char *MyGradientColor1 = "MyGradientColor1";
constexpr const char *MyGradientColor2 = "MyGradientColor2";
constexpr const char *MyPicture = "MyPicture";
constexpr const char *MyPictureWidth = "MyPictureWidth";
constexpr const char *MyPictureHeight = "MyPictureHeight";

constexpr int CorFaceBotao = 15;

// The mouse and key events matter only for buttons, whose look follows them.
bool eBotao(const QWidget *janela)
{
    return qobject_cast<const QAbstractButton *>(janela) != nullptr;
}

bool cursorSobre(const QWidget *janela)
{
    return janela->underMouse();
}

qintptr posicao(const QMouseEvent *evento)
{
    const QPoint p = evento->position().toPoint();
    return (qintptr(p.y() & 0xFFFF) << 16) | qintptr(p.x() & 0xFFFF);
}

// The system's number for a widget event, 0 for one that is not looked at.
int mensagemDe(const QEvent *evento, int temporizador, qintptr &wParam, qintptr &lParam)
{
    wParam = 0;
    lParam = 0;
    switch (evento->type()) {
    case QEvent::Paint:
        return CSubclass::Paint;
    case QEvent::EnabledChange:
        return CSubclass::Enable;
    case QEvent::Timer:
        return static_cast<const QTimerEvent *>(evento)->timerId() == temporizador
                   ? CSubclass::Timer : 0;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        wParam = static_cast<const QKeyEvent *>(evento)->key();
        return evento->type() == QEvent::KeyPress ? CSubclass::KeyDown : CSubclass::KeyUp;
    case QEvent::Enter:
        // Without mouse tracking, a widget hears of the mouse arriving only through Enter.
        return CSubclass::MouseMove;
    case QEvent::MouseMove:
        lParam = posicao(static_cast<const QMouseEvent *>(evento));
        return CSubclass::MouseMove;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto *rato = static_cast<const QMouseEvent *>(evento);
        if (rato->button() != Qt::LeftButton)
            return 0;
        lParam = posicao(rato);
        return evento->type() == QEvent::MouseButtonRelease ? CSubclass::LButtonUp
                                                             : CSubclass::LButtonDown;
    }
    default:
        return 0;
    }
}

QPalette::ColorGroup grupoDe(const QWidget *janela)
{
    if (!janela->isEnabled())
        return QPalette::Disabled;
    return janela->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

} // namespace

struct CSubclass::Dados {
    struct Registo {
        QPointer<QWidget> janela;
        QMetaObject::Connection destruida;
        QList<int> antes;
        QList<int> depois;
        int temporizador = 0;
    };

    QList<Registo> registos;
    bool modoUtilizador = true;
    // One flag for all the widgets: the mouse is over one of them.
    bool ratoSobre = false;
    // The widget whose own painting is being captured; its paint events pass untouched.
    QWidget *aCapturar = nullptr;

    int indice(const QObject *janela) const
    {
        for (int i = 0; i < registos.size(); ++i)
            if (registos.at(i).janela == janela)
                return i;
        return -1;
    }
};

CSubclass::CSubclass(QWidget *parent) : QWidget(parent), d(std::make_unique<Dados>())
{
    setObjectName(QStringLiteral("CSubclass"));
}

CSubclass::~CSubclass()
{
    Subclass_StopAll();
}

bool CSubclass::UserMode() const
{
    return d->modoUtilizador;
}

void CSubclass::setUserMode(bool emExecucao)
{
    if (d->modoUtilizador == emExecucao)
        return;
    if (!emExecucao)
        Subclass_StopAll();
    d->modoUtilizador = emExecucao;
    // Visible in the designer, hidden at run time.
    if (parentWidget())
        setVisible(!emExecucao);
}

QSize CSubclass::sizeHint() const
{
    return QSize(32, 32);
}

void CSubclass::setVisible(bool visible)
{
    QWidget::setVisible(visible && !d->modoUtilizador);
}

void CSubclass::paintEvent(QPaintEvent *)
{
    // Only the designer shows the control: a frame with its name.
    QPainter pintor(this);
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    pintor.drawText(rect(), Qt::AlignCenter, QStringLiteral("Sub"));
}

QList<QWidget *> CSubclass::Registadas() const
{
    QList<QWidget *> janelas;
    for (const auto &registo : d->registos)
        if (registo.janela)
            janelas.append(registo.janela);
    return janelas;
}

void CSubclass::SubClassMe(QWidget *Window, int Style, const QPixmap &Picture, quint32 SolidColor,
                           qint32 GradientDir, quint32 GradientColor1, quint32 GradientColor2)
{
    if (!d->modoUtilizador || !Window)
        return;
    // Registered already: released first, so it is never in the table twice.
    const int existente = d->indice(Window);
    if (existente >= 0)
        liberta(existente);

    Dados::Registo registo;
    registo.janela = Window;
    registo.depois = {Paint, Timer, Destroy, Enable, KeyDown, KeyUp, LButtonDown, LButtonUp, MouseMove};
    registo.antes = {KeyDown, KeyUp, LButtonDown, LButtonUp};
    // A widget destroyed while registered leaves the table at once, so nothing is kept for it.
    registo.destruida = connect(Window, &QObject::destroyed, this, [this](QObject *objecto) {
        const int i = d->indice(objecto);
        if (i >= 0)
            d->registos.removeAt(i);
    });
    Window->installEventFilter(this);
    d->registos.append(registo);

    Window->setProperty(MyStyle, Style);
    Window->setProperty(MyGradientDir, GradientDir);
    if (!Picture.isNull()) {
        Window->setProperty(MyPicture, Picture);
        Window->setProperty(MyPictureWidth, Picture.width());
        Window->setProperty(MyPictureHeight, Picture.height());
    }
    if (SolidColor != 0)
        Window->setProperty(MySolidColor, traduzCor(SolidColor));
    if (GradientColor1 != 0)
        Window->setProperty(MyGradientColor1, traduzCor(GradientColor1));
    if (GradientColor2 != 0)
        Window->setProperty(MyGradientColor2, traduzCor(GradientColor2));

    Window->update();
    Window->setProperty(ImSubClassed, 1);
}

void CSubclass::liberta(int indice)
{
    Dados::Registo registo = d->registos.takeAt(indice);
    disconnect(registo.destruida);
    if (QWidget *janela = registo.janela) {
        janela->setProperty(ImSubClassed, 0);
        if (registo.temporizador)
            janela->killTimer(registo.temporizador);
        janela->removeEventFilter(this);
        // Back to its own look at once, not whenever it next repaints.
        janela->update();
    }
}

void CSubclass::Subclass_StopAll()
{
    while (!d->registos.isEmpty())
        liberta(int(d->registos.size()) - 1);
}

void CSubclass::Refresh_All()
{
    if (!d->modoUtilizador)
        return;
    for (const auto &registo : d->registos)
        if (registo.janela)
            registo.janela->update();
}

bool CSubclass::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == d->aCapturar || !objecto->isWidgetType())
        return false;
    const int i = d->indice(objecto);
    if (i < 0)
        return false;
    auto *janela = static_cast<QWidget *>(objecto);
    qintptr wParam = 0;
    qintptr lParam = 0;
    const int mensagem = mensagemDe(evento, d->registos.at(i).temporizador, wParam, lParam);
    if (mensagem == 0)
        return false;
    // Copies: a callback may change the table.
    const QList<int> antes = d->registos.at(i).antes;
    const QList<int> depois = d->registos.at(i).depois;

    bool tratada = false;
    qintptr resultado = 0;
    if (antes.contains(mensagem))
        zSubclass_Proc(true, tratada, resultado, janela, mensagem, wParam, lParam);
    if (tratada)
        return true;
    if (!depois.contains(mensagem))
        return false;
    // The "after" handlers only ask for repaints, which Qt performs once the widget has handled
    // the event, so they can run from here. Paint is the exception: the composition runs the
    // widget's own painting into an image and puts the result on screen, so the widget's
    // on-screen painting is not needed. The timer is this control's own.
    zSubclass_Proc(false, tratada, resultado, janela, mensagem, wParam, lParam);
    return mensagem == Paint || mensagem == Timer;
}

void CSubclass::zSubclass_Proc(bool bBefore, bool &bHandled, qintptr &lReturn, QWidget *lng_hWnd,
                               int uMsg, qintptr wParam, qintptr lParam)
{
    Q_UNUSED(bBefore)
    Q_UNUSED(bHandled)
    Q_UNUSED(lReturn)
    Q_UNUSED(lParam)
    if (!lng_hWnd)
        return;
    switch (uMsg) {
    case Destroy:
        // Nothing outlives a paint here; the table entry goes when the widget is destroyed.
        return;
    case KeyDown:
    case KeyUp:
    case Timer:
    case MouseMove:
    case LButtonDown:
    case LButtonUp:
        if (!eBotao(lng_hWnd))
            return;
        break;
    case Paint:
        // Painting on a widget is possible only inside its paint event.
        if (lng_hWnd->testAttribute(Qt::WA_WState_InPaintEvent))
            compoe(lng_hWnd);
        else
            lng_hWnd->update();
        return;
    default:
        return;
    }

    const int i = d->indice(lng_hWnd);
    switch (uMsg) {
    case Timer:
        if (cursorSobre(lng_hWnd))
            return;
        if (i >= 0 && d->registos.at(i).temporizador) {
            lng_hWnd->killTimer(d->registos.at(i).temporizador);
            d->registos[i].temporizador = 0;
        }
        d->ratoSobre = false;
        lng_hWnd->update();
        return;
    case MouseMove:
        if (!cursorSobre(lng_hWnd)) {
            d->ratoSobre = false;
            return;
        }
        if (d->ratoSobre)
            return;
        d->ratoSobre = true;
        lng_hWnd->update();
        // Polls for the mouse leaving.
        if (i >= 0 && !d->registos.at(i).temporizador)
            d->registos[i].temporizador = lng_hWnd->startTimer(1);
        return;
    case KeyDown:
        if ((wParam & 0xFFFF) != Qt::Key_Space)
            return;
        lng_hWnd->update();
        return;
    default: // key up, left button down and up
        lng_hWnd->update();
        return;
    }
}

void CSubclass::compoe(QWidget *janela)
{
    const QSize tamanho = janela->size();
    if (tamanho.isEmpty())
        return;
    const qreal escala = janela->devicePixelRatioF();
    const QSize pixeis = tamanho * escala;

    // The background, or nothing to replace with (a style without a brush).
    QImage fundo(pixeis, QImage::Format_ARGB32_Premultiplied);
    fundo.setDevicePixelRatio(escala);
    bool comFundo = true;
    {
        QPainter pintor(&fundo);
        const QRect area(QPoint(0, 0), tamanho);
        switch (janela->property(MyStyle).toInt()) {
        case CorSolida:
            pintor.fillRect(area, corDeValor(janela->property(MySolidColor).toUInt()));
            break;
        case Imagem: {
            const QPixmap imagem = janela->property(MyPicture).value<QPixmap>();
            if (imagem.isNull())
                comFundo = false;
            else
                pintor.fillRect(area, QBrush(imagem));
            break;
        }
        case Gradiente:
            DrawGradient(janela->property(MyGradientColor1).toUInt(),
                         janela->property(MyGradientColor2).toUInt(), 0, 0, tamanho.width(),
                         tamanho.height(), &pintor, janela->property(MyGradientDir).toInt() != 1);
            break;
        default:
            comFundo = false;
            break;
        }
    }

    // The widget paints itself into the image, its background included. The paint event that
    // brought us here is still open: the painter on the widget is begun first, and the
    // in-paint state that the nested paint clears is put back.
    QPainter ecra(janela);
    QImage imagem(pixeis, QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(escala);
    imagem.fill(Qt::transparent);
    QWidget *anterior = d->aCapturar;
    d->aCapturar = janela;
    janela->setAttribute(Qt::WA_WState_InPaintEvent, false);
    janela->render(&imagem, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    janela->setAttribute(Qt::WA_WState_InPaintEvent, true);
    d->aCapturar = anterior;

    if (comFundo) {
        const QRgb face = corSistema(CorFaceBotao, grupoDe(janela)).rgb();
        for (int y = 0; y < imagem.height(); ++y) {
            auto *linha = reinterpret_cast<QRgb *>(imagem.scanLine(y));
            const auto *substituta = reinterpret_cast<const QRgb *>(fundo.constScanLine(y));
            for (int x = 0; x < imagem.width(); ++x)
                if (linha[x] == face)
                    linha[x] = substituta[x];
        }
    }
    ecra.drawImage(QPoint(0, 0), imagem);
}

void CSubclass::DrawGradient(quint32 lEndColor, quint32 lStartcolor, int X, int Y, int X2, int Y2,
                             QPainter *hdc, bool bH)
{
    if (!hdc)
        return;
    const QList<QColor> cores =
        coresGradiente(corDeValor(lEndColor), corDeValor(lStartcolor), bH ? X2 : Y2);
    hdc->save();
    hdc->setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < cores.size(); ++i) {
        hdc->setPen(QPen(cores.at(i), 1));
        if (bH)
            hdc->drawLine(X + i, Y, X + i, Y2);
        else
            hdc->drawLine(X, Y + i, X2, Y + i);
    }
    hdc->restore();
}

} // namespace qrx
