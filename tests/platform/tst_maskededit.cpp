/*
 * Checks the translation of an edit mask into a Qt input mask, and the date field DateMaskEdit. A
 * _data slot fills a table, and Qt Test runs the slot of the same name once per row. The widget
 * tests fill the field by key presses or by setDate() and then read it back: maskedText() holds
 * spaces in the unfilled places, isBlank() tells whether nothing was entered, and date() is null
 * unless the digits form a real day.
 */
#include "platform/MaskedEdit.h"

#include <QApplication>
#include <QtTest>

using platform::DateMaskEdit;

class TestMaskedEdit : public QObject {
    Q_OBJECT
private slots:
    void translatesMasksByMeaning_data();
    void translatesMasksByMeaning();
    void blankMeansNoDate();
    void typing_data();
    void typing();
    void setDate();
    void requiredDigits();
};

void TestMaskedEdit::translatesMasksByMeaning_data()
{
    // clang-format off
    QTest::addColumn<QString>("editMask");
    QTest::addColumn<QString>("inputMask");
    // The two notations use 9 and 0 the opposite way round: 9 is an optional digit in the edit
    // mask but a required one in Qt's, so 99/99 becomes 00/00. The leading ! and the middle field
    // are dropped, and the last field becomes Qt's blank character.
    QTest::newRow("date, digits optional") << "!99/99/9999;1;_" << "00/00/0000;_";
    QTest::newRow("date, digits required") << "!00/00/0000;1;_" << "99/99/9999;_";
    QTest::newRow("distributor id") << "!99-9999999;0;_" << "00-0000000;_";
    QTest::newRow("escaped dash, optional sign digit") << "00\\-000000#;1;_" << "99-999999#;_";
    QTest::newRow("postal code") << "00000\\-999;1;_" << "99999-000;_";
    QTest::newRow("letters and case") << ">LL<ll" << ">AA<aa; ";
    QTest::newRow("case as typed") << "<>AaCc" << "!NnXx; ";
    // X and H have a meaning in a Qt mask, so as literals they need a backslash; without it they
    // would become places for input. A mask with no blank field gets a space as its blank.
    QTest::newRow("literal Qt mask letters") << "9X9H" << "0\\X0\\H; ";
    QTest::newRow("blank literal") << "99_99" << "00 00; ";
    // clang-format on
}

void TestMaskedEdit::translatesMasksByMeaning()
{
    QFETCH(QString, editMask);
    QFETCH(QString, inputMask);
    QCOMPARE(platform::inputMaskFromEditMask(editMask), inputMask);
}

void TestMaskedEdit::blankMeansNoDate()
{
    DateMaskEdit edit;
    edit.setObjectName(QStringLiteral("MkData"));
    QCOMPARE(edit.maskedText(), QStringLiteral("  /  /    "));
    QCOMPARE(edit.displayText(), QStringLiteral("__/__/____"));
    QVERIFY(edit.isBlank());
    QVERIFY(edit.date().isNull());
}

void TestMaskedEdit::typing_data()
{
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("maskedText");
    QTest::addColumn<QDate>("date");
    QTest::newRow("whole date") << "15082012" << "15/08/2012" << QDate(2012, 8, 15);
    QTest::newRow("leap day") << "29022012" << "29/02/2012" << QDate(2012, 2, 29);
    QTest::newRow("31 February") << "31022026" << "31/02/2026" << QDate();
    // Zeros count as input, so this row is not blank although it has no date; callers have to ask
    // isBlank() and date() separately.
    QTest::newRow("zeros") << "00000000" << "00/00/0000" << QDate();
    QTest::newRow("letters are not taken") << "1a5b08c2012" << "15/08/2012" << QDate(2012, 8, 15);
    QTest::newRow("day only") << "12" << "12/  /    " << QDate();
    // clang-format on
}

void TestMaskedEdit::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, maskedText);
    QFETCH(QDate, date);
    DateMaskEdit edit;
    edit.setObjectName(QStringLiteral("MkData"));
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.maskedText(), maskedText);
    QCOMPARE(edit.date(), date);
    QVERIFY(!edit.isBlank());
    // Deleting every digit gives the blank mask back.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QVERIFY(edit.isBlank());
}

void TestMaskedEdit::setDate()
{
    DateMaskEdit edit;
    edit.setDate(QDate(2026, 3, 5));
    QCOMPARE(edit.maskedText(), QStringLiteral("05/03/2026"));
    QCOMPARE(edit.date(), QDate(2026, 3, 5));
    edit.setDate(QDate());
    QVERIFY(edit.isBlank());
    QVERIFY(edit.date().isNull());
}

void TestMaskedEdit::requiredDigits()
{
    DateMaskEdit optional;
    DateMaskEdit required(nullptr, true);
    for (DateMaskEdit *edit : {&optional, &required}) {
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, QStringLiteral("1508"));
    }
    QVERIFY(optional.hasAcceptableInput());
    QVERIFY(!required.hasAcceptableInput());
    // The cursor still stands after the month, so these digits fill the year and complete the
    // required mask.
    QTest::keyClicks(&required, QStringLiteral("2012"));
    QVERIFY(required.hasAcceptableInput());
    QCOMPARE(required.date(), QDate(2012, 8, 15));
}

QTEST_MAIN(TestMaskedEdit)
#include "tst_maskededit.moc"
