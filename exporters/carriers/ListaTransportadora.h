#pragma once

#include <ChaveDocumento.h>
#include <ExportadorLista.h>
#include <ListaEmMemoria.h>
#include <NumeroDecimal.h>
#include <ParDocumento.h>
#include <Recordset.h>

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <span>

namespace qrx {

class Dialecto;
class QrxError;
struct DadosRsContreras;

// What the carriers' day lists share: pieces of their queries with the values bound to them,
// the in-memory list, and the values a line is written from.
namespace transportadoras {

// A piece of a WHERE clause and the values of its placeholders, in order.
struct Condicao {
    QString texto;
    QVariantList valores;
};

// Shipping methods whose code begins with GE or GF (the GoExpress service).
Condicao expedicaoGoExpress();

// The day as a range over a date-time column: from 00:00:00 to before the next day.
Condicao dia(const QString &coluna, const QDate &dia);

// True in SQL when the document holds no delivery address (address and town blank or null):
// the customer's address is used then.
QString semMoradaEntrega(const Dialecto &d, const QString &cabecalho);

// Alternatives "(TPDOC = ? AND SERIE = ?) OR ..." over the header, "" when there are none.
Condicao alternativas(const QList<ParDocumento> &pares, const QString &cabecalho);

// Section RsContreras as the road carriers use it: invoices of either invoice series, transport
// notes, delivery notes. A pair named by half, or whose series is no number, or no pair at all,
// raises QrxError naming the keys.
struct ParesRsContreras {
    QList<ParDocumento> pares;
    QString fatura;
    qint64 serieFatura1 = 0;
    qint64 serieFatura2 = 0;
    bool comFatura = false;

    bool eFaturaSerie1(const ChaveDocumento &documento) const;
    bool eFaturaSerie2(const ChaveDocumento &documento) const;
};
ParesRsContreras leParesRsContreras(const DadosRsContreras &dados, const QString &origem);

// A database value as the files take it: "" for null and empty, numbers in their shortest
// form with "." as the decimal point.
QString texto(const QVariant &valor);
// A value that must be a number; a null, or anything that is no number, raises QrxError naming
// the document and the column.
NumeroDecimal numero(const QVariant &valor, const QString &coluna, const ChaveDocumento &documento,
                     const QString &origem);
// A number in its shortest form with "." as the decimal point.
QString textoNumero(const NumeroDecimal &numero);

// The document key of a list row's four fields; null or unreadable values give an empty key.
ChaveDocumento chave(const QVariant &tipo, const QVariant &serie, const QVariant &numero,
                     const QVariant &ano);

// A query that failed with a setting inserted as it stands: the error again, naming the setting.
QrxError comDefinicao(const QrxError &erro, const QString &chave, const QString &seccao,
                      const QString &valor);

// The box of an error that ended a step: "Erro <n>" CR LF "(<description>)" CR LF
// "Na função <funcao> do <classe>", under the program's title and version.
TextoErro textoErro(const QrxError &erro, const QString &funcao, const QString &classe);

} // namespace transportadoras
} // namespace qrx
