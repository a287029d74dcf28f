// Asks for a folder, starting in the one given on the command line, and says what was
// chosen. With --confirmar the dialog confirms its first selection by itself.
#include <qrxCoreBrowseFolder/ErroBrowseFolder.h>
#include <qrxCoreBrowseFolder/cBrowseForFolder.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QStringList>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    // The option may appear anywhere and any number of times; every copy is removed before the
    // first remaining argument is taken as the starting folder.
    const bool confirmar = argumentos.removeAll(QStringLiteral("--confirmar")) > 0;
    QTextStream saida(stdout);

    qrx::cBrowseForFolder browse;
    browse.setTitle(QStringLiteral("Pasta de exportação"));
    browse.setStatusText(true);
    browse.setEditBox(true);
    browse.setValidateEditBox(true);
    if (!argumentos.isEmpty())
        browse.setInitialDir(argumentos.first());
    saida << "Perfil: " << browse.SpecialFolderLocation(qrx::CSIDL_PROFILE) << '\n';

    QObject::connect(&browse, &qrx::cBrowseForFolder::Initialized, &browse, [&browse, confirmar] {
        browse.SetStatus(QStringLiteral("Escolha onde gravar"));
        // Dialogo is not null here, because Initialized is raised only while the dialog is being
        // shown.
        if (confirmar)
            static_cast<QDialog *>(browse.Dialogo())->accept();
    });
    QObject::connect(&browse, &qrx::cBrowseForFolder::SelectionChanged, &browse,
                     [&saida](const QString &caminho, bool &bAllowOk) {
                         saida << "Seleção: " << caminho << '\n';
                         // An empty path disables OK; the handler runs directly in the emitting
                         // call, so its answer reaches mudouSelecao.
                         bAllowOk = !caminho.isEmpty();
                     });

    try {
        const QString pasta = browse.BrowseForFolder();
        saida << "Escolhida: " << pasta << '\n' << "Nome: " << browse.DisplayName() << '\n';
        // The dialog has closed by now, so SetStatus raises ErroDialogoFechado and the catch below
        // prints it.
        browse.SetStatus(QStringLiteral("fechado"));
    } catch (const qrx::ErroBrowseFolder &erro) {
        saida << erro.textoCompleto() << " em " << erro.origem() << '\n';
    }
    return 0;
}
