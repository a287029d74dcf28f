/*
 * Runs one list-then-export pass for an ExportadorLista. candidatos fetches the day's recordset,
 * and the row helpers turn rows into document keys through the exporter's field names. exporta
 * does the rest in order: it checks the output folder, mark column and settings before writing,
 * writes the chosen rows through an EscritaExportacao into a LoteFicheiros batch, and confirms the
 * batch. Only then does it mark the written documents, commit the optional transaction and hand
 * the files to an Entregador. Setters such as setDiario, setEnsaio and setSemEntrega are read by
 * exporta, so they take effect only when called before it.
 */
#include "ExecucaoExportacao.h"

#include "Entregador.h"
#include "EscritaExportacao.h"
#include "ExportadorLista.h"
#include "MarcaEnvio.h"
#include "TextosResultado.h"

#include <CDataAccess.h>
#include <Interaccao.h>
#include <LoteFicheiros.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <Relogio.h>
#include <SeccaoConfiguracao.h>
#include <Variante.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringBuilder>

#include <optional>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("ExecucaoExportacao");

// Reads one key part as a whole number. Null or empty gives nothing; otherwise the trimmed text
// must parse as qint64, so " 12 " gives 12 and "12a" gives nothing.
std::optional<qint64> inteiro(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor))
        return std::nullopt;
    bool ok = false;
    const qint64 n = valor.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

EntregaRegistada registaEntrega(const PedidoEntrega &pedido,
                                const QList<FicheiroColocado> &colocados,
                                const QString &ficheiroConfiguracao)
{
    EntregaRegistada registada;
    registada.pedido = pedido;
    registada.ficheiroConfiguracao = ficheiroConfiguracao;
    // Files the run put in place keep the digest recorded in their FicheiroColocado and are not
    // read again.
    for (const FicheiroColocado &f : colocados)
        registada.sha256.insert(f.caminho, f.sha256);
    // Files the run did not write (attachments) are summed as they are now.
    for (const QString &caminho : registada.ficheiros()) {
        if (registada.sha256.contains(caminho))
            continue;
        QFile ficheiro(caminho);
        QCryptographicHash resumo(QCryptographicHash::Sha256);
        // A file that cannot be opened or read gets no entry in sha256 at all, not an empty
        // digest.
        if (ficheiro.open(QIODevice::ReadOnly) && resumo.addData(&ficheiro))
            registada.sha256.insert(caminho, resumo.result().toHex());
    }
    return registada;
}

ExecucaoExportacao::ExecucaoExportacao(CDataAccess &bd, ExportadorLista &exportador, Interaccao &interaccao,
                                       const Relogio &relogio)
    : m_bd(bd), m_exportador(exportador), m_interaccao(interaccao), m_relogio(relogio)
{
}

ExecucaoExportacao::~ExecucaoExportacao() = default;

// A QrxError from the exporter is shown with the exporter's wording for the Lista step and becomes
// nullopt; other exceptions pass through.
std::optional<Recordset> ExecucaoExportacao::candidatos(const QDate &dia, bool incluirEnviados)
{
    try {
        return m_exportador.ListaDocumentos(m_bd, dia, incluirEnviados);
    } catch (const QrxError &erro) {
        const TextoErro texto = m_exportador.textoErro(erro, EtapaExportacao::Lista);
        m_interaccao.mensagem(texto.texto, Interaccao::Icone::Critico, texto.titulo);
    }
    return std::nullopt;
}

ExecucaoExportacao::IndicesChave ExecucaoExportacao::indicesChave(const Recordset &lista) const
{
    // Each field name of the exporter's CamposLista is looked up once per call; a missing name
    // leaves -1.
    const CamposLista campos = m_exportador.campos();
    return {lista.fieldIndex(campos.tipo), lista.fieldIndex(campos.serie),
            lista.fieldIndex(campos.numero), lista.fieldIndex(campos.ano),
            lista.fieldIndex(campos.seleccao)};
}

std::optional<ChaveDocumento> ExecucaoExportacao::chave(const Recordset &lista, int linha) const
{
    return chave(lista, indicesChave(lista), linha);
}

std::optional<ChaveDocumento> ExecucaoExportacao::chave(const Recordset &lista,
                                                        const IndicesChave &i, int linha) const
{
    // Any missing key field, or a row outside the list, gives nothing. The tick field is not
    // needed for a key.
    if (i.tipo < 0 || i.serie < 0 || i.numero < 0 || i.ano < 0 || linha < 0
        || linha >= lista.recordCount())
        return std::nullopt;
    const QVector<QVariant> &valores = lista.linha(linha);
    // A null or blank type code means the row holds no document.
    const QString codigo =
        eNulo(valores.at(i.tipo)) ? QString() : valores.at(i.tipo).toString().trimmed();
    const auto s = inteiro(valores.at(i.serie));
    const auto n = inteiro(valores.at(i.numero));
    const auto a = inteiro(valores.at(i.ano));
    if (codigo.isEmpty() || !s || !n || !a)
        return std::nullopt;
    // Series and year are parsed as qint64 and narrowed to qint32; the number keeps 64 bits. The
    // key is built in the order code, number, series, year.
    return ChaveDocumento{codigo, *n, qint32(*s), qint32(*a)};
}

QVector<int> ExecucaoExportacao::linhasMarcadas(const Recordset &lista) const
{
    // The fields are looked up once for the whole list.
    const IndicesChave indices = indicesChave(lista);
    QVector<int> linhas;
    for (int i = 0; i < lista.recordCount(); ++i) {
        // With no tick field every row is considered. Otherwise a row whose tick does not convert
        // to true is skipped before its key is read.
        if (indices.seleccao >= 0 && !lista.linha(i).at(indices.seleccao).toBool())
            continue;
        // A ticked row without a valid key is left out as well.
        if (chave(lista, indices, i))
            linhas.append(i);
    }
    return linhas;
}

QVector<int> ExecucaoExportacao::linhasComDocumento(const Recordset &lista) const
{
    QVector<int> linhas;
    for (int i = 0; i < lista.recordCount(); ++i) {
        // This overload looks the field positions up again for every row.
        if (chave(lista, i))
            linhas.append(i);
    }
    return linhas;
}

QVector<int> ExecucaoExportacao::linhasDosDocumentos(const Recordset &lista,
                                                     const QList<ChaveDocumento> &documentos,
                                                     QList<ChaveDocumento> &desconhecidas) const
{
    const IndicesChave indices = indicesChave(lista);
    QHash<ChaveDocumento, int> porChave;
    for (int i = 0; i < lista.recordCount(); ++i) {
        // When two rows hold the same key the first row wins, so a later duplicate row is never
        // returned.
        if (const auto c = chave(lista, indices, i); c && !porChave.contains(*c))
            porChave.insert(*c, i);
    }
    QVector<int> linhas;
    // The result follows the order of documentos, and a document named twice yields its row once.
    // Each unknown name is appended to desconhecidas as often as it is named; the list is not
    // cleared first.
    for (const ChaveDocumento &documento : documentos) {
        const auto encontrada = porChave.constFind(documento);
        if (encontrada == porChave.constEnd())
            desconhecidas.append(documento);
        else if (!linhas.contains(*encontrada))
            linhas.append(*encontrada);
    }
    return linhas;
}

void ExecucaoExportacao::setDiario(DiarioExecucao *diario, DiarioExecucao::Inicio inicio)
{
    m_diario = diario;
    m_inicio = std::move(inicio);
}

DiarioExecucao &ExecucaoExportacao::diario() const
{
    // A rehearsal journals nothing even when a journal was set: writes then go to
    // DiarioExecucao::nenhum().
    return m_diario && !m_ensaio ? *m_diario : DiarioExecucao::nenhum();
}

void ExecucaoExportacao::conta(ResultadoExportacao &resultado, const std::optional<ChaveDocumento> &documento,
                               const QString &mensagem)
{
    // A failure is recorded three ways: in the result, in the journal and as a critical message.
    resultado.falhas.append({documento, mensagem});
    diario().falha(documento, mensagem);
    m_interaccao.mensagem(mensagem, Interaccao::Icone::Critico, tituloPrograma());
}

ResultadoExportacao ExecucaoExportacao::exporta(const Recordset &lista, const QVector<int> &linhas)
{
    ResultadoExportacao resultado;
    resultado.ensaio = m_ensaio;
    resultado.colunaMarca = m_exportador.colunaMarca();
    const QString ficheiroConfiguracao = m_exportador.ficheiroConfiguracao();
    DiarioExecucao &diario = this->diario();
    // Every exit except the rehearsal one goes through termina, so the journal gets the final fim
    // and the clock's time at the end.
    const auto termina = [&] {
        diario.termina(resultado.fim, m_relogio.agora());
        return resultado;
    };
    // An interrupted run reports no documents or files. The failures gathered so far, plus the
    // ending text, are journalled here, because none of them were journalled earlier on these
    // paths.
    const auto interrompe = [&](const TextoErro &texto) {
        resultado.fim = ResultadoExportacao::Fim::Interrompida;
        resultado.documentos.clear();
        resultado.ficheiros.clear();
        resultado.falhas.append({std::nullopt, texto.texto});
        for (const FalhaExportacao &falha : std::as_const(resultado.falhas))
            diario.falha(falha.documento, falha.mensagem);
        m_interaccao.mensagem(texto.texto, Interaccao::Icone::Critico, texto.titulo);
        return termina();
    };

    // Everything that can be checked is checked before the first byte is written.
    const QDateTime momento = m_relogio.agora();
    QString pasta;
    MarcaEnvio marca(resultado.colunaMarca, m_exportador.origemMarca());
    // Check errors are held rather than returned at once, so the journal is started first and the
    // interruption is recorded under that start.
    std::optional<QrxError> erroVerificacao;
    try {
        pasta = m_exportador.pastaSaida();
        // The mark column is checked only when the exporter names one.
        if (!resultado.colunaMarca.isEmpty())
            marca.verifica(m_bd);
        m_exportador.verificaDefinicoes(m_bd);
    } catch (const QrxError &erro) {
        erroVerificacao = erro;
    }
    // The journal gets a copy of the start, so m_inicio keeps what setDiario gave for the next
    // run.
    DiarioExecucao::Inicio inicio = m_inicio;
    inicio.ficheiroConfiguracao = ficheiroConfiguracao;
    inicio.pasta = pasta;
    inicio.momento = momento;
    diario.inicia(inicio);
    if (erroVerificacao)
        return interrompe({erroVerificacao->textoCompleto(), tituloPrograma()});

    LoteFicheiros lote(m_ensaio ? LoteFicheiros::Modo::Ensaio : LoteFicheiros::Modo::Colocar);
    bool recusado = false;
    // recusado records whether characters outside the code page were refused. The catch below then
    // shows the batch's own error instead of the exporter's wording.
    lote.setVerificacaoCodigo([&](const QList<CaracterForaCodigo> &caracteres) {
        recusado = !verificaCodigo(m_verificacao, caracteres, m_interaccao);
        return !recusado;
    });
    EscritaExportacao escrita(m_bd, lista, linhas, pasta, momento, lote, m_interaccao);
    std::optional<Transaccao> transaccao;
    QStringList caminhos;
    try {
        // The transaction is opened before any writing, so process numbers written by the exporter
        // go back if the run fails; reset drops it without commit.
        if (m_exportador.escreveNaBase())
            transaccao.emplace(m_bd);
        m_interaccao.progresso(0, linhas.size());
        m_exportador.escreve(escrita);
        QString erro;
        // A failure to finish the files becomes FicheiroInacessivel, so the same catch discards
        // the batch.
        if (!escrita.terminaFicheiros(erro))
            throw QrxError(erros::FicheiroInacessivel, Origem, erro);
        // The batch forgets its files once they are in place.
        caminhos = lote.caminhos();
        if (!lote.confirma())
            throw QrxError(erros::FicheiroInacessivel, Origem, lote.errorString());
    } catch (const QrxError &erro) {
        // The batch is discarded before the failures are gathered and told.
        lote.descarta();
        // Per-document failures the writing had already gathered come before the ending text.
        for (const FalhaExportacao &falha : escrita.falhas())
            resultado.falhas.append(falha);
        return interrompe(recusado ? TextoErro{lote.errorString(), tituloPrograma()}
                                   : m_exportador.textoErro(erro, EtapaExportacao::Escrita));
    }
    for (const QString &caminho : std::as_const(caminhos)) {
        // Empty paths from the batch are skipped.
        if (!caminho.isEmpty())
            resultado.ficheiros.append(caminho);
    }
    resultado.documentos = escrita.documentos();
    // falhas is replaced rather than appended to, because nothing was added to it on this path.
    resultado.falhas = escrita.falhas();
    resultado.colocados = lote.colocados();
    resultado.foraDoCodigo = lote.foraDoCodigo();
    if (m_ensaio) {
        // What a run would have written; what the writing did to the database goes back.
        transaccao.reset();
        resultado.ensaiados = lote.retiraEnsaio();
        if (!resultado.falhas.isEmpty())
            resultado.fim = ResultadoExportacao::Fim::ComFalhas;
        return resultado;
    }
    // Only now, after confirma succeeded, are documents, files and failures journalled.
    for (const ChaveDocumento &documento : std::as_const(resultado.documentos))
        diario.documentoEscrito(documento);
    for (const FicheiroColocado &ficheiro : std::as_const(resultado.colocados))
        diario.ficheiroColocado(ficheiro);
    for (const FalhaExportacao &falha : std::as_const(resultado.falhas))
        diario.falha(falha.documento, falha.mensagem);

    // The files are in place: now, and only now, the documents in them count as sent.
    try {
        // Marking needs a column and at least one written document. The commit after it makes the
        // process numbers and marks durable together.
        if (!resultado.colunaMarca.isEmpty() && !resultado.documentos.isEmpty())
            marca.marca(m_bd, resultado.documentos, momento.date());
        if (transaccao)
            transaccao->commit();
        // marcados and processos are set only after the commit succeeds, so after a failed mark or
        // commit they stay unset and nothing is journalled as marked.
        if (!resultado.colunaMarca.isEmpty())
            resultado.marcados = resultado.documentos;
        resultado.processos = escrita.processos();
    } catch (const QrxError &erro) {
        // The transaction is dropped so the database changes go back with the marks; the files
        // already in place stay.
        transaccao.reset();
        conta(resultado, std::nullopt,
              u"Os ficheiros foram gravados, mas os documentos não ficaram marcados como enviados: "
                  % erro.textoCompleto());
    }
    // The day text is computed once for every marked document.
    const QString dia = MarcaEnvio::textoDia(momento.date());
    for (const ChaveDocumento &documento : std::as_const(resultado.marcados))
        diario.documentoMarcado(documento, marca.coluna(), dia);
    for (const NumeroProcesso &numero : std::as_const(resultado.processos))
        diario.numeroProcesso(numero);

    if (const QString fim = m_exportador.mensagemFim(resultado); !fim.isEmpty())
        m_interaccao.mensagem(fim, Interaccao::Icone::Nenhum, tituloPrograma());

    if (m_semEntrega) {
        resultado.entrega.estado = ResultadoEntrega::Estado::Omitida;
    } else {
        resultado.pedidoEntrega = m_exportador.entrega(resultado);
        // An empty request means no delivery, and the delivery state keeps its default.
        if (!resultado.pedidoEntrega.vazio()) {
            // What is handed over is recorded first, so that it can be handed over again.
            resultado.entregaRegistada =
                registaEntrega(resultado.pedidoEntrega, resultado.colocados, ficheiroConfiguracao);
            // The run number is stored before the request is journalled, so the record can be
            // matched to this run.
            resultado.entregaRegistada.execucao = diario.numeroExecucao();
            diario.pedidoEntrega(resultado.entregaRegistada);
            // An Entregador set with setEntregador takes precedence. Otherwise an EntregaDirecta
            // is made once and kept in m_entregaDirecta for later runs.
            Entregador *entregador = m_entregador;
            if (!entregador) {
                if (!m_entregaDirecta)
                    m_entregaDirecta = std::make_unique<EntregaDirecta>(&m_relogio);
                entregador = m_entregaDirecta.get();
            }
            resultado.entrega = entregador->entrega(resultado.pedidoEntrega, ficheiroConfiguracao, m_interaccao);
            resultado.entrega.modo = resultado.pedidoEntrega.modo;
            // Any delivery state other than Falhou counts as done.
            resultado.entregaRegistada.feita =
                resultado.entrega.estado != ResultadoEntrega::Estado::Falhou;
            diario.entrega(resultado.entrega);
        }
    }

    // The run ends ComFalhas when there is any document failure or a failed delivery.
    if (!resultado.falhas.isEmpty() || resultado.entrega.estado == ResultadoEntrega::Estado::Falhou)
        resultado.fim = ResultadoExportacao::Fim::ComFalhas;
    // The end is told once: the window's closing words and a failed delivery in one message.
    const bool escritos = !resultado.documentos.isEmpty();
    if (resultado.entrega.estado == ResultadoEntrega::Estado::Falhou) {
        const QString falha =
            textoFalhaEntrega(resultado.entrega, resultado.entregaRegistada.execucao);
        // With no closing text, or no documents written, the failure is told alone. Otherwise both
        // go in one critical box, e.g. "Exportação terminada !\n\n<failure text>".
        m_interaccao.mensagem(m_textoFim.isEmpty() || !escritos ? falha
                                                                : m_textoFim % u"\n\n" % falha,
                              Interaccao::Icone::Critico, tituloPrograma());
    } else if (!m_textoFim.isEmpty() && escritos) {
        // The closing text is shown only when documents were written and the delivery did not
        // fail.
        Mensagem(m_interaccao, m_textoFim, 1);
    }
    return termina();
}

} // namespace qrx
