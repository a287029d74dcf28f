#pragma once

#include "PedidoEntrega.h"

#include <QString>
#include <QStringList>

namespace qrx {

class Entregador;
class HistoricoExportacoes;
class Interaccao;

// A run's delivery made again with the very files the run wrote: nothing is rewritten,
// renumbered or marked again. Every file must still be the one the run handed over (the same
// SHA-256); a file changed or gone since is named and nothing is delivered. The attempt joins
// the run's journal when a journal is given. The outcome is told in one message.
class RepeticaoEntrega {
public:
    RepeticaoEntrega(Entregador &entregador, Interaccao &interaccao);

    // Not owned; nothing is journalled while none is given.
    void setHistorico(const HistoricoExportacoes *historico) { m_historico = historico; }

    // "\"/saida/edi.txt\": alterado desde o envio", one per file that is no longer the one
    // handed over; empty when all are.
    static QStringList ficheirosAlterados(const EntregaRegistada &entrega);

    // Delivers again; a refusal (a file changed or gone) comes back as a failure that delivered
    // nothing.
    ResultadoEntrega repete(const EntregaRegistada &entrega);

private:
    Entregador &m_entregador;
    Interaccao &m_interaccao;
    const HistoricoExportacoes *m_historico = nullptr;
};

} // namespace qrx
