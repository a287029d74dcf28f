/*
 * Reads and writes the main window's placement in the per-user settings, converting between twips
 * kept as text and screen pixels. le reads the four keys of the group, each falling back to the
 * struct's default on its own, and marks a first start when the height key is absent. grava writes
 * the values back and syncs them at once. deGeometria turns a pixel rectangle into twips, and
 * geometriaInicial turns the stored values into the rectangle the window opens at.
 */
#include "ColocacaoJanela.h"

#include <QSettings>

#include <cmath>

namespace qrx {

namespace {

const QString seccao = QStringLiteral("Settings");
const QString chaveEsquerda = QStringLiteral("MainLeft");
const QString chaveTopo = QStringLiteral("MainTop");
const QString chaveLargura = QStringLiteral("MainWidth");
const QString chaveAltura = QStringLiteral("MainHeight");

// A key that is present but not a number, or that reads as infinity or NaN, gives the default just
// as an absent key does; " 7500 " is trimmed and read as 7500.
float le(const QSettings &definicoes, const QString &chave, float omissao)
{
    const QVariant valor = definicoes.value(chave);
    if (!valor.isValid())
        return omissao;
    bool ok = false;
    const float numero = valor.toString().trimmed().toFloat(&ok);
    return ok && std::isfinite(numero) ? numero : omissao;
}

int pixeis(float twips)
{
    // Rounds to the nearest pixel: 20000 twips / 15 = 1333.33 gives 1333.
    return int(std::lround(twips / TwipsPorPixel));
}

} // namespace

ColocacaoJanela ColocacaoJanela::le(QSettings &definicoes)
{
    const ColocacaoJanela omissao;
    ColocacaoJanela lida;
    definicoes.beginGroup(seccao);
    // Only the height key decides the first start, so a file holding just the other three keys
    // still counts as one.
    lida.primeiroArranque = !definicoes.contains(chaveAltura);
    lida.esquerda = qrx::le(definicoes, chaveEsquerda, omissao.esquerda);
    lida.topo = qrx::le(definicoes, chaveTopo, omissao.topo);
    lida.largura = qrx::le(definicoes, chaveLargura, omissao.largura);
    lida.altura = qrx::le(definicoes, chaveAltura, omissao.altura);
    definicoes.endGroup();
    return lida;
}

void ColocacaoJanela::grava(QSettings &definicoes) const
{
    definicoes.beginGroup(seccao);
    definicoes.setValue(chaveEsquerda, QString::number(esquerda));
    definicoes.setValue(chaveTopo, QString::number(topo));
    definicoes.setValue(chaveLargura, QString::number(largura));
    definicoes.setValue(chaveAltura, QString::number(altura));
    definicoes.endGroup();
    definicoes.sync();
}

ColocacaoJanela ColocacaoJanela::deGeometria(const QRect &geometria)
{
    return {float(geometria.x() * TwipsPorPixel), float(geometria.y() * TwipsPorPixel),
            float(geometria.width() * TwipsPorPixel), float(geometria.height() * TwipsPorPixel)};
}

QRect ColocacaoJanela::geometriaInicial(const QRect &ecra) const
{
    const int w = qMin(pixeis(LarguraJanelaPrincipalTwips), ecra.width());
    // On a screen 1000 pixels high, a first start gives 900; later, a stored 6500 twips gives 433,
    // kept within 1 and the screen height.
    const int h = primeiroArranque ? qMax(1, ecra.height() * 9 / 10)
                                   : qBound(1, pixeis(altura), qMax(1, ecra.height()));
    return {ecra.x() + (ecra.width() - w) / 2, ecra.y() + (ecra.height() - h) / 2, w, h};
}

} // namespace qrx
