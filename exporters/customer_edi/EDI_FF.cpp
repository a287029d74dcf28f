/*
 * Writes one fixed-width EDI file per document into the file batch returned by lote(). For the
 * current key, Gera_Ficheiro asks BlocoDocumentos for the range of lines and the matching header
 * row. The first time a block is read, it loads that block's articles and customers into
 * ConsultasEDI. It then writes a C header record, one D record per line and one R record per VAT
 * bracket with a positive base through FicheiroParceiro. m_escritos and m_gruposEscritos record
 * each name written per folder, so a later document that maps to the same file name is refused.
 * Files are put in place every m_ficheirosPorLote files, and TerminaLote puts the rest in place,
 * while LimpaFicheiro discards what is pending.
 */
#include "EDI_FF.h"

#include "CDataAccess.h"
#include "CamposEDI.h"
#include "Currency.h"
#include "Dialecto.h"
#include "FicheiroParceiro.h"
#include "FormatoNumero.h"
#include "Interaccao.h"
#include "LoteFicheiros.h"
#include "Mensagem.h"
#include "ModTools.h"
#include "QrxError.h"
#include "Recordset.h"
#include "RegistoFixo.h"
#include "TextoNumero.h"
#include "TrataNulos.h"
#include "Variante.h"

#include <QDir>
#include <QStringBuilder>
#include <QStringList>
#include <QVector>

#include <array>

namespace qrx {

namespace {

// Used as the origin of every QrxError and in the module text of mostraErro.
const QString Origem = QStringLiteral("EDI_FF");

// Columns of the header statement (with the classification of the document type), and of the
// lines statement, in the order of their SELECT lists.
enum ColunaCabecalho {
    // Each value is a column position in SelectCabecalhos, counted from 0, so the enum and the
    // SELECT list must change together.
    c_TpDoc,
    c_nNumDoc,
    c_vNumDoc,
    c_Data,
    c_terceiro,
    c_RIva,
    c_TotDoc,
    c_TotMerc,
    c_TotIva1,
    c_TotIva2,
    c_TotIva3,
    c_TotIva4,
    c_base1,
    c_base2,
    c_base3,
    c_Base4,
    c_PrazoPgt,
    c_DataCarga,
    c_DtVenc,
    c_cl1,
    // Positions 20 to 25 are the TpDoc columns, which are selected without aliases and read only
    // by position.
    t_Codigo,
    t_AreaG,
    t_TpOper,
    t_Entidade,
    t_NatConta,
    t_SinalCt
};
enum ColunaLinha {
    // Position 0 of SelectDocumento; the constructor hands it to BlocoDocumentos as the lines'
    // document-number column.
    l_nNumDoc,
    l_Artigo,
    l_PrUnit,
    l_Quantidade,
    l_Valor,
    l_iva,
    l_OrDoc,
    l_OrNum,
    l_Unidade,
    // Come from the LEFT OUTER JOIN to VLMEDIDA, so they are null when a line has no measure row.
    m_Var1,
    m_Var3,
    m_Var4
};

// An amount column: null as 0. A double (what the engines hand over) converts straight.
Currency valor(const QVariant &v)
{
    // A non-null double is read straight from the variant's storage. Every other type, null
    // included, goes through nTrataNulos.
    if (v.typeId() == QMetaType::Double && !v.isNull())
        return Currency(*static_cast<const double *>(v.constData()));
    return nTrataNulos(v);
}

// The kinds of file name, as two bits.
int indiceClasse(const ClasseDocumento &classe)
{
    // INV gives 0, NC gives 1, DES gives 2 and any other kind gives 3, so the result always fits
    // the two low bits of the name key in Gera_Ficheiro.
    static const QStringList tipos{QStringLiteral("INV"), QStringLiteral("NC"),
                                   QStringLiteral("DES")};
    const qsizetype indice = tipos.indexOf(classe.tipo);
    return indice < 0 ? 3 : int(indice);
}

// The document type's row came with the header: no row when its code came back null.
std::optional<ColunasTpDoc> tipoDoCabecalho(const QVector<QVariant> &c)
{
    if (eVazio(c[t_Codigo]) || eNulo(c[t_Codigo]))
        return std::nullopt;
    return ColunasTpDoc{c[t_AreaG], c[t_TpOper], c[t_Entidade], c[t_NatConta], c[t_SinalCt]};
}

// The header takes the origin document of the first line `l`.
RegistoFixo RegistoCabecalho(const QVector<QVariant> &c, const QVector<QVariant> &l,
                             const ClasseDocumento &classe, const QString &ean,
                             const ConsultasEDI::Cliente &cliente, const QString &condicao,
                             bool origemEGuia)
{
    // Each field is written with a start and a width, and they chain: Número starts at 2 and is 15
    // wide, so Data starts at 17.
    RegistoFixo r(420);
    r.escreve(QStringLiteral("Registo"), 1, 1, QStringLiteral("C"));
    r.escreve(QStringLiteral("Número"), 2, 15, textoCampo(c[c_nNumDoc]));
    r.escreve(QStringLiteral("Data"), 17, 8, dataCampo(c[c_Data]));
    r.escreve(QStringLiteral("Função"), 25, 3, classe.funcao);
    // The qualifier is written only with function "351", and the order number is written for every
    // function except "0".
    if (classe.funcao == QLatin1String("351"))
        r.escreve(QStringLiteral("Qualificador"), 28, 3, QStringLiteral("ON"));
    if (classe.funcao != QLatin1String("0"))
        r.escreve(QStringLiteral("Encomenda"), 31, 15, textoCampo(c[c_vNumDoc]));
    r.escreve(QStringLiteral("EAN da empresa"), 46, 20, ean);
    r.escreve(QStringLiteral("EAN do local de entrega"), 66, 20, cliente.eanLocalEntrega);
    r.escreve(QStringLiteral("CL03 do cliente"), 106, 20, cliente.cl03);
    r.escreve(QStringLiteral("Código EDI do cliente"), 126, 20, cliente.codigoEdi);
    r.escreve(QStringLiteral("Total do documento"), 146, 15, textoCampo(c[c_TotDoc]));
    r.escreve(QStringLiteral("Total da mercadoria"), 161, 15, textoCampo(c[c_TotMerc]));
    // The two totals are summed from the four bracket columns, with null counted as 0. For
    // example, bases 100, 50, null and 0 write 150.
    r.escreve(
        QStringLiteral("Total das bases"), 176, 15,
        textoNumero(valor(c[c_base1]) + valor(c[c_base2]) + valor(c[c_base3]) + valor(c[c_Base4])));
    r.escreve(QStringLiteral("Total do IVA"), 191, 15,
              textoNumero(valor(c[c_TotIva1]) + valor(c[c_TotIva2]) + valor(c[c_TotIva3])
                          + valor(c[c_TotIva4])));
    r.escreve(QStringLiteral("Moeda"), 221, 3, QStringLiteral("EUR"));
    r.escreve(QStringLiteral("Condição de pagamento"), 224, 3, condicao);
    r.escreve(QStringLiteral("Vencimento"), 227, 8, dataCampo(c[c_DtVenc]));
    const QString origem = textoCampo(l[l_OrDoc]);
    // A blank origin type leaves its columns as the record's default fill.
    if (!origem.trimmed().isEmpty())
        r.escreve(QStringLiteral("Tipo de origem"), 297, 3, origem);
    // When the first line's origin is a guide, the origin number is that line's ORNUM; otherwise
    // the header repeats the document's own number.
    r.escreve(QStringLiteral("Número de origem"), 300, 15,
              textoCampo(origemEGuia ? l[l_OrNum] : c[c_nNumDoc]));
    r.escreve(QStringLiteral("CL01"), 315, 8, textoCampo(c[c_cl1]));
    r.escreve(QStringLiteral("Nome do cliente"), 323, 35, cliente.nome);
    r.escreve(QStringLiteral("Data de carga"), 358, 8, dataCampo(c[c_DataCarga]));
    return r;
}

// The measure values (VLMEDIDA, one row per line at most) come with the line; a line without
// them reads them as empty.
RegistoFixo RegistoDetalhe(const QVector<QVariant> &l, int contador,
                           const ConsultasEDI::Artigo &artigo)
{
    // The columns every detail has alike, written once.
    static const RegistoFixo modelo = [] {
        // Built once on the first call. Each call copies it and writes only the fields that vary
        // per line.
        RegistoFixo d(286);
        d.escreve(QStringLiteral("Registo"), 1, 1, QStringLiteral("D"));
        d.escreve(QStringLiteral("Qualificador"), 211, 10, QStringLiteral("BX"));
        d.escreve(QStringLiteral("Imposto"), 241, 3, QStringLiteral("VAT"));
        d.escreve(QStringLiteral("Embalagens"), 277, 10, QStringLiteral("1"));
        return d;
    }();
    RegistoFixo r = modelo;
    r.escreve(QStringLiteral("Linha"), 2, 6, textoNumero(contador));
    r.escreve(QStringLiteral("EAN do artigo"), 8, 20, artigo.ean);
    r.escreve(QStringLiteral("Artigo"), 28, 20, textoCampo(l[l_Artigo]));
    r.escreve(QStringLiteral("Nome do artigo"), 68, 35, artigo.nome);
    // Example: value 0 and quantity 5 write Quantidade "0" and Bónus "5"; value 12.50 with
    // quantity 5 writes Quantidade "5" and Bónus "0".
    const Currency valorLinha = valor(l[l_Valor]);
    const QString quantidade = textoCampo(l[l_Quantidade]);
    // A line without value is free goods: its quantity goes to the bonus column.
    r.escreve(QStringLiteral("Quantidade"), 103, 10,
              valorLinha.eZero() ? QStringLiteral("0") : quantidade);
    r.escreve(QStringLiteral("Bónus"), 113, 10,
              valorLinha.eZero() ? quantidade : QStringLiteral("0"));
    r.escreve(QStringLiteral("Preço unitário"), 123, 15, textoCampo(l[l_PrUnit]));
    r.escreve(QStringLiteral("Unidade"), 168, 3, textoCampo(l[l_Unidade]));
    r.escreve(QStringLiteral("Valor"), 171, 15, textoNumero(valorLinha.arredonda(2)));
    r.escreve(QStringLiteral("VAR1"), 201, 10, textoCampo(l[m_Var1]));
    r.escreve(QStringLiteral("Taxa de IVA"), 221, 5, textoCampo(l[l_iva]));
    // The VAT is computed from the line, not read from it: rate 23 and value 10.00 give 23 × 10 /
    // 100 = 2.30, rounded to two places.
    r.escreve(QStringLiteral("Valor do IVA"), 226, 15,
              textoNumero((valor(l[l_iva]) * valorLinha / Currency(100)).arredonda(2)));
    r.escreve(QStringLiteral("VAR3"), 259, 10, textoCampo(l[m_Var3]));
    QString var4 = textoCampo(l[m_Var4]).trimmed();
    // A trimmed value of up to 7 characters gets a "0" appended, so "1234567" becomes "12345670";
    // an 8-character value is written as it is.
    if (var4.size() <= 7)
        var4 += QLatin1Char('0');
    r.escreve(QStringLiteral("VAR4"), 269, 8, var4);
    return r;
}

QList<RegistoFixo> RegistosResumoIVA(const QVector<QVariant> &c,
                                     const std::array<QString, 4> &taxas)
{
    // Bracket k takes its base and VAT total from the k-th entries of these arrays, and its rate
    // from taxas[k].
    static constexpr std::array<int, 4> bases{c_base1, c_base2, c_base3, c_Base4};
    static constexpr std::array<int, 4> totais{c_TotIva1, c_TotIva2, c_TotIva3, c_TotIva4};
    QList<RegistoFixo> registos;
    for (std::size_t k = 0; k < 4; ++k) {
        // A bracket whose base is zero, null or negative gets no R record.
        if (!(valor(c[bases[k]]) > Currency()))
            continue;
        RegistoFixo r(40);
        r.escreve(QStringLiteral("Registo"), 1, 1, QStringLiteral("R"));
        r.escreve(QStringLiteral("Imposto"), 2, 3, QStringLiteral("VAT"));
        r.escreve(QStringLiteral("Taxa"), 5, 5, taxas[k]);
        r.escreve(QStringLiteral("Total do IVA"), 10, 15, textoCampo(c[totais[k]]));
        r.escreve(QStringLiteral("Base"), 25, 15, textoCampo(c[bases[k]]));
        registos.append(r);
    }
    return registos;
}

} // namespace

// Both statements are built by lambdas, so the dialect is taken from whatever connection
// LigacaoDados returns when BlocoDocumentos calls them. The lines use l_nNumDoc as their number
// column, and the headers use c_nNumDoc.
EDI_FF::EDI_FF(Interaccao &interaccao, const Relogio &relogio)
    : m_interaccao(interaccao), m_relogio(relogio),
      m_documentos(
          [this] {
              return BlocoDocumentos::Consulta{SelectDocumento(LigacaoDados()->dialecto()),
                                               l_nNumDoc, true};
          },
          [this] {
              return BlocoDocumentos::Consulta{SelectCabecalhos(LigacaoDados()->dialecto()),
                                               c_nNumDoc};
          })
{
}

QString EDI_FF::SelectDocumento(const Dialecto &d)
{
    // NNUMDOC leads the ORDER BY, followed by SERIE, ANO and NUMLINHA, so each document's lines
    // come back together as one range in its line order.
    return u"SELECT DOCGCLIN.NNUMDOC AS l_nNumDoc, DOCGCLIN.ARTIGO AS l_Artigo,"
           u" DOCGCLIN.PRUNIT AS l_PrUnit, DOCGCLIN.QUANT AS l_Quantidade,"
           u" DOCGCLIN.VALOR AS l_Valor, DOCGCLIN.IVA AS l_iva, DOCGCLIN.ORDOC AS l_OrDoc,"
           u" DOCGCLIN.ORNUM AS l_OrNum, DOCGCLIN.UNIDADE AS l_Unidade,"
           u" VLMEDIDA.VAR1 AS m_Var1, VLMEDIDA.VAR3 AS m_Var3, VLMEDIDA.VAR4 AS m_Var4"
           u" FROM "
        % d.tabela(QStringLiteral("DOCGCLIN")) % u" LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("VLMEDIDA"))
        % u" ON DOCGCLIN.TPDOCUM = VLMEDIDA.TPDOC AND DOCGCLIN.NNUMDOC = VLMEDIDA.NUMDOC"
          u" AND DOCGCLIN.SERIE = VLMEDIDA.SERIE AND DOCGCLIN.ANO = VLMEDIDA.ANO"
          u" AND DOCGCLIN.NUMLINHA = VLMEDIDA.LINHA"
          u" WHERE (DOCGCLIN.TPDOCUM = ?) AND (DOCGCLIN.SERIE BETWEEN ? AND ?)"
          u" AND (DOCGCLIN.ANO BETWEEN ? AND ?)"
          u" AND (DOCGCLIN.NNUMDOC >= ?) AND (DOCGCLIN.NNUMDOC <= ?)"
          u" AND (DOCGCLIN.TPLINHA = 1) AND (DOCGCLIN.PRUNIT <> 0)"
          u" ORDER BY DOCGCLIN.NNUMDOC, DOCGCLIN.SERIE, DOCGCLIN.ANO, DOCGCLIN.NUMLINHA";
}

QString EDI_FF::SelectCabecalhos(const Dialecto &d)
{
    // Unlike the lines statement, SERIE and ANO are matched with "=" here, and a document whose
    // NVIAS is -1 or below is left out.
    return u"SELECT DOCGCCAB.TPDOC AS c_TpDoc, DOCGCCAB.NNUMDOC AS c_nNumDoc,"
           u" DOCGCCAB.VNUMDOC AS c_vNumDoc, DOCGCCAB.DATA AS c_Data,"
           u" DOCGCCAB.TERCEIRO AS c_terceiro, DOCGCCAB.RGIVA AS c_RIva,"
           u" DOCGCCAB.TOTDOC AS c_TotDoc, DOCGCCAB.TOTMERC AS c_TotMerc,"
           u" DOCGCCAB.TOTIVA1 AS c_TotIva1, DOCGCCAB.TOTIVA2 AS c_TotIva2,"
           u" DOCGCCAB.TOTIVA3 AS c_TotIva3, DOCGCCAB.TOTIVA4 AS c_TotIva4,"
           u" DOCGCCAB.BASE1 AS c_base1, DOCGCCAB.BASE2 AS c_base2, DOCGCCAB.BASE3 AS c_base3,"
           u" DOCGCCAB.BASE4 AS c_Base4, DOCGCCAB.PRAZOPGT AS c_PrazoPgt,"
           u" DOCGCCAB.DTCARGA AS c_DataCarga, DOCGCCAB.DTVENC AS c_DtVenc, CLDOCGC.CL01 AS c_cl1,"
           u" TpDoc.CODIGO, TpDoc.AREAG, TpDoc.TPOPER, TpDoc.ENTIDADE, TpDoc.NATCONTA,"
           u" TpDoc.SINALCT"
           u" FROM "
        % d.tabela(QStringLiteral("DOCGCCAB")) % u" LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("CLDOCGC"))
        % u" ON DOCGCCAB.ANO = CLDOCGC.ANO AND DOCGCCAB.TPDOC = CLDOCGC.TIPODOC"
          u" AND DOCGCCAB.NNUMDOC = CLDOCGC.NDOC AND DOCGCCAB.SERIE = CLDOCGC.SERIE"
          u" LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("TpDoc"))
        % u" ON TpDoc.CODIGO = DOCGCCAB.TPDOC"
          u" WHERE (DOCGCCAB.TPDOC = ?) AND (DOCGCCAB.SERIE = ?) AND (DOCGCCAB.ANO = ?)"
          u" AND (DOCGCCAB.NNUMDOC >= ?) AND (DOCGCCAB.NNUMDOC <= ?) AND (DOCGCCAB.NVIAS > -1)"
          u" ORDER BY DOCGCCAB.NNUMDOC";
}

void EDI_FF::AnunciaDocumentos(const QList<ChaveDocumento> &documentos)
{
    m_documentos.anuncia(documentos);
}

EDI_FF::~EDI_FF() = default;

QString EDI_FF::NomeFicheiroDocumento(const QString &tipo, const QString &numero)
{
    // Example: kind "INV" and number "77" give "INV00000077.txt". A number that does not parse in
    // the C locale keeps its text, so "A7" gives "INVA7.txt".
    const auto n = leNumero(numero, QLocale::c());
    return tipo % (n ? formataNumero(*n, QStringLiteral("00000000")) : numero) % u".txt";
}

ConsultasEDI &EDI_FF::consultas()
{
    // The lookups belong to the connection they were read from.
    if (!m_consultas || m_bdConsultas != LigacaoDados()) {
        // A new connection drops the whole cache, so values are never served from the connection
        // they were not read from.
        m_consultas = std::make_unique<ConsultasEDI>(*LigacaoDados());
        m_bdConsultas = LigacaoDados();
    }
    return *m_consultas;
}

const QString &EDI_FF::eanEmpresa()
{
    // The EAN is read once per object, from the configuration file when one is set and otherwise
    // through the default LeEAN.
    if (!m_ean)
        m_ean = ficheiroConfiguracao().isEmpty() ? LeEAN() : LeEAN(ficheiroConfiguracao());
    return *m_ean;
}

void EDI_FF::avisaFicheiro(const QString &erro)
{
    setUltimoErro(erro);
    MensagemFicheiroDestino(m_interaccao, erro);
}

void EDI_FF::mostraErro(const QString &textoErro, const QString &funcao)
{
    // The run's failure says what the person was told, the function included.
    const QString texto = textoErroNaFuncao(textoErro, funcao, u"Módulo de classe " + Origem);
    setUltimoErro(texto);
    m_interaccao.mensagem(texto, Interaccao::Icone::Nenhum, tituloPrograma(), Interaccao::Botoes::Ok);
}

void EDI_FF::LimpaFicheiro()
{
    // Resets the in-batch count and the name bookkeeping, so a new batch refuses no name from the
    // discarded one.
    lote().descarta();
    m_noLote = 0;
    m_escritos.clear();
    m_gruposEscritos.clear();
}

bool EDI_FF::poeNoLugar(QString &erro)
{
    // The count goes back to 0 whether or not the files could be put in place.
    m_noLote = 0;
    if (lote().confirma())
        return true;
    // The reason is taken before descarta, which could change what errorString reports.
    erro = lote().errorString();
    lote().descarta();
    return false;
}

bool EDI_FF::TerminaLote()
{
    // The names are cleared even when putting the files in place fails, so the next run starts
    // with no names taken.
    m_escritos.clear();
    m_gruposEscritos.clear();
    QString erro;
    if (poeNoLugar(erro))
        return true;
    mostraErro(QrxError(erros::FicheiroInacessivel, Origem, erro).textoCompleto(),
               QStringLiteral("FechaFicheiro"));
    return false;
}

bool EDI_FF::Gera_Ficheiro()
{
    // A missing connection is thrown, not reported, unlike the other failures of this method.
    if (!LigacaoDados())
        throw QrxError(erros::ArgumentoInvalido, Origem, QStringLiteral("Sem ligação à base de dados."));
    const BlocoDocumentos::Intervalo intervalo = m_documentos.linhasDe(*LigacaoDados(), chave());
    // An empty range means the document has no priced article lines, so nothing is written and the
    // call counts as a success.
    if (intervalo.inicio == intervalo.fim)
        return true;
    Recordset &linhas = m_documentos.linhas();
    Recordset &cabecalhos = m_documentos.cabecalhos();

    ConsultasEDI &dados = consultas();
    // leituras changes each time BlocoDocumentos reads a new block. Matching it to
    // m_blocoConsultado makes the loads below run once per block instead of once per document.
    if (m_blocoConsultado != m_documentos.leituras()) {
        // The articles and customers of a new block, a few statements for all its documents.
        QStringList artigos;
        // Every line of the block goes in, repeats included; emPartes removes the repeats and the
        // codes already cached.
        for (int posicao = 0; posicao < linhas.recordCount(); ++posicao)
            artigos.append(textoCampo(linhas.linha(posicao).at(l_Artigo)));
        QStringList clientes;
        for (int posicao = 0; posicao < cabecalhos.recordCount(); ++posicao) {
            const QVariant &cliente = cabecalhos.linha(posicao).at(c_terceiro);
            if (!eVazio(cliente) && !eNulo(cliente))
                clientes.append(textoCampo(cliente));
        }
        dados.carregaArtigos(artigos);
        dados.carregaClientes(clientes);
        m_blocoConsultado = m_documentos.leituras();
    }

    const QVector<QVariant> &cabecalho = cabecalhos.linha(intervalo.cabecalho);
    const QVector<QVariant> &primeira = linhas.linha(intervalo.inicio);
    const ClasseDocumento classe = classificaDocumento(tipoDoCabecalho(cabecalho));
    // The origin counts as a guide according to the type of the first line's ORDOC; with a null
    // ORDOC tipoDocumento returns nullopt.
    const RegistoFixo cabecalhoRegisto = RegistoCabecalho(
        cabecalho, primeira, classe, eanEmpresa(), dados.cliente(cabecalho[c_terceiro]),
        dados.condicaoPagamento(cabecalho[c_PrazoPgt]),
        eGuiaRemessa(dados.tipoDocumento(primeira[l_OrDoc])));
    const QList<RegistoFixo> resumo =
        RegistosResumoIVA(cabecalho, dados.taxasIva(cabecalho[c_RIva]));

    const QString caminho =
        QDir(Ficheiros_Destino())
            .filePath(NomeFicheiroDocumento(classe.tipo, textoCampo(cabecalho[c_nNumDoc])));
    // Names carry kind and number only: another series or year of the same number would
    // silently replace the file this run already wrote.
    QHash<quint64, qint32> &escritosNaPasta = m_escritos[Ficheiros_Destino()];
    // The number is shifted two bits and the kind index goes in the low bits, so number 77 with
    // kind NC (1) gives 77 × 4 + 1 = 309.
    const quint64 nome = (quint64(chave().numero) << 2) | quint64(indiceClasse(classe));
    const auto anterior = escritosNaPasta.constFind(nome);
    if (anterior != escritosNaPasta.cend()) {
        // The stored group supplies type, series and year, and this number is put back in, so the
        // message can name the document that wrote the file first.
        ChaveDocumento primeiro = m_gruposEscritos.at(*anterior);
        primeiro.numero = chave().numero;
        const QString texto =
            QStringLiteral("O ficheiro \"%1\" já foi escrito nesta exportação para o %2;"
                           " o %3 não foi escrito.")
                .arg(QDir::toNativeSeparators(caminho), primeiro.descricao(), chave().descricao());
        setUltimoErro(texto);
        m_interaccao.mensagem(texto, Interaccao::Icone::Critico, tituloPrograma());
        return false;
    }

    {
        // The block ends the FicheiroParceiro before the bookkeeping below, so a name is recorded
        // only for a file that was confirmed.
        FicheiroParceiro ficheiro(lote(), caminho);
        if (!ficheiro.abre()) {
            avisaFicheiro(ficheiro.errorString());
            return false;
        }
        ficheiro.escreveRegisto(cabecalhoRegisto);
        int contador = 0;
        for (int posicao = intervalo.inicio; posicao < intervalo.fim; ++posicao) {
            const QVector<QVariant> &l = linhas.linha(posicao);
            ficheiro.escreveRegisto(
                RegistoDetalhe(l, ++contador, dados.artigo(textoCampo(l[l_Artigo]))));
        }
        for (const RegistoFixo &registo : resumo)
            ficheiro.escreveRegisto(registo);
        if (!ficheiro.confirma()) {
            // The disk took none of it: no later file of the batch could be trusted to fit.
            const QString motivo = ficheiro.errorString();
            LimpaFicheiro();
            throw QrxError(erros::FicheiroInacessivel, Origem, motivo);
        }
    }
    // Zeroing the number turns the key into its type, series and year group. Each group is stored
    // once, and every name keeps only its index.
    ChaveDocumento grupo = chave();
    grupo.numero = 0;
    qsizetype indiceGrupo = m_gruposEscritos.indexOf(grupo);
    if (indiceGrupo < 0) {
        indiceGrupo = m_gruposEscritos.size();
        m_gruposEscritos.append(grupo);
    }
    escritosNaPasta.insert(nome, qint32(indiceGrupo));
    // Every file of the batch stays open, with its bookkeeping, until it is in place: a longer
    // run puts them in place a group at a time, so neither grows with the run.
    if (++m_noLote >= m_ficheirosPorLote) {
        QString erro;
        if (!poeNoLugar(erro)) {
            // If a group cannot be put in place, the rest of the batch is discarded and the run
            // stops with an exception.
            LimpaFicheiro();
            throw QrxError(erros::FicheiroInacessivel, Origem, erro);
        }
    }
    return true;
}

} // namespace qrx
