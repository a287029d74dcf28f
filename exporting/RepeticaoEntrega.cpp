/*
 * Delivers a recorded delivery again. ficheirosAlterados compares each file of the request with
 * the SHA-256 kept for it. repete refuses when any file differs; otherwise it hands the request to
 * the Entregador and journals the attempt under the run's number when a journal was set. A failure
 * is told in one message.
 */
#include "RepeticaoEntrega.h"

#include "Entregador.h"
#include "HistoricoExportacoes.h"
#include "TextosResultado.h"

#include <Interaccao.h>
#include <Mensagem.h>

#include <QDir>
#include <QStringBuilder>

namespace qrx {

RepeticaoEntrega::RepeticaoEntrega(Entregador &entregador, Interaccao &interaccao)
    : m_entregador(entregador), m_interaccao(interaccao)
{
}

QStringList RepeticaoEntrega::ficheirosAlterados(const EntregaRegistada &entrega)
{
    QStringList alterados;
    for (const QString &caminho : entrega.ficheiros()) {
        // The stored sum is hexadecimal bytes, read as Latin-1 text; a path with no stored sum
        // gives "" here.
        const QString resumo = QString::fromLatin1(entrega.sha256.value(caminho));
        // When the sum is empty but the check still reports Igual, the entry below is worded as
        // Alterado, so no listed file reads as unchanged.
        const auto estado = HistoricoExportacoes::verificaFicheiro(caminho, resumo);
        // A file whose sum was never known cannot be vouched for either.
        if (estado != HistoricoExportacoes::EstadoFicheiro::Igual || resumo.isEmpty())
            alterados.append(u'"' % QDir::toNativeSeparators(caminho) % u"\": "
                             % HistoricoExportacoes::textoVerificacao(
                                 estado == HistoricoExportacoes::EstadoFicheiro::Igual
                                     ? HistoricoExportacoes::EstadoFicheiro::Alterado
                                     : estado));
    }
    return alterados;
}

ResultadoEntrega RepeticaoEntrega::repete(const EntregaRegistada &entrega)
{
    // An empty request also comes back as a failure, shown with a warning icon rather than a
    // critical one.
    if (entrega.vazia()) {
        const QString texto = QStringLiteral("Esta exportação não tem entrega para repetir.");
        m_interaccao.mensagem(texto, Interaccao::Icone::Aviso, tituloPrograma());
        return {ResultadoEntrega::Estado::Falhou, texto};
    }
    // Any changed or missing file stops the repeat before the Entregador is called, so no file is
    // sent. The recorded mode is kept on the refusal so that messages can name it.
    if (const QStringList alterados = ficheirosAlterados(entrega); !alterados.isEmpty()) {
        const QString texto =
            u"A entrega não foi repetida: os ficheiros têm de ser os que a exportação escreveu.\n"
            % alterados.join(u'\n');
        m_interaccao.mensagem(texto, Interaccao::Icone::Critico, tituloPrograma());
        ResultadoEntrega recusada(ResultadoEntrega::Estado::Falhou, texto);
        recusada.modo = entrega.pedido.modo;
        return recusada;
    }
    ResultadoEntrega resultado =
        m_entregador.entrega(entrega.pedido, entrega.ficheiroConfiguracao, m_interaccao);
    // Set after the call, so the result carries the recorded mode whatever mode the Entregador
    // returned.
    resultado.modo = entrega.pedido.modo;
    // execucao is -1 for a run that was not journalled, and then nothing is recorded; otherwise
    // the result goes to what retomaExecucao gives for that run number.
    if (m_historico && entrega.execucao >= 0)
        m_historico->retomaExecucao(entrega.execucao, m_interaccao)->entrega(resultado);
    // Only a failure is told here; a delivery that was done or omitted returns without a message.
    if (resultado.estado == ResultadoEntrega::Estado::Falhou)
        m_interaccao.mensagem(textoFalhaEntrega(resultado, entrega.execucao),
                              Interaccao::Icone::Critico, tituloPrograma());
    return resultado;
}

} // namespace qrx
