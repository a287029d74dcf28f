/*
 * Writes and queries a per-document mark, the text of a day, kept in a free column (CLnn) of
 * CLDOCGC. verifica checks the name's form, then looks the name up among the table's columns and
 * adopts the database's spelling. marca calls verifica first if it has not yet passed, then
 * upserts the mark for each distinct document in batches. condicaoPorEnviar and juncao give SQL
 * fragments that join CLDOCGC on the header's key columns and keep the documents whose mark is
 * null or empty.
 */
#include "MarcaEnvio.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <QrxError.h>
#include <Recordset.h>

#include <QRegularExpression>
#include <QSet>

#include <optional>
#include <QStringBuilder>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("MarcaEnvio");

// Accepts only CL followed by exactly two digits, in any case: cl07 passes, but CL7 and CL100 do
// not.
bool eColunaLivre(const QString &nome)
{
    static const QRegularExpression livre(QStringLiteral("^CL\\d{2}$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return livre.match(nome).hasMatch();
}

} // namespace

MarcaEnvio::MarcaEnvio(QString coluna, QString origem)
    : m_coluna(coluna.trimmed()), m_origem(std::move(origem))
{
}

void MarcaEnvio::verifica(CDataAccess &bd) const
{
    const auto recusa = [this](const QString &motivo) {
        const QString onde = m_origem.isEmpty() ? QString() : u" (" % m_origem % u")";
        throw QrxError(erros::ArgumentoInvalido, Origem,
                       u"A coluna de marcação \"" % m_coluna % u"\"" % onde % u" " % motivo);
    };
    if (!eColunaLivre(m_coluna))
        recusa(QStringLiteral("não é um campo livre de CLDOCGC (CL01, CL02, ...)."));
    Recordset colunas;
    // WHERE 1 = 0 returns no rows, only the columns, so the names can be compared without reading
    // any data.
    bd.GetConnectedRecordset(
        Instrucao(u"SELECT * FROM " % bd.dialecto().tabela(QStringLiteral("CLDOCGC")) % u" WHERE 1 = 0"),
        colunas, LT_ReadOnly);
    for (int i = 0; i < colunas.fieldCount(); ++i) {
        if (colunas.field(i).nome.compare(m_coluna, Qt::CaseInsensitive) == 0) {
            // Keeps the table's own spelling, so a name given as cl01 goes into later statements
            // the way the database writes it.
            m_coluna = colunas.field(i).nome;
            m_verificada = true;
            return;
        }
    }
    recusa(QStringLiteral("não existe na tabela CLDOCGC desta base de dados."));
}

void MarcaEnvio::marca(CDataAccess &bd, const QList<ChaveDocumento> &documentos, const QDate &dia) const
{
    if (!m_verificada)
        verifica(bd);
    const QString texto = textoDia(dia);
    // Inside the run's own transaction when it holds one (process numbers), else in one here.
    std::optional<Transaccao> transaccao;
    if (!bd.IsInTransaction())
        transaccao.emplace(bd);
    // Many documents per statement: a statement per document would cost more than the file.
    const QStringList chaves{QStringLiteral("ANO"), QStringLiteral("TIPODOC"), QStringLiteral("SERIE"),
                             QStringLiteral("NDOC")};
    // A document named twice is marked once (one statement may not touch a row twice).
    QList<ChaveDocumento> unicos;
    QSet<ChaveDocumento> vistos;
    for (const ChaveDocumento &d : documentos) {
        if (!vistos.contains(d)) {
            vistos.insert(d);
            unicos.append(d);
        }
    }
    // Each row carries five values, the four key columns plus the mark, and the dialect decides
    // how many such rows fit in one statement.
    const int porInstrucao = Dialecto::maximoLinhasPorInstrucao(int(chaves.size()) + 1);
    for (qsizetype inicio = 0; inicio < unicos.size(); inicio += porInstrucao) {
        QList<QVariantList> linhas;
        for (qsizetype i = inicio; i < qMin(unicos.size(), inicio + porInstrucao); ++i) {
            const ChaveDocumento &d = unicos.at(i);
            linhas.append({d.ano, d.tipo, d.serie, d.numero, texto});
        }
        bd.ExecQuery(QString(), bd.dialecto().actualizaOuInsere(QStringLiteral("CLDOCGC"), chaves, {m_coluna}, linhas));
    }
    // Committed only when opened here; a transaction the caller already holds is left for the
    // caller to end.
    if (transaccao)
        transaccao->commit();
}

QString MarcaEnvio::condicaoPorEnviar() const
{
    // The name goes into the statement text: only a verified column or the plain CLnn form.
    if (!m_verificada && !eColunaLivre(m_coluna))
        throw QrxError(erros::ArgumentoInvalido, Origem,
                       u"A coluna de marcação \"" % m_coluna % u"\" não é um campo livre de CLDOCGC.");
    // Documents with no CLDOCGC row also pass, because the outer join leaves the column null for
    // them.
    return u" AND (CLDOCGC." % m_coluna % u" IS NULL OR CLDOCGC." % m_coluna % u" = '')";
}

QString MarcaEnvio::juncao(CDataAccess &bd, const QString &cabecalho)
{
    return u" LEFT OUTER JOIN " % bd.dialecto().tabela(QStringLiteral("CLDOCGC")) % u" CLDOCGC ON "
        % cabecalho % u".ANO = CLDOCGC.ANO AND " % cabecalho % u".TPDOC = CLDOCGC.TIPODOC AND "
        % cabecalho % u".SERIE = CLDOCGC.SERIE AND " % cabecalho % u".NNUMDOC = CLDOCGC.NDOC";
}

QString MarcaEnvio::textoDia(const QDate &dia)
{
    // Day and month with leading zeros and a four-digit year, joined by hyphens.
    return dia.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace qrx
