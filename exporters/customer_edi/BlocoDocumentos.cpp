/*
 * Serves each document's line range from a block read in one statement. anuncia hands over the
 * run's document order; linhasDe answers from the current block or builds the next one from the
 * announced order, and le runs the line statement and the optional header statement for the
 * block's number range. le then maps each number to its rows and sizes the following block.
 */
#include "BlocoDocumentos.h"

#include "CDataAccess.h"

namespace qrx {

BlocoDocumentos::BlocoDocumentos(FonteConsulta linhas, FonteConsulta cabecalhos)
    : m_consultaLinhas(std::move(linhas)), m_consultaCabecalhos(std::move(cabecalhos))
{
}

void BlocoDocumentos::anuncia(const QList<ChaveDocumento> &documentos)
{
    // A new run drops the previous block, so the first linhasDe always reads.
    m_anunciados = documentos;
    m_seguinte = 0;
    m_bloco.clear();
    m_linhas = Recordset();
    m_cabecalhos = Recordset();
}

BlocoDocumentos::Intervalo BlocoDocumentos::linhasDe(CDataAccess &bd, const ChaveDocumento &documento)
{
    const Chave chave{documento.tipo, documento.serie, documento.ano};
    const qint64 numero = documento.numero;
    // A hit needs both the same type, series and year and the number among the block's keys.
    if (chave == m_chaveBloco) {
        const auto lido = m_bloco.constFind(numero);
        if (lido != m_bloco.constEnd())
            return *lido;
    }

    const auto mesmoGrupo = [&chave](const ChaveDocumento &d) {
        return d.tipo == chave.tipo && d.serie == chave.serie && d.ano == chave.ano;
    };
    // The block starts at the document asked for, where the run announced it, and takes the
    // following ones while their numbers rise and stay dense: at most every other number of the
    // range belongs to a document the run left out.
    QList<qint64> numeros;
    // The search starts at m_seguinte, so documents already passed are not scanned again.
    for (qsizetype i = m_seguinte; i < m_anunciados.size() && numeros.isEmpty(); ++i) {
        if (!mesmoGrupo(m_anunciados.at(i)) || m_anunciados.at(i).numero != numero)
            continue;
        for (qsizetype j = i; j < m_anunciados.size() && numeros.size() < m_documentosPorBloco; ++j) {
            const ChaveDocumento &d = m_anunciados.at(j);
            if (!mesmoGrupo(d))
                break;
            // A number that does not rise, or the range growing past twice the count, ends the
            // block: from 10, 11 and 15 are taken (15−10=5 < 6), then 20 stops it (20−10=10 ≥ 8).
            if (!numeros.isEmpty()
                && (d.numero <= numeros.last()
                    || d.numero - numeros.first() >= 2 * (numeros.size() + 1)))
                break;
            numeros.append(d.numero);
            // m_seguinte moves past each document taken, so the next block starts after this one.
            m_seguinte = j + 1;
        }
    }
    // A number not found among the announced documents is read alone.
    if (numeros.isEmpty())
        numeros.append(numero);
    le(bd, chave, numeros);
    // The number asked for is always a key of m_bloco after le, so a document without rows gets an
    // empty range.
    return m_bloco.value(numero);
}

void BlocoDocumentos::le(CDataAccess &bd, const Chave &chave, const QList<qint64> &numeros)
{
    const auto valores = [&](const Consulta &consulta) {
        // With serieAnoEmIntervalo the bound values are tipo, serie, serie, ano, ano, first, last;
        // without it tipo, serie, ano, first, last.
        const int vezes = consulta.serieAnoEmIntervalo ? 2 : 1;
        QVariantList v{chave.tipo};
        for (const qint32 valor : {chave.serie, chave.ano}) {
            for (int i = 0; i < vezes; ++i)
                v.append(valor);
        }
        return v << numeros.first() << numeros.last();
    };
    const Consulta linhas = m_consultaLinhas();
    Recordset lidas;
    bd.GetConnectedRecordset(Instrucao(linhas.texto, valores(linhas)), lidas);
    Consulta cabecalhos;
    Recordset cabecalhosLidos;
    if (m_consultaCabecalhos) {
        cabecalhos = m_consultaCabecalhos();
        bd.GetConnectedRecordset(Instrucao(cabecalhos.texto, valores(cabecalhos)), cabecalhosLidos);
    }

    // The members change only after both statements have run, so a raised error leaves the
    // previous block in place.
    m_linhas = std::move(lidas);
    m_cabecalhos = std::move(cabecalhosLidos);
    ++m_leituras;
    m_chaveBloco = chave;
    m_bloco.clear();
    // Every number of the block gets an empty range first, so documents without rows are still
    // known as read.
    for (qint64 n : numeros)
        m_bloco.insert(n, Intervalo{});
    const int total = m_linhas.recordCount();
    // Rows of one document are grouped by consecutive equal numbers, which needs the statement's
    // number order.
    for (int inicio = 0; inicio < total;) {
        const qint64 n = m_linhas.linha(inicio).at(linhas.colunaNumero).toLongLong();
        int fim = inicio + 1;
        while (fim < total && m_linhas.linha(fim).at(linhas.colunaNumero).toLongLong() == n)
            ++fim;
        // Numbers in the range that the run did not announce are skipped.
        const auto anunciado = m_bloco.find(n);
        if (anunciado != m_bloco.end()) {
            anunciado->inicio = inicio;
            anunciado->fim = fim;
        }
        inicio = fim;
    }
    if (m_consultaCabecalhos) {
        for (int posicao = 0; posicao < m_cabecalhos.recordCount(); ++posicao) {
            const auto anunciado =
                m_bloco.find(m_cabecalhos.linha(posicao).at(cabecalhos.colunaNumero).toLongLong());
            if (anunciado != m_bloco.end())
                anunciado->cabecalho = posicao;
        }
        // Lines without their header (a cancelled document) are no document's lines.
        for (Intervalo &intervalo : m_bloco) {
            if (intervalo.cabecalho < 0)
                intervalo = Intervalo{};
        }
    }

    // The next block's size follows this one: 2000 lines for 4 documents is 500 per document, so
    // 5000/500 = 10 documents, kept between 1 and 500.
    const int linhasPorDocumento = qMax(1, total / int(numeros.size()));
    m_documentosPorBloco = qBound(1, LinhasPorBloco / linhasPorDocumento, MaximoDocumentos);
}

} // namespace qrx
