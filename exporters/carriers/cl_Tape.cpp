/*
 * Builds the day's list of documents for the Tape, CTM and GoExpress road carriers from one query,
 * and writes the ticked rows as ";"-separated lines of one new file. The carrier is fixed at
 * construction by a DescricaoTape, which supplies the shipping-method condition, the file-name
 * prefix and the class name used in messages. ListaDocumentos fills a list whose field order is
 * definicoesCampos. escreve turns each chosen row into a line through Linha and marks its document
 * as written. Errors raised inside Linha carry the origin built by origemLinha, which lets
 * textoErro tell them apart from file errors.
 */
#include "cl_Tape.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <EscritaExportacao.h>
#include <FormatoNumero.h>
#include <MarcaEnvio.h>
#include <QrxError.h>
#include <RegistoSeparado.h>
#include <Variante.h>

#include <QDir>
#include <QLocale>
#include <QStringBuilder>

#include <array>

namespace qrx {

namespace {

// Built once. Each entry's position is its Campo value, so the order must match both the enum and
// the value order that ListaDocumentos passes to acrescentaLinha.
const std::array<DefinicaoCampo, cl_Tape::NumeroCampos> &definicoesCampos()
{
    static const std::array<DefinicaoCampo, cl_Tape::NumeroCampos> campos{{
        {u"Codigo", QMetaType::QString},
        {u"Contribuinte", QMetaType::QString},
        {u"NOME", QMetaType::QString},
        {u"Morada", QMetaType::QString},
        {u"CodigoPostal", QMetaType::QString},
        {u"Localidade", QMetaType::QString},
        {u"Tipo", QMetaType::QString},
        {u"Qtd", QMetaType::Double},
        {u"Peso", QMetaType::Double},
        {u"Valor", QMetaType::Double},
        {u"Observações", QMetaType::QString},
        {u"RefInterna", QMetaType::QString},
        {u"TPDOC", QMetaType::QString},
        {u"SERIE", QMetaType::Int},
        {u"NNUMDOC", QMetaType::LongLong},
        {u"Ano", QMetaType::Int},
    }};
    return campos;
}

// Indexes the static name list by Campo. The index must lie in 0 to NumeroCampos - 1.
const QString &nomeCampo(int campo)
{
    // Built once: a line names every field it writes.
    static const QStringList nomes = nomesDosCampos(definicoesCampos());
    return nomes.at(campo);
}

// The columns of the list query, in order.
enum ColunaConsulta {
    // Positions of the SELECT columns in ListaDocumentos; reordering the SELECT without this enum
    // would shift every value read from a row.
    q_Terceiro,
    q_Contribuinte,
    q_Nome,
    q_Morada,
    q_Localidade,
    q_CodPost,
    q_DescrCodPost,
    q_Quantidade,
    q_Peso,
    q_Total,
    q_Expedicao,
    q_TpDoc,
    q_Serie,
    q_NNumDoc,
    q_Ano
};

// The T-codes the Tape and CTM files take.
transportadoras::Condicao codigosT()
{
    // Twenty codes in four blocks of five: T00–T04, T30–T34, T50–T54 and T90–T94.
    static const char16_t *const codigos[] = {
        u"T00", u"T01", u"T02", u"T03", u"T04", u"T30", u"T31", u"T32", u"T33", u"T34",
        u"T50", u"T51", u"T52", u"T53", u"T54", u"T90", u"T91", u"T92", u"T93", u"T94"};
    transportadoras::Condicao c;
    QStringList marcas;
    for (const char16_t *codigo : codigos) {
        marcas.append(QStringLiteral("?"));
        c.valores.append(QString::fromUtf16(codigo));
    }
    // One "?" per code, with the values appended in the same order. This gives "DOCGCCAB.EXPEDIR
    // IN (?, ?, …)" with twenty placeholders bound positionally.
    c.texto = u"DOCGCCAB.EXPEDIR IN (" % marcas.join(QStringLiteral(", ")) % u")";
    return c;
}

// For example, "cl_CTM.ExportaFicheiro". Linha passes this to transportadoras::numero as the error
// origin, and textoErro compares against it.
QString origemLinha(const DescricaoTape &d)
{
    return d.classe % u".ExportaFicheiro";
}

} // namespace

cl_Tape::cl_Tape(DescricaoTape descricao) : m_descricao(std::move(descricao)) {}

DescricaoTape cl_Tape::TAPE()
{
    // TAPE and CTM share the T-code condition and differ only in class name and prefix. GoExpress
    // reuses the "TAPE_" prefix with its own condition.
    return {QStringLiteral("cl_TAPE"), QStringLiteral("TAPE_"), codigosT()};
}

DescricaoTape cl_Tape::CTM()
{
    return {QStringLiteral("cl_CTM"), QStringLiteral("CTM_"), codigosT()};
}

DescricaoTape cl_Tape::GoExpress()
{
    return {QStringLiteral("cl_GoExpress"), QStringLiteral("TAPE_"),
            transportadoras::expedicaoGoExpress()};
}

DescricaoTape cl_Tape::porTipoExportacao(qint16 TipoExportacao)
{
    // 8 gives TAPE, 10 gives CTM, and every other value, 0 included, gives GoExpress.
    switch (TipoExportacao) {
    case 8: return TAPE();
    case 10: return CTM();
    default: return GoExpress();
    }
}

CamposLista cl_Tape::campos() const
{
    CamposLista c;
    c.tipo = nomeCampo(TPDOC);
    c.serie = nomeCampo(SERIE);
    c.numero = nomeCampo(NNUMDOC);
    c.ano = nomeCampo(Ano);
    // Empty selection field: the list has no Sel column.
    c.seleccao = QString();
    return c;
}

void cl_Tape::verificaDefinicoes(CDataAccess &)
{
    // Only reads the document pairs for this carrier's class and discards them, so whatever that
    // reading raises surfaces at this step rather than at listing time.
    transportadoras::leParesRsContreras(LeRsContreras(ficheiroConfiguracao()), m_descricao.classe);
}

Recordset cl_Tape::ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados)
{
    // The same pairs decide both the document types the query accepts (tipos) and, per row,
    // whether the amount is sent (eFaturaSerie2).
    const transportadoras::ParesRsContreras pares = transportadoras::leParesRsContreras(
        LeRsContreras(ficheiroConfiguracao()), m_descricao.classe);
    const Dialecto &d = bd.dialecto();
    const QString sem = transportadoras::semMoradaEntrega(d, QStringLiteral("DOCGCCAB"));
    // Builds "CASE WHEN <cond> THEN <cliente> ELSE <documento> END". When the semMoradaEntrega
    // condition holds, the customer's column from TERCVDI is taken; otherwise the document's
    // delivery column is.
    const auto escolhe = [&sem](const QString &cliente, const QString &documento) -> QString {
        return u"CASE WHEN " % sem % u" THEN " % cliente % u" ELSE " % documento % u" END";
    };
    const transportadoras::Condicao noDia =
        transportadoras::dia(QStringLiteral("DOCGCCAB.DATA"), dia);
    const transportadoras::Condicao tipos =
        transportadoras::alternativas(pares.pares, QStringLiteral("DOCGCCAB"));
    // Quantity is a subquery summing DOCGCLIN.QUANT over the document's lines with TPLINHA = 1.
    // Documents need NVIAS > -1, the given day, a listed shipping method and an accepted type.
    // Unless incluirEnviados is set, documents already marked in CL20 are left out.
    const QString texto = u"SELECT DOCGCCAB.TERCEIRO, DOCGCCAB.NCONTRIB, TERCVDI.NOME, "
        % escolhe(QStringLiteral("TERCVDI.MORADA"), QStringLiteral("DOCGCCAB.MORADADSG")) % u", "
        % escolhe(QStringLiteral("TERCVDI.LOCALIDA"), QStringLiteral("DOCGCCAB.LOCALDSG")) % u", "
        % escolhe(QStringLiteral("TERCVDI.CODPOST"), QStringLiteral("DOCGCCAB.CDPOSTDSG")) % u", "
        % escolhe(QStringLiteral("CODPOST.DESCR"), QStringLiteral("CODPOST_1.DESCR"))
        % u", (SELECT SUM(L.QUANT) FROM " % d.tabela(QStringLiteral("DOCGCLIN"))
        % u" L WHERE L.TPDOCUM = DOCGCCAB.TPDOC AND L.NNUMDOC = DOCGCCAB.NNUMDOC"
          u" AND L.SERIE = DOCGCCAB.SERIE AND L.ANO = DOCGCCAB.ANO AND L.TPLINHA = 1),"
          u" DOCGCCAB.PESOTOT, DOCGCCAB.TOTDOCMB, EXPEDIR.DESCR, DOCGCCAB.TPDOC, DOCGCCAB.SERIE,"
          u" DOCGCCAB.NNUMDOC, DOCGCCAB.ANO FROM "
        % d.tabela(QStringLiteral("DOCGCCAB")) % u" DOCGCCAB INNER JOIN "
        % d.tabela(QStringLiteral("TERCVDI"))
        % u" TERCVDI ON DOCGCCAB.ANO = TERCVDI.ANO AND DOCGCCAB.TPDOC = TERCVDI.TPDOC"
          u" AND DOCGCCAB.SERIE = TERCVDI.SERIE AND DOCGCCAB.NNUMDOC = TERCVDI.NUMDOC"
          u" LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("CODPOST"))
        % u" CODPOST ON TERCVDI.CODPOST = CODPOST.COD LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("CODPOST")) % u" CODPOST_1 ON DOCGCCAB.CDPOSTDSG = CODPOST_1.COD"
        % MarcaEnvio::juncao(bd) % u" LEFT OUTER JOIN " % d.tabela(QStringLiteral("EXPEDIR"))
        % u" EXPEDIR ON DOCGCCAB.EXPEDIR = EXPEDIR.CODIGO WHERE (DOCGCCAB.NVIAS > -1) AND "
        % noDia.texto % u" AND (" % m_descricao.expedicao.texto % u")"
        % (incluirEnviados ? QString() : MarcaEnvio(colunaMarca()).condicaoPorEnviar()) % u" AND ("
        % tipos.texto
        % u") ORDER BY DOCGCCAB.DATA, DOCGCCAB.TPDOC, DOCGCCAB.SERIE, DOCGCCAB.NNUMDOC";

    Recordset lidos;
    // Bound values are concatenated in the order their conditions appear in the WHERE clause: day,
    // shipping methods, document types.
    bd.GetRecordset(QString(),
                    Instrucao(texto, noDia.valores + m_descricao.expedicao.valores + tipos.valores),
                    lidos);

    // Starts from an empty list with this exporter's fields and types. Each acrescentaLinha below
    // gives values in Campo order.
    Recordset lista = listaVazia(definicoesCampos());
    for (int i = 0; i < lidos.recordCount(); ++i) {
        const QVector<QVariant> &l = lidos.linha(i);
        const ChaveDocumento documento =
            transportadoras::chave(l.at(q_TpDoc), l.at(q_Serie), l.at(q_NNumDoc), l.at(q_Ano));
        // An address whose town is missing keeps its street: nulls join as empty texts.
        const QString morada = transportadoras::texto(l.at(q_Morada)) % u' '
            % transportadoras::texto(l.at(q_Localidade));
        // Only for documents that eFaturaSerie2 accepts do Valor get the document total and
        // Observacoes get the shipping method's description. For any other document they get 0.0
        // and an empty text.
        const bool comValor = pares.eFaturaSerie2(documento);
        // Tipo is always "002". RefInterna takes the document key's text, and the last four values
        // repeat the key so that escreve can mark the document.
        acrescentaLinha(lista,
                        {l.at(q_Terceiro), l.at(q_Contribuinte), l.at(q_Nome), morada,
                         l.at(q_CodPost), l.at(q_DescrCodPost), QStringLiteral("002"),
                         l.at(q_Quantidade), l.at(q_Peso), comValor ? l.at(q_Total) : QVariant(0.0),
                         comValor ? l.at(q_Expedicao) : QVariant(QString()), documento.texto(),
                         documento.tipo, documento.serie, qint64(documento.numero), documento.ano});
    }
    lista.moveFirst();
    return lista;
}

QString cl_Tape::NomeFicheiro(const QDateTime &momento) const
{
    // The prefix followed by the moment as yyyyMMddHHmmss and ".txt". Two runs in the same second
    // would produce the same name.
    return m_descricao.prefixo % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u".txt";
}

RegistoSeparado cl_Tape::Linha(const QVector<QVariant> &l) const
{
    const ChaveDocumento documento =
        transportadoras::chave(l.at(TPDOC), l.at(SERIE), l.at(NNUMDOC), l.at(Ano));
    const auto comoTexto = [&](int campo) { return transportadoras::texto(l.at(campo)); };
    // A missing weight or amount is 0.00; anything else that is no number is no weight.
    const auto duasCasas = [&](int campo) {
        const QVariant &valor = l.at(campo);
        // A null or empty value becomes a default NumeroDecimal. Anything else goes through
        // transportadoras::numero, which raises a QrxError naming this field and document, with
        // origemLinha as its origin.
        const NumeroDecimal n = eNulo(valor) || eVazio(valor)
            ? NumeroDecimal()
            : transportadoras::numero(valor, nomeCampo(campo), documento, origemLinha(m_descricao));
        return formataNumero(n, QStringLiteral("######0.00"), QLocale::c());
    };
    // Names are kept with each value so errors and descriptions can refer to the field.
    RegistoSeparado r(u';');
    for (int campo : {Codigo, Contribuinte, NOME, Morada, CodigoPostal, Localidade, Tipo})
        r.acrescenta(nomeCampo(campo), comoTexto(campo));
    // The quantity is written as its text, unformatted, unlike weight and amount, which always get
    // two decimals.
    r.acrescenta(nomeCampo(Qtd), comoTexto(Qtd));
    r.acrescenta(nomeCampo(Peso), duasCasas(Peso));
    r.acrescenta(nomeCampo(Valor), duasCasas(Valor));
    r.acrescenta(nomeCampo(Observacoes), comoTexto(Observacoes));
    r.acrescenta(nomeCampo(RefInterna), comoTexto(RefInterna));
    // Three trailing empty fields named "(vazio 13)", "(vazio 14)" and "(vazio 15)" complete the
    // line after the eleven filled ones.
    for (int vazio = 13; vazio <= 15; ++vazio)
        r.acrescenta(QStringLiteral("(vazio %1)").arg(vazio), QString());
    return r;
}

void cl_Tape::escreve(EscritaExportacao &escrita)
{
    const Recordset &lista = escrita.linhas();
    // An empty list creates no file at all, so mensagemFim then finds no file to report.
    if (lista.recordCount() == 0)
        return;
    // Of the run's second: never another run's file, whose documents are marked as sent.
    FicheiroParceiro &ficheiro = escrita.criaFicheiroNovo(NomeFicheiro(escrita.momento()));
    qint64 feitas = 0;
    // Only the positions the person ticked are written, in the order escolhidas gives them.
    for (const int posicao : escrita.escolhidas()) {
        const QVector<QVariant> &linha = lista.linha(posicao);
        escrita.escreveRegisto(ficheiro, Linha(linha));
        // A document is marked as written only after its line went to the file. A Linha error on a
        // row stops the loop before that row is marked.
        escrita.escrito(transportadoras::chave(linha.at(TPDOC), linha.at(SERIE), linha.at(NNUMDOC),
                                               linha.at(Ano)));
        escrita.progresso(++feitas);
    }
}

QString cl_Tape::mensagemFim(const ResultadoExportacao &resultado) const
{
    if (resultado.ficheiros.isEmpty())
        return {};
    // Reports only the first file; this exporter creates one.
    return u"Foi criado o ficheiro " % QDir::toNativeSeparators(resultado.ficheiros.first());
}

TextoErro cl_Tape::textoErro(const QrxError &erro, EtapaExportacao etapa) const
{
    // Maps the failure to the function name the message shows. The listing stage gives
    // ListaDocumentos, an error from Linha gives ExportaFicheiro, an error originating in
    // EscritaExportacao gives Ficheiros_Abrir, and anything else gives Ficheiros_Fechar.
    const QString funcao = etapa == EtapaExportacao::Lista    ? QStringLiteral("ListaDocumentos")
        : erro.origem() == origemLinha(m_descricao)           ? QStringLiteral("ExportaFicheiro")
        : erro.origem() == QLatin1String("EscritaExportacao") ? QStringLiteral("Ficheiros_Abrir")
                                                              : QStringLiteral("Ficheiros_Fechar");
    return transportadoras::textoErro(erro, funcao, m_descricao.classe);
}

} // namespace qrx
