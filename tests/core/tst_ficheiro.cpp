/*
 * Tests the Windows-1252 codec helpers, the UTF-8 check, and the partner-file writer
 * FicheiroParceiro with its batch LoteFicheiros. A writer's abre creates a temporary file beside
 * the target, escreveLinha adds Windows-1252 lines ending in CRLF, and only confirma changes the
 * target; descarta or destruction leaves the old file. A writer built on a LoteFicheiros hands its
 * file to the batch on confirma, and only the batch's confirma puts its files in place, either all
 * or none. Full disks, open-file limits and kill -9 are exercised through the helper program
 * AJUDANTE_FICHEIROS in a separate process, and restos checks afterwards that no temporary file is
 * left.
 */
#include "ConteudoFicheiros.h"
#include "FicheiroParceiro.h"
#include "LoteFicheiros.h"
#include "Windows1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

using qrx::FicheiroParceiro;
using qrx::LoteFicheiros;
using qrx::testes::conteudoTeste;
using Modo = qrx::FicheiroParceiro::Modo;

namespace {

// A file that cannot be opened reads as "<missing>", so an absent file never compares equal to an
// empty one; loteTodosOuNenhum uses this marker as the expected state of a file that does not
// exist yet.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// A failed QVERIFY or QCOMPARE in a void helper returns only from the helper; the failure is still
// recorded, but the calling test goes on.
void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Names in the folder: a discarded or failed run must leave no temporary file behind.
QStringList entradas(const QTemporaryDir &pasta)
{
    // Hidden entries are included because the batch's temporary files are hidden, and a leftover
    // one must show up here.
    return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The writer's temporary files (and kept-aside previous files) in a folder.
QStringList restos(const QString &pasta)
{
    // System lists special files such as pipes as well, and eNomeTemporario keeps only the names
    // the writer uses for its temporaries.
    QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    nomes.removeIf([](const QString &n) { return !LoteFicheiros::eNomeTemporario(n); });
    return nomes;
}

QString entreAspas(const QString &caminho)
{
    // Quoted with native separators, the form in which paths appear in the writer's error
    // messages.
    return u'"' + QDir::toNativeSeparators(caminho) + u'"';
}

struct Execucao {
    // Stays -1 when the helper does not finish normally.
    int codigo = -1;
    QString saida;
};

// The writer in a process of its own (see ajudante_ficheiros.cpp).
Execucao correAjudante(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral(AJUDANTE_FICHEIROS), argumentos);
    // A helper that crashes, is killed or runs past two minutes gives the default Execucao, with
    // code -1 and no output, so a test that expects 0 or 1 fails.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// Starts the helper with --espera and waits until every file of its batch is written.
bool arrancaAEsperar(QProcess &p, const QStringList &argumentos)
{
    // With --espera the helper prints "escrito" once its files are written and then holds its
    // batch until a line comes on its standard input, as mortoAMeioDoLote shows.
    p.start(QStringLiteral(AJUDANTE_FICHEIROS), QStringList{QStringLiteral("--espera")} + argumentos);
    QByteArray lido;
    // Output can arrive in pieces, so it is collected until the marker appears; a minute with
    // nothing to read, or the process ending first, gives false.
    while (!lido.contains("escrito\n")) {
        if (!p.waitForReadyRead(60000))
            return false;
        lido += p.readAllStandardOutput();
    }
    return true;
}

} // namespace

class TesteFicheiro : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Characters outside the code page become '?' and are counted. Text is composed first, so a
    // letter followed by a combining accent fits as one precomposed character, while an accent
    // with no letter before it does not. A character outside the BMP, although two UTF-16 units,
    // counts as a single substitution. Five C1 code points pass through as the byte of the same
    // value, whereas other C1 code points such as U+0080 do not fit. An unpaired surrogate is
    // replaced as well.
    void codifica_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("substituidos");
        QTest::newRow("acentos") << QStringLiteral("Açúcar") << QByteArray("A\xE7\xFA" "car") << 0;
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80") << 0;
        QTest::newRow("aspas curvas") << QStringLiteral("“a” – b…") << QByteArray("\x93" "a\x94 \x96 b\x85") << 0;
        QTest::newRow("oe e s caron") << QStringLiteral("ŒœŠšŽžŸƒ") << QByteArray("\x8C\x9C\x8A\x9A\x8E\x9E\x9F\x83") << 0;
        QTest::newRow("l com traco nao cabe") << QStringLiteral("łódź") << QByteArray("?\xF3" "d?") << 2;
        QTest::newRow("composto primeiro") << QStringLiteral("Jose\u0301") << QByteArray("Jos\xE9") << 0;
        QTest::newRow("composto depois de um caracter da tabela")
            << QStringLiteral("Œe\u0301 ç") << QByteArray("\x8C\xE9 \xE7") << 0;
        QTest::newRow("marca sozinha no inicio")
            << QStringLiteral("\u0301a") << QByteArray("?a") << 1;
        QTest::newRow("fora do BMP um so") << QStringLiteral("a\U0001F600b") << QByteArray("a?b") << 1;
        QTest::newRow("indefinido volta") << QStringLiteral("\u0081\u008D\u008F\u0090\u009D")
                                          << QByteArray("\x81\x8D\x8F\x90\x9D") << 0;
        QTest::newRow("outro C1 nao cabe") << QStringLiteral("\u0080") << QByteArray("?") << 1;
        QTest::newRow("latin-1 alto") << QStringLiteral("\u00A0ÿ") << QByteArray("\xA0\xFF") << 0;
        QTest::newRow("substituto isolado") << QString(QChar(0xD800)) << QByteArray("?") << 1;
        QTest::newRow("vazio") << QString() << QByteArray() << 0;
    }
    void codifica()
    {
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QFETCH(int, substituidos);
        // Preset to -1 so that a call which never sets the count fails the comparison.
        qsizetype trocas = -1;
        QCOMPARE(qrx::codificaWindows1252(texto, &trocas), bytes);
        QCOMPARE(trocas, qsizetype(substituidos));
        // Appended to what a buffer already holds (the writer's lines).
        QByteArray destino("antes ");
        // acrescentaWindows1252 appends after the existing bytes and returns the substitution
        // count instead of the encoded bytes.
        QCOMPARE(qrx::acrescentaWindows1252(texto, destino), qsizetype(substituidos));
        QCOMPARE(destino, "antes " + bytes);
    }

    // Each of the 256 bytes decodes to exactly one character, and encoding those characters again
    // gives the same bytes back, so decoding and encoding are inverses over the whole byte range,
    // the five pass-through bytes included.
    void todosOsBytesVoltam()
    {
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos += char(b);
        const QString texto = qrx::descodificaWindows1252(todos);
        QCOMPARE(texto.size(), qsizetype(256));
        QCOMPARE(texto.at(0x80), QChar(0x20AC));
        QCOMPARE(texto.at(0x81), QChar(0x0081));
        QCOMPARE(texto.at(0x9F), QChar(0x0178));
        QCOMPARE(texto.at(0xE7), QChar(u'ç'));
        qsizetype trocas = -1;
        // NFC leaves every one of these characters alone, so the bytes come back unchanged.
        QCOMPARE(qrx::codificaWindows1252(texto, &trocas), todos);
        QCOMPARE(trocas, qsizetype(0));
    }

    // Only 0x80 to 0x9F are compared with Qt's own decoder. The five bytes skipped are the ones
    // the table passes through as C1 code points, and the test is skipped where no decoder by that
    // name is available.
    void tabelaConfereComOSistema()
    {
        QStringDecoder sistema("windows-1252");
        if (!sistema.isValid())
            QSKIP("no windows-1252 decoder in this Qt build");
        for (int b = 0x80; b <= 0x9F; ++b) {
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                continue;
            const QByteArray byte(1, char(b));
            QCOMPARE(qrx::descodificaWindows1252(byte), QString(sistema.decode(byte)));
        }
    }

    // Overlong forms, encoded surrogates, code points above U+10FFFF, a sequence cut short and a
    // stray continuation byte are all rejected; a lone high byte from Windows-1252 text is
    // rejected too, and the empty input counts as valid.
    void utf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valido");
        QTest::newRow("vazio") << QByteArray() << true;
        QTest::newRow("ascii") << QByteArray("abc") << true;
        QTest::newRow("c cedilha") << QByteArray("\xC3\xA7") << true;
        QTest::newRow("euro") << QByteArray("\xE2\x82\xAC") << true;
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("windows-1252") << QByteArray("A\xE7" "a") << false;
        QTest::newRow("sobrelongo") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("sobrelongo 3 bytes") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("substituto") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("acima de 10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("truncado") << QByteArray("\xE2\x82") << false;
        QTest::newRow("continuacao solta") << QByteArray("\x80") << false;
    }
    void utf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valido);
        QCOMPARE(qrx::eUtf8Valido(bytes), valido);
    }

    // The old content must be left alone until confirma. Each line, the empty one included, ends
    // in CRLF, and the character that does not fit is counted once. After confirma no temporary
    // file remains beside the target.
    void substituiGravaWindows1252ComCrLf()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString caminho = pasta.filePath(QStringLiteral("saida.txt"));
        grava(caminho, "conteudo antigo\r\n");
        FicheiroParceiro f(caminho);
        QVERIFY2(f.abre(), qPrintable(f.errorString()));
        QVERIFY(f.escreveLinha(QStringLiteral("Açúcar")));
        QVERIFY(f.escreveLinha(QStringLiteral("€ ł")));
        QVERIFY(f.escreveLinha(QString()));
        QCOMPARE(le(caminho), QByteArray("conteudo antigo\r\n")); // nothing in place before confirma
        QVERIFY2(f.confirma(), qPrintable(f.errorString()));
        QCOMPARE(le(caminho), QByteArray("A\xE7\xFA" "car\r\n\x80 ?\r\n\r\n"));
        QCOMPARE(f.linhasEscritas(), qint64(3));
        QCOMPARE(f.caracteresSubstituidos(), qsizetype(1));
        QVERIFY(f.errorString().isEmpty());
        QCOMPARE(entradas(pasta), QStringList{QStringLiteral("saida.txt")});
    }

    // Acrescentar keeps the existing content ahead of the new lines, and when the target does not
    // exist it simply creates it with the new lines.
    void acrescentaAoExistente_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("existente") << true << QByteArray("linha1\r\nlinha2\r\n");
        QTest::newRow("novo") << false << QByteArray("linha2\r\n");
    }
    void acrescentaAoExistente()
    {
        QFETCH(bool, existe);
        QFETCH(QByteArray, esperado);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("lote.txt"));
        if (existe)
            grava(caminho, "linha1\r\n");
        FicheiroParceiro f(caminho, Modo::Acrescentar);
        QVERIFY2(f.abre(), qPrintable(f.errorString()));
        QVERIFY(f.escreveLinha(QStringLiteral("linha2")));
        QVERIFY(f.confirma());
        QCOMPARE(le(caminho), esperado);
    }

    void semConfirmarFicaOAntigo_data()
    {
        QTest::addColumn<Modo>("modo");
        QTest::addColumn<bool>("explicito");
        QTest::newRow("substituir, destrutor") << Modo::Substituir << false;
        QTest::newRow("substituir, descarta") << Modo::Substituir << true;
        QTest::newRow("acrescentar, destrutor") << Modo::Acrescentar << false;
        QTest::newRow("acrescentar, descarta") << Modo::Acrescentar << true;
    }
    // The writer is held in a unique_ptr so that it is destroyed at the end of the inner block,
    // before the checks. Whether it is ended by descarta or by the destructor, in either mode, the
    // target keeps its old bytes and no temporary file is left.
    void semConfirmarFicaOAntigo()
    {
        QFETCH(Modo, modo);
        QFETCH(bool, explicito);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("saida.txt"));
        grava(caminho, "antigo\r\n");
        {
            auto f = std::make_unique<FicheiroParceiro>(caminho, modo);
            QVERIFY(f->abre());
            QVERIFY(f->escreveLinha(QStringLiteral("metade de um lote")));
            if (explicito) {
                f->descarta();
                QVERIFY(!f->estaAberto());
            }
        } // a run that fails midway never reaches confirma
        QCOMPARE(le(caminho), QByteArray("antigo\r\n"));
        QCOMPARE(entradas(pasta), QStringList{QStringLiteral("saida.txt")});
    }

    // A new file whose writer is destroyed without confirma never appears, and its temporary file
    // is removed.
    void ficheiroNovoSemConfirmarNaoAparece()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("novo.txt"));
        {
            FicheiroParceiro f(caminho);
            QVERIFY(f.abre());
            QVERIFY(f.escreveLinha(QStringLiteral("x")));
        }
        QVERIFY(!QFile::exists(caminho));
        QVERIFY(entradas(pasta).isEmpty());
    }

    // A folder created at the target name after abre makes confirma fail with a message that
    // starts with the quoted path. The folder stays, the temporary file is removed, and a second
    // confirma also returns false.
    void falhaAoPorNoLugar()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("alvo.txt"));
        FicheiroParceiro f(caminho);
        QVERIFY(f.abre());
        QVERIFY(f.escreveLinha(QStringLiteral("x")));
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("alvo.txt"))); // the target became a folder
        QVERIFY(!f.confirma());
        QVERIFY2(f.errorString().startsWith(QStringLiteral("Não foi possível gravar o ficheiro \"%1\": ")
                                                .arg(QDir::toNativeSeparators(caminho))),
                 qPrintable(f.errorString()));
        QVERIFY(QFileInfo(caminho).isDir());
        QCOMPARE(entradas(pasta), QStringList{QStringLiteral("alvo.txt")});
        QVERIFY(!f.confirma());
    }

    // abre names the missing parent folder in its message. After a failed abre, escreveLinha and
    // confirma also fail, and nothing is created.
    void pastaInexistente()
    {
        QTemporaryDir pasta;
        const QString inexistente = pasta.filePath(QStringLiteral("nao/existe"));
        const QString caminho = inexistente + QStringLiteral("/saida.txt");
        FicheiroParceiro f(caminho);
        QVERIFY(!f.abre());
        QCOMPARE(f.errorString(),
                 QStringLiteral("Não foi possível criar o ficheiro \"%1\": a pasta \"%2\" não existe.")
                     .arg(QDir::toNativeSeparators(caminho), QDir::toNativeSeparators(inexistente)));
        QVERIFY(!f.estaAberto());
        QVERIFY(!f.escreveLinha(QStringLiteral("x")));
        QVERIFY(!f.confirma());
        QVERIFY(!QFile::exists(caminho));
    }

    // An empty path and a path that is an existing folder are both refused by abre, each with its
    // own message.
    void caminhosInvalidos()
    {
        QTemporaryDir pasta;
        FicheiroParceiro vazio{QString()};
        QVERIFY(!vazio.abre());
        QCOMPARE(vazio.errorString(), QStringLiteral("Não foi possível criar o ficheiro: o caminho está vazio."));

        FicheiroParceiro pastaComoFicheiro(pasta.path());
        QVERIFY(!pastaComoFicheiro.abre());
        QVERIFY(pastaComoFicheiro.errorString().contains(QStringLiteral("é uma pasta")));
        QVERIFY(pastaComoFicheiro.errorString().contains(QDir::toNativeSeparators(pasta.path())));
    }

    // Without abre, escreveLinha fails with a message that names the path, and confirma then has
    // nothing to put in place.
    void escreverSemAbrir()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("a.txt"));
        FicheiroParceiro f(caminho);
        QVERIFY(!f.escreveLinha(QStringLiteral("x")));
        QVERIFY(f.errorString().contains(QStringLiteral("não está aberto")));
        QVERIFY(f.errorString().contains(QDir::toNativeSeparators(caminho)));
        QVERIFY(!f.confirma());
        QVERIFY(!QFile::exists(caminho));
    }

    // A writer with no lines still puts an empty file in place, and the second confirma returns
    // false.
    void ficheiroVazioConfirmado()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("vazio.txt"));
        FicheiroParceiro f(caminho);
        QVERIFY(f.abre());
        QVERIFY(f.confirma());
        QVERIFY(QFile::exists(caminho));
        QCOMPARE(QFileInfo(caminho).size(), qint64(0));
        QVERIFY(!f.confirma()); // a second confirma has nothing to put in place
    }

    // A file-size limit makes write() fail with EFBIG, as a full disk fails with ENOSPC: at
    // the first byte, in the middle of a file, at the last flush of a later file of a batch.
    void discoCheio_data()
    {
        // Each entry of ficheiros is "name:size", the size of the content conteudoTeste builds for
        // that name, and limite goes to the helper as --limite. novos lists the files expected to
        // hold new content at the end. With --sozinho each file is confirmed on its own, so a.txt,
        // finished before b.txt failed, keeps its new content; in the "acrescentar" row the
        // failure of b.txt leaves a.txt untouched as well.
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<QStringList>("ficheiros");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("falhado"); // empty: the run succeeds
        QTest::addColumn<QStringList>("novos");
        const QStringList ab{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
        QTest::newRow("cabe") << qint64(1 << 20) << QStringList{"a.txt:3000", "b.txt:5000"} << QStringList()
                              << QString() << ab;
        QTest::newRow("primeiro ficheiro") << qint64(0) << QStringList{"a.txt:1000", "b.txt:1000"}
                                           << QStringList() << QStringLiteral("a.txt") << QStringList();
        QTest::newRow("a meio do ficheiro") << qint64(100000) << QStringList{"a.txt:300000"} << QStringList()
                                            << QStringLiteral("a.txt") << QStringList();
        QTest::newRow("ultimo bloco de um ficheiro posterior do lote")
            << qint64(8000) << QStringList{"a.txt:3000", "b.txt:20000", "c.txt:1000"} << QStringList()
            << QStringLiteral("b.txt") << QStringList();
        QTest::newRow("sozinhos, o anterior fica") << qint64(4000) << QStringList{"a.txt:1000", "b.txt:10000", "c.txt:1000"}
                                                   << QStringList{"--sozinho"} << QStringLiteral("b.txt")
                                                   << QStringList{"a.txt"};
        QTest::newRow("acrescentar") << qint64(5000) << QStringList{"a.txt:1000", "b.txt:6000"}
                                     << QStringList{"--acrescenta"} << QStringLiteral("b.txt") << QStringList();
    }
    void discoCheio()
    {
#ifndef Q_OS_UNIX
        QSKIP("file-size limits are a POSIX feature");
#else
        QFETCH(qint64, limite);
        QFETCH(QStringList, ficheiros);
        QFETCH(QStringList, opcoes);
        QFETCH(QString, falhado);
        QFETCH(QStringList, novos);
        QTemporaryDir pasta;
        // Every target first gets a line naming it, so the final check can tell old content from
        // new.
        const auto anterior = [](const QString &nome) { return QByteArray("anterior " + nome.toLatin1() + "\r\n"); };
        for (const QString &pedido : std::as_const(ficheiros))
            grava(pasta.filePath(pedido.section(u':', 0, 0)), anterior(pedido.section(u':', 0, 0)));

        // Arguments go as options, then the folder, then the name:size requests.
        const Execucao r = correAjudante(QStringList{QStringLiteral("--limite"), QString::number(limite)} + opcoes
                                         + QStringList{pasta.path()} + ficheiros);
        if (falhado.isEmpty()) {
            QVERIFY2(r.codigo == 0, qPrintable(r.saida));
        } else {
            QCOMPARE(r.codigo, 1);
            QVERIFY2(r.saida.contains(entreAspas(pasta.filePath(falhado))), qPrintable(r.saida));
            QVERIFY2(r.saida.contains(QStringLiteral("disco cheio")), qPrintable(r.saida));
        }
        const bool acrescenta = opcoes.contains(QStringLiteral("--acrescenta"));
        for (const QString &pedido : std::as_const(ficheiros)) {
            const QString nome = pedido.section(u':', 0, 0);
            const QByteArray novo = conteudoTeste(nome, pedido.section(u':', 1).toLongLong());
            // A file not in novos must hold only its earlier line; a file in novos holds the new
            // content, placed after that line when appending.
            const QByteArray esperado = !novos.contains(nome) ? anterior(nome)
                                                              : (acrescenta ? anterior(nome) : QByteArray()) + novo;
            QVERIFY2(le(pasta.filePath(nome)) == esperado, qPrintable(nome));
        }
        QCOMPARE(restos(pasta.path()), QStringList());
#endif
    }

    // A real full disk, where a small tmpfs can be mounted (root, and a sandbox that allows it).
    void discoCheioReal()
    {
#ifndef Q_OS_LINUX
        QSKIP("mounts a tmpfs");
#else
        // The 64k tmpfs is too small for the 100 files of 1500 bytes each. Mounting needs
        // privileges, so the test is skipped where that fails, and the scope guard detaches the
        // mount even when a check returns early.
        QTemporaryDir base;
        const QString ponto = base.filePath(QStringLiteral("pequeno"));
        QVERIFY(QDir().mkdir(ponto));
        if (::mount("tmpfs", QFile::encodeName(ponto).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            QSKIP(qPrintable(u"no tmpfs can be mounted here: " + QString::fromLocal8Bit(std::strerror(errno))));
        const auto desmonta = qScopeGuard([&] { ::umount2(QFile::encodeName(ponto).constData(), MNT_DETACH); });
        const QString anterior = QDir(ponto).filePath(QStringLiteral("anterior.txt"));
        const QByteArray antigo = conteudoTeste(QStringLiteral("antigo"), 1500);
        grava(anterior, antigo);
        QStringList muitos;
        for (int i = 0; i < 100; ++i)
            muitos.append(QStringLiteral("f%1.txt:1500").arg(i, 3, 10, QLatin1Char('0')));

        // One batch: nothing new appears, the earlier file stays.
        Execucao r = correAjudante(QStringList{ponto} + muitos + QStringList{QStringLiteral("anterior.txt:1500")});
        // The earlier file is also one of the requests of this batch, yet it keeps its old
        // content, and nothing of the 100 new files remains.
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.saida.contains(QStringLiteral("disco cheio")), qPrintable(r.saida));
        QCOMPARE(QDir(ponto).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("anterior.txt")});
        QCOMPARE(le(anterior), antigo);

        // File by file until the disk is full: what is there is whole.
        r = correAjudante(QStringList{QStringLiteral("--sozinho"), ponto} + muitos);
        // --sozinho confirms file by file, so some files reach the disk before it fills.
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.saida.contains(QStringLiteral("disco cheio")), qPrintable(r.saida));
        const QStringList escritos = QDir(ponto).entryList({QStringLiteral("f*.txt")}, QDir::Files);
        // Neither none nor all: the disk filled midway, and every file that did get in place holds
        // its whole content.
        QVERIFY(!escritos.isEmpty() && escritos.size() < 100);
        for (const QString &nome : escritos)
            QVERIFY2(le(QDir(ponto).filePath(nome)) == conteudoTeste(nome, 1500), qPrintable(nome));
        QCOMPARE(restos(ponto), QStringList());

        // A second run on the full disk does not empty the good earlier file.
        r = correAjudante({QStringLiteral("--sozinho"), ponto, QStringLiteral("anterior.txt:1500")});
        // The disk is still full, and the earlier file, offered again, keeps its old content
        // rather than being left empty or cut short.
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.saida.contains(entreAspas(anterior)) && r.saida.contains(QStringLiteral("disco cheio")),
                 qPrintable(r.saida));
        QCOMPARE(le(anterior), antigo);
        QCOMPARE(restos(ponto), QStringList());
#endif
    }

    // A batch keeps its files open until they are in place: hundreds of files pass a soft
    // limit of open files that can be raised; a hard limit fails cleanly, nothing new in place.
    void muitosFicheirosAbertos_data()
    {
        // limites is "soft:hard" for --abertos. The 300 files are all held open until the batch
        // confirms: with a hard limit of 4096 every file is put in place, while with both limits
        // at 64 the run fails while creating a file and leaves no file at all.
        QTest::addColumn<QString>("limites");
        QTest::addColumn<bool>("confirmado");
        QTest::newRow("suave, pode subir") << QStringLiteral("64:4096") << true;
        QTest::newRow("maximo") << QStringLiteral("64:64") << false;
    }
    void muitosFicheirosAbertos()
    {
#ifndef Q_OS_UNIX
        QSKIP("limits of open files are a POSIX feature");
#else
        QFETCH(QString, limites);
        QFETCH(bool, confirmado);
        QTemporaryDir pasta;
        QStringList pedidos;
        for (int i = 0; i < 300; ++i)
            pedidos.append(QStringLiteral("f%1.txt:200").arg(i, 3, 10, QLatin1Char('0')));
        const Execucao r = correAjudante(QStringList{QStringLiteral("--abertos"), limites, pasta.path()} + pedidos);
        QCOMPARE(r.codigo, confirmado ? 0 : 1);
        // Hidden is included, so a temporary file left behind by the failed run would be counted.
        const QStringList nomes = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(nomes.size(), confirmado ? 300 : 0);
        if (!confirmado)
            QVERIFY2(r.saida.startsWith(QStringLiteral("Não foi possível criar o ficheiro \"")), qPrintable(r.saida));
#endif
    }

    // A link or a pipe at the target name, there when the file is opened or put there before
    // it is put in place: refused, named, and nothing reaches what it points to.
    void ligacoesRecusadas_data()
    {
        // Four kinds of object at the target name, two modes, and before or after abre: 16 rows.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<Modo>("modo");
        QTest::addColumn<bool>("depoisDeAbrir");
        for (const char *tipo : {"ligacao a ficheiro", "ligacao pendente", "ligacao a pasta", "fifo"}) {
            for (const Modo modo : {Modo::Substituir, Modo::Acrescentar}) {
                for (const bool depois : {false, true}) {
                    QTest::addRow("%s, %s, %s", tipo, modo == Modo::Substituir ? "substituir" : "acrescentar",
                                  depois ? "antes de confirmar" : "ao abrir")
                        << QString::fromLatin1(tipo) << modo << depois;
                }
            }
        }
    }
    void ligacoesRecusadas()
    {
#ifndef Q_OS_UNIX
        QSKIP("symbolic links and pipes made with POSIX calls");
#else
        QFETCH(QString, tipo);
        QFETCH(Modo, modo);
        QFETCH(bool, depoisDeAbrir);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("alvo.txt"));
        const QString pastaAlvo = pasta.filePath(QStringLiteral("outra"));
        const QString caminho = pasta.filePath(QStringLiteral("saida.txt"));
        grava(alvo, "alvo\r\n");
        QVERIFY(QDir().mkdir(pastaAlvo));
        // Puts at the target name a pipe, or a symbolic link to a file, to a folder, or to a name
        // that does not exist (the dangling one).
        const auto poe = [&] {
            const QByteArray nome = QFile::encodeName(caminho);
            if (tipo == QLatin1String("fifo"))
                return ::mkfifo(nome.constData(), 0600) == 0;
            const QString destino = tipo == QLatin1String("ligacao a ficheiro") ? alvo
                                    : tipo == QLatin1String("ligacao a pasta")  ? pastaAlvo
                                                                                : pasta.filePath(QStringLiteral("nada"));
            return ::symlink(QFile::encodeName(destino).constData(), nome.constData()) == 0;
        };

        FicheiroParceiro f(caminho, modo);
        // Here the link or pipe appears between abre and confirma, so confirma has to refuse it;
        // in the other branch abre refuses it up front.
        if (depoisDeAbrir) {
            QVERIFY2(f.abre(), qPrintable(f.errorString()));
            QVERIFY(f.escreveLinha(QStringLiteral("novo")));
            QVERIFY(poe());
            QVERIFY(!f.confirma());
        } else {
            QVERIFY(poe());
            QVERIFY(!f.abre()); // a pipe would block an append that read it
        }
        // A pipe is refused as not being a regular file, and a link is refused as a symbolic link.
        const QString motivo = tipo == QLatin1String("fifo") ? QStringLiteral("não é um ficheiro comum")
                                                             : QStringLiteral("ligação simbólica");
        QVERIFY2(f.errorString().contains(entreAspas(caminho)) && f.errorString().contains(motivo),
                 qPrintable(f.errorString()));
        // Neither the linked file nor the linked folder receives anything. The link itself is
        // still there, not replaced by the new file, and no temporary file remains.
        QCOMPARE(le(alvo), QByteArray("alvo\r\n"));
        QVERIFY(QDir(pastaAlvo).isEmpty());
        QVERIFY(QFileInfo(caminho).isSymLink() || tipo == QLatin1String("fifo"));
        QCOMPARE(restos(pasta.path()), QStringList());
#endif
    }

    void mantemPermissoes_data()
    {
        QTest::addColumn<Modo>("modo");
        QTest::newRow("substituir") << Modo::Substituir;
        QTest::newRow("acrescentar") << Modo::Acrescentar;
    }
    // Permission bits 0640 set on the old file are still there after confirma, in both modes.
    void mantemPermissoes()
    {
#ifndef Q_OS_UNIX
        QSKIP("POSIX permissions");
#else
        QFETCH(Modo, modo);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("a.txt"));
        grava(caminho, "antigo\r\n");
        QVERIFY(::chmod(QFile::encodeName(caminho).constData(), 0640) == 0);
        FicheiroParceiro f(caminho, modo);
        QVERIFY(f.abre());
        QVERIFY(f.escreveLinha(QStringLiteral("novo")));
        QVERIFY(f.confirma());
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(caminho).constData(), &info) == 0);
        // Masking with 0777 compares only the permission bits, not the file type.
        QCOMPARE(info.st_mode & 0777, mode_t(0640));
#endif
    }

    // Three files of one batch; the one at `falha` has a folder in its place by the time the
    // batch is put in place: then none of them changes, appended and new ones alike.
    void loteTodosOuNenhum_data()
    {
        QTest::addColumn<int>("falha");
        QTest::newRow("sem falha") << -1;
        QTest::newRow("primeiro") << 0;
        QTest::newRow("segundo") << 1;
        QTest::newRow("ultimo") << 2;
    }
    // a.txt is appended to, b.txt is new and c.txt is replaced. Each writer's confirma returns
    // true but only hands its file over, so the three targets are unchanged until lote.confirma.
    // lote.caminhos() lists the files in the order they joined.
    void loteTodosOuNenhum()
    {
        QFETCH(int, falha);
        QTemporaryDir pasta;
        const QStringList caminhos{pasta.filePath(QStringLiteral("a.txt")), pasta.filePath(QStringLiteral("b.txt")),
                                   pasta.filePath(QStringLiteral("c.txt"))};
        const QList<Modo> modos{Modo::Acrescentar, Modo::Substituir, Modo::Substituir};
        const QList<QByteArray> antes{"antigo a\r\n", "<missing>", "antigo c\r\n"};
        const QList<QByteArray> depois{"antigo a\r\nnovo a\r\n", "novo b\r\n", "novo c\r\n"};
        grava(caminhos[0], "antigo a\r\n");
        grava(caminhos[2], "antigo c\r\n");

        LoteFicheiros lote;
        for (int i = 0; i < 3; ++i) {
            FicheiroParceiro f(lote, caminhos[i], modos[i]);
            QVERIFY2(f.abre(), qPrintable(f.errorString()));
            QVERIFY(f.escreveLinha(QStringLiteral("novo %1").arg(QChar(u'a' + i))));
            QVERIFY(f.confirma());
        }
        QCOMPARE(lote.caminhos(), caminhos);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(le(caminhos[i]), antes[i]); // nothing in place before the batch's confirma
        if (falha >= 0) {
            // For b.txt there is no file to remove, so the remove does nothing and the folder is
            // simply created.
            QFile::remove(caminhos[falha]);
            QVERIFY(QDir().mkdir(caminhos[falha]));
        }

        QCOMPARE(lote.confirma(), falha < 0);
        for (int i = 0; i < 3; ++i) {
            // The failed position is skipped because it is now a folder.
            if (i != falha)
                QVERIFY2(le(caminhos[i]) == (falha < 0 ? depois[i] : antes[i]), qPrintable(caminhos[i]));
        }
        if (falha >= 0) {
            // The batch's message names the quoted path of the file that could not be put in
            // place, with the reason that it is a folder.
            QVERIFY2(lote.errorString().startsWith(QStringLiteral("Não foi possível gravar o ficheiro %1: ")
                                                       .arg(entreAspas(caminhos[falha])))
                         && lote.errorString().contains(QStringLiteral("é uma pasta")),
                     qPrintable(lote.errorString()));
        }
        QCOMPARE(restos(pasta.path()), QStringList());
        // After confirma the batch holds no paths, whether it succeeded or failed.
        QCOMPARE(lote.caminhos(), QStringList()); // ready for another run
    }

    // The same final name twice in one batch, however spelt, is refused and says which
    // earlier file holds it; once that one is dropped the name is free.
    void loteNomeRepetido_data()
    {
        QTest::addColumn<QString>("segundo");
        QTest::newRow("igual") << QStringLiteral("a.txt");
        QTest::newRow("com ponto") << QStringLiteral("./a.txt");
        QTest::newRow("por outra pasta") << QStringLiteral("sub/../a.txt");
#ifdef Q_OS_UNIX
        QTest::newRow("por ligacao a pasta") << QStringLiteral("ligada/a.txt");
#endif
    }
    // b.txt joins first, so a.txt sits at position 1. A second spelling of a.txt, through "./",
    // through "sub/..", or through a link to the folder itself, resolves to the same file and is
    // refused. posicaoDe finds the earlier holder by that spelling, and caminhoTemporario refuses
    // it too. Once primeiro.descarta drops a.txt, the name is free. b.txt, opened with no lines,
    // is put in place as an empty file.
    void loteNomeRepetido()
    {
        QFETCH(QString, segundo);
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(pasta.path(), pasta.filePath(QStringLiteral("ligada"))));
        const QString a = pasta.filePath(QStringLiteral("a.txt"));
        const QString outroNome = pasta.path() + u'/' + segundo;

        LoteFicheiros lote;
        FicheiroParceiro b(lote, pasta.filePath(QStringLiteral("b.txt")));
        QVERIFY(b.abre());
        FicheiroParceiro primeiro(lote, a);
        QVERIFY(primeiro.abre());
        QVERIFY(primeiro.escreveLinha(QStringLiteral("primeiro")));
        QVERIFY(primeiro.confirma());

        FicheiroParceiro repetido(lote, outroNome);
        QVERIFY(!repetido.abre());
        QVERIFY2(repetido.errorString().contains(entreAspas(outroNome))
                     && repetido.errorString().contains(QStringLiteral("já faz parte deste lote")),
                 qPrintable(repetido.errorString()));
        QCOMPARE(lote.posicaoDe(outroNome), qsizetype(1));
        QVERIFY(lote.caminhoTemporario(outroNome).isEmpty());
        QVERIFY(lote.errorString().contains(QStringLiteral("já faz parte deste lote")));

        primeiro.descarta();
        QCOMPARE(lote.posicaoDe(a), qsizetype(-1));
        QVERIFY2(repetido.abre(), qPrintable(repetido.errorString()));
        QVERIFY(repetido.escreveLinha(QStringLiteral("segundo")));
        QVERIFY(repetido.confirma());
        QVERIFY(b.confirma());
        QVERIFY2(lote.confirma(), qPrintable(lote.errorString()));
        QCOMPARE(le(a), QByteArray("segundo\r\n"));
        QCOMPARE(le(pasta.filePath(QStringLiteral("b.txt"))), QByteArray());
        QCOMPARE(restos(pasta.path()), QStringList());
    }

    // A program that writes the file by its path (the spreadsheet library): the batch hands it
    // a hidden path beside the target and puts what it wrote there in place with the rest.
    void produtorExterno_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("confirmado");
        QTest::newRow("escreve no caminho") << QStringLiteral("escreve") << true;
        QTest::newRow("poe outro ficheiro no caminho") << QStringLiteral("substitui") << true;
        QTest::newRow("desiste") << QStringLiteral("retira") << true;
        QTest::newRow("apaga o caminho") << QStringLiteral("apaga") << false;
    }
    // caminhoTemporario gives a hidden path in the target's folder and places that file in the
    // batch after lista.txt. The external producer may write the file, rename another file over
    // it, or be withdrawn with retira, which keeps the old sheet while lista.txt still goes in. If
    // the temporary file is deleted, the whole batch fails and lista.txt is never created.
    void produtorExterno()
    {
        QFETCH(QString, como);
        QFETCH(bool, confirmado);
        QTemporaryDir pasta;
        const QString folha = pasta.filePath(QStringLiteral("folha.xlsx"));
        const QString lista = pasta.filePath(QStringLiteral("lista.txt"));
        grava(folha, "antiga");

        LoteFicheiros lote;
        FicheiroParceiro f(lote, lista);
        QVERIFY(f.abre());
        QVERIFY(f.escreveLinha(QStringLiteral("lista")));
        QVERIFY(f.confirma());
        const QString temporario = lote.caminhoTemporario(folha);
        QVERIFY2(!temporario.isEmpty(), qPrintable(lote.errorString()));
        // Both paths are made canonical, so two spellings of the same folder compare equal.
        QCOMPARE(QFileInfo(temporario).canonicalPath(), QFileInfo(pasta.path()).canonicalFilePath());
        QVERIFY(LoteFicheiros::eNomeTemporario(QFileInfo(temporario).fileName()));
        QCOMPARE(lote.posicaoDe(folha), qsizetype(1));

        if (como == QLatin1String("escreve")) {
            grava(temporario, "PK folha");
        } else if (como == QLatin1String("substitui")) {
            QSaveFile novo(temporario); // writes beside it and renames over it
            QVERIFY(novo.open(QIODevice::WriteOnly));
            novo.write("PK folha");
            QVERIFY(novo.commit());
        } else if (como == QLatin1String("retira")) {
            lote.retira(folha);
        } else {
            QVERIFY(QFile::remove(temporario));
        }

        QCOMPARE(lote.confirma(), confirmado);
        if (confirmado) {
            QCOMPARE(le(lista), QByteArray("lista\r\n"));
            QCOMPARE(le(folha), como == QLatin1String("retira") ? QByteArray("antiga") : QByteArray("PK folha"));
        } else {
            QVERIFY2(lote.errorString().contains(entreAspas(folha)), qPrintable(lote.errorString()));
            QCOMPARE(le(lista), QByteArray("<missing>"));
            QCOMPARE(le(folha), QByteArray("antiga"));
        }
        QCOMPARE(restos(pasta.path()), QStringList());
    }

    // A batch not confirmed, or confirmed with a file still being written, leaves nothing new;
    // a file its run dropped stays out and the others go in.
    void loteSemConfirmar_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("confirmado");
        QTest::newRow("descarta") << QStringLiteral("descarta") << false;
        QTest::newRow("destrutor") << QStringLiteral("destrutor") << false;
        QTest::newRow("ficheiro por terminar") << QStringLiteral("aberto") << false;
        QTest::newRow("ficheiro largado") << QStringLiteral("largado") << true;
    }
    // There are four ways to end a batch. A batch's descarta closes the writers still open on it.
    // Destroying the batch closes fb, whose confirma then fails. Confirming while fb is still open
    // fails with a message naming b.txt, and a.txt stays old. In the "largado" case fb is
    // destroyed without confirma, drops out, and the batch confirms a.txt alone. In every case
    // b.txt never appears.
    void loteSemConfirmar()
    {
        QFETCH(QString, como);
        QFETCH(bool, confirmado);
        QTemporaryDir pasta;
        const QString a = pasta.filePath(QStringLiteral("a.txt"));
        const QString b = pasta.filePath(QStringLiteral("b.txt"));
        grava(a, "antigo\r\n");
        // The batch is held in a unique_ptr so the "destrutor" row can destroy it while fb is
        // still alive.
        auto lote = std::make_unique<LoteFicheiros>();
        FicheiroParceiro fa(*lote, a);
        QVERIFY(fa.abre());
        QVERIFY(fa.escreveLinha(QStringLiteral("novo")));
        QVERIFY(fa.confirma());
        {
            FicheiroParceiro fb(*lote, b);
            QVERIFY(fb.abre());
            QVERIFY(fb.escreveLinha(QStringLiteral("b")));
            if (como == QLatin1String("descarta")) {
                lote->descarta();
                QVERIFY(!fb.estaAberto());
                QVERIFY(!fb.escreveLinha(QStringLiteral("mais")));
            } else if (como == QLatin1String("destrutor")) {
                lote.reset();
                QVERIFY(!fb.estaAberto());
                QVERIFY(!fb.confirma());
            } else if (como == QLatin1String("aberto")) {
                QVERIFY(!lote->confirma());
                QVERIFY2(lote->errorString().contains(entreAspas(b))
                             && lote->errorString().contains(QStringLiteral("ainda está a ser escrito")),
                         qPrintable(lote->errorString()));
            }
        } // "largado": its writer goes without confirma
        if (como == QLatin1String("largado"))
            QVERIFY2(lote->confirma(), qPrintable(lote->errorString()));
        QCOMPARE(le(a), confirmado ? QByteArray("novo\r\n") : QByteArray("antigo\r\n"));
        QVERIFY(!QFile::exists(b));
        QCOMPARE(restos(pasta.path()), QStringList());
    }

    // A run killed with its batch written but not in place leaves only temporary files; the
    // next batch in that folder removes them, and leaves those of a run still writing.
    void mortoAMeioDoLote()
    {
#ifndef Q_OS_UNIX
        QSKIP("kill -9");
#else
        // The killed run leaves two temporary files. A new batch in the folder removes leftover
        // temporaries, but not those still held by a live run. d's abre therefore clears the dead
        // run's two files and keeps the live run's one. The live run, released with a newline on
        // its input, then puts c.txt in place.
        QTemporaryDir pasta;
        const QString a = pasta.filePath(QStringLiteral("a.txt"));
        grava(a, "antigo a\r\n");
        QProcess morto;
        QVERIFY(arrancaAEsperar(morto, {pasta.path(), QStringLiteral("a.txt:3000"), QStringLiteral("b.txt:200000")}));
        const QStringList doMorto = restos(pasta.path());
        QCOMPARE(doMorto.size(), 2);
        QProcess vivo;
        QVERIFY(arrancaAEsperar(vivo, {pasta.path(), QStringLiteral("c.txt:3000")}));
        QStringList doVivo = restos(pasta.path());
        for (const QString &n : doMorto)
            doVivo.removeOne(n);
        // The count is 1 and not 3, because the live run, on opening its batch, found the other
        // run's files locked and left them.
        QCOMPARE(doVivo.size(), 1); // the live run found the other's files locked and left them
        morto.kill();
        QVERIFY(morto.waitForFinished());

        QCOMPARE(le(a), QByteArray("antigo a\r\n"));
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("b.txt"))));
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("c.txt"))));

        LoteFicheiros lote;
        FicheiroParceiro d(lote, pasta.filePath(QStringLiteral("d.txt")));
        QVERIFY(d.abre());
        const QStringList agora = restos(pasta.path());
        QCOMPARE(agora.size(), 2); // the live run's and d's own
        QVERIFY(agora.contains(doVivo.first()));
        for (const QString &n : doMorto)
            QVERIFY(!agora.contains(n));

        // The newline ends the live helper's --espera wait, and it goes on to confirm its batch.
        vivo.write("\n");
        vivo.closeWriteChannel();
        QVERIFY(vivo.waitForFinished());
        QCOMPARE(vivo.exitCode(), 0);
        QCOMPARE(le(pasta.filePath(QStringLiteral("c.txt"))), conteudoTeste(QStringLiteral("c.txt"), 3000));
        QVERIFY(d.escreveLinha(QStringLiteral("d")));
        QVERIFY(d.confirma());
        QVERIFY(lote.confirma());
        QCOMPARE(restos(pasta.path()), QStringList());
        QCOMPARE(le(a), QByteArray("antigo a\r\n"));
#endif
    }

    // Killed at some moment of a run of many files, while writing or while putting them in
    // place: every final name holds its old file or the whole new one.
    void mortoAQualquerMomento_data()
    {
        QTest::addColumn<int>("atraso");
        for (const int ms : {0, 15, 40, 100, 250})
            QTest::addRow("%d ms", ms) << ms;
    }
    // Even-numbered files already exist and odd ones do not. After the kill, each name is checked
    // on its own: it must hold its earlier state (the old content, or no file) or the whole new
    // content, so a batch caught while putting files in place may show a mix of old and new files.
    // limpaRestos, called with no batch and no live run in the folder, removes whatever temporary
    // files the killed run left.
    void mortoAQualquerMomento()
    {
#ifndef Q_OS_UNIX
        QSKIP("kill -9");
#else
        QFETCH(int, atraso);
        QTemporaryDir pasta;
        QStringList pedidos;
        const QByteArray antigo = conteudoTeste(QStringLiteral("antigo"), 1500);
        for (int i = 0; i < 300; ++i) {
            const QString nome = QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
            if (i % 2 == 0)
                grava(pasta.filePath(nome), antigo);
            pedidos.append(nome + QStringLiteral(":1500"));
        }
        QProcess p;
        p.start(QStringLiteral(AJUDANTE_FICHEIROS), QStringList{pasta.path()} + pedidos);
        QVERIFY(p.waitForStarted());
        // Any outcome passes, provided no file holds part of its old or new content; the delay
        // only changes how far the run gets before it is killed.
        QThread::msleep(atraso);
        p.kill();
        QVERIFY(p.waitForFinished());
        for (int i = 0; i < 300; ++i) {
            const QString nome = QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
            const QByteArray tem = le(pasta.filePath(nome));
            const QByteArray velho = i % 2 == 0 ? antigo : QByteArray("<missing>");
            QVERIFY2(tem == velho || tem == conteudoTeste(nome, 1500), qPrintable(nome));
        }
        LoteFicheiros::limpaRestos(pasta.path());
        QCOMPARE(restos(pasta.path()), QStringList());
#endif
    }
};

QTEST_GUILESS_MAIN(TesteFicheiro)
#include "tst_ficheiro.moc"
