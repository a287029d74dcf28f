#pragma once

#include "BlocoDocumentos.h"
#include "ExportadorDocumento.h"

#include <QString>

#include <memory>

namespace qrx {

class FicheiroParceiro;
class Interaccao;
struct VarianteRorovuzo;

// The parts-invoice file "VAVEVOZERUDOR.TXT": one file per batch, each document appended as
// its header and one detail per priced line. A document goes into the file whole or not at all;
// the batch's file is put in place by TerminaLote, so a run stopped by an error leaves none.
class Edi_Rorovuzo : public ExportadorDocumento {
public:
    ~Edi_Rorovuzo() override;

    static QString FicheiroSaida() { return QStringLiteral("VAVEVOZERUDOR.TXT"); }

    // Deletes the previous batch's file. Should that fail, the batch's file replaces it
    // instead of being appended to it.
    void LimpaFicheiro() override;
    void AnunciaDocumentos(const QList<ChaveDocumento> &documentos) override;
    // A file that cannot be written any more (disk full, ...) raises QrxError: nothing further
    // of the batch could reach it.
    bool Gera_Ficheiro() override;
    bool TerminaLote() override;

    QString caminhoFicheiro() const;
    const VarianteRorovuzo &variante() const { return m_variante; }

protected:
    Edi_Rorovuzo(const VarianteRorovuzo &variante, Interaccao &interaccao);

private:
    void mostraErro(const QString &textoErro, const QString &funcao);
    bool AbreFicheiroDestino();

    const VarianteRorovuzo &m_variante;
    Interaccao &m_interaccao;
    BlocoDocumentos m_documentos;
    bool m_substituiFicheiro = false;
    // Open from the first document written to the end of the batch: appending document by
    // document to a file put in place each time would copy the whole file per document.
    std::unique_ptr<FicheiroParceiro> m_ficheiro;
};

class Edi_RorovuzoVaziveru : public Edi_Rorovuzo {
public:
    explicit Edi_RorovuzoVaziveru(Interaccao &interaccao);
};

// The shop variant: unit prices, returned lines, supplier code 114581.
class Edi_RorovuzoLoja : public Edi_Rorovuzo {
public:
    explicit Edi_RorovuzoLoja(Interaccao &interaccao);
};

} // namespace qrx
