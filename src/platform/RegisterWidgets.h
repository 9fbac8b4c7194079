#pragma once

// Small builders for the controls every register form has.

#include <QString>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace platform {

class FocusHandlers;

// A line edit with its object name and, when above 0, the column's text length.
QLineEdit *namedEdit(QWidget *parent, const char *objectName, int maxLength = 0);
// A field's caption, with the field as its buddy (the mnemonic focuses it).
QLabel *buddyLabel(QWidget *parent, const QString &text, QWidget *buddy);
// A push button with its object name that never becomes a dialog's default button (Enter belongs
// to the keyboard convention).
QPushButton *namedButton(QWidget *parent, const char *objectName, const QString &caption);

// A field that only shows a value (read-only, or a looked-up name): it looks read-only (the
// window's colour behind the text) and the Tab and Enter keys pass it by.
void setShowOnly(QLineEdit *edit);

// A field that cannot take input yet looks it: `on` false disables the field and its captions
// (the labels whose buddy it is), as the ordinary sale's quantity before a product is chosen.
void setTakesInput(QWidget *field, bool on);
// Number boxes show their whole number: every right-aligned line edit of `window` (the money,
// points and quantity boxes) is made wide enough for the widest text it can hold in its own
// font, within its contents rectangle: money up to 99.999.999,99, or as many digits as the box
// takes where it takes fewer.
void fitNumberBoxes(QWidget *window);
// That widest text, and the room a box has for text (its contents rectangle less its text margins).
QString widestNumber(const QLineEdit *edit);
int textRoom(const QLineEdit *edit);

// Puts a window in the middle of the desktop of the screen that holds its parent (the main
// window), or of the primary screen; a window larger than the desktop keeps its top left on it.
void centreOnDesktop(QWidget *window);

// The search of a code field: the item of its pop-up menu (object name "Localizar1", shortcut
// F3 while the field has the focus) and the button beside it ("BuLocalizar", skipped by Tab).
struct CodeSearch {
    QAction *item;
    QToolButton *button;
};
CodeSearch addCodeSearch(QLineEdit *code, const QString &itemText);
// Runs `handler` for the search's item and button, guarded by the focus handlers.
void onCodeSearch(FocusHandlers &focus, const CodeSearch &search, const std::function<void()> &handler);

// The showing of a register that takes a caller tag: "MENU" puts the focus on the code field,
// running its enter handler; any other tag starts a new row with the next code at once (the code
// field's enter and leave handling) and puts the focus on `first`.
void showWithCallerTag(FocusHandlers &focus, const QString &quemChamou, QWidget *code, QWidget *first,
                       const std::function<void()> &enterCode, const std::function<void()> &leaveCode);

} // namespace platform
