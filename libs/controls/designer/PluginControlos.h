/*
 * Makes the qrx controls available to Qt Designer through a plugin. ControloDesigner describes one
 * control to Designer: its class name, include file, tooltip and a factory function that builds
 * the widget. PluginControlos is the object Designer loads through the plugin metadata, and it
 * hands over the entries in m_controlos as its custom widgets.
 */
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

namespace qrx {

// One control as Qt Designer sees it.
class ControloDesigner : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    using Criador = std::function<QWidget *(QWidget *pai)>;

    // classe becomes name(), cabecalho becomes includeFile(), and dica serves as both toolTip()
    // and whatsThis(); criador builds every instance Designer asks for.
    ControloDesigner(const QString &classe, const QString &cabecalho, const QString &dica,
                     const QSize &tamanho, Criador criador, QObject *parent);

    QString name() const override { return m_classe; }
    // Every control described this way appears under the same Designer group.
    QString group() const override { return QStringLiteral("qrxEDI"); }
    QString toolTip() const override { return m_dica; }
    QString whatsThis() const override { return m_dica; }
    QString includeFile() const override { return m_cabecalho; }
    QIcon icon() const override { return QIcon(); }
    bool isContainer() const override { return false; }
    // Designer's parent goes straight to the factory, so m_criador must hold a function; calling
    // an empty std::function throws.
    QWidget *createWidget(QWidget *parent) override { return m_criador(parent); }
    QString domXml() const override;
    bool isInitialized() const override { return m_iniciado; }
    // The form editor is not used; the call only marks the entry as initialized.
    void initialize(QDesignerFormEditorInterface *) override { m_iniciado = true; }

private:
    QString m_classe;
    QString m_cabecalho;
    QString m_dica;
    QSize m_tamanho;
    Criador m_criador;
    bool m_iniciado = false;
};

class PluginControlos : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit PluginControlos(QObject *parent = nullptr);

    // Designer receives the same interface pointers that m_controlos holds.
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return m_controlos; }

private:
    QList<QDesignerCustomWidgetInterface *> m_controlos;
};

} // namespace qrx
