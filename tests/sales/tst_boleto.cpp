/*
 * Checks the free functions that build a Brazilian payment slip's 44-digit bar code and its typed
 * line, from whole results down to single check digits. Complete cases come from a CSV file:
 * readCases() splits it, caseTable_data() makes test rows of it, and caseTable() rebuilds code,
 * printed number and line from them. The other tests use small tables written here for padding,
 * both check digits, the due-date factor and values too large for their fields. A ScriptedDialogs
 * object collects the messages, so it has to exist before the call whose messages are compared.
 */
#include "sales/UnCodigoBarras.h"

#include "TestSupport.h"
#include "platform/ScriptedDialogs.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <QtTest>

using platform::Currency;
using platform::ScriptedDialogs;

namespace {

// Compared whole and in order with the messages shown, so a change of wording in the functions has
// to be made here too.
const QString ErroCodigo = QStringLiteral("Erro no Código de Barras! - Parar de emitir os DOCs.");
const QString ErroDigitoCodigo = QStringLiteral("Erro no cálculo do dígito verificador do código de barras.");
const QString ErroDigitoLinha = QStringLiteral("Erro no cálculo do dígito verificador da linha digitável.");
const QString ErroLinha = QStringLiteral("Erro na Linha Digitável! - Parar de emitir os DOCs.");

// "123.4567" to ten-thousandths, read here rather than through Currency's own parser so that
// the table's amounts do not depend on the code under test.
Currency amountFromTable(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    bool ok = parts.size() <= 2;
    // Whole units are scaled first and the fraction added to them: "12.5" gives 12 × 10000 =
    // 120000, then "5" padded to 5000, together 125000.
    qint64 raw = parts.value(0).toLongLong(&ok) * Currency::Scale;
    if (ok && parts.size() == 2) {
        const QString frac = parts.at(1);
        ok = frac.size() <= 4;
        // Zeros go on the right because this is a decimal fraction: "05" has to become 0500, not
        // 0005.
        raw += frac.leftJustified(4, QLatin1Char('0')).toLongLong(&ok);
    }
    // Text that is not a number ends the whole program, since a wrong expected amount would look
    // like an error in the functions tested.
    if (!ok)
        qFatal("bad amount in the case table: %s", qPrintable(text));
    return Currency::fromRaw(raw);
}

// One row kept as text; line is its place in the file, so that a failing case can be found there.
struct Case {
    int line = 0;
    QStringList cols;
};

QList<Case> readCases()
{
    QFile f(testDataPath(QStringLiteral("sales/data/boleto_cases.csv")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot open %s", qPrintable(f.fileName()));
    QTextStream in(&f);
    const QString header = in.readLine();
    // Later code picks columns by position, so a header in another order stops the run before
    // values can land in the wrong field.
    if (header != QLatin1String("bank,agreement,due,amount,nosso,prefix,code,printed_nosso,line"))
        qFatal("unexpected header in the case table: %s", qPrintable(header));
    QList<Case> cases;
    int n = 1;
    while (!in.atEnd()) {
        const QString l = in.readLine();
        // Counted before the blank-line test, so skipped lines do not shift the numbers; the line
        // after the header is 2.
        ++n;
        if (l.trimmed().isEmpty())
            continue;
        const QStringList cols = l.split(QLatin1Char(','));
        if (cols.size() != 9)
            qFatal("line %d of the case table has %d columns", n, int(cols.size()));
        cases.append({n, cols});
    }
    return cases;
}

} // namespace

class TestBoleto : public QObject {
    Q_OBJECT
private slots:
    void caseTable_data();
    void caseTable();
    void caseTableCoversEveryCheckDigit();
    void zerosEsquerda_data();
    void zerosEsquerda();
    void digitoCodigoBarras_data();
    void digitoCodigoBarras();
    void digitoLinhaDigitavel_data();
    void digitoLinhaDigitavel();
    void fatorVencimento_data();
    void fatorVencimento();
    void valuesTooWideLengthenTheCode_data();
    void valuesTooWideLengthenTheCode();
    void shortCodeGivesLineMessage();
};

void TestBoleto::caseTable_data()
{
    // clang-format off
    QTest::addColumn<int>("bank");
    QTest::addColumn<qlonglong>("agreement");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qlonglong>("nosso");
    QTest::addColumn<qlonglong>("prefix");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("printedNosso");
    QTest::addColumn<QString>("line");
    const QList<Case> cases = readCases();
    // Rows lost from the file would go unnoticed, as those that remain still pass.
    QVERIFY(cases.size() >= 15);
    for (const Case &c : cases) {
        const QStringList &v = c.cols;
        const QDate due = QDate::fromString(v.at(2), Qt::ISODate);
        QVERIFY2(due.isValid(), qPrintable(v.at(2)));
        QTest::addRow("line %d: %s %s %s", c.line, qPrintable(v.at(1)), qPrintable(v.at(2)),
                      qPrintable(v.at(3)))
            << v.at(0).toInt() << v.at(1).toLongLong() << due << v.at(3) << v.at(4).toLongLong()
            << v.at(5).toLongLong() << v.at(6) << v.at(7) << v.at(8);
    }
    // clang-format on
}

void TestBoleto::caseTable()
{
    QFETCH(int, bank);
    QFETCH(qlonglong, agreement);
    QFETCH(QDate, due);
    QFETCH(QString, amount);
    QFETCH(qlonglong, nosso);
    QFETCH(qlonglong, prefix);
    QFETCH(QString, code);
    QFETCH(QString, printedNosso);
    QFETCH(QString, line);

    ScriptedDialogs dialogs;
    // The 9 becomes the fourth digit, after the three of the bank: bank 1 gives a code starting
    // with 0019.
    const CodigoBarrasDOC r = MontarCodigoBarras(bank, 9, agreement, due, amountFromTable(amount), nosso, prefix);
    QCOMPARE(r.codigo, code);
    QCOMPARE(r.nossoNumero, printedNosso);
    QCOMPARE(MontarLinhaDigitavel(r.codigo), line);
    // The finished code already holds its digit in position 5 (index 4). The function leaves that
    // position out of the sum, so it gives the same digit again.
    QCOMPARE(DigitoCodigoBarras(code), code.mid(4, 1));
    QCOMPARE(dialogs.texts(), QStringList());
}

// 0 is not looked for because it cannot occur: remainders 2 to 9 give 11 minus the remainder, so 9
// down to 2, and remainders 0, 1 and 10 give 1.
void TestBoleto::caseTableCoversEveryCheckDigit()
{
    QSet<QChar> digits;
    // Column 6 is the code and its character 4 the general check digit.
    for (const Case &c : readCases())
        digits.insert(c.cols.at(6).at(4));
    for (char d = '1'; d <= '9'; ++d)
        QVERIFY2(digits.contains(QLatin1Char(d)), "a general check digit is missing from the table");
}

void TestBoleto::zerosEsquerda_data()
{
    // clang-format off
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded") << 42LL << 10 << "0000000042";
    QTest::newRow("zero") << 0LL << 3 << "000";
    QTest::newRow("exact width") << 1234567LL << 7 << "1234567";
    // The width is a minimum: a longer number keeps its digits, which is how too large a value
    // later makes the bar code longer.
    QTest::newRow("wider is not cut") << 12345678LL << 7 << "12345678";
    QTest::newRow("width 0") << 9LL << 0 << "9";
    // Beyond the 32-bit range, so a conversion to int on the way would show here.
    QTest::newRow("eleven digits") << 10000000000LL << 10 << "10000000000";
    // clang-format on
}

void TestBoleto::zerosEsquerda()
{
    QFETCH(qlonglong, value);
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(ZerosEsquerda(value, width), text);
}

void TestBoleto::digitoCodigoBarras_data()
{
    // clang-format off
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("digit");
    // Weights 2 to 9 repeat from the right, passing over position 5. The products add up to 411,
    // 411 mod 11 is 4, and 11 - 4 = 7.
    QTest::newRow("worked example, placeholder 0")
        << "00190110500000123450000001234567000000004218" << "7";
    QTest::newRow("worked example, position 5 ignored")
        << "00195110500000123450000001234567000000004218" << "7";
    QTest::newRow("remainder 0 gives 1") << QString(44, QLatin1Char('0')) << "1";
    // This code and the next two differ in the third digit from the right, which has weight 4.
    // Going from 1 to 4 to 7 adds 12 each time, so the remainder moves from 0 to 1 to 2.
    QTest::newRow("remainder 0, real code")
        << "00190138100000321090000001234567000000000118" << "1";
    QTest::newRow("remainder 1 gives 1")
        << "00190138100000321090000001234567000000000418" << "1";
    QTest::newRow("remainder 2 gives 9")
        << "00190138100000321090000001234567000000000718" << "9";
    // 43 digits count: five rounds of the weights 2 to 9 make 220, then 2 + 3 + 4 makes 229. The
    // remainder is 9 and the digit 2.
    QTest::newRow("all ones") << QString(44, QLatin1Char('1')) << "2";
    QTest::newRow("all nines") << QString(44, QLatin1Char('9')) << "7";
    // clang-format on
}

void TestBoleto::digitoCodigoBarras()
{
    QFETCH(QString, code);
    QFETCH(QString, digit);
    ScriptedDialogs dialogs;
    QCOMPARE(DigitoCodigoBarras(code), digit);
    QCOMPARE(dialogs.texts(), QStringList());
}

void TestBoleto::digitoLinhaDigitavel_data()
{
    // clang-format off
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("digit");
    QTest::addColumn<bool>("message");
    // Weights 2 and 1 alternate from the right, and a product of two digits counts as their sum.
    // Here 9 × 1 + 1 × 2 = 11, and 9 is missing to reach 20.
    QTest::newRow("field 1, seven-digit agreement") << "001900000" << "9" << false;
    QTest::newRow("field 2, seven-digit agreement") << "0123456700" << "4" << false;
    QTest::newRow("field 3, seven-digit agreement") << "0000004218" << "4" << false;
    QTest::newRow("field 1, six-digit agreement") << "001912345" << "4" << false;
    QTest::newRow("field 2, six-digit agreement") << "6000010000" << "2" << false;
    QTest::newRow("field 3, six-digit agreement") << "0000004221" << "8" << false;
    QTest::newRow("sum of 0 gives 0") << "0000000000" << "0" << false;
    QTest::newRow("product 10 counts 1") << "5" << "9" << false;
    QTest::newRow("product 18 counts 9") << "9" << "1" << false;
    QTest::newRow("weights 2 then 1") << "91" << "9" << false;
    // The letter adds nothing but keeps its place in the weights: 1 + 4 + 0 + 2 + 2 = 9, so the
    // digit is 1, and the message is shown as well.
    QTest::newRow("not a digit") << "12a45" << "1" << true;
    // clang-format on
}

void TestBoleto::digitoLinhaDigitavel()
{
    QFETCH(QString, field);
    QFETCH(QString, digit);
    QFETCH(bool, message);
    ScriptedDialogs dialogs;
    QCOMPARE(DigitoLinhaDigitavel(field), digit);
    QCOMPARE(dialogs.texts(), message ? QStringList{ErroDigitoLinha} : QStringList());
}

void TestBoleto::fatorVencimento_data()
{
    // clang-format off
    QTest::addColumn<QDate>("due");
    QTest::addColumn<int>("factor");
    QTest::newRow("base date") << QDate(1997, 10, 7) << 0;
    QTest::newRow("self-test date") << QDate(2000, 10, 16) << 1105;
    QTest::newRow("last of the first run") << QDate(2025, 2, 21) << 9999;
    // The factor counts days from 7 October 1997 in four digits. Day 10000 goes back to 1000, not
    // 0, so a run is 9000 days long and day 19000 is 1000 again.
    QTest::newRow("first of the second run") << QDate(2025, 2, 22) << 1000;
    QTest::newRow("day after") << QDate(2025, 2, 23) << 1001;
    QTest::newRow("a year on") << QDate(2026, 12, 21) << 1667;
    QTest::newRow("last of the second run") << QDate(2049, 10, 13) << 9999;
    QTest::newRow("wraps again") << QDate(2049, 10, 14) << 1000;
    // clang-format on
}

void TestBoleto::fatorVencimento()
{
    QFETCH(QDate, due);
    QFETCH(int, factor);
    QCOMPARE(FatorVencimento(due), factor);
}

void TestBoleto::valuesTooWideLengthenTheCode_data()
{
    // clang-format off
    QTest::addColumn<qlonglong>("agreement");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<qlonglong>("amountRaw");
    QTest::addColumn<qlonglong>("prefix");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keeps");
    QTest::addColumn<QStringList>("messages");
    const QDate d(2026, 3, 10);
    QTest::newRow("eight-digit agreement") << 12345678LL << d << 1000000LL << 1LL << 45
                                           << "12345678" << QStringList{ErroCodigo};
    // In cents this is 10000000000, eleven digits for a field of ten, so the code grows to 45.
    QTest::newRow("amount 100000000.00") << 1234567LL << d << 1000000000000LL << 1LL << 45
                                         << "10000000000" << QStringList{ErroCodigo};
    QTest::newRow("six-digit prefix") << 123456LL << d << 1000000LL << 123456LL << 45
                                      << "123456123456" << QStringList{ErroCodigo};
    // The part below a cent is cut, not rounded: rounding would give 10000000000 cents and a code
    // of 45 digits.
    QTest::newRow("amount 99999999.9999 still fits") << 1234567LL << d << 999999999999LL << 1LL
                                                     << 44 << "9999999999" << QStringList();
    // The minus sign fits inside the padded field, so the length stays 44 and cannot give the
    // error away. The check digit meets the sign first, hence two messages in this order.
    QTest::newRow("negative amount") << 1234567LL << d << -1000000LL << 1LL << 44 << "-"
                                     << QStringList{ErroDigitoCodigo, ErroCodigo};
    QTest::newRow("due date before 7 October 1997") << 1234567LL << QDate(1997, 10, 1)
                                                    << 1000000LL << 1LL << 44 << "-"
                                                    << QStringList{ErroDigitoCodigo, ErroCodigo};
    // clang-format on
}

void TestBoleto::valuesTooWideLengthenTheCode()
{
    QFETCH(qlonglong, agreement);
    QFETCH(QDate, due);
    QFETCH(qlonglong, amountRaw);
    QFETCH(qlonglong, prefix);
    QFETCH(int, length);
    QFETCH(QString, keeps);
    QFETCH(QStringList, messages);
    ScriptedDialogs dialogs;
    const CodigoBarrasDOC r = MontarCodigoBarras(1, 9, agreement, due, Currency::fromRaw(amountRaw), 42, prefix);
    QCOMPARE(r.codigo.size(), length);
    // The oversized number must be found complete, since a code cut back to 44 digits could pass
    // for a good one with another value in it.
    QVERIFY2(r.codigo.contains(keeps), qPrintable(r.codigo));
    QVERIFY(r.codigo.startsWith(QLatin1String("0019")));
    QCOMPARE(dialogs.texts(), messages);
    for (const auto &c : dialogs.calls())
        QCOMPARE(c.kind, QStringLiteral("message"));
}

void TestBoleto::shortCodeGivesLineMessage()
{
    ScriptedDialogs dialogs;
    // These 19 characters end after the amount (4 + 1 + 4 + 10), so the 25 digits that fill most
    // of the typed line are absent.
    const QString line = MontarLinhaDigitavel(QStringLiteral("0019711050000012345"));
    QVERIFY(line.size() != 58);
    QCOMPARE(dialogs.texts(), QStringList{ErroLinha});
}

// No window is opened here, so a core application is enough. The .moc include has to follow
// because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestBoleto)
#include "tst_boleto.moc"
