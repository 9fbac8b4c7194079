/*
 * Pins down the arithmetic and text rules of Currency, whose raw integer counts ten-thousandths,
 * so "25,4" is raw 254000. Apart from the sum and product tests, the cases are table driven: a
 * slot ending in _data fills rows, and Qt Test runs the slot of the same name once per row,
 * fetching columns by name. The parse and formatting tables compare against raw integers, which
 * checks reading and writing separately. The arithmetic tables go in through parse and out through
 * toString, so they rely on both.
 */
#include "platform/Currency.h"

#include <QtTest>

using platform::Currency;

class TestCurrency : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void sumOfManyValuesIsExact();
    void centsTruncationAndRounding_data();
    void centsTruncationAndRounding();
    void formatting_data();
    void formatting();
    void product();
    void ratioAndUnits_data();
    void ratioAndUnits();
    void scaledExactly_data();
    void scaledExactly();
};

void TestCurrency::parse_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("raw");
    QTest::newRow("comma") << "25,4" << true << 254000LL;
    // With a comma present, points are group separators and must split the digits in threes;
    // "1.23,00" below is refused for that reason.
    QTest::newRow("grouped") << "1.234,56" << true << 12345600LL;
    QTest::newRow("money sign") << "R$ 10,00" << true << 100000LL;
    QTest::newRow("negative") << "-3,5" << true << -35000LL;
    QTest::newRow("four decimals") << "10,0051" << true << 100051LL;
    // Without a comma, a single point is the decimal sign even when three digits follow: this is
    // 10 units and 50 ten-thousandths, not ten thousand and five units.
    QTest::newRow("point decimal") << "10.005" << true << 100050LL;
    QTest::newRow("integer") << "7" << true << 70000LL;
    // A fifth decimal has no place in the raw value, so the text is refused instead of being
    // rounded.
    QTest::newRow("five decimals") << "1,00001" << false << 0LL;
    QTest::newRow("letters") << "abc" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("two commas") << "1,2,3" << false << 0LL;
    QTest::newRow("bad groups") << "1.23,00" << false << 0LL;
    // clang-format on
}

void TestCurrency::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qlonglong, raw);
    const auto c = Currency::parse(text);
    QCOMPARE(c.has_value(), ok);
    // Refused rows hold no value to read; their raw column is only a filler.
    if (ok)
        QCOMPARE(c->raw(), raw);
}

void TestCurrency::sumOfManyValuesIsExact()
{
    Currency sum;
    // Each step adds raw 1000, giving exactly 100000000, which is 10000 units. A binary
    // floating-point sum would drift, since 0.1 has no exact binary form.
    for (int i = 0; i < 100000; ++i)
        sum += *Currency::parse(QStringLiteral("0,1"));
    QCOMPARE(sum, Currency::fromUnits(10000));
    QCOMPARE(sum.toString(), QStringLiteral("10000,00"));
}

void TestCurrency::centsTruncationAndRounding_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("truncated");
    QTest::addColumn<QString>("rounded");
    // Raw 100050 lies halfway between two cents: truncation drops to 100000, rounding goes up to
    // 100100.
    QTest::newRow("10.005") << "10,005" << "10,00" << "10,01";
    QTest::newRow("10.0049") << "10,0049" << "10,00" << "10,00";
    // Truncation moves towards zero and a half rounds away from zero, so the negative row mirrors
    // the first one.
    QTest::newRow("negative") << "-10,005" << "-10,00" << "-10,01";
    QTest::newRow("exact") << "3,10" << "3,10" << "3,10";
    // clang-format on
}

void TestCurrency::centsTruncationAndRounding()
{
    QFETCH(QString, text);
    QFETCH(QString, truncated);
    QFETCH(QString, rounded);
    const Currency c = *Currency::parse(text);
    QCOMPARE(c.truncatedToCents().toString(), truncated);
    QCOMPARE(c.roundedToCents().toString(), rounded);
}

void TestCurrency::formatting_data()
{
    // clang-format off
    QTest::addColumn<qlonglong>("raw");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("money");
    QTest::newRow("zero") << 0LL << "0,00" << "R$ 0,00";
    QTest::newRow("thousands") << 12345600LL << "1234,56" << "R$ 1.234,56";
    QTest::newRow("millions") << 12345678900LL << "1234567,89" << "R$ 1.234.567,89";
    // The whole part is zero here, so the minus cannot come from it and has to be written
    // separately. In the money form it follows the currency sign.
    QTest::newRow("negative") << -5000LL << "-0,50" << "R$ -0,50";
    // clang-format on
}

void TestCurrency::formatting()
{
    QFETCH(qlonglong, raw);
    QFETCH(QString, plain);
    QFETCH(QString, money);
    const Currency c = Currency::fromRaw(raw);
    QCOMPARE(c.toString(), plain);
    QCOMPARE(c.toMoneyString(), money);
}

void TestCurrency::product()
{
    const Currency qty = Currency::fromUnits(3);
    const Currency price = *Currency::parse(QStringLiteral("33,3333"));
    QCOMPARE(qty.multipliedBy(price).toString(4), QStringLiteral("99,9999"));
    // The exact product is 0,00005, half of the smallest raw step, and it rounds up to raw 1.
    QCOMPARE(Currency::parse(QStringLiteral("0,5"))->multipliedBy(*Currency::parse(QStringLiteral("0,0001"))).raw(),
             1LL);
    QCOMPARE((price * 3).toString(4), QStringLiteral("99,9999"));
}

void TestCurrency::ratioAndUnits_data()
{
    // clang-format off
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("divisor");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("units"); // price x ratio, rounded to whole units
    // 57,90 x 1,0500 = 60,795, which rounds to 61 units.
    QTest::newRow("five percent") << "42,00" << "40,00" << "1,0500" << "57,90" << "61,0000";
    // 33 / 32 = 1,03125, so the quotient itself is rounded to 1,0313 before it is multiplied.
    QTest::newRow("half up at the fifth decimal") << "33,00" << "32,00" << "1,0313" << "32,00" << "33,0000";
    QTest::newRow("half a unit goes up") << "31,50" << "30,00" << "1,0500" << "10,00" << "11,0000";
    QTest::newRow("a third") << "1,00" << "3,00" << "0,3333" << "3,00" << "1,0000";
    QTest::newRow("two thirds") << "2,00" << "3,00" << "0,6667" << "0,75" << "1,0000";
    QTest::newRow("negative") << "-1,00" << "8,00" << "-0,1250" << "4,00" << "-1,0000";
    QTest::newRow("below half a unit") << "1,00" << "1,00" << "1,0000" << "2,4999" << "2,0000";
    // clang-format on
}

void TestCurrency::ratioAndUnits()
{
    QFETCH(QString, numerator);
    QFETCH(QString, divisor);
    QFETCH(QString, ratio);
    QFETCH(QString, price);
    QFETCH(QString, units);
    const std::optional<Currency> r = Currency::parse(numerator)->dividedBy(*Currency::parse(divisor));
    QVERIFY(r);
    QCOMPARE(r->toString(4), ratio);
    QCOMPARE(Currency::parse(price)->multipliedBy(*r).roundedToUnits().toString(4), units);
    // A default Currency is zero, and dividing by it yields an empty optional.
    QVERIFY(!Currency::fromUnits(5).dividedBy(Currency()));
}

void TestCurrency::scaledExactly_data()
{
    // clang-format off
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    // Places the result is rounded to; the test still prints four, so rounding to cents shows as
    // two trailing zeros.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("result"); // four decimals; empty: nothing
    QTest::newRow("final to units") << "57,90" << "42,00" << "40,00" << 0 << "61,0000";
    // 43,43 x 31,50 / 30,00 = 45,6015, cut to 45,60 by the rounding to cents.
    QTest::newRow("level to cents") << "43,43" << "31,50" << "30,00" << 2 << "45,6000";
    // A factor rounded first would give 99,99 and 200,01.
    QTest::newRow("a third, exact") << "300,00" << "100,00" << "300,00" << 2 << "100,0000";
    QTest::newRow("two thirds, exact") << "300,00" << "200,00" << "300,00" << 2 << "200,0000";
    QTest::newRow("exactly half goes up") << "1,00" << "1,00" << "8,00" << 2 << "0,1300";
    QTest::newRow("negative half goes down") << "-1,00" << "1,00" << "8,00" << 2 << "-0,1300";
    QTest::newRow("negative denominator") << "1,00" << "1,00" << "-8,00" << 4 << "-0,1250";
    // The exact value is 0,00495. Rounding to four places first would give 0,0050 and then 0,01,
    // so there may be only one rounding.
    QTest::newRow("just below half stays") << "0,0099" << "1,00" << "2,00" << 2 << "0,0000";
    QTest::newRow("four places round the fraction") << "2,00" << "1,00" << "3,00" << 4 << "0,6667";
    // The product needs more than 64 bits.
    QTest::newRow("nine digits squared") << "99.999.999,99" << "99.999.999,99" << "99.999.999,99" << 2 << "99999999,9900";
    QTest::newRow("zero denominator") << "5,00" << "1,00" << "0" << 2 << "";
    // The value alone, raw 9 x 10^18, still fits in 64 bits; the scaled result does not, and must
    // come back empty instead of wrapping.
    QTest::newRow("out of range") << "900.000.000.000.000" << "1.000.000" << "0,0001" << 2 << "";
    // clang-format on
}

void TestCurrency::scaledExactly()
{
    QFETCH(QString, value);
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(int, decimals);
    QFETCH(QString, result);
    const std::optional<Currency> r = Currency::parse(value)->scaledBy(*Currency::parse(numerator),
                                                                       *Currency::parse(denominator), decimals);
    // An empty optional becomes a null QString, which compares equal to the empty text in the
    // table.
    QCOMPARE(r ? r->toString(4) : QString(), result);
}

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
