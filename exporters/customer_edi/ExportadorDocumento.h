#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QString>

namespace qrx {

class CDataAccess;

// The key of an ERP document as the selection lists it, with its date.
struct ChaveDocumento {
    QString tipoDocumento;
    QString numero;
    QString serie;
    QString ano;
    QDate data;
};

// What the selection run needs of a customer EDI exporter: the document key, the output
// folder, an optional clean-up before the batch, one call that writes the document and one
// that ends the batch. Gera_Ficheiro returns false when the document could not be written (it
// has already told the person why); database errors are raised as QrxError.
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
    // The documents the run will hand over, in that order: the exporter may then read the
    // lines of several of them with one statement. Without it each document is read alone.
    virtual void AnunciaDocumentos(const QList<ChaveDocumento> &documentos) { Q_UNUSED(documentos); }
    virtual bool Gera_Ficheiro() = 0;
    // Puts what the batch wrote in place. A batch that is not ended (a run stopped by an error)
    // leaves nothing of its own behind. False, after telling the person, when that failed.
    virtual bool TerminaLote() { return true; }

protected:
    // Lets the window's events run while a long document is read: at most every few
    // milliseconds, since one yield per line would cost more than writing the line.
    void cedeEventos();

private:
    QElapsedTimer m_ultimaCedencia;
};

} // namespace qrx
