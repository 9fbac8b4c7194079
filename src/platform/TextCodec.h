#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A text file as the earlier Windows program or a newer editor wrote it: UTF-8 when the bytes
// are valid UTF-8 (a byte-order mark is dropped), else Windows-1252.
QString decodeText(QByteArray bytes);
// Windows-1252, the code page of files written by the earlier Windows program.
QString fromWindows1252(const QByteArray &bytes);

} // namespace platform
