/*
 * Drives the message, confirmation and input boxes of QtDialogs as a user would and checks what
 * the caller gets back. The dialog calls return only once their box is closed, so a handler is
 * handed to whenOpen() first; it receives the open widget, checks it and closes it. The result of
 * the call is compared after that. The application title is set once before the tests, and the
 * plain box depends on it.
 */
#include "TestSupport.h"

#include "platform/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using platform::QtDialogs;
Q_DECLARE_METATYPE(platform::DefaultAnswer)

namespace {

// Sorted, because the order of buttons() is not the order of reading and may differ with the
// platform's button layout.
QStringList buttonTexts(QMessageBox *box)
{
    QStringList out;
    for (QAbstractButton *b : box->buttons())
        out << b->text();
    out.sort();
    return out;
}

} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::setApplicationTitle(QStringLiteral("Controle do Negócio Quorvanta")); }
    void confirmationIsYesOrNo_data();
    void confirmationIsYesOrNo();
    void plainBoxCarriesTheApplicationTitle();
    void inputBoxCancelGivesTheInitialText();
};

void TestQtDialogs::confirmationIsYesOrNo_data()
{
    // The two special values cannot be mistaken for a button: QMessageBox::Yes and QMessageBox::No
    // are both positive.
    QTest::addColumn<int>("press"); // QMessageBox::StandardButton, -1 for Esc, 0 for Enter
    QTest::addColumn<platform::DefaultAnswer>("defaultAnswer");
    QTest::addColumn<bool>("result");
    using platform::DefaultAnswer;
    QTest::newRow("Sim") << int(QMessageBox::Yes) << DefaultAnswer::Yes << true;
    QTest::newRow("Não") << int(QMessageBox::No) << DefaultAnswer::Yes << false;
    // Esc answers no even where Yes is the default, so leaving the box can never confirm.
    QTest::newRow("Esc") << -1 << DefaultAnswer::Yes << false;
    QTest::newRow("Enter, default Sim") << 0 << DefaultAnswer::Yes << true;
    QTest::newRow("Enter, default Não") << 0 << DefaultAnswer::No << false;
    QTest::newRow("Sim, default Não") << int(QMessageBox::Yes) << DefaultAnswer::No << true;
}

void TestQtDialogs::confirmationIsYesOrNo()
{
    QFETCH(int, press);
    QFETCH(platform::DefaultAnswer, defaultAnswer);
    QFETCH(bool, result);
    QtDialogs dialogs;
    // The check macros return from the lambda and not from the test, so the lambda must return
    // void. It has to close the box on its way out, or confirm() would go on waiting.
    whenOpen([press, defaultAnswer](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Quorvanta"));
        QCOMPARE(box->text(), QStringLiteral("Confirma a exclusão do registro?"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(buttonTexts(box), QStringList({QStringLiteral("Não"), QStringLiteral("Sim")}));
        // The default button is the one that has the focus, so Enter presses it.
        QAbstractButton *byDefault = box->button(defaultAnswer == platform::DefaultAnswer::No ? QMessageBox::No
                                                                                              : QMessageBox::Yes);
        QCOMPARE(box->defaultButton(), byDefault);
        // Focus arrives through the event loop after the box is shown, hence the retrying compare.
        // The Enter case below sends its key to the focused widget and would miss the button
        // without this wait.
        QTRY_COMPARE(QApplication::focusWidget(), byDefault);
        if (press < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else if (press == 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            box->button(QMessageBox::StandardButton(press))->click();
    });
    QCOMPARE(dialogs.confirm(QStringLiteral("Quorvanta"), QStringLiteral("Confirma a exclusão do registro?"),
                             defaultAnswer),
             result);
}

void TestQtDialogs::plainBoxCarriesTheApplicationTitle()
{
    QtDialogs dialogs;
    // Copied out of the handler, because the box is closed by the time showMessage() returns.
    QString title;
    QStringList buttons;
    whenOpen([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        title = box->windowTitle();
        buttons = buttonTexts(box);
        box->buttons().first()->click();
    });
    dialogs.showMessage(QStringLiteral("Não Encontrou!"));
    QCOMPARE(title, QStringLiteral("Controle do Negócio Quorvanta"));
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
}

void TestQtDialogs::inputBoxCancelGivesTheInitialText()
{
    QtDialogs dialogs;
    whenOpen([](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("QuorvaCash"));
        // The text is changed before the cancel, so a box that returned its current text would
        // give 99,00 and fail; the caller must get the initial 10,00.
        box->setTextValue(QStringLiteral("99,00"));
        box->reject();
    });
    QCOMPARE(dialogs.inputBox(QStringLiteral("QuorvaCash"), QStringLiteral("Valor"), QStringLiteral("10,00")),
             QStringLiteral("10,00"));
    whenOpen([](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        QVERIFY(box);
        box->setTextValue(QStringLiteral("25,00"));
        box->accept();
    });
    QCOMPARE(dialogs.inputBox(QStringLiteral("QuorvaCash"), QStringLiteral("Valor"), QStringLiteral("10,00")),
             QStringLiteral("25,00"));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
