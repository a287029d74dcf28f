// The RTF reader and writer: samples in the shapes word processors write, malformed files,
// and the round trip writer -> reader.
#include "DescricaoDocumento.h"
#include "EscritorRtf.h"
#include "LeitorRtf.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace qrx;

namespace {

// Reads the bytes into a new document that the caller owns; every caller here holds it in a
// QScopedPointer, so it is deleted when the test slot returns.
QTextDocument *lido(const QByteArray &rtf)
{
    auto *documento = new QTextDocument;
    lerRtf(rtf, *documento);
    return documento;
}

// Joins the writer's lines with CR LF and converts them to Latin-1, so the round-trip tests depend
// on the writer escaping anything outside that range, which escritorEscreveSoAscii checks.
QByteArray escrito(const QTextDocument &documento)
{
    return escreverRtf(documento).join(QStringLiteral("\r\n")).toLatin1();
}

} // namespace

class TesteRtf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leitura_data();
    void leitura();
    // The round-trip and truncation tests reuse every row of the reading table, so each new sample
    // added there is exercised three ways.
    void idaEVolta_data() { leitura_data(); }
    void idaEVolta();
    void malformado_data();
    void malformado();
    void truncado_data() { leitura_data(); }
    void truncado();
    void aleatorioReescreveOMesmoTexto();
    void escritor_data();
    void escritor();
    void escritorEscreveSoAscii();
};

void TesteRtf::leitura_data()
{
    // Each row gives the input bytes, the expected plain text, one alignment letter per block (l,
    // c, r, j) and the expected formats: each fragment's text followed by {font family or -, point
    // size, b/i/u flags, colour}, with blocks separated by " | ".
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("alinhamentos");
    QTest::addColumn<QString>("formatos");

    // With no \fs the expected size is 12; \'e1 is a hex byte decoded through the default code
    // page, giving á.
    QTest::newRow("simples") << QByteArray("{\\rtf1 Ol\\'e1}") << QStringLiteral("Olá")
                             << QStringLiteral("l") << QStringLiteral("Olá{-,12}");
    QTest::newRow("atributos ligados e desligados")
        << QByteArray("{\\rtf1 a\\b b\\b0 \\i c\\i0 \\ul d\\ulnone e\\ul0 f}") << QStringLiteral("abcdef")
        << QStringLiteral("l") << QStringLiteral("a{-,12} b{-,12,b} c{-,12,i} d{-,12,u} ef{-,12}");
    // Closing a group restores the formatting from before it, so "c" loses b and i; \plain then
    // clears anything still set.
    QTest::newRow("grupo repõe o estado")
        << QByteArray("{\\rtf1 {\\b\\i a{\\ul b}}c\\plain d}") << QStringLiteral("abcd") << QStringLiteral("l")
        << QStringLiteral("a{-,12,b,i} b{-,12,b,i,u} cd{-,12}");
    // \fs counts half-points, so \fs20 gives size 10 and \fs28 gives 14; \f picks a font by its
    // number in the font table.
    QTest::newRow("tabela de fontes e tamanhos")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                      "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\\viewkind4\\uc1\\pard\\f0\\fs20 Um "
                      "\\f1\\fs28 dois}")
        << QStringLiteral("Um dois") << QStringLiteral("l") << QStringLiteral("Um {Arial,10} dois{Times New Roman,14}");
    // Font entries may lack their own braces, with ';' ending each name; the panose group is
    // skipped and does not join the name.
    QTest::newRow("fontes sem chavetas e com panose")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fnil{\\*\\panose 020f0502020204030204}Calibri;\\f1 Courier New;}"
                      "\\f1 x\\f0 y}")
        << QStringLiteral("xy") << QStringLiteral("l") << QStringLiteral("x{Courier New,12} y{Calibri,12}");
    // Entry 0 of the colour table is empty and means automatic; the out-of-range \cf9 also gives
    // no colour, so "auto" and "fora" merge into one fragment.
    QTest::newRow("tabela de cores")
        << QByteArray("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                      "\\cf1 vermelho\\cf2 verde\\cf0 auto\\cf9 fora}")
        << QStringLiteral("vermelhoverdeautofora") << QStringLiteral("l")
        << QStringLiteral("vermelho{-,12,#ff0000} verde{-,12,#008000} autofora{-,12}");
    // \'80 is the euro sign in code page 1252.
    QTest::newRow("acentos na página 1252")
        << QByteArray("{\\rtf1\\ansi Informa\\'e7\\'e3o \\'80 \\'C9}") << QStringLiteral("Informação € É")
        << QStringLiteral("l") << QStringLiteral("Informação € É{-,12}");
    // \ansicpg1251 switches byte decoding to the Cyrillic page.
    QTest::newRow("página de código do documento")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}") << QStringLiteral("Аб") << QStringLiteral("l")
        << QStringLiteral("Аб{-,12}");
    // A font's \fcharset overrides the document page: the same byte \'b9 gives ą under charset 238
    // and ¹ under charset 0.
    QTest::newRow("conjunto de caracteres da fonte")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
                      "\\f1 \\'b9\\f0 \\'b9}")
        << QStringLiteral("ą¹") << QStringLiteral("l") << QStringLiteral("ą{Arial CE,12} ¹{Arial,12}");
    QTest::newRow("unicode com substituto")
        << QByteArray("{\\rtf1\\uc1 \\u8364?\\u-3937? x}") << QString(QStringLiteral("€") + QChar(0xF09F) + QStringLiteral(" x"))
        << QStringLiteral("l") << QString(QStringLiteral("€") + QChar(0xF09F) + QStringLiteral(" x{-,12}"));
    QTest::newRow("unicode, salto de dois e de zero")
        << QByteArray("{\\rtf1\\uc2\\u233\\'65\\'27{\\uc0\\u231 a}\\u245\\'6f\\'7ez}") << QStringLiteral("éçaõz")
        << QStringLiteral("l") << QStringLiteral("éçaõz{-,12}");
    QTest::newRow("par de substitutos")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?!}") << QString::fromUtf8("\xF0\x9F\x98\x80!") << QStringLiteral("l")
        << QString::fromUtf8("\xF0\x9F\x98\x80!{-,12}");
    // Alignment carries across \par until \pard resets it to left: "just" keeps \qj, "esq" is left
    // after \pard, and in the last block \qc overrides \ql.
    QTest::newRow("alinhamentos")
        << QByteArray("{\\rtf1\\pard\\qc centro\\par\\pard\\qr dir\\par\\qj just\\par\\pard esq\\par\\ql\\qc c}")
        << QStringLiteral("centro\ndir\njust\nesq\nc") << QStringLiteral("crjlc")
        << QStringLiteral("centro{-,12} | dir{-,12} | just{-,12} | esq{-,12} | c{-,12}");
    QTest::newRow("só caracteres que não se guardam")
        << QByteArray("{\\rtf1\\qc{\\u-4?\\b}\\'04\\'01\\b}") << QString() << QStringLiteral("l")
        << QString();
    // Groups starting with \*, and the info, stylesheet, picture, header and field-instruction
    // destinations, are skipped with everything nested in them, but a field's result text is kept.
    QTest::newRow("destinos ignorados")
        << QByteArray("{\\rtf1{\\*\\generator Riched20 10.0;}{\\info{\\author Eu}{\\title T}}{\\stylesheet{\\s0 Normal;}}"
                      "Texto{\\*\\desconhecido yyy{\\b zzz}} fim{\\pict\\pngblip 89504e47}{\\header cabe}"
                      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt liga\\'e7\\'e3o}}}")
        << QStringLiteral("Texto fimligação") << QStringLiteral("l") << QStringLiteral("Texto fimligação{-,12}");
    // Unknown control words, with or without a number, are ignored, and a \' at the end with no
    // hex digits yields nothing.
    QTest::newRow("palavras desconhecidas")
        << QByteArray("{\\rtf1\\nouicompat\\deflang2070\\sa200\\sl276\\slmult1 a\\zzz b\\zzz12 c\\'}")
        << QStringLiteral("abc") << QStringLiteral("l") << QStringLiteral("abc{-,12}");
    // \~ becomes a no-break space, \- an optional hyphen that is dropped, \_ the non-breaking
    // hyphen U+2011, and \line U+2028.
    QTest::newRow("símbolos e escapes")
        << QByteArray("{\\rtf1 a\\{b\\}c\\\\d\\~e\\-f\\_g\\line h\\tab i\\emdash\\lquote j\\rquote}")
        << QString(QStringLiteral("a{b}c\\d") + QChar(0xA0) + QStringLiteral("ef") + QChar(0x2011)
                   + QStringLiteral("g") + QChar(0x2028) + QStringLiteral("h\ti—‘j’"))
        << QStringLiteral("l")
        << QString(QStringLiteral("a{b}c\\d") + QChar(0xA0) + QStringLiteral("ef") + QChar(0x2011)
                   + QStringLiteral("g") + QChar(0x2028) + QStringLiteral("h\ti—‘j’{-,12}"));
    // A raw CR LF inside RTF is ignored, while a backslash before a line end acts as a paragraph
    // break and starts a second block.
    QTest::newRow("fins de linha crus e barra com fim de linha")
        << QByteArray("{\\rtf1 um\r\ndois\\\r\ntr\\'eas}") << QStringLiteral("umdois\ntrês") << QStringLiteral("ll")
        << QStringLiteral("umdois{-,12} | três{-,12}");
    // \sa, \sl and \lang change nothing the description shows; the final \par leaves an empty
    // third block, hence the trailing " | ".
    QTest::newRow("amostra de editor de texto")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang2070{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
                      "{\\f1\\fnil\\fcharset0 Courier New;}}\r\n"
                      "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
                      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                      "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs22\\lang22 Ajuda do programa\\b0\\par\r\n"
                      "\\pard\\sa200\\sl276\\slmult1\\cf1 Informa\\'e7\\'e3o \\u8364?\\cf0  e \\f1 c\\'f3digo\\f0\\par\r\n"
                      "}\r\n")
        << QStringLiteral("Ajuda do programa\nInformação € e código\n") << QStringLiteral("cll")
        << QStringLiteral("Ajuda do programa{Calibri,11,b} | Informação €{Calibri,11,#0000ff}  e {Calibri,11} "
                          "código{Courier New,11} | ");
    QTest::newRow("nomes de fontes no seu conjunto e em unicode")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset238 Fonte \\'b9;}"
                      "{\\f2\\fnil\\fcharset134{\\*\\panose 02010600030101010101}\\u23435?\\u20307?{\\*\\falt SimSun};}}"
                      "\\f1 a\\f2 b}")
        << QStringLiteral("ab") << QStringLiteral("l") << QStringLiteral("a{Fonte ą,12} b{宋体,12}");
    // Control characters, the tab, U+2028 and the escaped ';' are left out of the font name, so
    // only the letters remain.
    QTest::newRow("nome de fonte com controlos, tabulação e ponto e vírgula")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A\\u2?b\\u59?c\\'09d\\u8232?e;}}\\f0 x}")
        << QStringLiteral("x") << QStringLiteral("l") << QStringLiteral("x{Abcde,12}");
    // \bin6 takes the next six bytes as raw data, so the braces and backslashes among them do not
    // change nesting; \bin2 outside any picture likewise swallows "{}".
    QTest::newRow("dados binários numa imagem")
        << QByteArray("{\\rtf1 antes{\\*\\shppict{\\pict\\pngblip\\bin6 }}{\\'\\}}depois\\bin2 {}}")
        << QStringLiteral("antesdepois") << QStringLiteral("l") << QStringLiteral("antesdepois{-,12}");
    // Input without an RTF header is read as plain text, one block per line, and its fragments
    // report size 0 rather than 12.
    QTest::newRow("texto simples em UTF-8")
        << QByteArray("Olá\nmundo") << QStringLiteral("Olá\nmundo") << QStringLiteral("ll") << QStringLiteral("Olá{-,0} | mundo{-,0}");
    // CR LF and a lone CR each end a line, the \x01 byte is dropped, and \xea still decodes as ê.
    QTest::newRow("texto simples com CR LF e controlo")
        << QByteArray("um\r\ndois\x01\rtr\xeas") << QStringLiteral("um\ndois\ntrês") << QStringLiteral("lll")
        << QStringLiteral("um{-,0} | dois{-,0} | três{-,0}");
    // Bytes that are not valid UTF-8 are decoded through code page 1252.
    QTest::newRow("texto simples em 1252")
        << QByteArray("Ol\xe1") << QStringLiteral("Olá") << QStringLiteral("l") << QStringLiteral("Olá{-,0}");
    // Empty input gives an empty document that still has one left-aligned block.
    QTest::newRow("vazio") << QByteArray() << QString() << QStringLiteral("l") << QString();
}

void TesteRtf::leitura()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, texto);
    QFETCH(QString, alinhamentos);
    QFETCH(QString, formatos);

    QScopedPointer<QTextDocument> documento(lido(rtf));
    QCOMPARE(descricao::texto(*documento), texto);
    QCOMPARE(descricao::alinhamentos(*documento), alinhamentos);
    QCOMPARE(descricao::formatos(*documento), formatos);
}

void TesteRtf::idaEVolta()
{
    QFETCH(QByteArray, rtf);

    QScopedPointer<QTextDocument> primeiro(lido(rtf));
    const QByteArray reescrito = escrito(*primeiro);
    // Reading the writer's output must reproduce the first reading's text, alignments and formats.
    QScopedPointer<QTextDocument> segundo(lido(reescrito));
    QCOMPARE(descricao::texto(*segundo), descricao::texto(*primeiro));
    QCOMPARE(descricao::alinhamentos(*segundo), descricao::alinhamentos(*primeiro));
    QCOMPARE(descricao::formatos(*segundo, true), descricao::formatos(*primeiro, true));
    // Writing what was read back gives the same bytes: nothing drifts on every save.
    QCOMPARE(escrito(*segundo), reescrito);
}

void TesteRtf::malformado_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("texto");

    // An unclosed group is closed at end of input, and its text is kept.
    QTest::newRow("grupo por fechar") << QByteArray("{\\rtf1 abc{\\b def") << QStringLiteral("abcdef");
    // Extra closing braces are ignored, and text after the outermost group is still read.
    QTest::newRow("chavetas a mais") << QByteArray("{\\rtf1 abc}}}def}") << QStringLiteral("abcdef");
    QTest::newRow("escape truncado no fim") << QByteArray("{\\rtf1 ab\\'e") << QStringLiteral("ab");
    // A \' without hex digits is dropped, and the letters after it stay as text.
    QTest::newRow("escape sem dígitos") << QByteArray("{\\rtf1 ab\\'zz cd}") << QStringLiteral("abzz cd");
    QTest::newRow("barra no fim") << QByteArray("{\\rtf1 ab\\") << QStringLiteral("ab");
    // A control word at the very end still takes effect; here \par adds a block.
    QTest::newRow("palavra no fim") << QByteArray("{\\rtf1 ab\\par") << QStringLiteral("ab\n");
    QTest::newRow("números enormes")
        << QByteArray("{\\rtf1\\fs99999999999999999999 a\\u99999999999999 b\\uc999999999 c"
                      "\\cf4294967296 d\\f-99999999999 e\\ansicpg99999999999 \\'e9}")
        << QStringLiteral("acdeé");
    QTest::newRow("unicode negativo enorme") << QByteArray("{\\rtf1 a\\u-99999999?b}") << QStringLiteral("ab");
    // A high surrogate without its low half becomes U+FFFD.
    QTest::newRow("substituto sozinho") << QByteArray("{\\rtf1 a\\u-10179?b}")
                                        << QString(QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + u'b');
    // A 100000-letter control word is consumed as one unknown word.
    QTest::newRow("palavra de controlo enorme")
        << (QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + QByteArray(" b}")) << QStringLiteral("ab");
    // 200000 nested groups must not exhaust the stack, and the text at the deepest level is kept.
    QTest::newRow("aninhamento muito fundo")
        << (QByteArray("{\\rtf1 ") + QByteArray(200000, '{') + "x" + QByteArray(200000, '}') + "y}")
        << QStringLiteral("xy");
    // Nothing inside an unclosed font table becomes text.
    QTest::newRow("tabela de fontes por fechar") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}") << QString();
    // \* away from a group's start is ignored instead of turning the rest into a skipped
    // destination.
    QTest::newRow("\\* fora do início do grupo") << QByteArray("{\\rtf1 a \\*b{\\b c\\* d}}") << QStringLiteral("a bc d");
    // A \bin count longer than the remaining input consumes all of it.
    QTest::newRow("\\bin que passa do fim") << QByteArray("{\\rtf1 a\\bin99 xyz") << QStringLiteral("a");
    // \bin with no count or a negative count reads no raw bytes.
    QTest::newRow("\\bin sem tamanho") << QByteArray("{\\rtf1 a\\bin b\\bin-5 c}") << QStringLiteral("abc");
    // The explicit length 20 keeps the embedded NUL byte; NUL, \x01 and \'02 are dropped while the
    // tab stays.
    QTest::newRow("bytes nulos e de controlo") << QByteArray("{\\rtf1 a\0b\x01" "c\\'02d\td}", 20)
                                               << QStringLiteral("abcd\td");
}

void TesteRtf::malformado()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, texto);

    QScopedPointer<QTextDocument> documento(lido(rtf));
    QCOMPARE(descricao::texto(*documento), texto);
}

// A file cut off anywhere (a copy that stopped short): reading never fails, and what was
// read is written and read back unchanged.
void TesteRtf::truncado()
{
    QFETCH(QByteArray, rtf);

    // Every prefix is tried, from the empty one to all but the last byte, and each failure message
    // shows the prefix that caused it.
    for (qsizetype corte = 0; corte < rtf.size(); ++corte) {
        QScopedPointer<QTextDocument> primeiro(lido(rtf.left(corte)));
        QScopedPointer<QTextDocument> segundo(lido(escrito(*primeiro)));
        QVERIFY2(descricao::texto(*segundo) == descricao::texto(*primeiro), rtf.left(corte).constData());
        QVERIFY2(descricao::alinhamentos(*segundo) == descricao::alinhamentos(*primeiro), rtf.left(corte).constData());
    }
}

// Damaged copies of a real sample: whatever the reader makes of them, writing it and
// reading it again keeps the text.
void TesteRtf::aleatorioReescreveOMesmoTexto()
{
    const QByteArray amostra(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}"
        "{\\colortbl ;\\red0\\green0\\blue255;}\\uc1\\pard\\qc\\b\\f0\\fs22 Ajuda\\b0\\par"
        "\\pard\\cf1 Informa\\'e7\\'e3o \\u8364?{\\*\\x y}\\cf0\\par}");
    // The fixed seed gives the same damage on every run, so a failure can be reproduced.
    QRandomGenerator gerador(20261211);
    for (int volta = 0; volta < 2000; ++volta) {
        QByteArray copia = amostra;
        // Each copy gets one to six damages.
        const int estragos = 1 + int(gerador.bounded(6));
        for (int k = 0; k < estragos; ++k) {
            // The position is drawn within the current size, which earlier damages may already
            // have changed.
            const int onde = int(gerador.bounded(copia.size()));
            switch (gerador.bounded(3)) {
            case 0: copia[onde] = char(gerador.bounded(256)); break;
            case 1: copia.remove(onde, 1 + int(gerador.bounded(8))); break;
            // Inserts one of '{', '}', '\' or '\'', the characters that change the parser's state.
            default: copia.insert(onde, "{}\\'"[gerador.bounded(4)]); break;
            }
        }
        QScopedPointer<QTextDocument> primeiro(lido(copia));
        QScopedPointer<QTextDocument> segundo(lido(escrito(*primeiro)));
        // Only the text must survive the round trip here.
        QCOMPARE(descricao::texto(*segundo), descricao::texto(*primeiro));
    }
}

void TesteRtf::escritor_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    // Each expected piece runs from the space before the text to the closing brace after it.
    QTest::newRow("caracteres do RTF") << QStringLiteral("a{b}c\\d") << QStringLiteral(" a\\{b\\}c\\\\d}");
    // Characters in code page 1252 are written as \' hex bytes, the euro as \'80.
    QTest::newRow("acentos na página 1252") << QStringLiteral("ção€") << QStringLiteral(" \\'e7\\'e3o\\'80}");
    QTest::newRow("fora da página") << QStringLiteral("Ωx") << QStringLiteral(" \\u937?x}");
    QTest::newRow("fora do plano básico") << QString::fromUtf8("\xF0\x9F\x98\x80") << QStringLiteral(" \\u-10179?\\u-8704?}");
    QTest::newRow("tabulação e quebra de linha")
        << QString(QStringLiteral("a\tb") + QChar(0x2028) + u'c') << QStringLiteral(" a\\tab b\\line c}");
}

void TesteRtf::escritor()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);

    QTextDocument documento;
    QTextCursor(&documento).insertText(texto);
    // The lines are joined with LF here, unlike escrito, because only containment is checked.
    const QString rtf = escreverRtf(documento).join(u'\n');
    QVERIFY2(rtf.contains(esperado), qPrintable(rtf));
}

void TesteRtf::escritorEscreveSoAscii()
{
    // An accented font name, a colour and a character outside 1252 must all still leave every
    // output line in printable ASCII.
    QTextDocument documento;
    QTextCursor cursor(&documento);
    QTextCharFormat formato;
    formato.setFontFamilies(QStringList{QStringLiteral("Fonte Açoriana")});
    formato.setForeground(QColor(10, 20, 30));
    formato.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Informação"), formato);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Ω"));

    const QStringList linhas = escreverRtf(documento);
    // Each line is checked character by character, so no line may carry its own CR or LF.
    for (const QString &linha : linhas)
        for (const QChar c : linha)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(linha));
    const QString rtf = linhas.join(u'\n');
    QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252")));
    // The accented font name is escaped with \' in the font table.
    QVERIFY(rtf.contains(QStringLiteral("Fonte A\\'e7oriana;")));
    QVERIFY(rtf.contains(QStringLiteral("\\red10\\green20\\blue30;")));
    QVERIFY(rtf.endsWith(u'}'));
}

QTEST_MAIN(TesteRtf)
#include "tst_rtf.moc"
