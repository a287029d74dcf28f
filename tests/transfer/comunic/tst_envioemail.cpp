// Mail through an aiosmtpd sink on a loopback port; what arrives is read back with Python's
// email module, so the checks are what a mail reader sees.
#include "Certificado.h"
#include "EnvioEmail.h"
#include "Relogio.h"
#include "SeccoesExportacao.h"
#include "ServidorSmtp.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace qrx;
using qrx::testes::ServidorSmtp;

namespace {

// True only when the file opens and every byte is written; a short write counts as a failure.
bool escreve(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Takes the "endereco" field of each object in a JSON array; a missing key or a value that is not
// an array gives an empty list.
QStringList enderecos(const QJsonValue &lista)
{
    QStringList r;
    for (const QJsonValue &v : lista.toArray())
        r.append(v.toObject().value(QStringLiteral("endereco")).toString());
    return r;
}

// Turns a JSON array of strings into a list; a missing key gives an empty list, so comparing with
// QStringList() also accepts "no defects".
QStringList texto(const QJsonValue &lista)
{
    QStringList r;
    for (const QJsonValue &v : lista.toArray())
        r.append(v.toString());
    return r;
}

} // namespace

// A single SMTP sink is started for the whole run and its messages pile up across tests, so each
// test counts the messages before it sends and reads message antes + 1. Every test gets a fresh
// temporary folder for its configuration and attachments.
class TstEnvioEmail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void mensagemComDoisAnexos();
    void assuntoECorpo_data();
    void assuntoECorpo();
    void recusas_data();
    void recusas();
    void autenticacao_data();
    void autenticacao();
    void starttlsOferecido();

private:
    // Saves the SMTP settings with GravaSMTP into qrxEdi.qrx in the current test's folder and
    // returns that path for setFicheiroConfiguracao.
    QString configura(quint16 porta, const QString &utilizador = {}, const QString &password = {});

    ServidorSmtp m_servidor;
    std::unique_ptr<QTemporaryDir> m_local;
};

void TstEnvioEmail::initTestCase()
{
    // Without aiosmtpd the whole test case is skipped, not failed.
    if (!ServidorSmtp::disponivel())
        QSKIP("aiosmtpd is not installed for /usr/bin/python3 (Debian package python3-aiosmtpd)");
    const QString falha = m_servidor.inicia();
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void TstEnvioEmail::init()
{
    // Replacing the pointer deletes the previous test's folder, so no configuration or attachment
    // from an earlier test is left behind.
    m_local = std::make_unique<QTemporaryDir>();
    QVERIFY(m_local->isValid());
}

QString TstEnvioEmail::configura(quint16 porta, const QString &utilizador, const QString &password)
{
    const QString ficheiro = m_local->filePath(QStringLiteral("qrxEdi.qrx"));
    DadosSMTP d;
    d.Servidor = QStringLiteral("127.0.0.1:%1").arg(porta);
    d.Username = utilizador;
    d.Password = password;
    // The envelope and From checks below expect the sender given to Envia, not this address.
    d.DeEmail = QStringLiteral("ignorado@exemplo.pt");
    GravaSMTP(d, ficheiro);
    return ficheiro;
}

void TstEnvioEmail::mensagemComDoisAnexos()
{
    // 5000 bytes counting 0 to 255 over and over, so the attachment holds every byte value,
    // including NUL, CR and LF, and must arrive unchanged.
    QByteArray binario;
    for (int i = 0; i < 5000; ++i)
        binario.append(char(i % 256));
    const QString controlo = m_local->filePath(QStringLiteral("controlo.csv"));
    // Spaces, a non-ASCII character and an en dash in the file name exercise how attachment names
    // are encoded.
    const QString acentuado = m_local->filePath(QStringLiteral("guia de remessa nº 1 – ação.pdf"));
    QVERIFY(escreve(controlo, "1;2;3\r\n"));
    QVERIFY(escreve(acentuado, binario));

    // Messages are numbered from 1, so the one this test sends is number antes + 1.
    const int antes = m_servidor.mensagens();
    EnvioEmail email;
    email.setFicheiroConfiguracao(configura(m_servidor.porta()));
    // A fixed clock makes the Date header predictable, so it can be matched byte for byte in the
    // raw message further down.
    const RelogioFixo relogio(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC));
    email.setRelogio(&relogio);
    // The arguments are sender, To, Cc, Bcc, subject, body, the attachment list, the number of
    // attachments and the HTML flag; on failure ultimoErro gives the reason.
    QVERIFY2(email.Envia(QStringLiteral("expedicao@exemplo.pt"), QStringLiteral("operador@exemplo.pt"),
                         QStringLiteral("copia@exemplo.pt"), QStringLiteral("oculta@exemplo.pt"),
                         QStringLiteral("Ficheiro de controlo"), QStringLiteral("Junto enviamos o ficheiro"),
                         {controlo, acentuado}, 2, 0),
             qPrintable(email.ultimoErro()));
    QCOMPARE(m_servidor.mensagens(), antes + 1);

    const QJsonObject m = m_servidor.mensagem(antes + 1);
    QCOMPARE(m.value(QStringLiteral("mailfrom")).toString(), QStringLiteral("expedicao@exemplo.pt"));
    // The envelope recipients include the Bcc address, while the headers checked next must not
    // show it.
    QCOMPARE(texto(m.value(QStringLiteral("rcpttos"))),
             QStringList({QStringLiteral("operador@exemplo.pt"), QStringLiteral("copia@exemplo.pt"),
                          QStringLiteral("oculta@exemplo.pt")}));
    QCOMPARE(enderecos(m.value(QStringLiteral("de"))), QStringList{QStringLiteral("expedicao@exemplo.pt")});
    QCOMPARE(enderecos(m.value(QStringLiteral("para"))), QStringList{QStringLiteral("operador@exemplo.pt")});
    QCOMPARE(enderecos(m.value(QStringLiteral("copia"))), QStringList{QStringLiteral("copia@exemplo.pt")});
    QVERIFY2(enderecos(m.value(QStringLiteral("oculta"))).isEmpty(), "Bcc must not show in the message");
    // Checks the raw bytes as well, so a Bcc header that the parser ignores would still fail the
    // test.
    QVERIFY(!m_servidor.original(antes + 1).contains("oculta@"));
    QCOMPARE(m.value(QStringLiteral("assunto")).toString(), QStringLiteral("Ficheiro de controlo"));
    QCOMPARE(m.value(QStringLiteral("corpo")).toString(), QStringLiteral("Junto enviamos o ficheiro"));
    QCOMPARE(m.value(QStringLiteral("tipo_corpo")).toString(), QStringLiteral("text/plain"));
    // Even with an accented file name and binary data in the message, the reader must report it as
    // ASCII only.
    QVERIFY(m.value(QStringLiteral("so_ascii")).toBool());
    QCOMPARE(texto(m.value(QStringLiteral("defeitos"))), QStringList());
    QVERIFY(m_servidor.original(antes + 1).contains("Date: Wed, 04 Mar 2026 05:06:07 +0000\r\n"));

    const QJsonArray anexos = m.value(QStringLiteral("anexos")).toArray();
    QCOMPARE(anexos.size(), 2);
    QCOMPARE(anexos.at(0).toObject().value(QStringLiteral("nome")).toString(), QStringLiteral("controlo.csv"));
    // The reader hands the attachment back in base64; decoding it must give back the exact bytes,
    // CR LF included.
    QCOMPARE(QByteArray::fromBase64(anexos.at(0).toObject().value(QStringLiteral("dados")).toString().toLatin1()),
             QByteArrayLiteral("1;2;3\r\n"));
    QCOMPARE(anexos.at(1).toObject().value(QStringLiteral("nome")).toString(),
             QStringLiteral("guia de remessa nº 1 – ação.pdf"));
    QCOMPARE(QByteArray::fromBase64(anexos.at(1).toObject().value(QStringLiteral("dados")).toString().toLatin1()),
             binario);
    // The accented name both ways: RFC 2231 for current readers, RFC 2047 in Content-Type's
    // name for older ones.
    const QByteArray original = m_servidor.original(antes + 1);
    // The percent-encoded UTF-8 form of the name must start a continued filename*0* parameter.
    QVERIFY(original.contains("filename*0*=UTF-8''guia%20de%20remessa%20n%C2%BA"));
    // The name parameter of Content-Type is folded onto its own line and holds a base64
    // encoded-word.
    QVERIFY(original.contains(";\r\n name=\"=?UTF-8?B?"));
}

void TstEnvioEmail::assuntoECorpo_data()
{
    QTest::addColumn<QString>("assunto");
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<int>("html");
    QTest::addColumn<QString>("tipo");

    // Rows: plain ASCII; accented text; a subject repeated three times so that it is too long for
    // one encoded-word; a body whose lines start with a dot, which SMTP dot-stuffing must send and
    // give back unchanged; and an HTML body, which must arrive as text/html.
    QTest::newRow("ascii") << QStringLiteral("Envio 12") << QStringLiteral("linha 1\nlinha 2\n") << 0
                           << QStringLiteral("text/plain");
    QTest::newRow("acentos") << QStringLiteral("Expedição nº 5 – Guimarães") << QStringLiteral("Olá, segue a guia.")
                             << 0 << QStringLiteral("text/plain");
    QTest::newRow("longo com acentos")
        << QString(QStringLiteral("Relação de guias de remessa expedidas à transportadora ").repeated(3))
        << QStringLiteral(".\n.linha com ponto\n") << 0 << QStringLiteral("text/plain");
    QTest::newRow("html") << QStringLiteral("Aviso") << QStringLiteral("<p>Junto <b>ficheiro</b></p>") << 1
                          << QStringLiteral("text/html");
}

void TstEnvioEmail::assuntoECorpo()
{
    QFETCH(QString, assunto);
    QFETCH(QString, corpo);
    QFETCH(int, html);
    QFETCH(QString, tipo);

    const int antes = m_servidor.mensagens();
    EnvioEmail email;
    email.setFicheiroConfiguracao(configura(m_servidor.porta()));
    // The To address has an accented display name; the reader must split it back into name and
    // address.
    QVERIFY2(email.Envia(QStringLiteral("a@exemplo.pt"), QStringLiteral("Operador Logístico <b@exemplo.pt>"), {}, {},
                         assunto, corpo, {}, 0, html),
             qPrintable(email.ultimoErro()));
    const QJsonObject m = m_servidor.mensagem(antes + 1);
    QCOMPARE(m.value(QStringLiteral("assunto")).toString(), assunto);
    QCOMPARE(m.value(QStringLiteral("corpo")).toString(), corpo);
    QCOMPARE(m.value(QStringLiteral("tipo_corpo")).toString(), tipo);
    const QJsonObject para = m.value(QStringLiteral("para")).toArray().at(0).toObject();
    QCOMPARE(para.value(QStringLiteral("nome")).toString(), QStringLiteral("Operador Logístico"));
    QCOMPARE(para.value(QStringLiteral("endereco")).toString(), QStringLiteral("b@exemplo.pt"));
    QVERIFY(m.value(QStringLiteral("so_ascii")).toBool());
    QCOMPARE(texto(m.value(QStringLiteral("defeitos"))), QStringList());
    const QByteArray original = m_servidor.original(antes + 1);
    // The Subject must be an encoded-word exactly when the subject has a non-ASCII character.
    // "Envio 12" stays plain, while "Expedição nº 5 – Guimarães" must be encoded. The test treats
    // 0x7F as non-ASCII too.
    const bool codificado = original.contains("\r\nSubject: =?UTF-8?B?");
    const bool ascii = std::all_of(assunto.cbegin(), assunto.cend(), [](QChar c) { return c.unicode() < 0x7F; });
    QCOMPARE(codificado, !ascii);
    // Lines that hold encoded-words are 76 characters at most; the others keep to that too.
    for (QByteArray linha : original.split('\n')) {
        if (linha.endsWith('\r'))
            linha.chop(1);
        QVERIFY2(linha.size() <= 76, linha.constData());
    }
}

void TstEnvioEmail::recusas_data()
{
    QTest::addColumn<QString>("para");
    QTest::addColumn<QString>("copia");
    QTest::addColumn<QStringList>("anexos");
    QTest::addColumn<int>("nAnexos");
    QTest::addColumn<bool>("semServidor");
    QTest::addColumn<QString>("erro");

    // The expected error only has to appear somewhere in ultimoErro. Rows cover a refused
    // recipient, one of two recipients refused, an address with no @, no recipient at all, an
    // attachment that does not exist, more attachments counted than listed, and no server on the
    // port.
    QTest::newRow("destinatário recusado") << QStringLiteral("recusado@exemplo.pt") << QString() << QStringList()
                                           << 0 << false << QStringLiteral("não aceitou");
    QTest::newRow("um de dois recusado") << QStringLiteral("bom@exemplo.pt") << QStringLiteral("recusado@exemplo.pt")
                                         << QStringList() << 0 << false << QStringLiteral("não aceitou");
    QTest::newRow("endereço inválido") << QStringLiteral("sem-arroba") << QString() << QStringList() << 0 << false
                                       << QStringLiteral("não é válido");
    QTest::newRow("sem destinatário") << QString() << QString() << QStringList() << 0 << false
                                      << QStringLiteral("destinatário");
    QTest::newRow("anexo em falta") << QStringLiteral("bom@exemplo.pt") << QString()
                                    << QStringList{QStringLiteral("/nao/existe.csv")} << 1 << false
                                    << QStringLiteral("/nao/existe.csv");
    QTest::newRow("mais anexos que a lista") << QStringLiteral("bom@exemplo.pt") << QString() << QStringList() << 1
                                             << false << QStringLiteral("anexos");
    QTest::newRow("servidor em baixo") << QStringLiteral("bom@exemplo.pt") << QString() << QStringList() << 0 << true
                                       << QStringLiteral("não aceitou");
}

void TstEnvioEmail::recusas()
{
    QFETCH(QString, para);
    QFETCH(QString, copia);
    QFETCH(QStringList, anexos);
    QFETCH(int, nAnexos);
    QFETCH(bool, semServidor);
    QFETCH(QString, erro);

    // For the "server down" row a second sink is started only to take a port, and its destructor
    // stops it when the block ends. That leaves a port where nothing is listening.
    quint16 porta = m_servidor.porta();
    if (semServidor) {
        ServidorSmtp parado;
        QVERIFY(parado.inicia().isEmpty());
        porta = parado.porta();
    }
    // In every row, including a partial refusal, the shared sink must end up with no new message.
    const int antes = m_servidor.mensagens();
    EnvioEmail email;
    email.setFicheiroConfiguracao(configura(porta));
    QVERIFY(!email.Envia(QStringLiteral("a@exemplo.pt"), para, copia, {}, QStringLiteral("x"), QStringLiteral("y"),
                         anexos, nAnexos, 0));
    QVERIFY2(email.ultimoErro().contains(erro), qPrintable(email.ultimoErro()));
    QCOMPARE(m_servidor.mensagens(), antes);
}

void TstEnvioEmail::autenticacao_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enviado");

    // The right password has a non-ASCII character, so the login must carry it as UTF-8.
    QTest::newRow("password certa") << QStringLiteral("s3grédo") << true;
    QTest::newRow("password errada") << QStringLiteral("outra") << false;
}

void TstEnvioEmail::autenticacao()
{
    QFETCH(QString, password);
    QFETCH(bool, enviado);

    // This server has its own folder and requires AUTH, so its message count starts at 0 in each
    // row.
    ServidorSmtp comConta;
    const QString falha = comConta.inicia(QStringLiteral("expedicao"), QStringLiteral("s3grédo"));
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    const QString ficheiro = configura(comConta.porta(), QStringLiteral("expedicao"), password);
    QFile guardado(ficheiro);
    QVERIFY(guardado.open(QIODevice::ReadOnly));
    // The saved configuration file must not contain the password bytes in plain text.
    QVERIFY2(!guardado.readAll().contains(password.toUtf8()), "the password is kept enciphered");

    EnvioEmail email;
    email.setFicheiroConfiguracao(ficheiro);
    QCOMPARE(email.Envia(QStringLiteral("a@exemplo.pt"), QStringLiteral("b@exemplo.pt"), {}, {}, QStringLiteral("x"),
                         QStringLiteral("y"), {}, 0, 0),
             enviado);
    QCOMPARE(comConta.mensagens(), enviado ? 1 : 0);
}

// A server that offers STARTTLS gets it before the login; a certificate nobody vouches for
// stops the send before the password or the message leave.
void TstEnvioEmail::starttlsOferecido()
{
    // criaCertificado makes a certificate that the client has no reason to trust.
    const QString certificado = m_local->filePath(QStringLiteral("certificado.pem"));
    const QString chave = m_local->filePath(QStringLiteral("chave.pem"));
    QVERIFY(testes::criaCertificado(certificado, chave));
    ServidorSmtp comTls;
    const QString falha = comTls.inicia(QStringLiteral("expedicao"), QStringLiteral("s3grédo"),
                                        certificado, chave);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));

    EnvioEmail email;
    email.setFicheiroConfiguracao(configura(comTls.porta(), QStringLiteral("expedicao"),
                                            QStringLiteral("s3grédo")));
    // The send must fail once the server presents that certificate.
    QVERIFY(!email.Envia(QStringLiteral("a@exemplo.pt"), QStringLiteral("b@exemplo.pt"), {}, {},
                         QStringLiteral("x"), QStringLiteral("y"), {}, 0, 0));
    // STARTTLS was sent exactly once. No message arrived, so the login and the message were never
    // sent after the certificate was refused.
    QCOMPARE(comTls.starttls(), 1);
    QCOMPARE(comTls.mensagens(), 0);
    QVERIFY2(email.ultimoErro().contains(QStringLiteral("certificate")), qPrintable(email.ultimoErro()));
}

QTEST_GUILESS_MAIN(TstEnvioEmail)
#include "tst_envioemail.moc"
