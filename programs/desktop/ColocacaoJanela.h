#pragma once

#include <QRect>
#include <QString>

class QSettings;

namespace qrx {

inline constexpr int TwipsPorPixel = 15;
// The main window always opens this wide, whatever was stored.
inline constexpr int LarguraJanelaPrincipalTwips = 20000;

// The main window's placement as the per-user settings keep it, in twips.
struct ColocacaoJanela {
    float esquerda = 1000;
    float topo = 1000;
    float largura = 6500;
    float altura = 6500;
    // Nothing stored yet: the first start on this computer.
    bool primeiroArranque = false;

    // Section "Settings", keys MainLeft, MainTop, MainWidth, MainHeight; an absent or
    // unreadable value gives its default.
    static ColocacaoJanela le(QSettings &definicoes);
    // Stores the four values as decimal text of single-precision numbers.
    void grava(QSettings &definicoes) const;

    static ColocacaoJanela deGeometria(const QRect &pixeis);

    // Where the window opens: the stored height, 20000 twips wide, centred on the screen.
    // Neither side exceeds the screen, so a small screen still shows the whole window. On the
    // first start, with no height stored, the window takes nine tenths of the screen's height:
    // room for the list windows without a taskbar over the status bar.
    QRect geometriaInicial(const QRect &ecra) const;
};

} // namespace qrx
