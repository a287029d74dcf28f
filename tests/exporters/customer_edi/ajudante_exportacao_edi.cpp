// The selection run of a customer EDI export type in a process of its own, for the cases that
// end it or starve it: a kill midway, a file-size limit (writes fail as on a full disk), a run
// still writing while another one starts.
//
//   ajudante_exportacao_edi [--limite BYTES] [--aborta N] [--espera N]
//                           DEFINICOES BASE TIPO_EXPORTACAO TIPO SERIE ANO
//
// Every document of type TIPO, series SERIE and year ANO of the SQLite database BASE, into the
// output folder of the settings file DEFINICOES. --aborta kills the process (SIGKILL) once N
// documents are handed to the exporter; --espera prints "escrito" then and waits for a line on
// standard input. Messages go to standard output, one line each. Exit 0 when every document
// was written, 1 otherwise.
#include "CDataAccess.h"
#include "Interaccao.h"
#include "QrxError.h"
#include "RegistoClienteEDI.h"
#include "Relogio.h"
#include "SelecaoDocumentos.h"
#include "TiposExportacao.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace qrx;

namespace {

void escreve(const QString &texto)
{
    std::fputs((texto + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class InteraccaoAjudante : public Interaccao {
public:
    Resposta mensagem(const QString &texto, Icone, const QString &, Botoes) override
    {
        escreve(texto);
        return Ok;
    }
    // Called with the number of the document about to be exported.
    void progresso(qint64 valor, qint64, const QString &) override
    {
        if (valor != paragem + 1)
            return;
        if (aborta) {
#ifdef Q_OS_UNIX
            ::raise(SIGKILL);
#endif
            std::abort();
        }
        if (espera) {
            escreve(QStringLiteral("escrito"));
            std::string linha;
            std::getline(std::cin, linha);
        }
    }
    qint64 paragem = -1;
    bool aborta = false;
    bool espera = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    QStringList args = app.arguments().mid(1);
    InteraccaoAjudante interaccao;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opcao = args.takeFirst();
        const qint64 valor = args.isEmpty() ? -1 : args.takeFirst().toLongLong();
        if (opcao == QLatin1String("--limite")) {
#ifdef Q_OS_UNIX
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = rlim_t(valor);
            setrlimit(RLIMIT_FSIZE, &limite);
#endif
        } else {
            interaccao.paragem = valor;
            interaccao.aborta = opcao == QLatin1String("--aborta");
            interaccao.espera = opcao == QLatin1String("--espera");
        }
    }
    if (args.size() != 6)
        return 2;

    try {
        TiposExportacao tipos;
        registaClienteEDI(tipos);
        CDataAccess bd;
        bd.OpenConnection(QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=")
                          + args.at(1));
        SelecaoDocumentos selecao;
        selecao.tipoDocumento = args.at(3);
        selecao.serie = args.at(4);
        selecao.ano = args.at(5);
        selecao.porNumero = false;
        selecao.porData = false;
        const LimitesSelecao limites =
            PreencheLimites(bd, selecao.tipoDocumento, selecao.serie, selecao.ano);
        selecao.primeiroCliente = limites.primeiroCliente;
        selecao.ultimoCliente = limites.ultimoCliente;
        const RelogioSistema relogio;
        const auto exportador =
            (*tipos.exportadorDocumento(qint16(args.at(2).toInt())))(interaccao, relogio);
        const ResultadoProcessamento r = Processa(bd, selecao, *exportador, args.at(0), interaccao);
        return r.falhados == 0 ? 0 : 1;
    } catch (const QrxError &erro) {
        escreve(erro.textoCompleto());
        return 1;
    }
}
