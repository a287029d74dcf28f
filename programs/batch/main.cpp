#include "Interaccao.h"
#include "ProgramaBatch.h"
#include "RegistoClienteEDI.h"
#include "RegistoEstatisticasVendas.h"
#include "RegistoLogistica.h"
#include "RegistoTransportadoras.h"
#include "TiposExportacao.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qrxEDI"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorex"));

    QTextStream saida(stdout);
    qrx::InteraccaoConsola interaccao;
    // Each family registers its exporters in the export-type table.
    qrx::TiposExportacao tipos;
    qrx::registaClienteEDI(tipos);
    qrx::registaLogistica(tipos);
    qrx::registaTransportadoras(tipos);
    qrx::registaEstatisticasVendas(tipos);
    qrx::ProgramaBatch programa(tipos, saida, interaccao);
    return programa.executa(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
}
