#pragma once

#include <QCoreApplication>
#include <QCursor>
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

} // namespace platform
