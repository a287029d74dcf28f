/*
 * Describes the library's controls to the form designer. Each ControloDesigner holds a class name,
 * a header, a tooltip, a default size and a factory function, and domXml builds the designer's
 * initial XML from them. PluginControlos registers three such descriptions, each owned by the
 * plugin as its QObject child.
 */
#include "PluginControlos.h"

#include <qrxCoreImg/ShowImg.h>
#include <qrxCoreNav/qrx_Navegator.h>
#include <qrxCoreSsTab/CSubclass.h>

namespace qrx {

ControloDesigner::ControloDesigner(const QString &classe, const QString &cabecalho,
                                   const QString &dica, const QSize &tamanho, Criador criador,
                                   QObject *parent)
    : QObject(parent), m_classe(classe), m_cabecalho(cabecalho), m_dica(dica), m_tamanho(tamanho),
      m_criador(std::move(criador))
{
}

QString ControloDesigner::domXml() const
{
    // The part after the last "::" becomes the object name, so qrx::ShowImg gives ShowImg.
    const QString nome = m_classe.section(QStringLiteral("::"), -1);
    // For qrx::ShowImg at 100 by 100, this yields a widget of class qrx::ShowImg named ShowImg
    // whose geometry is 0, 0, 100, 100.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(m_classe, nome)
        .arg(m_tamanho.width())
        .arg(m_tamanho.height());
}

PluginControlos::PluginControlos(QObject *parent) : QObject(parent)
{
    m_controlos.append(new ControloDesigner(
        QStringLiteral("qrx::CSubclass"), QStringLiteral("qrxCoreSsTab/CSubclass.h"),
        QStringLiteral("Fundo próprio (cor, imagem ou gradiente) para botões e separadores"),
        QSize(32, 32),
        [](QWidget *pai) {
            auto *controlo = new CSubclass(pai);
            // In the designer it registers and paints nothing, and shows itself.
            controlo->setUserMode(false);
            controlo->setVisible(true);
            return controlo;
        },
        this));
    m_controlos.append(new ControloDesigner(
        QStringLiteral("qrx::qrx_Navegator"), QStringLiteral("qrxCoreNav/qrx_Navegator.h"),
        QStringLiteral("Botões de navegação entre registos"),
        QSize(qrx_Navegator::Largura, qrx_Navegator::Altura),
        [](QWidget *pai) { return new qrx_Navegator(pai); }, this));
    m_controlos.append(new ControloDesigner(
        QStringLiteral("qrx::ShowImg"), QStringLiteral("qrxCoreImg/ShowImg.h"),
        QStringLiteral("Mostra uma imagem ajustada ao controlo"), QSize(100, 100),
        [](QWidget *pai) { return new ShowImg(pai); }, this));
}

} // namespace qrx
