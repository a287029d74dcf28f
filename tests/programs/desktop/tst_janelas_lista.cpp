#include <CDataAccess.h>
#include <ConfiguracaoLigacao.h>
#include <ConstrutorLigacao.h>
#include <DocumentGrid.h>
#include <Entregador.h>
#include <ExportadorLista.h>
#include <GeradorDemo.h>
#include <InteraccaoGravada.h>
#include <JanelaLista.h>
#include <JanelasEstatisticasVendas.h>
#include <JanelasLogistica.h>
#include <JanelasTransportadoras.h>
#include <LinhaEstado.h>
#include <Relogio.h>
#include <TiposExportacao.h>
#include <ValoresPrograma.h>
#include <frmMain.h>
#include <qrxBotao.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qrx;
using qrx::testes::InteraccaoGravada;

// The list windows as the main window opens them, on the demo database and the demo settings of
// each type, on a screen of the size the run gives (QRX_ECRA, "1366x768" or "1600x1000"): what a
// list is confirmed for, what the list shows after a run, and how the windows use the screen.
namespace {

// The day the demo documents are of.
const QDate DiaDemo(2026, 3, 10);

// Notes what would be delivered; the deliveries themselves are tested with the exporters.
class EntregaGravada : public Entregador {
public:
    ResultadoEntrega entrega(const PedidoEntrega &pedido, const QString &, Interaccao &) override
    {
        pedidos.append(pedido);
        return {ResultadoEntrega::Estado::Feita, {}};
    }
    QList<PedidoEntrega> pedidos;
};

TiposExportacao janelasDoPrograma()
{
    TiposExportacao tipos;
    registaJanelasLogistica(tipos);
    registaJanelasTransportadoras(tipos);
    registaJanelasEstatisticasVendas(tipos);
    return tipos;
}

// The demo of one case: the database copied, the type's settings with the output folders in
// the case's own folder, the main window on it and the type's window opened through it.
class Caso {
public:
    Caso(const QString &modelo, int tipo)
    {
        QVERIFY(m_pasta.isValid());
        QVERIFY(QFile::copy(QDir(modelo).filePath(GeradorDemo::nomeBaseDados()),
                            m_pasta.filePath(GeradorDemo::nomeBaseDados())));
        QFile origem(QDir(modelo).filePath(
            QStringLiteral("qrxEdi-tipo%1.qrx").arg(tipo, 2, 10, QLatin1Char('0'))));
        QVERIFY(origem.open(QIODevice::ReadOnly));
        QByteArray texto;
        for (const QByteArray &linha : origem.readAll().split('\n')) {
            const QByteArray chave = linha.left(linha.indexOf('='));
            if (chave == "Directoria" || chave.startsWith("Percurso")) {
                const QString pasta = m_pasta.filePath(QString::fromLatin1(chave));
                QDir().mkpath(pasta);
                texto += chave + '=' + QFile::encodeName(pasta) + "\r\n";
            } else if (!linha.trimmed().isEmpty()) {
                texto += linha.trimmed() + "\r\n";
            }
        }
        FicheiroConfiguracao = m_pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        QFile destino(FicheiroConfiguracao);
        QVERIFY(destino.open(QIODevice::WriteOnly) && destino.write(texto) == texto.size());
        destino.close();

        ConfiguracaoLigacao configuracao;
        configuracao.setMotor(MotorBaseDados::SQLite);
        configuracao.setBaseDados(m_pasta.filePath(GeradorDemo::nomeBaseDados()));
        bd.OpenConnection(ConstrutorLigacao::deConfiguracao(configuracao).TextoLigacao());
        principal = std::make_unique<frmMain>(janelasDoPrograma(), nullptr, &interaccao);
        principal->setFicheiroHistorico(m_pasta.filePath(QStringLiteral("historico.db")));
        principal->setMybd(&bd);
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        QVERIFY(principal->ChamaProcessamento());
        moldura = principal->areaMdi()->subWindowList(QMdiArea::CreationOrder).last();
        janela = qobject_cast<JanelaLista *>(moldura->widget());
        QVERIFY(janela);
        janela->setInteraccao(&interaccao);
        janela->setRelogio(&relogio);
        janela->setEntregador(&entregador);
    }
    ~Caso()
    {
        if (principal) {
            principal->areaMdi()->closeAllSubWindows();
            principal->setMybd(nullptr);
        }
        principal.reset();
        bd.CloseConnection();
    }

    void extrai()
    {
        janela->btExtrair_Click();
        if (janela->Grelha()->ligada())
            tester = std::make_unique<QAbstractItemModelTester>(
                janela->Grelha()->modeloMostrado(),
                QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The list's rows that hold a document, as "T/S/N/Y".
    QStringList documentos() const
    {
        QStringList lista;
        const DocumentGrid &g = *janela->Grelha();
        const CamposLista campos =
            janela->descricao().intervaloDatas ? CamposLista{} : janela->exportador().campos();
        const Recordset &rs = g.recordset();
        for (int i = 0; i < g.numeroLinhasRecordset(); ++i) {
            const QVector<QVariant> &l = rs.linha(i);
            lista.append(QStringLiteral("%1/%2/%3/%4")
                             .arg(l.at(rs.fieldIndex(campos.tipo)).toString(),
                                  l.at(rs.fieldIndex(campos.serie)).toString(),
                                  l.at(rs.fieldIndex(campos.numero)).toString(),
                                  l.at(rs.fieldIndex(campos.ano)).toString()));
        }
        return lista;
    }

    QStringList ficheirosSaida() const
    {
        QStringList todos;
        for (const QString &pasta :
             QDir(m_pasta.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString &f : QDir(m_pasta.filePath(pasta)).entryList(QDir::Files))
                todos.append(pasta + u'/' + f);
        return todos;
    }

    CDataAccess bd;
    InteraccaoGravada interaccao;
    RelogioFixo relogio{QDateTime(DiaDemo, QTime(17, 30))};
    EntregaGravada entregador;
    std::unique_ptr<frmMain> principal;
    QMdiSubWindow *moldura = nullptr;
    JanelaLista *janela = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;

private:
    QTemporaryDir m_pasta;
};

} // namespace

class TstJanelasLista : public QObject {
    Q_OBJECT

    QTemporaryDir m_modelo;
    QTemporaryDir m_definicoes;

    void listaTipos()
    {
        QTest::addColumn<int>("tipo");
        for (const int tipo : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
            QTest::addRow("%d", tipo) << tipo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_definicoes.path());
        QVERIFY(m_modelo.isValid());
        GeradorDemo(GeradorDemo::SementePorOmissao, GeradorDemo::LinhasPorOmissao, DiaDemo)
            .gerar(m_modelo.path());
    }

    void init()
    {
        // Each case is the program's first start on this computer.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorex"),
                  QStringLiteral("qrxEDI"))
            .clear();
    }

    // Any change of what the list was extracted for (the day, "Incluir documentos já enviados",
    // the range) greys the list with a line saying so; neither "Confirmar" nor "Pré-visualizar"
    // works until "Extrair", and nothing is written. Going back to what was extracted gives the
    // list back.
    void listaAntigaNaoSeConfirma_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mudanca");
        for (const int tipo : {3, 4, 5, 6, 7, 8, 9, 10, 12})
            QTest::addRow("%d, dia", tipo) << tipo << "dia";
        for (const int tipo : {3, 5, 6, 7, 8, 9, 10, 12})
            QTest::addRow("%d, já enviados", tipo) << tipo << "enviados";
        QTest::newRow("11, data inicial") << 11 << "inicial";
        QTest::newRow("11, data final") << 11 << "final";
    }

    void listaAntigaNaoSeConfirma()
    {
        QFETCH(int, tipo);
        QFETCH(QString, mudanca);
        Caso c(m_modelo.path(), tipo);
        JanelaLista &j = *c.janela;
        c.extrai();
        QVERIFY(c.janela->Grelha()->numeroLinhasRecordset() > 0);
        QVERIFY(j.listaActual() && j.btConf()->isEnabled());
        const QStringList antes = c.ficheirosSaida();

        const auto muda = [&](bool volta) {
            if (mudanca == u"dia")
                j.CampoData()->setDate(volta ? DiaDemo : DiaDemo.addDays(-1));
            else if (mudanca == u"enviados")
                j.cbApagados()->setChecked(!volta);
            else if (mudanca == u"inicial")
                j.CampoData(0)->setDate(j.CampoData(0)->date().addDays(volta ? 1 : -1));
            else
                j.CampoData(1)->setDate(j.CampoData(1)->date().addDays(volta ? 1 : -1));
        };
        muda(false);
        QVERIFY(!j.listaActual());
        QVERIFY(!j.btConf()->isEnabled());
        if (j.btPrever())
            QVERIFY(!j.btPrever()->isEnabled());
        if (j.btMarcar())
            QVERIFY(!j.btMarcar()->isEnabled());
        QVERIFY(!j.Grelha()->isEnabled());
        QVERIFY2(j.Estado()->texto().contains(QStringLiteral("\"Extrair\"")),
                 qPrintable(j.Estado()->texto()));
        // Not even a call that gets past the button writes the old list.
        j.btConf_Click();
        if (j.btPrever())
            QCOMPARE(j.btPrever_Click(), nullptr);
        QCOMPARE(c.ficheirosSaida(), antes);
        QVERIFY(j.ultimoResultado().ficheiros.isEmpty());
        QVERIFY(c.moldura->isVisible());

        muda(true);
        QVERIFY(j.listaActual());
        QVERIFY(j.btConf()->isEnabled());
        QVERIFY(j.Grelha()->isEnabled());
        QVERIFY(j.Estado()->texto().isEmpty());
    }

    // After a run the list is extracted again: the documents just written leave it (type 4
    // lists them whatever was sent, unticked and with their process number); a window that
    // closes after its run keeps closing.
    void listaFrescaDepoisDaExecucao_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("3") << 3;
        QTest::newRow("4") << 4;
        QTest::newRow("5") << 5;
        QTest::newRow("7 fecha") << 7;
    }

    void listaFrescaDepoisDaExecucao()
    {
        QFETCH(int, tipo);
        Caso c(m_modelo.path(), tipo);
        JanelaLista &j = *c.janela;
        c.extrai();
        DocumentGrid &g = *j.Grelha();
        QVERIFY(g.numeroLinhasRecordset() >= 2);
        const int sel = g.coluna(QStringLiteral("Sel"));
        // Two documents ticked, the others not.
        for (int i = 0; i < g.numeroLinhasRecordset(); ++i) {
            if (sel >= 0)
                g.setValor(i, sel, i < 2);
            else
                g.setMarcada(i, i < 2);
        }
        const QStringList escolhidos = c.documentos().mid(0, 2);
        j.btConf_Click();
        const ResultadoExportacao r = j.ultimoResultado();
        QCOMPARE(r.documentos.size(), 2);
        if (tipo == 7) {
            QTRY_VERIFY(c.principal->areaMdi()->subWindowList().isEmpty());
            return;
        }
        QVERIFY(c.moldura->isVisible());
        QVERIFY(j.listaActual());
        const QStringList depois = c.documentos();
        if (tipo == 4) {
            const int processo = g.coluna(QStringLiteral("Processo"));
            for (const QString &documento : escolhidos) {
                const int linha = int(depois.indexOf(documento));
                QVERIFY(linha >= 0);
                QVERIFY(!g.valor(linha, sel).toBool());
                QVERIFY(!g.texto(linha, processo).isEmpty());
            }
        } else {
            for (const QString &documento : escolhidos)
                QVERIFY2(!depois.contains(documento), qPrintable(documento));
            for (int i = 0; i < g.numeroLinhasRecordset(); ++i)
                QVERIFY(!g.marcada(i));
        }
    }

    // The list windows open wide enough for their columns once they are extracted, yet never
    // beyond the room the main window has, nor the main window beyond the screen; the first
    // start gives the main window most of the screen's height.
    void larguras_data() { listaTipos(); }

    void larguras()
    {
        QFETCH(int, tipo);
        Caso c(m_modelo.path(), tipo);
        const QRect ecra = c.principal->screen()->availableGeometry();
        QVERIFY2(
            c.principal->height() >= ecra.height() * 8 / 10,
            qPrintable(QStringLiteral("%1 de %2").arg(c.principal->height()).arg(ecra.height())));
        c.extrai();
        QVERIFY(c.janela->Grelha()->numeroLinhasRecordset() > 0);
        QVERIFY2(ecra.contains(c.principal->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(c.principal->frameGeometry().x())
                                .arg(c.principal->frameGeometry().y())
                                .arg(c.principal->frameGeometry().width())
                                .arg(c.principal->frameGeometry().height())));
        const QRect area(QPoint(0, 0), c.principal->areaMdi()->viewport()->size());
        QVERIFY(area.contains(c.moldura->geometry()));
        const DocumentGrid &g = *c.janela->Grelha();
        // Every column in sight, or the window as wide as the room it has.
        QVERIFY2(g.larguraNecessaria() <= g.width() || c.moldura->width() >= area.width() - 1,
                 qPrintable(QStringLiteral("grelha %1 de %2, janela %3 de %4")
                                .arg(g.width())
                                .arg(g.larguraNecessaria())
                                .arg(c.moldura->width())
                                .arg(area.width())));
    }

    // Headings that are codes say what the column holds.
    void cabecalhosComDescricao_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("6 CARF") << 6 << "L"
                                << "Código do serviço CARF";
        QTest::newRow("9 GoExpress") << 9 << "L"
                                     << "Serviço (fim do código de expedição)";
        QTest::newRow("12 Torrestir") << 12 << "NR_Conta"
                                      << "Conta do expedidor no transportador";
        QTest::newRow("11 vendas") << 11 << "G_QVVNET"
                                   << "Quantidade vendida (com o sinal do documento)";
        QTest::newRow("7 palavras: nenhuma") << 7 << "Peso"
                                             << "";
    }

    void cabecalhosComDescricao()
    {
        QFETCH(int, tipo);
        QFETCH(QString, coluna);
        QFETCH(QString, descricao);
        Caso c(m_modelo.path(), tipo);
        c.extrai();
        const DocumentGrid &g = *c.janela->Grelha();
        const int indice = g.coluna(coluna);
        QVERIFY(indice >= 0);
        QCOMPARE(g.modeloMostrado()->headerData(indice, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 descricao);
    }

    // "Marcar todos" and "Marcar /Desmarcar" keep their captions and say what they do; Enter
    // in the day field extracts.
    void marcarEEnter_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("marcar");
        QTest::newRow("3") << 3 << "Marcar todos";
        QTest::newRow("4") << 4 << "Marcar todos";
        QTest::newRow("7") << 7 << "Marcar /Desmarcar";
        QTest::newRow("8 sem botão") << 8 << "";
    }

    void marcarEEnter()
    {
        QFETCH(int, tipo);
        QFETCH(QString, marcar);
        Caso c(m_modelo.path(), tipo);
        JanelaLista &j = *c.janela;
        if (marcar.isEmpty()) {
            QCOMPARE(j.btMarcar(), nullptr);
        } else {
            QCOMPARE(j.btMarcar()->text(), marcar);
            QVERIFY(j.btMarcar()->toolTip().contains(QStringLiteral("visto")));
        }
        QVERIFY(!j.Grelha()->ligada() || j.Grelha()->numeroLinhasRecordset() == 0);
        j.CampoData()->setFocus();
        QTest::keyClick(j.CampoData(), Qt::Key_Return);
        QVERIFY(j.Grelha()->numeroLinhasRecordset() > 0);
        QVERIFY(j.Grelha()->isVisible());
        QVERIFY(j.btConf()->isEnabled());
    }
};

namespace {

// The offscreen platform with one screen of the size QRX_ECRA asks for ("1366x768").
void ecraDeTeste(QTemporaryDir &pasta)
{
    const QByteArray pedido = qgetenv("QRX_ECRA");
    const QList<QByteArray> lados = pedido.split('x');
    if (lados.size() != 2)
        return;
    const QString ficheiro = pasta.filePath(QStringLiteral("ecra.json"));
    QFile json(ficheiro);
    if (!json.open(QIODevice::WriteOnly))
        return;
    json.write("{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"ecra\", \"x\": 0, "
               "\"y\": 0, \"width\": "
               + lados.at(0) + ", \"height\": " + lados.at(1)
               + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    json.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(ficheiro));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir configuracao;
    ecraDeTeste(configuracao);
    QApplication aplicacao(argc, argv);
    TstJanelasLista teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_janelas_lista.moc"
