#pragma once

#include <QString>

class QTextDocument;

namespace platform {

// The one reading of a stored rich text, for the editor and the report engine alike: HTML when
// Qt takes it for rich text, else plain text (an older "{\rtf" text so shows as it stands).
void setStoredText(QTextDocument &document, const QString &text);

} // namespace platform
