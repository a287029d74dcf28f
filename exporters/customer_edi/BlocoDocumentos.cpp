#include "BlocoDocumentos.h"

#include "CDataAccess.h"

namespace qrx {

BlocoDocumentos::BlocoDocumentos(Consulta consulta, int colunaNumero)
    : m_consulta(std::move(consulta)), m_colunaNumero(colunaNumero)
{
}

void BlocoDocumentos::anuncia(const QList<ChaveDocumento> &documentos)
{
    m_anunciados = documentos;
    m_seguinte = 0;
    m_bloco.clear();
    m_linhas = Recordset();
}

BlocoDocumentos::Intervalo BlocoDocumentos::linhasDe(CDataAccess &bd, const ChaveDocumento &documento)
{
    const Chave chave{documento.tipo, documento.serie, documento.ano};
    const qint64 numero = documento.numero;
    if (chave == m_chaveBloco) {
        const auto lido = m_bloco.constFind(numero);
        if (lido != m_bloco.constEnd())
            return *lido;
    }

    const auto mesmoGrupo = [&chave](const ChaveDocumento &d) {
        return d.tipo == chave.tipo && d.serie == chave.serie && d.ano == chave.ano;
    };
    // The block starts at the document asked for, where the run announced it.
    QList<qint64> numeros;
    for (qsizetype i = m_seguinte; i < m_anunciados.size() && numeros.isEmpty(); ++i) {
        if (!mesmoGrupo(m_anunciados.at(i)) || m_anunciados.at(i).numero != numero)
            continue;
        for (qsizetype j = i; j < m_anunciados.size() && numeros.size() < m_documentosPorBloco; ++j) {
            if (!mesmoGrupo(m_anunciados.at(j)))
                break;
            numeros.append(m_anunciados.at(j).numero);
            m_seguinte = j + 1;
        }
    }
    if (numeros.isEmpty())
        numeros.append(numero);
    le(bd, chave, numeros);
    return m_bloco.value(numero);
}

void BlocoDocumentos::le(CDataAccess &bd, const Chave &chave, const QList<qint64> &numeros)
{
    QVariantList valores{chave.tipo, chave.serie, chave.ano};
    for (qint64 n : numeros)
        valores.append(n);
    Recordset lidas;
    bd.GetConnectedRecordset(Instrucao(m_consulta(int(numeros.size())), valores), lidas);

    m_linhas = std::move(lidas);
    ++m_leituras;
    m_chaveBloco = chave;
    m_bloco.clear();
    for (qint64 n : numeros)
        m_bloco.insert(n, Intervalo{});
    const int total = m_linhas.recordCount();
    for (int inicio = 0; inicio < total;) {
        const qint64 n = m_linhas.linha(inicio).at(m_colunaNumero).toLongLong();
        int fim = inicio + 1;
        while (fim < total && m_linhas.linha(fim).at(m_colunaNumero).toLongLong() == n)
            ++fim;
        m_bloco.insert(n, Intervalo{inicio, fim});
        inicio = fim;
    }

    const int linhasPorDocumento = qMax(1, total / int(numeros.size()));
    m_documentosPorBloco = qBound(1, LinhasPorBloco / linhasPorDocumento, MaximoDocumentos);
}

} // namespace qrx
