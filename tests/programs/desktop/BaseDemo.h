#pragma once

#include <GeradorDemo.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>

namespace qrx::testes {

// The demo ERP (database and settings files) in a folder, at its smallest size.
inline bool geraDemo(const QString &pasta)
{
    try {
        GeradorDemo(GeradorDemo::SementePorOmissao, GeradorDemo::minimoLinhas(), QDate(2026, 3, 2))
            .gerar(pasta);
    } catch (...) {
        return false;
    }
    return true;
}

// Runs one statement straight on an SQLite file; returns the first column of the first row.
inline QVariant executaSQLite(const QString &ficheiro, const QString &instrucao)
{
    const QString nome = QUuid::createUuid().toString();
    QVariant resultado;
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        bd.setDatabaseName(ficheiro);
        if (bd.open()) {
            QSqlQuery consulta(bd);
            if (consulta.exec(instrucao) && consulta.next())
                resultado = consulta.value(0);
            bd.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return resultado;
}

inline void escreveFicheiro(const QString &caminho, const QByteArray &bytes)
{
    QFile ficheiro(caminho);
    if (!ficheiro.open(QIODevice::WriteOnly) || ficheiro.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(caminho));
}

inline QByteArray leFicheiro(const QString &caminho)
{
    QFile ficheiro(caminho);
    return ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll() : QByteArray();
}

} // namespace qrx::testes
