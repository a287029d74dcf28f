/*
 * Exercises ConfiguracaoFicheiro, a reader and in-place editor for sectioned key=value settings
 * files. Reading matches section and key names without regard to case, uses the first match, trims
 * values and treats only lines that begin with ';' or '#' as comments. The same text reads alike
 * whether the file is Windows-1252 or UTF-8, with or without a BOM. Writing changes only the
 * target value or appends a line, and keeps every other byte, the line-end style, the encoding
 * where possible, file permissions and symbolic links. Invalid names or values raise QrxError and
 * leave the file untouched. Each fixture gets a fresh file name in one shared temporary folder.
 */
#include "ConfiguracaoFicheiro.h"
#include "QrxError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

using qrx::ConfiguracaoFicheiro;
using qrx::QrxError;

class TstConfiguracaoFicheiro : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_pasta;
    // Incremented before each use, giving f1.qrx, f2.qrx and so on, so no two rows or tests ever
    // share a file.
    int m_contador = 0;

    QString novoCaminho()
    {
        return m_pasta.filePath(QStringLiteral("f%1.qrx").arg(++m_contador));
    }

    QString criaFicheiro(const QByteArray &conteudo)
    {
        const QString caminho = novoCaminho();
        QFile file(caminho);
        // A short or failed write would make every later assertion meaningless, so the whole run
        // aborts.
        if (!file.open(QIODevice::WriteOnly) || file.write(conteudo) != conteudo.size())
            qFatal("cannot write fixture");
        return caminho;
    }

    static QByteArray conteudo(const QString &caminho)
    {
        QFile file(caminho);
        // A sentinel that matches no expected content, so a file that went missing shows up as a
        // mismatch rather than as empty content.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<absent>");
        return file.readAll();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_pasta.isValid()); }

    void le_data()
    {
        QTest::addColumn<QByteArray>("ficheiro");
        QTest::addColumn<QString>("seccao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("esperado");

        // CRLF line ends and a backslash path value, the form most rows build on.
        const QByteArray basico("[Configuracao]\r\nDirectoria=C:\\Saida\r\nTipo de Exportacao=7\r\n");
        QTest::newRow("exact") << basico << "Configuracao" << "Tipo de Exportacao" << "7";
        QTest::newRow("section case") << basico << "CONFIGURACAO" << "Tipo de Exportacao" << "7";
        QTest::newRow("key case") << basico << "configuracao" << "tipo de exportacao" << "7";
        QTest::newRow("missing key") << basico << "Configuracao" << "EAN" << "";
        QTest::newRow("missing section") << basico << "CTT" << "Directoria" << "";
        // A key that exists only in another section reads as empty.
        QTest::newRow("key of another section")
            << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n") << "B" << "x" << "";
        QTest::newRow("value trimmed")
            << QByteArray("[A]\r\n  Chave   =   valor com espacos \t \r\n") << "A" << "Chave"
            << "valor com espacos";
        // ';' and '#' inside a value are data; only at the start of a line, after any blanks, do
        // they begin a comment.
        QTest::newRow("semicolon and hash are data")
            << QByteArray("[CTT]\r\nSeleccao=TPDOC='FT' ; AND X#1 # fim\r\n") << "CTT" << "Seleccao"
            << "TPDOC='FT' ; AND X#1 # fim";
        QTest::newRow("password with ; and #")
            << QByteArray("[SMTP]\r\nPassword=a;b#c=d\r\n") << "SMTP" << "Password" << "a;b#c=d";
        QTest::newRow("comment line is not a key")
            << QByteArray("[A]\r\n;x=1\r\n#y=2\r\n  ; z=3\r\n") << "A" << "x" << "";
        QTest::newRow("hash comment is not a key")
            << QByteArray("[A]\r\n#y=2\r\n") << "A" << "y" << "";
        QTest::newRow("empty value") << QByteArray("[A]\r\nx=\r\n") << "A" << "x" << "";
        // Keys are compared without regard to case, so "X=2" duplicates "x" and the first line
        // wins; the next row shows the same rule for sections.
        QTest::newRow("first occurrence of a key")
            << QByteArray("[A]\r\nx=1\r\nX=2\r\n") << "A" << "x" << "1";
        QTest::newRow("first section of a name")
            << QByteArray("[A]\r\nx=1\r\n[a]\r\nx=2\r\ny=3\r\n") << "A" << "x" << "1";
        // Lines before the first section header belong to no section.
        QTest::newRow("key before any section")
            << QByteArray("x=1\r\n[A]\r\ny=2\r\n") << "A" << "x" << "";
        QTest::newRow("LF line ends") << QByteArray("[A]\nx=1\ny=2\n") << "A" << "y" << "2";
        QTest::newRow("no final line end") << QByteArray("[A]\r\nx=1") << "A" << "x" << "1";
        QTest::newRow("section header blanks")
            << QByteArray("  [ Urbanos ]  \r\nFatura=FT\r\n") << "Urbanos" << "Fatura" << "FT";
        // Both the key name and the value may hold non-ASCII text. This row and the next three
        // show the same characters read alike from Windows-1252, from UTF-8 and from UTF-8 with a
        // BOM.
        QTest::newRow("ordinal sign, Windows-1252")
            << QByteArray("[Urbanos]\r\nCampo Livre N\xBA=20\r\n") << "Urbanos"
            << QStringLiteral("Campo Livre Nº") << "20";
        QTest::newRow("cedilla, Windows-1252")
            << QByteArray("[Urbanos]\r\nNome da Empresa=Constru\xE7\xF5""es \x80\r\n") << "Urbanos"
            << "Nome da Empresa" << QStringLiteral("Construções €");
        QTest::newRow("ordinal sign, UTF-8")
            << QByteArray("[Urbanos]\r\nCampo Livre N\xC2\xBA=21\r\n") << "Urbanos"
            << QStringLiteral("Campo Livre Nº") << "21";
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF[Urbanos]\r\nNome da Empresa=Constru\xC3\xA7\xC3\xB5""es\r\n")
            << "Urbanos" << "Nome da Empresa" << QStringLiteral("Construções");
        // The BOM is not taken as part of the first header name.
        QTest::newRow("BOM before the first section")
            << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n") << "a" << "X" << "1";
        // A value 20000 characters long reads back whole, so lines have no length limit.
        QTest::newRow("long line") << (QByteArray("[A]\r\nx=") + QByteArray(20000, 'v') + "\r\n")
                                   << "A" << "x" << QString(20000, u'v');
    }

    void le()
    {
        QFETCH(QByteArray, ficheiro);
        QFETCH(QString, seccao);
        QFETCH(QString, chave);
        QFETCH(QString, esperado);
        const ConfiguracaoFicheiro configuracao(criaFicheiro(ficheiro));
        QCOMPARE(configuracao.le(seccao, chave), esperado);
    }

    void leFicheiroInexistente()
    {
        // A missing file reads as empty instead of failing; so does an object built with no path.
        const ConfiguracaoFicheiro configuracao(m_pasta.filePath(QStringLiteral("nao-existe.qrx")));
        QCOMPARE(configuracao.le(QStringLiteral("Configuracao"), QStringLiteral("Directoria")),
                 QString());
        QCOMPARE(ConfiguracaoFicheiro().le(QStringLiteral("A"), QStringLiteral("x")), QString());
    }

    void leFicheiroIlegivelFalha()
    {
        // A folder where the file should be cannot be read: that is an error, not "".
        const QString caminho = m_pasta.filePath(QStringLiteral("pasta.qrx"));
        // The path is made a folder, so the file exists but cannot be read.
        QVERIFY(QDir().mkpath(caminho));
        const ConfiguracaoFicheiro configuracao(caminho);
        try {
            configuracao.le(QStringLiteral("A"), QStringLiteral("x"));
            QFAIL("no error raised");
        } catch (const QrxError &erro) {
            QVERIFY2(erro.descricao().contains(caminho), qPrintable(erro.descricao()));
        }
    }

    void grava_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QString>("seccao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("depois");

        // Section and key match without regard to case. Comments, blank lines and the bytes inside
        // the comment are all kept exactly; only the text after '=' changes.
        QTest::newRow("replace only the value, comments kept")
            << QByteArray("; ficheiro de configura\xE7\xE3o \x81\x9D\r\n\r\n[Configuracao]\r\n"
                          "# pasta de sa\xED""da\r\nDirectoria=C:\\velha\r\n\r\nEAN=123\r\n")
            << "configuracao" << "DIRECTORIA" << "D:\\nova"
            << QByteArray("; ficheiro de configura\xE7\xE3o \x81\x9D\r\n\r\n[Configuracao]\r\n"
                          "# pasta de sa\xED""da\r\nDirectoria=D:\\nova\r\n\r\nEAN=123\r\n");
        // The blanks around '=' are kept, while the old value's trailing blanks go with it.
        QTest::newRow("spacing before the value kept")
            << QByteArray("[A]\r\nx  =  1   \r\n") << "A" << "x" << "2"
            << QByteArray("[A]\r\nx  =  2\r\n");
        QTest::newRow("first occurrence only")
            << QByteArray("[A]\r\nx=1\r\nx=2\r\n") << "A" << "x" << "3"
            << QByteArray("[A]\r\nx=3\r\nx=2\r\n");
        // A new key goes right after the section's last key line, before the comment and blank
        // line that lead into [B]: z=3 lands after x=1 and before "; sobre B".
        QTest::newRow("append at end of section")
            << QByteArray("[A]\r\nx=1\r\n; sobre B\r\n\r\n[B]\r\ny=2\r\n") << "A" << "z" << "3"
            << QByteArray("[A]\r\nx=1\r\nz=3\r\n; sobre B\r\n\r\n[B]\r\ny=2\r\n");
        // In a section with no keys, the new line goes straight after the header, before the blank
        // line.
        QTest::newRow("append to empty section")
            << QByteArray("[A]\r\n\r\n[B]\r\ny=2\r\n") << "A" << "x" << "1"
            << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
        // A commented-out key does not count as present, so a new line is appended after it.
        QTest::newRow("commented key is not replaced")
            << QByteArray("[A]\r\n;x=0\r\n") << "A" << "x" << "1"
            << QByteArray("[A]\r\n;x=0\r\nx=1\r\n");
        // A missing section is appended at the end of the file, with no blank line before it.
        QTest::newRow("append section")
            << QByteArray("[A]\r\nx=1\r\n") << "B" << "y" << "2"
            << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
        // The last line first gets its missing line end, then the new line gets its own.
        QTest::newRow("no final line end")
            << QByteArray("[A]\r\nx=1") << "A" << "y" << "2"
            << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
        // Files with LF line ends keep LF for both replaced and appended lines.
        QTest::newRow("LF kept on replace")
            << QByteArray("[A]\nx=1\n") << "A" << "x" << "2" << QByteArray("[A]\nx=2\n");
        QTest::newRow("LF kept on append")
            << QByteArray("[A]\nx=1\n") << "B" << "y" << "2" << QByteArray("[A]\nx=1\n[B]\ny=2\n");
        QTest::newRow("value with ; and #")
            << QByteArray("[CTT]\r\n") << "CTT" << "Seleccao" << "A='1' ; #2"
            << QByteArray("[CTT]\r\nSeleccao=A='1' ; #2\r\n");
        // Matching a non-ASCII key in a Windows-1252 file and writing an ASCII value keeps every
        // byte of that encoding.
        QTest::newRow("Windows-1252 kept")
            << QByteArray("[Urbanos]\r\nNome da Empresa=Constru\xE7\xF5""es\r\nCampo Livre N\xBA=20\r\n")
            << "Urbanos" << QStringLiteral("Campo Livre Nº") << "21"
            << QByteArray("[Urbanos]\r\nNome da Empresa=Constru\xE7\xF5""es\r\nCampo Livre N\xBA=21\r\n");
        QTest::newRow("Windows-1252 value written")
            << QByteArray("[Urbanos]\r\nNome da Empresa=Constru\xE7\xF5""es\r\n")
            << "Urbanos" << "Expedicao" << QStringLiteral("Açores €")
            << QByteArray("[Urbanos]\r\nNome da Empresa=Constru\xE7\xF5""es\r\nExpedicao=A\xE7ores \x80\r\n");
        // A file holding only ASCII counts as Windows-1252, so new non-ASCII text is written in
        // that encoding.
        QTest::newRow("ASCII file stays Windows-1252")
            << QByteArray("[A]\r\nx=1\r\n") << "A" << "y" << QStringLiteral("Évora")
            << QByteArray("[A]\r\nx=1\r\ny=\xC9vora\r\n");
        // The Windows-1252 bytes of this value would themselves be valid UTF-8, so the file would
        // later read as UTF-8 with different text; it is written as UTF-8 instead.
        QTest::newRow("Windows-1252 bytes that would read as UTF-8 turn the file UTF-8")
            << QByteArray("[A]\r\nx=1\r\n") << "A" << "y" << QStringLiteral("Ã©")
            << QByteArray("[A]\r\nx=1\r\ny=\xC3\x83\xC2\xA9\r\n");
        QTest::newRow("UTF-8 kept")
            << QByteArray("[A]\r\nx=S\xC3\xA3o\r\n") << "A" << "y" << QStringLiteral("Évora")
            << QByteArray("[A]\r\nx=S\xC3\xA3o\r\ny=\xC3\x89vora\r\n");
        QTest::newRow("UTF-8 BOM kept")
            << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n") << "A" << "x" << QStringLiteral("Évora")
            << QByteArray("\xEF\xBB\xBF[A]\r\nx=\xC3\x89vora\r\n");
        // A character Windows-1252 cannot hold turns the whole file into UTF-8, the existing
        // comment and values included, so the file keeps a single encoding.
        QTest::newRow("Windows-1252 file turns UTF-8 for a character it cannot hold")
            << QByteArray("; coment\xE1rio\r\n[A]\r\nx=Sa\xE7""a\r\n") << "A" << "y"
            << QStringLiteral("Łódź")
            << QByteArray("; coment\xC3\xA1rio\r\n[A]\r\nx=Sa\xC3\xA7""a\r\ny=\xC5\x81\xC3\xB3""d\xC5\xBA\r\n");
    }

    void grava()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QString, seccao);
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        QFETCH(QByteArray, depois);
        const QString caminho = criaFicheiro(antes);
        ConfiguracaoFicheiro configuracao(caminho);
        // grava returns true on success; failures arrive as QrxError, as the tests below show.
        QVERIFY(configuracao.grava(seccao, chave, valor));
        QCOMPARE(conteudo(caminho), depois);
        // Values are trimmed on reading, so the read-back is compared with the trimmed input.
        QCOMPARE(configuracao.le(seccao, chave), valor.trimmed());
    }

    void gravaCriaFicheiro_data()
    {
        QTest::addColumn<QString>("seccao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("esperado");
        // A new file is created with a header line and CRLF line ends; the second row shows new
        // non-ASCII text written as Windows-1252.
        QTest::newRow("plain") << "Configuracao" << "Tipo de Exportacao" << "7"
                               << QByteArray("[Configuracao]\r\nTipo de Exportacao=7\r\n");
        QTest::newRow("Windows-1252") << "Urbanos" << QStringLiteral("Campo Livre Nº")
                                      << QStringLiteral("Não")
                                      << QByteArray("[Urbanos]\r\nCampo Livre N\xBA=N\xE3o\r\n");
    }

    void gravaCriaFicheiro()
    {
        QFETCH(QString, seccao);
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        QFETCH(QByteArray, esperado);
        const QString caminho = novoCaminho();
        QVERIFY(!QFile::exists(caminho));
        ConfiguracaoFicheiro configuracao(caminho);
        QVERIFY(configuracao.grava(seccao, chave, valor));
        QCOMPARE(conteudo(caminho), esperado);
        QCOMPARE(configuracao.le(seccao, chave), valor);
    }

    void gravaVariosValoresDeUmaVez()
    {
        const QString caminho = criaFicheiro("[A]\r\nx=1\r\n");
        ConfiguracaoFicheiro configuracao(caminho);
        // One call applies the whole list: x is replaced in place and section B is created once,
        // with k1 before k2 in list order even though a value for A comes between them.
        QVERIFY(configuracao.grava(QList<ConfiguracaoFicheiro::Valor>{
            {QStringLiteral("B"), QStringLiteral("k1"), QStringLiteral("1")},
            {QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("9")},
            {QStringLiteral("B"), QStringLiteral("k2"), QStringLiteral("2")},
        }));
        QCOMPARE(conteudo(caminho), QByteArray("[A]\r\nx=9\r\n[B]\r\nk1=1\r\nk2=2\r\n"));
    }

    void gravaLinhaLonga()
    {
        const QString caminho = novoCaminho();
        ConfiguracaoFicheiro configuracao(caminho);
        // 105002 characters including ";#": the second write must parse this long line again, and
        // both values must read back whole.
        const QString longo = QString(100000, u'x') + u";#" + QString(5000, u'y');
        configuracao.grava(QStringLiteral("CTT"), QStringLiteral("Seleccao"), longo);
        configuracao.grava(QStringLiteral("CTT"), QStringLiteral("Depois"), QStringLiteral("1"));
        QCOMPARE(configuracao.le(QStringLiteral("CTT"), QStringLiteral("Seleccao")), longo);
        QCOMPARE(configuracao.le(QStringLiteral("CTT"), QStringLiteral("Depois")), QStringLiteral("1"));
    }

    void gravaInvalidoFalhaSemTocarNoFicheiro_data()
    {
        QTest::addColumn<QString>("seccao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("valor");
        // Each row is rejected before writing: a line break in a value would add lines, and an
        // empty key, '=' in a key, a key starting with ';', an empty section and ']' in a section
        // name would all break the line syntax.
        QTest::newRow("line break in value") << "A" << "x" << "1\r\n[Outra]\r\ny=2";
        QTest::newRow("LF in value") << "A" << "x" << "1\ny=2";
        QTest::newRow("empty key") << "A" << "" << "1";
        QTest::newRow("= in key") << "A" << "x=y" << "1";
        QTest::newRow("comment key") << "A" << ";x" << "1";
        QTest::newRow("empty section") << "" << "x" << "1";
        QTest::newRow("] in section") << "A]" << "x" << "1";
    }

    void gravaInvalidoFalhaSemTocarNoFicheiro()
    {
        QFETCH(QString, seccao);
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        const QByteArray antes("[A]\r\nx=0\r\n");
        const QString caminho = criaFicheiro(antes);
        ConfiguracaoFicheiro configuracao(caminho);
        QVERIFY_THROWS_EXCEPTION(QrxError, configuracao.grava(seccao, chave, valor));
        // The file must be byte for byte as it was, so nothing is written before validation.
        QCOMPARE(conteudo(caminho), antes);
    }

    void gravaEmPastaInexistenteFalha()
    {
        // Missing parent folders are not created; the error is FicheiroInacessivel and names the
        // path.
        const QString caminho = m_pasta.filePath(QStringLiteral("nao/existe/qrxEdi.qrx"));
        ConfiguracaoFicheiro configuracao(caminho);
        try {
            configuracao.grava(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
            QFAIL("no error raised");
        } catch (const QrxError &erro) {
            QCOMPARE(erro.numero(), qrx::erros::FicheiroInacessivel);
            QVERIFY2(erro.descricao().contains(caminho), qPrintable(erro.descricao()));
        }
    }

    void gravaSemFicheiroFalha()
    {
        ConfiguracaoFicheiro configuracao;
        // With no path, writing raises an error, unlike reading, which returns "".
        QVERIFY_THROWS_EXCEPTION(QrxError, configuracao.grava(QStringLiteral("A"),
                                                              QStringLiteral("x"),
                                                              QStringLiteral("1")));
    }

    void gravaMantemPermissoesELigacaoSimbolica()
    {
        // The file holds enciphered passwords: an owner-only file stays owner-only, and a
        // settings path that is a symbolic link keeps pointing at the real file.
        QTemporaryDir pasta;
        const QString real = pasta.filePath(QStringLiteral("real.qrx"));
        const QString ligacao = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        {
            QFile file(real);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[A]\r\nx=1\r\n");
        }
        const QFile::Permissions soDono = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(real, soDono));
#ifndef Q_OS_WIN
        QVERIFY(QFile::link(real, ligacao));
#else
        // Windows gets a copy instead of a link, so only the final read-back check applies there.
        QVERIFY(QFile::copy(real, ligacao));
#endif
        ConfiguracaoFicheiro configuracao(ligacao);
        configuracao.grava(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
#ifndef Q_OS_WIN
        QVERIFY(QFileInfo(ligacao).isSymLink());
        QCOMPARE(conteudo(real), QByteArray("[A]\r\nx=2\r\n"));
        // The user bits are masked out because Qt reports them for the current user alongside the
        // owner bits.
        QCOMPARE(QFileInfo(real).permissions() & ~(QFile::ReadUser | QFile::WriteUser), soDono);
#endif
        QCOMPARE(configuracao.le(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    }

    void gravaNaoDeixaFicheirosTemporarios()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        ConfiguracaoFicheiro configuracao(caminho);
        // Three writes in a row must leave only the settings file in the folder, with no temporary
        // or backup files beside it.
        for (int i = 0; i < 3; ++i)
            configuracao.grava(QStringLiteral("A"), QStringLiteral("x"), QString::number(i));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("qrxEdi.qrx")});
    }
};

// The tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TstConfiguracaoFicheiro)
#include "tst_configuracaoficheiro.moc"
