#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace qrx {

namespace {

// Least preferred first: the translator installed last is asked first.
const char *const Catalogos[] = {"qtbase_pt_BR", "qt_pt_PT"};

} // namespace

QStringList pastasTraducoesQt()
{
    QStringList pastas;
    if (QCoreApplication::instance())
        pastas.append(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")));
    pastas.append(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return pastas;
}

QStringList carregaTraducoesQt()
{
    QCoreApplication *aplicacao = QCoreApplication::instance();
    if (!aplicacao)
        return {};
    // Kept with the application, so a second call finds them and a new application loads anew.
    const char *propriedade = "_qrx_traducoesQt";
    if (const QVariant ja = aplicacao->property(propriedade); ja.isValid())
        return ja.toStringList();
    QStringList instalados;
    const QStringList pastas = pastasTraducoesQt();
    for (const char *catalogo : Catalogos) {
        for (const QString &pasta : pastas) {
            auto *tradutor = new QTranslator(aplicacao);
            if (tradutor->load(QLatin1String(catalogo), pasta)
                && QCoreApplication::installTranslator(tradutor)) {
                instalados.prepend(QLatin1String(catalogo));
                break;
            }
            delete tradutor;
        }
    }
    aplicacao->setProperty(propriedade, instalados);
    return instalados;
}

} // namespace qrx
