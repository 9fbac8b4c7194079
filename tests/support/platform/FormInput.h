#pragma once

// Typing into a form's fields as a user does, for the widget tests of the registers.

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QtTest>

// Puts the focus in `edit` (running its enter handler), selects its text and types `text` over it.
inline void digitar(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Leaves the field with Tab (running its leave handler).
inline void sair(QLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Tab); }

// The object names the Tab key visits from `first` until the focus comes back to a control it
// visited (at most `limit` steps), as a user walks a form; a control without a name of ours (a
// combo's edit, a page control's tabs) counts as its nearest named parent.
inline QStringList cadeiaTab(QWidget *first, int limit = 60)
{
    QStringList names;
    QList<QWidget *> visited;
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < limit; ++i) {
        QWidget *w = QApplication::focusWidget();
        if (!w || visited.contains(w))
            break;
        visited << w;
        QWidget *named = w;
        while (named && (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_"))))
            named = named->parentWidget();
        names << (named ? named->objectName() : QStringLiteral("?"));
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return names;
}
