#pragma once

#include "BaseErp.h"

#include <ChaveDocumento.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace qrx::testes {

// The bytes of a file; a marker when there is none.
inline QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<sem ficheiro>");
    return f.readAll();
}

inline QByteArray dourado(const QString &nome)
{
    return conteudo(QStringLiteral(QRX_GOLDEN_LOGISTICA "/") + nome);
}

inline QStringList documentos(const QList<ChaveDocumento> &chaves)
{
    QStringList lista;
    for (const ChaveDocumento &c : chaves)
        lista.append(c.texto());
    return lista;
}

// The rows of a query as "a/b/c=d" (the last column after "="), read on a connection of its own.
inline QStringList linhas(const BaseErp &base, const QString &consulta)
{
    QStringList lista;
    const QString nome = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(base.ficheiro());
        db.open();
        QSqlQuery q(consulta, db);
        while (q.next()) {
            QStringList partes;
            for (int i = 0; i + 1 < q.record().count(); ++i)
                partes.append(q.value(i).toString());
            lista.append(partes.join(u'/') + u'=' + q.value(q.record().count() - 1).toString());
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return lista;
}

// The register of process numbers: "GR/1/2/2024=999", ...
inline QStringList registoProcessos(const BaseErp &base)
{
    return linhas(
        base,
        QStringLiteral("SELECT TPDOC, SERIE, NNUMDOC, ANO, TorresTirNUM FROM qrx_TorresTirCodigo"
                       " ORDER BY TPDOC, NNUMDOC"));
}

// DOCGCCAB.PROCESSO of a document "T/S/N/Y".
inline QString processoDe(const BaseErp &base, const QString &documento)
{
    const ChaveDocumento c = *ChaveDocumento::deTexto(documento);
    const QStringList l =
        linhas(base,
               QStringLiteral("SELECT 0, PROCESSO FROM DOCGCCAB WHERE TPDOC = '%1' AND"
                              " SERIE = %2 AND NNUMDOC = %3 AND ANO = %4")
                   .arg(c.tipo)
                   .arg(c.serie)
                   .arg(c.numero)
                   .arg(c.ano));
    return l.value(0).section(u'=', 1);
}

// The sent marks in a CLDOCGC column: "FT/1/1/2024=11-03-2024", ...
inline QStringList marcas(const BaseErp &base, const QString &coluna)
{
    return linhas(
        base,
        QStringLiteral("SELECT TIPODOC, SERIE, NDOC, ANO, %1 FROM CLDOCGC WHERE %1 IS NOT NULL"
                       " ORDER BY TIPODOC, NDOC")
            .arg(coluna));
}

} // namespace qrx::testes
