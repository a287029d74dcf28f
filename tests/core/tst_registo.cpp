/*
 * Exercises the two record builders by comparing whole record texts. RegistoFixo is a fixed-width
 * record of blanks that fields are written into by 1-based column and width. RegistoSeparado joins
 * values with a separator and keeps where each field starts. Data-driven slots pair a _data table
 * with a slot that fetches its columns and builds a fresh record, so each row stands alone.
 * Invalid columns or widths must raise ArgumentoInvalido and leave the record unchanged. The free
 * text helpers are checked against the same padding and cutting rules.
 */
#include "AjudaTestes.h"
#include "QrxError.h"
#include "RegistoFixo.h"
#include "RegistoSeparado.h"

#include <QObject>
#include <QString>
#include <QTest>

using qrx::Alinhamento;
using qrx::Corte;
using qrx::RegistoFixo;
using qrx::RegistoSeparado;
using qrx::testes::numeroErro;

// These declarations let QTest::addColumn and QFETCH carry the alignment, cut and record-end enums
// through the data tables.
Q_DECLARE_METATYPE(qrx::Alinhamento)
Q_DECLARE_METATYPE(qrx::Corte)
Q_DECLARE_METATYPE(qrx::RegistoSeparado::Fim)

namespace {

// Gives a string of n blanks, so expected records read as written text plus a count of padding;
// for example "ab" + espacos(18) is the 20-column record after writing "ab".
QString espacos(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

class TesteRegisto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new record is its length in blanks. A zero-length record compares equal to an empty
    // string.
    void novoRegistoSoEspacos()
    {
        const RegistoFixo r(242);
        QCOMPARE(r.comprimento(), 242);
        QCOMPARE(r.texto(), espacos(242));
        QCOMPARE(RegistoFixo(0).texto(), QString());
    }

    // Each row writes once into a fresh 20-column record and gives the whole expected record.
    // Example: column 3, width 4 and "abcdefg" fill columns 3 to 6 with "abcd", after 2 leading
    // blanks and before 14 trailing ones (2 + 4 + 14 = 20).
    void escreve_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<Alinhamento>("alinhamento");
        QTest::addColumn<QChar>("enchimento");
        QTest::addColumn<Corte>("corte");
        QTest::addColumn<QString>("esperado"); // the whole 20-column record
        const QChar sp(u' ');
        QTest::newRow("esquerda curto") << 1 << 5 << "ab" << Alinhamento::Esquerda << sp << Corte::PeloAlinhamento
                                        << "ab" + espacos(18);
        QTest::newRow("esquerda cortado na ultima coluna") << 3 << 4 << "abcdefg" << Alinhamento::Esquerda << sp
                                                           << Corte::PeloAlinhamento << "  abcd" + espacos(14);
        // Right alignment pads on the left inside the field: "12" in width 5 becomes three blanks
        // then "12".
        QTest::newRow("direita curto") << 1 << 5 << "12" << Alinhamento::Direita << sp << Corte::PeloAlinhamento
                                       << "   12" + espacos(15);
        // When text overflows, PeloAlinhamento keeps the end for right alignment ("345" of
        // "12345"). MantemInicio and MantemFim override that choice whatever the alignment.
        QTest::newRow("direita cortado guarda o fim") << 1 << 3 << "12345" << Alinhamento::Direita << sp
                                                      << Corte::PeloAlinhamento << "345" + espacos(17);
        QTest::newRow("direita cortado guarda o inicio") << 1 << 3 << "12345" << Alinhamento::Direita << sp
                                                         << Corte::MantemInicio << "123" + espacos(17);
        QTest::newRow("esquerda cortado guarda o fim") << 1 << 3 << "abcde" << Alinhamento::Esquerda << sp
                                                       << Corte::MantemFim << "cde" + espacos(17);
        // The fill character replaces blanks only inside the field: column 16, width 5 covers
        // columns 16 to 20, so "5" becomes "00005" after 15 untouched blanks.
        QTest::newRow("zeros a esquerda") << 16 << 5 << "5" << Alinhamento::Direita << QChar(u'0')
                                          << Corte::PeloAlinhamento << espacos(15) + "00005";
        QTest::newRow("ultima coluna") << 20 << 1 << "xyz" << Alinhamento::Esquerda << sp << Corte::PeloAlinhamento
                                       << espacos(19) + "x";
        QTest::newRow("registo inteiro") << 1 << 20 << "" << Alinhamento::Esquerda << QChar(u'*')
                                         << Corte::PeloAlinhamento << QString(20, u'*');
        // Width zero writes nothing even with text present, and it is accepted at any column
        // inside the record.
        QTest::newRow("largura zero") << 5 << 0 << "abc" << Alinhamento::Esquerda << sp << Corte::PeloAlinhamento
                                      << espacos(20);
        // "Jose" plus a combining accent is composed to the four-letter "José" before its width is
        // measured. It therefore fits in 5 columns with one blank after it.
        QTest::newRow("composto antes de medir") << 1 << 5 << QStringLiteral("Jose\u0301") << Alinhamento::Esquerda
                                                 << sp << Corte::PeloAlinhamento << QStringLiteral("José") + espacos(16);
        // A character outside the Basic Multilingual Plane counts as one column and is written as
        // "?", so "a?b" takes 3 columns.
        QTest::newRow("fora do BMP conta um") << 1 << 4 << QStringLiteral("a\U0001F600b") << Alinhamento::Esquerda
                                              << sp << Corte::PeloAlinhamento << "a?b" + espacos(17);
    }
    void escreve()
    {
        QFETCH(int, coluna);
        QFETCH(int, largura);
        QFETCH(QString, texto);
        QFETCH(Alinhamento, alinhamento);
        QFETCH(QChar, enchimento);
        QFETCH(Corte, corte);
        QFETCH(QString, esperado);
        // The record is always 20 long after writing, so escreve never grows or shrinks it.
        RegistoFixo r(20);
        r.escreve(coluna, largura, texto, alinhamento, enchimento, corte);
        QCOMPARE(r.texto(), esperado);
        QCOMPARE(r.comprimento(), 20);
    }

    // A later write overwrites only its own columns. "aaaaaa" fills 1 to 6, then "bb" replaces 4
    // and 5, leaving "aaabba". campo(4, 3) reads columns 4 to 6, giving "bba".
    void camposSobrepostos()
    {
        RegistoFixo r(10);
        r.escreve(1, 6, QStringLiteral("aaaaaa"));
        r.escreve(4, 2, QStringLiteral("bb"));
        QCOMPARE(r.texto(), QStringLiteral("aaabba    "));
        QCOMPARE(r.campo(4, 3), QStringLiteral("bba"));
    }

    // Column 163 with width 80 ends exactly at column 242, the last one. The 200-character text is
    // cut to 80, the record stays 242 long, and the 162 columns before stay blank.
    void textoLongoNaoAlargaRegisto()
    {
        RegistoFixo r(242);
        r.escreve(163, 80, QString(200, u'x')); // a remark longer than its field
        QCOMPARE(r.comprimento(), 242);
        QCOMPARE(r.campo(163, 80), QString(80, u'x'));
        QCOMPARE(r.campo(1, 162), espacos(162));
    }

    // Each row reaches outside columns 1 to 20. Column 18 with width 5 would run to column 22, so
    // it fails even though it starts inside the record.
    void campoForaDoRegisto_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("largura");
        QTest::newRow("coluna zero") << 0 << 1;
        QTest::newRow("depois do fim") << 21 << 1;
        QTest::newRow("passa o fim") << 18 << 5;
        QTest::newRow("largura negativa") << 1 << -1;
        QTest::newRow("coluna negativa") << -3 << 2;
    }
    // Both writing and reading a bad field raise ArgumentoInvalido. The final check shows the
    // failed write left every column blank.
    void campoForaDoRegisto()
    {
        QFETCH(int, coluna);
        QFETCH(int, largura);
        RegistoFixo r(20);
        QCOMPARE(numeroErro([&] { r.escreve(coluna, largura, QStringLiteral("abc")); }),
                 qrx::erros::ArgumentoInvalido);
        QCOMPARE(numeroErro([&] { (void)r.campo(coluna, largura); }), qrx::erros::ArgumentoInvalido);
        QCOMPARE(r.texto(), espacos(20));
    }

    // The error names its origin and describes the column and the record length, so a caller can
    // tell which field did not fit. A negative record length is rejected at construction.
    void erroDizOndeFalhou()
    {
        RegistoFixo r(20);
        try {
            r.escreve(18, 5, QStringLiteral("abc"));
            QFAIL("no error raised");
        } catch (const qrx::QrxError &e) {
            QCOMPARE(e.origem(), QStringLiteral("RegistoFixo::escreve"));
            QVERIFY(e.descricao().contains(QStringLiteral("coluna 18")));
            QVERIFY(e.descricao().contains(QStringLiteral("20 caracteres")));
        }
        QCOMPARE(numeroErro([] { RegistoFixo(-1); }), qrx::erros::ArgumentoInvalido);
    }

    // ajustaEsquerda pads or cuts on the right, and ajustaDireita pads on the left and keeps the
    // end. preencheZeros pads with zeros and drops leading characters when too long ("123456" to
    // "23456"). It keeps a decimal point as a character ("250.5" to "0000250.5"). direita and
    // esquerda take up to n characters from that side, giving the whole text when shorter and an
    // empty one for zero or negative widths.
    void ajudantes_data()
    {
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("esquerda enche") << "ajustaEsquerda" << "abc" << 5 << "abc  ";
        QTest::newRow("esquerda corta") << "ajustaEsquerda" << "abcdef" << 3 << "abc";
        QTest::newRow("direita enche") << "ajustaDireita" << "abc" << 5 << "  abc";
        QTest::newRow("direita corta") << "ajustaDireita" << "abcdef" << 3 << "def";
        QTest::newRow("zeros") << "preencheZeros" << "5" << 5 << "00005";
        QTest::newRow("zeros perde a esquerda") << "preencheZeros" << "123456" << 5 << "23456";
        QTest::newRow("zeros 3 paletes") << "preencheZeros" << "3" << 9 << "000000003";
        QTest::newRow("zeros 250.5") << "preencheZeros" << "250.5" << 9 << "0000250.5";
        QTest::newRow("zeros vazio") << "preencheZeros" << "" << 4 << "0000";
        QTest::newRow("direita") << "direita" << "abcdef" << 2 << "ef";
        QTest::newRow("direita curto") << "direita" << "ab" << 5 << "ab";
        QTest::newRow("direita zero") << "direita" << "ab" << 0 << "";
        QTest::newRow("esquerda") << "esquerda" << "abcdef" << 2 << "ab";
        QTest::newRow("esquerda negativo") << "esquerda" << "abcdef" << -1 << "";
        QTest::newRow("largura negativa") << "ajustaEsquerda" << "abc" << -2 << "";
    }
    void ajudantes()
    {
        QFETCH(QString, funcao);
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QString obtido;
        // The helper is chosen by name, so one table covers all five; an unknown name fails the
        // row instead of comparing an empty result.
        if (funcao == QLatin1String("ajustaEsquerda"))
            obtido = qrx::ajustaEsquerda(texto, largura);
        else if (funcao == QLatin1String("ajustaDireita"))
            obtido = qrx::ajustaDireita(texto, largura);
        else if (funcao == QLatin1String("preencheZeros"))
            obtido = qrx::preencheZeros(texto, largura);
        else if (funcao == QLatin1String("direita"))
            obtido = qrx::direita(texto, largura);
        else if (funcao == QLatin1String("esquerda"))
            obtido = qrx::esquerda(texto, largura);
        else
            QFAIL("unknown helper");
        QCOMPARE(obtido, esperado);
    }

    // Fields as (value, followed by the separator): the record's text, where each field starts,
    // and how many separators inside values became blanks.
    void registoSeparado_data()
    {
        // Columns: the values, whether each one is followed by the separator, the expected text,
        // each field's 0-based start, and how many separators inside values became blanks.
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QList<bool>>("separados");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("inicios");
        QTest::addColumn<int>("substituidos");
        QTest::newRow("every field followed by it")
            << QStringList{"a", "", "bc"} << QList<bool>{true, true, true} << "a;;bc;"
            << QList<int>{0, 2, 3} << 0;
        // Separators inside values become blanks and are counted: "a;b" gives "a b" (1) and ";;"
        // gives two blanks (2), 3 in all. The second field starts at 4, after the three characters
        // and the separator.
        QTest::newRow("separator inside values")
            << QStringList{"a;b", ";;"} << QList<bool>{true, true} << "a b;  ;" << QList<int>{0, 4}
            << 3;
        // acrescentaSemSeparador glues the next field directly: "TT01" takes 0 to 3, the blanks
        // start at 4, then come a separator and "x" at 7.
        QTest::newRow("a field glued to the next")
            << QStringList{"TT01", "  ", "x"} << QList<bool>{false, true, true} << "TT01  ;x;"
            << QList<int>{0, 4, 7} << 0;
        QTest::newRow("the last field ends the record")
            << QStringList{"a", "N;o"} << QList<bool>{true, false} << "a;N o" << QList<int>{0, 2}
            << 1;
    }

    void registoSeparado()
    {
        QFETCH(QStringList, valores);
        QFETCH(QList<bool>, separados);
        QFETCH(QString, texto);
        QFETCH(QList<int>, inicios);
        QFETCH(int, substituidos);
        RegistoSeparado r(QLatin1Char(';'));
        // Fields are named "campo N" from 1, so the names can be checked in the order they were
        // added.
        for (qsizetype i = 0; i < valores.size(); ++i) {
            const QString nome = QStringLiteral("campo %1").arg(i + 1);
            if (separados.at(i))
                r.acrescenta(nome, valores.at(i));
            else
                r.acrescentaSemSeparador(nome, valores.at(i));
        }
        QCOMPARE(r.texto(), texto);
        QCOMPARE(r.separadoresSubstituidos(), substituidos);
        QCOMPARE(r.campos().size(), valores.size());
        for (qsizetype i = 0; i < valores.size(); ++i) {
            QCOMPARE(r.campos().at(i).nome, QStringLiteral("campo %1").arg(i + 1));
            QCOMPARE(r.campos().at(i).inicio, inicios.at(i));
            // A field's length is its value's length, since a replaced separator is swapped for
            // one blank and does not change it.
            QCOMPARE(r.campos().at(i).comprimento, int(valores.at(i).size()));
        }
    }

    // Separated records: the separator inside a value becomes a blank and is counted; the
    // field positions follow the text, with or without a separator after the last field.
    void separado_data()
    {
        // ComSeparador puts the separator after every field, giving a trailing one. SemSeparador
        // puts it only between fields. A single empty value gives empty text but still one field
        // at 0.
        QTest::addColumn<RegistoSeparado::Fim>("fim");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("substituidos");
        QTest::addColumn<QList<int>>("inicios");
        using F = RegistoSeparado::Fim;
        QTest::newRow("after every field") << F::ComSeparador << QStringList{"a", "", "bc"}
                                           << "a;;bc;" << 0 << QList<int>{0, 2, 3};
        QTest::newRow("between fields")
            << F::SemSeparador << QStringList{"a", "", "bc"} << "a;;bc" << 0 << QList<int>{0, 2, 3};
        QTest::newRow("separator in values")
            << F::SemSeparador << QStringList{"a;b", ";;"} << "a b;  " << 3 << QList<int>{0, 4};
        QTest::newRow("one empty field")
            << F::SemSeparador << QStringList{""} << "" << 0 << QList<int>{0};
    }

    void separado()
    {
        QFETCH(RegistoSeparado::Fim, fim);
        QFETCH(QStringList, valores);
        QFETCH(QString, texto);
        QFETCH(int, substituidos);
        QFETCH(QList<int>, inicios);
        RegistoSeparado r(u';', fim);
        for (qsizetype i = 0; i < valores.size(); ++i)
            r.acrescenta(QStringLiteral("campo%1").arg(i), valores.at(i));
        QCOMPARE(r.texto(), texto);
        QCOMPARE(r.separadoresSubstituidos(), substituidos);
        QCOMPARE(r.campos().size(), valores.size());
        for (qsizetype i = 0; i < valores.size(); ++i) {
            QCOMPARE(r.campos().at(i).inicio, inicios.at(i));
            // Each field's span in the text must be its value with ';' turned into a blank, which
            // ties the starts and lengths to the real text.
            QCOMPARE(r.texto().mid(r.campos().at(i).inicio, r.campos().at(i).comprimento),
                     QString(valores.at(i)).replace(u';', u' '));
        }
        // Built in two parts, the record is the same.
        for (qsizetype corte = 0; corte <= valores.size(); ++corte) {
            // For every split point from 0 to n, including all values in one part or all in the
            // other, the two parts are joined with acrescenta(resto). The text, substitution
            // count, names, starts and lengths must equal a single build. This means the appended
            // fields' starts come out shifted past the first part.
            RegistoSeparado inicio(u';', fim), resto(u';', fim);
            for (qsizetype i = 0; i < valores.size(); ++i)
                (i < corte ? inicio : resto)
                    .acrescenta(QStringLiteral("campo%1").arg(i), valores.at(i));
            inicio.acrescenta(resto);
            QCOMPARE(inicio.texto(), texto);
            QCOMPARE(inicio.separadoresSubstituidos(), substituidos);
            QCOMPARE(inicio.campos().size(), valores.size());
            for (qsizetype i = 0; i < valores.size(); ++i) {
                QCOMPARE(inicio.campos().at(i).nome, r.campos().at(i).nome);
                QCOMPARE(inicio.campos().at(i).inicio, inicios.at(i));
                QCOMPARE(inicio.campos().at(i).comprimento, r.campos().at(i).comprimento);
            }
        }
    }

    // The fixed record keeps its layout as written: a column written again keeps one entry (the
    // later name wins, a nameless rewrite keeps the name), a blank field named by declara, and
    // the field at a column is the last written over it; a nameless one is named by columns.
    void camposDoRegistoFixo_data()
    {
        // Columns here are 0-based, as campoNaColuna takes them, while escreve and declara take
        // 1-based columns. Example: "Cliente" written at 27 with width 5 covers 0-based 26 to 30,
        // so 27 finds it.
        QTest::addColumn<int>("coluna"); // 0-based
        QTest::addColumn<QString>("campo");
        QTest::newRow("first column") << 0 << "Registo";
        QTest::newRow("renamed when written again") << 3 << "Número";
        QTest::newRow("nameless rewrite keeps the name") << 12 << "Data";
        QTest::newRow("declared, left blank") << 20 << "Reservado";
        QTest::newRow("later field over an earlier one") << 27 << "Cliente";
        // "Morada" at 23 with width 10 covers 0-based 22 to 31. Column 24 lies before "Cliente"
        // starts at 26, so the earlier field is found there.
        QTest::newRow("earlier field beside it") << 24 << "Morada";
        // The nameless field written at 36 with width 5 is labelled by its 1-based columns, 36 to
        // 40.
        QTest::newRow("nameless field") << 36 << "colunas 36-40";
        // 0-based 1 is 1-based column 2, between "Registo" (column 1) and the field starting at 3,
        // so no field is found and the label compares as empty.
        QTest::newRow("no field there") << 1 << "";
    }
    void camposDoRegistoFixo()
    {
        QFETCH(int, coluna);
        QFETCH(QString, campo);
        RegistoFixo r(40);
        // The writes below build a layout of nine writes and declarations. They end as 7 entries:
        // "Numero" and "Número" share column 3, and the nameless rewrite at 11 joins "Data".
        r.escreve(QStringLiteral("Registo"), 1, 1, QStringLiteral("C"));
        r.escreve(QStringLiteral("Numero"), 3, 8, QStringLiteral("7"));
        r.escreve(QStringLiteral("Número"), 3, 8, QStringLiteral("8"));
        r.escreve(QStringLiteral("Data"), 11, 8, QStringLiteral("20260310"));
        r.escreve(11, 8, QStringLiteral("20260311"));
        r.declara(QStringLiteral("Reservado"), 19, 4);
        r.escreve(QStringLiteral("Morada"), 23, 10, QStringLiteral("Rua"));
        r.escreve(QStringLiteral("Cliente"), 27, 5, QStringLiteral("C1"));
        r.escreve(36, 5, QStringLiteral("x"));
        QCOMPARE(r.campos().size(), 7);
        // The nameless rewrite still replaces the text, even though it keeps the earlier name.
        QCOMPARE(r.campo(11, 8), QStringLiteral("20260311"));
        const qrx::CampoRegisto *achado = qrx::campoNaColuna(r.campos(), coluna);
        QCOMPARE(achado ? qrx::designacaoCampo(*achado) : QString(), campo);
        // Declaring 5 columns from 38 would run past column 40, so declara throws like escreve.
        QVERIFY_THROWS_EXCEPTION(qrx::QrxError, r.declara(QStringLiteral("Fora"), 38, 5));
    }
};

// The test runs with a QCoreApplication and no GUI. The moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TesteRegisto)
#include "tst_registo.moc"
