/*
 * Builds the pieces the carriers' day lists share: WHERE fragments that carry their placeholder
 * values with them, the reading of the RsContreras section into document pairs, the turning of
 * database values into file text with the C locale, and the wording of errors. Placeholders are
 * positional, so a caller must append each Condicao's valores in the same order as it joins the
 * texts. The RsContreras pairs are read once, and eFaturaSerie1/2 then sort each listed document
 * by its invoice series.
 */
#include "ListaTransportadora.h"

#include <Dialecto.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <SeccoesExportacao.h>
#include <TextoNumero.h>
#include <Variante.h>

#include <QDateTime>
#include <QLocale>
#include <QStringBuilder>
#include <QStringList>

namespace qrx::transportadoras {

Condicao expedicaoGoExpress()
{
    // LIKE keeps the comparison of the codes' first letters as loose as the server's collation.
    return {QStringLiteral("(DOCGCCAB.EXPEDIR LIKE ? OR DOCGCCAB.EXPEDIR LIKE ?)"),
            {QStringLiteral("GE%"), QStringLiteral("GF%")}};
}

// The range is half-open, so a time late in the day is inside and midnight of the next day is not.
// The column appears twice, matching the two values in order.
Condicao dia(const QString &coluna, const QDate &dia)
{
    return {u"(" % coluna % u" >= ? AND " % coluna % u" < ?)",
            {QDateTime(dia.startOfDay()), QDateTime(dia.addDays(1).startOfDay())}};
}

QString semMoradaEntrega(const Dialecto &d, const QString &cabecalho)
{
    // A null or all-space column becomes ''. The concatenation of both columns equals '' only when
    // both are blank.
    const auto vazio = [&d](const QString &coluna) -> QString {
        return u"RTRIM(LTRIM(" % d.seNulo(coluna, QStringLiteral("''")) % u"))";
    };
    return u"(" % d.concatena({vazio(cabecalho % u".MORADADSG"), vazio(cabecalho % u".LOCALDSG")})
        % u" = '')";
}

Condicao alternativas(const QList<ParDocumento> &pares, const QString &cabecalho)
{
    // With no pairs, texto and valores both stay empty. Each pair adds two placeholders, and its
    // tipo and serie in that order.
    Condicao c;
    QStringList partes;
    for (const ParDocumento &par : pares) {
        partes.append(u"(" % cabecalho % u".TPDOC = ? AND " % cabecalho % u".SERIE = ?)");
        c.valores << par.tipo << par.serie;
    }
    c.texto = partes.join(QStringLiteral(" OR "));
    return c;
}

bool ParesRsContreras::eFaturaSerie1(const ChaveDocumento &documento) const
{
    // The comFatura guard matters when neither invoice key was read. Then fatura is empty and both
    // series are 0, and without the guard a document of empty type and series 0 would count as an
    // invoice.
    return comFatura && documento.tipo == fatura && documento.serie == serieFatura1;
}

bool ParesRsContreras::eFaturaSerie2(const ChaveDocumento &documento) const
{
    return comFatura && documento.tipo == fatura && documento.serie == serieFatura2;
}

ParesRsContreras leParesRsContreras(const DadosRsContreras &d, const QString &origem)
{
    // The first two entries are the invoice series and share the one Fatura type key. The i < 2
    // test below relies on this order.
    const ChavesParDocumento pares[] = {
        {d.Fatura, d.SerieFatura1, u"Fatura", u"Serie Fatura 1"},
        {d.Fatura, d.SerieFatura2, u"Fatura", u"Serie Fatura 2"},
        {d.GuiaTransporte, d.SerieGuiaTransporte, u"Guia Transporte", u"Serie Guia Transporte"},
        {d.GuiaRemessa, d.SerieGuiaRemessa, u"Guia Remessa", u"Serie Guia Remessa"},
    };
    ParesRsContreras lidos;
    for (int i = 0; i < int(std::size(pares)); ++i) {
        const ChavesParDocumento &par = pares[i];
        const std::optional<ParDocumento> lido =
            leParDocumento(par, QStringLiteral("secção RsContreras"), origem);
        // A pair for which leParDocumento gives no value is skipped. Only when all four are
        // skipped does the empty check below raise.
        if (!lido)
            continue;
        const QString &tipo = lido->tipo;
        const qint64 valor = lido->serie;
        lidos.pares.append({tipo, valor});
        // Either invoice entry sets fatura to the same type. If only series 2 is read,
        // serieFatura1 stays 0.
        if (i < 2) {
            lidos.comFatura = true;
            lidos.fatura = tipo;
            (i == 0 ? lidos.serieFatura1 : lidos.serieFatura2) = valor;
        }
    }
    if (lidos.pares.isEmpty())
        throw QrxError(
            erros::ArgumentoInvalido, origem,
            QStringLiteral(
                "A secção RsContreras não indica nenhum tipo de documento (chaves Fatura, "
                "Guia Transporte, Guia Remessa)."));
    return lidos;
}

QString texto(const QVariant &valor)
{
    // A string is returned untouched, spaces and empty text included. Other types go through the C
    // locale, so 1.5 becomes "1.5" whatever the user's regional settings.
    if (valor.typeId() == QMetaType::QString)
        return valor.toString();
    if (eNulo(valor) || eVazio(valor))
        return {};
    return paraTexto(valor, QLocale::c());
}

NumeroDecimal numero(const QVariant &valor, const QString &coluna, const ChaveDocumento &documento,
                     const QString &origem)
{
    // The test and the conversion both use the C locale, so "1.5" is accepted and "1,5" is not.
    // The message quotes the value, or "nulo" for a null.
    if (!eNulo(valor) && !eVazio(valor) && eNumerico(valor, QLocale::c()))
        return paraDecimal(valor, QLocale::c());
    throw QrxError(erros::ValorInvalido, origem,
                   u"A coluna " % coluna % u" do " % documento.descricao()
                       % u" não tem um número que se possa escrever (\""
                       % (eNulo(valor) ? QStringLiteral("nulo") : valor.toString()) % u"\").");
}

QString textoNumero(const NumeroDecimal &numero)
{
    return qrx::textoNumero(numero, QLocale::c());
}

ChaveDocumento chave(const QVariant &tipo, const QVariant &serie, const QVariant &numero,
                     const QVariant &ano)
{
    // The type is trimmed. toLongLong and toInt give 0 for a null or a non-number, which is what
    // makes the key empty.
    return {texto(tipo).trimmed(), numero.toLongLong(), serie.toInt(), ano.toInt()};
}

QrxError comDefinicao(const QrxError &erro, const QString &chave, const QString &seccao,
                      const QString &valor)
{
    // The number and the origin are kept, so anything that tells errors apart by number still
    // does.
    return QrxError(erro.numero(), erro.origem(),
                    erro.descricao() % u" (a consulta inclui a condição da chave " % chave
                        % u" da secção " % seccao % u": " % valor % u")");
}

TextoErro textoErro(const QrxError &erro, const QString &funcao, const QString &classe)
{
    // The lines are broken with CR LF inside the box text.
    return {u"Erro " % QString::number(erro.numero()) % u"\r\n(" % erro.descricao()
                % u")\r\nNa função " % funcao % u" do " % classe,
            tituloProgramaVersao()};
}

} // namespace qrx::transportadoras
