/*
 * Turns a document key into its slash-separated code and back, and into the Portuguese phrase that
 * messages use. The parts go in type, series, number, year order, so the series comes before the
 * number even though the struct declares the number first.
 */
#include "ChaveDocumento.h"

#include <QStringBuilder>
#include <QStringList>

namespace qrx {

QString ChaveDocumento::texto() const
{
    return tipo % u'/' % QString::number(serie) % u'/' % QString::number(numero) % u'/'
        % QString::number(ano);
}

std::optional<ChaveDocumento> ChaveDocumento::deTexto(const QString &texto)
{
    const QStringList partes = texto.split(u'/');
    if (partes.size() != 4)
        return std::nullopt;
    ChaveDocumento chave;
    // Each part is trimmed before it is read, so "FT / 1 / 12 / 2024" gives the same key as
    // "FT/1/12/2024". A key is refused when the type is empty or any number fails to parse.
    chave.tipo = partes.at(0).trimmed();
    bool serieOk = false;
    bool numeroOk = false;
    bool anoOk = false;
    chave.serie = partes.at(1).trimmed().toInt(&serieOk);
    chave.numero = partes.at(2).trimmed().toLongLong(&numeroOk);
    chave.ano = partes.at(3).trimmed().toInt(&anoOk);
    if (chave.tipo.isEmpty() || !serieOk || !numeroOk || !anoOk)
        return std::nullopt;
    return chave;
}

QString ChaveDocumento::descricao() const
{
    return u"documento " % tipo % u" n.º " % QString::number(numero) % u", série "
        % QString::number(serie) % u", ano " % QString::number(ano);
}

} // namespace qrx
