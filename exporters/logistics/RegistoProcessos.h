#pragma once

#include <ChaveDocumento.h>

#include <QHash>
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
    // types until the transaction ends, and reads the highest number of each.
    void reserva(const QStringList &tipos);

    // The number the next new document of that type gets.
    qint64 seguinte(const QString &tipo) const;

    // Registers the document under the number and sets its PROCESSO. When the document was
    // registered meanwhile (the key is taken), it keeps the number it has, which is returned;
    // otherwise `numero`, which is then taken.
    qint64 regista(const ChaveDocumento &documento, qint64 numero);

private:
    CDataAccess &m_bd;
    QHash<QString, qint64> m_maximos;
};

} // namespace qrx
