#pragma once

#include <Recordset.h>

#include <QMetaType>
#include <QStringList>
#include <QVariantList>

#include <span>

namespace qrx {

// A field of a list an exporter builds in memory from what it read (the rows the window shows
// and the clerk corrects).
struct DefinicaoCampo {
    const char16_t *nome;
    QMetaType::Type tipo;
    int tamanho = 0;
};

// An open, empty list with these fields.
Recordset listaVazia(std::span<const DefinicaoCampo> campos);
// Adds a row with the values in field order.
void acrescentaLinha(Recordset &lista, std::span<const QVariant> valores);
void acrescentaLinha(Recordset &lista, const QVariantList &valores);
// The fields' names in order, for building lines that name every field they write.
QStringList nomesDosCampos(std::span<const DefinicaoCampo> campos);

} // namespace qrx
