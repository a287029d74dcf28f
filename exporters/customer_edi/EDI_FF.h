#pragma once

#include "BlocoDocumentos.h"
#include "ConsultasEDI.h"
#include "ExportadorDocumento.h"

#include <QString>

#include <memory>
#include <optional>

namespace qrx {

class Dialecto;
class Interaccao;
class Relogio;

// The invoice EDI file: one fixed-width file per document (header C, a D per priced article
// line, an R per VAT bracket with a base), named by the document's kind and number. One object
// serves one batch and keeps the lookups it has read for the batch.
class EDI_FF : public ExportadorDocumento {
public:
    EDI_FF(Interaccao &interaccao, const Relogio &relogio);
    ~EDI_FF() override;

    // Writes the file of the document named by the key members; a document without priced
    // article lines writes nothing. False, after telling the person, when the file could not
    // be written; the older file of that name then stays as it was.
    bool Gera_Ficheiro() override;
    void AnunciaDocumentos(const QList<ChaveDocumento> &documentos) override;

    // "INV00000077.txt": the kind of the document type and the number in 8 digits.
    static QString NomeFicheiroDocumento(const QString &tipo, const QString &numero);
    // The lines of `documentos` documents of one type, series and year, with their measure
    // values; bound as TPDOC, SERIE, ANO and then each NNUMDOC; by document, then line.
    static QString SelectDocumento(const Dialecto &dialecto, int documentos = 1);

private:
    ConsultasEDI &consultas();
    const QString &eanEmpresa();
    void avisaFicheiro(const QString &erro);

    Interaccao &m_interaccao;
    const Relogio &m_relogio;
    std::unique_ptr<ConsultasEDI> m_consultas;
    CDataAccess *m_bdConsultas = nullptr;
    std::optional<QString> m_ean;
    BlocoDocumentos m_documentos;
    qint64 m_blocoConsultado = 0; // the block whose articles and customers were read
};

} // namespace qrx
