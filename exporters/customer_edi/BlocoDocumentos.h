#pragma once

#include "ExportadorDocumento.h"
#include "Recordset.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace qrx {

class CDataAccess;

// Reads the lines of a run's documents a block of documents at a time: preparing and running a
// statement costs the database more than reading a document's lines, so one statement serves
// the next documents the run announced (same type, series and year), as many as keep the block
// near LinhasPorBloco lines. The statement takes the block as a range of numbers, from its first
// to its last, so the engine walks the document and line indexes in order and its text is the
// same for every block; documents of the range that the run did not announce are read and left
// aside, and a block ends where the announced numbers grow sparse. A document that was not
// announced is read alone.
//
// An optional second statement reads the header columns once per document instead of on every
// line; a document then has lines only when it has its header too.
class BlocoDocumentos {
public:
    static constexpr int LinhasPorBloco = 5000;
    static constexpr int MaximoDocumentos = 500;

    // A statement binding the type, series and year, then the first and the last number of the
    // block; its rows in number order (lines: then in line order). colunaNumero: the column of
    // the document number.
    //
    // serieAnoEmIntervalo: series and year are bound twice each, as ranges of one value
    // (BETWEEN ? AND ?), and the statement orders by number, series, year and line. SQLite
    // leaves a column compared with = out of the ORDER BY and then sorts every document's lines
    // again, although the line index already holds them in that order. Only for a statement on
    // the line table alone: in a join such a range spreads to the joined table's index.
    struct Consulta {
        QString texto;
        int colunaNumero = 0;
        bool serieAnoEmIntervalo = false;
    };
    using FonteConsulta = std::function<Consulta()>;
    explicit BlocoDocumentos(FonteConsulta linhas, FonteConsulta cabecalhos = {});

    void anuncia(const QList<ChaveDocumento> &documentos);

    struct Intervalo {
        int inicio = 0;
        int fim = 0;        // one past the last line; inicio == fim when the document has none
        int cabecalho = -1; // its row in cabecalhos(), with a header statement
    };
    // The rows of the document in linhas(), reading its block when it is not the current one.
    // Database errors are raised as QrxError.
    Intervalo linhasDe(CDataAccess &bd, const ChaveDocumento &documento);
    Recordset &linhas() { return m_linhas; }
    Recordset &cabecalhos() { return m_cabecalhos; }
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

    FonteConsulta m_consultaLinhas;
    FonteConsulta m_consultaCabecalhos;
    QList<ChaveDocumento> m_anunciados;
    qsizetype m_seguinte = 0;    // first announced document not read yet
    // The first document is read alone: its lines set the size of the next block.
    int m_documentosPorBloco = 1;
    Recordset m_linhas;
    Recordset m_cabecalhos;
    Chave m_chaveBloco;
    QHash<qint64, Intervalo> m_bloco; // every announced number of the block, with or without lines
    qint64 m_leituras = 0;
};

} // namespace qrx
