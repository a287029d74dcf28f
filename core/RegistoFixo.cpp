/*
 * Builds fixed-width text records. The free functions compose a value, then pad or cut it to a
 * width. RegistoFixo starts as a line of spaces and overwrites a run of its columns with such a
 * value, remembering where each named field lies. Every call that writes, declares or reads
 * columns goes through validaCampo first, so a field outside the record throws instead of growing
 * the text. escreve copies characters in place when all are below U+0300; otherwise it replaces
 * the columns with the result of ajusta. Both paths register the field through declara.
 */
#include "RegistoFixo.h"

#include "QrxError.h"

#include <algorithm>

namespace qrx {

QString textoParaCampo(const QString &texto)
{
    // Below U+0300 nothing composes and nothing is a surrogate: most fields are plain text.
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x300; }))
        return texto;
    // Composition can shorten the text: 'e' followed by U+0301 becomes the single é.
    QString composto = texto.normalized(QString::NormalizationForm_C);
    // Read through at(): the non-const operator[] would check for sharing at every character.
    for (qsizetype i = 0; i < composto.size(); ++i) {
        if (composto.at(i).isSurrogate()) {
            const bool par = composto.at(i).isHighSurrogate() && i + 1 < composto.size()
                && composto.at(i + 1).isLowSurrogate();
            // A valid pair shrinks to one '?', and so does a lone surrogate. The loop's ++i then
            // lands on the character after what was replaced.
            composto.replace(i, par ? 2 : 1, QLatin1Char('?'));
        }
    }
    return composto;
}

QString ajusta(const QString &texto, int largura, Alinhamento alinhamento, QChar enchimento,
               Corte corte)
{
    // Zero or negative width yields an empty string, not padding.
    if (largura <= 0)
        return QString();
    const QString valor = textoParaCampo(texto);
    // The cut counts characters after textoParaCampo. With width 3, "12345" right-aligned under
    // PeloAlinhamento keeps "345"; left-aligned it keeps "123".
    if (valor.size() > largura) {
        const bool mantemFim = corte == Corte::MantemFim
            || (corte == Corte::PeloAlinhamento && alinhamento == Alinhamento::Direita);
        return mantemFim ? valor.right(largura) : valor.left(largura);
    }
    // "ab" at width 5, right-aligned with '0', becomes "000ab".
    const QString enche(largura - valor.size(), enchimento);
    return alinhamento == Alinhamento::Direita ? enche + valor : valor + enche;
}

QString ajustaEsquerda(const QString &texto, int largura, QChar enchimento)
{
    return ajusta(texto, largura, Alinhamento::Esquerda, enchimento);
}

QString ajustaDireita(const QString &texto, int largura, QChar enchimento)
{
    return ajusta(texto, largura, Alinhamento::Direita, enchimento);
}

QString preencheZeros(const QString &texto, int largura)
{
    return ajusta(texto, largura, Alinhamento::Direita, QLatin1Char('0'));
}

QString direita(const QString &texto, int n)
{
    // Guards a negative n. A count beyond the size returns the whole text.
    return n <= 0 ? QString() : texto.right(n);
}

QString esquerda(const QString &texto, int n)
{
    return n <= 0 ? QString() : texto.left(n);
}

RegistoFixo::RegistoFixo(int comprimento)
{
    if (comprimento < 0)
        throw QrxError(erros::ArgumentoInvalido, QStringLiteral("RegistoFixo"),
                       QStringLiteral("Comprimento de registo inválido: %1").arg(comprimento));
    m_texto = QString(comprimento, QLatin1Char(' '));
}

void RegistoFixo::validaCampo(int coluna, int largura, const char *operacao) const
{
    // The sum is taken in 64 bits so a huge largura cannot overflow int. In a record of 10, column
    // 8 with width 3 ends at 10 and passes; width 4 ends at 11 and throws. A zero-width field at
    // column 11 also passes.
    const qint64 ultima = qint64(coluna) + largura - 1;
    if (coluna < 1 || largura < 0 || ultima > comprimento())
        throw QrxError(erros::ArgumentoInvalido, QStringLiteral("RegistoFixo::%1").arg(QLatin1String(operacao)),
                       QStringLiteral("Campo fora do registo: coluna %1, largura %2, registo de %3 caracteres")
                           .arg(coluna)
                           .arg(largura)
                           .arg(comprimento()));
}

void RegistoFixo::escreve(const QString &nome, int coluna, int largura, const QString &texto,
                          Alinhamento alinhamento, QChar enchimento, Corte corte)
{
    // Validation comes before any change, so a throw leaves both the text and the field list as
    // they were.
    validaCampo(coluna, largura, "escreve");
    // Below U+0300 a text is already composed and each character counts one (see
    // textoParaCampo): it goes straight into its columns, with no padded copy on the way.
    const char16_t *origem = QStringView(texto).utf16();
    const qsizetype tamanho = texto.size();
    if (!std::all_of(origem, origem + tamanho, [](char16_t c) { return c < 0x300; })) {
        // For largura > 0 ajusta returns exactly largura characters, so the record keeps its
        // length. For 0 it returns an empty string, and nothing is replaced.
        m_texto.replace(coluna - 1, largura,
                        ajusta(texto, largura, alinhamento, enchimento, corte));
        declara(nome, coluna, largura);
        return;
    }
    declara(nome, coluna, largura);
    // A zero-width field is still declared, but nothing is written.
    if (largura == 0)
        return;
    const bool direita = alinhamento == Alinhamento::Direita;
    const bool mantemFim =
        corte == Corte::MantemFim || (corte == Corte::PeloAlinhamento && direita);
    const qsizetype usados = qMin<qsizetype>(tamanho, largura);
    const qsizetype deOrigem = tamanho > largura && mantemFim ? tamanho - largura : 0;
    // data() detaches a shared buffer, so a QString copied earlier from texto() keeps its old
    // contents.
    QChar *campo = m_texto.data() + (coluna - 1);
    QChar *valor = direita ? campo + (largura - usados) : campo;
    // Column 3, width 5, "42" right-aligned with '0': usados is 2, valor starts at campo + 3, and
    // the fill covers the first three columns, giving "00042". For "1234567" with MantemFim,
    // deOrigem is 2 and "34567" is copied.
    std::fill(direita ? campo : campo + usados, direita ? valor : campo + largura, enchimento);
    std::copy(origem + deOrigem, origem + deOrigem + usados, reinterpret_cast<char16_t *>(valor));
}

void RegistoFixo::declara(const QString &nome, int coluna, int largura)
{
    // declara is public, so it validates the columns itself even when escreve already has.
    validaCampo(coluna, largura, "declara");
    // A column written again keeps one entry: the layout stays the record's, not its history.
    for (CampoRegisto &campo : m_campos) {
        // Only the same start and the same width count as the same field. The same start with
        // another width adds a second entry. An empty name leaves the earlier name in place.
        if (campo.inicio == coluna - 1 && campo.comprimento == largura) {
            if (!nome.isEmpty())
                campo.nome = nome;
            return;
        }
    }
    // The start is stored 0-based.
    m_campos.append({nome, coluna - 1, largura});
}

void RegistoFixo::escreve(int coluna, int largura, const QString &texto, Alinhamento alinhamento,
                          QChar enchimento, Corte corte)
{
    escreve(QString(), coluna, largura, texto, alinhamento, enchimento, corte);
}

QString RegistoFixo::campo(int coluna, int largura) const
{
    validaCampo(coluna, largura, "campo");
    return m_texto.mid(coluna - 1, largura);
}

} // namespace qrx
