/*
 * Exports a day's documents to ProAlliance as two semicolon-separated text files, entries and
 * exits, with one record per article line, or per serial number where a line has them.
 * ListaDocumentos reads the settings and lists the day's documents of the configured shipment type
 * and of the warehouse-transfer type. escreve takes the chosen rows, reads them in batches through
 * ConsultaLinhas and groups the rows by document key. It builds each document's records whole,
 * registers process numbers not yet given through RegistoProcessos, and only then writes them. PDF
 * files named in the list that exist are kept in m_anexos, and entrega sends them by FTP with the
 * written files when any document was chosen.
 */
#include "ProAlliance.h"

#include "RegistoProcessos.h"
#include "ValoresLogistica.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <EscritaExportacao.h>
#include <FormatoNumero.h>
#include <Interaccao.h>
#include <ListaEmMemoria.h>
#include <Mensagem.h>
#include <ParDocumento.h>
#include <QrxError.h>
#include <RegistoSeparado.h>
#include <ResultadoExportacao.h>
#include <Variante.h>

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <optional>

namespace qrx {

using logistica::semControlo;
using logistica::textoDe;

namespace {

// Origin of the settings errors raised by paresDe and named by leParDocumento.
const QString Origem = QStringLiteral("ProAlliance");
const QString Seccao = QStringLiteral("secção ProAlliance");
// Used as the origin of a per-document field error raised by campoInvalido; escreve tells these
// two apart from every other origin, failing only that document instead of stopping the run.
const QString FuncaoEntradas = QStringLiteral("AddEntradas");
const QString FuncaoSaidas = QStringLiteral("AddSaidas");

// Name, type and width of each list field, in the order of the Campo enum; ListaDocumentos fills
// each row in this same order and cuts its texts to these widths.
const std::array<DefinicaoCampo, ProAlliance::NumeroCampos> &definicoesCampos()
{
    static const std::array<DefinicaoCampo, ProAlliance::NumeroCampos> campos{{
        {u"Sel", QMetaType::Bool, 0},
        {u"Tipo", QMetaType::QString, 3},
        {u"Número", QMetaType::Int, 0},
        {u"Código", QMetaType::QString, 15},
        {u"Nome", QMetaType::QString, 50},
        {u"Processo", QMetaType::QString, 25},
        {u"PDF", QMetaType::QString, 250},
        {u"Total", QMetaType::Double, 0},
        {u"Serie", QMetaType::Int, 0},
        {u"Ano", QMetaType::Int, 0},
    }};
    return campos;
}

// Either may be empty when leParDocumento reads nothing for it; paresDe refuses the case where
// both are.
struct Pares {
    std::optional<ParDocumento> remessa;
    std::optional<ParDocumento> transferencia;
};

// Used both by the list and by verificaDefinicoes, so a section naming neither the Remessa nor the
// Transferencia Armazem type stops both with ArgumentoInvalido.
Pares paresDe(const DadosProAlliance &d)
{
    Pares p{leParDocumento(d.Remessa, d.SerieRemessa, u"Remessa", u"Serie Remessa", Seccao, Origem),
            leParDocumento(d.TransferenciaArmazem, d.SerieTransferenciaArmazem,
                           u"Transferencia Armazem", u"Serie Transferencia Armazem", Seccao,
                           Origem)};
    if (!p.remessa && !p.transferencia)
        throw QrxError(erros::ArgumentoInvalido, Origem,
                       u"A " % Seccao
                           % u" não indica nenhum tipo de documento (chaves Remessa, Transferencia"
                             u" Armazem).");
    return p;
}

// --- The document's lines ------------------------------------------------------------------

// Columns of the lines statement, in order.
enum ColunaLinhas {
    // Positions match the SELECT of ConsultaLinhas column by column; adding or moving a column
    // there means moving its entry here.
    l_Tipo,
    l_Numero,
    l_Serie,
    l_Ano,
    l_Processo,
    // R.TorresTirNUM: not null when the document was given a number before; escreve then keeps its
    // PROCESSO.
    l_Registado,
    l_Observ,
    l_Data,
    // C.DOCORI, written as the amount to collect when the payment mode matches the configured one.
    l_DocOri,
    l_ModoPgt,
    l_OndeEntr,
    l_TercNome,
    l_TercMorada,
    l_TercCodPost,
    l_TercLocal,
    l_CliPais,
    l_CliTelef,
    l_CliContrib,
    l_ArmNome,
    l_ArmMorada,
    l_ArmCodPost,
    l_ArmLocal,
    l_ArmTelefone,
    l_MorDescr,
    l_MorMorada,
    l_MorLocal,
    l_MorCodPostal,
    l_MorPais,
    l_Linha,
    l_Artigo,
    l_QtdOrig,
    l_MovStc,
    // One row per serial number of the line; null when the line has none.
    l_NumSer
};

// The document's header once, and one row per article line (per serial number where the line
// has them); a document without such lines gives one row whose line columns are null.
} // namespace

// The lines come in through LEFT OUTER JOINs, with the article and line-type tests in the join
// condition rather than in WHERE, so a document with no article lines still gives its header row.
// CLIENTES and ARMAZENS are both joined on C.TERCEIRO, and registos picks one by whether the
// document is a transfer. LOCAL and PAÍS go through d.identificador. The ORDER BY keeps each
// document's rows together, in line and serial order.
Instrucao ProAlliance::ConsultaLinhas(const Dialecto &d, const QList<ChaveDocumento> &documentos)
{
    const auto t = [&d](const char16_t *nome) { return d.tabela(QString::fromUtf16(nome)); };
    QVariantList valores;
    // Fills valores with the keys' parameters in the order their placeholders appear in the
    // returned condition.
    const QString escolhidos =
        logistica::condicaoDocumentos(QStringLiteral("C"), documentos, valores);
    const QString texto =
        u"SELECT C.TPDOC, C.NNUMDOC, C.SERIE, C.ANO, C.PROCESSO, R.TorresTirNUM, C.OBSERV, C.DATA, "
        u"C.DOCORI,"
        u" C.MODOPGT, C.ONDEENTR, T.NOME, T.MORADA, T.CODPOST, T.LOCALIDA, CL.PAIS, CL.TELEF, "
        u"CL.NCONTRIB,"
        u" A.NOME, A.MORADA, A.CODPOST, A.LOCALIDA, A.TELEFONE, M.DESCR, M.MORADA, M."
        % d.identificador(QStringLiteral("LOCAL")) % u", M.CDPOSTAL, M."
        % d.identificador(QStringLiteral("PAÍS"))
        % u", L.NUMLINHA, L.ARTIGO, L.QTDORIG, L.MOVSTC, N.NUMSER FROM " % t(u"DOCGCCAB")
        % u" C LEFT OUTER JOIN " % t(u"qrx_TorresTirCodigo")
        % u" R ON R.TPDOC = C.TPDOC AND R.NNUMDOC = C.NNUMDOC AND R.SERIE = C.SERIE AND R.ANO = "
          u"C.ANO"
          u" LEFT OUTER JOIN "
        % t(u"TERCVDI")
        % u" T ON T.ANO = C.ANO AND T.TPDOC = C.TPDOC AND T.NUMDOC = C.NNUMDOC AND T.SERIE = "
          u"C.SERIE"
          u" LEFT OUTER JOIN "
        % t(u"CLIENTES") % u" CL ON CL.CODIGO = C.TERCEIRO LEFT OUTER JOIN " % t(u"ARMAZENS")
        % u" A ON A.CODIGO = C.TERCEIRO LEFT OUTER JOIN " % t(u"MORADAS")
        % u" M ON M.TPTERC = 2 AND M.TERCEIRO = C.TERCEIRO AND M.CDMORADA = C.ONDEENTR LEFT OUTER "
          u"JOIN "
        % t(u"DOCGCLIN")
        % u" L ON L.TPDOCUM = C.TPDOC AND L.NNUMDOC = C.NNUMDOC AND L.SERIE = C.SERIE AND L.ANO = "
          u"C.ANO"
          u" AND L.ARTIGO > '' AND L.TPLINHA = 1 LEFT OUTER JOIN "
        % t(u"NSERMOVS")
        % u" N ON N.TIPDOC = L.TPDOCUM AND N.NUMDOC = L.NNUMDOC AND N.LINHA = L.NUMLINHA AND "
          u"N.SERIE = L.SERIE"
          u" AND N.ANO = L.ANO WHERE "
        % escolhidos % u" ORDER BY C.TPDOC, C.SERIE, C.NNUMDOC, C.ANO, L.NUMLINHA, N.NUMSER";
    return Instrucao(texto, valores);
}

namespace {

// The type is trimmed, as escreve does with its keys, so both keys match in the QHash grouping.
ChaveDocumento chaveDaLinha(const QVector<QVariant> &l)
{
    return {textoDe(l.at(l_Tipo)).trimmed(), l.at(l_Numero).toLongLong(), l.at(l_Serie).toInt(),
            l.at(l_Ano).toInt()};
}

// A field that cannot be written: the document is left out, named with the field.
[[noreturn]] void campoInvalido(const QString &funcao, const QString &campo,
                                const ChaveDocumento &documento, const QrxError &erro)
{
    // Keeps the error's number but makes funcao the origin; escreve relies on that to recognise a
    // field failure.
    throw QrxError(erro.numero(), funcao,
                   u"O campo " % campo % u" do " % documento.descricao()
                       % u" não se pode escrever: " % erro.descricao());
}

// The records of one document, built whole before any is written.
struct RegistosDocumento {
    QList<RegistoSeparado> entradas;
    QList<RegistoSeparado> saidas;
};

// For a transfer, filled from the warehouse; otherwise from the document's party and the customer
// record.
struct Destinatario {
    QString nome, morada, codigoPostal, localidade, pais, telefone, contribuinte;
};

// Rows with no line, such as the header-only row, are skipped, as are transfer lines whose MOVSTC
// is not the number 1. When no line is left, both lists come back empty: the document writes
// nothing but escreve still counts it as written. Formatting errors are raised again through
// campoInvalido, with the field as the name.
RegistosDocumento registos(const QList<const QVector<QVariant> *> &lidas,
                           const ChaveDocumento &documento, const QString &processo,
                           bool transferencia, const QString &modoPagamento)
{
    RegistosDocumento r;
    const QVector<QVariant> &cabecalho = *lidas.first();
    QList<const QVector<QVariant> *> linhas;
    for (const QVector<QVariant> *l : lidas) {
        if (eNulo(l->at(l_Linha)))
            continue;
        // Of a warehouse transfer only the lines that move stock.
        if (transferencia && !(eNumerico(l->at(l_MovStc)) && paraDouble(l->at(l_MovStc)) == 1.0))
            continue;
        linhas.append(l);
    }
    if (linhas.isEmpty())
        return r;
    // Observations are split into two 70-character fields. For example, 150 characters give 0–69
    // in ExpObs and 70–139 in ExpObs2, and the last 10 are dropped.
    const QString observacoes = ProAlliance::LimpaObservacoes(textoDe(cabecalho.at(l_Observ)));
    const QString obs1 = observacoes.left(70);
    const QString obs2 = observacoes.mid(70, 70);

    Destinatario dest;
    // The transfer's country is always "PT", and its taxpayer number is a fixed value instead of
    // one read from the row.
    if (transferencia) {
        dest = {textoDe(cabecalho.at(l_ArmNome)),
                textoDe(cabecalho.at(l_ArmMorada)),
                textoDe(cabecalho.at(l_ArmCodPost)),
                textoDe(cabecalho.at(l_ArmLocal)),
                QStringLiteral("PT"),
                textoDe(cabecalho.at(l_ArmTelefone)),
                QStringLiteral("508107318")};
    } else {
        dest = {textoDe(cabecalho.at(l_TercNome)),    textoDe(cabecalho.at(l_TercMorada)),
                textoDe(cabecalho.at(l_TercCodPost)), textoDe(cabecalho.at(l_TercLocal)),
                textoDe(cabecalho.at(l_CliPais)),     textoDe(cabecalho.at(l_CliTelef)),
                textoDe(cabecalho.at(l_CliContrib))};
    }
    // A delivery address named on the document replaces the addressee's (not its name).
    QString morada = dest.morada, codigoPostal = dest.codigoPostal, localidade = dest.localidade,
            pais = dest.pais;
    // Only the address parts move to the MORADAS row; the name, phone and taxpayer number stay
    // those of the addressee.
    if (!textoDe(cabecalho.at(l_OndeEntr)).isEmpty()) {
        morada = textoDe(cabecalho.at(l_MorMorada));
        codigoPostal = textoDe(cabecalho.at(l_MorCodPostal));
        localidade = textoDe(cabecalho.at(l_MorLocal));
        pais = textoDe(cabecalho.at(l_MorPais));
    }
    // A transfer never carries an amount, and its payment mode is empty. The comparison ignores
    // case: with ModoPagamento "cob" and a document mode "COB", ExpBar10 gets the DOCORI total;
    // otherwise it gets 0.
    const QVariant totalDoc = transferencia ? QVariant(0) : cabecalho.at(l_DocOri);
    const QString meioPagamento = transferencia ? QString() : textoDe(cabecalho.at(l_ModoPgt));
    const bool comTotal = meioPagamento.toUpper() == modoPagamento.toUpper();

    QString pagamento, dataExpedicao;
    try {
        pagamento = comTotal ? ProAlliance::FormataNumero(totalDoc, 17, QStringLiteral("TotalDoc"))
                             : ProAlliance::FormataNumero(0, 17);
        dataExpedicao = ProAlliance::FormataData(cabecalho.at(l_Data), QStringLiteral("ExpDatEtd"));
    } catch (const QrxError &erro) {
        // erro.origem() here is the field name that FormataNumero or FormataData was given, so the
        // message names ExpBar10's source (TotalDoc) or ExpDatEtd.
        campoInvalido(FuncaoSaidas, erro.origem(), documento, erro);
    }

    // Type, a slash, then the number's first six digits, cut to 10 characters. For example, type
    // "GR" with number 1234567 gives "GR/123456".
    const QString albaranSaida =
        QString(documento.tipo + u'/' + QString::number(documento.numero).left(6)).left(10);
    const auto texto = [](const QString &valor, int n) -> QString {
        return semControlo(valor).left(n);
    };
    // Formatted once and reused in every line for AlRlmBlt and for the quantity of serial-numbered
    // lines.
    const QString um = ProAlliance::FormataNumero(1, 17);
    const QString zero = ProAlliance::FormataNumero(0, 17);

    // What every line of the document shares, built once: the head and the tail of both records.
    const auto registo = [] { return RegistoSeparado(u';', RegistoSeparado::Fim::SemSeparador); };
    // The head and tail are copied into each line's records and not changed afterwards, so one
    // build serves every line of the document.
    RegistoSeparado inicioEntrada = registo(), fimEntrada = registo(), inicioSaida = registo(),
                    fimSaida = registo();
    inicioEntrada.acrescenta(QStringLiteral("ExpAlbOrd"), processo);
    fimEntrada.acrescenta(QStringLiteral("AlRlmCad"), QString());
    fimEntrada.acrescenta(QStringLiteral("TraCod"), ProAlliance::FormataNumero(50, 2));
    fimEntrada.acrescenta(QStringLiteral("MerCod"), ProAlliance::FormataNumero(0, 2));
    fimEntrada.acrescenta(QStringLiteral("ExpObs"), obs1);
    fimEntrada.acrescenta(QStringLiteral("ExpObs2"), obs2);
    inicioSaida.acrescenta(QStringLiteral("ExpAlbOrd"), albaranSaida);
    inicioSaida.acrescenta(QStringLiteral("ExpAlbRem"), QString());
    inicioSaida.acrescenta(QStringLiteral("ExpDesDes"), texto(dest.nome, 40));
    inicioSaida.acrescenta(QStringLiteral("ExpDesDom"), texto(morada, 50));
    inicioSaida.acrescenta(QStringLiteral("ExpDespos"),
                           semControlo(ProAlliance::LimpaCodigoPostal(codigoPostal)));
    inicioSaida.acrescenta(QStringLiteral("ExpDesPob"), texto(localidade, 45));
    inicioSaida.acrescenta(QStringLiteral("ExpDesPai"), ProAlliance::CodigoPais(pais));
    inicioSaida.acrescenta(QStringLiteral("ExpdesTe"), texto(dest.telefone, 15));
    inicioSaida.acrescenta(QStringLiteral("ExpDesNIF"), texto(dest.contribuinte, 12));
    inicioSaida.acrescenta(QStringLiteral("TraCod"), QStringLiteral("50"));
    fimSaida.acrescenta(QStringLiteral("AlRlmCad"), QString());
    fimSaida.acrescenta(QStringLiteral("MerCod"), QStringLiteral("0"));
    fimSaida.acrescenta(QStringLiteral("ExpBar10"), pagamento);
    fimSaida.acrescenta(QStringLiteral("ExpDatEtd"), dataExpedicao);
    fimSaida.acrescenta(QStringLiteral("ExpObs"), obs1);
    fimSaida.acrescenta(QStringLiteral("ExpObs2"), obs2);

    r.entradas.reserve(linhas.size());
    r.saidas.reserve(linhas.size());
    for (const QVector<QVariant> *linha : linhas) {
        const QVector<QVariant> &l = *linha;
        const QString numeroSerie = semControlo(textoDe(l.at(l_NumSer)));
        QString unidades = um;
        // A serial-numbered line counts one unit per record. A line of three units with serials A,
        // B and C arrives as three rows, giving three records of "1.00" with AlRlmBlt 1. A line
        // without serials gives one record of its QTDORIG with AlRlmBlt 0.
        if (numeroSerie.isEmpty()) {
            try {
                unidades =
                    ProAlliance::FormataNumero(l.at(l_QtdOrig), 17, QStringLiteral("AlRlmUni"));
            } catch (const QrxError &erro) {
                // Reported under the entries function even though the same quantity goes into the
                // exit record.
                campoInvalido(FuncaoEntradas, erro.origem(), documento, erro);
            }
        }
        // The fields of the line, the same in both records.
        RegistoSeparado meio = registo();
        meio.acrescenta(QStringLiteral("AlArtCod"), texto(textoDe(l.at(l_Artigo)), 15));
        meio.acrescenta(QStringLiteral("AlRlmBlt"), numeroSerie.isEmpty() ? zero : um);
        meio.acrescenta(QStringLiteral("AlRlmUni"), unidades);
        meio.acrescenta(QStringLiteral("AlRlmLot"), numeroSerie.left(20));

        // The entries record begins with the process number, the exits record with the document
        // reference.
        RegistoSeparado e = inicioEntrada;
        e.acrescenta(meio);
        e.acrescenta(fimEntrada);
        r.entradas.append(e);

        RegistoSeparado s = inicioSaida;
        s.acrescenta(meio);
        s.acrescenta(fimSaida);
        r.saidas.append(s);
    }
    return r;
}

// The text shown for a failed document and for errors of the list and run stages; the lines are
// broken with CRLF.
QString textoDaFalha(const QrxError &erro, const QString &funcao)
{
    return u"Erro " % QString::number(erro.numero()) % u"\r\n(" % erro.descricao()
        % u")\r\nNa função " % funcao % u" do ProAlliance";
}

} // namespace

// --- Value rules -----------------------------------------------------------------------------

QString ProAlliance::FormataNumero(const QVariant &valor, int largura, const QString &campo)
{
    // Null, empty or non-numeric values raise ValorInvalido with campo as the origin; the number
    // is read in the C locale.
    if (eNulo(valor) || eVazio(valor) || !eNumerico(valor, QLocale::c()))
        throw QrxError(erros::ValorInvalido, campo,
                       u"\"" % (eNulo(valor) ? QStringLiteral("nulo") : valor.toString())
                           % u"\" não é um número");
    // Two decimals always ("50.00"); the point whatever the regional settings.
    static const PadraoNumero padrao(QStringLiteral("#####0.#0"));
    const QString texto = padrao.formata(paraDecimal(valor, QLocale::c()), QLocale::c());
    // The result is cut to its last largura characters and not padded, so "50.00" at width 17 is
    // written whole.
    return texto.right(largura);
}

QString ProAlliance::FormataData(const QVariant &valor, const QString &campo)
{
    // A null, empty or blank value is not an error: the field is written empty.
    if (eNulo(valor) || eVazio(valor)
        || (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty()))
        return {};
    const std::optional<QDate> dia = logistica::dataDe(valor);
    if (!dia)
        throw QrxError(erros::ValorInvalido, campo,
                       u"\"" % valor.toString() % u"\" não é uma data");
    // Always four-digit year, month and day, separated by slashes.
    return dia->toString(QStringLiteral("yyyy/MM/dd"));
}

QString ProAlliance::LimpaObservacoes(const QString &texto)
{
    // Removing ';' keeps the text from splitting the record into extra fields.
    return semControlo(texto.trimmed()).replace(u';', u',');
}

QString ProAlliance::CodigoPais(const QString &texto)
{
    // The match is exact and case-sensitive: "PT" and "ES" get codes, while "pt" or any other
    // country gets an empty field.
    if (texto == QLatin1String("PT"))
        return QStringLiteral("10");
    if (texto == QLatin1String("ES"))
        return QStringLiteral("11");
    return {};
}

QString ProAlliance::LimpaCodigoPostal(const QString &texto)
{
    // For example, "1234-567" becomes "1234567".
    return QString(texto).remove(u'-');
}

QString ProAlliance::NomeEntradas(const DadosProAlliance &d, const QDateTime &momento)
{
    // Both names use the same momento, so within a run the entries and exits files differ only by
    // prefix; the timestamp goes down to the second.
    return u"edi" % d.DelegacaoDeOrigem % d.CodigoPostalLocalExpedicao
        % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u".txt";
}

QString ProAlliance::NomeSaidas(const DadosProAlliance &d, const QDateTime &momento)
{
    return u"recolha" % d.DelegacaoDeOrigem % d.CodigoPostalLocalExpedicao
        % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u".txt";
}

// --- List ------------------------------------------------------------------------------------

CamposLista ProAlliance::campos() const
{
    // Tells the shared list code which fields hold the document key and the selection flag.
    CamposLista c;
    c.tipo = QStringLiteral("Tipo");
    c.numero = QStringLiteral("Número");
    c.serie = QStringLiteral("Serie");
    c.ano = QStringLiteral("Ano");
    c.seleccao = QStringLiteral("Sel");
    return c;
}

// The third parameter is ignored, so documents already sent are listed again. Reading the settings
// here and setting m_lida spares escreve a second read. Shipments must match the Expedicao flag,
// and their INNER JOIN drops any without a TERCVDI row. Transfers use a LEFT JOIN, so they are
// listed even without a warehouse.
Recordset ProAlliance::ListaDocumentos(CDataAccess &bd, const QDate &dia, bool)
{
    m_definicoes = LeProAlliance(ficheiroConfiguracao());
    m_lida = true;
    const Pares pares = paresDe(m_definicoes);
    const Dialecto &d = bd.dialecto();
    const QDateTime inicio(dia.startOfDay());
    const QDateTime fim(dia.addDays(1).startOfDay());

    QStringList partes;
    QVariantList valores;
    // Parameters are appended in the order the two SELECTs are joined, matching their placeholders
    // in the UNION.
    if (pares.remessa) {
        partes.append(u"SELECT DOCGCCAB.TPDOC, DOCGCCAB.NNUMDOC, DOCGCCAB.TERCEIRO, TERCVDI.NOME, "
                      u"DOCGCCAB.PROCESSO,"
                      u" DOCGCCAB.MBORI, DOCGCCAB.SERIE, DOCGCCAB.ANO FROM "
                      % d.tabela(QStringLiteral("DOCGCCAB")) % u" DOCGCCAB INNER JOIN "
                      % d.tabela(QStringLiteral("TERCVDI"))
                      % u" TERCVDI ON DOCGCCAB.ANO = TERCVDI.ANO AND DOCGCCAB.TPDOC = TERCVDI.TPDOC"
                        u" AND DOCGCCAB.NNUMDOC = TERCVDI.NUMDOC AND DOCGCCAB.SERIE = TERCVDI.SERIE"
                        u" WHERE DOCGCCAB.TPDOC = ? AND DOCGCCAB.EXPEDIR = ? AND DOCGCCAB.SERIE = ?"
                        u" AND DOCGCCAB.NVIAS > -1 AND DOCGCCAB.DATA >= ? AND DOCGCCAB.DATA < ?");
        valores << pares.remessa->tipo << m_definicoes.Expedicao << pares.remessa->serie << inicio
                << fim;
    }
    if (pares.transferencia) {
        partes.append(u"SELECT DOCGCCAB.TPDOC, DOCGCCAB.NNUMDOC, DOCGCCAB.TERCEIRO, ARMAZENS.NOME, "
                      u"DOCGCCAB.PROCESSO,"
                      u" DOCGCCAB.MBORI, DOCGCCAB.SERIE, DOCGCCAB.ANO FROM "
                      % d.tabela(QStringLiteral("DOCGCCAB")) % u" DOCGCCAB LEFT OUTER JOIN "
                      % d.tabela(QStringLiteral("ARMAZENS"))
                      % u" ARMAZENS ON DOCGCCAB.TERCEIRO = ARMAZENS.CODIGO WHERE DOCGCCAB.TPDOC = ?"
                        u" AND DOCGCCAB.SERIE = ? AND DOCGCCAB.NVIAS > -1 AND DOCGCCAB.DATA >= ?"
                        u" AND DOCGCCAB.DATA < ?");
        valores << pares.transferencia->tipo << pares.transferencia->serie << inicio << fim;
    }
    Recordset lidos;
    // ORDER BY 1, 7, 2, 8 sorts by type, series, number and year.
    bd.GetRecordset(QString(),
                    Instrucao(partes.join(u" UNION ") % u" ORDER BY 1, 7, 2, 8", valores), lidos);

    Recordset lista = listaVazia(definicoesCampos());
    for (int i = 0; i < lidos.recordCount(); ++i) {
        const QVector<QVariant> &l = lidos.linha(i);
        // PDF is always left empty here, and Total comes from MBORI.
        const QVariant campos[NumeroCampos] = {
            false,
            textoDe(l.at(0)).left(3),
            logistica::inteiroLista(l.at(1)),
            textoDe(l.at(2)).left(15),
            textoDe(l.at(3)).left(50),
            textoDe(l.at(4)).left(25),
            QString(),
            logistica::moedaLista(l.at(5)),
            logistica::inteiroLista(l.at(6)),
            logistica::inteiroLista(l.at(7)),
        };
        acrescentaLinha(lista, campos);
    }
    // moveFirst only on a non-empty list.
    if (lista.recordCount() > 0)
        lista.moveFirst();
    return lista;
}

// --- Run -------------------------------------------------------------------------------------

void ProAlliance::verificaDefinicoes(CDataAccess &)
{
    // Only checks that the section names a document type; the settings read here are thrown away,
    // and m_definicoes is untouched.
    paresDe(LeProAlliance(ficheiroConfiguracao()));
}

// Each run starts with no attachments; m_podeEnviar is set before anything can fail, so entrega
// knows whether any document was chosen.
void ProAlliance::escreve(EscritaExportacao &escrita)
{
    m_anexos.clear();
    m_podeEnviar = !escrita.escolhidas().isEmpty();
    // Settings are read again only when this object never built the list.
    if (!m_lida)
        m_definicoes = LeProAlliance(ficheiroConfiguracao());
    CDataAccess &bd = escrita.bd();
    const Recordset &lista = escrita.linhas();
    const CamposLista c = campos();
    // fPdf is -1 when the list has no PDF field; the document then has no attachment.
    const int fTipo = lista.fieldIndex(c.tipo), fNumero = lista.fieldIndex(c.numero),
              fSerie = lista.fieldIndex(c.serie), fAno = lista.fieldIndex(c.ano),
              fPdf = lista.fieldIndex(QStringLiteral("PDF"));

    // Both files are created before any document, so they exist even when every document fails or
    // is empty.
    FicheiroParceiro &entradas =
        escrita.criaFicheiroNovo(NomeEntradas(m_definicoes, escrita.momento()));
    FicheiroParceiro &saidas = escrita.criaFicheiroNovo(NomeSaidas(m_definicoes, escrita.momento()));

    struct Escolhido {
        ChaveDocumento chave;
        QString pdf;
    };
    QList<Escolhido> escolhidos;
    QSet<ChaveDocumento> vistos;
    QStringList tipos;
    // Types are gathered in first-seen order for the RegistoProcessos reservation made before any
    // number is taken.
    for (const int posicao : escrita.escolhidas()) {
        const QVector<QVariant> &l = lista.linha(posicao);
        Escolhido e{{textoDe(l.at(fTipo)).trimmed(), l.at(fNumero).toLongLong(),
                     l.at(fSerie).toInt(), l.at(fAno).toInt()},
                    fPdf >= 0 ? textoDe(l.at(fPdf)) : QString()};
        // A document listed twice (in both halves of the list) is written once.
        if (vistos.contains(e.chave))
            continue;
        vistos.insert(e.chave);
        if (!tipos.contains(e.chave.tipo))
            tipos.append(e.chave.tipo);
        escolhidos.append(e);
    }

    RegistoProcessos registo(bd);
    registo.reserva(tipos);

    bool comEntradas = false, comSaidas = false;
    qint64 feitas = 0;
    // Documents are read in batches of logistica::DocumentosPorLeitura per statement; the last
    // batch takes whatever is left.
    for (qsizetype inicio = 0; inicio < escolhidos.size();
         inicio += logistica::DocumentosPorLeitura) {
        const qsizetype quantos =
            qMin<qsizetype>(logistica::DocumentosPorLeitura, escolhidos.size() - inicio);
        QList<ChaveDocumento> chaves;
        for (qsizetype i = inicio; i < inicio + quantos; ++i)
            chaves.append(escolhidos.at(i).chave);
        Recordset lidas;
        bd.GetRecordset(QString(), ConsultaLinhas(bd.dialecto(), chaves), lidas);
        // The pointers refer to rows of lidas, which lives only for this batch; prontos keeps
        // them, so it must be used up within the same iteration.
        QHash<ChaveDocumento, QList<const QVector<QVariant> *>> porDocumento;
        for (int i = 0; i < lidas.recordCount(); ++i)
            porDocumento[chaveDaLinha(lidas.linha(i))].append(&lidas.linha(i));

        // Each document's records whole, new documents taking the next number of their type.
        struct Pronto {
            const Escolhido *escolhido;
            const QList<const QVector<QVariant> *> *linhas;
            bool transferencia;
            RegistosDocumento registos;
            qsizetype pendente = -1; // position among the numbers to register
        };
        QList<Pronto> prontos;
        QList<RegistoProcessos::Registo> pendentes;
        for (qsizetype i = inicio; i < inicio + quantos; ++i) {
            const Escolhido &e = escolhidos.at(i);
            const auto encontrado = porDocumento.constFind(e.chave);
            // A chosen document with no rows in the database is reported as failed and is not
            // written.
            if (encontrado == porDocumento.constEnd() || encontrado->isEmpty()) {
                escrita.falhou(e.chave,
                               u"O " % e.chave.descricao() % u" não existe na base de dados.");
                continue;
            }
            const QVector<QVariant> &cabecalho = *encontrado->first();
            Pronto p{
                &e, &*encontrado, e.chave.tipo == m_definicoes.TransferenciaArmazem.trimmed(), {}};
            const bool registado = !eNulo(cabecalho.at(l_Registado));
            QString processo;
            if (registado) {
                // Numbered before: it keeps its number and its PROCESSO.
                processo = textoDe(cabecalho.at(l_Processo)).trimmed();
                // A blank PROCESSO falls back to the number registered in R.TorresTirNUM.
                if (processo.isEmpty())
                    processo = textoDe(cabecalho.at(l_Registado));
            } else {
                // A provisional number to build the records with; it is taken only after the
                // records are built, so a document that fails takes none.
                processo = QString::number(registo.seguinte(e.chave.tipo));
            }
            try {
                p.registos = registos(*encontrado, e.chave, processo, p.transferencia,
                                      m_definicoes.ModoPagamento);
            } catch (const QrxError &erro) {
                // Any error other than a field error stops the whole run.
                if (erro.origem() != FuncaoEntradas && erro.origem() != FuncaoSaidas)
                    throw;
                escrita.falhou(e.chave, textoDaFalha(erro, erro.origem()));
                continue;
            }
            if (!registado) {
                p.pendente = pendentes.size();
                pendentes.append({e.chave, registo.toma(e.chave.tipo)});
            }
            prontos.append(std::move(p));
        }

        // Returns one number per pending entry, in the same order, which is why each Pronto keeps
        // its position in pendentes.
        const QList<qint64> numeros = registo.regista(pendentes);
        for (Pronto &p : prontos) {
            const Escolhido &e = *p.escolhido;
            escrita.progresso(++feitas);
            // Numbered by another workstation meanwhile: written with the number it has.
            if (p.pendente >= 0 && numeros.at(p.pendente) != pendentes.at(p.pendente).numero)
                p.registos = registos(*p.linhas, e.chave, QString::number(numeros.at(p.pendente)),
                                      p.transferencia, m_definicoes.ModoPagamento);
            // All entry records go out before the exit records, and each file keeps the documents
            // in the order they were chosen.
            for (const RegistoSeparado &linha : std::as_const(p.registos.entradas))
                escrita.escreveRegisto(entradas, linha);
            for (const RegistoSeparado &linha : std::as_const(p.registos.saidas))
                escrita.escreveRegisto(saidas, linha);
            comEntradas = comEntradas || !p.registos.entradas.isEmpty();
            comSaidas = comSaidas || !p.registos.saidas.isEmpty();
            escrita.escrito(e.chave);
            // Only newly numbered documents report a number; those numbered before keep theirs
            // without a report.
            if (p.pendente >= 0)
                escrita.numeroProcesso(e.chave, QString::number(numeros.at(p.pendente)));
            // An attachment goes only when its file is there.
            const QString pdf = e.pdf.trimmed();
            // Each path is attached once, even when several documents name it.
            if (!pdf.isEmpty() && QFileInfo(pdf).isFile() && !m_anexos.contains(pdf))
                m_anexos.append(pdf);
        }
    }

    Interaccao &interaccao = escrita.interaccao();
    // An empty file is only warned about; it is still created and delivered.
    if (!comEntradas)
        interaccao.mensagem(QStringLiteral("O ficheiro de entradas esta vazio !"),
                            Interaccao::Icone::Nenhum, tituloPrograma());
    if (!comSaidas)
        interaccao.mensagem(QStringLiteral("O ficheiro de saidas esta vazio !"),
                            Interaccao::Icone::Nenhum, tituloPrograma());
    if (!m_podeEnviar)
        Mensagem(interaccao, QStringLiteral("Não foram selecionados documentos para exportar !"),
                 2);
}

// With nothing chosen, an empty request is returned and nothing is sent, not even the empty files.
PedidoEntrega ProAlliance::entrega(const ResultadoExportacao &resultado) const
{
    if (!m_podeEnviar)
        return {};
    PedidoEntrega pedido;
    pedido.modo = PedidoEntrega::Modo::FTP;
    // The attachments follow the files written in this run.
    pedido.ficheiros = resultado.ficheiros + m_anexos;
    return pedido;
}

QString ProAlliance::descricaoCampo(const QString &campo) const
{
    // Maps each record field name used by registos to a readable description; a name that is not
    // here gives an empty string.
    static const QHash<QString, QString> descricoes{
        {QStringLiteral("ExpAlbOrd"), QStringLiteral("Processo (entradas) ou documento (saídas)")},
        {QStringLiteral("ExpAlbRem"), QStringLiteral("Guia de remessa")},
        {QStringLiteral("ExpDesDes"), QStringLiteral("Nome do destinatário")},
        {QStringLiteral("ExpDesDom"), QStringLiteral("Morada de entrega")},
        {QStringLiteral("ExpDespos"), QStringLiteral("Código postal de entrega")},
        {QStringLiteral("ExpDesPob"), QStringLiteral("Localidade de entrega")},
        {QStringLiteral("ExpDesPai"), QStringLiteral("País de entrega")},
        {QStringLiteral("ExpdesTe"), QStringLiteral("Telefone do destinatário")},
        {QStringLiteral("ExpDesNIF"), QStringLiteral("Contribuinte do destinatário")},
        {QStringLiteral("TraCod"), QStringLiteral("Transportador")},
        {QStringLiteral("AlArtCod"), QStringLiteral("Artigo")},
        {QStringLiteral("AlRlmBlt"), QStringLiteral("Por número de série (1) ou não (0)")},
        {QStringLiteral("AlRlmUni"), QStringLiteral("Quantidade")},
        {QStringLiteral("AlRlmLot"), QStringLiteral("Número de série ou lote")},
        {QStringLiteral("AlRlmCad"), QStringLiteral("Validade")},
        {QStringLiteral("MerCod"), QStringLiteral("Mercadoria")},
        {QStringLiteral("ExpBar10"), QStringLiteral("Valor à cobrança")},
        {QStringLiteral("ExpDatEtd"), QStringLiteral("Data de expedição")},
        {QStringLiteral("ExpObs"), QStringLiteral("Observações (1-70)")},
        {QStringLiteral("ExpObs2"), QStringLiteral("Observações (71-140)")},
    };
    return descricoes.value(campo);
}

TextoErro ProAlliance::textoErro(const QrxError &erro, EtapaExportacao etapa) const
{
    // The list stage is named ListaDocumentos, and every other stage SincDoc.
    return {textoDaFalha(erro,
                         etapa == EtapaExportacao::Lista ? QStringLiteral("ListaDocumentos")
                                                         : QStringLiteral("SincDoc")),
            tituloPrograma()};
}

} // namespace qrx
