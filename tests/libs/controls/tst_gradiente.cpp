// The colour arithmetic behind the background painter: gradient line colours and the
// translation of stored colours (plain 0x00BBGGRR or system colour numbers).
#include "CorSistema.h"
#include "Gradiente.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using namespace qrx;

class TstGradiente : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coresGradiente_data()
    {
        QTest::addColumn<QColor>("fim");
        QTest::addColumn<QColor>("inicio");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<QColor>>("esperadas");
        // The arguments are the end colour first, then the start colour, then n. The result has n
        // + 1 colours running from fim to inicio; here each step is 200 / 4 = 50.
        QTest::newRow("red rises by 50 a line") << QColor(0, 0, 0) << QColor(200, 0, 0) << 4
            << QList<QColor>{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {150, 0, 0}, {200, 0, 0}};
        QTest::newRow("channels apart, falling")
            << QColor(255, 128, 10) << QColor(55, 28, 210) << 2
            << QList<QColor>{{255, 128, 10}, {155, 78, 110}, {55, 28, 210}};
        // The middle values 127.5, 0.5 and 1.5 round to 128, 1 and 2.
        QTest::newRow("half steps round up") << QColor(0, 0, 0) << QColor(255, 1, 3) << 2
            << QList<QColor>{{0, 0, 0}, {128, 1, 2}, {255, 1, 3}};
        // With n 0 the single colour returned is fim, not inicio.
        QTest::newRow("one colour needs no division") << QColor(10, 20, 30) << QColor(1, 2, 3) << 0
            << QList<QColor>{{10, 20, 30}};
        // A negative n gives an empty list instead of failing.
        QTest::newRow("negative size draws nothing") << QColor(10, 20, 30) << QColor(1, 2, 3) << -3
            << QList<QColor>{};
    }

    void coresGradiente()
    {
        QFETCH(QColor, fim);
        QFETCH(QColor, inicio);
        QFETCH(int, n);
        QFETCH(QList<QColor>, esperadas);
        QCOMPARE(qrx::coresGradiente(fim, inicio, n), esperadas);
    }

    void gradienteLongoChegaAoFim()
    {
        // Rounding errors must not keep the last line off the start colour.
        const QList<QColor> cores = qrx::coresGradiente(QColor(3, 250, 7), QColor(251, 1, 129), 997);
        QCOMPARE(cores.size(), 998);
        QCOMPARE(cores.first(), QColor(3, 250, 7));
        QCOMPARE(cores.last(), QColor(251, 1, 129));
    }

    void traduzCor_data()
    {
        QTest::addColumn<quint32>("valor");
        QTest::addColumn<QColor>("esperada");
        // The palette is read while the data rows are built, so the expected system colours follow
        // the platform's palette.
        const QPalette paleta = QGuiApplication::palette();
        QTest::newRow("plain red") << quint32(0x000000FF) << QColor(255, 0, 0);
        QTest::newRow("plain mix, blue in the third byte") << quint32(0x00C08040) << QColor(0x40, 0x80, 0xC0);
        QTest::newRow("system button face") << quint32(0x8000000F)
                                            << paleta.color(QPalette::Active, QPalette::Button);
        QTest::newRow("system window background") << quint32(0x80000005)
                                                  << paleta.color(QPalette::Active, QPalette::Base);
        QTest::newRow("system button text") << quint32(0x80000012)
                                            << paleta.color(QPalette::Active, QPalette::ButtonText);
        QTest::newRow("unknown system colour is black") << quint32(0x800000FA) << QColor(0, 0, 0);
    }

    void traduzCor()
    {
        QFETCH(quint32, valor);
        QFETCH(QColor, esperada);
        const quint32 traduzida = qrx::traduzCor(valor);
        // A translated value never has BitCorSistema set, so it is always plain 0x00BBGGRR.
        QVERIFY(!(traduzida & BitCorSistema));
        // Going through rgb() turns the palette colour into a plain RGB QColor, so only the
        // channels are compared.
        QCOMPARE(corDeValor(traduzida), QColor(esperada.rgb()));
        // corDeValor accepts both forms: the raw value and its translation must give the same
        // colour.
        QCOMPARE(corDeValor(valor), QColor(esperada.rgb()));
        // valorDeCor is the inverse: packing the expected colour gives back the translated value.
        QCOMPARE(valorDeCor(esperada), traduzida);
    }
};

QTEST_MAIN(TstGradiente)
#include "tst_gradiente.moc"
