#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace platform {

// An icon read from its file (a resource or a picture on disk) only when it is first painted,
// and then at the size painted: a window with many buttons decodes nothing before it is shown,
// and nothing it does not show.
QIcon lazyIcon(const QString &path);

// The image in `path`; a PNG named so is read by Qt's own decoder without asking the image
// plugins first, which would load every one of them and their libraries (libjpeg...).
QImage readImage(const QString &path, const QSize &scaledTo = {});

} // namespace platform
