/*
 * Checks the main window apart from start-up: where it is placed and what it stores of its
 * placement, its menus, toolbar and status panels, its title from EMPRESA, how it opens processing
 * windows from the registered types, and its dialogs. Processing windows come from small factories
 * registered in a TiposExportacao. They record the connection they get and build just enough of a
 * child to test shortcuts and the message line. One connection on the demo database is shared by
 * the tests and lent to each window with setMybd, then taken back with setMybd(nullptr) before the
 * window goes. Tests that point FicheiroConfiguracao at their own file set it back to the demo's
 * afterwards.
 */
#include "BaseDemo.h"

#include <AcercaDe.h>
#include <CDataAccess.h>
#include <ColocacaoJanela.h>
#include <ConfiguracaoLigacao.h>
#include <ConstrutorLigacao.h>
#include <InteraccaoGravada.h>
#include <LinhaEstado.h>
#include <TiposExportacao.h>
#include <ValoresPrograma.h>
#include <VersaoPrograma.h>
#include <frmLigacao.h>
#include <frmMain.h>
#include <frmParametros.h>
#include <qrxBotao.h>

#include <DocumentGrid.h>
#include <HistoricoExportacoes.h>
#include <JanelaHistorico.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

using namespace qrx;
using qrx::testes::InteraccaoGravada;

// QRect is used as a column type in QTest data tables, which needs it registered as a metatype.
Q_DECLARE_METATYPE(QRect)

namespace {

// The user-scope settings that the main window reads and writes its placement under, in keys
// "Settings/...". initTestCase sends them to a temporary folder.
QSettings definicoesUtilizador()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorex"),
                     QStringLiteral("qrxEDI"));
}

// Runs accao on the modal window that the next call opens, once it is up.
void quandoModal(std::function<void(QWidget *)> accao)
{
    // A zero-delay timer set before the blocking call fires inside the modal's own event loop.
    // QTRY_VERIFY then waits until the modal is up before accao gets it, and accao must close it
    // or the call that opened it never returns.
    QTimer::singleShot(0, [accao] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        accao(QApplication::activeModalWidget());
    });
}

// A processing window as a family registers it: a fresh MDI child each time.
TiposExportacao::FabricaJanela janelaDeTeste(const QString &titulo, CDataAccess **recebida)
{
    // Each call adds a new sub-window and stores the connection it was given in *recebida, so a
    // test can check that the main window hands over its shared connection. WA_DeleteOnClose frees
    // the label when the child is closed.
    return [titulo, recebida](CDataAccess &bd, QMdiArea &area) {
        *recebida = &bd;
        auto *conteudo = new QLabel(titulo);
        conteudo->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *janela = area.addSubWindow(conteudo);
        janela->setWindowTitle(titulo);
        janela->show();
    };
}

// A processing window as the real ones are made: a field with the focus, "&Confirmar" and
// "&Sair" buttons, and a message line.
struct JanelaConfirmar {
    // Counts the Click signals of the "&Confirmar" button, whichever window opened it.
    int confirmacoes = 0;
    QLineEdit *campo = nullptr;
    LinhaEstado *estado = nullptr;

    // The factory captures this, so the JanelaConfirmar must outlive every window it builds. campo
    // and estado are overwritten on each open and point to the widgets of the window opened last.
    TiposExportacao::FabricaJanela fabrica(bool comConfirmar)
    {
        return [this, comConfirmar](CDataAccess &, QMdiArea &area) {
            auto *conteudo = new QWidget;
            conteudo->setAttribute(Qt::WA_DeleteOnClose);
            auto *disposicao = new QVBoxLayout(conteudo);
            campo = new QLineEdit(conteudo);
            estado = new LinhaEstado(conteudo);
            disposicao->addWidget(campo);
            if (comConfirmar) {
                // The '&' gives the button the Alt+C mnemonic that altCNaJanelaActiva tests
                // against the "&Configuração" menu.
                auto *confirmar = new qrxBotao(QStringLiteral("&Confirmar"), conteudo);
                QObject::connect(confirmar, &qrxBotao::Click, conteudo, [this] { ++confirmacoes; });
                disposicao->addWidget(confirmar);
            }
            disposicao->addWidget(new qrxBotao(QStringLiteral("&Sair"), conteudo));
            disposicao->addWidget(estado);
            QMdiSubWindow *janela = area.addSubWindow(conteudo);
            janela->setWindowTitle(QStringLiteral("Processamento"));
            janela->show();
            // The focus is set after show, so key presses sent to the field reach this child
            // rather than the main window.
            campo->setFocus();
        };
    }
};

} // namespace

class TstShellFrmMain : public QObject {
    Q_OBJECT

    QTemporaryDir m_demo;
    QTemporaryDir m_definicoes;
    // One connection on the demo database shared by the tests. It is replaced when a test closes
    // the main window, because closing closes the connection it was lent.
    std::unique_ptr<CDataAccess> m_bd;
    QString m_empresa;

    QString baseDemo() const { return m_demo.filePath(QStringLiteral("demo.db")); }

    // Replaces the shared connection with a fresh one on the given file; the old one is destroyed
    // by the unique_ptr assignment.
    void abreBase(const QString &ficheiro)
    {
        ConfiguracaoLigacao configuracao;
        configuracao.setMotor(MotorBaseDados::SQLite);
        configuracao.setBaseDados(ficheiro);
        m_bd = std::make_unique<CDataAccess>();
        m_bd->OpenConnection(ConstrutorLigacao::deConfiguracao(configuracao).TextoLigacao());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_definicoes.path());
        QVERIFY(testes::geraDemo(m_demo.path()));
        m_empresa = testes::executaSQLite(baseDemo(), QStringLiteral("SELECT NOME FROM EMPRESA")).toString();
        abreBase(baseDemo());
        // Tests that need another settings file point this global elsewhere and set it back to
        // this file before they end.
        FicheiroConfiguracao = m_demo.filePath(QStringLiteral("qrxEdi.qrx"));
    }

    void cleanupTestCase()
    {
        m_bd.reset();
        FicheiroConfiguracao.clear();
    }

    void init()
    {
        // Cleared and synced before each test, so every window starts as on a first run with no
        // stored placement.
        QSettings definicoes = definicoesUtilizador();
        definicoes.clear();
        definicoes.sync();
    }

    // The expected rows show how the placement is derived. Height is the stored value divided by
    // 15, so 6500 gives 433, 7500 gives 500 and 6000 gives 400, while the width is 1333 whatever
    // is stored. The window is centred on the screen: (1920-1333)/2 gives x 293 and (1080-433)/2
    // gives y 323. On the screen at 100,50 of 1600x900, x is 100+133 = 233 and y is 50+250 = 300.
    // On an 800x600 screen, 1333 and 800 are both cut to the screen, which leaves 0,0 800x600.
    void geometriaInicial_data()
    {
        QTest::addColumn<float>("largura");
        QTest::addColumn<float>("altura");
        QTest::addColumn<QRect>("ecra");
        QTest::addColumn<QRect>("esperado");
        QTest::newRow("defaults, wide screen")
            << 6500.f << 6500.f << QRect(0, 0, 1920, 1080) << QRect(293, 323, 1333, 433);
        QTest::newRow("stored width 9000 is not applied")
            << 9000.f << 7500.f << QRect(0, 0, 1920, 1080) << QRect(293, 290, 1333, 500);
        QTest::newRow("screen not at the origin")
            << 6500.f << 6000.f << QRect(100, 50, 1600, 900) << QRect(233, 300, 1333, 400);
        QTest::newRow("small screen: the window fits")
            << 6500.f << 12000.f << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    }

    void geometriaInicial()
    {
        QFETCH(float, largura);
        QFETCH(float, altura);
        QFETCH(QRect, ecra);
        QFETCH(QRect, esperado);
        ColocacaoJanela colocacao;
        colocacao.largura = largura;
        colocacao.altura = altura;
        // A left position far off the screen that still gives a centred window proves that the
        // stored position is never used.
        colocacao.esquerda = 99999;   // the stored position never counts
        QCOMPARE(colocacao.geometriaInicial(ecra), esperado);
    }

    void colocacaoGuardada_data()
    {
        QTest::addColumn<QString>("altura");     // as stored; "-" : absent
        QTest::addColumn<float>("lida");
        // An absent or unreadable height falls back to 6500, and the other fields keep their own
        // defaults whatever the height is.
        QTest::newRow("absent: default") << "-" << 6500.f;
        // The height is stored as text, and a decimal text is read as the float it spells.
        QTest::newRow("decimal text") << "7234.5" << 7234.5f;
        QTest::newRow("unreadable: default") << "alto" << 6500.f;
    }

    void colocacaoGuardada()
    {
        QFETCH(QString, altura);
        QFETCH(float, lida);
        QSettings definicoes = definicoesUtilizador();
        if (altura != QLatin1String("-"))
            definicoes.setValue(QStringLiteral("Settings/MainHeight"), altura);
        const ColocacaoJanela colocacao = ColocacaoJanela::le(definicoes);
        QCOMPARE(colocacao.altura, lida);
        QCOMPARE(colocacao.esquerda, 1000.f);
        QCOMPARE(colocacao.topo, 1000.f);
        QCOMPARE(colocacao.largura, 6500.f);
    }

    void colocacaoRestauradaEGravada()
    {
        {
            QSettings definicoes = definicoesUtilizador();
            definicoes.setValue(QStringLiteral("Settings/MainHeight"), QStringLiteral("6000"));
            definicoes.setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("9000"));
        }
        const QRect ecra = QGuiApplication::primaryScreen()->availableGeometry();
        frmMain principal{TiposExportacao()};
        // The stored height of 6000 gives 400 pixels and the stored width of 9000 is ignored in
        // favour of 1333, each cut to the screen; the window is centred horizontally.
        QCOMPARE(principal.geometry().height(), qMin(400, ecra.height()));
        QCOMPARE(principal.geometry().width(), qMin(1333, ecra.width()));
        QCOMPARE(principal.geometry().center().x(), ecra.center().x());

        principal.show();
        principal.setGeometry(30, 40, 500, 300);
        // The geometry is read back rather than taken from the setGeometry arguments, because the
        // platform may move or resize the window.
        const QRect antes = principal.geometry();
        QVERIFY(principal.close());
        QSettings definicoes = definicoesUtilizador();
        // Closing stores each edge as the text of the pixel value times 15, so a left of 30 would
        // be stored as "450".
        QCOMPARE(definicoes.value(QStringLiteral("Settings/MainLeft")).toString(), QString::number(antes.x() * 15));
        QCOMPARE(definicoes.value(QStringLiteral("Settings/MainTop")).toString(), QString::number(antes.y() * 15));
        QCOMPARE(definicoes.value(QStringLiteral("Settings/MainWidth")).toString(), QString::number(antes.width() * 15));
        QCOMPARE(definicoes.value(QStringLiteral("Settings/MainHeight")).toString(), QString::number(antes.height() * 15));

        // The stored height survives the next start.
        frmMain seguinte{TiposExportacao()};
        // Height times 15 divided by 15 gives back the same pixel height on the next construction.
        QCOMPARE(seguinte.geometry().height(), antes.height());
    }

    void minimizadaNaoGrava()
    {
        {
            QSettings definicoes = definicoesUtilizador();
            definicoes.setValue(QStringLiteral("Settings/MainHeight"), QStringLiteral("4500"));
        }
        frmMain principal{TiposExportacao()};
        principal.show();
        principal.setGeometry(10, 10, 600, 350);
        principal.setWindowState(Qt::WindowMinimized);
        // A minimised window stores nothing on close: the earlier "4500" stays, and no left
        // position is written.
        QVERIFY(principal.isMinimized());
        QVERIFY(principal.close());
        QSettings definicoes = definicoesUtilizador();
        QCOMPARE(definicoes.value(QStringLiteral("Settings/MainHeight")).toString(), QStringLiteral("4500"));
        QVERIFY(!definicoes.contains(QStringLiteral("Settings/MainLeft")));
    }

    void menusEBarras_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("texto");
        // Each action is found by its object name, which must stay as it is for the other tests
        // and the toolbar to find it.
        QTest::newRow("MP") << "MP" << "&Processamento";
        QTest::newRow("MH") << "MH"
                            << "&Histórico";
        QTest::newRow("Conf_SQL") << "Conf_SQL" << "Ligação ao Servidor &SQL";
        QTest::newRow("MC_Ftp") << "MC_Ftp" << "Servidor FTP";
        QTest::newRow("MC_sFTP") << "MC_sFTP" << "Servidor SFTP";
        QTest::newRow("mCong_Parametros") << "mCong_Parametros" << "&Parametros";
        QTest::newRow("cascade") << "mnuWindowCascade" << "Em &cascata";
        QTest::newRow("tile horizontal") << "mnuWindowTileHorizontal" << "Arranjar &horizontalmente";
        QTest::newRow("tile vertical") << "mnuWindowTileVertical" << "Arranjar &verticalmente";
        QTest::newRow("icons") << "mnuWindowArrangeIcons" << "&Arrangar icons";
        QTest::newRow("about") << "mnuHelpAbout" << "&A cerca de...";
        QTest::newRow("toolbar Processamento") << "Processamento" << "Processar";
        QTest::newRow("toolbar Fim") << "Fim" << "Terminar";
    }

    void menusEBarras()
    {
        QFETCH(QString, nome);
        QFETCH(QString, texto);
        frmMain principal{TiposExportacao()};
        auto *accao = principal.findChild<QAction *>(nome);
        QVERIFY2(accao, qPrintable(nome));
        QCOMPARE(accao->text(), texto);
    }

    void estruturaDaJanela()
    {
        frmMain principal{TiposExportacao()};
        QCOMPARE(principal.windowTitle(), QStringLiteral("qrx EDI"));
        QStringList menus;
        for (QAction *a : principal.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus,
                 (QStringList{QStringLiteral("&Processamento"), QStringLiteral("&Histórico"),
                              QStringLiteral("&Configuração"), QStringLiteral("&Janelas"),
                              QStringLiteral("Aj&uda")}));
        // Separators are listed as "-" so that the order of the configuration menu, separators
        // included, is compared in one go.
        QStringList configuracao;
        for (QAction *a : principal.findChild<QMenu *>(QStringLiteral("mnuTools"))->actions())
            configuracao << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(configuracao, (QStringList{QStringLiteral("Conf_SQL"), QStringLiteral("-"),
                                            QStringLiteral("MC_Ftp"), QStringLiteral("MC_sFTP"),
                                            QStringLiteral("-"), QStringLiteral("mCong_Parametros")}));
        auto *barra = principal.findChild<QToolBar *>(QStringLiteral("tbToolBar"));
        QVERIFY(barra);
        QCOMPARE(barra->actions().size(), 2);
        // The first panel starts as "Status", and every other panel up to PaineisEstado starts
        // empty.
        QCOMPARE(principal.textoPainel(1), QStringLiteral("Status"));
        for (int painel = 2; painel <= frmMain::PaineisEstado; ++painel)
            QCOMPARE(principal.textoPainel(painel), QString());
        // Panel 4 is the one start-up fills with the SQL server text; setting it must read back
        // unchanged.
        principal.setTextoPainel(4, QStringLiteral("Servidor SQL: x     "));
        QCOMPARE(principal.textoPainel(4), QStringLiteral("Servidor SQL: x     "));
        QCOMPARE(principal.textoPainel(7), QString());
    }

    void titulo_data()
    {
        QTest::addColumn<bool>("semEmpresa");
        QTest::newRow("company row") << false;
        QTest::newRow("EMPRESA without rows") << true;
    }

    void titulo()
    {
        QFETCH(bool, semEmpresa);
        QTemporaryDir pasta;
        // Works on a copy, so deleting the company rows leaves the shared demo database untouched.
        const QString copia = pasta.filePath(QStringLiteral("copia.db"));
        QVERIFY(QFile::copy(baseDemo(), copia));
        if (semEmpresa)
            testes::executaSQLite(copia, QStringLiteral("DELETE FROM EMPRESA"));
        CDataAccess bd;
        ConfiguracaoLigacao configuracao;
        configuracao.setMotor(MotorBaseDados::SQLite);
        configuracao.setBaseDados(copia);
        bd.OpenConnection(ConstrutorLigacao::deConfiguracao(configuracao).TextoLigacao());
        frmMain principal{TiposExportacao()};
        principal.setMybd(&bd);
        principal.getNomeEmpresa();
        // With no EMPRESA row, the title is the program name with a trailing space and no
        // brackets.
        QCOMPARE(principal.windowTitle(),
                 semEmpresa ? QStringLiteral("qrx EDI ") : u"qrx EDI [" + m_empresa + u']');
        // The local connection is taken back from the window before the test returns.
        principal.setMybd(nullptr);
    }

    void chamaProcessamento_data()
    {
        // A null array stands for a file without the key; " " is a key that is present but blank.
        QTest::addColumn<QByteArray>("tipo");        // stored text of "Tipo de Exportacao"
        QTest::addColumn<QString>("janela");         // "" : none opens
        QTest::addColumn<int>("tipoMensagem");       // type named by the message, -1 : none
        QTest::addColumn<QString>("erro");           // the settings error shown instead, if any
        QTest::newRow("0 registered") << QByteArray("0") << "tipo 0" << -1 << QString();
        QTest::newRow("absent works as 0") << QByteArray() << "tipo 0" << -1 << QString();
        QTest::newRow("7 registered") << QByteArray("7") << "tipo 7" << -1 << QString();
        QTest::newRow("4 not registered") << QByteArray("4") << "" << 4 << QString();
        // The message names type 13 for a stored 99, and no window opens since 13 is not
        // registered either.
        QTest::newRow("99 opens as 13, not registered")
            << QByteArray("99") << "" << 13 << QString();
        // Not taken as 0: the partner would get type 0's format.
        QTest::newRow("abc refused")
            << QByteArray("abc") << "" << -1
            << QStringLiteral("O tipo de exportação \"abc\" do ficheiro de configuração");
        QTest::newRow("blank refused")
            << QByteArray(" ") << "" << -1 << QStringLiteral("chave Tipo de Exportacao");
        QTest::newRow("32768 refused")
            << QByteArray("32768") << "" << -1 << QStringLiteral("\"32768\"");
    }

    void chamaProcessamento()
    {
        QFETCH(QByteArray, tipo);
        QFETCH(QString, janela);
        QFETCH(int, tipoMensagem);
        QFETCH(QString, erro);
        QTemporaryDir pasta;
        FicheiroConfiguracao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        // isNull, not isEmpty, tells an absent key apart from a blank one, so the blank row still
        // writes "Tipo de Exportacao= ".
        testes::escreveFicheiro(FicheiroConfiguracao,
                                tipo.isNull() ? QByteArray("[Configuracao]\r\n")
                                              : "[Configuracao]\r\nTipo de Exportacao=" + tipo + "\r\n");
        CDataAccess *recebida = nullptr;
        TiposExportacao registo;
        registo.registaJanela(0, janelaDeTeste(QStringLiteral("tipo 0"), &recebida));
        registo.registaJanela(7, janelaDeTeste(QStringLiteral("tipo 7"), &recebida));
        InteraccaoGravada interaccao;
        frmMain principal(std::move(registo), nullptr, &interaccao);
        principal.setMybd(m_bd.get());
        principal.show();

        // The call answers true only when a window was opened; every refusal ends with exactly one
        // message and no sub-window.
        QCOMPARE(principal.ChamaProcessamento(), !janela.isEmpty());
        if (janela.isEmpty()) {
            QVERIFY(principal.areaMdi()->subWindowList().isEmpty());
            QCOMPARE(interaccao.mensagens.size(), 1);
            if (erro.isEmpty())
                QCOMPARE(interaccao.mensagens.first().texto,
                         TiposExportacao::textoNaoDisponivel(tipoMensagem));
            else
                QVERIFY2(interaccao.mensagens.first().texto.contains(erro),
                         qPrintable(interaccao.mensagens.first().texto));
        } else {
            // Each call opens a fresh window that gets the shared connection.
            QVERIFY(principal.ChamaProcessamento());
            const QList<QMdiSubWindow *> abertas = principal.areaMdi()->subWindowList();
            QCOMPARE(abertas.size(), 2);
            QCOMPARE(abertas.first()->windowTitle(), janela);
            QVERIFY(abertas.first() != abertas.last());
            QCOMPARE(recebida, m_bd.get());
            QVERIFY(interaccao.mensagens.isEmpty());
        }
        principal.setMybd(nullptr);
        FicheiroConfiguracao = m_demo.filePath(QStringLiteral("qrxEdi.qrx"));
    }

    // A setting longer than its field is cut as the format says, and the person is told which.
    void definicaoCortadaAvisada()
    {
        QTemporaryDir pasta;
        FicheiroConfiguracao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        // An EAN of 25 characters, where the field takes 20, still lets the window open, with one
        // warning.
        testes::escreveFicheiro(
            FicheiroConfiguracao,
            "[Configuracao]\r\nTipo de Exportacao=0\r\nEAN=" + QByteArray(25, '5') + "\r\n");
        CDataAccess *recebida = nullptr;
        TiposExportacao registo;
        registo.registaJanela(0, janelaDeTeste(QStringLiteral("tipo 0"), &recebida));
        InteraccaoGravada interaccao;
        frmMain principal(std::move(registo), nullptr, &interaccao);
        principal.setMybd(m_bd.get());
        principal.show();
        QVERIFY(principal.ChamaProcessamento());
        QCOMPARE(interaccao.mensagens.size(), 1);
        const QString aviso = interaccao.mensagens.first().texto;
        // The warning names the key and its section, the length found and the length allowed, and
        // shows the 20 characters that are kept.
        for (const QString &parte :
             QStringList{QStringLiteral("chave EAN da secção Configuracao"),
                         QStringLiteral("25 caracteres"), QStringLiteral("só leva 20"),
                         u'"' + QString(20, u'5') + u'"'})
            QVERIFY2(aviso.contains(parte), qPrintable(aviso));
        QCOMPARE(interaccao.mensagens.first().icone, Interaccao::Icone::Aviso);
        principal.setMybd(nullptr);
        FicheiroConfiguracao = m_demo.filePath(QStringLiteral("qrxEdi.qrx"));
    }

    // "Histórico" opens the journal's window (one, brought back when asked again) over the
    // runs of the journal the main window keeps.
    void historico()
    {
        QTemporaryDir pasta;
        const QString ficheiro = pasta.filePath(QStringLiteral("historico.db"));
        {
            InteraccaoGravada avisos;
            auto diario = HistoricoExportacoes(ficheiro).novaExecucao(avisos);
            DiarioExecucao::Inicio inicio;
            inicio.programa = QStringLiteral("qrxEDI");
            inicio.momento = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
            diario->inicia(inicio);
            diario->termina(ResultadoExportacao::Fim::Concluida, inicio.momento);
        }
        frmMain principal{TiposExportacao()};
        principal.setFicheiroHistorico(ficheiro);
        principal.show();
        principal.findChild<QAction *>(QStringLiteral("MH"))->trigger();
        QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
        auto *janela =
            qobject_cast<JanelaHistorico *>(principal.areaMdi()->subWindowList().first()->widget());
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Histórico"));
        QCOMPARE(janela->grelhaExecucoes()->numeroLinhasRecordset(), 1);
        // Asking again brings back the journal window already open instead of adding a second one.
        principal.findChild<QAction *>(QStringLiteral("MH"))->trigger();
        QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
    }

    void barraFerramentas()
    {
        CDataAccess *recebida = nullptr;
        TiposExportacao registo;
        registo.registaJanela(0, janelaDeTeste(QStringLiteral("tipo 0"), &recebida));
        frmMain principal(std::move(registo));
        principal.setMybd(m_bd.get());
        principal.show();
        principal.findChild<QAction *>(QStringLiteral("Processamento"))->trigger();
        QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
        // "Fim" closes the main window. The sub-windows are closed first, which may take events,
        // hence QTRY_VERIFY below.
        principal.findChild<QAction *>(QStringLiteral("Fim"))->trigger();
        QVERIFY(!principal.isVisible());
        // The children were closed before the main window.
        QTRY_VERIFY(principal.areaMdi()->subWindowList().isEmpty());
        principal.setMybd(nullptr);
        // Closing the main window closed the shared connection, so a new one is opened for the
        // tests that follow.
        abreBase(baseDemo());   // closing the main window closed it
    }

    void menuJanelas()
    {
        CDataAccess *recebida = nullptr;
        TiposExportacao registo;
        registo.registaJanela(0, janelaDeTeste(QStringLiteral("Documentos"), &recebida));
        frmMain principal(std::move(registo));
        principal.setMybd(m_bd.get());
        principal.show();
        QVERIFY(principal.ChamaProcessamento());
        QVERIFY(principal.ChamaProcessamento());
        QMdiArea *area = principal.areaMdi();
        area->setActiveSubWindow(area->subWindowList().first());

        auto *menu = principal.findChild<QMenu *>(QStringLiteral("mnuWindow"));
        // Invoking the signal directly rebuilds the window list without showing the menu. The
        // checkable entries are the open windows, numbered "&1", "&2" in order, with the active
        // one checked.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QStringList lista;
        QAction *segunda = nullptr;
        for (QAction *a : menu->actions())
            if (a->isCheckable()) {
                lista << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
                segunda = a;
            }
        QCOMPARE(lista, (QStringList{QStringLiteral("&1 Documentos *"), QStringLiteral("&2 Documentos")}));
        // segunda is the last checkable entry, that is the second window; triggering it must make
        // that window active.
        segunda->trigger();
        QCOMPARE(area->activeSubWindow(), area->subWindowList().last());

        // As the checks show, the vertical tiling puts the windows side by side with the same top,
        // and the horizontal one stacks them with the same left.
        principal.findChild<QAction *>(QStringLiteral("mnuWindowTileVertical"))->trigger();
        const QList<QMdiSubWindow *> janelas = area->subWindowList();
        QCOMPARE(janelas.at(0)->geometry().top(), janelas.at(1)->geometry().top());
        QVERIFY(janelas.at(0)->geometry().right() < janelas.at(1)->geometry().left());
        principal.findChild<QAction *>(QStringLiteral("mnuWindowTileHorizontal"))->trigger();
        QCOMPARE(janelas.at(0)->geometry().left(), janelas.at(1)->geometry().left());
        QVERIFY(janelas.at(0)->geometry().bottom() < janelas.at(1)->geometry().top());

        // The list follows the windows that are open now.
        janelas.first()->close();
        QMetaObject::invokeMethod(menu, "aboutToShow");
        int itens = 0;
        for (QAction *a : menu->actions())
            itens += a->isCheckable();
        QCOMPARE(itens, 1);
        principal.setMybd(nullptr);
    }

    // Alt+C is "&Confirmar" in a processing window and the "&Configuração" menu elsewhere.
    void altCNaJanelaActiva_data()
    {
        QTest::addColumn<bool>("abreJanela");
        QTest::addColumn<bool>("comConfirmar");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("janela com Confirmar") << true << true << true;
        QTest::newRow("janela sem Confirmar") << true << false << false;
        QTest::newRow("nenhuma janela") << false << false << false;
    }

    void altCNaJanelaActiva()
    {
        QFETCH(bool, abreJanela);
        QFETCH(bool, comConfirmar);
        QFETCH(bool, confirma);
        JanelaConfirmar filho;
        TiposExportacao registo;
        registo.registaJanela(0, filho.fabrica(comConfirmar));
        frmMain principal(std::move(registo));
        principal.setMybd(m_bd.get());
        principal.show();
        // The main window must be active, or the Alt shortcuts sent below would not be handled by
        // it.
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        auto *menu = principal.findChild<QMenu *>(QStringLiteral("mnuTools"));
        QWidget *alvo = &principal;
        if (abreJanela) {
            QVERIFY(principal.ChamaProcessamento());
            // The key must reach the child's field, so the test waits until the field really has
            // the focus.
            QTRY_COMPARE(QApplication::focusWidget(), filho.campo);
            alvo = filho.campo;
        }

        QTest::keyClick(alvo, Qt::Key_C, Qt::AltModifier);

        if (confirma) {
            QTRY_COMPARE(filho.confirmacoes, 1);
            // A short wait gives a late-opening menu time to show, so its absence means something.
            QTest::qWait(50);
            QVERIFY(!menu->isVisible());
            QVERIFY(!QApplication::activePopupWidget());
            // Closing the window gives the key back to the menu.
            principal.areaMdi()->closeAllSubWindows();
            QTRY_VERIFY(principal.areaMdi()->subWindowList().isEmpty());
            // With no child left, the same keys must now open the menu, which the check after the
            // branch waits for.
            QTest::keyClick(&principal, Qt::Key_C, Qt::AltModifier);
        } else {
            QCOMPARE(filho.confirmacoes, 0);
        }
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        // Neither case may change the menu's caption or its mnemonic.
        QCOMPARE(menu->menuAction()->text(), QStringLiteral("&Configuração"));
        principal.setMybd(nullptr);
    }

    // What a child says in its message line also shows in the status bar's first panel.
    void mensagemDoFilhoNaBarra()
    {
        JanelaConfirmar filho;
        TiposExportacao registo;
        registo.registaJanela(0, filho.fabrica(true));
        frmMain principal(std::move(registo));
        principal.setMybd(m_bd.get());
        principal.show();
        QVERIFY(principal.ChamaProcessamento());
        // The child's message line is mirrored into the first status panel, and both must hold the
        // same text.
        filho.estado->mostra(QStringLiteral("Exportação concluída: 3 documentos em /saida."));
        QCOMPARE(principal.textoPainel(1),
                 QStringLiteral("Exportação concluída: 3 documentos em /saida."));
        QCOMPARE(filho.estado->texto(), principal.textoPainel(1));
        // An empty tip (a menu being hovered) keeps it.
        QStatusTipEvent vazia{QString()};
        QApplication::sendEvent(filho.campo, &vazia);
        QCOMPARE(principal.textoPainel(1),
                 QStringLiteral("Exportação concluída: 3 documentos em /saida."));
        principal.setMybd(nullptr);
    }

    void parametros()
    {
        frmMain principal{TiposExportacao()};
        principal.show();
        principal.findChild<QAction *>(QStringLiteral("mCong_Parametros"))->trigger();
        // Unlike "Histórico", each trigger adds a new parameters window.
        principal.findChild<QAction *>(QStringLiteral("mCong_Parametros"))->trigger();
        const QList<QMdiSubWindow *> abertas = principal.areaMdi()->subWindowList();
        QCOMPARE(abertas.size(), 2);
        QVERIFY(qobject_cast<frmParametros *>(abertas.first()->widget()));
        // The default main window is lower than the screen: it grows so that each new child is
        // seen whole, title bar included.
        for (QMdiSubWindow *janela : abertas)
            QTRY_VERIFY2(principal.areaMdi()->viewport()->rect().contains(janela->geometry()),
                         qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                        .arg(janela->x()).arg(janela->y())
                                        .arg(janela->width()).arg(janela->height())
                                        .arg(principal.areaMdi()->viewport()->width())
                                        .arg(principal.areaMdi()->viewport()->height())));
    }

    void acercaDe()
    {
        frmMain principal{TiposExportacao()};
        principal.show();
        QString titulo, versao, descricao;
        bool modal = false;
        // The handler copies what the box shows and accepts it; the trigger below blocks until
        // then.
        quandoModal([&](QWidget *w) {
            auto *caixa = qobject_cast<AcercaDe *>(w);
            QVERIFY(caixa);
            modal = caixa->isModal();
            titulo = caixa->titulo();
            versao = caixa->versao();
            descricao = caixa->descricao();
            caixa->accept();
        });
        principal.findChild<QAction *>(QStringLiteral("mnuHelpAbout"))->trigger();
        QVERIFY(modal);
        QCOMPARE(titulo, QStringLiteral("qrxEDI"));
        QCOMPARE(versao, u"Versão " + VersaoPrograma());
        QCOMPARE(descricao, DescricaoPrograma());
    }

    void ligacaoPeloMenu()
    {
        // The dialog stores the settings; the person is told they count from the next start.
        QTemporaryDir pasta;
        FicheiroConfiguracao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        testes::escreveFicheiro(FicheiroConfiguracao, "[Configuracao]\r\nTipo de Exportacao=5\r\n");
        InteraccaoGravada interaccao;
        frmMain principal(TiposExportacao(), nullptr, &interaccao);
        principal.show();
        const QString base = baseDemo();
        quandoModal([base](QWidget *w) {
            auto *dialogo = qobject_cast<frmLigacao *>(w);
            QVERIFY(dialogo);
            // Index 1 of the engine list is the one the check of the stored engine expects as
            // SQLite.
            dialogo->findChild<QComboBox *>(QStringLiteral("cbMotor"))->setCurrentIndex(1);
            dialogo->findChild<QLineEdit *>(QStringLiteral("txtBaseDados"))->setText(base);
            dialogo->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        principal.findChild<QAction *>(QStringLiteral("Conf_SQL"))->trigger();
        // Accepting the dialog stores the settings in FicheiroConfiguracao and gives one message
        // saying that they count from the next start.
        QCOMPARE(interaccao.mensagens.size(), 1);
        QVERIFY2(interaccao.mensagens.first().texto.contains(QStringLiteral("iniciado de novo")),
                 qPrintable(interaccao.mensagens.first().texto));
        const ConfiguracaoLigacao gravada(FicheiroConfiguracao);
        QCOMPARE(gravada.motor(), MotorBaseDados::SQLite);
        QCOMPARE(gravada.baseDados(), base);
        FicheiroConfiguracao = m_demo.filePath(QStringLiteral("qrxEdi.qrx"));
    }

    void filtrosDialogo_data()
    {
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<QStringList>("filtros");
        // "Description|pattern" pairs become "Description (pattern)", semicolons between patterns
        // become spaces, a lone pattern stays as it is, and an empty text gives an all-files
        // filter.
        QTest::newRow("pairs") << "Excel (*.xls)|*.xls|Todos|*.*"
                               << QStringList{QStringLiteral("Excel (*.xls)"), QStringLiteral("Todos (*.*)")};
        QTest::newRow("several patterns") << "Folhas|*.xls;*.xlsx"
                                          << QStringList{QStringLiteral("Folhas (*.xls *.xlsx)")};
        QTest::newRow("plain pattern") << "*.xls" << QStringList{QStringLiteral("*.xls")};
        QTest::newRow("empty") << "" << QStringList{QStringLiteral("Todos os ficheiros (*)")};
    }

    void filtrosDialogo()
    {
        QFETCH(QString, extensao);
        QFETCH(QStringList, filtros);
        QCOMPARE(frmMain::filtrosDialogo(extensao), filtros);
    }

    void escolheFicheiroExcel_data()
    {
        QTest::addColumn<bool>("aceita");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void escolheFicheiroExcel()
    {
        QFETCH(bool, aceita);
        QTemporaryDir pasta;
        // The proposed path lies in a temporary folder, so the dialog's folder can be compared
        // with it.
        const QString proposto = pasta.filePath(QStringLiteral("exp_20260302.xls"));
        frmMain principal{TiposExportacao()};
        principal.show();
        QString pastaDialogo;
        quandoModal([&](QWidget *w) {
            auto *dialogo = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialogo);
            QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptSave);
            pastaDialogo = dialogo->directory().absolutePath();
            if (aceita)
                static_cast<QDialog *>(dialogo)->accept(); // public in QDialog, protected in QFileDialog
            else
                dialogo->reject();
        });
        const QString escolhido = principal.EscolheFicheiroExcel(QStringLiteral("Excel (*.xls)|*.xls"), proposto);
        QCOMPARE(pastaDialogo, QDir(pasta.path()).absolutePath());
        // Accepting without changes returns the proposed path; cancelling returns an empty string.
        QCOMPARE(escolhido, aceita ? proposto : QString());
    }
};

QTEST_MAIN(TstShellFrmMain)
#include "tst_shell_frmmain.moc"
