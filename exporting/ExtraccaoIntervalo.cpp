/*
 * Runs a range extract. extrai checks the range, stores it and asks the ExportadorIntervalo for
 * the rows. exporta then writes one workbook through a writer callback into a LoteFicheiros batch,
 * confirms the batch and journals the result. The range stored by extrai goes into the next
 * exporta's journal start, so extrai is meant to come first; without it, exporta still runs and
 * journals no range. Failures are told through the interaction, and a rehearsal writes to
 * DiarioExecucao::nenhum() and keeps the bytes in the result.
 */
#include "ExtraccaoIntervalo.h"

#include "ExportadorIntervalo.h"
#include "FolhaCalculo.h"

#include <Interaccao.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <Relogio.h>
#include <SeccaoConfiguracao.h>

#include <LoteFicheiros.h>

#include <QDir>

namespace qrx {

ExtraccaoIntervalo::ExtraccaoIntervalo(CDataAccess &bd, ExportadorIntervalo &exportador,
                                       Interaccao &interaccao, const Relogio &relogio)
    : m_bd(bd), m_exportador(exportador), m_interaccao(interaccao), m_relogio(relogio)
{
}

QString ExtraccaoIntervalo::textoConcluida()
{
    return QStringLiteral("Exportação concluida !");
}

QString ExtraccaoIntervalo::textoSemLinhas(const QDate &primeiro, const QDate &ultimo)
{
    return QStringLiteral("Não há vendas a exportar de %1 a %2; nenhum ficheiro foi escrito.")
        .arg(primeiro.toString(Qt::ISODate), ultimo.toString(Qt::ISODate));
}

void ExtraccaoIntervalo::conta(const QString &texto)
{
    m_interaccao.mensagem(texto, Interaccao::Icone::Critico, tituloPrograma());
}

void ExtraccaoIntervalo::setDiario(DiarioExecucao *diario, DiarioExecucao::Inicio inicio)
{
    m_diario = diario;
    m_inicio = std::move(inicio);
}

std::optional<Recordset> ExtraccaoIntervalo::extrai(const QDate &primeiro, const QDate &ultimo)
{
    // The range is stored before the check, so even a refused range is what a later exporta sees.
    m_primeiro = primeiro;
    m_ultimo = ultimo;
    // An invalid date gets the same message as a reversed range.
    if (!primeiro.isValid() || !ultimo.isValid() || primeiro > ultimo) {
        conta(QStringLiteral("A data inicial (%1) não pode ser posterior à data final (%2).")
                  .arg(primeiro.toString(QStringLiteral("dd/MM/yyyy")),
                       ultimo.toString(QStringLiteral("dd/MM/yyyy"))));
        return std::nullopt;
    }
    try {
        return m_exportador.GetRs(m_bd, primeiro, ultimo);
    } catch (const QrxError &erro) {
        conta(erro.textoCompleto());
    }
    return std::nullopt;
}

std::optional<QString> ExtraccaoIntervalo::exporta(const EscritorFolha &escritor)
{
    // m_resultado is reset on each call, so resultado() describes only the last exporta.
    m_resultado = ResultadoExportacao();
    m_resultado.ensaio = m_ensaio;
    DiarioExecucao &diario = m_diario && !m_ensaio ? *m_diario : DiarioExecucao::nenhum();
    DiarioExecucao::Inicio inicio = m_inicio;
    inicio.ficheiroConfiguracao = m_exportador.ficheiroConfiguracao();
    // The range goes into the journal start only when extrai has stored a valid first day.
    if (m_primeiro.isValid()) {
        inicio.primeiroDia = m_primeiro;
        inicio.ultimoDia = m_ultimo;
    }
    inicio.momento = m_relogio.agora();
    LoteFicheiros lote(m_ensaio ? LoteFicheiros::Modo::Ensaio : LoteFicheiros::Modo::Colocar);
    try {
        inicio.pasta = PastaDestino(m_exportador.ficheiroConfiguracao());
        diario.inicia(inicio);
        const QString caminho =
            QDir(inicio.pasta).filePath(m_exportador.nomeFicheiro(inicio.momento));
        // The writer writes into the batch; nothing is put in place until confirma succeeds.
        escritor(caminho, lote, inicio.momento);
        if (!lote.confirma())
            throw QrxError(erros::FicheiroInacessivel, QStringLiteral("ExtraccaoIntervalo"),
                           lote.errorString());
        m_resultado.ficheiros.append(caminho);
        m_resultado.colocados = lote.colocados();
        // A rehearsal returns before the journal entries and the closing message.
        if (m_ensaio) {
            m_resultado.ensaiados = lote.retiraEnsaio();
            return caminho;
        }
        for (const FicheiroColocado &f : std::as_const(m_resultado.colocados))
            diario.ficheiroColocado(f);
        // fim is whatever a fresh ResultadoExportacao holds, because nothing on the success path
        // changes it.
        diario.termina(m_resultado.fim, m_relogio.agora());
        Mensagem(m_interaccao, textoConcluida(), 1);
        return caminho;
    } catch (const QrxError &erro) {
        lote.descarta();
        // A folder still empty here is taken to mean the start was never journalled, so it is
        // journalled now, before the failure.
        if (inicio.pasta.isEmpty())
            diario.inicia(inicio);
        m_resultado.fim = ResultadoExportacao::Fim::Interrompida;
        m_resultado.falhas.append({std::nullopt, erro.textoCompleto()});
        diario.falha(std::nullopt, erro.textoCompleto());
        diario.termina(m_resultado.fim, m_relogio.agora());
        conta(erro.textoCompleto());
    }
    return std::nullopt;
}

std::optional<QString> ExtraccaoIntervalo::exporta(const Recordset &extracto)
{
    // The default writer writes every row of the extract through FolhaCalculo, using the run's
    // batch and moment.
    return exporta(
        [&extracto](const QString &caminho, LoteFicheiros &lote, const QDateTime &momento) {
            FolhaCalculo::escreve(caminho, extracto, &lote, momento);
        });
}

} // namespace qrx
