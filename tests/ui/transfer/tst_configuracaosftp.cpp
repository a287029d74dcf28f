// The SFTP settings dialog: fields load and save (password enciphered in the file), and the
// server's key is fetched, shown by its fingerprint and written only when accepted.
#include "ConfiguracaoFicheiro.h"
#include "JanelaConfiguracaoSFTP.h"
#include "KnownHosts.h"
#include "SeccoesTransferencia.h"
#include "ServidorSsh.h"
#include "TransferenciaSFTP.h"

#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;
using qrx::testes::ServidorSsh;

namespace {

// Raw file bytes for plaintext searches and before/after comparisons; an unreadable file gives an
// empty array.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each case gets a fresh temporary folder from init. The SSH server is created by the first case
// that needs it and kept for the rest of the run.
class TstConfiguracaoSFTP : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void carregaEGrava();
    void portaInvalidaNaoGrava();
    void passwordIlegivelNaoApagaAConfiguracao();
    void chaveObtidaAceiteEUsada();
    void chaveAlteradaAvisadaESubstituida();
    void chaveDeOutroServidorNaoSeAceita();
    void servidorSemResposta();

private:
    // The settings file sits in the folder for the case, and carregaEGrava shows that a relative
    // KnownHosts name such as "hosts" resolves against that folder.
    QString ficheiro() const { return m_pasta->filePath(QStringLiteral("qrxEdi.qrx")); }
    bool servidorPronto();
    // These helpers find widgets by object name and pass on whatever findChild returns, so the
    // names must match the dialog's object names exactly.
    static QLineEdit *campo(const QDialog &d, const char *nome)
    {
        return d.findChild<QLineEdit *>(QString::fromLatin1(nome));
    }
    static QPushButton *botao(const QDialog &d, const char *nome)
    {
        return d.findChild<QPushButton *>(QString::fromLatin1(nome));
    }
    // Returns the label's text for substring checks on status messages.
    static QString etiqueta(const QDialog &d, const char *nome)
    {
        return d.findChild<QLabel *>(QString::fromLatin1(nome))->text();
    }
    // Points the dialog's fields at the test server.
    void apontaAoServidor(const QDialog &d) const;

    // Held by pointer so init can replace the folder, with its files, before every case.
    std::unique_ptr<QTemporaryDir> m_pasta;
    // Created by servidorPronto the first time a case asks for the server.
    std::unique_ptr<ServidorSsh> m_servidor;
};

// Runs before each case: the previous QTemporaryDir is destroyed, which removes its contents, and
// a new empty one replaces it.
void TstConfiguracaoSFTP::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
}

// Once the server object exists, this returns true at once. Otherwise it creates the object only
// when ServidorSsh reports OpenSSH available. inicia returns empty text on success, or a
// description that is logged before false is returned.
bool TstConfiguracaoSFTP::servidorPronto()
{
    if (m_servidor)
        return true;
    if (!ServidorSsh::disponivel())
        return false;
    m_servidor = std::make_unique<ServidorSsh>();
    const QString falha = m_servidor->inicia();
    if (!falha.isEmpty())
        qWarning("sshd: %s", qPrintable(falha));
    return falha.isEmpty();
}

// Fills in the loopback address, the server's port, user, client key path and remote folder; the
// password and KnownHosts fields are left as loaded.
void TstConfiguracaoSFTP::apontaAoServidor(const QDialog &d) const
{
    campo(d, "txtServidor")->setText(QStringLiteral("127.0.0.1"));
    campo(d, "txtPorta")->setText(QString::number(m_servidor->porta()));
    campo(d, "txtUtilizador")->setText(m_servidor->utilizador());
    campo(d, "txtChavePrivada")->setText(m_servidor->chaveCliente());
    campo(d, "txtDirectoria")->setText(m_servidor->pastaRemota());
}

void TstConfiguracaoSFTP::carregaEGrava()
{
    // KnownHosts is stored as the relative name "hosts", and the password has non-ASCII letters
    // that the enciphered round trip must keep.
    DadosSFTP antes{QStringLiteral("sftp.exemplo.pt"), QStringLiteral("2222"), QStringLiteral("edi"),
                    QStringLiteral("pässwörd"), QStringLiteral("/entrada"), QStringLiteral("chaves/id_ed25519"),
                    QStringLiteral("hosts")};
    QVERIFY(GravaSFTP(antes, ficheiro()));

    JanelaConfiguracaoSFTP janela(ficheiro());
    QCOMPARE(campo(janela, "txtServidor")->text(), antes.Servidor);
    QCOMPARE(campo(janela, "txtPorta")->text(), antes.Porta);
    QCOMPARE(campo(janela, "txtUtilizador")->text(), antes.Utilizador);
    QCOMPARE(campo(janela, "txtPassword")->text(), antes.Password);
    QCOMPARE(campo(janela, "txtPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(campo(janela, "txtChavePrivada")->text(), antes.ChavePrivada);
    QCOMPARE(campo(janela, "txtDirectoria")->text(), antes.Directoria);
    QCOMPARE(campo(janela, "txtKnownHosts")->text(), antes.KnownHosts);
    QCOMPARE(janela.ficheiroKnownHosts(), m_pasta->filePath(QStringLiteral("hosts")));
    // Accept stays disabled until a key has been fetched.
    QVERIFY(!botao(janela, "btAceitarChave")->isEnabled());

    // The surrounding spaces must be trimmed on save; the expected Servidor below has none.
    campo(janela, "txtServidor")->setText(QStringLiteral(" outro.exemplo.pt "));
    campo(janela, "txtPassword")->setText(QStringLiteral("nova-senha"));
    // A cleared KnownHosts is saved as empty and not replaced by the loaded value.
    campo(janela, "txtKnownHosts")->clear();
    botao(janela, "btGravar")->click();
    QCOMPARE(janela.result(), int(QDialog::Accepted));

    DadosSFTP esperado = antes;
    esperado.Servidor = QStringLiteral("outro.exemplo.pt");
    esperado.Password = QStringLiteral("nova-senha");
    esperado.KnownHosts.clear();
    QCOMPARE(LeSFTP(ficheiro()), esperado);
    QVERIFY2(!le(ficheiro()).contains("nova-senha"), "the password is kept enciphered");
}

void TstConfiguracaoSFTP::portaInvalidaNaoGrava()
{
    DadosSFTP antes;
    antes.Servidor = QStringLiteral("a.pt");
    QVERIFY(GravaSFTP(antes, ficheiro()));
    JanelaConfiguracaoSFTP janela(ficheiro());
    // 99999 is above 65535, and the server name also changes, so any partial save would show up as
    // a different Servidor in the file.
    campo(janela, "txtPorta")->setText(QStringLiteral("99999"));
    campo(janela, "txtServidor")->setText(QStringLiteral("b.pt"));
    botao(janela, "btGravar")->click();
    QVERIFY(janela.result() != QDialog::Accepted);
    // The refusal appears in the status label, not in a message box, so no interaction object is
    // needed.
    QVERIFY(etiqueta(janela, "lbEstado").contains(QStringLiteral("porta")));
    QCOMPARE(LeSFTP(ficheiro()), antes);
}

// Settings that cannot be read show no values, so saving them would wipe the section.
void TstConfiguracaoSFTP::passwordIlegivelNaoApagaAConfiguracao()
{
    // Valid settings are saved first; then only the Password key is replaced with a value the
    // dialog cannot decipher.
    DadosSFTP antes;
    antes.Servidor = QStringLiteral("sftp.exemplo.pt");
    antes.Utilizador = QStringLiteral("edi");
    antes.Directoria = QStringLiteral("/entrada");
    QVERIFY(GravaSFTP(antes, ficheiro()));
    ConfiguracaoFicheiro(ficheiro()).grava(QStringLiteral("SFTP"), QStringLiteral("Password"),
                                           QStringLiteral("qrx1:AAAA"));
    // Raw bytes before opening: neither loading nor the attempted save may rewrite the file.
    const QByteArray guardado = le(ficheiro());

    JanelaConfiguracaoSFTP janela(ficheiro());
    QVERIFY2(etiqueta(janela, "lbEstado").contains(QStringLiteral("decifrar")),
             qPrintable(etiqueta(janela, "lbEstado")));
    // Gravar is disabled from the start, and a disabled button ignores click(), so typing a new
    // password below still saves nothing.
    QVERIFY(!botao(janela, "btGravar")->isEnabled());
    campo(janela, "txtPassword")->setText(QStringLiteral("nova"));
    botao(janela, "btGravar")->click();
    QVERIFY(janela.result() != QDialog::Accepted);
    QCOMPARE(le(ficheiro()), guardado);
}

void TstConfiguracaoSFTP::chaveObtidaAceiteEUsada()
{
    // Cases that need a live sshd are skipped instead of failing when OpenSSH is absent or does
    // not start.
    if (!servidorPronto())
        QSKIP("OpenSSH is not installed (Debian packages openssh-server, openssh-client)");
    JanelaConfiguracaoSFTP janela(ficheiro());
    apontaAoServidor(janela);

    // Fetching only reads the host key. The label shows its fingerprint and whether the key is
    // known for this host and port.
    botao(janela, "btObterChave")->click();
    const QString impressao = m_servidor->impressaoDigitalHost();
    QVERIFY2(etiqueta(janela, "lbChave").contains(impressao), qPrintable(etiqueta(janela, "lbChave")));
    QVERIFY(etiqueta(janela, "lbChave").contains(QStringLiteral("não é conhecida")));
    QVERIFY(botao(janela, "btAceitarChave")->isEnabled());
    QVERIFY2(!QFile::exists(janela.ficheiroKnownHosts()), "fetching writes nothing");

    // Only accepting writes the key; afterwards the label confirms it and Accept is disabled
    // again.
    botao(janela, "btAceitarChave")->click();
    QVERIFY(etiqueta(janela, "lbChave").contains(QStringLiteral("Chave aceite")));
    QVERIFY(!botao(janela, "btAceitarChave")->isEnabled());
    QCOMPARE(KnownHosts(janela.ficheiroKnownHosts()).chavesDe(QStringLiteral("127.0.0.1"), m_servidor->porta()),
             QList<ChaveServidor>{ChaveServidor::deTexto(m_servidor->chaveHost())});

    // A second fetch finds the key already stored, so there is nothing left to accept.
    botao(janela, "btObterChave")->click();
    QVERIFY(etiqueta(janela, "lbChave").contains(QStringLiteral("já está aceite")));
    QVERIFY(!botao(janela, "btAceitarChave")->isEnabled());

    // What was saved and accepted is what the upload uses.
    botao(janela, "btGravar")->click();
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    // A fresh local file is uploaded by a separate TransferenciaSFTP that gets only the saved
    // settings file, so the saved fields and the accepted key must be enough to connect.
    const QString local = m_pasta->filePath(QStringLiteral("dialogo.txt"));
    QFile f(local);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("via dialogo");
    f.close();
    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiro());
    // The spy counts Erro emissions during EnviaFicheiros; none may occur.
    QSignalSpy erros(&sftp, &TransferenciaSFTP::Erro);
    QVERIFY(sftp.EnviaFicheiros({local}));
    QCOMPARE(erros.count(), 0);
    // The remote folder is readable as a local path, so the upload is checked by reading the file
    // that arrived.
    QCOMPARE(le(m_servidor->pastaRemota() + QStringLiteral("/dialogo.txt")), QByteArrayLiteral("via dialogo"));
}

void TstConfiguracaoSFTP::chaveAlteradaAvisadaESubstituida()
{
    if (!servidorPronto())
        QSKIP("OpenSSH is not installed (Debian packages openssh-server, openssh-client)");
    JanelaConfiguracaoSFTP janela(ficheiro());
    apontaAoServidor(janela);
    // outraChave supplies a key other than the host's. It is stored as accepted for the same host
    // and port, so the real key fetched next counts as changed.
    const ChaveServidor antiga = ChaveServidor::deTexto(m_servidor->outraChave(QStringLiteral("antiga-dialogo")));
    KnownHosts(janela.ficheiroKnownHosts()).aceita(QStringLiteral("127.0.0.1"), m_servidor->porta(), antiga);

    botao(janela, "btObterChave")->click();
    // The label reports the change and shows the new fingerprint; accepting then leaves only the
    // current key for that host and port.
    QVERIFY(etiqueta(janela, "lbChave").contains(QStringLiteral("mudou")));
    QVERIFY(etiqueta(janela, "lbChave").contains(m_servidor->impressaoDigitalHost()));
    botao(janela, "btAceitarChave")->click();
    QCOMPARE(KnownHosts(janela.ficheiroKnownHosts()).chavesDe(QStringLiteral("127.0.0.1"), m_servidor->porta()),
             QList<ChaveServidor>{ChaveServidor::deTexto(m_servidor->chaveHost())});
}

void TstConfiguracaoSFTP::chaveDeOutroServidorNaoSeAceita()
{
    if (!servidorPronto())
        QSKIP("OpenSSH is not installed (Debian packages openssh-server, openssh-client)");
    JanelaConfiguracaoSFTP janela(ficheiro());
    apontaAoServidor(janela);
    botao(janela, "btObterChave")->click();
    // After a successful fetch Accept is enabled, as long as the host field is not edited.
    QVERIFY(botao(janela, "btAceitarChave")->isEnabled());

    // Typing another server after fetching: the fetched key belongs to the old one.
    campo(janela, "txtServidor")->setFocus();
    // Typing one more character changes the host, and this alone disables Accept, because the
    // fetched key no longer matches the field.
    QTest::keyClicks(campo(janela, "txtServidor"), QStringLiteral("x"));
    QVERIFY(!botao(janela, "btAceitarChave")->isEnabled());
    // Clicking the disabled button does nothing, so no known-hosts file appears.
    botao(janela, "btAceitarChave")->click();
    QVERIFY(!QFile::exists(janela.ficheiroKnownHosts()));
}

void TstConfiguracaoSFTP::servidorSemResposta()
{
    JanelaConfiguracaoSFTP janela(ficheiro());
    // Binds a free loopback port and closes it at once, leaving a port nothing listens on, so the
    // fetch cannot connect.
    QTcpServer livre;
    QVERIFY(livre.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = livre.serverPort();
    livre.close();
    campo(janela, "txtServidor")->setText(QStringLiteral("127.0.0.1"));
    campo(janela, "txtPorta")->setText(QString::number(porta));
    botao(janela, "btObterChave")->click();
    QVERIFY2(etiqueta(janela, "lbChave").contains(QStringLiteral("Não foi possível obter a chave")),
             qPrintable(etiqueta(janela, "lbChave")));
    // A failed fetch leaves nothing to accept.
    QVERIFY(!botao(janela, "btAceitarChave")->isEnabled());

    // With the server field empty, the fetch stops before trying to connect and asks for the
    // server.
    campo(janela, "txtServidor")->clear();
    botao(janela, "btObterChave")->click();
    QVERIFY(etiqueta(janela, "lbChave").contains(QStringLiteral("Indique o servidor")));
}

QTEST_MAIN(TstConfiguracaoSFTP)
#include "tst_configuracaosftp.moc"
