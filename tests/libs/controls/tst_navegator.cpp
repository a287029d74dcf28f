// The record navigator on the offscreen platform: its fixed size and button row, one event
// per button, CausesValidation on all four buttons (also through a store-and-reload of the
// properties and against a field that refuses to let the focus go), BackColor and Enabled.
#include <qrxCoreNav/qrx_Navegator.h>

#include <qrx_input.h>

#include <QApplication>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace qrx;

namespace {

// The object names the navigator gives its buttons, in placement order. Indices 0 to 3 match
// Eventos and the data rows.
const QStringList NomesBotoes = {QStringLiteral("qrxBotaoPrimeiro"), QStringLiteral("qrxBotaoAnterior"),
                                 QStringLiteral("qrxBotaoSeguinte"), QStringLiteral("qrxBotaoUltimo")};

QPushButton *botao(const qrx_Navegator &navegador, const QString &nome)
{
    // Searches all descendants and returns nullptr when no button has that name, which botoes
    // checks.
    return navegador.findChild<QPushButton *>(nome);
}

// A form with an input field (focused) above the navigator, shown and active.
struct Formulario {
    QWidget janela;
    // Added to the layout before the navigator, so it sits above it.
    qrx_input *campo = new qrx_input(&janela, 0);
    qrx_Navegator *navegador = new qrx_Navegator(&janela);

    Formulario()
    {
        auto *esquema = new QVBoxLayout(&janela);
        esquema->addWidget(campo);
        esquema->addWidget(navegador);
    }

    bool mostra()
    {
        janela.show();
        if (!QTest::qWaitForWindowActive(&janela))
            return false;
        // Focus is set only after activation. validacaoAoClicar relies on the field holding focus,
        // so that a click elsewhere asks it to let go.
        campo->setFocus();
        // Returns false if the focus never arrives.
        return QTest::qWaitFor([&] { return campo->hasFocus(); });
    }
};

// The four events in the order the buttons are placed.
struct Eventos {
    // Each spy connects when it is constructed, so only signals emitted after an Eventos exists
    // are counted.
    QSignalSpy primeiro, anterior, proximo, ultimo;
    explicit Eventos(qrx_Navegator *n)
        : primeiro(n, &qrx_Navegator::Primeiro), anterior(n, &qrx_Navegator::Anterior),
          proximo(n, &qrx_Navegator::Proximo), ultimo(n, &qrx_Navegator::Ultimo)
    {
    }
    QList<int> contagens() const
    {
        // The sizes are cast to int so the list compares with QList<int> literals.
        return {int(primeiro.size()), int(anterior.size()), int(proximo.size()), int(ultimo.size())};
    }
};

} // namespace

class TstNavegator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tamanhoFixo_data()
    {
        QTest::addColumn<QSize>("pedido");
        QTest::newRow("larger") << QSize(300, 100);
        QTest::newRow("smaller") << QSize(10, 10);
        // Asking for more width alone must still leave the width fixed.
        QTest::newRow("wider only") << QSize(500, 28);
    }

    void tamanhoFixo()
    {
        QFETCH(QSize, pedido);
        // 1800 × 420 twips.
        QWidget janela;
        qrx_Navegator navegador(&janela);
        // 120 × 28 pixels is 1800 × 420 twips at 15 twips per pixel.
        QCOMPARE(navegador.size(), QSize(120, 28));
        navegador.resize(pedido);
        QCOMPARE(navegador.size(), QSize(120, 28));
        // setGeometry keeps the requested position; only the size is forced.
        navegador.setGeometry(QRect(QPoint(5, 5), pedido));
        QCOMPARE(navegador.geometry(), QRect(5, 5, 120, 28));
    }

    void botoes_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("esquerda");
        QTest::addColumn<QString>("dica");
        QTest::newRow("first") << NomesBotoes[0] << 0 << QStringLiteral("Primeiro registo");
        QTest::newRow("previous") << NomesBotoes[1] << 30 << QStringLiteral("Registo anterior");
        QTest::newRow("next") << NomesBotoes[2] << 60 << QStringLiteral("Próximo registo");
        QTest::newRow("last") << NomesBotoes[3] << 90 << QStringLiteral("Último registo");
    }

    void botoes()
    {
        QFETCH(QString, nome);
        QFETCH(int, esquerda);
        QFETCH(QString, dica);
        // Unparented and never shown: the geometry and properties checked below are all set at
        // construction.
        qrx_Navegator navegador;
        QPushButton *b = botao(navegador, nome);
        QVERIFY(b);
        // 400 twips square, 450 twips apart, in one row at the top.
        QCOMPARE(b->geometry(), QRect(esquerda, 0, 27, 27));
        QCOMPARE(b->toolTip(), dica);
        QCOMPARE(b->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(b->font().pointSizeF(), 8.25);
        QCOMPARE(b->property("CaptionAlignment").toInt(), 2);
        QCOMPARE(b->property("BackStyle").toInt(), 2);
        QCOMPARE(b->property("ImageAlignment").toInt(), 4);
        QCOMPARE(b->property("Value").toBool(), false);
        QVERIFY(!b->icon().isNull());
    }

    void cadaBotaoSeuEvento_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QList<int>>("esperados");
        QTest::newRow("first raises Primeiro") << 0 << QList<int>{1, 0, 0, 0};
        QTest::newRow("previous raises Anterior") << 1 << QList<int>{0, 1, 0, 0};
        QTest::newRow("next raises Proximo") << 2 << QList<int>{0, 0, 1, 0};
        QTest::newRow("last raises Ultimo") << 3 << QList<int>{0, 0, 0, 1};
    }

    void cadaBotaoSeuEvento()
    {
        QFETCH(int, indice);
        QFETCH(QList<int>, esperados);
        Formulario f;
        Eventos eventos(f.navegador);
        QVERIFY(f.mostra());
        // One click on one button; the other three counts must stay 0.
        QTest::mouseClick(botao(*f.navegador, NomesBotoes[indice]), Qt::LeftButton);
        QCOMPARE(eventos.contagens(), esperados);
    }

    void causesValidationNosQuatro_data()
    {
        QTest::addColumn<bool>("valor");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }

    void causesValidationNosQuatro()
    {
        QFETCH(bool, valor);
        qrx_Navegator navegador;
        // On by default.
        QVERIFY(navegador.CausesValidation());
        // Setting the opposite value first makes the second call a real change in both data rows.
        navegador.setCausesValidation(!valor);
        navegador.setCausesValidation(valor);
        QCOMPARE(navegador.CausesValidation(), valor);
        for (const QString &nome : NomesBotoes)
            QCOMPARE(botao(navegador, nome)->property("CausesValidation").toBool(), valor);

        // Read back from the previous-record button alone.
        botao(navegador, NomesBotoes[1])->setProperty("CausesValidation", !valor);
        // The getter follows that one button's property, not a value stored in the navigator.
        QCOMPARE(navegador.CausesValidation(), !valor);
    }

    void guardaERecarrega()
    {
        // What a form stores is the designable properties; a reloaded form writes them back.
        qrx_Navegator original;
        original.setCausesValidation(false);
        original.setBackColor(QColor(10, 20, 30));
        original.setEnabled(false);
        QVariantMap guardadas;
        const QMetaObject *meta = original.metaObject();
        // Starting from propertyOffset collects only the properties qrx_Navegator declares itself,
        // not QWidget's.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            if (meta->property(i).isDesignable())
                guardadas.insert(QString::fromLatin1(meta->property(i).name()),
                                 meta->property(i).read(&original));
        // QVariantMap keys are sorted, so this order is alphabetical, not the order of
        // declaration.
        QCOMPARE(guardadas.keys(), (QStringList{QStringLiteral("BackColor"), QStringLiteral("CausesValidation"),
                                                QStringLiteral("Enabled")}));

        qrx_Navegator recarregado;
        for (auto it = guardadas.cbegin(); it != guardadas.cend(); ++it)
            QVERIFY(recarregado.setProperty(it.key().toLatin1().constData(), it.value()));
        for (const QString &nome : NomesBotoes)
            QCOMPARE(botao(recarregado, nome)->property("CausesValidation").toBool(), false);
        QCOMPARE(recarregado.BackColor(), QColor(10, 20, 30));
        QVERIFY(!recarregado.isEnabled());
    }

    void validacaoAoClicar_data()
    {
        QTest::addColumn<bool>("causa");
        QTest::addColumn<int>("validacoes");
        QTest::addColumn<int>("eventos");
        QTest::newRow("validating: the field keeps the focus") << true << 1 << 0;
        QTest::newRow("not validating: the click goes through") << false << 0 << 1;
    }

    void validacaoAoClicar()
    {
        QFETCH(bool, causa);
        QFETCH(int, validacoes);
        QFETCH(int, eventos);
        Formulario f;
        f.navegador->setCausesValidation(causa);
        int vistas = 0;
        // The handler counts every validation and cancels it. With CausesValidation on, the click
        // is stopped and Proximo never fires.
        connect(f.campo, &qrx_input::Validate, this, [&](int, bool &cancelar) { ++vistas, cancelar = true; });
        QSignalSpy proximo(f.navegador, &qrx_Navegator::Proximo);
        QVERIFY(f.mostra());
        // The next-record button. The field has had focus since mostra, so the click would move
        // focus off it.
        QTest::mouseClick(botao(*f.navegador, NomesBotoes[2]), Qt::LeftButton);
        QCOMPARE(vistas, validacoes);
        QCOMPARE(proximo.size(), eventos);
    }

    void backColor()
    {
        QWidget janela;
        qrx_Navegator navegador(&janela);
        // System colour 5, the window background.
        const QColor sistema = QGuiApplication::palette().color(QPalette::Base);
        QCOMPARE(navegador.BackColor(), sistema);
        // autoFillBackground is what makes the palette's Window colour show behind the buttons.
        QVERIFY(navegador.autoFillBackground());
        QCOMPARE(navegador.palette().color(QPalette::Window), sistema);

        navegador.setBackColor(QColor(200, 10, 10));
        QCOMPARE(navegador.BackColor(), QColor(200, 10, 10));
        // The gap between the first two buttons shows it.
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // x = 28 lies between the first button (0 to 26) and the second (from 30), and y = 10 is
        // inside the row.
        QCOMPARE(navegador.grab().toImage().pixelColor(28, 10), QColor(200, 10, 10));

        navegador.resetBackColor();
        QCOMPARE(navegador.BackColor(), sistema);
        QCOMPARE(navegador.palette().color(QPalette::Window), sistema);
    }

    void desactivado()
    {
        Formulario f;
        Eventos eventos(f.navegador);
        // Disabled before showing; each button must follow the navigator's enabled state.
        f.navegador->setEnabled(false);
        QVERIFY(!f.navegador->Enabled());
        QVERIFY(f.mostra());
        for (const QString &nome : NomesBotoes) {
            QVERIFY(!botao(*f.navegador, nome)->isEnabled());
            // Clicks on disabled buttons must deliver no signal.
            QTest::mouseClick(botao(*f.navegador, nome), Qt::LeftButton);
        }
        QCOMPARE(eventos.contagens(), (QList<int>{0, 0, 0, 0}));
        f.navegador->setEnabled(true);
        QVERIFY(f.navegador->Enabled());
        // Re-enabling must restore the buttons, so a click on the last one now counts.
        QTest::mouseClick(botao(*f.navegador, NomesBotoes[3]), Qt::LeftButton);
        QCOMPARE(eventos.contagens(), (QList<int>{0, 0, 0, 1}));
    }
};

QTEST_MAIN(TstNavegator)
#include "tst_navegator.moc"
