/*
 * Exports the day's documents for the TorresTir carrier as two ";"-separated files written side by
 * side: "EDI<CodCliente><yyyyMMddHHmmss>.txt" with one shipment line per ticked row, and
 * "DEST.txt" with one recipient line for the same row. leDefinicoes reads and checks the settings
 * each time it is needed: document pairs, an optional extra "AND" condition, and the account code
 * that also goes into the file name. ListaDocumentos reads one query and spreads it into a wide
 * list, with fixed values and blank-filled fields, whose positions are the cl_TorresTir column
 * constants. LinhaExpedicao and LinhaDestinatario then cut or pad each column to its width. Number
 * errors carry a per-column origin that textoErro turns back into a readable location.
 */
#include "cl_TorresTir.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <EscritaExportacao.h>
#include <FormatoNumero.h>
#include <MarcaEnvio.h>
#include <ParDocumento.h>
#include <QrxError.h>
#include <RegistoFixo.h>
#include <RegistoSeparado.h>
#include <Variante.h>

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringBuilder>

#include <array>

namespace qrx {

namespace {

// Class name used as the origin of settings errors and in every error text.
const QString Classe = QStringLiteral("cl_TorresTir");
const QString Seccao = QStringLiteral("TorresTir");
// Prefix of the origin given to number errors. origemColuna appends " - Coluna N", and textoErro
// recognises the prefix and keeps the suffix.
const QString OrigemFormataNumero = QStringLiteral("cl_TorresTir.FormataNumero");

// Built once. The position of each entry is the column index used throughout: nomeColuna, the
// cl_TorresTir constants, and the value order in ListaDocumentos' acrescentaLinha.
const std::array<DefinicaoCampo, cl_TorresTir::NumeroColunas> &definicoesColunas()
{
    using T = QMetaType;
    static const std::array<DefinicaoCampo, cl_TorresTir::NumeroColunas> colunas{{
        {u"NR_Conta", T::QString},     {u"GUIA", T::QString},
        {u"NR_EXTERNO", T::QString},   {u"Data", T::QDateTime},
        {u"Nome_Des", T::QString},     {u"Morada_Des", T::QString},
        {u"Postal_De2", T::QString},   {u"Quant1", T::Double},
        {u"Peso", T::Double},          {u"OBSERV", T::QString},
        {u"V_Reembols", T::Double},    {u"Tipo_Pag", T::QString},
        {u"Taxa_Iva", T::Int},         {u"V_Fac", T::Int},
        {u"Pagador", T::QString},      {u"Trans_Gran", T::QString},
        {u"Livre", T::QString},        {u"Postal_Des", T::QString},
        {u"Livre2", T::QString},       {u"DES_P_Des", T::QString},
        {u"Quant2", T::Int},           {u"peso2", T::Int},
        {u"INST_Exp2", T::QString},    {u"Livre3", T::QString},
        {u"Marcas1", T::QString},      {u"Marcas2", T::QString},
        {u"Natur1", T::QString},       {u"Natur2", T::QString},
        {u"Cubic1", T::Int},           {u"Cubic2", T::Double},
        {u"Cod_Dest", T::QString},     {u"V_Extra", T::Int},
        {u"Livre4", T::QString},       {u"EMAIL", T::QString},
        {u"Contrib_D", T::QString},    {u"Cod_Merc", T::QString},
        {u"Comprov", T::Int},          {u"Nr_User", T::QString},
        {u"Nome_Exp", T::QString},     {u"Morada_Exp", T::QString},
        {u"Postal_Exp", T::QString},   {u"Local_exp", T::QString},
        {u"Nr_Palgest", T::Int},       {u"Nr_Palgest2", T::Int},
        {u"Nr_Palgest3", T::Int},      {u"Nr_Palgest4", T::Int},
        {u"Nr_Palgest5", T::Int},      {u"Matricula", T::QString},
        {u"Reboque", T::QString},      {u"Modo_Reem", T::Int},
        {u"Data_Entr", T::QString},    {u"Nr_Extern2", T::QString},
        {u"Contacto", T::QString},     {u"Pais_Dest", T::QString},
        {u"Tipo_Servico", T::QString}, {u"Cod_At", T::QString},
        {u"INST_EXP", T::QString},     {u"INST_EXP2", T::QString},
        {u"MORADADSG", T::QString},    {u"LOCALDSG", T::QString},
        {u"CDPOSTDSG", T::QString},    {u"PAISDSG", T::QString},
        {u"Volumes_Qtd", T::Double},   {u"Volumes_Peso", T::Double},
        {u"Paletes_Qtd", T::Double},   {u"Paletes_Peso", T::Double},
        {u"TpDoc", T::QString},        {u"Serie", T::Int},
        {u"NNUMDOC", T::LongLong},     {u"Ano", T::Int},
    }};
    return colunas;
}

// The columns of the list query, in order.
enum ColunaConsulta {
    // Positions of the SELECT columns in ListaDocumentos, in the same order. CL02–CL07 come from
    // CLDOCGC, and the two CLCLIE extras are the client's bulk flag and service.
    q_Data,
    q_Nome,
    q_Morada,
    q_CodPost,
    q_VolTot,
    q_PesoTot,
    q_Observ,
    q_TotDoc,
    q_ReembolsoDoc,
    q_PagadorDoc,
    q_GranelCliente,
    q_Localida,
    q_Email,
    q_Contribuinte,
    q_Cliente,
    q_CL04,
    q_CL05,
    q_CL06,
    q_CL07,
    q_EmpNome,
    q_EmpMorada,
    q_EmpCodPost,
    q_EmpLocal,
    q_ModoPgt,
    q_Telef,
    q_Pais,
    q_ServicoCliente,
    q_AtDoc,
    q_Obs2,
    q_MoradaDsg,
    q_LocalDsg,
    q_CdPostDsg,
    q_PaisDsg,
    q_TpDoc,
    q_Serie,
    q_NNumDoc,
    q_Ano
};

// The ERP's Boolean extras hold -1 for yes.
bool eSim(const QVariant &valor)
{
    // Null, empty or non-numeric values all count as no. Only a value equal to -1 counts as yes,
    // so "-1" is yes while "1" is no.
    if (eNulo(valor) || eVazio(valor) || !eNumerico(valor, QLocale::c()))
        return false;
    return paraDecimal(valor, QLocale::c()) == NumeroDecimal::deInteiro(qint64(-1));
}

QVariant zeroSeNulo(const QVariant &valor)
{
    // Keeps a non-empty value as it is, so a present CL04 to CL07 is passed on unchanged. A null
    // or empty one becomes the integer 0.
    return eNulo(valor) || eVazio(valor) ? QVariant(0) : valor;
}

int modoReembolso(const QVariant &modo)
{
    // Compares the trimmed text case-sensitively. "NUM" gives 2, "CPD" or "CHQ" give 1, and
    // anything else, empty included, gives 0.
    const QString m = transportadoras::texto(modo).trimmed();
    if (m == u"NUM")
        return 2;
    return m == u"CPD" || m == u"CHQ" ? 1 : 0;
}

ChaveDocumento chaveDaLinha(const QVector<QVariant> &l)
{
    // Reads the key from the list columns, not the query columns, so it works on any row of the
    // exported list.
    return transportadoras::chave(l.at(cl_TorresTir::TpDoc), l.at(cl_TorresTir::Serie),
                                  l.at(cl_TorresTir::NNUMDOC), l.at(cl_TorresTir::Ano));
}

QString descricaoColuna(int coluna)
{
    // For example, coluna 10 gives "10 (V_Reembols)". This text names the column in error
    // messages.
    return QString::number(coluna) % u" (" % cl_TorresTir::nomeColuna(coluna) % u")";
}

QString origemColuna(int coluna)
{
    // For example, coluna 10 gives "cl_TorresTir.FormataNumero - Coluna 10".
    return OrigemFormataNumero % u" - Coluna " % QString::number(coluna);
}

// ColunaTexto: the value padded with blanks or cut to exactly the width.
QString colunaTexto(const QVector<QVariant> &l, int coluna, int largura)
{
    return ajustaEsquerda(transportadoras::texto(l.at(coluna)), largura);
}

// FormataNumero: a whole number without decimals, another with at most two, "." as the point,
// zeros in front up to the width. A value that is no number, or has more digits than the
// column holds, is an error naming the document and the column: the partner would read a
// wrong quantity or amount.
QString formataNumeroColuna(const QVector<QVariant> &l, int coluna, int largura)
{
    // A value that is not a number raises in transportadoras::numero, with this column's
    // description and origin.
    const ChaveDocumento documento = chaveDaLinha(l);
    const NumeroDecimal n = transportadoras::numero(l.at(coluna), descricaoColuna(coluna),
                                                    documento, origemColuna(coluna));
    // A whole number is its digits ("######"; 0 gives none, the zeros fill the column);
    // another keeps at most two decimals ("######.##").
    const bool inteiro = n.eZero() || n.expoente() >= 0;
    const QString texto = n.eZero() ? QString()
        : inteiro                   ? transportadoras::textoNumero(n)
                                    : formataNumero(n, QStringLiteral("######.##"), QLocale::c());
    // Traces: 0 gives an empty text, which becomes all zeros, e.g. "00000" at width 5. 12 gives
    // "12", which becomes "00012". 123456 at width 5 is six characters, so the code raises
    // erros::Overflow instead of cutting digits.
    if (texto.size() > largura)
        throw QrxError(erros::Overflow, origemColuna(coluna),
                       u"O número " % texto % u" da coluna " % descricaoColuna(coluna) % u" do "
                           % documento.descricao() % u" não cabe nas " % QString::number(largura)
                           % u" posições da coluna.");
    return preencheZeros(texto, largura);
}

// A quantity or weight that is left empty when there is none.
bool eZeroOuNulo(const QVector<QVariant> &l, int coluna)
{
    // Null or empty returns true without parsing. Any other value is parsed, so a non-numeric
    // value raises the same column error as formataNumeroColuna.
    const QVariant &valor = l.at(coluna);
    if (eNulo(valor) || eVazio(valor))
        return true;
    return transportadoras::numero(valor, descricaoColuna(coluna), chaveDaLinha(l),
                                   origemColuna(coluna))
        .eZero();
}

QDate diaDe(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor))
        return {};
    // Date and date-time values give their date directly. Other types are read from their first
    // ten characters as an ISO date ("yyyy-MM-dd"). A value that doesn't parse yields an invalid
    // QDate, whose toString gives empty text in the line.
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

} // namespace

const QString &cl_TorresTir::nomeColuna(int coluna)
{
    // Built once: a line names every field it writes.
    static const QStringList nomes = nomesDosCampos(definicoesColunas());
    // Indexes the static name list by column position. The index must be within the definitions
    // array.
    return nomes.at(coluna);
}

QString cl_TorresTir::descricaoCampo(const QString &campo) const
{
    // Keys are the field names a line carries, including the fixed "(coluna 28)", "(coluna 29)"
    // and "(entrega)" fields that have no list column.
    static const QHash<QString, QString> descricoes{
        {QStringLiteral("NR_Conta"), QStringLiteral("Conta do expedidor no transportador")},
        {QStringLiteral("GUIA"), QStringLiteral("Guia do transportador (vazia)")},
        {QStringLiteral("NR_EXTERNO"), QStringLiteral("Documento (tipo/série/número/ano)")},
        {QStringLiteral("Data"), QStringLiteral("Data do documento")},
        {QStringLiteral("Nome_Des"), QStringLiteral("Nome do destinatário")},
        {QStringLiteral("Morada_Des"), QStringLiteral("Morada do destinatário")},
        {QStringLiteral("Postal_De2"), QStringLiteral("Código postal do destinatário")},
        {QStringLiteral("Quant1"), QStringLiteral("Volumes do documento")},
        {QStringLiteral("Peso"), QStringLiteral("Peso do documento")},
        {QStringLiteral("OBSERV"), QStringLiteral("Observações")},
        {QStringLiteral("V_Reembols"), QStringLiteral("Valor à cobrança")},
        {QStringLiteral("Tipo_Pag"), QStringLiteral("Tipo de pagamento")},
        {QStringLiteral("Taxa_Iva"), QStringLiteral("Taxa de IVA")},
        {QStringLiteral("V_Fac"), QStringLiteral("Valor a facturar")},
        {QStringLiteral("Pagador"),
         QStringLiteral("Quem paga o transporte (D destinatário, E expedidor)")},
        {QStringLiteral("Trans_Gran"), QStringLiteral("Transporte a granel (T sim, F não)")},
        {QStringLiteral("Livre"), QStringLiteral("Livre")},
        {QStringLiteral("Postal_Des"), QStringLiteral("Código postal do destinatário")},
        {QStringLiteral("Livre2"), QStringLiteral("Livre")},
        {QStringLiteral("DES_P_Des"), QStringLiteral("Localidade do destinatário")},
        {QStringLiteral("Quant2"), QStringLiteral("Segunda quantidade")},
        {QStringLiteral("peso2"), QStringLiteral("Segundo peso")},
        {QStringLiteral("INST_Exp2"), QStringLiteral("Instruções de expedição")},
        {QStringLiteral("Livre3"), QStringLiteral("Livre")},
        {QStringLiteral("Marcas1"), QStringLiteral("Marcas (1)")},
        {QStringLiteral("Marcas2"), QStringLiteral("Marcas (2)")},
        {QStringLiteral("Natur1"), QStringLiteral("Natureza da mercadoria (1)")},
        {QStringLiteral("Natur2"), QStringLiteral("Natureza da mercadoria (2)")},
        {QStringLiteral("Cubic1"), QStringLiteral("Cubicagem (1)")},
        {QStringLiteral("Cubic2"), QStringLiteral("Cubicagem (2)")},
        {QStringLiteral("Cod_Dest"), QStringLiteral("Código do destinatário")},
        {QStringLiteral("V_Extra"), QStringLiteral("Valor extra")},
        {QStringLiteral("Livre4"), QStringLiteral("Livre")},
        {QStringLiteral("EMAIL"), QStringLiteral("Email do destinatário")},
        {QStringLiteral("Contrib_D"), QStringLiteral("Contribuinte do destinatário")},
        {QStringLiteral("Cod_Merc"), QStringLiteral("Código da mercadoria")},
        {QStringLiteral("Comprov"), QStringLiteral("Comprovativo de entrega")},
        {QStringLiteral("Nr_User"), QStringLiteral("Utilizador")},
        {QStringLiteral("Nome_Exp"), QStringLiteral("Nome do expedidor")},
        {QStringLiteral("Morada_Exp"), QStringLiteral("Morada do expedidor")},
        {QStringLiteral("Postal_Exp"), QStringLiteral("Código postal do expedidor")},
        {QStringLiteral("Local_exp"), QStringLiteral("Localidade do expedidor")},
        {QStringLiteral("Nr_Palgest"), QStringLiteral("Paletes (1)")},
        {QStringLiteral("Nr_Palgest2"), QStringLiteral("Paletes (2)")},
        {QStringLiteral("Nr_Palgest3"), QStringLiteral("Paletes (3)")},
        {QStringLiteral("Nr_Palgest4"), QStringLiteral("Paletes (4)")},
        {QStringLiteral("Nr_Palgest5"), QStringLiteral("Paletes (5)")},
        {QStringLiteral("Matricula"), QStringLiteral("Matrícula")},
        {QStringLiteral("Reboque"), QStringLiteral("Reboque")},
        {QStringLiteral("Modo_Reem"),
         QStringLiteral("Modo de reembolso (2 numerário, 1 cheque ou cobrança)")},
        {QStringLiteral("Data_Entr"), QStringLiteral("Data de entrega")},
        {QStringLiteral("Nr_Extern2"), QStringLiteral("Segunda referência externa")},
        {QStringLiteral("Contacto"), QStringLiteral("Telefone do destinatário")},
        {QStringLiteral("Pais_Dest"), QStringLiteral("País do destinatário")},
        {QStringLiteral("Tipo_Servico"), QStringLiteral("Tipo de serviço")},
        {QStringLiteral("Cod_At"), QStringLiteral("Código AT do documento")},
        {QStringLiteral("INST_EXP"), QStringLiteral("Instruções de expedição (1-50)")},
        {QStringLiteral("INST_EXP2"), QStringLiteral("Instruções de expedição (51-100)")},
        {QStringLiteral("MORADADSG"), QStringLiteral("Morada de entrega")},
        {QStringLiteral("LOCALDSG"), QStringLiteral("Localidade de entrega")},
        {QStringLiteral("CDPOSTDSG"), QStringLiteral("Código postal de entrega")},
        {QStringLiteral("PAISDSG"), QStringLiteral("País de entrega")},
        {QStringLiteral("Volumes_Qtd"), QStringLiteral("Volumes")},
        {QStringLiteral("Volumes_Peso"), QStringLiteral("Peso dos volumes")},
        {QStringLiteral("Paletes_Qtd"), QStringLiteral("Paletes")},
        {QStringLiteral("Paletes_Peso"), QStringLiteral("Peso das paletes")},
        {QStringLiteral("TpDoc"), QStringLiteral("Tipo de documento")},
        {QStringLiteral("NNUMDOC"), QStringLiteral("Número do documento")},
        {QStringLiteral("(coluna 28)"), QStringLiteral("Sempre \"0\"")},
        {QStringLiteral("(coluna 29)"), QStringLiteral("Sempre \"1\"")},
        {QStringLiteral("(entrega)"), QStringLiteral("Data de entrega prevista (amanhã)")},
    };
    // A name without an entry, such as "Serie" or "Ano", gives an empty text.
    return descricoes.value(campo);
}

CamposLista cl_TorresTir::campos() const
{
    // No selection field is named, so the list has no tick column of its own.
    CamposLista c;
    c.tipo = nomeColuna(TpDoc);
    c.serie = nomeColuna(Serie);
    c.numero = nomeColuna(NNUMDOC);
    c.ano = nomeColuna(Ano);
    c.seleccao = QString();
    return c;
}

cl_TorresTir::Definicoes cl_TorresTir::leDefinicoes() const
{
    // Reads the TorresTir section on every call. Nothing is cached, so changed settings take
    // effect at the next listing or writing.
    const DadosTorresTir d = LeTorresTir(ficheiroConfiguracao());
    // Always throws ArgumentoInvalido with Classe as origin. The code after each call to it runs
    // only when the check passed.
    const auto recusa = [](const QString &texto) {
        throw QrxError(erros::ArgumentoInvalido, Classe, texto);
    };
    Definicoes lidas;
    const ChavesParDocumento pares[] = {
        {d.Fatura, d.SerieFatura1, u"Fatura", u"Serie Fatura 1"},
        {d.Fatura2, d.SerieFatura2, u"Fatura2", u"Serie Fatura 2"},
        {d.GuiaRemessa, d.SerieGuiaRemessa, u"Guia Remessa", u"Serie Guia Remessa"},
        {d.GuiaTransporte, d.SerieGuiaTransporte, u"Guia Transporte", u"Serie Guia Transporte"},
        {d.GuiaTransporte2, d.SerieGuiaTransporte2, u"Guia Transporte2", u"Serie Guia Transporte2"},
    };
    // A pair takes part only when both its values are set.
    for (const auto &par : pares) {
        const QString tipo = par.tipo.trimmed();
        const QString serie = par.serie.trimmed();
        if (tipo.isEmpty() || serie.isEmpty())
            continue;
        bool numero = false;
        // The series must parse as a whole number; for example, "A1" is rejected with both keys
        // and their raw values in the message.
        const qint64 valor = serie.toLongLong(&numero);
        if (!numero)
            recusa(u"A série do par de documento da secção " % Seccao % u" (chaves "
                   % QString::fromUtf16(par.chaveTipo) % u" = \"" % par.tipo % u"\" e "
                   % QString::fromUtf16(par.chaveSerie) % u" = \"" % par.serie
                   % u"\") não é um número.");
        lidas.pares.append({tipo, valor});
    }

    // A condition of the settings, inserted as it stands; it must add to the others ("AND ..."),
    // and is kept in parentheses so that an OR inside it cannot widen the whole selection.
    const QString expedicao = d.Expedicao.trimmed();
    if (!expedicao.isEmpty()) {
        static const QRegularExpression comAnd(
            QStringLiteral("^AND\\b\\s*(.*)$"),
            QRegularExpression::CaseInsensitiveOption
                | QRegularExpression::DotMatchesEverythingOption);
        // "AND" must stand as a word at the start, in any case, followed by a condition. "and X =
        // 1" is accepted, while "ANDX = 1" and a bare "AND" are both rejected.
        const QRegularExpressionMatch m = comAnd.match(expedicao);
        if (!m.hasMatch() || m.captured(1).trimmed().isEmpty())
            recusa(u"A chave Expedicao da secção " % Seccao
                   % u" tem de estar vazia ou começar por AND seguido de uma condição: "
                   % d.Expedicao);
        // For example, "and X = 1" is stored as " AND (X = 1)", ready to be appended directly
        // after the NVIAS test.
        lidas.expedicao = u" AND (" % m.captured(1).trimmed() % u")";
    }

    // CodCliente goes into the shipment file's name.
    static const QRegularExpression proibidos(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    // Rejects backslash, slash, colon, asterisk, question mark, double quote, angle brackets, pipe
    // and the control characters 0 to 31. The code is placed untrimmed into the shipment file's
    // name.
    if (d.CodCliente.contains(proibidos))
        recusa(u"A chave CodCliente da secção " % Seccao % u" (\"" % d.CodCliente
               % u"\") tem caracteres que não podem estar no nome do ficheiro.");
    lidas.codCliente = d.CodCliente;
    return lidas;
}

void cl_TorresTir::verificaDefinicoes(CDataAccess &)
{
    // Called only for its checks; the values it reads are discarded.
    leDefinicoes();
}

Recordset cl_TorresTir::ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados)
{
    // The placeholders are bound in this order: E.CODIGO first, then the day, then the document
    // types. MarcaEnvio's join adds its text before the WHERE clause.
    const Definicoes def = leDefinicoes();
    const Dialecto &d = bd.dialecto();
    const transportadoras::Condicao noDia = transportadoras::dia(QStringLiteral("Cab.DATA"), dia);
    const transportadoras::Condicao tipos =
        transportadoras::alternativas(def.pares, QStringLiteral("Cab"));
    const QString texto =
        u"SELECT Cab.DATA, Terc.NOME, Terc.MORADA, Terc.CODPOST, Cab.VOLTOT, Cab.PESOTOT,"
        u" Cab.OBSERV, Cab.TOTDOC, CLDOCGC.CL02, CLDOCGC.CL03, CLCLIE.CL01, Terc.LOCALIDA, C.EMAIL,"
        u" C.NCONTRIB, C.CODIGO, CLDOCGC.CL04, CLDOCGC.CL05, CLDOCGC.CL06, CLDOCGC.CL07, E.NOME,"
        u" E.MORADA, E.CODPOSTA, E.LOCALIDA, Cab.MODOPGT, C.TELEF, C.PAIS, CLCLIE.CL02,"
        u" Cab.ATDOCCODEID, C.OBS2, Cab.MORADADSG, Cab.LOCALDSG, Cab.CDPOSTDSG, Cab.PAISDSG,"
        u" Cab.TPDOC, Cab.SERIE, Cab.NNUMDOC, Cab.ANO FROM "
        % d.tabela(QStringLiteral("DOCGCCAB")) % u" Cab INNER JOIN "
        % d.tabela(QStringLiteral("TERCVDI"))
        % u" Terc ON Cab.NNUMDOC = Terc.NUMDOC AND Cab.TPDOC = Terc.TPDOC"
          u" AND Cab.SERIE = Terc.SERIE AND Cab.ANO = Terc.ANO INNER JOIN "
        % d.tabela(QStringLiteral("CLIENTES")) % u" C ON Cab.TERCEIRO = C.CODIGO"
        % MarcaEnvio::juncao(bd, QStringLiteral("Cab")) % u" LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("CLCLIE"))
        % u" CLCLIE ON C.CODIGO = CLCLIE.CODIGO LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("EMPRESA")) % u" E ON E.CODIGO = ? WHERE (Cab.NVIAS > -1)"
        % def.expedicao
        % (incluirEnviados ? QString() : MarcaEnvio(colunaMarca()).condicaoPorEnviar()) % u" AND "
        % noDia.texto % (tipos.texto.isEmpty() ? QString() : u" AND (" % tipos.texto % u")")
        % u" ORDER BY Cab.DATA, Cab.TPDOC, Cab.SERIE, Cab.NNUMDOC";

    Recordset lidos;
    try {
        // The shipper is the company of code 0.
        bd.GetRecordset(QString(),
                        Instrucao(texto, QVariantList{0} + noDia.valores + tipos.valores), lidos);
    } catch (const QrxError &erro) {
        // With no Expedicao setting the error passes on unchanged. Otherwise it is rethrown with
        // the key and its raw text from the file, since that condition went into the statement as
        // it stood.
        if (def.expedicao.isEmpty())
            throw;
        throw transportadoras::comDefinicao(erro, QStringLiteral("Expedicao"), Seccao,
                                            LeTorresTir(ficheiroConfiguracao()).Expedicao);
    }

    // The account written in NR_Conta is the trimmed code, while the file name uses the code
    // untrimmed.
    const QString conta = def.codCliente.trimmed();
    // Blank-filled text of n characters, used for the fields the line writes as empty but at full
    // width.
    const auto espacos = [](int n) { return QString(n, u' '); };
    Recordset lista = listaVazia(definicoesColunas());
    for (int i = 0; i < lidos.recordCount(); ++i) {
        const QVector<QVariant> &l = lidos.linha(i);
        const ChaveDocumento documento =
            transportadoras::chave(l.at(q_TpDoc), l.at(q_Serie), l.at(q_NNumDoc), l.at(q_Ano));
        const QString obs2 = transportadoras::texto(l.at(q_Obs2));
        // The CL04 volumes fill both Cubic2 and Volumes_Qtd. A missing value becomes 0 there, so
        // NSeHouver later writes it as an empty column.
        const QVariant volumes = zeroSeNulo(l.at(q_CL04));
        // Values in column order. V_Reembols is the document total only when CL02 is -1, and 0
        // otherwise. Pagador is "D" when CL03 is -1, and "E" otherwise. Trans_Gran is "T" when the
        // client's CL01 is -1, and "F" otherwise. Tipo_Pag "F", Taxa_Iva 23 and V_Fac 0 are fixed.
        // Cod_Dest is cut to 10 characters and Postal_Exp to 8 before they are stored.
        acrescentaLinha(
            lista,
            {conta, QString(), documento.texto(), l.at(q_Data), l.at(q_Nome), l.at(q_Morada),
             l.at(q_CodPost), l.at(q_VolTot), l.at(q_PesoTot), l.at(q_Observ),
             eSim(l.at(q_ReembolsoDoc)) ? l.at(q_TotDoc) : QVariant(0), QStringLiteral("F"), 23, 0,
             eSim(l.at(q_PagadorDoc)) ? QStringLiteral("D") : QStringLiteral("E"),
             eSim(l.at(q_GranelCliente)) ? QStringLiteral("T") : QStringLiteral("F"), espacos(50),
             l.at(q_CodPost), espacos(30), l.at(q_Localida), 0, 0, espacos(50), espacos(50),
             espacos(15), espacos(15), espacos(20), espacos(20), 0, volumes,
             transportadoras::texto(l.at(q_Cliente)).left(10), 0, espacos(6), l.at(q_Email),
             l.at(q_Contribuinte), espacos(10), 0, espacos(15), l.at(q_EmpNome), l.at(q_EmpMorada),
             transportadoras::texto(l.at(q_EmpCodPost)).left(8), l.at(q_EmpLocal), 0, 0, 0, 0, 0,
             espacos(15), espacos(15), modoReembolso(l.at(q_ModoPgt)), espacos(10), espacos(80),
             l.at(q_Telef), l.at(q_Pais), l.at(q_ServicoCliente), l.at(q_AtDoc),
             // The remark in two halves: characters 1 to 50, then 51 to 100.
             obs2.left(50), obs2.mid(50, 50), l.at(q_MoradaDsg), l.at(q_LocalDsg),
             l.at(q_CdPostDsg), l.at(q_PaisDsg), volumes, zeroSeNulo(l.at(q_CL05)),
             zeroSeNulo(l.at(q_CL06)), zeroSeNulo(l.at(q_CL07)), documento.tipo, documento.serie,
             qint64(documento.numero), documento.ano});
    }
    lista.moveFirst();
    return lista;
}

QString cl_TorresTir::NomeFicheiroExpedicao(const QString &CodCliente, const QDateTime &momento)
{
    // "EDI", the account code, the moment as yyyyMMddHHmmss and ".txt".
    return u"EDI" % CodCliente % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u".txt";
}

QString cl_TorresTir::NomeFicheiroDestinatarios()
{
    // A fixed name, the same on every run.
    return QStringLiteral("DEST.txt");
}

RegistoSeparado cl_TorresTir::LinhaExpedicao(const QVector<QVariant> &l, const QDate &amanha)
{
    // Three helpers cover the column kinds. T pads or cuts text. N writes zero-filled numbers and
    // raises on bad or oversized values. fixo writes a given text under a given name.
    RegistoSeparado r(u';');
    const auto T = [&](int coluna, int largura) {
        r.acrescenta(nomeColuna(coluna), colunaTexto(l, coluna, largura));
    };
    const auto N = [&](int coluna, int largura) {
        r.acrescenta(nomeColuna(coluna), formataNumeroColuna(l, coluna, largura));
    };
    // Counts and weights of volumes and pallets: an empty column when there are none.
    const auto NSeHouver = [&](int coluna, int largura) {
        if (eZeroOuNulo(l, coluna))
            r.acrescenta(nomeColuna(coluna), QString());
        else
            N(coluna, largura);
    };
    // Used for fields whose value is not taken from the row as it stands: the formatted date, the
    // two constants, the delivery day and the blank Modo_Reem.
    const auto fixo = [&](const QString &nome, const QString &valor) { r.acrescenta(nome, valor); };

    // The account runs straight into the first column.
    r.acrescentaSemSeparador(nomeColuna(NR_Conta),
                             transportadoras::texto(l.at(NR_Conta)).trimmed());
    T(GUIA, 10);
    T(NR_EXTERNO, 10);
    // Date written as yyyy.MM.dd; a missing or unreadable date leaves the field empty.
    fixo(nomeColuna(Data), diaDe(l.at(Data)).toString(QStringLiteral("yyyy.MM.dd")));
    T(Nome_Des, 50);
    // The shipment line takes the document's delivery address (MORADADSG, CDPOSTDSG, LOCALDSG),
    // while LinhaDestinatario takes the customer's.
    T(MORADADSG, 50);
    T(CDPOSTDSG, 10);
    NSeHouver(Volumes_Qtd, 5);
    NSeHouver(Volumes_Peso, 9);
    T(OBSERV, 50);
    N(V_Reembols, 11);
    T(Tipo_Pag, 1);
    N(Taxa_Iva, 2);
    N(V_Fac, 11);
    T(Pagador, 1);
    T(Trans_Gran, 1);
    T(Livre, 50);
    // CDPOSTDSG is written a second time here, under the same name and at the same width of 10.
    T(CDPOSTDSG, 10);
    T(Livre2, 30);
    T(LOCALDSG, 25);
    NSeHouver(Paletes_Qtd, 9);
    NSeHouver(Paletes_Peso, 9);
    T(INST_Exp2, 50);
    T(Livre3, 50);
    T(Marcas1, 15);
    T(Marcas2, 15);
    T(Natur1, 20);
    T(Natur2, 20);
    // Constant fields: "0" at this position and "1" at the next, as descricaoCampo also records.
    fixo(QStringLiteral("(coluna 28)"), QStringLiteral("0"));
    fixo(QStringLiteral("(coluna 29)"), QStringLiteral("1"));
    T(Cod_Dest, 10);
    N(V_Extra, 10);
    T(Livre4, 6);
    T(EMAIL, 100);
    T(Contrib_D, 15);
    T(Cod_Merc, 10);
    N(Comprov, 3);
    T(Nr_User, 15);
    T(Nome_Exp, 50);
    T(Morada_Exp, 50);
    T(Postal_Exp, 10);
    T(Local_exp, 25);
    N(Nr_Palgest, 15);
    for (int coluna : {Nr_Palgest2, Nr_Palgest3, Nr_Palgest4, Nr_Palgest5})
        N(coluna, 5);
    T(Matricula, 15);
    T(Reboque, 15);
    // Without cash on delivery there is no way of paying it.
    if (eZeroOuNulo(l, V_Reembols))
        fixo(nomeColuna(Modo_Reem), QStringLiteral(" "));
    else
        T(Modo_Reem, 1);
    // The day after the run's date, not the document's date, in the same yyyy.MM.dd form.
    fixo(QStringLiteral("(entrega)"), amanha.toString(QStringLiteral("yyyy.MM.dd")));
    T(Nr_Extern2, 80);
    T(Contacto, 15);
    T(Pais_Dest, 3);
    // The client's service code goes through N, so a non-numeric code raises a column error. A
    // code longer than two digits raises Overflow.
    N(Tipo_Servico, 2);
    T(Cod_At, 30);
    return r;
}

RegistoSeparado cl_TorresTir::LinhaDestinatario(const QVector<QVariant> &l)
{
    RegistoSeparado r(u';');
    const auto T = [&](int coluna, int largura) {
        r.acrescenta(nomeColuna(coluna), colunaTexto(l, coluna, largura));
    };
    T(Cod_Dest, 10);
    T(Nome_Des, 50);
    T(Morada_Des, 50);
    T(DES_P_Des, 25);
    T(Postal_Des, 10);
    T(Contacto, 15);
    T(Contrib_D, 15);
    T(NR_Conta, 10);
    T(INST_EXP, 50);
    T(INST_EXP2, 50);
    T(EMAIL, 50);
    T(Pais_Dest, 3);
    return r;
}

void cl_TorresTir::escreve(EscritaExportacao &escrita)
{
    const Recordset &lista = escrita.linhas();
    if (lista.recordCount() == 0)
        return;
    // Settings are read again here: the account code in the file name comes from the settings file
    // as it is now.
    const Definicoes def = leDefinicoes();
    // Both files are put in place together, or neither.
    FicheiroParceiro &expedicao =
        escrita.criaFicheiroNovo(NomeFicheiroExpedicao(def.codCliente, escrita.momento()));
    // The recipients file always gets the same name, while the shipment file is named from the
    // account code and the moment.
    FicheiroParceiro &destinatarios = escrita.criaFicheiro(NomeFicheiroDestinatarios());
    // Tomorrow relative to the run's moment, computed once so every line carries the same delivery
    // day.
    const QDate amanha = escrita.momento().date().addDays(1);
    qint64 feitas = 0;
    for (const int posicao : escrita.escolhidas()) {
        const QVector<QVariant> &linha = lista.linha(posicao);
        // Both records are built before either is written. A number error in the shipment line
        // therefore leaves no recipient line without its shipment line.
        const RegistoSeparado envio = LinhaExpedicao(linha, amanha);
        const RegistoSeparado destinatario = LinhaDestinatario(linha);
        escrita.escreveRegisto(expedicao, envio);
        escrita.escreveRegisto(destinatarios, destinatario);
        // Marked as written only after both files received its lines.
        escrita.escrito(chaveDaLinha(linha));
        escrita.progresso(++feitas);
    }
}

QString cl_TorresTir::mensagemFim(const ResultadoExportacao &resultado) const
{
    if (resultado.ficheiros.isEmpty())
        return {};
    // Lists every created file, each on its own CRLF-started line after the opening text.
    QString texto = QStringLiteral("Forami criados o ficheiros ");
    for (const QString &ficheiro : resultado.ficheiros)
        texto += u"\r\n" % QDir::toNativeSeparators(ficheiro);
    return texto;
}

TextoErro cl_TorresTir::textoErro(const QrxError &erro, EtapaExportacao etapa) const
{
    // Every failure during listing, settings and SQL errors alike, is reported under
    // ListaDocumentos.
    if (etapa == EtapaExportacao::Lista)
        return transportadoras::textoErro(erro, QStringLiteral("ListaDocumentos"), Classe);
    // "Na função FormataNumero do cl_TorresTir - Coluna 54"
    if (erro.origem().startsWith(OrigemFormataNumero))
        return transportadoras::textoErro(erro, QStringLiteral("FormataNumero"),
                                          Classe + erro.origem().mid(OrigemFormataNumero.size()));
    // Errors from EscritaExportacao give Ficheiros_Abrir. Any other origin that didn't match above
    // gives Ficheiros_Fechar.
    const QString funcao = erro.origem() == QLatin1String("EscritaExportacao")
        ? QStringLiteral("Ficheiros_Abrir")
        : QStringLiteral("Ficheiros_Fechar");
    return transportadoras::textoErro(erro, funcao, Classe);
}

} // namespace qrx
