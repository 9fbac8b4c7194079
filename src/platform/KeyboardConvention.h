#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

// The data-entry forms' keyboard: Enter moves to the next control as Tab does, Esc to the
// previous one as Shift+Tab does, and both keys are swallowed (a dialog neither closes on Esc
// nor presses its default button on Enter). A form installs it once; a control, or a container
// for everything in it, can keep either key for itself with exempt(). Enter on a focused push
// button clicks it, and multi-line text editors keep Enter for new lines.
class KeyboardConvention final : public QObject {
    Q_OBJECT
public:
    enum Key { Enter = 0x1, Escape = 0x2, BothKeys = Enter | Escape };
    Q_DECLARE_FLAGS(Keys, Key)

    // Installs the convention on `form`, which owns it.
    static KeyboardConvention *install(QWidget *form);
    // `control` (and what it contains) handles these keys itself.
    static void exempt(QWidget *control, Keys keys = BothKeys);

    // A form that wants its keys back for a while switches the convention off.
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardConvention(QWidget *form);
    bool isExempt(QWidget *control, Key key) const;

    QPointer<QWidget> m_form;
    bool m_active = true;
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::KeyboardConvention::Keys)
