/*
 * Implements the SQL Server and SQLite dialects. Each is a stateless singleton returned by
 * Dialecto::sqlServer, sqlite or de. Each dialect builds engine-specific SQL text (quoting,
 * concatenation, row limits, savepoints and one-statement upserts) and converts values bound to or
 * read from the engine. The upsert builders rely on the helpers here to quote column lists, lay
 * out placeholder rows and flatten row values in the same order. On SQLite, dates are written as
 * text and become QDateTime again on reading only when the text has exactly the 19-character
 * shape.
 */
#include "Dialecto.h"

#include "CDataAccess.h"
#include "NomesSql.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace qrx {

namespace {

using interno::partesDoNome;

QString junta(const QStringList &expressoes, QLatin1String operador)
{
    return expressoes.join(operador);
}

// Reads n ASCII digits as a decimal number and returns -1 at any non-digit, so a caller can tell
// bad input from zero. For example, "0731" with n = 4 gives 731.
int digitos(const QChar *c, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u < u'0' || u > u'9')
            return -1;
        v = v * 10 + (u - u'0');
    }
    return v;
}

// "YYYY-MM-DD HH:MM:SS", the storage form of dates in SQLite files; anything else stays text.
QStringList quotados(const QStringList &colunas, const Dialecto &d)
{
    // Quotes each name with the dialect's identificador and keeps the order, so the column list
    // lines up with the placeholder rows and the flattened values.
    QStringList lista;
    for (const QString &c : colunas)
        lista.append(d.identificador(c));
    return lista;
}

// "(?, ?, ?), (?, ?, ?)": n rows of `colunas` placeholders.
QString linhasDeMarcas(qsizetype linhas, qsizetype colunas)
{
    // Zero rows give an empty string, and zero columns give "()" for each row.
    QStringList uma;
    for (qsizetype i = 0; i < colunas; ++i)
        uma.append(QStringLiteral("?"));
    const QString linha = u'(' + uma.join(QLatin1String(", ")) + u')';
    QStringList todas;
    for (qsizetype i = 0; i < linhas; ++i)
        todas.append(linha);
    return todas.join(QLatin1String(", "));
}

QVariantList juntas(const QList<QVariantList> &linhas)
{
    // Concatenates the rows in order, so the values bind to the placeholders left to right, row by
    // row. The number of values in each row is taken as given.
    QVariantList valores;
    for (const QVariantList &l : linhas)
        valores += l;
    return valores;
}

QVariant dataDeTexto(const QString &t)
{
    // Only exactly 19 characters can match, so fractional seconds or a bare date are rejected.
    if (t.size() != 19)
        return {};
    const QChar *c = t.constData();
    // The separators are checked before any digits are read, so "2000/01/01 00:00:00"-style text
    // is rejected cheaply.
    if (c[4] != QLatin1Char('-') || c[7] != QLatin1Char('-') || c[10] != QLatin1Char(' ')
        || c[13] != QLatin1Char(':') || c[16] != QLatin1Char(':'))
        return {};
    const int ano = digitos(c, 4), mes = digitos(c + 5, 2), dia = digitos(c + 8, 2);
    const int hora = digitos(c + 11, 2), minuto = digitos(c + 14, 2), segundo = digitos(c + 17, 2);
    // A non-digit in any field gives -1 and rejects the text.
    if (ano < 0 || mes < 0 || dia < 0 || hora < 0 || minuto < 0 || segundo < 0)
        return {};
    const QDate data(ano, mes, dia);
    const QTime hora_(hora, minuto, segundo);
    // Out-of-range fields such as month 13 or hour 24 fail validation, so the text stays a string.
    if (!data.isValid() || !hora_.isValid())
        return {};
    // Any rejection above returns an empty QVariant, which tells valorDaBase to keep the text.
    return QDateTime(data, hora_);
}

// A date or moment past the last year a stored date has.
bool alemDoUltimoAno(const QVariant &valor)
{
    // A null value never counts, even when its type is a date.
    if (valor.isNull())
        return false;
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().year() > 9999;
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date().year() > 9999;
    return false;
}

class DialectoSqlServer final : public Dialecto {
public:
    Motor motor() const override { return Motor::SQLServer; }
    QString nome() const override { return QStringLiteral("SQL Server"); }
    // Adds the dbo. prefix without quoting, so the name must already be a valid plain name.
    QString tabela(const QString &nome) const override { return QLatin1String("dbo.") + nome; }
    QString identificador(const QString &nome) const override
    {
        // Each part from partesDoNome is wrapped in brackets with any ] inside doubled: a part a]b
        // becomes [a]]b].
        QStringList partes = partesDoNome(nome);
        for (QString &p : partes)
            p = QLatin1Char('[') + QString(p).replace(QLatin1String("]"), QLatin1String("]]"))
                + QLatin1Char(']');
        return partes.join(QLatin1Char('.'));
    }
    QString concatena(const QStringList &expressoes) const override
    {
        return junta(expressoes, QLatin1String(" + "));
    }
    QString comoTexto(const QString &expressao, int tamanho) const override
    {
        return QStringLiteral("CAST(%1 AS nvarchar(%2))").arg(expressao).arg(tamanho);
    }
    QString direita(const QString &expressao, int n) const override
    {
        return QStringLiteral("RIGHT(%1, %2)").arg(expressao).arg(n);
    }
    QString seNulo(const QString &expressao, const QString &alternativa) const override
    {
        return QStringLiteral("ISNULL(%1, %2)").arg(expressao, alternativa);
    }
    QString primeirasLinhas(const QString &consulta, int n) const override
    {
        // Matches a leading SELECT, with optional DISTINCT, in any case, and puts TOP n right
        // after it. "select distinct x from t" with n = 5 becomes "select distinct TOP 5 x from
        // t". A query that does not start with SELECT is returned unchanged.
        static const QRegularExpression inicio(
            QStringLiteral("^\\s*SELECT(\\s+DISTINCT)?\\s+"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = inicio.match(consulta);
        if (!m.hasMatch())
            return consulta;
        return consulta.left(m.capturedEnd()) + QStringLiteral("TOP %1 ").arg(n)
            + consulta.mid(m.capturedEnd());
    }
    QString criaPontoGravacao(const QString &nome) const override
    {
        return QLatin1String("SAVE TRANSACTION ") + nome;
    }
    QString desfazPontoGravacao(const QString &nome) const override
    {
        return QLatin1String("ROLLBACK TRANSACTION ") + nome;
    }
    Instrucao actualizaOuInsere(const QString &t, const QStringList &chaves, const QStringList &vs,
                                const QList<QVariantList> &linhas) const override
    {
        // todas lists the keys, then the values. That is the column order of the source o, of the
        // INSERT, and of the flattened row values.
        const QStringList todas = quotados(chaves + vs, *this);
        QStringList juncao;
        for (const QString &c : quotados(chaves, *this))
            juncao.append(QLatin1String("d.") + c + QLatin1String(" = o.") + c);
        QStringList atribuicoes;
        for (const QString &c : quotados(vs, *this))
            atribuicoes.append(c + QLatin1String(" = o.") + c);
        QStringList origem;
        for (const QString &c : todas)
            origem.append(QLatin1String("o.") + c);
        // With table T, key K, value V and one row this gives: MERGE INTO dbo.T AS d USING (VALUES
        // (?, ?)) AS o ([K], [V]) ON d.[K] = o.[K] WHEN MATCHED THEN UPDATE SET [V] = o.[V] WHEN
        // NOT MATCHED THEN INSERT ([K], [V]) VALUES (o.[K], o.[V]);
        const QString texto = QLatin1String("MERGE INTO ") + tabela(t) + QLatin1String(" AS d USING (VALUES ")
            + linhasDeMarcas(linhas.size(), todas.size()) + QLatin1String(") AS o (") + todas.join(QLatin1String(", "))
            + QLatin1String(") ON ") + juncao.join(QLatin1String(" AND ")) + QLatin1String(" WHEN MATCHED THEN UPDATE SET ")
            + atribuicoes.join(QLatin1String(", ")) + QLatin1String(" WHEN NOT MATCHED THEN INSERT (")
            + todas.join(QLatin1String(", ")) + QLatin1String(") VALUES (") + origem.join(QLatin1String(", "))
            + QLatin1String(");");
        return Instrucao(texto, juntas(linhas));
    }
    QString libertaPontoGravacao(const QString &) const override { return {}; }
    QVariant valorParaBase(const QVariant &valor) const override
    {
        // datetime ends with 9999: the end of a range that runs to the last day is its last moment.
        if (alemDoUltimoAno(valor))
            return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 997));
        return valor;
    }
    QVariant valorDaBase(const QVariant &valor) const override { return valor; }
    bool converteLeitura() const override { return false; }
    bool converteTexto(const QString &) const override { return false; }
};

class DialectoSqlite final : public Dialecto {
public:
    Motor motor() const override { return Motor::SQLite; }
    QString nome() const override { return QStringLiteral("SQLite"); }
    // No schema prefix is added, so the plain name is used as is.
    QString tabela(const QString &nome) const override { return nome; }
    QString identificador(const QString &nome) const override
    {
        QStringList partes = partesDoNome(nome);
        for (QString &p : partes)
            p = QLatin1Char('"') + QString(p).replace(QLatin1String("\""), QLatin1String("\"\""))
                + QLatin1Char('"');
        return partes.join(QLatin1Char('.'));
    }
    QString concatena(const QStringList &expressoes) const override
    {
        return junta(expressoes, QLatin1String(" || "));
    }
    QString comoTexto(const QString &expressao, int) const override
    {
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expressao);
    }
    QString direita(const QString &expressao, int n) const override
    {
        // A negative start makes substr count from the end: substr(x, -3) gives the last three
        // characters.
        return QStringLiteral("substr(%1, -%2)").arg(expressao).arg(n);
    }
    QString seNulo(const QString &expressao, const QString &alternativa) const override
    {
        return QStringLiteral("IFNULL(%1, %2)").arg(expressao, alternativa);
    }
    QString primeirasLinhas(const QString &consulta, int n) const override
    {
        // Trimming and dropping one trailing semicolon keeps LIMIT inside the statement: "SELECT *
        // FROM t;" with n = 5 becomes "SELECT * FROM t LIMIT 5".
        QString c = consulta.trimmed();
        if (c.endsWith(QLatin1Char(';')))
            c.chop(1);
        return c + QStringLiteral(" LIMIT %1").arg(n);
    }
    Instrucao actualizaOuInsere(const QString &t, const QStringList &chaves, const QStringList &vs,
                                const QList<QVariantList> &linhas) const override
    {
        // excluded names the row whose insert conflicted, so each value column takes the new value
        // and the key columns stay as they are.
        QStringList actualizacoes;
        for (const QString &c : quotados(vs, *this))
            actualizacoes.append(c + QLatin1String(" = excluded.") + c);
        // With table T, key K, value V and two rows this gives: INSERT INTO T ("K", "V") VALUES
        // (?, ?), (?, ?) ON CONFLICT ("K") DO UPDATE SET "V" = excluded."V"
        const QString texto = QLatin1String("INSERT INTO ") + tabela(t) + QLatin1String(" (")
            + quotados(chaves + vs, *this).join(QLatin1String(", ")) + QLatin1String(") VALUES ")
            + linhasDeMarcas(linhas.size(), chaves.size() + vs.size()) + QLatin1String(" ON CONFLICT (")
            + quotados(chaves, *this).join(QLatin1String(", ")) + QLatin1String(") DO UPDATE SET ")
            + actualizacoes.join(QLatin1String(", "));
        return Instrucao(texto, juntas(linhas));
    }
    QString criaPontoGravacao(const QString &nome) const override
    {
        return QLatin1String("SAVEPOINT ") + nome;
    }
    QString desfazPontoGravacao(const QString &nome) const override
    {
        return QLatin1String("ROLLBACK TO SAVEPOINT ") + nome;
    }
    QString libertaPontoGravacao(const QString &nome) const override
    {
        return QLatin1String("RELEASE SAVEPOINT ") + nome;
    }
    QVariant valorParaBase(const QVariant &valor) const override
    {
        // Dates are compared as text with four-digit years: the day after 9999-12-31, the
        // end of a range that runs to the last day, would come before every stored date.
        if (alemDoUltimoAno(valor))
            return QStringLiteral("9999-12-31 23:59:59.999");
        switch (valor.typeId()) {
        case QMetaType::QDate:
            // A null date binds as a null string, matching the text type that dates are stored in.
            if (valor.isNull())
                return QVariant(QMetaType::fromType<QString>());
            // A bare date gets midnight so it compares with stored moments. It therefore reads
            // back through dataDeTexto as a QDateTime, not a QDate.
            return QString(valor.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                           + QLatin1String(" 00:00:00"));
        case QMetaType::QDateTime:
            if (valor.isNull())
                return QVariant(QMetaType::fromType<QString>());
            // Milliseconds are dropped, which keeps the 19-character shape that valorDaBase
            // recognises.
            return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        default:
            return valor;
        }
    }
    QVariant valorDaBase(const QVariant &valor) const override
    {
        // Only text is examined; every other type is returned unchanged.
        if (valor.typeId() == QMetaType::QString) {
            // Reads the string in place through constData, valid because the type id was just
            // checked to be QString.
            const QString *t = static_cast<const QString *>(valor.constData());
            // Only 19-character text is parsed, so the 23-character end-of-range value written
            // above reads back as text.
            if (t->size() == 19) {
                QVariant data = dataDeTexto(*t);
                if (data.isValid())
                    return data;
            }
        }
        return valor;
    }
    bool converteLeitura() const override { return true; }
    bool converteTexto(const QString &texto) const override
    {
        // A cheap shape test that is looser than dataDeTexto, so a true result may still leave the
        // text unchanged.
        return texto.size() == 19 && texto.at(4) == QLatin1Char('-') && texto.at(10) == QLatin1Char(' ');
    }
};

} // namespace

const Dialecto &Dialecto::sqlServer()
{
    // Created on the first call and shared by all callers; the class holds no data members.
    static const DialectoSqlServer dialecto;
    return dialecto;
}

const Dialecto &Dialecto::sqlite()
{
    static const DialectoSqlite dialecto;
    return dialecto;
}

const Dialecto &Dialecto::de(Motor motor)
{
    // Any motor other than SQLite gets the SQL Server dialect.
    return motor == Motor::SQLite ? sqlite() : sqlServer();
}

} // namespace qrx
