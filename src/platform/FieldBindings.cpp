#include "platform/FieldBindings.h"

#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/Picture.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace platform {

DateBinding::DateBinding(const QString &column, DateMaskEdit *edit) : FieldBinding(column, edit) {}

DateMaskEdit *DateBinding::edit() const { return static_cast<DateMaskEdit *>(widget()); }

QVariant DateBinding::typedValue() const
{
    const QDate d = edit()->date();
    if (!d.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return isoDate(d);
}

void DateBinding::show(const QVariant &v)
{
    // Stored as "yyyy-MM-dd" (a date-time's time part is not shown).
    edit()->setDate(v.isNull() ? QDate() : dateFromIso(v.toString()));
}

void DateBinding::showBlank() { edit()->setDate(QDate()); }
bool DateBinding::isBlank() const { return edit()->isBlank(); }
bool DateBinding::isValidTyped() const { return edit()->isBlank() || edit()->date().isValid(); }
void DateBinding::setEditable(bool on) { edit()->setReadOnly(!on); }

RealBinding::RealBinding(const QString &column, QLineEdit *edit, int decimals)
    : TextBinding(column, edit), m_decimals(decimals)
{
}

// A comma decides the reading. "1.234,56" loses its dots and becomes 1234.56, while "1.234" has no
// comma, so its dot is the decimal point and the result is 1.234. Two commas, as in "1,2,3", leave
// two points and fail.
std::optional<double> RealBinding::parse(const QString &text)
{
    QString s = trimBlanks(text);
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QVariant RealBinding::typedValue() const
{
    const auto d = parse(edit()->text());
    if (!d)
        return QVariant(QMetaType(QMetaType::Double));
    return *d;
}

void RealBinding::show(const QVariant &v)
{
    if (v.isNull()) {
        showBlank();
        return;
    }
    edit()->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', m_decimals).remove(QLatin1Char('.')));
}

QVariant RealBinding::asStored(const QVariant &v) const
{
    return v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v.toDouble());
}

bool RealBinding::isValidTyped() const
{
    return trimBlanks(edit()->text()).isEmpty() || parse(edit()->text()).has_value();
}

namespace {

// Lives as a child of its edit, so the limit lasts as long as the edit, whoever bound it.
class PlainTextLimit : public QObject {
public:
    explicit PlainTextLimit(QPlainTextEdit *edit) : QObject(edit), m_edit(edit)
    {
        // The signal comes from the document the edit has at this moment, after the text has
        // already changed.
        connect(edit->document(), &QTextDocument::contentsChange, this, &PlainTextLimit::changed);
    }
    // Zero or less switches the limit off.
    int length = 0;

private:
    // Cuts the tail of what was just inserted and leaves the older text alone. With a limit of 10,
    // inserting "abcd" at position 3 of "12345678" makes 12 characters, an excess of 2; positions
    // 5 to 7 are removed and "123ab45678" remains.
    void changed(int position, int, int added)
    {
        QTextDocument *doc = m_edit->document();
        const int excess = doc->characterCount() - 1 - length; // the count holds the last separator
        if (length <= 0 || excess <= 0 || added <= 0 || m_trimming)
            return;
        // Removing text raises contentsChange again, and the flag makes that nested call return at
        // once.
        m_trimming = true;
        // Qt may count the closing separator among the added characters, so the end is held to the
        // last real position.
        const int end = std::min(position + added, doc->characterCount() - 1);
        QTextCursor c(doc);
        c.setPosition(std::max(position, end - excess));
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        m_trimming = false;
        dialogs().beep();
    }

    QPlainTextEdit *m_edit;
    bool m_trimming = false;
};

} // namespace

namespace {

PlainTextLimit *limitOf(const QPlainTextEdit *edit)
{
    // PlainTextLimit declares no Q_OBJECT, so qobject_cast cannot find it and a dynamic_cast is
    // needed.
    for (QObject *c : edit->children())
        if (auto *l = dynamic_cast<PlainTextLimit *>(c))
            return l;
    return nullptr;
}

} // namespace

int maxLength(const QPlainTextEdit *edit)
{
    const PlainTextLimit *limit = limitOf(edit);
    return limit ? limit->length : 0;
}

void setMaxLength(QPlainTextEdit *edit, int length)
{
    // One limiter per edit is reused, so limits do not pile up. Lowering the length does not cut
    // text already there; it acts at the next insertion.
    PlainTextLimit *limit = limitOf(edit);
    if (!limit)
        limit = new PlainTextLimit(edit);
    limit->length = length;
}

MemoBinding::MemoBinding(const QString &column, QPlainTextEdit *edit) : FieldBinding(column, edit) {}

void MemoBinding::setMaxLength(int length)
{
    // An unknown column length leaves in place any limit the form has set.
    if (length > 0)
        platform::setMaxLength(edit(), length);
}

QPlainTextEdit *MemoBinding::edit() const { return static_cast<QPlainTextEdit *>(widget()); }

QVariant MemoBinding::typedValue() const
{
    const QString s = edit()->toPlainText();
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

void MemoBinding::show(const QVariant &v) { edit()->setPlainText(v.isNull() ? QString() : v.toString()); }
void MemoBinding::showBlank() { edit()->clear(); }
QVariant MemoBinding::shown() const { return edit()->toPlainText(); }
void MemoBinding::setEditable(bool on) { edit()->setReadOnly(!on); }

PictureBinding::PictureBinding(const QString &column, PictureBox *box) : FieldBinding(column, box) {}

PictureBox *PictureBinding::box() const { return static_cast<PictureBox *>(widget()); }

QVariant PictureBinding::typedValue() const
{
    if (box()->isEmpty())
        return QVariant(QMetaType(QMetaType::QByteArray));
    return box()->data();
}

void PictureBinding::show(const QVariant &v) { box()->setData(v.isNull() ? QByteArray() : v.toByteArray()); }
void PictureBinding::showBlank() { box()->clearPicture(); }
bool PictureBinding::isBlank() const { return box()->isEmpty(); }
// The picture stays visible; whether it may change is the form's to decide (double click, Delete).
void PictureBinding::setEditable(bool) {}

// Refills a combo and keeps the selected code if the new list still has it. Codes are compared as
// text, so a number 5 matches "5"; if a code repeats, its last item is selected.
void setLookupItems(QComboBox *combo, const QList<QPair<QVariant, QString>> &items)
{
    const QString current = combo->currentIndex() >= 0 ? codeText(combo->currentData()) : QString();
    // Slots on the combo do not run during the refill, not even when the selection is lost; a
    // caller that depends on them must act itself.
    const QSignalBlocker block(combo);
    combo->clear();
    int keep = -1;
    for (const auto &[code, text] : items) {
        combo->addItem(text, code);
        if (!current.isEmpty() && codeText(code) == current)
            keep = combo->count() - 1;
    }
    // Needed even when keep is -1, because Qt selects the first item by itself when an empty combo
    // is filled.
    combo->setCurrentIndex(keep);
}

} // namespace platform
