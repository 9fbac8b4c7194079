#include "platform/FocusHandlers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

namespace {

// Counts a running handler for as long as it runs, whatever way it ends.
struct Running {
    explicit Running(int &depth) : m_depth(depth) { ++m_depth; }
    ~Running() { --m_depth; }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
    int &m_depth;
};

// The control a Tab (next) or Shift+Tab move from `from` reaches as the form stands now: the
// nearest in the focus chain that takes Tab focus, enabled and shown in the same window, through
// its focus proxy, as Qt's own move chooses it.
QWidget *tabTarget(QWidget *from, bool next)
{
    QWidget *window = from->window();
    for (QWidget *w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        QWidget *proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        // A compound control is entered at its proxy, not again from inside it.
        const bool compound = proxy != w && (next ? proxy->isAncestorOf(w) : w->isAncestorOf(proxy));
        if ((proxy->focusPolicy() & Qt::TabFocus) && !compound && !w->isWindow() && w->window() == window
            && w->isVisibleTo(window) && w->isEnabled() && proxy != from)
            return proxy;
    }
    return nullptr;
}

} // namespace

FocusHandlers::FocusHandlers(QWidget *form) : QObject(form), m_form(form), m_formClass(form->metaObject())
{
    form->installEventFilter(this);
}

void FocusHandlers::watch(QWidget *w)
{
    if (!m_entries.contains(w)) {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this, w] { m_entries.remove(w); });
    }
}

void FocusHandlers::onEnter(QWidget *w, std::function<void()> handler)
{
    watch(w);
    m_entries[w].enter = std::move(handler);
}

void FocusHandlers::onExit(QWidget *w, std::function<void()> handler)
{
    onExitCheck(w, [h = std::move(handler)] {
        h();
        return true;
    });
}

void FocusHandlers::onExitCheck(QWidget *w, std::function<bool()> handler)
{
    watch(w);
    m_entries[w].exit = std::move(handler);
}

bool FocusHandlers::eventFilter(QObject *watched, QEvent *event)
{
    // While the form is destroyed its controls lose the focus as they go; the handlers belong to
    // the form's class, whose part is gone by then (its metaObject is a base class's).
    if (!m_form->metaObject()->inherits(m_formClass))
        return false;
    if (watched == m_form) {
        if (event->type() == QEvent::Close) {
            abandon();
        } else if (event->type() == QEvent::Hide) {
            m_current = nullptr;
            m_abandoned = nullptr;
        }
        return false;
    }
    if (watched == m_swallowPress && event->type() == QEvent::MouseButtonPress) {
        if (!m_entries.contains(m_swallowPress))
            m_swallowPress->removeEventFilter(this);
        m_swallowPress = nullptr;
        return true;
    }
    auto *w = static_cast<QWidget *>(watched);
    if (!m_entries.contains(w))
        return false; // a button watched only for its press
    if (event->type() == QEvent::FocusIn && m_depth == 0) {
        focusIn(w);
    } else if (event->type() == QEvent::FocusOut && m_depth == 0) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Deactivation and popups come back to the same control: not a move.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && w == m_current) {
            const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            if (!tab && m_waysOut.contains(QApplication::focusWidget())) {
                abandon();
                return false;
            }
            // Qt has already chosen where a Tab move goes; the leave handler may change what can
            // take the focus (enable the next field), so the move is aimed again afterwards.
            QWidget *aimed = tab ? QApplication::focusWidget() : nullptr;
            const bool byTab = tab && aimed && tabTarget(w, reason == Qt::TabFocusReason) == aimed;
            // A press on a button moved the focus; the press reaches the button after this.
            auto *pressed = reason == Qt::MouseFocusReason
                                ? qobject_cast<QAbstractButton *>(QApplication::focusWidget())
                                : nullptr;
            const bool held = QGuiApplication::mouseButtons() & Qt::LeftButton;
            // The control first takes in what was typed (a spin box without keyboard tracking sets
            // its value on its own focus-out), so that its leave handler reads what the user sees.
            static_cast<QObject *>(w)->event(event);
            const bool ok = leave(w);
            if (pressed)
                finishPress(pressed, ok, held && !(QGuiApplication::mouseButtons() & Qt::LeftButton));
            if (!ok)
                return true;
            if (byTab && QApplication::focusWidget() == aimed)
                reaim(w, reason);
            follow();
            return true;
        }
    }
    return false;
}

// The press that moved the focus to `button` (its leave handler has run) reaches the button next.
// A refused value keeps the focus: the press does nothing. A box the handler opened took the
// release with it: the click is made here, once the press is over.
void FocusHandlers::finishPress(QAbstractButton *button, bool accepted, bool releaseTaken)
{
    if (accepted && !releaseTaken)
        return; // the button gets its press and its release as usual
    m_swallowPress = button;
    if (!m_entries.contains(button))
        button->installEventFilter(this);
    QMetaObject::invokeMethod(
        this,
        [this, b = QPointer<QAbstractButton>(button), accepted] {
            if (m_swallowPress == b && b && !m_entries.contains(b))
                b->removeEventFilter(this);
            m_swallowPress = nullptr;
            if (accepted && b && b->isEnabled() && b->isVisible())
                b->click();
        },
        Qt::QueuedConnection);
}

void FocusHandlers::focusIn(QWidget *w)
{
    if (w == m_current)
        return;
    if (w == m_abandoned) {
        // Back where the user was before pressing the way out: as if the focus had not moved.
        m_current = w;
        m_abandoned = nullptr;
        return;
    }
    if (!checkAbandoned())
        return;
    if (m_current && !leave(m_current))
        return;
    enter(w);
    follow();
}

void FocusHandlers::reaim(QWidget *from, Qt::FocusReason reason)
{
    QWidget *target = tabTarget(from, reason == Qt::TabFocusReason);
    if (!target || target == QApplication::focusWidget())
        return;
    Running r(m_depth); // follow() enters it once this returns
    target->setFocus(reason);
}

bool FocusHandlers::leave(QWidget *w)
{
    m_current = nullptr;
    const auto it = m_entries.constFind(w);
    if (it == m_entries.constEnd() || !it->exit)
        return true;
    const auto handler = it->exit;
    Running r(m_depth);
    const bool ok = handler();
    if (!ok) {
        m_current = w;
        w->setFocus(Qt::OtherFocusReason);
    }
    return ok;
}

void FocusHandlers::enter(QWidget *w)
{
    m_current = w;
    const auto it = m_entries.constFind(w);
    if (it == m_entries.constEnd() || !it->enter)
        return;
    const auto handler = it->enter;
    Running r(m_depth);
    handler();
}

// After a handler: if it (or a box it opened) left the focus elsewhere, that control is entered.
void FocusHandlers::follow()
{
    for (int guard = 0; guard < 8 && m_depth == 0; ++guard) {
        QWidget *f = m_form->focusWidget();
        if (!f || f == m_current || !m_entries.contains(f) || !m_form->isVisible())
            return;
        if (m_current && !leave(m_current))
            return;
        enter(f);
    }
}

void FocusHandlers::abandon()
{
    if (m_current)
        m_abandoned = m_current;
    m_current = nullptr;
}

bool FocusHandlers::checkAbandoned()
{
    if (!m_abandoned)
        return true;
    QWidget *w = m_abandoned;
    m_abandoned = nullptr;
    return leave(w);
}

void FocusHandlers::run(const std::function<void()> &action)
{
    if (m_depth == 0 && !checkAbandoned())
        return;
    {
        Running r(m_depth);
        action();
    }
    if (m_depth == 0)
        follow();
}

std::function<void()> FocusHandlers::guarded(std::function<void()> action)
{
    return [this, a = std::move(action)] { run(a); };
}

void FocusHandlers::onWayOut(QAbstractButton *button, std::function<void()> action)
{
    m_waysOut.append(button);
    // A button that takes no focus is not reached by a focus move: its press abandons.
    connect(button, &QAbstractButton::pressed, this, [this] {
        if (m_depth == 0)
            abandon();
    });
    connect(button, &QAbstractButton::clicked, this, [this, a = std::move(action)] {
        if (m_depth == 0)
            abandon();
        m_abandoned = nullptr;
        run(a);
    });
}

void FocusHandlers::moveFocus(QWidget *w, bool reenter)
{
    if (reenter && w == m_current && m_form->focusWidget() == w) {
        // Already there: no focus event will come, so the control is left and entered here.
        m_current = nullptr;
        if (m_depth > 0)
            return; // the handler's end follows the focus and enters it
        enter(w);
        follow();
        return;
    }
    if (m_depth > 0) {
        // Inside a handler: move now, and the handler's end follows the focus.
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool delivered = m_form->isActiveWindow();
    w->setFocus(Qt::OtherFocusReason);
    if (!delivered)
        focusIn(w);
}

} // namespace platform
