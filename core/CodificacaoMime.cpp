/*
 * Builds the pieces of a MIME message: header values, display names and file-name parameters,
 * base64 bodies, and text with canonical line ends. Header text stays plain when it is short
 * printable ASCII. Otherwise it becomes UTF-8 encoded-words, one per folded line, built from
 * pedacosUtf8 so that no character is split across words. File names use RFC 2231
 * percent-encoding, split into numbered sections, or encoded-words for older readers. cabeEm7bit
 * checks text that textoCanonico produced before it is sent as 7bit.
 */
#include "CodificacaoMime.h"

#include <QByteArrayList>
#include <QStringView>

namespace qrx::mime {

namespace {

// Lines that hold encoded-words are at most 76 characters.
constexpr qsizetype LinhaMaxima = 76;
// "=?UTF-8?B?" and "?=" around the base64.
constexpr qsizetype MolduraPalavra = 12;
// Sections of an RFC 2231 value, short enough that " filename*0*=UTF-8''" + section + ";"
// stays within a line.
constexpr qsizetype CaracteresPorSeccao = 54;

// Tab and every non-ASCII character count as not printable and force encoding. Empty text counts
// as printable.
bool asciiImprimivel(QStringView texto)
{
    for (QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Splits the text into UTF-8 chunks that never cut a character in two.
QByteArrayList pedacosUtf8(const QString &texto, qsizetype maximo)
{
    QByteArrayList pedacos;
    QByteArray atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A high surrogate and the unit after it form one character. A lone surrogate at the end
        // is taken by itself.
        qsizetype comprimento = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray caracter = texto.mid(i, comprimento).toUtf8();
        i += comprimento - 1;
        // A chunk is closed only when it is not empty, so a character longer than maximo still
        // goes out as a chunk of its own.
        if (atual.size() + caracter.size() > maximo && !atual.isEmpty()) {
            pedacos.append(atual);
            atual.clear();
        }
        atual += caracter;
    }
    if (!atual.isEmpty())
        pedacos.append(atual);
    return pedacos;
}

bool reservadoEmFrase(QChar c)
{
    // These are the specials that a phrase may not hold as bare atoms; a name with any of them has
    // to be quoted.
    return QStringView(u"()<>[]:;@\\,.\"").contains(c);
}

// Characters of an RFC 2231 value that travel as they stand (attribute-char).
bool caracterDeAtributo(char c)
{
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return QByteArrayView("!#$&+-.^_`|~").contains(c);
}

QByteArrayList listaPalavrasCodificadas(const QString &texto, qsizetype comprimentoMaximo)
{
    // For example, with comprimentoMaximo 75 there are (75 - 12) / 4 * 4 = 60 base64 characters,
    // which carry 45 octets per word. With 70 there are 56 characters and 42 octets. The floor of
    // 3 octets keeps chunks non-empty when the limit is very small.
    const qsizetype base64 = (qMin<qsizetype>(comprimentoMaximo, 75) - MolduraPalavra) / 4 * 4;
    const qsizetype octetos = qMax<qsizetype>(base64 / 4 * 3, 3);
    QByteArrayList palavras;
    for (const QByteArray &pedaco : pedacosUtf8(texto, octetos))
        palavras.append("=?UTF-8?B?" + pedaco.toBase64() + "?=");
    return palavras;
}

} // namespace

QByteArray palavrasCodificadas(const QString &texto, qsizetype comprimentoMaximo)
{
    // CR LF and a space put each word on a continuation line. Readers drop that whitespace between
    // adjacent encoded-words.
    return listaPalavrasCodificadas(texto, comprimentoMaximo).join("\r\n ");
}

QByteArray textoCabecalho(const QString &texto, qsizetype usado)
{
    // An ASCII text that happens to look like an encoded-word is encoded as well, so that
    // readers do not decode it.
    if (asciiImprimivel(texto) && !texto.contains(u"=?") && texto.size() <= 900)
        return texto.toLatin1();
    return palavrasCodificadas(texto, LinhaMaxima - usado);
}

QByteArrayList nomeEndereco(const QString &nome)
{
    if (!asciiImprimivel(nome) || nome.contains(u"=?"))
        return listaPalavrasCodificadas(nome, LinhaMaxima - 6);
    bool precisaAspas = false;
    for (QChar c : nome)
        precisaAspas = precisaAspas || reservadoEmFrase(c);
    if (!precisaAspas) {
        // Atoms, so that a long name can be folded between them.
        QByteArrayList atomos = nome.toLatin1().split(' ');
        atomos.removeAll(QByteArray());
        return atomos;
    }
    QByteArray citado = "\"";
    for (QChar c : nome) {
        if (c == u'"' || c == u'\\')
            citado += '\\';
        // The name is printable ASCII at this point, so each character fits in one byte.
        citado += char(c.unicode());
    }
    return {citado + '"'};
}

QByteArray parametroNome(const QByteArray &parametro, const QString &nome)
{
    if (asciiImprimivel(nome) && !nome.contains(u'"') && !nome.contains(u'\\')
        && nome.size() <= CaracteresPorSeccao)
        return parametro + "=\"" + nome.toLatin1() + '"';

    // Percent-encoded UTF-8, cut into sections between whole characters, since some readers
    // decode each section on its own.
    QByteArrayList seccoes;
    QByteArray atual;
    // With maximo 1, every chunk is exactly one whole character, for example "é" becomes the two
    // octets written "%C3%A9". A section therefore never ends inside a character.
    for (const QByteArray &caracter : pedacosUtf8(nome, 1)) {
        QByteArray pedaco;
        for (char octeto : caracter) {
            pedaco += caracterDeAtributo(octeto)
                ? QByteArray(1, octeto)
                : '%' + QByteArray::number(uchar(octeto), 16).rightJustified(2, '0').toUpper();
        }
        if (atual.size() + pedaco.size() > CaracteresPorSeccao && !atual.isEmpty()) {
            seccoes.append(atual);
            atual.clear();
        }
        atual += pedaco;
    }
    // This guarantees at least one section.
    if (!atual.isEmpty() || seccoes.isEmpty())
        seccoes.append(atual);

    if (seccoes.size() == 1)
        return parametro + "*=UTF-8''" + seccoes.first();
    QByteArrayList partes;
    for (qsizetype i = 0; i < seccoes.size(); ++i) {
        // Only section 0 carries the charset prefix, as RFC 2231 requires. The result reads
        // "filename*0*=UTF-8''…;" then "filename*1*=…" on the next line.
        partes.append(parametro + '*' + QByteArray::number(i) + "*="
                      + (i == 0 ? QByteArray("UTF-8''") : QByteArray()) + seccoes.at(i));
    }
    return partes.join(";\r\n ");
}

QByteArray parametroNomeAntigo(const QString &nome)
{
    if (asciiImprimivel(nome) && !nome.contains(u'"') && !nome.contains(u'\\')
        && !nome.contains(u"=?") && nome.size() <= CaracteresPorSeccao)
        return "name=\"" + nome.toLatin1() + '"';
    // ' name="' before the first word and '"' after the last.
    return "name=\"" + palavrasCodificadas(nome, LinhaMaxima - 8) + '"';
}

QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray codificado = dados.toBase64();
    QByteArray linhas;
    // The reservation covers the base64 plus two bytes of CR LF for every full line, and one more
    // for the last line.
    linhas.reserve(codificado.size() + codificado.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < codificado.size(); i += 76)
        linhas += codificado.mid(i, 76) + "\r\n";
    return linhas;
}

QByteArray textoCanonico(const QString &texto)
{
    QString normalizado = texto;
    // CR LF is turned into LF first, so the lone-CR step cannot double it. For example "a\r\nb\rc"
    // becomes "a\nb\nc" and then "a\r\nb\r\nc".
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalizado.replace(u'\r', u'\n');
    normalizado.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return normalizado.toUtf8();
}

bool cabeEm7bit(const QByteArray &textoCrLf)
{
    qsizetype comprimentoLinha = 0;
    for (qsizetype i = 0; i < textoCrLf.size(); ++i) {
        const uchar c = uchar(textoCrLf.at(i));
        if (c == '\r') {
            // A CR must be followed by LF; a CR at the end or before any other byte fails.
            if (i + 1 >= textoCrLf.size() || textoCrLf.at(i + 1) != '\n')
                return false;
            ++i;
            comprimentoLinha = 0;
            continue;
        }
        // A bare LF, a NUL, an 8-bit byte, or a 999th octet on one line fails. CR LF does not
        // count toward the length, and empty input passes.
        if (c == 0 || c == '\n' || c > 0x7f || ++comprimentoLinha > 998)
            return false;
    }
    return true;
}

} // namespace qrx::mime
