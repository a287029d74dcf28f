#pragma once

#include "DiarioExecucao.h"

#include <ChaveDocumento.h>
#include <Recordset.h>

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace qrx {

class Interaccao;

// Which runs the history lists.
struct FiltroHistorico {
    QDate desde;                             // runs started on or after this day
    QDate ate;                               // runs started on or before this day
    std::optional<qint16> tipo;              // of this export type
    std::optional<ChaveDocumento> documento; // that wrote this document
};

// The journal of the export runs: an SQLite file of the user's ("historico.db" in the
// application-data folder), one row per run, with the documents, files (size and SHA-256),
// marks, process numbers, deliveries and failures of each. Nothing of it is ever needed to
// export: a journal that cannot be written is a warning and the run goes on.
//
// A run's start is committed at once, so a run that dies shows as unfinished; what follows is
// written as the run goes, at most once a second and when it ends, each time in one short
// transaction, so a run that dies keeps what it did up to then and two runs write side by side. The
// schema carries its version (user_version): an older journal is brought up to date when written
// to, and one of a later version is read but not written.
class HistoricoExportacoes {
public:
    static constexpr int VersaoEsquema = 2;

    explicit HistoricoExportacoes(QString ficheiro = ficheiroPorOmissao());

    // "historico.db" in the application-data folder (QStandardPaths::AppDataLocation).
    static QString ficheiroPorOmissao();
    const QString &ficheiro() const { return m_ficheiro; }

    // The journal of one run. The first failure to write it is told once through `avisos`, as
    // a warning; the run's journal then keeps nothing more.
    std::unique_ptr<DiarioExecucao> novaExecucao(Interaccao &avisos) const;
    // The journal of a run already recorded: a delivery made again (and its failure) joins it;
    // its start and end stay as they were.
    std::unique_ptr<DiarioExecucao> retomaExecucao(qint64 execucao, Interaccao &avisos) const;

    // Reading. A journal not yet made has no runs; one that cannot be read raises QrxError
    // naming the file.
    // The runs, newest first: execucao, inicio, fim (null while unfinished), estado
    // ("Concluída", "Com falhas", "Interrompida", "Por terminar"), programa, posto, utilizador,
    // tipo, texto_tipo, configuracao, pasta, primeiro_dia, ultimo_dia, seleccao, documentos,
    // ficheiros, falhas.
    Recordset execucoes(const FiltroHistorico &filtro = {}) const;
    // Where and when a document went: one row per file of each run that wrote it, newest
    // first: execucao, inicio, estado, tipo, documento, ficheiro, tamanho, sha256, marca,
    // processo.
    Recordset envios(const ChaveDocumento &documento, const QDate &desde = {}) const;
    // A run's documents (documento, tipo_documento, serie, numero, ano, ficheiros, marca,
    // processo), files (ficheiro, tamanho, sha256, documentos), deliveries (protocolo, estado,
    // ficheiro, remoto, tamanho_remoto, resposta, mensagem) and failures (documento, mensagem).
    Recordset documentos(qint64 execucao) const;
    Recordset ficheiros(qint64 execucao) const;
    Recordset entregas(qint64 execucao) const;
    Recordset falhas(qint64 execucao) const;
    // The delivery the run asked for, with its files' SHA-256 and whether its last attempt was
    // done; nothing when the run delivered nothing (or the journal is older than that).
    std::optional<EntregaRegistada> entregaRegistada(qint64 execucao) const;

    // The text the "estado" column gives a run's end.
    static QString textoEstado(std::optional<ResultadoExportacao::Fim> fim);

    // Whether the file at `caminho` is still the one journalled with that SHA-256.
    enum class EstadoFicheiro { Igual, Alterado, EmFalta };
    static EstadoFicheiro verificaFicheiro(const QString &caminho, const QString &sha256);
    // "igual ao enviado", "alterado desde o envio", "já não existe".
    static QString textoVerificacao(EstadoFicheiro estado);

private:
    QString m_ficheiro;
};

// A window that runs exports: the main window hands it the history its runs are journalled in.
class JanelaComHistorico {
public:
    virtual ~JanelaComHistorico() = default;
    // Not owned; nothing is journalled while none is given.
    virtual void setHistorico(const HistoricoExportacoes *historico) = 0;
};

} // namespace qrx
