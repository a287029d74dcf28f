#pragma once

#include "DiarioExecucao.h"
#include "ResultadoExportacao.h"
#include "VerificacaoCodigo.h"

#include <ChaveDocumento.h>
#include <Recordset.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

namespace qrx {

class CDataAccess;
class Entregador;
class ExportadorLista;
class Interaccao;
class Relogio;

// The road every list-then-export type takes: the day's candidates; the rows chosen, as the
// person corrected them; the files written through the exporter and put in place together;
// the written documents marked in one transaction once every file is in place; the delivery.
// A run that fails before its files are in place leaves no file and no mark. Progress and
// messages go through the interaction; what happens is told to the run's journal as it happens.
//
// A rehearsal (setEnsaio) takes the same road with a batch that keeps the files in memory: the
// result holds the bytes a real run would write, and nothing is put in place, marked, numbered,
// delivered or journalled.
class ExecucaoExportacao {
public:
    ExecucaoExportacao(CDataAccess &bd, ExportadorLista &exportador, Interaccao &interaccao,
                       const Relogio &relogio);
    ~ExecucaoExportacao();

    // Who delivers; deliveries without windows unless set. Not owned.
    void setEntregador(Entregador *entregador) { m_entregador = entregador; }
    // Writes and marks, and skips every delivery (--no-delivery).
    void setSemEntrega(bool semEntrega) { m_semEntrega = semEntrega; }
    // The run's journal and what it is told at the start (the run adds the settings file, the
    // output folder and the moment). Not owned; nothing is journalled unless set.
    void setDiario(DiarioExecucao *diario, DiarioExecucao::Inicio inicio);
    // What is done with characters the code page cannot hold; asked by default.
    void setVerificacaoCodigo(VerificacaoCodigo verificacao) { m_verificacao = verificacao; }
    // Makes the files in memory only (see above).
    void setEnsaio(bool ensaio) { m_ensaio = ensaio; }
    // What the person is told when the run has written documents ("Exportação terminada !"):
    // after a failed delivery, in the same message as the failure. Nothing unless set.
    void setTextoFim(const QString &texto) { m_textoFim = texto; }

    // The day's candidates; nothing after the failure was told.
    std::optional<Recordset> candidatos(const QDate &dia, bool incluirEnviados);

    // The document key of a row; nothing for a row that holds no document.
    std::optional<ChaveDocumento> chave(const Recordset &lista, int linha) const;
    // Rows of documents ticked in the list's own tick field; with no such field, every row
    // that holds a document.
    QVector<int> linhasMarcadas(const Recordset &lista) const;
    // Every row that holds a document, ticked or not (the batch exports the whole day).
    QVector<int> linhasComDocumento(const Recordset &lista) const;
    // Rows of the documents named, in the order named; names no row holds go to desconhecidas.
    QVector<int> linhasDosDocumentos(const Recordset &lista, const QList<ChaveDocumento> &documentos,
                                     QList<ChaveDocumento> &desconhecidas) const;

    // Writes the rows, marks, delivers. Whatever happens is in the result and was told.
    ResultadoExportacao exporta(const Recordset &lista, const QVector<int> &linhas);

private:
    // Positions in a list of the key's fields and of the tick field (-1 when absent).
    struct IndicesChave {
        int tipo = -1;
        int serie = -1;
        int numero = -1;
        int ano = -1;
        int seleccao = -1;
    };
    IndicesChave indicesChave(const Recordset &lista) const;
    std::optional<ChaveDocumento> chave(const Recordset &lista, const IndicesChave &indices,
                                        int linha) const;
    void conta(ResultadoExportacao &resultado, const std::optional<ChaveDocumento> &documento,
               const QString &mensagem);
    DiarioExecucao &diario() const;

    CDataAccess &m_bd;
    ExportadorLista &m_exportador;
    Interaccao &m_interaccao;
    const Relogio &m_relogio;
    Entregador *m_entregador = nullptr;
    std::unique_ptr<Entregador> m_entregaDirecta;
    bool m_semEntrega = false;
    DiarioExecucao *m_diario = nullptr;
    DiarioExecucao::Inicio m_inicio;
    VerificacaoCodigo m_verificacao = VerificacaoCodigo::Perguntar;
    bool m_ensaio = false;
    QString m_textoFim;
};

// A delivery request as it will be handed over: each file's SHA-256, from the files the run put
// in place or, for the others (attachments), read now.
EntregaRegistada registaEntrega(const PedidoEntrega &pedido,
                                const QList<FicheiroColocado> &colocados,
                                const QString &ficheiroConfiguracao);

} // namespace qrx
