#include "Windows1252.h"

#include <array>

namespace qrx {

namespace {

// Bytes 0x80-0x9F; the rest of the code page is Latin-1. The undefined bytes keep their C1
// control character so that they survive a round trip.
constexpr std::array<char16_t, 32> Tabela80a9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// The byte for one code point, or -1.
int byteDe(char32_t codigo)
{
    if (codigo < 0x80 || (codigo >= 0xA0 && codigo <= 0xFF))
        return int(codigo);
    for (std::size_t i = 0; i < Tabela80a9F.size(); ++i)
        if (Tabela80a9F[i] == codigo)
            return int(0x80 + i);
    return -1;
}

} // namespace

QByteArray codificaWindows1252(const QString &texto, qsizetype *substituidos)
{
    QByteArray bytes;
    const qsizetype trocas = acrescentaWindows1252(texto, bytes);
    if (substituidos)
        *substituidos = trocas;
    return bytes;
}

qsizetype acrescentaWindows1252(QStringView texto, QByteArray &destino)
{
    // Below U+0300 every text is already composed and every character is one byte: such text
    // (partner files are mostly that) is written straight, with no composed copy. The
    // character before the first one above may compose with what follows it.
    const char16_t *origem = texto.utf16();
    const qsizetype n = texto.size();
    const qsizetype inicio = destino.size();
    destino.resize(inicio + n);
    char *escrito = destino.data() + inicio;
    qsizetype trocas = 0;
    qsizetype simples = 0;
    for (; simples < n; ++simples) {
        const char16_t c = origem[simples];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            escrito[simples] = char(c);
            continue;
        }
        if (c >= 0x300)
            break;
        const int byte = byteDe(c);
        escrito[simples] = byte < 0 ? '?' : char(byte);
        trocas += byte < 0;
    }
    if (simples == n)
        return trocas;
    if (simples > 0) {
        --simples;
        trocas -= escrito[simples] == '?' && origem[simples] != u'?'; // counted again below
    }
    destino.resize(inicio + simples);

    const QString composto = texto.mid(simples).toString().normalized(QString::NormalizationForm_C);
    destino.reserve(destino.size() + composto.size());
    for (qsizetype i = 0; i < composto.size(); ++i) {
        char32_t codigo = composto[i].unicode();
        if (QChar::isHighSurrogate(codigo) && i + 1 < composto.size()
            && composto[i + 1].isLowSurrogate()) {
            codigo = QChar::surrogateToUcs4(composto[i], composto[i + 1]);
            ++i;
        }
        const int byte = byteDe(codigo);
        if (byte < 0) {
            destino += '?';
            ++trocas;
        } else {
            destino += char(byte);
        }
    }
    return trocas;
}

bool cabeEmWindows1252(char32_t caractere)
{
    return byteDe(caractere) >= 0;
}

QList<CaracterForaWindows1252> caracteresForaWindows1252(const QString &texto)
{
    // Composition only joins a character with the marks that follow it, so each such group is
    // composed alone: its position in the text given stays known.
    QList<CaracterForaWindows1252> fora;
    qsizetype coluna = 0;
    qsizetype i = 0;
    while (i < texto.size()) {
        qsizetype fim = i + 1;
        if (texto.at(i).isHighSurrogate() && fim < texto.size() && texto.at(fim).isLowSurrogate())
            ++fim;
        while (fim < texto.size() && texto.at(fim).combiningClass() != 0)
            ++fim;
        const QString grupo = texto.mid(i, fim - i).normalized(QString::NormalizationForm_C);
        for (qsizetype k = 0; k < grupo.size(); ++k) {
            char32_t codigo = grupo.at(k).unicode();
            if (grupo.at(k).isHighSurrogate() && k + 1 < grupo.size()
                && grupo.at(k + 1).isLowSurrogate()) {
                codigo = QChar::surrogateToUcs4(grupo.at(k), grupo.at(k + 1));
                ++k;
            }
            if (!cabeEmWindows1252(codigo))
                fora.append({i, coluna, codigo});
            ++coluna;
        }
        i = fim;
    }
    return fora;
}

QString descodificaWindows1252(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F)
            texto += QChar(Tabela80a9F[byte - 0x80]);
        else
            texto += QChar(char16_t(byte));
    }
    return texto;
}

bool eUtf8Valido(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        int seguintes = 0;
        char32_t codigo = 0;
        char32_t minimo = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            seguintes = 1;
            codigo = b0 & 0x1F;
            minimo = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            seguintes = 2;
            codigo = b0 & 0x0F;
            minimo = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            seguintes = 3;
            codigo = b0 & 0x07;
            minimo = 0x10000;
        } else {
            return false; // continuation byte, C0/C1 overlong lead, or beyond F4
        }
        for (int k = 1; k <= seguintes; ++k) {
            if (i + k >= n)
                return false;
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            codigo = (codigo << 6) | (b & 0x3F);
        }
        if (codigo < minimo || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
            return false;
        i += seguintes + 1;
    }
    return true;
}

} // namespace qrx
