/*
 * Runs the desktop program's start-up and shutdown. Main finds the data and program folders, sets
 * FicheiroConfiguracao, shows the splash, opens the connection (asking for missing settings
 * through pedirDados or the dialog), stores it in LigacaoBD and builds the main window, which only
 * borrows the connection. Any QrxError on that path destroys the window, closes the connection and
 * reports the error through Interaccao. CorrePrograma then runs the event loop, and afterwards it
 * destroys the window before it closes the connection, so the window's pointer never outlives it.
 */
#include "mod_main.h"

#include "FechoOrdenado.h"
#include "frmMain.h"
#include "frmSplash.h"

#include <Arranque.h>
#include <CDataAccess.h>
#include <ConfiguracaoLigacao.h>
#include <Interaccao.h>
#include <InteraccaoJanela.h>
#include <Mensagem.h>
#include <PastasEspeciais.h>
#include <QrxError.h>
#include <SistemaFicheiros.h>
#include <TraducoesQt.h>
#include <ValoresPrograma.h>
#include <frmLigacao.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>

namespace qrx {

namespace {

// The hourglass while the connection is opened, the previous pointer back afterwards.
class CursorEspera {
public:
    // The override cursors form a stack; the destructor pops this one even when an exception
    // leaves the scope.
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

// Pushes an arrow over the wait cursor and pops it afterwards, so the wait cursor returns once the
// dialog has closed.
bool dialogoLigacao(ConfiguracaoLigacao &configuracao, frmSplash &splash)
{
    // The dialog needs the normal pointer and must not sit under the splash.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    splash.hide();
    frmLigacao dialogo(configuracao);
    const bool confirmado = dialogo.MostraDialogo();
    splash.show();
    splash.repaint();
    QGuiApplication::restoreOverrideCursor();
    return confirmado;
}

// Safe to call when no connection is held; it does nothing then.
void fechaLigacao()
{
    if (LigacaoBD) {
        LigacaoBD->CloseConnection();
        LigacaoBD.reset();
    }
}

} // namespace

QString LinhaComandos(const QStringList &argumentos)
{
    // {"qrxEDI", "/tmp/a.ini"} gives "/tmp/a.ini"; with only the program name the result is "".
    return argumentos.mid(1).join(u' ');
}

std::unique_ptr<frmMain> Main(const OpcoesArranque &opcoes, TiposExportacao tipos)
{
    // Qt's own texts (Yes, Cancel, the file dialogs) in the clerk's language.
    carregaTraducoesQt();
    InteraccaoJanela interaccaoPropria;
    // Without a caller-supplied Interaccao, the local window-based one is used; it lives until
    // Main returns.
    Interaccao &interaccao = opcoes.interaccao ? *opcoes.interaccao : interaccaoPropria;

    const QString pastaDados = opcoes.pastaDadosAplicacao.isEmpty()
        ? PastasEspeciais().PastaDadosAplicacao() : opcoes.pastaDadosAplicacao;
    const QString pastaPrograma = opcoes.pastaPrograma.isEmpty()
        ? QCoreApplication::applicationDirPath() : opcoes.pastaPrograma;
    FicheiroConfiguracao = CaminhoConfiguracao(opcoes.linhaComandos, pastaDados, pastaPrograma,
                                               SistemaFicheiros());

    frmSplash splash;
    splash.show();
    splash.repaint();
    std::unique_ptr<frmMain> principal;
    try {
        {
            // The block ends before the window is shown, so the wait cursor is gone by the time
            // getNomeEmpresa runs.
            CursorEspera espera;
            splash.setCursor(Qt::WaitCursor);
            splash.setFocus();
            splash.setAFazer(QStringLiteral("Ligar ao Servidor SQL"));

            ConfiguracaoLigacao configuracao(FicheiroConfiguracao);
            configuracao.setCaminhoCatalogo(QDir(pastaPrograma).filePath(QStringLiteral("Catalogos/bd.sql")));
            std::function<bool(ConfiguracaoLigacao &)> pedirDados = opcoes.pedirDados;
            if (!pedirDados)
                pedirDados = [&splash](ConfiguracaoLigacao &c) { return dialogoLigacao(c, splash); };
            BaseDadosLigada ligada = LigaBaseDados(configuracao, pedirDados);
            LigacaoBD = std::move(ligada.bd);
            // The window exists only once the connection has opened; if LigaBaseDados throws,
            // principal stays empty.
            principal = std::make_unique<frmMain>(std::move(tipos));
            principal->setTextoPainel(frmMain::PainelServidor, TextoPainelServidor(ligada.servidor));
        }
        principal->setMybd(LigacaoBD.get());
        principal->show();
        // This query can throw after the window is already shown; the handler below then destroys
        // the shown window.
        principal->getNomeEmpresa();
    } catch (const QrxError &erro) {
        // The window goes before the connection, matching the order at normal shutdown.
        principal.reset();
        fechaLigacao();
        splash.close();
        // The splash is closed first, so this stay-on-top window does not cover the error message.
        interaccao.mensagem(erro.textoCompleto(), Interaccao::Icone::Critico, tituloPrograma());
        return nullptr;
    }
    splash.close();
    return principal;
}

int CorrePrograma(const OpcoesArranque &opcoes, TiposExportacao tipos)
{
    std::unique_ptr<frmMain> principal = Main(opcoes, std::move(tipos));
    if (!principal)
        return 1;
    {
        // The FechoOrdenado object lives exactly as long as the event loop.
        const FechoOrdenado fecho;
        QApplication::exec();
    }
    principal.reset();
    fechaLigacao();
    return 0;
}

} // namespace qrx
