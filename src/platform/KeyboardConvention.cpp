#include "platform/KeyboardConvention.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace platform {

namespace {

const char *const kExemptProperty = "quorvantaKeyboardExempt";

// QWidget::focusNextPrevChild is what Tab and Shift+Tab run; it is protected, and reached here
// through a member pointer taken in a derived class. It runs on the window, so that a control
// that keeps Tab for itself (a memo) is left too.
struct FocusAccess : QWidget {
    using QWidget::focusNextPrevChild;
};

void moveFocus(QWidget *from, bool next)
{
    bool (QWidget::*move)(bool) = &FocusAccess::focusNextPrevChild;
    (from->window()->*move)(next);
}

bool keepsEnter(QWidget *w)
{
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return false;
}

bool isPushButton(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w);
}

} // namespace

KeyboardConvention::KeyboardConvention(QWidget *form) : QObject(form), m_form(form)
{
    // On the application, so that the keys are seen before the focused control and the
    // dialog act on them.
    qApp->installEventFilter(this);
}

KeyboardConvention *KeyboardConvention::install(QWidget *form) { return new KeyboardConvention(form); }

void KeyboardConvention::exempt(QWidget *control, Keys keys)
{
    control->setProperty(kExemptProperty, static_cast<int>(keys));
}

bool KeyboardConvention::isExempt(QWidget *control, Key key) const
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (Keys::fromInt(w->property(kExemptProperty).toInt()) & key)
            return true;
        if (w == m_form)
            break;
    }
    return false;
}

bool KeyboardConvention::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_active || !m_form)
        return false;
    // Only the event as it reaches the focused control: not its copies passed on to parents or
    // forwarded inside compound widgets.
    QWidget *focus = QApplication::focusWidget();
    if (watched != focus || !focus || (focus != m_form && !m_form->isAncestorOf(focus)))
        return false;

    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;

    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isExempt(focus, Enter) || keepsEnter(focus))
            return false;
        if (isPushButton(focus)) {
            static_cast<QAbstractButton *>(focus)->click();
            return true;
        }
        moveFocus(focus, true);
        return true;
    case Qt::Key_Escape:
        if (isExempt(focus, Escape))
            return false;
        moveFocus(focus, false);
        return true;
    default:
        return false;
    }
}

} // namespace platform
