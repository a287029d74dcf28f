#pragma once

#include <Recordset.h>

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace qrx {

class CDataAccess;
class ExportadorIntervalo;
class Interaccao;
class Relogio;

// The run of a range extract: the rows of the range, then their workbook in the output folder
// (section Configuracao, key Directoria), put in place only when complete. What fails is told
// through the interaction; nothing is marked.
class ExtraccaoIntervalo {
public:
    ExtraccaoIntervalo(CDataAccess &bd, ExportadorIntervalo &exportador, Interaccao &interaccao,
                       const Relogio &relogio);

    // The extract; nothing after the failure was told. A first day after the last is refused.
    std::optional<Recordset> extrai(const QDate &primeiro, const QDate &ultimo);

    // Writes the workbook at this run's path through `escritor` (the window's grid writes what
    // it shows), then tells the person it is done. The path, or nothing after the failure was
    // told.
    std::optional<QString> exporta(const std::function<void(const QString &caminho)> &escritor);
    // Every row and field of the extract, under the field names.
    std::optional<QString> exporta(const Recordset &extracto);

    // "Exportação concluida !"
    static QString textoConcluida();
    // What the batch says of a range without rows.
    static QString textoSemLinhas(const QDate &primeiro, const QDate &ultimo);

private:
    void conta(const QString &texto);

    CDataAccess &m_bd;
    ExportadorIntervalo &m_exportador;
    Interaccao &m_interaccao;
    const Relogio &m_relogio;
};

} // namespace qrx
