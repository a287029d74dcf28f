/*
 * Turns a connection string into what Qt SQL needs to open it: the driver name, the database name
 * and the connect options. It reads the provider, time-out, data source and ODBC driver through
 * TextoLigacao. A provider starting with SQLite opens a file, either with the embedded driver or
 * through ODBC. Anything else is SQL Server, always reached through ODBC with a DRIVER=...;
 * string. valorOdbc and controlador brace the values put into those strings.
 */
#include "ParametrosLigacao.h"

#include "TextoLigacao.h"

#include <QDir>
#include <limits>

namespace qrx {

namespace {

// ODBC wants braces around values holding separators; a closing brace inside is doubled.
QString valorOdbc(const QString &valor)
{
    // Leading or trailing blanks also call for braces, so they survive inside them. For example,
    // "a;b" becomes "{a;b}" and "x}y" becomes "{x}}y}", while "abc" is returned as it is.
    const bool precisa = valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('{'))
        || valor.contains(QLatin1Char('}')) || valor.contains(QLatin1Char('='))
        || valor != valor.trimmed();
    if (!precisa)
        return valor;
    return QLatin1Char('{') + QString(valor).replace(QLatin1String("}"), QLatin1String("}}"))
        + QLatin1Char('}');
}

// A driver name is always braced, even a plain one: "SQL Server" becomes "{SQL Server}".
QString controlador(const QString &nome)
{
    return QLatin1Char('{') + QString(nome).replace(QLatin1String("}"), QLatin1String("}}"))
        + QLatin1Char('}');
}

} // namespace

QString ParametrosLigacao::controladorOdbcPorOmissao()
{
#ifdef Q_OS_WIN
    return QStringLiteral("SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

ParametrosLigacao ParametrosLigacao::de(const QString &textoLigacao)
{
    const TextoLigacao t(textoLigacao);
    ParametrosLigacao p;

    // "Data Provider" wins and "Provider" is read only when the first is empty. Any other
    // provider, or none at all, is taken as SQL Server; the SQLite test ignores case.
    QString provedor = t.valor(QStringLiteral("Data Provider"));
    if (provedor.isEmpty())
        provedor = t.valor(QStringLiteral("Provider"));
    p.motor = provedor.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive)
        ? Dialecto::Motor::SQLite : Dialecto::Motor::SQLServer;

    // Only a non-negative integer replaces the default of 30. "abc" or "-5" leave it unchanged,
    // and "0" means no limit.
    if (t.contem(QStringLiteral("Command Timeout"))) {
        bool ok = false;
        const int segundos = t.valor(QStringLiteral("Command Timeout")).toInt(&ok);
        if (ok && segundos >= 0)
            p.tempoLimite = segundos;
    }

    const QString fonte = t.valor(QStringLiteral("Data Source"));
    p.controladorOdbc = t.valor(QStringLiteral("ODBC Driver"));

    if (p.motor == Dialecto::Motor::SQLite) {
        // An empty source stays empty instead of being passed through cleanPath.
        p.ficheiro = fonte.isEmpty() ? QString() : QDir::cleanPath(fonte);
        // The busy wait is the command time-out of a file database.
        const qint64 espera = p.tempoLimite == 0 ? std::numeric_limits<int>::max()
                                                 : qint64(p.tempoLimite) * 1000;
        // 30 s gives 30000 ms. A time-out of 0 gives the largest int instead. The product is taken
        // in qint64, so a very large number of seconds cannot overflow int.
        p.esperaOcupado = espera;
        if (p.controladorOdbc.isEmpty()) {
            p.controladorQt = QStringLiteral("QSQLITE");
            p.nomeBase = p.ficheiro;
            p.opcoes = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(espera);
        } else {
            p.controladorQt = QStringLiteral("QODBC");
            // Through ODBC, the same wait goes in as Timeout and the braced file path as Database.
            p.nomeBase = QStringLiteral("DRIVER=") + controlador(p.controladorOdbc)
                + QStringLiteral(";Database=") + valorOdbc(p.ficheiro)
                + QStringLiteral(";Timeout=%1;NoCreat=1").arg(espera);
        }
        return p;
    }

    // A missing driver name falls back to the platform default.
    if (p.controladorOdbc.isEmpty())
        p.controladorOdbc = controladorOdbcPorOmissao();
    p.controladorQt = QStringLiteral("QODBC");
    QString base = QStringLiteral("DRIVER=") + controlador(p.controladorOdbc)
        + QStringLiteral(";SERVER=") + valorOdbc(fonte)
        + QStringLiteral(";DATABASE=") + valorOdbc(t.valor(QStringLiteral("Initial Catalog")));
    const QString utilizador = t.valor(QStringLiteral("User ID"));
    // Without a User ID the string asks for a trusted connection. A Password given without a User
    // ID is never read.
    if (utilizador.isEmpty())
        base += QStringLiteral(";Trusted_Connection=Yes");
    else
        base += QStringLiteral(";UID=") + valorOdbc(utilizador) + QStringLiteral(";PWD=")
            + valorOdbc(t.valor(QStringLiteral("Password")));
    p.nomeBase = base;
    // The login time-out is a fixed 15 s, whatever Command Timeout says.
    p.opcoes = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=15");
    return p;
}

} // namespace qrx
