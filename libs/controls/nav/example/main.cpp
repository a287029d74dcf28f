// Moves through a list of records with the navigator and says where it is after each button.
// With --mostrar the window stays open until it is closed.
#include <qrxCoreNav/qrx_Navegator.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTextStream>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList registos = {QStringLiteral("Alfa"), QStringLiteral("Beta"),
                                  QStringLiteral("Gama"), QStringLiteral("Delta")};
    // The index that every handler reads and vai updates.
    int actual = 0;

    QWidget janela;
    auto *etiqueta = new QLabel(registos.at(actual), &janela);
    auto *navegador = new qrx::qrx_Navegator(&janela);
    auto *esquema = new QVBoxLayout(&janela);
    esquema->addWidget(etiqueta);
    esquema->addWidget(navegador);

    QTextStream saida(stdout);
    const auto vai = [&](const char *evento, int indice) {
        // qBound keeps the index in 0..3, so Anterior at Alfa stays at Alfa and Proximo at Delta
        // stays at Delta.
        actual = qBound(0, indice, int(registos.size()) - 1);
        etiqueta->setText(registos.at(actual));
        saida << "Evento: " << evento << " -> " << registos.at(actual) << '\n';
    };
    QObject::connect(navegador, &qrx::qrx_Navegator::Primeiro, [&] { vai("Primeiro", 0); });
    QObject::connect(navegador, &qrx::qrx_Navegator::Anterior, [&] { vai("Anterior", actual - 1); });
    QObject::connect(navegador, &qrx::qrx_Navegator::Proximo, [&] { vai("Proximo", actual + 1); });
    QObject::connect(navegador, &qrx::qrx_Navegator::Ultimo, [&] { vai("Ultimo", int(registos.size()) - 1); });

    // The navigator has a fixed size, so this resize has no effect and the line prints 120x28.
    navegador->resize(400, 100);
    saida << "Tamanho: " << navegador->width() << 'x' << navegador->height() << '\n';
    navegador->setCausesValidation(false);
    // Prints "não": the setter writes all four buttons, and the getter reads the previous-record
    // button.
    saida << "CausesValidation: " << (navegador->CausesValidation() ? "sim" : "não") << '\n';

    if (app.arguments().contains(QStringLiteral("--mostrar"))) {
        janela.show();
        return app.exec();
    }
    // The clicks go through vai from Alfa, so the records reached are Beta, Gama, Delta, Gama and
    // Alfa.
    for (const char *nome : {"qrxBotaoSeguinte", "qrxBotaoSeguinte", "qrxBotaoUltimo", "qrxBotaoAnterior",
                             "qrxBotaoPrimeiro"})
        navegador->findChild<QPushButton *>(QString::fromLatin1(nome))->click();
    return 0;
}
