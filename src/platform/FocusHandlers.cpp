#include "platform/FocusHandlers.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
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
        if (event->type() == QEvent::Hide)
            m_current = nullptr;
        return false;
    }
    auto *w = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn && m_depth == 0) {
        focusIn(w);
    } else if (event->type() == QEvent::FocusOut && m_depth == 0) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Deactivation and popups come back to the same control: not a move.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && w == m_current) {
            const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            // Qt has already chosen where a Tab move goes; the leave handler may change what can
            // take the focus (enable the next field), so the move is aimed again afterwards.
            QWidget *aimed = tab ? QApplication::focusWidget() : nullptr;
            const bool byTab = tab && aimed && tabTarget(w, reason == Qt::TabFocusReason) == aimed;
            if (!leave(w))
                return false;
            if (byTab && QApplication::focusWidget() == aimed)
                reaim(w, reason);
            follow();
        }
    }
    return false;
}

void FocusHandlers::focusIn(QWidget *w)
{
    if (w == m_current)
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

void FocusHandlers::run(const std::function<void()> &action)
{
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
