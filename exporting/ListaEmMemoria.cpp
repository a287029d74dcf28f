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

void acrescentaLinha(Recordset &lista, const QVariantList &valores)
{
    lista.addNew();
    for (qsizetype c = 0; c < valores.size(); ++c)
        lista.setValue(int(c), valores.at(c));
    lista.update();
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
