#pragma once

#include <Relogio.h>
#include <TiposExportacao.h>

#include <QString>
#include <QStringList>

#include <memory>

class QTextStream;

namespace qrx {

class Interaccao;
class TiposExportacao;
class CDataAccess;
struct OpcoesBatch;
struct OpcoesExportacaoDocumentos;
struct OpcoesDia;
struct OpcoesIntervalo;
struct OpcoesHistorico;
struct OpcoesEntrega;
struct OpcoesEnsaio;
struct ResultadoExportacao;
class DiarioExecucao;
class ExportadorLista;

// The headless front end: start-up without windows, then one command. Results go to the
// output stream; every text a window would show in a message box goes to the interaction
// (standard error in the program).
class ProgramaBatch {
public:
    enum Saida { Feito = 0, ErroReportado = 1, ErroArranque = 2 };

    // tipos: the export-type table with the exporters the program registered. `relogio` (not
    // owned) gives the runs their moment; the system's clock when none.
    ProgramaBatch(const TiposExportacao &tipos, QTextStream &saida, Interaccao &interaccao,
                  const Relogio *relogio = nullptr);
    ~ProgramaBatch();

    int executa(const QStringList &argumentos, const QString &pastaPrograma);

private:
    int comandoInfo(CDataAccess &bd, const QString &servidor);
    int comandoExportDocumentos(CDataAccess &bd, const OpcoesExportacaoDocumentos &opcoes);
    int comandoLista(CDataAccess &bd, const OpcoesDia &opcoes);
    int comandoExportDia(CDataAccess &bd, const OpcoesDia &opcoes);
    int comandoExportIntervalo(CDataAccess &bd, const OpcoesIntervalo &opcoes);
    int comandoHistorico(const OpcoesHistorico &opcoes);
    // deliver --run N: the run's failed delivery again, with its files as they were written.
    int comandoEntrega(const OpcoesEntrega &opcoes, const QString &configuracao);
    // The run's journal; nothing for a rehearsal.
    std::unique_ptr<DiarioExecucao> diario() const;
    // A rehearsal's files, printed or written into --dry-run-dir, and the characters the code
    // page cannot hold told as warnings (refused with --strict). The exit status.
    int mostraEnsaio(const ResultadoExportacao &resultado, int saida);
    // The list exporter of the installation's type, when the type takes the command; else
    // nothing, after saying so (also when the type's own settings are wrong).
    std::unique_ptr<ExportadorLista> exportadorLista(CDataAccess &bd, ComandoBatch comando);
    void reporta(const QString &texto);

    const TiposExportacao &m_tipos;
    QTextStream &m_saida;
    bool m_semEntrega = false;
    qint16 m_tipo = 0; // the installation's export type, read once
    Interaccao &m_interaccao;
    RelogioSistema m_relogioSistema;
    const Relogio &m_relogio;
    QString m_historico;
    std::unique_ptr<OpcoesEnsaio> m_ensaio;
};

} // namespace qrx
