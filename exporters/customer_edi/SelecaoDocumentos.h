#pragma once

#include "ExportadorDocumento.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qrx {

class CDataAccess;
class Interaccao;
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

// The run: lists the selection and hands each document to the export type's exporter,
// reporting progress per document through the interaction (the window repaints there).
// Returns the number of documents whose file could not be written; "Não existem documentos
// para processar" when nothing matches. Database errors, and a batch file that can no longer
// be written, are raised as QrxError naming the document being exported; an output folder
// that is not set is raised before the first document.
struct ResultadoProcessamento {
    int documentos = 0;
    int falhados = 0;
};
ResultadoProcessamento Processa(CDataAccess &bd, const SelecaoDocumentos &selecao,
                                ExportadorDocumento &exportador, const QString &ficheiroConfiguracao,
                                Interaccao &interaccao);

} // namespace qrx
