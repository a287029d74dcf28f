#pragma once

#include "ResultadoExportacao.h"

#include <ChaveDocumento.h>
#include <FicheiroParceiro.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

namespace qrx {

class CDataAccess;
class Interaccao;
class LoteFicheiros;
class Recordset;
class RegistoFixo;
class RegistoSeparado;

// The writing step of an export run as an exporter sees it: the chosen rows as the person
// corrected them, the output folder, the moment of the run, and the run's batch of files, which
// are put in place together once the exporter is done.
class EscritaExportacao {
public:
    EscritaExportacao(CDataAccess &bd, const Recordset &linhas, QVector<int> escolhidas,
                      QString pasta, QDateTime momento, LoteFicheiros &lote, Interaccao &interaccao);
    ~EscritaExportacao();
    EscritaExportacao(const EscritaExportacao &) = delete;
    EscritaExportacao &operator=(const EscritaExportacao &) = delete;

    CDataAccess &bd() const { return m_bd; }
    const Recordset &linhas() const { return m_linhas; }
    // Positions in linhas() of the rows to write, in the order chosen.
    const QVector<int> &escolhidas() const { return m_escolhidas; }
    // The output folder (section Configuracao, key Directoria).
    const QString &pasta() const { return m_pasta; }
    // When the run started: file names and the mark are of this moment.
    const QDateTime &momento() const { return m_momento; }
    Interaccao &interaccao() const { return m_interaccao; }

    // A new partner file of the run, opened, at `caminho` (a name alone goes into pasta()).
    // Raises QrxError naming the file and the reason when it cannot be opened.
    FicheiroParceiro &criaFicheiro(const QString &caminho,
                                   FicheiroParceiro::Modo modo = FicheiroParceiro::Modo::Substituir);
    // As criaFicheiro, for a name that holds the run's moment: a file already there is another
    // run's, whose documents count as sent, and is never replaced (QrxError naming it).
    FicheiroParceiro &criaFicheiroNovo(const QString &caminho);
    // A path for a file that a library writes itself; put in place with the rest.
    QString caminhoProdutor(const QString &caminho);
    // Raises QrxError naming the file when a line could not be written.
    void escreveLinha(FicheiroParceiro &ficheiro, const QString &linha);
    // A record with its fields, which the preview and the code-page check name.
    void escreveRegisto(FicheiroParceiro &ficheiro, const RegistoFixo &registo);
    void escreveRegisto(FicheiroParceiro &ficheiro, const RegistoSeparado &registo);

    // The document is in the files: the lines written since the previous document are its.
    void escrito(const ChaveDocumento &documento);
    // The document got a process number as it was written; kept only if the run is.
    void numeroProcesso(const ChaveDocumento &documento, const QString &numero);
    // The document is left out (the rest of the run goes on); the message, told at once, names
    // the document and why.
    void falhou(const std::optional<ChaveDocumento> &documento, const QString &mensagem);
    // Progress of the writing: rows handled of the rows chosen.
    void progresso(qint64 feitas);

    const QList<ChaveDocumento> &documentos() const { return m_documentos; }
    const QList<FalhaExportacao> &falhas() const { return m_falhas; }
    const QList<NumeroProcesso> &processos() const { return m_processos; }
    // A rehearsal: nothing will be put in place, marked or numbered for good.
    bool ensaio() const;
    // Ends every file: true when all are complete; otherwise the message names the file.
    bool terminaFicheiros(QString &erro);

private:
    QString caminhoDe(const QString &caminho) const;

    CDataAccess &m_bd;
    const Recordset &m_linhas;
    QVector<int> m_escolhidas;
    QString m_pasta;
    QDateTime m_momento;
    LoteFicheiros &m_lote;
    Interaccao &m_interaccao;
    std::vector<std::unique_ptr<FicheiroParceiro>> m_ficheiros;
    QList<ChaveDocumento> m_documentos;
    QList<FalhaExportacao> m_falhas;
    QList<NumeroProcesso> m_processos;
};

} // namespace qrx
