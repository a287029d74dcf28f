#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace qrx {

// The classification columns of a document type (table TpDoc).
struct ColunasTpDoc {
    QVariant AREAG;
    QVariant TPOPER;
    QVariant ENTIDADE;
    QVariant NATCONTA;
    QVariant SINALCT;
};

// What a document type is in the invoice EDI file: the kind that starts the file name and the
// message function of the header.
struct ClasseDocumento {
    QString tipo;     // "INV", "NC", "DES" or "Erro"
    QString funcao;   // "380", "381", "351" or "0"

    bool operator==(const ClasseDocumento &) const = default;
};

// No row, or a row outside sales to customers, is "Erro" / "0"; a null never matches.
ClasseDocumento classificaDocumento(const std::optional<ColunasTpDoc> &tipo);

// A despatch type: the origin document of a line is then a delivery note.
bool eGuiaRemessa(const std::optional<ColunasTpDoc> &tipo);

} // namespace qrx
