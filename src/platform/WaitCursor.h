#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace platform {

// The wait cursor while a long step runs, restored however the step ends; nothing without a GUI
// application.
class WaitCursor {
public:
    WaitCursor() : m_active(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_active;
};

// While the program waits in a nested loop that leaves out input events, a window's close
// button (not an input event) is held back too.
class CloseBlocker final : public QObject {
public:
    CloseBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~CloseBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::Close && event->spontaneous();
    }
};

} // namespace platform
