/*
 * Describes a settings-file section as a table of fields, so that one generic routine fills a
 * plain struct from the file and another writes it back. Each field comes from texto, cifrado or
 * inteiro, which record the section, the key, how the value is stored and a member pointer into
 * the struct. leSeccao reads every key through ConfiguracaoFicheiro and converts each value by its
 * kind. gravaSeccao converts the other way and hands all values to a single grava call.
 */
#pragma once

#include "Cifra.h"
#include "ConfiguracaoFicheiro.h"
#include "InteiroConfiguracao.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <span>

namespace qrx::detalhe {

// One key of a section reader: where it lives, which member of the plain struct holds it,
// and how it is stored (text, integer rule, or enciphered text).
template <class Dados>
struct CampoSeccao {
    enum class Tipo { Texto, Inteiro, Cifrado };

    // Views, not owned strings: whatever they point at must outlive every table built from them,
    // which string literals do.
    QStringView seccao;
    QStringView chave;
    Tipo tipo;
    // Exactly one of texto and inteiro is set, matching tipo; the three factories below keep that
    // rule, and code that builds a field by hand must too.
    QString Dados::*texto = nullptr;
    qint16 Dados::*inteiro = nullptr;
};

template <class Dados>
constexpr CampoSeccao<Dados> texto(QStringView seccao, QStringView chave, QString Dados::*membro)
{
    return {seccao, chave, CampoSeccao<Dados>::Tipo::Texto, membro, nullptr};
}

template <class Dados>
constexpr CampoSeccao<Dados> cifrado(QStringView seccao, QStringView chave, QString Dados::*membro)
{
    return {seccao, chave, CampoSeccao<Dados>::Tipo::Cifrado, membro, nullptr};
}

template <class Dados>
constexpr CampoSeccao<Dados> inteiro(QStringView seccao, QStringView chave, qint16 Dados::*membro)
{
    return {seccao, chave, CampoSeccao<Dados>::Tipo::Inteiro, nullptr, membro};
}

template <class Dados>
Dados leSeccao(const QString &ficheiro, std::span<const CampoSeccao<Dados>> campos)
{
    using Tipo = typename CampoSeccao<Dados>::Tipo;
    const ConfiguracaoFicheiro configuracao(ficheiro);
    const Cifra cifra(ficheiro);
    // Value-initialised, so members no field names keep their defaults, and keys missing from the
    // file give whatever le returns for them.
    Dados dados{};
    // Fields are read in table order; two fields naming the same member leave the later one's
    // value.
    for (const auto &campo : campos) {
        const QString valor = configuracao.le(campo.seccao.toString(), campo.chave.toString());
        switch (campo.tipo) {
        case Tipo::Texto: dados.*campo.texto = valor; break;
        // The Cifra is built from the same file path as the reader, so deciphering uses whatever
        // that file gives it.
        case Tipo::Cifrado: dados.*campo.texto = cifra.decifra(valor); break;
        // Integer fields go through InteiroConfiguracao, so a stored text that is not a number is
        // handled by that rule, not here.
        case Tipo::Inteiro: dados.*campo.inteiro = InteiroConfiguracao(valor); break;
        }
    }
    return dados;
}

// All keys go to the file in one replacement, in table order.
template <class Dados>
bool gravaSeccao(const QString &ficheiro, std::span<const CampoSeccao<Dados>> campos,
                 const Dados &dados)
{
    using Tipo = typename CampoSeccao<Dados>::Tipo;
    ConfiguracaoFicheiro configuracao(ficheiro);
    const Cifra cifra(ficheiro);
    QList<ConfiguracaoFicheiro::Valor> valores;
    // One entry per field, so reserving the table size avoids regrowth.
    valores.reserve(qsizetype(campos.size()));
    for (const auto &campo : campos) {
        const QString seccao = campo.seccao.toString();
        const QString chave = campo.chave.toString();
        QString valor;
        switch (campo.tipo) {
        case Tipo::Texto: valor = dados.*campo.texto; break;
        case Tipo::Inteiro: valor = TextoInteiro(dados.*campo.inteiro); break;
        case Tipo::Cifrado:
            // The cipher is given both the new plain text and the enciphered value now in the
            // file, read before anything is written.
            valor = cifra.cifraParaGravar(dados.*campo.texto, configuracao.le(seccao, chave));
            break;
        }
        valores.append({seccao, chave, valor});
    }
    // Nothing reaches the file before this call; its result is the only report of success.
    return configuracao.grava(valores);
}

} // namespace qrx::detalhe
