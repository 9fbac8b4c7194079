#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// A stored code as text: 8, 8.0 and "8" all give "8"; NULL gives "".
QString codeText(const QVariant &v);

} // namespace platform
