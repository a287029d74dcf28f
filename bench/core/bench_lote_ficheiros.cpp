// Writes N files of about 1.5 KB (default 5,000) three ways, in turn within each round, each
// into a fresh folder on the same disk:
//   um a um  one FicheiroParceiro per file, each put in place (and synced) alone;
//   lote     one LoteFicheiros for all, put in place with one confirma();
//   chão     plain write() of the same bytes under temporary names, one syncfs, renames, one
//            fsync of the folder: what the disk costs at the least (Linux only).
// Prints median, min and max wall time of each and the ratios of the medians.
//
//   bench_lote_ficheiros [FICHEIROS] [RONDAS] [PASTA] [MANEIRAS, e.g. "lote,chão"]
#include "FicheiroParceiro.h"
#include "LoteFicheiros.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

using qrx::FicheiroParceiro;

namespace {

// 15 fixed-width records of 98 characters: a small invoice file.
QStringList linhasDoFicheiro(int n)
{
    QStringList linhas;
    for (int i = 0; i < 15; ++i)
        linhas.append(QStringLiteral("D%1%2Açúcar refinado 1 kg").arg(n, 8, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0'))
                          .leftJustified(98, u' '));
    return linhas;
}

QString nome(int n)
{
    return QStringLiteral("INV%1.txt").arg(n, 8, 10, QLatin1Char('0'));
}

bool umAUm(const QDir &pasta, const std::vector<QStringList> &ficheiros)
{
    for (std::size_t n = 0; n < ficheiros.size(); ++n) {
        FicheiroParceiro f(pasta.filePath(nome(int(n))));
        if (!f.abre())
            return false;
        for (const QString &l : ficheiros[n])
            f.escreveLinha(l);
        if (!f.confirma())
            return false;
    }
    return true;
}

bool emLote(const QDir &pasta, const std::vector<QStringList> &ficheiros)
{
    qrx::LoteFicheiros lote;
    for (std::size_t n = 0; n < ficheiros.size(); ++n) {
        FicheiroParceiro f(lote, pasta.filePath(nome(int(n))));
        if (!f.abre())
            return false;
        for (const QString &l : ficheiros[n])
            f.escreveLinha(l);
        if (!f.confirma())
            return false;
    }
    return lote.confirma();
}

#ifdef Q_OS_LINUX
bool chao(const QDir &pasta, const std::vector<QByteArray> &bytes)
{
    std::vector<QByteArray> temporarios;
    int ultimo = -1;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        temporarios.push_back(QFile::encodeName(pasta.filePath(u".t" + nome(int(n)))));
        const int fd = ::open(temporarios.back().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes[n].constData(), size_t(bytes[n].size())) != bytes[n].size())
            return false;
        if (ultimo >= 0)
            ::close(ultimo);
        ultimo = fd;
    }
    if (ultimo >= 0) {
        ::syncfs(ultimo);
        ::close(ultimo);
    }
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        if (::rename(temporarios[n].constData(), QFile::encodeName(pasta.filePath(nome(int(n)))).constData()) != 0)
            return false;
    }
    const int dir = ::open(QFile::encodeName(pasta.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
    return true;
}
#endif

struct Medida {
    const char *nome;
    std::function<bool(const QDir &)> corre;
    std::vector<double> segundos;
    double mediana() const
    {
        std::vector<double> s = segundos;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int total = args.size() > 1 ? args[1].toInt() : 5000;
    const int rondas = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    QTemporaryDir base(args.size() > 3 ? args[3] + QStringLiteral("/bench_lote-XXXXXX") : QDir::currentPath() + QStringLiteral("/bench_lote-XXXXXX"));
    if (!base.isValid())
        return 2;

    std::vector<QStringList> ficheiros;
    std::vector<QByteArray> bytes;
    for (int n = 0; n < total; ++n) {
        ficheiros.push_back(linhasDoFicheiro(n));
        QByteArray b;
        for (const QString &l : ficheiros.back())
            b += qrx::codificaWindows1252(l) + "\r\n";
        bytes.push_back(b);
    }
    std::printf("%d files of %lld bytes, %d rounds, in %s\n", total, static_cast<long long>(bytes.front().size()),
                rondas, qPrintable(base.path()));

    std::vector<Medida> medidas{
        {"um a um", [&](const QDir &p) { return umAUm(p, ficheiros); }, {}},
        {"lote", [&](const QDir &p) { return emLote(p, ficheiros); }, {}},
#ifdef Q_OS_LINUX
        {"chão", [&](const QDir &p) { return chao(p, bytes); }, {}},
#endif
    };
    if (args.size() > 4) {
        const QStringList escolhidas = args[4].split(u',');
        std::erase_if(medidas, [&](const Medida &m) { return !escolhidas.contains(QString::fromUtf8(m.nome)); });
        if (medidas.empty())
            return 2;
    }
    int pastas = 0;
    for (int r = 0; r < rondas; ++r) {
        for (Medida &m : medidas) {
            const QString caminho = base.filePath(QString::number(++pastas));
            QDir().mkdir(caminho);
#ifdef Q_OS_UNIX
            ::sync(); // every way starts with a clean disk cache
#endif
            QElapsedTimer t;
            t.start();
            if (!m.corre(QDir(caminho))) {
                std::printf("%s failed\n", m.nome);
                return 1;
            }
            m.segundos.push_back(double(t.nsecsElapsed()) / 1e9);
            QDir(caminho).removeRecursively();
        }
    }
    for (const Medida &m : medidas) {
        const auto [mn, mx] = std::minmax_element(m.segundos.begin(), m.segundos.end());
        std::printf("%-8s median %7.3f s  (min %7.3f, max %7.3f)\n", m.nome, m.mediana(), *mn, *mx);
    }
    if (medidas.size() == 3) {
        const double umAUmMediana = medidas[0].mediana();
        const double loteMediana = medidas[1].mediana();
        const double chaoMediana = medidas[2].mediana();
        std::printf("um a um / lote: %.1fx   lote / chão: %.2fx   um a um / chão: %.1fx\n",
                    umAUmMediana / loteMediana, loteMediana / chaoMediana, umAUmMediana / chaoMediana);
    }
    return 0;
}
