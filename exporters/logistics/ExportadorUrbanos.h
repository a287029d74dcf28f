#pragma once

#include <CDataAccess.h>
#include <ChaveDocumento.h>
#include <ExportadorLista.h>
#include <RegistoSeparado.h>
#include <SeccoesExportacao.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace qrx {

class Dialecto;
class FicheiroParceiro;
class Interaccao;

// What the Urbanos and TAS exports share (export types 3 and 5): the day's invoices, transport
// notes, cash sales and delivery notes sent through the operator, an invoice made from a
// delivery note left out (the delivery note is sent); documents already sent left out unless
// asked for; each chosen document read with its lines in one statement; one control line per
// document in "Control_<yyyymmddhhMMss>.csv"; the sent mark in the CLDOCGC free column of
// setting Urbanos / Campo Livre Nº. A document without article lines writes nothing and is not
// marked.
class ExportadorUrbanos : public ExportadorLista {
public:
    // The fields of the list, in order.
    enum Campo { Tipo, Numero, Codigo, Cliente, Total, Serie, Ano, NumeroCampos };

    // The field formats of the fixed-width records: text left-aligned; number with n integer
    // places (and decimals); number times 100 or 1000, whole; date "yyyymmdd".
    enum class Formato { A, N, N100, N1000, D };

    Recordset ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados) override;
    CamposLista campos() const override;
    QString colunaMarca() const override;
    QString origemMarca() const override;
    void verificaDefinicoes(CDataAccess &bd) override;
    void escreve(EscritaExportacao &escrita) override;
    TextoErro textoErro(const QrxError &erro, EtapaExportacao etapa) const override;

    // The free column of a "Campo Livre Nº" value: "CL" and the last two digits of n + 100
    // ("7" gives CL07); a value that is no number gives a name the mark check refuses.
    static QString ColunaMarca(const QString &campoLivre);
    // A field of exactly its width: A n, N n.d (width n + d + 1 with decimals), N100 n, N1000 n
    // (width n), D (width 8).
    static QString FormataCampo(const QVariant &valor, Formato formato, int n, int decimais = 0);
    // Control characters removed, ";" as ",".
    static QString LimpaTexto(const QString &texto);
    static QString NomeControlo(const QDateTime &momento);
    // The statement that reads the chosen documents with their lines.
    static Instrucao ConsultaDocumentos(const Dialecto &dialecto,
                                        const QList<ChaveDocumento> &documentos);

    // One chosen document as read: header and sold-to party, delivery address, article lines,
    // and the totals over those lines.
    struct Linha {
        QVariant numeroLinha, artigo, descricao, quantidade, valor, pesoUnitario, volumeUnitario,
            codigoBarras;
    };
    struct Morada {
        QVariant nome, rua, codigoPostal, localidade, descricaoPostal, pais, telefone, fax,
            telemovel;
    };
    struct Documento {
        ChaveDocumento chave;
        QVariant data, valorOriginal, terceiro, observacoes, contribuinte;
        Morada comprador; // sold-to: the document's name and address, the customer's phones
        Morada entrega;   // the delivery address the document names (all null when none)
        QVector<Linha> linhas;
        std::optional<double> pesoTotal, volumeTotal;
        double pacotes = 0;
        double valorMercadoria = 0;

        // "FT12": the first two letters of the type and the number.
        const QString &numeroGuia() const { return guia; }
        QString guia;
        // The delivery address when it has a street, else the sold-to party's.
        bool entregaNaMorada() const;
    };

protected:
    const DadosUrbanos &definicoes() const { return m_definicoes; }
    // Of the last run: whether any document was chosen.
    bool podeEnviar() const { return m_podeEnviar; }

    // The type's own files, made before the control file, and what each document and the end of
    // the run add to them. A document's records are built whole before any is written, so one
    // that cannot be built raises before the first line.
    virtual void abreFicheiros(EscritaExportacao &escrita) { Q_UNUSED(escrita); }
    virtual void escreveDocumento(EscritaExportacao &escrita, const Documento &documento)
    {
        Q_UNUSED(escrita);
        Q_UNUSED(documento);
    }
    virtual void fechaFicheiros(EscritaExportacao &escrita) { Q_UNUSED(escrita); }
    // The class the error boxes name ("cl_urbanos", "cl_TAS").
    virtual QString nomeClasse() const = 0;

private:
    // The control line; a chosen address without street or postal code is told as a warning.
    RegistoSeparado linhaControlo(const Documento &documento, Interaccao &interaccao) const;

    DadosUrbanos m_definicoes;
    bool m_lida = false;
    bool m_podeEnviar = false;
};

} // namespace qrx
