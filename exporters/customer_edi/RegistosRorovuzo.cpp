/*
 * Builds the fixed-width header and detail records of the parts-invoice file from the rows of one
 * SELECT. SelectDocumento emits its columns in the order of the Coluna enum, and the record
 * builders read each row by that position, so the list and the enum must change together.
 * CabecalhoDetalhes holds what is worked out once per document and is handed to ProcessaDetalhe
 * for each of its line rows. Numbers go through FormataValor, whose all-space result for zero
 * makes escreve only declare the field.
 */
#include "RegistosRorovuzo.h"

#include "Dialecto.h"
#include "FormatoData.h"
#include "FormatoNumero.h"
#include "Recordset.h"
#include "RegistoFixo.h"
#include "TextoNumero.h"
#include "TrataNulos.h"
#include "VarianteRorovuzo.h"
#include "Variante.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <algorithm>

namespace qrx {

namespace {

// The columns of SelectDocumento, in the order of its SELECT list; the records read them by
// position (looking a name up for every value would cost more than the record itself).
enum Coluna {
    // SelectDocumento uses TipoLinha's value as the column count for variants without shop
    // columns, so the shop-only columns must stay last, with TipoLinha first among them.
    Empresa, Armazem, CodFornecedor, CodigoDocumento, NumeroDocumento, DataDocumento,
    NumeroEntidade, MoradaFacturacao, ArmazemDestino, NrMoradaArm, TotalMercadoria,
    DescontoCabecalho, PercentagemDescontoCabecalho, DescontoLinha, VlSIvaMoeda, VlIvaMoeda,
    CodMoeda, Observacoes, DataVencimento, AreaGestao, TipoOperacao, NaturezaConta, SinalCt,
    MarcaDaPeca, Referencia, QtdMl, NomeDaReferencia, QuantidadeEncomendada, QuantidadeFornecida,
    VlMoeda, PrDesc, VlDescMoeda, VlTotsIva, TxIva, LocalDeEntrega, EncomendaGrupoVaziveru,
    DataHoraEntrega, HoraEntrega, NumeroDeEmbalagens,
    // Shop variant only.
    TipoLinha, CodArtigo
};
// Keeps this enum in step with ColunaNumeroDocumento, the position the header publishes for use
// outside this file.
static_assert(NumeroDocumento == ColunaNumeroDocumento);

// True only for a non-empty, non-null numeric value equal to esperado, compared as decimals.
bool igual(const QVariant &valor, int esperado)
{
    if (eVazio(valor) || eNulo(valor) || !eNumerico(valor))
        return false;
    return paraDecimal(valor) == NumeroDecimal::deInteiro(qint64(esperado));
}

// Columns read directly: a null or a text that is no number is an error of the record.
Currency montante(const Recordset &linha, Coluna campo)
{
    return paraCurrency(linha.value(campo));
}

QString texto(const Recordset &linha, Coluna campo)
{
    return paraTexto(linha.value(campo));
}

// "Number, no decimals": blank for a null or a text that is no number.
QString inteiroOuBranco(const Recordset &linha, Coluna campo, int largura)
{
    const QVariant valor = linha.value(campo);
    if (eVazio(valor) || eNulo(valor) || !eNumerico(valor))
        return QString();
    // Zero decimals send the value to textoNumero; a zero value still comes back as spaces, so the
    // field stays blank.
    return FormataValor(paraCurrency(valor), largura, 0);
}

// Dates and times as the engine hands them over, or as the ISO texts the ERP stores.
QDateTime momento(const QVariant &valor)
{
    // Empty and null give an invalid QDateTime, which the callers turn into blank fields or an
    // empty year.
    if (eVazio(valor) || eNulo(valor))
        return QDateTime();
    // Typed values from the driver need no parsing; a bare time is placed on diaZero().
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime();
    case QMetaType::QDate:
        return valor.toDate().startOfDay();
    case QMetaType::QTime:
        return QDateTime(diaZero(), valor.toTime());
    default:
        break;
    }
    // Text is tried in three forms: "2009-03-05 14:30:00", then any Qt ISO date-time, then its
    // first ten characters as a date at midnight; if none parses, the result stays invalid.
    const QString t = valor.toString().trimmed();
    QDateTime lido = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!lido.isValid())
        lido = QDateTime::fromString(t, Qt::ISODate);
    if (!lido.isValid())
        lido = QDate::fromString(t.left(10), Qt::ISODate).startOfDay();
    return lido;
}

// A null or unreadable date leaves its columns blank.
QString data(const Recordset &linha, Coluna campo, const QString &padrao)
{
    const QDateTime m = momento(linha.value(campo));
    return m.isValid() ? formataData(m, padrao) : QString();
}

QString tipoDocumento(const Recordset &linha)
{
    // The four raw values are passed on, so that a null makes the description empty instead of
    // raising.
    return DescricaoDocumento(linha.value(AreaGestao), linha.value(TipoOperacao),
                              linha.value(NaturezaConta), linha.value(SinalCt));
}

// "4711/2009": the number and the calendar year of the document date.
QString numeroAno(const Recordset &linha)
{
    // An unreadable date still gives "4711/", with the year left empty.
    const QDateTime dia = momento(linha.value(DataDocumento));
    const QString ano = dia.isValid() ? QString::number(dia.date().year()) : QString();
    return texto(linha, NumeroDocumento) + u'/' + ano;
}

// Percentages are out of Cem; Mil turns millilitres into litres for the per-litre price.
const Currency Cem(100);
const Currency Mil(1000);

// Writes a field unless it is blank: the record starts blank, and a blank value (FormataValor
// gives 100 spaces for zero) would be measured and cut for nothing. The field is named either way.
void escreve(RegistoFixo &r, const QString &nome, int coluna, int largura, const QString &texto)
{
    // Any character other than a space counts as content; an empty text, or FormataValor's 100
    // spaces, is only declared.
    if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c != u' '; }))
        r.escreve(nome, coluna, largura, texto);
    else
        r.declara(nome, coluna, largura);
}

} // namespace

QString FormataValor(const Currency &valor, int largura, int decimais)
{
    // Checked before either formatter is reached, so a zero gives the same blank whatever the
    // decimals.
    if (valor.eZero())
        return QString(100, u' ');
    QString resultado;
    if (decimais == 0) {
        resultado = textoNumero(valor);
    } else {
        // Pattern of largura minus decimais '#' signs, a point and decimais zeros: width 17 with 2
        // decimals gives fifteen '#' then ".00"; qMax stops the count from going negative.
        const QString padrao = QString(qMax(0, largura - decimais), u'#') + u'.'
            + QString(decimais, u'0');
        resultado = formataNumero(valor, padrao);
    }
    // Every comma becomes a point, so the decimal separator is a point whatever the formatter
    // produced.
    return resultado.replace(u',', u'.');
}

QString DescricaoDocumento(const QVariant &areaGestao, const QVariant &tipoOperacao,
                           const QVariant &naturezaConta, const QVariant &sinal)
{
    // Only sales documents (area 4, operation 2) get a description: an invoice needs nature 1 and
    // sign 1, a credit note needs nature 0 or 1 and sign 2. For example, area 4, operation 2,
    // nature 0 and sign 1 give "".
    const bool vendas = igual(areaGestao, 4) && igual(tipoOperacao, 2);
    if (vendas && igual(naturezaConta, 1) && igual(sinal, 1))
        return QStringLiteral("Factura");
    if (vendas && (igual(naturezaConta, 0) || igual(naturezaConta, 1)) && igual(sinal, 2))
        return QStringLiteral("Nota Credito");
    return QString();
}

Currency fraccaoDesconto(const Currency &descontoLinha, const Currency &descontoCabecalho)
{
    const Currency semLinha = Cem - descontoLinha;
    const Currency doCabecalho = semLinha * descontoCabecalho / Cem;
    const Currency restante = semLinha - doCabecalho;
    return (Cem - restante) / Cem;
}

// The constants 21 and 201 and the variant's supplier code come back as literal columns, and
// DOCGCLIN.QUANT is selected three times under three aliases. In the WHERE clause, filtroLinhas is
// inserted as it stands between ANDs, so it must be a whole condition; PRUNIT <> 0 leaves out
// unpriced lines.
QString SelectDocumento(const VarianteRorovuzo &variante, const Dialecto &dialecto)
{
    // Expression and alias of each column, in the order of Coluna.
    const QList<std::pair<QString, QString>> colunas{
        {QStringLiteral("21"), QStringLiteral("Empresa")},
        {QStringLiteral("201"), QStringLiteral("Armazem")},
        {QString::number(variante.codigoFornecedor), QStringLiteral("CodFornecedor")},
        {QStringLiteral("DOCGCCAB.TPDOC"), QStringLiteral("CodigoDocumento")},
        {QStringLiteral("DOCGCCAB.NNUMDOC"), QStringLiteral("Numero Documento")},
        {QStringLiteral("DOCGCCAB.DATA"), QStringLiteral("Data Documento")},
        {QStringLiteral("CLCLIE.CL01"), QStringLiteral("Numero Entidade")},
        {QStringLiteral("CLCLIE.CL04"), QStringLiteral("Morada facturação")},
        {QStringLiteral("CLCLIE.CL02"), QStringLiteral("Armazem Destino")},
        {QStringLiteral("CLCLIE.CL03"), QStringLiteral("nrMoradaArm")},
        {variante.totalMercadoria, QStringLiteral("TotalMercadoria")},
        {QStringLiteral("DOCGCCAB.DESCABVL"), QStringLiteral("DescontoCabecalho")},
        {QStringLiteral("DOCGCCAB.DESCCAB"), QStringLiteral("PercentagemDescontoCabecalho")},
        {QStringLiteral("DOCGCCAB.DESCLIN"), QStringLiteral("DescontoLinha")},
        {QStringLiteral("DOCGCCAB.BASE1 + DOCGCCAB.BASE2 + DOCGCCAB.BASE3 + DOCGCCAB.BASE4"),
         QStringLiteral("vl_sIva_moeda")},
        {QStringLiteral("DOCGCCAB.TOTIVA1 + DOCGCCAB.TOTIVA2 + DOCGCCAB.TOTIVA3 + DOCGCCAB.TOTIVA4"),
         QStringLiteral("vliva_moeda")},
        {QStringLiteral("DOCGCCAB.MOEDA"), QStringLiteral("CodMoeda")},
        {QStringLiteral("DOCGCCAB.OBSERV"), QStringLiteral("Observacoes")},
        {QStringLiteral("DOCGCCAB.DTVENC"), QStringLiteral("DataVencimento")},
        {QStringLiteral("DOCGCCAB.AREAG"), QStringLiteral("AreaGestao")},
        {QStringLiteral("DOCGCCAB.TPOPER"), QStringLiteral("TipoOperacao")},
        {QStringLiteral("DOCGCCAB.NATCONTA"), QStringLiteral("NaturezaConta")},
        {QStringLiteral("DOCGCCAB.SINALCT"), QString()},
        {QStringLiteral("CLART.CL01"), QStringLiteral("Marca da Peca")},
        {QStringLiteral("CLART.CL02"), QStringLiteral("Referencia")},
        {variante.qtdMl, QStringLiteral("QtdMl")},
        // The name counts only where the article has its extra fields too (see the joins).
        {QStringLiteral("CASE WHEN CLART.CODIGO IS NULL THEN NULL ELSE ARTIGOS.NOME END"),
         QStringLiteral("Nome da referencia")},
        {QStringLiteral("DOCGCLIN.QUANT"), QStringLiteral("Quantidade encomendada")},
        {QStringLiteral("DOCGCLIN.QUANT"), QStringLiteral("Quantidade fornecida")},
        {QStringLiteral("DOCGCLIN.PRUNIT"), QStringLiteral("vlMoeda")},
        {QStringLiteral("DOCGCLIN.TXDESC"), QStringLiteral("prDesc")},
        {QStringLiteral("DOCGCLIN.DESCVAL"), QStringLiteral("vlDesc_moeda")},
        {QStringLiteral("DOCGCLIN.VALOR"), QStringLiteral("vlTotsIva")},
        {QStringLiteral("DOCGCLIN.IVA"), QStringLiteral("txIva")},
        {QStringLiteral("DOCGCCAB.LOCALDSG"), QStringLiteral("Local de Entrega")},
        {QStringLiteral("DOCGCCAB.VNUMDOC"), QStringLiteral("Encomenda Grupo Vaziveru")},
        {QStringLiteral("DOCGCCAB.DTCARGA"), QStringLiteral("Data Hora Entrega")},
        {QStringLiteral("DOCGCCAB.HORA"), QStringLiteral("Hora Entrega")},
        {QStringLiteral("DOCGCLIN.QUANT"), QStringLiteral("Numero de embalagens")},
        {QStringLiteral("DOCGCLIN.TPLINHA"), QStringLiteral("TipoLinha")},
        {QStringLiteral("DOCGCLIN.ARTIGO"), QStringLiteral("CodArtigo")},
    };
    // Variants without shop columns stop before TipoLinha, which leaves out the last two
    // expressions.
    const qsizetype usadas = variante.colunasLoja ? colunas.size() : qsizetype(TipoLinha);
    QStringList lista;
    for (qsizetype i = 0; i < usadas; ++i) {
        const auto &[expressao, alias] = colunas.at(i);
        // An empty alias, as for DOCGCCAB.SINALCT, leaves the expression unaliased; the other
        // aliases, several with spaces or accents, go through the dialect's identificador.
        lista.append(alias.isEmpty() ? expressao
                                     : expressao + QLatin1String(" AS ") + dialecto.identificador(alias));
    }
    // Lines whose article or customer lacks its extra-fields row still count, with nulls in
    // the columns of both tables of that pair. The pairs are joined in a chain, not as nested
    // joins: SQLite would build the whole nested join anew for every statement.
    return QLatin1String("SELECT ") + lista.join(QLatin1String(", "))
        + QLatin1String(
               " FROM DOCGCCAB INNER JOIN DOCGCLIN ON DOCGCCAB.NNUMDOC = DOCGCLIN.NNUMDOC"
               " AND DOCGCCAB.TPDOC = DOCGCLIN.TPDOCUM AND DOCGCCAB.SERIE = DOCGCLIN.SERIE"
               " AND DOCGCCAB.ANO = DOCGCLIN.ANO"
               " LEFT OUTER JOIN CLIENTES ON CLIENTES.CODIGO = DOCGCCAB.TERCEIRO"
               " LEFT OUTER JOIN CLCLIE ON CLCLIE.CODIGO = CLIENTES.CODIGO"
               " LEFT OUTER JOIN ARTIGOS ON ARTIGOS.CODIGO = DOCGCLIN.ARTIGO"
               " LEFT OUTER JOIN CLART ON CLART.CODIGO = ARTIGOS.CODIGO"
               " WHERE (DOCGCCAB.TPDOC = ?) AND (DOCGCCAB.SERIE = ?) AND (DOCGCCAB.ANO = ?)"
               " AND (DOCGCCAB.NNUMDOC >= ?) AND (DOCGCCAB.NNUMDOC <= ?)"
               " AND (DOCGCCAB.NVIAS > -1) AND ")
        + variante.filtroLinhas
        + QLatin1String(" AND (DOCGCLIN.PRUNIT <> 0) ORDER BY DOCGCCAB.NNUMDOC, DOCGCLIN.NUMLINHA");
}

RegistoFixo ProcessaHeader(const Recordset &linha)
{
    RegistoFixo r(ComprimentoCabecalho);
    // Empresa is always written as the literal " 21", not read from the row.
    escreve(r, QStringLiteral("Empresa"), 1, 3, QStringLiteral(" 21"));
    // Armazem and CodFornecedor go through montante, so a null raises QrxError; the four customer
    // fields below use inteiroOuBranco and go blank instead.
    escreve(r, QStringLiteral("Armazem"), 4, 10, FormataValor(montante(linha, Armazem), 10, 0));
    escreve(r, QStringLiteral("CodFornecedor"), 14, 10,
            FormataValor(montante(linha, CodFornecedor), 10, 0));
    escreve(r, QStringLiteral("CodigoDocumento"), 24, 10, tipoDocumento(linha));
    escreve(r, QStringLiteral("Numero Documento"), 34, 15, numeroAno(linha));
    escreve(r, QStringLiteral("Data Documento"), 49, 8,
            data(linha, DataDocumento, QStringLiteral("yyyymmdd")));
    escreve(r, QStringLiteral("Numero Entidade"), 57, 10,
            inteiroOuBranco(linha, NumeroEntidade, 10));
    escreve(r, QStringLiteral("Morada facturação"), 67, 3,
            inteiroOuBranco(linha, MoradaFacturacao, 3));
    escreve(r, QStringLiteral("Armazem Destino"), 70, 10,
            inteiroOuBranco(linha, ArmazemDestino, 10));
    escreve(r, QStringLiteral("nrMoradaArm"), 80, 3, inteiroOuBranco(linha, NrMoradaArm, 3));
    escreve(r, QStringLiteral("TotalMercadoria"), 83, 17,
            FormataValor(montante(linha, TotalMercadoria), 17, 2));
    // The Desconto field sums the header's value discount and the line-discount column, e.g. 3.50
    // + 1.20 gives 4.70.
    escreve(
        r, QStringLiteral("Desconto"), 100, 17,
        FormataValor(montante(linha, DescontoCabecalho) + montante(linha, DescontoLinha), 17, 2));
    escreve(r, QStringLiteral("vl_sIva_moeda"), 117, 17,
            FormataValor(montante(linha, VlSIvaMoeda), 17, 2));
    escreve(r, QStringLiteral("vliva_moeda"), 134, 17,
            FormataValor(montante(linha, VlIvaMoeda), 17, 2));
    escreve(r, QStringLiteral("CodMoeda"), 151, 3, texto(linha, CodMoeda));
    escreve(r, QStringLiteral("Observacoes"), 154, 80, texto(linha, Observacoes));
    escreve(r, QStringLiteral("DataVencimento"), 234, 8,
            data(linha, DataVencimento, QStringLiteral("yyyymmdd")));
    return r;
}

CabecalhoDetalhes cabecalhoDetalhes(const Recordset &linha)
{
    // The type and the delivery date and time are worked out before the try; the values read
    // directly are taken inside it.
    CabecalhoDetalhes d;
    d.tipo = tipoDocumento(linha);
    d.dataEntrega = data(linha, DataHoraEntrega, QStringLiteral("yyyymmdd"));
    d.horaEntrega = data(linha, HoraEntrega, QStringLiteral("hhmmss"));
    try {
        d.numeroAno = numeroAno(linha);
        d.descontoCabecalho = montante(linha, PercentagemDescontoCabecalho);
        d.localEntrega = texto(linha, LocalDeEntrega);
        d.encomenda = texto(linha, EncomendaGrupoVaziveru);
    } catch (const QrxError &erro) {
        // Only QrxError is kept here; the fields set before the failure keep their values, and
        // ProcessaDetalhe raises this error again for each line of the document.
        d.erro = erro;
    }
    return d;
}

RegistoFixo ProcessaDetalhe(const Recordset &linha, const CabecalhoDetalhes &documento,
                            const VarianteRorovuzo &variante, Interaccao &interaccao)
{
    // Raised before any column of the line is read, so a bad header yields the header's error
    // rather than one from the line.
    if (documento.erro)
        throw *documento.erro;
    // Values read through nulos follow cTrataNulos's null rules and report to interaccao instead
    // of raising as montante does.
    const auto nulos = [&](Coluna campo) {
        return cTrataNulos(linha.value(campo), interaccao);
    };
    const Currency encomendada = nulos(QuantidadeEncomendada);
    const Currency fornecida = nulos(QuantidadeFornecida);
    const Currency preco = nulos(VlMoeda);

    // PrDesc and VlMoeda are read again with montante, so a null price raises here even though
    // preco above went through the null rule.
    const Currency p = montante(linha, PrDesc);
    const Currency v = montante(linha, VlMoeda);
    const Currency f = fraccaoDesconto(p, documento.descontoCabecalho);
    // The discount value is price times the combined fraction, rounded to cents: 20 × 0.145 =
    // 2.90.
    Currency desconto = (v * f).arredonda(2);

    RegistoFixo r(ComprimentoDetalhe);
    escreve(r, QStringLiteral("CodigoDocumento"), 1, 10, documento.tipo);
    escreve(r, QStringLiteral("Numero Documento"), 11, 15, documento.numeroAno);
    escreve(r, QStringLiteral("Marca da Peca"), 26, 5, inteiroOuBranco(linha, MarcaDaPeca, 5));
    // The reference name goes through sTrataNulos, so a null follows the null rules rather than
    // raising.
    escreve(r, QStringLiteral("Nome da referencia"), 51, 50,
            sTrataNulos(linha.value(NomeDaReferencia), interaccao));
    // In the per-litre variant the quantities are scaled by the article's QtdMl (3 units of 500
    // give 1500.00) and the price is shown per litre.
    if (variante.porLitro) {
        const Currency qtdMl = nulos(QtdMl);
        escreve(r, QStringLiteral("Referencia"), 31, 20,
                sTrataNulos(linha.value(Referencia), interaccao));
        escreve(r, QStringLiteral("Quantidade encomendada"), 101, 8,
                FormataValor(encomendada * qtdMl, 8, 2));
        escreve(r, QStringLiteral("Quantidade fornecida"), 109, 8,
                FormataValor(fornecida * qtdMl, 8, 2));
        // When QtdMl is zero, no price field is written and the discount keeps its per-unit value.
        // Otherwise, QtdMl 500 gives 0.5 litres: a price of 20 becomes 40.000 per litre, and the
        // discount becomes 0.145 × 40 = 5.8, unrounded.
        if (!qtdMl.eZero()) {
            const Currency litros = qtdMl / Mil;
            escreve(r, QStringLiteral("Preço por litro"), 117, 17,
                    FormataValor(preco / litros, 17, 3));
            desconto = f * (v / litros);
        }
    } else {
        escreve(r, QStringLiteral("Código do artigo"), 31, 20,
                sTrataNulos(linha.value(CodArtigo), interaccao));
        // Line type 3 marks a returned line: only the ordered quantity is negated (2 becomes
        // -2.00), and the supplied quantity keeps its sign.
        const bool devolucao = iTrataNulos(linha.value(TipoLinha)) == 3;
        escreve(r, QStringLiteral("Quantidade encomendada"), 101, 8,
                FormataValor(devolucao ? -encomendada : encomendada, 8, 2));
        escreve(r, QStringLiteral("Quantidade fornecida"), 109, 8, FormataValor(fornecida, 8, 2));
        escreve(r, QStringLiteral("vlMoeda"), 117, 17, FormataValor(preco, 17, 3));
    }
    // The combined fraction as a percentage: 0.145 gives 14.500.
    escreve(r, QStringLiteral("prDesc"), 134, 7, FormataValor(Cem * f, 7, 3));
    escreve(r, QStringLiteral("vlDesc_moeda"), 141, 17, FormataValor(desconto, 17, 2));
    escreve(r, QStringLiteral("vlTotsIva"), 158, 17,
            FormataValor(montante(linha, VlTotsIva), 17, 2));
    escreve(r, QStringLiteral("txIva"), 175, 7, FormataValor(montante(linha, TxIva), 7, 3));
    escreve(r, QStringLiteral("Local de Entrega"), 182, 30, documento.localEntrega);
    escreve(r, QStringLiteral("Encomenda Grupo Vaziveru"), 212, 15, documento.encomenda);
    escreve(r, QStringLiteral("Data Hora Entrega"), 227, 8, documento.dataEntrega);
    escreve(r, QStringLiteral("Hora Entrega"), 235, 6, documento.horaEntrega);
    escreve(r, QStringLiteral("Numero de embalagens"), 241, 5,
            FormataValor(montante(linha, NumeroDeEmbalagens), 5, 0));
    escreve(r, QStringLiteral("Requisição"), 281, 10, QStringLiteral("REQUIS"));
    // The order number is written a second time, at column 291, after the requisition field.
    escreve(r, QStringLiteral("Encomenda Grupo Vaziveru"), 291, 15, documento.encomenda);
    return r;
}

} // namespace qrx
