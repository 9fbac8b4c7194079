#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QWidget;

namespace platform {

// Runs a form's enter and leave handlers (EdCodCliEnter, EdCodCliExit...) from focus events.
//
// - A handler runs only when the focus really moves between controls of the form: a window that
//   loses and regains activation (a message box, another program, a popup menu) runs nothing.
// - While a handler runs, focus changes it causes (moving the focus, opening a box) run no other
//   handler; once it returns, the enter handler of wherever the focus ended up runs.
// - A Tab or Enter move (and Shift+Tab, Esc) goes where it would go once the leave handler has
//   run, so a control that the handler enables (the quantity, once a product is chosen) is not
//   skipped.
// - A leave check that returns false keeps the focus in its control without running its enter
//   handler again.
// - A leave handler that runs because the mouse pressed a button is followed by the button's
//   click, also when a box it opened took the mouse's release; a refusal swallows the press.
// - The control's own focus-out comes before its leave handler (a spin box has taken its value).
// - Hiding the form forgets the current control, so the next showing runs the enter handler of
//   the control that gets the focus, as a first showing does.
// - A way out (the form's cancel and close buttons, closing the window) abandons the control
//   being left instead of checking it: a wrong entry never keeps the user in. A press on a way
//   out that does not end in its click leaves the check pending: it runs when the focus goes to
//   another control or another action runs. A keyboard move (Tab, Enter, Esc as Up) still checks.
class FocusHandlers : public QObject {
    Q_OBJECT
public:
    explicit FocusHandlers(QWidget *form);

    void onEnter(QWidget *w, std::function<void()> handler);
    void onExit(QWidget *w, std::function<void()> handler);
    // A leave handler that may refuse: false puts the focus back in `w`.
    void onExitCheck(QWidget *w, std::function<bool()> handler);

    // Runs `action` (a button's handler, a shortcut) under the same guard, then follows the focus.
    void run(const std::function<void()> &action);
    // `action` wrapped in run(), to connect to a button or an action:
    //   connect(BuOk, &QPushButton::clicked, this, focus->guarded([this] { BuOkClick(); }));
    std::function<void()> guarded(std::function<void()> action);
    // `button` is a way out of the form, and `action` its handler (drop the entry, close).
    void onWayOut(QAbstractButton *button, std::function<void()> action);
    // Moves the focus to `w`, running the handlers a user's move would run, even when the form is
    // not the active window (during its show handler, in tests). With `reenter`, a control that
    // already has the focus runs its enter handler again ("the focus returns to the code field").
    void moveFocus(QWidget *w, bool reenter = false);

    bool running() const { return m_depth > 0; }
    QWidget *current() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        std::function<void()> enter;
        std::function<bool()> exit;
    };
    void watch(QWidget *w);
    void focusIn(QWidget *w);
    bool leave(QWidget *w);                            // false: the leave handler kept the focus
    void reaim(QWidget *from, Qt::FocusReason reason); // the Tab move from `from`, as the form now stands
    void enter(QWidget *w);
    void follow();
    void finishPress(QAbstractButton *button, bool accepted, bool releaseTaken);
    void abandon();
    bool checkAbandoned(); // false: the abandoned control refused and has the focus back

    QWidget *m_form;
    const QMetaObject *m_formClass; // the form's class as the handlers were given
    QHash<QWidget *, Entry> m_entries;
    QPointer<QWidget> m_current;   // the control whose enter ran and whose leave has not
    QPointer<QWidget> m_abandoned; // left for a way out whose action has not run yet
    QList<QPointer<QAbstractButton>> m_waysOut;
    QPointer<QAbstractButton> m_swallowPress; // the press that a leave handler has answered
    int m_depth = 0;
};

} // namespace platform
