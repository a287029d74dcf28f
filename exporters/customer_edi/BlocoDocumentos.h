#pragma once

#include "ExportadorDocumento.h"
#include "Recordset.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace qrx {

class CDataAccess;

// Reads the lines of a run's documents a block of documents at a time: preparing the statement
// costs the database more than reading a document's lines, so one statement serves the next
// documents the run announced (same type, series and year), as many as keep the block near
// LinhasPorBloco lines. A document that was not announced is read alone.
class BlocoDocumentos {
public:
    static constexpr int LinhasPorBloco = 5000;
    static constexpr int MaximoDocumentos = 500;

    // consulta(n): the statement for n documents, binding the type, series and year, then the n
    // numbers, its rows in document number order; colunaNumero: the column of the number.
    using Consulta = std::function<QString(int documentos)>;
    BlocoDocumentos(Consulta consulta, int colunaNumero);

    void anuncia(const QList<ChaveDocumento> &documentos);

    struct Intervalo {
        int inicio = 0;
        int fim = 0; // one past the last line; inicio == fim when the document has none
    };
    // The rows of the document in linhas(), reading its block when it is not the current one.
    // Database errors are raised as QrxError.
    Intervalo linhasDe(CDataAccess &bd, const ChaveDocumento &documento);
    Recordset &linhas() { return m_linhas; }
    // How many blocks were read: a change says linhas() holds a new block.
    qint64 leituras() const { return m_leituras; }

private:
    // The documents one statement can read: same type, series and year.
    struct Chave {
        QString tipo;
        qint32 serie = 0;
        qint32 ano = 0;
        bool operator==(const Chave &) const = default;
    };
    void le(CDataAccess &bd, const Chave &chave, const QList<qint64> &numeros);

    Consulta m_consulta;
    int m_colunaNumero;
    QList<ChaveDocumento> m_anunciados;
    qsizetype m_seguinte = 0;    // first announced document not read yet
    // The first document is read alone: its lines set the size of the next block.
    int m_documentosPorBloco = 1;
    Recordset m_linhas;
    Chave m_chaveBloco;
    QHash<qint64, Intervalo> m_bloco; // every number of the block, with or without lines
    qint64 m_leituras = 0;
};

} // namespace qrx
