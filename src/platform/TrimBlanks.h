#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// The trimming the stored texts were made with: every character up to U+0020 (blanks and
// control characters) goes at both ends; other spaces, such as U+00A0, stay. This is not what
// QString::trimmed does, and the dictionary and the credit notes depend on the difference.
inline QString trimBlanks(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.mid(b, e - b).toString();
}

} // namespace platform
