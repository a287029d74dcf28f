/*
 * Tests the typed settings readers and writers against settings files on disk. It covers the
 * integer rule, reading the export type and its errors, the folder and EAN keys, how the
 * destination folder is resolved, and a full read-write round trip of each named section. Fixtures
 * are CRLF files written into a temporary folder, and raw bytes are read back so the tests check
 * both the values and the exact file layout. The round trip seeds a source file through
 * ConfiguracaoFicheiro, enciphering password keys with a Cifra made for that file. It then copies
 * the section through its Le/Grava pair and checks the values, the key order and that passwords
 * stay enciphered.
 */
#include "Cifra.h"
#include "ConfiguracaoFicheiro.h"
#include "ModTools.h"
#include "QrxError.h"
#include "ValoresPrograma.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

using namespace qrx;

namespace {

// Gives the whole file as bytes, or an empty array when it cannot be opened, so a missing file
// compares as empty instead of failing here.
QByteArray conteudo(const QString &caminho)
{
    QFile file(caminho);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Section/Key" of every key line of a file, in file order.
QStringList chavesDoFicheiro(const QString &caminho)
{
    QStringList chaves;
    QString seccao;
    // Latin-1 maps each byte to one character, and splitting on CRLF with empty parts skipped
    // gives one entry per written line. A "[...]" line sets the section with its first and last
    // characters cut off. Any other line adds the text before its first '=', or the whole line
    // when there is none, because left(-1) returns everything.
    const QStringList linhas = QString::fromLatin1(conteudo(caminho)).split(QStringLiteral("\r\n"),
                                                                           Qt::SkipEmptyParts);
    for (const QString &linha : linhas) {
        if (linha.startsWith(u'['))
            seccao = linha.mid(1, linha.size() - 2);
        else
            chaves.append(seccao + u'/' + linha.left(linha.indexOf(u'=')));
    }
    return chaves;
}

// Members in key order, integers as their text: ties each member to its key.
QStringList membros(const DadosProAlliance &d)
{
    return {d.Remessa, d.SerieRemessa, d.Expedicao, d.TransferenciaArmazem,
            d.SerieTransferenciaArmazem, d.DelegacaoDeOrigem, d.CodigoPostalLocalExpedicao,
            d.ModoPagamento};
}
QStringList membros(const DadosUrbanos &d)
{
    return {d.Fatura, d.SerieFatura, d.VendaDinheiro, d.SerieVendaDinheiro, d.GuiaRemessa,
            d.SerieGuiaRemessa, d.GuiaTransporte, d.SerieGuiaTransporte, d.Expedicao,
            d.UnidadePeso, d.UnidadeVolume, d.CampoLivreNo, d.NomeDaEmpresa};
}
QStringList membros(const DadosSMTP &d)
{
    return {d.Servidor, d.Username, d.Password, d.DeNome, d.DeEmail, d.Para, d.Assunto};
}
QStringList membros(const DadosCTT &d)
{
    // Integer members become decimal text so they compare with the strings that were seeded, e.g.
    // -1 gives "-1".
    const auto n = [](qint16 v) { return QString::number(v); };
    return {d.Fatura, d.SerieFatura1, d.Fatura2, d.SerieFatura2, d.GuiaRemessa,
            d.SerieGuiaRemessa, d.GuiaTransporte, d.SerieGuiaTransporte, d.GuiaTransporte2,
            d.SerieGuiaTransporte2, n(d.Back), n(d.Sabado), n(d.Fragil), n(d.Observacoes),
            n(d.CodigoCliente), d.CobrancaPostalObjectos, d.CobrancaContraReembolso,
            d.CobrancaChequeNominativo, d.CodigoMinuta, n(d.SegundaEntrega), n(d.Assinado),
            n(d.SMS), d.Impressora, d.Etiquetadora, d.CodigoAT, n(d.QualPeso), d.Seleccao,
            d.Telefone, n(d.Volumes)};
}
QStringList membros(const DadosRsContreras &d)
{
    return {d.Fatura, d.SerieFatura1, d.SerieFatura2, d.GuiaRemessa, d.SerieGuiaRemessa,
            d.GuiaTransporte, d.SerieGuiaTransporte, d.Armazem1, d.Percurso1, d.Armazem2,
            d.Percurso2};
}
QStringList membros(const DadosTorresTir &d)
{
    return {d.Fatura, d.SerieFatura1, d.Fatura2, d.SerieFatura2, d.GuiaRemessa,
            d.SerieGuiaRemessa, d.GuiaTransporte, d.SerieGuiaTransporte, d.GuiaTransporte2,
            d.SerieGuiaTransporte2, d.Expedicao, d.CodCliente, d.Modopagamento};
}
QStringList membros(const DadosZavuredida &d)
{
    return {d.FISCPER};
}
QStringList membros(const DadosFTP &d)
{
    return {d.Servidor, d.Directoria, d.TipoLigacao, d.ModoTransferencia, d.Password, d.UserName,
            d.Porta, d.Seguranca, d.CertificadoCA};
}
QStringList membros(const DadosSFTP &d)
{
    return {d.Servidor, d.Porta, d.Utilizador, d.Password, d.Directoria, d.ChavePrivada,
            d.KnownHosts};
}

// Reads the section from one file, returns the members, and writes them into another.
template <class Dados>
QStringList leEGrava(Dados (*le)(const QString &), bool (*grava)(const Dados &, const QString &),
                     const QString &origem, const QString &destino)
{
    // Reads the source, writes the destination and reads the destination again. The writer's
    // return value is ignored, so a failed write shows up as a differing read-back or as wrong
    // keys. On a mismatch the one-element sentinel list can never equal the expected values, so
    // the caller's QCOMPARE fails and prints it.
    const Dados dados = le(origem);
    grava(dados, destino);
    if (!(le(destino) == dados))
        return {QStringLiteral("<read back differs>")};
    return membros(dados);
}

// Picks the Le/Grava pair by section name. An unknown name returns an empty list, which fails
// against any non-empty expected list.
QStringList copiaSeccao(const QString &nome, const QString &origem, const QString &destino)
{
    if (nome == u"ProAlliance")
        return leEGrava<DadosProAlliance>(LeProAlliance, GravaProAlliance, origem, destino);
    if (nome == u"Urbanos")
        return leEGrava<DadosUrbanos>(LeUrbanos, GravaUrbanos, origem, destino);
    if (nome == u"SMTP")
        return leEGrava<DadosSMTP>(LeSMTP, GravaSMTP, origem, destino);
    if (nome == u"CTT")
        return leEGrava<DadosCTT>(LeCTT, GravaCTT, origem, destino);
    if (nome == u"RsContreras")
        return leEGrava<DadosRsContreras>(LeRsContreras, GravaRsContreras, origem, destino);
    if (nome == u"TorresTir")
        return leEGrava<DadosTorresTir>(LeTorresTir, GravaTorresTir, origem, destino);
    if (nome == u"Zavuredida")
        return leEGrava<DadosZavuredida>(LeZavuredida, GravaZavuredida, origem, destino);
    if (nome == u"FTP")
        return leEGrava<DadosFTP>(LeFTP, GravaFTP, origem, destino);
    if (nome == u"SFTP")
        return leEGrava<DadosSFTP>(LeSFTP, GravaSFTP, origem, destino);
    return {};
}

// Prefixes each key with "section/", the same form chavesDoFicheiro produces, so both lists
// compare directly.
QStringList prefixa(const QString &seccao, const QStringList &chaves)
{
    QStringList resultado;
    for (const QString &chave : chaves)
        resultado.append(seccao + u'/' + chave);
    return resultado;
}

} // namespace

// The temporary folder lives for the whole run and is removed when the object is destroyed. The
// counter gives each fixture its own file name, so tests never read each other's files.
class TstLeitoresConfiguracao : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_pasta;
    int m_contador = 0;

    QString novoCaminho()
    {
        // Pre-increment makes the first path c1.qrx, then c2.qrx, and so on.
        return m_pasta.filePath(QStringLiteral("c%1.qrx").arg(++m_contador));
    }

    QString criaFicheiro(const QByteArray &bytes)
    {
        const QString caminho = novoCaminho();
        QFile file(caminho);
        // A fixture that cannot be written aborts the run, since a reader test would otherwise
        // fail for an unrelated reason.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        return caminho;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // In this locale the comma is the decimal separator, which the "2,5" and "7,0" rows rely
        // on.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    }

    // The rows pin down the rule. Blanks around the text are ignored, and a decimal comma is
    // rounded half to even: 2,5 gives 2, 3,5 gives 4, -2,5 gives -2, 2,6 gives 3. An exponent is
    // accepted (1e3 gives 1000). Any text that is not wholly a number, or that falls outside
    // -32768..32767, gives 0, including 32767,5, which only leaves the range after rounding.
    void regraInteiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("x") << "x" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("2,5 to even") << "2,5" << 2;
        QTest::newRow("3,5 to even") << "3,5" << 4;
        QTest::newRow("2,6") << "2,6" << 3;
        QTest::newRow("-2,5") << "-2,5" << -2;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("largest") << "32767" << 32767;
        QTest::newRow("smallest") << "-32768" << -32768;
        QTest::newRow("32768") << "32768" << 0;
        QTest::newRow("70000") << "70000" << 0;
        QTest::newRow("rounds out of range") << "32767,5" << 0;
        QTest::newRow("number then text") << "7a" << 0;
        QTest::newRow("exponent") << "1e3" << 1000;
    }

    void regraInteiro()
    {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        // Cast to int so both QCOMPARE arguments have the same type.
        QCOMPARE(int(InteiroConfiguracao(texto)), esperado);
    }

    // A stored type that is no 16-bit number is refused, naming the file, key and value;
    // taking it as 0 would give the partner another type's format.
    void leTipoExportacao_data()
    {
        QTest::addColumn<QByteArray>("ficheiro");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<int>("erro"); // 0: read without error
        QTest::addColumn<QString>("valor");
        // Error 13 is expected for text that is not a number ("x", "abc", "", "7a") and error 6
        // for numbers outside the 16-bit range ("32768", "70000", "1e10"). A missing key reads as
        // 0 without error. Section and key match case-insensitively with blanks around '='. 99 is
        // accepted even though no text exists for it.
        QTest::newRow("10") << QByteArray("[Configuracao]\r\nTipo de Exportacao=10\r\n") << 10 << 0
                            << QString();
        QTest::newRow("absent") << QByteArray("[Configuracao]\r\nEAN=1\r\n") << 0 << 0 << QString();
        QTest::newRow("key case") << QByteArray("[configuracao]\r\ntipo de exportacao = 7\r\n") << 7
                                  << 0 << QString();
        QTest::newRow("7,0 in the regional format")
            << QByteArray("[Configuracao]\r\nTipo de Exportacao=7,0\r\n") << 7 << 0 << QString();
        QTest::newRow("99, unknown to the table")
            << QByteArray("[Configuracao]\r\nTipo de Exportacao=99\r\n") << 99 << 0 << QString();
        QTest::newRow("-32768") << QByteArray("[Configuracao]\r\nTipo de Exportacao=-32768\r\n")
                                << -32768 << 0 << QString();
        QTest::newRow("x") << QByteArray("[Configuracao]\r\nTipo de Exportacao=x\r\n") << 0 << 13
                           << "x";
        QTest::newRow("abc") << QByteArray("[Configuracao]\r\nTipo de Exportacao=abc\r\n") << 0
                             << 13 << "abc";
        QTest::newRow("empty") << QByteArray("[Configuracao]\r\nTipo de Exportacao=\r\n") << 0 << 13
                               << "";
        QTest::newRow("number then text")
            << QByteArray("[Configuracao]\r\nTipo de Exportacao=7a\r\n") << 0 << 13 << "7a";
        QTest::newRow("32768") << QByteArray("[Configuracao]\r\nTipo de Exportacao=32768\r\n") << 0
                               << 6 << "32768";
        QTest::newRow("70000") << QByteArray("[Configuracao]\r\nTipo de Exportacao=70000\r\n") << 0
                               << 6 << "70000";
        QTest::newRow("1e10") << QByteArray("[Configuracao]\r\nTipo de Exportacao=1e10\r\n") << 0
                              << 6 << "1e10";
    }

    void leTipoExportacao()
    {
        QFETCH(QByteArray, ficheiro);
        QFETCH(int, esperado);
        QFETCH(int, erro);
        QFETCH(QString, valor);
        const QString caminho = criaFicheiro(ficheiro);
        // A successful read is only allowed for rows with erro 0. A thrown QrxError must be
        // expected and carry that number. Its description must contain the quoted value (so "" for
        // the empty row), the file path, the section, the key and the allowed range.
        try {
            const int lido = LeTipoExportacao(caminho);
            QCOMPARE(erro, 0);
            QCOMPARE(lido, esperado);
        } catch (const QrxError &e) {
            QVERIFY2(erro != 0, qPrintable(e.textoCompleto()));
            QCOMPARE(e.numero(), erro);
            for (const QString &parte :
                 QStringList{u'"' + valor + u'"', caminho, QStringLiteral("secção Configuracao"),
                             QStringLiteral("chave Tipo de Exportacao"), QStringLiteral("0 a 13")})
                QVERIFY2(e.descricao().contains(parte), qPrintable(e.descricao()));
        }
    }

    void leTipoExportacaoSemFicheiro()
    {
        // A file that does not exist gives 0 rather than an error.
        QCOMPARE(int(LeTipoExportacao(m_pasta.filePath(QStringLiteral("nenhum.qrx")))), 0);
    }

    void gravaTipoExportacaoSemEspaco()
    {
        const QString caminho = novoCaminho();
        QVERIFY(GravaTipoExportacao(7, caminho));
        // The writer creates the section header, puts no blanks around '=' and ends each line with
        // CRLF.
        QCOMPARE(conteudo(caminho), QByteArray("[Configuracao]\r\nTipo de Exportacao=7\r\n"));
        QCOMPARE(int(LeTipoExportacao(caminho)), 7);
    }

    void textoTipoExportacao_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        const QStringList textos{
            QStringLiteral("Virodezivad ad Evoderor"), QStringLiteral("Duduzorud"),
            QStringLiteral("Duduzorud - Loja"), QStringLiteral("Urbanos"),
            QStringLiteral("Torres Tir"), QStringLiteral("TAS"), QStringLiteral("CARF"),
            QStringLiteral("CTT "), QStringLiteral("Tape"), QStringLiteral("GoExpress"),
            QStringLiteral("CTM"), QStringLiteral("Zavuredida"), QStringLiteral("Torrestir"),
            QStringLiteral("Dachser")};
        // Indices 0 to 13 must match this list in order; the rows after the loop show any index
        // outside it, negative or too large, falling back to the last text.
        for (int i = 0; i < textos.size(); ++i)
            QTest::addRow("%d", i) << i << textos.at(i);
        QTest::newRow("-1") << -1 << "Dachser";
        QTest::newRow("14") << 14 << "Dachser";
        QTest::newRow("32767") << 32767 << "Dachser";
    }

    void textoTipoExportacao()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QCOMPARE(TextoTipoExportacao(tipo), texto);
        // The table is only indexed for valid types. Its size must equal NumeroTiposExportacao, so
        // adding a type means extending both.
        if (tipo >= 0 && tipo < NumeroTiposExportacao)
            QCOMPARE(TextosTiposExportacao().at(tipo), texto);
        QCOMPARE(TextosTiposExportacao().size(), NumeroTiposExportacao);
    }

    void directoriaEEAN()
    {
        const QString caminho = novoCaminho();
        QVERIFY(GravaDirectoria(QStringLiteral("C:\\EDI\\Saída"), caminho));
        QVERIFY(GravaEAN(QStringLiteral("5601234567890"), caminho));
        QCOMPARE(LeDirectoria(caminho), QStringLiteral("C:\\EDI\\Saída"));
        QCOMPARE(LeEAN(caminho), QStringLiteral("5601234567890"));
        // Both keys land in the same section in write order. The accented letter is stored as the
        // single byte \xED, not a UTF-8 pair. The literal is split after it so "da" is not read as
        // more hex digits.
        QCOMPARE(conteudo(caminho),
                 QByteArray("[Configuracao]\r\nDirectoria=C:\\EDI\\Sa\xED""da\r\nEAN=5601234567890\r\n"));
    }

    // A relative folder is taken from the settings file's folder, as BaseDados is, whatever
    // folder the program was started in.
    void pastaDestino_data()
    {
        QTest::addColumn<QString>("directoria");
        // '@' stands for the settings file's folder and is replaced before comparing. The rows
        // expect "./a/../saida/" cleaned to "@/saida", a parent reference kept as "@/../partilha",
        // a share path returned unchanged, and an unset or blank value refused.
        QTest::addColumn<QString>("esperada"); // "" : an error naming the section and key
        QTest::newRow("absolute") << QStringLiteral("/srv/edi/saida")
                                  << QStringLiteral("/srv/edi/saida");
        QTest::newRow("relative") << QStringLiteral("saida") << QStringLiteral("@/saida");
        QTest::newRow("relative with dots")
            << QStringLiteral("./a/../saida/") << QStringLiteral("@/saida");
        QTest::newRow("above the settings folder")
            << QStringLiteral("../partilha") << QStringLiteral("@/../partilha");
        QTest::newRow("Windows share")
            << QStringLiteral("\\\\servidor\\edi") << QStringLiteral("\\\\servidor\\edi");
        QTest::newRow("not set") << QString() << QString();
        QTest::newRow("blanks") << QStringLiteral("   ") << QString();
    }

    void pastaDestino()
    {
        QFETCH(QString, directoria);
        QFETCH(QString, esperada);
        QTemporaryDir pasta;
        const QString ficheiro = pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        // The return value is ignored; the blanks row stores "   " so the reader's handling of
        // blank text is what gets tested.
        GravaDirectoria(directoria, ficheiro);
        const QString antes = QDir::currentPath();
        // Moving the working folder to the root means a path resolved against it would differ from
        // the settings folder. The scope guard restores it even when a check returns early.
        QVERIFY(QDir::setCurrent(QDir::rootPath()));
        const auto volta = qScopeGuard([&] { QDir::setCurrent(antes); });
        if (esperada.isEmpty()) {
            try {
                PastaDestino(ficheiro);
                QFAIL("no error for a folder that is not set");
            } catch (const QrxError &e) {
                QVERIFY2(
                    e.descricao().contains(QStringLiteral("secção Configuracao, chave Directoria")),
                    qPrintable(e.descricao()));
            }
            return;
        }
        esperada.replace(QStringLiteral("@"), pasta.path());
        // Only expected paths starting with '/' are cleaned, so the share row is compared
        // verbatim. Example: "@/../partilha" becomes "<tmp>/../partilha", which cleanPath turns
        // into the temp folder's parent plus "/partilha".
        QCOMPARE(PastaDestino(ficheiro),
                 esperada.startsWith(u'/') ? QDir::cleanPath(esperada) : esperada);
    }

    void ficheiroDoPrograma()
    {
        // Without a file argument every reader and writer uses FicheiroConfiguracao.
        const QString anterior = FicheiroConfiguracao;
        // Points the global file at a fresh path so the argument-less calls below write there; it
        // is set back at the end.
        FicheiroConfiguracao = novoCaminho();
        GravaTipoExportacao(12);
        GravaDirectoria(QStringLiteral("/saida"));
        DadosCTT ctt;
        ctt.Back = 1;
        GravaCTT(ctt);
        // Reads once with the explicit path and then without it, showing that both forms reach the
        // same file.
        QCOMPARE(int(LeTipoExportacao(FicheiroConfiguracao)), 12);
        QCOMPARE(LeDirectoria(), QStringLiteral("/saida"));
        QCOMPARE(int(LeCTT().Back), 1);
        FicheiroConfiguracao = anterior;
    }

    void seccao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("chaves");      // "Section/Key" in write order
        QTest::addColumn<QStringList>("cifradas");    // keys stored enciphered
        QTest::addColumn<QStringList>("inteiras");    // keys read by the integer rule

        QTest::newRow("ProAlliance")
            << "ProAlliance"
            << prefixa(QStringLiteral("ProAlliance"),
                       {"Remessa", "Serie Remessa", "Expedicao", "Transferencia Armazem",
                        "Serie Transferencia Armazem", "Delegacao de origem",
                        "CodigoPostalLocalExpedicao", "ModoPagamento"})
            << QStringList() << QStringList();
        QTest::newRow("Urbanos")
            << "Urbanos"
            << prefixa(QStringLiteral("Urbanos"),
                       {"Fatura", "Serie Fatura", "VendaDinheiro", "Serie VendaDinheiro",
                        "Guia Remessa", "Serie Guia Remessa", "Guia Transporte",
                        "Serie Guia Transporte", "Expedicao", "Unidade Peso", "Unidade Volume",
                        QStringLiteral("Campo Livre Nº"), "Nome da Empresa"})
            << QStringList() << QStringList();
        QTest::newRow("SMTP")
            << "SMTP"
            << prefixa(QStringLiteral("SMTP"),
                       {"Servidor", "Username", "Password", "DeNome", "DeEmail", "Para", "Assunto"})
            << QStringList{"SMTP/Password"} << QStringList();
        QTest::newRow("CTT")
            << "CTT"
            << prefixa(QStringLiteral("CTT"),
                       {"Fatura", "Serie Fatura 1", "Fatura2", "Serie Fatura 2", "Guia Remessa",
                        "Serie Guia Remessa", "Guia Transporte", "Serie Guia Transporte",
                        "Guia Transporte2", "Serie Guia Transporte2", "Back", "Sabado", "Fragil",
                        "Observacoes", "CodigoCliente", "CobrancaPostalObjectos",
                        "CobrancaContraReembolso", "CobrancaChequeNominativo", "CodigoMinuta",
                        "SegundaEntrega", "Assinado", "SMS", "Impressora", "Etiquetadora",
                        "CodigoAT", "QualPeso", "Seleccao", "Telefone", "Volumes"})
            << QStringList()
            << prefixa(QStringLiteral("CTT"),
                       {"Back", "Sabado", "Fragil", "Observacoes", "CodigoCliente",
                        "SegundaEntrega", "Assinado", "SMS", "QualPeso", "Volumes"});
        // This section's data spans two file sections: the warehouse and route keys are written
        // under "Armazens" after the section's own keys.
        QTest::newRow("RsContreras")
            << "RsContreras"
            << (prefixa(QStringLiteral("RsContreras"),
                        {"Fatura", "Serie Fatura 1", "Serie Fatura 2", "Guia Remessa",
                         "Serie Guia Remessa", "Guia Transporte", "Serie Guia Transporte"})
                + prefixa(QStringLiteral("Armazens"), {"Armazem1", "Percurso1", "Armazem2", "Percurso2"}))
            << QStringList() << QStringList();
        QTest::newRow("TorresTir")
            << "TorresTir"
            << prefixa(QStringLiteral("TorresTir"),
                       {"Fatura", "Serie Fatura 1", "Fatura2", "Serie Fatura 2", "Guia Remessa",
                        "Serie Guia Remessa", "Guia Transporte", "Serie Guia Transporte",
                        "Guia Transporte2", "Serie Guia Transporte2", "Expedicao", "CodCliente",
                        "Modopagamento"})
            << QStringList() << QStringList();
        QTest::newRow("Zavuredida")
            << "Zavuredida" << prefixa(QStringLiteral("Zavuredida"), {"FISCPER"}) << QStringList()
            << QStringList();
        QTest::newRow("FTP")
            << "FTP"
            << prefixa(QStringLiteral("FTP"),
                       {"Servidor", "Directoria", "Tipo Ligacao", "Modo Transferencia", "Password",
                        "UserName", "Porta", "Seguranca", "Certificado CA"})
            << QStringList{"FTP/Password"} << QStringList();
        QTest::newRow("SFTP")
            << "SFTP"
            << prefixa(QStringLiteral("SFTP"),
                       {"Servidor", "Porta", "Utilizador", "Password", "Directoria",
                        "Chave Privada", "Known Hosts"})
            << QStringList{"SFTP/Password"} << QStringList();
    }

    // Every key read into its member, written back under its key in table order, and read
    // back equal; passwords are never stored in clear.
    void seccao()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, chaves);
        QFETCH(QStringList, cifradas);
        QFETCH(QStringList, inteiras);

        QTemporaryDir pasta;
        const QString origem = pasta.filePath(QStringLiteral("origem.qrx"));
        const QString destino = pasta.filePath(QStringLiteral("destino.qrx"));
        ConfiguracaoFicheiro configuracao(origem);
        // Passwords are enciphered with a Cifra made for the source file, the same form the
        // section reader must accept.
        const Cifra cifra(origem);
        QStringList esperados;
        QList<ConfiguracaoFicheiro::Valor> valores;
        // Integer keys get "-1" at even positions and "1" at odd ones; for example, the key at
        // index 10 gets "-1" and the one at 11 gets "1". Every other key gets "v<i>;#ç", so a
        // reader that cut the value at ';' or '#' or lost the accent fails the comparison. Each
        // value is distinct, so a member read from the wrong key is caught.
        for (qsizetype i = 0; i < chaves.size(); ++i) {
            const QString seccao = chaves.at(i).section(u'/', 0, 0);
            const QString chave = chaves.at(i).section(u'/', 1);
            QString valor = inteiras.contains(chaves.at(i)) ? QString::number(i % 2 ? 1 : -1)
                                                            : u"v" + QString::number(i) + u";#ç";
            esperados.append(valor);
            if (cifradas.contains(chaves.at(i)))
                valor = cifra.cifra(valor);
            valores.append({seccao, chave, valor});
        }
        // All seeded values are written by one call.
        configuracao.grava(valores);

        QCOMPARE(copiaSeccao(nome, origem, destino), esperados);
        // The destination must list exactly the table's keys in table order, which ties each
        // writer's output order to the table.
        QCOMPARE(chavesDoFicheiro(destino), chaves);

        const ConfiguracaoFicheiro escrita(destino);
        for (qsizetype i = 0; i < chaves.size(); ++i) {
            const QString guardado = escrita.le(chaves.at(i).section(u'/', 0, 0),
                                                chaves.at(i).section(u'/', 1));
            // Enciphered keys must hold text marked as enciphered, must not contain the plain
            // value and must decipher with a Cifra made for the destination file. Other keys are
            // stored as given.
            if (cifradas.contains(chaves.at(i))) {
                QVERIFY(Cifra::estaCifrado(guardado));
                QVERIFY(!guardado.contains(esperados.at(i)));
                QCOMPARE(Cifra(destino).decifra(guardado), esperados.at(i));
            } else {
                QCOMPARE(guardado, esperados.at(i));
            }
        }
    }

    void inteirosCTT_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        // A plain "-1" is kept, while empty text, an overflowing number and plain text all read as
        // 0.
        QTest::newRow("1 selects the second entry") << "1" << 1;
        QTest::newRow("empty selects the first") << "" << 0;
        QTest::newRow("no selection") << "-1" << -1;
        QTest::newRow("overflow") << "70000" << 0;
        QTest::newRow("text") << "Com Back" << 0;
    }

    void inteirosCTT()
    {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        const QString caminho = novoCaminho();
        ConfiguracaoFicheiro configuracao(caminho);
        // Every integer key of the section receives the same text, so one row checks all ten
        // members.
        for (const char *chave : {"Back", "Sabado", "Fragil", "Observacoes", "CodigoCliente",
                                  "SegundaEntrega", "Assinado", "SMS", "QualPeso", "Volumes"})
            configuracao.grava(QStringLiteral("CTT"), QString::fromLatin1(chave), texto);
        const DadosCTT ctt = LeCTT(caminho);
        for (qint16 valor : {ctt.Back, ctt.Sabado, ctt.Fragil, ctt.Observacoes, ctt.CodigoCliente,
                             ctt.SegundaEntrega, ctt.Assinado, ctt.SMS, ctt.QualPeso, ctt.Volumes})
            QCOMPARE(int(valor), esperado);
    }

    void seccaoAusenteLeVazio()
    {
        const QString caminho = criaFicheiro("[Configuracao]\r\nEAN=1\r\n");
        // A file that has only another section, or no file at all, reads as default-constructed
        // data instead of raising an error.
        QCOMPARE(LeCTT(caminho), DadosCTT());
        QCOMPARE(LeSMTP(caminho), DadosSMTP());
        QCOMPARE(LeRsContreras(m_pasta.filePath(QStringLiteral("nenhum.qrx"))), DadosRsContreras());
    }

    void passwordsCifradasNoFicheiro_data()
    {
        QTest::addColumn<QString>("seccao");
        QTest::newRow("SMTP") << "SMTP";
        QTest::newRow("FTP") << "FTP";
    }

    void passwordsCifradasNoFicheiro()
    {
        QFETCH(QString, seccao);
        const QString caminho = novoCaminho();
        const QString password = QStringLiteral("p@ss;#word");
        if (seccao == u"SMTP") {
            DadosSMTP smtp;
            smtp.Servidor = QStringLiteral("smtp.exemplo.pt");
            smtp.Password = password;
            GravaSMTP(smtp, caminho);
            QCOMPARE(LeSMTP(caminho), smtp);
        } else {
            DadosFTP ftp;
            ftp.Servidor = QStringLiteral("ftp.exemplo.pt");
            ftp.Password = password;
            GravaFTP(ftp, caminho);
            QCOMPARE(LeFTP(caminho), ftp);
        }
        const QByteArray bytes = conteudo(caminho);
        // The plain password never appears in the file bytes, and the stored value carries the
        // "qrx1:" prefix.
        QVERIFY(!bytes.contains("p@ss"));
        QVERIFY(bytes.contains("Password=qrx1:"));

        // Saving the same values again leaves the file as it was.
        if (seccao == u"SMTP")
            GravaSMTP(LeSMTP(caminho), caminho);
        else
            GravaFTP(LeFTP(caminho), caminho);
        // Rewriting unchanged values must produce identical bytes, including the enciphered
        // password, so saving without edits leaves the file as it was.
        QCOMPARE(conteudo(caminho), bytes);
    }

    void passwordAntigaEmClaroLidaTalComoEsta()
    {
        const QString caminho = criaFicheiro(
            "[SMTP]\r\nServidor=mail\r\nPassword=antiga;#1\r\n[FTP]\r\nPassword=ftp1\r\n");
        // A password without the enciphered prefix is returned as written, ';' and '#' included.
        QCOMPARE(LeSMTP(caminho).Password, QStringLiteral("antiga;#1"));
        QCOMPARE(LeFTP(caminho).Password, QStringLiteral("ftp1"));
        // Saving it stores it enciphered from then on.
        GravaSMTP(LeSMTP(caminho), caminho);
        QVERIFY(!conteudo(caminho).contains("antiga"));
        QCOMPARE(LeSMTP(caminho).Password, QStringLiteral("antiga;#1"));
    }

    void passwordIndecifravelFalha()
    {
        // The value carries the enciphered prefix but cannot be deciphered; the reader must raise
        // a QrxError whose description names the file.
        const QString caminho = criaFicheiro("[SMTP]\r\nPassword=qrx1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\r\n");
        try {
            LeSMTP(caminho);
            QFAIL("no error raised");
        } catch (const QrxError &erro) {
            QVERIFY2(erro.descricao().contains(caminho), qPrintable(erro.descricao()));
        }
    }

    void urbanosEmFicheiroWindows1252()
    {
        const QString caminho = criaFicheiro(
            "; configura\xE7\xE3o antiga\r\n[Urbanos]\r\nCampo Livre N\xBA=20\r\nNome da Empresa=Constru\xE7\xF5""es\r\n");
        DadosUrbanos urbanos = LeUrbanos(caminho);
        QCOMPARE(urbanos.CampoLivreNo, QStringLiteral("20"));
        QCOMPARE(urbanos.NomeDaEmpresa, QStringLiteral("Construções"));
        urbanos.CampoLivreNo = QStringLiteral("21");
        GravaUrbanos(urbanos, caminho);
        const QByteArray bytes = conteudo(caminho);
        // Only the changed value is replaced. The leading comment, the key order and the
        // single-byte encoding survive, and anything after these lines is not checked.
        QVERIFY(bytes.startsWith("; configura\xE7\xE3o antiga\r\n[Urbanos]\r\nCampo Livre N\xBA=21\r\n"
                                 "Nome da Empresa=Constru\xE7\xF5""es\r\n"));
        QCOMPARE(LeUrbanos(caminho), urbanos);
    }
};

// Runs the slots in declaration order without a GUI application.
QTEST_GUILESS_MAIN(TstLeitoresConfiguracao)
#include "tst_leitoresconfiguracao.moc"
