/*
 * Runs the date helpers against fixed dates and texts. Qt Test fills a table from a slot ending in
 * _data, then calls the slot of the same name once per row, which fetches the columns by name and
 * compares one result. The month tables pin the clamping and year-crossing rules, while the text
 * table pins both the verdict and the message shown for a refused date. One fixture, made before
 * the first test and released after the last, stays alive throughout.
 */
#include "DataModuleFixture.h"
#include "TestSupport.h"
#include "data/RotData.h"
#include "platform/ScriptedDialogs.h"

#include <QtTest>

class TestRotData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_fixture = std::make_unique<DataModuleFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void somaMeses_data();
    void somaMeses();
    void subtraiMeses_data();
    void subtraiMeses();
    void dataSemHoraDropsTheTime();
    void validaData_data();
    void validaData();
    void dateParts();

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
};

// The day is kept when the target month has it, otherwise the month's last day is taken: 31 Jan
// 2012 plus 1 gives 29 Feb, never a date in March.
void TestRotData::somaMeses_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("31 Jan leap year") << QDate(2012, 1, 31) << 1 << QDate(2012, 2, 29);
    QTest::newRow("31 Jan common year") << QDate(2011, 1, 31) << 1 << QDate(2011, 2, 28);
    QTest::newRow("30 Jan leap year") << QDate(2012, 1, 30) << 1 << QDate(2012, 2, 29);
    QTest::newRow("30 Jan common year") << QDate(2013, 1, 30) << 1 << QDate(2013, 2, 28);
    QTest::newRow("29 Jan common year") << QDate(2013, 1, 29) << 1 << QDate(2013, 2, 28);
    QTest::newRow("28 Jan keeps its day") << QDate(2013, 1, 28) << 1 << QDate(2013, 2, 28);
    QTest::newRow("31 Aug to 30 Sep") << QDate(2012, 8, 31) << 1 << QDate(2012, 9, 30);
    QTest::newRow("31 Mar to 30 Apr") << QDate(2012, 3, 31) << 1 << QDate(2012, 4, 30);
    QTest::newRow("31 May to 30 Jun") << QDate(2012, 5, 31) << 1 << QDate(2012, 6, 30);
    QTest::newRow("31 Oct to 30 Nov") << QDate(2012, 10, 31) << 1 << QDate(2012, 11, 30);
    // Being the last day of a month is not carried over: 30 Apr gives 30 May, not 31 May.
    QTest::newRow("30 Apr to 30 May") << QDate(2012, 4, 30) << 1 << QDate(2012, 5, 30);
    QTest::newRow("29 Feb to 29 Mar") << QDate(2012, 2, 29) << 1 << QDate(2012, 3, 29);
    QTest::newRow("31 Dec plus two") << QDate(2012, 12, 31) << 2 << QDate(2013, 2, 28);
    QTest::newRow("15 Dec over the year") << QDate(2012, 12, 15) << 1 << QDate(2013, 1, 15);
    // November plus 1 is month 12 exactly, which must stay in 2012; a plain remainder by 12 would
    // yield month 0.
    QTest::newRow("to December") << QDate(2012, 11, 15) << 1 << QDate(2012, 12, 15);
    QTest::newRow("twelve months") << QDate(2012, 2, 29) << 12 << QDate(2013, 2, 28);
    // The day comes from the starting date, not from intermediate results. Stepping month by month
    // would clamp to 28 Feb 2013 and then stay on 28, missing 29 Feb 2016.
    QTest::newRow("forty-eight months") << QDate(2012, 2, 29) << 48 << QDate(2016, 2, 29);
    // Century years are leap only when divisible by 400, so 1900 clamps to 28 and 2000 to 29.
    QTest::newRow("1900 is no leap year") << QDate(1899, 12, 31) << 2 << QDate(1900, 2, 28);
    QTest::newRow("2000 is a leap year") << QDate(1999, 12, 31) << 2 << QDate(2000, 2, 29);
    QTest::newRow("twenty-five months") << QDate(2012, 1, 31) << 25 << QDate(2014, 2, 28);
    QTest::newRow("zero months") << QDate(2012, 8, 15) << 0 << QDate(2012, 8, 15);
    QTest::newRow("zero months on 31") << QDate(2012, 3, 31) << 0 << QDate(2012, 3, 31);
}

void TestRotData::somaMeses()
{
    QFETCH(QDate, date);
    QFETCH(int, months);
    QFETCH(QDate, expected);
    QCOMPARE(SomaMeses(date, months), expected);
}

// Months are passed as a positive count, with the same clamping as in addition. The two are not
// inverses: 31 Mar 2012 minus 1 is 29 Feb, and 29 Feb plus 1 is 29 Mar.
void TestRotData::subtraiMeses_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("31 Mar leap year") << QDate(2012, 3, 31) << 1 << QDate(2012, 2, 29);
    QTest::newRow("31 Mar common year") << QDate(2013, 3, 31) << 1 << QDate(2013, 2, 28);
    QTest::newRow("31 May to 30 Apr") << QDate(2012, 5, 31) << 1 << QDate(2012, 4, 30);
    QTest::newRow("31 Oct to 30 Sep") << QDate(2012, 10, 31) << 1 << QDate(2012, 9, 30);
    // Thirteen months are one year and one month: January 2011 first, then back over the year's
    // start to December 2010.
    QTest::newRow("15 Jan minus 13") << QDate(2012, 1, 15) << 13 << QDate(2010, 12, 15);
    QTest::newRow("15 Mar minus 3") << QDate(2012, 3, 15) << 3 << QDate(2011, 12, 15);
    QTest::newRow("15 Mar minus 12") << QDate(2012, 3, 15) << 12 << QDate(2011, 3, 15);
    QTest::newRow("15 Mar minus 2") << QDate(2012, 3, 15) << 2 << QDate(2012, 1, 15);
    QTest::newRow("Jan minus 1") << QDate(2012, 1, 15) << 1 << QDate(2011, 12, 15);
    QTest::newRow("Jan minus 12") << QDate(2012, 1, 15) << 12 << QDate(2011, 1, 15);
    // Eleven back from month 12 lands on month 1 of the same year; twelve back, in the next row,
    // reaches 0 and must become December of the year before.
    QTest::newRow("Dec minus 11") << QDate(2012, 12, 15) << 11 << QDate(2012, 1, 15);
    QTest::newRow("Dec minus 12") << QDate(2012, 12, 15) << 12 << QDate(2011, 12, 15);
    QTest::newRow("Dec minus 24") << QDate(2012, 12, 31) << 24 << QDate(2010, 12, 31);
    QTest::newRow("29 Feb minus 12") << QDate(2012, 2, 29) << 12 << QDate(2011, 2, 28);
    QTest::newRow("29 Feb minus 48") << QDate(2012, 2, 29) << 48 << QDate(2008, 2, 29);
    QTest::newRow("31 Mar 2000 minus 1") << QDate(2000, 3, 31) << 1 << QDate(2000, 2, 29);
    QTest::newRow("31 Mar 1900 minus 1") << QDate(1900, 3, 31) << 1 << QDate(1900, 2, 28);
    QTest::newRow("31 Jul minus 25") << QDate(2014, 7, 31) << 25 << QDate(2012, 6, 30);
    QTest::newRow("zero months") << QDate(2012, 8, 15) << 0 << QDate(2012, 8, 15);
}

void TestRotData::subtraiMeses()
{
    QFETCH(QDate, date);
    QFETCH(int, months);
    QFETCH(QDate, expected);
    QCOMPARE(SubtraiMeses(date, months), expected);
}

void TestRotData::dataSemHoraDropsTheTime()
{
    QCOMPARE(DataSemHora(QDateTime(QDate(2012, 8, 15), QTime(18, 30))), QDateTime(QDate(2012, 8, 15), QTime(0, 0)));
    // The last millisecond of the day must be cut off, not rounded up to 16 August.
    QCOMPARE(DataSemHora(QDateTime(QDate(2012, 8, 15), QTime(23, 59, 59, 999))).date(), QDate(2012, 8, 15));
    QCOMPARE(DataSemHora(QDateTime(QDate(1899, 12, 28), QTime(12, 0))), QDateTime(QDate(1899, 12, 28), QTime(0, 0)));
}

// Accepted texts are day, month and four-digit year separated by slashes, naming a day that
// exists; a blank may stand in for a leading zero.
void TestRotData::validaData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("leap day") << "29/02/2012" << true;
    QTest::newRow("ordinary") << "15/08/2012" << true;
    QTest::newRow("one-digit day and month") << "1/2/2012" << true;
    QTest::newRow("masked blanks") << " 1/ 2/2012" << true;
    QTest::newRow("31 February") << "31/02/2012" << false;
    QTest::newRow("29 February common year") << "29/02/2013" << false;
    QTest::newRow("31 April") << "31/04/2026" << false;
    QTest::newRow("zeros") << "00/00/0000" << false;
    // Read month first this would be 13 January, so the refusal pins the day-first order.
    QTest::newRow("month 13") << "01/13/2012" << false;
    QTest::newRow("empty") << "" << false;
    // An untouched input mask is refused just like an empty text; neither counts as "no date
    // given".
    QTest::newRow("blank mask") << "  /  /    " << false;
    QTest::newRow("half typed") << "12/  /    " << false;
    QTest::newRow("two-digit year") << "01/02/12" << false;
    QTest::newRow("ISO") << "2012-02-01" << false;
    QTest::newRow("letters") << "ab/cd/efgh" << false;
    QTest::newRow("sign") << "-1/02/2012" << false;
    // The first character is a digit to Unicode, so a check with QChar::isDigit alone would let it
    // through.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١/02/2012") << false;
}

void TestRotData::validaData()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // Must exist before ValidaData runs, so that the message lands in its list; being local, it
    // starts empty for each row.
    platform::ScriptedDialogs dialogs;
    QCOMPARE(ValidaData(text), valid);
    if (valid) {
        QVERIFY(dialogs.calls().isEmpty());
    } else {
        // One refusal shows exactly one message, whichever part of the text was wrong.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls().first().kind, QStringLiteral("message"));
        QCOMPARE(dialogs.calls().first().text, QStringLiteral("A data não é válida!"));
    }
}

void TestRotData::dateParts()
{
    // Year, month and day all differ, so a mix-up of month and day would show.
    const QDate d(2012, 8, 5);
    QCOMPARE(AnoData(d), 2012);
    QCOMPARE(MesData(d), 8);
    QCOMPARE(DiaData(d), 5);
}

// Supplies main(). The class with Q_OBJECT lives in a .cpp, so its moc output is included after
// the definition.
QTEST_MAIN(TestRotData)
#include "tst_rotdata.moc"
