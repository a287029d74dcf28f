/*
 * Checks Dialecto, the SQL text builder for SQL Server and SQLite. It covers the pieces each
 * engine's dialect produces as strings and runs the SQLite pieces on a real file through
 * BaseTeste. It also checks how values are converted on their way into and out of the database,
 * including the day after 9999-12-31. The dialects are shared instances reached by
 * Dialecto::sqlServer(), Dialecto::sqlite() and Dialecto::de(motor). CDataAccess hands out the one
 * matching its open connection and throws before a connection is open.
 */
#include "BaseTeste.h"
#include "CDataAccess.h"
#include "Dialecto.h"
#include "QrxError.h"
#include "Recordset.h"

#include <QDateTime>
#include <QTest>

using namespace qrx;
using qrx::testes::BaseTeste;

class TstDialecto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pecas_data();
    void pecas();
    void noMotorSqlite_data();
    void noMotorSqlite();
    void valoresParaBase_data();
    void valoresParaBase();
    void fimDoUltimoDia();
    void valoresDaBase_data();
    void valoresDaBase();
    void dialectoDaLigacao();
};

// Lets the engine enum travel through the data tables.
Q_DECLARE_METATYPE(Dialecto::Motor)

void TstDialecto::pecas_data()
{
    QTest::addColumn<Dialecto::Motor>("motor");
    QTest::addColumn<QString>("peca");
    QTest::addColumn<QString>("esperado");

    // The pieces are built here in the data function, so each row carries generated SQL text
    // beside the expected text.
    const Dialecto &ss = Dialecto::sqlServer();
    const Dialecto &sl = Dialecto::sqlite();
    const auto SS = Dialecto::Motor::SQLServer;
    const auto SL = Dialecto::Motor::SQLite;
    QTest::newRow("ss table") << SS << ss.tabela(QStringLiteral("EMPRESA")) << "dbo.EMPRESA";
    QTest::newRow("sl table") << SL << sl.tabela(QStringLiteral("EMPRESA")) << "EMPRESA";
    // SQL Server brackets each dotted part. Text already in brackets is left alone, with "]]" kept
    // as an escaped bracket. SQLite doubles an embedded quote.
    QTest::newRow("ss identifier") << SS << ss.identificador(QStringLiteral("dbo.Número")) << "[dbo].[Número]";
    QTest::newRow("sl identifier") << SL << sl.identificador(QStringLiteral("Número")) << "\"Número\"";
    QTest::newRow("ss identifier requoted") << SS << ss.identificador(QStringLiteral("[dbo].[A]]B]")) << "[dbo].[A]]B]";
    QTest::newRow("sl identifier requoted") << SL << sl.identificador(QStringLiteral("\"a\"\"b\"")) << "\"a\"\"b\"";
    QTest::newRow("sl identifier with quote") << SL << sl.identificador(QStringLiteral("a\"b")) << "\"a\"\"b\"";
    QTest::newRow("ss concat") << SS << ss.concatena({QStringLiteral("A"), QStringLiteral("'x'")}) << "A + 'x'";
    QTest::newRow("sl concat") << SL << sl.concatena({QStringLiteral("A"), QStringLiteral("'x'")}) << "A || 'x'";
    QTest::newRow("ss text") << SS << ss.comoTexto(QStringLiteral("ANO"), 4) << "CAST(ANO AS nvarchar(4))";
    QTest::newRow("sl text") << SL << sl.comoTexto(QStringLiteral("ANO"), 4) << "CAST(ANO AS TEXT)";
    QTest::newRow("ss right") << SS << ss.direita(QStringLiteral("X"), 4) << "RIGHT(X, 4)";
    QTest::newRow("sl right") << SL << sl.direita(QStringLiteral("X"), 4) << "substr(X, -4)";
    QTest::newRow("ss isnull") << SS << ss.seNulo(QStringLiteral("X"), QStringLiteral("''")) << "ISNULL(X, '')";
    QTest::newRow("sl ifnull") << SL << sl.seNulo(QStringLiteral("X"), QStringLiteral("''")) << "IFNULL(X, '')";
    // TOP goes after SELECT, or after DISTINCT when present, and the leading blank and lower case
    // are kept. SQLite instead drops a trailing ';' and appends LIMIT.
    QTest::newRow("ss top") << SS << ss.primeirasLinhas(QStringLiteral("SELECT NOME FROM dbo.EMPRESA"), 1)
                            << "SELECT TOP 1 NOME FROM dbo.EMPRESA";
    QTest::newRow("ss top distinct") << SS << ss.primeirasLinhas(QStringLiteral(" select distinct A from T"), 2)
                                     << " select distinct TOP 2 A from T";
    QTest::newRow("sl limit") << SL << sl.primeirasLinhas(QStringLiteral("SELECT NOME FROM EMPRESA;"), 1)
                              << "SELECT NOME FROM EMPRESA LIMIT 1";
    QTest::newRow("ss savepoint") << SS << ss.criaPontoGravacao(QStringLiteral("p")) << "SAVE TRANSACTION p";
    QTest::newRow("ss undo savepoint") << SS << ss.desfazPontoGravacao(QStringLiteral("p")) << "ROLLBACK TRANSACTION p";
    // SQL Server has no release statement, so the piece is an empty string.
    QTest::newRow("ss no release") << SS << ss.libertaPontoGravacao(QStringLiteral("p")) << "";
    QTest::newRow("sl release") << SL << sl.libertaPontoGravacao(QStringLiteral("p")) << "RELEASE SAVEPOINT p";
    // Two key columns and one value column over two rows give one "(?, ?, ?)" group per row, keys
    // first. SQL Server merges into the table with a dbo. prefix, while SQLite inserts and updates
    // the value from excluded on a key conflict.
    const QStringList chaves{QStringLiteral("ANO"), QStringLiteral("NDOC")};
    const QList<QVariantList> duas{{2024, 1, QStringLiteral("a")}, {2024, 2, QStringLiteral("b")}};
    QTest::newRow("ss upsert")
        << SS << ss.actualizaOuInsere(QStringLiteral("CLDOCGC"), chaves, {QStringLiteral("CL20")}, duas).texto
        << "MERGE INTO dbo.CLDOCGC AS d USING (VALUES (?, ?, ?), (?, ?, ?)) AS o ([ANO], [NDOC], [CL20]) ON"
           " d.[ANO] = o.[ANO] AND d.[NDOC] = o.[NDOC] WHEN MATCHED THEN UPDATE SET [CL20] = o.[CL20] WHEN NOT"
           " MATCHED THEN INSERT ([ANO], [NDOC], [CL20]) VALUES (o.[ANO], o.[NDOC], o.[CL20]);";
    QTest::newRow("sl upsert")
        << SL << sl.actualizaOuInsere(QStringLiteral("CLDOCGC"), chaves, {QStringLiteral("CL20")}, duas).texto
        << "INSERT INTO CLDOCGC (\"ANO\", \"NDOC\", \"CL20\") VALUES (?, ?, ?), (?, ?, ?) ON CONFLICT (\"ANO\","
           " \"NDOC\") DO UPDATE SET \"CL20\" = excluded.\"CL20\"";
}

void TstDialecto::pecas()
{
    QFETCH(Dialecto::Motor, motor);
    QFETCH(QString, peca);
    QFETCH(QString, esperado);
    // Dialecto::de must map the row's engine back to a dialect reporting the same engine.
    QCOMPARE(Dialecto::de(motor).motor(), motor);
    QCOMPARE(peca, esperado);
}

// The SQLite pieces run on a real file and give what the SQL Server ones give there.
void TstDialecto::noMotorSqlite_data()
{
    // Each expression must give the same result on SQLite that the SQL Server functions give. For
    // example, the right 4 characters of '0000' joined to '12' are "0012", and a shorter text
    // comes back whole.
    const Dialecto &d = Dialecto::sqlite();
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("right pads a code") << d.direita(d.concatena({QStringLiteral("'0000'"), QStringLiteral("'12'")}), 4) << "0012";
    QTest::newRow("right of a short text") << d.direita(QStringLiteral("'ab'"), 4) << "ab";
    QTest::newRow("number as text") << d.concatena({d.comoTexto(QStringLiteral("2024"), 4), QStringLiteral("'PT'")}) << "2024PT";
    QTest::newRow("null replaced") << d.seNulo(QStringLiteral("NULL"), QStringLiteral("'vazio'")) << "vazio";
    QTest::newRow("value kept") << d.seNulo(QStringLiteral("'x'"), QStringLiteral("'vazio'")) << "x";
}

void TstDialecto::noMotorSqlite()
{
    QFETCH(QString, expressao);
    QFETCH(QString, esperado);
    BaseTeste base;
    // BaseTeste::linhas runs the SELECT on a fresh file and returns its rows as text; exactly one
    // row is expected.
    QCOMPARE(base.linhas(QLatin1String("SELECT ") + expressao), QStringList{esperado});
}

// The SQLite dialect turns dates and date-times into "yyyy-MM-dd HH:mm:ss" text and leaves text
// and numbers as they are. The servidor column gives SQL Server's result only where it differs
// from the input.
void TstDialecto::valoresParaBase_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QVariant>("esperado");
    QTest::addColumn<QVariant>("servidor"); // invalid: the value as it is
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)))
                               << QVariant(QStringLiteral("2024-03-01 14:05:09")) << QVariant();
    QTest::newRow("date") << QVariant(QDate(2024, 12, 31))
                          << QVariant(QStringLiteral("2024-12-31 00:00:00")) << QVariant();
    QTest::newRow("text untouched") << QVariant(QStringLiteral("2024-03-01"))
                                    << QVariant(QStringLiteral("2024-03-01")) << QVariant();
    QTest::newRow("number untouched") << QVariant(12.5) << QVariant(12.5) << QVariant();
    QTest::newRow("last stored day")
        << QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0)))
        << QVariant(QStringLiteral("9999-12-31 00:00:00")) << QVariant();
    // The end of a range that runs to the last day: the day after it is no four-digit year.
    const QVariant ultimoServidor(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 997)));
    // A date in year 10000 becomes "9999-12-31 23:59:59.999" on SQLite. On SQL Server it becomes
    // the date-time 9999-12-31 23:59:59.997.
    QTest::newRow("day after the last, as date-time")
        << QVariant(QDateTime(QDate(10000, 1, 1), QTime(0, 0)))
        << QVariant(QStringLiteral("9999-12-31 23:59:59.999")) << ultimoServidor;
    QTest::newRow("day after the last, as date")
        << QVariant(QDate(10000, 1, 1)) << QVariant(QStringLiteral("9999-12-31 23:59:59.999"))
        << ultimoServidor;
}

void TstDialecto::valoresParaBase()
{
    QFETCH(QVariant, valor);
    QFETCH(QVariant, esperado);
    QFETCH(QVariant, servidor);
    QCOMPARE(Dialecto::sqlite().valorParaBase(valor), esperado);
    QCOMPARE(Dialecto::sqlServer().valorParaBase(valor), servidor.isValid() ? servidor : valor);
}

// Bound through a real connection, the end of a range past 9999 still compares as a date.
void TstDialecto::fimDoUltimoDia()
{
    // The stored "9999-12-31 23:59:59" must fall below the bound made from the day after
    // 9999-12-31. Only then are both rows counted in the range from 2026-01-01.
    BaseTeste base;
    CDataAccess bd;
    bd.OpenConnection(base.textoLigacao());
    bd.ExecQuery(QString(), "CREATE TABLE DATAS (DATA TEXT)");
    for (const char *data : {"2026-01-01 00:00:00", "9999-12-31 23:59:59"})
        bd.ExecQuery(
            QString(),
            Instrucao(QStringLiteral("INSERT INTO DATAS VALUES (?)"), {QString::fromLatin1(data)}));
    Recordset rs;
    bd.GetRecordset(
        QString(),
        Instrucao(QStringLiteral("SELECT COUNT(*) FROM DATAS WHERE DATA >= ? AND DATA < ?"),
                  {QDateTime(QDate(2026, 1, 1).startOfDay()),
                   QDateTime(QDate(9999, 12, 31).addDays(1).startOfDay())}),
        rs);
    QCOMPARE(rs.value(0).toInt(), 2);
}

// Only exact "yyyy-MM-dd HH:mm:ss" text holding a real date becomes a QDateTime. Date-only,
// T-separated, impossible-day and other 19-character texts stay strings.
void TstDialecto::valoresDaBase_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QVariant>("esperado");
    QTest::newRow("stored date") << "2024-03-01 00:00:00" << QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    QTest::newRow("stored date-time") << "1999-12-31 23:59:58" << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    QTest::newRow("date only stays text") << "2024-03-01" << QVariant(QStringLiteral("2024-03-01"));
    QTest::newRow("ISO T stays text") << "2024-03-01T00:00:00" << QVariant(QStringLiteral("2024-03-01T00:00:00"));
    QTest::newRow("impossible day stays text") << "2024-02-30 00:00:00" << QVariant(QStringLiteral("2024-02-30 00:00:00"));
    QTest::newRow("19 letters stay text") << "abcdefghijklmnopqrs" << QVariant(QStringLiteral("abcdefghijklmnopqrs"));
}

void TstDialecto::valoresDaBase()
{
    QFETCH(QString, texto);
    QFETCH(QVariant, esperado);
    const QVariant lido = Dialecto::sqlite().valorDaBase(texto);
    // Checking the type separately makes a row fail when the value has the right content but the
    // wrong kind.
    QCOMPARE(lido.typeId(), esperado.typeId());
    QCOMPARE(lido, esperado);
    // SQL Server returns every stored text unchanged.
    QCOMPARE(Dialecto::sqlServer().valorDaBase(texto), QVariant(texto));
}

void TstDialecto::dialectoDaLigacao()
{
    // dialecto() throws before any connection is open. After a SQLite file is opened, it must
    // return the very instance Dialecto::sqlite() gives.
    CDataAccess bd;
    QVERIFY_THROWS_EXCEPTION(QrxError, bd.dialecto());
    BaseTeste base;
    bd.OpenConnection(base.textoLigacao());
    QCOMPARE(bd.dialecto().motor(), Dialecto::Motor::SQLite);
    QCOMPARE(&bd.dialecto(), &Dialecto::sqlite());
}

QTEST_GUILESS_MAIN(TstDialecto)
#include "tst_dialecto.moc"
