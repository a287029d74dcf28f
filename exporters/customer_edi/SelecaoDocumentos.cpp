/*
 * Selects sales documents by type, series and year and runs their export. TipoDocumentoValido and
 * PreencheLimites back the selection window's type check and default ranges. ListaDocumentos turns
 * a SelecaoDocumentos into a parameterised query over DOCGCCAB and returns the document keys
 * ordered by number. Processa hands each key to the exporter, which writes into a shared
 * LoteFicheiros batch, and tracks which documents end up in files that were put in place,
 * recording failures, progress and journal entries. The lambdas inside Processa share its local
 * state: the journal is started once, placed files are read incrementally, and termina closes the
 * result and the journal on both the normal and the error exit.
 */
#include "SelecaoDocumentos.h"

#include "CDataAccess.h"
#include "CamposEDI.h"
#include "Dialecto.h"
#include "Interaccao.h"
#include "Mensagem.h"
#include "ModTools.h"
#include "QrxError.h"
#include "Recordset.h"
#include "Relogio.h"
#include "TiposDocumentoVenda.h"
#include "Variante.h"

#include <QDateTime>
#include <QStringBuilder>

namespace qrx {

namespace {

// Passed as the origin of the errors that inteiroChave raises for values read here.
const QString Origem = QStringLiteral("SelecaoDocumentos");

// Empty or null gives an invalid QDate. Date-time and date values convert directly. Any other
// value is parsed from its first ten characters as an ISO date, so text like "YYYY-MM-DD hh:mm"
// keeps only the date; text that does not parse also gives an invalid date.
QDate dataDe(const QVariant &v)
{
    if (eVazio(v) || eNulo(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Converts a key column to an integer through its text, labelled for inteiroChave's messages.
qint64 inteiroDe(const QVariant &v)
{
    return inteiroChave(textoCampo(v), Origem, QStringLiteral("Chave do documento"));
}

// An empty series field stands for series 1.
QString serieOuPrimeira(const QString &serie)
{
    return serie.trimmed().isEmpty() ? QStringLiteral("1") : serie;
}

} // namespace

// True when the code names a document type that meets the Exportaveis condition. The code is bound
// as a parameter, and an error from the query reaches the caller.
bool TipoDocumentoValido(CDataAccess &bd, const QString &codigo)
{
    Recordset r;
    bd.GetConnectedRecordset(
        Instrucao(u"SELECT CODIGO FROM " % bd.dialecto().tabela(QStringLiteral("TpDoc")) % u" WHERE "
                      % TiposDocumentoVenda::condicao(TiposDocumentoVenda::Naturezas::Exportaveis)
                      % u" AND (CODIGO = ?)",
                  {codigo}),
        r);
    const bool valido = r.recordCount() > 0;
    r.close();
    return valido;
}

// Reads the lowest and highest number, date and customer among the documents of one type, year and
// series that have NVIAS > -1, for the window to show as default ranges. An empty series is read
// as series 1 before it is bound.
LimitesSelecao PreencheLimites(CDataAccess &bd, const QString &tipoDocumento, const QString &serie,
                               const QString &ano)
{
    Recordset r;
    bd.GetConnectedRecordset(
        Instrucao(u"SELECT MIN(NNUMDOC), MAX(NNUMDOC), MIN(DATA), MAX(DATA), MIN(TERCEIRO),"
                  u" MAX(TERCEIRO) FROM " % bd.dialecto().tabela(QStringLiteral("DOCGCCAB"))
                      % u" WHERE (TPDOC = ?) AND (ANO = ?) AND (SERIE = ?) AND (NVIAS > -1)",
                  {tipoDocumento, inteiroChave(ano, Origem, QStringLiteral("Ano")),
                   inteiroChave(serieOuPrimeira(serie), Origem, QStringLiteral("Série"))}),
        r);
    // The six slots stay null when the query returns no row, so each limit then takes its fallback
    // below.
    QVector<QVariant> v(6);
    if (r.recordCount() > 0) {
        r.moveFirst();
        for (int i = 0; i < 6; ++i)
            v[i] = r.value(i);
    }
    r.close();

    // Aggregates over a selection with no documents come back null: numbers and customers then
    // read "0", and dates read 1 January 2000.
    const QDate omissao(2000, 1, 1);
    auto texto = [&](int i) {
        const QString t = textoCampo(v[i]);
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    auto data = [&](int i) {
        const QDate d = dataDe(v[i]);
        return d.isValid() ? d : omissao;
    };
    return {texto(0), texto(1), data(2), data(3), texto(4), texto(5)};
}

// Placeholders are appended to the text in the same order as their values are appended to valores,
// so each number or date clause must stay paired with its binds. Type, series, year and the
// customer range always apply; the number and date ranges apply only when their flags are set.
// Rows come back ordered by document number.
QList<ChaveDocumento> ListaDocumentos(CDataAccess &bd, const SelecaoDocumentos &selecao)
{
    QString texto = u"SELECT TPDOC, NNUMDOC, SERIE, ANO FROM "
        % bd.dialecto().tabela(QStringLiteral("DOCGCCAB"))
        % u" WHERE (TPDOC = ?) AND (SERIE = ?) AND (ANO = ?)"
          u" AND (TERCEIRO >= ? AND TERCEIRO <= ?) AND (NVIAS > -1)";
    // Series and year are bound as integers converted by inteiroChave; the customer bounds are
    // bound as their text.
    QVariantList valores{selecao.tipoDocumento,
                         inteiroChave(selecao.serie, Origem, QStringLiteral("Série")),
                         inteiroChave(selecao.ano, Origem, QStringLiteral("Ano")),
                         selecao.primeiroCliente, selecao.ultimoCliente};
    if (selecao.porNumero) {
        texto += QStringLiteral(" AND (NNUMDOC >= ? AND NNUMDOC <= ?)");
        valores << inteiroChave(selecao.numeroInicial, Origem, QStringLiteral("Número inicial"))
                << inteiroChave(selecao.numeroFinal, Origem, QStringLiteral("Número final"));
    }
    if (selecao.porData) {
        // Whole days: a document of the last day counts whatever its time.
        texto += QStringLiteral(" AND (DATA >= ? AND DATA < ?)");
        // The date range is half open. For example, days 1 to 31 give DATA >= the start of day 1
        // and DATA < the start of the day after day 31, so any time on day 31 is included.
        valores << QDateTime(selecao.dataInicial.startOfDay())
                << QDateTime(selecao.dataFinal.addDays(1).startOfDay());
    }
    texto += QStringLiteral(" ORDER BY NNUMDOC");

    QList<ChaveDocumento> documentos;
    Recordset r;
    bd.GetConnectedRecordset(Instrucao(texto, valores), r);
    // Each row becomes a key of type, number, series and year, with series and year narrowed to 32
    // bits.
    for (r.moveFirst(); !r.eof(); r.moveNext())
        documentos.append({textoCampo(r.value(0)), inteiroDe(r.value(1)), qint32(inteiroDe(r.value(2))),
                           qint32(inteiroDe(r.value(3)))});
    r.close();
    return documentos;
}

QString textoTipoSemSelecao(const TipoExportacao &tipo)
{
    return QStringLiteral("O tipo de exportação %1 (%2) não exporta por tipo de documento.")
        .arg(tipo.numero)
        .arg(tipo.texto);
}

// Builds the journal's seleccao entry. The number and date parts appear only when their flags are
// set; the customer range always appears. Multi-argument arg fills every marker in one pass, so a
// "%" in the field text is never read as a marker.
QString textoSelecao(const SelecaoDocumentos &s)
{
    QString texto = QStringLiteral("%1 série %2 ano %3").arg(s.tipoDocumento, s.serie, s.ano);
    if (s.porNumero)
        texto += QStringLiteral(", números %1 a %2").arg(s.numeroInicial, s.numeroFinal);
    if (s.porData)
        texto += QStringLiteral(", de %1 a %2")
                     .arg(s.dataInicial.toString(Qt::ISODate), s.dataFinal.toString(Qt::ISODate));
    texto += QStringLiteral(", clientes %1 a %2").arg(s.primeiroCliente, s.ultimoCliente);
    return texto;
}

ResultadoProcessamento Processa(CDataAccess &bd, const SelecaoDocumentos &selecao,
                                ExportadorDocumento &exportador,
                                const QString &ficheiroConfiguracao, Interaccao &interaccao,
                                const OpcoesProcessamento &opcoes)
{
    ResultadoProcessamento resultado;
    ResultadoExportacao &execucao = resultado.execucao;
    // Whether the run is a rehearsal is recorded on the result from the start, including on the
    // early and error returns.
    execucao.ensaio = opcoes.ensaio;
    const RelogioSistema relogioSistema;
    // An injected clock wins; otherwise the local system clock is used, and it lives until
    // Processa returns.
    const Relogio &relogio = opcoes.relogio ? *opcoes.relogio : relogioSistema;
    // A rehearsal never journals: even when a journal is supplied, the do-nothing journal from
    // DiarioExecucao::nenhum() takes the calls.
    DiarioExecucao &diario =
        opcoes.diario && !opcoes.ensaio ? *opcoes.diario : DiarioExecucao::nenhum();
    // An empty settings path means the default FicheiroConfiguracao.
    const QString ficheiro = ficheiroConfiguracao.isEmpty() ? FicheiroConfiguracao : ficheiroConfiguracao;

    bool iniciada = false;
    // Starts the journal at most once, from whichever path gets there first: the empty list, the
    // normal run once the output folder is known, or the error handler with no folder.
    const auto inicia = [&](const QString &pasta) {
        if (iniciada)
            return;
        iniciada = true;
        DiarioExecucao::Inicio inicio = opcoes.inicio;
        inicio.ficheiroConfiguracao = ficheiro;
        inicio.pasta = pasta;
        inicio.seleccao = textoSelecao(selecao);
        // A start that already carries a first day keeps it; otherwise a date selection supplies
        // both days.
        if (selecao.porData && !inicio.primeiroDia.isValid()) {
            inicio.primeiroDia = selecao.dataInicial;
            inicio.ultimoDia = selecao.dataFinal;
        }
        inicio.momento = relogio.agora();
        diario.inicia(inicio);
    };

    // In a rehearsal the batch keeps its files instead of putting them in place.
    LoteFicheiros lote(opcoes.ensaio ? LoteFicheiros::Modo::Ensaio : LoteFicheiros::Modo::Colocar);
    bool perguntado = false;
    bool aceite = true;
    bool recusado = false;
    // The batch calls this with the characters that fall outside the code page. In Perguntar mode
    // only the first call asks, and its answer is reused for the rest of the run; in the other
    // modes verificaCodigo runs on every call. A false answer sets recusado, which the document
    // loop reads in order to stop.
    lote.setVerificacaoCodigo([&](const QList<CaracterForaCodigo> &caracteres) {
        // Asked once for the run; told as often as there is something to tell.
        if (perguntado && opcoes.verificacao == VerificacaoCodigo::Perguntar)
            return aceite;
        perguntado = true;
        aceite = verificaCodigo(opcoes.verificacao, caracteres, interaccao);
        recusado = !aceite;
        return aceite;
    });

    // Documents whose lines wait for their file to be put in place.
    QList<ChaveDocumento> porColocar;
    // Index in lote.colocados() of the first entry not yet recorded, so each call of
    // anotaColocados handles only the files placed since the previous call.
    qsizetype colocadosVistos = 0;
    // For each newly placed file, the documents still waiting in porColocar move to
    // execucao.documentos and to the journal. A document named by no placed file keeps waiting.
    // The file's path is recorded whether or not it held a waiting document.
    const auto anotaColocados = [&] {
        const QList<FicheiroColocado> &colocados = lote.colocados();
        for (; colocadosVistos < colocados.size(); ++colocadosVistos) {
            const FicheiroColocado &f = colocados.at(colocadosVistos);
            for (const ChaveDocumento &d : f.documentos) {
                if (porColocar.removeOne(d)) {
                    execucao.documentos.append(d);
                    diario.documentoEscrito(d);
                }
            }
            execucao.ficheiros.append(f.caminho);
            diario.ficheiroColocado(f);
        }
    };
    const auto falhou = [&](const std::optional<ChaveDocumento> &documento,
                            const QString &mensagem) {
        execucao.falhas.append({documento, mensagem});
        diario.falha(documento, mensagem);
    };
    // Copies the batch's final state into the result. With failures, the end becomes Interrompida
    // when no file and no document was recorded, and ComFalhas otherwise; without failures fim
    // keeps its default. Example: 5 documents, 1 fails and 4 are placed, so the end is ComFalhas.
    const auto termina = [&] {
        execucao.colocados = lote.colocados();
        execucao.foraDoCodigo = lote.foraDoCodigo();
        if (opcoes.ensaio)
            execucao.ensaiados = lote.retiraEnsaio();
        if (!execucao.falhas.isEmpty())
            execucao.fim = execucao.ficheiros.isEmpty() && execucao.documentos.isEmpty()
                ? ResultadoExportacao::Fim::Interrompida
                : ResultadoExportacao::Fim::ComFalhas;
        diario.termina(execucao.fim, relogio.agora());
    };

    try {
        const QList<ChaveDocumento> documentos = ListaDocumentos(bd, selecao);
        // With nothing to export, the journal starts without a folder, the message is shown, and
        // the result returns with zero documents.
        if (documentos.isEmpty()) {
            inicia(QString());
            interaccao.mensagem(QStringLiteral("Não existem documentos para processar"),
                                Interaccao::Icone::Critico, QStringLiteral("qrx_EDI"));
            termina();
            return resultado;
        }
        // The output folder is resolved before any document is handled; an error here reaches the
        // outer handler.
        const QString destino = PastaDestino(ficheiro);
        inicia(destino);

        // Progress reaches the document count at the last document, one step short of this
        // maximum.
        const qint64 maximo = documentos.size() + 1;
        interaccao.progresso(0, maximo);

        exportador.setLote(&lote);
        exportador.setFicheiroConfiguracao(ficheiro);
        exportador.setFicheiros_Destino(destino);
        exportador.LimpaFicheiro();
        exportador.setLigacaoDados(&bd);
        exportador.AnunciaDocumentos(documentos);

        // Each document is counted before it is exported. The exporter gets its key with the last
        // error cleared, and the batch is told the current document before any file is generated.
        for (const ChaveDocumento &documento : documentos) {
            ++resultado.documentos;
            interaccao.progresso(resultado.documentos, maximo);
            exportador.setChave(documento);
            exportador.limpaUltimoErro();
            lote.setDocumentoActual(documento);
            bool escrito = false;
            try {
                // A false return is a failure of this document only; a QrxError ends the whole
                // run.
                escrito = exportador.Gera_Ficheiro();
            } catch (const QrxError &e) {
                // The run ends here, leaving nothing of the batch's own file; the message says
                // which document it stopped at.
                throw QrxError(e.numero(), e.origem(),
                               e.descricao() % u" (" % documento.descricao() % u")");
            }
            // A written document waits in porColocar until a placed file names it; any files
            // placed by this call are recorded at once.
            if (escrito) {
                porColocar.append(documento);
                anotaColocados();
                continue;
            }
            // The failure carries the exporter's last error, or a generic text when that error is
            // empty.
            ++resultado.falhados;
            falhou(documento,
                   exportador.ultimoErro().isEmpty() ? QStringLiteral("houve erro")
                                                     : exportador.ultimoErro());
            // After a refused code-page check the loop stops at this failure; otherwise the clerk
            // is told and the next document follows.
            if (recusado)
                break;
            interaccao.mensagem(QStringLiteral("houve erro"), Interaccao::Icone::Nenhum,
                                tituloPrograma());
        }
        // Clears the current document, so files placed while the batch ends are tied to no single
        // document.
        lote.setDocumentoActual(std::nullopt);
        // After a refusal the batch is not ended, so its pending file is never put in place.
        if (!recusado) {
            exportador.limpaUltimoErro();
            // A batch file that could not be put in place holds none of the documents.
            if (!exportador.TerminaLote()) {
                // When the batch file cannot be put in place, every processed document counts as
                // failed and each waiting document gets the exporter's error. Documents already
                // recorded from earlier placed files stay recorded.
                resultado.falhados = resultado.documentos;
                const QString erro = exportador.ultimoErro();
                for (const ChaveDocumento &documento : std::as_const(porColocar))
                    falhou(documento, erro);
                porColocar.clear();
            }
        }
        // Records the files that TerminaLote put in place.
        anotaColocados();
        // Documents without lines to send are written into no file.
        for (const ChaveDocumento &documento : std::as_const(porColocar)) {
            execucao.documentos.append(documento);
            diario.documentoEscrito(documento);
        }
    } catch (const QrxError &erro) {
        inicia(QString());
        anotaColocados();
        falhou(std::nullopt, erro.textoCompleto());
        termina();
        throw;
    }
    termina();
    return resultado;
}

} // namespace qrx
