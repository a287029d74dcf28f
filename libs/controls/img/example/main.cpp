// Shows the picture file given on the command line in a 1000 × 1000 viewer and says where it
// was placed; then tries a file that does not exist. With --mostrar the window stays open.
#include <qrxCoreImg/ShowImg.h>

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    const bool mostrar = argumentos.removeAll(QStringLiteral("--mostrar")) > 0;
    if (argumentos.isEmpty()) {
        QTextStream(stderr) << "uso: exemplo_img [--mostrar] IMAGEM\n";
        return 2;
    }

    QTextStream saida(stdout);
    qrx::ShowImg visor;
    visor.resize(1000, 1000);
    visor.setCorDeFundo(QColor(240, 240, 200));

    visor.setFicheiro(argumentos.first());
    const bool mostrada = visor.Mostra();
    const QRect onde = visor.Contentor()->geometry();
    saida << "Mostra: " << (mostrada ? "sim" : "não") << '\n'
          << "Contentor: " << onde.width() << 'x' << onde.height() << " em (" << onde.x() << ','
          << onde.y() << ")\n";
    if (mostrar) {
        visor.show();
        return app.exec();
    }

    visor.setAviso([&](const QString &texto, const QString &) {
        saida << "Aviso: " << QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")) << '\n';
    });
    visor.setFicheiro(argumentos.first() + QStringLiteral(".nao-existe"));
    const bool outra = visor.Mostra();
    saida << "Mostra: " << (outra ? "sim" : "não") << '\n';
    return 0;
}
