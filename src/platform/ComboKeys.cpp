#include "platform/ComboKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace platform {

namespace {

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
            QCoreApplication::sendEvent(m_list, &letter);
            return true;
        }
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

} // namespace

void typeWholeNames(QComboBox *list) { new WholeNames(list); }

} // namespace platform
