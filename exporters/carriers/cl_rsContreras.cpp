/*
 * Builds the day's list of documents for a carrier that works in one of two modes, CARF or
 * GOExpress (chosen by eCARF()), and writes the chosen ones as ';'-separated text files.
 * ListaDocumentos runs one SQL query over the document headers, consignee, postal code, expedition
 * and client tables, and reshapes each row into the 23 named fields of definicoesCampos. escreve
 * then turns each chosen row into a record through Linha and sends it to warehouse 1's or
 * warehouse 2's file, in the folders given by pastas(). The configuration file is read again by
 * each step that needs its pairs or folders, rather than kept between calls.
 */
#include "cl_rsContreras.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <EscritaExportacao.h>
#include <MarcaEnvio.h>
#include <QrxError.h>
#include <RegistoSeparado.h>
#include <SeccaoConfiguracao.h>
#include <Variante.h>

#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>

#include <array>

namespace qrx {

namespace {

// Classe names this exporter in its errors; OrigemLinha marks errors raised while building a line,
// so textoErro can tell them apart.
const QString Classe = QStringLiteral("cl_rsContreras");
const QString OrigemLinha = QStringLiteral("cl_rsContreras.ExportaFicheiro");

// The list's fields by position: A to Q are the written columns, followed by the document key, the
// expedition description and the warehouse. The order here must match the order of values in
// acrescentaLinha and the field constants used by Linha and escreve.
const std::array<DefinicaoCampo, cl_rsContreras::NumeroCampos> &definicoesCampos()
{
    static const std::array<DefinicaoCampo, cl_rsContreras::NumeroCampos> campos{{
        {u"A", QMetaType::QString},       {u"B", QMetaType::QString},
        {u"C", QMetaType::QString},       {u"D", QMetaType::QString},
        {u"E", QMetaType::QString},       {u"F", QMetaType::QString},
        {u"G", QMetaType::QString},       {u"H", QMetaType::QString},
        {u"I", QMetaType::QString},       {u"J", QMetaType::Double},
        {u"K", QMetaType::QString},       {u"L", QMetaType::QString},
        {u"M", QMetaType::Double},        {u"N", QMetaType::Double},
        {u"O", QMetaType::QString},       {u"P", QMetaType::QString},
        {u"Q", QMetaType::QString},       {u"TipoDoc", QMetaType::QString},
        {u"NumDoc", QMetaType::LongLong}, {u"Serie", QMetaType::Int},
        {u"Ano", QMetaType::Int},         {u"Expedicao", QMetaType::QString},
        {u"Armazem", QMetaType::QString},
    }};
    return campos;
}

// The name of the field at position campo, as used both in the list and in each record written.
const QString &nomeCampo(int campo)
{
    // Built once: a line names every field it writes.
    static const QStringList nomes = nomesDosCampos(definicoesCampos());
    return nomes.at(campo);
}

// The columns of the list query, in order.
enum ColunaConsulta {
    q_Terceiro,
    q_Contribuinte,
    q_Nome,
    q_Morada,
    q_Localidade,
    q_CodPost,
    q_DescrCodPost,
    q_Total,
    q_CodigoExpedicao,
    q_Peso,
    q_Quantidade,
    q_Extra,
    q_TpDoc,
    q_NNumDoc,
    q_Serie,
    q_Ano,
    q_Expedicao,
    q_Armazem
};

// Rebuilds the document key from the four key fields of a list row (not of a query row). It is
// used both when building a line and when marking the document as written.
ChaveDocumento chaveDaLinha(const QVector<QVariant> &l)
{
    return transportadoras::chave(l.at(cl_rsContreras::TipoDoc), l.at(cl_rsContreras::Serie),
                                  l.at(cl_rsContreras::NumDoc), l.at(cl_rsContreras::Ano));
}

} // namespace

cl_rsContreras::cl_rsContreras(qint16 TipoDeExportacao) : m_tipo(TipoDeExportacao) {}

// Maps an expedition code to its CARF service code; the table is built once, on the first call.
// For example, "CFA" gives "12", "E" gives "E", and a code not in the table, such as "105", gives
// an empty text.
QString cl_rsContreras::CodigoServicoCARF(const QString &expedicao)
{
    static const QHash<QString, QString> codigos = [] {
        const struct {
            const char16_t *codigo;
            QStringList expedicoes;
        } tabela[] = {
            {u"10", {"100", "101", "102", "103", "104"}},
            {u"13", {"130", "131", "132", "133", "134"}},
            {u"15", {"150", "151", "152", "153", "154"}},
            {u"19", {"190", "191", "192", "193", "194"}},
            {u"12", {"CF8", "CF9", "CFA", "CFB", "CFC", "CFD"}},
            {u"E", {"E"}},
            {u"S", {"S00", "S01", "S02", "S03", "S04"}},
            {u"T", {"T"}},
        };
        QHash<QString, QString> h;
        for (const auto &linha : tabela) {
            for (const QString &e : linha.expedicoes)
                h.insert(e, QString::fromUtf16(linha.codigo));
        }
        return h;
    }();
    return codigos.value(expedicao);
}

// Tells the base class which list fields hold the document key; there is no selection field.
CamposLista cl_rsContreras::campos() const
{
    CamposLista c;
    c.tipo = nomeCampo(TipoDoc);
    c.serie = nomeCampo(Serie);
    c.numero = nomeCampo(NumDoc);
    c.ano = nomeCampo(Ano);
    c.seleccao = QString();
    return c;
}

QString cl_rsContreras::descricaoCampo(const QString &campo) const
{
    static const QHash<QString, QString> descricoes{
        {QStringLiteral("A"), QStringLiteral("Código do cliente")},
        {QStringLiteral("B"), QStringLiteral("Número de contribuinte")},
        {QStringLiteral("C"), QStringLiteral("Nome do destinatário")},
        {QStringLiteral("D"), QStringLiteral("Morada e localidade")},
        {QStringLiteral("E"), QStringLiteral("Código postal")},
        {QStringLiteral("F"), QStringLiteral("Localidade do código postal")},
        {QStringLiteral("G"), QStringLiteral("País")},
        {QStringLiteral("H"), QStringLiteral("Documento (tipo/série/número/ano)")},
        {QStringLiteral("I"), QStringLiteral("Sempre \"N\"")},
        {QStringLiteral("J"),
         QStringLiteral("Total do documento (0 fora das facturas da série 1)")},
        {QStringLiteral("K"), QStringLiteral("Sempre \"6\"")},
        {QStringLiteral("M"), QStringLiteral("Peso")},
        {QStringLiteral("N"), QStringLiteral("Quantidade de artigos")},
        {QStringLiteral("O"),
         QStringLiteral("Campo extra 1 do cliente (com o documento nas "
                        "facturas da série 1)")},
        {QStringLiteral("P"), QStringLiteral("Sempre \"Peças Auto\"")},
        {QStringLiteral("Q"), QStringLiteral("Sempre \"Não\"")},
        {QStringLiteral("Expedicao"), QStringLiteral("Modo de expedição")},
    };
    // L's meaning depends on the mode, so it is kept out of the fixed table; names with no
    // description, such as TipoDoc, give an empty text.
    if (campo == u"L")
        return eCARF() ? QStringLiteral("Código do serviço CARF")
                       : QStringLiteral("Serviço (fim do código de expedição)");
    return descricoes.value(campo);
}

// Reads the settings on every call. The warehouse 1 code is trimmed so that it matches the trimmed
// codes compared in escreve.
cl_rsContreras::Pastas cl_rsContreras::pastas() const
{
    const DadosRsContreras d = LeRsContreras(ficheiroConfiguracao());
    Pastas p{d.Armazem1.trimmed(), PastaDasDefinicoes(d.Percurso1, ficheiroConfiguracao()),
             PastaDasDefinicoes(d.Percurso2, ficheiroConfiguracao())};
    // Without a folder the files would land wherever the program happened to start.
    for (const auto &[pasta, chave] :
         {std::pair{p.percurso1, u"Percurso1"}, std::pair{p.percurso2, u"Percurso2"}}) {
        if (pasta.isEmpty())
            throw QrxError(
                erros::FicheiroInacessivel, Classe,
                u"A pasta dos ficheiros do armazém não está definida (secção Armazens, chave "
                    % QString::fromUtf16(chave) % u").");
    }
    // Both files get the same name (NomeFicheiro), so the folders are compared as cleaned absolute
    // paths. For example, "x/" and "x/./" name the same folder and are rejected.
    if (QDir::cleanPath(QFileInfo(p.percurso1).absoluteFilePath())
        == QDir::cleanPath(QFileInfo(p.percurso2).absoluteFilePath()))
        throw QrxError(erros::ArgumentoInvalido, Classe,
                       u"As chaves Percurso1 e Percurso2 da secção Armazens indicam a mesma pasta ("
                           % p.percurso1
                           % u"): os ficheiros dos dois armazéns teriam o mesmo nome.");
    return p;
}

// Still goes through pastas(), so a missing or duplicated warehouse 2 folder is reported even
// here.
QString cl_rsContreras::pastaSaida() const
{
    return pastas().percurso1;
}

// Reads the pairs only so that leParesRsContreras can reject bad settings; the result is
// discarded.
void cl_rsContreras::verificaDefinicoes(CDataAccess &)
{
    transportadoras::leParesRsContreras(LeRsContreras(ficheiroConfiguracao()), Classe);
}

Recordset cl_rsContreras::ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados)
{
    const transportadoras::ParesRsContreras pares =
        transportadoras::leParesRsContreras(LeRsContreras(ficheiroConfiguracao()), Classe);
    const Dialecto &d = bd.dialecto();
    // sem is true when the document has no delivery address of its own. escolhe then takes the
    // consignee's field, otherwise the document's delivery (…DSG) field.
    const QString sem = transportadoras::semMoradaEntrega(d, QStringLiteral("DOCGCCAB"));
    const auto escolhe = [&sem](const QString &cliente, const QString &documento) -> QString {
        return u"CASE WHEN " % sem % u" THEN " % cliente % u" ELSE " % documento % u" END";
    };
    const QString linhas = d.tabela(QStringLiteral("DOCGCLIN"));
    // The join conditions that tie a line alias to the header's key; they are used for the aliases
    // LA, LP and LQ.
    const auto doDocumento = [](const QString &l) -> QString {
        return l % u".TPDOCUM = DOCGCCAB.TPDOC AND " % l % u".NNUMDOC = DOCGCCAB.NNUMDOC AND " % l
            % u".SERIE = DOCGCCAB.SERIE AND " % l % u".ANO = DOCGCCAB.ANO";
    };
    // In CARF mode, expeditions whose description contains CARF in any letter case; otherwise the
    // GOExpress condition.
    const transportadoras::Condicao expedicao = eCARF()
        ? transportadoras::Condicao{QStringLiteral("UPPER(EXPEDIR.DESCR) LIKE ?"),
                                    {QStringLiteral("%CARF%")}}
        : transportadoras::expedicaoGoExpress();
    const transportadoras::Condicao noDia =
        transportadoras::dia(QStringLiteral("DOCGCCAB.DATA"), dia);
    const transportadoras::Condicao tipos =
        transportadoras::alternativas(pares.pares, QStringLiteral("DOCGCCAB"));
    // The warehouse of the product on the first product line, read with the list rather than
    // once per document.
    const QString armazem = u"(SELECT "
        % d.seNulo(QStringLiteral("U.ARMAZEM"), QStringLiteral("''")) % u" FROM " % linhas
        % u" LA LEFT OUTER JOIN " % d.tabela(QStringLiteral("U_QRX_ARTIGOS"))
        % u" U ON LA.ARTIGO = U.CODIGO WHERE " % doDocumento(QStringLiteral("LA"))
        % u" AND LA.NUMLINHA = (SELECT MIN(LP.NUMLINHA) FROM " % linhas % u" LP WHERE "
        % doDocumento(QStringLiteral("LP")) % u" AND LP.TPLINHA = 1 AND LP.ARTIGO > ''))";
    // Only product lines (TPLINHA 1) count in the summed quantity. Documents with NVIAS of -1 or
    // less are left out, and already-sent documents are left out unless incluirEnviados is set.
    const QString texto = u"SELECT DOCGCCAB.TERCEIRO, DOCGCCAB.NCONTRIB, TERCVDI.NOME, "
        % escolhe(QStringLiteral("TERCVDI.MORADA"), QStringLiteral("DOCGCCAB.MORADADSG")) % u", "
        % escolhe(QStringLiteral("TERCVDI.LOCALIDA"), QStringLiteral("DOCGCCAB.LOCALDSG")) % u", "
        % escolhe(QStringLiteral("TERCVDI.CODPOST"), QStringLiteral("DOCGCCAB.CDPOSTDSG")) % u", "
        % escolhe(QStringLiteral("CODPOST.DESCR"), QStringLiteral("CODPOST_1.DESCR"))
        % u", DOCGCCAB.TOTDOCMB, DOCGCCAB.EXPEDIR, DOCGCCAB.PESOTOT, (SELECT SUM(LQ.QUANT) FROM "
        % linhas % u" LQ WHERE " % doDocumento(QStringLiteral("LQ"))
        % u" AND LQ.TPLINHA = 1), CLCLIE.CL01, DOCGCCAB.TPDOC, DOCGCCAB.NNUMDOC,"
          u" DOCGCCAB.SERIE, DOCGCCAB.ANO, EXPEDIR.DESCR, "
        % armazem % u" FROM " % d.tabela(QStringLiteral("DOCGCCAB")) % u" DOCGCCAB INNER JOIN "
        % d.tabela(QStringLiteral("EXPEDIR"))
        % u" EXPEDIR ON DOCGCCAB.EXPEDIR = EXPEDIR.CODIGO INNER JOIN "
        % d.tabela(QStringLiteral("TERCVDI"))
        % u" TERCVDI ON DOCGCCAB.ANO = TERCVDI.ANO AND DOCGCCAB.TPDOC = TERCVDI.TPDOC"
          u" AND DOCGCCAB.SERIE = TERCVDI.SERIE AND DOCGCCAB.NNUMDOC = TERCVDI.NUMDOC"
          u" LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("CODPOST")) % u" CODPOST ON TERCVDI.CODPOST = CODPOST.COD"
        % MarcaEnvio::juncao(bd) % u" LEFT OUTER JOIN " % d.tabela(QStringLiteral("CLCLIE"))
        % u" CLCLIE ON DOCGCCAB.TERCEIRO = CLCLIE.CODIGO LEFT OUTER JOIN "
        % d.tabela(QStringLiteral("CODPOST"))
        % u" CODPOST_1 ON DOCGCCAB.CDPOSTDSG = CODPOST_1.COD WHERE (" % expedicao.texto
        % u") AND (DOCGCCAB.NVIAS > -1) AND " % noDia.texto
        % (incluirEnviados ? QString() : MarcaEnvio(colunaMarca()).condicaoPorEnviar()) % u" AND ("
        % tipos.texto
        % u") ORDER BY DOCGCCAB.DATA, DOCGCCAB.TPDOC, DOCGCCAB.SERIE, DOCGCCAB.NNUMDOC";

    Recordset lidos;
    // The parameter values are joined in the order their placeholders appear in the text:
    // expedition, then day, then document types.
    bd.GetRecordset(QString(), Instrucao(texto, expedicao.valores + noDia.valores + tipos.valores),
                    lidos);

    Recordset lista = listaVazia(definicoesCampos());
    for (int i = 0; i < lidos.recordCount(); ++i) {
        const QVector<QVariant> &l = lidos.linha(i);
        const ChaveDocumento documento =
            transportadoras::chave(l.at(q_TpDoc), l.at(q_Serie), l.at(q_NNumDoc), l.at(q_Ano));
        // An address whose town is missing keeps its street: nulls join as empty texts.
        const QString morada = transportadoras::texto(l.at(q_Morada)) % u' '
            % transportadoras::texto(l.at(q_Localidade));
        const QString codigoExpedicao = transportadoras::texto(l.at(q_CodigoExpedicao));
        // Outside CARF mode the service is the last two characters of the expedition code; for
        // example, "152" gives "52".
        const QString servico =
            eCARF() ? CodigoServicoCARF(codigoExpedicao) : codigoExpedicao.right(2);
        // The values follow definicoesCampos: A to Q, then type, number, series, year, expedition
        // and trimmed-later warehouse. NumDoc is converted to qint64 to match its LongLong field.
        acrescentaLinha(lista,
                        {l.at(q_Terceiro),
                         l.at(q_Contribuinte),
                         l.at(q_Nome),
                         morada,
                         l.at(q_CodPost),
                         l.at(q_DescrCodPost),
                         QStringLiteral("Portugal"),
                         documento.texto(),
                         QStringLiteral("N"),
                         l.at(q_Total),
                         QStringLiteral("6"),
                         servico,
                         l.at(q_Peso),
                         l.at(q_Quantidade),
                         l.at(q_Extra),
                         QStringLiteral("Peças Auto"),
                         QStringLiteral("Não"),
                         documento.tipo,
                         qint64(documento.numero),
                         documento.serie,
                         documento.ano,
                         l.at(q_Expedicao),
                         transportadoras::texto(l.at(q_Armazem))});
    }
    // Leaves the list on its first row for whoever reads it next.
    lista.moveFirst();
    return lista;
}

// "CARF_" or "GOExpress_", then the moment as yyyyMMddHHmmss, then ".txt". Both warehouse files
// share this name in different folders.
QString cl_rsContreras::NomeFicheiro(const QDateTime &momento) const
{
    return (eCARF() ? u"CARF_" : u"GOExpress_") % momento.toString(QStringLiteral("yyyyMMddHHmmss"))
        % u".txt";
}

// Writes the seventeen columns A to Q, each followed by ';' except Q, which ends the record. Any
// QrxError raised through comoNumero carries OrigemLinha, which textoErro names ExportaFicheiro.
RegistoSeparado cl_rsContreras::Linha(const QVector<QVariant> &l,
                                      const transportadoras::ParesRsContreras &pares)
{
    const ChaveDocumento documento = chaveDaLinha(l);
    const auto comoTexto = [&](int campo) -> QString {
        return transportadoras::texto(l.at(campo));
    };
    const auto comoNumero = [&](int campo) -> QString {
        return transportadoras::textoNumero(
            transportadoras::numero(l.at(campo), nomeCampo(campo), documento, OrigemLinha));
    };
    const bool faturaSerie1 = pares.eFaturaSerie1(documento);
    RegistoSeparado r(u';');
    for (int campo : {A, B, C, D, E, F, G, H, I})
        r.acrescenta(nomeCampo(campo), comoTexto(campo));
    // Only series-1 invoices (per the pairs) carry their total; every other document writes "0".
    r.acrescenta(nomeCampo(J), faturaSerie1 ? comoNumero(J) : QStringLiteral("0"));
    r.acrescenta(nomeCampo(K), comoTexto(K));
    r.acrescenta(nomeCampo(L), comoTexto(L));
    r.acrescenta(nomeCampo(M), comoNumero(M));
    r.acrescenta(nomeCampo(N), comoTexto(N));
    // Column O always starts with the document text in H; only series-1 invoices append the
    // client's extra field after a space.
    r.acrescenta(nomeCampo(O),
                 faturaSerie1 ? QString(comoTexto(H) % u' ' % comoTexto(O)) : comoTexto(H));
    r.acrescenta(nomeCampo(P), comoTexto(P));
    r.acrescentaSemSeparador(nomeCampo(Q), comoTexto(Q));
    return r;
}

void cl_rsContreras::escreve(EscritaExportacao &escrita)
{
    const Recordset &lista = escrita.linhas();
    // An empty list creates no file at all.
    if (lista.recordCount() == 0)
        return;
    // Pairs and folders are read before any file is created, so bad settings stop the run before
    // anything is written.
    const transportadoras::ParesRsContreras pares =
        transportadoras::leParesRsContreras(LeRsContreras(ficheiroConfiguracao()), Classe);
    const Pastas p = pastas();
    const QString nome = NomeFicheiro(escrita.momento());
    // Warehouse 1's file is there even when empty; warehouse 2's only when a document goes there.
    FicheiroParceiro &armazem1 = escrita.criaFicheiroNovo(QDir(p.percurso1).filePath(nome));
    FicheiroParceiro *armazem2 = nullptr;
    qint64 feitas = 0;
    for (const int posicao : escrita.escolhidas()) {
        const QVector<QVariant> &linha = lista.linha(posicao);
        const RegistoSeparado registo = Linha(linha, pares);
        const QString armazem = transportadoras::texto(linha.at(Armazem)).trimmed();
        FicheiroParceiro *ficheiro = &armazem1;
        // A row with no warehouse, or with warehouse 1's code, goes to file 1; any other code goes
        // to file 2, created on first use. For example, with armazem1 "A1", a row with "A2" goes
        // to file 2 and a row with "" goes to file 1.
        if (!armazem.isEmpty() && armazem != p.armazem1) {
            if (!armazem2)
                armazem2 = &escrita.criaFicheiroNovo(QDir(p.percurso2).filePath(nome));
            ficheiro = armazem2;
        }
        // Each document is reported as written right after its own record, and progress counts the
        // rows done so far.
        escrita.escreveRegisto(*ficheiro, registo);
        escrita.escrito(chaveDaLinha(linha));
        escrita.progresso(++feitas);
    }
}

QString cl_rsContreras::mensagemFim(const ResultadoExportacao &resultado) const
{
    // Without files there is no message; otherwise each file path appears on its own
    // CRLF-separated line, with native separators.
    if (resultado.ficheiros.isEmpty())
        return {};
    QString texto = QStringLiteral("Foram criados os ficheiros: ");
    for (const QString &ficheiro : resultado.ficheiros)
        texto += u"\r\n" % QDir::toNativeSeparators(ficheiro);
    return texto;
}

TextoErro cl_rsContreras::textoErro(const QrxError &erro, EtapaExportacao etapa) const
{
    // The list step maps to ListaDocumentos, line building to ExportaFicheiro, and
    // EscritaExportacao's errors to Ficheiros_Abrir. Every other error is reported as
    // Ficheiros_Fechar.
    const QString funcao = etapa == EtapaExportacao::Lista    ? QStringLiteral("ListaDocumentos")
        : erro.origem() == OrigemLinha                        ? QStringLiteral("ExportaFicheiro")
        : erro.origem() == QLatin1String("EscritaExportacao") ? QStringLiteral("Ficheiros_Abrir")
                                                              : QStringLiteral("Ficheiros_Fechar");
    return transportadoras::textoErro(erro, funcao, Classe);
}

} // namespace qrx
