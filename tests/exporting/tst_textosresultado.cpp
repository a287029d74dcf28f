/*
 * Checks the texts that report an export result. textoEstadoResultado gives the one-line state and
 * textoResumoResultado the longer summary, textoFalhaEntrega words a failed delivery, and
 * juntaFrases merges a transfer's messages. The data rows build ResultadoExportacao values by
 * hand. textos() requires each summary to start with its state line and to contain every listed
 * fragment. Expected paths go through nativo, so the rows hold with either separator style.
 */
#include "TextosResultado.h"

#include "ResultadoExportacao.h"

#include <QDir>
#include <QTest>

using namespace qrx;

// QTest data columns store values through QMetaType, so this declaration is what lets
// addColumn<ResultadoExportacao> and QFETCH accept the type.
Q_DECLARE_METATYPE(ResultadoExportacao)

namespace {

// Only the number varies; type FT, series 1 and year 2024 are fixed. In a failure list, chave(7)
// appears as "documento FT n.º 7, série 1, ano 2024".
ChaveDocumento chave(qint64 numero)
{
    return ChaveDocumento{QStringLiteral("FT"), numero, 1, 2024};
}

// Keys numbered 1 to n inclusive, so chaves(3) holds numbers 1, 2 and 3. An n of 0 or less gives
// an empty list.
QList<ChaveDocumento> chaves(int n)
{
    QList<ChaveDocumento> lista;
    for (int i = 1; i <= n; ++i)
        lista.append(chave(i));
    return lista;
}

// The texts under test show folders with the platform's separators, so expected paths are
// converted the same way; on Windows "/saida" becomes "\saida".
QString nativo(const char *caminho)
{
    return QDir::toNativeSeparators(QString::fromUtf8(caminho));
}

} // namespace

// The list window's word after a run: one line, and the summary behind "Detalhes".
class TstTextosResultado : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textos_data()
    {
        // Each row has an input result, the exact one-line state, and fragments that must appear
        // somewhere in the multi-line summary.
        QTest::addColumn<ResultadoExportacao>("resultado");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QStringList>("noResumo");

        // Two files in one folder, with three documents written and three marked. The state names
        // that folder once, and the summary lists the files and the column used for marking.
        ResultadoExportacao concluida;
        concluida.ficheiros = {QStringLiteral("/saida/CTT_1.txt"),
                               QStringLiteral("/saida/CTT_2.txt")};
        concluida.documentos = chaves(3);
        concluida.marcados = chaves(3);
        concluida.colunaMarca = QStringLiteral("CL20");
        QTest::newRow("concluída")
            << concluida
            << u"Exportação concluída: 2 ficheiros em " + nativo("/saida") + u", 3 documentos."
            << QStringList{u"Ficheiros escritos (2):\n  " + nativo("/saida/CTT_1.txt"),
                           QStringLiteral("Documentos escritos: 3"),
                           QStringLiteral("Documentos marcados como enviados: 3 (coluna CL20)")};

        // Counts of one take singular nouns ("1 ficheiro", "1 documento"). With nothing marked and
        // a delivery done, the summary still reports the send as done.
        ResultadoExportacao um;
        um.ficheiros = {QStringLiteral("/saida/a.txt")};
        um.documentos = chaves(1);
        um.entrega.estado = ResultadoEntrega::Estado::Feita;
        QTest::newRow("singular, enviado, nada marcado")
            << um << u"Exportação concluída: 1 ficheiro em " + nativo("/saida") + u", 1 documento."
            << QStringList{QStringLiteral("Envio: feito")};

        // With files in two folders, the state counts the folders ("2 pastas") and names no path.
        // The summary still lists every file, which the b.txt fragment checks.
        ResultadoExportacao armazens = concluida;
        armazens.ficheiros = {QStringLiteral("/arm1/a.txt"), QStringLiteral("/arm2/b.txt")};
        QTest::newRow("duas pastas")
            << armazens
            << QStringLiteral("Exportação concluída: 2 ficheiros em 2 pastas, 3 documentos.")
            << QStringList{nativo("/arm2/b.txt")};

        // A failure on document 7 plus a refused delivery. The state adds "1 falha" and "envio
        // falhado", and the summary gives the failure with its document key and the server's
        // reason.
        ResultadoExportacao comFalhas = concluida;
        comFalhas.fim = ResultadoExportacao::Fim::ComFalhas;
        comFalhas.falhas = {{chave(7), QStringLiteral("sem morada")}};
        comFalhas.entrega = {ResultadoEntrega::Estado::Falhou, QStringLiteral("servidor recusou")};
        QTest::newRow("com falhas e envio falhado")
            << comFalhas
            << u"Exportação concluída com falhas: 2 ficheiros em " + nativo("/saida")
                + u", 3 documentos, 1 falha, envio falhado."
            << QStringList{QStringLiteral(
                               "Falhas (1):\n  documento FT n.º 7, série 1, ano 2024: sem morada"),
                           QStringLiteral("Envio: falhou: servidor recusou")};

        // A failure with no document key. The state says nothing was written or marked and ends
        // with the failure's own text. The summary still shows an empty "Ficheiros escritos (0):"
        // heading.
        ResultadoExportacao interrompida;
        interrompida.fim = ResultadoExportacao::Fim::Interrompida;
        interrompida.falhas = {{std::nullopt, QStringLiteral("A pasta /x não existe.")}};
        QTest::newRow("interrompida")
            << interrompida
            << QStringLiteral(
                   "Exportação interrompida: nada foi escrito nem marcado. A pasta /x não existe.")
            << QStringList{QStringLiteral("Falhas (1):\n  A pasta /x não existe."),
                           QStringLiteral("Ficheiros escritos (0):")};

        // 25 failures and no files. The summary must list failure 20 and end with "... e mais 5"
        // (25 − 20). textos() checks that n.º 21 never appears.
        ResultadoExportacao muitas;
        muitas.fim = ResultadoExportacao::Fim::ComFalhas;
        for (int i = 1; i <= 25; ++i)
            muitas.falhas.append({chave(i), QStringLiteral("erro")});
        QTest::newRow("lista longa cortada")
            << muitas
            << QStringLiteral("Exportação concluída com falhas: nenhum ficheiro escrito, 0 "
                              "documentos, 25 falhas.")
            << QStringList{QStringLiteral("n.º 20,"), QStringLiteral("  ... e mais 5")};
    }

    void textos()
    {
        QFETCH(ResultadoExportacao, resultado);
        QFETCH(QString, estado);
        QFETCH(QStringList, noResumo);
        // The state must match exactly. The summary below is only checked for a prefix and for
        // fragments, so its line layout may change.
        QCOMPARE(textoEstadoResultado(resultado), estado);
        const QString resumo = textoResumoResultado(resultado);
        // The summary opens with the state line, so a change to one text has to keep the other in
        // step.
        QVERIFY2(resumo.startsWith(estado), qPrintable(resumo));
        for (const QString &parte : noResumo)
            QVERIFY2(resumo.contains(parte), qPrintable(resumo + u"\n--- " + parte));
        // This check runs for every row, but only the long-list row has more than 20 items. The
        // other rows use keys up to 7 at most.
        QVERIFY2(!resumo.contains(QStringLiteral("n.º 21,")), qPrintable(resumo));
    }

    // A failed delivery in one message: how it went, what failed, and that the same files can
    // be delivered again (with the run's number when it is journalled).
    void falhaEntrega_data()
    {
        // The mode travels as an int and is cast back to PedidoEntrega::Modo in falhaEntrega().
        QTest::addColumn<int>("modo");
        // The journal number of the run. A value of -1 means the run was not journalled, so the
        // message ends with a bare period instead of "(exportação n.º N do histórico)".
        QTest::addColumn<qint64>("execucao");
        QTest::addColumn<QString>("esperado");
        const QString repetir = QStringLiteral(
            "\nOs ficheiros ficaram gravados: a entrega pode ser repetida com os mesmos ficheiros, "
            "sem os escrever de novo");
        QTest::newRow("FTP, no histórico")
            << int(PedidoEntrega::Modo::FTP) << qint64(12)
            << u"O envio por FTP falhou: Não foi possível ligar ao servidor." + repetir
                + u" (exportação n.º 12 do histórico).";
        QTest::newRow("email, sem histórico")
            << int(PedidoEntrega::Modo::Email) << qint64(-1)
            << u"O envio por email falhou: Não foi possível ligar ao servidor." + repetir + u'.';
        // Modo::Nenhuma gets a generic opening, "A entrega falhou", and the journal number still
        // follows.
        QTest::newRow("só a abertura") << int(PedidoEntrega::Modo::Nenhuma) << qint64(3)
                                       << u"A entrega falhou: Não foi possível ligar ao servidor."
                + repetir + u" (exportação n.º 3 do histórico).";
    }

    void falhaEntrega()
    {
        QFETCH(int, modo);
        QFETCH(qint64, execucao);
        QFETCH(QString, esperado);
        // Every row uses the same reason, so only the mode and the journal number change the
        // message.
        ResultadoEntrega entrega(ResultadoEntrega::Estado::Falhou,
                                 QStringLiteral("Não foi possível ligar ao servidor."));
        entrega.modo = PedidoEntrega::Modo(modo);
        QCOMPARE(textoFalhaEntrega(entrega, execucao), esperado);
    }

    // A transfer's messages in one text: lines joined, repeats left out, each a sentence.
    void juntaFrasesDeEnvio()
    {
        // The inputs are a message split by CRLF, an empty string, "Sem ligação." and a repeat of
        // the first message. Line breaks turn into spaces and a missing final period is added. The
        // empty entry and the exact repeat drop out. "Sem ligação." stays, because repeats are
        // compared as whole messages and it differs from the first one.
        QCOMPARE(juntaFrases({QStringLiteral("Erro ao enviar o ficheiro A.txt.\r\nSem ligação"),
                              QString(), QStringLiteral("Sem ligação."),
                              QStringLiteral("Erro ao enviar o ficheiro A.txt.\r\nSem ligação")}),
                 QStringLiteral("Erro ao enviar o ficheiro A.txt. Sem ligação. Sem ligação."));
    }
};

// No widgets are made here, so a core application without GUI is enough.
QTEST_GUILESS_MAIN(TstTextosResultado)
#include "tst_textosresultado.moc"
