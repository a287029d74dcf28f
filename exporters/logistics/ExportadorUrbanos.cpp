/*
 * Exports logistics documents for one section of the settings. ListaDocumentos reads the settings
 * and lists the day's documents of the configured type and series pairs, optionally only those not
 * yet marked as sent. escreve then takes the chosen list rows, drops repeated keys and reads the
 * documents in batches with one query per batch. It groups the rows by document and builds a
 * Documento from them. Each document with article lines is written by escreveDocumento and gets
 * one line in a new semicolon-separated control file. Settings read by ListaDocumentos are reused
 * by escreve on the same object (m_lida); otherwise escreve reads them again.
 */
#include "ExportadorUrbanos.h"

#include "ValoresLogistica.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <EscritaExportacao.h>
#include <FormatoNumero.h>
#include <Interaccao.h>
#include <ListaEmMemoria.h>
#include <MarcaEnvio.h>
#include <Mensagem.h>
#include <ParDocumento.h>
#include <QrxError.h>
#include <RegistoFixo.h>
#include <RegistoSeparado.h>
#include <TextoNumero.h>
#include <Variante.h>

#include <QHash>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <cmath>

namespace qrx {

using logistica::numeroDe;
using logistica::semControlo;
using logistica::textoDe;

namespace {

// Passed to leParDocumento with each pair and named in the message when no document type is
// configured.
const QString Seccao = QStringLiteral("secção Urbanos");

const std::array<DefinicaoCampo, ExportadorUrbanos::NumeroCampos> &definicoesCampos()
{
    // Built once. ListaDocumentos gives each row's values in this same order, so the two lists
    // must change together.
    static const std::array<DefinicaoCampo, ExportadorUrbanos::NumeroCampos> campos{{
        {u"Tipo", QMetaType::QString},
        {u"Número", QMetaType::Int},
        {u"Código", QMetaType::QString},
        {u"Cliente", QMetaType::QString},
        {u"Total", QMetaType::Double},
        {u"Serie", QMetaType::Int},
        {u"Ano", QMetaType::Int},
    }};
    return campos;
}

// The document kinds of the settings in the list's order: invoice, transport note, cash sale,
// delivery note.
QList<ParDocumento> paresDe(const DadosUrbanos &d, const QString &origem)
{
    // Each entry pairs a document type key with its series key. A pair for which leParDocumento
    // returns nothing is left out of the list.
    const ChavesParDocumento pares[] = {
        {d.Fatura, d.SerieFatura, u"Fatura", u"Serie Fatura"},
        {d.GuiaTransporte, d.SerieGuiaTransporte, u"Guia Transporte", u"Serie Guia Transporte"},
        {d.VendaDinheiro, d.SerieVendaDinheiro, u"VendaDinheiro", u"Serie VendaDinheiro"},
        {d.GuiaRemessa, d.SerieGuiaRemessa, u"Guia Remessa", u"Serie Guia Remessa"},
    };
    QList<ParDocumento> lista;
    for (const auto &par : pares) {
        if (auto lido = leParDocumento(par, Seccao, origem))
            lista.append(*lido);
    }
    // With none of the four types configured the settings are refused. Both listing and
    // verificaDefinicoes go through here, so both throw.
    if (lista.isEmpty())
        throw QrxError(
            erros::ArgumentoInvalido, origem,
            u"A " % Seccao
                % u" não indica nenhum tipo de documento (chaves Fatura, Guia Transporte,"
                  u" VendaDinheiro, Guia Remessa).");
    return lista;
}

// --- The document as read --------------------------------------------------------------------

enum ColunaDocumento {
    // Each value is a position in the SELECT list of ConsultaDocumentos, so this enum and that
    // column list must change together. The d_ columns come from the header, buyer and customer;
    // the m_ columns come from the delivery address; the l_ columns come from the line, the
    // article and the barcode subquery.
    d_Tipo,
    d_Numero,
    d_Serie,
    d_Ano,
    d_Data,
    d_MbOri,
    d_Terceiro,
    d_Observ,
    d_Nome,
    d_Morada,
    d_CodPost,
    d_Localida,
    d_DescPostal,
    d_Pais,
    d_Contrib,
    d_Telef,
    d_Fax,
    d_Telex,
    m_Descr,
    m_Morada,
    m_CdPostal,
    m_Local,
    m_DescPostal,
    m_Pais,
    m_Telef,
    m_Fax,
    m_Telex,
    l_Linha,
    l_Artigo,
    l_Descr,
    l_QtdOrig,
    l_ValorO,
    l_Peso,
    l_Volume,
    l_Barras
};

// The header, the delivery address and one row per article line with a quantity (one row with
// null line columns when there is none), for several documents at once.
} // namespace

// Every join is LEFT OUTER, so a header survives a missing buyer, customer, address or line. Only
// lines with an article, TPLINHA = 1 and a positive QTDORIG join. A document with no such line
// therefore gives a single row whose l_ columns are null. The barcode is the smallest type-3 code
// of the article. Rows come ordered by document and then by NUMLINHA, and documentoDe keeps that
// line order.
Instrucao ExportadorUrbanos::ConsultaDocumentos(const Dialecto &d,
                                                const QList<ChaveDocumento> &documentos)
{
    const auto t = [&d](const char16_t *nome) { return d.tabela(QString::fromUtf16(nome)); };
    QVariantList valores;
    // condicaoDocumentos appends the batch's parameters to valores and returns the condition on
    // alias C that selects them.
    const QString escolhidos =
        logistica::condicaoDocumentos(QStringLiteral("C"), documentos, valores);
    const QString texto = u"SELECT C.TPDOC, C.NNUMDOC, C.SERIE, C.ANO, C.DATA, C.MBORI, "
                          u"C.TERCEIRO, C.OBSERV, T.NOME, T.MORADA,"
                          u" T.CODPOST, T.LOCALIDA, CPT.DESCR, PT.CODINTRA, CL.NCONTRIB, CL.TELEF, "
                          u"CL.FAX, CL.TELEX, M.DESCR,"
                          u" M.MORADA, M.CDPOSTAL, M."
        % d.identificador(QStringLiteral("LOCAL"))
        % u", CPM.DESCR, PM.CODINTRA, M.TELEF, M.FAX, M.TELEX, L.NUMLINHA, L.ARTIGO, L.DESCR, "
          u"L.QTDORIG,"
          u" L.VALORO, A.PESO, A.VOLUME, (SELECT MIN(B.CODIGO) FROM "
        % t(u"CBARRAS") % u" B WHERE B.ARTIGO = L.ARTIGO AND B.TIPO = 3) FROM " % t(u"DOCGCCAB")
        % u" C LEFT OUTER JOIN " % t(u"TERCVDI")
        % u" T ON T.ANO = C.ANO AND T.TPDOC = C.TPDOC AND T.NUMDOC = C.NNUMDOC AND T.SERIE = "
          u"C.SERIE"
          u" LEFT OUTER JOIN "
        % t(u"CLIENTES") % u" CL ON CL.CODIGO = C.TERCEIRO LEFT OUTER JOIN " % t(u"PAISES")
        % u" PT ON PT.CODIGO = CL.PAIS LEFT OUTER JOIN " % t(u"CODPOST")
        % u" CPT ON CPT.COD = T.CODPOST" % u" LEFT OUTER JOIN " % t(u"MORADAS")
        % u" M ON M.TPTERC = C.TPTERC AND M.TERCEIRO = C.TERCEIRO AND M.CDMORADA = C.ONDEENTR LEFT "
          u"OUTER JOIN "
        % t(u"PAISES") % u" PM ON PM.CODIGO = M." % d.identificador(QStringLiteral("PAÍS"))
        % u" LEFT OUTER JOIN " % t(u"CODPOST") % u" CPM ON CPM.COD = M.CDPOSTAL LEFT OUTER JOIN "
        % t(u"DOCGCLIN")
        % u" L ON L.TPDOCUM = C.TPDOC AND L.NNUMDOC = C.NNUMDOC AND L.SERIE = C.SERIE AND L.ANO = "
          u"C.ANO"
          u" AND L.ARTIGO > '' AND L.TPLINHA = 1 AND L.QTDORIG > 0 LEFT OUTER JOIN "
        % t(u"ARTIGOS") % u" A ON A.CODIGO = L.ARTIGO WHERE " % escolhidos
        % u" ORDER BY C.TPDOC, C.SERIE, C.NNUMDOC, C.ANO, L.NUMLINHA";
    return Instrucao(texto, valores);
}

namespace {

// The type is trimmed, as escreve trims the keys it builds from the list; otherwise the hash
// lookup there would miss.
ChaveDocumento chaveDaLinha(const QVector<QVariant> &l)
{
    return {textoDe(l.at(d_Tipo)).trimmed(), l.at(d_Numero).toLongLong(), l.at(d_Serie).toInt(),
            l.at(d_Ano).toInt()};
}

// A product of two database values; null when either is (as SQL multiplies).
QVariant produto(const QVariant &a, const QVariant &b, double factor = 1)
{
    const auto x = numeroDe(a), y = numeroDe(b);
    // A null or non-numeric factor makes the whole product null. For example, weight 0.5 with
    // quantity 4 gives 2.0, while a null weight gives a null product.
    if (!x || !y)
        return QVariant(QMetaType(QMetaType::Double));
    return *x * *y * factor;
}

// Precondition: linhas is not empty. The header columns repeat on every row of a document, so they
// are read from the first row.
ExportadorUrbanos::Documento documentoDe(const QList<const QVector<QVariant> *> &linhas)
{
    ExportadorUrbanos::Documento doc;
    const QVector<QVariant> &c = *linhas.first();
    doc.chave = chaveDaLinha(c);
    // For example, type "FTR" and number 123 give "FT123".
    doc.guia = doc.chave.tipo.left(2) % QString::number(doc.chave.numero);
    doc.data = c.at(d_Data);
    doc.valorOriginal = c.at(d_MbOri);
    doc.terceiro = c.at(d_Terceiro);
    doc.observacoes = c.at(d_Observ);
    doc.contribuinte = c.at(d_Contrib);
    doc.comprador = {c.at(d_Nome),     c.at(d_Morada),     c.at(d_CodPost),
                     c.at(d_Localida), c.at(d_DescPostal), c.at(d_Pais),
                     c.at(d_Telef),    c.at(d_Fax),        c.at(d_Telex)};
    doc.entrega = {c.at(m_Descr), c.at(m_Morada),     c.at(m_CdPostal),
                   c.at(m_Local), c.at(m_DescPostal), c.at(m_Pais),
                   c.at(m_Telef), c.at(m_Fax),        c.at(m_Telex)};
    for (const QVector<QVariant> *linha : linhas) {
        const QVector<QVariant> &l = *linha;
        // This is the single row of a document without lines; it adds nothing, so linhas stays
        // empty.
        if (eNulo(l.at(l_Linha)))
            continue;
        doc.linhas.append({l.at(l_Linha), l.at(l_Artigo), l.at(l_Descr), l.at(l_QtdOrig),
                           l.at(l_ValorO), l.at(l_Peso), l.at(l_Volume), l.at(l_Barras)});
        // The totals over the same lines, nulls left out as SQL sums them.
        const QVariant peso = produto(l.at(l_Peso), l.at(l_QtdOrig));
        // A total stays unset until some line has both factors; value_or(0) starts the sum at
        // zero.
        if (!eNulo(peso))
            doc.pesoTotal = doc.pesoTotal.value_or(0) + peso.toDouble();
        const QVariant volume = produto(l.at(l_Volume), l.at(l_QtdOrig));
        if (!eNulo(volume))
            doc.volumeTotal = doc.volumeTotal.value_or(0) + volume.toDouble();
        // A null quantity or value counts as zero here, unlike the weight and volume totals.
        doc.pacotes += numeroDe(l.at(l_QtdOrig)).value_or(0);
        doc.valorMercadoria += numeroDe(l.at(l_ValorO)).value_or(0);
    }
    // Scaled once, after the sum. For example, 0.002 × 3 plus 0.001 × 4 gives 0.010, written as
    // 10.
    if (doc.volumeTotal)
        *doc.volumeTotal *= 1000;
    return doc;
}

} // namespace

// --- Formats ---------------------------------------------------------------------------------

namespace {

// The digits of a number field: only the decimals matter to the pattern ("#.00" writes what
// "#########.00" writes). Read once.
QString numeroComDecimais(double valor, int decimais)
{
    // Patterns for 0 to 4 decimals are built once; any other count builds its pattern on each
    // call.
    static const std::array<PadraoNumero, 5> padroes{
        PadraoNumero(QStringLiteral("#")), PadraoNumero(QStringLiteral("#.0")),
        PadraoNumero(QStringLiteral("#.00")), PadraoNumero(QStringLiteral("#.000")),
        PadraoNumero(QStringLiteral("#.0000"))};
    if (decimais >= 0 && decimais < int(padroes.size()))
        return padroes[decimais].formata(valor, QLocale::c());
    return PadraoNumero(u"#." % QString(decimais, u'0')).formata(valor, QLocale::c());
}

// Zeros in front, the rightmost `largura` characters kept; the digits are plain ASCII.
QString zeros(const QString &texto, int largura)
{
    // Longer text loses characters on the left, so "12345" at width 3 becomes "345". Shorter text
    // is padded, so "7" at width 3 becomes "007".
    if (texto.size() >= largura)
        return texto.right(largura);
    return QString(largura - texto.size(), u'0') + texto;
}

} // namespace

QString ExportadorUrbanos::FormataCampo(const QVariant &valor, Formato formato, int n, int decimais)
{
    // Every branch returns text of a fixed width: n characters, or n plus the decimals and the
    // point for N, or 8 for dates.
    switch (formato) {
    // Control characters are removed before the text is fitted to n.
    case Formato::A: return ajustaEsquerda(semControlo(textoDe(valor)), n);
    case Formato::N: {
        // The n integer digits plus a point and the decimals: n = 9 with 2 decimals gives width
        // 12. A value that is not a number is written as that many zeros.
        const int largura = decimais > 0 ? n + decimais + 1 : n;
        const auto numero = numeroDe(valor);
        if (!numero)
            return QString(largura, u'0');
        // If the pattern gives "12.50" for n = 5 and 2 decimals, the result is "00012.50".
        return zeros(numeroComDecimais(*numero, qMax(0, decimais)), largura);
    }
    case Formato::N100:
    case Formato::N1000: {
        const auto numero = numeroDe(valor);
        // The value is scaled by 100 or 1000 as a NumeroDecimal rather than as a double, and a
        // value that cannot be converted is written as n zeros.
        const auto decimal = numero ? NumeroDecimal::deDouble(*numero, 15) : std::nullopt;
        if (!decimal)
            return QString(n, u'0');
        const NumeroDecimal vezes =
            decimal->multiplicadoPotencia10(formato == Formato::N100 ? 2 : 3);
        // Whole, rounding down.
        const std::string inteiros = vezes.absoluto().digitosInteiros();
        // For example, 1.2345 in N100 becomes 123.45, whose integer digits give 123. A scaled
        // value below one has no integer digits and gives 0.
        qint64 inteiro = inteiros.empty() ? 0 : std::stoll(inteiros);
        // For a negative value, the magnitude grows by one unless paraUnidades(0) holds, which
        // keeps the rounding downward below zero.
        if (vezes.negativo())
            inteiro = -(inteiro + (vezes.paraUnidades(0) ? 0 : 1));
        // Zero becomes empty text, so the field is all zeros.
        return zeros(inteiro == 0 ? QString() : QString::number(inteiro), n);
    }
    case Formato::D: {
        const std::optional<QDate> dia = logistica::dataDe(valor);
        // A value that is not a date leaves eight spaces, the width of yyyyMMdd.
        return dia ? dia->toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
    }
    }
    return {};
}

QString ExportadorUrbanos::LimpaTexto(const QString &texto)
{
    // The control file separates fields with semicolons, so any semicolon in free text becomes a
    // comma.
    return semControlo(texto).replace(u';', u',');
}

// A numeric setting keeps its last two digits after adding 100: 3 gives "CL03" and 12 gives
// "CL12". A non-numeric setting keeps its trimmed text, so "X" gives "CLX".
QString ExportadorUrbanos::ColunaMarca(const QString &campoLivre)
{
    bool numero = false;
    const qint64 n = campoLivre.trimmed().toLongLong(&numero);
    if (!numero)
        return u"CL" % campoLivre.trimmed();
    return u"CL" % QString::number(n + 100).right(2);
}

QString ExportadorUrbanos::NomeControlo(const QDateTime &momento)
{
    // The name carries the time to the second, so it only changes from one second to the next.
    return u"Control_" % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u".csv";
}

bool ExportadorUrbanos::Documento::entregaNaMorada() const
{
    // A non-empty street on the delivery address sends the document there; otherwise the buyer's
    // address is used.
    return !textoDe(entrega.rua).isEmpty();
}

// --- List ------------------------------------------------------------------------------------

CamposLista ExportadorUrbanos::campos() const
{
    CamposLista c;
    c.tipo = QStringLiteral("Tipo");
    c.numero = QStringLiteral("Número");
    c.serie = QStringLiteral("Serie");
    c.ano = QStringLiteral("Ano");
    // The ticks are the grid's own check-box column.
    c.seleccao.clear();
    return c;
}

QString ExportadorUrbanos::colunaMarca() const
{
    // The settings file is read again on each call.
    return ColunaMarca(LeUrbanos(ficheiroConfiguracao()).CampoLivreNo);
}

QString ExportadorUrbanos::origemMarca() const
{
    return u"secção Urbanos, chave Campo Livre Nº = \""
        % LeUrbanos(ficheiroConfiguracao()).CampoLivreNo % u"\"";
}

Recordset ExportadorUrbanos::ListaDocumentos(CDataAccess &bd, const QDate &dia,
                                             bool incluirEnviados)
{
    // Kept for escreve, which skips its own read when m_lida is set.
    m_definicoes = LeUrbanos(ficheiroConfiguracao());
    m_lida = true;
    const QList<ParDocumento> pares = paresDe(m_definicoes, nomeClasse());
    const Dialecto &d = bd.dialecto();

    QString porEnviar;
    // The mark column is checked against the database before its condition restricts the list to
    // unsent documents.
    if (!incluirEnviados) {
        const MarcaEnvio marca(ColunaMarca(m_definicoes.CampoLivreNo), origemMarca());
        marca.verifica(bd);
        porEnviar = marca.condicaoPorEnviar();
    }

    // The order of these values follows the placeholders: expedition flag, start of the day, start
    // of the next day, then each type and series, then the delivery note type. The day is a
    // half-open range, so midnight of the next day is excluded.
    QVariantList valores{m_definicoes.Expedicao, QDateTime(dia.startOfDay()),
                         QDateTime(dia.addDays(1).startOfDay())};
    QStringList alternativas;
    for (const ParDocumento &par : pares) {
        alternativas.append(QStringLiteral("(DOCGCCAB.TPDOC = ? AND DOCGCCAB.SERIE = ?)"));
        valores << par.tipo << par.serie;
    }
    // An invoice made from a delivery note is not listed: the delivery note itself is sent.
    QString semGuia;
    // Applied only when a delivery note type is configured. A document having any line whose ORDOC
    // equals that type is dropped.
    if (!m_definicoes.GuiaRemessa.trimmed().isEmpty()) {
        semGuia = u" AND NOT EXISTS (SELECT 1 FROM " % d.tabela(QStringLiteral("DOCGCLIN"))
            % u" G WHERE G.TPDOCUM = DOCGCCAB.TPDOC AND G.NNUMDOC = DOCGCCAB.NNUMDOC AND G.SERIE = "
              u"DOCGCCAB.SERIE"
              u" AND G.ANO = DOCGCCAB.ANO AND G.ORDOC = ?)";
        valores << m_definicoes.GuiaRemessa.trimmed();
    }
    // Unlike ConsultaDocumentos, the buyer table joins INNER, so a document without a TERCVDI row
    // is not listed.
    const QString consulta =
        u"SELECT DOCGCCAB.TPDOC, DOCGCCAB.NNUMDOC, DOCGCCAB.TERCEIRO, TERCVDI.NOME, DOCGCCAB.MBORI,"
        u" DOCGCCAB.SERIE, DOCGCCAB.ANO FROM "
        % d.tabela(QStringLiteral("DOCGCCAB")) % u" DOCGCCAB INNER JOIN "
        % d.tabela(QStringLiteral("TERCVDI"))
        % u" TERCVDI ON DOCGCCAB.ANO = TERCVDI.ANO AND DOCGCCAB.TPDOC = TERCVDI.TPDOC"
          u" AND DOCGCCAB.NNUMDOC = TERCVDI.NUMDOC AND DOCGCCAB.SERIE = TERCVDI.SERIE"
        % MarcaEnvio::juncao(bd)
        % u" WHERE DOCGCCAB.EXPEDIR = ? AND DOCGCCAB.NVIAS > -1 AND DOCGCCAB.DATA >= ? AND "
          u"DOCGCCAB.DATA < ? AND ("
        % alternativas.join(u" OR ") % u")" % porEnviar % semGuia
        % u" ORDER BY DOCGCCAB.DATA, DOCGCCAB.TPDOC, DOCGCCAB.SERIE, DOCGCCAB.NNUMDOC";
    Recordset lidos;
    bd.GetRecordset(QString(), Instrucao(consulta, valores), lidos);

    Recordset lista = listaVazia(definicoesCampos());
    for (int i = 0; i < lidos.recordCount(); ++i) {
        const QVector<QVariant> &l = lidos.linha(i);
        // In the order of definicoesCampos, which fixes the list's columns.
        const QVariant campos[NumeroCampos] = {
            textoDe(l.at(0)),
            logistica::inteiroLista(l.at(1)),
            textoDe(l.at(2)),
            textoDe(l.at(3)),
            logistica::moedaLista(l.at(4)),
            logistica::inteiroLista(l.at(5)),
            logistica::inteiroLista(l.at(6)),
        };
        acrescentaLinha(lista, campos);
    }
    // The cursor is placed on the first row only when there is one.
    if (lista.recordCount() > 0)
        lista.moveFirst();
    return lista;
}

// --- Run -------------------------------------------------------------------------------------

void ExportadorUrbanos::verificaDefinicoes(CDataAccess &)
{
    // Only reads the settings, throwing when they configure no document type.
    paresDe(LeUrbanos(ficheiroConfiguracao()), nomeClasse());
}

// A missing street or postal code (null or empty) in the chosen address raises a warning, but the
// line is still produced with those fields empty.
RegistoSeparado ExportadorUrbanos::linhaControlo(const Documento &doc, Interaccao &interaccao) const
{
    const bool naEntrega = doc.entregaNaMorada();
    const Morada &m = naEntrega ? doc.entrega : doc.comprador;
    QStringList emFalta;
    if (eNulo(m.rua) || eVazio(m.rua))
        emFalta.append(QStringLiteral("rua"));
    if (eNulo(m.codigoPostal) || eVazio(m.codigoPostal))
        emFalta.append(QStringLiteral("código postal"));
    if (!emFalta.isEmpty())
        interaccao.mensagem(
            u"A morada do " % doc.chave.descricao() % u" não tem " % emFalta.join(u" nem ")
                % u": a linha do ficheiro de controlo segue com esses campos vazios.",
            Interaccao::Icone::Aviso, tituloPrograma());

    // Fields are separated by semicolons, with none after the last field.
    RegistoSeparado r(u';', RegistoSeparado::Fim::SemSeparador);
    r.acrescenta(QStringLiteral("Documento"), FormataCampo(doc.numeroGuia(), Formato::A, 10));
    r.acrescenta(QStringLiteral("Código"), FormataCampo(doc.terceiro, Formato::A, 10));
    r.acrescenta(QStringLiteral("Cliente"), semControlo(textoDe(m.nome)).trimmed());
    r.acrescenta(QStringLiteral("Valor"), textoNumero(doc.valorMercadoria));
    r.acrescenta(QStringLiteral("Morada"), semControlo(textoDe(m.rua)));
    r.acrescenta(QStringLiteral("Código Postal"), semControlo(textoDe(m.codigoPostal)));
    r.acrescenta(QStringLiteral("Localidade"), semControlo(textoDe(m.descricaoPostal)));
    r.acrescenta(QStringLiteral("Pacotes"), textoNumero(doc.pacotes));
    r.acrescenta(QStringLiteral("Observações"), LimpaTexto(textoDe(doc.observacoes)));
    return r;
}

void ExportadorUrbanos::escreve(EscritaExportacao &escrita)
{
    // With nothing chosen, the files are still opened and the control header is written; the
    // message comes after the files are closed.
    m_podeEnviar = !escrita.escolhidas().isEmpty();
    if (!m_lida)
        m_definicoes = LeUrbanos(ficheiroConfiguracao());
    CDataAccess &bd = escrita.bd();
    const Recordset &lista = escrita.linhas();
    const CamposLista c = campos();
    // The key columns are looked up by the names given by campos.
    const int fTipo = lista.fieldIndex(c.tipo), fNumero = lista.fieldIndex(c.numero),
              fSerie = lista.fieldIndex(c.serie), fAno = lista.fieldIndex(c.ano);

    abreFicheiros(escrita);
    // A new control file is created for every run, named from the run's moment.
    FicheiroParceiro &controlo = escrita.criaFicheiroNovo(NomeControlo(escrita.momento()));
    escrita.escreveLinha(
        controlo,
        QStringLiteral("Documento;Código;Cliente;Valor ;Morada;Código Postal;Localidade;"
                       "Pacotes;Observações"));

    QList<ChaveDocumento> escolhidos;
    QSet<ChaveDocumento> vistos;
    // Two list rows of the same document yield one key, and the first-seen order is kept.
    for (const int posicao : escrita.escolhidas()) {
        const QVector<QVariant> &l = lista.linha(posicao);
        const ChaveDocumento chave{textoDe(l.at(fTipo)).trimmed(), l.at(fNumero).toLongLong(),
                                   l.at(fSerie).toInt(), l.at(fAno).toInt()};
        if (!vistos.contains(chave)) {
            vistos.insert(chave);
            escolhidos.append(chave);
        }
    }

    qint64 feitas = 0;
    // Documents are read in batches of DocumentosPorLeitura. Were that 100, 250 chosen documents
    // would take reads of 100, 100 and 50.
    for (qsizetype inicio = 0; inicio < escolhidos.size();
         inicio += logistica::DocumentosPorLeitura) {
        const qsizetype quantos =
            qMin<qsizetype>(logistica::DocumentosPorLeitura, escolhidos.size() - inicio);
        Recordset lidas;
        bd.GetRecordset(QString(),
                        ConsultaDocumentos(bd.dialecto(), escolhidos.mid(inicio, quantos)), lidas);
        // The pointers refer to rows of lidas, which lives until the end of this batch.
        QHash<ChaveDocumento, QList<const QVector<QVariant> *>> porDocumento;
        for (int i = 0; i < lidas.recordCount(); ++i)
            porDocumento[chaveDaLinha(lidas.linha(i))].append(&lidas.linha(i));

        for (qsizetype i = inicio; i < inicio + quantos; ++i) {
            const ChaveDocumento &chave = escolhidos.at(i);
            // Progress counts every document of the batch, including those that fail or are
            // skipped.
            escrita.progresso(++feitas);
            const auto encontrado = porDocumento.constFind(chave);
            // A missing document is reported as failed and the run goes on with the next one.
            if (encontrado == porDocumento.constEnd() || encontrado->isEmpty()) {
                escrita.falhou(chave, u"O " % chave.descricao() % u" não existe na base de dados.");
                continue;
            }
            const Documento documento = documentoDe(*encontrado);
            // Without article lines nothing is written and the document stays unsent.
            if (documento.linhas.isEmpty())
                continue;
            // The control line, and any warning about the address, comes before the document is
            // written. escrito marks the document only after both of its outputs are written.
            const RegistoSeparado linha = linhaControlo(documento, escrita.interaccao());
            escreveDocumento(escrita, documento);
            escrita.escreveRegisto(controlo, linha);
            escrita.escrito(chave);
        }
    }
    fechaFicheiros(escrita);
    if (!m_podeEnviar)
        Mensagem(escrita.interaccao(),
                 QStringLiteral("Não foram selecionados documentos para exportar !"), 2);
}

TextoErro ExportadorUrbanos::textoErro(const QrxError &erro, EtapaExportacao etapa) const
{
    // Errors in the list stage name ListaDocumentos; errors in every other stage name SincDoc. The
    // parts are separated by CRLF.
    return {u"Erro " % QString::number(erro.numero()) % u"\r\n(" % erro.descricao()
                % u")\r\nNa função "
                % (etapa == EtapaExportacao::Lista ? u"ListaDocumentos" : u"SincDoc") % u" do "
                % nomeClasse(),
            tituloPrograma()};
}

} // namespace qrx
