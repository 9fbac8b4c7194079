#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// Removes every character up to U+0020 at both ends (the system's trimming: unlike
// QString::trimmed it also removes control characters, and keeps U+00A0).
QString trimControl(const QString &text);

// A stored code as text: 8, 8.0 and "8" all give "8"; NULL gives "".
QString codeText(const QVariant &v);

} // namespace platform
