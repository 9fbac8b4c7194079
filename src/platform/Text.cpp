/*
 * Converts codes between stored values and the text that forms hold.
 */
#include "platform/Text.h"

#include "platform/TrimBlanks.h"

namespace platform {

QString codeText(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Only whole numbers lose the decimal part: 8.5 truncates to 8, differs, and goes on to
        // toString().
        if (d == static_cast<double>(static_cast<qlonglong>(d)))
            return QString::number(static_cast<qlonglong>(d));
    }
    return v.toString();
}

std::optional<qint64> codeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = trimBlanks(text).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace platform
