#pragma once

#include "platform/FieldBinder.h"

#include <QObject>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QWidget;

namespace platform {

class FocusHandlers;

// What a register asks and tells the user, and the lengths of the text columns its fields take;
// the data layer supplies the system's own (MensagensCadastro() in data/Cadastro.h), tests may
// supply their own.
struct RegisterPrompts {
    std::function<bool()> confirmChange;          // "Confirma a alteração?"
    std::function<bool()> confirmDelete;          // "Confirma a exclusão do registro?"
    std::function<void(const QString &)> message; // a window's message (translated)
    FieldBinder::ColumnLengthOf columnLength;     // none: the fields keep their own lengths
};

// The one pattern of every register form: a code field, the row of one table it opens, the
// widgets bound to that row's columns and the buttons Ok and Excluir.
//
//   enterCode()  entering the code field: drops the row, proposes the next free code
//   loadCode()   leaving it: loads the row (Edit) or starts a new one (New); a second call with
//                the code already current does nothing, so a programmatic load followed by the
//                real focus-out loads once
//   save()       "Ok": a new row after the required fields are checked, a changed one after
//                "Confirma a alteração?"; one parameterised statement in a Transaction
//   remove()     "Excluir" after "Confirma a exclusão do registro?"
//
// Table and column names are checked against the database's catalogue (platform/Schema.h), so
// a register may take them from its caller. Database errors are shown in the error box and the
// operation reports failure; the form stays as it was.
class RegisterController : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Edit, New };
    // Highest: highest key + 1. WithinParent: highest key + 1 among the rows of the parent key
    // (a customer's referrals). None: the user types the code.
    enum class Numbering { Highest, WithinParent, None };
    enum class SaveResult { Saved, Declined, Incomplete, Invalid, Refused, NoRow, Failed };

    // The caller tag that keeps a register open after saving.
    static inline const QString Menu = QStringLiteral("MENU");
    static bool keepsOpen(const QString &quemChamou) { return quemChamou == Menu; }
    // A save that leaves the row open as it was, for the user to mend (a blank required field, a
    // value that does not parse, a database error).
    static bool leftForMending(SaveResult r)
    {
        return r == SaveResult::Incomplete || r == SaveResult::Invalid || r == SaveResult::Failed;
    }

    RegisterController(RegisterPrompts prompts, QObject *parent = nullptr);

    void setTable(const QString &table, const QString &keyColumn);
    QString table() const { return m_table; }
    QString keyColumn() const { return m_key; }
    void setNumbering(Numbering n) { m_numbering = n; }
    // Codes are whole numbers unless set otherwise (a code typed by the user may be any text).
    void setNumericCode(bool on) { m_numericCode = on; }
    // The parent key column and the value the form holds now (set before enterCode/loadCode).
    void setParent(const QString &column, const QVariant &value);

    FieldBinder &binder() { return m_binder; }
    // Columns that a new row must have filled in ("Falta preencher alguns campos!").
    void setRequired(const QStringList &columns) { m_required = columns; }
    // Buttons enabled by state: Ok with a row, Excluir with an existing row.
    void setButtons(QAbstractButton *ok, QAbstractButton *del);
    // Used to put the focus on a field left blank, running the form's handlers.
    void setFocusHandlers(FocusHandlers *handlers) { m_focus = handlers; }
    // With no row the bound fields take no input (default on).
    void setLockWhenBrowsing(bool on) { m_lock = on; }
    // With no row the locked fields also look it: disabled, with their captions (a row that
    // opens only once another field is left).
    void setDisabledWhenBrowsing(bool on) { m_disabledLook = on; }

    // Run outside any transaction after the checks, before writing: false cancels the save
    // (e.g. a question the user declined). Then, inside the write's transaction, after the row's
    // statement: further writes that must commit with it. Throwing DbError rolls all back.
    std::function<bool(bool isNew)> beforeSave;
    std::function<void(const QString &code, bool isNew)> afterWrite;
    // Inside the delete's transaction, before the row's statement (dependent rows).
    std::function<void(const QString &code)> beforeDelete;
    // Columns the form computes, written with the row.
    std::function<QList<QPair<QString, QVariant>>()> extraValues;

    State state() const { return m_state; }
    bool hasRow() const { return m_state != State::Browse; }
    // The key of the current row (empty in Browse).
    QString code() const { return m_code; }
    // The row as read (empty for a new row).
    const QSqlRecord &row() const { return m_row; }

    void closeRow();
    // Next free code as text, or empty with Numbering::None or on a database error.
    QString proposeCode();
    // closeRow() then proposeCode().
    QString enterCode();
    // Returns true when a row is current afterwards; blank codes do nothing.
    bool loadCode(const QString &code);
    // `askChange` false saves a changed row without "Confirma a alteração?" (the save that runs
    // before a register opens another window).
    SaveResult save(bool askChange = true);
    bool remove();

signals:
    void stateChanged(platform::RegisterController::State state);

private:
    struct Names {
        QString table, key, parent;
        QList<QPair<QString, QString>> columns; // declared -> catalogue spelling
    };
    Names resolve() const; // throws DbError
    QString whereKey(const Names &n, QVariantList &params, const QString &code) const;
    void setState(State s);
    void focusOn(QWidget *w);
    void write(const Names &n, bool isNew);

    RegisterPrompts m_prompts;
    QString m_table, m_key, m_parentColumn;
    QVariant m_parentValue;
    Numbering m_numbering = Numbering::Highest;
    FieldBinder m_binder;
    QStringList m_required;
    QPointer<QAbstractButton> m_ok, m_del;
    FocusHandlers *m_focus = nullptr;
    bool m_lock = true;
    bool m_disabledLook = false;
    bool m_numericCode = true;
    State m_state = State::Browse;
    QString m_code;
    QSqlRecord m_row;
};

} // namespace platform
