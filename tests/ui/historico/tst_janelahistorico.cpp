/*
 * Tests JanelaHistorico against a HistoricoExportacoes journal that Fixtura builds in a temporary
 * folder. Three runs are written through novaExecucao handles, their output files are recorded
 * with size and SHA-256, and then one file is removed and another changed. Each test reads the
 * window's run, document, file, delivery and failure grids through their recordsets. It drives
 * filters, file checks, opening the folder and repeating a delivery through the window's buttons.
 * Messages, delivery requests and opened folders are captured through InteraccaoGravada,
 * EntregaGravada and a setAbrePasta callback.
 */
#include "InteraccaoGravada.h"

#include <DocumentGrid.h>
#include <Entregador.h>
#include <HistoricoExportacoes.h>
#include <JanelaHistorico.h>
#include <VistaGrelha.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;
using qrx::testes::InteraccaoGravada;

namespace {

// Keys shared by the fixture and the tests. FT8 ends up written in the first run and failed in the
// second, which the document filter tells apart.
const ChaveDocumento FT7{QStringLiteral("FT"), 7, 1, 2026};
const ChaveDocumento FT8{QStringLiteral("FT"), 8, 1, 2026};
const ChaveDocumento GR3{QStringLiteral("GR"), 3, 2, 2026};

// A journal of three runs, as the runs tell it, and the output folder they wrote into:
// - type 0 on 10 March: FT 7 and FT 8, one file each (INV7 still as written, INV8 changed since);
// - type 7 on 11 March: GR 3 in a file since removed, a failed delivery, a failure of FT 8;
// - type 0 on 12 March, killed after its start.
struct Fixtura {
    Fixtura()
    {
        QVERIFY(pasta.isValid());
        saida = pasta.filePath(QStringLiteral("saida"));
        QDir().mkpath(saida);
        // The files are written before the runs are recorded, so each recorded size and hash
        // matches what is on disk at that moment.
        const FicheiroColocado inv7 = escreve(QStringLiteral("INV7.txt"), "C 7\r\n", {FT7});
        const FicheiroColocado inv8 = escreve(QStringLiteral("INV8.txt"), "C 8\r\n", {FT8});
        const FicheiroColocado ctt = escreve(QStringLiteral("Ctt.txt"), "GR 3\r\n", {GR3});
        {
            // Each run lives in its own scope, so its handle is gone before the next run starts.
            // The runs get numbers 1, 2 and 3 in this order.
            auto d = historico.novaExecucao(avisos);
            d->inicia(inicio(0, QDateTime(QDate(2026, 3, 10), QTime(9, 0))));
            d->documentoEscrito(FT7);
            d->documentoEscrito(FT8);
            d->ficheiroColocado(inv7);
            d->ficheiroColocado(inv8);
            d->termina(ResultadoExportacao::Fim::Concluida,
                       QDateTime(QDate(2026, 3, 10), QTime(9, 1)));
        }
        {
            auto d = historico.novaExecucao(avisos);
            d->inicia(inicio(7, QDateTime(QDate(2026, 3, 11), QTime(17, 0))));
            d->documentoEscrito(GR3);
            d->ficheiroColocado(ctt);
            // This mark is what the documents grid later shows in its "marca" field for GR 3.
            d->documentoMarcado(GR3, QStringLiteral("CL20"), QStringLiteral("11-03-2026"));
            d->falha(FT8, QStringLiteral("A morada do documento não tem código postal."));
            ResultadoEntrega entrega(ResultadoEntrega::Estado::Falhou,
                                     QStringLiteral("Não foi possível ligar."));
            entrega.modo = PedidoEntrega::Modo::SFTP;
            // The one send records local path, remote path, remote size -1 and the server reply.
            // The window shows tamanho_remoto for this send as null.
            entrega.envios.append({ctt.caminho, QStringLiteral("/in/Ctt.txt"), -1,
                                   QStringLiteral("Connection refused")});
            d->entrega(entrega);
            d->termina(ResultadoExportacao::Fim::ComFalhas,
                       QDateTime(QDate(2026, 3, 11), QTime(17, 2)));
        }
        {
            auto d = historico.novaExecucao(avisos);
            d->inicia(inicio(0, QDateTime(QDate(2026, 3, 12), QTime(8, 0))));
            // termina is never called, so this run is shown as "Por terminar".
            d->documentoEscrito(FT7);
            // Dies here: never ended.
        }
        // These changes come after the journal was written: verification must then find Ctt
        // removed and INV8 changed, while INV7 still matches.
        QFile::remove(ctt.caminho);
        QFile f(inv8.caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write("alterado\r\n");
    }

    // The first and last day are both the run's own date, and pasta is the output folder that
    // "Abrir pasta" opens.
    DiarioExecucao::Inicio inicio(qint16 tipo, const QDateTime &momento) const
    {
        DiarioExecucao::Inicio i;
        i.programa = QStringLiteral("qrxEDI");
        i.tipo = tipo;
        i.ficheiroConfiguracao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        i.pasta = saida;
        i.primeiroDia = momento.date();
        i.ultimoDia = momento.date();
        i.momento = momento;
        return i;
    }

    // Size and hash are taken from the bytes passed in, not read back from the written file.
    FicheiroColocado escreve(const QString &nome, const QByteArray &bytes,
                             const QList<ChaveDocumento> &documentos) const
    {
        FicheiroColocado f;
        f.caminho = QDir(saida).filePath(nome);
        QFile ficheiro(f.caminho);
        if (ficheiro.open(QIODevice::WriteOnly))
            ficheiro.write(bytes);
        f.tamanho = bytes.size();
        // Stored as lowercase hex of the SHA-256 digest.
        f.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        f.documentos = documentos;
        return f;
    }

    QTemporaryDir pasta;
    QString saida;
    // Members are built in the order they are declared, so pasta already exists when its path is
    // handed to the journal here.
    HistoricoExportacoes historico{pasta.filePath(QStringLiteral("historico.db"))};
    InteraccaoGravada avisos;
};

// Notes what would be delivered again.
class EntregaGravada : public Entregador {
public:
    // Records each request and reports it as done with no message. The other two arguments are not
    // used.
    ResultadoEntrega entrega(const PedidoEntrega &pedido, const QString &, Interaccao &) override
    {
        pedidos.append(pedido);
        return {ResultadoEntrega::Estado::Feita, {}};
    }
    QList<PedidoEntrega> pedidos;
};

QList<qint64> execucoesMostradas(const JanelaHistorico &janela)
{
    QList<qint64> execucoes;
    const Recordset &r = janela.grelhaExecucoes()->recordset();
    for (int i = 0; i < r.recordCount(); ++i)
        execucoes.append(r.linha(i).at(0).toLongLong());
    return execucoes;
}

QString estado(const JanelaHistorico &janela, int linha)
{
    const Recordset &r = janela.grelhaExecucoes()->recordset();
    // Looked up by field name, so the position of "estado" in the recordset does not matter.
    return r.linha(linha).at(r.fieldIndex(QStringLiteral("estado"))).toString();
}

} // namespace

class TstJanelaHistorico : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The runs newest first, with how each ended; the newest one's detail shown at once.
    void execucoesMaisRecentesPrimeiro()
    {
        Fixtura f;
        // Building the journal raised no warning.
        QVERIFY(f.avisos.mensagens.isEmpty());
        JanelaHistorico janela(f.historico);
        janela.show();
        QAbstractItemModelTester verifica(janela.grelhaExecucoes()->modeloMostrado(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(execucoesMostradas(janela), (QList<qint64>{3, 2, 1}));
        QCOMPARE(estado(janela, 0), QStringLiteral("Por terminar"));
        QCOMPARE(estado(janela, 1), QStringLiteral("Com falhas"));
        QCOMPARE(estado(janela, 2), QStringLiteral("Concluída"));
        QCOMPARE(janela.lbEstado()->text(), QStringLiteral("3 exportações"));
        // The newest run is made current at once; it wrote FT 7 but recorded no file, so there is
        // nothing to verify.
        QCOMPARE(janela.execucaoActual(), 3);
        QCOMPARE(janela.grelhaDocumentos()->numeroLinhasRecordset(), 1);
        QCOMPARE(janela.grelhaFicheiros()->numeroLinhasRecordset(), 0);
        QVERIFY(!janela.btVerificar()->isEnabled());
        QVERIFY(janela.btAbrirPasta()->isEnabled());
        // Headings in words, not the journal's field names.
        const QAbstractItemModel *modelo = janela.grelhaExecucoes()->modeloMostrado();
        QStringList titulos;
        for (int c = 0; c < modelo->columnCount(); ++c)
            titulos.append(modelo->headerData(c, Qt::Horizontal).toString());
        QVERIFY2(titulos.contains(QStringLiteral("Início"))
                     && titulos.contains(QStringLiteral("Exportação de"))
                     && !titulos.contains(QStringLiteral("texto_tipo")),
                 qPrintable(titulos.join(u", ")));
    }

    // Moving to a run shows its documents, files, deliveries and failures.
    void detalheDaExecucao()
    {
        Fixtura f;
        JanelaHistorico janela(f.historico);
        janela.show();
        // Row 1 of the newest-first list is run 2.
        janela.grelhaExecucoes()->setCelulaActual(1, 1);
        QCOMPARE(janela.execucaoActual(), 2);
        for (DocumentGrid *grelha : {janela.grelhaDocumentos(), janela.grelhaFicheiros(),
                                     janela.grelhaEntregas(), janela.grelhaFalhas()}) {
            QAbstractItemModelTester verifica(
                grelha->modeloMostrado(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            // The failed delivery is one of the run's failures, beside FT 8's.
            QCOMPARE(grelha->numeroLinhasRecordset(), grelha == janela.grelhaFalhas() ? 2 : 1);
        }
        const Recordset &documentos = janela.grelhaDocumentos()->recordset();
        QCOMPARE(
            documentos.linha(0).at(documentos.fieldIndex(QStringLiteral("documento"))).toString(),
            GR3.texto());
        QCOMPARE(documentos.linha(0).at(documentos.fieldIndex(QStringLiteral("marca"))).toString(),
                 QStringLiteral("11-03-2026"));
        const Recordset &entregas = janela.grelhaEntregas()->recordset();
        QCOMPARE(entregas.linha(0).at(entregas.fieldIndex(QStringLiteral("protocolo"))).toString(),
                 QStringLiteral("SFTP"));
        QCOMPARE(entregas.linha(0).at(entregas.fieldIndex(QStringLiteral("remoto"))).toString(),
                 QStringLiteral("/in/Ctt.txt"));
        QCOMPARE(entregas.linha(0).at(entregas.fieldIndex(QStringLiteral("resposta"))).toString(),
                 QStringLiteral("Connection refused"));
        QVERIFY(
            entregas.linha(0).at(entregas.fieldIndex(QStringLiteral("tamanho_remoto"))).isNull());
        const Recordset &falhas = janela.grelhaFalhas()->recordset();
        // FT 8's failure comes first. The delivery failure has no document, and its text is "O
        // envio por SFTP falhou: " followed by the delivery's message.
        QCOMPARE(falhas.linha(0).at(0).toString(), FT8.texto());
        QVERIFY(falhas.linha(1).at(0).toString().isEmpty());
        QCOMPARE(falhas.linha(1).at(1).toString(),
                 QStringLiteral("O envio por SFTP falhou: Não foi possível ligar."));
        // Nothing to repeat: the run kept no request of its delivery.
        QVERIFY(!janela.btRepetir()->isEnabled());
    }

    // Headings whole, start and end to the second, and a cut path whole in its tooltip.
    void colunasLegiveis()
    {
        Fixtura f;
        JanelaHistorico janela(f.historico);
        janela.resize(1200, 700);
        janela.show();
        // Header sizes are only final once the window is exposed; every visible column must be at
        // least as wide as its header needs.
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        for (DocumentGrid *grelha : {janela.grelhaExecucoes(), janela.grelhaEntregas()}) {
            const QHeaderView *cabecalho = grelha->vista()->header();
            for (int c = 0; c < grelha->numeroColunas(); ++c) {
                if (grelha->vista()->isColumnHidden(c))
                    continue;
                QVERIFY2(cabecalho->sectionSize(c) >= cabecalho->sectionSizeHint(c),
                         qPrintable(grelha->definicaoColuna(c).titulo));
            }
        }
        const DocumentGrid &execucoes = *janela.grelhaExecucoes();
        // Row 2 is the oldest run, with start and end shown to the second in the Portuguese date
        // format.
        QCOMPARE(execucoes.texto(2, execucoes.coluna(QStringLiteral("inicio"))),
                 QStringLiteral("10/03/2026 09:00:00"));
        QCOMPARE(execucoes.texto(2, execucoes.coluna(QStringLiteral("fim"))),
                 QStringLiteral("10/03/2026 09:01:00"));
        const QModelIndex inicio =
            execucoes.modeloMostrado()->index(2, execucoes.coluna(QStringLiteral("inicio")));
        // A cell that fits gets no tooltip.
        QVERIFY(execucoes.vista()->dicaCelula(inicio).isEmpty());

        // Selecting run 1 fills the files grid with INV7 first, shown with native separators.
        janela.grelhaExecucoes()->setCelulaActual(2, 1);
        DocumentGrid &ficheiros = *janela.grelhaFicheiros();
        const int coluna = ficheiros.coluna(QStringLiteral("ficheiro"));
        const QModelIndex celula = ficheiros.modeloMostrado()->index(0, coluna);
        const QString caminho =
            QDir::toNativeSeparators(QDir(f.saida).filePath(QStringLiteral("INV7.txt")));
        QCOMPARE(celula.data().toString(), caminho);
        // At 900 × 15 twips, which is 900 pixels, the path fits and has no tooltip. At 60 pixels
        // it is cut in the middle and the tooltip carries the whole path.
        ficheiros.setLarguraTwips(coluna, 900 * 15);
        QVERIFY(ficheiros.vista()->dicaCelula(celula).isEmpty());
        ficheiros.setLarguraTwips(coluna, 60 * 15);
        QCOMPARE(ficheiros.vista()->dicaCelula(celula), caminho);
        QCOMPARE(ficheiros.vista()->textElideMode(), Qt::ElideMiddle);
    }

    // A failed delivery the run recorded is made again from "Histórico" with the files as they
    // were written; a file changed since is refused by name. The attempt joins the run.
    void repetirEntrega_data()
    {
        QTest::addColumn<bool>("alterado");
        QTest::newRow("feita") << false;
        QTest::newRow("ficheiro alterado") << true;
    }

    void repetirEntrega()
    {
        QFETCH(bool, alterado);
        Fixtura f;
        // A fourth run is added that, unlike the fixture's runs, records its delivery request
        // together with each file's hash.
        const FicheiroColocado edi = f.escreve(QStringLiteral("edi.txt"), "GR 3\r\n", {GR3});
        qint64 execucao = -1;
        {
            auto d = f.historico.novaExecucao(f.avisos);
            d->inicia(f.inicio(4, QDateTime(QDate(2026, 3, 14), QTime(10, 0))));
            d->documentoEscrito(GR3);
            d->ficheiroColocado(edi);
            EntregaRegistada pedido;
            pedido.pedido.modo = PedidoEntrega::Modo::FTP;
            pedido.pedido.ficheiros = {edi.caminho};
            pedido.sha256.insert(edi.caminho, edi.sha256);
            pedido.ficheiroConfiguracao = f.pasta.filePath(QStringLiteral("qrxEdi.qrx"));
            d->pedidoEntrega(pedido);
            ResultadoEntrega falhou(ResultadoEntrega::Estado::Falhou,
                                    QStringLiteral("Não foi possível ligar ao servidor."));
            falhou.modo = PedidoEntrega::Modo::FTP;
            d->entrega(falhou);
            // The run number is taken before termina closes the handle.
            execucao = d->numeroExecucao();
            d->termina(ResultadoExportacao::Fim::ComFalhas,
                       QDateTime(QDate(2026, 3, 14), QTime(10, 1)));
        }
        QVERIFY(execucao > 0);
        EntregaGravada entregador;
        InteraccaoGravada interaccao;
        JanelaHistorico janela(f.historico);
        janela.setInteraccao(&interaccao);
        janela.setEntregador(&entregador);
        // As the newest run, it is current as soon as the window opens, and its recorded request
        // enables "Repetir".
        QCOMPARE(janela.execucaoActual(), execucao);
        QVERIFY(janela.btRepetir()->isEnabled());
        if (alterado) {
            QFile ficheiro(edi.caminho);
            // One extra byte changes the file's SHA-256, so the repeat must be refused.
            QVERIFY(ficheiro.open(QIODevice::Append) && ficheiro.write("x") == 1);
        }
        QTest::mouseClick(janela.btRepetir(), Qt::LeftButton);
        if (alterado) {
            // When refused, nothing is delivered, one message names the file, and the button stays
            // enabled for another try.
            QVERIFY(entregador.pedidos.isEmpty());
            QCOMPARE(interaccao.mensagens.size(), 1);
            QVERIFY2(interaccao.mensagens.first().texto.contains(
                         QDir::toNativeSeparators(edi.caminho) + u"\": alterado desde o envio"),
                     qPrintable(interaccao.mensagens.first().texto));
            QVERIFY(janela.btRepetir()->isEnabled());
            return;
        }
        // Otherwise the request is repeated with the recorded mode and files, with no message
        // shown.
        QCOMPARE(entregador.pedidos.size(), 1);
        QCOMPARE(entregador.pedidos.first().modo, PedidoEntrega::Modo::FTP);
        QCOMPARE(entregador.pedidos.first().ficheiros, QStringList{edi.caminho});
        QVERIFY(interaccao.mensagens.isEmpty());
        QCOMPARE(janela.execucaoActual(), execucao);
        const Recordset &entregas = janela.grelhaEntregas()->recordset();
        // The new attempt is added to the same run as a second delivery row, after which there is
        // nothing left to repeat.
        QCOMPARE(entregas.recordCount(), 2);
        QCOMPARE(entregas.linha(1).at(entregas.fieldIndex(QStringLiteral("estado"))).toString(),
                 QStringLiteral("Feita"));
        QVERIFY(!janela.btRepetir()->isEnabled());
        QVERIFY2(janela.lbEstado()->text().contains(QStringLiteral("feita")),
                 qPrintable(janela.lbEstado()->text()));
    }

    // Filters by day, type and document key, alone and together.
    void filtros_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("tipo"); // -1: every type
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QList<qint64>>("execucoes");
        // Expected runs follow the fixture: only run 2 is on 11 March, and no run is on 9 March.
        QTest::newRow("a day") << QDate(2026, 3, 11) << -1 << QString() << QList<qint64>{2};
        QTest::newRow("a day without runs")
            << QDate(2026, 3, 9) << -1 << QString() << QList<qint64>{};
        // Type 0 covers runs 3 and 1, listed newest first.
        QTest::newRow("a type") << QDate() << 0 << QString() << QList<qint64>{3, 1};
        QTest::newRow("a document") << QDate() << -1 << FT7.texto() << QList<qint64>{3, 1};
        // FT 8 was written only in run 1; its failure in run 2 does not count as the run holding
        // it.
        QTest::newRow("a document failed is not sent")
            << QDate() << -1 << FT8.texto() << QList<qint64>{1};
        // The filters combine: type 0, 12 March and FT 7 leave only run 3.
        QTest::newRow("type and day") << QDate(2026, 3, 12) << 0 << FT7.texto() << QList<qint64>{3};
    }
    void filtros()
    {
        QFETCH(QDate, dia);
        QFETCH(int, tipo);
        QFETCH(QString, documento);
        QFETCH(QList<qint64>, execucoes);
        Fixtura f;
        JanelaHistorico janela(f.historico);
        // The day only filters while its check box is ticked.
        if (dia.isValid()) {
            janela.cbDia()->setChecked(true);
            janela.campoDia()->setDate(dia);
        }
        if (tipo >= 0)
            janela.cbTipo()->setCurrentIndex(
                janela.cbTipo()->findData(QVariant::fromValue(qint16(tipo))));
        janela.campoDocumento()->setText(documento);
        QTest::mouseClick(janela.btProcurar(), Qt::LeftButton);
        QCOMPARE(execucoesMostradas(janela), execucoes);
        // The first run listed becomes current, or -1 when the list is empty.
        QCOMPARE(janela.execucaoActual(), execucoes.isEmpty() ? -1 : execucoes.first());
    }

    // A document that is no key is said so, and the list stays as it was.
    void documentoInvalido()
    {
        Fixtura f;
        JanelaHistorico janela(f.historico);
        janela.show();
        // "FT 7" is not in the key format, so the search is refused with the expected format in
        // the status text.
        janela.campoDocumento()->setText(QStringLiteral("FT 7"));
        QTest::mouseClick(janela.btProcurar(), Qt::LeftButton);
        QVERIFY2(janela.lbEstado()->text().contains(QStringLiteral("Tipo/Série/Número/Ano")),
                 qPrintable(janela.lbEstado()->text()));
        QCOMPARE(execucoesMostradas(janela).size(), 3);
    }

    // "Verificar ficheiros": each file still in the folder against its SHA-256.
    void verificaFicheiros_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QStringList>("avisos");
        // Row 2 is run 1 (INV7 and INV8) and row 1 is run 2 (Ctt); the count covers only the files
        // of that run.
        QTest::newRow("one as written, one changed")
            << 2 << QStringLiteral("1 de 2 ficheiros já não são os que foram enviados:")
            << QStringList{QStringLiteral("INV8.txt\": alterado desde o envio")};
        QTest::newRow("removed") << 1
                                 << QStringLiteral(
                                        "1 de 1 ficheiros já não são os que foram enviados:")
                                 << QStringList{QStringLiteral("Ctt.txt\": já não existe")};
    }
    void verificaFicheiros()
    {
        QFETCH(int, linha);
        QFETCH(QString, estado);
        QFETCH(QStringList, avisos);
        Fixtura f;
        InteraccaoGravada interaccao;
        JanelaHistorico janela(f.historico);
        janela.setInteraccao(&interaccao);
        janela.show();
        janela.grelhaExecucoes()->setCelulaActual(linha, 1);
        QVERIFY(janela.btVerificar()->isEnabled());
        QTest::mouseClick(janela.btVerificar(), Qt::LeftButton);
        QCOMPARE(janela.lbEstado()->text(), estado);
        // All the findings come in one message, and INV7, which still matches, is never named.
        QCOMPARE(interaccao.mensagens.size(), 1);
        for (const QString &aviso : avisos)
            QVERIFY2(interaccao.mensagens.first().texto.contains(aviso),
                     qPrintable(interaccao.mensagens.first().texto));
        QVERIFY(!interaccao.mensagens.first().texto.contains(QStringLiteral("INV7.txt")));
    }

    void verificaFicheirosIguais()
    {
        Fixtura f;
        QFile inv8(QDir(f.saida).filePath(QStringLiteral("INV8.txt")));
        // Writing INV8's original bytes back makes its hash match again, so both files of run 1
        // pass.
        QVERIFY(inv8.open(QIODevice::WriteOnly | QIODevice::Truncate));
        inv8.write("C 8\r\n");
        inv8.close();
        InteraccaoGravada interaccao;
        JanelaHistorico janela(f.historico);
        janela.setInteraccao(&interaccao);
        janela.grelhaExecucoes()->setCelulaActual(2, 1);
        QTest::mouseClick(janela.btVerificar(), Qt::LeftButton);
        QCOMPARE(janela.lbEstado()->text(),
                 QStringLiteral("Os 2 ficheiros na pasta são os que foram enviados."));
        QVERIFY(interaccao.mensagens.isEmpty());
    }

    // "Abrir pasta" opens the run's output folder; one that is gone, or that no file manager
    // could open, is said so.
    void abrePasta_data()
    {
        QTest::addColumn<bool>("gestor");
        QTest::newRow("com gestor de ficheiros") << true;
        QTest::newRow("sem gestor de ficheiros") << false;
    }

    void abrePasta()
    {
        QFETCH(bool, gestor);
        Fixtura f;
        InteraccaoGravada interaccao;
        JanelaHistorico janela(f.historico);
        janela.setInteraccao(&interaccao);
        QStringList abertas;
        // The callback stands in for the file manager: it records the folder it was given and
        // returns whether opening it worked.
        janela.setAbrePasta([&abertas, gestor](const QString &pasta) {
            abertas.append(pasta);
            return gestor;
        });
        QTest::mouseClick(janela.btAbrirPasta(), Qt::LeftButton);
        QCOMPARE(abertas, QStringList{QDir::toNativeSeparators(f.saida)});
        if (gestor) {
            QVERIFY(interaccao.mensagens.isEmpty());
        } else {
            // When opening fails, the status text and the single message are the same text, which
            // starts with the folder's native path.
            QVERIFY2(janela.lbEstado()->text().startsWith(u"Não foi possível abrir a pasta \""
                                                          + QDir::toNativeSeparators(f.saida)),
                     qPrintable(janela.lbEstado()->text()));
            QCOMPARE(interaccao.mensagens.size(), 1);
            QCOMPARE(interaccao.mensagens.first().texto, janela.lbEstado()->text());
        }
        QVERIFY(QDir(f.saida).removeRecursively());
        // Once the folder is gone the callback is not called again, and the status says the folder
        // no longer exists.
        QTest::mouseClick(janela.btAbrirPasta(), Qt::LeftButton);
        QCOMPARE(abertas.size(), 1);
        QVERIFY(janela.lbEstado()->text().contains(QStringLiteral("já não existe")));
    }

    // The journal carries its schema version; one of a later version is read but not written,
    // and a journal that cannot be written warns once.
    void versaoDoEsquema()
    {
        Fixtura f;
        {
            // A separate named connection reads SQLite's user_version, which holds the schema
            // version, and sets it one step ahead of this build's version.
            QSqlDatabase bd =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("versao"));
            bd.setDatabaseName(f.historico.ficheiro());
            QVERIFY(bd.open());
            QSqlQuery q(bd);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            QCOMPARE(q.value(0).toInt(), HistoricoExportacoes::VersaoEsquema);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1")
                               .arg(HistoricoExportacoes::VersaoEsquema + 1)));
            // The connection is closed, and bd goes out of scope, before removeDatabase, which Qt
            // expects for a connection that is no longer in use.
            bd.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("versao"));
        // A journal of a later version can still be read.
        QCOMPARE(f.historico.execucoes().recordCount(), 3);
        InteraccaoGravada avisos;
        {
            auto d = f.historico.novaExecucao(avisos);
            d->inicia(f.inicio(0, QDateTime(QDate(2026, 3, 13), QTime(8, 0))));
            d->documentoEscrito(FT7);
            d->termina(ResultadoExportacao::Fim::Concluida,
                       QDateTime(QDate(2026, 3, 13), QTime(8, 1)));
        }
        // Writing the new run gives exactly one warning, and no run is added.
        QCOMPARE(avisos.mensagens.size(), 1);
        QCOMPARE(avisos.mensagens.first().icone, Interaccao::Icone::Aviso);
        QVERIFY2(avisos.mensagens.first().texto.contains(QStringLiteral("versão mais recente")),
                 qPrintable(avisos.mensagens.first().texto));
        QCOMPARE(f.historico.execucoes().recordCount(), 3);
    }
};

QTEST_MAIN(TstJanelaHistorico)
#include "tst_janelahistorico.moc"
