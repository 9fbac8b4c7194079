/*
 * Drives one register form: it keeps which table, key and parent apply, which row is current, and
 * whether the form is in Browse, Edit or New. A code opened through loadCode() fixes that state,
 * and save() and remove() then act on the stored m_code rather than on what the code field shows.
 * Names are resolved against the catalogue again for each database operation, and values travel as
 * bound parameters. State changes pass through setState(), which keeps buttons, field locks and
 * the stateChanged signal in step.
 */
#include "platform/RegisterController.h"

#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/RegisterWidgets.h"
#include "platform/Schema.h"
#include "platform/ShowError.h"
#include "platform/TrimBlanks.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>

namespace platform {

RegisterController::RegisterController(RegisterPrompts prompts, QObject *parent)
    : QObject(parent), m_prompts(std::move(prompts))
{
}

void RegisterController::setTable(const QString &table, const QString &keyColumn)
{
    // The current code and row belong to the old table, so they are dropped before the names
    // change. Repeating the same names leaves an open row alone.
    if (table != m_table || keyColumn != m_key)
        closeRow();
    m_table = table;
    m_key = keyColumn;
    m_binder.setTable(table, m_prompts.columnLength);
}

void RegisterController::setParent(const QString &column, const QVariant &value)
{
    // An open row is not closed here. whereKey() reads this value whenever a statement is built,
    // so a change made while a row is open also changes which row the next save or delete
    // addresses.
    m_parentColumn = column;
    m_parentValue = value;
}

void RegisterController::setButtons(QAbstractButton *ok, QAbstractButton *del)
{
    m_ok = ok;
    m_del = del;
    // Applies the current state to the newly given buttons. The state itself does not change, so
    // no stateChanged is emitted.
    setState(m_state);
}

RegisterController::Names RegisterController::resolve() const
{
    Names n;
    n.table = checkedTable(m_table);
    n.key = checkedColumn(n.table, m_key);
    // Without a parent column n.parent stays empty, and the other methods test that to leave the
    // parent out of their SQL.
    if (!m_parentColumn.isEmpty())
        n.parent = checkedColumn(n.table, m_parentColumn);
    for (const QString &c : m_binder.columns())
        n.columns.append({c, checkedColumn(n.table, c)});
    return n;
}

// Appends its values to `params` in the order of its placeholders. A caller whose SQL has earlier
// placeholders, such as the SET part of an UPDATE, must have added those values first.
QString RegisterController::whereKey(const Names &n, QVariantList &params, const QString &code) const
{
    QString where = QStringLiteral(" WHERE %1 = ?").arg(quoted(n.key));
    params << code;
    if (!n.parent.isEmpty()) {
        where += QStringLiteral(" AND %1 = ?").arg(quoted(n.parent));
        params << m_parentValue;
    }
    return where;
}

void RegisterController::setState(State s)
{
    // Compared before the assignment, because the widgets are refreshed on each call but the
    // signal goes out only on a real change. It is emitted last, so a slot finds state(), the
    // buttons and the locks already updated.
    const bool changed = s != m_state;
    m_state = s;
    if (m_ok)
        m_ok->setEnabled(s != State::Browse);
    if (m_del)
        m_del->setEnabled(s == State::Edit);
    if (m_lock)
        m_binder.setEditable(s != State::Browse);
    // The disabled look depends on the lock: with setLockWhenBrowsing(false) it has no effect.
    if (m_lock && m_disabledLook) {
        for (const auto &b : m_binder.bindings())
            setTakesInput(b->widget(), s != State::Browse);
    }
    if (changed)
        emit stateChanged(s);
}

void RegisterController::closeRow()
{
    // Cleared before setState(), so a slot on stateChanged sees an empty code and an empty row.
    m_code.clear();
    m_row = QSqlRecord();
    m_binder.clear();
    setState(State::Browse);
}

QString RegisterController::proposeCode()
{
    if (m_numbering == Numbering::None)
        return {};
    QString code;
    runOrShowError([&] {
        const Names n = resolve();
        QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(n.key), quoted(n.table));
        QVariantList params;
        // WithinParent without a parent column falls back to the highest key of the whole table.
        if (m_numbering == Numbering::WithinParent && !n.parent.isEmpty()) {
            sql += QStringLiteral(" WHERE %1 = ?").arg(quoted(n.parent));
            params << m_parentValue;
        }
        const QVariant max = scalar(sql, params);
        // MAX over no rows is null and counts as 0, so the first code is "1"; a highest key of 41
        // gives "42". After a database error the code stays empty.
        code = QString::number((max.isNull() ? 0 : max.toLongLong()) + 1);
    });
    return code;
}

QString RegisterController::enterCode()
{
    closeRow();
    return proposeCode();
}

bool RegisterController::loadCode(const QString &typed)
{
    const QString code = trimBlanks(typed);
    if (code.isEmpty())
        return hasRow();
    // The comparison is by text and holds for a new row too, so what was typed into it survives.
    // After "7", typing "07" is a different text and queries again.
    if (hasRow() && code == m_code)
        return true;
    // Digits only, and no more than an integer column holds (20 nines would reach SQLite as text
    // and fail the save with its own English message).
    if (m_numericCode && (!std::all_of(code.cbegin(), code.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }) || !codeNumber(code))) {
        closeRow();
        m_prompts.message(QStringLiteral("O código deve conter somente números."));
        return false;
    }
    try {
        const Names n = resolve();
        QVariantList params;
        const QString sql = QStringLiteral("SELECT * FROM %1").arg(quoted(n.table)) + whereKey(n, params, code);
        QSqlQuery q = exec(sql, params);
        // Set only once the query has run, and before setState(), so that slots can read code(). A
        // code that finds no row is kept as well: it becomes the key of the new row.
        m_code = code;
        if (q.next()) {
            m_row = q.record();
            m_binder.load(m_row);
            setState(State::Edit);
        } else {
            m_row = QSqlRecord();
            m_binder.clear();
            setState(State::New);
        }
        return true;
    } catch (const DbError &e) {
        // A failed lookup also closes the row that was open before, so its fields cannot be saved
        // while another code stands in the code field.
        closeRow();
        showErrorBox(e.message());
        return false;
    }
}

void RegisterController::focusOn(QWidget *w)
{
    if (!w)
        return;
    if (m_focus)
        m_focus->moveFocus(w);
    else
        w->setFocus(Qt::OtherFocusReason);
}

void RegisterController::write(const Names &n, bool isNew)
{
    QList<QPair<QString, QVariant>> values = m_binder.orderedValues();
    if (extraValues)
        values += extraValues();
    // Bound columns were already checked by resolve(). Columns that come only from extraValues are
    // checked here, before the transaction starts, and an unknown one ends the save with nothing
    // written.
    auto spelled = [&n](const QString &declared) {
        for (const auto &[d, s] : n.columns) {
            if (d == declared)
                return s;
        }
        return checkedColumn(n.table, declared);
    };
    QStringList cols;
    QVariantList params;
    for (const auto &[c, v] : values) {
        const QString s = spelled(c);
        if (s.compare(n.key, Qt::CaseInsensitive) == 0 || s.compare(n.parent, Qt::CaseInsensitive) == 0)
            continue; // the key is the code field's, never a widget's
        cols << quoted(s);
        params << v;
    }
    Transaction tx;
    if (isNew) {
        QStringList all = cols;
        // Key and parent go to the same positions in both lists, so names and values stay paired:
        // columns A, B become key, parent, A, B.
        all.prepend(quoted(n.key));
        params.prepend(m_code);
        if (!n.parent.isEmpty()) {
            all.insert(1, quoted(n.parent));
            params.insert(1, m_parentValue);
        }
        QStringList marks;
        for (qsizetype i = 0; i < all.size(); ++i)
            marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(quoted(n.table), all.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             params);
    } else if (!cols.isEmpty()) {
        QStringList sets;
        for (const QString &c : cols)
            sets << c + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quoted(n.table), sets.join(QStringLiteral(", ")))
                            + whereKey(n, params, m_code);
        exec(sql, params);
    }
    // Runs even when there was no column to update, so a form that only writes dependent rows
    // still gets its call.
    if (afterWrite)
        afterWrite(m_code, isNew);
    tx.commit();
}

RegisterController::SaveResult RegisterController::save(bool askChange)
{
    if (!hasRow())
        return SaveResult::NoRow;
    // Remembered now because setState(Edit) below ends the New state, while write() and the hooks
    // need to know which kind of save this is.
    const bool isNew = m_state == State::New;
    if (isNew) {
        if (FieldBinding *blank = m_binder.firstBlank(m_required)) {
            m_prompts.message(QStringLiteral("Falta preencher alguns campos!"));
            focusOn(blank->widget());
            return SaveResult::Incomplete;
        }
    }
    // Checked for new and changed rows alike, whereas blank required fields stop only a new one.
    if (FieldBinding *bad = m_binder.firstInvalid()) {
        m_prompts.message(QStringLiteral("O valor digitado não é válido."));
        focusOn(bad->widget());
        return SaveResult::Invalid;
    }
    if (!isNew && askChange && !m_prompts.confirmChange())
        return SaveResult::Declined;
    if (beforeSave && !beforeSave(isNew))
        return SaveResult::Refused;
    if (!platform::runOrShowError([&] { write(resolve(), isNew); }))
        return SaveResult::Failed;
    // What the fields show is now what the row holds: a later save of them writes it again.
    m_binder.keepAsStored();
    // Read back what was stored, so that the screen shows the row as the database holds it.
    try {
        const Names n = resolve();
        QVariantList params;
        QSqlQuery q = exec(QStringLiteral("SELECT * FROM %1").arg(quoted(n.table)) + whereKey(n, params, m_code),
                           params);
        // Only m_row takes the stored values; the binder is not loaded again here. If the read
        // finds nothing, m_row keeps what it had.
        if (q.next())
            m_row = q.record();
    } catch (const DbError &) {
        // The row is committed; only the copy of it is stale.
    }
    // Reached even when the read back failed, since the row exists by then: the next save must be
    // an UPDATE, and deleting becomes possible.
    setState(State::Edit);
    return SaveResult::Saved;
}

bool RegisterController::remove()
{
    if (m_state != State::Edit)
        return false;
    if (!m_prompts.confirmDelete())
        return false;
    const bool ok = platform::runOrShowError([&] {
        const Names n = resolve();
        Transaction tx;
        // Dependent rows go first and in the same transaction, so an error in either step leaves
        // both them and the row in place.
        if (beforeDelete)
            beforeDelete(m_code);
        QVariantList params;
        exec(QStringLiteral("DELETE FROM %1").arg(quoted(n.table)) + whereKey(n, params, m_code), params);
        tx.commit();
    });
    if (!ok)
        return false;
    // Only after the commit: a failed delete keeps the row open, with its code and fields.
    closeRow();
    return true;
}

} // namespace platform
