/*
 * Formats decimal values by a custom digit pattern. The pattern is split at unquoted semicolons,
 * and analisa turns each non-empty section once into literal text, digit places and the point. It
 * also resolves commas into grouping, division by 1000 or text, and counts integer, forced and
 * decimal places. PadraoNumero shares that parse between copies; formata picks a section by sign
 * and zero, and aplica scales, rounds and walks the tokens, writing digits into places.
 */
#include "FormatoNumero.h"

#include "TextoNumero.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <string>

namespace qrx {

namespace {

enum class Peca { Literal, Digito, Ponto, Virgula };

struct Token {
    Peca peca;
    QString texto;        // literal text
    char marca = '#';     // '0' or '#' for a digit place
    bool decimal = false; // digit place after the point
};

// Splits at ";" outside quotes and escapes.
QStringList seccoes(const QString &padrao)
{
    // The list starts with one empty part, so a pattern without ';' gives one section and "0;;"
    // gives three, the last two empty.
    QStringList partes(QString{});
    bool aspas = false;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao[i];
        // An escape keeps the backslash and the following character together in the part, so an
        // escaped ';' does not split; analisa turns the pair into literal text. Inside quotes a
        // backslash is plain.
        if (c == QLatin1Char('\\') && !aspas && i + 1 < padrao.size()) {
            partes.last() += c;
            partes.last() += padrao[++i];
            continue;
        }
        if (c == QLatin1Char('"'))
            aspas = !aspas;
        if (c == QLatin1Char(';') && !aspas) {
            partes.append(QString());
            continue;
        }
        partes.last() += c;
    }
    return partes;
}

// One parsed section. agrupa and divisoesMil come from commas, percentagem from any unquoted '%';
// lugaresInteiros counts every integer place, so "##0#" has 4 places of which 2 are forced.
struct Seccao {
    QList<Token> tokens;
    bool agrupa = false;
    int divisoesMil = 0;
    bool percentagem = false;
    int lugaresInteiros = 0;
    int lugaresForcados = 0; // integer places from the first "0" to the last place
    int lugaresDecimais = 0;
    bool temPonto = false;
};

Seccao analisa(const QString &texto)
{
    Seccao s;
    // Neighbouring literal pieces merge into one token, so quoted text, escapes and other
    // characters in a row print as one string.
    auto literal = [&s](const QString &t) {
        if (!s.tokens.isEmpty() && s.tokens.last().peca == Peca::Literal)
            s.tokens.last().texto += t;
        else
            s.tokens.append({Peca::Literal, t});
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('"')) {
            // An unclosed quote runs to the end of the section.
            const qsizetype fim = texto.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype ate = fim < 0 ? texto.size() : fim;
            literal(texto.mid(i + 1, ate - i - 1));
            i = ate;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < texto.size())
                literal(QString(texto[++i]));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            Token t{Peca::Digito, {}, char(c.unicode()), s.temPonto};
            s.tokens.append(t);
        } else if (c == QLatin1Char('.') && !s.temPonto) {
            s.temPonto = true;
            s.tokens.append({Peca::Ponto, {}});
        } else if (c == QLatin1Char(',')) {
            // A comma after the point is dropped.
            if (!s.temPonto)
                s.tokens.append({Peca::Virgula, {}});
        } else {
            if (c == QLatin1Char('%'))
                s.percentagem = true;
            literal(QString(c));
        }
    }

    // A comma between integer places groups; after the last one it divides by 1000; before
    // any place it is plain text.
    qsizetype ultimoInteiro = -1;
    // Indices count comma tokens too: "#,##0," gives ultimoInteiro 4, so the comma at index 1
    // groups and the one at index 5 divides by 1000.
    for (qsizetype k = 0; k < s.tokens.size(); ++k)
        if (s.tokens[k].peca == Peca::Digito && !s.tokens[k].decimal)
            ultimoInteiro = k;
    bool vistoLugar = false;
    QList<Token> limpos;
    for (qsizetype k = 0; k < s.tokens.size(); ++k) {
        const Token &t = s.tokens[k];
        if (t.peca == Peca::Digito && !t.decimal)
            vistoLugar = true;
        if (t.peca != Peca::Virgula) {
            limpos.append(t);
            continue;
        }
        if (!vistoLugar)
            limpos.append({Peca::Literal, QStringLiteral(",")});
        else if (k < ultimoInteiro)
            s.agrupa = true;
        else
            ++s.divisoesMil;
    }
    s.tokens = limpos;

    // Once a '0' is seen every later integer place is forced: "#0#" has 3 places and 2 forced, so
    // 5 prints as "05".
    bool forcado = false;
    for (const Token &t : std::as_const(s.tokens)) {
        if (t.peca != Peca::Digito)
            continue;
        if (t.decimal) {
            ++s.lugaresDecimais;
            continue;
        }
        ++s.lugaresInteiros;
        forcado = forcado || t.marca == '0';
        if (forcado)
            ++s.lugaresForcados;
    }
    return s;
}

QString aplica(const Seccao &s, const NumeroDecimal &absoluto, bool menos, const QLocale &locale)
{
    // Scaling comes before rounding, so "0.0%" of 0.1234 rounds 12.34 to one place, giving 12.3
    // before the '%'.
    NumeroDecimal valor = absoluto;
    if (s.percentagem)
        valor = valor.multiplicadoPotencia10(2);
    if (s.divisoesMil > 0)
        valor = valor.multiplicadoPotencia10(-3 * s.divisoesMil);
    valor = valor.arredondado(s.lugaresDecimais, NumeroDecimal::Arredondamento::MeioAfastaDoZero);

    std::string inteiros = valor.digitosInteiros();
    if (int(inteiros.size()) < s.lugaresForcados)
        inteiros.insert(0, std::size_t(s.lugaresForcados) - inteiros.size(), '0');
    const std::string decimais = valor.digitosDecimais(s.lugaresDecimais);

    // Decimal "#" places from the right show nothing while their digit is a zero.
    QList<bool> mostra(s.lugaresDecimais, true);
    {
        QList<char> marcas;
        for (const Token &t : s.tokens)
            if (t.peca == Peca::Digito && t.decimal)
                marcas.append(t.marca);
        // From the last decimal place leftward, stopping at the first '0' mark or non-zero digit:
        // "0.0#" with digits "50" hides the second place, so 1.5 keeps one decimal.
        for (int k = s.lugaresDecimais - 1; k >= 0; --k) {
            if (marcas[k] != '#' || decimais[std::size_t(k)] != '0')
                break;
            mostra[k] = false;
        }
    }

    const QString grupo = locale.groupSeparator();
    const int total = int(inteiros.size());
    QString texto;
    // After digit j a separator follows when the digits still to come are a non-zero multiple of
    // 3: for 1234567 that is after j=0 and j=3.
    auto escreveDigito = [&](int j) {
        texto += QLatin1Char(inteiros[std::size_t(j)]);
        if (s.agrupa && j < total - 1 && (total - 1 - j) % 3 == 0)
            texto += grupo;
    };
    auto escreveDigitos = [&](int de, int ate) {
        for (int j = qMax(de, 0); j < ate; ++j)
            escreveDigito(j);
    };

    // With "#0" and 12345 sobra is 3, so the first place writes digits 0 to 3 and the second digit
    // 4; with "###" and 7 sobra is -2, and only the last place writes.
    const int sobra = total - s.lugaresInteiros; // digits beyond the places go to the first one
    int lugarInteiro = 0;
    int lugarDecimal = 0;
    for (const Token &t : s.tokens) {
        switch (t.peca) {
        case Peca::Literal:
            texto += t.texto;
            break;
        case Peca::Ponto:
            // A section with no integer places still prints the integer digits, before the point:
            // ".00" of 3.5 gives 3 then the point.
            if (s.lugaresInteiros == 0)
                escreveDigitos(0, total);
            texto += locale.decimalPoint();
            break;
        case Peca::Digito:
            if (t.decimal) {
                if (mostra[lugarDecimal])
                    texto += QLatin1Char(decimais[std::size_t(lugarDecimal)]);
                ++lugarDecimal;
            } else {
                const int j = sobra + lugarInteiro;
                if (lugarInteiro == 0)
                    escreveDigitos(0, j + 1);
                else if (j >= 0)
                    escreveDigito(j);
                ++lugarInteiro;
            }
            break;
        case Peca::Virgula:
            break;
        }
    }
    // The '-' goes before everything, leading literals included, and depends on the rounded value.
    if (menos && !valor.eZero())
        texto.prepend(QLatin1Char('-'));
    return texto;
}

} // namespace

struct PadraoNumero::Dados {
    QString padrao;
    // Sections positive, negative, zero, as given; a missing or empty one falls back.
    QList<std::optional<Seccao>> seccoes;
};

PadraoNumero::PadraoNumero(const QString &padrao)
{
    auto dados = std::make_shared<Dados>();
    dados->padrao = padrao;
    for (const QString &parte : seccoes(padrao))
        dados->seccoes.append(parte.isEmpty() ? std::nullopt
                                              : std::optional<Seccao>(analisa(parte)));
    d = std::move(dados);
}

PadraoNumero::~PadraoNumero() = default;
PadraoNumero::PadraoNumero(const PadraoNumero &) = default;
PadraoNumero &PadraoNumero::operator=(const PadraoNumero &) = default;

QString PadraoNumero::formata(const NumeroDecimal &valor, const QLocale &locale) const
{
    int escolhida = 0;
    bool menos = valor.negativo();
    // The negative section prints the absolute value with no '-', so any sign must come from its
    // own literals.
    if (valor.negativo() && d->seccoes.size() >= 2 && d->seccoes[1]) {
        escolhida = 1;
        menos = false;
    } else if (valor.eZero() && d->seccoes.size() >= 3 && d->seccoes[2]) {
        escolhida = 2;
    }
    // Reached when the section finally chosen is empty, as for an empty pattern or one starting
    // with ';'.
    if (!d->seccoes.value(escolhida))
        return textoNumero(valor, locale);
    return aplica(*d->seccoes[escolhida], valor.absoluto(), menos, locale);
}

QString PadraoNumero::formata(double valor, const QLocale &locale) const
{
    // When no decimal comes back the locale's own text is used and the pattern is not applied.
    const auto decimal = NumeroDecimal::deDouble(valor, 15);
    if (!decimal)
        return locale.toString(valor);
    if (d->padrao.isEmpty())
        return textoNumero(valor, locale);
    return formata(*decimal, locale);
}

QString formataNumero(const NumeroDecimal &valor, const QString &padrao, const QLocale &locale)
{
    return PadraoNumero(padrao).formata(valor, locale);
}

QString formataNumero(double valor, const QString &padrao, const QLocale &locale)
{
    return PadraoNumero(padrao).formata(valor, locale);
}

QString formataNumero(const Currency &valor, const QString &padrao, const QLocale &locale)
{
    return formataNumero(valor.paraDecimal(), padrao, locale);
}

} // namespace qrx
