/*
 * Starts the program: sets the application's name, organisation and the system locale, registers
 * the EDI client's processing windows when built with them, then passes the command-line options
 * and that registry to CorrePrograma, whose result is the exit code.
 */
#include <RegistoProcessamento.h>
#include <mod_main.h>

#ifdef QRX_COM_CLIENTE_EDI
#include <JanelasClienteEDI.h>
#endif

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
#ifdef QRX_COM_CLIENTE_EDI
    qrx::registaJanelasClienteEDI(registo);
#endif

    qrx::OpcoesArranque opcoes;
    opcoes.linhaComandos = qrx::LinhaComandos(QCoreApplication::arguments());
    return qrx::CorrePrograma(opcoes, std::move(registo));
}
