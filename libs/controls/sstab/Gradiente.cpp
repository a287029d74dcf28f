/*
 * Interpolates each channel linearly from fim to inicio and returns n + 1 rounded colours.
 */
#include "Gradiente.h"

namespace qrx {

QList<QColor> coresGradiente(const QColor &fim, const QColor &inicio, int n)
{
    QList<QColor> cores;
    if (n < 0)
        return cores;
    if (n == 0)
        return {fim};
    cores.reserve(n + 1);
    // Each step is scaled by i, not summed, so rounding error never builds up. Red from 0 to 200
    // over n = 40 steps by 5.
    const double passoR = double(inicio.red() - fim.red()) / n;
    const double passoG = double(inicio.green() - fim.green()) / n;
    const double passoB = double(inicio.blue() - fim.blue()) / n;
    for (int i = 0; i <= n; ++i)
        cores.append(QColor(qRound(fim.red() + passoR * i), qRound(fim.green() + passoG * i),
                            qRound(fim.blue() + passoB * i)));
    return cores;
}

} // namespace qrx
