#pragma once

#include "ClasseDocumento.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace qrx {

class CDataAccess;

// The lookups of the invoice EDI file that cannot change during a batch, each read once per
// key and kept for the batch: articles, customers, VAT rates, payment terms, document types.
// A key without a row gives the lookup's "no row" value. Values are kept as the file writes them.
class ConsultasEDI {
public:
    struct Artigo {
        QString nome;
        QString ean;   // the first bar code beginning "560"; "" when none
    };
    struct Cliente {
        QString nome;
        QString codigoEdi;
        QString eanLocalEntrega;
        QString cl03;
    };

    explicit ConsultasEDI(CDataAccess &bd);

    // Read, in a few statements, the articles (customers) of the list not read yet.
    void carregaArtigos(const QStringList &codigos);
    void carregaClientes(const QStringList &codigos);
    const Artigo &artigo(const QString &codigo);

    const Cliente &cliente(const QVariant &codigo);
    QString condicaoPagamento(const QVariant &codigo);          // "0" without a row
    const std::array<QString, 4> &taxasIva(const QVariant &codigo);
    const std::optional<ColunasTpDoc> &tipoDocumento(const QVariant &codigo);

private:
    CDataAccess &m_bd;
    QHash<QString, Artigo> m_artigos;
    QHash<QString, Cliente> m_clientes;
    QHash<QString, QString> m_condicoes;
    QHash<QString, std::array<QString, 4>> m_taxas;
    QHash<QString, std::optional<ColunasTpDoc>> m_tipos;
    // What a null key gives: "=" never matches a null, so there is nothing to read.
    Cliente m_clienteNulo;
    std::array<QString, 4> m_taxasNulas;
    std::optional<ColunasTpDoc> m_tipoNulo;
};

} // namespace qrx
