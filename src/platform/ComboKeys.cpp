/*
 * Changes how combo boxes answer the keyboard and mouse through event filters, without subclassing
 * the combos. One filter times the typed characters to decide whether a space belongs to a name;
 * the other turns clicks and movement keys into a choice of entry. A filter that returns true ends
 * the event there, and false lets the combo handle it as usual. Each filter is a child of its
 * combo and is deleted with it.
 */
#include "platform/ComboKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace platform {

namespace {

// Shift is let through for capitals and the keypad flag for keypad keys; Ctrl, Alt or Meta makes
// the key a shortcut, which the filters leave alone.
bool plainKey(const QKeyEvent *key)
{
    return (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
}

class WholeNames final : public QObject {
public:
    explicit WholeNames(QComboBox *list) : QObject(list), m_list(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!plainKey(key)) {
            m_typing.invalidate();
            return false;
        }
        const bool typing = m_typing.isValid() && m_typing.elapsed() <= QApplication::keyboardInputInterval();
        if (key->key() == Qt::Key_Space && typing) {
            // The combo opens its list on a space; as a key of no name carrying the same text, it
            // goes to the list's search with the letters typed before it.
            QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(" "));
            // This send passes through the same filter again. Key_unknown is not Key_Space, so it
            // does not loop; its printable text restarts the timer, and the next word can follow.
            QCoreApplication::sendEvent(m_list, &letter);
            return true;
        }
        // Enter, arrows and the like have no printable text and end the name, so a space after
        // them opens the list.
        if (key->key() != Qt::Key_Space && !key->text().isEmpty() && key->text().at(0).isPrint())
            m_typing.start();
        else
            m_typing.invalidate();
        return false;
    }

private:
    QComboBox *m_list;
    QElapsedTimer m_typing; // since the last typed character of a name
};

class PickEntries final : public QObject {
public:
    explicit PickEntries(QComboBox *combo) : QObject(combo), m_combo(combo)
    {
        combo->installEventFilter(this);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched == m_combo->lineEdit()
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_combo->isEnabled()) {
            m_combo->setFocus(Qt::MouseFocusReason);
            m_combo->showPopup();
            return true;
        }
        // Both the combo and its text field are watched; taking the key at the focus widget alone
        // keeps one press from moving two entries.
        if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!plainKey(key) || m_combo->count() == 0)
            return false;
        // From the entry typed, when it is one, else from the one last chosen.
        const int typed = m_combo->findText(m_combo->currentText(), Qt::MatchFixedString);
        // The search ignores case: "março" typed in a list of twelve months gives 2, and Down goes
        // to 3. With nothing typed or chosen, from is -1 and both Up and Down land on 0. The ends
        // do not wrap.
        const int from = typed >= 0 ? typed : m_combo->currentIndex();
        int to = -1;
        switch (key->key()) {
        case Qt::Key_Up:
            to = qMax(0, from - 1);
            break;
        case Qt::Key_Down:
            to = from < 0 ? 0 : qMin(m_combo->count() - 1, from + 1);
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = m_combo->count() - 1;
            break;
        default:
            return false;
        }
        m_combo->setCurrentIndex(to);
        // When the index is already the current one, setCurrentIndex leaves the text alone, so a
        // half-typed word is replaced here.
        m_combo->setEditText(m_combo->itemText(to));
        if (m_combo->lineEdit())
            m_combo->lineEdit()->selectAll();
        return true;
    }

private:
    QComboBox *m_combo;
};

} // namespace

void typeWholeNames(QComboBox *list) { new WholeNames(list); }

// The combo must be editable before this call, or there is no text field to watch.
void pickEntries(QComboBox *combo) { new PickEntries(combo); }

} // namespace platform
