#include "PastasEspeciais.h"

#include <qrxCoreBrowseFolder/efbrCSIDLConstants.h>

#include <QDir>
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

} // namespace

QString pastaEspecial(int identificador)
{
    switch (identificador) {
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
