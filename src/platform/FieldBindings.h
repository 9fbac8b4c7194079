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
    QVariant value() const override;
    void setValue(const QVariant &v) override;
    void clear() override;
    bool isBlank() const override;
    bool isValid() const override;
    void setEditable(bool on) override;
    DateMaskEdit *edit() const;
};

// A line edit holding a real number (a Double column) shown with `decimals` decimals and a
// comma ("0,00"); typed with a comma or a point.
class RealBinding : public TextBinding {
public:
    RealBinding(const QString &column, QLineEdit *edit, int decimals = 2);
    QVariant value() const override;
    void setValue(const QVariant &v) override;
    bool isValid() const override;
    static std::optional<double> parse(const QString &text);

private:
    int m_decimals;
};

// A memo column in a plain-text edit.
class MemoBinding : public FieldBinding {
public:
    MemoBinding(const QString &column, QPlainTextEdit *edit);
    QVariant value() const override;
    void setValue(const QVariant &v) override;
    void clear() override;
    void setEditable(bool on) override;
    void setMaxLength(int length) override;
    QPlainTextEdit *edit() const;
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
    QVariant value() const override;
    void setValue(const QVariant &v) override;
    void clear() override;
    bool isBlank() const override;
    void setEditable(bool on) override;
    PictureBox *box() const;
};

// Fills a combo box with (code, text) items of a lookup list, keeping the code it showed when
// that code is still listed.
void setLookupItems(QComboBox *combo, const QList<QPair<QVariant, QString>> &items);

} // namespace platform
