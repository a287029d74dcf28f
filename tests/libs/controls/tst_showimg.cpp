// The image viewer: where a picture is fitted (plain geometry), showing real files on the
// offscreen platform, the error texts for files that cannot be shown, Reset, the stored
// properties, and opening the file on double-click.
#include "AjusteImagem.h"

#include <qrxCoreImg/ShowImg.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;

namespace {

// Snapshot taken when a message is raised: its text, plus whether the loading label was visible
// and where it was at that moment. This lets erros check the label's state during the message,
// because the label is hidden again once Mostra returns.
struct Aviso {
    QString texto;
    bool labelVisivel = false;
    QRect labelGeometria;
};

// A control of the given size in a shown window, with its messages and openings recorded.
struct Visor {
    QWidget janela;
    // Created as a child of janela, so janela owns and deletes it. It is declared after janela, so
    // janela already exists when this initialiser runs.
    ShowImg *imagem = new ShowImg(&janela);
    // The message callback below adds one entry here for each message.
    QList<Aviso> avisos;
    // Paths handed to the opener; the opener installed below only records them.
    QStringList abertos;

    // Defaults to a 1000 × 1000 control, the size the mostra rows use for their square case.
    explicit Visor(const QSize &tamanho = QSize(1000, 1000))
    {
        // The window is 20 pixels larger each way, so the control placed at (10, 10) has a
        // 10-pixel margin on every side.
        janela.resize(tamanho + QSize(20, 20));
        imagem->setGeometry(QRect(QPoint(10, 10), tamanho));
        // The title argument is ignored. The label's state is read inside the callback because it
        // changes again before Mostra returns.
        imagem->setAviso([this](const QString &texto, const QString &) {
            avisos.append({texto, imagem->Label()->isVisible(), imagem->Label()->geometry()});
        });
        // Returning true reports a successful opening without launching anything.
        imagem->setAbridor([this](const QString &ficheiro) {
            abertos.append(ficheiro);
            return true;
        });
        // Shown so that isVisible on the children can become true; a widget counts as visible only
        // if its window is shown.
        janela.show();
    }
};

// Writes a solid-colour picture of the given size; QImage::save picks the format from the name's
// extension. It returns an empty string when saving fails, which each caller checks with QVERIFY.
QString escreveImagem(const QTemporaryDir &pasta, const QString &nome, const QSize &tamanho)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(QColor(30, 60, 90));
    const QString caminho = pasta.filePath(nome);
    return imagem.save(caminho) ? caminho : QString();
}

// Builds the expected message: number, description in brackets, then the fixed trailer, separated
// by CR LF. For example, erro(53, "File not found") gives "Erro 53", "(File not found)" and the
// trailer on three lines.
QString erro(int numero, const QString &descricao)
{
    return QStringLiteral("Erro %1\r\n(%2)\r\nNa função Mostra do ShowImg").arg(numero).arg(descricao);
}

} // namespace

// All rows share the single m_pasta folder; rows that reuse a file name overwrite the earlier
// file.
class TstShowImg : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
    }

    // Expected fits place the picture, keeping its proportions, inside the centred square whose
    // side is the smaller side of the area.
    void ajustaImagem_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("imagem");
        QTest::addColumn<QRect>("esperado");
        QTest::newRow("landscape in a square") << QSize(1000, 1000) << QSize(400, 200) << QRect(0, 250, 1000, 500);
        // The square is 500 at x = 250. The 200 × 400 picture scales to 250 × 500, so x = 250 +
        // (500 − 250) / 2 = 375.
        QTest::newRow("portrait in landscape: full height, centred across")
            << QSize(1000, 500) << QSize(200, 400) << QRect(375, 0, 250, 500);
        QTest::newRow("landscape in portrait: full width, centred down")
            << QSize(500, 1000) << QSize(400, 200) << QRect(0, 375, 500, 250);
        QTest::newRow("square picture in landscape") << QSize(800, 400) << QSize(300, 300) << QRect(200, 0, 400, 400);
        // The picture is not widened to the area's 1000 width. It fills the 500 square's width,
        // giving 500 × 50 at y = (500 − 50) / 2 = 225.
        QTest::newRow("wide picture stays in the square") << QSize(1000, 500) << QSize(1000, 100)
                                                          << QRect(250, 225, 500, 50);
        // Width 100 × 3 / 7 ≈ 42.86 rounds to 43. The offset (100 − 43) / 2 = 28.5 becomes 28.
        QTest::newRow("rounded width") << QSize(100, 100) << QSize(3, 7) << QRect(28, 0, 43, 100);
        // A 0 × 0 picture takes the whole centred square: side 200, x = (300 − 200) / 2 = 50.
        QTest::newRow("empty picture fills the square") << QSize(300, 200) << QSize(0, 0) << QRect(50, 0, 200, 200);
    }

    void ajustaImagem()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, imagem);
        QFETCH(QRect, esperado);
        QCOMPARE(qrx::ajustaImagem(area, imagem), esperado);
    }

    // Defaults on a control that is never shown. Ficheiro starts as a single double-quote
    // character, and the frame of Contentor starts as Box.
    void novoControlo()
    {
        ShowImg imagem;
        QCOMPARE(imagem.Ficheiro(), QStringLiteral("\""));
        QCOMPARE(imagem.CorDeFundo(), QColor(255, 255, 255));
        QCOMPARE(imagem.property("BorderStyle").toInt(), 1);
        QCOMPARE(imagem.Contentor()->frameShape(), QFrame::Box);
        QCOMPARE(imagem.Label()->text(), QStringLiteral("Carregar a imagem ..."));
        // Nothing here is shown, so isVisible would be false for every child; isHidden reads the
        // child's own hidden state instead.
        QVERIFY(imagem.ImagemInvisivel()->isHidden());

        // The stored border is Contentor's; the control's own stays as it is.
        imagem.setProperty("BorderStyle", 0);
        // Changing the stored property reframes Contentor, and the BorderStyle() getter then reads
        // the same 0.
        QCOMPARE(imagem.Contentor()->frameShape(), QFrame::NoFrame);
        QCOMPARE(imagem.BorderStyle(), 0);
    }

    // Expected rectangles are offset by 1 because the fit happens inside the 1-pixel border.
    void mostra_data()
    {
        QTest::addColumn<QSize>("controlo");
        QTest::addColumn<QSize>("imagem");
        QTest::addColumn<QRect>("esperado");
        // Inside the single-line border Mostra draws: 998 × 998 at (1, 1).
        QTest::newRow("landscape picture, square control") << QSize(1000, 1000) << QSize(400, 200)
                                                           << QRect(1, 250, 998, 499);
        // Inner area is 600 × 400 at (1, 1). The 400 square sits at x = 100 and the picture stays
        // 200 × 400, so x = 1 + 100 + (400 − 200) / 2 = 201.
        QTest::newRow("portrait picture, landscape control") << QSize(602, 402) << QSize(200, 400)
                                                             << QRect(201, 1, 200, 400);
    }

    // Setting Ficheiro alone loads nothing; only Mostra reads the file. After a successful Mostra:
    // no messages, Contentor placed and visible, label hidden, and the background filled with the
    // chosen colour.
    void mostra()
    {
        QFETCH(QSize, controlo);
        QFETCH(QSize, imagem);
        QFETCH(QRect, esperado);
        // Each row overwrites the same mostra.png with its own size.
        const QString caminho = escreveImagem(m_pasta, QStringLiteral("mostra.png"), imagem);
        QVERIFY(!caminho.isEmpty());
        Visor v(controlo);
        v.imagem->setCorDeFundo(QColor(0, 128, 0));
        v.imagem->setFicheiro(caminho);
        QVERIFY(v.imagem->Contentor()->pixmap().isNull());

        QVERIFY(v.imagem->Mostra());
        QVERIFY(v.avisos.isEmpty());
        QCOMPARE(v.imagem->Contentor()->geometry(), esperado);
        QVERIFY(v.imagem->Contentor()->isVisible());
        QVERIFY(v.imagem->Contentor()->hasScaledContents());
        // The pixmap keeps the file's own size; the display size comes from scaled contents on the
        // fitted Contentor.
        QCOMPARE(v.imagem->Contentor()->pixmap().size(), imagem);
        QVERIFY(!v.imagem->Label()->isVisible());
        QVERIFY(v.imagem->ImagemInvisivel()->pixmap().isNull());
        QCOMPARE(v.imagem->BorderStyle(), 1);
        QVERIFY(v.imagem->autoFillBackground());
        QCOMPARE(v.imagem->palette().color(QPalette::Window), QColor(0, 128, 0));
    }

    // Each failing case raises exactly one message with its number and description. A new
    // control's double-quote text and an empty path both count as a missing file.
    void erros_data()
    {
        QTest::addColumn<QString>("ficheiro");
        QTest::addColumn<QString>("texto");
        QTest::newRow("missing file") << QStringLiteral("nao-existe.png") << erro(53, QStringLiteral("File not found"));
        QTest::newRow("the new control's text") << QStringLiteral("\"") << erro(53, QStringLiteral("File not found"));
        QTest::newRow("empty path") << QString() << erro(53, QStringLiteral("File not found"));
        QTest::newRow("a folder") << QStringLiteral("pasta") << erro(75, QStringLiteral("Path/File access error"));
        // A .png name with text contents is refused as an invalid picture.
        QTest::newRow("not a picture") << QStringLiteral("texto.png") << erro(481, QStringLiteral("Invalid picture"));
    }

    void erros()
    {
        QFETCH(QString, ficheiro);
        QFETCH(QString, texto);
        // Recreated for each row: mkpath succeeds if the folder already exists, and WriteOnly
        // truncates the fake picture.
        QDir(m_pasta.path()).mkpath(QStringLiteral("pasta"));
        QFile falsa(m_pasta.filePath(QStringLiteral("texto.png")));
        QVERIFY(falsa.open(QIODevice::WriteOnly));
        falsa.write("isto não é uma imagem");
        falsa.close();

        Visor v(QSize(400, 300));
        // These two values are passed unchanged, so the control sees exactly the double quote or
        // the empty string. Other names are resolved inside the temporary folder.
        if (ficheiro.isEmpty() || ficheiro == QStringLiteral("\""))
            v.imagem->setFicheiro(ficheiro);
        else
            v.imagem->setFicheiro(m_pasta.filePath(ficheiro));
        QVERIFY(!v.imagem->Mostra());
        QCOMPARE(v.avisos.size(), 1);
        QCOMPARE(v.avisos.first().texto, texto);
        // Told while the loading text was up, centred down the control, across its width.
        QVERIFY(v.avisos.first().labelVisivel);
        const QRect label = v.avisos.first().labelGeometria;
        // The label spans the control's full 400 width, and its centre lies within 1 pixel of 150,
        // half the 300 height.
        QCOMPARE(label.width(), 400);
        QVERIFY(qAbs(label.center().y() - 150) <= 1);
        // After the message the label is hidden again and Contentor is shown.
        QVERIFY(!v.imagem->Label()->isVisible());
        QVERIFY(v.imagem->Contentor()->isVisible());
    }

    // A failing Mostra keeps the picture already shown: the 40 × 20 pixmap and a visible Contentor
    // remain.
    void erroMantemImagemAnterior()
    {
        const QString caminho = escreveImagem(m_pasta, QStringLiteral("anterior.png"), QSize(40, 20));
        Visor v(QSize(200, 200));
        v.imagem->setFicheiro(caminho);
        QVERIFY(v.imagem->Mostra());
        v.imagem->setFicheiro(m_pasta.filePath(QStringLiteral("outra-que-nao-existe.png")));
        QVERIFY(!v.imagem->Mostra());
        QVERIFY(v.imagem->Contentor()->isVisible());
        QCOMPARE(v.imagem->Contentor()->pixmap().size(), QSize(40, 20));
    }

    // Reset returns 0, empties the picture, hides Contentor and sets Ficheiro to an empty string
    // (not the double quote of a new control). It keeps the border and background colour and
    // raises no message.
    void reset()
    {
        const QString caminho = escreveImagem(m_pasta, QStringLiteral("reset.png"), QSize(40, 20));
        Visor v(QSize(200, 200));
        v.imagem->setFicheiro(caminho);
        QVERIFY(v.imagem->Mostra());
        v.imagem->setCorDeFundo(QColor(1, 2, 3));

        QCOMPARE(v.imagem->Reset(), quint8(0));
        QVERIFY(v.imagem->Contentor()->pixmap().isNull());
        QVERIFY(!v.imagem->Contentor()->isVisible());
        QCOMPARE(v.imagem->Ficheiro(), QString());
        QCOMPARE(v.imagem->BorderStyle(), 1);
        QCOMPARE(v.imagem->palette().color(QPalette::Window), QColor(1, 2, 3));
        QVERIFY(v.avisos.isEmpty());
    }

    // apaga deletes the file after it has been shown; aberturas is the number of openings then
    // expected.
    void duploCliqueAbre_data()
    {
        QTest::addColumn<bool>("apaga");
        QTest::addColumn<int>("aberturas");
        QTest::newRow("file there: opened") << false << 1;
        QTest::newRow("file gone: nothing") << true << 0;
    }

    // Opening depends on the file existing at click time, not at show time: a deleted file is not
    // handed to the opener.
    void duploCliqueAbre()
    {
        QFETCH(bool, apaga);
        QFETCH(int, aberturas);
        const QString caminho = escreveImagem(m_pasta, QStringLiteral("abrir.png"), QSize(40, 20));
        Visor v(QSize(200, 200));
        v.imagem->setFicheiro(caminho);
        QVERIFY(v.imagem->Mostra());
        if (apaga)
            QVERIFY(QFile::remove(caminho));
        QTest::mouseDClick(v.imagem->Contentor(), Qt::LeftButton);
        QCOMPARE(v.abertos.size(), aberturas);
        if (aberturas)
            QCOMPARE(v.abertos.first(), caminho);
        // A click elsewhere in the control opens nothing.
        QTest::mouseDClick(v.imagem, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(v.abertos.size(), aberturas);
    }
};

// Runs every private slot in declaration order, feeding each data-driven test one row at a time
// from its _data slot.
QTEST_MAIN(TstShowImg)
#include "tst_showimg.moc"
