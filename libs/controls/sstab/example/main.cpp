// Gives a button a red background, then a top-to-bottom gradient, and says what it shows.
// With --mostrar the window stays open until it is closed.
#include <qrxCoreSsTab/CSubclass.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QStyleFactory>
#include <QTextStream>
#include <QWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A style that paints button faces flat in the button-face colour.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));

    QWidget janela;
    janela.resize(220, 70);
    QPushButton botao(QStringLiteral("Gravar"), &janela);
    botao.setGeometry(10, 10, 100, 40);
    qrx::CSubclass fundo(&janela);
    janela.show();
    QElapsedTimer espera;
    espera.start();
    while (!(janela.windowHandle() && janela.windowHandle()->isExposed()) && espera.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    QTextStream saida(stdout);
    const QPoint dentro(6, 20); // inside the border, left of the caption

    fundo.SubClassMe(&botao, qrx::CSubclass::CorSolida, QPixmap(), 0x0000FF);
    saida << "ImSubClassed: " << botao.property("ImSubClassed").toInt() << '\n'
          << "Solido: " << botao.grab().toImage().pixelColor(dentro).name() << '\n';

    // Green 200 at the top to blue 200 at the bottom, 5 per row.
    fundo.SubClassMe(&botao, qrx::CSubclass::Gradiente, QPixmap(), 0, 1, 0x00C800, 0xC80000);
    saida << "Gradiente: " << botao.grab().toImage().pixelColor(dentro).name() << '\n'
          << "Registadas: " << fundo.Registadas().size() << '\n';

    if (app.arguments().contains(QStringLiteral("--mostrar")))
        return app.exec();
    fundo.Subclass_StopAll();
    saida << "Liberta: " << botao.property("ImSubClassed").toInt() << '\n';
    return 0;
}
