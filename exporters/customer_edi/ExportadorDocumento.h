#pragma once

#include <ChaveDocumento.h>
#include <LoteFicheiros.h>

#include <QList>
#include <QString>

#include <memory>

namespace qrx {

class CDataAccess;

// What the selection run needs of a customer EDI exporter: the connection, the settings file,
// the output folder and the document key, an optional clean-up before the batch, one call that
// writes the document and one that ends the batch. Gera_Ficheiro returns false when the
// document could not be written (it has already told the person why); database errors are
// raised as QrxError.
class ExportadorDocumento {
public:
    virtual ~ExportadorDocumento() = default;

    void setLigacaoDados(CDataAccess *bd) { m_ligacaoDados = bd; }
    // The settings file the exporter reads (own EAN code, ...); empty means the program's.
    void setFicheiroConfiguracao(const QString &ficheiro) { m_ficheiroConfiguracao = ficheiro; }
    void setFicheiros_Destino(const QString &pasta) { m_ficheirosDestino = pasta; }
    // The document Gera_Ficheiro writes.
    void setChave(const ChaveDocumento &chave) { m_chave = chave; }
    // The batch the files go into, which the run watches (a rehearsal's keeps them in memory).
    // Not owned; without one the exporter keeps a batch of its own.
    void setLote(LoteFicheiros *lote) { m_lote = lote; }

    CDataAccess *LigacaoDados() const { return m_ligacaoDados; }
    const QString &ficheiroConfiguracao() const { return m_ficheiroConfiguracao; }
    const QString &Ficheiros_Destino() const { return m_ficheirosDestino; }
    const ChaveDocumento &chave() const { return m_chave; }
    LoteFicheiros &lote()
    {
        if (m_lote)
            return *m_lote;
        if (!m_loteProprio)
            m_loteProprio = std::make_unique<LoteFicheiros>();
        return *m_loteProprio;
    }
    // What the exporter last told the person went wrong; "" when nothing did.
    const QString &ultimoErro() const { return m_ultimoErro; }
    void limpaUltimoErro() { m_ultimoErro.clear(); }

    // Prepares the output before the first document of a batch; nothing for per-document files.
    virtual void LimpaFicheiro() {}
    // The documents the run will hand over, in that order: the exporter may then read the
    // lines of several of them with one statement. Without it each document is read alone.
    virtual void AnunciaDocumentos(const QList<ChaveDocumento> &documentos) { Q_UNUSED(documentos); }
    virtual bool Gera_Ficheiro() = 0;
    // Puts what the batch wrote in place. A batch that is not ended (a run stopped by an error)
    // leaves nothing behind that it had not put in place yet. False, after telling the person,
    // when that failed.
    virtual bool TerminaLote() { return true; }

protected:
    void setUltimoErro(const QString &texto) { m_ultimoErro = texto; }

private:
    CDataAccess *m_ligacaoDados = nullptr;
    QString m_ficheiroConfiguracao;
    QString m_ficheirosDestino;
    ChaveDocumento m_chave;
    LoteFicheiros *m_lote = nullptr;
    std::unique_ptr<LoteFicheiros> m_loteProprio;
    QString m_ultimoErro;
};

} // namespace qrx
