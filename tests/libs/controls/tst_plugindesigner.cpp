// The Qt Designer plugin loads, offers the three controls with their headers, and creates
// them with the properties the forms store; the background painter comes in designer mode.
#include <qrxCoreImg/ShowImg.h>
#include <qrxCoreNav/qrx_Navegator.h>
#include <qrxCoreSsTab/CSubclass.h>

#include <QApplication>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

class TstPluginDesigner : public QObject {
    Q_OBJECT

    QPluginLoader m_carregador{QStringLiteral(QRX_PLUGIN_DESIGNER)};
    // Set in initTestCase. If that fails, QtTest skips the remaining tests, so they use it
    // unchecked.
    QDesignerCustomWidgetCollectionInterface *m_colecao = nullptr;

    // A linear search by the class name the plugin reports; nullptr when nothing matches, which
    // cria checks.
    QDesignerCustomWidgetInterface *controlo(const QString &classe) const
    {
        for (QDesignerCustomWidgetInterface *c : m_colecao->customWidgets())
            if (c->name() == classe)
                return c;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // errorString gives the loader's reason when the library cannot be loaded.
        QVERIFY2(m_carregador.load(), qPrintable(m_carregador.errorString()));
        // qobject_cast gives null if the plugin's root object is not a widget collection.
        m_colecao = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_carregador.instance());
        QVERIFY(m_colecao);
    }

    void listaOsTres()
    {
        QStringList nomes;
        for (QDesignerCustomWidgetInterface *c : m_colecao->customWidgets())
            nomes.append(c->name());
        // The order in which the collection returns the controls.
        QCOMPARE(nomes, (QStringList{QStringLiteral("qrx::CSubclass"), QStringLiteral("qrx::qrx_Navegator"),
                                     QStringLiteral("qrx::ShowImg")}));
    }

    void cria_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QStringList>("propriedades");
        // The painter declares no designable, writable property of its own.
        QTest::newRow("background painter") << QStringLiteral("qrx::CSubclass")
                                            << QStringLiteral("qrxCoreSsTab/CSubclass.h") << QStringList{};
        QTest::newRow("navigator") << QStringLiteral("qrx::qrx_Navegator")
                                   << QStringLiteral("qrxCoreNav/qrx_Navegator.h")
                                   << QStringList{QStringLiteral("Enabled"), QStringLiteral("BackColor"),
                                                  QStringLiteral("CausesValidation")};
        QTest::newRow("image viewer") << QStringLiteral("qrx::ShowImg") << QStringLiteral("qrxCoreImg/ShowImg.h")
                                      << QStringList{QStringLiteral("Ficheiro"), QStringLiteral("BorderStyle"),
                                                     QStringLiteral("CorDeFundo")};
    }

    void cria()
    {
        QFETCH(QString, classe);
        QFETCH(QString, cabecalho);
        QFETCH(QStringList, propriedades);
        QDesignerCustomWidgetInterface *c = controlo(classe);
        QVERIFY(c);
        QCOMPARE(c->includeFile(), cabecalho);
        // The XML Designer inserts for the widget must name the same class as name().
        QVERIFY(c->domXml().contains(QStringLiteral("class=\"%1\"").arg(classe)));
        QWidget pai;
        // Parented to pai, so it is deleted with it at the end of the test.
        QWidget *widget = c->createWidget(&pai);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), classe);
        QStringList designaveis;
        const QMetaObject *meta = widget->metaObject();
        // Collects only the widget's own class, keeping properties that are both designable and
        // writable, in declaration order. That is why the navigator's list here is not the sorted
        // order of its own test.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            if (meta->property(i).isDesignable() && meta->property(i).isWritable())
                designaveis.append(QString::fromLatin1(meta->property(i).name()));
        QCOMPARE(designaveis, propriedades);
    }

    void pintorEmModoDesenho()
    {
        QWidget pai;
        // Created through the plugin rather than directly, so any designer-mode setting comes from
        // createWidget.
        auto *fundo = qobject_cast<qrx::CSubclass *>(controlo(QStringLiteral("qrx::CSubclass"))->createWidget(&pai));
        QVERIFY(fundo);
        QVERIFY(!fundo->UserMode());
        pai.show();
        // Visible only because UserMode is off, unlike in a running program.
        QVERIFY(fundo->isVisible());
    }
};

QTEST_MAIN(TstPluginDesigner)
#include "tst_plugindesigner.moc"
