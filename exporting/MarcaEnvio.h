#pragma once

#include <ChaveDocumento.h>

#include <QDate>
#include <QList>
#include <QString>

namespace qrx {

class CDataAccess;

// The sent mark in the ERP: the day of the export as "dd-mm-yyyy" in a free column of the
// document's CLDOCGC row (CL20 for the carriers, a column the settings name for Urbanos and
// TAS), the row created when it is missing. A marked document is left out of the next day's
// list unless the person asks for documents already sent.
class MarcaEnvio {
public:
    // The column is taken as given by the type or its settings; `origem` names where it came
    // from in messages ("secção Urbanos, chave Campo Livre Nº").
    MarcaEnvio(QString coluna, QString origem = QString());

    // Raises QrxError (a settings error naming the value and where it came from) unless the
    // column is one of CLDOCGC's free columns (CL01, CL02, ...) in this database.
    void verifica(CDataAccess &bd) const;

    // The column as the table spells it, once verified.
    const QString &coluna() const { return m_coluna; }

    // Marks the documents with `dia`, all in one transaction (one statement per document); on
    // any failure none is marked and QrxError is raised.
    void marca(CDataAccess &bd, const QList<ChaveDocumento> &documentos, const QDate &dia) const;

    // For list queries joined "LEFT OUTER JOIN CLDOCGC": the condition that leaves out
    // documents already marked, starting with " AND". Raises QrxError for a name that is not
    // of the CLnn form and was not verified.
    QString condicaoPorEnviar() const;
    // The join of DOCGCCAB (by its table name or alias) to its CLDOCGC row.
    static QString juncao(CDataAccess &bd, const QString &cabecalho = QStringLiteral("DOCGCCAB"));

    // "dd-mm-yyyy".
    static QString textoDia(const QDate &dia);

private:
    mutable QString m_coluna;
    mutable bool m_verificada = false;
    QString m_origem;
};

} // namespace qrx
