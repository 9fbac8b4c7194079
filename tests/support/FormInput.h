#pragma once

// Typing into a form's fields as a user does, for the widget tests of the registers.

#include <QLineEdit>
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
