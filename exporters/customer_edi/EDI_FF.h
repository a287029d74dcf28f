#pragma once

#include "BlocoDocumentos.h"
#include "ConsultasEDI.h"
#include "ExportadorDocumento.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace qrx {

class Dialecto;
class Interaccao;
class LoteFicheiros;
class Relogio;

// The invoice EDI file: one fixed-width file per document (header C, a D per priced article
// line, an R per VAT bracket with a base), named by the document's kind and number. One object
// serves one batch and keeps the lookups it has read for the batch. The batch's files are
// written under temporary names and put in place together by TerminaLote, made durable in one
// step: a run stopped by an error leaves none of them.
class EDI_FF : public ExportadorDocumento {
public:
    EDI_FF(Interaccao &interaccao, const Relogio &relogio);
    ~EDI_FF() override;

    // Drops what a batch started before and never ended had written.
    void LimpaFicheiro() override;
    // Writes the file of the document named by the key members into the batch; a document
    // without priced article lines writes nothing. False, after telling the person, when the
    // file could not be opened, or when another document of the batch already has its name
    // (both are named; the first one's file stays). A file that can no longer be written (a
    // full disk) raises QrxError: the batch is dropped, nothing of it will be put in place.
    bool Gera_Ficheiro() override;
    void AnunciaDocumentos(const QList<ChaveDocumento> &documentos) override;
    // Puts every file of the batch in place; false, after telling the person which file could
    // not be and why, when that failed: then none of them is, and the older files stay.
    bool TerminaLote() override;

    // "INV00000077.txt": the kind of the document type and the number in 8 digits.
    static QString NomeFicheiroDocumento(const QString &tipo, const QString &numero);
    // The priced article lines of the documents of one type, series and year numbered from
    // one number to another, with their measure values; bound as TPDOC, SERIE twice, ANO twice
    // (see BlocoDocumentos::Consulta), first and last NNUMDOC; by document, then line.
    static QString SelectDocumento(const Dialecto &dialecto);
    // The headers of those documents (not cancelled), with the classification of their type
    // (TpDoc, null without a row) and their extra field CL01; bound alike, by document.
    static QString SelectCabecalhos(const Dialecto &dialecto);

private:
    ConsultasEDI &consultas();
    const QString &eanEmpresa();
    void avisaFicheiro(const QString &erro);
    void mostraErro(const QString &textoErro, const QString &funcao) const;

    Interaccao &m_interaccao;
    const Relogio &m_relogio;
    std::unique_ptr<ConsultasEDI> m_consultas;
    CDataAccess *m_bdConsultas = nullptr;
    std::optional<QString> m_ean;
    BlocoDocumentos m_documentos;
    qint64 m_blocoConsultado = 0; // the block whose articles and customers were read
    std::unique_ptr<LoteFicheiros> m_lote;
    QHash<qsizetype, ChaveDocumento> m_documentosDoLote; // by position in the batch
};

} // namespace qrx
