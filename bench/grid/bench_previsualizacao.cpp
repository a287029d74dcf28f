// The preview's time to first screen: a rehearsal's file of LINHAS fixed-width records (5,000
// by default, 420 columns, 22 named fields, one character outside Windows-1252 every 100
// records) made in memory, then "Pré-visualizar" built, shown and painted once on the offscreen
// platform. Run: QT_QPA_PLATFORM=offscreen ./bench_previsualizacao [linhas [rondas]]
#include "FicheiroParceiro.h"
#include "JanelaPrevisualizacao.h"
#include "LoteFicheiros.h"
#include "RegistoFixo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qrx;

namespace {

QList<FicheiroEnsaio> ensaio(int linhas)
{
    // The folder must exist, as it must for a run; nothing is written into it.
    const QTemporaryDir pasta;
    LoteFicheiros lote(LoteFicheiros::Modo::Ensaio);
    {
        FicheiroParceiro ficheiro(lote, pasta.filePath(QStringLiteral("INV00000001.txt")));
        if (!ficheiro.abre())
            std::fprintf(stderr, "%s\n", qPrintable(ficheiro.errorString()));
        for (int i = 0; i < linhas; ++i) {
            lote.setDocumentoActual(ChaveDocumento{QStringLiteral("FT"), i / 20 + 1, 1, 2026});
            RegistoFixo r(420);
            for (int campo = 0; campo < 22; ++campo)
                r.escreve(QStringLiteral("Campo %1").arg(campo + 1), campo * 19 + 1, 19,
                          campo == 3 && i % 100 == 0
                              ? QStringLiteral("Łódź %1").arg(i)
                              : QStringLiteral("valor %1.%2").arg(i).arg(campo));
            ficheiro.escreveRegisto(r);
        }
        ficheiro.confirma();
    }
    if (!lote.confirma())
        std::fprintf(stderr, "%s\n", qPrintable(lote.errorString()));
    return lote.retiraEnsaio();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int linhas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const int rondas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<double> tempos;
    for (int r = 0; r < rondas; ++r) {
        QList<FicheiroEnsaio> ficheiros = ensaio(linhas);
        if (ficheiros.isEmpty())
            return 1;
        QElapsedTimer t;
        t.start();
        JanelaPrevisualizacao janela(std::move(ficheiros));
        janela.show();
        const QPixmap ecra = janela.grab();
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
        std::printf("round %d: %.1f ms to the first screen (%d records, %d marked, %dx%d)\n", r + 1,
                    tempos.back(), linhas, int(janela.ficheiros().first().foraDoCodigo.size()),
                    ecra.width(), ecra.height());
    }
    std::printf("median: %.1f ms to the first screen of %d records\n", mediana(tempos), linhas);
    return 0;
}
