// Host keys, the known-hosts file the upload checks against, and the SFTP address.
#include "ChaveServidor.h"
#include "KnownHosts.h"
#include "LigacaoSFTP.h"
#include "QrxError.h"
#include "ServidorSFTP.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;

namespace {

// Generated with ssh-keygen; the fingerprints are what ssh-keygen -l printed for them.
const QString Ed25519 = QStringLiteral(
    "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIEJUpPEJnyZTiQdEL+sQXj5mWGRae8e7Kg2KrLV5QSLj c1");
// A key of a second type: it gives the two-key row, and it checks that accepting an ed25519 key
// leaves entries of other types in place.
const QString Ecdsa = QStringLiteral(
    "ecdsa-sha2-nistp256 AAAAE2VjZHNhLXNoYTItbmlzdHAyNTYAAAAIbmlzdHAyNTYAAABBBCa1CSsgHuaHaHLSG0i2ur1J7tHoEjkklpu/"
    "84Gl4BGhwZN0jVDTVBzxEPbsSslp01IS7UBRX19JLFEkE9TGQMo= c2");
// "[127.0.0.1]:2222" hashed by ssh-keygen -H, with the ed25519 key.
const QString Cifrada = QStringLiteral(
    "|1|Dj/DBAF/ntlVEpNCTVSgQ9F+TU4=|I4qYnFNXpSpEzpOG3FYEUfgssc4= ssh-ed25519 "
    "AAAAC3NzaC1lZDI1NTE5AAAAIEJUpPEJnyZTiQdEL+sQXj5mWGRae8e7Kg2KrLV5QSLj");

// An unreadable or missing file reads as an empty array.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Unit tests with no server: key parsing, resolving the known-hosts path, matching hosts,
// rewriting the file, and building the SFTP URL and port.
class TstKnownHosts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chaveDeTexto_data();
    void chaveDeTexto();
    void caminhoPara_data();
    void caminhoPara();
    void chavesDoHost_data();
    void chavesDoHost();
    void aceitaSubstituiSoAChaveDoHost();
    void aceitaFicheiroNovoEFalha();
    void urlEPorta_data();
    void urlEPorta();
};

void TstKnownHosts::chaveDeTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("impressao");

    QTest::newRow("ed25519") << Ed25519 << QStringLiteral("ssh-ed25519")
                             << QStringLiteral("SHA256:vxXS2uSE2QKSam3XV0S73cdBDz2EzQnmBMauFJW+hnc");
    QTest::newRow("ecdsa") << Ecdsa << QStringLiteral("ecdsa-sha2-nistp256")
                           << QStringLiteral("SHA256:R+yhRuKl68Q7egiQ2ahr6xxOQt9bGZYna4Po5QErevg");
    // With the type name changed, the prefix no longer matches the key data, and deTexto must give
    // a null key.
    QTest::newRow("tipo trocado") << QString(Ed25519).replace(QStringLiteral("ssh-ed25519"), QStringLiteral("ssh-rsa"))
                                  << QString() << QString();
    QTest::newRow("base64 inválido") << QStringLiteral("ssh-ed25519 AAAA$$") << QString() << QString();
    QTest::newRow("só o tipo") << QStringLiteral("ssh-ed25519") << QString() << QString();
    QTest::newRow("vazio") << QString() << QString() << QString();
}

void TstKnownHosts::chaveDeTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, tipo);
    QFETCH(QString, impressao);

    // A null key has an empty type and an empty fingerprint. texto() keeps only the type and the
    // base64, so the "c1" comment is dropped.
    const ChaveServidor chave = ChaveServidor::deTexto(texto);
    QCOMPARE(chave.isNull(), tipo.isEmpty());
    QCOMPARE(chave.tipo(), tipo);
    QCOMPARE(chave.impressaoDigital(), impressao);
    if (!chave.isNull())
        QCOMPARE(chave.texto(), texto.section(u' ', 0, 1));
}

void TstKnownHosts::caminhoPara_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");

    // An empty or blank value puts the file beside the configuration with a .known_hosts suffix. A
    // relative path is resolved from the configuration's folder, so "ssh/hosts" with
    // /cfg/qrxEdi.qrx gives /cfg/ssh/hosts, and an absolute path is used as it is.
    QTest::newRow("vazio: ao lado") << QString() << QStringLiteral("/cfg/qrxEdi.known_hosts");
    QTest::newRow("só espaços") << QStringLiteral("  ") << QStringLiteral("/cfg/qrxEdi.known_hosts");
    QTest::newRow("relativo") << QStringLiteral("ssh/hosts") << QStringLiteral("/cfg/ssh/hosts");
    QTest::newRow("absoluto") << QStringLiteral("/etc/qrx/hosts") << QStringLiteral("/etc/qrx/hosts");
}

void TstKnownHosts::caminhoPara()
{
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(KnownHosts::caminhoPara(QStringLiteral("/cfg/qrxEdi.qrx"), valor), esperado);
}

void TstKnownHosts::chavesDoHost_data()
{
    QTest::addColumn<QString>("ficheiro");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<int>("porta");
    QTest::addColumn<int>("chaves");

    // The key without its comment, which is the form stored in known-hosts lines.
    const QString k = Ed25519.section(u' ', 0, 1);
    // A port other than 22 matches only the "[host]:port" form; port 22 matches a bare name,
    // ignoring case. Any name in a comma list can match, and a hashed name matches only its own
    // host and port. Comment lines, @revoked lines and blank lines give no keys, and two lines for
    // one host give both keys.
    QTest::newRow("porta não padrão") << u"[10.0.0.1]:2222 " + k << QStringLiteral("10.0.0.1") << 2222 << 1;
    QTest::newRow("outra porta") << u"[10.0.0.1]:2222 " + k << QStringLiteral("10.0.0.1") << 22 << 0;
    QTest::newRow("porta 22 sem parênteses") << u"sftp.exemplo.pt " + k << QStringLiteral("SFTP.exemplo.pt") << 22 << 1;
    QTest::newRow("lista de nomes") << u"a.pt,[10.0.0.1]:2222,b.pt " + k << QStringLiteral("b.pt") << 22 << 1;
    QTest::newRow("nome cifrado") << Cifrada << QStringLiteral("127.0.0.1") << 2222 << 1;
    QTest::newRow("nome cifrado, outro host") << Cifrada << QStringLiteral("127.0.0.2") << 2222 << 0;
    QTest::newRow("comentários e revogada") << u"# a.pt " + k + u"\n@revoked a.pt " + k + u"\n\n"
                                            << QStringLiteral("a.pt") << 22 << 0;
    QTest::newRow("duas chaves") << u"a.pt " + k + u"\na.pt " + Ecdsa << QStringLiteral("a.pt") << 22 << 2;
}

void TstKnownHosts::chavesDoHost()
{
    QFETCH(QString, ficheiro);
    QFETCH(QString, servidor);
    QFETCH(int, porta);
    QFETCH(int, chaves);

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("kh"));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(ficheiro.toUtf8());
    f.close();
    QCOMPARE(KnownHosts(caminho).chavesDe(servidor, porta).size(), chaves);
}

void TstKnownHosts::aceitaSubstituiSoAChaveDoHost()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("kh"));
    const QString k = Ed25519.section(u' ', 0, 1);
    const QString e = Ecdsa.section(u' ', 0, 1);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file starts with a comment ending in CR LF, then has a hashed entry for the host, a line
    // naming outro.pt together with the host, and an ecdsa line for the host.
    f.write(QString(u"# mantido\r\n" + Cifrada + u"\noutro.pt,[127.0.0.1]:2222 " + k + u"\n[127.0.0.1]:2222 " + e
                    + u"\n")
                .toUtf8());
    f.close();

    // A new ed25519 key for [127.0.0.1]:2222: its old ed25519 entries go, the rest stays.
    const QString novaChave = QStringLiteral("ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIPbubYtOvFWQwD1O62I7CGWZE7GjOs6OsqSPPxt6hack");
    const ChaveServidor nova = ChaveServidor::deTexto(novaChave);
    QVERIFY(!nova.isNull());
    KnownHosts(caminho).aceita(QStringLiteral("127.0.0.1"), 2222, nova);
    QCOMPARE(QString::fromUtf8(le(caminho)),
             QString(u"# mantido\noutro.pt " + k + u"\n[127.0.0.1]:2222 " + e + u"\n[127.0.0.1]:2222 " + novaChave
                     + u"\n"));
    // The host now has its ecdsa key and the new key, and none of the old ed25519 entries.
    const QList<ChaveServidor> chaves = KnownHosts(caminho).chavesDe(QStringLiteral("127.0.0.1"), 2222);
    QCOMPARE(chaves.size(), 2);
    QVERIFY(chaves.contains(nova));
    // outro.pt keeps its old ed25519 key on port 22.
    QCOMPARE(KnownHosts(caminho).chavesDe(QStringLiteral("outro.pt"), 22).size(), 1);
}

void TstKnownHosts::aceitaFicheiroNovoEFalha()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("novo"));
    // aceita creates a file that does not exist yet and writes port 22 as a bare name, with no
    // brackets.
    KnownHosts(caminho).aceita(QStringLiteral("a.pt"), 22, ChaveServidor::deTexto(Ed25519));
    QCOMPARE(le(caminho), QByteArray("a.pt " + Ed25519.section(u' ', 0, 1).toUtf8() + '\n'));

    // A null key is refused with QrxError, and so is a path whose folders do not exist; those
    // folders are not created.
    QVERIFY_THROWS_EXCEPTION(QrxError, KnownHosts(caminho).aceita(QStringLiteral("a.pt"), 22, ChaveServidor()));
    QVERIFY_THROWS_EXCEPTION(QrxError, KnownHosts(pasta.filePath(QStringLiteral("nao/existe/kh")))
                                           .aceita(QStringLiteral("a.pt"), 22, ChaveServidor::deTexto(Ed25519)));
}

void TstKnownHosts::urlEPorta_data()
{
    QTest::addColumn<QString>("directoria");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("url");

    // An empty folder gives "/~/", the login folder, and a relative folder goes under it. A
    // trailing slash is dropped and backslashes become slashes. Spaces, '#', '?' and the UTF-8
    // bytes of non-ASCII characters are percent-encoded.
    QTest::newRow("pasta de entrada") << QString() << QStringLiteral("a.txt") << QByteArray("sftp://h.pt:2222/~/a.txt");
    QTest::newRow("relativa") << QStringLiteral("entrada") << QStringLiteral("a.txt")
                              << QByteArray("sftp://h.pt:2222/~/entrada/a.txt");
    QTest::newRow("absoluta com barra final") << QStringLiteral("/srv/edi/") << QStringLiteral("a.txt")
                                              << QByteArray("sftp://h.pt:2222/srv/edi/a.txt");
    QTest::newRow("barras de Windows") << QStringLiteral("\\srv\\edi") << QStringLiteral("a.txt")
                                       << QByteArray("sftp://h.pt:2222/srv/edi/a.txt");
    QTest::newRow("espaços e acentos") << QStringLiteral("/in") << QStringLiteral("guia nº 1#ç?.txt")
                                       << QByteArray("sftp://h.pt:2222/in/guia%20n%C2%BA%201%23%C3%A7%3F.txt");
}

void TstKnownHosts::urlEPorta()
{
    QFETCH(QString, directoria);
    QFETCH(QString, nome);
    QFETCH(QByteArray, url);
    QCOMPARE(comunic::urlSFTP(QStringLiteral("h.pt"), 2222, directoria, nome), url);

    // An empty value gives 22 and spaces around the number are ignored. 0, 65536 and any text that
    // is not a number give 0.
    QCOMPARE(PortaSFTP(QString()), 22);
    QCOMPARE(PortaSFTP(QStringLiteral(" 2222 ")), 2222);
    QCOMPARE(PortaSFTP(QStringLiteral("0")), 0);
    QCOMPARE(PortaSFTP(QStringLiteral("65536")), 0);
    QCOMPARE(PortaSFTP(QStringLiteral("22a")), 0);
}

QTEST_GUILESS_MAIN(TstKnownHosts)
#include "tst_knownhosts.moc"
