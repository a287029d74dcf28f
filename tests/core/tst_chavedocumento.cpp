#include "ChaveDocumento.h"

#include <QTest>

using qrx::ChaveDocumento;

// The document key read from "T/S/N/Y" text (qrxedi-batch --doc, the carriers' document code):
// only a key whose four parts are a type and three whole numbers gets through, so no text meant
// as SQL ever reaches a statement as a key.
class TstChaveDocumento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("serie");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<int>("ano");
        QTest::newRow("invoice") << "FT/1/77/2024" << true << "FT" << 1 << qint64(77) << 2024;
        QTest::newRow("blanks around parts") << " GR / 2 / 5 / 2023 " << true << "GR" << 2 << qint64(5) << 2023;
        QTest::newRow("large number") << "FT/1/9876543210/2024" << true << "FT" << 1 << qint64(9876543210LL) << 2024;
        QTest::newRow("number with SQL") << "FT/1/77 OR 1=1/2024" << false << "" << 0 << qint64(0) << 0;
        QTest::newRow("empty series") << "FT//77/2024" << false << "" << 0 << qint64(0) << 0;
        QTest::newRow("no type") << "/1/77/2024" << false << "" << 0 << qint64(0) << 0;
        QTest::newRow("three parts") << "FT/1/77" << false << "" << 0 << qint64(0) << 0;
        QTest::newRow("five parts") << "FT/1/77/2024/1" << false << "" << 0 << qint64(0) << 0;
        QTest::newRow("year with letters") << "FT/1/77/2O24" << false << "" << 0 << qint64(0) << 0;
        QTest::newRow("empty") << "" << false << "" << 0 << qint64(0) << 0;
    }

    void deTexto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        const std::optional<ChaveDocumento> chave = ChaveDocumento::deTexto(texto);
        QCOMPARE(chave.has_value(), valida);
        if (!valida)
            return;
        QFETCH(QString, tipo);
        QFETCH(int, serie);
        QFETCH(qint64, numero);
        QFETCH(int, ano);
        QCOMPARE(chave->tipo, tipo);
        QCOMPARE(chave->serie, serie);
        QCOMPARE(chave->numero, numero);
        QCOMPARE(chave->ano, ano);
        // Written back, the key reads as itself.
        QCOMPARE(ChaveDocumento::deTexto(chave->texto()), chave);
    }

    void textos()
    {
        const ChaveDocumento chave{QStringLiteral("NC"), 12, 3, 2024};
        QCOMPARE(chave.texto(), QStringLiteral("NC/3/12/2024"));
        QCOMPARE(chave.descricao(), QStringLiteral("documento NC n.º 12, série 3, ano 2024"));
    }
};

QTEST_APPLESS_MAIN(TstChaveDocumento)
#include "tst_chavedocumento.moc"
