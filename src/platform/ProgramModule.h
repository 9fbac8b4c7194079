#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A part of the program built as a module of its own (src/modules) and loaded at its first use,
// so that the libraries it needs are not loaded at every start. It is built with the program
// (same compiler, same Qt), so its entry point may take Qt types.
struct ProgramModule {
    QFunctionPointer entry = nullptr; // null when the module did not load
    QString error;                    // then why, in Portuguese, naming the file
};

// Loads `fileName` from the program's folder, else, for a program inside the build tree (tests and
// benches run from its other folders), from the build's bin folder; resolves `entry`. `what` names the part in the error
// ("de rede"). Never unloaded.
ProgramModule loadProgramModule(const QString &fileName, const char *entry, const QString &what);

namespace ProgramModuleTesting {
// Looks only in `folders`; an empty list puts back the usual places.
void setFolders(const QStringList &folders);
} // namespace ProgramModuleTesting

} // namespace platform
