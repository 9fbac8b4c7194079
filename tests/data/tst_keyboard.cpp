/*
 * Sends key, clipboard, menu, drop and input-method events to a small form and checks where the
 * focus goes, which text is kept and how many beeps were counted. init() builds a new form and
 * beep counter for each test and installs KeyboardConvention, which moves the focus on Enter and
 * Esc. Tests of typed text add a KeyFilter with SoNumeros or SoValores to one edit. Both may want
 * the Enter key, so some tests switch the convention off to see what the widget or the filter does
 * alone. Nothing works before the window is active, as focus depends on it.
 */
#include "data/Mensagem.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

using platform::KeyboardConvention;
using platform::KeyFilter;

namespace {

// A data-entry form as the program builds them: edits in tab order, a memo, a button.
class TestForm : public QDialog {
public:
    TestForm()
    {
        setObjectName(QStringLiteral("FrTeste"));
        auto *layout = new QVBoxLayout(this);
        // The order of this list decides where Enter and Esc lead, so a name added in between
        // changes the targets that the tests expect: after EdValor comes EdBusca, then BuOK.
        for (const char *name : {"EdCodigo", "EdNome", "CbTipo", "EdQtde", "MeObs", "EdValor", "EdBusca", "BuOK"}) {
            QWidget *w = nullptr;
            const QString n = QString::fromLatin1(name);
            // Has to come before the test for the Ed prefix, which would make this one a line edit
            // as well.
            if (n == QLatin1String("EdQtde"))
                w = new QSpinBox;
            else if (n.startsWith(QLatin1String("Ed")))
                w = new QLineEdit;
            else if (n == QLatin1String("CbTipo")) {
                auto *cb = new QComboBox;
                // Editable, so that the combo box holds a line edit of its own and the keys are
                // tried on that case too.
                cb->setEditable(true);
                cb->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});
                w = cb;
            } else if (n == QLatin1String("MeObs"))
                w = new QPlainTextEdit;
            else
                w = new QPushButton(QStringLiteral("Ok"));
            w->setObjectName(n);
            layout->addWidget(w);
        }
    }
    // Gives null when the name or the type does not match, so the type asked for must fit the
    // widget built above.
    template <class T = QWidget> T *get(const char *name) const { return findChild<T *>(QString::fromLatin1(name)); }
};

// With nothing focused it returns an empty string, which equals no control's name, so a lost focus
// fails the comparison.
QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    // The line edit inside a combo or spin box stands for its owner.
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Sends the key to whichever widget has the focus, as a real keyboard does, so a test must set the
// focus first.
void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void enterAndEscMove_data();
    void enterAndEscMove();
    void keysAreSwallowed();
    void enterClicksAFocusedButton();
    void memoKeepsEnter();
    void exemptControlKeepsEsc();
    void switchedOffConventionLeavesKeys();
    void otherWindowsAreUntouched();

    void typedKeys_data();
    void typedKeys();
    void enterIsRefusedBySoValoresUnlessTheFormMovesOn();
    void paste_data();
    void paste();
    void contextMenuPasteIsFiltered();
    void dropIsFiltered();
    void inputMethodIsFiltered();

private:
    std::unique_ptr<TestForm> m_form;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    // Set anew by init() for each form and not deleted by this class.
    KeyboardConvention *m_convention = nullptr;
    void focus(const char *name);
};

void TestKeyboard::init()
{
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    m_form = std::make_unique<TestForm>();
    m_convention = KeyboardConvention::install(m_form.get());
    // Only Esc is exempt; Enter still moves on from this box, as exemptControlKeepsEsc() shows.
    KeyboardConvention::exempt(m_form->get("EdBusca"), KeyboardConvention::Escape);
    m_form->show();
    QApplication::setActiveWindow(m_form.get());
    // Until the window is active QApplication::focusWidget() is null, and both focus() and press()
    // depend on it.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// Takes things down in the reverse order of init(), so the form never outlives the dialogs object
// it may beep through.
void TestKeyboard::cleanup()
{
    m_form.reset();
    m_dialogs.reset();
}

// Checks at once that the focus arrived, so that a control that refuses it is not mistaken for a
// key that did nothing.
void TestKeyboard::focus(const char *name)
{
    m_form->get(name)->setFocus();
    QCOMPARE(focusName(), QString::fromLatin1(name));
}

void TestKeyboard::enterAndEscMove_data()
{
    // clang-format off
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Enter") << "EdCodigo" << int(Qt::Key_Return) << "EdNome";
    // Qt has separate codes for the main and the keypad Enter, so each needs its own row.
    QTest::newRow("keypad Enter") << "EdCodigo" << int(Qt::Key_Enter) << "EdNome";
    QTest::newRow("Enter from an editable combo") << "CbTipo" << int(Qt::Key_Return) << "EdQtde";
    QTest::newRow("Enter from a spin box") << "EdQtde" << int(Qt::Key_Return) << "MeObs";
    QTest::newRow("Esc") << "EdNome" << int(Qt::Key_Escape) << "EdCodigo";
    QTest::newRow("Esc from a combo") << "CbTipo" << int(Qt::Key_Escape) << "EdNome";
    // The memo keeps Enter for its text but gives Esc up to the convention.
    QTest::newRow("Esc from the memo") << "MeObs" << int(Qt::Key_Escape) << "EdQtde";
    QTest::newRow("Esc on the button") << "BuOK" << int(Qt::Key_Escape) << "EdBusca";
    // clang-format on
}

void TestKeyboard::enterAndEscMove()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    // The temporary byte array lives until the call ends, so the pointer into it stays valid
    // throughout.
    focus(from.toLatin1().constData());
    press(key);
    QCOMPARE(focusName(), to);
    QVERIFY(m_form->isVisible()); // neither accepted nor rejected
}

void TestKeyboard::keysAreSwallowed()
{
    auto *edit = m_form->get<QLineEdit>("EdCodigo");
    // The spies tell how far a key got: the first fires if the edit saw Enter, the second if the
    // dialog passed it to its button.
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    QSignalSpy clicked(m_form->get<QPushButton>("BuOK"), &QPushButton::clicked);
    focus("EdCodigo");
    press(Qt::Key_Return);
    QCOMPARE(returned.count(), 0);
    QCOMPARE(clicked.count(), 0); // not the dialog's default button either
    press(Qt::Key_Escape);
    // Enter had moved on to EdNome, so being back here shows that Esc moved the focus and did not
    // close the form.
    QCOMPARE(focusName(), QStringLiteral("EdCodigo"));
    // Rejected is also a new dialog's result, so the visibility check that follows is what rules
    // out a close.
    QCOMPARE(m_form->result(), int(QDialog::Rejected));
    QVERIFY(m_form->isVisible());
    // Modified keys are not the convention's.
    press(Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("EdCodigo"));
}

void TestKeyboard::enterClicksAFocusedButton()
{
    QSignalSpy clicked(m_form->get<QPushButton>("BuOK"), &QPushButton::clicked);
    focus("BuOK");
    press(Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
}

void TestKeyboard::memoKeepsEnter()
{
    auto *memo = m_form->get<QPlainTextEdit>("MeObs");
    focus("MeObs");
    QTest::keyClicks(memo, QStringLiteral("a"));
    press(Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("b"));
    // Exactly one line break: Enter reached the memo, and reached it once.
    QCOMPARE(memo->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(focusName(), QStringLiteral("MeObs"));
}

// The search dialog's name box closes its dialog with Esc.
void TestKeyboard::exemptControlKeepsEsc()
{
    focus("EdBusca");
    press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("BuOK"));
    focus("EdBusca");
    press(Qt::Key_Escape);
    // Esc passed the convention by and went up to the dialog, which rejects and hides itself.
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Rejected));
}

// With the convention off, Enter reaches the edit, which reports it once, and the focus stays
// where it was.
void TestKeyboard::switchedOffConventionLeavesKeys()
{
    m_convention->setActive(false);
    auto *edit = m_form->get<QLineEdit>("EdCodigo");
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    focus("EdCodigo");
    press(Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(focusName(), QStringLiteral("EdCodigo"));
}

// The form with the convention stays open behind a second dialog. Enter in that dialog must reach
// its own edit, and the second edit is there as a place the focus could wrongly move to.
void TestKeyboard::otherWindowsAreUntouched()
{
    QDialog other;
    auto *a = new QLineEdit(&other);
    a->setObjectName(QStringLiteral("EdOutro"));
    auto *b = new QLineEdit(&other);
    b->move(0, 40);
    b->setObjectName(QStringLiteral("EdOutro2"));
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    a->setFocus();
    QSignalSpy returned(a, &QLineEdit::returnPressed);
    press(Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(focusName(), QStringLiteral("EdOutro"));
}

void TestKeyboard::typedKeys_data()
{
    // clang-format off
    QTest::addColumn<bool>("valores"); // SoValores, else SoNumeros
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits") << false << "0123456789" << "0123456789" << 0;
    // Refuses the a, the minus, the comma, the point and the space, five beeps, and keeps 1234.
    QTest::newRow("letters and signs refused") << false << "1a-2,3.4 " << "1234" << 5;
    QTest::newRow("point becomes comma") << true << "12.50" << "12,50" << 0;
    QTest::newRow("comma") << true << "7,5" << "7,5" << 0;
    // The minus and the e each cost a beep, which leaves 32; a number's sign or exponent is not
    // accepted.
    QTest::newRow("minus and letters refused") << true << "-3e2" << "32" << 2;
    // The filter lets a second comma through, so accepted text is not always a valid number.
    QTest::newRow("several commas pass") << true << "1,,2" << "1,,2" << 0;
    // clang-format on
}

void TestKeyboard::typedKeys()
{
    QFETCH(bool, valores);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    auto *edit = m_form->get<QLineEdit>("EdValor");
    KeyFilter::install(edit, valores ? &SoValores : &SoNumeros);
    focus("EdValor");
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), text);
    QCOMPARE(m_dialogs->beeps(), beeps);
    // Editing keys still work.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    // Backspace took the last character and Home with Delete the first, so "12,50" becomes "2,5".
    // The two-character row "32" ends up empty.
    QCOMPARE(edit->text(), text.mid(1, text.size() - 2));
    QCOMPARE(m_dialogs->beeps(), beeps);
}

// With the convention off, Enter gets as far as the filter: SoValores refuses it with a beep, so
// the edit reports nothing, while SoNumeros lets it pass. The beep count is a running total and
// stays at 1 from then on.
void TestKeyboard::enterIsRefusedBySoValoresUnlessTheFormMovesOn()
{
    auto *valor = m_form->get<QLineEdit>("EdValor");
    auto *codigo = m_form->get<QLineEdit>("EdCodigo");
    KeyFilter::install(valor, &SoValores);
    KeyFilter::install(codigo, &SoNumeros);
    QSignalSpy valorReturned(valor, &QLineEdit::returnPressed);
    QSignalSpy codigoReturned(codigo, &QLineEdit::returnPressed);
    m_convention->setActive(false);
    focus("EdValor");
    press(Qt::Key_Return);
    QCOMPARE(valorReturned.count(), 0);
    QCOMPARE(m_dialogs->beeps(), 1);
    focus("EdCodigo");
    press(Qt::Key_Return);
    QCOMPARE(codigoReturned.count(), 1);
    QCOMPARE(m_dialogs->beeps(), 1);
    // On a form with the convention, Enter moves on before any filter sees it.
    m_convention->setActive(true);
    focus("EdValor");
    press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("EdBusca"));
    QCOMPARE(m_dialogs->beeps(), 1);
}

void TestKeyboard::paste_data()
{
    // clang-format off
    QTest::addColumn<bool>("valores");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text"); // after pasting into "1|9" (cursor after the 1)
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits") << false << "234" << "12349" << 0;
    QTest::newRow("letters refused whole") << false << "2a3" << "19" << 1;
    QTest::newRow("minus refused") << false << "-2" << "19" << 1;
    // The line break at the end is dropped before the check, so 23 lands between 1 and 9; a break
    // inside the text refuses the whole paste.
    QTest::newRow("spreadsheet cell") << false << "23\r\n" << "1239" << 0;
    QTest::newRow("inner line break refused") << false << "2\n3" << "19" << 1;
    QTest::newRow("tab refused") << false << "2\t3" << "19" << 1;
    QTest::newRow("point becomes comma") << true << ".5" << "1,59" << 0;
    // The R, the dollar sign and the space are all unwelcome, yet a refused paste beeps once and
    // not once per character.
    QTest::newRow("money sign refused") << true << "R$ 5" << "19" << 1;
    // The point is turned into a comma whatever it meant: 1,234 goes in after the 1 and gives
    // 11,2349.
    QTest::newRow("thousands point becomes comma") << true << "1.234" << "11,2349" << 0;
    // clang-format on
}

void TestKeyboard::paste()
{
    QFETCH(bool, valores);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    auto *edit = m_form->get<QLineEdit>("EdValor");
    KeyFilter::install(edit, valores ? &SoValores : &SoNumeros);
    edit->setText(QStringLiteral("19"));
    focus("EdValor");
    // Must follow setText(), which leaves the cursor at the end of the text.
    edit->setCursorPosition(1);
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), text);
    QCOMPARE(m_dialogs->beeps(), beeps);
    edit->setText(QStringLiteral("19"));
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit->text(), text);
    // The second round pastes with Shift+Insert, and the count runs on from the first, so a
    // refused text stands at 2 by now.
    QCOMPARE(m_dialogs->beeps(), 2 * beeps);
}

void TestKeyboard::contextMenuPasteIsFiltered()
{
    auto *edit = m_form->get<QLineEdit>("EdValor");
    KeyFilter::install(edit, &SoNumeros);
    focus("EdValor");
    const auto pasteFromMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        // The edit opens its menu without waiting for a choice, so the call returns and the menu
        // can be found among the visible top-level widgets.
        QApplication::sendEvent(edit, &event);
        QMenu *menu = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                menu = m;
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QLatin1String("&Paste")))
                paste = a;
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    };
    QApplication::clipboard()->setText(QStringLiteral("12x"));
    pasteFromMenu();
    QCOMPARE(edit->text(), QString());
    QCOMPARE(m_dialogs->beeps(), 1);
    QApplication::clipboard()->setText(QStringLiteral("12"));
    pasteFromMenu();
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QCOMPARE(m_dialogs->beeps(), 1);
}

void TestKeyboard::dropIsFiltered()
{
    auto *edit = m_form->get<QLineEdit>("EdValor");
    KeyFilter::install(edit, &SoValores);
    // The events hold only a pointer to the data, so the data has to live until both have been
    // delivered.
    const auto drop = [&](const QString &text) {
        QMimeData data;
        data.setText(text);
        // Qt delivers a drop only to the widget the drag entered.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &event);
    };
    drop(QStringLiteral("abc"));
    QCOMPARE(edit->text(), QString());
    QCOMPARE(m_dialogs->beeps(), 1);
    drop(QStringLiteral("2.5"));
    QCOMPARE(edit->text(), QStringLiteral("2,5"));
    QCOMPARE(m_dialogs->beeps(), 1);
}

// Text committed by an input method arrives without key presses, so a filter that watched keys
// alone would let the é through.
void TestKeyboard::inputMethodIsFiltered()
{
    auto *edit = m_form->get<QLineEdit>("EdValor");
    KeyFilter::install(edit, &SoNumeros);
    focus("EdValor");
    const auto commit = [&](const QString &text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    };
    commit(QStringLiteral("é"));
    QCOMPARE(edit->text(), QString());
    QCOMPARE(m_dialogs->beeps(), 1);
    commit(QStringLiteral("7"));
    QCOMPARE(edit->text(), QStringLiteral("7"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
