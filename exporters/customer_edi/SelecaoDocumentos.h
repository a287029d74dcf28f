#pragma once

#include "ExportadorDocumento.h"

#include <DiarioExecucao.h>
#include <ResultadoExportacao.h>
#include <VerificacaoCodigo.h>

#include <QDate>
#include <QList>
#include <QString>

namespace qrx {

class CDataAccess;
class Interaccao;
class Relogio;
struct TipoExportacao;

// The selection of the document selection window and of `qrxedi-batch export --doc-type`:
// one document type, series and year, narrowed by number, date and customer ranges.
struct SelecaoDocumentos {
    QString tipoDocumento;
    QString serie;
    QString ano;
    bool porNumero = true;
    QString numeroInicial;
    QString numeroFinal;
    bool porData = true;
    QDate dataInicial;
    QDate dataFinal;
    QString primeiroCliente;
    QString ultimoCliente;
};

// The ranges of the documents of one type, series and year (fallbacks "0" and 1 Jan 2000).
struct LimitesSelecao {
    QString numeroInicial;
    QString numeroFinal;
    QDate dataInicial;
    QDate dataFinal;
    QString primeiroCliente;
    QString ultimoCliente;
};

bool TipoDocumentoValido(CDataAccess &bd, const QString &codigo);
LimitesSelecao PreencheLimites(CDataAccess &bd, const QString &tipoDocumento,
                               const QString &serie, const QString &ano);
QList<ChaveDocumento> ListaDocumentos(CDataAccess &bd, const SelecaoDocumentos &selecao);

// The message for an export type that has no selection run.
QString textoTipoSemSelecao(const TipoExportacao &tipo);

// "FT série 1 ano 2024, números 1 a 20, de 2024-03-01 a 2024-03-31, clientes C1 a C9": the
// selection as the journal keeps it.
QString textoSelecao(const SelecaoDocumentos &selecao);

// How the run is made besides the selection.
struct OpcoesProcessamento {
    // Files kept in memory (the result's ensaiados): nothing is put in place or journalled.
    bool ensaio = false;
    VerificacaoCodigo verificacao = VerificacaoCodigo::Perguntar;
    // The journal (not owned) and what it is told at the start; the run adds the settings file,
    // the output folder, the selection and the moment.
    DiarioExecucao *diario = nullptr;
    DiarioExecucao::Inicio inicio;
    const Relogio *relogio = nullptr; // the system's clock when none
};

// The run: lists the selection and hands each document to the export type's exporter,
// reporting progress per document through the interaction (the window repaints there).
// Returns the number of documents whose file could not be written; "Não existem documentos
// para processar" when nothing matches. Database errors, and a batch file that can no longer
// be written, are raised as QrxError naming the document being exported; an output folder
// that is not set is raised before the first document. Either way the journal has the run.
//
// Characters the code page cannot hold are checked before each file is put in place, as
// `verificacao` says; asked, the answer holds for the rest of the run. A refusal ends the run
// there: the files already in place stay.
struct ResultadoProcessamento {
    int documentos = 0;
    int falhados = 0;
    // The files in place (or rehearsed), the documents in them, the failures by document.
    ResultadoExportacao execucao;
};
ResultadoProcessamento Processa(CDataAccess &bd, const SelecaoDocumentos &selecao,
                                ExportadorDocumento &exportador,
                                const QString &ficheiroConfiguracao, Interaccao &interaccao,
                                const OpcoesProcessamento &opcoes = {});

} // namespace qrx
