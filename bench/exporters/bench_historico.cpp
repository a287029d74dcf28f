// The run journal's cost on the invoice EDI export (type 0), one run per process, so that two
// ways of running compare side by side (farm-bench --vs 'B' -- A):
//   bench_historico com PASTA      one run, journalled into PASTA/historico.db
//   bench_historico sem PASTA      the same run, journalling nothing
//   bench_historico ensaio PASTA   the same run as a rehearsal: every file made in memory
// PASTA holds the database and settings bench_exportacao_edi leaves with its fourth argument
// (bench_exportacao_edi 5000 20 1 PASTA: 5,000 invoices of 20 lines). Prints the run's time,
// documents and files; exit 1 when a document failed.
#include "CDataAccess.h"
#include "DefinicoesDemo.h"
#include "GeradorDemo.h"
#include "HistoricoExportacoes.h"
#include "Interaccao.h"
#include "QrxError.h"
#include "RegistoClienteEDI.h"
#include "Relogio.h"
#include "SelecaoDocumentos.h"
#include "TiposExportacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringBuilder>

#include <cstdio>

using namespace qrx;

namespace {

class InteraccaoMuda : public Interaccao {
public:
    Resposta mensagem(const QString &texto, Icone, const QString &, Botoes) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        return Ok;
    }
    void progresso(qint64, qint64, const QString &) override {}
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const QStringList args = app.arguments();
    if (args.size() != 3
        || !QStringList{QStringLiteral("com"), QStringLiteral("sem"), QStringLiteral("ensaio")}
                .contains(args[1])) {
        std::fprintf(stderr, "bench_historico com|sem|ensaio PASTA\n");
        return 2;
    }
    const QString pasta = QDir(args[2]).absolutePath();
    try {
        TiposExportacao tipos;
        registaClienteEDI(tipos);
        CDataAccess bd;
        bd.OpenConnection(u"Provider=MSDataShape;Data Provider=SQLite;Data Source="
                          % QDir(pasta).filePath(GeradorDemo::nomeBaseDados()));
        SelecaoDocumentos selecao;
        selecao.tipoDocumento = QStringLiteral("FA");
        selecao.serie = QStringLiteral("1");
        selecao.ano = QStringLiteral("2024");
        selecao.porNumero = false;
        selecao.porData = false;
        const LimitesSelecao limites =
            PreencheLimites(bd, selecao.tipoDocumento, selecao.serie, selecao.ano);
        selecao.primeiroCliente = limites.primeiroCliente;
        selecao.ultimoCliente = limites.ultimoCliente;

        InteraccaoMuda interaccao;
        const RelogioSistema relogio;
        const auto exportador = (*tipos.exportadorDocumento(0))(interaccao, relogio);
        const HistoricoExportacoes historico(QDir(pasta).filePath(QStringLiteral("historico.db")));
        QElapsedTimer t;
        t.start();
        const std::unique_ptr<DiarioExecucao> diario =
            args[1] == QLatin1String("com") ? historico.novaExecucao(interaccao) : nullptr;
        OpcoesProcessamento opcoes;
        opcoes.diario = diario.get();
        opcoes.inicio.programa = QStringLiteral("bench_historico");
        opcoes.ensaio = args[1] == QLatin1String("ensaio");
        opcoes.verificacao = VerificacaoCodigo::Avisar;
        opcoes.relogio = &relogio;
        const ResultadoProcessamento r =
            Processa(bd, selecao, *exportador,
                     QDir(pasta).filePath(DefinicoesDemo::nomeFicheiro(0)), interaccao, opcoes);
        const double segundos = double(t.nsecsElapsed()) / 1e9;
        qint64 bytes = 0;
        for (const FicheiroEnsaio &f : r.execucao.ensaiados)
            bytes += f.bytes.size();
        std::printf("%s: %.3f s, %d documents, %lld files%s\n", qPrintable(args[1]), segundos,
                    r.documentos, qlonglong(r.execucao.colocados.size()),
                    opcoes.ensaio ? qPrintable(QStringLiteral(" (%1 bytes in memory)").arg(bytes))
                                  : "");
        return r.falhados == 0 ? 0 : 1;
    } catch (const QrxError &erro) {
        std::fprintf(stderr, "%s\n", qPrintable(erro.textoCompleto()));
        return 1;
    }
}
