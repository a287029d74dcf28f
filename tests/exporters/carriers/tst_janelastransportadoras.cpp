/*
 * Exercises the carriers' list windows, frmTape and frmRsContreras, both used through JanelaLista,
 * on a BaseTransportadoras fixture. It covers captions, listing, hidden columns, confirmation, the
 * message line, failures, the preview window, the export journal and the main window's
 * registration of these windows. Cenario builds one window from a description string, writes the
 * settings for the export type, wires in the connection, recorded interaction, fixed clock and
 * settings file, and calls Mostra last. Data-driven tests repeat the same checks over several
 * window numbers and export types, and the preview is compared byte for byte with what
 * confirmation writes.
 */
#include "BaseTransportadoras.h"
#include "InteraccaoGravada.h"

#include <CDataAccess.h>
#include <DocumentGrid.h>
#include <ExecucaoExportacao.h>
#include <HistoricoExportacoes.h>
#include <JanelaPrevisualizacao.h>
#include <JanelasTransportadoras.h>
#include <LinhaEstado.h>
#include <Relogio.h>
#include <TiposExportacao.h>
#include <cl_rsContreras.h>
#include <frmRsContreras.h>
#include <frmTape.h>
#include <qrxBotao.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qrx;
using qrx::testes::BaseTransportadoras;
using qrx::testes::InteraccaoGravada;

namespace {

// The fixed clock's day and the day the fixture lists documents for; 12, 13 and 20 March are used
// for empty and failing runs.
const QDate Dia(2024, 3, 11);

// A window of the carriers' descriptions on the fixture: "frmTape <TipoExportacao>" or
// "frmRsContreras <TipoDeJanela>", with the export type its settings file names.
struct Cenario {
    Cenario(const QString &janela, int tipoExportacao)
    {
        // The number after the first space picks the variant: "frmRsContreras 12" gives 12 and
        // "frmTape 0" gives 0. Any description not starting with frmTape becomes a frmRsContreras.
        const int numero = janela.section(u' ', 1).toInt();
        if (janela.startsWith(QLatin1String("frmTape")))
            this->janela = std::make_unique<frmTape>(qint16(numero));
        else
            this->janela = std::make_unique<frmRsContreras>(qint16(numero));
        // Settings are written before the window is wired and shown, so they are on disk when
        // setFicheiroConfiguracao and Mostra run.
        base.escreveDefinicoes(tipoExportacao);
        this->janela->bd = bd.get();
        this->janela->setInteraccao(&interaccao);
        this->janela->setRelogio(&relogio);
        this->janela->setFicheiroConfiguracao(base.configuracao());
        this->janela->Mostra();
    }

    QStringList linhas() const
    {
        QStringList chaves;
        // A run on the window's exporter is built only to ask the key of each grid row, in grid
        // order, so comparisons check order too. The const_cast is there because this method is
        // const while the run takes the interaction by non-const reference.
        ExecucaoExportacao execucao(*bd, janela->exportador(),
                                    const_cast<InteraccaoGravada &>(interaccao), relogio);
        for (int i = 0; i < janela->Grelha()->numeroLinhasRecordset(); ++i)
            chaves.append(execucao.chave(janela->Grelha()->recordset(), i)->texto());
        return chaves;
    }

    // Every file under the fixture's folder (database, settings, output folders) by path.
    QMap<QString, QByteArray> conteudo() const
    {
        // Keyed by full path, with contents read afresh each time, so comparing two snapshots
        // detects any new, removed or changed file, hidden ones included; a file that cannot be
        // opened maps to an empty array.
        QMap<QString, QByteArray> ficheiros;
        QDirIterator it(base.pasta(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ficheiros.insert(f.fileName(),
                             f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return ficheiros;
    }

    // base comes first so liga can connect; janela is last, so it is destroyed before the
    // connection, interaction and clock it holds.
    BaseTransportadoras base;
    std::unique_ptr<CDataAccess> bd = base.liga();
    InteraccaoGravada interaccao;
    RelogioFixo relogio{QDateTime(Dia, QTime(9, 30, 5))};
    std::unique_ptr<JanelaLista> janela;
};

} // namespace

class TstJanelasTransportadoras : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Makes default-locale text follow Portuguese conventions for every test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    // Each description: caption, the day's list in a read-only grid with the run's columns
    // hidden, every listed document written on "&Confirmar", which closes the window.
    void descricao_data()
    {
        // Each row gives the caption, the document keys in listed order, the field positions whose
        // columns must be hidden, and the start of the confirmation message.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("documentos");
        QTest::addColumn<QList<int>>("ocultas"); // field positions, 1-based
        QTest::addColumn<QString>("mensagem");
        // frmTape 0 reads export type 8 settings like frmTape 8 but gets its own caption and list.
        QTest::newRow("frmTape 0 (export type 8)")
            << "frmTape 0" << 8 << " Processamento GoExpress"
            << QStringList{"GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"}
            << QList<int>{13, 14, 15, 16} << "Foi criado o ficheiro ";
        QTest::newRow("frmTape 8") << "frmTape 8" << 8 << " Processamento Tape"
                                   << QStringList{"FT/1/1/2024", "FT/2/2/2024"}
                                   << QList<int>{13, 14, 15, 16} << "Foi criado o ficheiro ";
        QTest::newRow("frmTape 10") << "frmTape 10" << 10 << " Processamento CTM"
                                    << QStringList{"FT/1/1/2024", "FT/2/2/2024"}
                                    << QList<int>{13, 14, 15, 16} << "Foi criado o ficheiro ";
        QTest::newRow("frmRsContreras 6")
            << "frmRsContreras 6" << 6 << "Processamento"
            << QStringList{"FT/1/11/2024", "FT/2/12/2024", "GT/1/13/2024"}
            << QList<int>{18, 19, 20, 21, 22, 23} << "Foram criados os ficheiros: ";
        QTest::newRow("frmRsContreras 9")
            << "frmRsContreras 9" << 9 << "Processamento"
            << QStringList{"GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"}
            << QList<int>{18, 19, 20, 21, 22, 23} << "Foram criados os ficheiros: ";
        QTest::newRow("frmRsContreras 12")
            << "frmRsContreras 12" << 12 << "Processamento"
            << QStringList{"FT/1/20/2024", "FR/1/21/2024"}
            << QList<int>{18, 19, 20, 21, 22, 67, 68, 69, 70} << "Forami criados o ficheiros ";
    }

    void descricao()
    {
        QFETCH(QString, janela);
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, documentos);
        QFETCH(QList<int>, ocultas);
        QFETCH(QString, mensagem);
        Cenario c(janela, tipo);
        JanelaLista &j = *c.janela;
        QCOMPARE(j.windowTitle(), titulo);
        // These windows give no tick button; the totals label and grid stay hidden and confirm
        // disabled until a list is extracted.
        QVERIFY(!j.btMarcar());
        QVERIFY(!j.lbTotais()->isVisible());
        QVERIFY(!j.btConf()->isEnabled());
        QVERIFY(!j.Grelha()->isVisible());

        j.CampoData()->setDate(Dia);
        j.btExtrair_Click();
        QAbstractItemModelTester verifica(j.Grelha()->modeloMostrado(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(j.Grelha()->isVisible());
        QVERIFY(j.btConf()->isEnabled());
        // Unlike the CTT grid, these grids refuse editing.
        QVERIFY(!j.Grelha()->edicaoPermitida());
        QCOMPARE(c.linhas(), documentos);
        // Positions are walked from 1 until coluna gives a negative index, so every field is
        // checked: hidden exactly when listed, for example 13 to 16 for frmTape.
        for (int posicao = 1; j.Grelha()->coluna(posicao) >= 0; ++posicao)
            QCOMPARE(j.Grelha()->definicaoColuna(j.Grelha()->coluna(posicao)).oculta,
                     ocultas.contains(posicao));
        QVERIFY(c.interaccao.mensagens.isEmpty());

        // No ticks: every listed document goes.
        j.btConf_Click();
        // With nothing ticked, the whole list goes: the written keys equal the listed ones in
        // order, and every one is counted among the marked.
        QVERIFY(!j.ultimoResultado().interrompida());
        QStringList escritos;
        for (const ChaveDocumento &d : j.ultimoResultado().documentos)
            escritos.append(d.texto());
        QCOMPARE(escritos, documentos);
        QCOMPARE(j.ultimoResultado().marcados.size(), documentos.size());
        QCOMPARE(c.interaccao.mensagens.size(), 1);
        QVERIFY2(c.interaccao.mensagens.first().texto.startsWith(mensagem),
                 qPrintable(c.interaccao.mensagens.first().texto));
        // Each file the run reports exists on disk.
        for (const QString &ficheiro : j.ultimoResultado().ficheiros)
            QVERIFY2(QFile::exists(ficheiro), qPrintable(ficheiro));
        QVERIFY(!j.isVisible());
        // The run's word stays in the message line (and the main window's status bar).
        const qsizetype ficheiros = j.ultimoResultado().ficheiros.size();
        const QString estado = j.Estado()->texto();
        // Only the start and end are fixed: "ficheiro" when one file was written and "ficheiros"
        // otherwise, then the document count at the end.
        QVERIFY2(
            estado.startsWith(u"Exportação concluída: " + QString::number(ficheiros)
                              + (ficheiros == 1 ? u" ficheiro em " : u" ficheiros em "))
                && estado.endsWith(u", " + QString::number(documentos.size()) + u" documentos."),
            qPrintable(estado));
        // The details button raises a second message, which must name the first file with native
        // separators.
        j.Estado()->btDetalhes()->click();
        QCOMPARE(c.interaccao.mensagens.size(), 2);
        QVERIFY2(c.interaccao.mensagens.last().texto.contains(
                     QDir::toNativeSeparators(j.ultimoResultado().ficheiros.first())),
                 qPrintable(c.interaccao.mensagens.last().texto));
    }

    // The message line sits in the button row, clear of the buttons.
    void linhaDeEstadoEntreBotoes()
    {
        Cenario c(QStringLiteral("frmTape 8"), 8);
        JanelaLista &j = *c.janela;
        // At 800 by 500 the line must be wider than 100 pixels, lie inside the window, overlap
        // neither button and share the confirm button's top edge.
        j.resize(800, 500);
        const QRect linha = j.Estado()->geometry();
        QVERIFY(linha.width() > 100);
        QVERIFY(j.rect().contains(linha));
        QVERIFY(!linha.intersects(j.btConf()->geometry()));
        QVERIFY(!linha.intersects(j.btSair()->geometry()));
        QCOMPARE(linha.top(), j.btConf()->y());
    }

    // A day without documents leaves the grid hidden and "&Confirmar" disabled.
    void diaSemDocumentos_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("tipo");
        QTest::newRow("frmTape 10") << "frmTape 10" << 10;
        QTest::newRow("frmRsContreras 6") << "frmRsContreras 6" << 6;
        QTest::newRow("frmRsContreras 12") << "frmRsContreras 12" << 12;
    }

    void diaSemDocumentos()
    {
        QFETCH(QString, janela);
        QFETCH(int, tipo);
        Cenario c(janela, tipo);
        // Two empty days in a row, 12 then 20 March: the second extraction must still leave the
        // grid hidden and confirm disabled, and neither raises a message.
        c.janela->CampoData()->setDate(Dia.addDays(1));
        c.janela->btExtrair_Click();
        c.janela->CampoData()->setDate(QDate(2024, 3, 20));
        c.janela->btExtrair_Click();
        QVERIFY(!c.janela->Grelha()->isVisible());
        QVERIFY(!c.janela->btConf()->isEnabled());
        QVERIFY(c.interaccao.mensagens.isEmpty());
    }

    // A run that fails midway leaves no file and no mark; the window stays open and usable,
    // and the box names the document.
    void falhaDeixaJanelaUtilizavel()
    {
        Cenario c(QStringLiteral("frmRsContreras 12"), 12);
        JanelaLista &j = *c.janela;
        // On 13 March the frmRsContreras 12 run stops partway, at FT number 24.
        j.CampoData()->setDate(QDate(2024, 3, 13));
        j.btExtrair_Click();
        QVERIFY(j.btConf()->isEnabled());
        j.btConf_Click();
        // The run is interrupted, yet the window stays shown and enabled, with confirm and extract
        // available.
        QVERIFY(j.ultimoResultado().interrompida());
        QVERIFY(j.isVisible());
        QVERIFY(j.isEnabled());
        QVERIFY(j.btConf()->isEnabled());
        QVERIFY(j.btExtrair()->isEnabled());
        QCOMPARE(c.interaccao.mensagens.size(), 1);
        QVERIFY2(
            c.interaccao.mensagens.first().texto.contains(QStringLiteral("documento FT n.º 24")),
            qPrintable(c.interaccao.mensagens.first().texto));
        // The output folder holds no file at all, hidden ones included.
        QCOMPARE(QDir(c.base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY2(j.Estado()->texto().startsWith(
                     QStringLiteral("Exportação interrompida: nada foi escrito nem marcado.")),
                 qPrintable(j.Estado()->texto()));
    }

    // "Pré-visualizar" shows exactly the bytes "&Confirmar" then writes, and names the record's
    // fields under the cursor; the preview itself writes, marks and journals nothing. The
    // confirmation is journalled with each file's size and SHA-256.
    void preVisualizarEConfirmar_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("tipo");
        QTest::newRow("frmTape 8") << "frmTape 8" << 8;
        QTest::newRow("frmRsContreras 6, two warehouses") << "frmRsContreras 6" << 6;
        QTest::newRow("frmRsContreras 12") << "frmRsContreras 12" << 12;
    }
    void preVisualizarEConfirmar()
    {
        QFETCH(QString, janela);
        QFETCH(int, tipo);
        Cenario c(janela, tipo);
        JanelaLista &j = *c.janela;
        // The journal sits in a temporary folder; its database file must not exist until a
        // confirmation writes it.
        QTemporaryDir pastaHistorico;
        const HistoricoExportacoes historico(
            pastaHistorico.filePath(QStringLiteral("historico.db")));
        j.setHistorico(&historico);
        // Preview stays disabled until a list is extracted.
        QVERIFY(!j.btPrever()->isEnabled());
        j.CampoData()->setDate(Dia);
        j.btExtrair_Click();
        QVERIFY(j.btPrever()->isEnabled());
        // Snapshot of every fixture file, so the preview can be shown to change nothing.
        const QMap<QString, QByteArray> antes = c.conteudo();

        // btPrever_Click hands back the preview, owned here by the unique_ptr.
        std::unique_ptr<JanelaPrevisualizacao> previa(j.btPrever_Click());
        QVERIFY(previa);
        // The same files and bytes as before, no journal file and no message.
        QCOMPARE(c.conteudo(), antes);
        QVERIFY(!QFile::exists(historico.ficheiro()));
        QVERIFY(c.interaccao.mensagens.isEmpty());
        QAbstractItemModelTester verifica(previa->lstForaDoCodigo()->model(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One combo entry per previewed file.
        QCOMPARE(previa->cbFicheiro()->count(), previa->ficheiros().size());
        // The first field of the first record, named by the record itself.
        previa->vaiPara(1, 1);
        QVERIFY2(previa->lbPosicao()->text().startsWith(QStringLiteral("Linha 1, coluna 1: ")),
                 qPrintable(previa->lbPosicao()->text()));
        QVERIFY(!previa->lbPosicao()->text().contains(QStringLiteral("colunas 1-")));
        QVERIFY(!previa->lbCampos()->text().isEmpty());
        // The ruler's second line starts with one digit per column, 1234567890.
        QCOMPARE(previa->regua()->text().section(u'\n', 1).left(10), QStringLiteral("1234567890"));
        QMap<QString, QByteArray> previstos;
        // Each previewed file's SHA-256 hex must match its bytes, which are kept by path for
        // comparison with what confirmation writes.
        for (const FicheiroEnsaio &f : previa->ficheiros()) {
            previstos.insert(f.caminho, f.bytes);
            QCOMPARE(f.sha256,
                     QCryptographicHash::hash(f.bytes, QCryptographicHash::Sha256).toHex());
        }

        j.btConf_Click();
        QVERIFY(!j.ultimoResultado().interrompida());
        QMap<QString, QByteArray> escritos;
        for (const QString &caminho : j.ultimoResultado().ficheiros) {
            QFile f(caminho);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(caminho));
            escritos.insert(caminho, f.readAll());
        }
        // The same paths as previewed, and the same bytes for each path.
        QCOMPARE(escritos.keys(), previstos.keys());
        for (auto it = escritos.cbegin(); it != escritos.cend(); ++it)
            QVERIFY2(it.value() == previstos.value(it.key()), qPrintable(it.key()));

        // Exactly one journalled run, state Concluída, with this window's export type and the
        // run's document count.
        Recordset execucoes = historico.execucoes();
        QCOMPARE(execucoes.recordCount(), 1);
        const QVector<QVariant> &execucao = execucoes.linha(0);
        QCOMPARE(execucao.at(execucoes.fieldIndex(QStringLiteral("estado"))).toString(),
                 QStringLiteral("Concluída"));
        QCOMPARE(execucao.at(execucoes.fieldIndex(QStringLiteral("tipo"))).toInt(), tipo);
        QCOMPARE(execucao.at(execucoes.fieldIndex(QStringLiteral("documentos"))).toLongLong(),
                 qint64(j.ultimoResultado().documentos.size()));
        // The run's id is its first field. Each file row gives path, size and SHA-256 hex in
        // fields 0, 1 and 2, and paths are converted from native separators to match the keys of
        // escritos.
        Recordset ficheiros = historico.ficheiros(execucao.at(0).toLongLong());
        QCOMPARE(ficheiros.recordCount(), escritos.size());
        for (int i = 0; i < ficheiros.recordCount(); ++i) {
            const QString caminho = QDir::fromNativeSeparators(ficheiros.linha(i).at(0).toString());
            QCOMPARE(ficheiros.linha(i).at(1).toLongLong(), qint64(escritos.value(caminho).size()));
            QCOMPARE(ficheiros.linha(i).at(2).toString(),
                     QString::fromLatin1(QCryptographicHash::hash(escritos.value(caminho),
                                                                  QCryptographicHash::Sha256)
                                             .toHex()));
        }
    }

    // The preview keeps its size whatever the cursor and the file shown, marks the cursor's
    // column on its ruler from the start, names coded fields with what they hold, and closes
    // with Escape or its own button.
    void previsualizacaoComoJanela_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("tipo");
        // primeiroCampo is how the field legend must start at the first position; escape chooses
        // closing by the Escape key or by the window's button.
        QTest::addColumn<QString>("primeiroCampo");
        QTest::addColumn<bool>("escape");
        QTest::newRow("frmRsContreras 6, Esc")
            << "frmRsContreras 6" << 6 << "A (Código do cliente)" << true;
        QTest::newRow("frmRsContreras 9, botão")
            << "frmRsContreras 9" << 9 << "A (Código do cliente)" << false;
        QTest::newRow("frmRsContreras 12, Esc")
            << "frmRsContreras 12" << 12 << "NR_Conta (Conta do expedidor no transportador)"
            << true;
    }

    void previsualizacaoComoJanela()
    {
        QFETCH(QString, janela);
        QFETCH(int, tipo);
        QFETCH(QString, primeiroCampo);
        QFETCH(bool, escape);
        Cenario c(janela, tipo);
        JanelaLista &j = *c.janela;
        j.CampoData()->setDate(Dia);
        j.btExtrair_Click();
        // A QPointer rather than ownership: closing is expected to delete the window, which the
        // null check at the end waits for.
        QPointer<JanelaPrevisualizacao> previa(j.btPrever_Click());
        QVERIFY(previa);
        QVERIFY(QTest::qWaitForWindowExposed(previa));
        const QSize tamanho = previa->size();
        // What the layout asks of the window: a window system grows the window to it.
        const auto cabe = [&] {
            // The layout's total minimum size is compared with the size first shown; if the layout
            // ever needed more, it would no longer fit and the checks below would fail.
            const QSize minimo = previa->layout()->totalMinimumSize();
            return minimo.width() <= tamanho.width() && minimo.height() <= tamanho.height();
        };
        QVERIFY(cabe());
        // From the start: the ruler as wide as the text and the cursor's column marked.
        QCOMPARE(previa->colunaMarcadaRegua(), 1);
        const QStringList regua = previa->regua()->text().split(u'\n');
        QCOMPARE(regua.size(), 3);
        QVERIFY2(regua.at(1).size() > 40, qPrintable(regua.at(1)));
        QCOMPARE(regua.at(2), QStringLiteral("^"));
        QVERIFY2(previa->lbCampos()->text().startsWith(primeiroCampo),
                 qPrintable(previa->lbCampos()->text()));

        // Twelve Right presses reach column 13, so the caret line becomes 12 spaces and then ^.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(previa->texto(), Qt::Key_Right);
        QCOMPARE(previa->colunaMarcadaRegua(), 13);
        QCOMPARE(previa->regua()->text().section(u'\n', 2), QString(12, u' ') + u'^');
        // Moving down and to line ends, then showing each file from the last to the first, must
        // leave the size unchanged and the layout still fitting.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(previa->texto(), Qt::Key_Down);
            QTest::keyClick(previa->texto(), Qt::Key_End);
            QCOMPARE(previa->size(), tamanho);
            QVERIFY(cabe());
        }
        for (int f = previa->cbFicheiro()->count() - 1; f >= 0; --f) {
            previa->cbFicheiro()->setCurrentIndex(f);
            QCOMPARE(previa->size(), tamanho);
            QVERIFY(cabe());
        }
        // No field shows a backwards range.
        for (int linha = 1; linha <= 3; ++linha) {
            previa->vaiPara(linha, 1);
            // Each number pair in the legend is read as start-end, and the end must not be
            // smaller: 12-15 passes, 15-12 would fail.
            auto intervalos = QRegularExpression(QStringLiteral("(\\d+)-(\\d+)"))
                                  .globalMatch(previa->lbCampos()->text());
            while (intervalos.hasNext()) {
                const QRegularExpressionMatch m = intervalos.next();
                QVERIFY2(m.captured(2).toInt() >= m.captured(1).toInt(),
                         qPrintable(previa->lbCampos()->text()));
            }
        }

        // Either way of closing must delete the preview while the list window stays shown.
        if (escape)
            QTest::keyClick(previa->texto(), Qt::Key_Escape);
        else
            previa->btFechar()->click();
        QTRY_VERIFY(previa.isNull());
        QVERIFY(j.isVisible());
    }

    // A field of the legend: its name (with what a coded name holds), its columns, and a field
    // that takes no column shown as empty.
    void textoCampoDaLegenda_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("comprimento");
        QTest::addColumn<QString>("esperado");
        // inicio is 0-based and shown 1-based: start 48 with length 5 gives 49-53, that is 48+1 to
        // 48+5; length 1 shows the single column 49, and length 0 shows "(vazio)".
        QTest::newRow("vazio") << "Titulo" << 48 << 0 << "Titulo (vazio)";
        QTest::newRow("um carácter") << "Titulo" << 48 << 1 << "Titulo 49";
        QTest::newRow("vários") << "Titulo" << 48 << 5 << "Titulo 49-53";
        // The coded names A and B get their descriptions from cl_rsContreras 6 through the
        // callback; an empty name falls back to "colunas" and the range, so start 11 with length 4
        // gives 12-15.
        QTest::newRow("código") << "A" << 0 << 5 << "A (Código do cliente) 1-5";
        QTest::newRow("código vazio") << "B" << 6 << 0 << "B (Número de contribuinte) (vazio)";
        QTest::newRow("sem nome") << "" << 11 << 4 << "colunas 12-15";
    }

    void textoCampoDaLegenda()
    {
        QFETCH(QString, nome);
        QFETCH(int, inicio);
        QFETCH(int, comprimento);
        QFETCH(QString, esperado);
        // Built on an empty argument, so only textoCampo and the description callback are
        // exercised.
        JanelaPrevisualizacao previa({});
        const cl_rsContreras carf(6);
        previa.setDescricaoCampo(
            [&carf](const QString &campo) -> QString { return carf.descricaoCampo(campo); });
        QCOMPARE(previa.textoCampo({nome, inicio, comprimento}), esperado);
    }

    // A character Windows-1252 cannot hold: the window names it with its document and field
    // and asks; "Não" writes nothing, "Sim" writes it as "?".
    void caracterForaDoCodigo_data()
    {
        // continua is the answer to the question: Nao refuses and Sim accepts.
        QTest::addColumn<bool>("continua");
        QTest::newRow("refused") << false;
        QTest::newRow("accepted") << true;
    }
    void caracterForaDoCodigo()
    {
        QFETCH(bool, continua);
        Cenario c(QStringLiteral("frmTape 8"), 8);
        // Appends ' Łódź' to every NOME in TERCVDI, putting characters that Windows-1252 lacks
        // into the exported names.
        c.base.executa({QStringLiteral("UPDATE TERCVDI SET NOME = NOME || ' Łódź'")});
        JanelaLista &j = *c.janela;
        j.CampoData()->setDate(Dia);
        j.btExtrair_Click();

        std::unique_ptr<JanelaPrevisualizacao> previa(j.btPrever_Click());
        QVERIFY(previa);
        // The preview lists the out-of-code characters, the first naming Ł and its code point,
        // with one extra selection per listed item; choosing the first item moves the cursor
        // there, so the position label names a field.
        QVERIFY(previa->lstForaDoCodigo()->count() > 0);
        QVERIFY2(
            previa->lstForaDoCodigo()->item(0)->text().contains(QStringLiteral("\"Ł\" (U+0141)")),
            qPrintable(previa->lstForaDoCodigo()->item(0)->text()));
        QVERIFY(previa->texto()->extraSelections().size() == previa->lstForaDoCodigo()->count());
        previa->lstForaDoCodigo()->setCurrentRow(0);
        QVERIFY(previa->lbPosicao()->text().contains(QStringLiteral(": ")));

        // The recorded interaction answers the coming question with the chosen button.
        c.interaccao.respostas = {continua ? Interaccao::Sim : Interaccao::Nao};
        j.btConf_Click();
        QVERIFY(!c.interaccao.mensagens.isEmpty());
        const auto &pergunta = c.interaccao.mensagens.first();
        QCOMPARE(pergunta.botoes, Interaccao::Botoes::SimNao);
        // The question must offer Sim/Não and name the document type, number, series, year 2024,
        // field and character.
        static const QRegularExpression nomeado(QStringLiteral(
            "documento \\w+ n\\.º \\d+, série \\d+, ano 2024, campo [^:]+: \"Ł\" \\(U\\+0141\\)"));
        QVERIFY2(nomeado.match(pergunta.texto).hasMatch(), qPrintable(pergunta.texto));
        // Refusing interrupts the run and leaves the output folder empty; accepting writes the
        // file, where Ł and ź become "?" and ó keeps its single Windows-1252 byte.
        QCOMPARE(j.ultimoResultado().interrompida(), !continua);
        QCOMPARE(QDir(c.base.saida()).entryList(QDir::Files).isEmpty(), !continua);
        if (continua) {
            QFile f(j.ultimoResultado().ficheiros.first());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY2(bytes.contains("?\xf3"
                                    "d?"),
                     bytes.constData());
        }
    }

    // The main window's dispatch: each carrier type opens its window, type 8 the Tape window
    // without TipoExportacao.
    void registoDasJanelas_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("numero");
        QTest::newRow("6") << 6 << "qrx::frmRsContreras" << 6;
        QTest::newRow("8") << 8 << "qrx::frmTape" << 0;
        QTest::newRow("9") << 9 << "qrx::frmRsContreras" << 9;
        QTest::newRow("10") << 10 << "qrx::frmTape" << 10;
        QTest::newRow("12") << 12 << "qrx::frmRsContreras" << 12;
    }

    void registoDasJanelas()
    {
        QFETCH(int, tipo);
        QFETCH(QString, classe);
        QFETCH(int, numero);
        TiposExportacao tipos;
        // Fills the type table, and each type listed above must have an opener, whose call must
        // add exactly one subwindow to the MDI area.
        registaJanelasTransportadoras(tipos);
        QVERIFY(tipos.janela(tipo));
        BaseTransportadoras base;
        auto bd = base.liga();
        QMdiArea area;
        area.resize(1200, 900);
        area.show();
        (*tipos.janela(tipo))(*bd, area);
        QCOMPARE(area.subWindowList().size(), 1);
        QWidget *janela = area.subWindowList().first()->widget();
        // The frame takes the window's own size (9990 x 6945 twips), not a layout's.
        QVERIFY2(janela->width() >= 9990 / 15 && janela->height() >= 6945 / 15,
                 qPrintable(QStringLiteral("%1 x %2").arg(janela->width()).arg(janela->height())));
        // The class comes from the meta-object, then its number: type 8 gives frmTape with
        // TipoExportacao 0, type 10 gives frmTape 10, and the rest give frmRsContreras with the
        // same TipoDeJanela.
        QCOMPARE(QString::fromLatin1(janela->metaObject()->className()), classe);
        if (auto *tape = qobject_cast<frmTape *>(janela))
            QCOMPARE(int(tape->TipoExportacao()), numero);
        else
            QCOMPARE(int(qobject_cast<frmRsContreras *>(janela)->TipoDeJanela()), numero);
        // The window must be using the connection handed to the opener.
        QCOMPARE(static_cast<JanelaLista *>(janela)->bd, bd.get());
    }
};

QTEST_MAIN(TstJanelasTransportadoras)
#include "tst_janelastransportadoras.moc"
