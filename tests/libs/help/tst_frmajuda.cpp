// The help window on real files: loading, saving with and without the password, saving
// with no file loaded, the toolbar's formatting buttons, placement and minimum size.
#include "DescricaoDocumento.h"

#include <qrxCoreAjuda/cl_Ajuda.h>
#include <qrxCoreAjuda/frmAjuda.h>
#include <qrxCoreAjuda/frmLogin.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

using namespace qrx;

namespace {

// Sample help file: a centred bold Arial heading, then a left-aligned plain line. \fs24 is in
// half-points, which is why the heading reads back as 12 points in gravar.
const QByteArray Amostra("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
                         "\\pard\\qc\\b\\f0\\fs24 T\\'edtulo\\b0\\par\\pard Linha de ajuda}");

// A file that cannot be opened yields empty bytes, so it never compares equal to Amostra.
QByteArray leFicheiro(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY records a failed open and returns from this helper only. The file is closed and flushed
// when f goes out of scope, before anything reads it.
void escreveFicheiro(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// The password check through the real dialog, answered with `escrita`.
frmAjuda::PedidoPassword respondeCom(const QString &escrita, int *pedidos)
{
    // Counts each request, then drives a real frmLogin parented to the window: it sets the
    // expected password, types escrita and clicks OK. On refusal it clicks Cancel so the dialog
    // ends rejected. Messages are silenced, so no message box blocks the test. The counter pointer
    // must outlive the calls.
    return [escrita, pedidos](const QString &esperada, QWidget *pai) {
        ++*pedidos;
        frmLogin login(pai);
        login.setAviso([](const QString &, const QString &) {});
        login.setPassword(esperada);
        login.txtPassword()->setText(escrita);
        login.cmdOK()->click();
        if (!login.LoginSucceeded())
            login.cmdCancel()->click();
        return login.LoginSucceeded();
    };
}

// Moving to fim with KeepAnchor selects everything from inicio to fim.
void seleciona(QTextEdit *texto, int inicio, int fim)
{
    QTextCursor cursor = texto->textCursor();
    cursor.setPosition(inicio);
    cursor.setPosition(fim, QTextCursor::KeepAnchor);
    texto->setTextCursor(cursor);
}

} // namespace

class TesteFrmAjuda : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void barraDeFerramentas();
    void abreFicheiro();
    void ficheiroInexistente();
    void gravar_data();
    void gravar();
    void gravarPedePasswordNaJanela();
    void gravarSemFicheiroPerguntaOnde_data();
    void gravarSemFicheiroPerguntaOnde();
    void gravarFalhadoAvisa();
    void alternaAtributos_data();
    void alternaAtributos();
    void alinhamento_data();
    void alinhamento();
    void fonteECor();
    void tamanhoMinimo_data();
    void tamanhoMinimo();
    void colocadaNoCantoSuperiorDireito();
    void mostraAjuda();

private:
    // Held by pointer so that init can replace it with a fresh folder for each test; the old
    // folder is removed when the replaced object is destroyed.
    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_ficheiro;
};

// Runs before each test. A new folder and a fresh copy of Amostra mean no test sees another test's
// saved changes.
void TesteFrmAjuda::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
    m_ficheiro = m_pasta->filePath(QStringLiteral("ajuda.rtf"));
    escreveFicheiro(m_ficheiro, Amostra);
}

void TesteFrmAjuda::barraDeFerramentas()
{
    frmAjuda janela;
    QCOMPARE(janela.windowTitle(), QStringLiteral("qrx_Ajuda"));
    const auto *barra = janela.findChild<QToolBar *>();
    QVERIFY(barra);
    QStringList chaves;
    QStringList imagens;
    for (const QAction *accao : barra->actions()) {
        chaves.append(accao->objectName());
        imagens.append(accao->data().toString());
    }
    // Actions are checked by object name and in toolbar order. Their data holds the picture key
    // checked next.
    QCOMPARE(chaves, (QStringList{QStringLiteral("Gravar"), QStringLiteral("Bold"), QStringLiteral("Italico"),
                                  QStringLiteral("UnderLine"), QStringLiteral("Left"), QStringLiteral("Centro"),
                                  QStringLiteral("Right"), QStringLiteral("Fonte"), QStringLiteral("Cores")}));
    QCOMPARE(imagens, (QStringList{QStringLiteral("save"), QStringLiteral("bold"), QStringLiteral("italico"),
                                   QStringLiteral("underline"), QStringLiteral("left"), QStringLiteral("centro"),
                                   QStringLiteral("right"), QStringLiteral("fontes"), QStringLiteral("cores")}));
    // The text box is the main window's central widget.
    QCOMPARE(janela.centralWidget(), janela.Texto());
}

// Loading gives two blocks, centred then left, and stores the path and shows it in the file panel.
// Bold, italic and underline live in the document, not in the text box's own font.
void TesteFrmAjuda::abreFicheiro()
{
    frmAjuda janela;
    janela.AbrirFicheiro(m_ficheiro);
    QCOMPARE(descricao::texto(*janela.Texto()->document()), QStringLiteral("Título\nLinha de ajuda"));
    QCOMPARE(descricao::alinhamentos(*janela.Texto()->document()), QStringLiteral("cl"));
    QCOMPARE(janela.Ficheiro(), m_ficheiro);
    QCOMPARE(janela.PainelFicheiro()->text(), m_ficheiro);
    const QFont base = janela.Texto()->font();
    QVERIFY(!base.bold() && !base.italic() && !base.underline());
}

// A missing file leaves the document, panel and stored path all empty.
void TesteFrmAjuda::ficheiroInexistente()
{
    frmAjuda janela;
    janela.AbrirFicheiro(m_pasta->filePath(QStringLiteral("nao_existe.rtf")));
    QVERIFY(janela.Texto()->document()->isEmpty());
    QVERIFY(janela.PainelFicheiro()->text().isEmpty());
    QVERIFY(janela.Ficheiro().isEmpty());
}

void TesteFrmAjuda::gravar_data()
{
    QTest::addColumn<bool>("precisaPassword");
    QTest::addColumn<QString>("escrita");
    QTest::addColumn<bool>("gravado");

    QTest::newRow("sem password") << false << QString() << true;
    // The stored password is "CHAVE"; "Chave" and "cHAVE" differ only in letter case and are
    // accepted.
    QTest::newRow("password certa") << true << QStringLiteral("Chave") << true;
    QTest::newRow("password noutra caixa") << true << QStringLiteral("cHAVE") << true;
    QTest::newRow("password errada") << true << QStringLiteral("outra") << false;
}

// The password check runs only when required, once per save. A refused save leaves the file byte
// for byte as written by init. A saved file is reopened in a second window to check the new text,
// the alignments and the heading's format.
void TesteFrmAjuda::gravar()
{
    QFETCH(bool, precisaPassword);
    QFETCH(QString, escrita);
    QFETCH(bool, gravado);

    frmAjuda janela;
    int pedidos = 0;
    janela.setPedidoPassword(respondeCom(escrita, &pedidos));
    janela.setNecessitaPassword(precisaPassword);
    janela.setPassword(QStringLiteral("CHAVE"));
    janela.AbrirFicheiro(m_ficheiro);
    // A cursor moved to the document's end appends to the last block, so the heading stays
    // untouched.
    QTextCursor cursor(janela.Texto()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" acrescentada"));

    janela.accao(QStringLiteral("Gravar"))->trigger();

    QCOMPARE(pedidos, precisaPassword ? 1 : 0);
    const QByteArray depois = leFicheiro(m_ficheiro);
    if (!gravado) {
        QCOMPARE(depois, Amostra);
        return;
    }
    frmAjuda outra;
    outra.AbrirFicheiro(m_ficheiro);
    QCOMPARE(descricao::texto(*outra.Texto()->document()), QStringLiteral("Título\nLinha de ajuda acrescentada"));
    QCOMPARE(descricao::alinhamentos(*outra.Texto()->document()), QStringLiteral("cl"));
    // section takes the runs of the first block only, the heading.
    QCOMPARE(descricao::formatos(*outra.Texto()->document()).section(u'|', 0, 0).trimmed(),
             QStringLiteral("Título{Arial,12,b}"));
}

// The default check shows frmLogin modally; a wrong entry is refused with its message and
// the dialog stays until the person gives up.
void TesteFrmAjuda::gravarPedePasswordNaJanela()
{
    frmAjuda janela;
    janela.setNecessitaPassword(true);
    janela.setPassword(QStringLiteral("certa"));
    janela.AbrirFicheiro(m_ficheiro);
    janela.Texto()->setPlainText(QStringLiteral("novo"));

    QStringList vistos;
    // A modal dialog runs its own event loop, so the test cannot act after the call that opens it.
    // This timer keeps firing inside that loop and answers whatever modal widget is active every
    // 20 ms.
    QTimer robo;
    robo.setInterval(20);
    connect(&robo, &QTimer::timeout, this, [&vistos] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
            vistos.append(caixa->windowTitle() + u':' + caixa->text());
            // Records the box as "title:text" and dismisses it.
            caixa->accept();
        } else if (auto *login = qobject_cast<frmLogin *>(modal)) {
            // Queued: the message box that a wrong entry opens must not block this timer.
            if (vistos.isEmpty()) {
                // First visit: a wrong entry. Once a message has been seen, the next visit
                // cancels.
                login->txtPassword()->setText(QStringLiteral("errada"));
                QMetaObject::invokeMethod(login->cmdOK(), &QPushButton::click, Qt::QueuedConnection);
            } else {
                QMetaObject::invokeMethod(login->cmdCancel(), &QPushButton::click, Qt::QueuedConnection);
            }
        }
    });
    robo.start();
    // After cancelling, the save reports failure: exactly one refusal message and an unchanged
    // file.
    QVERIFY(!janela.SalvarFicheiro(janela.Ficheiro()));
    QCOMPARE(vistos, QStringList{QStringLiteral("Password:Password Inválida!")});
    QCOMPARE(leFicheiro(m_ficheiro), Amostra);

    vistos.clear();
    // Removes the first answering lambda, so only the second one reacts.
    disconnect(&robo, nullptr, this, nullptr);
    connect(&robo, &QTimer::timeout, this, [] {
        if (auto *login = qobject_cast<frmLogin *>(QApplication::activeModalWidget())) {
            // "CERTA" matches "certa" because case is ignored. A right entry opens no message box,
            // so a direct click does not block.
            login->txtPassword()->setText(QStringLiteral("CERTA"));
            login->cmdOK()->click();
        }
    });
    QVERIFY(janela.SalvarFicheiro(janela.Ficheiro()));
    QVERIFY(leFicheiro(m_ficheiro).contains("novo"));
}

void TesteFrmAjuda::gravarSemFicheiroPerguntaOnde_data()
{
    QTest::addColumn<bool>("escolhe");
    QTest::newRow("escolhe onde") << true;
    QTest::newRow("desiste") << false;
}

// With no file loaded, saving asks where to save, exactly once. A chosen path is written, stored
// and shown. An empty answer writes nothing and leaves Ficheiro empty.
void TesteFrmAjuda::gravarSemFicheiroPerguntaOnde()
{
    QFETCH(bool, escolhe);

    frmAjuda janela;
    const QString destino = m_pasta->filePath(QStringLiteral("nova.rtf"));
    int perguntas = 0;
    janela.setEscolhaFicheiro([&](QWidget *) {
        ++perguntas;
        return escolhe ? destino : QString();
    });
    janela.Texto()->setPlainText(QStringLiteral("Ajuda nova"));

    janela.accao(QStringLiteral("Gravar"))->trigger();

    QCOMPARE(perguntas, 1);
    QCOMPARE(QFile::exists(destino), escolhe);
    QCOMPARE(janela.Ficheiro(), escolhe ? destino : QString());
    QCOMPARE(janela.PainelFicheiro()->text(), escolhe ? destino : QString());
    if (escolhe) {
        // The written file starts with the RTF header.
        QVERIFY(leFicheiro(destino).startsWith("{\\rtf1"));
        // The next save goes to the same file without asking again.
        janela.accao(QStringLiteral("Gravar"))->trigger();
        QCOMPARE(perguntas, 1);
    }
}

// The chosen path lies in a folder that does not exist, so the save fails with one message titled
// "qrx_Ajuda" that names the file, and no path is stored.
void TesteFrmAjuda::gravarFalhadoAvisa()
{
    frmAjuda janela;
    QStringList avisos;
    janela.setAviso([&avisos](const QString &texto, const QString &titulo) { avisos.append(titulo + u':' + texto); });
    const QString destino = m_pasta->filePath(QStringLiteral("pasta_que_falta/ajuda.rtf"));
    janela.setEscolhaFicheiro([&destino](QWidget *) { return destino; });

    // An empty path makes the save ask the chooser for a destination.
    QVERIFY(!janela.SalvarFicheiro(QString()));
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(avisos.first().startsWith(QStringLiteral("qrx_Ajuda:")), qPrintable(avisos.first()));
    QVERIFY2(avisos.first().contains(QStringLiteral("ajuda.rtf")), qPrintable(avisos.first()));
    QVERIFY(janela.Ficheiro().isEmpty());
}

// Toggling rule: if the whole selection already has the attribute it is removed, otherwise it is
// applied to the whole selection. Runs with equal formats merge, so "abcd" and "ef" become one run
// once both are plain.
void TesteFrmAjuda::alternaAtributos_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("depois");

    // The selection is always characters 0 to 4.
    QTest::newRow("negrito todo: tira") << QStringLiteral("Bold") << QByteArray("{\\rtf1 \\b abcd\\b0 ef}")
                                        << QStringLiteral("abcdef{-,12}");
    QTest::newRow("negrito misto: põe") << QStringLiteral("Bold") << QByteArray("{\\rtf1 \\b ab\\b0 cdef}")
                                        << QStringLiteral("abcd{-,12,b} ef{-,12}");
    QTest::newRow("negrito nenhum: põe") << QStringLiteral("Bold") << QByteArray("{\\rtf1 abcdef}")
                                         << QStringLiteral("abcd{-,12,b} ef{-,12}");
    QTest::newRow("itálico todo: tira") << QStringLiteral("Italico") << QByteArray("{\\rtf1 \\i abcdef}")
                                        << QStringLiteral("abcd{-,12} ef{-,12,i}");
    QTest::newRow("itálico misto: põe") << QStringLiteral("Italico") << QByteArray("{\\rtf1 a\\i bc\\i0 def}")
                                        << QStringLiteral("abcd{-,12,i} ef{-,12}");
    QTest::newRow("sublinhado todo: tira") << QStringLiteral("UnderLine") << QByteArray("{\\rtf1 \\ul abcd\\ul0 ef}")
                                           << QStringLiteral("abcdef{-,12}");
    QTest::newRow("sublinhado misto: põe") << QStringLiteral("UnderLine") << QByteArray("{\\rtf1 abc\\ul d\\ul0 ef}")
                                           << QStringLiteral("abcd{-,12,u} ef{-,12}");
    QTest::newRow("só o atributo do botão muda") << QStringLiteral("Bold") << QByteArray("{\\rtf1 \\i abcdef}")
                                                 << QStringLiteral("abcd{-,12,b,i} ef{-,12,i}");
}

void TesteFrmAjuda::alternaAtributos()
{
    QFETCH(QString, chave);
    QFETCH(QByteArray, rtf);
    QFETCH(QString, depois);

    escreveFicheiro(m_ficheiro, rtf);
    frmAjuda janela;
    janela.AbrirFicheiro(m_ficheiro);
    seleciona(janela.Texto(), 0, 4);
    janela.accao(chave)->trigger();
    // Without efectivo, a run with no family of its own shows "-".
    QCOMPARE(descricao::formatos(*janela.Texto()->document()), depois);
}

void TesteFrmAjuda::alinhamento_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("depois");
    QTest::newRow("Left") << QStringLiteral("Left") << QStringLiteral("llc");
    QTest::newRow("Centro") << QStringLiteral("Centro") << QStringLiteral("ccc");
    QTest::newRow("Right") << QStringLiteral("Right") << QStringLiteral("rrc");
}

void TesteFrmAjuda::alinhamento()
{
    QFETCH(QString, chave);
    QFETCH(QString, depois);

    // Three centred paragraphs, with positions 0–1 "um", 3–6 "dois" and 8–11 "tres".
    escreveFicheiro(m_ficheiro, "{\\rtf1\\qc um\\par dois\\par tres}");
    frmAjuda janela;
    janela.AbrirFicheiro(m_ficheiro);
    seleciona(janela.Texto(), 1, 5); // from "um" into "dois"
    // Alignment applies to every block the selection touches: the first two change and "tres"
    // stays centred.
    janela.accao(chave)->trigger();
    QCOMPARE(descricao::alinhamentos(*janela.Texto()->document()), depois);
}

// The font and colour choosers return whatever the optionals hold. They capture by reference, so
// the later resets make them report a cancelled dialog.
void TesteFrmAjuda::fonteECor()
{
    escreveFicheiro(m_ficheiro, "{\\rtf1 abcdef}");
    frmAjuda janela;
    janela.AbrirFicheiro(m_ficheiro);
    std::optional<QFont> fonte = QFont(QStringLiteral("Courier New"), 20);
    std::optional<QColor> cor = QColor(Qt::red);
    janela.setEscolhaFonte([&fonte](const QFont &, QWidget *) { return fonte; });
    janela.setEscolhaCor([&cor](const QColor &, QWidget *) { return cor; });

    // The font goes on "a" and "b", the colour on "b" and "c", so only "b" carries both.
    seleciona(janela.Texto(), 0, 2);
    janela.accao(QStringLiteral("Fonte"))->trigger();
    seleciona(janela.Texto(), 1, 3);
    janela.accao(QStringLiteral("Cores"))->trigger();
    QCOMPARE(descricao::formatos(*janela.Texto()->document()),
             QStringLiteral("a{Courier New,20} b{Courier New,20,#ff0000} c{-,12,#ff0000} def{-,12}"));

    // A cancelled dialog changes nothing.
    fonte.reset();
    cor.reset();
    seleciona(janela.Texto(), 0, 6);
    janela.accao(QStringLiteral("Fonte"))->trigger();
    janela.accao(QStringLiteral("Cores"))->trigger();
    QCOMPARE(descricao::formatos(*janela.Texto()->document()),
             QStringLiteral("a{Courier New,20} b{Courier New,20,#ff0000} c{-,12,#ff0000} def{-,12}"));
}

// Each dimension is clamped to at least 334 independently of the other.
void TesteFrmAjuda::tamanhoMinimo_data()
{
    QTest::addColumn<QSize>("pedido");
    QTest::addColumn<QSize>("obtido");
    QTest::newRow("os dois pequenos") << QSize(100, 50) << QSize(334, 334);
    QTest::newRow("estreita") << QSize(200, 500) << QSize(334, 500);
    QTest::newRow("baixa") << QSize(600, 300) << QSize(600, 334);
    QTest::newRow("no limite") << QSize(334, 334) << QSize(334, 334);
}

void TesteFrmAjuda::tamanhoMinimo()
{
    QFETCH(QSize, pedido);
    QFETCH(QSize, obtido);

    frmAjuda janela;
    // The window is shown at a larger size first, so the later resize is applied to a window
    // already on screen.
    janela.resize(800, 600);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    janela.resize(pedido);
    QCOMPARE(janela.size(), obtido);
    // The text box fills the space between toolbar and status bar.
    QTRY_COMPARE(janela.Texto()->width(), janela.width());
}

void TesteFrmAjuda::colocadaNoCantoSuperiorDireito()
{
    frmAjuda janela;
    janela.resize(400, 400);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    const QRect area = janela.screen()->availableGeometry();
    // Placement may arrive after the window is exposed, so the top edge is polled. The right edge
    // must then match the screen's available area too.
    QTRY_COMPARE(janela.frameGeometry().top(), area.top());
    QCOMPARE(janela.frameGeometry().right(), area.right());
}

// By default cl_Ajuda requires no password. Its settings are copied into each window it opens.
// Every call opens a new non-modal window, even for a missing file.
void TesteFrmAjuda::mostraAjuda()
{
    cl_Ajuda ajuda;
    QVERIFY(!ajuda.Precisa_Password());
    QVERIFY(ajuda.password().isEmpty());
    ajuda.setPrecisa_Password(true);
    ajuda.setPassword(QStringLiteral("x"));

    QPointer<frmAjuda> primeira = ajuda.Mostra_Ajuda(m_ficheiro);
    QPointer<frmAjuda> segunda = ajuda.Mostra_Ajuda(m_pasta->filePath(QStringLiteral("nao_existe.rtf")));
    QVERIFY(primeira && segunda && primeira != segunda);
    QVERIFY(primeira->isVisible());
    QVERIFY(!primeira->isModal());
    QVERIFY(primeira->NecessitaPassword());
    QCOMPARE(primeira->password(), QStringLiteral("x"));
    QCOMPARE(primeira->Ficheiro(), m_ficheiro);
    QVERIFY(segunda->Ficheiro().isEmpty());

    primeira->close();
    segunda->close();
    // The QPointers becoming null shows that closing a window also deletes it.
    QTRY_VERIFY(!primeira && !segunda);
}

QTEST_MAIN(TesteFrmAjuda)
#include "tst_frmajuda.moc"
