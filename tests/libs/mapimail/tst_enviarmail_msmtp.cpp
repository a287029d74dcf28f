// End to end: the mail sender hands the message to msmtp (as the sendmail program), which
// delivers it over SMTP to an aiosmtpd sink on a loopback port that stores it in a Maildir.
#include <qrxCoreMapiMail/cl_enviarMail.h>

#include "LeitorMensagem.h"
#include "ProcessoServidor.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;
using qrx::testes::ProcessoServidor;

namespace {

// Writes the script and makes it readable, writable and executable by the owner only; it returns
// false if the file cannot be opened or its permissions cannot be set.
bool escreveExecutavel(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(texto.toUtf8());
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TstEnviarMailMsmtp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void entregaPorSmtp();
    void servidorEmBaixoEFalhaDeRede();

private:
    // A wrapper that runs msmtp against the given port, as a sendmail program would run.
    QString programaMsmtp(quint16 porta, const QString &nome);

    // Holds the Maildir, the msmtp configuration and the wrapper scripts, and is removed along
    // with the test object.
    QTemporaryDir m_pasta;
    // The Maildir that aiosmtpd's Mailbox handler fills; each delivered message appears under its
    // new/ folder.
    QString m_caixa;
    QString m_msmtp;
    quint16 m_porta = 0;
    ProcessoServidor m_servidor;
};

void TstEnviarMailMsmtp::initTestCase()
{
    // Missing tools skip the whole test case instead of failing it.
    m_msmtp = QStandardPaths::findExecutable(QStringLiteral("msmtp"));
    if (m_msmtp.isEmpty())
        QSKIP("msmtp is not installed (Debian package msmtp)");
    if (!ProcessoServidor::temModuloPython(QStringLiteral("aiosmtpd")))
        QSKIP("aiosmtpd is not installed for /usr/bin/python3 (Debian package python3-aiosmtpd)");
    QVERIFY(m_pasta.isValid());

    m_caixa = m_pasta.filePath(QStringLiteral("caixa"));
    // A port reported as free; the server is started on it and then waited for for up to 15
    // seconds.
    m_porta = ProcessoServidor::portaLivre();
    QVERIFY(m_porta != 0);
    QString falha = m_servidor.inicia(
        ProcessoServidor::Python,
        {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
         QStringLiteral("127.0.0.1:%1").arg(m_porta), QStringLiteral("-c"),
         QStringLiteral("aiosmtpd.handlers.Mailbox"), m_caixa});
    // An empty string means success, so the connection is waited for only after a clean start.
    if (falha.isEmpty())
        falha = m_servidor.esperaLigacao(m_porta, 15000);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void TstEnviarMailMsmtp::cleanupTestCase()
{
    m_servidor.para();
}

QString TstEnviarMailMsmtp::programaMsmtp(quint16 porta, const QString &nome)
{
    // An empty configuration file given with -C keeps msmtp away from the user's own settings; its
    // permissions are limited to the owner.
    const QString configuracao = m_pasta.filePath(QStringLiteral("msmtprc"));
    QFile vazio(configuracao);
    if (vazio.open(QIODevice::WriteOnly))
        vazio.close();
    vazio.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    const QString programa = m_pasta.filePath(nome);
    // The wrapper fixes the host, port, domain, no auth or TLS and the envelope sender, and passes
    // the sender's own arguments through "$@"; the single quotes keep paths with spaces intact.
    escreveExecutavel(programa,
                      QStringLiteral("#!/bin/sh\n"
                                     "exec '%1' -C '%2' --host=127.0.0.1 --port=%3 "
                                     "--domain=localhost --auth=off --tls=off "
                                     "--from=expedidor@exemplo.pt \"$@\"\n")
                          .arg(m_msmtp, configuracao, QString::number(porta)));
    return programa;
}

void TstEnviarMailMsmtp::entregaPorSmtp()
{
    // The non-ASCII characters in the attachment name test the filename encoding end to end.
    const QString anexo = m_pasta.filePath(QStringLiteral("Guia nº 7 de Março.pdf"));
    QByteArray dados;
    // 5000 bytes stepping by 7 cover every byte value, so the base64 comparison catches any byte
    // that gets mangled.
    for (int i = 0; i < 5000; ++i)
        dados += char(i * 7);
    {
        // The inner scope closes the file before the mail is sent.
        QFile f(anexo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }

    cl_enviarMail mail;
    mail.setProgramaSendmail(programaMsmtp(m_porta, QStringLiteral("sendmail-msmtp")));
    QSignalSpy avisos(&mail, &cl_enviarMail::Aviso);

    // The body contains a line holding a single dot, which SMTP would take as the end of the data
    // unless it is escaped; the body comparison below checks that it arrives intact.
    QVERIFY(mail.EnviarMail({QStringLiteral("Ana Conceição <ana@exemplo.pt>")},
                            {QStringLiteral("copia@exemplo.pt")},
                            {QStringLiteral("oculto@exemplo.pt")},
                            QStringLiteral("Guia de remessa – Março"),
                            QStringLiteral("Bom dia,\n.\nsegue a guia.\n"), {anexo}));
    // A single Aviso is expected per send.
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(avisos.at(0).at(0).toString(), QStringLiteral("Mensagem enviada com sucesso !"));

    const QStringList recebidas = QDir(m_caixa + QStringLiteral("/new")).entryList(QDir::Files);
    QCOMPARE(recebidas.size(), 1);
    const QJsonObject lida = testes::leMensagem(m_caixa + QStringLiteral("/new/") + recebidas.first());

    QCOMPARE(lida.value(u"mailfrom").toString(), QStringLiteral("expedidor@exemplo.pt"));
    // rcptto comes as one comma-separated string; the expected order is To, Cc and then Bcc.
    const QStringList envelope = lida.value(u"rcptto").toString().split(QStringLiteral(", "));
    QCOMPARE(envelope, (QStringList{QStringLiteral("ana@exemplo.pt"),
                                    QStringLiteral("copia@exemplo.pt"),
                                    QStringLiteral("oculto@exemplo.pt")}));
    // The blind copy travels in the envelope only.
    QVERIFY(!lida.value(u"cabecalhos").toArray().contains(QStringLiteral("Bcc")));

    const QJsonArray para = lida.value(u"para").toArray();
    QCOMPARE(para.size(), 1);
    QCOMPARE(para.at(0).toObject().value(u"nome").toString(), QStringLiteral("Ana Conceição"));
    QCOMPARE(lida.value(u"assunto").toString(), QStringLiteral("Guia de remessa – Março"));
    QCOMPARE(lida.value(u"corpo").toString(), QStringLiteral("Bom dia,\n.\nsegue a guia.\n"));

    const QJsonArray anexos = lida.value(u"anexos").toArray();
    QCOMPARE(anexos.size(), 1);
    QCOMPARE(anexos.at(0).toObject().value(u"nome").toString(),
             QStringLiteral("Guia nº 7 de Março.pdf"));
    QCOMPARE(QByteArray::fromBase64(anexos.at(0).toObject().value(u"dados").toString().toLatin1()),
             dados);
    QVERIFY(lida.value(u"defeitos").toArray().isEmpty());
}

void TstEnviarMailMsmtp::servidorEmBaixoEFalhaDeRede()
{
    cl_enviarMail mail;
    // Uses a fresh free port with nothing listening, so msmtp cannot connect.
    mail.setProgramaSendmail(programaMsmtp(ProcessoServidor::portaLivre(), QStringLiteral("sendmail-sem-servidor")));
    QSignalSpy avisos(&mail, &cl_enviarMail::Aviso);

    // An empty attachment path is passed as well; the send must report failure.
    QVERIFY(!mail.EnviarMail({QStringLiteral("ana@exemplo.pt")}, {}, {}, QStringLiteral("s"),
                             QStringLiteral("t"), {QString()}));
    QCOMPARE(avisos.size(), 1);
    // The exact text, error code included, is compared.
    QCOMPARE(avisos.at(0).at(0).toString(),
             QStringLiteral("Mensagem não foi enviada !\r\n Erro 23"));
}

QTEST_GUILESS_MAIN(TstEnviarMailMsmtp)
#include "tst_enviarmail_msmtp.moc"
