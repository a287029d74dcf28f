/*
 * Drives the FTP settings dialog against real settings files in a temporary folder. Each case
 * writes a fixture with GravaFTP, then opens frmConfiguracaoFTP either directly (constructor, then
 * carrega) or through ConfiguracaoFTP::MostraDialogo. It edits the widgets and checks what LeFTP
 * and the raw bytes show afterwards. InteraccaoGravada records messages instead of showing boxes,
 * so cases inspect their count, icon and text. MostraDialogo blocks in a modal loop, so the edits
 * for that path are queued beforehand with noDialogo and run only once the dialog is up.
 */
#include "ConfiguracaoFTP.h"
#include "InteraccaoGravada.h"
#include "frmConfiguracaoFTP.h"

#include "Cifra.h"
#include "ConfiguracaoFicheiro.h"
#include "SeccoesTransferencia.h"
#include "qrxBotao.h"
#include "qrx_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qrx;
using namespace qrx::testes;

namespace {

// Reads the whole file as raw bytes, so cases can compare before and after or search for
// plaintext; a file that cannot be opened yields an empty array.
QByteArray conteudo(const QString &caminho)
{
    QFile ficheiro(caminho);
    return ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll() : QByteArray();
}

// Runs the action on the modal dialog once it is up.
void noDialogo(const std::function<void(frmConfiguracaoFTP &)> &accao)
{
    // A zero-delay single shot runs on a later pass of the event loop, which the modal dialog's
    // own loop provides; run directly, it would find no dialog because MostraDialogo has not been
    // entered yet. The std::function is captured by copy, so it outlives the caller's reference.
    QTimer::singleShot(0, [accao] {
        auto *dialogo = qobject_cast<frmConfiguracaoFTP *>(QApplication::activeModalWidget());
        // If the active modal widget is not a frmConfiguracaoFTP, the action is skipped with only
        // a warning.
        if (!dialogo) {
            qWarning("no modal dialog");
            return;
        }
        accao(*dialogo);
    });
}

} // namespace

class TstConfiguracaoFTP : public QObject {
    Q_OBJECT

private:
    // Each case writes its own numbered file here, so no case reads another's settings.
    QTemporaryDir m_pasta;
    int m_contador = 0;

    QString novoFicheiro(const DadosFTP &dados)
    {
        // The pre-increment makes the first name c1.qrx, then c2.qrx, and so on.
        const QString caminho = m_pasta.filePath(u"c" + QString::number(++m_contador) + u".qrx");
        GravaFTP(dados, caminho);
        return caminho;
    }

    // A fully filled sample. TipoLigacao "1" ticks Passive, Seguranca "1" ticks TLS and enables
    // the CA field, and ModoTransferencia "0" selects the first mode entry. The password mixes
    // punctuation and a non-ASCII letter, so the round trip must keep them intact.
    static DadosFTP exemplo()
    {
        DadosFTP dados;
        dados.Servidor = QStringLiteral("ftp.parceiro.pt");
        dados.Directoria = QStringLiteral("entrada");
        dados.TipoLigacao = QStringLiteral("1");
        dados.ModoTransferencia = QStringLiteral("0");
        dados.Password = QStringLiteral("p@ss;#ç");
        dados.UserName = QStringLiteral("edi");
        dados.Porta = QStringLiteral("2121");
        dados.Seguranca = QStringLiteral("1");
        dados.CertificadoCA = QStringLiteral("/etc/qrx/ca.pem");
        return dados;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_pasta.isValid()); }

    // Every key shown in its field; the password hidden.
    void mostraOsValores()
    {
        const DadosFTP dados = exemplo();
        InteraccaoGravada interaccao;
        // carrega fills the widgets from the file and must succeed before any widget is checked.
        frmConfiguracaoFTP dialogo(novoFicheiro(dados), nullptr, &interaccao);
        QVERIFY(dialogo.carrega());
        QCOMPARE(dialogo.txtServidor()->text(), dados.Servidor);
        QCOMPARE(dialogo.txtPorta()->text(), dados.Porta);
        QCOMPARE(dialogo.txtUtilizador()->text(), dados.UserName);
        QCOMPARE(dialogo.txtPassword()->text(), dados.Password);
        QCOMPARE(dialogo.txtPassword()->echoMode(), QLineEdit::Password);
        QCOMPARE(dialogo.txtDirectoria()->text(), dados.Directoria);
        QVERIFY(dialogo.chkPassiva()->isChecked());
        QCOMPARE(dialogo.cbModo()->currentIndex(), 0);
        QVERIFY(dialogo.chkSeguranca()->isChecked());
        QCOMPARE(dialogo.txtCertificadoCA()->text(), dados.CertificadoCA);
        QVERIFY(dialogo.txtCertificadoCA()->isEnabled());
        // valores() rebuilds a DadosFTP from the widgets; equality with the input shows that a
        // load without edits gives every key back exactly.
        QCOMPARE(dialogo.valores(), dados);

        // Unticking TLS disables the CA path field at once, without saving.
        dialogo.chkSeguranca()->setChecked(false);
        QVERIFY(!dialogo.txtCertificadoCA()->isEnabled());
    }

    // Through the component's own call: saved values land in the file, the password enciphered.
    void gravaPeloDialogo()
    {
        // Starts from an empty settings file, so every saved value must come from what is typed
        // into the dialog.
        const QString caminho = novoFicheiro(DadosFTP());
        ConfiguracaoFTP configuracao;
        configuracao.setFicheiroConfiguracao(caminho);
        InteraccaoGravada interaccao;
        configuracao.setInteraccao(&interaccao);
        const DadosFTP novos = exemplo();
        // Queued before MostraDialogo because that call blocks in the modal loop; novos is
        // captured by reference and stays alive because MostraDialogo returns before this case
        // ends.
        noDialogo([&novos](frmConfiguracaoFTP &d) {
            d.txtServidor()->setText(novos.Servidor);
            d.txtPorta()->setText(novos.Porta);
            d.txtUtilizador()->setText(novos.UserName);
            d.txtPassword()->setText(novos.Password);
            d.txtDirectoria()->setText(novos.Directoria);
            d.chkPassiva()->setChecked(true);
            d.cbModo()->setCurrentIndex(0);
            d.chkSeguranca()->setChecked(true);
            d.txtCertificadoCA()->setText(novos.CertificadoCA);
            d.btGravar()->click();
        });
        // Gravar accepts the dialog, so MostraDialogo returns true, and no message was recorded on
        // the way.
        QVERIFY(configuracao.MostraDialogo(nullptr));
        QVERIFY(interaccao.mensagens.isEmpty());
        DadosFTP esperados = novos;
        // Index 0 over a stored empty value keeps its meaning, and as marcas shows, an unchanged
        // meaning keeps the stored text, so the empty string is written back rather than "0".
        esperados.ModoTransferencia = QString();   // unchanged from what was read
        QCOMPARE(LeFTP(caminho), esperados);
        // Reads the raw stored string without LeFTP's deciphering, to show that the file holds the
        // enciphered form.
        const QString guardada =
            ConfiguracaoFicheiro(caminho).le(QStringLiteral("FTP"), QStringLiteral("Password"));
        QVERIFY(Cifra::estaCifrado(guardada));
        // The byte search checks separately that not even the password's readable start reaches
        // the file.
        QVERIFY(!conteudo(caminho).contains("p@ss"));
    }

    void cancelarNaoGrava()
    {
        const QString caminho = novoFicheiro(exemplo());
        // A byte snapshot: cancelling must leave the file byte for byte the same, not merely with
        // equal values.
        const QByteArray antes = conteudo(caminho);
        ConfiguracaoFTP configuracao;
        configuracao.setFicheiroConfiguracao(caminho);
        noDialogo([](frmConfiguracaoFTP &d) {
            d.txtServidor()->setText(QStringLiteral("outro"));
            d.btCancelar()->click();
        });
        // Cancel makes MostraDialogo return false.
        QVERIFY(!configuracao.MostraDialogo(nullptr));
        QCOMPARE(conteudo(caminho), antes);
    }

    // Each row stores one text in all three keys, sets the controls and expects that text back. A
    // stored value whose meaning matches the control's state is rewritten unchanged: "Activa" with
    // the box clear stays "Activa". Only a change of state writes "1" or "0": an empty value
    // ticked gives "1", and "1" cleared gives "0".
    void marcas_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("marcar");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("empty, untouched") << "" << false << "";
        QTest::newRow("0, untouched") << "0" << false << "0";
        QTest::newRow("other text, untouched") << "Activa" << false << "Activa";
        QTest::newRow("1, untouched") << "1" << true << "1";
        QTest::newRow("empty, ticked") << "" << true << "1";
        QTest::newRow("1, cleared") << "1" << false << "0";
    }

    // Passive, transfer mode and TLS keep the stored text while their meaning is unchanged.
    void marcas()
    {
        QFETCH(QString, guardado);
        QFETCH(bool, marcar);
        QFETCH(QString, gravado);
        DadosFTP dados;
        dados.TipoLigacao = guardado;
        dados.ModoTransferencia = guardado;
        dados.Seguranca = guardado;
        const QString caminho = novoFicheiro(dados);
        InteraccaoGravada interaccao;
        frmConfiguracaoFTP dialogo(caminho, nullptr, &interaccao);
        QVERIFY(dialogo.carrega());
        dialogo.chkPassiva()->setChecked(marcar);
        // The mode combo follows the same rule by index: 1 for ticked rows, 0 for cleared ones.
        dialogo.cbModo()->setCurrentIndex(marcar ? 1 : 0);
        dialogo.chkSeguranca()->setChecked(marcar);
        dialogo.btGravar()->click();
        // Valid values let Gravar accept the dialog directly, without MostraDialogo.
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        const DadosFTP lidos = LeFTP(caminho);
        QCOMPARE(lidos.TipoLigacao, gravado);
        QCOMPARE(lidos.ModoTransferencia, gravado);
        QCOMPARE(lidos.Seguranca, gravado);
    }

    // Both ends outside the TCP port range: zero, and a value above 65535.
    void portaInvalida_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::newRow("zero") << "0";
        QTest::newRow("too large") << "70000";
    }

    // Refused with a message; the dialog stays open and the file is left alone.
    void portaInvalida()
    {
        QFETCH(QString, porta);
        const QString caminho = novoFicheiro(exemplo());
        const QByteArray antes = conteudo(caminho);
        InteraccaoGravada interaccao;
        frmConfiguracaoFTP dialogo(caminho, nullptr, &interaccao);
        QVERIFY(dialogo.carrega());
        dialogo.txtPorta()->setText(porta);
        dialogo.btGravar()->click();
        // Exactly one message, at warning level, for each refused save.
        QCOMPARE(interaccao.mensagens.size(), 1);
        QCOMPARE(interaccao.mensagens.first().icone, Interaccao::Icone::Aviso);
        // result() still holds QDialog's initial value, Rejected, because accept was never
        // reached.
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QCOMPARE(conteudo(caminho), antes);
    }

    // A stored password that cannot be deciphered is told, and the dialog does not open.
    void passwordIlegivel()
    {
        const QString caminho = novoFicheiro(exemplo());
        // After the fixture is written, only the Password key is overwritten, with a value the
        // dialog cannot decipher.
        ConfiguracaoFicheiro(caminho).grava(QStringLiteral("FTP"), QStringLiteral("Password"),
                                            QStringLiteral("qrx1:AAAA"));
        ConfiguracaoFTP configuracao;
        configuracao.setFicheiroConfiguracao(caminho);
        InteraccaoGravada interaccao;
        configuracao.setInteraccao(&interaccao);
        // The failure is reported before any dialog is shown, so nothing is queued with noDialogo
        // and MostraDialogo returns false without entering a modal loop.
        QVERIFY(!configuracao.MostraDialogo(nullptr));
        QCOMPARE(interaccao.mensagens.size(), 1);
        QCOMPARE(interaccao.mensagens.first().icone, Interaccao::Icone::Critico);
        // The critical message names the password, so the person knows which key is unreadable.
        QVERIFY(interaccao.mensagens.first().texto.contains(u"password"));
    }
};

// Creates the QApplication that the widgets and modal loops need, then runs the private slots as
// test cases.
QTEST_MAIN(TstConfiguracaoFTP)
#include "tst_configuracaoftp.moc"
