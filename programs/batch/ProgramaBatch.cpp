/*
 * Runs one command of the headless front end. executa parses the global options and handles
 * journal and deliver first, since neither needs the database. For every other command it picks
 * the export form by which options appear, sets the locale, resolves and checks the settings file,
 * reads the export type, connects to the database, runs the command and closes the connection.
 * Before any comando method runs, executa sets the state they read: m_historico, m_ensaio,
 * m_semEntrega, m_tipo and the global FicheiroConfiguracao and LigacaoBD. The commands write their
 * results to m_saida and send errors through reporta. They return Feito, ErroArranque for a usage,
 * settings or setup problem, or ErroReportado for a failure during the work.
 */
#include "ProgramaBatch.h"

#include "Arranque.h"
#include "AvisosDefinicoes.h"
#include "CDataAccess.h"
#include "ConfiguracaoLigacao.h"
#include "Entregador.h"
#include "ExecucaoExportacao.h"
#include "ExportadorIntervalo.h"
#include "ExportadorLista.h"
#include "ExtraccaoIntervalo.h"
#include "HistoricoExportacoes.h"
#include "Interaccao.h"
#include "ListaTabulada.h"
#include "Mensagem.h"
#include "ModTools.h"
#include "OpcoesBatch.h"
#include "OpcoesDia.h"
#include "OpcoesExportacao.h"
#include "OpcoesHistorico.h"
#include "OpcoesIntervalo.h"
#include "PastasEspeciais.h"
#include "QrxError.h"
#include "Relogio.h"
#include "RepeticaoEntrega.h"
#include "SelecaoDocumentos.h"
#include "SimbolosRegiao.h"
#include "SistemaFicheiros.h"
#include "TraducoesQt.h"
#include "ValoresPrograma.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

namespace qrx {

namespace {

// A command outside this list is refused before the journal, the settings or the database are
// touched.
const QStringList &ComandosConhecidos()
{
    static const QStringList comandos{QStringLiteral("info"), QStringLiteral("list"),
                                      QStringLiteral("export"), QStringLiteral("journal"),
                                      QStringLiteral("deliver")};
    return comandos;
}

} // namespace

// m_relogio refers either to the clock passed in or to the object's own system clock. m_ensaio
// starts with every dry-run option off, so commands other than export run for real.
ProgramaBatch::ProgramaBatch(const TiposExportacao &tipos, QTextStream &saida,
                             Interaccao &interaccao, const Relogio *relogio)
    : m_tipos(tipos), m_saida(saida), m_interaccao(interaccao),
      m_relogio(relogio ? *relogio : m_relogioSistema), m_ensaio(std::make_unique<OpcoesEnsaio>())
{
}

ProgramaBatch::~ProgramaBatch() = default;

void ProgramaBatch::reporta(const QString &texto)
{
    m_interaccao.mensagem(texto, Interaccao::Icone::Critico, QStringLiteral("qrxEDI"));
}

int ProgramaBatch::executa(const QStringList &argumentos, const QString &pastaPrograma)
{
    // Qt's own texts (the database drivers' messages) in Portuguese, as the program's.
    carregaTraducoesQt();
    QString erro;
    auto opcoes = LeOpcoesBatch(argumentos, erro);
    // --help is checked before the parse error, since a successful parse with ajuda set carries no
    // command.
    if (opcoes && opcoes->ajuda) {
        m_saida << TextoUtilizacaoBatch();
        m_saida.flush();
        return Feito;
    }
    if (!opcoes) {
        reporta(erro);
        // Empty lines of the usage text are skipped so each reported message has content.
        for (const QString &linha : TextoUtilizacaoBatch().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            reporta(linha);
        return ErroArranque;
    }
    if (!ComandosConhecidos().contains(opcoes->comando)) {
        reporta(QStringLiteral("Comando desconhecido: %1").arg(opcoes->comando));
        reporta(TextoUtilizacaoBatch().section(QLatin1Char('\n'), 0, 0));
        return ErroArranque;
    }

    // The journal path is resolved before the dispatch because journal, deliver and the export
    // commands all use it.
    m_historico = opcoes->historico.isEmpty() ? HistoricoExportacoes::ficheiroPorOmissao()
                                              : opcoes->historico;
    // The journal needs neither the settings nor the database.
    if (opcoes->comando == QLatin1String("journal")) {
        const std::optional<OpcoesHistorico> historico =
            LeOpcoesHistorico(opcoes->argumentos, erro);
        if (!historico) {
            reporta(erro);
            return ErroArranque;
        }
        try {
            return comandoHistorico(*historico);
        } catch (const QrxError &e) {
            reporta(e.descricao());
            return ErroReportado;
        }
    }

    // A delivery made again needs the journal and the transfer settings, not the database.
    if (opcoes->comando == QLatin1String("deliver")) {
        const std::optional<OpcoesEntrega> entrega = LeOpcoesEntrega(opcoes->argumentos, erro);
        if (!entrega) {
            reporta(erro);
            return ErroArranque;
        }
        try {
            // The raw --settings value is passed on, possibly empty; comandoEntrega then falls
            // back to the settings file the original run used.
            return comandoEntrega(*entrega, opcoes->ficheiroConfiguracao);
        } catch (const QrxError &e) {
            reporta(e.descricao());
            return ErroReportado;
        }
    }

    std::optional<OpcoesExportacaoDocumentos> exportacao;
    std::optional<OpcoesDia> dia;
    const bool info = opcoes->comando == QLatin1String("info");
    // Only export has the dry-run options taken out. On list they stay among the arguments, and
    // LeOpcoesDia refuses them as unknown options.
    if (opcoes->comando == QLatin1String("export")) {
        const std::optional<OpcoesEnsaio> ensaio = RetiraOpcoesEnsaio(opcoes->argumentos, erro);
        if (!ensaio) {
            reporta(erro);
            return ErroArranque;
        }
        *m_ensaio = *ensaio;
    }
    std::optional<OpcoesIntervalo> intervalo;
    const bool lista = opcoes->comando == QLatin1String("list");
    if (info && !opcoes->argumentos.isEmpty()) {
        reporta(QStringLiteral("O comando info não leva argumentos: %1")
                    .arg(opcoes->argumentos.join(u' ')));
        return ErroArranque;
    }
    if (!info) {
        // The order decides a mix of forms: --doc-type wins over --date, and --date wins over
        // --from. For example, export --date D --from E goes to LeOpcoesDia, which refuses --from
        // as unknown. list always takes the day form, without --doc.
        if (!lista && PedeExportacaoDocumentos(opcoes->argumentos)) {
            exportacao = LeOpcoesExportacaoDocumentos(opcoes->argumentos, erro);
        } else if (lista || PedeDia(opcoes->argumentos)) {
            dia = LeOpcoesDia(opcoes->argumentos, !lista, erro);
        } else if (PedeIntervalo(opcoes->argumentos)) {
            intervalo = LeOpcoesIntervalo(opcoes->argumentos, erro);
        } else {
            erro = QStringLiteral(
                "export: indique --doc-type, --series e --year, ou --date, ou --from e --to.");
        }
        if (!exportacao && !dia && !intervalo) {
            reporta(erro);
            return ErroArranque;
        }
    }
    m_semEntrega = opcoes->semEntrega;

    if (!opcoes->regiao.isEmpty()) {
        // On the default locale set here depend every later number format and the Windows-1252
        // check below.
        const QLocale regiao(opcoes->regiao);
        // An unknown name falls back to the C locale: refuse it rather than format numbers
        // with settings nobody asked for.
        if (regiao.language() == QLocale::C && opcoes->regiao != QLatin1String("C")) {
            reporta(QStringLiteral("Definições regionais desconhecidas: %1").arg(opcoes->regiao));
            return ErroArranque;
        }
        QLocale::setDefault(regiao);
    }
    // Partner files are Windows-1252: a separator or digit it cannot hold would reach the
    // partner as "?".
    if (!info && !lista) {
        if (const QStringList fora = SimbolosForaWindows1252(QLocale()); !fora.isEmpty()) {
            reporta(QStringLiteral(
                        "As definições regionais %1 usam símbolos que os ficheiros dos parceiros "
                        "(Windows-1252) não podem levar: %2. Indique outras com --locale "
                        "(por exemplo --locale pt_PT).")
                        .arg(QLocale().name(), fora.join(QStringLiteral("; "))));
            return ErroArranque;
        }
    }

    // Without --settings, CaminhoConfiguracao picks the file from the application-data folder and
    // the program folder. A path given with --settings is used as it stands.
    FicheiroConfiguracao = opcoes->ficheiroConfiguracao.isEmpty()
        ? CaminhoConfiguracao(QString(), PastasEspeciais().PastaDadosAplicacao(), pastaPrograma,
                              SistemaFicheiros())
        : opcoes->ficheiroConfiguracao;
    if (!QFileInfo(FicheiroConfiguracao).isFile()) {
        reporta(QStringLiteral("O ficheiro de configuração não existe: %1").arg(FicheiroConfiguracao));
        return ErroArranque;
    }

    // Settings are read before the database is touched: a bad value is a settings error.
    try {
        // Any QrxError thrown in this block ends the run with ErroArranque, before a connection is
        // opened.
        m_tipo = LeTipoExportacao();
        if (!info) {
            for (const QString &aviso :
                 AvisosDefinicoesCortadas(TiposExportacao::efectivo(m_tipo), FicheiroConfiguracao))
                m_interaccao.mensagem(aviso, Interaccao::Icone::Aviso, QStringLiteral("qrxEDI"));
        }
        // PastaDestino runs only for the selection and day exports, and its result is discarded.
        // Here it serves only to raise any error while this is still a settings error.
        if (exportacao || (dia && !lista))
            PastaDestino(FicheiroConfiguracao);
    } catch (const QrxError &e) {
        reporta(e.textoCompleto());
        return ErroArranque;
    }

    BaseDadosLigada ligada;
    try {
        ConfiguracaoLigacao configuracao(FicheiroConfiguracao);
        // No dialog here: the missing values are named by the error LigaBaseDados raises.
        ligada = LigaBaseDados(configuracao, [](ConfiguracaoLigacao &) { return false; }, &m_interaccao);
    } catch (const QrxError &e) {
        reporta(e.textoCompleto());
        return ErroArranque;
    }
    // The global LigacaoBD takes ownership of the connection, while ligada.servidor remains
    // available for info.
    LigacaoBD = std::move(ligada.bd);

    // At most one branch runs. The parse checks above guarantee that, apart from info, one of
    // exportacao, dia or intervalo is set.
    int resultado = Feito;
    try {
        if (info)
            resultado = comandoInfo(*LigacaoBD, ligada.servidor);
        else if (exportacao)
            resultado = comandoExportDocumentos(*LigacaoBD, *exportacao);
        else if (dia && lista)
            resultado = comandoLista(*LigacaoBD, *dia);
        else if (dia)
            resultado = comandoExportDia(*LigacaoBD, *dia);
        else if (intervalo)
            resultado = comandoExportIntervalo(*LigacaoBD, *intervalo);
    } catch (const QrxError &e) {
        reporta(e.textoCompleto());
        resultado = ErroReportado;
    }
    // The connection is closed and released after the command, whether the command returned
    // normally or threw a QrxError that was caught above.
    LigacaoBD->CloseConnection();
    LigacaoBD.reset();
    return resultado;
}

// Prints the raw m_tipo number and its text, not the type chosen by TiposExportacao::efectivo.
int ProgramaBatch::comandoInfo(CDataAccess &bd, const QString &servidor)
{
    // Everything is read before anything is printed, so a failure prints no half answer.
    const qint16 tipo = m_tipo;
    const QString empresa = NomeEmpresa(bd);
    m_saida << "Empresa: " << empresa << '\n'
            << "Servidor: " << servidor << '\n'
            << "Tipo de Exportacao: " << tipo << ' ' << TextoTipoExportacao(tipo) << '\n';
    m_saida.flush();
    return Feito;
}

// Needs a type that both has the ExportSelecao flag and has a document exporter factory in
// m_tipos; otherwise it reports and returns ErroArranque. Without --customers, the customer range
// comes from PreencheLimites for this type, series and year. The exit code is ErroReportado as
// soon as any document failed, even when others were exported.
int ProgramaBatch::comandoExportDocumentos(CDataAccess &bd, const OpcoesExportacaoDocumentos &opcoes)
{
    const TipoExportacao &tipo = TiposExportacao::efectivo(m_tipo);
    const TiposExportacao::FabricaExportadorDocumento *fabrica = m_tipos.exportadorDocumento(tipo.numero);
    if (!tipo.comandos.testFlag(ComandoBatch::ExportSelecao) || !fabrica) {
        reporta(textoTipoSemSelecao(tipo));
        return ErroArranque;
    }
    if (!TipoDocumentoValido(bd, opcoes.tipoDocumento)) {
        reporta(QStringLiteral("O tipo de documento %1 não pode ser exportado.").arg(opcoes.tipoDocumento));
        return ErroArranque;
    }

    SelecaoDocumentos selecao;
    selecao.tipoDocumento = opcoes.tipoDocumento;
    selecao.serie = opcoes.serie;
    selecao.ano = opcoes.ano;
    selecao.porNumero = opcoes.numeros.has_value();
    if (opcoes.numeros) {
        selecao.numeroInicial = opcoes.numeros->first;
        selecao.numeroFinal = opcoes.numeros->second;
    }
    selecao.porData = opcoes.datas.has_value();
    if (opcoes.datas) {
        selecao.dataInicial = opcoes.datas->first;
        selecao.dataFinal = opcoes.datas->second;
    }
    if (opcoes.clientes) {
        selecao.primeiroCliente = opcoes.clientes->first;
        selecao.ultimoCliente = opcoes.clientes->second;
    } else {
        const LimitesSelecao limites = PreencheLimites(bd, opcoes.tipoDocumento, opcoes.serie, opcoes.ano);
        selecao.primeiroCliente = limites.primeiroCliente;
        selecao.ultimoCliente = limites.ultimoCliente;
    }

    const Relogio &relogio = m_relogio;
    const std::unique_ptr<ExportadorDocumento> exportador = (*fabrica)(m_interaccao, relogio);
    const std::unique_ptr<DiarioExecucao> diario = this->diario();
    OpcoesProcessamento opcoesRun;
    opcoesRun.ensaio = m_ensaio->ensaio;
    opcoesRun.verificacao =
        m_ensaio->estrito ? VerificacaoCodigo::Recusar : VerificacaoCodigo::Avisar;
    opcoesRun.diario = diario.get();
    opcoesRun.inicio.programa = QStringLiteral("qrxedi-batch");
    opcoesRun.inicio.tipo = tipo.numero;
    opcoesRun.relogio = &relogio;
    const ResultadoProcessamento resultado =
        Processa(bd, selecao, *exportador, FicheiroConfiguracao, m_interaccao, opcoesRun);
    // In a dry run, mostraEnsaio prints or writes the files instead of the list of paths and may
    // turn this code into ErroReportado.
    const int saida = resultado.falhados > 0 ? ErroReportado : Feito;
    if (m_ensaio->ensaio)
        return mostraEnsaio(resultado.execucao, saida);
    for (const QString &ficheiro : resultado.execucao.ficheiros)
        m_saida << QDir::toNativeSeparators(ficheiro) << '\n';
    m_saida.flush();
    return saida;
}

// Returns null in a dry run, so nothing is recorded in the journal. Callers pass diario.get() on
// as it is, null included.
std::unique_ptr<DiarioExecucao> ProgramaBatch::diario() const
{
    if (m_ensaio->ensaio)
        return nullptr;
    return HistoricoExportacoes(m_historico).novaExecucao(m_interaccao);
}

int ProgramaBatch::mostraEnsaio(const ResultadoExportacao &resultado, int saida)
{
    if (m_ensaio->pasta.isEmpty()) {
        // Each file as "--- PATH (N bytes)" and then exactly its bytes.
        for (const FicheiroEnsaio &f : resultado.ensaiados) {
            m_saida << "--- " << QDir::toNativeSeparators(f.caminho) << " (" << f.bytes.size()
                    << " bytes)\n";
            // The QTextStream buffers its text, so the header line is flushed before the raw bytes
            // go to the device underneath; without the flush they could come out in the wrong
            // order. When the stream has no device, the bytes are written as Latin-1 text.
            m_saida.flush();
            if (QIODevice *dispositivo = m_saida.device())
                dispositivo->write(f.bytes);
            else
                m_saida << QString::fromLatin1(f.bytes);
        }
    } else {
        // One folder of the run's: the names alone; several: each under its folder's name.
        QStringList pastas;
        // Distinct absolute folders, in the order first met, decide whether the files need
        // subfolders.
        for (const FicheiroEnsaio &f : resultado.ensaiados) {
            const QString pasta = QFileInfo(f.caminho).absolutePath();
            if (!pastas.contains(pasta))
                pastas.append(pasta);
        }
        for (const FicheiroEnsaio &f : resultado.ensaiados) {
            const QFileInfo info(f.caminho);
            QDir destino(m_ensaio->pasta);
            // With several folders, each file goes under a subfolder named after its own folder's
            // last component. For example, files in …/out/a and …/out/b land in PASTA/a and
            // PASTA/b.
            if (pastas.size() > 1)
                destino.setPath(destino.filePath(QFileInfo(info.absolutePath()).fileName()));
            const QString caminho = destino.filePath(info.fileName());
            QSaveFile ficheiro(caminho);
            // QSaveFile writes the whole file or reports an error. The first file that fails stops
            // the loop, so files written before it stay in place.
            if (!QDir().mkpath(destino.path()) || !ficheiro.open(QIODevice::WriteOnly)
                || ficheiro.write(f.bytes) != f.bytes.size() || !ficheiro.commit()) {
                reporta(QStringLiteral("Não foi possível gravar o ficheiro \"%1\": %2")
                            .arg(QDir::toNativeSeparators(caminho), ficheiro.errorString()));
                return ErroReportado;
            }
            m_saida << QDir::toNativeSeparators(caminho) << '\n';
        }
    }
    m_saida.flush();
    // Characters outside the code page are checked after the files are shown. Under --strict a
    // refusal makes the result ErroReportado even though the files were already written or
    // printed.
    if (!verificaCodigo(m_ensaio->estrito ? VerificacaoCodigo::Recusar : VerificacaoCodigo::Avisar,
                        resultado.foraDoCodigo, m_interaccao))
        return ErroReportado;
    return saida;
}

// Works from the journal alone: it looks up run N, refuses a run with no recorded delivery or one
// already delivered, and resends the same recorded files with EntregaDirecta. When --settings is
// given it replaces the run's own settings file for the transfer.
int ProgramaBatch::comandoEntrega(const OpcoesEntrega &opcoes, const QString &configuracao)
{
    // Settings named on the command line are checked first, as every command does.
    if (!configuracao.isEmpty() && !QFileInfo(configuracao).isFile()) {
        reporta(QStringLiteral("O ficheiro de configuração não existe: %1").arg(configuracao));
        return ErroArranque;
    }
    const HistoricoExportacoes historico(m_historico);
    std::optional<EntregaRegistada> entrega = historico.entregaRegistada(opcoes.execucao);
    if (!entrega || entrega->vazia()) {
        reporta(QStringLiteral("A exportação %1 não está no histórico \"%2\" ou não tem entrega "
                               "para repetir.")
                    .arg(opcoes.execucao)
                    .arg(QDir::toNativeSeparators(m_historico)));
        return ErroArranque;
    }
    // An already delivered run is reported as ErroReportado, not ErroArranque, and nothing is
    // sent.
    if (entrega->feita) {
        reporta(QStringLiteral("A entrega da exportação %1 já foi feita: nada foi enviado de novo.")
                    .arg(opcoes.execucao));
        return ErroReportado;
    }
    // The transfer settings of --settings, else those the run used.
    if (!configuracao.isEmpty())
        entrega->ficheiroConfiguracao = configuracao;
    if (!QFileInfo(entrega->ficheiroConfiguracao).isFile()) {
        reporta(QStringLiteral("O ficheiro de configuração não existe: %1")
                    .arg(QDir::toNativeSeparators(entrega->ficheiroConfiguracao)));
        return ErroArranque;
    }
    // The global is set to the file chosen for this delivery before the transfer starts.
    FicheiroConfiguracao = entrega->ficheiroConfiguracao;
    EntregaDirecta entregador(&m_relogio);
    RepeticaoEntrega repeticao(entregador, m_interaccao);
    repeticao.setHistorico(&historico);
    const ResultadoEntrega resultado = repeticao.repete(*entrega);
    // Only the Falhou state is an error; any other state prints the recorded files and returns
    // Feito.
    if (resultado.estado == ResultadoEntrega::Estado::Falhou)
        return ErroReportado;
    for (const QString &ficheiro : entrega->pedido.ficheiros)
        m_saida << QDir::toNativeSeparators(ficheiro) << '\n';
    m_saida.flush();
    return Feito;
}

// With --doc it lists the sends of that document, otherwise the runs; both are filtered by
// --since, and an empty date means no date filter. The output uses the same tab-separated form as
// list.
int ProgramaBatch::comandoHistorico(const OpcoesHistorico &opcoes)
{
    const HistoricoExportacoes historico(m_historico);
    if (opcoes.documento) {
        escreveListaTabulada(m_saida, historico.envios(*opcoes.documento, opcoes.desde));
    } else {
        FiltroHistorico filtro;
        filtro.desde = opcoes.desde;
        escreveListaTabulada(m_saida, historico.execucoes(filtro));
    }
    return Feito;
}

} // namespace qrx

namespace qrx {

// Returns null after reporting when the type lacks the requested command flag or a list exporter
// factory, or when verificaDefinicoes throws. Callers turn a null into ErroArranque without
// reporting again.
std::unique_ptr<ExportadorLista> ProgramaBatch::exportadorLista(CDataAccess &bd,
                                                                ComandoBatch comando)
{
    const TipoExportacao &tipo = TiposExportacao::efectivo(m_tipo);
    const TiposExportacao::FabricaExportadorLista *fabrica = m_tipos.exportadorLista(tipo.numero);
    if (!tipo.comandos.testFlag(comando) || !fabrica) {
        reporta(QStringLiteral("O tipo de exportação %1 (%2) não trabalha com a lista de documentos de um dia.")
                    .arg(tipo.numero)
                    .arg(tipo.texto));
        return nullptr;
    }
    std::unique_ptr<ExportadorLista> exportador = (*fabrica)();
    exportador->setFicheiroConfiguracao(FicheiroConfiguracao);
    // The type's own settings are checked before the day is listed: an error there is a
    // settings error, not a failed run.
    try {
        exportador->verificaDefinicoes(bd);
    } catch (const QrxError &erro) {
        reporta(erro.textoCompleto());
        return nullptr;
    }
    return exportador;
}

// Only lists the day's candidates: it sets no journal, no delivery and no dry run. A missing list
// becomes ErroReportado with no message from this method.
int ProgramaBatch::comandoLista(CDataAccess &bd, const OpcoesDia &opcoes)
{
    const std::unique_ptr<ExportadorLista> exportador = exportadorLista(bd, ComandoBatch::ListaDia);
    if (!exportador)
        return ErroArranque;
    const Relogio &relogio = m_relogio;
    ExecucaoExportacao execucao(bd, *exportador, m_interaccao, relogio);
    const std::optional<Recordset> lista = execucao.candidatos(opcoes.dia, opcoes.incluirEnviados);
    if (!lista)
        return ErroReportado;
    escreveListaTabulada(m_saida, *lista);
    return Feito;
}

int ProgramaBatch::comandoExportDia(CDataAccess &bd, const OpcoesDia &opcoes)
{
    const std::unique_ptr<ExportadorLista> exportador =
        exportadorLista(bd, ComandoBatch::ExportDia);
    if (!exportador)
        return ErroArranque;
    const Relogio &relogio = m_relogio;
    ExecucaoExportacao execucao(bd, *exportador, m_interaccao, relogio);
    execucao.setSemEntrega(m_semEntrega);
    execucao.setEnsaio(m_ensaio->ensaio);
    execucao.setVerificacaoCodigo(m_ensaio->estrito ? VerificacaoCodigo::Recusar
                                                    : VerificacaoCodigo::Avisar);
    const std::unique_ptr<DiarioExecucao> diario = this->diario();
    DiarioExecucao::Inicio inicio;
    inicio.programa = QStringLiteral("qrxedi-batch");
    inicio.tipo = m_tipo;
    inicio.primeiroDia = opcoes.dia;
    inicio.ultimoDia = opcoes.dia;
    QStringList pedidos;
    for (const ChaveDocumento &documento : opcoes.documentos)
        pedidos.append(documento.texto());
    // The selection text recorded in the journal says either the whole day or the documents asked
    // for with --doc, and notes when documents already sent were included.
    inicio.seleccao = pedidos.isEmpty() ? QStringLiteral("todos os documentos do dia")
                                        : QStringLiteral("documentos %1").arg(pedidos.join(u' '));
    if (opcoes.incluirEnviados)
        inicio.seleccao += QStringLiteral(", incluindo os já enviados");
    execucao.setDiario(diario.get(), inicio);
    const std::optional<Recordset> lista = execucao.candidatos(opcoes.dia, opcoes.incluirEnviados);
    if (!lista)
        return ErroReportado;

    QVector<int> linhas;
    if (opcoes.documentos.isEmpty()) {
        // Without --doc, every row of the list that has a document is exported.
        linhas = execucao.linhasComDocumento(*lista);
    } else {
        QList<ChaveDocumento> desconhecidos;
        // desconhecidos collects each --doc key the day's list does not hold.
        linhas = execucao.linhasDosDocumentos(*lista, opcoes.documentos, desconhecidos);
        // A document asked for by name that the day does not list: nothing is written.
        if (!desconhecidos.isEmpty()) {
            for (const ChaveDocumento &documento : desconhecidos)
                reporta(QStringLiteral("O documento %1 não está na lista do dia %2%3.")
                            .arg(documento.texto(), opcoes.dia.toString(Qt::ISODate),
                                 opcoes.incluirEnviados ? QString()
                                                        : QStringLiteral(" (os já enviados só com --include-sent)")));
            return ErroReportado;
        }
    }
    // The export runs only after every requested document was found in the day's list.
    const ResultadoExportacao resultado = execucao.exporta(*lista, linhas);
    if (m_ensaio->ensaio)
        return mostraEnsaio(resultado,
                            resultado.fim == ResultadoExportacao::Fim::Concluida ? Feito
                                                                                 : ErroReportado);
    for (const QString &ficheiro : resultado.ficheiros)
        m_saida << QDir::toNativeSeparators(ficheiro) << '\n';
    m_saida.flush();
    return resultado.fim == ResultadoExportacao::Fim::Concluida ? Feito : ErroReportado;
}

// Needs a type with the ExportIntervalo flag and a range exporter factory. It extracts the rows of
// the two days and everything between them, then writes them to a single file whose path is
// printed.
int ProgramaBatch::comandoExportIntervalo(CDataAccess &bd, const OpcoesIntervalo &opcoes)
{
    const TipoExportacao &tipo = TiposExportacao::efectivo(LeTipoExportacao());
    const TiposExportacao::FabricaExportadorIntervalo *fabrica =
        m_tipos.exportadorIntervalo(tipo.numero);
    if (!tipo.comandos.testFlag(ComandoBatch::ExportIntervalo) || !fabrica) {
        reporta(QStringLiteral("O tipo de exportação %1 (%2) não exporta um intervalo de datas.")
                    .arg(tipo.numero)
                    .arg(tipo.texto));
        return ErroArranque;
    }
    const std::unique_ptr<ExportadorIntervalo> exportador = (*fabrica)();
    exportador->setFicheiroConfiguracao(FicheiroConfiguracao);
    const Relogio &relogio = m_relogio;
    ExtraccaoIntervalo extraccao(bd, *exportador, m_interaccao, relogio);
    extraccao.setEnsaio(m_ensaio->ensaio);
    const std::unique_ptr<DiarioExecucao> diario = this->diario();
    DiarioExecucao::Inicio inicio;
    inicio.programa = QStringLiteral("qrxedi-batch");
    inicio.tipo = tipo.numero;
    extraccao.setDiario(diario.get(), inicio);
    const std::optional<Recordset> extracto = extraccao.extrai(opcoes.primeiro, opcoes.ultimo);
    if (!extracto)
        return ErroReportado;
    // An empty extract gives an information message and Feito, and no file is written.
    if (extracto->recordCount() == 0) {
        m_interaccao.mensagem(ExtraccaoIntervalo::textoSemLinhas(opcoes.primeiro, opcoes.ultimo),
                              Interaccao::Icone::Informacao, tituloPrograma());
        return Feito;
    }
    const std::optional<QString> caminho = extraccao.exporta(*extracto);
    if (!caminho)
        return ErroReportado;
    if (m_ensaio->ensaio)
        return mostraEnsaio(extraccao.resultado(), Feito);
    m_saida << QDir::toNativeSeparators(*caminho) << '\n';
    m_saida.flush();
    return Feito;
}

} // namespace qrx
