/*
 * Builds the sales statistics extract. GetRs runs one query over the documents in a date range and
 * turns each line into a row of the fixed layout named by nomesColunas, returned as a Recordset.
 * nomeFicheiro names the workbook and descricaoCampo describes its columns. Quantities and costs
 * are multiplied by article factors kept as text in CLART, using an exact-decimal product so the
 * decimals a person reads survive. Texts, factors and customer codes are cached across lines.
 * Unreadable article factors are gathered and reported together, an unreadable document extra
 * stops at once, and in both cases no rows are returned.
 */
#include "Zavuredida.h"

#include <CDataAccess.h>
#include <ChaveDocumento.h>
#include <Dialecto.h>
#include <MarcaEnvio.h>
#include <QrxError.h>
#include <SeccoesExportacao.h>
#include <Variante.h>

#include <QHash>
#include <QMap>
#include <QStringBuilder>

#include <array>
#include <cmath>
#include <cstdlib>

namespace qrx {

namespace {

// The error source of every exception raised here, formaPeriodo's configuration error included.
const QString Origem = QStringLiteral("Zavuredida.GetRs");
// At most this many articles are named in the error about unreadable values; any more are shown as
// "...".
constexpr int ArtigosNomeados = 10;

// The columns of the query, in order.
enum ColunaConsulta {
    // These values are indexes into each query row, so their order must match the SELECT list in
    // consulta exactly.
    q_Data,
    q_Pais,
    q_CL01,
    q_CL02,
    q_CL03,
    q_CL04,
    q_CL05,
    q_CL06,
    q_CL07,
    q_CL08,
    q_Artigo,
    q_Terceiro,
    q_Quant,
    q_TpTerc,
    q_SinalCt,
    q_Moeda,
    q_Valor,
    q_ExtraDocumento,
    q_TpDocum,
    q_Serie,
    q_NNumDoc,
    q_Ano,
    q_Iva
};

// Gives the type of each output field by Zavuredida column. Columns not listed, CALDAY and FISCPER
// among them, are text. The integer G_ columns only ever receive the constant zero.
QMetaType::Type tipoColuna(int coluna)
{
    switch (coluna) {
    case Zavuredida::FISCYEAR:
    case Zavuredida::ANO: return QMetaType::Int;
    case Zavuredida::NNUMDOC: return QMetaType::LongLong;
    case Zavuredida::G_QVVNET:
    case Zavuredida::G_QVVPNT:
    case Zavuredida::G_AVVPXB:
    case Zavuredida::G_AAUSFR:
    case Zavuredida::G_AVVPB1:
    case Zavuredida::TaxaIva: return QMetaType::Double;
    case Zavuredida::G_AVVTRA:
    case Zavuredida::G_AVVTRA_2:
    case Zavuredida::G_AVVRPA:
    case Zavuredida::G_AMRABA:
    case Zavuredida::G_AVVPRO:
    case Zavuredida::G_AVVRIS:
    case Zavuredida::G_ABONUS:
    case Zavuredida::G_AVVCPV:
    case Zavuredida::G_AVVCCO:
    case Zavuredida::G_AVVPB3:
    case Zavuredida::G_AVVCPF:
    case Zavuredida::G_AVVSTK: return QMetaType::Int;
    default: return QMetaType::QString;
    }
}

// A number of the database as an exact decimal; drivers hand decimals over as C-form text.
std::optional<NumeroDecimal> numeroDe(const QVariant &valor)
{
    // A null or empty value has no number.
    if (eNulo(valor) || eVazio(valor))
        return std::nullopt;
    // Text is trimmed and parsed with a dot as the decimal mark; a comma is not accepted here.
    if (valor.typeId() == QMetaType::QString)
        return NumeroDecimal::deTextoC(valor.toString().trimmed().toStdString());
    try {
        // Other types go through the C-locale conversion, and a conversion error becomes "no
        // number" rather than an exception.
        return paraDecimal(valor, QLocale::c());
    } catch (const QrxError &) {
        return std::nullopt;
    }
}

double paraDouble(const NumeroDecimal &numero)
{
    // NaN when the decimal has no double form.
    return numero.paraDouble().value_or(std::nan(""));
}

// A number of the database as a double, or a null; a double as read is already that.
QVariant numeroOuNulo(const QVariant &valor, const QVariant &nulo)
{
    // A non-null double is returned unchanged. Anything unreadable becomes nulo, with no error,
    // unlike the article factors.
    if (valor.typeId() == QMetaType::Double && !valor.isNull())
        return valor;
    const std::optional<NumeroDecimal> n = numeroDe(valor);
    return n ? QVariant(paraDouble(*n)) : nulo;
}

// a × b, exact, as the nearest double: quantities times factors keep the decimals a person
// reads (3 × 0,1 is 0.3, not 0.30000000000000004).
double produto(const NumeroDecimal &a, const NumeroDecimal &b)
{
    // Every power of ten up to 1e22 is exactly representable as a double. That limits the combined
    // scale to at most 22.
    static constexpr std::array<double, 23> potencias{
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // 2^53: up to this magnitude every integer is an exact double, so the integer product converts
    // without loss.
    constexpr qint64 exacto = qint64(1) << 53;
    // The scale is the count of decimal places. 0.1 has exponent −1, scale 1 and units 1; 3 has
    // scale 0 and units 3.
    const int escalaA = qMax(0, -a.expoente());
    const int escalaB = qMax(0, -b.expoente());
    const std::optional<qint64> unidadesA = a.paraUnidades(escalaA);
    const std::optional<qint64> unidadesB = b.paraUnidades(escalaB);
    // The exact path needs both numbers as 64-bit units and a combined scale the table covers.
    // Otherwise, or on overflow, it falls back to multiplying the two doubles.
    if (unidadesA && unidadesB && escalaA + escalaB < int(potencias.size())) {
        const qint64 x = std::llabs(*unidadesA);
        const qint64 y = std::llabs(*unidadesB);
        // A zero factor returns 0.0 early, which also keeps the division in the next test from
        // being by zero.
        if (x == 0 || y == 0)
            return 0.0;
        // Testing x ≤ 2^53 / y keeps |x·y| ≤ 2^53 without overflowing. Then one division by an
        // exact power of ten rounds once, so 3 × 0.1 gives 3 / 10 = 0.3.
        if (x <= exacto / y)
            return double(*unidadesA * *unidadesB) / potencias[std::size_t(escalaA + escalaB)];
    }
    return paraDouble(a) * paraDouble(b);
}

// What a line cannot be extracted for: the article and its value that is no number.
struct ValorIlegivel {
    // The CLART column name, CL07 or CL08, used in the error message.
    QString coluna;
    QString valor;
};

// One copy of each text of the extract: articles, their hierarchy, countries and series
// repeat over thousands of lines, and each line would otherwise hold its own copy.
class Textos {
public:
    // Non-text and null values pass through untouched. The first occurrence of each text is
    // stored, and later equal texts get that stored QVariant back, which shares its string data.
    QVariant de(const QVariant &valor)
    {
        if (valor.typeId() != QMetaType::QString || valor.isNull())
            return valor;
        // The cast is valid only because the type was checked as QString just above.
        const QString &texto = *static_cast<const QString *>(valor.constData());
        auto it = m_textos.constFind(texto);
        if (it == m_textos.cend())
            it = m_textos.insert(texto, valor);
        return *it;
    }

private:
    QHash<QString, QVariant> m_textos;
};

// The values that are the same for every line of a day.
struct Dia {
    // The date these values were computed for; GetRs recomputes them only when a line's date
    // differs.
    QDate data;
    QVariant calday;
    QVariant fiscper;
    QVariant fiscyear;
};

} // namespace

// The output column names in field order, checked against NumeroColunas in debug builds. Both
// G_AVVTRA columns carry the same name.
const QStringList &Zavuredida::nomesColunas()
{
    static const QStringList nomes{
        QStringLiteral("CALDAY"),        QStringLiteral("COMP_CODE"),
        QStringLiteral("DISTR_CHAN"),    QStringLiteral("COUNTRY"),
        QStringLiteral("FISCPER"),       QStringLiteral("FISCVARNT"),
        QStringLiteral("FISCYEAR"),      QStringLiteral("/BIC/C_MLVTF09"),
        QStringLiteral("/BIC/C_NIVEL1"), QStringLiteral("/BIC/C_NIVEL2"),
        QStringLiteral("/BIC/C_NIVEL3"), QStringLiteral("/BIC/C_NIVEL4"),
        QStringLiteral("LPR"),           QStringLiteral("0MATERIAL"),
        QStringLiteral("0CUSTOMER"),     QStringLiteral("G_QVVNET"),
        QStringLiteral("G_UVVNET"),      QStringLiteral("G_QVVPNT"),
        QStringLiteral("G_UVVPNT"),      QStringLiteral("CURRENCY"),
        QStringLiteral("G_AVVPXB"),      QStringLiteral("G_AVVTRA"),
        QStringLiteral("G_AVVTRA"),      QStringLiteral("G_AVVRPA"),
        QStringLiteral("G_AMRABA"),      QStringLiteral("G_AVVPRO"),
        QStringLiteral("G_AVVRIS"),      QStringLiteral("G_ABONUS"),
        QStringLiteral("G_AVVCPV"),      QStringLiteral("G_AAUSFR"),
        QStringLiteral("G_AVVCCO"),      QStringLiteral("G_AVVPB3"),
        QStringLiteral("G_AVVPB1"),      QStringLiteral("G_AVVCPF"),
        QStringLiteral("G_AVVSTK"),      QStringLiteral("TPDOCUM"),
        QStringLiteral("SERIE"),         QStringLiteral("NNUMDOC"),
        QStringLiteral("ANO"),           QStringLiteral("Taxa Iva"),
    };
    Q_ASSERT(nomes.size() == NumeroColunas);
    return nomes;
}

QString Zavuredida::nomeFicheiro(const QDateTime &momento) const
{
    // For example, exp_yyyyMMdd.xlsx, using only the date of momento; the time is dropped.
    return u"exp_" % momento.date().toString(QStringLiteral("yyyyMMdd")) % u".xlsx";
}

int Zavuredida::anoFiscal(const QDate &data)
{
    // The fiscal year runs July to June and is named for the year it ends. From July onwards a
    // date counts in the next year.
    return data.month() >= 7 ? data.year() + 1 : data.year();
}

QString Zavuredida::periodoFiscal(const QDate &data, FormaPeriodo forma)
{
    // July is period 1, December is period 6, January is period 7 and June is period 12.
    const int periodo = data.month() >= 7 ? data.month() - 6 : data.month() + 6;
    // The Legado form uses the calendar year, not the fiscal year, followed by '0' and the
    // unpadded period. Period 3 gives year + "03" and period 12 gives year + "012".
    if (forma == FormaPeriodo::Legado)
        return QString::number(data.year()) % u'0' % QString::number(periodo);
    // The default form uses the fiscal year and the period padded to three digits: 003 or 012.
    return QString::number(anoFiscal(data))
        % QStringLiteral("%1").arg(periodo, 3, 10, QLatin1Char('0'));
}

Zavuredida::FormaPeriodo Zavuredida::formaPeriodo(const QString &ficheiroConfiguracao)
{
    // The FISCPER key of the Zavuredida section. An empty key selects the default form; "Legado"
    // is matched without regard to case.
    const QString valor = LeZavuredida(ficheiroConfiguracao).FISCPER.trimmed();
    if (valor.isEmpty())
        return FormaPeriodo::Armazem;
    if (valor.compare(QLatin1String("Legado"), Qt::CaseInsensitive) == 0)
        return FormaPeriodo::Legado;
    // A mistyped value would send every period in a form the receiving system did not ask for.
    throw QrxError(erros::ArgumentoInvalido, Origem,
                   u"A chave FISCPER da secção Zavuredida tem o valor \"" % valor
                       % u"\": deixe-a vazia (ano fiscal e período com três algarismos) ou escreva"
                         u" \"Legado\".");
}

QString Zavuredida::cliente(const QString &codigo)
{
    // The code is left-padded with zeros and only its last four characters kept, then PT is added.
    // "7" gives 0007PT; "12345" gives 2345PT.
    return QString(QStringLiteral("0000") % codigo).right(4) % u"PT";
}

// Reads a typed number for a column of digitos total digits with casas decimals. A comma counts as
// the decimal mark. The result is rounded half away from zero to casas places.
std::optional<NumeroDecimal> Zavuredida::leDecimal(const QString &texto, int digitos, int casas)
{
    QString c = texto.trimmed();
    c.replace(u',', u'.');
    // The ERP's conversion of text to decimal knows no exponent.
    if (c.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    const std::optional<NumeroDecimal> lido = NumeroDecimal::deTextoC(c.toStdString());
    if (!lido)
        return std::nullopt;
    const NumeroDecimal numero =
        lido->arredondado(casas, NumeroDecimal::Arredondamento::MeioAfastaDoZero);
    // Checked after rounding. A non-zero result is refused when ordem() + 1 exceeds digitos −
    // casas: 13 for CL08 (19, 6) and 14 for CL07 and CL01 (18, 4).
    if (!numero.eZero() && numero.ordem() + 1 > digitos - casas)
        return std::nullopt;
    return numero;
}

// The two placeholders are the start and end of the date range, bound by GetRs. Only article lines
// with a non-empty code are read. The ORDER BY keeps each day's lines together, in document and
// line order, which the per-day cache in GetRs relies on.
QString Zavuredida::consulta(CDataAccess &bd)
{
    const Dialecto &d = bd.dialecto();
    return u"SELECT DOCGCCAB.DATA, DOCGCCAB.PAISDSG, CLART.CL01, CLART.CL02, CLART.CL03, "
           u"CLART.CL04,"
           u" CLART.CL05, CLART.CL06, CLART.CL07, CLART.CL08, DOCGCLIN.ARTIGO, DOCGCCAB.TERCEIRO,"
           u" DOCGCLIN.QUANT, DOCGCCAB.TPTERC, DOCGCCAB.SINALCT, DOCGCCAB.MOEDA, DOCGCLIN.VALOR,"
           u" CLDOCGC.CL01, DOCGCLIN.TPDOCUM, DOCGCLIN.SERIE, DOCGCLIN.NNUMDOC, DOCGCLIN.ANO, "
           u"DOCGCLIN.IVA"
           u" FROM "
        % d.tabela(QStringLiteral("DOCGCLIN")) % u" DOCGCLIN INNER JOIN "
        % d.tabela(QStringLiteral("DOCGCCAB"))
        % u" DOCGCCAB ON DOCGCLIN.NNUMDOC = DOCGCCAB.NNUMDOC AND DOCGCLIN.TPDOCUM = DOCGCCAB.TPDOC"
          u" AND DOCGCLIN.SERIE = DOCGCCAB.SERIE AND DOCGCLIN.ANO = DOCGCCAB.ANO"
        % MarcaEnvio::juncao(bd) % u" LEFT OUTER JOIN " % d.tabela(QStringLiteral("CLART"))
        % u" CLART ON DOCGCLIN.ARTIGO = CLART.CODIGO"
          u" WHERE DOCGCCAB.DATA >= ? AND DOCGCCAB.DATA < ? AND DOCGCLIN.TPLINHA = 1"
          u" AND DOCGCLIN.ARTIGO > '' AND DOCGCCAB.AREAG = 4 AND DOCGCCAB.TPOPER = 2"
          u" AND DOCGCCAB.NATCONTA = 1 AND DOCGCCAB.TPTERC = 2 AND DOCGCCAB.NVIAS > -1"
          u" ORDER BY DOCGCCAB.DATA, DOCGCCAB.TPDOC, DOCGCCAB.SERIE, DOCGCCAB.ANO, "
          u"DOCGCCAB.NNUMDOC,"
          u" DOCGCLIN.NUMLINHA";
}

Recordset Zavuredida::GetRs(CDataAccess &bd, const QDate &dDataI, const QDate &dDataF)
{
    // A bad configuration fails here, before the database is queried.
    const FormaPeriodo forma = formaPeriodo(ficheiroConfiguracao());

    // The last day counts to its very end, fractions of a second included.
    Recordset lidos;
    // The range is half-open: from the start of dDataI up to, but not including, the start of the
    // day after dDataF.
    bd.GetRecordset(
        QString(),
        Instrucao(consulta(bd),
                  {QDateTime(dDataI.startOfDay()), QDateTime(dDataF.addDays(1).startOfDay())}),
        lidos);

    // The output fields are declared in nomesColunas order with the types from tipoColuna, and the
    // row values below must follow the same order.
    Recordset rs;
    const QStringList &nomes = nomesColunas();
    for (int c = 0; c < NumeroColunas; ++c)
        rs.appendField(nomes.at(c), tipoColuna(c));
    rs.open();

    // Constants written on every line: company, channel, fiscal variant and unit. Each is built
    // once and copied into each row.
    const QVariant pt10(QStringLiteral("PT10"));
    const QVariant canal(QStringLiteral("01"));
    const QVariant variante(QStringLiteral("K6"));
    const QVariant toneladas(QStringLiteral("TO"));
    const QVariant zero(0);
    const QVariant zeroDecimal(0.0);
    // A null of double type, so empty numeric cells keep the column's type.
    const QVariant nuloDecimal{QMetaType(QMetaType::Double)};

    // Articles and documents repeat over thousands of lines: each text is read once.
    QHash<QString, std::optional<NumeroDecimal>> factores;
    QHash<QString, std::optional<NumeroDecimal>> custos;
    QHash<QString, QVariant> clientes;
    Textos textos;
    QMap<QString, ValorIlegivel> ilegiveis;
    Dia dia;

    // Looks up or parses a factor text once per distinct text. The returned reference points into
    // the cache, so it must not be kept past another insert into that same cache.
    const auto factor = [](QHash<QString, std::optional<NumeroDecimal>> &cache,
                           const QString &texto, int digitos,
                           int casas) -> const std::optional<NumeroDecimal> & {
        auto it = cache.constFind(texto);
        if (it == cache.cend())
            it = cache.insert(texto, leDecimal(texto, digitos, casas));
        return *it;
    };

    for (int i = 0; i < lidos.recordCount(); ++i) {
        const QVector<QVariant> &l = lidos.linha(i);
        const QString artigo = l.at(q_Artigo).toString();
        // Only the first unreadable value of each article is kept. The map stays sorted by
        // article, so the message lists articles in that order.
        const auto ilegivel = [&](const QString &coluna, const QVariant &valor) {
            if (!ilegiveis.contains(artigo))
                ilegiveis.insert(artigo, {coluna, valor.toString()});
        };

        const QDate data = l.at(q_Data).toDateTime().date();
        if (data != dia.data) {
            dia = {data, data.toString(QStringLiteral("yyyyMMdd")), periodoFiscal(data, forma),
                   anoFiscal(data)};
        }
        // With TPTERC fixed at 2 by the query: a SINALCT differing from it by 1 gives +1, and an
        // equal one gives −1.
        const int sinal = std::abs(l.at(q_TpTerc).toInt() - l.at(q_SinalCt).toInt()) * 2 - 1;
        const std::optional<NumeroDecimal> quantidade = numeroDe(l.at(q_Quant));

        // Stays null when the article has no CL08 factor, when the factor cannot be read, or when
        // the quantity cannot be read.
        QVariant quantidadeLiquida = nuloDecimal;
        const QVariant &cl08 = l.at(q_CL08);
        if (!eNulo(cl08) && !eVazio(cl08)) {
            const std::optional<NumeroDecimal> &f = factor(factores, cl08.toString(), 19, 6);
            if (!f)
                ilegivel(QStringLiteral("CL08"), cl08);
            else if (quantidade)
                quantidadeLiquida = produto(*quantidade, *f) * sinal;
        }

        // Zero when CL07 is absent or blank. Null when CL07 reads but the quantity does not.
        QVariant custo = zeroDecimal;
        const QVariant &cl07 = l.at(q_CL07);
        if (!eNulo(cl07) && !eVazio(cl07) && !cl07.toString().trimmed().isEmpty()) {
            const std::optional<NumeroDecimal> &f = factor(custos, cl07.toString(), 18, 4);
            if (!f)
                ilegivel(QStringLiteral("CL07"), cl07);
            else
                custo = quantidade ? QVariant(produto(*f, *quantidade)) : nuloDecimal;
        }

        QVariant valor = numeroOuNulo(l.at(q_Valor), nuloDecimal);
        if (!valor.isNull())
            valor = valor.toDouble() * sinal;

        // Zero when the document's CL01 is absent or blank. Text goes through leDecimal, so a
        // comma is accepted there, unlike in numeroDe.
        QVariant extraDocumento = zeroDecimal;
        const QVariant &cl01 = l.at(q_ExtraDocumento);
        if (!eNulo(cl01) && !eVazio(cl01) && !cl01.toString().trimmed().isEmpty()) {
            std::optional<NumeroDecimal> n = cl01.typeId() == QMetaType::QString
                ? leDecimal(cl01.toString(), 18, 4)
                : numeroDe(cl01);
            // Unlike the article factors, an unreadable document value aborts at once and names
            // the document.
            if (!n) {
                const ChaveDocumento documento{l.at(q_TpDocum).toString(),
                                               l.at(q_NNumDoc).toLongLong(), l.at(q_Serie).toInt(),
                                               l.at(q_Ano).toInt()};
                throw QrxError(erros::ValorInvalido, Origem,
                               u"O " % documento.descricao() % u" tem em CLDOCGC.CL01 o valor \""
                                   % cl01.toString()
                                   % u"\", que não se lê como número decimal. Nada foi exportado.");
            }
            extraDocumento =
                paraDouble(n->arredondado(4, NumeroDecimal::Arredondamento::MeioAfastaDoZero));
        }

        // Each third party's code is formatted once and reused from the cache.
        const QString terceiro = l.at(q_Terceiro).toString();
        auto codigoCliente = clientes.constFind(terceiro);
        if (codigoCliente == clientes.cend())
            codigoCliente = clientes.insert(terceiro, cliente(terceiro));

        const QVariant iva = numeroOuNulo(l.at(q_Iva), nuloDecimal);
        const QVariant &serie = l.at(q_Serie);
        // Routes a query column through the text cache, so repeated texts share one copy.
        const auto t = [&](int coluna) { return textos.de(l.at(coluna)); };

        // The row is written even when a factor was unreadable; the error raised after the loop
        // then discards the whole recordset.
        rs.addNew();
        // One value per output column, in nomesColunas order. Quantity and unit each fill two
        // columns, G_AAUSFR takes the document extra, G_AVVPB1 takes the cost, and the other G_
        // amounts are zero.
        const std::array<QVariant, NumeroColunas> valores{
            dia.calday, pt10, canal, t(q_Pais), dia.fiscper, variante, dia.fiscyear, t(q_CL01),
            t(q_CL02), t(q_CL03), t(q_CL04), t(q_CL05), t(q_CL06), t(q_Artigo), *codigoCliente,
            quantidadeLiquida, toneladas, quantidadeLiquida, toneladas, t(q_Moeda), valor, zero,
            zero, zero, zero, zero, zero, zero, zero, extraDocumento, zero, zero, custo, zero, zero,
            t(q_TpDocum),
            // A series is a code: it stays a text in the workbook.
            eNulo(serie) ? serie : textos.de(QVariant(serie.toString())), l.at(q_NNumDoc),
            l.at(q_Ano), iva};
        for (int c = 0; c < NumeroColunas; ++c)
            rs.setValue(c, valores[std::size_t(c)]);
        rs.update();
    }

    // Reached only after every line is read, so one error lists all the unreadable articles at
    // once.
    if (!ilegiveis.isEmpty()) {
        const auto nomeia = [](const QString &artigo, const ValorIlegivel &v) -> QString {
            return u"artigo \"" % artigo % u"\" (CLART." % v.coluna % u" = \"" % v.valor % u"\")";
        };
        QString texto;
        if (ilegiveis.size() == 1) {
            texto = u"O " % nomeia(ilegiveis.firstKey(), ilegiveis.first())
                % u" tem um valor que não se lê como número decimal. Corrija-o na ficha do artigo e"
                  u" extraia de novo; nada foi exportado.";
        } else {
            QStringList nomeados;
            for (auto it = ilegiveis.cbegin();
                 it != ilegiveis.cend() && nomeados.size() < ArtigosNomeados; ++it)
                nomeados.append(nomeia(it.key(), it.value()));
            if (ilegiveis.size() > ArtigosNomeados)
                nomeados.append(QStringLiteral("..."));
            texto = u"Há " % QString::number(ilegiveis.size())
                % u" artigos com valores que não se leem como número decimal: "
                % nomeados.join(QStringLiteral("; "))
                % u". Corrija-os na ficha do artigo e extraia de novo; nada foi exportado.";
        }
        throw QrxError(erros::ValorInvalido, Origem, texto);
    }
    // The recordset is rewound so the caller reads it from its first row.
    rs.moveFirst();
    return rs;
}

QString Zavuredida::descricaoCampo(const QString &campo) const
{
    static const QHash<QString, QString> descricoes{
        {QStringLiteral("CALDAY"), QStringLiteral("Dia do documento (aaaammdd)")},
        {QStringLiteral("COMP_CODE"), QStringLiteral("Empresa")},
        {QStringLiteral("DISTR_CHAN"), QStringLiteral("Canal de distribuição")},
        {QStringLiteral("COUNTRY"), QStringLiteral("País de entrega")},
        {QStringLiteral("FISCPER"), QStringLiteral("Período fiscal")},
        {QStringLiteral("FISCVARNT"), QStringLiteral("Variante do ano fiscal")},
        {QStringLiteral("FISCYEAR"),
         QStringLiteral("Ano fiscal (Julho a Junho, com o ano em que acaba)")},
        {QStringLiteral("/BIC/C_MLVTF09"), QStringLiteral("Campo extra 1 do artigo")},
        {QStringLiteral("/BIC/C_NIVEL1"), QStringLiteral("Hierarquia do artigo, nível 1")},
        {QStringLiteral("/BIC/C_NIVEL2"), QStringLiteral("Hierarquia do artigo, nível 2")},
        {QStringLiteral("/BIC/C_NIVEL3"), QStringLiteral("Hierarquia do artigo, nível 3")},
        {QStringLiteral("/BIC/C_NIVEL4"), QStringLiteral("Hierarquia do artigo, nível 4")},
        {QStringLiteral("LPR"), QStringLiteral("Campo extra 6 do artigo")},
        {QStringLiteral("0MATERIAL"), QStringLiteral("Artigo")},
        {QStringLiteral("0CUSTOMER"), QStringLiteral("Cliente")},
        {QStringLiteral("G_QVVNET"),
         QStringLiteral("Quantidade vendida (com o sinal do documento)")},
        {QStringLiteral("G_UVVNET"), QStringLiteral("Unidade da quantidade")},
        {QStringLiteral("G_QVVPNT"),
         QStringLiteral("Quantidade vendida (com o sinal do documento)")},
        {QStringLiteral("G_UVVPNT"), QStringLiteral("Unidade da quantidade")},
        {QStringLiteral("CURRENCY"), QStringLiteral("Moeda")},
        {QStringLiteral("G_AVVPXB"), QStringLiteral("Valor da linha (com o sinal do documento)")},
        {QStringLiteral("G_AVVTRA"), QStringLiteral("Transporte (0)")},
        {QStringLiteral("G_AVVRPA"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_AMRABA"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_AVVPRO"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_AVVRIS"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_ABONUS"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_AVVCPV"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_AAUSFR"), QStringLiteral("Campo extra 1 do documento")},
        {QStringLiteral("G_AVVCCO"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_AVVPB3"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_AVVPB1"), QStringLiteral("Campo extra 7 do artigo vezes a quantidade")},
        {QStringLiteral("G_AVVCPF"), QStringLiteral("Sempre 0")},
        {QStringLiteral("G_AVVSTK"), QStringLiteral("Sempre 0")},
        {QStringLiteral("TPDOCUM"), QStringLiteral("Tipo de documento")},
        {QStringLiteral("NNUMDOC"), QStringLiteral("Número do documento")},
        {QStringLiteral("SERIE"), QStringLiteral("Série")},
        {QStringLiteral("ANO"), QStringLiteral("Ano")},
    };
    // Names not in the table, such as "Taxa Iva", get an empty QString. The two G_AVVTRA columns
    // share one description.
    return descricoes.value(campo);
}

} // namespace qrx
