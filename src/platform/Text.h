#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// A stored code as text: 8, 8.0 and "8" all give "8"; NULL gives "".
QString codeText(const QVariant &v);

// A code or quantity held as text, as forms hold them ("12", " 12 "): its number; any other
// text (empty, "12a", "1,5", out of range) gives nothing, so it names no row.
std::optional<qint64> codeNumber(const QString &text);

} // namespace platform
