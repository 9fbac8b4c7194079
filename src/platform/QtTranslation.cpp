/*
 * Finds and installs Qt's Brazilian Portuguese texts, trying the folders in order and stopping at
 * the first success. The application object must already exist.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QString installQtTranslation(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // Owned by the application, because an installed translator has to outlive this call; a
        // failed one is deleted at once.
        auto *translator = new QTranslator(QCoreApplication::instance());
        // load() checks the file's header and refuses a damaged or foreign file.
        if (translator->load(QStringLiteral("qtbase_pt_BR"), folder) && QCoreApplication::installTranslator(translator))
            return folder;
        delete translator;
    }
    return {};
}

QStringList qtTranslationFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
}

} // namespace platform
