#pragma once

#include "CDataAccess.h"
#include "EsquemaErp.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <stdexcept>

namespace qrx::testes {

// A real SQLite file with the ERP schema in a temporary folder, filled with plain Qt SQL (not
// through the library under test), an output folder and a settings file beside it.
class BaseErp {
public:
    explicit BaseErp(const QStringList &dados)
    {
        if (!m_pasta.isValid())
            throw std::runtime_error("no temporary folder");
        m_ficheiro = m_pasta.filePath(QStringLiteral("erp.db"));
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(m_ficheiro);
            if (!db.open())
                throw std::runtime_error(db.lastError().text().toStdString());
            EsquemaErp::criar(db);
        }
        QSqlDatabase::removeDatabase(nome);
        executa(dados);
        QDir().mkpath(saida());
    }

    const QString &ficheiro() const { return m_ficheiro; }
    QString pasta() const { return m_pasta.path(); }
    // The output folder of the exports.
    QString saida() const { return m_pasta.filePath(QStringLiteral("saida")); }
    QString configuracao() const { return m_pasta.filePath(QStringLiteral("qrxEdi.qrx")); }

    QString textoLigacao() const
    {
        return QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=") + m_ficheiro;
    }

    // A CDataAccess opened on the file, as the program opens it.
    std::unique_ptr<CDataAccess> liga() const
    {
        auto bd = std::make_unique<CDataAccess>();
        bd->OpenConnection(textoLigacao());
        return bd;
    }

    // The settings file for the export type, output to directoria (saida() when empty);
    // returns its path.
    QString escreveConfiguracao(int tipo, const QString &directoria = QString()) const
    {
        QFile f(configuracao());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("settings file");
        f.write(QByteArray("[Configuracao]\r\nDirectoria=")
                + QDir::toNativeSeparators(directoria.isEmpty() ? saida() : directoria).toUtf8()
                + "\r\nEAN=5601234000009\r\nTipo de Exportacao=" + QByteArray::number(tipo)
                + "\r\n\r\n[BaseDados]\r\nMotor=SQLite\r\nServidor=\r\nBaseDados=erp.db\r\n"
                  "Utilizador=\r\nPassword=\r\n");
        return configuracao();
    }

    // Runs statements on a connection of its own, opened and closed here.
    void executa(const QStringList &instrucoes) const
    {
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(m_ficheiro);
            if (!db.open())
                throw std::runtime_error(db.lastError().text().toStdString());
            // One transaction: a commit per statement would make every test wait on the disk.
            db.transaction();
            for (const QString &texto : instrucoes) {
                QSqlQuery q(db);
                if (!q.exec(texto))
                    throw std::runtime_error(
                        QString(texto + QLatin1String(": ") + q.lastError().text()).toStdString());
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase(nome);
    }

private:
    QTemporaryDir m_pasta;
    QString m_ficheiro;
};

} // namespace qrx::testes
