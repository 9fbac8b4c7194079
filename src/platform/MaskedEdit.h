#pragma once

#include <QDate>
#include <QLineEdit>

namespace platform {

// An edit mask in the older platform's notation ("!99/99/9999;1;_": mask, whether literals are
// kept in the value, blank character) as a Qt input mask. Characters are translated by meaning,
// not by letter: there "0" is a required digit and "9" an optional one, the reverse of Qt.
QString inputMaskFromEditMask(const QString &editMask);

// The masked date edit: dd/mm/yyyy, drawn "__/__/____" when empty; its text is then the blank
// mask "  /  /    ", which means no date.
class DateMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    // `requireAllDigits`: the "!00/00/0000" form, whose partly filled text the edit does not
    // accept (hasAcceptableInput() false); the default "!99/99/9999" lets any digit be blank.
    explicit DateMaskEdit(QWidget *parent = nullptr, bool requireAllDigits = false);

    static QString blankMask() { return QStringLiteral("  /  /    "); }

    // The date shown; a null QDate when the edit is blank or does not hold a valid date.
    QDate date() const;
    // Shows `date`; a null date shows the blank mask.
    void setDate(const QDate &date);
    // The text with its separators and with a space for each blank position ("  /  /    " when
    // empty, " 1/ 2/2012" when partly typed): what the date routines check.
    QString maskedText() const;
    bool isBlank() const;
};

} // namespace platform
