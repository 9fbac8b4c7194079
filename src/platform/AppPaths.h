#pragma once

#include <QString>

namespace platform {

// The program's folder (the executable's folder with a trailing separator); tests point it at a
// temporary folder.
class AppPaths {
public:
    static QString programFolder();
    static void setProgramFolder(const QString &folder); // empty returns to the executable's folder
};

} // namespace platform
