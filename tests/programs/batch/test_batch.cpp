/*
 * Runs the qrxedi-batch executable, whose path comes from QRX_BATCH_EXE, as a child process
 * against settings files and SQLite databases made in one temporary folder, and checks its exit
 * code, standard output and standard error. initTestCase builds the fixture databases once. Each
 * data-driven test then writes its own settings file with escreve and runs the program through
 * corre. Good runs must leave standard error empty and exit 0. Refused runs must print a given
 * text on standard error, nothing on standard output, and exit 2, or 1 when the database content
 * is at fault. The --help text itself drives a run of every command line it lists.
 */
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <QFile>
#include <QHash>

// The headless front end run as a person runs it: a real process, a real settings file and a
// real SQLite database.
class TestBatch : public QObject {
    Q_OBJECT

private:
    // Holds every fixture and settings file. The expected rows show a relative BaseDados name
    // reported as a path inside this folder, which is also where each settings file is written.
    QTemporaryDir m_pasta;

    QString caminho(const QString &nome) const { return m_pasta.filePath(nome); }

    // QVERIFY inside a helper only returns from the helper, so a failure here is recorded but
    // initTestCase goes on to the next database.
    void criaBaseDados(const QString &ficheiro, const QStringList &instrucoes)
    {
        // Each statement list then applies to a fresh file, even if the name was already used.
        QFile::remove(ficheiro);
        {
            // A named connection leaves Qt's default connection untouched. The inner block
            // destroys db and q before removeDatabase, which otherwise warns that the connection
            // is still in use.
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(ficheiro);
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const QString &instrucao : instrucoes)
                QVERIFY2(q.exec(instrucao), qPrintable(instrucao));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    void escreve(const QString &ficheiro, const QByteArray &conteudo)
    {
        QFile f(ficheiro);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when f goes out of scope, so its whole content is on disk before
        // corre starts the process.
        f.write(conteudo);
    }

    // One finished run. saida stays -1 on timeout or crash, so it never matches an expected 0, 1
    // or 2. normal is standard output and erros is standard error.
    struct Resultado {
        int saida = -1;
        QString normal;
        QString erros;
    };

    // Waits up to 60 seconds. On timeout it returns at once with saida -1 and both texts empty.
    Resultado corre(const QStringList &argumentos)
    {
        QProcess p;
        p.start(QStringLiteral(QRX_BATCH_EXE), argumentos);
        Resultado r;
        if (!p.waitForFinished(60000))
            return r;
        // A crash is mapped to -1. Its output is still read below, so an error it printed shows up
        // in the failure message.
        r.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.normal = QString::fromUtf8(p.readAllStandardOutput());
        r.erros = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private Q_SLOTS:
    // Builds four databases: erp.db with one company row, vazia.db whose EMPRESA table has no
    // rows, semempresa.db with no EMPRESA table, and lixo.db, which is 4096 bytes of 'x' and so no
    // SQLite file.
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        criaBaseDados(caminho(QStringLiteral("erp.db")),
                      {QStringLiteral("CREATE TABLE EMPRESA (NOME TEXT)"),
                       QStringLiteral("INSERT INTO EMPRESA VALUES ('Distribuidora Açoriana, Lda')")});
        criaBaseDados(caminho(QStringLiteral("vazia.db")),
                      {QStringLiteral("CREATE TABLE EMPRESA (NOME TEXT)")});
        criaBaseDados(caminho(QStringLiteral("semempresa.db")),
                      {QStringLiteral("CREATE TABLE OUTRA (X TEXT)")});
        escreve(caminho(QStringLiteral("lixo.db")), QByteArray(4096, 'x'));
    }

    // Each row pairs a settings file (CRLF lines) with the exact standard output of info. The
    // second row has lower-case section and key names and expects "CTT " with its trailing blank.
    // Type 99 is printed with the name of 13. With no [Configuracao] section the type is 0. An
    // empty EMPRESA gives an empty company name.
    void info_data()
    {
        QTest::addColumn<QByteArray>("configuracao");
        QTest::addColumn<QString>("esperado");

        // The absolute path every expected Servidor line shows, whether BaseDados was given
        // relative or absolute.
        const QString servidor = caminho(QStringLiteral("erp.db"));
        QTest::newRow("tipo 4")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=erp.db\r\n[Configuracao]\r\nTipo de Exportacao=4\r\n")
            << QStringLiteral("Empresa: Distribuidora Açoriana, Lda\nServidor: %1\nTipo de Exportacao: 4 Torres Tir\n").arg(servidor);
        QTest::newRow("tipo 7 keeps the trailing blank")
            << QByteArray("[basedados]\r\nmotor=SQLite\r\nbasedados=erp.db\r\n[configuracao]\r\ntipo de exportacao=7\r\n")
            << QStringLiteral("Empresa: Distribuidora Açoriana, Lda\nServidor: %1\nTipo de Exportacao: 7 CTT \n").arg(servidor);
        QTest::newRow("type unknown to the table works as 13")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=erp.db\r\n[Configuracao]"
                          "\r\nTipo de Exportacao=99\r\n")
            << QStringLiteral("Empresa: Distribuidora Açoriana, Lda\nServidor: %1\nTipo de "
                              "Exportacao: 99 Dachser\n")
                   .arg(servidor);
        // The settings here embed the absolute path as UTF-8, so the relative and absolute forms
        // are checked to give the same Servidor line.
        QTest::newRow("absolute database path, no type")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=") + servidor.toUtf8() + "\r\n"
            << QStringLiteral("Empresa: Distribuidora Açoriana, Lda\nServidor: %1\nTipo de Exportacao: 0 Virodezivad ad Evoderor\n").arg(servidor);
        QTest::newRow("company table without rows")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=vazia.db\r\n[Configuracao]\r\nTipo de Exportacao=13\r\n")
            << QStringLiteral("Empresa: \nServidor: %1\nTipo de Exportacao: 13 Dachser\n").arg(caminho(QStringLiteral("vazia.db")));
    }

    void info()
    {
        QFETCH(QByteArray, configuracao);
        QFETCH(QString, esperado);
        const QString ficheiro = caminho(QStringLiteral("info.qrx"));
        escreve(ficheiro, configuracao);
        const auto r = corre({QStringLiteral("--settings"), ficheiro, QStringLiteral("info")});
        // QCOMPARE stops at the first mismatch, so checking standard error first makes an
        // unexpected error message the reported reason rather than a standard-output diff.
        QCOMPARE(r.erros, QString());
        QCOMPARE(r.normal, esperado);
        QCOMPARE(r.saida, 0);
    }

    // Each row gives the settings text, the arguments that follow --settings, the expected exit
    // code and a text that must appear in standard error. Command-line and settings errors exit 2.
    // Only the database without an EMPRESA table exits 1.
    void falhas_data()
    {
        QTest::addColumn<QByteArray>("configuracao");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("mensagem");

        const QByteArray boa("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=erp.db\r\n");
        QTest::newRow("no command") << boa << QStringList{} << 2 << QStringLiteral("Falta o comando");
        QTest::newRow("unknown command") << boa << QStringList{QStringLiteral("voar")} << 2
                                         << QStringLiteral("Comando desconhecido: voar");
        QTest::newRow("unknown locale") << boa
                                        << QStringList{QStringLiteral("--locale"), QStringLiteral("xx_YY"), QStringLiteral("info")}
                                        << 2 << QStringLiteral("xx_YY");
        // With no [BaseDados] section at all and type 1, the refusal must name the Servidor key.
        QTest::newRow("SQL Server without server, user, database")
            << QByteArray("[Configuracao]\r\nTipo de Exportacao=1\r\n") << QStringList{QStringLiteral("info")} << 2
            << QStringLiteral("Servidor");
        QTest::newRow("SQLite file missing")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=naoexiste.db\r\n") << QStringList{QStringLiteral("info")}
            << 2 << QStringLiteral("BaseDados");
        // The message quotes the absolute path built from the relative name naoexiste.db.
        QTest::newRow("SQLite file missing names the file")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=naoexiste.db\r\n")
            << QStringList{QStringLiteral("info")} << 2
            << QStringLiteral("A base de dados não existe: \"%1\"")
                   .arg(caminho(QStringLiteral("naoexiste.db")));
        QTest::newRow("file that is no database")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=lixo.db\r\n")
            << QStringList{QStringLiteral("info")} << 2
            << QStringLiteral("file is not a database (base de dados \"%1\")")
                   .arg(caminho(QStringLiteral("lixo.db")));
        // "." names the settings folder itself, which exists but is a directory.
        QTest::newRow("folder as database")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=.\r\n")
            << QStringList{QStringLiteral("info")} << 2
            << QStringLiteral("A base de dados não é um ficheiro");
        // Each text is one that the program must refuse as an export type: letters, empty,
        // exponent notation, 32768 and a number followed by a letter. The value is quoted back in
        // the message.
        for (const char *tipo : {"abc", "", "1e10", "32768", "7a"}) {
            QTest::addRow("export type \"%s\" is a settings error", tipo)
                << boa + "[Configuracao]\r\nTipo de Exportacao=" + tipo + "\r\n"
                << QStringList{QStringLiteral("info")} << 2
                << QStringLiteral("O tipo de exportação \"%1\" do ficheiro de configuração")
                       .arg(QLatin1String(tipo));
        }
        QTest::newRow("info takes no arguments")
            << boa << QStringList{QStringLiteral("info"), QStringLiteral("extra")} << 2
            << QStringLiteral("O comando info não leva argumentos: extra");
        QTest::newRow("unknown global option")
            << boa << QStringList{QStringLiteral("--dry-run"), QStringLiteral("info")} << 2
            << QStringLiteral("Opção desconhecida: --dry-run");
        // An unknown option given last, with no value after it, must still be reported as unknown,
        // not as lacking a value.
        QTest::newRow("unknown option last, no value")
            << boa << QStringList{QStringLiteral("export"), QStringLiteral("--doc-type"),
                                  QStringLiteral("FT"),     QStringLiteral("--series"),
                                  QStringLiteral("1"),      QStringLiteral("--year"),
                                  QStringLiteral("2024"),   QStringLiteral("--preview")}
            << 2 << QStringLiteral("Opção desconhecida: --preview");
        // The same check for the date form of export.
        QTest::newRow("unknown option of the day's export")
            << boa
            << QStringList{QStringLiteral("export"), QStringLiteral("--date"),
                           QStringLiteral("2024-01-02"), QStringLiteral("--preview")}
            << 2 << QStringLiteral("Opção desconhecida: --preview");
        QTest::newRow("option without value")
            << boa << QStringList{QStringLiteral("--locale")} << 2
            << QStringLiteral("A opção --locale precisa de um valor.");
        QTest::newRow("flag with a value")
            << boa << QStringList{QStringLiteral("--no-delivery=1"), QStringLiteral("info")} << 2
            << QStringLiteral("A opção --no-delivery não leva valor.");
        // Partner files are Windows-1252: these locales' separators or digits would become "?".
        for (const char *regiao : {"fa_IR", "ar_EG", "he_IL"}) {
            // Each locale is refused with exit 2 before anything is exported. The message names
            // the locale.
            QTest::addRow("export under %s", regiao)
                << boa + "[Configuracao]\r\nDirectoria=.\r\n"
                << QStringList{QStringLiteral("--locale"), QLatin1String(regiao),
                               QStringLiteral("export"), QStringLiteral("--date"),
                               QStringLiteral("2024-01-02")}
                << 2
                << QStringLiteral(
                       "As definições regionais %1 usam símbolos que os ficheiros dos parceiros "
                       "(Windows-1252) não podem levar")
                       .arg(QLatin1String(regiao));
        }
        // Exit 1 rather than 2: the command line and settings are valid, and the failure comes
        // from the database content.
        QTest::newRow("database without company table")
            << QByteArray("[BaseDados]\r\nMotor=SQLite\r\nBaseDados=semempresa.db\r\n") << QStringList{QStringLiteral("info")}
            << 1 << QStringLiteral("EMPRESA");
    }

    void falhas()
    {
        QFETCH(QByteArray, configuracao);
        QFETCH(QStringList, argumentos);
        QFETCH(int, saida);
        QFETCH(QString, mensagem);
        const QString ficheiro = caminho(QStringLiteral("falha.qrx"));
        escreve(ficheiro, configuracao);
        const auto r = corre(QStringList{QStringLiteral("--settings"), ficheiro} + argumentos);
        // On failure the actual standard error is printed, since only a substring is compared.
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
        // A refused run must print nothing on standard output, so scripts reading it get no
        // partial result.
        QCOMPARE(r.normal, QString());
        QCOMPARE(r.saida, saida);
    }

    // --help answers with the usage on standard output, wherever it stands among the options,
    // and touches nothing (no settings file is needed).
    void ajuda_data()
    {
        // The second row names a settings file in a folder that does not exist, so passing proves
        // --help never opens it.
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("alone") << QStringList{QStringLiteral("--help")};
        QTest::newRow("after other options")
            << QStringList{QStringLiteral("--settings"), caminho(QStringLiteral("nao/existe.qrx")),
                           QStringLiteral("--help")};
        QTest::newRow("before a command")
            << QStringList{QStringLiteral("--help"), QStringLiteral("info")};
    }

    void ajuda()
    {
        QFETCH(QStringList, argumentos);
        const auto r = corre(argumentos);
        QCOMPARE(r.saida, 0);
        QCOMPARE(r.erros, QString());
        // Only the start of the usage line is fixed. The rest of the text is free to change.
        QVERIFY2(
            r.normal.startsWith(QStringLiteral("Utilização: qrxedi-batch --settings FICHEIRO")),
            qPrintable(r.normal));
    }

    // Every command line the usage offers is taken: none is refused as unknown or malformed
    // (each then fails on the settings, which is past the reading of the command line).
    void utilizacaoSoComComandosQueExistem()
    {
        // The usage text is the only source of the command lines tried below.
        const auto r = corre({QStringLiteral("--help")});
        // Placeholder words in the usage map to sample values. A word not in the map is passed as
        // it stands, because value() falls back to the default given.
        const QHash<QString, QString> exemplos{{QStringLiteral("T"), QStringLiteral("FT")},
                                               {QStringLiteral("S"), QStringLiteral("1")},
                                               {QStringLiteral("Y"), QStringLiteral("2024")},
                                               {QStringLiteral("D"), QStringLiteral("2024-01-02")},
                                               {QStringLiteral("D1"), QStringLiteral("2024-01-01")},
                                               {QStringLiteral("D2"), QStringLiteral("2024-01-31")},
                                               {QStringLiteral("N"), QStringLiteral("1")}};
        int comandos = 0;
        // Usage lines are "  COMMAND ARGS [OPTIONAL]...   description". Each one with exactly two
        // leading spaces is run as a command.
        for (const QString &linha : r.normal.split(u'\n')) {
            // "  COMMAND ARGS [OPTIONAL]...   what it does"; continuation lines are indented
            // deeper.
            if (!linha.startsWith(QStringLiteral("  ")) || linha.startsWith(QStringLiteral("   ")))
                continue;
            // The settings file does not exist, so each command should get past the command line
            // and then fail on the settings.
            QStringList argumentos{QStringLiteral("--settings"),
                                   caminho(QStringLiteral("nao/existe.qrx"))};
            // section() keeps the text before the first three-space gap, which drops the
            // description. For example "export --date D   ..." gives export, --date, 2024-01-02.
            // Reading stops at the first bracketed word, so only required arguments are passed.
            for (const QString &palavra :
                 linha.trimmed().section(QStringLiteral("   "), 0, 0).split(u' ')) {
                if (palavra.startsWith(u'['))
                    break;
                argumentos.append(exemplos.value(palavra, palavra));
            }
            ++comandos;
            const auto c = corre(argumentos);
            // Index 2 is the command, because 0 and 1 are --settings and its path.
            if (argumentos.at(2) == QLatin1String("journal")) {
                // The journal is the user's, not the installation's: read without settings.
                QCOMPARE(c.saida, 0);
                // The journal's output starts with a header whose first column is execucao.
                QVERIFY2(c.normal.startsWith(QStringLiteral("execucao\t")), qPrintable(c.normal));
                continue;
            }
            QCOMPARE(c.saida, 2);
            // The message shows the full command line that was run, to tell which usage line
            // failed.
            QVERIFY2(c.erros.startsWith(QStringLiteral("O ficheiro de configuração não existe")),
                     qPrintable(argumentos.join(u' ') + u": " + c.erros));
        }
        // The number of command lines in the usage is fixed. Adding or dropping one fails here
        // until the count is updated.
        QCOMPARE(comandos, 7);
    }

    // The CTT settings the file takes with a width are told when longer, before the run.
    void avisosDefinicoesCTT()
    {
        // CodigoMinuta has 25 characters against a width of 20, and Impressora has 300 against
        // 255. Etiquetadora is short and must draw no warning.
        const QString ficheiro = caminho(QStringLiteral("ctt.qrx"));
        escreve(ficheiro,
                "[BaseDados]\r\nMotor=SQLite\r\nBaseDados=erp.db\r\n[Configuracao]\r\nTipo de "
                "Exportacao=7\r\n"
                "[CTT]\r\nCodigoMinuta="
                    + QByteArray(25, 'M') + "\r\nImpressora=" + QByteArray(300, 'I')
                    + "\r\nEtiquetadora=Zebra\r\n");
        // Only standard error is examined. The exit code of the list run is not checked.
        const auto r = corre({QStringLiteral("--settings"), ficheiro, QStringLiteral("list"),
                              QStringLiteral("--date"), QStringLiteral("2024-01-02")});
        const QStringList linhas = r.erros.split(u'\n');
        // At least three lines are needed before at(2) is read below.
        QVERIFY2(linhas.size() > 2, qPrintable(r.erros));
        const QString aviso = QStringLiteral(
            "A chave %1 da secção CTT do ficheiro de configuração %2 tem %3 caracteres, "
            "mas o campo dos ficheiros só leva %4: fica \"%5\".");
        // The warning keeps the first 20 characters and quotes them.
        QCOMPARE(linhas.at(0),
                 aviso.arg(QStringLiteral("CodigoMinuta"), ficheiro, QStringLiteral("25"),
                           QStringLiteral("20"), QString(20, u'M')));
        QCOMPARE(linhas.at(1),
                 aviso.arg(QStringLiteral("Impressora"), ficheiro, QStringLiteral("300"),
                           QStringLiteral("255"), QString(255, u'I')));
        // A third line that mentions Etiquetadora would mean a short value was warned about.
        QVERIFY2(!linhas.at(2).contains(QStringLiteral("Etiquetadora")), qPrintable(r.erros));
    }

    // Both the folder and the file are missing. The refusal exits 2 and names the full path that
    // was given.
    void ficheiroConfiguracaoInexistente()
    {
        const QString ficheiro = caminho(QStringLiteral("nao/existe.qrx"));
        const auto r = corre({QStringLiteral("--settings"), ficheiro, QStringLiteral("info")});
        QCOMPARE(r.saida, 2);
        QVERIFY2(r.erros.contains(ficheiro), qPrintable(r.erros));
    }
};

// A core application is created with no GUI, which is enough for QProcess and QSqlDatabase.
QTEST_GUILESS_MAIN(TestBatch)
#include "test_batch.moc"
