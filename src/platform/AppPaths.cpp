/*
 * Resolves the program folder to a set override, or else to the executable's directory; both pass
 * through withSeparator, so a file name can be appended directly.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString g_override;

QString withSeparator(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString AppPaths::programFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    return withSeparator(QCoreApplication::applicationDirPath());
}

void AppPaths::setProgramFolder(const QString &folder)
{
    g_override = folder.isEmpty() ? QString() : withSeparator(folder);
}

} // namespace platform
