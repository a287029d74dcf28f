#include "MarcaEnvio.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <QrxError.h>
#include <Recordset.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <QStringBuilder>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("MarcaEnvio");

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
    bd.GetConnectedRecordset(
        Instrucao(u"SELECT * FROM " % bd.dialecto().tabela(QStringLiteral("CLDOCGC")) % u" WHERE 1 = 0"),
        colunas, LT_ReadOnly);
    for (int i = 0; i < colunas.fieldCount(); ++i) {
        if (colunas.field(i).nome.compare(m_coluna, Qt::CaseInsensitive) == 0) {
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
    const QString tabela = bd.dialecto().tabela(QStringLiteral("CLDOCGC"));
    // The numbers of each year, type and series, each once, in the order given.
    struct Grupo {
        ChaveDocumento chave; // its number unused
        QList<qint64> numeros;
    };
    QList<Grupo> grupos;
    QSet<ChaveDocumento> vistos;
    for (const ChaveDocumento &d : documentos) {
        if (vistos.contains(d))
            continue;
        vistos.insert(d);
        const auto grupo = std::find_if(grupos.begin(), grupos.end(), [&d](const Grupo &g) {
            return g.chave.ano == d.ano && g.chave.tipo == d.tipo && g.chave.serie == d.serie;
        });
        if (grupo == grupos.end())
            grupos.append({d, {d.numero}});
        else
            grupo->numeros.append(d.numero);
    }
    // Inside the run's own transaction when it holds one (process numbers), else in one here.
    std::optional<Transaccao> transaccao;
    if (!bd.IsInTransaction())
        transaccao.emplace(bd);
    // Two statements per block of numbers rather than one per document: the rows there are
    // updated, then the missing ones added. A block stays within what both engines take in one
    // statement (bound values, terms of a UNION).
    for (const Grupo &g : grupos) {
        const QVariantList chave{g.chave.ano, g.chave.tipo, g.chave.serie};
        for (qsizetype inicio = 0; inicio < g.numeros.size(); inicio += DocumentosPorBloco) {
            const QList<qint64> bloco = g.numeros.mid(inicio, DocumentosPorBloco);
            QVariantList numeros;
            for (const qint64 n : bloco)
                numeros.append(n);
            QStringList marcas(bloco.size(), QStringLiteral("?"));
            QStringList linhas(bloco.size() - 1, QStringLiteral(" UNION ALL SELECT ?"));
            bd.ExecQuery(QString(),
                         Instrucao(u"UPDATE " % tabela % u" SET " % m_coluna
                                       % u" = ? WHERE ANO = ? AND TIPODOC = ? AND SERIE = ? AND NDOC IN ("
                                       % marcas.join(QStringLiteral(", ")) % u")",
                                   QVariantList{texto} + chave + numeros));
            bd.ExecQuery(QString(),
                         Instrucao(u"INSERT INTO " % tabela % u" (ANO, TIPODOC, SERIE, NDOC, " % m_coluna
                                       % u") SELECT ?, ?, ?, K.N, ? FROM (SELECT ? AS N" % linhas.join(QString())
                                       % u") K WHERE NOT EXISTS (SELECT 1 FROM " % tabela
                                       % u" C WHERE C.ANO = ? AND C.TIPODOC = ? AND C.SERIE = ? AND C.NDOC = K.N)",
                                   chave + QVariantList{texto} + numeros + chave));
        }
    }
    if (transaccao)
        transaccao->commit();
}

QString MarcaEnvio::condicaoPorEnviar() const
{
    // The name goes into the statement text: only a verified column or the plain CLnn form.
    if (!m_verificada && !eColunaLivre(m_coluna))
        throw QrxError(erros::ArgumentoInvalido, Origem,
                       u"A coluna de marcação \"" % m_coluna % u"\" não é um campo livre de CLDOCGC.");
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
    return dia.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace qrx
