/*
 * Tests the frmProcessamento export window. The tests cover its layout at opening, document type
 * validation on focus changes, filling of ranges from the series, check boxes that enable fields,
 * and the pick lists. They also cover the export run, its journal, database failures, keys and
 * registration by export type. Cenario connects a window to a BaseRorovuzo database and writes a
 * settings file with the output folder and export type. It also gives the window a fixed clock and
 * an InteraccaoGravada, then shows and activates it. Tests drive the widgets with QTest key and
 * mouse events. They check focus, field texts, the message line returned by Estado(), and the
 * recorded messages.
 */
#include "BaseRorovuzo.h"
#include "HistoricoExportacoes.h"
#include "InteraccaoGravada.h"
#include "JanelaListaPesquisa.h"
#include "JanelasClienteEDI.h"
#include "LinhaEstado.h"
#include "Mensagem.h"
#include "ModTools.h"
#include "RegistoClienteEDI.h"
#include "Relogio.h"
#include "TiposExportacao.h"
#include "frmProcessamento.h"
#include "qrxBotao.h"
#include "qrx_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace qrx;
using qrx::testes::BaseRorovuzo;
using qrx::testes::InteraccaoGravada;

namespace {

// The window on a real database and settings file, with a fixed clock and recorded messages.
struct Cenario {
    // Export type 13 is the default. The rows in execucaoEscreveFicheiro_data show that 2 and 13
    // write the same shop file and 1 writes the Vaziveru one.
    explicit Cenario(int tipoExportacao = 13)
    {
        configuracao = base.pasta() + QStringLiteral("/qrxEdi.qrx");
        // The output folder and export type are written to the settings file before the window is
        // given its path, so the window reads them from there.
        GravaDirectoria(base.saida(), configuracao);
        GravaTipoExportacao(qint16(tipoExportacao), configuracao);
        // Cenario owns the connection; the window only gets the raw pointer.
        janela.bd = bd.get();
        janela.setInteraccao(&interaccao);
        janela.setRelogio(&relogio);
        janela.setFicheiroConfiguracao(configuracao);
        // PreparaEcran comes before Mostra, so the window is built before it is shown.
        janela.PreparaEcran();
        janela.Mostra();
        QApplication::setActiveWindow(&janela);
        // A constructor cannot use QVERIFY, so the activation result is stored and each test
        // checks it first.
        activa = QTest::qWaitForWindowActive(&janela);
    }

    // The same file name the exporter tests expect, in the configured output folder.
    QString ficheiroSaida() const { return base.saida() + QStringLiteral("/VAVEVOZERUDOR.TXT"); }

    // campo(0) is the type, campo(1) the series and campo(6) the year. setText raises no focus
    // events, so nothing is validated or filled until a test moves the focus.
    void seleccao(const QString &tipo, const QString &serie, const QString &ano)
    {
        janela.campo(0)->setText(tipo);
        janela.campo(1)->setText(serie);
        janela.campo(6)->setText(ano);
    }

    BaseRorovuzo base;
    std::unique_ptr<CDataAccess> bd = base.liga();
    InteraccaoGravada interaccao;
    RelogioFixo relogio{QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
    QString configuracao;
    // Declared after base, bd, interaccao and relogio. Members are destroyed in reverse order, so
    // the window goes first while everything it points to is still alive.
    frmProcessamento janela;
    bool activa = false;
};

// As in the exporter tests, a missing file reads as "<sem ficheiro>".
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem ficheiro>");
}

// The last n records of a golden file.
QByteArray ultimosRegistos(const QString &golden, int n)
{
    QList<QByteArray> registos = conteudo(QFINDTESTDATA(golden)).split('\n');
    registos.removeLast(); // after the last CR LF
    QByteArray resultado;
    // Each record keeps its CR, so adding '\n' back rebuilds the bytes. For example, n = 2 on a
    // five-record file gives records 4 and 5, the last document's header and line.
    for (qsizetype i = registos.size() - n; i < registos.size(); ++i)
        resultado += registos.at(i) + '\n';
    return resultado;
}

// What the pick list showed, and the row chosen in it ("" cancels the list).
struct ListaVista {
    QString titulo;
    QStringList colunas;
    QStringList chaves; // first column, sorted
};

// Must be called before the click or key that opens the list, because the list runs modally and
// that call returns only once it closes. The zero-delay timer fires inside the list's own event
// loop. When no modal widget is active, the timer does nothing and vista stays empty.
void quandoAberta(const QString &escolha, ListaVista &vista)
{
    QTimer::singleShot(0, [escolha, &vista] {
        auto *janela = qobject_cast<JanelaListaPesquisa *>(QApplication::activeModalWidget());
        if (!janela)
            return;
        // The table is looked up by its object name "tabela".
        auto *tabela = janela->findChild<QTableView *>(QStringLiteral("tabela"));
        const QAbstractItemModel *modelo = tabela->model();
        vista.titulo = janela->windowTitle();
        for (int c = 0; c < modelo->columnCount(); ++c)
            vista.colunas.append(modelo->headerData(c, Qt::Horizontal).toString());
        int escolhida = -1;
        for (int r = 0; r < modelo->rowCount(); ++r) {
            vista.chaves.append(modelo->index(r, 0).data().toString());
            if (vista.chaves.last() == escolha)
                escolhida = r;
        }
        // Sorting happens after the search, so the index found still points into the model's own
        // order.
        vista.chaves.sort();
        // An empty or unlisted choice rejects the list, which is how the tests cancel it.
        if (escolhida < 0) {
            janela->reject();
            return;
        }
        tabela->setCurrentIndex(modelo->index(escolhida, 0));
        // Return on the current row is the chosen path, the same key a clerk would use.
        QTest::keyClick(tabela, Qt::Key_Return);
    });
}

// Tries to close the window at every progress step, as a person might during a run.
class InteraccaoQueFecha : public InteraccaoGravada {
public:
    void progresso(qint64 valor, qint64 maximo, const QString &texto = QString()) override
    {
        // Each step is still recorded, so tests can check that progress was reported.
        InteraccaoGravada::progresso(valor, maximo, texto);
        if (janela)
            fechou = fechou || janela->close();
    }
    QWidget *janela = nullptr;
    bool fechou = false;
};

} // namespace

class TestFrmProcessamento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("pt_PT"))); }

    // Expects a fixed size (minimum equals maximum), an empty message line with its details button
    // hidden, and both boxes ticked. The progress bar is hidden, both dates are the fixed clock's
    // day, and the year is 2024. Focus starts in the type field, and none of the five list buttons
    // triggers validation.
    void abertura()
    {
        Cenario c;
        QVERIFY(c.activa);
        QCOMPARE(c.janela.windowTitle(), QStringLiteral("Processamento"));
        QCOMPARE(c.janela.minimumSize(), c.janela.maximumSize());
        // The message line starts empty and spans the fields without widening the window.
        QVERIFY(c.janela.Estado()->texto().isEmpty());
        QVERIFY(!c.janela.Estado()->btDetalhes()->isVisibleTo(&c.janela));
        QVERIFY(c.janela.Estado()->width() > c.janela.width() / 2);
        QVERIFY(c.janela.rect().contains(c.janela.Estado()->geometry()));
        QVERIFY(c.janela.Ck(0)->isChecked());
        QVERIFY(c.janela.Ck(1)->isChecked());
        QCOMPARE(c.janela.Ck(1)->text(), QStringLiteral("Por Número"));
        QVERIFY(c.janela.Pb()->isHidden());
        QCOMPARE(c.janela.DTCampo(0)->date(), QDate(2024, 3, 10));
        QCOMPARE(c.janela.DTCampo(1)->date(), QDate(2024, 3, 10));
        QCOMPARE(c.janela.campo(6)->text(), QStringLiteral("2024"));
        QCOMPARE(QApplication::focusWidget(), c.janela.campo(0));
        for (int i = 0; i < 5; ++i)
            QVERIFY(!c.janela.btLista(i)->CausesValidation());
        QCOMPARE(c.janela.btConf()->text(), QStringLiteral("&Confirmar"));
        QCOMPARE(c.janela.btSair()->text(), QStringLiteral("&Sair"));
        QCOMPARE(c.janela.Ck(0)->text(), QStringLiteral("Por Data"));
        QCOMPARE(c.janela.campo(1)->TipoCampo(), qrx_input::Tipo::Numerico);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(c.janela.btLista(i)->text(), QStringLiteral("..."));
        const QList<std::pair<QString, QString>> rotulos{
            {"lblDocumento", "Documento"},         {"lblAno", "Ano"},
            {"lblSerie", "Série"},                 {"lblNumeroInicial", "Número Inicial"},
            {"lblNumeroFinal", "Número Final"},    {"lblDataInicial", "Data Inicial"},
            {"lblDataFinal", "Data Final"},        {"lblPrimeiroCliente", "Primeiro Cliente"},
            {"lblUltimoCliente", "Último Cliente"}};
        for (const auto &[nome, texto] : rotulos) {
            auto *rotulo = c.janela.findChild<QLabel *>(nome);
            QVERIFY2(rotulo, qPrintable(nome));
            QCOMPARE(rotulo->text(), texto);
        }
    }

    // Leaving the type field, or its list button, needs a type that qualifies.
    void tipoDocumento_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("valido");
        // " NC " is accepted once trimmed. "NX" is refused although the type list shows it. A
        // quote in the code does not break the lookup, and the code is simply refused.
        QTest::newRow("factura") << "FT" << true;
        QTest::newRow("nota de crédito com brancos") << " NC " << true;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("inexistente") << "ZZ" << false;
        QTest::newRow("NATCONTA 0 da lista") << "NX" << false;
        QTest::newRow("guia de remessa") << "GR" << false;
        QTest::newRow("plica") << "F'T" << false;
    }

    void tipoDocumento()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, valido);
        Cenario c;
        QVERIFY(c.activa);
        c.janela.campo(0)->setText(codigo);

        // A mouse focus change out of the type field validates it; a refused type keeps the focus
        // in campo(0).
        c.janela.campo(1)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), valido ? c.janela.campo(1) : c.janela.campo(0));

        // Reaching the list button validates nothing; leaving it does.
        c.janela.campo(0)->setFocus();
        // Tab reaches btLista(0) without validation, because the list buttons do not cause
        // validation.
        QTest::keyClick(c.janela.campo(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.janela.btLista(0));
        // Tab off the button validates. An accepted type moves on to the year, campo(6).
        QTest::keyClick(c.janela.btLista(0), Qt::Key_Tab);
        // A refused type takes the focus back into the field, where it can be corrected.
        QCOMPARE(QApplication::focusWidget(), valido ? c.janela.campo(6) : c.janela.campo(0));
        // The message line says why, naming the code typed.
        const QString estado = c.janela.Estado()->texto();
        // The empty code gets its own wording; any other refused code appears trimmed, between
        // double quotes, next to "recusado".
        if (valido)
            QVERIFY(estado.isEmpty());
        else if (codigo.isEmpty())
            QVERIFY2(estado.startsWith(QStringLiteral("Indique o tipo de documento")),
                     qPrintable(estado));
        else
            QVERIFY2(estado.contains(u'"' + codigo.trimmed() + u'"')
                         && estado.contains(QStringLiteral("recusado")),
                     qPrintable(estado));
    }

    // A refused type never traps the clerk: every way out of "..." and of the field works.
    void tipoRecusadoDeixaSair_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::newRow("Tab no botão") << "tab";
        QTest::newRow("Shift+Tab no botão") << "backtab";
        QTest::newRow("Esc no botão") << "esc";
        QTest::newRow("clique no campo") << "clique";
        QTest::newRow("Esc no campo e Sair") << "sair";
        QTest::newRow("fecho da moldura") << "moldura";
    }

    void tipoRecusadoDeixaSair()
    {
        QFETCH(QString, saida);
        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        QMdiArea area;
        area.resize(900, 700);
        // Created with new because addSubWindow takes ownership. This test uses no Cenario because
        // it needs an MDI frame. The window gets no clock or settings file here.
        auto *janela = new frmProcessamento;
        janela->bd = bd.get();
        janela->setInteraccao(&interaccao);
        QMdiSubWindow *moldura = area.addSubWindow(janela);
        area.show();
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        janela->Mostra();
        // Typed as keystrokes, then Tab lands on the list button, where nothing has been validated
        // yet.
        QTest::keyClicks(janela->campo(0), QStringLiteral("ZZ"));
        QTest::keyClick(janela->campo(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), janela->btLista(0));

        // Tab, Shift+Tab and Esc on the button all bring the refused type back to its field.
        if (saida == u"tab" || saida == u"backtab" || saida == u"esc") {
            const Qt::Key tecla = saida == u"tab" ? Qt::Key_Tab
                : saida == u"backtab"             ? Qt::Key_Backtab
                                                  : Qt::Key_Escape;
            QTest::keyClick(janela->btLista(0), tecla);
            QCOMPARE(QApplication::focusWidget(), janela->campo(0));
            // Corrected there, the type lets the focus go on.
            janela->campo(0)->selectAll();
            QTest::keyClicks(janela->campo(0), QStringLiteral("NC"));
            QTest::keyClick(janela->campo(0), Qt::Key_Tab);
            QTest::keyClick(janela->btLista(0), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), janela->campo(6));
            QVERIFY(janela->Estado()->texto().isEmpty());
        } else if (saida == u"clique") {
            QTest::mouseClick(janela->campo(0), Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), janela->campo(0));
        } else if (saida == u"sair") {
            // Esc on the button returns to the field, and Esc there moves to Sair; Space presses
            // it.
            QTest::keyClick(janela->btLista(0), Qt::Key_Escape);
            QTest::keyClick(janela->campo(0), Qt::Key_Escape);
            QCOMPARE(QApplication::focusWidget(), janela->btSair());
            QTest::keyClick(janela->btSair(), Qt::Key_Space);
            // The frame may be removed or only hidden, so either outcome passes; QTRY_VERIFY waits
            // for it.
            QTRY_VERIFY(area.subWindowList().isEmpty() || !moldura->isVisible());
        } else {
            // Closing the frame must be accepted with a refused type in the field.
            QVERIFY(moldura->close());
            QVERIFY(!moldura->isVisible());
        }
        // No way out may raise a dialog.
        QVERIFY(interaccao.mensagens.isEmpty());
    }

    void serieEnchLimites_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QStringList>("esperado"); // série, números, clientes
        QTest::addColumn<QDate>("primeiraData");
        QTest::addColumn<QDate>("ultimaData");
        // An empty series becomes 1. With no documents, the numbers and customers are filled with
        // "0" and both dates with 2000-01-01.
        QTest::newRow("série vazia é a 1")
            << "FT" << "" << "2024" << QStringList{"1", "1", "3", "C1", "C1"} << QDate(2024, 3, 5)
            << QDate(2024, 3, 8);
        QTest::newRow("notas de crédito")
            << "NC" << "1" << "2024" << QStringList{"1", "1", "1", "C2", "C2"} << QDate(2024, 3, 7)
            << QDate(2024, 3, 7);
        QTest::newRow("sem documentos")
            << "NC" << "1" << "2023" << QStringList{"1", "0", "0", "0", "0"} << QDate(2000, 1, 1)
            << QDate(2000, 1, 1);
    }

    void serieEnchLimites()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, serie);
        QFETCH(QString, ano);
        QFETCH(QStringList, esperado);
        QFETCH(QDate, primeiraData);
        QFETCH(QDate, ultimaData);
        Cenario c;
        QVERIFY(c.activa);
        c.seleccao(tipo, serie, ano);
        c.janela.campo(1)->setFocus();
        // Tab out of the series fills the ranges and moves to the "Por Número" box, Ck(1).
        QTest::keyClick(c.janela.campo(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.janela.Ck(1));
        const QStringList obtido{c.janela.campo(1)->text(), c.janela.campo(2)->text(),
                                 c.janela.campo(3)->text(), c.janela.campo(4)->text(),
                                 c.janela.campo(5)->text()};
        QCOMPARE(obtido, esperado);
        QCOMPARE(c.janela.DTCampo(0)->date(), primeiraData);
        QCOMPARE(c.janela.DTCampo(1)->date(), ultimaData);
        QVERIFY(c.interaccao.mensagens.isEmpty());
    }

    void caixasActivamCampos_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QStringList>("controlos");
        QTest::newRow("Por Número") << 1 << QStringList{"lblNumeroInicial", "lblNumeroFinal", "campo2",
                                                        "campo3", "btLista1", "btLista2"};
        QTest::newRow("Por Data") << 0 << QStringList{"lblDataInicial", "lblDataFinal", "DTCampo0",
                                                      "DTCampo1"};
    }

    void caixasActivamCampos()
    {
        QFETCH(int, caixa);
        QFETCH(QStringList, controlos);
        Cenario c;
        QVERIFY(c.activa);
        // A control that cannot be found counts as disabled, so a renamed control fails the second
        // comparison.
        const auto estados = [&] {
            QList<bool> activos;
            for (const QString &nome : controlos) {
                auto *w = c.janela.findChild<QWidget *>(nome);
                activos.append(w && w->isEnabled());
            }
            return activos;
        };
        // Unticking one box disables its controls and leaves the other box ticked; ticking it
        // again enables them all.
        c.janela.Ck(caixa)->click();
        QVERIFY(!c.janela.Ck(caixa)->isChecked());
        QCOMPARE(estados(), QList<bool>(controlos.size(), false));
        QVERIFY(c.janela.Ck(1 - caixa)->isChecked());
        c.janela.Ck(caixa)->click();
        QCOMPARE(estados(), QList<bool>(controlos.size(), true));
    }

    // Each list button: its title and query, the row chosen into its field and the focus moved
    // on; a cancelled list leaves the field as it was, with the focus. F4 in the type field
    // opens the type list too.
    void listas_data()
    {
        QTest::addColumn<int>("botao");     // -1: F4 in the type field
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QStringList>("chaves");
        QTest::addColumn<int>("campo");
        // The type list includes NX, which tipoDocumento refuses, and the number list includes 5.
        const QStringList tipos{"FT", "NC", "NX"};
        const QStringList numeros{"1", "2", "3", "5"};
        const QStringList colunasNumeros{"Número", "Data", "Cliente"};
        QTest::newRow("document types, NATCONTA 0 listed")
            << 0 << "NC" << "Lista de Documentos" << QStringList{"Código", "Descrição"} << tipos << 0;
        QTest::newRow("F4 in the type field")
            << -1 << "FT" << "Lista de Documentos" << QStringList{"Código", "Descrição"} << tipos << 0;
        QTest::newRow("first number, cancelled documents listed")
            << 1 << "3" << "Lista de Números de Documento" << colunasNumeros << numeros << 2;
        QTest::newRow("last number") << 2 << "5" << "Lista de Números de Documento" << colunasNumeros
                                     << numeros << 3;
        QTest::newRow("first customer") << 3 << "C1" << "Lista de Clientes"
                                        << QStringList{"TERCEIRO", "NOME"} << QStringList{"C1"} << 4;
        QTest::newRow("last customer, cancelled") << 4 << "" << "Lista de Clientes"
                                                  << QStringList{"TERCEIRO", "NOME"} << QStringList{"C1"} << 5;
    }

    void listas()
    {
        QFETCH(int, botao);
        QFETCH(QString, escolha);
        QFETCH(QString, titulo);
        QFETCH(QStringList, colunas);
        QFETCH(QStringList, chaves);
        QFETCH(int, campo);
        Cenario c;
        QVERIFY(c.activa);
        // A type and series are set, so the number and customer lists open instead of sending the
        // focus back.
        c.seleccao(QStringLiteral("FT"), QStringLiteral("1"), QStringLiteral("2024"));
        // "antes" marks the field, so a cancelled list must leave it and a choice must overwrite
        // it.
        c.janela.campo(campo)->setText(QStringLiteral("antes"));
        ListaVista vista;
        quandoAberta(escolha, vista);
        if (botao < 0) {
            c.janela.campo(0)->setFocus();
            QTest::keyClick(c.janela.campo(0), Qt::Key_F4);
        } else {
            c.janela.btLista(botao)->click();
        }
        QCOMPARE(vista.titulo, titulo);
        QCOMPARE(vista.colunas, colunas);
        QCOMPARE(vista.chaves, chaves);
        QVERIFY(c.interaccao.mensagens.isEmpty());
        // The window gets the keyboard back from the closed list only later (the offscreen
        // platform never gives it back): its focus child is where the keyboard will be.
        if (escolha.isEmpty()) {
            QCOMPARE(c.janela.campo(campo)->text(), QStringLiteral("antes"));
            QCOMPARE(c.janela.focusWidget(), c.janela.campo(campo));
        } else {
            QCOMPARE(c.janela.campo(campo)->text(), escolha);
            // After a choice, the focus child is the button that opened the list; qMax maps the F4
            // case, -1, to the type field's button 0.
            QCOMPARE(c.janela.focusWidget(), c.janela.btLista(qMax(botao, 0)));
        }
    }

    // The export type read at the run picks the exporter; 13 is the shop variant.
    void execucaoEscreveFicheiro_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("golden");
        QTest::newRow("1 Vaziveru") << 1 << "NC" << "golden/vaziveru_lote1.txt";
        QTest::newRow("2 Loja") << 2 << "NC" << "golden/loja_lote.txt";
        QTest::newRow("13 Loja") << 13 << "NC" << "golden/loja_lote.txt";
        QTest::newRow("type typed with blanks") << 13 << " NC " << "golden/loja_lote.txt";
    }

    void execucaoEscreveFicheiro()
    {
        QFETCH(int, tipo);
        QFETCH(QString, codigo);
        QFETCH(QString, golden);
        Cenario c(tipo);
        QVERIFY(c.activa);
        // The ranges below select NC 1 alone, so the file holds one header and one line: the last
        // two records of the golden file.
        c.seleccao(codigo, QStringLiteral("1"), QStringLiteral("2024"));
        c.janela.campo(2)->setText(QStringLiteral("1"));
        c.janela.campo(3)->setText(QStringLiteral("1"));
        c.janela.DTCampo(0)->setDate(QDate(2024, 3, 7));
        c.janela.DTCampo(1)->setDate(QDate(2024, 3, 7));
        c.janela.campo(4)->setText(QStringLiteral("C2"));
        c.janela.campo(5)->setText(QStringLiteral("C2"));

        // The whole run happens inside this click; everything after it checks the finished state.
        c.janela.btConf()->click();

        QVERIFY(c.interaccao.mensagens.isEmpty());
        QCOMPARE(conteudo(c.ficheiroSaida()), ultimosRegistos(golden, 2));
        // Two progress steps for one document: the last reports 1 of maximum 2, matching the bar's
        // maximum.
        QCOMPARE(c.interaccao.passos.size(), 2);
        QCOMPARE(c.interaccao.passos.last().valor, 1);
        QCOMPARE(c.interaccao.passos.last().maximo, 2);
        QCOMPARE(c.janela.Pb()->maximum(), 2);
        QVERIFY(c.janela.Pb()->isHidden());
        QVERIFY(c.janela.isEnabled());
        // Only the dates and the year are reset; the type and the ranges stay.
        QCOMPARE(c.janela.DTCampo(0)->date(), QDate(2024, 3, 10));
        QCOMPARE(c.janela.campo(0)->text(), codigo);
        QCOMPARE(c.janela.campo(4)->text(), QStringLiteral("C2"));
        QCOMPARE(QApplication::focusWidget(), c.janela.campo(0));
        // A clear word after the run, and its summary on "Detalhes".
        const QString pasta = QDir::toNativeSeparators(c.base.saida());
        QCOMPARE(c.janela.Estado()->texto(),
                 u"Exportação concluída: 1 documento em " + pasta + u'.');
        QVERIFY(c.janela.Estado()->btDetalhes()->isVisibleTo(&c.janela));
        // Only pressing "Detalhes" raises the summary as a message; before that, the run recorded
        // none.
        c.janela.Estado()->btDetalhes()->click();
        QCOMPARE(c.interaccao.mensagens.size(), 1);
        QVERIFY2(c.interaccao.mensagens.at(0).texto.contains(u"Pasta: " + pasta),
                 qPrintable(c.interaccao.mensagens.at(0).texto));
        QCOMPARE(c.interaccao.mensagens.at(0).titulo, QStringLiteral("Detalhes"));
    }

    // A click on "Confirmar" that leaves the series and so fills the ranges from the database
    // does not confirm them: the clerk sees them and confirms again. A click that changes
    // nothing confirms at once.
    void cliqueQueEnchLimites_data()
    {
        QTest::addColumn<bool>("limitesJaMostrados");
        QTest::newRow("limites mudam: o clique não confirma") << false;
        QTest::newRow("limites já mostrados: o clique confirma") << true;
    }

    void cliqueQueEnchLimites()
    {
        QFETCH(bool, limitesJaMostrados);
        Cenario c(13);
        QVERIFY(c.activa);
        // The series starts empty. In the first row, typing "1" and clicking Confirmar is the
        // series' first exit, which fills the ranges.
        c.seleccao(QStringLiteral("NC"), QString(), QStringLiteral("2024"));
        // Leaving the series once beforehand fills the ranges, so retyping the same "1" changes
        // nothing at the click.
        if (limitesJaMostrados) {
            c.janela.campo(1)->setFocus();
            QTest::keyClicks(c.janela.campo(1), QStringLiteral("1"));
            QTest::keyClick(c.janela.campo(1), Qt::Key_Tab);
        }
        c.janela.campo(1)->setFocus();
        c.janela.campo(1)->selectAll();
        QTest::keyClicks(c.janela.campo(1), QStringLiteral("1"));
        // Taken before the click, to show below that the date really changed.
        const QDate hoje = c.janela.DTCampo(0)->date();

        QTest::mouseClick(c.janela.btConf(), Qt::LeftButton);
        QCOMPARE(c.janela.campo(2)->text(), QStringLiteral("1"));
        QCOMPARE(c.janela.campo(4)->text(), QStringLiteral("C2"));
        if (!limitesJaMostrados) {
            QVERIFY(!QFile::exists(c.ficheiroSaida()));
            // The unconfirmed click filled the start date with NC 1's date, wrote no file, asked
            // to confirm again and left the focus on Confirmar.
            QCOMPARE(c.janela.DTCampo(0)->date(), QDate(2024, 3, 7));
            QVERIFY(hoje != QDate(2024, 3, 7));
            QVERIFY2(c.janela.Estado()->texto().contains(QStringLiteral("confirme de novo")),
                     qPrintable(c.janela.Estado()->texto()));
            QCOMPARE(QApplication::focusWidget(), c.janela.btConf());
            // Seen: the next click confirms them.
            QTest::mouseClick(c.janela.btConf(), Qt::LeftButton);
        }
        QCOMPARE(conteudo(c.ficheiroSaida()),
                 ultimosRegistos(QStringLiteral("golden/loja_lote.txt"), 2));
        QVERIFY(c.interaccao.mensagens.isEmpty());
    }

    // Unticked ranges are ignored although the fields keep their values.
    void rangesDesligados()
    {
        Cenario c(1);
        QVERIFY(c.activa);
        c.seleccao(QStringLiteral("NC"), QStringLiteral("1"), QStringLiteral("2024"));
        c.janela.campo(2)->setText(QStringLiteral("7"));
        c.janela.campo(3)->setText(QStringLiteral("9"));
        c.janela.campo(4)->setText(QStringLiteral("C1"));
        c.janela.campo(5)->setText(QStringLiteral("C2"));
        // Unticking both boxes makes the run ignore numbers 7-9 and customers C1-C2. With type 1
        // it exports NC 1 as the Vaziveru file.
        c.janela.Ck(1)->click();
        c.janela.Ck(0)->click();
        c.janela.btConf()->click();
        QVERIFY(c.interaccao.mensagens.isEmpty());
        QCOMPARE(conteudo(c.ficheiroSaida()), ultimosRegistos(QStringLiteral("golden/vaziveru_lote1.txt"), 2));
        QCOMPARE(c.janela.campo(2)->text(), QStringLiteral("7"));
    }

    void nadaParaProcessar()
    {
        Cenario c;
        QVERIFY(c.activa);
        // 2023 has no NC documents, so leaving the series fills every range with zeros.
        c.seleccao(QStringLiteral("NC"), QStringLiteral("1"), QStringLiteral("2023"));
        // Leaving the series fills the ranges of a year without documents.
        c.janela.campo(1)->setFocus();
        QTest::keyClick(c.janela.campo(1), Qt::Key_Tab);
        c.janela.btConf()->click();
        // A single critical message titled "qrx_EDI". No file is created, the window stays usable
        // with the bar hidden, and the details button stays hidden.
        QCOMPARE(c.interaccao.mensagens.size(), 1);
        QCOMPARE(c.interaccao.mensagens.at(0).texto, QStringLiteral("Não existem documentos para processar"));
        QCOMPARE(c.interaccao.mensagens.at(0).icone, Interaccao::Icone::Critico);
        QCOMPARE(c.interaccao.mensagens.at(0).titulo, QStringLiteral("qrx_EDI"));
        QVERIFY(!QFile::exists(c.ficheiroSaida()));
        QVERIFY(c.janela.isEnabled());
        QVERIFY(c.janela.Pb()->isHidden());
        QCOMPARE(c.janela.Estado()->texto(), QStringLiteral("Nenhum documento processado."));
        QVERIFY(!c.janela.Estado()->btDetalhes()->isVisibleTo(&c.janela));
    }

    // A document whose header cannot be written: "houve erro", and the run goes on.
    void documentoFalhadoContinua()
    {
        Cenario c(13);
        QVERIFY(c.activa);
        c.seleccao(QStringLiteral("FT"), QStringLiteral("1"), QStringLiteral("2024"));
        c.janela.campo(2)->setText(QStringLiteral("1"));
        c.janela.campo(3)->setText(QStringLiteral("2"));
        c.janela.campo(4)->setText(QStringLiteral("C1"));
        c.janela.campo(5)->setText(QStringLiteral("C1"));
        // Unticking "Por Data" leaves numbers 1-2 and customer C1 as the only limits.
        c.janela.Ck(0)->click();
        c.janela.btConf()->click();
        // The header error is followed by a separate "houve erro" message. The file then holds
        // only FT 1's five records, and the message line counts 1 of 2 documents with one error.
        QCOMPARE(c.interaccao.mensagens.size(), 2);
        QVERIFY(c.interaccao.mensagens.at(0).texto.contains(QStringLiteral("ProcessaHeader")));
        QCOMPARE(c.interaccao.mensagens.at(1).texto, QStringLiteral("houve erro"));
        QCOMPARE(conteudo(c.ficheiroSaida()).count('\n'), 5); // FT 1 of the shop, FT 2 left out
        QVERIFY2(c.janela.Estado()->texto().startsWith(
                     QStringLiteral("Exportação concluída com falhas: 1 documento de 2 em ")),
                 qPrintable(c.janela.Estado()->texto()));
        QVERIFY(c.janela.Estado()->texto().endsWith(QStringLiteral(", 1 com erro.")));
    }

    // The window's run is journalled: the document written, the one that failed with its
    // message, the batch file with its SHA-256, how the run ended.
    void execucaoNoHistorico()
    {
        Cenario c(13);
        QVERIFY(c.activa);
        // The journal is a database in the test folder, given to the window before the run.
        const HistoricoExportacoes historico(c.base.pasta() + QStringLiteral("/historico.db"));
        c.janela.setHistorico(&historico);
        c.seleccao(QStringLiteral("FT"), QStringLiteral("1"), QStringLiteral("2024"));
        c.janela.campo(2)->setText(QStringLiteral("1"));
        c.janela.campo(3)->setText(QStringLiteral("2"));
        c.janela.campo(4)->setText(QStringLiteral("C1"));
        c.janela.campo(5)->setText(QStringLiteral("C1"));
        c.janela.Ck(0)->click();
        c.janela.btConf()->click();

        Recordset execucoes = historico.execucoes();
        QCOMPARE(execucoes.recordCount(), 1);
        const QVector<QVariant> &e = execucoes.linha(0);
        QCOMPARE(e.at(execucoes.fieldIndex(QStringLiteral("estado"))).toString(), QStringLiteral("Com falhas"));
        QCOMPARE(e.at(execucoes.fieldIndex(QStringLiteral("tipo"))).toInt(), 13);
        // The start time is the fixed clock's, so it compares exactly.
        QCOMPARE(e.at(execucoes.fieldIndex(QStringLiteral("inicio"))).toDateTime(), c.relogio.agora());
        QVERIFY(e.at(execucoes.fieldIndex(QStringLiteral("seleccao"))).toString().startsWith(
            QStringLiteral("FT série 1 ano 2024, números 1 a 2")));
        // The first column of an execution row is its identifier, used to look up its documents,
        // failures and files.
        const qint64 execucao = e.at(0).toLongLong();
        Recordset documentos = historico.documentos(execucao);
        QCOMPARE(documentos.recordCount(), 1);
        // Keys read type/series/number/year: FT 1 was written, and FT 2 failed with the
        // ProcessaHeader text kept as its message.
        QCOMPARE(documentos.linha(0).at(0).toString(), QStringLiteral("FT/1/1/2024"));
        Recordset falhas = historico.falhas(execucao);
        QCOMPARE(falhas.recordCount(), 1);
        QCOMPARE(falhas.linha(0).at(0).toString(), QStringLiteral("FT/1/2/2024"));
        QVERIFY2(falhas.linha(0).at(1).toString().contains(QStringLiteral("ProcessaHeader")),
                 qPrintable(falhas.linha(0).at(1).toString()));
        Recordset ficheiros = historico.ficheiros(execucao);
        QCOMPARE(ficheiros.recordCount(), 1);
        // The journal stores the path with native separators, so it is converted back before
        // comparing.
        QCOMPARE(QDir::fromNativeSeparators(ficheiros.linha(0).at(0).toString()), c.ficheiroSaida());
        // The hash stored in the journal must be the hex SHA-256 of the file as it now stands on
        // disk.
        QCOMPARE(ficheiros.linha(0).at(2).toString(),
                 QString::fromLatin1(
                     QCryptographicHash::hash(conteudo(c.ficheiroSaida()), QCryptographicHash::Sha256).toHex()));
        QCOMPARE(ficheiros.linha(0).at(3).toLongLong(), 1);
    }

    // A database failure ends the run with a message naming the document; the window is usable.
    void erroBaseDados()
    {
        Cenario c;
        QVERIFY(c.activa);
        // Dropping DOCGCLIN before the run makes the document query fail inside it.
        c.base.executa({QStringLiteral("DROP TABLE DOCGCLIN")});
        c.seleccao(QStringLiteral("NC"), QStringLiteral("1"), QStringLiteral("2024"));
        c.janela.campo(2)->setText(QStringLiteral("1"));
        c.janela.campo(3)->setText(QStringLiteral("1"));
        c.janela.campo(4)->setText(QStringLiteral("C2"));
        c.janela.campo(5)->setText(QStringLiteral("C2"));
        c.janela.Ck(0)->click();
        c.janela.btConf()->click();
        QCOMPARE(c.interaccao.mensagens.size(), 1);
        const auto &m = c.interaccao.mensagens.at(0);
        // The one critical message names the type and a document. The window stays enabled with
        // its bar hidden, no file is left, and the message line starts "Exportação interrompida:
        // ".
        QVERIFY2(m.texto.contains(QStringLiteral("NC")) && m.texto.contains(QStringLiteral("documento")),
                 qPrintable(m.texto));
        QCOMPARE(m.icone, Interaccao::Icone::Critico);
        QVERIFY(c.janela.isEnabled());
        QVERIFY(c.janela.Pb()->isHidden());
        QVERIFY(!QFile::exists(c.ficheiroSaida()));
        QVERIFY2(c.janela.Estado()->texto().startsWith(QStringLiteral("Exportação interrompida: ")),
                 qPrintable(c.janela.Estado()->texto()));
    }

    void naoFechaDuranteExecucao()
    {
        Cenario c(1);
        QVERIFY(c.activa);
        // Installed after Cenario's constructor, replacing its recorder, so the close attempts
        // happen only during the run.
        InteraccaoQueFecha interaccao;
        interaccao.janela = &c.janela;
        c.janela.setInteraccao(&interaccao);
        c.seleccao(QStringLiteral("NC"), QStringLiteral("1"), QStringLiteral("2024"));
        c.janela.campo(1)->setFocus();
        // Tab out of the series fills the ranges first, so the click runs the export at once.
        QTest::keyClick(c.janela.campo(1), Qt::Key_Tab);
        c.janela.btConf()->click();
        QVERIFY(!interaccao.passos.isEmpty());
        // Every close attempted during the run must be refused. Once the run is over, closing
        // succeeds.
        QVERIFY(!interaccao.fechou);
        QVERIFY(c.janela.isVisible());
        QVERIFY(QFile::exists(c.ficheiroSaida()));
        QVERIFY(c.janela.close());
    }

    void teclas()
    {
        Cenario c;
        QVERIFY(c.activa);
        c.seleccao(QStringLiteral("FT"), QStringLiteral("1"), QStringLiteral("2024"));

        c.janela.campo(1)->setFocus();
        // Esc in the series steps back to the year field.
        QTest::keyClick(c.janela.campo(1), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), c.janela.campo(6));

        c.janela.Ck(1)->setFocus();
        // Return on the box moves on to the first number without toggling the box.
        QTest::keyClick(c.janela.Ck(1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), c.janela.campo(2));
        QVERIFY(c.janela.Ck(1)->isChecked());

        c.janela.DTCampo(0)->setFocus();
        // Return in the start date moves to the end date, and Esc there moves back.
        QTest::keyClick(c.janela.DTCampo(0), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), c.janela.DTCampo(1));
        QTest::keyClick(c.janela.DTCampo(1), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), c.janela.DTCampo(0));

        c.janela.campo(6)->setFocus();
        // Esc in the year field closes the window.
        QTest::keyClick(c.janela.campo(6), Qt::Key_Escape);
        QVERIFY(!c.janela.isVisible());
    }

    // Digits typed into a date field fill day, month and year, however the field got the
    // focus; Tab goes on to the next field.
    void datasEscritas_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QDate>("data");
        // Digits are typed as day, month, year: "29022024" checks a leap day. Each way of arriving
        // in the field must leave day first, even after a click near its end.
        QTest::newRow("inicial, Tab") << 0 << "tab"
                                      << "05022024" << QDate(2024, 2, 5);
        QTest::newRow("final, Tab") << 1 << "tab"
                                    << "31122023" << QDate(2023, 12, 31);
        QTest::newRow("inicial, Enter na caixa") << 0 << "enter"
                                                 << "05022024" << QDate(2024, 2, 5);
        QTest::newRow("final, clique no meio") << 1 << "clique"
                                               << "01012024" << QDate(2024, 1, 1);
        QTest::newRow("inicial, clique no fim") << 0 << "clique-fim"
                                                << "15062023" << QDate(2023, 6, 15);
        QTest::newRow("inicial, depois da lista") << 0 << "programa"
                                                  << "29022024" << QDate(2024, 2, 29);
    }

    void datasEscritas()
    {
        QFETCH(int, indice);
        QFETCH(QString, como);
        QFETCH(QString, digitos);
        QFETCH(QDate, data);
        Cenario c;
        QVERIFY(c.activa);
        // A type that lets the focus leave its field.
        c.seleccao(QStringLiteral("FT"), QStringLiteral("1"), QStringLiteral("2024"));
        QDateEdit *campo = c.janela.DTCampo(indice);
        // The cast gives both branches of the conditional the same pointer type.
        QWidget *antes = indice == 0 ? static_cast<QWidget *>(c.janela.Ck(0)) : c.janela.DTCampo(0);
        if (como == u"tab") {
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_Tab);
        } else if (como == u"enter") {
            c.janela.Ck(0)->setFocus();
            QTest::keyClick(c.janela.Ck(0), Qt::Key_Return);
        } else if (como.startsWith(u"clique")) {
            auto *texto = campo->findChild<QLineEdit *>();
            // "clique" hits the middle of the editor and "clique-fim" a point 4 pixels from its
            // right edge.
            const int x = como == u"clique" ? texto->width() / 2 : texto->width() - 4;
            QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(x, texto->height() / 2));
        } else {
            campo->setFocus();
        }
        QCOMPARE(QApplication::focusWidget(), campo);
        QTest::keyClicks(campo, digitos);
        QCOMPARE(campo->date(), data);
        QTest::keyClick(campo, Qt::Key_Tab);
        // Tab leaves the start date for the end date, and the end date for the first customer,
        // campo(4).
        QCOMPARE(QApplication::focusWidget(),
                 indice == 0 ? static_cast<QWidget *>(c.janela.DTCampo(1)) : c.janela.campo(4));
    }

    // The number and customer lists need a type and a series first.
    void listaExigeTipoESerie()
    {
        Cenario c;
        QVERIFY(c.activa);
        // With no type, the number list button sends the focus to the type field; with a type but
        // no series, the customer list button sends it to the series field.
        c.janela.btLista(2)->click();
        QCOMPARE(QApplication::focusWidget(), c.janela.campo(0));
        c.janela.campo(0)->setText(QStringLiteral("FT"));
        c.janela.btLista(3)->click();
        QCOMPARE(QApplication::focusWidget(), c.janela.campo(1));
    }

    // Opens the window of the type as the main window does.
    static bool abre(const TiposExportacao &registo, int tipo, CDataAccess &bd, QMdiArea &area,
                     Interaccao &interaccao)
    {
        // A type with no window factory raises the "not available" text for that type and opens
        // nothing.
        const TiposExportacao::FabricaJanela *janela = registo.janela(tipo);
        if (!janela) {
            Mensagem(interaccao, TiposExportacao::textoNaoDisponivel(tipo), 1);
            return false;
        }
        (*janela)(bd, area);
        return true;
    }

    void registo()
    {
        TiposExportacao registo;
        registaClienteEDI(registo);
        registaJanelasClienteEDI(registo);
        // Types 0, 1, 2, 13, 14, 99 and -1 have a window after both registrations; 3 to 12 have
        // none.
        for (int tipo : {0, 1, 2, 13, 14, 99, -1})
            QVERIFY2(registo.janela(tipo), qPrintable(QString::number(tipo)));
        for (int tipo = 3; tipo <= 12; ++tipo)
            QVERIFY(!registo.janela(tipo));

        BaseRorovuzo base;
        auto bd = base.liga();
        InteraccaoGravada interaccao;
        QMdiArea area;
        area.resize(900, 700);
        area.show();
        // Opening type 2 adds one subwindow whose widget is a frmProcessamento on the same
        // connection.
        QVERIFY(abre(registo, 2, *bd, area, interaccao));
        QCOMPARE(area.subWindowList().size(), 1);
        auto *janela = qobject_cast<frmProcessamento *>(area.subWindowList().at(0)->widget());
        QVERIFY(janela);
        QCOMPARE(janela->bd, bd.get());
        QMdiSubWindow *moldura = area.subWindowList().at(0);
        QCOMPARE(moldura->windowTitle(), QStringLiteral("Processamento"));
        // A fixed border, no minimise or maximise box.
        QVERIFY(!(moldura->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(moldura->minimumSize(), moldura->maximumSize());
        // Opening type 13 adds a second window instead of reusing the first.
        QVERIFY(abre(registo, 13, *bd, area, interaccao));
        QCOMPARE(area.subWindowList().size(), 2);
        QVERIFY(interaccao.mensagens.isEmpty());
    }
};

// The widgets need a full QApplication, unlike the GUI-less exporter tests.
QTEST_MAIN(TestFrmProcessamento)
#include "tst_frmprocessamento.moc"
