/*
 * Builds header and parameter text for outgoing mail: RFC 2047 encoded words for headers, RFC 2231
 * percent-encoded parameters split into numbered pieces when long, a quoted fallback for older
 * readers, and base64 bodies cut into 76-character lines. Both splitters cut only at points that
 * keep units whole: whole UTF-8 characters or whole %XX triplets.
 */
#include "CodificacaoMime.h"

#include <QList>

#include <algorithm>

namespace qrx::mime {

namespace {

// Cuts UTF-8 text into pieces of at most maximo bytes without splitting a character.
QList<QByteArray> pedacosUtf8(const QByteArray &utf8, qsizetype maximo)
{
    QList<QByteArray> pedacos;
    qsizetype inicio = 0;
    while (inicio < utf8.size()) {
        qsizetype fim = std::min(inicio + maximo, utf8.size());
        // Steps back over continuation bytes (10xxxxxx) so the piece ends before a lead byte. With
        // maximo 45 and a two-byte character at bytes 44 and 45, fim moves from 45 to 44. Stopping
        // at inicio + 1 keeps every piece non-empty, so the loop always advances.
        while (fim < utf8.size() && fim > inicio + 1 && (uchar(utf8.at(fim)) & 0xC0) == 0x80)
            --fim;
        pedacos.append(utf8.mid(inicio, fim - inicio));
        inicio = fim;
    }
    return pedacos;
}

bool caracterAtributo(char c)
{
    // attribute-char of RFC 2231: token characters except "*", "'" and "%".
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArray("!#$&+-.^_`|~").contains(c);
}

} // namespace

bool soAsciiImprimivel(const QString &texto)
{
    for (QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

QByteArray palavrasCodificadas(const QString &texto)
{
    if (soAsciiImprimivel(texto))
        return texto.toLatin1();
    // 45 bytes give 60 base64 characters: with "=?UTF-8?B?" and "?=" a word of 72.
    QList<QByteArray> palavras;
    for (const QByteArray &pedaco : pedacosUtf8(texto.toUtf8(), 45))
        palavras.append("=?UTF-8?B?" + pedaco.toBase64() + "?=");
    return palavras.join("\r\n ");
}

QByteArray parametroEstendido(const QByteArray &nome, const QString &valor)
{
    QByteArray codificado;
    const QByteArray utf8 = valor.toUtf8();
    for (char c : utf8) {
        if (caracterAtributo(c))
            codificado += c;
        else
            codificado += '%' + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
    }
    const QByteArray prefixo = "UTF-8''";
    // The prefix is 7 bytes, so up to 53 encoded bytes still fit in one unsplit name*= parameter.
    if (prefixo.size() + codificado.size() <= 60)
        return ";\r\n " + nome + "*=" + prefixo + codificado;

    QByteArray resultado;
    qsizetype inicio = 0;
    for (int i = 0; inicio < codificado.size(); ++i) {
        qsizetype fim = std::min(inicio + 54, codificado.size());
        // Never split a %XX triplet.
        if (fim < codificado.size()) {
            const qsizetype percento = codificado.lastIndexOf('%', fim - 1);
            // lastIndexOf finds the last '%' before fim; when it starts less than 3 bytes before
            // fim, the cut moves to it. For example, fim 54 and a '%' at 52 give 55 > 54, so fim
            // becomes 52.
            if (percento >= inicio && percento + 3 > fim)
                fim = percento;
        }
        resultado += ";\r\n " + nome + '*' + QByteArray::number(i) + "*="
            + (i == 0 ? prefixo : QByteArray()) + codificado.mid(inicio, fim - inicio);
        inicio = fim;
    }
    return resultado;
}

QByteArray parametroCodificado(const QByteArray &nome, const QString &valor)
{
    if (soAsciiImprimivel(valor)) {
        QByteArray escapado = valor.toLatin1();
        // Backslashes are doubled before quotes are escaped; in the other order the backslashes
        // added for quotes would be doubled too.
        escapado.replace('\\', "\\\\").replace('"', "\\\"");
        return ";\r\n " + nome + "=\"" + escapado + '"';
    }
    return ";\r\n " + nome + "=\"" + palavrasCodificadas(valor) + '"';
}

QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray texto = dados.toBase64();
    QByteArray resultado;
    // Adds two bytes for each CRLF. For example, 100 bytes give 136 characters, written as lines
    // of 76 and 60.
    resultado.reserve(texto.size() + texto.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < texto.size(); i += 76)
        resultado += texto.mid(i, 76) + "\r\n";
    return resultado;
}

} // namespace qrx::mime
