// The background painter on real widgets, offscreen, in the "Windows" style (flat button
// faces in the button-face colour): the composed pixels, registering again, releasing,
// destroyed widgets, the designer mode, and the repaints on mouse entry and exit.
#include <qrxCoreSsTab/CSubclass.h>

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTest>

#include <functional>

using namespace qrx;

namespace {

// The button's size in pixels. The pintaFundo_data gradients depend on it: a change of 200 red
// levels over 100 columns is 2 per column, and over 40 rows it is 5 per row.
constexpr int Largura = 100;
constexpr int Altura = 40;

// Reads the button colour from the application palette each time it is called, so it follows the
// style set in initTestCase. Pixels are compared to it as exact RGB values with full alpha.
QRgb face()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button).rgb();
}

// What the widget shows on screen (the window's backing store), cut to the widget.
QImage noEcra(QWidget *widget)
{
    // Grabs the whole top-level window by its native id and crops it to the widget's rectangle,
    // mapped into window coordinates. This checks what was actually composed on screen, not what
    // the widget would render on its own.
    QWidget *janela = widget->window();
    QImage imagem = janela->screen()->grabWindow(janela->winId()).toImage();
    imagem = imagem.copy(QRect(widget->mapTo(janela, QPoint(0, 0)), widget->size()));
    // The conversion makes grabbed pixels directly comparable with face() and with qRgb values,
    // whatever format the grab came back in.
    return imagem.convertToFormat(QImage::Format_RGB32);
}

// Counts the paint events that reach the widget's own painting.
struct ContaPinturas : QObject {
    // Each test resets this to 0 before the phase it counts.
    int pinturas = 0;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++pinturas;
        // Returning false lets the paint go on to the widget, so counting never changes what is
        // drawn.
        return false;
    }
};

// A window with one button and the painter, shown and active.
struct Formulario {
    // Declared first so it exists before the member initialisers below take its address as parent.
    // The button, frame and painter are its children and are deleted with it.
    QWidget janela;
    QPushButton *botao = new QPushButton(QStringLiteral("Gravar"), &janela);
    QFrame *moldura = new QFrame(&janela);
    CSubclass *fundo = new CSubclass(&janela);

    Formulario()
    {
        // The button (10..110, 10..50) and the frame (150..250, 10..90) do not overlap. The point
        // (280, 110), used in repintaAoEntrarESair, lies inside the window but outside both.
        janela.resize(300, 120);
        botao->setGeometry(10, 10, Largura, Altura);
        moldura->setGeometry(150, 10, 100, 80);
    }

    bool mostra()
    {
        janela.show();
        // Returns false if the window never becomes active within QTest's default timeout; every
        // caller wraps it in QVERIFY.
        return QTest::qWaitForWindowActive(&janela);
    }

    // Lets pending repaints reach the screen.
    static void assenta()
    {
        QCoreApplication::processEvents();
        // A fixed delay with no condition to wait on. For that reason repintaAoEntrarESair adds
        // QTRY waits on top of it.
        QTest::qWait(20);
    }
};

using Fundo = std::function<QRgb(int x, int y)>;

// Where the widget painted the button face the composition shows the background, elsewhere
// what the widget painted. Empty when so, else the first pixel that differs.
QString diferenca(const QImage &propria, const QImage &composta, const Fundo &esperado)
{
    // Checking the sizes first keeps both loops below inside both images.
    if (composta.size() != propria.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < composta.height(); ++y)
        for (int x = 0; x < composta.width(); ++x) {
            const QRgb antes = propria.pixel(x, y);
            // A pixel that was exactly face() before registering must now show esperado(x, y). For
            // example, in the solid red row a face pixel at (50, 20) must read qRgb(255, 0, 0),
            // while a text or border pixel must stay as it was.
            const QRgb esperada = antes == face() ? esperado(x, y) : antes;
            // Stops at the first mismatch, so the failure message names a single pixel.
            if (composta.pixel(x, y) != esperada)
                return QStringLiteral("pixel (%1, %2): %3, expected %4")
                    .arg(x).arg(y)
                    .arg(QColor(composta.pixel(x, y)).name(), QColor(esperada).name());
        }
    // An empty string means every pixel matched.
    return QString();
}

} // namespace

// Registers the std::function type with the meta-type system, so addColumn<Fundo> and QFETCH can
// carry it in a QVariant.
Q_DECLARE_METATYPE(Fundo)

class TstCSubclass : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Set once, before any widget is created, so every Formulario and every face() lookup uses
        // the same style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    }

    void init()
    {
        // Painting inside another widget's paint must never be refused.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter|QWidget::repaint|paintEngine")));
    }

    void pintaFundo_data()
    {
        // The columns follow SubClassMe's parameters in the same order: style, picture, solid
        // colour, direction, colour 1, colour 2.
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QPixmap>("imagem");
        QTest::addColumn<quint32>("solida");
        QTest::addColumn<int>("direccao");
        QTest::addColumn<quint32>("cor1");
        QTest::addColumn<quint32>("cor2");
        QTest::addColumn<Fundo>("esperado");

        // Colours are 0x00BBGGRR, as the expected qRgb shows: 0x0000FF is red.
        QTest::newRow("solid red") << int(CSubclass::CorSolida) << QPixmap() << quint32(0x0000FF) << 0
                                   << quint32(0) << quint32(0)
                                   << Fundo([](int, int) { return qRgb(255, 0, 0); });

        // The six colours in the 3×2 tile all differ, so a wrong offset or a wrong wrap shows up
        // as a mismatch. The expected value wraps x by 3 and y by 2, counting from the widget's
        // own (0, 0).
        QImage ladrilho(3, 2, QImage::Format_RGB32);
        const QRgb cores[2][3] = {{qRgb(10, 0, 0), qRgb(0, 20, 0), qRgb(0, 0, 30)},
                                  {qRgb(40, 40, 0), qRgb(0, 50, 50), qRgb(60, 0, 60)}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                ladrilho.setPixel(x, y, cores[y][x]);
        QTest::newRow("tiled picture from the top-left corner")
            << int(CSubclass::Imagem) << QPixmap::fromImage(ladrilho) << quint32(0) << 0
            << quint32(0) << quint32(0)
            << Fundo([ladrilho](int x, int y) { return ladrilho.pixel(x % 3, y % 2); });

        // 100 pixels from red 20 to 220: 2 per column, colour 1 on the left.
        QTest::newRow("gradient left to right") << int(CSubclass::Gradiente) << QPixmap() << quint32(0)
                                                << 0 << quint32(0x000014) << quint32(0x0000DC)
                                                << Fundo([](int x, int) { return qRgb(20 + 2 * x, 0, 0); });
        // 40 pixels from blue 20 to 220: 5 per row, colour 1 at the top.
        QTest::newRow("gradient top to bottom") << int(CSubclass::Gradiente) << QPixmap() << quint32(0)
                                                << 1 << quint32(0x140000) << quint32(0xDC0000)
                                                << Fundo([](int, int y) { return qRgb(0, 0, 20 + 5 * y); });
    }

    void pintaFundo()
    {
        QFETCH(int, estilo);
        QFETCH(QPixmap, imagem);
        QFETCH(quint32, solida);
        QFETCH(int, direccao);
        QFETCH(quint32, cor1);
        QFETCH(quint32, cor2);
        QFETCH(Fundo, esperado);

        Formulario f;
        QVERIFY(f.mostra());
        Formulario::assenta();
        // Captured before registering, so it is the button's own look and serves as the reference
        // for diferenca.
        const QImage propria = noEcra(f.botao);
        int faces = 0;
        // Counts the pixels in face colour out of 100 × 40 = 4000.
        for (int y = 0; y < propria.height(); ++y)
            for (int x = 0; x < propria.width(); ++x)
                faces += propria.pixel(x, y) == face();
        // Both kinds of pixel are there to check.
        QVERIFY(faces > Largura * Altura / 2);
        QVERIFY(faces < Largura * Altura - 100);

        // No update() is called, so registering alone must trigger the repaint.
        f.fundo->SubClassMe(f.botao, estilo, imagem, solida, direccao, cor1, cor2);
        Formulario::assenta();
        const QString erro = diferenca(propria, noEcra(f.botao), esperado);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }

    void registarDeNovoSubstitui()
    {
        Formulario f;
        QVERIFY(f.mostra());
        Formulario::assenta();
        const QImage propria = noEcra(f.botao);
        // Every colour is nonzero in this first registration, so the second call can show which
        // ones are kept.
        f.fundo->SubClassMe(f.botao, CSubclass::CorSolida, QPixmap(), 0x0000FF, 0, 0x00C800, 0x123456);
        QCOMPARE(f.botao->property("ImSubClassed").toInt(), 1);

        // A gradient now; colours given as 0 keep the ones stored before.
        f.fundo->SubClassMe(f.botao, CSubclass::Gradiente, QPixmap(), 0, 1, 0, 0xC80000);
        // Still a single entry: registering the same widget again replaces its settings instead of
        // adding it twice.
        QCOMPARE(f.fundo->Registadas(), QList<QWidget *>{f.botao});
        QCOMPARE(f.botao->property("ImSubClassed").toInt(), 1);
        QCOMPARE(f.botao->property("MyStyle").toInt(), 2);
        QCOMPARE(f.botao->property("MyGradientDir").toInt(), 1);
        // The second call passed 0 for the solid colour and for colour 1, so 0x0000FF and 0x00C800
        // survive. Colour 2 was nonzero and replaced the earlier one.
        QCOMPARE(f.botao->property("MySolidColor").toUInt(), 0x0000FFu);
        QCOMPARE(f.botao->property("MyGradientColor1").toUInt(), 0x00C800u);
        QCOMPARE(f.botao->property("MyGradientColor2").toUInt(), 0xC80000u);

        // Green 200 at the top to blue 200 at the bottom.
        Formulario::assenta();
        // Colour 1 (0x00C800) is green 200 and colour 2 (0xC80000) is blue 200. Over 40 rows each
        // step is 5, so at y = 39 the expected colour is green 5, blue 195.
        const QString erro = diferenca(propria, noEcra(f.botao),
                                       [](int, int y) { return qRgb(0, 200 - 5 * y, 5 * y); });
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }

    void guardaCoresESistema()
    {
        Formulario f;
        const QPixmap imagem(7, 5);
        // The window is never shown here; only the stored properties are read. The solid colour
        // and colour 1 are given as system colour numbers and must be stored as plain values,
        // while colour 2 is already plain and stays as given.
        f.fundo->SubClassMe(f.botao, CSubclass::Imagem, imagem, 0x8000000F, 3, 0x80000005, 0x123456);
        const QPalette paleta = QGuiApplication::palette();
        // Packs a QColor as 0x00BBGGRR, with red in the low byte and blue in the third.
        const auto ole = [](const QColor &cor) {
            return quint32(cor.red()) | quint32(cor.green()) << 8 | quint32(cor.blue()) << 16;
        };
        QCOMPARE(f.botao->property("MySolidColor").toUInt(), ole(paleta.color(QPalette::Button)));
        QCOMPARE(f.botao->property("MyGradientColor1").toUInt(), ole(paleta.color(QPalette::Base)));
        QCOMPARE(f.botao->property("MyGradientColor2").toUInt(), 0x123456u);
        QCOMPARE(f.botao->property("MyStyle").toInt(), 1);
        QCOMPARE(f.botao->property("MyGradientDir").toInt(), 3);
        // The picture's size is stored beside the picture itself. The pixmap's content is never
        // filled or checked, only its size.
        QCOMPARE(f.botao->property("MyPictureWidth").toInt(), 7);
        QCOMPARE(f.botao->property("MyPictureHeight").toInt(), 5);
        QCOMPARE(f.botao->property("MyPicture").value<QPixmap>().size(), QSize(7, 5));
    }

    void libertaTodas()
    {
        Formulario f;
        QVERIFY(f.mostra());
        Formulario::assenta();
        const QImage propria = noEcra(f.botao);
        f.fundo->SubClassMe(f.botao, CSubclass::CorSolida, QPixmap(), 0x0000FF);
        f.fundo->SubClassMe(f.moldura, CSubclass::CorSolida, QPixmap(), 0x00FF00);
        QCOMPARE(f.fundo->Registadas(), (QList<QWidget *>{f.botao, f.moldura}));
        Formulario::assenta();
        // Proves that registering changed the look, so the comparisons after StopAll mean
        // something.
        QVERIFY(noEcra(f.botao) != propria);

        f.fundo->Subclass_StopAll();
        QVERIFY(f.fundo->Registadas().isEmpty());
        QCOMPARE(f.botao->property("ImSubClassed").toInt(), 0);
        QCOMPARE(f.moldura->property("ImSubClassed").toInt(), 0);
        // Its own look comes back, and later repaints stay its own.
        Formulario::assenta();
        QCOMPARE(noEcra(f.botao), propria);
        // Neither Refresh_All nor a forced update after release may bring the background back.
        f.fundo->Refresh_All();
        f.botao->update();
        Formulario::assenta();
        QCOMPARE(noEcra(f.botao), propria);
    }

    void janelaDestruidaSaiDaTabela()
    {
        Formulario f;
        QVERIFY(f.mostra());
        f.fundo->SubClassMe(f.botao, CSubclass::CorSolida, QPixmap(), 0x0000FF);
        f.fundo->SubClassMe(f.moldura, CSubclass::CorSolida, QPixmap(), 0x00FF00);
        // The widget is deleted directly while the painter is still alive. It must drop out of the
        // list, and the later Refresh_All and StopAll then reach only the frame.
        delete f.botao;
        QCOMPARE(f.fundo->Registadas(), QList<QWidget *>{f.moldura});
        f.fundo->Refresh_All();
        f.fundo->Subclass_StopAll();
        QCOMPARE(f.moldura->property("ImSubClassed").toInt(), 0);
    }

    void modoDesenho()
    {
        Formulario f;
        QVERIFY(f.mostra());
        // Never shown while the program runs.
        QVERIFY(!f.fundo->isVisible());

        // With user mode off, the painter is shown and SubClassMe registers nothing.
        f.fundo->setUserMode(false);
        QVERIFY(f.fundo->isVisible());
        f.fundo->SubClassMe(f.botao, CSubclass::CorSolida, QPixmap(), 0x0000FF);
        QVERIFY(f.fundo->Registadas().isEmpty());
        // Uses isValid rather than toInt, so even a 0 written to the property would fail the
        // check.
        QVERIFY(!f.botao->property("ImSubClassed").isValid());
    }

    void drawGradient_data()
    {
        QTest::addColumn<bool>("bH");
        QTest::addColumn<QPoint>("origem");
        QTest::addColumn<QSize>("x2y2");
        QTest::addColumn<QPoint>("primeiro");
        QTest::addColumn<QPoint>("ultimo");
        QTest::addColumn<QPoint>("fora");
        // Lines 0..n inclusive, so n + 1 of them, from the origin on.
        QTest::newRow("vertical lines") << true << QPoint(2, 1) << QSize(4, 6) << QPoint(2, 3)
                                        << QPoint(6, 3) << QPoint(7, 3);
        // With bH false the lines run along x and step in y. Origin y 2 plus height 4 gives rows 2
        // to 6, checked at column 3, and row 7 must stay white.
        QTest::newRow("horizontal lines") << false << QPoint(1, 2) << QSize(6, 4) << QPoint(3, 2)
                                          << QPoint(3, 6) << QPoint(3, 7);
        // A width of 0 still draws the one line at the origin. First and last coincide there, so
        // only x = 1 is checked as untouched.
        QTest::newRow("zero size: one line") << true << QPoint(0, 0) << QSize(0, 5) << QPoint(0, 2)
                                             << QPoint(0, 2) << QPoint(1, 2);
    }

    void drawGradient()
    {
        QFETCH(bool, bH);
        QFETCH(QPoint, origem);
        QFETCH(QSize, x2y2);
        QFETCH(QPoint, primeiro);
        QFETCH(QPoint, ultimo);
        QFETCH(QPoint, fora);
        // The white fill makes any pixel the gradient did not reach easy to recognise.
        QImage imagem(12, 12, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        // Drawing into a QImage needs no window, so this painter is neither shown nor registered.
        CSubclass fundo;
        {
            // Scoped so that painting has ended before any pixel is read.
            QPainter pintor(&imagem);
            fundo.DrawGradient(0x0000FF, 0xFF0000, origem.x(), origem.y(), x2y2.width(),
                               x2y2.height(), &pintor, bH);
        }
        // The first colour, 0x0000FF (red), lands on the first line and the second, 0xFF0000
        // (blue), on the last.
        QCOMPARE(QColor(imagem.pixelColor(primeiro)), QColor(255, 0, 0));
        // Skipped when a single line is both first and last; that line takes the first colour.
        if (ultimo != primeiro)
            QCOMPARE(QColor(imagem.pixelColor(ultimo)), QColor(0, 0, 255));
        QCOMPARE(QColor(imagem.pixelColor(fora)), QColor(Qt::white));
    }

    void repintaAoEntrarESair_data()
    {
        QTest::addColumn<bool>("registado");
        QTest::addColumn<bool>("eBotao");
        QTest::addColumn<int>("repinturas");
        QTest::newRow("registered button") << true << true << 1;
        QTest::newRow("button not registered") << false << true << 0;
        // A registered frame gets no repaint on entry or exit, unlike a registered button.
        QTest::newRow("registered frame ignores the mouse") << true << false << 0;
    }

    void repintaAoEntrarESair()
    {
        QFETCH(bool, registado);
        QFETCH(bool, eBotao);
        QFETCH(int, repinturas);
        Formulario f;
        QWidget *alvo = eBotao ? static_cast<QWidget *>(f.botao) : f.moldura;
        // Installed first, so it sees the widget's own painting, run once per composition.
        ContaPinturas conta;
        alvo->installEventFilter(&conta);
        if (registado)
            f.fundo->SubClassMe(alvo, CSubclass::CorSolida, QPixmap(), 0x0000FF);
        QVERIFY(f.mostra());
        // Starts with the mouse outside both widgets, so the next move counts as an entry.
        QTest::mouseMove(&f.janela, QPoint(280, 110));
        Formulario::assenta();

        // Counting starts only after settling, so the paints from the first show are left out.
        conta.pinturas = 0;
        QTest::mouseMove(alvo, QPoint(20, 20));
        Formulario::assenta();
        // A second move inside the widget must add nothing; only the entry repaints.
        QTest::mouseMove(alvo, QPoint(25, 20));
        Formulario::assenta();
        // A loaded machine may paint later than the settle time: wait for the paint, not a clock.
        QTRY_COMPARE_WITH_TIMEOUT(conta.pinturas, repinturas, 2000);
        QCOMPARE(conta.pinturas, repinturas);

        conta.pinturas = 0;
        // Leaving the widget must repaint it the same number of times as entering did.
        QTest::mouseMove(&f.janela, QPoint(280, 110));
        Formulario::assenta();
        QTRY_COMPARE_WITH_TIMEOUT(conta.pinturas, repinturas, 2000);
        QCOMPARE(conta.pinturas, repinturas);
        // Gone: the timer stopped, nothing more is painted.
        QTest::qWait(30);
        QCOMPARE(conta.pinturas, repinturas);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and palette lookups need.
QTEST_MAIN(TstCSubclass)
#include "tst_csubclass.moc"
