#pragma once

#include <TiposExportacao.h>

#include <QString>

#include <functional>
#include <memory>

namespace qrx {

class ConfiguracaoLigacao;
class Interaccao;
class frmMain;

struct OpcoesArranque {
    // The whole command line after the program name, as it stands.
    QString linhaComandos;
    QString pastaDadosAplicacao;   // "" : the platform's application-data folder
    QString pastaPrograma;         // "" : the folder of the executable
    // Completes missing connection settings; true when the person confirmed.
    // Empty: the connection-settings dialog.
    std::function<bool(ConfiguracaoLigacao &)> pedirDados;
    // Shows the unrecoverable start-up error; nullptr: a message box.
    Interaccao *interaccao = nullptr;
};

// The start-up: settings file, splash, the one connection (its dialog first when settings are
// missing), the main window shown with its caption and server panel. Sets FicheiroConfiguracao
// and LigacaoBD. An unrecoverable error is shown with its number and description and gives
// nullptr, with no connection left open.
std::unique_ptr<frmMain> Main(const OpcoesArranque &opcoes, TiposExportacao tipos);

// Main, then the event loop until the main window has closed (a termination request from the
// system closes it as the person would), then the connection released.
// The program's exit status: 0, or 1 when the start-up failed.
int CorrePrograma(const OpcoesArranque &opcoes, TiposExportacao tipos);

// The command line as one text: the arguments after the program name joined by blanks.
QString LinhaComandos(const QStringList &argumentos);

} // namespace qrx
