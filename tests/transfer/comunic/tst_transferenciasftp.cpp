// Uploads against a real OpenSSH server on a loopback port: the files arrive byte for byte
// only when the server's key is the accepted one and the login is right.
#include "KnownHosts.h"
#include "SeccoesTransferencia.h"
#include "ServidorSFTP.h"
#include "ServidorSsh.h"
#include "TransferenciaSFTP.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;
using qrx::testes::ServidorSsh;

namespace {

// The same loopback text is used as the server in the saved settings and as the host under which
// aceitaChaveDoServidor and the key checks store and look up the server's key, so both refer to
// one host entry.
const QString Local = QStringLiteral("127.0.0.1");

// Any file that cannot be opened, including a missing one, reads as an empty array. An expected
// empty file therefore also matches a missing one, which is why enviaTresFicheiros also counts the
// remote files.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only when the file opened and every byte was written. A short write counts as a
// failure, so a fixture is never silently truncated.
bool escreve(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

} // namespace

// QtTest calls init before every test slot, so each test gets a fresh local folder and its own
// numbered remote folder. All of them use the one server started in initTestCase.
class TstTransferenciaSFTP : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void enviaTresFicheiros();
    void passwordErradaRecusada();
    void chaveDesconhecidaRecusadaAteSerAceite();
    void chaveAlteradaRecusada();
    void ficheiroEmFaltaNadaEnviado();
    void configuracaoInvalida_data();
    void configuracaoInvalida();

private:
    // Settings in a fresh folder: login with the client key into a fresh remote folder.
    DadosSFTP dadosComChave() const;
    // knownHosts passes this settings path, with an empty second argument, to
    // KnownHosts::caminhoPara. The tests then read that file directly and check whether it exists.
    QString ficheiroConfiguracao() const { return m_local->filePath(QStringLiteral("qrxEdi.qrx")); }
    QString knownHosts() const { return KnownHosts::caminhoPara(ficheiroConfiguracao(), {}); }
    void aceitaChaveDoServidor() const;
    // Only regular files in the current test's remote folder are listed. The emptiness checks
    // therefore see just what that test uploaded.
    QStringList ficheirosRemotos() const { return QDir(m_remota).entryList(QDir::Files); }

    // A single server for the whole run, started once in initTestCase.
    ServidorSsh m_servidor;
    // Reassigned in init before each test. The previous temporary folder is deleted at that point,
    // so settings and fixtures always start in an empty folder.
    std::unique_ptr<QTemporaryDir> m_local;
    QString m_remota;
    // Incremented before use, so the first test gets caso1, the second caso2, and so on.
    int m_contador = 0;
};

void TstTransferenciaSFTP::initTestCase()
{
    // A skip in initTestCase skips every test slot in the class, because none of them can run
    // without the OpenSSH tools.
    if (!ServidorSsh::disponivel())
        QSKIP("OpenSSH is not installed (Debian packages openssh-server, openssh-client)");
    // inicia returns an empty string on success and an error text otherwise, and that text becomes
    // the failure message.
    const QString falha = m_servidor.inicia();
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void TstTransferenciaSFTP::init()
{
    m_local = std::make_unique<QTemporaryDir>();
    QVERIFY(m_local->isValid());
    // For the third test this gives pastaRemota() + "/caso3". Giving each test its own folder
    // keeps one test's uploads out of another's ficheirosRemotos count.
    m_remota = m_servidor.pastaRemota() + QStringLiteral("/caso%1").arg(++m_contador);
    // mkpath also creates any missing parents, and it returns true when the folder already exists.
    QVERIFY(QDir().mkpath(m_remota));
}

DadosSFTP TstTransferenciaSFTP::dadosComChave() const
{
    // Logs in with the client key that the test server accepts for its user.
    // passwordErradaRecusada clears this key and sets a password instead.
    DadosSFTP d;
    d.Servidor = Local;
    // The port is saved as text. configuracaoInvalida relies on this to store "x22" and "70000".
    d.Porta = QString::number(m_servidor.porta());
    d.Utilizador = m_servidor.utilizador();
    d.Directoria = m_remota;
    d.ChavePrivada = m_servidor.chaveCliente();
    return d;
}

void TstTransferenciaSFTP::aceitaChaveDoServidor() const
{
    // Every test that expects to reach the login or upload stage needs this call. Without it the
    // connection fails with code 60, as chaveDesconhecidaRecusadaAteSerAceite shows.
    KnownHosts(knownHosts()).aceita(Local, m_servidor.porta(), ChaveServidor::deTexto(m_servidor.chaveHost()));
}

void TstTransferenciaSFTP::enviaTresFicheiros()
{
    QVERIFY(GravaSFTP(dadosComChave(), ficheiroConfiguracao()));
    aceitaChaveDoServidor();

    // Because 7 and 256 share no factor, the pattern i*7 % 256 covers every byte value, including
    // 0 and CR (i=75 gives 525 % 256 = 13). At 70000 bytes the file is also larger than 65536.
    QByteArray binario;
    for (int i = 0; i < 70000; ++i)
        binario.append(char(i * 7 % 256));
    // One name has a space, one has non-ASCII characters and a binary body, and one file is empty.
    // Each must arrive byte for byte under its own name.
    const QList<std::pair<QString, QByteArray>> ficheiros = {
        {QStringLiteral("guias 20260101.txt"), QByteArrayLiteral("G;1\r\nG;2\r\n")},
        {QStringLiteral("artigos-ação.txt"), binario},
        {QStringLiteral("controlo.csv"), QByteArray()},
    };
    QStringList caminhos;
    for (const auto &[nome, dados] : ficheiros) {
        caminhos.append(m_local->filePath(nome));
        QVERIFY(escreve(caminhos.last(), dados));
    }

    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiroConfiguracao());
    QSignalSpy erros(&sftp, &TransferenciaSFTP::Erro);
    // The test requires both a true result and no Erro emission at all.
    QVERIFY(sftp.EnviaFicheiros(caminhos));
    QCOMPARE(erros.count(), 0);
    for (const auto &[nome, dados] : ficheiros)
        QCOMPARE(le(m_remota + u'/' + nome), dados);
    // Exactly three files, so the upload left nothing else in the remote folder.
    QCOMPARE(ficheirosRemotos().size(), 3);
}

void TstTransferenciaSFTP::passwordErradaRecusada()
{
    DadosSFTP d = dadosComChave();
    // Without the key, and with a password the server does not accept, the server must refuse the
    // login.
    d.ChavePrivada.clear();
    d.Password = QStringLiteral("nao-e-esta");
    QVERIFY(GravaSFTP(d, ficheiroConfiguracao()));
    aceitaChaveDoServidor();
    const QString ficheiro = m_local->filePath(QStringLiteral("a.txt"));
    QVERIFY(escreve(ficheiro, "a"));

    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiroConfiguracao());
    QSignalSpy erros(&sftp, &TransferenciaSFTP::Erro);
    QVERIFY(!sftp.EnviaFicheiros({ficheiro}));
    QCOMPARE(erros.count(), 1);
    // Erro carries four arguments: the numeric code, a plain text naming the user, an HTML text
    // containing paragraphs, and a tagged text whose root repeats the same code.
    QCOMPARE(erros.at(0).at(0).toInt(), 67); // login denied
    const QString texto = erros.at(0).at(1).toString();
    QVERIFY2(texto.contains(u"recusou a entrada do utilizador " + m_servidor.utilizador()), qPrintable(texto));
    QVERIFY(erros.at(0).at(2).toString().contains(QStringLiteral("<p>")));
    QVERIFY(erros.at(0).at(3).toString().startsWith(QStringLiteral("<erro numero=\"67\">")));
    // A refused login is not a refused key, so no rejected key is recorded on the object.
    QVERIFY(sftp.chaveRecusada().isNull());
    QVERIFY(ficheirosRemotos().isEmpty());
}

void TstTransferenciaSFTP::chaveDesconhecidaRecusadaAteSerAceite()
{
    // The server key is deliberately not accepted here, so known-hosts has no entry for this host
    // and port.
    QVERIFY(GravaSFTP(dadosComChave(), ficheiroConfiguracao()));
    const QString ficheiro = m_local->filePath(QStringLiteral("a.txt"));
    QVERIFY(escreve(ficheiro, "conteudo"));
    const QString impressao = m_servidor.impressaoDigitalHost();
    // The fingerprint must appear in the error text in this SHA256: form, so a user can compare
    // it.
    QVERIFY(impressao.startsWith(QStringLiteral("SHA256:")));

    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiroConfiguracao());
    QSignalSpy erros(&sftp, &TransferenciaSFTP::Erro);
    QVERIFY(!sftp.EnviaFicheiros({ficheiro}));
    QCOMPARE(erros.count(), 1);
    QCOMPARE(erros.at(0).at(0).toInt(), 60); // peer verification failed
    const QString texto = erros.at(0).at(1).toString();
    QVERIFY2(texto.contains(u"não é conhecida") && texto.contains(impressao), qPrintable(texto));
    // The object keeps the rejected key and its state after the failed call, so the caller can
    // show the key and accept it.
    QCOMPARE(sftp.estadoChaveRecusada(), EstadoChave::Desconhecida);
    QCOMPARE(sftp.chaveRecusada(), ChaveServidor::deTexto(m_servidor.chaveHost()));
    QVERIFY(ficheirosRemotos().isEmpty());
    // Connecting must never write to known-hosts; only an explicit aceita may add an entry.
    QVERIFY2(!QFile::exists(knownHosts()), "nothing may be added to known-hosts on connecting");

    // What the settings dialog does: fetch the key, show it, accept it.
    const ResultadoChave obtida = ObtemChaveServidor(Local, m_servidor.porta(), knownHosts());
    QVERIFY2(obtida.erro.isEmpty(), qPrintable(obtida.erro));
    QCOMPARE(obtida.estado, EstadoChave::Desconhecida);
    QCOMPARE(obtida.chave.impressaoDigital(), impressao);
    KnownHosts(knownHosts()).aceita(Local, m_servidor.porta(), obtida.chave);
    // After aceita the same lookup reports Conhecida. This proves the entry was stored under the
    // host and port that the connection uses.
    QCOMPARE(ObtemChaveServidor(Local, m_servidor.porta(), knownHosts()).estado, EstadoChave::Conhecida);

    // The same object is reused and now succeeds. The Erro count stays at 1, so the successful
    // send emitted no new error.
    QVERIFY(sftp.EnviaFicheiros({ficheiro}));
    QCOMPARE(erros.count(), 1);
    QCOMPARE(le(m_remota + QStringLiteral("/a.txt")), QByteArrayLiteral("conteudo"));
}

void TstTransferenciaSFTP::chaveAlteradaRecusada()
{
    QVERIFY(GravaSFTP(dadosComChave(), ficheiroConfiguracao()));
    // A key other than the one the server presents is accepted for this host and port. The stored
    // entry therefore no longer matches the server.
    const ChaveServidor outra = ChaveServidor::deTexto(m_servidor.outraChave(QStringLiteral("antiga")));
    QVERIFY(!outra.isNull());
    KnownHosts(knownHosts()).aceita(Local, m_servidor.porta(), outra);
    // A snapshot taken so the test can prove that the refused connection leaves the stale entry
    // untouched.
    const QByteArray antes = le(knownHosts());
    const QString ficheiro = m_local->filePath(QStringLiteral("a.txt"));
    QVERIFY(escreve(ficheiro, "a"));

    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiroConfiguracao());
    QSignalSpy erros(&sftp, &TransferenciaSFTP::Erro);
    QVERIFY(!sftp.EnviaFicheiros({ficheiro}));
    QCOMPARE(erros.count(), 1);
    QCOMPARE(erros.at(0).at(0).toInt(), 60);
    const QString texto = erros.at(0).at(1).toString();
    QVERIFY2(texto.contains(u"mudou") && texto.contains(m_servidor.impressaoDigitalHost()), qPrintable(texto));
    QCOMPARE(sftp.estadoChaveRecusada(), EstadoChave::Alterada);
    // A lookup outside the upload also reports Alterada, because the host and port are known but
    // the key differs.
    QCOMPARE(ObtemChaveServidor(Local, m_servidor.porta(), knownHosts()).estado, EstadoChave::Alterada);
    QVERIFY(ficheirosRemotos().isEmpty());
    QCOMPARE(le(knownHosts()), antes);
}

void TstTransferenciaSFTP::ficheiroEmFaltaNadaEnviado()
{
    QVERIFY(GravaSFTP(dadosComChave(), ficheiroConfiguracao()));
    aceitaChaveDoServidor();
    const QString existe = m_local->filePath(QStringLiteral("existe.txt"));
    QVERIFY(escreve(existe, "x"));
    // This path is never created.
    const QString falta = m_local->filePath(QStringLiteral("falta.txt"));

    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiroConfiguracao());
    QSignalSpy erros(&sftp, &TransferenciaSFTP::Erro);
    // Only one file of the pair is missing, yet the call fails with code 53, names the missing
    // path, and the remote folder stays empty. So even the file that exists is not sent.
    QVERIFY(!sftp.EnviaFicheiros({existe, falta}));
    QCOMPARE(erros.count(), 1);
    QCOMPARE(erros.at(0).at(0).toInt(), 53);
    QVERIFY(erros.at(0).at(1).toString().contains(falta));
    QVERIFY(ficheirosRemotos().isEmpty());
}

// An empty porta or directoria keeps the working value from dadosComChave. servidor is always
// copied, so an empty one means no server at all. An erro of -1 means the code is not checked,
// only the text.
void TstTransferenciaSFTP::configuracaoInvalida_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("directoria");
    QTest::addColumn<int>("erro");
    QTest::addColumn<QString>("texto");

    QTest::newRow("sem servidor") << QString() << QString() << QString() << 5 << QStringLiteral("não está configurado");
    // The text "x22" is not a number and 70000 is above the port range. Both fail with code 5 and
    // a message mentioning the port.
    QTest::newRow("porta não numérica") << Local << QStringLiteral("x22") << QString() << 5
                                        << QStringLiteral("porta");
    QTest::newRow("porta fora do intervalo") << Local << QStringLiteral("70000") << QString() << 5
                                             << QStringLiteral("porta");
    // Server and port stay valid and only the remote folder is wrong. The code is not fixed for
    // this row, so only the message text is checked.
    QTest::newRow("pasta remota inexistente") << Local << QString() << QStringLiteral("/nao/existe/aqui") << -1
                                              << QStringLiteral("Não foi possível enviar");
}

void TstTransferenciaSFTP::configuracaoInvalida()
{
    QFETCH(QString, servidor);
    QFETCH(QString, porta);
    QFETCH(QString, directoria);
    QFETCH(int, erro);
    QFETCH(QString, texto);

    DadosSFTP d = dadosComChave();
    d.Servidor = servidor;
    d.Porta = porta.isEmpty() ? d.Porta : porta;
    d.Directoria = directoria.isEmpty() ? d.Directoria : directoria;
    QVERIFY(GravaSFTP(d, ficheiroConfiguracao()));
    // The key is accepted so that each row's failure comes from the configuration and not from the
    // host key check.
    aceitaChaveDoServidor();
    const QString ficheiro = m_local->filePath(QStringLiteral("a.txt"));
    QVERIFY(escreve(ficheiro, "a"));

    TransferenciaSFTP sftp;
    sftp.setFicheiroConfiguracao(ficheiroConfiguracao());
    QSignalSpy erros(&sftp, &TransferenciaSFTP::Erro);
    QVERIFY(!sftp.EnviaFicheiros({ficheiro}));
    QCOMPARE(erros.count(), 1);
    if (erro >= 0)
        QCOMPARE(erros.at(0).at(0).toInt(), erro);
    QVERIFY2(erros.at(0).at(1).toString().contains(texto), qPrintable(erros.at(0).at(1).toString()));
    QVERIFY(ficheirosRemotos().isEmpty());
}

QTEST_GUILESS_MAIN(TstTransferenciaSFTP)
#include "tst_transferenciasftp.moc"
