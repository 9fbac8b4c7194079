#pragma once

#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QSqlRecord;
class QWidget;

namespace platform {

// One widget bound to one column of the register's current row. The value comes from the
// widget itself, so a leave handler reads what the user has just typed; but while the widget
// still shows what the last load put there, the value is the one loaded, exactly: saving a row
// never rewrites a column the user did not touch through its display (12,3456 shown "12,35", a
// sponsor "Maria" that an ID mask cannot show, an empty text stored as such).
class FieldBinding {
public:
    FieldBinding(const QString &column, QWidget *widget);
    virtual ~FieldBinding();
    FieldBinding(const FieldBinding &) = delete;
    FieldBinding &operator=(const FieldBinding &) = delete;

    QString column() const { return m_column; }
    QWidget *widget() const { return m_widget; }

    // The value to store: the value loaded while the widget is unchanged, else what it holds
    // (NULL when blank).
    QVariant value() const;
    // Shows a stored value (NULL shows blank) and keeps it as the field's stored value.
    void setValue(const QVariant &v);
    // Blank, with no stored value.
    void clear();
    // True once the widget shows something else than the last load (always, with none).
    bool changed() const;
    // What the widget shows now is what the row holds (after a save wrote value()).
    void keepAsStored();
    virtual bool isBlank() const;
    // False when the widget holds text that is not a value of its kind ("12,3,4" as money).
    // An unchanged field is valid: it gives the value loaded.
    bool isValid() const { return !changed() || isValidTyped(); }
    // With no row loaded the fields take no input.
    virtual void setEditable(bool on);
    // The most characters the column holds (0: none known, the widget keeps its own limit).
    // Kinds that hold no free text ignore it.
    virtual void setMaxLength(int length) { (void)length; }

protected:
    // What the widget holds, read as a value of the column's kind.
    virtual QVariant typedValue() const = 0;
    virtual void show(const QVariant &v) = 0;
    virtual void showBlank() = 0;
    virtual bool isValidTyped() const { return true; }
    // What the widget shows, to tell a change; an invalid QVariant for kinds that keep no
    // stored value (their widget shows it whole).
    virtual QVariant shown() const { return {}; }
    // The value a load keeps as stored (a text trimmed on load is stored trimmed).
    virtual QVariant asStored(const QVariant &v) const { return v; }

private:
    QString m_column;
    QWidget *m_widget;
    QVariant m_stored;
    QVariant m_shownStored; // what the widget showed for it; invalid: nothing stored
};

// A line edit holding text. `trimOnLoad` trims the stored text when it is shown.
class TextBinding : public FieldBinding {
public:
    TextBinding(const QString &column, QLineEdit *edit, bool trimOnLoad = false);
    void setEditable(bool on) override;
    void setMaxLength(int length) override;
    QLineEdit *edit() const;

protected:
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    void showBlank() override;
    QVariant shown() const override;
    QVariant asStored(const QVariant &v) const override;

private:
    bool m_trim;
    int m_ownMaxLength; // the limit the form gave the edit
};

// A line edit with a Qt input mask ("99999-999"). With `keepLiterals` false only the typed
// characters are stored ("01310100"); a mask left blank stores NULL.
class MaskedBinding : public TextBinding {
public:
    MaskedBinding(const QString &column, QLineEdit *edit, const QString &qtMask, bool keepLiterals);
    void setMaxLength(int) override {} // the mask is the limit

protected:
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    void showBlank() override;
    QVariant asStored(const QVariant &v) const override { return v; }

private:
    QString m_mask;
    bool m_keepLiterals;
};

// A line edit holding a whole number (codes, quantities, days).
class IntegerBinding : public TextBinding {
public:
    IntegerBinding(const QString &column, QLineEdit *edit);

protected:
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    bool isValidTyped() const override;
    QVariant asStored(const QVariant &v) const override { return v; }
};

// A line edit holding a Currency value, stored as INTEGER ten-thousandths.
class CurrencyBinding : public TextBinding {
public:
    enum class Format { Plain, Grouped, Money }; // "1234,56", "1.234,56", "R$ 1.234,56"
    CurrencyBinding(const QString &column, QLineEdit *edit, Format format = Format::Grouped, int decimals = 2);

protected:
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    bool isValidTyped() const override;
    QVariant asStored(const QVariant &v) const override;

private:
    Format m_format;
    int m_decimals;
};

// A combo box. StoresCode: the items carry the stored code as their data and show a text; a
// code with no item shows nothing. StoresText: the text itself is stored (an editable combo
// keeps a text that is not in its list).
class ComboBinding : public FieldBinding {
public:
    enum class Mode { StoresCode, StoresText };
    ComboBinding(const QString &column, QComboBox *combo, Mode mode = Mode::StoresCode);
    // An editable combo that stores its text takes no more than the column holds.
    void setMaxLength(int length) override;
    QComboBox *combo() const;

protected:
    QVariant typedValue() const override;
    void show(const QVariant &v) override;
    void showBlank() override;
    QVariant shown() const override;

private:
    Mode m_mode;
};

// The widgets of a register bound to the columns of its row, declared once per form.
class FieldBinder {
public:
    FieldBinder();
    ~FieldBinder();

    TextBinding &bindText(const QString &column, QLineEdit *edit, bool trimOnLoad = false);
    MaskedBinding &bindMasked(const QString &column, QLineEdit *edit, const QString &qtMask, bool keepLiterals = false);
    IntegerBinding &bindInteger(const QString &column, QLineEdit *edit);
    CurrencyBinding &bindCurrency(const QString &column, QLineEdit *edit,
                                  CurrencyBinding::Format format = CurrencyBinding::Format::Grouped, int decimals = 2);
    ComboBinding &bindCombo(const QString &column, QComboBox *combo,
                            ComboBinding::Mode mode = ComboBinding::Mode::StoresCode);
    // Other widget kinds: any FieldBinding.
    template <class B, class... Args> B &bind(Args &&...args)
    {
        auto b = std::make_unique<B>(std::forward<Args>(args)...);
        B &ref = *b;
        add(std::move(b));
        return ref;
    }
    void add(std::unique_ptr<FieldBinding> binding);
    // Forgets every binding (a register whose columns change from one opening to the next).
    void removeAll() { m_bindings.clear(); }
    // The length of a table's text column, 0 for none. The data layer knows them
    // (data/ColumnLengths.h) and hands them down.
    using ColumnLengthOf = std::function<int(const QString &table, const QString &column)>;
    // The table of the bound columns: every binding, those made before and after, takes its
    // column's length from `lengthOf`.
    void setTable(const QString &table, ColumnLengthOf lengthOf);

    // Column names as declared (checked against the table by the register controller).
    QStringList columns() const;
    FieldBinding *binding(const QString &column) const;   // column without regard to case
    FieldBinding *bindingOf(const QWidget *widget) const; // nullptr when not bound
    const std::vector<std::unique_ptr<FieldBinding>> &bindings() const { return m_bindings; }

    // Shows a row: every bound column is looked up in `row` without regard to case.
    void load(const QSqlRecord &row);
    void clear();
    void setEditable(bool on);
    // After a save: every field's value is what the row now holds.
    void keepAsStored();
    // Column -> value, in the order of binding.
    QVariantMap values() const;
    QList<QPair<QString, QVariant>> orderedValues() const;
    // The first of `columns` whose widget is blank, or nullptr.
    FieldBinding *firstBlank(const QStringList &columns) const;
    // The first binding whose text is not a value of its kind, or nullptr.
    FieldBinding *firstInvalid() const;

private:
    void applyLength(FieldBinding &b) const;

    std::vector<std::unique_ptr<FieldBinding>> m_bindings;
    QString m_table;
    ColumnLengthOf m_lengthOf;
};

} // namespace platform
