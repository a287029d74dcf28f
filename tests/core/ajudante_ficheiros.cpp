// A run of the partner-file writer in a process of its own, for the cases that end it or
// starve it: a file-size limit (writes fail as on a full disk), a kill while it waits.
//
//   ajudante_ficheiros [--limite BYTES] [--abertos SUAVE:MAXIMO] [--sozinho] [--acrescenta]
//                      [--espera] PASTA NOME:BYTES...
//
// Writes each file with the lines of conteudoTeste(); in one batch, or each alone with
// --sozinho. --abertos sets the limits of open files. --espera prints "escrito" once every file is written and waits for a line on
// standard input before the batch is put in place. Exit 0 when every file is in place, 1 with
// the error on standard output otherwise.
#include "ConteudoFicheiros.h"
#include "FicheiroParceiro.h"
#include "LoteFicheiros.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using qrx::FicheiroParceiro;

namespace {

int falha(const QString &erro)
{
    std::fputs(erro.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return 1;
}

// Every line of the file; false at the first that fails (the error is the writer's).
bool escreve(FicheiroParceiro &f, const QString &nome, qint64 bytes)
{
    const QList<QByteArray> linhas = qrx::testes::conteudoTeste(nome, bytes).split('\n');
    for (const QByteArray &linha : linhas) {
        if (!linha.isEmpty() && !f.escreveLinha(QString::fromLatin1(linha.chopped(1))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool sozinho = false;
    bool espera = false;
    auto modo = FicheiroParceiro::Modo::Substituir;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opcao = args.takeFirst();
        if (opcao == QLatin1String("--sozinho")) {
            sozinho = true;
        } else if (opcao == QLatin1String("--espera")) {
            espera = true;
        } else if (opcao == QLatin1String("--acrescenta")) {
            modo = FicheiroParceiro::Modo::Acrescentar;
        } else if (opcao == QLatin1String("--limite") && !args.isEmpty()) {
#ifdef Q_OS_UNIX
            // Past the limit write() fails with EFBIG, as it fails with ENOSPC on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t limite = args.takeFirst().toULongLong();
            const rlimit r{limite, limite};
            if (setrlimit(RLIMIT_FSIZE, &r) != 0)
                return 3;
#else
            return 3;
#endif
        } else if (opcao == QLatin1String("--abertos") && !args.isEmpty()) {
#ifdef Q_OS_UNIX
            const QString limites = args.takeFirst();
            const rlimit r{limites.section(u':', 0, 0).toULongLong(), limites.section(u':', 1).toULongLong()};
            if (setrlimit(RLIMIT_NOFILE, &r) != 0)
                return 3;
#else
            return 3;
#endif
        } else {
            return 2;
        }
    }
    if (args.size() < 2)
        return 2;
    const QDir pasta(args.takeFirst());

    qrx::LoteFicheiros lote;
    for (const QString &pedido : std::as_const(args)) {
        const QString nome = pedido.section(u':', 0, 0);
        const qint64 bytes = pedido.section(u':', 1).toLongLong();
        if (sozinho) {
            FicheiroParceiro f(pasta.filePath(nome), modo);
            if (!f.abre() || !escreve(f, nome, bytes) || !f.confirma())
                return falha(f.errorString());
            continue;
        }
        FicheiroParceiro f(lote, pasta.filePath(nome), modo);
        if (!f.abre())
            return falha(f.errorString());
        // A file that fails stays in the batch as failed: the batch's confirma() says so.
        if (escreve(f, nome, bytes))
            f.confirma();
    }
    if (espera) {
        std::puts("escrito");
        std::fflush(stdout);
        std::string linha;
        std::getline(std::cin, linha);
    }
    if (!sozinho && !lote.confirma())
        return falha(lote.errorString());
    return 0;
}
