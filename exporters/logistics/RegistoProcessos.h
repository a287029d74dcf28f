#pragma once

#include <ChaveDocumento.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qrx {

class CDataAccess;

// The register of process numbers (qrx_TorresTirCodigo): one number per document, counted per
// document type across series and years, and kept in the document's DOCGCCAB.PROCESSO too.
// Numbers are given inside the export run's transaction: reserva() takes the register for the
// run's document types before anything else is read, so that a second workstation numbering
// documents of those types waits for this run to end instead of reading the same highest
// number; the register's primary key (the document) guards against numbering a document twice.
class RegistoProcessos {
public:
    explicit RegistoProcessos(CDataAccess &bd) : m_bd(bd) {}

    static QString nomeTabela() { return QStringLiteral("qrx_TorresTirCodigo"); }

    // Creates the register when the database has none, on either engine.
    static void garanteTabela(CDataAccess &bd);

    // The first statement of the run's transaction: holds the register for these document
    // types until the transaction ends (creating it when missing), and reads the highest
    // number of each.
    void reserva(const QStringList &tipos);

    // The number the next new document of that type gets, and taking it.
    qint64 seguinte(const QString &tipo) const;
    qint64 toma(const QString &tipo);

    struct Registo {
        ChaveDocumento documento;
        qint64 numero = 0;
    };
    // Registers the documents under their numbers and sets their PROCESSO, many documents per
    // statement. When the register changed meanwhile (a key taken), a document registered
    // meanwhile keeps the number it has and its PROCESSO, and the others get the next numbers
    // after the highest there is now. Returns the number each document has, in order.
    QList<qint64> regista(const QList<Registo> &registos);

private:
    // One document: the number it has, or the next one of its type, registered.
    qint64 registaUm(const ChaveDocumento &documento);
    void leMaximos();
    void actualizaProcessos(const QList<Registo> &registos);

    CDataAccess &m_bd;
    QHash<QString, qint64> m_maximos;
};

} // namespace qrx
