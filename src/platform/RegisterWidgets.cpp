#include "platform/RegisterWidgets.h"

#include "platform/FocusHandlers.h"
#include "platform/RegisterController.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace platform {

QLineEdit *namedEdit(QWidget *parent, const char *objectName, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QPushButton *namedButton(QWidget *parent, const char *objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

CodeSearch addCodeSearch(QLineEdit *code, const QString &itemText)
{
    QWidget *form = code->parentWidget();
    auto *item = new QAction(itemText, form);
    item->setObjectName(QStringLiteral("Localizar1"));
    item->setShortcut(QKeySequence(Qt::Key_F3));
    item->setShortcutContext(Qt::WidgetShortcut);
    code->addAction(item);
    code->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *button = new QToolButton(form);
    button->setObjectName(QStringLiteral("BuLocalizar"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Localizar"));
    button->setFocusPolicy(Qt::NoFocus);
    return {item, button};
}

void onCodeSearch(FocusHandlers &focus, const CodeSearch &search, const std::function<void()> &handler)
{
    const std::function<void()> guarded = focus.guarded(handler);
    QObject::connect(search.item, &QAction::triggered, search.item, guarded);
    QObject::connect(search.button, &QToolButton::clicked, search.item, guarded);
}

void showWithCallerTag(FocusHandlers &focus, const QString &quemChamou, QWidget *code, QWidget *first,
                       const std::function<void()> &enterCode, const std::function<void()> &leaveCode)
{
    if (RegisterController::keepsOpen(quemChamou)) {
        focus.moveFocus(code, true);
        return;
    }
    focus.run([&] {
        enterCode();
        leaveCode();
        focus.moveFocus(first);
    });
}

} // namespace platform
