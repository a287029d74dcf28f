/*
 * Tests how CDataAccess reads behave when the database fails, either by timing out against another
 * connection's exclusive lock or by losing the connection. Each test opens a BaseTeste database
 * and attaches an InteraccaoGravada, which records every message box shown and answers from a
 * fixed list (respostas) or a callback (responder). It then provokes the failure and checks how
 * many questions were asked, the exact box text, and whether the read returned rows or raised a
 * QrxError. Retry repeats the read and Cancel raises the error. Writes, statement errors, reads
 * inside a transaction and reads with no interaction attached raise the error without asking.
 */
#include "BaseTeste.h"
#include "CDataAccess.h"
#include "FalhaBD.h"
#include "InteraccaoGravada.h"
#include "QrxError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QTest>

#include <functional>

using namespace qrx;
using qrx::testes::BaseTeste;
using qrx::testes::InteraccaoGravada;

namespace {

// Runs f and returns the QrxError it throws; any other exception type passes through. If f returns
// normally, an error numbered 0 with a "no error was raised" description comes back, so the
// comparisons after it fail with a readable difference instead of ending the test.
QrxError erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const QrxError &e) {
        return e;
    }
    return QrxError(0, QStringLiteral("(nenhum)"), QStringLiteral("no error was raised"));
}

// The driver's text names the database it is about.
QString bloqueada(const BaseTeste &base)
{
    // base.ficheiro() supplies the path of the test database, so the expected text changes with
    // each BaseTeste.
    return QStringLiteral("database is locked (base de dados \"%1\")").arg(base.ficheiro());
}

// Builds the exact text the message box is expected to show: labelled origin, description and
// number lines separated by CR LF and ending in a blank line. The labels are padded with spaces so
// the three values line up.
QString caixa(const QString &origem, const QString &descricao, const QString &numero)
{
    return QStringLiteral("Origem:      ") + origem + QStringLiteral("\r\nDescrição:   ") + descricao
        + QStringLiteral("\r\nNúmero:      ") + numero + QStringLiteral("\r\n\r\n");
}

// Expected description of the error raised when the shared connection has been closed underneath
// CDataAccess.
const QString fechada = QStringLiteral("A ligação à base de dados está fechada.");

} // namespace

class TstRepeticao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tempoEsgotadoRepete_data();
    void tempoEsgotadoRepete();
    void tempoEsgotadoCancelado();
    void semInteraccaoECancelar();
    void ligacaoPerdidaRepeteEReliga_data();
    void ligacaoPerdidaRepeteEReliga();
    void ligacaoPerdidaCancelada();
    void servidorVoltaDepoisDeRepetir();
    void ligacaoPerdidaEmTransaccaoNaoRepete();
    void ligacaoSeparadaRepeteNaPropria();
    void outrasFalhasNaoPerguntam();

private:
    // Reads either into a disconnected recordset with GetRecordset, where the empty connection
    // text selects the shared connection, or into a connected one with GetConnectedRecordset. This
    // lets the data-driven tests cover both paths with one body.
    void le(CDataAccess &bd, bool ligado, Recordset &rs, const QString &consulta = QStringLiteral("SELECT NOME FROM EMPRESA"));
};

void TstRepeticao::le(CDataAccess &bd, bool ligado, Recordset &rs, const QString &consulta)
{
    if (ligado)
        bd.GetConnectedRecordset(consulta, rs);
    else
        bd.GetRecordset(QString(), consulta, rs);
}

// One row per read method, matching the ligado flag that le takes.
void TstRepeticao::tempoEsgotadoRepete_data()
{
    QTest::addColumn<bool>("ligado");
    QTest::newRow("GetRecordset") << false;
    QTest::newRow("GetConnectedRecordset") << true;
}

// Another connection holds the file exclusively; the read runs out of time, the person is
// asked, and the lock is released before the second Retry.
void TstRepeticao::tempoEsgotadoRepete()
{
    QFETCH(bool, ligado);
    BaseTeste base;
    CDataAccess bloqueador;
    bloqueador.OpenConnection(base.textoLigacao());
    // The exclusive transaction on a second connection keeps the file locked until COMMIT, so
    // every read by bd waits and times out.
    bloqueador.ExecQuery(QString(), "BEGIN EXCLUSIVE");

    CDataAccess bd;
    // The extra Command Timeout=1 makes each attempt give up after about one second instead of
    // waiting for the lock.
    bd.OpenConnection(base.textoLigacao(QStringLiteral(";Command Timeout=1")));
    InteraccaoGravada pessoa;
    // mensagens already holds the current message when responder runs, so a size of 2 means the
    // second question. The first Retry therefore times out again, and the read after the second
    // Retry finds the lock gone.
    pessoa.responder = [&](const InteraccaoGravada::Mensagem &) {
        if (pessoa.mensagens.size() == 2)
            bloqueador.ExecQuery(QString(), "COMMIT");
        return Interaccao::Repetir;
    };
    bd.setInteraccao(&pessoa);

    QElapsedTimer relogio;
    relogio.start();
    Recordset rs;
    le(bd, ligado, rs);
    // Two timed-out attempts of about one second each come before the third succeeds, hence at
    // least 1800 ms.
    QVERIFY(relogio.elapsed() >= 1800);
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value(0).toString(), QStringLiteral("Empresa de Teste, Lda"));
    // The recordset keeps the kind the chosen method gives, even after retries.
    QCOMPARE(rs.isConnected(), ligado);

    QCOMPARE(pessoa.mensagens.size(), 2);
    const InteraccaoGravada::Mensagem &m = pessoa.mensagens.first();
    // Only the first message is compared in full. The box shows the driver origin, the lock
    // description and the number as written here.
    QCOMPARE(m.texto, caixa(QStringLiteral("SQLite"), bloqueada(base), QStringLiteral("3633")));
    QCOMPARE(m.titulo, QStringLiteral("Problemas no acesso á Base de Dados"));
    QCOMPARE(m.icone, Interaccao::Icone::Aviso);
    QCOMPARE(m.botoes, Interaccao::Botoes::RepetirCancelar);
}

void TstRepeticao::tempoEsgotadoCancelado()
{
    BaseTeste base;
    CDataAccess bloqueador;
    bloqueador.OpenConnection(base.textoLigacao());
    bloqueador.ExecQuery(QString(), "BEGIN EXCLUSIVE");
    CDataAccess bd;
    bd.OpenConnection(base.textoLigacao(QStringLiteral(";Command Timeout=1")));
    InteraccaoGravada pessoa;
    // respostas is consumed in order; a single Cancel ends the read at the first question.
    pessoa.respostas = {Interaccao::Cancelar};
    bd.setInteraccao(&pessoa);

    Recordset rs;
    const QrxError e = erroDe([&] { bd.GetRecordset(QString(), "SELECT NOME FROM EMPRESA", rs); });
    QCOMPARE(e.numero(), numerosBD::TempoEsgotado);
    QCOMPARE(e.origem(), QStringLiteral("DataAccessAPI"));
    QCOMPARE(e.descricao(), bloqueada(base));
    QCOMPARE(pessoa.mensagens.size(), 1);
    // A cancelled read leaves the recordset closed.
    QVERIFY(!rs.isOpen());
    // Ends the exclusive transaction before the connections go out of scope.
    bloqueador.ExecQuery(QString(), "COMMIT");
}

void TstRepeticao::semInteraccaoECancelar()
{
    BaseTeste base;
    CDataAccess bd;
    bd.OpenConnection(base.textoLigacao());
    // Closing the shared QSqlDatabase under CDataAccess makes the next read meet a lost
    // connection. With no interaction attached, the error is raised without any question.
    bd.GetConnection().close();
    Recordset rs;
    const QrxError e = erroDe([&] { bd.GetRecordset(QString(), "SELECT NOME FROM EMPRESA", rs); });
    QCOMPARE(e.numero(), numerosBD::LigacaoPerdida);
    QCOMPARE(e.origem(), QStringLiteral("DataAccessAPI"));
    QCOMPARE(e.descricao(), fechada);
}

void TstRepeticao::ligacaoPerdidaRepeteEReliga_data()
{
    QTest::addColumn<bool>("ligado");
    QTest::newRow("GetRecordset") << false;
    QTest::newRow("GetConnectedRecordset") << true;
}

// The shared connection is really closed underneath; Retry opens it again with the text it
// was opened with.
void TstRepeticao::ligacaoPerdidaRepeteEReliga()
{
    QFETCH(bool, ligado);
    BaseTeste base;
    CDataAccess bd;
    bd.OpenConnection(base.textoLigacao());
    InteraccaoGravada pessoa;
    pessoa.respostas = {Interaccao::Repetir};
    bd.setInteraccao(&pessoa);
    // The close comes after setInteraccao, so the failure is met with the recorded person in
    // place.
    bd.GetConnection().close();

    Recordset rs;
    le(bd, ligado, rs);
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(pessoa.mensagens.size(), 1);
    // The box for a closed connection carries the fechada description and the number shown here.
    QCOMPARE(pessoa.mensagens.first().texto, caixa(QStringLiteral("SQLite"), fechada, QStringLiteral("-245755")));
    QVERIFY(bd.GetConnection().isOpen());
    // The reopened connection still reports the same database, so it was opened from the same
    // connection text.
    QCOMPARE(bd.BaseDados(), QStringLiteral("erp"));
    if (ligado) {
        // The connected recordset writes through the new connection.
        QVERIFY(rs.isConnected());
        // Writing through the connected recordset after the retry shows it holds the reopened
        // connection and not the closed one.
        rs.setValue(0, QStringLiteral("Depois da falha"));
        rs.update();
        QCOMPARE(base.linhas(QStringLiteral("SELECT NOME FROM EMPRESA")), QStringList{QStringLiteral("Depois da falha")});
    }
}

void TstRepeticao::ligacaoPerdidaCancelada()
{
    BaseTeste base;
    CDataAccess bd;
    bd.OpenConnection(base.textoLigacao());
    InteraccaoGravada pessoa;
    pessoa.respostas = {Interaccao::Cancelar};
    bd.setInteraccao(&pessoa);
    bd.GetConnection().close();
    Recordset rs;
    const QrxError e = erroDe([&] { bd.GetConnectedRecordset("SELECT NOME FROM EMPRESA", rs); });
    QCOMPARE(e.numero(), numerosBD::LigacaoPerdida);
    QCOMPARE(e.origem(), QStringLiteral("DataAccessAPI"));
    QCOMPARE(e.descricao(), fechada);
    QCOMPARE(pessoa.mensagens.size(), 1);
}

// The file is away (a share that went down): the first Retry fails again and asks again; by
// the second the file is back and the read returns its rows.
void TstRepeticao::servidorVoltaDepoisDeRepetir()
{
    BaseTeste base;
    CDataAccess bd;
    bd.OpenConnection(base.textoLigacao());
    // Moving the database file to this path makes every attempt to open it fail until it is moved
    // back.
    const QString fora = base.ficheiro() + QStringLiteral(".fora");
    InteraccaoGravada pessoa;
    // The file is moved back only on the second question. The first Retry therefore fails again
    // and the second succeeds.
    pessoa.responder = [&](const InteraccaoGravada::Mensagem &) {
        if (pessoa.mensagens.size() == 2)
            QFile::rename(fora, base.ficheiro());
        return Interaccao::Repetir;
    };
    bd.setInteraccao(&pessoa);
    bd.GetConnection().close();
    // The rename comes after the close, so reopening finds no file at the original path.
    QVERIFY(QFile::rename(base.ficheiro(), fora));

    Recordset rs;
    bd.GetRecordset(QString(), "SELECT NOME FROM EMPRESA", rs);
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(pessoa.mensagens.size(), 2);
    // The second failure is an open failure, and its text names the missing file and carries the
    // same number as a lost connection.
    QVERIFY2(pessoa.mensagens.at(1).texto.contains(base.ficheiro()), qPrintable(pessoa.mensagens.at(1).texto));
    QVERIFY(pessoa.mensagens.at(1).texto.contains(QLatin1String("-245755")));
    // The reopened connection also accepts writes after the retries.
    QVERIFY(bd.ExecQuery(QString(), "UPDATE EMPRESA SET NOME = 'ok'"));
}

// The work of the transaction went with the connection; reading on silently would go on
// outside it, so the error is raised at once.
void TstRepeticao::ligacaoPerdidaEmTransaccaoNaoRepete()
{
    BaseTeste base;
    CDataAccess bd;
    bd.OpenConnection(base.textoLigacao());
    InteraccaoGravada pessoa;
    pessoa.respostas = {Interaccao::Repetir};
    bd.setInteraccao(&pessoa);
    // The open transaction is what stops the retry. The DELETE inside it is lost with the
    // connection, and the count of 1 below shows it never reached the file.
    bd.BeginTrans();
    bd.ExecQuery(QString(), "DELETE FROM EMPRESA");
    bd.GetConnection().close();
    Recordset rs;
    const QrxError e = erroDe([&] { bd.GetRecordset(QString(), "SELECT NOME FROM EMPRESA", rs); });
    QCOMPARE(e.numero(), numerosBD::LigacaoPerdida);
    QVERIFY(pessoa.mensagens.isEmpty());
    QCOMPARE(base.linhas(QStringLiteral("SELECT COUNT(*) FROM EMPRESA")), QStringList{QStringLiteral("1")});
}

// A read on a connection of its own retries on that connection, not on the shared one.
void TstRepeticao::ligacaoSeparadaRepeteNaPropria()
{
    // outra plays the shared connection and has its name changed, so the expected name can only
    // come from base, read through its own connection text.
    BaseTeste base, outra;
    outra.executa({QStringLiteral("UPDATE EMPRESA SET NOME = 'Partilhada'")});
    const QString fora = base.ficheiro() + QStringLiteral(".fora");
    // base's file is moved away, so the separate connection to it fails first.
    QVERIFY(QFile::rename(base.ficheiro(), fora));
    CDataAccess bd;
    bd.OpenConnection(outra.textoLigacao());
    InteraccaoGravada pessoa;
    pessoa.responder = [&](const InteraccaoGravada::Mensagem &) {
        // Restoring base's file on the first question lets the retry on the separate connection
        // succeed.
        QFile::rename(fora, base.ficheiro());
        return Interaccao::Repetir;
    };
    bd.setInteraccao(&pessoa);
    // Connection names before the read. Equal names afterwards show that the separate connection,
    // including any reopened during the retry, was removed again.
    const QStringList antes = QSqlDatabase::connectionNames();
    Recordset rs;
    // A non-empty connection text makes GetRecordset read through a connection of its own.
    bd.GetRecordset(base.textoLigacao(), "SELECT NOME FROM EMPRESA", rs);
    QCOMPARE(pessoa.mensagens.size(), 1);
    QCOMPARE(rs.value(0).toString(), QStringLiteral("Empresa de Teste, Lda"));
    QCOMPARE(QSqlDatabase::connectionNames(), antes);
}

void TstRepeticao::outrasFalhasNaoPerguntam()
{
    BaseTeste base;
    CDataAccess bd;
    bd.OpenConnection(base.textoLigacao());
    InteraccaoGravada pessoa;
    bd.setInteraccao(&pessoa);
    Recordset rs;
    // A query on a missing table fails with ErroNaInstrucao, and no question is asked.
    const QrxError e = erroDe([&] { bd.GetRecordset(QString(), "SELECT * FROM NAO_EXISTE", rs); });
    QCOMPARE(e.numero(), numerosBD::ErroNaInstrucao);
    QVERIFY(pessoa.mensagens.isEmpty());
    // Writes are not retried either: the lost connection is raised at once.
    bd.GetConnection().close();
    // ExecQuery on the closed connection raises LigacaoPerdida without asking, unlike a read.
    const QrxError escrita = erroDe([&] { bd.ExecQuery(QString(), "DELETE FROM EMPRESA"); });
    QCOMPARE(escrita.numero(), numerosBD::LigacaoPerdida);
    QVERIFY(pessoa.mensagens.isEmpty());
}

// Runs the tests without a GUI application; the moc include supplies the Q_OBJECT code for this
// file.
QTEST_GUILESS_MAIN(TstRepeticao)
#include "tst_repeticao.moc"
