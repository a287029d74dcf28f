/*
 * Builds the CTT day list and the file made from it. ListaDocumentos reads the CTT settings and
 * runs one query. Its positional values are appended in the order of its placeholders: collection
 * codes, then the day's bounds, then the document pairs. Each result row becomes a list row laid
 * out in cl_Ctt::Campo order by definicoesCampos. escreve takes the rows the user ticked, writes
 * each through Linha as a '+'-separated record in the carrier's field order, and reports each
 * document as written. textoErro names the function of the step that failed from the stage and the
 * error's origin.
 */
#include "cl_Ctt.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <EscritaExportacao.h>
#include <ListaEmMemoria.h>
#include <MarcaEnvio.h>
#include <Mensagem.h>
#include <NumeroDecimal.h>
#include <ParDocumento.h>
#include <QrxError.h>
#include <RegistoSeparado.h>
#include <TextoNumero.h>
#include <Variante.h>

#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>

#include <array>
#include <limits>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("cl_Ctt");
const QString OrigemGeraFicheiro = QStringLiteral("cl_Ctt.GeraFicheiro");
const QString Seccao = QStringLiteral("secção CTT");

// The fields of the list in the order of cl_Ctt::Campo.
const std::array<DefinicaoCampo, cl_Ctt::NumeroCampos> &definicoesCampos()
{
    // nomeCampo, listaVazia and the setValue loops all index this array by position, so entry n
    // must be Campo n.
    static const std::array<DefinicaoCampo, cl_Ctt::NumeroCampos> campos{{
        {u"Sel", QMetaType::Bool, 0},
        {u"Referência do Cliente", QMetaType::QString, 21},
        {u"Quantidade", QMetaType::Int, 0},
        {u"Peso", QMetaType::Double, 0},
        {u"Valor a Cobrar", QMetaType::Double, 0},
        {u"Código Documento em Anexo", QMetaType::QString, 20},
        {u"Nome do Destinatário", QMetaType::QString, 60},
        {u"Titulo", QMetaType::QString, 12},
        {u"Nome da Pessoa", QMetaType::QString, 60},
        {u"Morada", QMetaType::QString, 60},
        {u"Localidade", QMetaType::QString, 50},
        {u"Código Postal 4", QMetaType::Int, 0},
        {u"Código Postal 3", QMetaType::Int, 0},
        {u"Observações", QMetaType::QString, 36},
        {u"Back", QMetaType::Int, 0},
        {u"Telefone", QMetaType::QString, 15},
        {u"Sábado", QMetaType::Int, 0},
        {u"Email", QMetaType::QString, 200},
        {u"País", QMetaType::QString, 2},
        {u"Frágil", QMetaType::Int, 0},
        {u"Documento de Cobrança", QMetaType::QString, 3},
        {u"Código da Minuta a enviar por Email", QMetaType::QString, 20},
        {u"Telemóvel", QMetaType::QString, 15},
        {u"2 Entrega Agendada", QMetaType::Int, 0},
        {u"Data de entrega Agendada", QMetaType::QString, 10},
        {u"Devolução de Documento Assinado", QMetaType::Int, 0},
        {u"SMS", QMetaType::Int, 0},
        {u"Impressora", QMetaType::QString, 255},
        {u"Etiquetadora", QMetaType::QString, 255},
        {u"CodigoAT", QMetaType::QString, 256},
        {u"Ano", QMetaType::Int, 0},
        {u"TpDoc", QMetaType::QString, 3},
        {u"Serie", QMetaType::Int, 0},
        {u"NNUMDOC", QMetaType::Int, 0},
    }};
    return campos;
}

QString nomeCampo(int campo)
{
    return QString::fromUtf16(definicoesCampos().at(campo).nome);
}

// The columns of the list query, in order.
enum ColunaConsulta {
    // The order must match the SELECT list in consulta. A column added there shifts every index
    // after it.
    q_Terceiro, q_QuantidadeLinhas, q_VolTot, q_Peso, q_MBORI, q_Nome, q_Morada, q_Localidade,
    q_CodPost, q_Observ, q_Telef, q_Telex, q_Cobranca, q_ExpedicaoDescricao, q_TpDoc, q_NNumDoc,
    q_Serie, q_Ano
};

QList<ParDocumento> paresSelecionados(const DadosCTT &d)
{
    // Each invoice and transport-note series has its own type key here, unlike the RsContreras
    // section, where both invoice series share one.
    const ChavesParDocumento pares[] = {
        {d.Fatura, d.SerieFatura1, u"Fatura", u"Serie Fatura 1"},
        {d.Fatura2, d.SerieFatura2, u"Fatura2", u"Serie Fatura 2"},
        {d.GuiaTransporte, d.SerieGuiaTransporte, u"Guia Transporte", u"Serie Guia Transporte"},
        {d.GuiaTransporte2, d.SerieGuiaTransporte2, u"Guia Transporte2", u"Serie Guia Transporte2"},
        {d.GuiaRemessa, d.SerieGuiaRemessa, u"Guia Remessa", u"Serie Guia Remessa"},
    };
    QList<ParDocumento> lista;
    for (const auto &par : pares) {
        if (auto lido = leParDocumento(par, Seccao, Origem))
            lista.append(*lido);
    }
    // With no pair, the query's document test would be an empty "AND ()".
    if (lista.isEmpty())
        throw QrxError(erros::ArgumentoInvalido, Origem,
                       u"A " % Seccao % u" não indica nenhum tipo de documento (chaves Fatura, Fatura2, "
                           u"Guia Transporte, Guia Transporte2, Guia Remessa).");
    return lista;
}

// The collection-document codes of the settings in the order they are tried.
QList<QPair<QString, QString>> codigosCobranca(const DadosCTT &d)
{
    // Codes are split on commas and trimmed, and blanks are dropped. For example,
    // CobrancaContraReembolso " A1, ,B2" gives (A1, CP2) and (B2, CP2). A code listed under two
    // keys takes the first key's document, because the CASE built from this list stops at the
    // first matching WHEN.
    QList<QPair<QString, QString>> lista;
    const QPair<const QString *, QString> chaves[] = {
        {&d.CobrancaPostalObjectos, QStringLiteral("CP1")},
        {&d.CobrancaContraReembolso, QStringLiteral("CP2")},
        {&d.CobrancaChequeNominativo, QStringLiteral("CP3")},
    };
    for (const auto &[codigos, documento] : chaves) {
        for (const QString &codigo : codigos->split(u',')) {
            if (!codigo.trimmed().isEmpty())
                lista.append({codigo.trimmed(), documento});
        }
    }
    return lista;
}

QString consulta(const Dialecto &d, const DadosCTT &definicoes, const QList<ParDocumento> &pares,
                 const QList<QPair<QString, QString>> &cobranca, bool incluirEnviados,
                 const MarcaEnvio &marca, CDataAccess &bd)
{
    // For address, town and postal code, the CASE built by escolhe takes the TERCVDI copy when the
    // document has no delivery address, and the document's own delivery columns otherwise.
    const auto vazio = [&d](const QString &coluna) -> QString {
        return u"RTRIM(LTRIM(" % d.seNulo(coluna, QStringLiteral("''")) % u"))";
    };
    const QString semMoradaEntrega = u"(" % d.concatena({vazio(QStringLiteral("DOCGCCAB.MORADADSG")),
                                                         vazio(QStringLiteral("DOCGCCAB.LOCALDSG"))})
        % u" = '')";
    const auto escolhe = [&](const QString &cliente, const QString &documento) -> QString {
        return u"CASE WHEN " % semMoradaEntrega % u" THEN " % cliente % u" ELSE " % documento % u" END";
    };
    // Each code adds one WHEN with a placeholder. These placeholders come first in the SELECT,
    // which is why ListaDocumentos appends the codes before any other value. A shipping method not
    // listed gives ''.
    QString documentoCobranca = QStringLiteral("CASE");
    for (qsizetype i = 0; i < cobranca.size(); ++i)
        documentoCobranca += QStringLiteral(" WHEN DOCGCCAB.EXPEDIR = ? THEN '%1'").arg(cobranca.at(i).second);
    documentoCobranca += QStringLiteral(" ELSE '' END");
    // With no codes, a CASE with only ELSE is replaced by the literal ''.
    if (cobranca.isEmpty())
        documentoCobranca = QStringLiteral("''");

    QStringList alternativas;
    for (qsizetype i = 0; i < pares.size(); ++i)
        alternativas.append(QStringLiteral("(DOCGCCAB.TPDOC = ? AND DOCGCCAB.SERIE = ?)"));

    // The quantity column sums QTDORIG over the document's lines with TPLINHA = 1. A non-zero
    // QualPeso picks the net weight instead of the total. The Seleccao condition is pasted in
    // parentheses as written. The filter on sent documents is left out when incluirEnviados is set
    // or the mark has no column.
    return u"SELECT DOCGCCAB.TERCEIRO, (SELECT SUM(L.QTDORIG) FROM " % d.tabela(QStringLiteral("DOCGCLIN"))
        % u" L WHERE L.TPDOCUM = DOCGCCAB.TPDOC AND L.NNUMDOC = DOCGCCAB.NNUMDOC AND L.SERIE = DOCGCCAB.SERIE"
          u" AND L.ANO = DOCGCCAB.ANO AND L.TPLINHA = 1), DOCGCCAB.VOLTOT, "
        % (definicoes.QualPeso != 0 ? u"DOCGCCAB.PESOLIQ" : u"DOCGCCAB.PESOTOT")
        % u", DOCGCCAB.MBORI, TERCVDI.NOME, "
        % escolhe(QStringLiteral("TERCVDI.MORADA"), QStringLiteral("DOCGCCAB.MORADADSG")) % u", "
        % escolhe(QStringLiteral("TERCVDI.LOCALIDA"), QStringLiteral("DOCGCCAB.LOCALDSG")) % u", "
        % escolhe(QStringLiteral("TERCVDI.CODPOST"), QStringLiteral("DOCGCCAB.CDPOSTDSG"))
        % u", DOCGCCAB.OBSERV, CLIENTES.TELEF, CLIENTES.TELEX, " % documentoCobranca
        % u", EXPEDIR.DESCR, DOCGCCAB.TPDOC, DOCGCCAB.NNUMDOC, DOCGCCAB.SERIE, DOCGCCAB.ANO FROM "
        % d.tabela(QStringLiteral("DOCGCCAB")) % u" DOCGCCAB INNER JOIN " % d.tabela(QStringLiteral("TERCVDI"))
        % u" TERCVDI ON DOCGCCAB.ANO = TERCVDI.ANO AND DOCGCCAB.TPDOC = TERCVDI.TPDOC"
          u" AND DOCGCCAB.NNUMDOC = TERCVDI.NUMDOC AND DOCGCCAB.SERIE = TERCVDI.SERIE INNER JOIN "
        % d.tabela(QStringLiteral("CLIENTES")) % u" CLIENTES ON DOCGCCAB.TERCEIRO = CLIENTES.CODIGO LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("EXPEDIR")) % u" EXPEDIR ON DOCGCCAB.EXPEDIR = EXPEDIR.CODIGO"
        % MarcaEnvio::juncao(bd) % u" WHERE (" % definicoes.Seleccao
        % u") AND (DOCGCCAB.NVIAS > -1) AND (DOCGCCAB.DATA >= ? AND DOCGCCAB.DATA < ?)"
        % (incluirEnviados || marca.coluna().isEmpty() ? QString() : marca.condicaoPorEnviar()) % u" AND (" % alternativas.join(u" OR ")
        % u") ORDER BY DOCGCCAB.DATA, DOCGCCAB.TPDOC, DOCGCCAB.SERIE, DOCGCCAB.NNUMDOC";
}

// A database value as text; a null where the document needs a value stops the list naming
// the document and the field.
QString textoObrigatorio(const QVector<QVariant> &linha, int coluna, const QString &campo,
                         const ChaveDocumento &documento)
{
    // Only a null raises. An empty value passes as empty text.
    const QVariant &valor = linha.at(coluna);
    if (eNulo(valor))
        throw QrxError(erros::UsoInvalidoNulo, Origem,
                       erros::descricaoPadrao(erros::UsoInvalidoNulo) % u": o campo \"" % campo
                           % u"\" do " % documento.descricao() % u" não tem valor.");
    return paraTexto(valor, QLocale::c());
}

QString textoOpcional(const QVariant &valor)
{
    return eNulo(valor) || eVazio(valor) ? QString() : paraTexto(valor, QLocale::c());
}

// A text as an integer; 0 when null or no number.
int inteiroOuZero(const QString &texto)
{
    // For example, "4700" gives 4700 and "47A0" gives 0.
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

// A null or empty value gives a null of type Int, not 0. Otherwise the value is rounded half to
// even (2.5 gives 2, 3.5 gives 4), and a result outside int raises Overflow.
QVariant inteiroDe(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor))
        return QVariant(QMetaType(QMetaType::Int));
    const auto inteiro = paraDecimal(valor, QLocale::c())
                             .arredondado(0, NumeroDecimal::Arredondamento::MeioParaPar)
                             .paraUnidades(0);
    if (!inteiro || *inteiro > std::numeric_limits<int>::max() || *inteiro < std::numeric_limits<int>::min())
        throw QrxError(erros::Overflow, Origem, erros::descricaoPadrao(erros::Overflow));
    return int(*inteiro);
}

// The value passes through the currency type before becoming a double. A null gives a null of type
// Double.
QVariant moedaDe(const QVariant &valor)
{
    if (eNulo(valor) || eVazio(valor))
        return QVariant(QMetaType(QMetaType::Double));
    return paraCurrency(valor, QLocale::c()).paraDouble();
}

// The condition that picks the CTT's documents is pasted into the list query: it must be there.
void verificaSeleccao(const DadosCTT &definicoes)
{
    // A blank Seleccao would leave "WHERE ()" in the query.
    if (definicoes.Seleccao.trimmed().isEmpty())
        throw QrxError(erros::ArgumentoInvalido, Origem,
                       u"A chave Seleccao da " % Seccao
                           % u" está vazia: indique a condição que escolhe"
                             u" os documentos da CTT.");
}

// --- The line ----------------------------------------------------------------------------------

ChaveDocumento chaveDaLinha(const QVector<QVariant> &linha)
{
    // The key is read from the list's own columns (the cl_Ctt field indices), not from the query
    // columns. It therefore works on rows as the window holds them.
    return {textoOpcional(linha.at(cl_Ctt::TpDoc)).trimmed(), linha.at(cl_Ctt::NNUMDOC).toLongLong(),
            linha.at(cl_Ctt::Serie).toInt(), linha.at(cl_Ctt::Ano).toInt()};
}

// A number in its shortest form with "," as the decimal separator, whatever the regional
// settings; a null or a text that is no number is an error naming the field and document.
QString numeroCampo(const QVector<QVariant> &linha, int campo)
{
    // For example, 12.5 is written "12,5". The number is formatted with the C locale first, and
    // only then is its point swapped for a comma.
    const QVariant &valor = linha.at(campo);
    std::optional<NumeroDecimal> numero;
    if (!eNulo(valor) && !eVazio(valor) && eNumerico(valor))
        numero = paraDecimal(valor);
    if (!numero)
        throw QrxError(erros::ValorInvalido, OrigemGeraFicheiro,
                       u"O campo \"" % nomeCampo(campo) % u"\" do " % chaveDaLinha(linha).descricao()
                           % u" não tem um número que se possa escrever (\""
                           % (eNulo(valor) ? QStringLiteral("nulo") : valor.toString()) % u"\").");
    return textoNumero(*numero, QLocale::c()).replace(u'.', u',');
}

QString textoCampo(const QVector<QVariant> &linha, int campo, int maximo)
{
    // The text is trimmed before it is cut, so leading spaces do not use up the width.
    return textoOpcional(linha.at(campo)).trimmed().left(maximo);
}

QString interruptor(const QVector<QVariant> &linha, int campo)
{
    // The first character of the number text: 1 gives "1" and 0 gives "0", but 10 would also give
    // "1".
    return numeroCampo(linha, campo).left(1);
}

} // namespace

// --- List ----------------------------------------------------------------------------------

QString cl_Ctt::NomeFicheiro(const QDateTime &momento)
{
    // The name holds the date, an underscore and the time to the second. Two runs within the same
    // second therefore ask for the same name.
    return u"Ctt_" % momento.toString(QStringLiteral("yyyyMMdd_HHmmss")) % u".txt";
}

QString cl_Ctt::RemoveCaracteresControlo(const QString &texto)
{
    // Characters 1 to 31, tab, CR and LF among them, are dropped so that notes stay within their
    // record.
    QString limpo;
    limpo.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 1 || c.unicode() > 31)
            limpo.append(c);
    }
    return limpo;
}

QString cl_Ctt::LimpaTelefone(const QVariant &telefone)
{
    // Spaces and dots are removed first, so "912 345 678" becomes "912345678". A number with "+"
    // or any other non-digit gives "".
    QString limpo = textoOpcional(telefone);
    limpo.remove(u' ').remove(u'.');
    // Ten digits are no Portuguese number: cutting them to nine would dial somebody else.
    if (limpo.size() != 9)
        return {};
    for (const QChar c : limpo) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return limpo;
}

void cl_Ctt::verificaDefinicoes(CDataAccess &)
{
    // This runs the same reading and checks as ListaDocumentos, so the same settings errors come
    // out without any query being run.
    const DadosCTT definicoes = LeCTT(ficheiroConfiguracao());
    paresSelecionados(definicoes);
    verificaSeleccao(definicoes);
}

Recordset cl_Ctt::ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados)
{
    // The settings are read from the file on every call.
    m_definicoes = LeCTT(ficheiroConfiguracao());
    const DadosCTT &def = m_definicoes;
    const QList<ParDocumento> pares = paresSelecionados(def);
    verificaSeleccao(def);
    const QList<QPair<QString, QString>> cobranca = codigosCobranca(def);
    const MarcaEnvio marca(colunaMarca());

    // The values follow the placeholder order of consulta: the collection codes in its SELECT,
    // then the two day bounds, then tipo and serie for each pair.
    QVariantList valores;
    for (const auto &codigo : cobranca)
        valores.append(codigo.first);
    valores << QDateTime(dia.startOfDay()) << QDateTime(dia.addDays(1).startOfDay());
    for (const ParDocumento &par : pares)
        valores << par.tipo << par.serie;

    Recordset lidos;
    try {
        bd.GetRecordset(QString(),
                        Instrucao(consulta(bd.dialecto(), def, pares, cobranca, incluirEnviados, marca, bd), valores),
                        lidos);
    } catch (const QrxError &erro) {
        // The condition of the settings is pasted as it stands: say so when the query fails.
        throw QrxError(erro.numero(), erro.origem(),
                       erro.descricao() % u" (a consulta inclui a condição da chave Seleccao da " % Seccao
                           % u": " % def.Seleccao % u")");
    }

    Recordset lista = listaVazia(definicoesCampos());

    const QString codigoAT = def.CodigoAT.left(256);
    for (int i = 0; i < lidos.recordCount(); ++i) {
        const QVector<QVariant> &l = lidos.linha(i);
        const ChaveDocumento documento{textoOpcional(l.at(q_TpDoc)).trimmed(), l.at(q_NNumDoc).toLongLong(),
                                       l.at(q_Serie).toInt(), l.at(q_Ano).toInt()};
        const QString codigoDocumento = documento.texto();
        const QString cobrancaDocumento = textoOpcional(l.at(q_Cobranca)).trimmed();
        const QString codigoPostal = textoOpcional(l.at(q_CodPost)).trimmed();

        QVariant quantidade;
        // With Volumes 0, the quantity is the rounded sum of the line quantities. Otherwise it is
        // the document's volumes, and a missing, non-numeric or zero value gives 1: VOLTOT null
        // gives 1, and 2.5 gives 2.
        if (def.Volumes == 0) {
            quantidade = inteiroDe(l.at(q_QuantidadeLinhas));
        } else {
            const QVariant volumes = l.at(q_VolTot);
            const bool semVolumes = eNulo(volumes) || eVazio(volumes) || !eNumerico(volumes, QLocale::c());
            quantidade = semVolumes ? QVariant(1) : inteiroDe(volumes);
            if (quantidade.toInt() == 0)
                quantidade = 1;
        }
        // A non-zero Observacoes sends the shipping method's description instead of the document's
        // own notes. Only the notes are stripped of control characters.
        const QString observacoes = def.Observacoes != 0
            ? textoOpcional(l.at(q_ExpedicaoDescricao))
            : RemoveCaracteresControlo(textoOpcional(l.at(q_Observ)));
        // A cleaned phone beginning with 9 is replaced by the Telefone setting. A number rejected
        // by LimpaTelefone stays empty.
        QString telefone = LimpaTelefone(l.at(q_Telef));
        if (telefone.startsWith(u'9'))
            telefone = def.Telefone;

        // The name is read once, because it fills both the recipient and the person fields.
        const QString nome = textoObrigatorio(l, q_Nome, QStringLiteral("Nome"), documento);
        // The entries follow Campo order. A non-zero CodigoCliente uses the document code as the
        // customer reference instead of the customer code. The value to collect is 0.0 unless the
        // document's shipping method has a collection code. The postal code is split into its
        // first four and last three characters: "4700-123" gives 4700 and 123.
        const QVariant campos[NumeroCampos] = {
            true,
            (def.CodigoCliente != 0 ? codigoDocumento
                                    : textoObrigatorio(l, q_Terceiro, QStringLiteral("Terceiro"), documento))
                .left(21),
            quantidade,
            moedaDe(l.at(q_Peso)),
            cobrancaDocumento.isEmpty() ? QVariant(0.0) : moedaDe(l.at(q_MBORI)),
            codigoDocumento.left(20),
            nome.left(60),
            QString(),
            nome.left(60),
            textoObrigatorio(l, q_Morada, QStringLiteral("Morada"), documento).left(60),
            textoObrigatorio(l, q_Localidade, QStringLiteral("Localidade"), documento).left(50),
            inteiroOuZero(codigoPostal.left(4)),
            inteiroOuZero(codigoPostal.right(3)),
            observacoes.left(36),
            int(def.Back),
            telefone,
            int(def.Sabado),
            QString(),
            QStringLiteral("PT"),
            int(def.Fragil),
            cobrancaDocumento.left(3),
            def.CodigoMinuta.left(20),
            LimpaTelefone(l.at(q_Telex)),
            int(def.SegundaEntrega),
            QString(),
            int(def.Assinado),
            int(def.SMS),
            def.Impressora.left(255),
            def.Etiquetadora.left(255),
            codigoAT,
            documento.ano,
            documento.tipo.left(3),
            documento.serie,
            qint64(documento.numero),
        };
        // Each row is added, filled field by field and then committed with update.
        lista.addNew();
        for (int c = 0; c < NumeroCampos; ++c)
            lista.setValue(c, campos[c]);
        lista.update();
    }
    // The window always has a row to show; it holds no document and is never written.
    if (lista.recordCount() == 0) {
        // This row is unticked and holds nulls of each field's type. Its key therefore reads as
        // empty, and escreve never lists it among the chosen rows unless it is ticked.
        lista.addNew();
        lista.setValue(Sel, false);
        for (int c = ReferenciaCliente; c < NumeroCampos; ++c)
            lista.setValue(c, QVariant(QMetaType(definicoesCampos().at(c).tipo)));
        lista.update();
    }
    // The list is handed back with its cursor on the first row.
    lista.moveFirst();
    return lista;
}

// --- File ----------------------------------------------------------------------------------

RegistoSeparado cl_Ctt::Linha(const QVector<QVariant> &l)
{
    // The records are written in the carrier's layout, not in Campo order: the document code comes
    // after Back, and the empty slots are named by their position counted from 1 (12, 21, 29). The
    // reference keeps its last 21 characters here, while the list cut it to the first 21.
    RegistoSeparado r(u'+');
    const auto campo = [&](int c, int maximo) { r.acrescenta(nomeCampo(c), textoCampo(l, c, maximo)); };
    const auto vazio = [&](const QString &nome) { r.acrescenta(nome, QString()); };
    r.acrescenta(nomeCampo(ReferenciaCliente), textoOpcional(l.at(ReferenciaCliente)).trimmed().right(21));
    r.acrescenta(nomeCampo(Quantidade), numeroCampo(l, Quantidade).left(4));
    r.acrescenta(nomeCampo(Peso), numeroCampo(l, Peso).left(8));
    // The amount is followed by "ue", so 12.5 is written "12,5ue".
    r.acrescenta(nomeCampo(ValorCobrar), numeroCampo(l, ValorCobrar).left(12) + QStringLiteral("ue"));
    campo(NomeDestinatario, 60);
    campo(Titulo, 20);
    campo(NomePessoa, 60);
    campo(Morada, 60);
    campo(Localidade, 50);
    r.acrescenta(nomeCampo(CodigoPostal4), numeroCampo(l, CodigoPostal4).left(4));
    r.acrescenta(nomeCampo(CodigoPostal3), numeroCampo(l, CodigoPostal3).left(3));
    vazio(QStringLiteral("(vazio 12)"));
    campo(Observacoes, 36);
    r.acrescenta(nomeCampo(Back), interruptor(l, Back));
    campo(CodigoDocumento, 20);
    campo(Telefone, 15);
    r.acrescenta(nomeCampo(Sabado), interruptor(l, Sabado));
    campo(Email, 200);
    campo(Pais, 2);
    r.acrescenta(nomeCampo(Fragil), interruptor(l, Fragil));
    vazio(QStringLiteral("(vazio 21)"));
    campo(DocumentoCobranca, 3);
    campo(CodigoMinuta, 20);
    campo(Telemovel, 15);
    r.acrescenta(nomeCampo(SegundaEntrega), interruptor(l, SegundaEntrega));
    r.acrescenta(nomeCampo(DataEntregaAgendada), textoOpcional(l.at(DataEntregaAgendada)));
    r.acrescenta(nomeCampo(DevolucaoAssinado), interruptor(l, DevolucaoAssinado));
    r.acrescenta(nomeCampo(SMS), interruptor(l, SMS));
    vazio(QStringLiteral("(vazio 29)"));
    campo(Impressora, 255);
    campo(Etiquetadora, 255);
    campo(CodigoAT, 255);
    return r;
}

void cl_Ctt::escreve(EscritaExportacao &escrita)
{
    // A list with no rows at all writes nothing and creates no file.
    const Recordset &lista = escrita.linhas();
    // A list with rows makes a file even when nothing is ticked: the carrier gets it empty.
    if (lista.recordCount() == 0)
        return;
    // The name holds the run's second: a file already there is another run's, whose documents
    // are marked as sent.
    FicheiroParceiro &ficheiro = escrita.criaFicheiroNovo(NomeFicheiro(escrita.momento()));
    qint64 feitas = 0;
    // Only the chosen positions are written. Each written document is reported through escrito,
    // and the running count goes to progresso.
    for (const int posicao : escrita.escolhidas()) {
        const QVector<QVariant> &linha = lista.linha(posicao);
        escrita.escreveRegisto(ficheiro, Linha(linha));
        escrita.escrito(chaveDaLinha(linha));
        escrita.progresso(++feitas);
    }
}

TextoErro cl_Ctt::textoErro(const QrxError &erro, EtapaExportacao etapa) const
{
    // A failure while the list is made is named GetRs. While writing, errors raised by numeroCampo
    // carry OrigemGeraFicheiro and are named GeraFicheiro, and any other error is named GerarTxt.
    const QString funcao = etapa == EtapaExportacao::Lista ? QStringLiteral("GetRs")
        : erro.origem() == OrigemGeraFicheiro              ? QStringLiteral("GeraFicheiro")
                                                           : QStringLiteral("GerarTxt");
    return {u"Erro " % QString::number(erro.numero()) % u"\r\n(" % erro.descricao() % u")\r\nNa função "
                % funcao % u" do cl_Ctt",
            tituloProgramaVersao()};
}

} // namespace qrx
