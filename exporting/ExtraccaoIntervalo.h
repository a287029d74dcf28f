#pragma once

#include "DiarioExecucao.h"
#include "ResultadoExportacao.h"

#include <Recordset.h>

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace qrx {

class CDataAccess;
class ExportadorIntervalo;
class Interaccao;
class LoteFicheiros;
class Relogio;

// The run of a range extract: the rows of the range, then their workbook in the output folder
// (section Configuracao, key Directoria), put in place only when complete. What fails is told
// through the interaction and the run's journal; nothing is marked. A rehearsal keeps the
// workbook in memory (resultado().ensaiados) and journals nothing.
class ExtraccaoIntervalo {
public:
    ExtraccaoIntervalo(CDataAccess &bd, ExportadorIntervalo &exportador, Interaccao &interaccao,
                       const Relogio &relogio);

    // The run's journal (not owned) and what it is told at the start; the run adds the
    // settings file, the output folder, the range and the moment.
    void setDiario(DiarioExecucao *diario, DiarioExecucao::Inicio inicio);
    void setEnsaio(bool ensaio) { m_ensaio = ensaio; }
    // What the last exporta() did.
    const ResultadoExportacao &resultado() const { return m_resultado; }

    // The extract; nothing after the failure was told. A first day after the last is refused.
    std::optional<Recordset> extrai(const QDate &primeiro, const QDate &ultimo);

    // Writes the workbook at this run's path through `escritor` (the window's grid writes what
    // it shows) into the run's batch, as made at the run's moment, then tells the person it is
    // done. The path, or nothing after the failure was told.
    using EscritorFolha =
        std::function<void(const QString &caminho, LoteFicheiros &lote, const QDateTime &momento)>;
    std::optional<QString> exporta(const EscritorFolha &escritor);
    // Every row and field of the extract, under the field names.
    std::optional<QString> exporta(const Recordset &extracto);

    // "Exportação concluida !"
    static QString textoConcluida();
    // What the batch says of a range without rows.
    static QString textoSemLinhas(const QDate &primeiro, const QDate &ultimo);

private:
    void conta(const QString &texto);

    QDate m_primeiro;
    QDate m_ultimo;
    DiarioExecucao *m_diario = nullptr;
    DiarioExecucao::Inicio m_inicio;
    bool m_ensaio = false;
    ResultadoExportacao m_resultado;
    CDataAccess &m_bd;
    ExportadorIntervalo &m_exportador;
    Interaccao &m_interaccao;
    const Relogio &m_relogio;
};

} // namespace qrx
