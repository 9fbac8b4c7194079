/*
 * Sits as an event filter on one line edit and decides, for each way text can arrive, whether the
 * edit handles the event itself or this code inserts the text in its place. Typed keys are
 * filtered by filterKey(); pasted, dropped and input-method text goes through filterText(), whose
 * null result means refused. In eventFilter(), returning true ends the event there, and false lets
 * the edit carry on with it.
 */
#include "platform/KeyFilter.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace platform {

namespace {

// Characters that a key press hands to a key filter. Other control characters (Tab, Delete and
// the Ctrl+letter shortcuts) belong to the edit's own handling.
bool isFilteredKey(QChar c)
{
    const char16_t u = c.unicode();
    // Backspace, Enter and Esc are offered to the filter as keys, though isPrintable() refuses the
    // same codes inside pasted text.
    return u == 8 || u == 13 || u == 27 || (u >= 0x20 && u != 0x7f);
}

bool isPrintable(QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7f; }

} // namespace

KeyFilter::KeyFilter(QLineEdit *edit, CharFilter filter) : QObject(edit), m_edit(edit), m_filter(filter)
{
    edit->installEventFilter(this);
}

KeyFilter *KeyFilter::install(QLineEdit *edit, CharFilter filter) { return new KeyFilter(edit, filter); }

QString KeyFilter::filterText(const QString &text) const
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isPrintable(c)) {
            // The filter is not called for this character, so the beep has to come from here.
            dialogs().beep();
            return {};
        }
        m_filter(c);
        if (c.isNull())
            return {};
        out += c;
    }
    return out;
}

bool KeyFilter::filterKey(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    // Tested before the key's text: Ctrl+V carries a control character that isFilteredKey() turns
    // down, so the edit would paste unfiltered.
    if (key->matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !isFilteredKey(text.at(0)) || m_edit->isReadOnly())
        return false;
    QString out;
    for (QChar c : text) {
        m_filter(c);
        if (c.isNull())
            return true;
        out += c;
    }
    // Unchanged text is left to the edit, which also gives Backspace and Enter their usual effect.
    // With "." changed to ",", the "," is inserted here and true keeps the edit from adding the
    // ".".
    if (out == text)
        return false;
    m_edit->insert(out);
    return true;
}

void KeyFilter::paste(QClipboard::Mode mode)
{
    if (m_edit->isReadOnly())
        return;
    QString text = QGuiApplication::clipboard()->text(mode);
    // "12,50" followed by CR LF becomes "12,50"; a line break further inside still makes
    // filterText() refuse the whole text.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    const QString out = filterText(text);
    if (out.isNull())
        return;
    if (!out.isEmpty() || m_edit->hasSelectedText())
        m_edit->insert(out);
}

void KeyFilter::showContextMenu(const QPoint &globalPos)
{
    QMenu *menu = m_edit->createStandardContextMenu();
    // The edit's own Paste entry is the one connected to its paste(); it pastes through us.
    for (QAction *action : menu->actions()) {
        // disconnect() returns true only if that connection existed, which identifies the entry
        // whatever its label or language.
        const bool wasPaste = QObject::disconnect(action, &QAction::triggered, m_edit.data(), &QLineEdit::paste)
                              || QObject::disconnect(action, SIGNAL(triggered()), m_edit.data(), SLOT(paste()));
        if (wasPaste)
            connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
    }
    // The caller owns the standard menu and popup() returns at once, so the menu deletes itself on
    // closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A line edit being destroyed is a plain QWidget by the time it loses the focus.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || edit != m_edit)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(event);
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()
            || m_edit->isReadOnly())
            return false;
        // insert() replaces selected text, so the selection is dropped first.
        m_edit->deselect();
        paste(QClipboard::Selection);
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasText() || drop->source() == m_edit || m_edit->isReadOnly())
            return false;
        const QString text = drop->mimeData()->text();
        const QString out = filterText(text);
        // Text the filter leaves unchanged is dropped by the edit itself.
        if (out == text)
            return false;
        if (!out.isNull()) {
            m_edit->setCursorPosition(m_edit->cursorPositionAt(drop->position().toPoint()));
            m_edit->insert(out);
            drop->acceptProposedAction();
        } else {
            drop->ignore();
        }
        return true;
    }
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(event);
        if (im->commitString().isEmpty())
            return false;
        const QString out = filterText(im->commitString());
        if (out.isNull())
            return true;
        // The event is changed in place and still reaches the edit, which needs its replacement
        // range and any preedit text.
        if (out != im->commitString())
            im->setCommitString(out, im->replacementStart(), im->replacementLength());
        return false;
    }
    default:
        return false;
    }
}

} // namespace platform
