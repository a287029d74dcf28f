#include <mod_main.h>

#include <Arranque.h>

#include <JanelasClienteEDI.h>
#include <JanelasEstatisticasVendas.h>
#include <JanelasLogistica.h>
#include <JanelasTransportadoras.h>
#include <RegistoClienteEDI.h>
#include <RegistoEstatisticasVendas.h>
#include <RegistoLogistica.h>
#include <RegistoTransportadoras.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qrxEDI"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorex"));
    // The menu entry's name: the desktop shows the entry's icon and name for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("pt.quorex.qrxedi"));
    QLocale::setDefault(QLocale::system());

    // Each family registers its exporters, then its windows, in the export-type table.
    qrx::TiposExportacao tipos;
    qrx::registaClienteEDI(tipos);
    qrx::registaJanelasClienteEDI(tipos);
    qrx::registaLogistica(tipos);
    qrx::registaJanelasLogistica(tipos);
    qrx::registaTransportadoras(tipos);
    qrx::registaJanelasTransportadoras(tipos);
    qrx::registaEstatisticasVendas(tipos);
    qrx::registaJanelasEstatisticasVendas(tipos);

    qrx::OpcoesArranque opcoes;
    opcoes.linhaComandos = qrx::LinhaComandos(QCoreApplication::arguments());
    // Installed among the system's programs, the folder "beside the program" is the
    // installation's settings folder.
    opcoes.pastaPrograma = qrx::PastaConfiguracaoPrograma(
        QCoreApplication::applicationDirPath(), QStringLiteral(QRX_PASTA_PROGRAMAS_INSTALADOS),
        QStringLiteral(QRX_PASTA_CONFIGURACAO_INSTALACAO));
    return qrx::CorrePrograma(opcoes, std::move(tipos));
}
