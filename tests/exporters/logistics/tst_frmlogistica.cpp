/*
 * Tests the two logistics windows, the ProAlliance one and the Urbanos one (also in its TAS mode),
 * each run on a fixture database and settings file. Cenario builds the fixture, its connection, a
 * recorded interaction, a fixed clock and a recording deliverer, then a window wired to all of
 * them. `extrai` picks a day and presses extract, after which a test ticks rows, confirms and
 * reads back the result, the process-number register, the CLDOCGC marks and the delivery requests.
 * One test uses a real deliverer, an export history and a local FTP server so that "Repetir
 * entrega" can be tried; another opens each window type through the export-type table.
 */
#include "BaseLogistica.h"
#include "ConteudoLogistica.h"
#include "InteraccaoGravada.h"
#include "ServidorFtp.h"

#include <CDataAccess.h>
#include <DocumentGrid.h>
#include <Entregador.h>
#include <HistoricoExportacoes.h>
#include <JanelaPrevisualizacao.h>
#include <JanelasLogistica.h>
#include <ProAlliance.h>
#include <Relogio.h>
#include <SeccoesTransferencia.h>
#include <TiposExportacao.h>
#include <cl_TAS.h>
#include <cl_urbanos.h>
#include <frmProAlliance.h>
#include <frmUrbanos.h>
#include <qrxBotao.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

using namespace qrx;
using namespace qrx::testes;

namespace {

// The fixtures' day, so extracting on it lists their documents. GR 8 at 23:59:59 is listed, while
// GR 7 at midnight of the 12th is not.
const QDate Dia(2024, 3, 11);

// Notes what would be delivered; the deliveries themselves are tested with the exporters.
class EntregaGravada : public Entregador {
public:
    // Keeps every request and reports success, so confirming never reaches a network and a test
    // can check the mode and files it asked for.
    ResultadoEntrega entrega(const PedidoEntrega &pedido, const QString &, Interaccao &) override
    {
        pedidos.append(pedido);
        return {ResultadoEntrega::Estado::Feita, {}};
    }
    QList<PedidoEntrega> pedidos;
};

// A window on a real database and settings file, the day chosen and extracted.
template <class Base, class Janela>
struct Cenario {
    // The arguments go only to the window's constructor (the TAS flag for frmUrbanos). Members are
    // built in declaration order, so base, connection, interaction, clock and deliverer already
    // exist when the body wires them in.
    template <typename... Argumentos>
    explicit Cenario(Argumentos... argumentos) : janela(argumentos...)
    {
        janela.bd = bd.get();
        janela.setInteraccao(&interaccao);
        janela.setRelogio(&relogio);
        janela.setEntregador(&entregador);
        janela.setFicheiroConfiguracao(base.configuracao());
        janela.Mostra();
    }

    // Each call replaces the model tester, which then checks the model shown after this
    // extraction. When the grid is not linked (a day without documents), no new tester is made.
    void extrai(const QDate &dia = Dia)
    {
        janela.CampoData()->setDate(dia);
        janela.btExtrair_Click();
        if (janela.Grelha()->ligada())
            tester = std::make_unique<QAbstractItemModelTester>(
                janela.Grelha()->modeloMostrado(),
                QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The row of a document "T/S/N/Y" in the grid's list.
    int linha(const QString &documento)
    {
        // Builds the "Tipo/Serie/Número/Ano" key of each row and compares it with `documento`. The
        // result is -1 when no row matches, which the grid calls then receive as a row.
        const Recordset &rs = janela.Grelha()->recordset();
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QVector<QVariant> &l = rs.linha(i);
            if (QStringLiteral("%1/%2/%3/%4")
                    .arg(l.at(rs.fieldIndex(QStringLiteral("Tipo"))).toString(),
                         l.at(rs.fieldIndex(QStringLiteral("Serie"))).toString(),
                         l.at(rs.fieldIndex(QStringLiteral("Número"))).toString(),
                         l.at(rs.fieldIndex(QStringLiteral("Ano"))).toString())
                == documento)
                return i;
        }
        return -1;
    }

    // Declaration order matters: the window is built last and destroyed before the connection it
    // holds in `bd`, and the tester is destroyed before the window whose model it watches.
    Base base;
    std::unique_ptr<CDataAccess> bd = base.liga();
    InteraccaoGravada interaccao;
    // The date of this clock is the one expected in the "sent" marks (11-03-2024) in the Urbanos
    // test.
    RelogioFixo relogio{QDateTime(Dia, QTime(9, 30, 5))};
    EntregaGravada entregador;
    Janela janela;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

using CenarioProAlliance = Cenario<BaseProAlliance, frmProAlliance>;
using CenarioUrbanos = Cenario<BaseUrbanos, frmUrbanos>;

} // namespace

class TstFrmLogistica : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set once for the whole run, before any window is built, so number formats and texts follow
    // the Portuguese locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    // The day's documents in the grid: the tick and the PDF are the only cells to change, the
    // PDF cell has its button, the key columns are hidden and the documents that already have
    // a process number are red.
    void proAllianceExtrai()
    {
        CenarioProAlliance c;
        // Before any extraction, confirming is off, and ProAlliance hides the option to list
        // documents already sent.
        QVERIFY(!c.janela.btConf()->isEnabled());
        QVERIFY(c.janela.cbApagados()->isHidden());
        c.extrai();
        DocumentGrid &g = *c.janela.Grelha();
        QVERIFY(g.isVisible());
        QVERIFY(c.janela.btConf()->isEnabled());
        // Six of the ten GR and TA documents: GR 1, 2, 3, 8, 9 and TA 4. GR 5 is left out by its
        // shipping method, GR 6 by being cancelled, GR 7 by its day and GR 10 by its series.
        QCOMPARE(g.numeroLinhasRecordset(), 6);
        // Looks up the grid column for a ProAlliance field index, with the index shifted by one as
        // the grid numbers it.
        const auto coluna = [&g](int campo) { return g.definicaoColuna(g.coluna(campo + 1)); };
        QVERIFY(!coluna(ProAlliance::Sel).soLeitura);
        QVERIFY(!coluna(ProAlliance::PDF).soLeitura);
        QVERIFY(coluna(ProAlliance::PDF).botao);
        QVERIFY(coluna(ProAlliance::Nome).soLeitura);
        QVERIFY(!coluna(ProAlliance::Processo).focavel);
        QVERIFY(coluna(ProAlliance::Serie).oculta && coluna(ProAlliance::Ano).oculta);
        QCOMPARE(coluna(ProAlliance::Total).formato, QStringLiteral("###,###.##"));
        // GR 2 already has PROCESSO '999' in the fixture, so it takes the "Processo" style (red
        // text); GR 1 has none and stays "Normal".
        QCOMPARE(g.estiloDaLinha(c.linha(QStringLiteral("GR/1/2/2024"))),
                 QStringLiteral("Processo"));
        QCOMPARE(g.estilo(QStringLiteral("Processo")).corTexto, QColor(255, 0, 0));
        QCOMPARE(g.estiloDaLinha(c.linha(QStringLiteral("GR/1/1/2024"))), QStringLiteral("Normal"));
        // Extracting again keeps one rule.
        c.extrai();
        // After the second extraction an unnumbered document is still "Normal", so the red style
        // is not applied twice or to every row.
        QCOMPARE(g.estiloDaLinha(c.linha(QStringLiteral("GR/1/3/2024"))), QStringLiteral("Normal"));

        // No fixture document falls five days later, so the grid hides and confirming is turned
        // off again.
        c.extrai(Dia.addDays(5));
        QVERIFY(!g.isVisible());
        QVERIFY(!c.janela.btConf()->isEnabled());
    }

    // The PDF cell's button: the chosen file goes into the cell; cancelling empties it.
    void proAlliancePdf()
    {
        CenarioProAlliance c;
        c.extrai();
        QString escolha = QStringLiteral("/tmp/guia 1.pdf");
        // The chooser returns whatever `escolha` holds at the moment of the click, so clearing it
        // later stands for a cancelled choice.
        c.janela.setEscolhaPdf([&escolha](QWidget *) { return escolha; });
        DocumentGrid &g = *c.janela.Grelha();
        const int linha = c.linha(QStringLiteral("GR/1/3/2024"));
        Q_EMIT g.botaoCelula(linha, QStringLiteral("PDF"));
        QCOMPARE(g.valor(linha, g.coluna(QStringLiteral("PDF"))).toString(), escolha);
        Q_EMIT g.botaoCelula(linha, QStringLiteral("Nome")); // no button there: nothing happens
        QCOMPARE(g.valor(linha, g.coluna(QStringLiteral("PDF"))).toString(), escolha);
        // An empty choice counts as cancelling, and the cell must then become empty rather than
        // keep the previous path.
        escolha.clear();
        Q_EMIT g.botaoCelula(linha, QStringLiteral("PDF"));
        QCOMPARE(g.valor(linha, g.coluna(QStringLiteral("PDF"))).toString(), QString());
    }

    // "Marcar todos" inverts the ticks; confirming writes the ticked documents in the order the
    // grid shows them (grouped here), numbers them, says the export is done and asks for the FTP
    // upload of both files.
    void proAllianceConfirma()
    {
        CenarioProAlliance c;
        c.extrai();
        DocumentGrid &g = *c.janela.Grelha();
        const int sel = g.coluna(QStringLiteral("Sel"));
        // GR 9 holds the quantity 'duas', which cannot be written, so it is the one row ticked
        // before inverting. After the inversion it is the only row left unticked.
        g.setValor(c.linha(QStringLiteral("GR/1/9/2024")), sel, true);
        c.janela.btMarcar_Click();
        QCOMPARE(c.janela.btMarcar()->text(), QStringLiteral("Marcar todos"));
        QVERIFY(!g.valor(c.linha(QStringLiteral("GR/1/9/2024")), sel).toBool());
        QVERIFY(g.valor(c.linha(QStringLiteral("GR/1/1/2024")), sel).toBool());
        // Grouping by "Código" changes the order on screen, and the written order must follow it:
        // TA 4 first, then GR 1, 3, 8 and 2.
        g.agrupaPor(QStringLiteral("Código"));
        c.janela.btConf_Click();
        const ResultadoExportacao &r = c.janela.ultimoResultado();
        QCOMPARE(documentos(r.documentos),
                 (QStringList{"TA/1/4/2024", "GR/1/1/2024", "GR/1/3/2024", "GR/1/8/2024",
                              "GR/1/2/2024"}));
        // The register held GR 2 = 999 and FT 5 = 50. The new GR 1, 3 and 8 take 1000, 1001 and
        // 1002 in written order, GR 2 keeps 999, and TA 4 starts its own count at 1.
        QCOMPARE(registoProcessos(c.base),
                 (QStringList{"FT/1/5/2024=50", "GR/1/1/2024=1000", "GR/1/2/2024=999",
                              "GR/1/3/2024=1001", "GR/1/8/2024=1002", "TA/1/4/2024=1"}));
        QCOMPARE(c.interaccao.mensagens.last().texto, QStringLiteral("Exportação terminada !"));
        // Both written files go in a single FTP request, the same list the result reports.
        QCOMPARE(c.entregador.pedidos.size(), 1);
        QCOMPARE(c.entregador.pedidos.first().modo, PedidoEntrega::Modo::FTP);
        QCOMPARE(c.entregador.pedidos.first().ficheiros, r.ficheiros);
        QVERIFY(c.janela.isEnabled());
        QVERIFY(!c.janela.Pb()->isVisible());
        QVERIFY(c.janela.isVisible());
    }

    // The check-box column is the selection; "Marcar todos" inverts it; confirming writes and
    // marks the ticked documents and asks for the type's delivery.
    void urbanos_data()
    {
        QTest::addColumn<bool>("tas");
        QTest::newRow("3 Urbanos") << false;
        QTest::newRow("5 TAS") << true;
    }

    void urbanos()
    {
        QFETCH(bool, tas);
        CenarioUrbanos c(tas);
        // The constructor wrote the type 3 settings; TAS needs the type 5 file as well, written
        // before extracting.
        if (tas)
            c.base.escreveDefinicoes(5, {});
        QCOMPARE(c.janela.Tas(), tas);
        QVERIFY(!c.janela.cbApagados()->isHidden());
        QCOMPARE(dynamic_cast<cl_TAS *>(&c.janela.exportador()) != nullptr, tas);
        QCOMPARE(dynamic_cast<cl_urbanos *>(&c.janela.exportador()) != nullptr, !tas);
        c.extrai();
        DocumentGrid &g = *c.janela.Grelha();
        // FT 1, GR 2, VD 4 and FT 6 are listed. FT 3 was made from a delivery note, GT 5 was
        // already sent, FT 7 uses TAS and FT 8 falls on the next day.
        QCOMPARE(g.numeroLinhasRecordset(), 4);
        const int caixa = g.coluna(DocumentGrid::chaveCheckBox());
        QVERIFY(caixa >= 0);
        QCOMPARE(g.definicaoColuna(g.coluna(QStringLiteral("Cliente"))).larguraTwips, 6000);
        QVERIFY(g.definicaoColuna(g.coluna(QStringLiteral("Serie"))).oculta);
        // Extracting again adds no second check-box column.
        c.extrai();
        // Eight columns, the same count as after the first extraction, which shows no second
        // check-box column was added.
        QCOMPARE(g.numeroColunas(), 8);

        g.setMarcada(c.linha(QStringLiteral("GR/1/2/2024")), true);
        g.setMarcada(c.linha(QStringLiteral("VD/1/4/2024")), true);
        // Inverting twice must bring back exactly the two ticks set by hand.
        c.janela.btMarcar_Click();
        c.janela.btMarcar_Click();
        QVERIFY(g.marcada(c.linha(QStringLiteral("GR/1/2/2024"))));
        QVERIFY(!g.marcada(c.linha(QStringLiteral("FT/1/1/2024"))));
        c.janela.btConf_Click();
        const ResultadoExportacao &r = c.janela.ultimoResultado();
        QCOMPARE(documentos(r.documentos), (QStringList{"GR/1/2/2024", "VD/1/4/2024"}));
        // GT 5 keeps its earlier mark of 10 March, and only the two confirmed documents get the
        // day of the run.
        QCOMPARE(marcas(c.base, QStringLiteral("CL07")),
                 (QStringList{"GR/1/2/2024=11-03-2024", "GT/1/5/2024=10-03-2024",
                              "VD/1/4/2024=11-03-2024"}));
        // TAS writes one file and Urbanos three. In both modes the request asks to open the last
        // file written.
        QCOMPARE(r.ficheiros.size(), tas ? 1 : 3);
        QCOMPARE(c.interaccao.mensagens.last().texto, QStringLiteral("Exportação terminada !"));
        QCOMPARE(c.entregador.pedidos.size(), 1);
        QCOMPARE(c.entregador.pedidos.first().modo,
                 tas ? PedidoEntrega::Modo::Email : PedidoEntrega::Modo::SFTP);
        QCOMPARE(c.entregador.pedidos.first().abrir, QStringList{r.ficheiros.last()});

        // Sent documents leave the list unless asked for.
        c.extrai();
        // GR 2 and VD 4 now carry marks, which leaves FT 1 and FT 6. FT 6 stays because it wrote
        // nothing and was not marked.
        QCOMPARE(g.numeroLinhasRecordset(), 2);
        c.janela.cbApagados()->setChecked(true);
        c.extrai();
        // With sent documents asked for, GT 5, GR 2 and VD 4 join the two unsent ones, giving
        // five.
        QCOMPARE(g.numeroLinhasRecordset(), 5);
    }

    // A failed delivery is told once, with the server's words and the files left behind, after
    // the window's own "Exportação terminada !"; "Repetir entrega" then sends the very files
    // the run wrote (not rewritten, not renumbered) once the server is there, and refuses a
    // file changed since, naming it.
    void repetirEntrega_data()
    {
        QTest::addColumn<bool>("alterado");
        QTest::newRow("servidor de volta: feita") << false;
        QTest::newRow("ficheiro alterado: recusada") << true;
    }

    void repetirEntrega()
    {
        QFETCH(bool, alterado);
        BaseProAlliance base;
        DadosFTP ftp;
        ftp.Servidor = QStringLiteral("127.0.0.1");
        // The FTP settings point at a port with no listener, so the first delivery of the run
        // fails.
        ftp.Porta = QStringLiteral("1"); // nobody listens there
        ftp.UserName = QStringLiteral("edi");
        ftp.Password = QStringLiteral("segredo");
        ftp.TipoLigacao = QStringLiteral("1");
        QVERIFY(GravaFTP(ftp, base.configuracao()));
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        RelogioFixo relogio{QDateTime(Dia, QTime(9, 30, 5))};
        // A deliverer that really sends, unlike EntregaGravada, so the failure and the later retry
        // go through it and are logged in the history.
        EntregaDirecta entregador(&relogio);
        const HistoricoExportacoes historico(
            QDir(base.pasta()).filePath(QStringLiteral("historico.db")));
        frmProAlliance janela;
        janela.bd = bd.get();
        janela.setInteraccao(&interaccao);
        janela.setRelogio(&relogio);
        janela.setEntregador(&entregador);
        janela.setFicheiroConfiguracao(base.configuracao());
        janela.setHistorico(&historico);
        janela.Mostra();
        janela.CampoData()->setDate(Dia);
        janela.btExtrair_Click();
        DocumentGrid &g = *janela.Grelha();
        const int sel = g.coluna(QStringLiteral("Sel"));
        const Recordset &rs = g.recordset();
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString tipo = rs.linha(i).at(rs.fieldIndex(QStringLiteral("Tipo"))).toString();
            const qint64 numero =
                rs.linha(i).at(rs.fieldIndex(QStringLiteral("Número"))).toLongLong();
            // Only GR 1 and TA 4 are ticked, both documents that can be written.
            g.setValor(i, sel, (tipo == u"GR" && numero == 1) || tipo == u"TA");
        }
        QVERIFY(!janela.btRepetir()->isVisibleTo(&janela));

        janela.btConf_Click();
        const ResultadoExportacao r = janela.ultimoResultado();
        QCOMPARE(r.entrega.estado, ResultadoEntrega::Estado::Falhou);
        QCOMPARE(r.ficheiros.size(), 2);
        // One message for the end and the failure, in Portuguese, naming the files.
        const InteraccaoGravada::Mensagem &falha = interaccao.mensagens.last();
        QCOMPARE(falha.icone, Interaccao::Icone::Critico);
        QVERIFY2(
            falha.texto.startsWith(QStringLiteral("Exportação terminada !\n\nO envio por FTP "
                                                  "falhou: Não foi possível ligar ao servidor")),
            qPrintable(falha.texto));
        for (const QString &ficheiro : r.ficheiros)
            QVERIFY2(falha.texto.contains(QDir::toNativeSeparators(ficheiro)),
                     qPrintable(falha.texto));
        // Apart from the combined message, no other message mentions FTP, which shows the failure
        // is told only once.
        for (const InteraccaoGravada::Mensagem &m : std::as_const(interaccao.mensagens))
            QVERIFY2(&m == &falha || !m.texto.contains(QStringLiteral("FTP")), qPrintable(m.texto));
        QVERIFY(janela.btRepetir()->isVisibleTo(&janela));
        // The register and the bytes of each file are kept here, so that after the retry the test
        // can show nothing was renumbered or rewritten.
        const QStringList processos = registoProcessos(base);
        QMap<QString, QByteArray> escritos;
        for (const QString &ficheiro : r.ficheiros)
            escritos.insert(ficheiro, conteudo(ficheiro));

        ServidorFtp servidor;
        // Without a local server the retry cannot be tried, so the test is skipped and the
        // server's errors are shown.
        if (!servidor.activo())
            QSKIP(qPrintable(u"FTP server did not start: " + servidor.erros()));
        // The settings now name the live server's port; the retry reads them again from the file.
        ftp.Porta = QString::number(servidor.porta());
        QVERIFY(GravaFTP(ftp, base.configuracao()));
        if (alterado) {
            QFile f(r.ficheiros.first());
            // Appending three bytes makes the first file differ from what the run wrote, so the
            // retry must refuse it.
            QVERIFY(f.open(QIODevice::Append) && f.write("x\r\n") == 3);
        }
        interaccao.mensagens.clear();
        janela.btRepetir_Click();

        // Whether the retry is done or refused, no document gets a new process number.
        QCOMPARE(registoProcessos(base), processos);
        const qint64 execucao = r.entregaRegistada.execucao;
        QVERIFY(execucao > 0);
        const Recordset entregas = historico.entregas(execucao);
        // The state of the newest delivery logged for this run in the history.
        const QString ultima = entregas.linha(entregas.recordCount() - 1)
                                   .at(entregas.fieldIndex(QStringLiteral("estado")))
                                   .toString();
        if (alterado) {
            QCOMPARE(interaccao.mensagens.size(), 1);
            QVERIFY2(
                interaccao.mensagens.first().texto.contains(
                    QDir::toNativeSeparators(r.ficheiros.first()) + u"\": alterado desde o envio"),
                qPrintable(interaccao.mensagens.first().texto));
            // A refused retry sends no file at all, not even the unchanged one; the button stays
            // and the history still shows the failure.
            QVERIFY(servidor.comandos(QStringLiteral("STOR")).isEmpty());
            QVERIFY(janela.btRepetir()->isVisibleTo(&janela));
            QCOMPARE(ultima, QStringLiteral("Falhou"));
            return;
        }
        QVERIFY(interaccao.mensagens.isEmpty());
        for (auto it = escritos.cbegin(); it != escritos.cend(); ++it) {
            QCOMPARE(conteudo(it.key()), it.value());
            // Each file on disk is unchanged, and the server received the same bytes under the
            // file's own name.
            QCOMPARE(servidor.conteudo(QFileInfo(it.key()).fileName()), it.value());
        }
        QVERIFY(!janela.btRepetir()->isVisibleTo(&janela));
        QCOMPARE(ultima, QStringLiteral("Feita"));
        // The failed attempt stays among the run's failures.
        Recordset falhas = historico.falhas(execucao);
        QCOMPARE(falhas.recordCount(), 1);
        QVERIFY(
            falhas.linha(0).at(1).toString().startsWith(QStringLiteral("O envio por FTP falhou")));
    }

    // The Urbanos files are records with named fields: the preview's legend names them.
    void legendaUrbanos()
    {
        CenarioUrbanos c(false);
        c.extrai();
        DocumentGrid &g = *c.janela.Grelha();
        g.setMarcada(c.linha(QStringLiteral("GR/1/2/2024")), true);
        QPointer<JanelaPrevisualizacao> previa(c.janela.btPrever_Click());
        QVERIFY(previa);
        // Only GR 2 is ticked, and the preview shows three files, the first with "_DN_" in its
        // path.
        QCOMPARE(previa->ficheiros().size(), 3);
        QVERIFY(previa->ficheiros().first().caminho.contains(QStringLiteral("_DN_")));
        // This position falls inside the field that the legend gives as columns 4 to 13.
        previa->vaiPara(2, 5);
        QVERIFY2(previa->lbPosicao()->text().endsWith(
                     QStringLiteral(": Número da guia (colunas 4 a 13)")),
                 qPrintable(previa->lbPosicao()->text()));
        QVERIFY2(previa->lbCampos()->text().startsWith(
                     QStringLiteral("Tipo de registo 1-3  |  Número da guia 4-13  |  Tipo de "
                                    "entrega 14  |  Incoterms 15-17")),
                 qPrintable(previa->lbCampos()->text()));
        previa->close();
    }

    // The menu opens each type's window from the export-type table.
    void registo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("tas");
        QTest::newRow("3") << 3 << "qrx::frmUrbanos" << false;
        QTest::newRow("4") << 4 << "qrx::frmProAlliance" << false;
        QTest::newRow("5") << 5 << "qrx::frmUrbanos" << true;
    }

    void registo()
    {
        QFETCH(int, tipo);
        QFETCH(QString, classe);
        QFETCH(bool, tas);
        TiposExportacao tipos;
        registaJanelasLogistica(tipos);
        const TiposExportacao::FabricaJanela *fabrica = tipos.janela(tipo);
        QVERIFY(fabrica);
        // The Urbanos fixture is used for every type, ProAlliance included; the test only opens
        // the window, so any connected fixture will do.
        BaseUrbanos base;
        auto bd = base.liga();
        QMdiArea area;
        (*fabrica)(*bd, area);
        QCOMPARE(area.subWindowList().size(), 1);
        QWidget *janela = area.subWindowList().first()->widget();
        QCOMPARE(QString::fromLatin1(janela->metaObject()->className()), classe);
        if (auto *urbanos = qobject_cast<frmUrbanos *>(janela))
            QCOMPARE(urbanos->Tas(), tas);
        // The window must keep the very connection it was given, not a copy of it.
        QCOMPARE(static_cast<JanelaLista *>(janela)->bd, bd.get());
    }
};

QTEST_MAIN(TstFrmLogistica)
#include "tst_frmlogistica.moc"
