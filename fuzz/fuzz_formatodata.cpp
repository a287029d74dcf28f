// The date pattern engine (formataData) and the plain date texts on patterns and moments from
// the input. Input: one byte choosing the regional settings, 4 bytes of day (0001-01-01 to
// 9999-12-31, what a database or a date field holds), 4 bytes of time of day, one byte for
// the kind (date and time, date, time, invalid), then the pattern in UTF-8.
//   - any pattern and moment give a text, in bounded time;
//   - a pattern without tokens, separators, quotes or escapes is written as it stands.
#include "ApoioFuzz.h"

#include "FormatoData.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

using namespace qrx;
using namespace qrx::fuzz;

namespace {

bool soLiteral(const QString &padrao)
{
    for (const QChar c : padrao) {
        if (QStringView(u"dmyhnswqcta/:\"\\").contains(c.toLower()))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    if (tamanho < 10)
        return 0;
    const QLocale &locale = locais().at(dados[0] % locais().size());
    quint32 dia = 0;
    quint32 milissegundos = 0;
    std::memcpy(&dia, dados + 1, sizeof dia);
    std::memcpy(&milissegundos, dados + 5, sizeof milissegundos);
    const qint64 primeiro = QDate(1, 1, 1).toJulianDay();
    const qint64 ultimo = QDate(9999, 12, 31).toJulianDay();
    const QDate data = QDate::fromJulianDay(primeiro + qint64(dia % quint32(ultimo - primeiro + 1)));
    const QTime hora = QTime::fromMSecsSinceStartOfDay(int(milissegundos % 86400000u));
    const QString padrao = QString::fromUtf8(bytes(dados + 10, tamanho - 10));

    QString texto;
    bool valido = true;
    switch (dados[9] % 4) {
    case 0:
        texto = formataData(QDateTime(data, hora, Qt::UTC), padrao, locale);
        textoData(QDateTime(data, hora, Qt::UTC), locale);
        break;
    case 1:
        texto = formataData(data, padrao, locale);
        textoData(data, locale);
        break;
    case 2:
        texto = formataData(hora, padrao, locale);
        textoHora(hora, locale);
        break;
    default:
        texto = formataData(QDateTime(), padrao, locale);
        QRX_FUZZ_VERIFICA(texto.isEmpty(), visivel(texto));
        valido = false;
        break;
    }
    if (valido && soLiteral(padrao))
        QRX_FUZZ_VERIFICA(texto == padrao, visivel(padrao) + u" -> " + visivel(texto));
    return 0;
}
