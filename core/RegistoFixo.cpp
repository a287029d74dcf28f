#include "RegistoFixo.h"

#include "QrxError.h"

#include <algorithm>

namespace qrx {

QString textoParaCampo(const QString &texto)
{
    // Below U+0300 nothing composes and nothing is a surrogate: most fields are plain text.
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x300; }))
        return texto;
    QString composto = texto.normalized(QString::NormalizationForm_C);
    // Read through at(): the non-const operator[] would check for sharing at every character.
    for (qsizetype i = 0; i < composto.size(); ++i) {
        if (composto.at(i).isSurrogate()) {
            const bool par = composto.at(i).isHighSurrogate() && i + 1 < composto.size()
                && composto.at(i + 1).isLowSurrogate();
            composto.replace(i, par ? 2 : 1, QLatin1Char('?'));
        }
    }
    return composto;
}

QString ajusta(const QString &texto, int largura, Alinhamento alinhamento, QChar enchimento,
               Corte corte)
{
    if (largura <= 0)
        return QString();
    const QString valor = textoParaCampo(texto);
    if (valor.size() > largura) {
        const bool mantemFim = corte == Corte::MantemFim
            || (corte == Corte::PeloAlinhamento && alinhamento == Alinhamento::Direita);
        return mantemFim ? valor.right(largura) : valor.left(largura);
    }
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
    const qint64 ultima = qint64(coluna) + largura - 1;
    if (coluna < 1 || largura < 0 || ultima > comprimento())
        throw QrxError(erros::ArgumentoInvalido, QStringLiteral("RegistoFixo::%1").arg(QLatin1String(operacao)),
                       QStringLiteral("Campo fora do registo: coluna %1, largura %2, registo de %3 caracteres")
                           .arg(coluna)
                           .arg(largura)
                           .arg(comprimento()));
}

void RegistoFixo::escreve(int coluna, int largura, const QString &texto, Alinhamento alinhamento,
                          QChar enchimento, Corte corte)
{
    validaCampo(coluna, largura, "escreve");
    // As ajusta, straight into the record's own columns (records are written by the thousand).
    const QString valor = textoParaCampo(texto);
    QChar *campo = m_texto.data() + (coluna - 1);
    const qsizetype n = valor.size();
    if (n >= largura) {
        const bool mantemFim = corte == Corte::MantemFim
            || (corte == Corte::PeloAlinhamento && alinhamento == Alinhamento::Direita);
        std::copy_n(valor.constData() + (mantemFim ? n - largura : 0), largura, campo);
    } else if (alinhamento == Alinhamento::Direita) {
        std::fill_n(campo, largura - n, enchimento);
        std::copy_n(valor.constData(), n, campo + (largura - n));
    } else {
        std::copy_n(valor.constData(), n, campo);
        std::fill_n(campo + n, largura - n, enchimento);
    }
}

QString RegistoFixo::campo(int coluna, int largura) const
{
    validaCampo(coluna, largura, "campo");
    return m_texto.mid(coluna - 1, largura);
}

} // namespace qrx
