#pragma once

#include "PedidoEntrega.h"

#include <ChaveDocumento.h>
#include <LoteFicheiros.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qrx {

// A document the run could not write, or a failure of the run itself (no document).
struct FalhaExportacao {
    std::optional<ChaveDocumento> documento;
    QString mensagem;
};

// A process number given to a document as it was written (ProAlliance).
struct NumeroProcesso {
    ChaveDocumento documento;
    QString numero;
};

// What one export run did.
struct ResultadoExportacao {
    enum class Fim {
        Concluida,      // every chosen document written, marked and delivered as asked
        ComFalhas,      // files and marks in place, with documents left out or a failed delivery
        Interrompida,   // nothing written and nothing marked
    };

    Fim fim = Fim::Concluida;
    QStringList ficheiros;               // put in place, in the order they were made
    QList<ChaveDocumento> documentos;    // written
    QList<ChaveDocumento> marcados;      // marked as sent
    QString colunaMarca;                 // where they were marked; "" when the type marks nothing
    QList<FalhaExportacao> falhas;
    PedidoEntrega pedidoEntrega;
    ResultadoEntrega entrega;
    // The delivery as asked, with its files' SHA-256 and the run's number in the journal, so
    // that a failed one can be made again (empty when nothing was to be delivered).
    EntregaRegistada entregaRegistada;
    QList<NumeroProcesso> processos; // given and kept
    // The files in place with size and SHA-256 and whose lines they hold (a rehearsal: the
    // files it would have put there).
    QList<FicheiroColocado> colocados;
    // Characters of those files the code page cannot hold, written as "?".
    QList<CaracterForaCodigo> foraDoCodigo;
    // A rehearsal: nothing in place, marked, numbered or delivered; what would have been written.
    bool ensaio = false;
    QList<FicheiroEnsaio> ensaiados;

    bool interrompida() const { return fim == Fim::Interrompida; }
};

} // namespace qrx
