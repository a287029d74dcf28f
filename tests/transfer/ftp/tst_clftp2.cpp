/*
 * Drives cl_ftp2 against a local ServidorFtp fixture and checks three things: the signals it
 * emits, the bytes that end up on the server, and the commands that went over the wire. Each test
 * writes a settings file through configuracaoFtp into a numbered subfolder of one temporary folder
 * and points cl_ftp2 at it with setFicheiroIni. It attaches an Eventos recorder before the calls
 * it wants to observe. The usual order is Ligacao_Abrir, one or more LIgacao_enviar, then
 * Ligacao_Fechar, and LIgacao_enviar opens a connection itself when none is open. Fixture options
 * make the server refuse, shorten, delete, rewrite line ends, drop the connection or demand TLS,
 * which exercises the client's retry, size check, reconnect and TLS paths.
 */
#include "ConfiguracaoFtpTeste.h"
#include "ServidorFtp.h"
#include "cl_ftp2.h"

#include "Cifra.h"
#include "ConfiguracaoFicheiro.h"
#include "SeccoesTransferencia.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qrx;
using namespace qrx::testes;

namespace {

// The line separator used inside the client's messages, which must also end every connection error
// text.
const QString crlf = QStringLiteral("\r\n");

// Every event of the object in order, as "Kind: text".
struct Eventos {
    // Each text signal in emission order, prefixed with its kind. This lets a test compare the
    // whole sequence at once, for example "Aviso: Ligação terminada".
    QStringList lista;
    // Percentages in emission order. envio requires the last one to be 100 and the list never to
    // decrease.
    QList<int> progresso;
    // Each UploadRate pair. The first value of the last pair must equal the file's size in bytes.
    QList<QPair<int, int>> taxas;

    // Only emissions after construction are recorded. repeticao and verificacaoFalha build this
    // recorder after Ligacao_Abrir, so the opening notice is absent from their lists.
    explicit Eventos(cl_ftp2 &ftp)
    {
        QObject::connect(&ftp, &cl_ftp2::Aviso, [this](const QString &m) { lista << u"Aviso: " + m; });
        QObject::connect(&ftp, &cl_ftp2::Erro, [this](const QString &m) { lista << u"Erro: " + m; });
        QObject::connect(&ftp, &cl_ftp2::UploadStart,
                         [this](const QString &m) { lista << u"UploadStart: " + m; });
        QObject::connect(&ftp, &cl_ftp2::UploadEnd,
                         [this](const QString &m) { lista << u"UploadEnd: " + m; });
        QObject::connect(&ftp, &cl_ftp2::Progresso, [this](qint32 p) { progresso << p; });
        QObject::connect(&ftp, &cl_ftp2::UploadRate,
                         [this](qint32 t, qint32 v) { taxas << qMakePair(t, v); });
    }

    // Strips the kind and the ": " after it. With tipo "Erro", "Erro: x" gives "x" through mid(4 +
    // 2). Entries of other kinds are skipped.
    QStringList de(const QString &tipo) const
    {
        QStringList resultado;
        for (const QString &e : lista)
            if (e.startsWith(tipo + u": "))
                resultado << e.mid(tipo.size() + 2);
        return resultado;
    }
};

// The notice emitted during the size check after an upload. A successful send ends with it twice.
QString verificar(const QString &nome)
{
    return u"Aviso: Verificar se o ficheiro " + nome + u" existe no servidor";
}

// The last "TYPE" command before the first command with the given verb.
QString tipoAntes(const QStringList &comandos, const QString &verbo)
{
    // Stays empty if no TYPE command came before the verb. For ["TYPE A", "STOR x", "TYPE I",
    // "SIZE x"], asking for "SIZE" gives "TYPE I" and asking for "STOR" gives "TYPE A".
    QString tipo;
    for (const QString &c : comandos) {
        if (c.startsWith(verbo + u' '))
            return tipo;
        if (c.startsWith(u"TYPE "))
            tipo = c;
    }
    // No real command can look like this, so a verb that was never sent fails the comparison with
    // a readable value.
    return QStringLiteral("<no ") + verbo + u'>';
}

bool contemVerbo(const QStringList &comandos, std::initializer_list<const char *> verbos)
{
    // section takes the text before the first space, so a verb matches only the whole command
    // word. "PORT 127,0,0,1,4,1" matches PORT, but "EPRT |1|..." does not.
    for (const QString &c : comandos)
        for (const char *v : verbos)
            if (c.section(u' ', 0, 0) == QLatin1String(v))
                return true;
    return false;
}

} // namespace

class TstClFtp2 : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run. Every settings file and local fixture goes into a subfolder of
    // it.
    QTemporaryDir m_pasta;
    // Shared by configuracao and ficheiroLocal, so no subfolder name is ever reused within the
    // run.
    int m_contador = 0;

    // A settings file for this server; the password is stored enciphered.
    QString configuracao(const ServidorFtp &servidor, const DadosFTP &alteracoes = DadosFTP())
    {
        // Each call gets a new numbered folder, so settings files never collide. configuracaoFtp
        // fills any field left empty with the server's address, port, user or password.
        return configuracaoFtp(servidor, m_pasta.filePath(QString::number(++m_contador)),
                               alteracoes);
    }

    QString ficheiroLocal(const QString &nome, const QByteArray &conteudo)
    {
        // Each fixture gets its own folder, such as local7, so two tests can use the same file
        // name without overwriting each other.
        const QString pasta = m_pasta.filePath(u"local" + QString::number(++m_contador));
        QDir().mkpath(pasta);
        const QString caminho = QDir(pasta).filePath(nome);
        QFile ficheiro(caminho);
        if (!ficheiro.open(QIODevice::WriteOnly) || ficheiro.write(conteudo) != conteudo.size())
            qFatal("cannot write fixture");
        return caminho;
    }

    static QByteArray conteudoGrande(qsizetype tamanho)
    {
        // The buffer starts uninitialised because the loop sets every byte. The pattern (i*31) %
        // 251 repeats every 251 bytes: i=0 gives 0, i=1 gives 31, i=9 gives 28.
        QByteArray dados(tamanho, Qt::Uninitialized);
        for (qsizetype i = 0; i < tamanho; ++i)
            dados[i] = char((i * 31) % 251);
        return dados;
    }

private Q_SLOTS:
    // Every test writes into m_pasta, so nothing can run if it was not created.
    void initTestCase() { QVERIFY(m_pasta.isValid()); }

    void lerConfiguracao_data()
    {
        QTest::addColumn<QString>("tipoLigacao");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("seguranca");
        QTest::addColumn<bool>("passiva");
        QTest::addColumn<int>("modoLido");
        QTest::addColumn<bool>("segura");
        // Only the exact text "1" reads as passive, as the second mode or as TLS. Anything else
        // reads as false and mode 0, including "0", empty, "Passivo", " 1x", "01" and "11".
        QTest::newRow("1 is passive, second mode, TLS") << "1" << "1" << "1" << true << 1 << true;
        QTest::newRow("0 is active") << "0" << "0" << "0" << false << 0 << false;
        QTest::newRow("empty") << "" << "" << "" << false << 0 << false;
        QTest::newRow("other text") << "Passivo" << "2" << "sim" << false << 0 << false;
        QTest::newRow("blank around 1 is not 1") << " 1x" << "01" << "11" << false << 0 << false;
    }

    // Each key into its property; the password deciphered.
    void lerConfiguracao()
    {
        QFETCH(QString, tipoLigacao);
        QFETCH(QString, modo);
        QFETCH(QString, seguranca);
        // Each row writes its own settings file, so no value carries over from a previous row.
        const QString caminho = m_pasta.filePath(u"ler" + QString::number(++m_contador) + u".qrx");
        DadosFTP dados;
        dados.Servidor = QStringLiteral("ftp.exemplo.pt");
        dados.Directoria = QStringLiteral("entrada/edi");
        dados.TipoLigacao = tipoLigacao;
        dados.ModoTransferencia = modo;
        // The characters ;, # and ç test that the enciphered form survives the settings format.
        dados.Password = QStringLiteral("p@ss;#ç");
        dados.UserName = QStringLiteral("cliente");
        dados.Porta = QStringLiteral("2121");
        dados.Seguranca = seguranca;
        dados.CertificadoCA = QStringLiteral("/etc/ca.pem");
        GravaFTP(dados, caminho);
        // The stored password must be enciphered, so reading back the clear text below proves that
        // LerConfiguracao deciphers it.
        QVERIFY(Cifra::estaCifrado(ConfiguracaoFicheiro(caminho).le(QStringLiteral("FTP"),
                                                                     QStringLiteral("Password"))));

        cl_ftp2 ftp;
        ftp.setFicheiroIni(caminho);
        ftp.LerConfiguracao();
        QCOMPARE(ftp.Servidor(), dados.Servidor);
        QCOMPARE(ftp.DirectoriaInicial(), dados.Directoria);
        QCOMPARE(ftp.Utilizador(), dados.UserName);
        QCOMPARE(ftp.Password(), dados.Password);
        QCOMPARE(ftp.Porta(), dados.Porta);
        QCOMPARE(ftp.CertificadoCA(), dados.CertificadoCA);
        QTEST(ftp.LigacaoPassiva(), "passiva");
        QTEST(ftp.ModoTransferencia(), "modoLido");
        QTEST(ftp.LigacaoSegura(), "segura");
    }

    void nomeRemoto_data()
    {
        QTest::addColumn<QString>("ficheiro");
        QTest::addColumn<QString>("nome");
        QTest::newRow("windows path") << "C:\\saida\\ENT2024.txt" << "ENT2024.txt";
        QTest::newRow("posix path") << "/var/saida/SAI2024.txt" << "SAI2024.txt";
        QTest::newRow("both separators") << "C:\\saida/sub\\anexo.pdf" << "anexo.pdf";
        QTest::newRow("no separator") << "DEST.txt" << "DEST.txt";
    }

    void nomeRemoto()
    {
        QFETCH(QString, ficheiro);
        QTEST(cl_ftp2::NomeRemoto(ficheiro), "nome");
    }

    void envio_data()
    {
        QTest::addColumn<QString>("tipoLigacao");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("directoria");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("passiva");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("pastaServidor");
        const QByteArray registos = "ENT;0001;10\r\nENT;0002;20\r\n";
        // TipoLigacao "1" means passive; ModoTransferencia "1" means ASCII, while "0" or empty
        // means binary. The last column is the folder on the server where the file must land,
        // empty meaning the login folder.
        QTest::newRow("passive, binary, login folder")
            << "1" << "0" << "" << registos << true << "TYPE I" << "";
        QTest::newRow("active, binary, login folder")
            << "0" << "" << "" << registos << false << "TYPE I" << "";
        QTest::newRow("passive, ASCII") << "1" << "1" << "" << QByteArray("sem fim de linha")
                                        << true << "TYPE A" << "";
        QTest::newRow("passive, folder") << "1" << "0" << "entrada" << registos << true
                                         << "TYPE I" << "entrada";
        // Leading and trailing slashes in the setting still put the file in entrada/edi, the same
        // place as the relative form.
        QTest::newRow("active, nested folder from the root")
            << "" << "0" << "/entrada/edi/" << registos << false << "TYPE I" << "entrada/edi";
        // At 300 KB the send spans many progress steps, so the ordering and final-value checks
        // below have something to test.
        QTest::newRow("passive, 300 KB in blocks")
            << "1" << "0" << "" << conteudoGrande(300 * 1024) << true << "TYPE I" << "";
    }

    // Success path: the events in the system's order, the bytes on the server, the mode on the
    // wire, the size asked in binary mode.
    void envio()
    {
        QFETCH(QString, tipoLigacao);
        QFETCH(QString, modo);
        QFETCH(QString, directoria);
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, passiva);
        QFETCH(QString, tipo);
        QFETCH(QString, pastaServidor);

        ServidorFtp servidor;
        QVERIFY2(servidor.activo(), qPrintable(servidor.erros()));
        // The folder is created for every row. Only the rows with a directoria setting change into
        // it.
        QVERIFY(servidor.criaPasta(QStringLiteral("entrada/edi")));
        DadosFTP dados;
        dados.TipoLigacao = tipoLigacao;
        dados.ModoTransferencia = modo;
        dados.Directoria = directoria;
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor, dados));
        // The recorder is attached before Ligacao_Abrir so that the opening notice comes first in
        // the list.
        Eventos eventos(ftp);
        const QString local = ficheiroLocal(QStringLiteral("ENT20240101.txt"), conteudo);

        QVERIFY2(ftp.Ligacao_Abrir(), qPrintable(eventos.lista.join(u'|')));
        QVERIFY(ftp.LIgacao_enviar(local));
        QVERIFY(ftp.Ligacao_Fechar());

        const QString nome = QStringLiteral("ENT20240101.txt");
        // The sequence must match exactly. verificar appears twice for one file, and the closing
        // notice comes from Ligacao_Fechar.
        QCOMPARE(eventos.lista,
                 QStringList({QStringLiteral("Aviso: Ligação ao servidor aberta."),
                              u"UploadStart: Inicio de upload " + local,
                              u"UploadEnd: Fim do upload " + local,
                              u"Aviso: Ficheiro " + nome + u" enviado com sucesso!",
                              verificar(nome), verificar(nome),
                              QStringLiteral("Aviso: Ligação terminada")}));
        QCOMPARE(servidor.conteudo(pastaServidor.isEmpty() ? nome : pastaServidor + u'/' + nome),
                 conteudo);

        QVERIFY(!eventos.progresso.isEmpty());
        QCOMPARE(eventos.progresso.last(), 100);
        QVERIFY(std::is_sorted(eventos.progresso.cbegin(), eventos.progresso.cend()));
        QVERIFY(!eventos.taxas.isEmpty());
        // The last rate's first value must equal the total bytes sent: 300 * 1024 = 307200 in the
        // large row.
        QCOMPARE(qsizetype(eventos.taxas.last().first), conteudo.size());

        const QStringList comandos = servidor.comandos();
        // Passive rows must use EPSV or PASV and never EPRT or PORT, and active rows the reverse.
        QCOMPARE(contemVerbo(comandos, {"EPSV", "PASV"}), passiva);
        QCOMPARE(contemVerbo(comandos, {"EPRT", "PORT"}), !passiva);
        QCOMPARE(tipoAntes(comandos, QStringLiteral("STOR")), tipo);
        // SIZE always follows a TYPE I. In the ASCII row, STOR ran under TYPE A, so the client
        // switched to binary before asking for the size.
        QCOMPARE(tipoAntes(comandos, QStringLiteral("SIZE")), QStringLiteral("TYPE I"));
        // A single USER and a single QUIT show there was exactly one login and one logout.
        QCOMPARE(servidor.comandos(QStringLiteral("USER")).size(), 1);
        QCOMPARE(servidor.comandos(QStringLiteral("QUIT")).size(), 1);
    }

    // Several files over the one connection, each checked.
    void variosFicheirosNumaLigacao()
    {
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor));
        Eventos eventos(ftp);
        QVERIFY(ftp.Ligacao_Abrir());
        for (const char *nome : {"a.txt", "b.txt", "c.pdf"}) {
            // Each file's content is its own name plus CR LF, so a mix-up between files would show
            // in the comparison.
            const QString local = ficheiroLocal(QString::fromLatin1(nome), QByteArray(nome) + "\r\n");
            QVERIFY(ftp.LIgacao_enviar(local));
            // The content is checked right after each send, so each file is complete by the time
            // LIgacao_enviar returns.
            QCOMPARE(servidor.conteudo(QString::fromLatin1(nome)), QByteArray(nome) + "\r\n");
        }
        ftp.Ligacao_Fechar();
        QVERIFY(eventos.de(QStringLiteral("Erro")).isEmpty());
        // A single USER across three STOR commands proves that the connection was never reopened.
        QCOMPARE(servidor.comandos(QStringLiteral("USER")).size(), 1);
        QCOMPARE(servidor.comandos(QStringLiteral("STOR")).size(), 3);
    }

    void ligacaoFalha_data()
    {
        QTest::addColumn<QString>("servidorFtp");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("contem");
        // What failed in Portuguese, with the server's or the library's own words after it.
        QTest::newRow("wrong password")
            << ""
            << ""
            << "errada"
            << "O servidor recusou o utilizador ou a palavra-passe (530";
        // A loopback port nobody listens on must fail at the TCP connection, before any FTP reply.
        QTest::newRow("nothing listening") << ""
                                           << "1"
                                           << ""
                                           << "Não foi possível ligar ao servidor (";
        QTest::newRow("port not a number") << "" << "vinte" << "" << "A porta \"vinte\"";
        // A single space is not empty, so configuracaoFtp keeps it. The client must treat the
        // space as having no server configured.
        QTest::newRow("no server configured") << " " << "" << "" << "não está configurado";
    }

    // One Erro with the client's text and CR LF, false, no notice.
    void ligacaoFalha()
    {
        QFETCH(QString, servidorFtp);
        QFETCH(QString, porta);
        QFETCH(QString, password);
        QFETCH(QString, contem);
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        DadosFTP dados;
        dados.Servidor = servidorFtp;
        dados.Porta = porta;
        dados.Password = password;
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor, dados));
        Eventos eventos(ftp);

        QVERIFY(!ftp.Ligacao_Abrir());
        // Exactly one event: no "aberta" notice before the error and no "terminada" notice after
        // it.
        QCOMPARE(eventos.lista.size(), 1);
        const QStringList erros = eventos.de(QStringLiteral("Erro"));
        QCOMPARE(erros.size(), 1);
        QVERIFY(erros.first().endsWith(crlf));
        // The message must carry text besides the final CR LF.
        QVERIFY(erros.first().size() > 2);
        QVERIFY2(erros.first().contains(contem), qPrintable(erros.first()));
    }

    // A password that cannot be deciphered is reported, not raised.
    void passwordIlegivel()
    {
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        const QString caminho = configuracao(servidor);
        // The stored password is replaced with a value the client cannot decipher, after
        // configuracaoFtp has written a valid one.
        ConfiguracaoFicheiro(caminho).grava(QStringLiteral("FTP"), QStringLiteral("Password"),
                                            QStringLiteral("qrx1:AAAA"));
        cl_ftp2 ftp;
        ftp.setFicheiroIni(caminho);
        Eventos eventos(ftp);
        QVERIFY(!ftp.Ligacao_Abrir());
        QCOMPARE(eventos.de(QStringLiteral("Erro")).size(), 1);
        // No USER reached the server, so the client reports the failure before logging in.
        QVERIFY(servidor.comandos(QStringLiteral("USER")).isEmpty());
    }

    // A folder that cannot be entered: its error, the connection closed, false.
    void pastaInexistente()
    {
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        DadosFTP dados;
        dados.Directoria = QStringLiteral("naoexiste");
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor, dados));
        Eventos eventos(ftp);

        QVERIFY(!ftp.Ligacao_Abrir());
        // The CWD reply is 550 and the error text must name the folder. The opening notice is not
        // emitted, but the connection is still closed with QUIT, which emits the closing notice.
        QCOMPARE(eventos.lista.size(), 2);
        QVERIFY(eventos.lista.at(0).startsWith(u"Erro: "));
        QVERIFY2(eventos.lista.at(0).contains(u"naoexiste"), qPrintable(eventos.lista.at(0)));
        QVERIFY(eventos.lista.at(0).contains(u"550"));
        QCOMPARE(eventos.lista.at(1), QStringLiteral("Aviso: Ligação terminada"));
        QVERIFY(servidor.comandos(QStringLiteral("CWD")).contains(QStringLiteral("CWD naoexiste")));
        QCOMPARE(servidor.comandos(QStringLiteral("QUIT")).size(), 1);
    }

    // A failed change keeps the folder the connection was in.
    void mudarDirectoria()
    {
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        QVERIFY(servidor.criaPasta(QStringLiteral("entrada/edi")));
        DadosFTP dados;
        dados.Directoria = QStringLiteral("entrada");
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor, dados));
        Eventos eventos(ftp);
        QVERIFY(ftp.Ligacao_Abrir());
        // The change is relative to the current folder, so from entrada it goes to entrada/edi.
        QVERIFY(ftp.MudarDirectoria(QStringLiteral("edi")));
        QVERIFY(ftp.LIgacao_enviar(ficheiroLocal(QStringLiteral("a.txt"), "a")));
        QVERIFY(servidor.existe(QStringLiteral("entrada/edi/a.txt")));

        // The failed change emits one Erro and returns false. The next file still lands in
        // entrada/edi, so the connection stays where it was.
        QVERIFY(!ftp.MudarDirectoria(QStringLiteral("outra")));
        QCOMPARE(eventos.de(QStringLiteral("Erro")).size(), 1);
        QVERIFY(ftp.LIgacao_enviar(ficheiroLocal(QStringLiteral("b.txt"), "b")));
        QVERIFY(servidor.existe(QStringLiteral("entrada/edi/b.txt")));
        QVERIFY(ftp.MudarDirectoria(QStringLiteral("..")));
        QVERIFY(ftp.LIgacao_enviar(ficheiroLocal(QStringLiteral("c.txt"), "c")));
        QVERIFY(servidor.existe(QStringLiteral("entrada/c.txt")));
    }

    void repeticao_data()
    {
        QTest::addColumn<int>("falhas");
        QTest::addColumn<bool>("resultado");
        // falhasStor is how many STOR commands the fixture rejects. The 451 check below shows the
        // reply code the client receives.
        QTest::newRow("first put fails, second works") << 1 << true;
        QTest::newRow("both puts fail") << 2 << false;
    }

    // Exactly two attempts; a retried file gets no success notice.
    void repeticao()
    {
        QFETCH(int, falhas);
        QFETCH(bool, resultado);
        ServidorFtp::Opcoes opcoes;
        opcoes.falhasStor = falhas;
        ServidorFtp servidor(opcoes);
        QVERIFY(servidor.activo());
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor));
        const QString local = ficheiroLocal(QStringLiteral("SAI.txt"), "SAI;1\r\n");
        QVERIFY(ftp.Ligacao_Abrir());
        Eventos eventos(ftp);

        QCOMPARE(ftp.LIgacao_enviar(local), resultado);
        // Both rows send STOR exactly twice, so the client retries at most once.
        QCOMPARE(servidor.comandos(QStringLiteral("STOR")).size(), 2);
        const QStringList avisos = eventos.de(QStringLiteral("Aviso"));
        QVERIFY(!avisos.isEmpty());
        // The first notice is the retry notice. The server's reply sits between its first and last
        // lines, separated by CR LF.
        const QString repeticao = avisos.first();
        QVERIFY2(repeticao.startsWith(u"Erro ao enviar o ficheiro SAI.txt." + crlf),
                 qPrintable(repeticao));
        QVERIFY(repeticao.endsWith(crlf + u"Voltar a tentar reenviar o ficheiro SAI.txt"));
        QVERIFY2(repeticao.contains(u"451"), qPrintable(repeticao));
        QVERIFY(!eventos.lista.contains(QStringLiteral("Aviso: Ficheiro SAI.txt enviado com sucesso!")));
        if (resultado) {
            // After a successful retry the send ends with the two size-check notices. There is no
            // success notice.
            QCOMPARE(eventos.lista.mid(eventos.lista.size() - 2),
                     QStringList({verificar(QStringLiteral("SAI.txt")),
                                  verificar(QStringLiteral("SAI.txt"))}));
            QCOMPARE(servidor.conteudo(QStringLiteral("SAI.txt")), QByteArray("SAI;1\r\n"));
        } else {
            const QStringList erros = eventos.de(QStringLiteral("Erro"));
            QCOMPARE(erros.size(), 1);
            QVERIFY(erros.first().startsWith(u"Erro ao enviar o ficheiro SAI.txt." + crlf));
            QVERIFY(erros.first().size() > QStringLiteral("Erro ao enviar o ficheiro SAI.txt.\r\n").size());
            QCOMPARE(eventos.lista.last(), u"Erro: " + erros.first());
            // With no SIZE command, no size check was attempted after the two rejected puts.
            QVERIFY(servidor.comandos(QStringLiteral("SIZE")).isEmpty());
        }
    }

    void verificacaoFalha_data()
    {
        QTest::addColumn<bool>("encurta");
        QTest::addColumn<bool>("apaga");
        QTest::addColumn<QString>("erro");
        // encurta makes the server keep one byte less, so the 12-byte file is stored with 11.
        // apaga makes it keep nothing.
        QTest::newRow("server keeps fewer bytes")
            << true << false
            << "O ficheiro recebido não têm o mesmo tamanho do ficheiro enviado.\r\n"
               "Ficheiro recebido =11\r\nFicheiro enviado =12";
        QTest::newRow("server does not keep the file")
            << false << true
            << "Erro no envio do ficheiro!.\r\nO ficheiro DEST.txt não existe no servidor.";
    }

    // The size check after a put the server accepted.
    void verificacaoFalha()
    {
        QFETCH(bool, encurta);
        QFETCH(bool, apaga);
        QFETCH(QString, erro);
        ServidorFtp::Opcoes opcoes;
        opcoes.encurta = encurta;
        opcoes.apaga = apaga;
        ServidorFtp servidor(opcoes);
        QVERIFY(servidor.activo());
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor));
        const QString local = ficheiroLocal(QStringLiteral("DEST.txt"), "0123456789\r\n");
        QVERIFY(ftp.Ligacao_Abrir());
        Eventos eventos(ftp);

        QVERIFY(!ftp.LIgacao_enviar(local));
        // The first two events are UploadStart and UploadEnd. After them come the success notice,
        // a single size-check notice and the error.
        QCOMPARE(eventos.lista.mid(2),
                 QStringList({QStringLiteral("Aviso: Ficheiro DEST.txt enviado com sucesso!"),
                              verificar(QStringLiteral("DEST.txt")), u"Erro: " + erro}));
        // A failed check leaves the local file in place.
        QVERIFY(QFile::exists(local));
    }

    void modoTexto_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("servidorCrlf");
        QTest::addColumn<bool>("encurta");
        QTest::addColumn<QByteArray>("guardado");
        QTest::addColumn<QString>("erro");
        const QByteArray registos = "ENT;0001;10\r\nENT;0002;20\r\n";
        const QByteArray linhasLF = "ENT;0001;10\nENT;0002;20\n";
        // In the first row, the 26 bytes of two CR LF records are stored as 24 bytes with LF line
        // ends, and the send still succeeds.
        QTest::newRow("CR LF records, server with LF lines")
            << registos << false << false << linhasLF << QString();
        QTest::newRow("CR LF records, server with CR LF lines")
            << registos << true << false << registos << QString();
        // The CR is byte 65536 and its LF byte 65537, so a CR LF pair falls on both sides of a 64
        // KiB boundary.
        QTest::newRow("CR LF split across the read blocks")
            << QByteArray(65535, 'x') + "\r\n" + QByteArray(70000, 'y') + "\r\n" << true << false
            << QByteArray(65535, 'x') + "\r\n" + QByteArray(70000, 'y') + "\r\n" << QString();
        QTest::newRow("LF records and a lone CR, server with LF lines")
            << QByteArray("a\nb\rc\n") << false << false << QByteArray("a\nb\rc\n") << QString();
        // A server with LF line ends would keep 24 of the 26 bytes, and that passes. One more byte
        // lost leaves 23, which is reported against the local 26.
        QTest::newRow("a byte lost is still a mismatch")
            << registos << false << true << linhasLF.chopped(1)
            << "Erro: O ficheiro recebido não têm o mesmo tamanho do ficheiro enviado.\r\n"
               "Ficheiro recebido =23\r\nFicheiro enviado =26";
    }

    // ASCII mode: each CR LF line end crosses the wire once as CR LF and the server keeps its
    // own line ends; a file kept with LF lines has arrived whole.
    void modoTexto()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, servidorCrlf);
        QFETCH(bool, encurta);
        QFETCH(QByteArray, guardado);
        QFETCH(QString, erro);
        ServidorFtp::Opcoes opcoes;
        opcoes.textoCrlf = servidorCrlf;
        opcoes.encurta = encurta;
        ServidorFtp servidor(opcoes);
        QVERIFY(servidor.activo());
        DadosFTP dados;
        dados.TipoLigacao = QStringLiteral("1");
        dados.ModoTransferencia = QStringLiteral("1");
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor, dados));
        const QString local = ficheiroLocal(QStringLiteral("SAI.txt"), conteudo);
        QVERIFY(ftp.Ligacao_Abrir());
        Eventos eventos(ftp);

        // An empty erro column means the send is expected to succeed.
        QCOMPARE(ftp.LIgacao_enviar(local), erro.isEmpty());
        QCOMPARE(tipoAntes(servidor.comandos(), QStringLiteral("STOR")), QStringLiteral("TYPE A"));
        QCOMPARE(servidor.conteudo(QStringLiteral("SAI.txt")), guardado);
        QCOMPARE(eventos.lista.last(), erro.isEmpty() ? verificar(QStringLiteral("SAI.txt")) : erro);
        QCOMPARE(eventos.de(QStringLiteral("Erro")).size(), erro.isEmpty() ? 0 : 1);
        // Progress still reaches 100 when the size check fails afterwards.
        QCOMPARE(eventos.progresso.last(), 100);
    }

    void semLigacao_data()
    {
        QTest::addColumn<bool>("passwordCerta");
        QTest::newRow("connects by itself") << true;
        QTest::newRow("cannot connect") << false;
    }

    // A send without an open connection connects first, or says it cannot.
    void semLigacao()
    {
        QFETCH(bool, passwordCerta);
        ServidorFtp servidor;
        QVERIFY(servidor.activo());
        DadosFTP dados;
        if (!passwordCerta)
            dados.Password = QStringLiteral("errada");
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor, dados));
        Eventos eventos(ftp);
        const QString local = ficheiroLocal(QStringLiteral("a.txt"), "abc");

        QCOMPARE(ftp.LIgacao_enviar(local), passwordCerta);
        // The first event is always the notice that there is no connection and that the client
        // will try to connect.
        QCOMPARE(eventos.lista.first(),
                 u"Aviso: Não existe ligação." + crlf + u" Tentar voltar a estabelecer a ligação");
        if (passwordCerta) {
            QCOMPARE(eventos.lista.at(1), QStringLiteral("Aviso: Ligação ao servidor aberta."));
            QCOMPARE(servidor.conteudo(QStringLiteral("a.txt")), QByteArray("abc"));
        } else {
            // A failed connection gives exactly three events: that notice, the connection error,
            // and a final Erro saying there is no connection to send the file. No STOR is sent.
            QCOMPARE(eventos.lista.size(), 3);
            QVERIFY(eventos.lista.at(1).startsWith(u"Erro: "));
            QCOMPARE(eventos.lista.at(2),
                     QStringLiteral("Erro: Não existe ligação para enviar o ficheiro!"));
            QVERIFY(servidor.comandos(QStringLiteral("STOR")).isEmpty());
        }
    }

    // The server drops the connection between two files: the second send notices it,
    // connects again, re-enters the folder and sends.
    void religacaoEntreFicheiros()
    {
        ServidorFtp::Opcoes opcoes;
        // With derruba the fixture drops the connection after a file has been sent.
        opcoes.derruba = true;
        ServidorFtp servidor(opcoes);
        QVERIFY(servidor.activo());
        QVERIFY(servidor.criaPasta(QStringLiteral("entrada")));
        DadosFTP dados;
        dados.Directoria = QStringLiteral("entrada");
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor, dados));
        Eventos eventos(ftp);
        QVERIFY(ftp.Ligacao_Abrir());
        QVERIFY(ftp.LIgacao_enviar(ficheiroLocal(QStringLiteral("1.txt"), "um")));
        // Cleared so that only the second send's events are compared.
        eventos.lista.clear();

        // Two hundred milliseconds of event processing let the drop reach the client before the
        // next send.
        QTest::qWait(200);
        QVERIFY2(ftp.LIgacao_enviar(ficheiroLocal(QStringLiteral("2.txt"), "dois")),
                 qPrintable(eventos.lista.join(u'|')));
        QCOMPARE(eventos.lista.mid(0, 2),
                 QStringList({u"Aviso: Não existe ligação." + crlf
                                  + u" Tentar voltar a estabelecer a ligação",
                              QStringLiteral("Aviso: Ligação ao servidor aberta.")}));
        QVERIFY(eventos.de(QStringLiteral("Erro")).isEmpty());
        // The file lands in entrada, so the new connection changed into the configured folder
        // again.
        QCOMPARE(servidor.conteudo(QStringLiteral("entrada/2.txt")), QByteArray("dois"));
        // Two USER commands: the first login plus exactly one reconnect.
        QCOMPARE(servidor.comandos(QStringLiteral("USER")).size(), 2);
    }

    void tls_data()
    {
        QTest::addColumn<QString>("seguranca");
        QTest::addColumn<bool>("comCA");
        QTest::addColumn<bool>("resultado");
        // The certificate is self-made, so it is trusted only when the CA file names that same
        // certificate.
        QTest::newRow("explicit TLS, certificate trusted through the CA file")
            << "1" << true << true;
        QTest::newRow("explicit TLS, certificate not trusted") << "1" << false << false;
        QTest::newRow("plain FTP to a server that requires TLS") << "0" << true << false;
    }

    void tls()
    {
        QFETCH(QString, seguranca);
        QFETCH(bool, comCA);
        QFETCH(bool, resultado);
        const QString certificado = m_pasta.filePath(QStringLiteral("certificado.pem"));
        const QString chave = m_pasta.filePath(QStringLiteral("chave.pem"));
        // Only the first row creates the certificate and key. Later rows reuse the same files in
        // m_pasta.
        if (!QFile::exists(certificado))
            QVERIFY(criaCertificado(certificado, chave));
        ServidorFtp::Opcoes opcoes;
        opcoes.certificado = certificado;
        opcoes.chave = chave;
        ServidorFtp servidor(opcoes);
        QVERIFY2(servidor.activo(), qPrintable(servidor.erros()));
        DadosFTP dados;
        dados.TipoLigacao = QStringLiteral("1");
        dados.Seguranca = seguranca;
        if (comCA)
            dados.CertificadoCA = certificado;
        cl_ftp2 ftp;
        ftp.setFicheiroIni(configuracao(servidor, dados));
        Eventos eventos(ftp);

        QCOMPARE(ftp.Ligacao_Abrir(), resultado);
        if (!resultado) {
            // A TLS failure gives a single Erro and no upload.
            QCOMPARE(eventos.lista.size(), 1);
            QVERIFY(eventos.lista.first().startsWith(u"Erro: "));
            QVERIFY(servidor.comandos(QStringLiteral("STOR")).isEmpty());
            return;
        }
        // A 64 KiB body goes through the encrypted data channel and must arrive unchanged.
        const QByteArray conteudo = conteudoGrande(64 * 1024);
        QVERIFY2(ftp.LIgacao_enviar(ficheiroLocal(QStringLiteral("seguro.bin"), conteudo)),
                 qPrintable(eventos.lista.join(u'|') + servidor.comandos().join(u'|')));
        ftp.Ligacao_Fechar();
        QCOMPARE(servidor.conteudo(QStringLiteral("seguro.bin")), conteudo);
        const QStringList comandos = servidor.comandos();
        // AUTH TLS must be the first command, which is explicit TLS, and PROT P asks for the data
        // channel to be protected as well.
        QCOMPARE(comandos.first(), QStringLiteral("AUTH TLS"));
        QVERIFY(comandos.contains(QStringLiteral("PROT P")));
    }
};

QTEST_GUILESS_MAIN(TstClFtp2)
#include "tst_clftp2.moc"
