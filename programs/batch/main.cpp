#include "Arranque.h"
#include "Interaccao.h"
#include "ProgramaBatch.h"
#include "RegistoClienteEDI.h"
#include "RegistoEstatisticasVendas.h"
#include "RegistoLogistica.h"
#include "RegistoTransportadoras.h"
#include "Relogio.h"
#include "TiposExportacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>
#include <optional>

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
    // QRX_MOMENTO=yyyy-MM-ddTHH:mm:ss fixes the moment of the runs, so that a rehearsal and
    // the run after it name and fill their files alike.
    std::optional<qrx::RelogioFixo> relogioFixo;
    if (const QString momento = qEnvironmentVariable("QRX_MOMENTO"); !momento.isEmpty()) {
        const QDateTime fixo = QDateTime::fromString(momento, Qt::ISODate);
        if (!fixo.isValid()) {
            interaccao.mensagem(QStringLiteral("QRX_MOMENTO não é uma data e hora "
                                               "(AAAA-MM-DDTHH:MM:SS): %1")
                                    .arg(momento),
                                qrx::Interaccao::Icone::Critico, QString());
            return qrx::ProgramaBatch::ErroArranque;
        }
        relogioFixo.emplace(fixo);
    }
    qrx::ProgramaBatch programa(tipos, saida, interaccao, relogioFixo ? &*relogioFixo : nullptr);
    // Installed among the system's programs, the folder "beside the program" is the
    // installation's settings folder.
    return programa.executa(
        QCoreApplication::arguments(),
        qrx::PastaConfiguracaoPrograma(QCoreApplication::applicationDirPath(),
                                       QStringLiteral(QRX_PASTA_PROGRAMAS_INSTALADOS),
                                       QStringLiteral(QRX_PASTA_CONFIGURACAO_INSTALACAO)));
}
