/*
 * Tests the pick list against a temporary SQLite customer table. It covers the model on its own,
 * the window's live filter, choosing a row by keyboard or mouse, bound query parameters and the
 * message shown when a query fails. A BaseClientes fixture, built once with the test object,
 * writes the table with plain Qt SQL and then opens the same file through CDataAccess. The tests
 * use that connection to fetch recordsets or hand it to a ListaPesquisa. Dialog tests queue a
 * zero-timer action before calling the blocking Mostra, so the action runs inside the modal loop,
 * inspects the active modal widget and closes it.
 */
#include <JanelaListaPesquisa.h>
#include <ListaPesquisa.h>
#include <ModeloListaPesquisa.h>

#include <CDataAccess.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <functional>

using namespace qrx;

namespace {

// A small customer table in a real SQLite file, filled with plain Qt SQL.
class BaseClientes {
public:
    // The table is written through a Qt connection held in an inner scope, so the QSqlDatabase
    // handle is destroyed before removeDatabase is called. Removing a connection that still has a
    // live handle only warns and leaves it in use. Only after that is the file reopened through
    // CDataAccess.
    BaseClientes()
    {
        m_ficheiro = m_pasta.filePath(QStringLiteral("erp.db"));
        // A random UUID as the connection name keeps it from clashing with any other registered Qt
        // connection.
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(m_ficheiro);
            if (!db.open())
                qFatal("cannot open the test database");
            QSqlQuery q(db);
            // Sorted by NOME the rows come as Braga Lisboeta (C003), Lisboa Peças (C001), Porto
            // Motores (C002) and Sem código (null code). Two names hold "Lisbo" for the filter
            // cases, and one row has a null code for the empty-choice cases.
            const char *instrucoes[] = {
                "CREATE TABLE CLIENTES (CODIGO TEXT, NOME TEXT, ZONA TEXT, SALDO REAL)",
                "INSERT INTO CLIENTES VALUES ('C001', 'Lisboa Peças', 'S', 10.5)",
                "INSERT INTO CLIENTES VALUES ('C002', 'Porto Motores', 'N', 0)",
                "INSERT INTO CLIENTES VALUES ('C003', 'Braga Lisboeta', 'N', NULL)",
                "INSERT INTO CLIENTES VALUES (NULL, 'Sem código', 'S', 1)",
            };
            for (const char *instrucao : instrucoes)
                if (!q.exec(QString::fromUtf8(instrucao)))
                    qFatal("%s", qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(nome);
        // The same file is reopened with a connection string that names SQLite as the data
        // provider and the fixture file as the data source.
        m_bd.OpenConnection(QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=")
                            + m_ficheiro + QStringLiteral(";Initial Catalog=erp"));
    }

    CDataAccess &bd() { return m_bd; }

    // Fetches a statement's rows through the fixture connection, for tests that need a Recordset
    // rather than a ListaPesquisa.
    Recordset le(const Instrucao &instrucao)
    {
        Recordset rs;
        m_bd.GetRecordset(QString(), instrucao, rs);
        return rs;
    }

private:
    // Declared first, so it is destroyed last, after m_bd has let go of the file inside the
    // directory.
    QTemporaryDir m_pasta;
    QString m_ficheiro;
    CDataAccess m_bd;
};

// Ordering by NOME fixes the row order at C003, C001, C002 and then the null code, which the
// expected lists below depend on.
const QString todos = QStringLiteral("SELECT CODIGO, NOME, ZONA FROM CLIENTES ORDER BY NOME");

// Runs the action on the pick list's window once it is shown.
void quandoAberta(const std::function<void(JanelaListaPesquisa *)> &accao)
{
    // A zero-interval timer only fires once an event loop runs, here the modal loop of the Mostra
    // call that follows. By then the window is the active modal widget. The action is captured by
    // value because the lambda outlives this call.
    QTimer::singleShot(0, [accao] {
        auto *janela = qobject_cast<JanelaListaPesquisa *>(QApplication::activeModalWidget());
        if (!janela)
            return; // the caller's QCOMPARE on the result then fails
        accao(janela);
    });
}

// Types the text key by key (QTest::keyClicks takes ASCII only).
void escreve(QWidget *destino, const QString &texto)
{
    // Each character becomes a press and a release carrying its text with Key_unknown, so letters
    // such as "ç" reach the line edit as typed text. Empty text sends nothing.
    for (const QChar c : texto) {
        QKeyEvent premida(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(destino, &premida);
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(destino, &solta);
    }
}

// Reads column 0 of every row the table view currently shows, so after filtering it lists the
// codes that are left. A null code comes back as an empty string.
QStringList codigosVisiveis(const JanelaListaPesquisa &janela)
{
    const QAbstractItemModel *modelo = janela.findChild<QTableView *>(QStringLiteral("tabela"))->model();
    QStringList codigos;
    for (int i = 0; i < modelo->rowCount(); ++i)
        codigos.append(modelo->index(i, 0).data().toString());
    return codigos;
}

} // namespace

class TstListaPesquisa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modelo();
    void filtro_data();
    void filtro();
    void escolha_data();
    void escolha();
    void parametrosVinculados();
    void consultaFalhada_data();
    void consultaFalhada();

private:
    // Built once with the test object and shared by every test function; no test writes to it.
    BaseClientes m_base;
};

// Runs the model alone under QAbstractItemModelTester. The model is empty until carrega, then has
// one row per record, with one column and one header per field. chave reads column 0 and gives an
// empty string for a null value or a row that doesn't exist. Cells aren't editable. A second
// carrega replaces the contents, here with one row whose REAL 10.5 reads back as "10.5".
void TstListaPesquisa::modelo()
{
    ModeloListaPesquisa modelo;
    QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(modelo.rowCount(), 0);
    modelo.carrega(m_base.le(todos));
    QCOMPARE(modelo.rowCount(), 4);
    QCOMPARE(modelo.columnCount(), 3);
    QCOMPARE(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
    QCOMPARE(modelo.headerData(2, Qt::Horizontal).toString(), QStringLiteral("ZONA"));
    QCOMPARE(modelo.index(0, 1).data().toString(), QStringLiteral("Braga Lisboeta"));
    QCOMPARE(modelo.chave(0), QStringLiteral("C003"));
    QCOMPARE(modelo.chave(3), QString());   // null code
    QCOMPARE(modelo.chave(4), QString());   // no such row
    QCOMPARE(modelo.flags(modelo.index(0, 0)) & Qt::ItemIsEditable, Qt::ItemFlags());

    modelo.carrega(m_base.le(QStringLiteral("SELECT NOME, SALDO FROM CLIENTES WHERE SALDO > 5")));
    QCOMPARE(modelo.rowCount(), 1);
    QCOMPARE(modelo.index(0, 1).data().toString(), QStringLiteral("10.5"));
}

// Empty text keeps all four rows in query order. "LISBO" matches both names holding "Lisbo", so
// case is ignored. "c002" matches the code column, and "zzz" leaves no row.
void TstListaPesquisa::filtro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("none") << QString()
                          << QStringList{QStringLiteral("C003"), QStringLiteral("C001"),
                                         QStringLiteral("C002"), QString()};
    QTest::newRow("any case") << QStringLiteral("LISBO")
                              << QStringList{QStringLiteral("C003"), QStringLiteral("C001")};
    QTest::newRow("first column") << QStringLiteral("c002") << QStringList{QStringLiteral("C002")};
    // Matches "Lisboa Peças" despite the capital P, with the ç typed through escreve.
    QTest::newRow("accented") << QStringLiteral("peças") << QStringList{QStringLiteral("C001")};
    QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList{};
}

void TstListaPesquisa::filtro()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    const Recordset linhas = m_base.le(todos);
    // The window is built straight from the recordset, without ListaPesquisa, and is never shown.
    // The tester watches the view's model, so every filter change is checked for consistent model
    // signals.
    JanelaListaPesquisa janela(QStringLiteral("Clientes"), linhas);
    QAbstractItemModelTester tester(janela.findChild<QTableView *>(QStringLiteral("tabela"))->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *linhaFiltro = janela.findChild<QLineEdit *>(QStringLiteral("filtro"));
    QVERIFY(linhaFiltro);
    escreve(linhaFiltro, texto);
    // Confirms that every character, ç included, reached the field before the rows are compared.
    QCOMPARE(linhaFiltro->text(), texto);
    QCOMPARE(codigosVisiveis(janela), codigos);
}

// accao is a space-separated list of steps, run in order after the filter is typed. With "lisbo",
// Enter takes C003, and Down then Enter takes C001. A double click on row 2 of the unfiltered list
// takes C002. Enter with no row left, then Escape if the window is still open, gives an empty
// result, as do Escape alone and a row whose code is null.
void TstListaPesquisa::escolha_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("accao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("enter takes the first row left") << QStringLiteral("lisbo") << "enter" << "C003";
    QTest::newRow("arrow then enter") << QStringLiteral("lisbo") << "down enter" << "C001";
    QTest::newRow("double click") << QString() << "double click 2" << "C002";
    QTest::newRow("enter with no row left") << QStringLiteral("zzz") << "enter escape" << "";
    QTest::newRow("escape") << QStringLiteral("porto") << "escape" << "";
    QTest::newRow("null first column") << QStringLiteral("sem") << "enter" << "";
}

// The queued action records that the window opened and what its title is, types the filter and
// plays the steps. It then notes whether the window is still visible and, if so, rejects it so
// that Mostra returns. The test requires that the window opened and was closed by the steps, and
// compares the code Mostra returns.
void TstListaPesquisa::escolha()
{
    QFETCH(QString, filtro);
    QFETCH(QString, accao);
    QFETCH(QString, esperado);

    QString titulo;
    bool aberta = false;
    bool ficouAberta = false;
    quandoAberta([&](JanelaListaPesquisa *janela) {
        aberta = true;
        titulo = janela->windowTitle();
        auto *linhaFiltro = janela->findChild<QLineEdit *>(QStringLiteral("filtro"));
        auto *tabela = janela->findChild<QTableView *>(QStringLiteral("tabela"));
        escreve(linhaFiltro, filtro);
        // "double click 2" splits into three words, but the loop breaks at "double", so "click"
        // and "2" are never tried against the other branches.
        for (const QString &passo : accao.split(u' ')) {
            if (passo == QLatin1String("enter"))
                QTest::keyClick(linhaFiltro, Qt::Key_Return);
            else if (passo == QLatin1String("down"))
                QTest::keyClick(linhaFiltro, Qt::Key_Down);
            else if (passo == QLatin1String("escape") && janela->isVisible())
                QTest::keyClick(linhaFiltro, Qt::Key_Escape);
            else if (passo == QLatin1String("double")) {
                // Row 2 of the unfiltered list is Porto Motores (C002), and column 1 is its name.
                // The single click comes before the double click, both at the cell's centre.
                const QRect celula = tabela->visualRect(tabela->model()->index(2, 1));
                QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, celula.center());
                QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, celula.center());
                break;
            }
        }
        // The steps must have closed the window; one still open would hang the test.
        ficouAberta = janela->isVisible();
        if (ficouAberta)
            janela->reject();
    });

    // Mostra blocks in the window's modal loop until the queued action or the steps close it, then
    // returns the chosen code.
    ListaPesquisa lista;
    lista.setLigacao(&m_base.bd());
    lista.setTitulo(QStringLiteral("Clientes"));
    lista.setQuery(todos);
    const QString escolhido = lista.Mostra(nullptr);
    QVERIFY(aberta);
    QVERIFY(!ficouAberta);
    QCOMPARE(titulo, QStringLiteral("Clientes"));
    QCOMPARE(escolhido, esperado);
}

// Two placeholders are bound, "N" and a quoted string. Only the ZONA = 'N' rows (C002, C003) are
// listed, which shows that the second value was compared as a plain name rather than making the
// condition true for all four rows. The window is rejected, so Mostra returns an empty string.
void TstListaPesquisa::parametrosVinculados()
{
    QStringList vistos;
    quandoAberta([&](JanelaListaPesquisa *janela) {
        vistos = codigosVisiveis(*janela);
        janela->reject();
    });
    ListaPesquisa lista;
    lista.setLigacao(&m_base.bd());
    // A value that would break a pasted statement is bound, not pasted.
    lista.setQuery(Instrucao(QStringLiteral("SELECT CODIGO, NOME FROM CLIENTES WHERE ZONA = ? OR NOME = ? "
                                            "ORDER BY CODIGO"),
                             {QStringLiteral("N"), QStringLiteral("x' OR '1'='1")}));
    QCOMPARE(lista.Mostra(nullptr), QString());
    QCOMPARE(vistos, (QStringList{QStringLiteral("C002"), QStringLiteral("C003")}));
}

// Two ways for the query to fail: a table that doesn't exist, or no connection set at all.
void TstListaPesquisa::consultaFalhada_data()
{
    QTest::addColumn<bool>("comLigacao");
    QTest::addColumn<QString>("instrucao");
    QTest::newRow("missing table") << true << QStringLiteral("SELECT CODIGO FROM NAO_EXISTE");
    QTest::newRow("no connection") << false << todos;
}

// The queued action accepts a message box, recording its text and title, or rejects any other
// dialog and records that the list opened. Mostra must then return an empty string without having
// shown the list. The message must start with "Erro ", end with a parenthesised part, and have the
// title "EDI".
void TstListaPesquisa::consultaFalhada()
{
    QFETCH(bool, comLigacao);
    QFETCH(QString, instrucao);
    QString texto;
    QString tituloCaixa;
    bool listaAberta = false;
    QTimer::singleShot(0, [&] {
        QWidget *activa = QApplication::activeModalWidget();
        // QMessageBox derives from QDialog, so it is tested first; in the other order the error
        // box would be counted as the list window.
        if (auto *caixa = qobject_cast<QMessageBox *>(activa)) {
            texto = caixa->text();
            tituloCaixa = caixa->windowTitle();
            caixa->accept();
        } else if (auto *janela = qobject_cast<QDialog *>(activa)) {
            listaAberta = true;
            janela->reject();
        }
    });
    ListaPesquisa lista;
    if (comLigacao)
        lista.setLigacao(&m_base.bd());
    lista.setQuery(instrucao);
    QCOMPARE(lista.Mostra(nullptr), QString());
    QVERIFY(!listaAberta);
    QVERIFY2(texto.startsWith(QStringLiteral("Erro ")), qPrintable(texto));
    QVERIFY(texto.contains(u'(') && texto.endsWith(u')'));
    QCOMPARE(tituloCaixa, QStringLiteral("EDI"));
}

QTEST_MAIN(TstListaPesquisa)
#include "tst_listapesquisa.moc"
