#pragma once

#include <QString>

namespace qrx {

class CDataAccess;

// What the selection run needs of a customer EDI exporter: the document key, the output
// folder, an optional clean-up before the batch, and one call that writes the document.
// Gera_Ficheiro returns false when the document could not be written (it has already told the
// person why); database errors are raised as QrxError.
class ExportadorDocumento {
public:
    virtual ~ExportadorDocumento() = default;

    void setLigacaoDados(CDataAccess *bd) { LigacaoDados = bd; }

    CDataAccess *LigacaoDados = nullptr;
    QString Tipodoc;
    QString NumeroDocumento;
    QString Serie;
    QString Ano;
    QString Ficheiros_Destino;
    // The settings file the exporter reads (own EAN code, ...); empty means the program's.
    QString ficheiroConfiguracao;

    // Prepares the output before the first document of a batch; nothing for per-document files.
    virtual void LimpaFicheiro() {}
    virtual bool Gera_Ficheiro() = 0;
};

} // namespace qrx
