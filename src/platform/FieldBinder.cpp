/*
 * Ties form widgets to database columns and decides what a save writes back. Loading shows a
 * value, keeps its stored form and takes a snapshot of what the widget then shows; value() returns
 * the stored form while the widget still matches the snapshot, and the typed reading once it
 * differs. The subclasses supply how a value is shown and read for line edits, masks, integers,
 * amounts and combo boxes. FieldBinder owns the bindings and works through them in the order they
 * were added.
 */
#include "platform/FieldBinder.h"

#include "platform/Currency.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlField>
#include <QSqlRecord>

namespace platform {

namespace {

// Empty text becomes a null of type QString, so an emptied field is saved as NULL and not as "".
QVariant textOrNull(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

// Which display positions of a Qt input mask take input (the rest are literal separators).
QList<bool> maskInputs(const QString &mask)
{
    QList<bool> inputs;
    // The part after ';' is the blank character, not a position. "99/99/9999;_" gives two inputs,
    // a literal, two inputs, a literal and four inputs.
    const QString body = mask.section(QLatin1Char(';'), 0, 0);
    static const QString kInput = QStringLiteral("AaNnXx90Dd#HhBb");
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // A backslash makes the next character a literal, and the pair fills one display position.
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            inputs << false;
            ++i;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            // These characters control case and direction and take no display position; counting
            // them would shift every later entry against the shown text.
            continue;
        } else {
            inputs << kInput.contains(c);
        }
    }
    return inputs;
}

} // namespace

FieldBinding::FieldBinding(const QString &column, QWidget *widget) : m_column(column), m_widget(widget) {}
FieldBinding::~FieldBinding() = default;

// Returning the stored value keeps what the display loses: an amount of 1234.5678 shown with two
// decimals goes back with all four unless the user edits it.
QVariant FieldBinding::value() const { return changed() ? typedValue() : m_stored; }

void FieldBinding::setValue(const QVariant &v)
{
    show(v);
    m_stored = asStored(v);
    // Read back from the widget after show(), because the widget may format or cut the text;
    // comparing with the raw value would report a change nobody made.
    m_shownStored = shown();
}

void FieldBinding::clear()
{
    showBlank();
    m_stored = QVariant();
    // An invalid snapshot makes changed() true, so value() reads the widget from here on.
    // setValue() with a null differs: it counts as loaded and unchanged.
    m_shownStored = QVariant();
}

bool FieldBinding::changed() const { return !m_shownStored.isValid() || shown() != m_shownStored; }

void FieldBinding::keepAsStored()
{
    // Must come before the snapshot is renewed; afterwards changed() would be false and value()
    // would return the old stored value.
    const QVariant v = value();
    m_stored = v;
    m_shownStored = shown();
}

bool FieldBinding::isBlank() const
{
    // Goes by value(), not by the display, so a stored code that the combo has no item for is not
    // blank. Text of blanks alone is.
    const QVariant v = value();
    return v.isNull() || trimBlanks(v.toString()).isEmpty();
}

void FieldBinding::setEditable(bool on) { m_widget->setEnabled(on); }

TextBinding::TextBinding(const QString &column, QLineEdit *edit, bool trimOnLoad)
    : FieldBinding(column, edit), m_trim(trimOnLoad)
{
    // The limit the form gave the edit, kept across rebindings (the generic register binds its
    // description to another table at every opening).
    static const char *const kOwn = "quorvantaOwnMaxLength";
    // Recorded by the first binding only. If the form allows 30 and a table then sets 10, the next
    // binding would otherwise take 10 for the form's own limit.
    if (!edit->property(kOwn).isValid())
        edit->setProperty(kOwn, edit->maxLength());
    m_ownMaxLength = edit->property(kOwn).toInt();
}

QLineEdit *TextBinding::edit() const { return static_cast<QLineEdit *>(widget()); }
QVariant TextBinding::typedValue() const { return textOrNull(edit()->text()); }
void TextBinding::show(const QVariant &v)
{
    const QString s = v.isNull() ? QString() : v.toString();
    edit()->setText(m_trim ? trimBlanks(s) : s);
}
void TextBinding::showBlank() { edit()->clear(); }
QVariant TextBinding::shown() const { return edit()->text(); }
// Trimmed on load: the trimmed text is what a save keeps.
QVariant TextBinding::asStored(const QVariant &v) const
{
    return m_trim && !v.isNull() ? QVariant(trimBlanks(v.toString())) : v;
}

void TextBinding::setEditable(bool on) { edit()->setReadOnly(!on); }
// A length of 0 or less brings back the form's own limit.
void TextBinding::setMaxLength(int length) { edit()->setMaxLength(length > 0 ? length : m_ownMaxLength); }

MaskedBinding::MaskedBinding(const QString &column, QLineEdit *edit, const QString &qtMask, bool keepLiterals)
    : TextBinding(column, edit), m_mask(qtMask), m_keepLiterals(keepLiterals)
{
    edit->setInputMask(qtMask);
}

QVariant MaskedBinding::typedValue() const
{
    // displayText() keeps the blanks, so its positions line up with the mask's; text() drops them.
    const QString shown = edit()->displayText();
    const QList<bool> inputs = maskInputs(m_mask);
    const QString blank = m_mask.section(QLatin1Char(';'), 1, 1);
    const QChar blankChar = blank.isEmpty() ? QLatin1Char(' ') : blank.at(0);
    QString typed;
    for (qsizetype i = 0; i < shown.size() && i < inputs.size(); ++i) {
        if (inputs.at(i) && shown.at(i) != blankChar)
            typed += shown.at(i);
    }
    // With "99/99/9999;_" an untouched field has no typed characters and gives null, although
    // text() would still return "//". For "21/03/____" typed is "2103", and with literals kept the
    // result is "21/03/".
    if (trimBlanks(typed).isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return m_keepLiterals ? QVariant(edit()->text()) : QVariant(typed);
}

void MaskedBinding::show(const QVariant &v) { edit()->setText(v.isNull() ? QString() : v.toString()); }

void MaskedBinding::showBlank() { edit()->setText(QString()); }

IntegerBinding::IntegerBinding(const QString &column, QLineEdit *edit) : TextBinding(column, edit) {}

QVariant IntegerBinding::typedValue() const
{
    const QString s = trimBlanks(edit()->text());
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    // Unreadable text gives the same null as an empty field; isValidTyped() is what tells the two
    // apart.
    if (s.isEmpty() || !ok)
        return QVariant(QMetaType(QMetaType::LongLong));
    return n;
}

void IntegerBinding::show(const QVariant &v) { edit()->setText(codeText(v)); }

bool IntegerBinding::isValidTyped() const
{
    const QString s = trimBlanks(edit()->text());
    // Starts true so that an empty field counts as valid.
    bool ok = true;
    if (!s.isEmpty())
        s.toLongLong(&ok);
    return ok;
}

CurrencyBinding::CurrencyBinding(const QString &column, QLineEdit *edit, Format format, int decimals)
    : TextBinding(column, edit), m_format(format), m_decimals(decimals)
{
}

QVariant CurrencyBinding::typedValue() const
{
    const QString s = trimBlanks(edit()->text());
    const auto c = Currency::parse(s);
    // As with integers, text that is no amount reads as null, and isValidTyped() reports it.
    if (s.isEmpty() || !c)
        return QVariant(QMetaType(QMetaType::LongLong));
    return c->toVariant();
}

void CurrencyBinding::show(const QVariant &v)
{
    const auto c = Currency::fromVariant(v);
    if (!c) {
        showBlank();
        return;
    }
    switch (m_format) {
    case Format::Plain:
        edit()->setText(c->toString(m_decimals));
        break;
    case Format::Grouped:
        edit()->setText(c->toGroupedString(m_decimals));
        break;
    case Format::Money:
        // The Money format takes no decimals, so m_decimals has no effect here.
        edit()->setText(c->toMoneyString());
        break;
    }
}

// Kept as ten-thousandths, as a save writes them; what is no amount is no stored value.
QVariant CurrencyBinding::asStored(const QVariant &v) const
{
    const auto c = Currency::fromVariant(v);
    return c ? c->toVariant() : QVariant(QMetaType(QMetaType::LongLong));
}

bool CurrencyBinding::isValidTyped() const
{
    const QString s = trimBlanks(edit()->text());
    return s.isEmpty() || Currency::parse(s).has_value();
}

ComboBinding::ComboBinding(const QString &column, QComboBox *combo, Mode mode)
    : FieldBinding(column, combo), m_mode(mode)
{
}

QComboBox *ComboBinding::combo() const { return static_cast<QComboBox *>(widget()); }

QVariant ComboBinding::typedValue() const
{
    if (m_mode == Mode::StoresText)
        return textOrNull(combo()->currentText());
    const int i = combo()->currentIndex();
    // Without a chosen item there is no code, and the result is an invalid QVariant.
    if (i < 0)
        return {};
    return combo()->itemData(i);
}

void ComboBinding::show(const QVariant &v)
{
    if (m_mode == Mode::StoresText) {
        const QString s = v.isNull() ? QString() : v.toString();
        const int i = combo()->findText(s);
        // Text missing from the list is kept as free text in an editable combo; a fixed one gets
        // index -1 and shows no choice.
        if (i >= 0 || !combo()->isEditable())
            combo()->setCurrentIndex(i);
        else
            combo()->setEditText(s);
        return;
    }
    // Codes come back from the database as numbers or text: compare them as text.
    const QString code = codeText(v);
    int found = -1;
    // A null value skips the search, so it can't match an item whose code reads as empty text.
    // With duplicate codes the first item wins.
    for (int i = 0; !v.isNull() && i < combo()->count(); ++i) {
        if (codeText(combo()->itemData(i)) == code) {
            found = i;
            break;
        }
    }
    combo()->setCurrentIndex(found);
}

// The item and the text: a code with no item shows nothing, and stays while nothing is chosen.
QVariant ComboBinding::shown() const
{
    // The index tells apart items with equal text, and the text catches typing that leaves the
    // index as it was. The line break keeps the two parts separate.
    return QString::number(combo()->currentIndex()) + QLatin1Char('\n') + combo()->currentText();
}

void ComboBinding::setMaxLength(int length)
{
    // Stored codes are not typed, so the limit concerns text mode with an editable combo. A length
    // of 0 or less leaves the present limit alone.
    if (m_mode == Mode::StoresText && combo()->lineEdit() && length > 0)
        combo()->lineEdit()->setMaxLength(length);
}

void ComboBinding::showBlank()
{
    combo()->setCurrentIndex(-1);
    if (combo()->isEditable())
        combo()->clearEditText();
}

FieldBinder::FieldBinder() = default;
FieldBinder::~FieldBinder() = default;

void FieldBinder::add(std::unique_ptr<FieldBinding> binding)
{
    // Applied before the move, which empties the pointer. A binding added before setTable() gets
    // its limit there instead, so either order works.
    applyLength(*binding);
    m_bindings.push_back(std::move(binding));
}

void FieldBinder::setTable(const QString &table, ColumnLengthOf lengthOf)
{
    m_table = table;
    m_lengthOf = std::move(lengthOf);
    for (const auto &b : m_bindings)
        applyLength(*b);
}

void FieldBinder::applyLength(FieldBinding &b) const
{
    // Without a table or a length function the widgets keep the limits they have.
    if (!m_table.isEmpty() && m_lengthOf)
        b.setMaxLength(m_lengthOf(m_table, b.column()));
}

TextBinding &FieldBinder::bindText(const QString &column, QLineEdit *edit, bool trimOnLoad)
{
    return bind<TextBinding>(column, edit, trimOnLoad);
}

MaskedBinding &FieldBinder::bindMasked(const QString &column, QLineEdit *edit, const QString &qtMask, bool keepLiterals)
{
    return bind<MaskedBinding>(column, edit, qtMask, keepLiterals);
}

IntegerBinding &FieldBinder::bindInteger(const QString &column, QLineEdit *edit)
{
    return bind<IntegerBinding>(column, edit);
}

CurrencyBinding &FieldBinder::bindCurrency(const QString &column, QLineEdit *edit, CurrencyBinding::Format format,
                                           int decimals)
{
    return bind<CurrencyBinding>(column, edit, format, decimals);
}

ComboBinding &FieldBinder::bindCombo(const QString &column, QComboBox *combo, ComboBinding::Mode mode)
{
    return bind<ComboBinding>(column, combo, mode);
}

QStringList FieldBinder::columns() const
{
    QStringList c;
    for (const auto &b : m_bindings)
        c << b->column();
    return c;
}

FieldBinding *FieldBinder::binding(const QString &column) const
{
    for (const auto &b : m_bindings) {
        // Column names match without regard to case, and the first binding added wins. The binder
        // still owns the returned pointer.
        if (b->column().compare(column, Qt::CaseInsensitive) == 0)
            return b.get();
    }
    return nullptr;
}

FieldBinding *FieldBinder::bindingOf(const QWidget *widget) const
{
    for (const auto &b : m_bindings) {
        if (b->widget() == widget)
            return b.get();
    }
    return nullptr;
}

void FieldBinder::load(const QSqlRecord &row)
{
    for (const auto &b : m_bindings) {
        const int i = row.indexOf(b->column());
        // A column the row lacks is set to null, so nothing of the previously loaded record stays
        // in its widget.
        b->setValue(i >= 0 ? row.value(i) : QVariant());
    }
}

void FieldBinder::clear()
{
    for (const auto &b : m_bindings)
        b->clear();
}

void FieldBinder::setEditable(bool on)
{
    for (const auto &b : m_bindings)
        b->setEditable(on);
}

void FieldBinder::keepAsStored()
{
    for (const auto &b : m_bindings)
        b->keepAsStored();
}

QVariantMap FieldBinder::values() const
{
    QVariantMap m;
    // The map sorts by column name, and a column bound twice keeps the later binding's value;
    // orderedValues() keeps both, in binding order.
    for (const auto &b : m_bindings)
        m.insert(b->column(), b->value());
    return m;
}

QList<QPair<QString, QVariant>> FieldBinder::orderedValues() const
{
    QList<QPair<QString, QVariant>> list;
    for (const auto &b : m_bindings)
        list.append({b->column(), b->value()});
    return list;
}

FieldBinding *FieldBinder::firstBlank(const QStringList &columns) const
{
    // The order of the bindings decides which blank field is found first, not the order of the
    // names in columns.
    for (const auto &b : m_bindings) {
        if (columns.contains(b->column(), Qt::CaseInsensitive) && b->isBlank())
            return b.get();
    }
    return nullptr;
}

FieldBinding *FieldBinder::firstInvalid() const
{
    for (const auto &b : m_bindings) {
        if (!b->isValid())
            return b.get();
    }
    return nullptr;
}

} // namespace platform
