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
// step: a run stopped by an error leaves none of them. A run of more than FicheirosPorLote
// files puts them in place that many at a time, as it goes.
class EDI_FF : public ExportadorDocumento {
public:
    static constexpr int FicheirosPorLote = 2000;

    EDI_FF(Interaccao &interaccao, const Relogio &relogio);
    ~EDI_FF() override;

    void setFicheirosPorLote(int ficheiros) { m_ficheirosPorLote = qMax(1, ficheiros); }

    // Drops what a batch started before and never ended had written.
    void LimpaFicheiro() override;
    // Writes the file of the document named by the key members into the batch; a document
    // without priced article lines writes nothing. False, after telling the person, when the
    // file could not be opened, or when another document of the run already has its name
    // (both are named; the first one's file stays). A file that can no longer be written (a
    // full disk), or a group of files that cannot be put in place, raises QrxError: what the
    // batch holds is dropped.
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
    void mostraErro(const QString &textoErro, const QString &funcao);
    // Puts the batch's files in place; false with the reason when that failed (then none is).
    bool poeNoLugar(QString &erro);

    Interaccao &m_interaccao;
    const Relogio &m_relogio;
    std::unique_ptr<ConsultasEDI> m_consultas;
    CDataAccess *m_bdConsultas = nullptr;
    std::optional<QString> m_ean;
    BlocoDocumentos m_documentos;
    qint64 m_blocoConsultado = 0; // the block whose articles and customers were read
    int m_noLote = 0;             // files in the batch not yet in place
    int m_ficheirosPorLote = FicheirosPorLote;
    // Every file of the run by folder, then kind and number (all a name says), with the type,
    // series and year of its document in m_gruposEscritos: a few bytes a file.
    QHash<QString, QHash<quint64, qint32>> m_escritos;
    QList<ChaveDocumento> m_gruposEscritos;
};

} // namespace qrx
