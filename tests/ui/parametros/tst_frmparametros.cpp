/*
 * Qt Test suite for the settings window frmParametros, run against a fresh settings file for each
 * test. Guardado writes a complete set of values through the Grava* functions and reads them back
 * with the Le* functions. Each test points a window at the file and drives its fields, lists, keys
 * and buttons. It then checks three things: the window's state, the messages recorded by
 * testes::InteraccaoGravada, and either the file's raw bytes or single keys read through
 * ConfiguracaoFicheiro. setInteraccao is always called before setFicheiroConfiguracao, because
 * loading the file can already raise a message.
 */
#include <frmParametros.h>

#include <Cifra.h>
#include <ConfiguracaoFicheiro.h>
#include <InteraccaoGravada.h>
#include <ModTools.h>
#include <qrxBotao.h>
#include <qrx_input.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qrx;

namespace {

using G = GrupoParametros;

// A settings file holding a value for every key of every section. Some values are longer
// than the fields that show them allow.
struct Guardado {
    // Folders that exist and can be written: confirming checks them.
    QString directoria = QDir::tempPath();
    // The last digit, 9, is the EAN-13 check digit of the first twelve (weighted sum
    // 5+18+0+3+2+9+4 = 41, and 50 − 41 = 9), so confirming accepts it. The refused row "EAN com
    // controlo errado" changes only that digit.
    QString ean = QStringLiteral("5601234000009");
    // Aggregate initialisation follows DadosUrbanos' member order. Campo(2) shows Fatura and
    // Campo(9) shows UnidadePeso, as the tests below rely on.
    DadosUrbanos urbanos{QStringLiteral("FT"), QStringLiteral("1"), QStringLiteral("VD"),
                         QStringLiteral("2"), QStringLiteral("GR"), QStringLiteral("3"),
                         QStringLiteral("GT"), QStringLiteral("4"), QStringLiteral("URB"),
                         QStringLiteral("KGSX"), QStringLiteral("M3"), QStringLiteral("20"),
                         QStringLiteral("Empresa Teste, Lda")};
    DadosProAlliance proAlliance{QStringLiteral("GR"), QStringLiteral("5"), QStringLiteral("PA"),
                                 QStringLiteral("TA"), QStringLiteral("6"), QStringLiteral("LX"),
                                 QStringLiteral("1000-001"), QStringLiteral("NUM")};
    // The password holds ';' and '#', so the round trip in confere shows these characters survive
    // being enciphered, written and read back.
    DadosSMTP smtp{QStringLiteral("smtp.exemplo.pt"), QStringLiteral("envio"),
                   QStringLiteral("segredo;#1"), QStringLiteral("Armazém"),
                   QStringLiteral("envio@exemplo.pt"), QStringLiteral("tas@exemplo.pt"),
                   QStringLiteral("Ficheiros TAS")};
    // Built in a lambda that is called at once, so each member is set by name. CodigoMinuta has 27
    // characters; Campo(47) shows only "MINUTA-MAIS-LONGA-QU", its first 20.
    DadosCTT ctt = [] {
        DadosCTT c;
        c.Fatura = QStringLiteral("FTC");
        c.SerieFatura1 = QStringLiteral("11");
        c.Fatura2 = QStringLiteral("FTD");
        c.SerieFatura2 = QStringLiteral("12");
        c.GuiaRemessa = QStringLiteral("GRC");
        c.SerieGuiaRemessa = QStringLiteral("13");
        c.GuiaTransporte = QStringLiteral("GTC");
        c.SerieGuiaTransporte = QStringLiteral("14");
        c.GuiaTransporte2 = QStringLiteral("GTD");
        c.SerieGuiaTransporte2 = QStringLiteral("15");
        // The integer members are list positions. Back = 1 selects "Com Back" in cbBack, and
        // listasCTTGravadasComoPosicao checks that positions are what gets written.
        c.Back = 1;
        c.Sabado = 0;
        c.Fragil = 1;
        c.Observacoes = 1;
        c.CodigoCliente = 1;
        c.CobrancaPostalObjectos = QStringLiteral("CPO");
        c.CobrancaContraReembolso = QStringLiteral("CCR");
        c.CobrancaChequeNominativo = QStringLiteral("CCN");
        c.CodigoMinuta = QStringLiteral("MINUTA-MAIS-LONGA-QUE-VINTE");
        c.SegundaEntrega = 1;
        c.Assinado = 0;
        c.SMS = 1;
        c.Impressora = QStringLiteral("Lexmark");
        c.Etiquetadora = QStringLiteral("Zebra");
        c.CodigoAT = QStringLiteral("AT1");
        c.QualPeso = 1;
        c.Seleccao = QStringLiteral("DOCGCCAB.ZONA = 'N'");
        c.Telefone = QStringLiteral("210000000");
        c.Volumes = 1;
        return c;
    }();
    // Both folder members name folders that exist, because confirming with type 6 checks the
    // warehouse folder fields (Campo(56) in confirmarRecusaValores).
    DadosRsContreras rsContreras{QStringLiteral("FTR"), QStringLiteral("21"), QStringLiteral("22"),
                                 QStringLiteral("GRR"), QStringLiteral("23"), QStringLiteral("GTR"),
                                 QStringLiteral("24"),  QStringLiteral("A1"), QDir::tempPath(),
                                 QStringLiteral("A2"),  QDir::currentPath()};
    // The series members are digit-only, as confirming refuses letters there ("série Torrestir").
    // tb_tt_campo(11) shows CodCliente and tb_tt_campo(12) shows Modopagamento.
    DadosTorresTir torresTir{QStringLiteral("FTT"), QStringLiteral("31"), QStringLiteral("FTU"),
                             QStringLiteral("32"), QStringLiteral("GRT"), QStringLiteral("33"),
                             QStringLiteral("GTT"), QStringLiteral("34"), QStringLiteral("GTU"),
                             QStringLiteral("35"), QStringLiteral("TPDOC IN ('FT')"),
                             QStringLiteral("CLI0000001"), QStringLiteral("TR")};

    // Writes every section into the same file, with the export type as a separate argument. The
    // same values can therefore be stored under any type.
    void grava(const QString &ficheiro, int tipo) const
    {
        GravaDirectoria(directoria, ficheiro);
        GravaEAN(ean, ficheiro);
        GravaTipoExportacao(qint16(tipo), ficheiro);
        GravaUrbanos(urbanos, ficheiro);
        GravaProAlliance(proAlliance, ficheiro);
        GravaSMTP(smtp, ficheiro);
        GravaRsContreras(rsContreras, ficheiro);
        GravaCTT(ctt, ficheiro);
        GravaTorresTir(torresTir, ficheiro);
    }

    // Checks every section except the export type, which the caller compares itself. A failing
    // QCOMPARE or QVERIFY returns only from this helper, so it is called as the test's last step.
    void confere(const QString &ficheiro) const
    {
        QCOMPARE(LeDirectoria(ficheiro), directoria);
        QCOMPARE(LeEAN(ficheiro), ean);
        QVERIFY(LeUrbanos(ficheiro) == urbanos);
        QVERIFY(LeProAlliance(ficheiro) == proAlliance);
        QVERIFY(LeSMTP(ficheiro) == smtp);
        QVERIFY(LeRsContreras(ficheiro) == rsContreras);
        QVERIFY(LeCTT(ficheiro) == ctt);
        QVERIFY(LeTorresTir(ficheiro) == torresTir);
    }
};

// Raw bytes let a test see any write at all, even one that rewrites identical values. A file that
// cannot be opened gives an empty array, the same as an empty file, hence the non-empty check in
// sairDeixaFicheiroIgual.
QByteArray conteudo(const QString &ficheiro)
{
    QFile f(ficheiro);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads one key's stored text directly, without the Le* decoding. Tests can therefore see the
// enciphered password or an out-of-range list position exactly as written.
QString le(const QString &ficheiro, const QString &seccao, const QString &chave)
{
    return ConfiguracaoFicheiro(ficheiro).le(seccao, chave);
}

} // namespace

// Each private slot is one Qt Test function. The _data slots feed rows to the function of the same
// name, and init gives every row its own file.
class TstFrmParametros : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before any window is created, so every test uses the Portuguese (Portugal)
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("pt_PT"))); }
    // Runs before every test function and every data row. Incrementing before use names the first
    // file qrxEdi_1.qrx. Each file does not exist until the test writes it, so tests that write
    // nothing open an empty configuration.
    void init()
    {
        QVERIFY(m_pasta.isValid());
        m_ficheiro = m_pasta.filePath(QStringLiteral("qrxEdi_%1.qrx").arg(++m_numero));
    }

    void confirmarGuardaTodasAsSeccoes_data();
    void confirmarGuardaTodasAsSeccoes();
    void gruposPorTipo_data();
    void gruposPorTipo();
    void tamanhoPorTipo();
    void sairDeixaFicheiroIgual_data();
    void sairDeixaFicheiroIgual();
    void confirmarRecusaValores_data();
    void confirmarRecusaValores();
    void listasCTTGravadasComoPosicao();
    void passwordSMTPCifrada();
    void campoEditadoGravaOTexto();
    void posicaoForaDaListaMantemValor();
    void tipoInvalidoMostradoEMantido_data();
    void tipoInvalidoMostradoEMantido();
    void leituraFalhadaNaoApagaSeccao();
    void gravacaoFalhadaMantemJanela();
    void ficheiroDoProgramaPorOmissao();
    void teclasNasListas();
    void botaoDePasta();
    void ordemDeTabulacao();

private:
    // The temporary folder lives as long as the test object and is removed with it.
    // leituraFalhadaNaoApagaSeccao shows that the cipher key file is kept in this same folder.
    QTemporaryDir m_pasta;
    QString m_ficheiro;
    int m_numero = 0;
};

// One row per export type, each named by its list text, so every type's group layout is confirmed
// once.
void TstFrmParametros::confirmarGuardaTodasAsSeccoes_data()
{
    QTest::addColumn<int>("tipo");
    for (int tipo = 0; tipo < NumeroTiposExportacao; ++tipo)
        QTest::newRow(qPrintable(TextoTipoExportacao(tipo))) << tipo;
}

// Loading must fill widgets from every section, whichever groups the type hides.
void TstFrmParametros::confirmarGuardaTodasAsSeccoes()
{
    QFETCH(int, tipo);
    const Guardado guardado;
    guardado.grava(m_ficheiro, tipo);

    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.show();
    QCOMPARE(janela.cbTIpo()->currentIndex(), tipo);
    QCOMPARE(janela.Campo(0)->text(), guardado.directoria);
    // The SMTP field shows the deciphered password, not its stored form.
    QCOMPARE(janela.Campo(25)->text(), guardado.smtp.Password);
    QCOMPARE(janela.Campo(47)->text(), guardado.ctt.CodigoMinuta.left(20));
    QCOMPARE(janela.tb_tt_campo(12)->text(), guardado.torresTir.Modopagamento);
    QCOMPARE(janela.listaCTT(QStringLiteral("cbBack"))->currentText(), QStringLiteral("Com Back"));

    // Confirming closes the window. confere then shows that Campo(47), untouched, writes the full
    // 27-character stored value, not the 20 characters it displays.
    janela.btConf()->click();
    QVERIFY(!janela.isVisible());
    QCOMPARE(LeTipoExportacao(m_ficheiro), qint16(tipo));
    guardado.confere(m_ficheiro);
}

// Groups are stored as ints so the row can be matched against the loop index in gruposPorTipo.
// Type 20 is outside the list and is expected to show the same groups as type 0. Types 6 and 9 are
// the only rows without Frame1.
void TstFrmParametros::gruposPorTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QList<int>>("mostrados");
    using L = QList<int>;
    const auto g = [](GrupoParametros grupo) { return int(grupo); };
    const L geral{g(G::Frame1)};
    QTest::newRow("0 EDI") << 0 << L{g(G::Frame1), g(G::CampoEAN)};
    QTest::newRow("1 Duduzorud") << 1 << geral;
    QTest::newRow("2 Loja") << 2 << geral;
    QTest::newRow("3 Urbanos") << 3 << L{g(G::Frame1), g(G::Frame)};
    QTest::newRow("4 Torres Tir") << 4 << L{g(G::Frame1), g(G::FrameProAlliance)};
    QTest::newRow("5 TAS") << 5 << L{g(G::Frame1), g(G::Frame), g(G::FrameSMTP)};
    QTest::newRow("6 CARF") << 6 << L{g(G::FrameRs), g(G::FrameRsContreras)};
    QTest::newRow("7 CTT") << 7 << L{g(G::Frame1), g(G::CampoEAN), g(G::FrameCTT)};
    QTest::newRow("8 Tape") << 8 << L{g(G::Frame1), g(G::FrameRsContreras)};
    QTest::newRow("9 GoExpress") << 9 << L{g(G::FrameRs), g(G::FrameRsContreras)};
    QTest::newRow("10 CTM") << 10 << L{g(G::Frame1), g(G::FrameRsContreras)};
    QTest::newRow("11 Zavuredida") << 11 << geral;
    QTest::newRow("12 Torrestir") << 12 << L{g(G::Frame1), g(G::FrTorrestir)};
    QTest::newRow("13 Dachser") << 13 << L{g(G::Frame1), g(G::CampoEAN)};
    QTest::newRow("unknown 20") << 20 << L{g(G::Frame1), g(G::CampoEAN)};
}

// Every one of the NumeroGruposParametros groups is checked, so an extra group shown is caught as
// well as a missing one.
void TstFrmParametros::gruposPorTipo()
{
    QFETCH(int, tipo);
    QFETCH(QList<int>, mostrados);
    const auto confere = [&](const frmParametros &janela) {
        for (int i = 0; i < NumeroGruposParametros; ++i) {
            const auto grupo = static_cast<GrupoParametros>(i);
            // QFAIL inside the lambda returns only from the lambda. That is why currentTestFailed
            // is tested after each call. The message prints the group's actual state, which is the
            // opposite of the expected one.
            if (janela.grupoMostrado(grupo) != mostrados.contains(i))
                QFAIL(qPrintable(QStringLiteral("group %1 shown: %2").arg(i).arg(!mostrados.contains(i))));
        }
    };

    // Opened on the type.
    GravaTipoExportacao(qint16(tipo), m_ficheiro);
    frmParametros aberta;
    aberta.setFicheiroConfiguracao(m_ficheiro);
    confere(aberta);
    if (QTest::currentTestFailed())
        return;

    // Chosen in the list after each other type: nothing of the previous type stays shown.
    if (tipo >= NumeroTiposExportacao)
        return;
    // Switching from each other type catches groups left visible by the previous choice. When
    // anterior equals tipo, the second call changes nothing, so that pass checks the state left by
    // the first call.
    for (int anterior = 0; anterior < NumeroTiposExportacao; ++anterior) {
        aberta.cbTIpo()->setCurrentIndex(anterior);
        aberta.cbTIpo()->setCurrentIndex(tipo);
        confere(aberta);
        if (QTest::currentTestFailed())
            return;
    }
}

void TstFrmParametros::tamanhoPorTipo()
{
    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.cbTIpo()->setCurrentIndex(0);
    // Type 0 asks for 400 × 400, grown to the minimum size hint when the layout needs more.
    QCOMPARE(janela.sizeHint(), QSize(400, 400).expandedTo(janela.minimumSizeHint()));
    QVERIFY(janela.sizeHint().width() >= 400);

    janela.cbTIpo()->setCurrentIndex(11);
    QCOMPARE(janela.sizeHint().width(), qMax(405, janela.minimumSizeHint().width()));
    QVERIFY(janela.sizeHint().height() < 400);

    janela.cbTIpo()->setCurrentIndex(12);
    // 6500 / 15 is integer division, so the Torrestir group needs a height of at least 433.
    QVERIFY(janela.sizeHint().height() >= 6500 / 15);

    // Types 3 and 5 share Frame1 and Frame, so the extra width comes only from FrameSMTP. The
    // window is then expected to have been resized to the new hint.
    janela.cbTIpo()->setCurrentIndex(3);
    const int semSMTP = janela.sizeHint().width();
    janela.cbTIpo()->setCurrentIndex(5);
    QVERIFY2(janela.sizeHint().width() > semSMTP, "the window widens for the SMTP group");
    QCOMPARE(janela.size(), janela.sizeHint());
}

void TstFrmParametros::sairDeixaFicheiroIgual_data()
{
    QTest::addColumn<QString>("alteracao"); // "" none, "campo", "lista", "reposto"
    QTest::addColumn<int>("resposta");      // to the question, when asked
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<bool>("fecha");
    QTest::newRow("sem alterações") << "" << int(Interaccao::Nao) << false << true;
    QTest::newRow("campo alterado, sai") << "campo" << int(Interaccao::Sim) << true << true;
    QTest::newRow("campo alterado, fica") << "campo" << int(Interaccao::Nao) << true << false;
    QTest::newRow("tipo alterado, fica") << "tipo" << int(Interaccao::Nao) << true << false;
    QTest::newRow("lista CTT alterada, fica") << "lista" << int(Interaccao::Nao) << true << false;
    QTest::newRow("alterado e reposto") << "reposto" << int(Interaccao::Nao) << false << true;
}

// "&Sair" never writes; with edits it asks first, and "Não" keeps the window and the edits.
void TstFrmParametros::sairDeixaFicheiroIgual()
{
    QFETCH(QString, alteracao);
    QFETCH(int, resposta);
    QFETCH(bool, pergunta);
    QFETCH(bool, fecha);
    // Type 5 shows the Urbanos group, so Campo(2) (Fatura, stored as "FT") can be edited. The
    // stored SMS value is 1, so position 0 is a real change.
    Guardado().grava(m_ficheiro, 5);
    const QByteArray antes = conteudo(m_ficheiro);
    QVERIFY(!antes.isEmpty());

    testes::InteraccaoGravada interaccao;
    interaccao.respostas = {Interaccao::Resposta(resposta)};
    frmParametros janela;
    janela.setInteraccao(&interaccao);
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.show();
    if (alteracao == u"campo" || alteracao == u"reposto")
        janela.Campo(2)->setText(QStringLiteral("XX"));
    // Restoring the loaded text must count as no change: the window compares against what it
    // loaded, not against whether an edit happened.
    if (alteracao == u"reposto")
        janela.Campo(2)->setText(Guardado().urbanos.Fatura);
    if (alteracao == u"tipo")
        janela.cbTIpo()->setCurrentIndex(7);
    if (alteracao == u"lista")
        janela.listaCTT(QStringLiteral("cbSMS"))->setCurrentIndex(0);
    // Sair does not trigger validation, so leaving is never blocked by a bad value.
    QVERIFY(!janela.btSair()->CausesValidation());
    janela.btSair()->click();

    QCOMPARE(interaccao.mensagens.size(), pergunta ? 1 : 0);
    if (pergunta) {
        QVERIFY(interaccao.mensagens.at(0).texto.contains(QStringLiteral("não foram gravadas")));
        QCOMPARE(interaccao.mensagens.at(0).botoes, Interaccao::Botoes::SimNao);
    }
    QCOMPARE(janela.isVisible(), !fecha);
    // The bytes must match in every row, including the one answered Sim: leaving never writes.
    QCOMPARE(conteudo(m_ficheiro), antes);
    if (!fecha && alteracao == u"campo")
        QCOMPARE(janela.Campo(2)->text(), QStringLiteral("XX"));
    // Rows that keep the window open with edits may ask again when it is destroyed; Sim lets that
    // close without blocking.
    interaccao.respostas = {Interaccao::Sim};
}

// Each row stores valid values for its type, so only the one edited field can be refused. "EAN
// escondido" and "série de tipo escondido" use types whose groups hide the field (1 hides
// CampoEAN, 0 hides FrameCTT), so no check is made. " 7 " shows that blanks around the digits are
// accepted.
void TstFrmParametros::confirmarRecusaValores_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("campo"); // object name
    QTest::addColumn<QString>("valor"); // <pasta>: the test's own folder
    QTest::addColumn<QString>("nome");  // how the message names the field; "" : accepted
    QTest::newRow("pasta vazia") << 0 << "Campo(0)"
                                 << ""
                                 << "Directoria de Ficheiros (Geral)";
    QTest::newRow("pasta inexistente") << 13 << "Campo(0)"
                                       << "<pasta>/nada"
                                       << "Directoria de Ficheiros (Geral)";
    QTest::newRow("EAN abc") << 0 << "Campo(1)"
                             << "abc"
                             << "Código EAN (Geral)";
    QTest::newRow("EAN com controlo errado") << 13 << "Campo(1)"
                                             << "5601234000007"
                                             << "Código EAN (Geral)";
    QTest::newRow("EAN escondido não conta") << 1 << "Campo(1)"
                                             << "abc"
                                             << "";
    QTest::newRow("série Urbanos") << 3 << "Campo(5)"
                                   << "A"
                                   << "Fatura - Serie (Urbanos / TAS)";
    QTest::newRow("campo livre") << 5 << "Campo(11)"
                                 << "x1"
                                 << "Campo Livre Nº (Urbanos / TAS)";
    QTest::newRow("série CTT") << 7 << "Campo(39)"
                               << "1a"
                               << "CTT";
    QTest::newRow("série Torrestir") << 12 << "tb_tt_campo(3)"
                                     << "dois"
                                     << "Torrestir";
    QTest::newRow("pasta do armazém") << 6 << "Campo(56)"
                                      << "<pasta>/nada"
                                      << "Armazem 1 - Directoria de Ficheiros (Armazéns)";
    QTest::newRow("série de tipo escondido não conta") << 0 << "Campo(39)"
                                                       << "1a"
                                                       << "";
    QTest::newRow("série com brancos aceite") << 7 << "Campo(39)"
                                              << " 7 "
                                              << "";
}

// "&Confirmar" checks the values shown; a wrong one is named, gets the focus, and nothing is
// written.
void TstFrmParametros::confirmarRecusaValores()
{
    QFETCH(int, tipo);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, nome);
    Guardado().grava(m_ficheiro, tipo);
    const QByteArray antes = conteudo(m_ficheiro);
    testes::InteraccaoGravada interaccao;
    frmParametros janela;
    janela.setInteraccao(&interaccao);
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // The window's inputs carry object names such as "Campo(39)", so the data rows can name the
    // control as text.
    auto *controlo = janela.findChild<qrx_input *>(campo);
    QVERIFY2(controlo, qPrintable(campo));
    controlo->setText(QString(valor).replace(QStringLiteral("<pasta>"), m_pasta.path()));

    janela.btConf()->click();

    // An accepted value means no message and the window closes.
    if (nome.isEmpty()) {
        QVERIFY(interaccao.mensagens.isEmpty());
        QVERIFY(!janela.isVisible());
        return;
    }
    QCOMPARE(interaccao.mensagens.size(), 1);
    const QString &texto = interaccao.mensagens.at(0).texto;
    QVERIFY2(texto.contains(nome), qPrintable(texto));
    // A refusal is a warning naming the field and its group. The window stays open and the file's
    // bytes are untouched.
    QCOMPARE(interaccao.mensagens.at(0).icone, Interaccao::Icone::Aviso);
    QVERIFY(janela.isVisible());
    QCOMPARE(QApplication::focusWidget(), controlo);
    QCOMPARE(conteudo(m_ficheiro), antes);
    // Leaving now asks, as the edit is not written; the answer here keeps nothing open.
    interaccao.respostas = {Interaccao::Sim};
}

// With no file, the type is picked by its list text, and CTT is expected at position 7.
void TstFrmParametros::listasCTTGravadasComoPosicao()
{
    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.show();
    janela.cbTIpo()->setCurrentIndex(janela.cbTIpo()->findText(QStringLiteral("CTT ")));
    QVERIFY(janela.grupoMostrado(G::FrameCTT));
    // An empty file selects every list's first entry.
    const QStringList nomes{QStringLiteral("CbVolumes"), QStringLiteral("cbBack"),
                            QStringLiteral("cbSabado"), QStringLiteral("CbFragil"),
                            QStringLiteral("cbObservacoes"), QStringLiteral("cb2Entrega"),
                            QStringLiteral("cbDevDocAss"), QStringLiteral("cbSMS"),
                            QStringLiteral("CbPeso"), QStringLiteral("cbRefCliente")};
    for (const QString &nome : nomes)
        QCOMPARE(janela.listaCTT(nome)->currentIndex(), 0);
    // Stored as positions: Sabado and QualPeso move to 1, the rest stay at 0. Campo(0) gets an
    // existing folder, because an empty folder field is refused ("pasta vazia").
    janela.listaCTT(QStringLiteral("cbSabado"))->setCurrentIndex(1);
    janela.listaCTT(QStringLiteral("CbPeso"))->setCurrentIndex(1);
    QCOMPARE(janela.listaCTT(QStringLiteral("CbFragil"))->itemText(1), QStringLiteral("Com Frágil"));
    janela.Campo(0)->setText(m_pasta.path());

    janela.btConf()->click();
    QCOMPARE(le(m_ficheiro, QStringLiteral("Configuracao"), QStringLiteral("Tipo de Exportacao")),
             QStringLiteral("7"));
    // Each key is in the same order as its list in nomes, though several names differ
    // (cbRefCliente ↔ CodigoCliente, cb2Entrega ↔ SegundaEntrega, cbDevDocAss ↔ Assinado).
    const QStringList chaves{QStringLiteral("Volumes"), QStringLiteral("Back"),
                             QStringLiteral("Sabado"), QStringLiteral("Fragil"),
                             QStringLiteral("Observacoes"), QStringLiteral("SegundaEntrega"),
                             QStringLiteral("Assinado"), QStringLiteral("SMS"),
                             QStringLiteral("QualPeso"), QStringLiteral("CodigoCliente")};
    for (const QString &chave : chaves) {
        const bool segunda = chave == QLatin1String("Sabado") || chave == QLatin1String("QualPeso");
        QCOMPARE(le(m_ficheiro, QStringLiteral("CTT"), chave),
                 segunda ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// GravaSMTP stores the password enciphered, as estaCifrado confirms before any window is opened.
void TstFrmParametros::passwordSMTPCifrada()
{
    Guardado guardado;
    guardado.grava(m_ficheiro, 5);
    const QString cifradaAntes = le(m_ficheiro, QStringLiteral("SMTP"), QStringLiteral("Password"));
    QVERIFY(Cifra::estaCifrado(cifradaAntes));

    {
        // Unchanged: the stored form stays as it was.
        frmParametros janela;
        janela.setFicheiroConfiguracao(m_ficheiro);
        QCOMPARE(janela.Campo(25)->echoMode(), QLineEdit::Password);
        // GravaConfiguracao writes without the checks that Confirmar makes. With the field
        // untouched, the exact stored enciphered text must come back.
        janela.GravaConfiguracao();
        QCOMPARE(le(m_ficheiro, QStringLiteral("SMTP"), QStringLiteral("Password")), cifradaAntes);
    }

    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.show();
    janela.Campo(25)->clear();
    // Typing with real key events marks the field as edited. The new value must then be stored
    // enciphered, without the plain text, and LeSMTP must decipher it.
    QTest::keyClicks(janela.Campo(25), QStringLiteral("nova-chave"));
    janela.btConf()->click();

    const QString cifrada = le(m_ficheiro, QStringLiteral("SMTP"), QStringLiteral("Password"));
    QVERIFY(Cifra::estaCifrado(cifrada));
    QVERIFY(!cifrada.contains(QStringLiteral("nova-chave")));
    QCOMPARE(LeSMTP(m_ficheiro).Password, QStringLiteral("nova-chave"));
}

// Type 7 hides the Urbanos and Torrestir groups, but text set in their fields is still written.
// Impressora, untouched, keeps its stored value.
void TstFrmParametros::campoEditadoGravaOTexto()
{
    Guardado guardado;
    guardado.grava(m_ficheiro, 7);
    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.show();
    // A field with a length limit that the person changes writes what it shows.
    janela.Campo(47)->clear();
    QTest::keyClicks(janela.Campo(47), QStringLiteral("M1"));
    janela.Campo(9)->setText(QStringLiteral("KG"));
    janela.tb_tt_campo(11)->setText(QStringLiteral("CLI2"));
    janela.btConf()->click();

    QCOMPARE(LeCTT(m_ficheiro).CodigoMinuta, QStringLiteral("M1"));
    QCOMPARE(LeUrbanos(m_ficheiro).UnidadePeso, QStringLiteral("KG"));
    QCOMPARE(LeTorresTir(m_ficheiro).CodCliente, QStringLiteral("CLI2"));
    QCOMPARE(LeCTT(m_ficheiro).Impressora, guardado.ctt.Impressora);
}

void TstFrmParametros::posicaoForaDaListaMantemValor()
{
    Guardado().grava(m_ficheiro, 7);
    // The type 20 and the CTT positions 5 and -1 match no list entry.
    ConfiguracaoFicheiro(m_ficheiro).grava({
        {QStringLiteral("Configuracao"), QStringLiteral("Tipo de Exportacao"), QStringLiteral("20")},
        {QStringLiteral("CTT"), QStringLiteral("Back"), QStringLiteral("5")},
        {QStringLiteral("CTT"), QStringLiteral("SMS"), QStringLiteral("-1")},
    });

    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    // Values outside a list leave it with no selection (-1) rather than a chosen entry. Sabado,
    // stored as 0, still selects its first entry.
    QCOMPARE(janela.cbTIpo()->currentIndex(), -1);
    QCOMPARE(janela.listaCTT(QStringLiteral("cbBack"))->currentIndex(), -1);
    QCOMPARE(janela.listaCTT(QStringLiteral("cbSMS"))->currentIndex(), -1);
    QCOMPARE(janela.listaCTT(QStringLiteral("cbSabado"))->currentIndex(), 0);
    // Without a selection, the stored text is written back unchanged. A list with a selection
    // writes its position.
    janela.GravaConfiguracao();

    QCOMPARE(le(m_ficheiro, QStringLiteral("Configuracao"), QStringLiteral("Tipo de Exportacao")),
             QStringLiteral("20"));
    QCOMPARE(le(m_ficheiro, QStringLiteral("CTT"), QStringLiteral("Back")), QStringLiteral("5"));
    QCOMPARE(le(m_ficheiro, QStringLiteral("CTT"), QStringLiteral("SMS")), QStringLiteral("-1"));
    QCOMPARE(le(m_ficheiro, QStringLiteral("CTT"), QStringLiteral("Sabado")), QStringLiteral("0"));
}

// "1e10" and a blank value are not integer types. Only the last row picks a type (CTT, 7), which
// then replaces the stored text.
void TstFrmParametros::tipoInvalidoMostradoEMantido_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<int>("escolhido"); // -1: the person picks no type
    QTest::newRow("abc, kept") << QStringLiteral("abc") << -1;
    QTest::newRow("1e10, kept") << QStringLiteral("1e10") << -1;
    QTest::newRow("blank, kept") << QString() << -1;
    QTest::newRow("abc, CTT picked") << QStringLiteral("abc") << 7;
}

// A stored type that is no valid number is named in one message; the screen selects no type,
// shows the rest, and writes the stored text back unchanged unless the person picks a type.
void TstFrmParametros::tipoInvalidoMostradoEMantido()
{
    QFETCH(QString, guardado);
    QFETCH(int, escolhido);
    const Guardado valores;
    valores.grava(m_ficheiro, 7);
    ConfiguracaoFicheiro(m_ficheiro)
        .grava(QStringLiteral("Configuracao"), QStringLiteral("Tipo de Exportacao"), guardado);

    testes::InteraccaoGravada interaccao;
    frmParametros janela;
    janela.setInteraccao(&interaccao);
    janela.setFicheiroConfiguracao(m_ficheiro);
    // Loading raises exactly one message, naming the value, the file and the key. The other fields
    // still load.
    QCOMPARE(interaccao.mensagens.size(), 1);
    const QString &texto = interaccao.mensagens.at(0).texto;
    QVERIFY2(texto.contains(u"O tipo de exportação \"" + guardado
                            + u"\" do ficheiro de configuração " + m_ficheiro)
                 && texto.contains(QStringLiteral("chave Tipo de Exportacao")),
             qPrintable(texto));
    QCOMPARE(janela.cbTIpo()->currentIndex(), -1);
    QCOMPARE(janela.Campo(0)->text(), valores.directoria);
    QCOMPARE(janela.Campo(47)->text(), valores.ctt.CodigoMinuta.left(20));

    if (escolhido >= 0)
        janela.cbTIpo()->setCurrentIndex(escolhido);
    // "/dados/outra" need not exist: GravaConfiguracao writes it without the folder check that
    // Confirmar makes.
    janela.Campo(0)->setText(QStringLiteral("/dados/outra"));
    janela.GravaConfiguracao();
    QCOMPARE(le(m_ficheiro, QStringLiteral("Configuracao"), QStringLiteral("Tipo de Exportacao")),
             escolhido >= 0 ? QString::number(escolhido) : guardado);
    QCOMPARE(LeDirectoria(m_ficheiro), QStringLiteral("/dados/outra"));
}

void TstFrmParametros::leituraFalhadaNaoApagaSeccao()
{
    Guardado guardado;
    guardado.grava(m_ficheiro, 5);
    // A password enciphered with another key cannot be read back.
    QFile::remove(QDir(m_pasta.path()).filePath(Cifra::nomeFicheiroChave));
    const QString cifrada = le(m_ficheiro, QStringLiteral("SMTP"), QStringLiteral("Password"));

    testes::InteraccaoGravada interaccao;
    frmParametros janela;
    janela.setInteraccao(&interaccao);
    janela.setFicheiroConfiguracao(m_ficheiro);
    // One critical message, ending with the PreencheEcran location. Fields outside the failed
    // section are still filled.
    QCOMPARE(interaccao.mensagens.size(), 1);
    QVERIFY(interaccao.mensagens.at(0).texto.startsWith(QStringLiteral("Erro ")));
    QVERIFY(interaccao.mensagens.at(0).texto.endsWith(
        QStringLiteral("\r\nNa função PreencheEcran do Formulário frmParametros")));
    QCOMPARE(interaccao.mensagens.at(0).icone, Interaccao::Icone::Critico);
    QCOMPARE(janela.Campo(2)->text(), guardado.urbanos.Fatura);

    janela.Campo(2)->setText(QStringLiteral("FX"));
    // Saving after the failed read writes the edit, while the SMTP section keeps its stored
    // Password and Servidor. The section is not cleared because it could not be shown.
    janela.GravaConfiguracao();
    QCOMPARE(LeUrbanos(m_ficheiro).Fatura, QStringLiteral("FX"));
    QCOMPARE(le(m_ficheiro, QStringLiteral("SMTP"), QStringLiteral("Password")), cifrada);
    QCOMPARE(le(m_ficheiro, QStringLiteral("SMTP"), QStringLiteral("Servidor")), guardado.smtp.Servidor);
}

void TstFrmParametros::gravacaoFalhadaMantemJanela()
{
    // The file's folder does not exist, so loading finds nothing (and raises no message) and
    // writing cannot succeed.
    const QString semPasta = m_pasta.filePath(QStringLiteral("nao-existe/qrxEdi.qrx"));
    testes::InteraccaoGravada interaccao;
    frmParametros janela;
    janela.setInteraccao(&interaccao);
    janela.setFicheiroConfiguracao(semPasta);
    QVERIFY(interaccao.mensagens.isEmpty());
    janela.show();
    janela.Campo(0)->setText(m_pasta.path());
    // A valid folder passes Confirmar's checks, so the failure comes from writing. That gives one
    // message ending with the GravaConfiguracao location. The window stays open, and no file or
    // folder is created.
    janela.btConf()->click();

    QCOMPARE(interaccao.mensagens.size(), 1);
    QVERIFY(interaccao.mensagens.at(0).texto.endsWith(
        QStringLiteral("\r\nNa função GravaConfiguracao do Formulário frmParametros")));
    QVERIFY(janela.isVisible());
    QVERIFY(!QFile::exists(semPasta));
}

void TstFrmParametros::ficheiroDoProgramaPorOmissao()
{
    Guardado guardado;
    guardado.grava(m_ficheiro, 12);
    // The constructor takes the global FicheiroConfiguracao when none is set. Restoring it
    // straight after construction keeps the change from other tests, while the window keeps the
    // path it took.
    const QString antes = FicheiroConfiguracao;
    FicheiroConfiguracao = m_ficheiro;
    frmParametros janela;
    FicheiroConfiguracao = antes;
    QCOMPARE(janela.ficheiroConfiguracao(), m_ficheiro);
    QCOMPARE(janela.cbTIpo()->currentIndex(), 12);
    QCOMPARE(janela.tb_tt_campo(0)->text(), guardado.torresTir.Fatura);
}

void TstFrmParametros::teclasNasListas()
{
    Guardado().grava(m_ficheiro, 7);
    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));

    // Enter moves on like Tab.
    QComboBox *back = janela.listaCTT(QStringLiteral("cbBack"));
    back->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), back);
    // Return moves focus to the next widget in the chain and leaves the selection at 1.
    QTest::keyClick(back, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), back->nextInFocusChain());
    QCOMPARE(back->currentIndex(), 1);

    // Escape closes the window without writing.
    const QByteArray antes = conteudo(m_ficheiro);
    janela.cbTIpo()->setFocus();
    // Escape on any control closes the window. The unchanged bytes show it does not write.
    QTest::keyClick(janela.cbTIpo(), Qt::Key_Escape);
    QVERIFY(!janela.isVisible());
    QCOMPARE(conteudo(m_ficheiro), antes);
}

void TstFrmParametros::botaoDePasta()
{
    // The chosen folder must exist for the dialog to accept it. Type 6 shows the two warehouse
    // folder fields and their buttons.
    QDir(m_pasta.path()).mkpath(QStringLiteral("saida"));
    const QString escolhida = QDir(m_pasta.path()).filePath(QStringLiteral("saida"));
    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.cbTIpo()->setCurrentIndex(6);
    janela.show();

    struct Caso {
        qrxBotao *botao;
        qrx_input *campo;
    };
    const Caso casos[] = {{janela.btLista(), janela.Campo(0)},
                          {janela.botaoPasta(0), janela.Campo(56)},
                          {janela.botaoPasta(1), janela.Campo(58)}};
    for (const Caso &caso : casos) {
        QString titulo;
        bool soPastas = false;
        // click() blocks inside the modal dialog's event loop, so the single shot must be queued
        // first. It runs once that loop starts, and it inspects and accepts the dialog. A failing
        // QVERIFY there returns only from the lambda, and the checks after click() then fail.
        QTimer::singleShot(0, [&] {
            auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialogo);
            titulo = dialogo->windowTitle();
            soPastas = dialogo->fileMode() == QFileDialog::Directory;
            dialogo->setDirectory(escolhida);
            static_cast<QDialog *>(dialogo)->accept();
        });
        caso.campo->clear();
        caso.botao->click();
        QCOMPARE(titulo, QStringLiteral("Select your Windows\\System\\ directory"));
        QVERIFY(soPastas);
        // All three buttons use the same title and folder-only mode, and fill their field with the
        // native form of the chosen path.
        QCOMPARE(caso.campo->text(), QDir::toNativeSeparators(escolhida));
    }

    // Cancelling keeps the field as it was.
    janela.Campo(0)->setText(QStringLiteral("antes"));
    // Closing the dialog rejects it, so the field keeps "antes".
    QTimer::singleShot(0, [] {
        if (QWidget *dialogo = QApplication::activeModalWidget())
            dialogo->close();
    });
    janela.btLista()->click();
    QCOMPARE(janela.Campo(0)->text(), QStringLiteral("antes"));
}

void TstFrmParametros::ordemDeTabulacao()
{
    // Type 4 shows Frame1 and FrameProAlliance, so Campo(1) (EAN) and all other groups are left
    // out of the tab order.
    GravaTipoExportacao(4, m_ficheiro);
    frmParametros janela;
    janela.setFicheiroConfiguracao(m_ficheiro);
    janela.show();

    QStringList ordem;
    QWidget *w = janela.cbTIpo();
    do {
        // The walk follows the focus chain from cbTIpo back to itself. It keeps only widgets that
        // are shown, enabled and reachable by Tab.
        if (w->isVisibleTo(&janela) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            ordem.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != janela.cbTIpo());
    const QStringList esperada{
        QStringLiteral("cbTIpo"),    QStringLiteral("Campo(0)"),  QStringLiteral("btLista"),
        QStringLiteral("Campo(15)"), QStringLiteral("Campo(16)"), QStringLiteral("Campo(17)"),
        QStringLiteral("Campo(18)"), QStringLiteral("Campo(19)"), QStringLiteral("Campo(20)"),
        QStringLiteral("Campo(21)"), QStringLiteral("Campo(22)"), QStringLiteral("btConf"),
        QStringLiteral("btSair")};
    // Joining the names into one string lets a failure print the whole order at once.
    QCOMPARE(ordem.join(u' '), esperada.join(u' '));
}

// QTEST_MAIN creates the application object that widget tests need and runs each slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstFrmParametros)
#include "tst_frmparametros.moc"
