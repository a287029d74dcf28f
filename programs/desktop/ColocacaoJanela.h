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

    // Section "Settings", keys MainLeft, MainTop, MainWidth, MainHeight; an absent or
    // unreadable value gives its default.
    static ColocacaoJanela le(QSettings &definicoes);
    // Stores the four values as decimal text of single-precision numbers.
    void grava(QSettings &definicoes) const;

    static ColocacaoJanela deGeometria(const QRect &pixeis);

    // Where the window opens: the stored height, 20000 twips wide, centred on the screen.
    // Neither side exceeds the screen, so a small screen still shows the whole window.
    QRect geometriaInicial(const QRect &ecra) const;
};

} // namespace qrx
