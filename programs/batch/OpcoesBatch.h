#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qrx {

// The command line of the headless front end:
//   qrxedi-batch --settings FILE [--locale NAME] [--no-delivery] [--journal FILE] COMMAND ...
struct OpcoesBatch {
    QString ficheiroConfiguracao;   // "" = the start-up rule (Quorex folder, else beside the program)
    QString regiao;                 // --locale; "" = the system's
    bool semEntrega = false;        // --no-delivery
    QString historico;              // --journal FILE; "" = the user's application-data folder
    bool ajuda = false;             // --help: the usage, and nothing else
    QString comando;
    QStringList argumentos;         // what follows the command
};

// Reads the global options and the command; on a usage error returns nothing and sets erro.
// --help anywhere among the global options asks for the usage alone.
std::optional<OpcoesBatch> LeOpcoesBatch(const QStringList &argumentos, QString &erro);

QString TextoUtilizacaoBatch();

} // namespace qrx
