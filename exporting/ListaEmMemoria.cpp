/*
 * Builds in-memory Recordset lists from a table of field definitions. listaVazia appends each
 * field and opens the list; acrescentaLinha then adds rows whose values are set by position, so
 * the values must follow the definitions' order.
 */
#include "ListaEmMemoria.h"

namespace qrx {

Recordset listaVazia(std::span<const DefinicaoCampo> campos)
{
    Recordset lista;
    for (const DefinicaoCampo &campo : campos)
        lista.appendField(QString::fromUtf16(campo.nome), campo.tipo, campo.tamanho);
    lista.open();
    return lista;
}

void acrescentaLinha(Recordset &lista, std::span<const QVariant> valores)
{
    lista.addNew();
    // Only as many fields as values are set here; any fields beyond them are left as addNew made
    // them.
    for (std::size_t c = 0; c < valores.size(); ++c)
        lista.setValue(int(c), valores[c]);
    lista.update();
}

void acrescentaLinha(Recordset &lista, const QVariantList &valores)
{
    acrescentaLinha(lista,
                    std::span<const QVariant>(valores.constData(), std::size_t(valores.size())));
}

QStringList nomesDosCampos(std::span<const DefinicaoCampo> campos)
{
    QStringList nomes;
    nomes.reserve(qsizetype(campos.size()));
    for (const DefinicaoCampo &campo : campos)
        nomes.append(QString::fromUtf16(campo.nome));
    return nomes;
}

} // namespace qrx
