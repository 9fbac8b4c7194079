/*
 * Builds and adjusts the controls that register forms share: named edits and buttons, captions,
 * the code search and the showing of a form. Most functions act once on the widgets they are given
 * and keep no state, so later changes of font, palette or screen are not followed. The measuring
 * functions work together: fitNumberBoxes() compares the widest text of a box with the room
 * textRoom() finds in it. The search and showing helpers run the form's handlers through
 * FocusHandlers.
 */
#include "platform/RegisterWidgets.h"

#include "platform/FocusHandlers.h"
#include "platform/RegisterController.h"

#include <QAction>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>
#include <cmath>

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

void setShowOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette p = edit->palette();
    // The window colour is copied at this moment, so a palette change afterwards needs another
    // call.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    edit->setPalette(p);
}

void setTakesInput(QWidget *field, bool on)
{
    field->setEnabled(on);
    // Captions are searched in the whole window because a label need not share the field's parent.
    // Each call walks through all labels of the window.
    for (QLabel *l : field->window()->findChildren<QLabel *>()) {
        if (l->buddy() == field)
            l->setEnabled(on);
    }
}

namespace {

// QLineEdit keeps this many pixels free at each side of its text.
constexpr int kLineEditTextMargin = 2;

// Rebuilds from outside the style option that QLineEdit fills in for itself, since its
// initStyleOption() is protected. The style needs frame width and state to work out the contents
// rectangle.
QStyleOptionFrame frameOption(const QLineEdit *edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    return opt;
}

} // namespace

QString widestNumber(const QLineEdit *edit)
{
    const QString money = QStringLiteral("99.999.999,99");
    const int limit = edit->maxLength();
    // The money text has 13 characters. A box limited to 5 gives "99999"; a limit of 13 or more
    // gives the money text.
    return limit > 0 && limit < money.size() ? QString(limit, QLatin1Char('9')) : money;
}

int textRoom(const QLineEdit *edit)
{
    const QStyleOptionFrame opt = frameOption(edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    const QMargins text = edit->textMargins();
    // The fixed margin counts once for each side: a contents rectangle of 100 pixels without text
    // margins leaves 96.
    return contents.width() - text.left() - text.right() - 2 * kLineEditTextMargin;
}

void fitNumberBoxes(QWidget *window)
{
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (!(edit->alignment() & Qt::AlignRight))
            continue;
        // What the frame takes does not depend on the width, so the width is found at once; the
        // layout may make the box wider, never narrower.
        const double letters = QFontMetricsF(edit->font()).horizontalAdvance(widestNumber(edit));
        // Rounded up, plus one pixel to spare. With 85.3 pixels of digits 87 are needed; a box 80
        // wide with room for 70 spends 10 on its frame and margins, so it gets a width of 97.
        const int needed = static_cast<int>(std::ceil(letters)) + 1;
        const int width = edit->width() - textRoom(edit) + needed;
        edit->setMinimumWidth(std::max(edit->minimumWidth(), width));
        // A box with a smaller maximum or a fixed width has that limit raised too, or it would
        // contradict the new minimum. A larger maximum stays as it is.
        if (edit->maximumWidth() < width)
            edit->setMaximumWidth(width);
    }
}

void centreOnDesktop(QWidget *window)
{
    QScreen *screen = nullptr;
    if (QWidget *parent = window->parentWidget())
        screen = parent->window()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desk = screen->availableGeometry();
    // The larger of both sizes in each direction, so the result is never below the window's own
    // size.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    QPoint topLeft(desk.x() + (desk.width() - size.width()) / 2, desk.y() + (desk.height() - size.height()) / 2);
    // Centring a window 1200 wide on a desktop 1000 wide gives 100 pixels left of its edge; this
    // brings it back to the edge, so the title bar and the first fields stay reachable.
    topLeft.setX(std::max(topLeft.x(), desk.x()));
    topLeft.setY(std::max(topLeft.y(), desk.y()));
    window->move(topLeft);
}

QLabel *buddyLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

CodeSearch addCodeSearch(QLineEdit *code, const QString &itemText)
{
    QWidget *form = code->parentWidget();
    auto *item = new QAction(itemText, form);
    item->setObjectName(QStringLiteral("Localizar1"));
    item->setShortcut(QKeySequence(Qt::Key_F3));
    // The shortcut answers only while this field has the focus, so several code fields in one
    // window can each have their own F3.
    item->setShortcutContext(Qt::WidgetShortcut);
    code->addAction(item);
    // The field's own actions replace the usual edit menu of copy and paste.
    code->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The button belongs to the form but is not placed: the caller puts it into the layout.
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
    // The item is the context object here too, so both connections end when it is destroyed.
    QObject::connect(search.button, &QToolButton::clicked, search.item, guarded);
}

void showWithCallerTag(FocusHandlers &focus, const QString &quemChamou, QWidget *code, QWidget *first,
                       const std::function<void()> &enterCode, const std::function<void()> &leaveCode)
{
    if (RegisterController::keepsOpen(quemChamou)) {
        focus.moveFocus(code, true);
        return;
    }
    // The focus never passes through the code field on this path, so both handlers are called by
    // hand. Entering comes before leaving, and `first` gets the focus last, because bound fields
    // may be locked until a row is open.
    focus.run([&] {
        enterCode();
        leaveCode();
        focus.moveFocus(first);
    });
}

} // namespace platform
