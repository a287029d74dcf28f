/*
 * Wraps one Qt SQL connection opened from a connection string, and turns driver failures into a
 * FalhaDriver with a classified type, an origin and the database concerned. The constructor checks
 * that the driver is installed and, for SQLite, that the file exists. It then registers a uniquely
 * named QSqlDatabase in m_registo and, for QSQLITE, probes the file. Statements, transactions and
 * uncached primary-key lookups check that the connection is open and call conta before using the
 * driver. Bound values pass through the connection's dialect, and primary keys are cached by table
 * name, ignoring case.
 */
#include "LigacaoAberta.h"

#include "DiagnosticoOdbc.h"
#include "NomesSql.h"
#include "QrxError.h"
#include "TextoLigacao.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>

namespace qrx::interno {

namespace {

const QString origemErros = QStringLiteral("DataAccessAPI");

} // namespace

void levanta(qint32 numero, const QString &descricao)
{
    throw QrxError(numero, origemErros, descricao);
}

// The failure's number and description carry over into QrxError; its type and driver origin are
// replaced by this module's origin.
void levanta(const FalhaDriver &falha)
{
    throw QrxError(falha.erro.numero, origemErros, falha.erro.descricao);
}

} // namespace qrx::interno

namespace qrx {

using interno::estadosSqlDaInstrucao;
using interno::estadosSqlDaLigacao;
using interno::defineTempoLimite;
using interno::semAspas;

LigacaoAberta::Registo::~Registo()
{
    // A Registo with no name owns no connection. Once the name is set, a later throw in the
    // constructor still closes and removes the connection here, because m_registo is already
    // built.
    if (nome.isEmpty())
        return;
    db.close();
    // The handle is dropped before removeDatabase, since Qt warns and keeps the connection while
    // any QSqlDatabase copy still refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome);
}

LigacaoAberta::LigacaoAberta(const QString &textoLigacao, qint64 &contador)
    : m_contador(contador), m_texto(textoLigacao),
      m_parametros(ParametrosLigacao::de(textoLigacao)),
      m_dialecto(&Dialecto::de(m_parametros.motor))
{
    // Checked first, so a missing plugin reports ComponenteEmFalta instead of a vague open
    // failure.
    if (!QSqlDatabase::isDriverAvailable(m_parametros.controladorQt)) {
        throw FalhaDriver{TipoFalha::Outra,
                          {origem(),
                           QStringLiteral("O controlador %1 do Qt SQL não está instalado.")
                               .arg(m_parametros.controladorQt),
                           numerosBD::ComponenteEmFalta}};
    }
    if (m_parametros.motor == Dialecto::Motor::SQLite) {
        // Opening a missing file would create an empty database in its place.
        if (m_parametros.ficheiro.isEmpty() || !QFileInfo(m_parametros.ficheiro).isFile()) {
            throw FalhaDriver{TipoFalha::LigacaoPerdida,
                              {origem(),
                               QStringLiteral("A base de dados não existe: \"%1\".")
                                   .arg(m_parametros.ficheiro),
                               numerosBD::LigacaoPerdida}};
        }
    }
    // A fresh UUID keeps this registration apart from every other one in Qt's process-wide
    // connection list.
    m_registo.nome = QStringLiteral("qrxDataAccess-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_registo.db = QSqlDatabase::addDatabase(m_parametros.controladorQt, m_registo.nome);
    m_registo.db.setDatabaseName(m_parametros.nomeBase);
    m_registo.db.setConnectOptions(m_parametros.opcoes);
    if (!m_registo.db.open())
        throw falhaDe(m_registo.db.lastError(), {});
    if (m_parametros.controladorQt == QLatin1String("QSQLITE"))
        provaFicheiro();
}

void LigacaoAberta::provaFicheiro()
{
    // SQLite reads the file only at its first statement: a file that is no database is a
    // failure to connect, not of whatever query comes first. A file another program holds
    // locked is left to that query, which waits and asks the person; here it is not waited for.
    QSqlQuery prova(m_registo.db);
    // With a busy timeout of 0 the probe never waits on a lock.
    prova.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const bool lido = prova.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    const FalhaDriver falha = lido ? FalhaDriver{} : falhaDaInstrucao(prova);
    prova.finish();
    // The configured wait is restored whether or not the read worked, so later statements wait as
    // set.
    prova.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_parametros.esperaOcupado));
    // A failure classified as TempoEsgotado is not thrown; any other failure is thrown.
    if (!lido && falha.tipo != TipoFalha::TempoEsgotado)
        throw falha;
}

LigacaoAberta::~LigacaoAberta() = default;

QString LigacaoAberta::origem() const
{
    if (m_parametros.controladorQt == QLatin1String("QODBC"))
        return QStringLiteral("ODBC ") + m_parametros.controladorOdbc;
    return m_dialecto->nome();
}

void LigacaoAberta::verificaAberta() const
{
    if (!m_registo.db.isOpen()) {
        throw FalhaDriver{TipoFalha::LigacaoPerdida,
                          {origem(), QStringLiteral("A ligação à base de dados está fechada."),
                           numerosBD::LigacaoPerdida}};
    }
}

FalhaDriver LigacaoAberta::falhaDe(const QSqlError &erro, const QStringList &estadosSql) const
{
    FalhaDriver f;
    // The type comes from the Qt error type, the engine, the native code and any ODBC SQL states.
    // The number then follows from that type, not from the driver's own code.
    f.tipo = classificaFalha(erro.type(), m_parametros.motor, erro.nativeErrorCode(), estadosSql);
    f.erro.origem = origem();
    f.erro.descricao = erro.databaseText().trimmed();
    if (f.erro.descricao.isEmpty())
        f.erro.descricao = erro.driverText().trimmed();
    // Falls back from the database text to the driver text to a generic message, so the
    // description is never empty.
    if (f.erro.descricao.isEmpty())
        f.erro.descricao = QStringLiteral("Falha desconhecida do controlador %1.").arg(origem());
    // The driver's words seldom say which database: a person with several needs to know.
    f.erro.descricao += QStringLiteral(" (%1)").arg(onde());
    f.erro.numero = numeroDaFalha(f.tipo);
    return f;
}

QString LigacaoAberta::onde() const
{
    if (m_parametros.motor == Dialecto::Motor::SQLite)
        return QStringLiteral("base de dados \"%1\"")
            .arg(QDir::toNativeSeparators(m_parametros.ficheiro));
    // On SQL Server, the server and database names are read back from the original connection
    // string.
    const TextoLigacao texto(m_texto);
    return QStringLiteral("servidor %1, base de dados %2")
        .arg(texto.valor(QStringLiteral("Data Source")),
             texto.valor(QStringLiteral("Initial Catalog")));
}

FalhaDriver LigacaoAberta::falhaDaInstrucao(const QSqlQuery &q) const
{
    QStringList estados;
    // SQL states are gathered only over ODBC: the statement's first, when it has a result object,
    // then the connection's.
    if (m_parametros.controladorQt == QLatin1String("QODBC")) {
        if (q.result())
            estados = estadosSqlDaInstrucao(q.result()->handle());
        estados += estadosSqlDaLigacao(m_registo.db.driver()->handle());
    }
    return falhaDe(q.lastError(), estados);
}

FalhaDriver LigacaoAberta::falhaDaLigacao() const
{
    QStringList estados;
    if (m_parametros.controladorQt == QLatin1String("QODBC"))
        estados = estadosSqlDaLigacao(m_registo.db.driver()->handle());
    return falhaDe(m_registo.db.lastError(), estados);
}

QSqlQuery LigacaoAberta::executa(const Instrucao &instrucao)
{
    verificaAberta();
    QSqlQuery q(m_registo.db);
    // Forward-only lets the driver hand over rows without keeping them for moving backwards.
    q.setForwardOnly(true);
    conta();
    if (!q.prepare(instrucao.texto))
        throw falhaDaInstrucao(q);
    // The timeout is set on the prepared statement handle, so this step must come after prepare
    // and before exec.
    if (m_parametros.controladorQt == QLatin1String("QODBC"))
        defineTempoLimite(q.result()->handle(), m_parametros.tempoLimite);
    // Values bind by position in the order of instrucao, each converted by valorParaBase. On
    // SQLite, a QDate becomes "yyyy-MM-dd 00:00:00" text.
    for (const QVariant &valor : instrucao.parametros)
        q.addBindValue(m_dialecto->valorParaBase(valor));
    if (!q.exec())
        throw falhaDaInstrucao(q);
    return q;
}

void LigacaoAberta::iniciaTransaccao()
{
    verificaAberta();
    conta();
    if (!m_registo.db.transaction())
        throw falhaDaLigacao();
    // Set only after success, so a failed begin leaves the flag as it was.
    m_emTransaccao = true;
}

void LigacaoAberta::confirmaTransaccao()
{
    verificaAberta();
    conta();
    if (!m_registo.db.commit())
        throw falhaDaLigacao();
    m_emTransaccao = false;
}

void LigacaoAberta::desfazTransaccao()
{
    verificaAberta();
    conta();
    const bool feito = m_registo.db.rollback();
    // Cleared before the result is checked, so the flag is false even when the rollback fails.
    m_emTransaccao = false;
    if (!feito)
        throw falhaDaLigacao();
}

QStringList LigacaoAberta::chavePrimaria(const QString &tabela)
{
    const QString nome = semAspas(tabela);
    // Table names that differ only in case share one cache entry.
    const QString chave = nome.toCaseFolded();
    auto encontrada = m_chaves.constFind(chave);
    // A cached list, empty or not, is returned without checking the connection or calling conta.
    if (encontrada != m_chaves.constEnd())
        return *encontrada;
    verificaAberta();
    conta();
    // A table with no primary key gives an empty index, which is cached as an empty list.
    const QSqlIndex indice = m_registo.db.primaryIndex(nome);
    QStringList colunas;
    for (int i = 0; i < indice.count(); ++i)
        colunas.append(indice.fieldName(i));
    m_chaves.insert(chave, colunas);
    return colunas;
}

} // namespace qrx
