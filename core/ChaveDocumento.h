#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace qrx {

// The four values that identify an ERP document everywhere: type code (TPDOC; TPDOCUM in the
// lines, TIPODOC in CLDOCGC), number (NNUMDOC; NDOC in CLDOCGC), series and year.
struct ChaveDocumento {
    QString tipo;
    qint64 numero = 0;
    qint32 serie = 0;
    qint32 ano = 0;

    friend bool operator==(const ChaveDocumento &, const ChaveDocumento &) = default;

    // "T/S/N/Y", the document code as the carrier files and qrxedi-batch --doc write it.
    QString texto() const;
    // Reads "T/S/N/Y"; nothing when the text is not such a key.
    static std::optional<ChaveDocumento> deTexto(const QString &texto);

    // "documento FT n.º 12, série 1, ano 2024", the form messages name a document with.
    QString descricao() const;
};

inline size_t qHash(const ChaveDocumento &chave, size_t semente = 0)
{
    return qHashMulti(semente, chave.tipo, chave.numero, chave.serie, chave.ano);
}

} // namespace qrx
