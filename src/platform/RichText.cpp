/*
 * Loads a stored text into a document, replacing whatever the document held before.
 */
#include "platform/RichText.h"

#include <QTextDocument>

namespace platform {

void setStoredText(QTextDocument &document, const QString &text)
{
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
}

} // namespace platform
