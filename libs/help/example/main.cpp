// Shows the help file given on the command line, says what the window holds and saves it
// back (without a password). With --mostrar the window stays open until it is closed.
#include <qrxCoreAjuda/cl_Ajuda.h>
#include <qrxCoreAjuda/frmAjuda.h>

#include <QApplication>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    const bool mostrar = argumentos.removeAll(QStringLiteral("--mostrar")) > 0;
    if (argumentos.isEmpty()) {
        QTextStream(stderr) << "uso: exemplo_ajuda [--mostrar] FICHEIRO.rtf\n";
        return 2;
    }

    qrx::cl_Ajuda ajuda;
    ajuda.setPrecisa_Password(false);
    qrx::frmAjuda *janela = ajuda.Mostra_Ajuda(argumentos.first());

    QStringList blocos;
    for (QTextBlock bloco = janela->Texto()->document()->begin(); bloco.isValid(); bloco = bloco.next())
        blocos.append(bloco.text());
    QTextStream saida(stdout);
    saida << "Janela: " << janela->windowTitle() << '\n'
          << "Ficheiro: " << janela->Ficheiro() << '\n'
          << "Texto: " << blocos.join(QLatin1Char('|')) << '\n';
    if (mostrar)
        return app.exec();
    saida << "Gravado: " << (janela->SalvarFicheiro(janela->Ficheiro()) ? "sim" : "não") << '\n';
    janela->close();
    return 0;
}
