// The folder chooser inside a host window: it fills the host and follows its size, passes
// selections on, and tells the host when it ends, but not when it is reloaded or unloaded.
#include <qrxCoreBrowseFolder/ErroBrowseFolder.h>
#include <qrxCoreBrowseFolder/cBrowseForFolder.h>
#include <qrxCoreBrowseFolder/cCaptureBF.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace qrx;

namespace {

// A host that records every callback from the capture: selections, the capture handed over and how
// many times, and how often Unload is called.
class Anfitriao : public ICaptureBF {
public:
    QWidget janela;
    QStringList selecoes;
    cCaptureBF *captura = nullptr;
    // Counts hand-overs, so a second setCaptureBrowseForFolder for one chooser shows up.
    int capturas = 0;
    // Counts Unload calls from the capture. The tests expect 1 after OK or Cancel, and 0 after
    // Reload, after the capture's own Unload, or while the chooser is still open.
    int fins = 0;

    QWidget *CapturehWnd() override { return &janela; }
    void SelectionChanged(const QString &sPath) override { selecoes.append(sPath); }
    void setCaptureBrowseForFolder(cCaptureBF *c) override
    {
        captura = c;
        ++capturas;
    }
    void Unload() override { ++fins; }
};

// A host that holds the chooser in a panel of its window, which it may take away.
class AnfitriaoComPainel : public Anfitriao {
public:
    // QPointer turns null when the panel is deleted. CapturehWnd then returns null and the capture
    // has nowhere to show the chooser.
    QPointer<QWidget> painel = new QWidget(&janela);
    QWidget *CapturehWnd() override { return painel; }
};

QString nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(QDir::cleanPath(caminho));
}

} // namespace

class TesteCaptureBF : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void ficaDentroDoAnfitriao();
    void terminaAvisaAnfitriao_data();
    void terminaAvisaAnfitriao();
    void reloadNaoAvisa();
    void reloadLogoAposShow();
    void unloadNaoAvisa();
    void tabulacaoEntraNoEscolhedor();
    void painelDestruidoFechaOEscolhedor();

private:
    QTemporaryDir m_pasta;
};

void TesteCaptureBF::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    // Two folders, so Reload and SetFolder can move from a to b.
    QVERIFY(QDir(m_pasta.path()).mkpath(QStringLiteral("a")));
    QVERIFY(QDir(m_pasta.path()).mkpath(QStringLiteral("b")));
}

void TesteCaptureBF::ficaDentroDoAnfitriao()
{
    Anfitriao anfitriao;
    anfitriao.janela.resize(500, 400);
    anfitriao.janela.show();
    // Geometry and visibility are checked against a window that is already on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&anfitriao.janela));

    cCaptureBF captura;
    captura.Browse()->setInitialDir(m_pasta.filePath(QStringLiteral("a")));
    captura.Show(&anfitriao);
    // The hand-over may come after Show returns, so QTRY runs the event loop until it arrives.
    QTRY_COMPARE(anfitriao.captura, &captura);

    QFileDialog *dialogo = captura.Browse()->Dialogo();
    QVERIFY(dialogo);
    // Embedded: the dialog is not a top-level window, has the host widget as parent, and covers
    // the host's whole rect.
    QVERIFY(!dialogo->isWindow());
    QCOMPARE(dialogo->parentWidget(), &anfitriao.janela);
    QVERIFY(dialogo->isVisible());
    QCOMPARE(dialogo->geometry(), anfitriao.janela.rect());
    // Showing reports the initial folder once as a selection.
    QCOMPARE(anfitriao.selecoes, QStringList{nativo(m_pasta.filePath(QStringLiteral("a")))});

    // The dialog follows the host's new size through events, so the check polls for it.
    anfitriao.janela.resize(640, 480);
    QTRY_COMPARE(dialogo->geometry(), QRect(0, 0, 640, 480));

    // SetFolder passes the selection to the host at once, and the chooser does not end.
    captura.Browse()->SetFolder(m_pasta.filePath(QStringLiteral("b")));
    QCOMPARE(anfitriao.selecoes.last(), nativo(m_pasta.filePath(QStringLiteral("b"))));
    QCOMPARE(anfitriao.fins, 0);
}

void TesteCaptureBF::terminaAvisaAnfitriao_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TesteCaptureBF::terminaAvisaAnfitriao()
{
    QFETCH(bool, confirma);

    Anfitriao anfitriao;
    anfitriao.janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anfitriao.janela));
    cCaptureBF captura;
    captura.Browse()->setInitialDir(m_pasta.path());
    captura.Show(&anfitriao);
    QTRY_VERIFY(anfitriao.captura);

    // Accept and reject both end the chooser. The host is told exactly once either way, and the
    // dialog is discarded.
    QDialog *dialogo = captura.Browse()->Dialogo();
    if (confirma)
        dialogo->accept();
    else
        dialogo->reject();
    QCOMPARE(anfitriao.fins, 1);
    QVERIFY(!captura.Browse()->DialogoMostrado());
    QVERIFY(!captura.Browse()->Dialogo());
}

void TesteCaptureBF::reloadNaoAvisa()
{
    Anfitriao anfitriao;
    anfitriao.janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anfitriao.janela));
    cCaptureBF captura;
    captura.Browse()->setInitialDir(m_pasta.filePath(QStringLiteral("a")));
    captura.Show(&anfitriao);
    QTRY_VERIFY(anfitriao.captura);
    QFileDialog *primeiro = captura.Browse()->Dialogo();

    // Cleared so the QTRY below passes only on a new hand-over made by Reload.
    anfitriao.captura = nullptr;
    // Reload swaps in a new dialog that opens at b, in the same host, without telling the host the
    // chooser ended.
    captura.Reload(m_pasta.filePath(QStringLiteral("b")));
    QTRY_COMPARE(anfitriao.captura, &captura);
    QCOMPARE(anfitriao.fins, 0);
    QCOMPARE(captura.Browse()->InitialDir(), m_pasta.filePath(QStringLiteral("b")));
    QVERIFY(captura.Browse()->Dialogo() && captura.Browse()->Dialogo() != primeiro);
    QCOMPARE(captura.Browse()->Dialogo()->parentWidget(), &anfitriao.janela);
    QCOMPARE(anfitriao.selecoes.last(), nativo(m_pasta.filePath(QStringLiteral("b"))));
}

void TesteCaptureBF::unloadNaoAvisa()
{
    Anfitriao anfitriao;
    anfitriao.janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anfitriao.janela));
    cCaptureBF captura;
    captura.Show(&anfitriao);
    QTRY_VERIFY(anfitriao.captura);

    // Unload closes the chooser but does not tell the host.
    captura.Unload();
    QVERIFY(!captura.Browse()->DialogoMostrado());
    QCOMPARE(anfitriao.fins, 0);
    // A second Unload with nothing open must neither raise an error nor tell the host.
    captura.Unload(); // nothing open: no error
    QCOMPARE(anfitriao.fins, 0);
}

// Reloaded before the first chooser was ever up: the host is handed the capture once, for
// the chooser that stays.
void TesteCaptureBF::reloadLogoAposShow()
{
    Anfitriao anfitriao;
    anfitriao.janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anfitriao.janela));
    cCaptureBF captura;
    int iniciados = 0;
    // Counts dialog set-ups to show that the first chooser never got to initialize.
    connect(captura.Browse(), &cBrowseForFolder::Initialized, this, [&iniciados] { ++iniciados; });
    captura.Show(&anfitriao);
    // Reload comes right after Show, before the first hand-over has happened.
    captura.Reload(m_pasta.filePath(QStringLiteral("b")));
    QTRY_COMPARE(anfitriao.capturas, 1);
    // An extra wait, so a late second Initialized or hand-over would have arrived before the
    // counts are read.
    QTest::qWait(50);
    QCOMPARE(iniciados, 1);
    QCOMPARE(anfitriao.capturas, 1);
    // Only b is reported, so the chooser that opened at the default folder never reported a
    // selection.
    QCOMPARE(anfitriao.selecoes, QStringList{nativo(m_pasta.filePath(QStringLiteral("b")))});
    QCOMPARE(anfitriao.fins, 0);
}

// The host's own fields come before the chooser in the tab order and lead into it.
void TesteCaptureBF::tabulacaoEntraNoEscolhedor()
{
    Anfitriao anfitriao;
    auto *campo = new QLineEdit(&anfitriao.janela);
    anfitriao.janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anfitriao.janela));
    cCaptureBF captura;
    captura.Browse()->setInitialDir(m_pasta.path());
    captura.Show(&anfitriao);
    QTRY_VERIFY(anfitriao.captura);

    // The host's field gets focus first; a Tab from it must land on a widget inside the dialog.
    anfitriao.janela.activateWindow();
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    // The failure message names the class of the widget that took focus.
    QTest::keyClick(campo, Qt::Key_Tab);
    QWidget *foco = QApplication::focusWidget();
    QVERIFY(foco);
    QVERIFY2(captura.Browse()->Dialogo()->isAncestorOf(foco), foco->metaObject()->className());
}

// The panel holding the chooser is destroyed: the chooser is gone with it, and can be
// shown again in another panel.
void TesteCaptureBF::painelDestruidoFechaOEscolhedor()
{
    AnfitriaoComPainel anfitriao;
    anfitriao.janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anfitriao.janela));
    cCaptureBF captura;
    captura.Browse()->setInitialDir(m_pasta.filePath(QStringLiteral("a")));
    captura.Show(&anfitriao);
    QTRY_VERIFY(anfitriao.captura);

    // Deleting the panel takes the chooser with it. The chooser then acts as if no dialog were
    // shown.
    delete anfitriao.painel.data();
    QVERIFY(!captura.Browse()->DialogoMostrado());
    QVERIFY(!captura.Browse()->Dialogo());
    // With the dialog gone, SetStatus raises the same 26002 error as before any dialog existed.
    try {
        captura.Browse()->SetStatus(QStringLiteral("x"));
        QFAIL("no error raised");
    } catch (const ErroBrowseFolder &erro) {
        QCOMPARE(erro.numero(), 26002);
    }
    captura.Reload(m_pasta.filePath(QStringLiteral("b"))); // nowhere to show it: nothing happens
    QVERIFY(!captura.Browse()->DialogoMostrado());

    // A new visible panel. Show must work again, with the new dialog parented to this panel.
    anfitriao.painel = new QWidget(&anfitriao.janela);
    anfitriao.painel->show();
    anfitriao.captura = nullptr;
    captura.Show(&anfitriao);
    QTRY_COMPARE(anfitriao.captura, &captura);
    QVERIFY(captura.Browse()->Dialogo());
    QCOMPARE(captura.Browse()->Dialogo()->parentWidget(), anfitriao.painel.data());
}

// Widgets are created, so a full application object is needed.
QTEST_MAIN(TesteCaptureBF)
#include "tst_ccapturebf.moc"
