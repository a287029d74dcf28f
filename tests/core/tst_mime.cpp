// The MIME pieces both mail composers build their messages from: header encodings, file-name
// parameters, line ends and transfer encodings, address folding and the parts themselves.
#include "CodificacaoMime.h"
#include "PartesMime.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace qrx;

namespace {

// The text behind encoded-words written one a line, as a reader decodes it.
QString descodifica(const QByteArray &valor)
{
    // A value that does not start with "=?" is plain header text, so it is returned as Latin-1 and
    // compared directly against the input.
    if (!valor.startsWith("=?"))
        return QString::fromLatin1(valor);
    // The decoded octets of every word are collected first and converted from UTF-8 once at the
    // end.
    QByteArray utf8;
    // Each line of a folded value holds one word. Splitting on LF leaves the CR and the leading
    // folding space, and trimmed() removes both.
    for (QByteArray palavra : valor.split('\n')) {
        palavra = palavra.trimmed();
        // A line that is not a UTF-8 B-encoded word yields a marker text instead. The marker fails
        // the comparison with the original and shows the offending line in the output.
        if (!palavra.startsWith("=?UTF-8?B?") || !palavra.endsWith("?="))
            return QStringLiteral("<not an encoded-word: %1>").arg(QString::fromLatin1(palavra));
        // The call mid(10, size - 12) drops the 10-octet "=?UTF-8?B?" prefix and the 2-octet "?="
        // suffix. For a 16-octet word it keeps octets 10 to 13.
        utf8 += QByteArray::fromBase64(palavra.mid(10, palavra.size() - 12));
    }
    return QString::fromUtf8(utf8);
}

// The longest line, the first one counted from column primeira.
qsizetype maiorLinha(const QByteArray &texto, qsizetype primeira = 0)
{
    qsizetype maior = 0;
    // The text is split on LF and any trailing CR is removed, so lines ending in CR LF and in bare
    // LF are measured the same way, without the line end.
    const QByteArrayList linhas = texto.split('\n');
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QByteArray linha = linhas.at(i);
        if (linha.endsWith('\r'))
            linha.chop(1);
        // Only the first line is offset by primeira, which stands for what is already written
        // before it on that line. With primeira 9, a first line of 67 octets counts as 76.
        maior = qMax(maior, linha.size() + (i == 0 ? primeira : 0));
    }
    return maior;
}

// Builds the headers and body a text part is expected to have, so each row only needs to give the
// subtype, the transfer encoding and the body.
QByteArray parteTextoEsperada(const QByteArray &subtipo, const QByteArray &codificacao,
                              const QByteArray &corpo)
{
    return "Content-Type: text/" + subtipo + "; charset=UTF-8\r\nContent-Transfer-Encoding: "
        + codificacao + "\r\n\r\n" + corpo;
}

} // namespace

// Qt Test runs each private slot as a test function. A slot with the _data suffix fills the table
// of rows that its namesake reads with QFETCH.
class TstMime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textoCabecalho_data();
    void textoCabecalho();
    void nomeEndereco_data();
    void nomeEndereco();
    void parametroNome_data();
    void parametroNome();
    void parametroNomeLongo();
    void parametroNomeAntigo_data();
    void parametroNomeAntigo();
    void base64EmLinhas_data();
    void base64EmLinhas();
    void textoCanonico_data();
    void textoCanonico();
    void cabeEm7bit_data();
    void cabeEm7bit();

    // The slots from here on build whole header fields, MIME parts and the message content out of
    // the encodings tested above.
    void dataCabecalho_data();
    void dataCabecalho();
    void cabecalhoEnderecos_data();
    void cabecalhoEnderecos();
    void parteTexto_data();
    void parteTexto();
    void tipoFicheiro_data();
    void tipoFicheiro();
    void parteAnexo_data();
    void parteAnexo();
    void conteudoMensagem();
};

void TstMime::textoCabecalho_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qsizetype>("usado");
    QTest::addColumn<QByteArray>("esperado");   // null: only the line lengths and the decoding

    // Plain ASCII text with no characters that need escaping comes back unchanged, not as an
    // encoded-word.
    QTest::newRow("ascii fica") << QStringLiteral("Envio de ficheiros") << qsizetype(0)
                                << QByteArray("Envio de ficheiros");
    QTest::newRow("acentos") << QStringLiteral("Ação") << qsizetype(0) << QByteArray("=?UTF-8?B?QcOnw6Nv?=");
    // A tab is ASCII but still forces an encoded-word.
    QTest::newRow("tabulação codifica") << QStringLiteral("a\tb") << qsizetype(0)
                                        << QByteArray("=?UTF-8?B?YQli?=");
    // 44 ASCII bytes then "ã" (2 bytes): the character is not split between words.
    QTest::newRow("não parte caracteres") << QString(QString(44, u'a') + u"ã") << qsizetype(0)
                                           << QByteArray("=?UTF-8?B?" + QByteArray(44, 'a').toBase64()
                                                         + "?=\r\n =?UTF-8?B?" + QByteArray("ã").toBase64() + "?=");
    // Readers would decode an ASCII text of that form.
    QTest::newRow("parece palavra codificada") << QStringLiteral("=?x?=") << qsizetype(0)
                                               << QByteArray("=?UTF-8?B?PT94Pz0=?=");
    // A CR LF inside the text must not become a real line break, which would start a new field, so
    // the whole text goes into one encoded-word. The value 9 is the length of "Subject: ".
    QTest::newRow("quebra de linha não passa") << QStringLiteral("Olá\r\nBcc: x") << qsizetype(9)
                                               << QByteArray("=?UTF-8?B?T2zDoQ0KQmNjOiB4?=");
    // After "Subject: " a word holds 39 octets: 19 two-byte characters.
    QTest::newRow("palavras mais curtas depois do nome do campo")
        << QString(40, u'ç') << qsizetype(9)
        << QByteArray("=?UTF-8?B?" + QString(19, u'ç').toUtf8().toBase64() + "?=\r\n =?UTF-8?B?"
                      + QString(19, u'ç').toUtf8().toBase64() + "?=\r\n =?UTF-8?B?"
                      + QString(2, u'ç').toUtf8().toBase64() + "?=");
    // With no expected bytes, this row is checked only by the round trip and, if the value comes
    // out encoded, by the line-length limit.
    QTest::newRow("ascii longo de mais para uma linha")
        << QString(950, u'a') << qsizetype(9) << QByteArray();
    // Characters outside the basic plane are surrogate pairs in QString and four octets in UTF-8.
    // The folded result must still decode to the input and keep every line within 76 columns.
    QTest::newRow("fora do plano básico") << QString(QStringLiteral("Guia 📦 ").repeated(12))
                                          << qsizetype(9) << QByteArray();
}

void TstMime::textoCabecalho()
{
    QFETCH(QString, texto);
    QFETCH(qsizetype, usado);
    QFETCH(QByteArray, esperado);

    // The argument usado is the number of columns already taken on the first line, such as a field
    // name and its colon.
    const QByteArray codificado = mime::textoCabecalho(texto, usado);
    // Rows with a null expected value skip the exact comparison and rely only on the two checks
    // below.
    if (!esperado.isNull())
        QCOMPARE(codificado, esperado);
    // Every row must round-trip: the plain value, or the words joined together, decodes back to
    // the original QString.
    QCOMPARE(descodifica(codificado), texto);
    // The 76-column limit is checked only when the output is encoded-words. It is measured from
    // column usado, so with usado 9 the first word may take at most 67 octets.
    if (codificado.startsWith("=?"))
        QVERIFY2(maiorLinha(codificado, usado) <= 76, codificado.constData());
}

void TstMime::nomeEndereco_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArrayList>("esperado");   // empty: only the word lengths and the decoding

    // A plain name is split into atoms at whitespace, and the double space produces no empty word.
    QTest::newRow("átomos") << QStringLiteral("Ana  Maria Silva")
                            << QByteArrayList{"Ana", "Maria", "Silva"};
    // A comma would split the address list, so the whole name becomes one quoted string.
    QTest::newRow("vírgula entre aspas") << QStringLiteral("Silva, Ana")
                                         << QByteArrayList{"\"Silva, Ana\""};
    // Inside the quoted string, both the quote marks and the backslash are escaped with a
    // backslash.
    QTest::newRow("aspas e barra escapadas") << QStringLiteral("Ana \"Nini\" \\ S.")
                                             << QByteArrayList{"\"Ana \\\"Nini\\\" \\\\ S.\""};
    QTest::newRow("acentos") << QStringLiteral("José Ávila") << QByteArrayList{"=?UTF-8?B?Sm9zw6kgw4F2aWxh?="};
    // ASCII text that looks like an encoded-word is itself encoded, so a reader cannot misread it.
    QTest::newRow("parece palavra codificada") << QStringLiteral("=?a?=")
                                               << QByteArrayList{"=?UTF-8?B?PT9hPz0=?="};
    // Six repetitions give a name too long for a single encoded-word, so the result must be split
    // into several words.
    QTest::newRow("nome longo com acentos")
        << QString(QStringLiteral("Conceição & Filhos ").repeated(6).trimmed()) << QByteArrayList();
}

void TstMime::nomeEndereco()
{
    QFETCH(QString, nome);
    QFETCH(QByteArrayList, esperado);

    // The result is a list of words, and the address field may fold between any two of them.
    const QByteArrayList palavras = mime::nomeEndereco(nome);
    if (!esperado.isEmpty())
        QCOMPARE(palavras, esperado);
    // Only encoded names get the checks below. Atoms and quoted strings are only compared exactly
    // above.
    if (palavras.first().startsWith("=?")) {
        // A single encoded word is accepted only in a row that gives its expected value. The long
        // row must split into several words.
        QVERIFY(palavras.size() > 1 || !esperado.isEmpty());
        for (const QByteArray &palavra : palavras)
            QVERIFY2(QByteArray("Bcc: ").size() + palavra.size() <= 76, palavra.constData());
        // Joining the words with CR LF and a space gives the folded form that descodifica expects:
        // one word per line.
        QCOMPARE(descodifica(palavras.join("\r\n ")), nome);
    }
}

void TstMime::parametroNome_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("esperado");

    // An ASCII name containing a space stays a quoted-string value.
    QTest::newRow("ascii entre aspas") << QStringLiteral("fatura 12.pdf") << QByteArray("filename=\"fatura 12.pdf\"");
    // A non-ASCII name uses the extended form, with a charset and percent-encoded UTF-8 octets.
    // The space also becomes %20.
    QTest::newRow("acentos") << QStringLiteral("ação 1.pdf")
                             << QByteArray("filename*=UTF-8''a%C3%A7%C3%A3o%201.pdf");
    // Quote marks are percent-encoded here rather than escaped inside quotes.
    QTest::newRow("aspas") << QStringLiteral("a\"b\".txt") << QByteArray("filename*=UTF-8''a%22b%22.txt");
    // Sixty characters do not fit on one line, so the value is cut into numbered sections. Section
    // 0 holds the charset and 54 characters, section 1 holds the last 6, and a semicolon, CR LF
    // and space continue the header between them.
    QTest::newRow("ascii longo em secções")
        << QString(60, u'a')
        << QByteArray("filename*0*=UTF-8''" + QByteArray(54, 'a') + ";\r\n filename*1*=aaaaaa");
}

void TstMime::parametroNome()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, esperado);
    QCOMPARE(mime::parametroNome("filename", nome), esperado);
}

void TstMime::parametroNomeLongo()
{
    // Long names are continued without splitting a %XX triplet, nor a character.
    const QByteArray longo = mime::parametroNome("filename", QString(40, u'ç'));
    // The first section starts with the charset and then the two triplets of the first 'ç'.
    QVERIFY(longo.contains("filename*0*=UTF-8''%C3%A7"));
    QVERIFY(longo.contains("filename*1*="));
    // The section values are gathered in junto so they can be decoded together at the end.
    QByteArray junto;
    // Each line holds one section. Trimming drops the CR and the folding space.
    for (const QByteArray &linha : longo.split('\n')) {
        QByteArray valor = linha.trimmed();
        // The semicolon that separates sections is removed before the value is inspected.
        if (valor.endsWith(';'))
            valor.chop(1);
        if (valor.isEmpty())
            continue;
        // Everything up to the first '=' is the section name. Removing the charset prefix of
        // section 0 leaves only percent-encoded octets.
        valor = valor.mid(valor.indexOf('=') + 1).replace("UTF-8''", "");
        // A section ending in '%', or with '%' two places from its end, would have cut a triplet
        // in half.
        QVERIFY2(!valor.endsWith('%') && !valor.mid(valor.size() - 2).startsWith('%'), valor.constData());
        // Every 'ç' ends in %A7, so each section ending in %A7 shows that no character was split
        // across sections.
        QVERIFY2(valor.endsWith("%A7"), valor.constData());
        // The raw line is measured here, still holding its CR and any leading folding space.
        QVERIFY(linha.size() <= 78);
        junto += valor;
    }
    // Percent-decoding the joined sections and reading them as UTF-8 must give back all 40
    // characters.
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(junto)), QString(40, u'ç'));
}

void TstMime::parametroNomeAntigo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("esperado");   // null: only the line lengths and the decoding

    // The older name parameter keeps an ASCII name as a quoted string.
    QTest::newRow("ascii") << QStringLiteral("fatura.pdf") << QByteArray("name=\"fatura.pdf\"");
    // A non-ASCII name goes into an encoded-word inside the quotes, not into the extended form.
    QTest::newRow("acentos") << QStringLiteral("ação.txt") << QByteArray("name=\"=?UTF-8?B?YcOnw6NvLnR4dA==?=\"");
    QTest::newRow("parece palavra codificada") << QStringLiteral("=?a?=") << QByteArray("name=\"=?UTF-8?B?PT9hPz0=?=\"");
    // Three repetitions make a value that needs more than one encoded line, so only its shape,
    // decoding and line lengths are checked.
    QTest::newRow("longo") << QString(QStringLiteral("Guia de remessa nº 2024-000123 ").repeated(3))
                           << QByteArray();
}

void TstMime::parametroNomeAntigo()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, esperado);

    const QByteArray parametro = mime::parametroNomeAntigo(nome);
    if (!esperado.isNull())
        QCOMPARE(parametro, esperado);
    // Whatever the encoding, the result has the form name="…", with the value between the quotes.
    QVERIFY(parametro.startsWith("name=\"") && parametro.endsWith('"'));
    // The call mid(6, size - 7) drops the six octets of name=" and the closing quote before
    // decoding.
    QCOMPARE(descodifica(parametro.mid(6, parametro.size() - 7)), nome);
    // The parameter follows a folding space.
    QVERIFY2(maiorLinha(parametro, 1) <= 76, parametro.constData());
}

void TstMime::base64EmLinhas_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("linhas");

    // Empty input gives empty output, with no line end at all.
    QTest::newRow("nada") << 0 << 0;
    QTest::newRow("um octeto") << 1 << 1;
    // Fifty-seven octets become exactly 76 Base64 characters, which is one full line.
    QTest::newRow("uma linha cheia") << 57 << 1;
    // One more octet starts a second line.
    QTest::newRow("um octeto a mais") << 58 << 2;
    // Seventeen full lines hold 969 octets, and the remaining 31 fill an eighteenth line.
    QTest::newRow("várias") << 1000 << 18;
}

void TstMime::base64EmLinhas()
{
    QFETCH(int, tamanho);
    QFETCH(int, linhas);

    // The buffer starts uninitialized because the loop below writes every byte of it.
    QByteArray dados(tamanho, Qt::Uninitialized);
    for (int i = 0; i < tamanho; ++i)
        dados[i] = char(i * 31 % 256);
    const QByteArray texto = mime::base64EmLinhas(dados);
    // Every line, the last one included, ends in CR LF, so the number of CR LF pairs equals the
    // line count.
    QCOMPARE(texto.count("\r\n"), linhas);
    QVERIFY(texto.isEmpty() || texto.endsWith("\r\n"));
    // Splitting on LF leaves an empty piece after the final line end, and the last line before it
    // may be short. The loop checks only the pieces before those two.
    const QByteArrayList partes = texto.split('\n');
    for (qsizetype i = 0; i + 2 < partes.size(); ++i)
        QCOMPARE(partes.at(i).size(), 77);   // 76 and the CR
    // Base64 decoding ignores the CR LF pairs, so the whole text must decode back to the input.
    QCOMPARE(QByteArray::fromBase64(texto), dados);
}

void TstMime::textoCanonico_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("esperado");

    // Every bare LF becomes CR LF, and the result is returned as UTF-8 octets.
    QTest::newRow("LF") << QStringLiteral("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR") << QStringLiteral("a\rb") << QByteArray("a\r\nb");
    QTest::newRow("CR LF fica") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
    // An LF followed by a CR counts as two separate line ends, not as one reversed pair.
    QTest::newRow("LF CR são duas") << QStringLiteral("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("UTF-8") << QStringLiteral("Olá\n") << QByteArray("Ol\xc3\xa1\r\n");
}

void TstMime::textoCanonico()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, esperado);
    QCOMPARE(mime::textoCanonico(texto), esperado);
}

void TstMime::cabeEm7bit_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<bool>("cabe");

    // Empty text can be sent as 7bit.
    QTest::newRow("vazio") << QByteArray() << true;
    QTest::newRow("linhas CR LF") << QByteArray("a\r\nb\r\n") << true;
    // A bare LF, a bare CR, or a CR at the very end rules out 7bit.
    QTest::newRow("LF sozinho") << QByteArray("a\nb") << false;
    QTest::newRow("CR sozinho") << QByteArray("a\rb") << false;
    QTest::newRow("CR no fim") << QByteArray("a\r") << false;
    // The explicit length of 3 keeps the NUL and the byte after it in the array.
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << false;
    QTest::newRow("8 bits") << QByteArray("Ol\xc3\xa1") << false;
    // A line may hold up to 998 octets; 999 no longer fits.
    QTest::newRow("998 octetos") << QByteArray(998, 'a') << true;
    QTest::newRow("999 octetos") << QByteArray(999, 'a') << false;
    // The limit applies to each line separately, not to the whole text.
    QTest::newRow("998 por linha") << QByteArray(QByteArray(998, 'a') + "\r\n" + QByteArray(998, 'b')) << true;
}

void TstMime::cabeEm7bit()
{
    QFETCH(QByteArray, texto);
    QFETCH(bool, cabe);
    QCOMPARE(mime::cabeEm7bit(texto), cabe);
}

void TstMime::dataCabecalho_data()
{
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<QByteArray>("esperado");

    const QDate dia(2026, 3, 4);
    const QTime hora(5, 6, 7);
    // The output uses English day and month names, a two-digit day, and the offset written as a
    // sign, hours and minutes.
    QTest::newRow("UTC") << QDateTime(dia, hora, Qt::UTC) << QByteArray("Wed, 04 Mar 2026 05:06:07 +0000");
    QTest::newRow("a leste") << QDateTime(dia, hora, Qt::OffsetFromUTC, 3600)
                             << QByteArray("Wed, 04 Mar 2026 05:06:07 +0100");
    // An offset of -12600 seconds is three and a half hours west of UTC, written as -0330.
    QTest::newRow("a oeste, com minutos") << QDateTime(dia, hora, Qt::OffsetFromUTC, -12600)
                                          << QByteArray("Wed, 04 Mar 2026 05:06:07 -0330");
}

void TstMime::dataCabecalho()
{
    QFETCH(QDateTime, momento);
    QFETCH(QByteArray, esperado);

    // Day and month names are the field's own, whatever the regional settings.
    const QLocale antes;
    // The saved locale is restored by the scope guard, even when a failing QCOMPARE returns early.
    const auto repoe = qScopeGuard([&] { QLocale::setDefault(antes); });
    // With a Portuguese default locale, any formatting that followed the locale would produce
    // different names and fail the comparison.
    QLocale::setDefault(QLocale(QStringLiteral("pt_PT")));
    QCOMPARE(mime::dataCabecalho(momento), esperado);
}

void TstMime::cabecalhoEnderecos_data()
{
    // Each address is a list of pieces joined by single spaces: either a bare address, or the name
    // words followed by the address in angle brackets.
    QTest::addColumn<QList<QByteArrayList>>("enderecos");
    QTest::addColumn<QByteArray>("esperado");   // null: only the line lengths and the unfolding

    // The two addresses are 40 and 30 octets long: 34 or 24 letters followed by "@ex.pt".
    const QByteArray a40 = QByteArray(34, 'a') + "@ex.pt";
    const QByteArray b30 = QByteArray(24, 'b') + "@ex.pt";

    // A single address has no comma after it, and the field ends in CR LF.
    QTest::newRow("um endereço") << QList<QByteArrayList>{{"a@x.pt"}} << QByteArray("To: a@x.pt\r\n");
    // pedacosEndereco returns a bare address when the name is empty, and name atoms plus the
    // bracketed address otherwise.
    QTest::newRow("com e sem nome")
        << QList<QByteArrayList>{mime::pedacosEndereco(QString(), "a@x.pt"),
                                 mime::pedacosEndereco(QStringLiteral("Ana Silva"), "b@y.pt")}
        << QByteArray("To: a@x.pt, Ana Silva <b@y.pt>\r\n");
    // "To: " + 40 + "," ends at 45; " " + 30 would end at 76, but its comma not.
    QTest::newRow("a vírgula conta para a linha")
        << QList<QByteArrayList>{{a40}, {b30}, {"c@x.pt"}}
        << QByteArray("To: " + a40 + ",\r\n " + b30 + ", c@x.pt\r\n");
    QTest::newRow("dobra entre as palavras do nome")
        << QList<QByteArrayList>{{"Ana", "Maria", QByteArray(30, 'M'), QByteArray(30, 'S'), "<a@x.pt>"}}
        << QByteArray("To: Ana Maria " + QByteArray(30, 'M') + ' ' + QByteArray(30, 'S') + "\r\n <a@x.pt>\r\n");

    // Twelve addresses with encoded names make a field much longer than one line. It is checked
    // only by line length and by unfolding.
    QList<QByteArrayList> muitos;
    for (int i = 0; i < 12; ++i) {
        const QString nome = QStringLiteral("Destinatário Número %1 da Conceição & Filhos").arg(i);
        const QString endereco = QStringLiteral("destinatario.numero%1@empresa-exemplo.pt").arg(i);
        muitos.append(mime::pedacosEndereco(nome, endereco.toUtf8()));
    }
    QTest::newRow("nomes codificados e muitos endereços") << muitos << QByteArray();
}

void TstMime::cabecalhoEnderecos()
{
    QFETCH(QList<QByteArrayList>, enderecos);
    QFETCH(QByteArray, esperado);

    // The field name is passed without a colon, and the expected output shows that ": " is added.
    const QByteArray campo = mime::cabecalhoEnderecos("To", enderecos);
    if (!esperado.isNull())
        QCOMPARE(campo, esperado);
    // The whole field, folded lines included, ends in exactly one CR LF.
    QVERIFY(campo.endsWith("\r\n"));
    // The final CR LF is cut off, and then every line, the field name on the first included, must
    // stay within 76 columns.
    QVERIFY2(maiorLinha(campo.chopped(2)) <= 76, campo.constData());
    // Unfolded, the field is the pieces with single spaces and a comma after each address.
    QByteArrayList juntos;
    // The expected unfolded text is built from the input pieces, not from the function's output.
    for (const QByteArrayList &pedacos : enderecos)
        juntos.append(pedacos.join(' '));
    QByteArray desdobrado = campo.chopped(2);
    // Removing every CR LF undoes the folding, because each fold is a CR LF placed before a space
    // that is already there.
    desdobrado.replace("\r\n", "");
    QCOMPARE(desdobrado, "To: " + juntos.join(", "));
}

void TstMime::parteTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("subtipo");
    QTest::addColumn<bool>("antesDeFronteira");
    // antesDeFronteira says whether a multipart delimiter follows the part. The CR LF in front of
    // a delimiter belongs to the delimiter, not to the text.
    QTest::addColumn<QByteArray>("esperado");

    // A line holding only a dot is kept as it is. The ASCII text ends in a line end, so it goes
    // out as 7bit with CR LF.
    QTest::newRow("ascii com fim de linha") << QStringLiteral("um\n.\ndois\n") << QByteArray("plain") << false
                                            << parteTextoEsperada("plain", "7bit", "um\r\n.\r\ndois\r\n");
    // As 7bit the line end that closes the message would become part of the text.
    QTest::newRow("ascii sem fim de linha") << QStringLiteral("Bom dia") << QByteArray("plain") << false
                                            << parteTextoEsperada("plain", "base64", "Qm9tIGRpYQ==\r\n");
    // Before a boundary, a CR LF is appended for the delimiter to take, and the text stays 7bit.
    QTest::newRow("ascii antes de fronteira") << QStringLiteral("Bom dia") << QByteArray("plain") << true
                                              << parteTextoEsperada("plain", "7bit", "Bom dia\r\n");
    // An empty text with no boundary after it has an empty body.
    QTest::newRow("vazio") << QString() << QByteArray("plain") << false << parteTextoEsperada("plain", "7bit", "");
    // Before a boundary, an empty body becomes a single CR LF.
    QTest::newRow("vazio antes de fronteira") << QString() << QByteArray("plain") << true
                                              << parteTextoEsperada("plain", "7bit", "\r\n");
    // Non-ASCII text is sent as Base64 of the canonical UTF-8 with CR LF line ends, and each
    // Base64 line ends in CR LF as well.
    QTest::newRow("acentos em base64 com CR LF") << QStringLiteral("Olá\n") << QByteArray("plain") << true
                                                 << parteTextoEsperada("plain", "base64", "T2zDoQ0K\r\n");
    // HTML follows the same rules, only with subtype html.
    QTest::newRow("html") << QStringLiteral("<p>x</p>\r\n") << QByteArray("html") << false
                          << parteTextoEsperada("html", "7bit", "<p>x</p>\r\n");
    // A 999-octet line breaks the 7bit limit, so even ASCII text goes out as Base64 of its
    // canonical form.
    QTest::newRow("linha longa de mais") << QString(QString(999, u'a') + u'\n') << QByteArray("plain") << true
                                         << parteTextoEsperada("plain", "base64",
                                                               mime::base64EmLinhas(QByteArray(999, 'a') + "\r\n"));
}

void TstMime::parteTexto()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, subtipo);
    QFETCH(bool, antesDeFronteira);
    QFETCH(QByteArray, esperado);
    // The headers, the blank line and the body come back as one array, so the result can be a
    // whole message body or one part of it.
    QCOMPARE(mime::parteTexto(texto, subtipo, antesDeFronteira), esperado);
}

void TstMime::tipoFicheiro_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tipo");

    // The type is chosen from the file extension.
    QTest::newRow("pdf") << QStringLiteral("fatura.pdf") << QStringLiteral("application/pdf");
    // An upper-case extension gives the same type.
    QTest::newRow("maiúsculas") << QStringLiteral("FATURA.PDF") << QStringLiteral("application/pdf");
    // With no extension, or one that is not known, the generic octet-stream type is returned.
    QTest::newRow("sem extensão") << QStringLiteral("LEIAME") << QStringLiteral("application/octet-stream");
    QTest::newRow("extensão desconhecida") << QStringLiteral("x.qrx123") << QStringLiteral("application/octet-stream");
}

void TstMime::tipoFicheiro()
{
    QFETCH(QString, nome);
    QFETCH(QString, tipo);
    QCOMPARE(mime::tipoFicheiro(nome), tipo);
}

void TstMime::parteAnexo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QByteArray>("esperado");

    // In every row the three octets "abc" become one four-character Base64 line. The name appears
    // in both Content-Type and Content-Disposition, each parameter folded onto its own line.
    QTest::newRow("ascii") << QStringLiteral("fatura.pdf") << QStringLiteral("application/pdf")
                           << QByteArray("Content-Type: application/pdf;\r\n name=\"fatura.pdf\"\r\n"
                                         "Content-Transfer-Encoding: base64\r\n"
                                         "Content-Disposition: attachment;\r\n filename=\"fatura.pdf\"\r\n\r\n"
                                         "YWJj\r\n");
    // A non-ASCII name takes the encoded-word form in name and the percent-encoded form in
    // filename*.
    QTest::newRow("acentos") << QStringLiteral("ação.txt") << QStringLiteral("text/plain")
                             << QByteArray("Content-Type: text/plain;\r\n name=\"=?UTF-8?B?YcOnw6NvLnR4dA==?=\"\r\n"
                                           "Content-Transfer-Encoding: base64\r\n"
                                           "Content-Disposition: attachment;\r\n"
                                           " filename*=UTF-8''a%C3%A7%C3%A3o.txt\r\n\r\n"
                                           "YWJj\r\n");
    // This type is 65 characters long. After "Content-Type: " it would end at column 79, so it is
    // folded onto a line of its own.
    const QString longo = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    QTest::newRow("tipo longo numa linha sua")
        << QStringLiteral("a.xlsx") << longo
        << QByteArray("Content-Type:\r\n " + longo.toLatin1() + ";\r\n name=\"a.xlsx\"\r\n"
                      "Content-Transfer-Encoding: base64\r\n"
                      "Content-Disposition: attachment;\r\n filename=\"a.xlsx\"\r\n\r\n"
                      "YWJj\r\n");
}

void TstMime::parteAnexo()
{
    QFETCH(QString, nome);
    QFETCH(QString, tipo);
    QFETCH(QByteArray, esperado);
    QCOMPARE(mime::parteAnexo(nome, "abc", tipo), esperado);
}

void TstMime::conteudoMensagem()
{
    // The text contains a delimiter-like string. The check below ensures that no part contains the
    // chosen boundary.
    const QByteArray texto = mime::parteTexto(QStringLiteral("--=_qrx_ no texto"), "plain", true);
    // A single part is returned unchanged as the message content, with no multipart wrapper.
    QCOMPARE(mime::conteudoMensagem({texto}), texto);

    // Three parts, the last an attachment with no data, force the multipart form.
    const QByteArrayList partes{
        texto, mime::parteAnexo(QStringLiteral("a.txt"), "abc", QStringLiteral("text/plain")),
        mime::parteAnexo(QStringLiteral("vazio.dat"), {}, QStringLiteral("application/octet-stream"))};
    const QByteArray conteudo = mime::conteudoMensagem(partes);
    const QRegularExpression cabecalho(
        QStringLiteral("^Content-Type: multipart/mixed;\r\n boundary=\"([^\"]+)\"\r\n\r\n"));
    const QRegularExpressionMatch m = cabecalho.match(QString::fromLatin1(conteudo));
    QVERIFY2(m.hasMatch(), conteudo.constData());
    const QByteArray limite = m.captured(1).toLatin1();
    // A boundary may be at most 70 characters long.
    QVERIFY(limite.size() <= 70);
    // If a part contained the boundary, a reader would split the message inside that part.
    for (const QByteArray &parte : partes)
        QVERIFY(!parte.contains(limite));

    // Each delimiter line takes the CR LF before it; the parts come back whole and in order.
    const QByteArray abertura = "--" + limite + "\r\n";
    const QByteArray separador = "\r\n--" + limite + "\r\n";
    const QByteArray fecho = "\r\n--" + limite + "--\r\n";
    // The content was read as Latin-1, one character per octet, so the captured length in
    // characters is also an octet count.
    QByteArray resto = conteudo.mid(m.capturedLength());
    QVERIFY(resto.startsWith(abertura));
    QVERIFY(resto.endsWith(fecho));
    // Removing the opening and closing delimiters leaves the parts joined by separators. Each
    // separator has taken the CR LF that ended the part before it.
    resto = resto.mid(abertura.size()).chopped(fecho.size());
    QByteArrayList lidas;
    qsizetype inicio = 0;
    // Each separator found ends one part, and the CR LF it took is added back so the piece equals
    // the part as it was built.
    for (qsizetype fim; (fim = resto.indexOf(separador, inicio)) >= 0; inicio = fim + separador.size())
        lidas.append(resto.mid(inicio, fim - inicio) + "\r\n");
    // Whatever follows the last separator is the final part, and it also gets its CR LF back.
    lidas.append(resto.mid(inicio) + "\r\n");
    // Comparing the two lists checks both the contents of the parts and their order.
    QCOMPARE(lidas, partes);
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication instead of a GUI application object.
QTEST_GUILESS_MAIN(TstMime)
#include "tst_mime.moc"
