/*
 * Exercises frmTransFile, the upload progress window, against a local FTP test server. Each case
 * builds the window with an InteraccaoGravada, or with none to get real message boxes, and a fixed
 * clock so log lines carry a known time. Start points it at a settings file for the server.
 * Ligacao_Abrir, LIgacao_enviar and Ligacao_Fechar are then called in that order, and the list
 * log, progress bar, rate label and boxes are checked. The cl_ftp2 object returned by myFtp exists
 * only after Start, and its signals feed the label and the bar.
 */
#include "ConfiguracaoFtpTeste.h"
#include "InteraccaoGravada.h"
#include "ServidorFtp.h"
#include "cl_ftp2.h"
#include "frmTransFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qrx;
using namespace qrx::testes;

namespace {

// The no-break space, which the Portuguese locale set in initTestCase uses between thousands, as
// the textoTaxa rows expect.
const QString NB(QChar(0x00A0));

// Copies the log's item texts in order for whole-list comparisons.
QStringList linhas(const QListWidget *lista)
{
    QStringList resultado;
    for (int i = 0; i < lista->count(); ++i)
        resultado << lista->item(i)->text();
    return resultado;
}

} // namespace

class TstFrmTransFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_pasta;
    int m_contador = 0;
    // Every log line is stamped from this fixed clock, so the expected lines can spell out one
    // constant time.
    RelogioFixo m_relogio{QDateTime(QDate(2024, 3, 5), QTime(21, 5, 7))};

    // Each call gets a fresh numbered path; configuracaoFtp writes settings for the given server,
    // taking dados into account, which is how cases inject a wrong password or a missing folder.
    QString configuracao(const ServidorFtp &servidor, const DadosFTP &dados = DadosFTP())
    {
        return configuracaoFtp(servidor, m_pasta.filePath(QString::number(++m_contador)), dados);
    }

    // Each local file gets its own new subfolder, so a name like ENT.txt cannot clash across
    // cases. A failed or short write stops the run, because later checks depend on the exact byte
    // count.
    QString ficheiroLocal(const QString &nome, const QByteArray &conteudo)
    {
        const QString pasta = m_pasta.filePath(u"local" + QString::number(++m_contador));
        QDir().mkpath(pasta);
        const QString caminho = QDir(pasta).filePath(nome);
        QFile ficheiro(caminho);
        if (!ficheiro.open(QIODevice::WriteOnly) || ficheiro.write(conteudo) != conteudo.size())
            qFatal("cannot write fixture");
        return caminho;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // The rate label formats through the default QLocale, so this fixes the digit grouping the
        // rows expect.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    }

    // The controls, their first texts and the layout of the window in twips (15 to a pixel).
    void controlosEDisposicao()
    {
        frmTransFile janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.size(), QSize(521, 426));
        // Equal minimum and maximum sizes make the window fixed, and it offers no minimize or
        // maximize button.
        QCOMPARE(janela.minimumSize(), janela.maximumSize());
        QVERIFY(!(janela.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(janela.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(janela.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(janela.FrameTrans()->title(), QStringLiteral("Transferencia de Ficheiros"));
        QCOMPARE(janela.lbContaFicheiros()->text(), QStringLiteral("Ficheiro x de y"));
        QCOMPARE(janela.lbUploadRate()->text(),
                 QStringLiteral("Total enviado ###,### - Velocidade de Envio ###,###"));
        for (const QLabel *etiqueta : {janela.lbContaFicheiros(), janela.lbUploadRate()}) {
            QVERIFY(etiqueta->font().bold());
            QCOMPARE(etiqueta->alignment(), Qt::AlignCenter);
        }
        QCOMPARE(janela.Lista()->count(), 0);

        // The frame starts 8 px down and ends 8 px from the bottom (height - 16). Inside it, each
        // control is 8 px from the left, 8 px below the previous one and frame width minus 16
        // wide. The list takes what remains above an 8 px bottom margin.
        const QRect moldura = janela.FrameTrans()->geometry();
        QCOMPARE(moldura.top(), 8);
        QCOMPARE(moldura.height(), janela.height() - 16);
        const QRect conta = janela.lbContaFicheiros()->geometry();
        QCOMPARE(conta.topLeft(), QPoint(8, 20));
        QCOMPARE(conta.width(), moldura.width() - 16);
        const QRect barra = janela.Pb()->geometry();
        QCOMPARE(barra.topLeft(), QPoint(8, conta.top() + conta.height() + 8));
        QCOMPARE(barra.width(), conta.width());
        const QRect taxa = janela.lbUploadRate()->geometry();
        QCOMPARE(taxa.topLeft(), QPoint(8, barra.top() + barra.height() + 8));
        QCOMPARE(taxa.width(), conta.width());
        const QRect lista = janela.Lista()->geometry();
        QCOMPARE(lista.topLeft(), QPoint(8, taxa.top() + taxa.height() + 8));
        QCOMPARE(lista.width(), conta.width());
        QCOMPARE(lista.height(), moldura.height() - (taxa.top() + taxa.height() + 16));
        QVERIFY(lista.bottom() < moldura.height());
    }

    void textoTaxa_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("velocidade");
        QTest::addColumn<QString>("texto");
        // After an update the label reads "Velocidade de envio" in lower case, with dashes, unlike
        // the placeholder text. 1234567 groups as 1, 234, 567, joined by NB.
        QTest::newRow("thousands grouped")
            << 1234567 << 98765
            << "Total enviado - 1" + NB + "234" + NB + "567 - Velocidade de envio 98" + NB + "765";
        // Zero prints no digits at all, not "0", leaving a double space after the first dash and
        // nothing at the end.
        QTest::newRow("zero shows no digits") << 0 << 0
                                              << "Total enviado -  - Velocidade de envio ";
        QTest::newRow("small") << 512 << 1000
                               << "Total enviado - 512 - Velocidade de envio 1" + NB + "000";
        // 2147483647 is the largest int, so the full ten-digit grouping is checked for both
        // values.
        QTest::newRow("largest") << 2147483647 << 2147483647
                                 << "Total enviado - 2" + NB + "147" + NB + "483" + NB
                                        + "647 - Velocidade de envio 2" + NB + "147" + NB + "483"
                                        + NB + "647";
    }

    // Rate and progress events reach the label and the bar.
    void textoTaxa()
    {
        QFETCH(int, tamanho);
        QFETCH(int, velocidade);
        frmTransFile janela;
        // Start with a path that does not exist still creates the upload object, so its signals
        // can be emitted by hand without a server.
        janela.Start(m_pasta.filePath(QStringLiteral("nenhum.qrx")));
        Q_EMIT janela.myFtp()->UploadRate(tamanho, velocidade);
        QTEST(janela.lbUploadRate()->text(), "texto");
        // Progresso carries a percentage; the bar's maximum is 100.
        Q_EMIT janela.myFtp()->Progresso(42);
        QCOMPARE(janela.Pb()->value(), 42);
        QCOMPARE(janela.Pb()->maximum(), 100);
    }

    // One upload as the person sees it: every notice with its time, the bar at the end.
    void registoDeUmEnvio()
    {
        ServidorFtp servidor;
        // activo is false when the local server could not start, and erros then gives the failure
        // text.
        QVERIFY2(servidor.activo(), qPrintable(servidor.erros()));
        InteraccaoGravada interaccao;
        frmTransFile janela(nullptr, &interaccao, &m_relogio);
        janela.Start(configuracao(servidor));
        janela.show();
        const QString local = ficheiroLocal(QStringLiteral("ENT.txt"), "ENT;1;2\r\n");

        // Open, send, close, in that order; each step adds lines to the log.
        QVERIFY(janela.Ligacao_Abrir());
        // Set by hand because none of the three calls writes the file counter; the final check
        // shows that they leave it as it was.
        janela.lbContaFicheiros()->setText(QStringLiteral("Ficheiro 1 de 1"));
        QVERIFY(janela.LIgacao_enviar(local));
        QVERIFY(janela.Ligacao_Fechar());

        // Notices from the upload object get "Aviso" after a double space, while the upload start
        // and end lines use a single space; the existence check notice appears twice.
        QCOMPARE(linhas(janela.Lista()),
                 QStringList({QStringLiteral("<21:05:07>  Aviso Ligação ao servidor aberta."),
                              u"<21:05:07> Inicio de upload " + local,
                              u"<21:05:07> Fim do upload " + local,
                              QStringLiteral("<21:05:07>  Aviso Ficheiro ENT.txt enviado com sucesso!"),
                              QStringLiteral("<21:05:07>  Aviso Verificar se o ficheiro ENT.txt existe no servidor"),
                              QStringLiteral("<21:05:07>  Aviso Verificar se o ficheiro ENT.txt existe no servidor"),
                              QStringLiteral("<21:05:07>  Aviso Ligação terminada")}));
        // The newest log line is left as the current row.
        QCOMPARE(janela.Lista()->currentRow(), janela.Lista()->count() - 1);
        // 9 bytes were sent ("ENT;1;2" plus CR LF), hence the total of 9 in the rate label. The
        // speed depends on timing and is not compared.
        QCOMPARE(janela.Pb()->value(), 100);
        QVERIFY2(janela.lbUploadRate()->text().startsWith(
                     QStringLiteral("Total enviado - 9 - Velocidade de envio ")),
                 qPrintable(janela.lbUploadRate()->text()));
        QCOMPARE(janela.lbContaFicheiros()->text(), QStringLiteral("Ficheiro 1 de 1"));
        QVERIFY(interaccao.mensagens.isEmpty());
    }

    // A failed connection: one error box (error icon, OK, no title), then its log line.
    void ligacaoFalhada()
    {
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        DadosFTP dados;
        dados.Password = QStringLiteral("errada");
        InteraccaoGravada interaccao;
        frmTransFile janela(nullptr, &interaccao, &m_relogio);
        janela.Start(configuracao(servidor, dados));
        // -1 means the box was never shown; the responder records how many log lines existed while
        // the box was up.
        int linhasNaCaixa = -1;
        interaccao.responder = [&](const InteraccaoGravada::Mensagem &) {
            linhasNaCaixa = janela.Lista()->count();
            return Interaccao::Ok;
        };

        QVERIFY(!janela.Ligacao_Abrir());
        QCOMPARE(interaccao.mensagens.size(), 1);
        const auto &caixa = interaccao.mensagens.first();
        QCOMPARE(caixa.icone, Interaccao::Icone::Critico);
        QCOMPARE(caixa.titulo, QString());
        QCOMPARE(caixa.botoes, Interaccao::Botoes::Ok);
        // 530 is the FTP reply for a refused login.
        QVERIFY(caixa.texto.contains(u"530"));
        // Zero lines while the box was up shows that the box comes before the error is logged.
        QCOMPARE(linhasNaCaixa, 0);
        // Only the error line is logged, with the box text after the ERRO marker; no "Ligação
        // terminada" follows here, unlike in caixaDaJanela.
        QCOMPARE(linhas(janela.Lista()), QStringList({u"<21:05:07> <<ERRO>> " + caixa.texto}));
    }

    // Without an interaction of its own the window shows a real box: error icon, OK, no
    // title, the message as text; the upload waits until it is closed.
    void caixaDaJanela()
    {
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        DadosFTP dados;
        dados.Directoria = QStringLiteral("naoexiste");
        // Without an interaction object the window shows real QMessageBox dialogs, which block
        // inside Ligacao_Abrir until closed.
        frmTransFile janela(nullptr, nullptr, &m_relogio);
        janela.Start(configuracao(servidor, dados));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        struct Caixa {
            QMessageBox::Icon icone;
            QString titulo;
            QString texto;
            QMessageBox::StandardButtons botoes;
            int linhas;
        };
        QList<Caixa> caixas;
        // The 20 ms poll keeps running inside the message box's event loop. It records the box and
        // the log length at that moment, then clicks OK so that Ligacao_Abrir can return.
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, &janela, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            caixas.append({caixa->icon(), caixa->windowTitle(), caixa->text(),
                           caixa->standardButtons(), janela.Lista()->count()});
            caixa->button(QMessageBox::Ok)->click();
        });
        vigia.start(20);

        QVERIFY(!janela.Ligacao_Abrir());
        // Stopped before the checks, so no later box is collected.
        vigia.stop();
        QCOMPARE(caixas.size(), 1);
        const Caixa &caixa = caixas.first();
        QCOMPARE(caixa.icone, QMessageBox::Critical);
        QCOMPARE(caixa.titulo, QString());
        QCOMPARE(caixa.botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY2(caixa.texto.contains(u"naoexiste"), qPrintable(caixa.texto));
        QCOMPARE(caixa.linhas, 0);
        QCOMPARE(linhas(janela.Lista()),
                 QStringList({u"<21:05:07> <<ERRO>> " + caixa.texto,
                              QStringLiteral("<21:05:07>  Aviso Ligação terminada")}));
    }

    void reenvio_data()
    {
        QTest::addColumn<int>("falhas");
        QTest::addColumn<bool>("resultado");
        QTest::newRow("second attempt works") << 1 << true;
        QTest::newRow("second attempt fails") << 2 << false;
    }

    // The retry notice, then the checks, or a second box.
    void reenvio()
    {
        // falhasStor sets how many uploads the server fails: with 1 the retry succeeds, and with 2
        // the retry fails as well.
        QFETCH(int, falhas);
        QFETCH(bool, resultado);
        ServidorFtp::Opcoes opcoes;
        opcoes.falhasStor = falhas;
        ServidorFtp servidor(opcoes);
        QVERIFY(servidor.activo());
        InteraccaoGravada interaccao;
        frmTransFile janela(nullptr, &interaccao, &m_relogio);
        janela.Start(configuracao(servidor));
        QVERIFY(janela.Ligacao_Abrir());
        // Clearing drops the opening notice, so index 0 is the upload start.
        janela.Lista()->clear();

        const QString local = ficheiroLocal(QStringLiteral("S.txt"), "S\r\n");
        QCOMPARE(janela.LIgacao_enviar(local), resultado);
        const QStringList registo = linhas(janela.Lista());
        QVERIFY2(registo.size() >= 3, qPrintable(registo.join(u'|')));
        QCOMPARE(registo.at(0), u"<21:05:07> Inicio de upload " + local);
        // The retry notice joins its parts with CR LF: the error first and the retry line last;
        // the text between them is not fixed.
        QVERIFY(registo.at(1).startsWith(QStringLiteral("<21:05:07>  Aviso Erro ao enviar o ficheiro S.txt.\r\n")));
        QVERIFY(registo.at(1).endsWith(QStringLiteral("\r\nVoltar a tentar reenviar o ficheiro S.txt")));
        if (resultado) {
            QVERIFY(interaccao.mensagens.isEmpty());
            // After a successful retry, the log ends with the same two existence-check notices as
            // a first-time success.
            QCOMPARE(registo.mid(registo.size() - 2),
                     QStringList({QStringLiteral("<21:05:07>  Aviso Verificar se o ficheiro S.txt existe no servidor"),
                                  QStringLiteral("<21:05:07>  Aviso Verificar se o ficheiro S.txt existe no servidor")}));
        } else {
            QCOMPARE(interaccao.mensagens.size(), 1);
            QVERIFY(interaccao.mensagens.first().texto.startsWith(
                QStringLiteral("Erro ao enviar o ficheiro S.txt.\r\n")));
            // On final failure the box text also appears as the last log line, after the ERRO
            // marker.
            QCOMPARE(registo.last(), u"<21:05:07> <<ERRO>> " + interaccao.mensagens.first().texto);
        }
    }

    // The window cannot be closed while a call of the upload object runs; afterwards it can.
    void naoFechaDuranteUmaChamada()
    {
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        InteraccaoGravada interaccao;
        frmTransFile janela(nullptr, &interaccao, &m_relogio);
        janela.Start(configuracao(servidor));
        janela.show();
        // Starts true, so the check below also fails if no Aviso fires during the open.
        bool fechou = true;
        // SingleShotConnection disconnects after the first Aviso, so close is tried exactly once,
        // while Ligacao_Abrir is still running.
        connect(janela.myFtp(), &cl_ftp2::Aviso, &janela, [&] { fechou = janela.close(); },
                Qt::SingleShotConnection);
        QVERIFY(janela.Ligacao_Abrir());
        QVERIFY(!fechou);
        QVERIFY(janela.isVisible());
        // Once the calls have returned, closing is allowed again.
        janela.Ligacao_Fechar();
        QVERIFY(janela.close());
    }

    // Calls before Start fail instead of crashing.
    void semStart()
    {
        InteraccaoGravada interaccao;
        frmTransFile janela(nullptr, &interaccao, &m_relogio);
        // Without Start there is no upload object, and each call returns false.
        QVERIFY(!janela.Ligacao_Abrir());
        QVERIFY(!janela.LIgacao_enviar(QStringLiteral("a.txt")));
        QVERIFY(!janela.Ligacao_Fechar());
        QVERIFY(janela.myFtp() == nullptr);
    }
};

QTEST_MAIN(TstFrmTransFile)
#include "tst_frmtransfile.moc"
