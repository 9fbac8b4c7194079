#include "platform/FieldBindings.h"

#include "platform/DateText.h"
#include "platform/MaskedEdit.h"
#include "platform/Picture.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace platform {

DateBinding::DateBinding(const QString &column, DateMaskEdit *edit) : FieldBinding(column, edit) {}

DateMaskEdit *DateBinding::edit() const { return static_cast<DateMaskEdit *>(widget()); }

QVariant DateBinding::value() const
{
    const QDate d = edit()->date();
    if (!d.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return isoDate(d);
}

void DateBinding::setValue(const QVariant &v)
{
    // Stored as "yyyy-MM-dd" (a date-time's time part is not shown).
    edit()->setDate(v.isNull() ? QDate() : dateFromIso(v.toString()));
}

void DateBinding::clear() { edit()->setDate(QDate()); }
bool DateBinding::isBlank() const { return edit()->isBlank(); }
bool DateBinding::isValid() const { return edit()->isBlank() || edit()->date().isValid(); }
void DateBinding::setEditable(bool on) { edit()->setReadOnly(!on); }

RealBinding::RealBinding(const QString &column, QLineEdit *edit, int decimals)
    : TextBinding(column, edit), m_decimals(decimals)
{
}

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

QVariant RealBinding::value() const
{
    if (unchanged())
        return remembered();
    const auto d = parse(edit()->text());
    if (!d)
        return QVariant(QMetaType(QMetaType::Double));
    return *d;
}

void RealBinding::setValue(const QVariant &v)
{
    if (v.isNull()) {
        clear();
        return;
    }
    edit()->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', m_decimals).remove(QLatin1Char('.')));
    remember(v.toDouble());
}

bool RealBinding::isValid() const
{
    return trimBlanks(edit()->text()).isEmpty() || parse(edit()->text()).has_value();
}

MemoBinding::MemoBinding(const QString &column, QPlainTextEdit *edit) : FieldBinding(column, edit) {}

QPlainTextEdit *MemoBinding::edit() const { return static_cast<QPlainTextEdit *>(widget()); }

QVariant MemoBinding::value() const
{
    const QString s = edit()->toPlainText();
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

void MemoBinding::setValue(const QVariant &v) { edit()->setPlainText(v.isNull() ? QString() : v.toString()); }
void MemoBinding::clear() { edit()->clear(); }
void MemoBinding::setEditable(bool on) { edit()->setReadOnly(!on); }

PictureBinding::PictureBinding(const QString &column, PictureBox *box) : FieldBinding(column, box) {}

PictureBox *PictureBinding::box() const { return static_cast<PictureBox *>(widget()); }

QVariant PictureBinding::value() const
{
    if (box()->isEmpty())
        return QVariant(QMetaType(QMetaType::QByteArray));
    return box()->data();
}

void PictureBinding::setValue(const QVariant &v) { box()->setData(v.isNull() ? QByteArray() : v.toByteArray()); }
void PictureBinding::clear() { box()->clearPicture(); }
bool PictureBinding::isBlank() const { return box()->isEmpty(); }
// The picture stays visible; whether it may change is the form's to decide (double click, Delete).
void PictureBinding::setEditable(bool) {}

void setLookupItems(QComboBox *combo, const QList<QPair<QVariant, QString>> &items)
{
    const QString current = combo->currentIndex() >= 0 ? codeText(combo->currentData()) : QString();
    const QSignalBlocker block(combo);
    combo->clear();
    int keep = -1;
    for (const auto &[code, text] : items) {
        combo->addItem(text, code);
        if (!current.isEmpty() && codeText(code) == current)
            keep = combo->count() - 1;
    }
    combo->setCurrentIndex(keep);
}

} // namespace platform
