#include <RegistoProcessamento.h>
#include <mod_main.h>

#include <JanelasClienteEDI.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qrxEDI"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorex"));
    QLocale::setDefault(QLocale::system());

    // Each family of export types registers its processing windows here.
    qrx::RegistoProcessamento registo;
    qrx::registaJanelasClienteEDI(registo);

    qrx::OpcoesArranque opcoes;
    opcoes.linhaComandos = qrx::LinhaComandos(QCoreApplication::arguments());
    return qrx::CorrePrograma(opcoes, std::move(registo));
}
