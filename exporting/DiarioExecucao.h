#pragma once

#include "PedidoEntrega.h"
#include "ResultadoExportacao.h"

#include <ChaveDocumento.h>
#include <LoteFicheiros.h>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace qrx {

// What a run tells its journal, as it happens: the runs call it, the exporters never do. A
// journal answers nothing and never stops a run: it deals with its own failures (a warning to
// the person at most). This class is the journal that keeps nothing.
class DiarioExecucao {
public:
    struct Inicio {
        QString programa; // "qrxEDI", "qrxedi-batch"
        qint16 tipo = 0;  // the export type
        QString ficheiroConfiguracao;
        QString pasta;     // the output folder
        QDate primeiroDia; // the day, or the first of a range; null when none
        QDate ultimoDia;
        QString seleccao; // what was asked, as the person gave it
        QDateTime momento;
    };

    virtual ~DiarioExecucao() = default;

    virtual void inicia(const Inicio &inicio) { Q_UNUSED(inicio); }
    // A document now in a file that is in place (or written into none: a document without
    // lines to send).
    virtual void documentoEscrito(const ChaveDocumento &documento) { Q_UNUSED(documento); }
    virtual void ficheiroColocado(const FicheiroColocado &ficheiro) { Q_UNUSED(ficheiro); }
    virtual void documentoMarcado(const ChaveDocumento &documento, const QString &coluna,
                                  const QString &valor)
    {
        Q_UNUSED(documento);
        Q_UNUSED(coluna);
        Q_UNUSED(valor);
    }
    virtual void numeroProcesso(const NumeroProcesso &numero) { Q_UNUSED(numero); }
    // The delivery about to be made, as asked, with the SHA-256 of its files.
    virtual void pedidoEntrega(const EntregaRegistada &pedido) { Q_UNUSED(pedido); }
    virtual void entrega(const ResultadoEntrega &entrega) { Q_UNUSED(entrega); }
    virtual void falha(const std::optional<ChaveDocumento> &documento, const QString &mensagem)
    {
        Q_UNUSED(documento);
        Q_UNUSED(mensagem);
    }
    virtual void termina(ResultadoExportacao::Fim fim, const QDateTime &momento)
    {
        Q_UNUSED(fim);
        Q_UNUSED(momento);
    }

    // The run's number in the journal; -1 when it keeps none.
    virtual qint64 numeroExecucao() const { return -1; }

    // The journal that keeps nothing, for runs given none.
    static DiarioExecucao &nenhum();
};

} // namespace qrx
