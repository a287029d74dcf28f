#include "PastasEspeciais.h"

#include <qrxCoreBrowseFolder/efbrCSIDLConstants.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

namespace qrx {

namespace {

QString local(QStandardPaths::StandardLocation onde)
{
    return QStandardPaths::writableLocation(onde);
}

// The folder shared by all users: the first system-wide entry after the user's own.
QString comum(QStandardPaths::StandardLocation onde)
{
    return QStandardPaths::standardLocations(onde).value(1);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The desktop's folders that Qt has no name for, as the user's folder settings give them
// (user-dirs.dirs: NAME="$HOME/Folder"); `omissao` under the home folder otherwise.
QString pastaDoUtilizador(const char *nome, const QString &omissao)
{
    const QString casa = QDir::homePath();
    QFile definicoes(local(QStandardPaths::GenericConfigLocation) + QStringLiteral("/user-dirs.dirs"));
    if (definicoes.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QByteArray prefixo = QByteArray(nome) + "=";
        while (!definicoes.atEnd()) {
            const QByteArray linha = definicoes.readLine().trimmed();
            if (!linha.startsWith(prefixo))
                continue;
            QString valor = QFile::decodeName(linha.mid(prefixo.size()));
            if (valor.size() >= 2 && valor.startsWith(u'"') && valor.endsWith(u'"'))
                valor = valor.mid(1, valor.size() - 2);
            if (valor.startsWith(QLatin1String("$HOME")))
                valor = casa + valor.mid(5);
            // "$HOME/" alone means the folder is switched off; anything else relative is invalid.
            if (!QDir::isAbsolutePath(valor) || QDir::cleanPath(valor) == QDir::cleanPath(casa))
                return QString();
            return valor;
        }
    }
    return casa + u'/' + omissao;
}

// Programs started at log-in: the autostart folder, the user's or the system's.
QString arranque(bool doSistema)
{
    if (!doSistema)
        return local(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
    QString pastas = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (pastas.isEmpty())
        pastas = QStringLiteral("/etc/xdg");
    const QString primeira = pastas.section(u':', 0, 0);
    return QDir::isAbsolutePath(primeira) ? primeira + QStringLiteral("/autostart") : QString();
}
#endif

} // namespace

QString pastaEspecial(int identificador)
{
    switch (identificador) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    case CSIDL_STARTUP:
        return arranque(false);
    case CSIDL_COMMON_STARTUP:
        return arranque(true);
    case CSIDL_TEMPLATES:
        return pastaDoUtilizador("XDG_TEMPLATES_DIR", QStringLiteral("Templates"));
#endif
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        return local(QStandardPaths::DesktopLocation);
    case CSIDL_PROGRAMS:
        return local(QStandardPaths::ApplicationsLocation);
    case CSIDL_COMMON_PROGRAMS:
        return comum(QStandardPaths::ApplicationsLocation);
    case CSIDL_PERSONAL:
        return local(QStandardPaths::DocumentsLocation);
    case CSIDL_FONTS:
        return local(QStandardPaths::FontsLocation);
    case CSIDL_APPDATA: {
#ifdef Q_OS_WIN
        // The roaming folder; Qt's generic data folder is the local one.
        const QString roaming = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
        if (!roaming.isEmpty())
            return roaming;
#endif
        return local(QStandardPaths::GenericDataLocation);
    }
    case CSIDL_LOCAL_APPDATA:
        return local(QStandardPaths::GenericDataLocation);
    case CSIDL_COMMON_APPDATA:
        return comum(QStandardPaths::GenericDataLocation);
    case CSIDL_INTERNET_CACHE:
        return local(QStandardPaths::GenericCacheLocation);
    case CSIDL_MYPICTURES:
        return local(QStandardPaths::PicturesLocation);
    case CSIDL_PROFILE:
        return local(QStandardPaths::HomeLocation);
    default:
        return QString();
    }
}

} // namespace qrx
