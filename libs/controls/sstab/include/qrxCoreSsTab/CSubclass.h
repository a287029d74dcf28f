#pragma once

#include <qrxCoreSsTab/qrxcoresstab_export.h>

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

#include <memory>

class QPainter;

namespace qrx {

// Paints registered widgets (command buttons, tab controls) on a background of the form's
// choosing: every pixel a widget draws in the system's button-face colour shows a solid
// colour, a tiled picture or a two-colour gradient instead; text and borders stay as drawn.
// A form places one instance and registers its widgets with SubClassMe.
//
// The settings live on each registered widget as properties: "ImSubClassed" (1 registered,
// 0 released), "MyStyle", "MyGradientDir", "MySolidColor", "MyGradientColor1",
// "MyGradientColor2" (colours as 0x00BBGGRR), "MyPicture" (a QPixmap), "MyPictureWidth" and
// "MyPictureHeight".
//
// Colour arguments are 0x00BBGGRR; with the high bit set (0x80000000 | n) they name system
// colour n (15 the button face), whose current value is what gets stored.
//
// Only a style that draws faces flat in the button-face colour (the "Windows" style, for one)
// leaves pixels to replace. In a form designer (UserMode false) nothing is registered or
// painted; at run time the control itself is never shown.
class QRXCORESSTAB_EXPORT CSubclass : public QWidget {
    Q_OBJECT
public:
    // Event numbers passed to zSubclass_Proc.
    enum Mensagem : int {
        Destroy = 2,
        Enable = 10,
        Paint = 15,
        KeyDown = 256,
        KeyUp = 257,
        Timer = 275,
        MouseMove = 512,
        LButtonDown = 513,
        LButtonUp = 514,
    };
    // "MyStyle" values.
    enum Estilo : int { CorSolida = 0, Imagem = 1, Gradiente = 2 };

    explicit CSubclass(QWidget *parent = nullptr);
    ~CSubclass() override;

    // True at run time (the default); a form designer sets it false.
    bool UserMode() const;
    void setUserMode(bool emExecucao);

    // Called for each registered event of a registered widget, before (bBefore) or after the
    // widget's own handling; wParam is the key code for the key events, lParam the mouse
    // position (y << 16 | x) for the mouse events. bHandled and lReturn are left alone.
    void zSubclass_Proc(bool bBefore, bool &bHandled, qintptr &lReturn, QWidget *lng_hWnd,
                        int uMsg, qintptr wParam, qintptr lParam);

    // Registers the widget (again, with new settings, when it already is) and repaints it.
    // A null Picture means none given; a colour of 0 keeps the one stored before.
    // GradientDir 1 runs the gradient top to bottom, any other value left to right.
    void SubClassMe(QWidget *Window, int Style, const QPixmap &Picture = QPixmap(),
                    quint32 SolidColor = 0, qint32 GradientDir = 0, quint32 GradientColor1 = 0,
                    quint32 GradientColor2 = 0);
    // Releases every registered widget, the last registered first.
    void Subclass_StopAll();
    // Repaints every registered widget.
    void Refresh_All();
    // Draws a gradient of one-pixel lines, lEndColor first and lStartcolor last: with bH,
    // X2 + 1 vertical lines at X + i from Y to Y2; otherwise Y2 + 1 horizontal lines at Y + i
    // from X to X2.
    void DrawGradient(quint32 lEndColor, quint32 lStartcolor, int X, int Y, int X2, int Y2,
                      QPainter *hdc, bool bH = false);

    // The registered widgets, in the order they were registered.
    QList<QWidget *> Registadas() const;

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    struct Dados;
    void liberta(int indice);
    void compoe(QWidget *janela);
    std::unique_ptr<Dados> d;
};

} // namespace qrx
