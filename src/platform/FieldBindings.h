#pragma once

// Binding kinds beyond the plain ones of FieldBinder.h: dates in a masked edit with the blank
// mask, real numbers with a fixed number of decimals, memos, pictures, and combo boxes filled
// from another table (lookup lists). Each plugs into FieldBinder with bind<...>().

#include "platform/FieldBinder.h"

#include <QList>
#include <QPair>

#include <optional>

class QComboBox;
class QPlainTextEdit;

namespace platform {

class DateMaskEdit;
class PictureBox;

// A masked date edit (DateMaskEdit): "dd/mm/yyyy", the blank mask when empty. Stores ISO
// "yyyy-MM-dd", or NULL when blank. A text that is not a calendar date (31/02/1990) is invalid.
class DateBinding : public FieldBinding {
public:
    DateBinding(const QString &column, DateMaskEdit *edit);
    bool isBlank() const override;
    void setEditable(bool on) override;
    DateMaskEdit *edit() const;

protected:
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    void showBlank() override;
    bool isValidTyped() const override;
    // No stored value kept: the day is what a date column holds (a stored time of day or a text
    // that is no date is written back as the day shown).
};

// A line edit holding a real number (a Double column) shown with `decimals` decimals and a
// comma ("0,00"); typed with a comma or a point.
class RealBinding : public TextBinding {
public:
    RealBinding(const QString &column, QLineEdit *edit, int decimals = 2);
    static std::optional<double> parse(const QString &text);

protected:
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    bool isValidTyped() const override;
    QVariant asStored(const QVariant &v) const override;

private:
    int m_decimals;
};

// A memo column in a plain-text edit.
class MemoBinding : public FieldBinding {
public:
    MemoBinding(const QString &column, QPlainTextEdit *edit);
    void setEditable(bool on) override;
    void setMaxLength(int length) override;
    QPlainTextEdit *edit() const;

protected:
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    void showBlank() override;
    QVariant shown() const override;
};

// A plain-text edit that takes at most `length` characters (0: any), as a line edit's maxLength:
// typed, pasted or dropped text beyond it is dropped with a beep. A text already longer stays
// until it is edited.
void setMaxLength(QPlainTextEdit *edit, int length);
int maxLength(const QPlainTextEdit *edit); // 0: any

// A picture column shown in a PictureBox (bytes as stored, see Picture.h).
class PictureBinding : public FieldBinding {
public:
    PictureBinding(const QString &column, PictureBox *box);
    bool isBlank() const override;
    void setEditable(bool on) override;
    PictureBox *box() const;

protected:
    // The box holds the stored bytes themselves: what it holds is the value.
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    void showBlank() override;
};

// Fills a combo box with (code, text) items of a lookup list, keeping the code it showed when
// that code is still listed.
void setLookupItems(QComboBox *combo, const QList<QPair<QVariant, QString>> &items);

} // namespace platform
