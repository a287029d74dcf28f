/*
 * Keeps the lookups the EDI export needs during a batch, each cached in a QHash keyed by the
 * code's text. Articles and customers are read many at a time: emPartes removes codes already
 * cached or repeated, gives each new code an empty entry and cuts the rest into IN lists of at
 * most CodigosPorInstrucao bound values. atribuiLinhas then fills the entries from each
 * statement's rows. Payment terms, VAT rates and document types are read one key per statement and
 * cached whether or not a row came back. A null or empty key returns a fixed member value without
 * touching the database.
 */
#include "ConsultasEDI.h"

#include "CDataAccess.h"
#include "CamposEDI.h"
#include "Dialecto.h"
#include "Recordset.h"
#include "Variante.h"

#include <QSet>
#include <QStringBuilder>

namespace qrx {

namespace {

// Well below the bound-value limits of both engines (SQL Server takes 2100).
constexpr qsizetype CodigosPorInstrucao = 500;

// Builds the bound-value list for an IN clause: n = 3 gives "?,?,?", and n = 0 gives an empty
// string. Each code takes at most two characters, hence the reserve.
QString marcadores(qsizetype n)
{
    QString texto;
    texto.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        texto += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return texto;
}

// Empty and null both count as "no key", so neither reaches a WHERE clause.
bool nulo(const QVariant &v) { return eVazio(v) || eNulo(v); }

// Calls le with each part of the codes not in lidos yet, at most CodigosPorInstrucao codes and
// their "?" list at a time, after giving each code its "no row" value.
template <typename Valor, typename Leitura>
void emPartes(const QStringList &codigos, QHash<QString, Valor> &lidos, Leitura le)
{
    // vistos removes repeats within the list and lidos removes codes read before; novos keeps the
    // first-seen order.
    QStringList novos;
    QSet<QString> vistos;
    for (const QString &codigo : codigos) {
        if (!lidos.contains(codigo) && !vistos.contains(codigo)) {
            vistos.insert(codigo);
            novos.append(codigo);
        }
    }
    // Example: 1200 new codes give parts at 0, 500 and 1000, so le is called three times with 500,
    // 500 and 200 placeholders.
    for (qsizetype inicio = 0; inicio < novos.size(); inicio += CodigosPorInstrucao) {
        const QStringList parte = novos.mid(inicio, CodigosPorInstrucao);
        QVariantList valores;
        for (const QString &c : parte) {
            valores.append(c);
            // The empty entry goes in before the statements run. atribuiLinhas only fills codes it
            // finds in lidos, and a code with no row keeps its empty value without being read
            // again.
            lidos.insert(c, Valor{});
        }
        le(valores, marcadores(parte.size()));
    }
}

// Runs the statement and hands each row to the entry of its code (the first column).
template <typename Valor, typename Atribui>
void atribuiLinhas(CDataAccess &bd, const Instrucao &instrucao, QHash<QString, Valor> &lidos,
                   Atribui atribui)
{
    Recordset r;
    bd.GetConnectedRecordset(instrucao, r);
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        // Rows are matched by the text form of column 0, so it must give the same text as the
        // cached key. A row whose code is not in lidos is skipped.
        auto it = lidos.find(textoCampo(r.value(0)));
        if (it != lidos.end())
            atribui(*it, r);
    }
    r.close();
}

} // namespace

ConsultasEDI::ConsultasEDI(CDataAccess &bd) : m_bd(bd) {}

void ConsultasEDI::carregaArtigos(const QStringList &codigos)
{
    const Dialecto &dialecto = m_bd.dialecto();
    // Both statements of a part bind the same valores, so their "?" lists line up with the same
    // codes.
    emPartes(codigos, m_artigos, [&](const QVariantList &valores, const QString &lista) {
        atribuiLinhas(m_bd,
                      Instrucao(u"SELECT CODIGO, NOME FROM " % dialecto.tabela(QStringLiteral("ARTIGOS"))
                                    % u" WHERE (CODIGO IN (" % lista % u"))",
                                valores),
                      m_artigos, [](Artigo &a, const Recordset &r) { a.nome = textoCampo(r.value(1)); });
        // Ordered, so that an article with several such codes always gives the same one.
        atribuiLinhas(m_bd,
                      Instrucao(u"SELECT ARTIGO, CODIGO FROM " % dialecto.tabela(QStringLiteral("CBARRAS"))
                                    % u" WHERE (ARTIGO IN (" % lista % u")) AND (CODIGO LIKE '560%')"
                                    % u" ORDER BY ARTIGO, CODIGO",
                                valores),
                      m_artigos, [](Artigo &a, const Recordset &r) {
                          // Only the first matching bar code is kept; with the ORDER BY this is
                          // the lowest CODIGO of that article.
                          if (a.ean.isEmpty())
                              a.ean = textoCampo(r.value(1));
                      });
    });
}

void ConsultasEDI::carregaClientes(const QStringList &codigos)
{
    const Dialecto &dialecto = m_bd.dialecto();
    emPartes(codigos, m_clientes, [&](const QVariantList &valores, const QString &lista) {
        atribuiLinhas(m_bd,
                      Instrucao(u"SELECT CODIGO, NOME, CODEDI FROM " % dialecto.tabela(QStringLiteral("CLIENTES"))
                                    % u" WHERE (CODIGO IN (" % lista % u"))",
                                valores),
                      m_clientes, [](Cliente &c, const Recordset &r) {
                          c.nome = textoCampo(r.value(1));
                          c.codigoEdi = textoCampo(r.value(2));
                      });
        atribuiLinhas(m_bd,
                      Instrucao(u"SELECT CODIGO, CL01, CL03 FROM " % dialecto.tabela(QStringLiteral("CLCLIE"))
                                    % u" WHERE (CODIGO IN (" % lista % u"))",
                                valores),
                      m_clientes, [](Cliente &c, const Recordset &r) {
                          c.eanLocalEntrega = textoCampo(r.value(1));
                          c.cl03 = textoCampo(r.value(2));
                      });
    });
}

const ConsultasEDI::Artigo &ConsultasEDI::artigo(const QString &codigo)
{
    // A missing code goes through the batch path as a one-code list. A code already cached, even
    // with empty values, is not read again.
    if (!m_artigos.contains(codigo))
        carregaArtigos({codigo});
    return m_artigos[codigo];
}

const ConsultasEDI::Cliente &ConsultasEDI::cliente(const QVariant &codigo)
{
    if (nulo(codigo))
        return m_clienteNulo;
    const QString chave = textoCampo(codigo);
    if (!m_clientes.contains(chave))
        carregaClientes({chave});
    return m_clientes[chave];
}

QString ConsultasEDI::condicaoPagamento(const QVariant &codigo)
{
    if (nulo(codigo))
        return QStringLiteral("0");
    const QString chave = textoCampo(codigo);
    auto it = m_condicoes.find(chave);
    if (it != m_condicoes.end())
        return *it;
    // Stays "0" when REGRVCT has no row for the key, and that "0" is cached too.
    QString condicao = QStringLiteral("0");
    Recordset r;
    m_bd.GetConnectedRecordset(
        Instrucao(u"SELECT DESCCRD FROM " % m_bd.dialecto().tabela(QStringLiteral("REGRVCT"))
                      % u" WHERE (CODIGO = ?)",
                  {chave}),
        r);
    // Only the first row is used if several come back.
    if (r.recordCount() > 0) {
        r.moveFirst();
        condicao = textoCampo(r.value(0));
    }
    r.close();
    return *m_condicoes.insert(chave, condicao);
}

const std::array<QString, 4> &ConsultasEDI::taxasIva(const QVariant &codigo)
{
    if (nulo(codigo))
        return m_taxasNulas;
    const QString chave = textoCampo(codigo);
    auto it = m_taxas.find(chave);
    if (it != m_taxas.end())
        return *it;
    std::array<QString, 4> taxas;
    Recordset r;
    m_bd.GetConnectedRecordset(
        Instrucao(u"SELECT TX1, TX2, TX3, TX4 FROM " % m_bd.dialecto().tabela(QStringLiteral("RGIVA"))
                      % u" WHERE (CODIGO = ?)",
                  {chave}),
        r);
    if (r.recordCount() > 0) {
        r.moveFirst();
        // Index i maps to TX1..TX4 in the SELECT order. Without a row all four stay empty strings,
        // and that result is cached.
        for (int i = 0; i < 4; ++i)
            taxas[std::size_t(i)] = textoCampo(r.value(i));
    }
    r.close();
    return *m_taxas.insert(chave, taxas);
}

const std::optional<ColunasTpDoc> &ConsultasEDI::tipoDocumento(const QVariant &codigo)
{
    if (nulo(codigo))
        return m_tipoNulo;
    const QString chave = textoCampo(codigo);
    auto it = m_tipos.find(chave);
    if (it != m_tipos.end())
        return *it;
    std::optional<ColunasTpDoc> tipo;
    Recordset r;
    m_bd.GetConnectedRecordset(
        Instrucao(u"SELECT AREAG, TPOPER, ENTIDADE, NATCONTA, SINALCT FROM "
                      % m_bd.dialecto().tabela(QStringLiteral("TpDoc")) % u" WHERE (CODIGO = ?)",
                  {chave}),
        r);
    if (r.recordCount() > 0) {
        r.moveFirst();
        // Without a row tipo stays nullopt, and nullopt is cached so the key is not read again.
        tipo = ColunasTpDoc{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)};
    }
    r.close();
    return *m_tipos.insert(chave, tipo);
}

} // namespace qrx
