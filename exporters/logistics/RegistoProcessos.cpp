/*
 * Keeps the register of process numbers in qrx_TorresTirCodigo and copies each number into
 * DOCGCCAB.PROCESSO. A run calls reserva() first. On SQLite it takes the write lock; on both
 * engines it makes sure the table exists and loads the highest number of each reserved type into
 * m_maximos. toma() hands out consecutive numbers from that cache. regista() inserts them in
 * batches, and after any failed insert it reloads the maxima and goes on one document at a time
 * through registaUm(). actualizaProcessos() then sets PROCESSO for the documents inserted in
 * batches by reading their numbers back from the register.
 */
#include "RegistoProcessos.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <QrxError.h>
#include <Recordset.h>
#include <Variante.h>

#include <QStringBuilder>

#include <optional>

namespace qrx {

namespace {

// The source named in the errors raised here.
const QString Origem = QStringLiteral("ProAlliance.AtribuiNumeroProcesso");

// The primary key over the four document columns makes a second insert of the same document fail.
// Both regista() and registaUm() rely on that failure to detect documents numbered meanwhile.
const char16_t *const CriaSqlServer =
    u"CREATE TABLE [dbo].[qrx_TorresTirCodigo](\r\n"
    u"\t[TPDOC] [nvarchar](3) NOT NULL,\r\n"
    u"\t[NNUMDOC] [int] NOT NULL,\r\n"
    u"\t[SERIE] [smallint] NOT NULL,\r\n"
    u"\t[ANO] [smallint] NOT NULL,\r\n"
    u"\t[TorresTirNUM] [int] NULL,\r\n"
    u" CONSTRAINT [PK_qrx_TorresTirCodigo] PRIMARY KEY CLUSTERED \r\n"
    u"(\r\n"
    u"\t[TPDOC] ASC,\r\n"
    u"\t[NNUMDOC] ASC,\r\n"
    u"\t[SERIE] ASC,\r\n"
    u"\t[Ano] ASC\r\n"
    u")WITH (PAD_INDEX  = OFF, STATISTICS_NORECOMPUTE  = OFF, IGNORE_DUP_KEY = OFF, "
    u"ALLOW_ROW_LOCKS  = ON,"
    u" ALLOW_PAGE_LOCKS  = ON) ON [PRIMARY]\r\n"
    u") ON [PRIMARY]";

// The same register for SQLite, with the same four-column primary key.
const char16_t *const CriaSqlite =
    u"CREATE TABLE qrx_TorresTirCodigo (TPDOC TEXT NOT NULL, NNUMDOC INTEGER NOT NULL,"
    u" SERIE INTEGER NOT NULL, ANO INTEGER NOT NULL, TorresTirNUM INTEGER,"
    u" CONSTRAINT PK_qrx_TorresTirCodigo PRIMARY KEY (TPDOC, NNUMDOC, SERIE, ANO))";

// Counts matching tables: on SQL Server a user table (type U) with that object id in dbo, on
// SQLite a table of that name compared without case. It is true only when a row came back and its
// count is above zero.
bool existeTabela(CDataAccess &bd)
{
    const bool sqlServer = bd.dialecto().motor() == Dialecto::Motor::SQLServer;
    Recordset rs;
    bd.GetRecordset(
        QString(),
        sqlServer
            ? Instrucao(
                QStringLiteral("SELECT COUNT(*) FROM sys.objects WHERE object_id ="
                               " OBJECT_ID(N'[dbo].[qrx_TorresTirCodigo]') AND type IN (N'U')"))
            : Instrucao(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"
                                       " AND name = ? COLLATE NOCASE"),
                        {RegistoProcessos::nomeTabela()}),
        rs);
    return rs.recordCount() > 0 && rs.linha(0).at(0).toLongLong() > 0;
}

// The engine finds each bound value by its place among the statement's values: a statement of
// a few tens of them costs less per value than one of hundreds.
constexpr int ValoresPorInstrucao = 50;

// Matches one document by its key; the placeholders follow the order in which valoresChave gives
// the values.
const QString CondicaoChave = QStringLiteral("TPDOC = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ?");

// Type, number, series, year: the order of CondicaoChave and of the INSERT column lists.
QVariantList valoresChave(const ChaveDocumento &d)
{
    return {d.tipo, d.numero, d.serie, d.ano};
}

} // namespace

// Checks first, so an existing table costs one query. If the CREATE fails but the table exists on
// a second check, the error is swallowed; any other failure is rethrown.
void RegistoProcessos::garanteTabela(CDataAccess &bd)
{
    if (existeTabela(bd))
        return;
    const bool sqlServer = bd.dialecto().motor() == Dialecto::Motor::SQLServer;
    try {
        bd.ExecQuery(QString(), QString::fromUtf16(sqlServer ? CriaSqlServer : CriaSqlite));
    } catch (const QrxError &) {
        // Another workstation may have created it in the meantime.
        if (!existeTabela(bd))
            throw;
    }
}

// Clears m_maximos first, so types reserved by an earlier call get no numbers now: seguinte()
// throws for them.
void RegistoProcessos::reserva(const QStringList &tipos)
{
    const Dialecto &d = m_bd.dialecto();
    m_maximos.clear();
    if (d.motor() == Dialecto::Motor::SQLite) {
        // A write first (one that changes nothing): SQLite hands the run the database's write
        // lock now, waiting while another run holds it, where a read first would make the
        // run's first write fail at once when another run holds the lock.
        m_bd.ExecQuery(QString(), u"UPDATE " % d.tabela(QStringLiteral("DOCGCCAB"))
                                      % u" SET PROCESSO = PROCESSO WHERE 1 = 0");
    }
    // Runs after the SQLite write lock is taken, so on that engine the existence check and the
    // creation happen under the lock.
    garanteTabela(m_bd);
    // Every type starts at 0. A type with no rows in the register (or only null numbers) gets 1 as
    // its first number.
    for (const QString &tipo : tipos)
        m_maximos.insert(tipo, 0);
    leMaximos();
}

// Sets every reserved type to the register's current maximum. It is used at reservation and again
// after a failed batch insert, when it drops any numbers taken in memory since.
void RegistoProcessos::leMaximos()
{
    if (m_maximos.isEmpty())
        return;
    const Dialecto &d = m_bd.dialecto();
    // Held to the end of the transaction on SQL Server: another run's reading of these types
    // waits (SQLite's write lock already keeps it out).
    const QString bloqueio = d.motor() == Dialecto::Motor::SQLServer
        ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)")
        : QString();
    // What the register holds now; numbers taken here and not registered are given up.
    QStringList marcas;
    QVariantList valores;
    // One placeholder and one bound value per reserved type. The value is reset to 0 so that a
    // type absent from the result falls back to 0.
    for (auto it = m_maximos.begin(); it != m_maximos.end(); ++it) {
        marcas.append(QStringLiteral("?"));
        valores.append(it.key());
        it.value() = 0;
    }
    Recordset rs;
    m_bd.GetRecordset(QString(),
                      Instrucao(u"SELECT TPDOC, MAX(TorresTirNUM) FROM " % d.tabela(nomeTabela())
                                    % bloqueio % u" WHERE TPDOC IN (" % marcas.join(u", ")
                                    % u") GROUP BY TPDOC",
                                valores),
                      rs);
    // Several rows can match one key when SQLite keeps types that differ only in case. For
    // example, rows fa→7 and FA→12 both match key FA, and qMax leaves 12. A null MAX is skipped.
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVector<QVariant> &l = rs.linha(i);
        const QString tipo = l.at(0).toString();
        // Types compare as the database compares them (without case on SQL Server).
        for (auto it = m_maximos.begin(); it != m_maximos.end(); ++it) {
            if (it.key().compare(tipo, Qt::CaseInsensitive) == 0 && !eNulo(l.at(1)))
                it.value() = qMax(it.value(), l.at(1).toLongLong());
        }
    }
}

// Only reads the cache: with a maximum of 41 it returns 42 and changes nothing. The lookup is
// exact in case, so a type must be asked for as it was reserved.
qint64 RegistoProcessos::seguinte(const QString &tipo) const
{
    const auto it = m_maximos.constFind(tipo);
    if (it == m_maximos.constEnd())
        throw QrxError(erros::ArgumentoInvalido, Origem,
                       u"O registo de processos não foi reservado para o tipo de documento " % tipo
                           % u".");
    return it.value() + 1;
}

// Stores the number as the new maximum, so consecutive calls for one type give 42, 43, 44.
qint64 RegistoProcessos::toma(const QString &tipo)
{
    const qint64 numero = seguinte(tipo);
    m_maximos[tipo] = numero;
    return numero;
}

// The returned list has one number per input entry, in input order, whether the entry went through
// a batch or through registaUm().
QList<qint64> RegistoProcessos::regista(const QList<Registo> &registos)
{
    const Dialecto &d = m_bd.dialecto();
    const QString tabela = d.tabela(nomeTabela());
    // Five bound values per row, so 50 / 5 = 10 documents per INSERT. For example, 25 documents
    // give groups of 10, 10 and 5.
    const int porInstrucao = ValoresPorInstrucao / 5;
    QList<qint64> numeros;
    QList<Registo> inseridos;
    bool conflito = false;
    for (qsizetype inicio = 0; inicio < registos.size(); inicio += porInstrucao) {
        const QList<Registo> grupo = registos.mid(inicio, porInstrucao);
        QStringList linhas;
        QVariantList valores;
        for (const Registo &r : grupo) {
            linhas.append(QStringLiteral("(?, ?, ?, ?, ?)"));
            valores << valoresChave(r.documento) << r.numero;
        }
        // After the first failure no further batch is tried; every later group goes straight to
        // registaUm().
        if (!conflito) {
            try {
                m_bd.ExecQuery(
                    QString(),
                    Instrucao(u"INSERT INTO " % tabela
                                  % u" (TPDOC, NNUMDOC, SERIE, ANO, TorresTirNUM) VALUES "
                                  % linhas.join(u", "),
                              valores));
            } catch (const QrxError &) {
                // Someone numbered meanwhile: the highest numbers are read again, and from here
                // on one document at a time, each keeping the number it has.
                conflito = true;
                // registaUm() reads the register before inserting, so any document of the failed
                // group that is already there keeps its number.
                leMaximos();
            }
        }
        // The group whose insert failed is itself redone here, one document at a time.
        if (conflito) {
            for (const Registo &r : grupo)
                numeros.append(registaUm(r.documento));
            continue;
        }
        // Only documents of successful batches go into inseridos, because registaUm() sets
        // PROCESSO itself.
        for (const Registo &r : grupo) {
            numeros.append(r.numero);
            inseridos.append(r);
            // Raises the cached maximum in case the caller's number did not come from toma(), so
            // later numbers of that type come after it.
            if (const auto it = m_maximos.find(r.documento.tipo); it != m_maximos.end())
                it.value() = qMax(it.value(), r.numero);
        }
    }
    // Runs once, after every batch, and only for the documents inserted in bulk.
    actualizaProcessos(inseridos);
    return numeros;
}

// ordem keeps the first-seen order of the groups, so the UPDATE statements run in the order the
// documents came.
void RegistoProcessos::actualizaProcessos(const QList<Registo> &registos)
{
    // PROCESSO from the register, the documents of one type, series and year together.
    const Dialecto &d = m_bd.dialecto();
    QHash<QString, QList<qint64>> porGrupo;
    QList<QString> ordem;
    for (const Registo &r : registos) {
        // The key joins type, series and year with the \x1f separator, for example FA␟1␟…; it is
        // split back into those three parts below.
        const QString grupo = r.documento.tipo % u'\x1f' % QString::number(r.documento.serie)
            % u'\x1f' % QString::number(r.documento.ano);
        if (!porGrupo.contains(grupo))
            ordem.append(grupo);
        porGrupo[grupo].append(r.documento.numero);
    }
    // Three bound values (type, series, year) are taken up by the group, leaving 47 numbers per
    // UPDATE. For example, 100 documents of one group give statements of 47, 47 and 6.
    const int porInstrucao = ValoresPorInstrucao - 3;
    for (const QString &grupo : std::as_const(ordem)) {
        const QStringList partes = grupo.split(u'\x1f');
        const QList<qint64> &numeros = porGrupo[grupo];
        for (qsizetype inicio = 0; inicio < numeros.size(); inicio += porInstrucao) {
            QVariantList valores{partes.at(0), partes.at(1).toInt(), partes.at(2).toInt()};
            QStringList marcas;
            for (const qint64 n : numeros.mid(inicio, porInstrucao)) {
                marcas.append(QStringLiteral("?"));
                valores.append(n);
            }
            // PROCESSO is filled by a subquery that reads each document's number back from the
            // register, converted to text of up to 25 characters by comoTexto.
            m_bd.ExecQuery(
                QString(),
                Instrucao(
                    u"UPDATE " % d.tabela(QStringLiteral("DOCGCCAB")) % u" SET PROCESSO = (SELECT "
                        % d.comoTexto(QStringLiteral("R.TorresTirNUM"), 25) % u" FROM "
                        % d.tabela(nomeTabela())
                        % u" R WHERE R.TPDOC = DOCGCCAB.TPDOC AND R.NNUMDOC = DOCGCCAB.NNUMDOC"
                          u" AND R.SERIE = DOCGCCAB.SERIE AND R.ANO = DOCGCCAB.ANO)"
                          u" WHERE TPDOC = ? AND SERIE = ? AND ANO = ? AND NNUMDOC IN ("
                        % marcas.join(u", ") % u")",
                    valores));
        }
    }
}

// Sets PROCESSO directly, because documents handled here never reach actualizaProcessos().
qint64 RegistoProcessos::registaUm(const ChaveDocumento &documento)
{
    const QString tabela = m_bd.dialecto().tabela(nomeTabela());
    // Empty result when the document has no row, or when its row holds a null number.
    const auto registado = [&]() -> std::optional<qint64> {
        Recordset rs;
        m_bd.GetRecordset(
            QString(),
            Instrucao(u"SELECT TorresTirNUM FROM " % tabela % u" WHERE " % CondicaoChave,
                      valoresChave(documento)),
            rs);
        if (rs.recordCount() == 0 || eNulo(rs.linha(0).at(0)))
            return std::nullopt;
        return rs.linha(0).at(0).toLongLong();
    };
    // The key is the document: numbered meanwhile, it keeps the number it got.
    if (const auto numero = registado())
        return *numero;
    // The number is taken before the insert. On a key clash where the document turns out to be
    // registered, that document's existing number is returned instead.
    const qint64 numero = toma(documento.tipo);
    try {
        m_bd.ExecQuery(QString(),
                       Instrucao(u"INSERT INTO " % tabela
                                     % u" (TPDOC, NNUMDOC, SERIE, ANO, TorresTirNUM)"
                                       u" VALUES (?, ?, ?, ?, ?)",
                                 valoresChave(documento) << numero));
    } catch (const QrxError &) {
        // If the insert failed and the document is still not in the register, the failure had
        // another cause and is rethrown.
        if (const auto outro = registado())
            return *outro;
        throw;
    }
    const QString cabecalho = m_bd.dialecto().tabela(QStringLiteral("DOCGCCAB"));
    // The number is bound as text, as actualizaProcessos() also writes it.
    m_bd.ExecQuery(QString(),
                   Instrucao(u"UPDATE " % cabecalho % u" SET PROCESSO = ? WHERE " % CondicaoChave,
                             QVariantList{QString::number(numero)} + valoresChave(documento)));
    return numero;
}

} // namespace qrx
