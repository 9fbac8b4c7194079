#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Qt's own texts (file, print and colour dialogs, the edit fields' context menu) in Brazilian
// Portuguese: loads "qtbase_pt_BR.qm" from the first of `folders` that holds a readable copy and
// installs it on the application. Returns the folder used, or empty when none did (the dialogs
// then stay in English; nothing is shown).
QString installQtTranslation(const QStringList &folders);

// Where the translation is looked for: Qt's translations folder, then "translations" beside the
// executable (the copy the build puts there, so a copied program folder keeps it).
QStringList qtTranslationFolders();

} // namespace platform
