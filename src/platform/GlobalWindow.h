#pragma once

#include <QApplication>
#include <QDialog>
#include <QShowEvent>

#include <utility>

namespace platform {

// The window of a global (FrCliente, FrCompra...): created on first use, reused while it lives.
template <class T, class... Args> T *createInGlobal(T *&global, Args &&...args)
{
    if (!global)
        global = new T(std::forward<Args>(args)...);
    return global;
}

// The window at the top of the active window's parents (the main window while the program runs),
// for the windows that live for the whole run whoever opens them first.
inline QWidget *outermostWindow()
{
    QWidget *w = QApplication::activeWindow();
    while (w && w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

// A window reached through its global pointer. The global is cleared when the window goes, so
// the next use creates it again; instance() opens it over the active window, or with the
// constructor's arguments given (the parent last). Self is the window's own class (deriving from this one only), Global its
// pointer, Base the Qt class or the shared form it is.
template <class Self, Self *&Global, class Base = QDialog> class GlobalWindow : public Base {
public:
    using Base::Base;

    ~GlobalWindow() override
    {
        // Compared by address: Self's part is gone by now, and the global may hold a newer window.
        if (static_cast<void *>(Global) == static_cast<void *>(this))
            Global = nullptr;
    }

    static Self *instance() { return createInGlobal(Global, QApplication::activeWindow()); }

    template <class... Args> static Self *instance(Args &&...args)
    {
        return createInGlobal(Global, std::forward<Args>(args)...);
    }
};

// Runs the form's show step each time the program shows the window, not when the system shows
// it again (restored from the task bar): that would drop what was typed.
template <class Base = QDialog> class ShowStep : public Base {
public:
    using Base::Base;

protected:
    virtual void FormShow() {}

    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        if (!event->spontaneous())
            FormShow();
    }
};

} // namespace platform
