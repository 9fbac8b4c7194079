#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace platform {

namespace {

QStringList g_folders;

QStringList folders()
{
    if (!g_folders.isEmpty())
        return g_folders;
    const QString own = QCoreApplication::applicationDirPath();
    QStringList out{own};
#ifdef QUORVANTA_MODULE_DIR
    // Only for the tests and benches, which run from other folders of the build: a program
    // installed or copied elsewhere loads code from its own folder alone, never from a fixed
    // path that someone else could create on the user's machine.
    const QString build = QDir::cleanPath(QStringLiteral(QUORVANTA_BUILD_DIR)) + QLatin1Char('/');
    if (QDir::cleanPath(own).startsWith(build, Qt::CaseInsensitive))
        out << QStringLiteral(QUORVANTA_MODULE_DIR);
#endif
    return out;
}

} // namespace

ProgramModule loadProgramModule(const QString &fileName, const char *entry, const QString &what)
{
    const QStringList places = folders();
    for (const QString &folder : places) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        // The first copy found is the one meant: a broken one is reported, not passed over.
        QLibrary lib(path);
        QFunctionPointer f = lib.load() ? lib.resolve(entry) : nullptr;
        if (!f)
            return {nullptr, QStringLiteral("O componente %1 do programa (%2) não pôde ser carregado: %3")
                                 .arg(what, QDir::toNativeSeparators(path), lib.errorString())};
        return {f, {}};
    }
    const QString expected = QDir(places.value(0)).filePath(fileName);
    return {nullptr, QStringLiteral("O componente %1 do programa não foi encontrado: %2")
                         .arg(what, QDir::toNativeSeparators(expected))};
}

namespace ProgramModuleTesting {
void setFolders(const QStringList &folders) { g_folders = folders; }
} // namespace ProgramModuleTesting

} // namespace platform
