#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// An icon read from its file (a resource or a picture on disk) only when it is first painted,
// and then at the size painted: a window with many buttons decodes nothing before it is shown,
// and nothing it does not show.
QIcon lazyIcon(const QString &path);

} // namespace platform
