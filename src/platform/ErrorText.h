#pragma once

#include <QString>

namespace platform {

// The database's and the file system's own English messages, in Portuguese. One table serves
// the database errors, the file writes and the error box, so that each message reads the same
// wherever it surfaces.

// The Portuguese clause for a known English message inside `original` ("database or disk is
// full" gives "o disco está cheio"); empty when `original` holds none of them.
QString portugueseReason(const QString &original);

// `text` with every known English message inside it replaced by its Portuguese clause. When
// anything was replaced, the original text goes to the error stream.
QString inPortuguese(const QString &text);

// The error stream of the program (standard error): texts the user was shown in another form.
void logOriginal(const QString &original);

} // namespace platform
