#include "platform/MaskedEdit.h"

#include "platform/DateText.h"

#include <QStringList>

namespace platform {

QString inputMaskFromEditMask(const QString &editMask)
{
    const QStringList parts = editMask.split(QLatin1Char(';'));
    const QString mask = parts.value(0);
    // Characters that mean something in a Qt mask and are plain literals in the older one.
    static const QString qtSpecial = QStringLiteral("AaNnXx9D0dHhBb#><!;{}[]");
    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case u'0':
            out += QLatin1Char('9');
            break; // digit, required
        case u'9':
            out += QLatin1Char('0');
            break; // digit, optional
        case u'#':
            out += QLatin1Char('#');
            break; // digit or sign, optional
        case u'L':
            out += QLatin1Char('A');
            break; // letter, required
        case u'l':
            out += QLatin1Char('a');
            break; // letter, optional
        case u'A':
            out += QLatin1Char('N');
            break; // letter or digit, required
        case u'a':
            out += QLatin1Char('n');
            break; // letter or digit, optional
        case u'C':
            out += QLatin1Char('X');
            break; // any character, required
        case u'c':
            out += QLatin1Char('x');
            break; // any character, optional
        case u'>':
            out += QLatin1Char('>');
            break;
        case u'<':
            if (mask.mid(i + 1, 1) == QLatin1String(">")) { // "<>": case as typed
                out += QLatin1Char('!');
                ++i;
            } else {
                out += QLatin1Char('<');
            }
            break;
        case u'!':
            break; // where blanks are kept in the value; Qt has no such choice
        case u'_':
            out += QLatin1Char(' ');
            break; // a blank literal
        case u'\\':
            if (i + 1 < mask.size()) {
                ++i;
                if (qtSpecial.contains(mask.at(i)) || mask.at(i) == QLatin1Char('\\'))
                    out += QLatin1Char('\\');
                out += mask.at(i);
            }
            break;
        default:
            if (qtSpecial.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    const QChar blank = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QLatin1Char(' ');
    return out + QLatin1Char(';') + blank;
}

DateMaskEdit::DateMaskEdit(QWidget *parent, bool requireAllDigits) : QLineEdit(parent)
{
    setInputMask(inputMaskFromEditMask(requireAllDigits ? QStringLiteral("!00/00/0000;1;_")
                                                        : QStringLiteral("!99/99/9999;1;_")));
}

QDate DateMaskEdit::date() const { return parseDate(maskedText()); }

void DateMaskEdit::setDate(const QDate &date)
{
    if (date.isValid())
        setText(formatDate(date));
    else
        clear();
}

QString DateMaskEdit::maskedText() const
{
    // The blank character is only drawn; in the text a blank position is a space.
    return displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

bool DateMaskEdit::isBlank() const { return maskedText() == blankMask(); }

} // namespace platform
