// The focus handlers' ways out and button presses, on a small form of their own.

#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Neither day 32 nor month 13 exists. The check below compares the whole text with this one value,
// so any other text, even an empty one, passes.
const QString Impossivel = QStringLiteral("32/13/2027");

// A name, a date refused while it holds an impossible date, a quantity, a month count without
// keyboard tracking; "Ok" checks, "Cancelar" and "Fechar" (which takes no focus) are ways out.
class Ficha : public QWidget {
public:
    Ficha()
    {
        auto *l = new QVBoxLayout(this);
        // The controls are created without a parent; adding them to the form's own layout makes
        // the form their owner, so they are deleted with it.
        for (QWidget *w : std::initializer_list<QWidget *>{EdNome, EdData, EdQtd, SpMeses, BuOk, BuCancelar, BuFechar})
            l->addWidget(w);
        // Without tracking, typed digits become the value only when the spin box interprets its
        // text, as it does on losing the focus. The exit handler below must run after that, or it
        // would read the old number.
        SpMeses->setKeyboardTracking(false);
        SpMeses->setRange(0, 99);
        BuFechar->setFocusPolicy(Qt::NoFocus);
        platform::KeyboardConvention::install(this);
        // Returning false refuses the leave. The counter goes up on refused runs too, so the tests
        // can tell a check skipped from a check passed.
        focus.onExitCheck(EdData, [this] {
            ++checks;
            return EdData->text() != Impossivel;
        });
        focus.onExit(SpMeses, [this] { mesesLidos = SpMeses->value(); });
        // With the flag set, the release reaches "Ok" while the field's leave is still being
        // handled, so the later click cannot count on a release of its own.
        focus.onExit(EdQtd, [this] {
            if (boxTakesRelease)
                QTest::mouseRelease(BuOk, Qt::LeftButton); // as a box's own event loop does
        });
        connect(BuOk, &QPushButton::clicked, this, focus.guarded([this] { ++oks; }));
        focus.onWayOut(BuCancelar, [this] {
            ++cancels;
            focus.moveFocus(EdNome, true);
        });
        // Counted apart from a plain close() of the window, which hides the form without touching
        // this counter.
        focus.onWayOut(BuFechar, [this] {
            ++closes;
            hide();
        });
    }

    QLineEdit *EdNome = new QLineEdit;
    QLineEdit *EdData = new QLineEdit;
    QLineEdit *EdQtd = new QLineEdit;
    QSpinBox *SpMeses = new QSpinBox;
    QPushButton *BuOk = new QPushButton(QStringLiteral("&Ok"));
    QPushButton *BuCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    QPushButton *BuFechar = new QPushButton(QStringLiteral("&Fechar"));
    // A member, so it is destroyed before the QWidget base deletes the controls it watches.
    platform::FocusHandlers focus{this};
    int checks = 0;
    int oks = 0;
    int cancels = 0;
    int closes = 0;
    // Outside the 0 to 99 range of the box, so -1 means the exit handler has not run.
    int mesesLidos = -1;
    bool boxTakesRelease = false;
};

// Waits for activation because focusWidget() and the focus events the tests rely on need an active
// window.
void abrir(Ficha &f)
{
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

} // namespace

// Every test function builds a Ficha of its own, so the counters start from zero in each data row.
class TestFocusHandlers : public QObject {
    Q_OBJECT
private slots:
    void aWayOutAbandonsARefusedField_data();
    void aWayOutAbandonsARefusedField();
    void aPressLeftOffTheWayOutStillChecks();
    void theClickFollowsTheLeaveHandler_data();
    void theClickFollowsTheLeaveHandler();
};

void TestFocusHandlers::aWayOutAbandonsARefusedField_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("checks");
    // True when the date must keep the focus: the check ran and refused the move.
    QTest::addColumn<bool>("kept");
    QTest::newRow("click Cancelar") << "cancel" << 0 << false;
    QTest::newRow("Alt+C") << "alt+c" << 0 << false;
    QTest::newRow("click Fechar, which takes no focus") << "close" << 0 << false;
    QTest::newRow("close the window") << "window" << 0 << false;
    // "Ok" is an ordinary button, so pressing it leaves the field: one check, a refusal, and no
    // click handled.
    QTest::newRow("click Ok") << "ok" << 1 << true;
    QTest::newRow("Tab") << "tab" << 1 << true;
    QTest::newRow("Esc, a move back") << "esc" << 1 << true;
}

void TestFocusHandlers::aWayOutAbandonsARefusedField()
{
    QFETCH(QString, how);
    QFETCH(int, checks);
    QFETCH(bool, kept);
    Ficha f;
    abrir(f);
    f.EdData->setFocus(Qt::TabFocusReason);
    f.EdData->setText(Impossivel);
    if (how == QLatin1String("cancel"))
        QTest::mouseClick(f.BuCancelar, Qt::LeftButton);
    else if (how == QLatin1String("alt+c"))
        QTest::keyClick(f.EdData, Qt::Key_C, Qt::AltModifier);
    else if (how == QLatin1String("close"))
        QTest::mouseClick(f.BuFechar, Qt::LeftButton);
    else if (how == QLatin1String("window"))
        f.close();
    else if (how == QLatin1String("ok"))
        QTest::mouseClick(f.BuOk, Qt::LeftButton);
    else
        QTest::keyClick(f.EdData, how == QLatin1String("tab") ? Qt::Key_Tab : Qt::Key_Escape);
    // A button's shortcut plays an animated click, so clicked() arrives a little later and has to
    // be waited for.
    if (how == QLatin1String("alt+c"))
        QTRY_COMPARE(f.cancels, 1);
    QCOMPARE(f.checks, checks);
    QCOMPARE(f.oks, 0);
    if (kept) {
        QCOMPARE(QApplication::focusWidget(), f.EdData);
        // The refusal takes the focus back in the middle of a click; the button must not stay
        // drawn as pressed.
        QVERIFY(!f.BuOk->isDown());
        return;
    }
    if (how == QLatin1String("cancel") || how == QLatin1String("alt+c")) {
        QCOMPARE(f.cancels, 1);
        QCOMPARE(QApplication::focusWidget(), f.EdNome);
    } else {
        QVERIFY(!f.isVisible());
        QCOMPARE(f.closes, how == QLatin1String("close") ? 1 : 0);
    }
    if (how == QLatin1String("close"))
        return; // hidden by its own click: offscreen, the window shown again gets no focus
    // Shown again, the field is a field like any other: leaving it checks.
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.EdData->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.EdData, Qt::Key_Tab);
    // Rows that get here expected 0 checks, so this asks for exactly 1. The impossible date is
    // still in the field, as no way out clears it.
    QCOMPARE(f.checks, checks + 1);
}

// A press on "Cancelar" released off the button is no way out taken: the check is still owed,
// and the next move or action runs it.
void TestFocusHandlers::aPressLeftOffTheWayOutStillChecks()
{
    Ficha f;
    abrir(f);
    f.EdData->setFocus(Qt::TabFocusReason);
    f.EdData->setText(Impossivel);
    QTest::mousePress(f.BuCancelar, Qt::LeftButton);
    // The point lies outside the button, so the release ends the press without a click.
    QTest::mouseRelease(f.BuCancelar, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(f.cancels, 0);
    QCOMPARE(f.checks, 0);
    // Going on to another field is the next move: the owed check runs, refuses, and brings the
    // focus back to the date.
    QTest::mouseClick(f.EdQtd, Qt::LeftButton);
    QCOMPARE(f.checks, 1);
    QCOMPARE(QApplication::focusWidget(), f.EdData);
    // Back to the field itself, from the pressed button: nothing to check, nothing entered again.
    QTest::mousePress(f.BuCancelar, Qt::LeftButton);
    QTest::mouseRelease(f.BuCancelar, Qt::LeftButton, {}, QPoint(-20, -20));
    QTest::mouseClick(f.EdData, Qt::LeftButton);
    QCOMPARE(f.checks, 1);
    QTest::mousePress(f.BuCancelar, Qt::LeftButton);
    QTest::mouseRelease(f.BuCancelar, Qt::LeftButton, {}, QPoint(-20, -20));
    // Sent to whatever has the focus, so it reaches "Cancelar" only if the abandoned press left
    // the focus there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "Cancelar" has the focus: a way out
    QCOMPARE(f.cancels, 1);
    QCOMPARE(f.checks, 1);
}

void TestFocusHandlers::theClickFollowsTheLeaveHandler_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("boxTakesRelease");
    QTest::addColumn<int>("oks");
    QTest::newRow("from a field") << "EdQtd" << false << 1;
    QTest::newRow("from a field whose leave opens a box") << "EdQtd" << true << 1;
    QTest::newRow("from a months box typed into") << "SpMeses" << false << 1;
    QTest::newRow("from a refused date") << "EdData" << false << 0;
}

void TestFocusHandlers::theClickFollowsTheLeaveHandler()
{
    QFETCH(QString, from);
    QFETCH(bool, boxTakesRelease);
    QFETCH(int, oks);
    Ficha f;
    f.boxTakesRelease = boxTakesRelease;
    abrir(f);
    // The casts give the conditional one common type; QLineEdit and QSpinBox pointers have none by
    // themselves.
    QWidget *campo = from == QLatin1String("EdQtd")     ? static_cast<QWidget *>(f.EdQtd)
                     : from == QLatin1String("SpMeses") ? static_cast<QWidget *>(f.SpMeses)
                                                        : f.EdData;
    // The Tab reason makes the spin box select its text, so typing 13 replaces the 0 instead of
    // adding to it.
    campo->setFocus(Qt::TabFocusReason);
    if (campo == f.SpMeses)
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13"));
    else if (campo == f.EdData)
        f.EdData->setText(Impossivel);
    // Only the press is sent here; the exit handler of EdQtd supplies the release.
    if (boxTakesRelease)
        QTest::mousePress(f.BuOk, Qt::LeftButton); // the release goes to the box
    else
        QTest::mouseClick(f.BuOk, Qt::LeftButton);
    QTRY_COMPARE(f.oks, oks);
    // Leaves time for a late second click. In the refused row the comparison above passes at once
    // with 0, so this wait is what would catch a stray one.
    QTest::qWait(20);
    QCOMPARE(f.oks, oks); // once
    QVERIFY(!f.BuOk->isDown());
    if (campo == f.SpMeses)
        QCOMPARE(f.mesesLidos, 13);
    if (oks == 0)
        QCOMPARE(QApplication::focusWidget(), f.EdData);
}

QTEST_MAIN(TestFocusHandlers)
#include "tst_focushandlers.moc"
