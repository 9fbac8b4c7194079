/*
 * Checks platform::formatValue with a table of pattern, stored value, kind and expected text. The
 * format under test uses a comma for decimals, a point for thousands and Portuguese day and month
 * names. format_data() fills the table and Qt Test runs format() once for each row, so a new case
 * needs only a new row. The kind decides how a number is read: an integer is taken as it stands
 * under Auto, but as ten-thousandths under Currency.
 */
#include "platform/DisplayFormat.h"

#include <QtTest>

using platform::Currency;
using platform::ValueKind;

// Makes ValueKind known to Qt's meta-type system, through which addColumn and QFETCH store and
// fetch the "kind" column. The macro has to stay at global scope, outside any namespace.
Q_DECLARE_METATYPE(platform::ValueKind)

class TestDisplayFormat : public QObject {
    Q_OBJECT
private slots:
    void format_data();
    void format();
};

void TestDisplayFormat::format_data()
{
    // clang-format off
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<ValueKind>("kind");
    QTest::addColumn<QString>("expected");

    auto money = [](qlonglong raw) { return QVariant(raw); }; // Currency columns: ten-thousandths
    const ValueKind C = ValueKind::Currency;
    const ValueKind A = ValueKind::Auto;
    const ValueKind D = ValueKind::Date;

    // Money lines and totals.
    QTest::newRow("money grouped") << "$#,0.00;-$#,0.00" << money(12345000) << C << "$1.234,50";
    // The second section is used for negative amounts and brings its own minus, so the formatter
    // must not add another.
    QTest::newRow("money negative section") << "$#,0.00;-$#,0.00" << money(-12345000) << C << "-$1.234,50";
    QTest::newRow("money millions") << "$#,0.00;-$#,0.00" << money(12345678900000LL) << C << "$1.234.567.890,00";
    QTest::newRow("money zero") << "$#,0.00;-$#,0.00" << money(0) << C << "$0,00";
    QTest::newRow("money rounds half away") << "$#,0.00;-$#,0.00" << money(12345) << C << "$1,23";
    // 12350 is 1,2350, exactly half a cent, and goes up to 1,24; 12345 above is 1,2345 and falls
    // to 1,23.
    QTest::newRow("money rounds up at half") << "$#,0.00;-$#,0.00" << money(12350) << C << "$1,24";
    QTest::newRow("money negative half") << "$#,0.00;-$#,0.00" << money(-12350) << C << "-$1,24";
    // -40 is -0,0040, which rounds to zero. The sign has to be judged after rounding, or this
    // would show as "-$0,00".
    QTest::newRow("tiny negative is zero") << "$#,0.00;-$#,0.00" << money(-40) << C << "$0,00";
    // 999,9999 rounds to 1000, so the carry adds a digit and the grouping point must be placed
    // after rounding.
    QTest::newRow("rounding carries") << "#,0.00" << money(9999999) << C << "1.000,00";
    // Cheques and slips: negatives in parentheses.
    QTest::newRow("parentheses positive") << "#,0.00;(#,0.00)" << money(50000) << C << "5,00";
    QTest::newRow("parentheses negative") << "#,0.00;(#,0.00)" << money(-50000) << C << "(5,00)";
    QTest::newRow("points double") << "#,0.00;-#,0.00" << QVariant(12.5 * 3) << A << "37,50";
    // With a single section a negative value uses it too, and the minus is put in front.
    QTest::newRow("points negative one section") << "#,0.00" << QVariant(-1234.567) << A << "-1.234,57";
    QTest::newRow("double binary fraction") << "0.00" << QVariant(0.1 + 0.2) << A << "0,30";
    // The double nearest to 2.675 lies slightly below it, so rounding the exact binary value would
    // give 2,67. The expected 2,68 needs rounding on the decimal digits.
    QTest::newRow("double half away") << "0.00" << QVariant(2.675) << A << "2,68";
    // Stock values.
    QTest::newRow("stock") << "#,#0.00" << money(10000000) << C << "1.000,00";
    QTest::newRow("stock total literal") << "$ #,#0.00" << money(25000) << C << "$ 2,50";
    QTest::newRow("quoted literal") << "'R$ '#,0.00" << money(25000) << C << "R$ 2,50";
    // Slip numbers and codes.
    QTest::newRow("nosso numero") << "#00000000000" << QVariant(12345LL) << A << "00000012345";
    // The eleven zeros set a minimum width, not a maximum: a twelfth digit is kept, not cut off.
    QTest::newRow("nosso numero long") << "#00000000000" << QVariant(123456789012LL) << A << "123456789012";
    QTest::newRow("agency") << "0000" << QVariant(42LL) << A << "0042";
    QTest::newRow("document number from text") << "000000" << QVariant(QStringLiteral("7")) << ValueKind::Integer << "000007";
    QTest::newRow("measure") << "0.00" << money(705000) << C << "70,50";
    QTest::newRow("optional decimals") << "#.##" << QVariant(3.1) << A << "3,1";
    QTest::newRow("edit money") << "R$ ,0.00;(,0)" << money(12345000) << C << "R$ 1.234,50";
    // The negative section has no decimals, so 1234,5 is rounded to whole units, half away from
    // zero, giving 1.235.
    QTest::newRow("edit money negative") << "R$ ,0.00;(,0)" << money(-12345000) << C << "(1.235)";
    QTest::newRow("upper-case date") << "DD/MM/YYYY" << QVariant(QStringLiteral("2026-07-04")) << D << "04/07/2026";
    QTest::newRow("zero section") << "#,0.00;(#,0.00);'zero'" << money(0) << C << "zero";
    QTest::newRow("no pattern integer") << "" << QVariant(1234LL) << A << "1234";
    QTest::newRow("no pattern double") << "" << QVariant(2.5) << A << "2,5";
    QTest::newRow("no pattern money") << "" << money(12345000) << C << "1.234,50";
    QTest::newRow("null") << "$#,0.00;-$#,0.00" << QVariant() << C << "";

    // Dates: ISO text as stored, names in Portuguese.
    QTest::newRow("long day") << "dddd', 'dd' de 'mmmm' de 'yyyy" << QVariant(QStringLiteral("2026-03-21")) << D
                              << "sábado, 21 de março de 2026";
    // Under Auto, text in ISO form is recognised as a date without being told so.
    QTest::newRow("long day monday") << "dddd', 'dd' de 'mmmm' de 'yyyy" << QVariant(QStringLiteral("2026-02-02")) << A
                                     << "segunda-feira, 02 de fevereiro de 2026";
    QTest::newRow("month year") << "mmmm - yyyy" << QVariant(QStringLiteral("2026-12-05")) << D << "dezembro - 2026";
    QTest::newRow("month year quoted") << "mmmm' - 'yyyy" << QVariant(QDate(2027, 1, 9)) << A << "janeiro - 2027";
    QTest::newRow("month name") << "mmmm" << QVariant(QStringLiteral("2026-03-01")) << D << "março";
    QTest::newRow("short date") << "dd/mm/yyyy" << QVariant(QStringLiteral("2026-07-04")) << D << "04/07/2026";
    QTest::newRow("sale date text") << "'Venda Realizada em 'dd/mm/yyyy" << QVariant(QStringLiteral("2026-07-04")) << D
                                    << "Venda Realizada em 04/07/2026";
    QTest::newRow("short names") << "ddd d mmm yy" << QVariant(QStringLiteral("2026-06-07")) << D << "dom 7 jun 26";
    QTest::newRow("default date") << "" << QVariant(QStringLiteral("2026-07-04")) << A << "04/07/2026";
    // The same letters mean two things here: mm is the month after dd, but the minutes after hh.
    QTest::newRow("date-time minutes after hours") << "dd/mm/yyyy hh:mm:ss"
                                                   << QVariant(QStringLiteral("2026-07-04 09:05:03")) << ValueKind::DateTime
                                                   << "04/07/2026 09:05:03";
    QTest::newRow("date-time n") << "hh:nn" << QVariant(QStringLiteral("2026-07-04 19:45:00")) << A << "19:45";
    QTest::newRow("29 february") << "dd' de 'mmmm" << QVariant(QStringLiteral("2028-02-29")) << D << "29 de fevereiro";
    // Text that cannot be read as a date is shown unchanged, so the user still sees what is
    // stored.
    QTest::newRow("not a date stays as text") << "dd/mm/yyyy" << QVariant(QStringLiteral("31/02/2026")) << D
                                              << "31/02/2026";
    QTest::newRow("plain text") << "" << QVariant(QStringLiteral("Ana d'Ávila")) << A << "Ana d'Ávila";
    // clang-format on
}

void TestDisplayFormat::format()
{
    QFETCH(QString, pattern);
    QFETCH(QVariant, value);
    QFETCH(ValueKind, kind);
    QFETCH(QString, expected);
    QCOMPARE(platform::formatValue(pattern, value, kind), expected);
}

QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_displayformat.moc"
