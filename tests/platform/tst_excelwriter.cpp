/*
 * Writes real .xlsx files with platform::writeExcel, then opens them as zip archives and checks
 * the XML inside. The helpers turn a sheet into a map from cell reference to XML and follow the
 * indexes a cell holds into the shared strings and the style table. The first test covers a full
 * export, with cell types, formats and page set-up; the others cover failed writes, which must
 * leave an existing file as it was, and the file name suffix. Every test that writes uses its own
 * temporary folder.
 */
#include "TestSupport.h"
#include "ZipRead.h"

#include "platform/Currency.h"
#include "platform/ExcelWriter.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using platform::Currency;
using platform::ExcelColumn;
using platform::ExcelKind;

namespace {

// Takes only text that Currency::parse accepts, with a decimal comma as in "1234,5", since the
// result is dereferenced at once.
QVariant cv(const char *text) { return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text))); }

// The cell elements of a sheet by reference ("A1" -> its XML).
QHash<QString, QString> cells(const QString &sheet)
{
    QHash<QString, QString> out;
    // A cell is either self-closing, when blank, or has content up to its end tag. The lazy part
    // before the choice matters: a greedy one would swallow the slash of a blank cell and run on
    // to the end of the next cell.
    static const QRegularExpression re(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*?(?:/>|>.*?</c>)"));
    for (auto it = re.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        out.insert(m.captured(1), m.captured(0));
    }
    return out;
}

QStringList sharedStrings(const QString &xml)
{
    QStringList out;
    // The position in the list is the index that cells refer to, so the order must be kept. The
    // attribute part lets through xml:space, which marks texts with outer spaces such as "Nome ".
    // Entities are not decoded here, so expected texts are written escaped.
    static const QRegularExpression re(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"));
    for (auto it = re.globalMatch(xml); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// A text cell's text: libxlsxwriter writes them to the shared strings.
QString cellText(const QHash<QString, QString> &c, const QStringList &strings, const QString &ref)
{
    static const QRegularExpression re(QStringLiteral("t=\"s\".*<v>([0-9]+)</v>"));
    const auto m = re.match(c.value(ref));
    // A cell that holds no shared string gives a null string, and so does a reference missing from
    // the sheet.
    return m.hasMatch() ? strings.value(m.captured(1).toInt()) : QString();
}

QString cellNumber(const QHash<QString, QString> &c, const QString &ref)
{
    static const QRegularExpression re(QStringLiteral("<v>([^<]*)</v>"));
    const QString xml = c.value(ref);
    // In a text cell the value is an index into the shared strings, so it is held back here and
    // cannot pass for a number.
    return xml.contains(QStringLiteral("t=\"s\"")) ? QString() : re.match(xml).captured(1);
}

// The number format applied to a cell, through its style index.
QString cellFormat(const QHash<QString, QString> &c, const QString &styles, const QString &ref)
{
    static const QRegularExpression sRe(QStringLiteral(" s=\"([0-9]+)\""));
    // A cell without a style attribute gives 0, the default format.
    const int s = sRe.match(c.value(ref)).captured(1).toInt();
    // Cut down to cellXfs because cellStyleXfs holds xf elements as well; counting those too would
    // shift the index.
    const QString xfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    static const QRegularExpression xfRe(QStringLiteral("<xf [^>]*numFmtId=\"([0-9]+)\"[^>]*"));
    QStringList ids;
    for (auto it = xfRe.globalMatch(xfs); it.hasNext();)
        ids << it.next().captured(1);
    const QString id = ids.value(s);
    const QRegularExpression fmt(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id));
    const auto m = fmt.match(styles);
    // Only custom formats are listed with their code. A built-in one has just its number, so it
    // comes back as, for example, "builtin 14".
    return m.hasMatch() ? m.captured(1) : QStringLiteral("builtin %1").arg(id);
}

} // namespace

class TestExcelWriter : public QObject {
    Q_OBJECT
private slots:
    void writesTheTableAsTypedCells();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void suffix_data();
    void suffix();
};

void TestExcelWriter::writesTheTableAsTypedCells()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lista.xlsx"));
    writeFileBytes(path, "an older export"); // replaced whole
    platform::ExcelOptions options;
    // A fixed time instead of the current one, so that row 1 can be compared with known values.
    options.exportedAt = QDateTime(QDate(2026, 3, 21), QTime(14, 5));
    const QList<ExcelColumn> columns{{QStringLiteral("Nome "), ExcelKind::Text},
                                     {QStringLiteral("Data"), ExcelKind::Date},
                                     {QStringLiteral("Lucro"), ExcelKind::Money},
                                     {QStringLiteral("Convidados"), ExcelKind::Integer},
                                     {QStringLiteral("Pontos"), ExcelKind::Number}};
    // The first row gives each column a real value. The second gives the date as ISO text and
    // leaves the rest empty, to show conversion and blank cells.
    const QList<QVariantList> rows{{QStringLiteral("Ação & <Cia> \"Ltda\""), QDate(2012, 2, 29), cv("1234,5"), 15,
                                    cv("12,25")},
                                   {QStringLiteral("Zé"), QStringLiteral("2011-12-31"), QVariant(), QVariant(),
                                    QVariant()}};

    const platform::ExcelResult r = platform::writeExcel(path, columns, rows, options);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(r.error.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Lista.xlsx")}); // no temporary left

    const QString sheet = QString::fromUtf8(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString styles = QString::fromUtf8(zipMember(path, QStringLiteral("xl/styles.xml")));
    const QStringList strings = sharedStrings(
        QString::fromUtf8(zipMember(path, QStringLiteral("xl/sharedStrings.xml"))));
    QVERIFY(!sheet.isEmpty());
    const auto c = cells(sheet);

    // Row 1: the export's date and time as date cells.
    QCOMPARE(cellNumber(c, QStringLiteral("A1")).left(5), QStringLiteral("46102")); // 21/03/2026
    QCOMPARE(cellFormat(c, styles, QStringLiteral("A1")), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(cellFormat(c, styles, QStringLiteral("B1")), QStringLiteral("hh:mm"));
    // Row 2: the titles, as given.
    QCOMPARE(cellText(c, strings, QStringLiteral("A2")), QStringLiteral("Nome "));
    QCOMPARE(cellText(c, strings, QStringLiteral("E2")), QStringLiteral("Pontos"));
    // The rows: text escaped, a date cell, money as a number with two decimals, never text.
    QCOMPARE(cellText(c, strings, QStringLiteral("A3")), QStringLiteral("Ação &amp; &lt;Cia&gt; \"Ltda\""));
    QCOMPARE(cellNumber(c, QStringLiteral("B3")), QStringLiteral("40968")); // 29/02/2012
    QCOMPARE(cellFormat(c, styles, QStringLiteral("B3")), QStringLiteral("dd/mm/yyyy"));
    // The file holds the number with a decimal point and without grouping or padding; the two
    // decimals come only from the cell's format.
    QCOMPARE(cellNumber(c, QStringLiteral("C3")), QStringLiteral("1234.5"));
    QCOMPARE(cellFormat(c, styles, QStringLiteral("C3")), QStringLiteral("#,##0.00"));
    QCOMPARE(cellNumber(c, QStringLiteral("D3")), QStringLiteral("15"));
    QCOMPARE(cellNumber(c, QStringLiteral("E3")), QStringLiteral("12.25"));
    QCOMPARE(cellNumber(c, QStringLiteral("B4")), QStringLiteral("40908")); // ISO text as a date
    // An empty value is a blank cell with its border, not a zero.
    QVERIFY(c.contains(QStringLiteral("C4")));
    // The cell element must still be there, since it carries the border, but without a value
    // element.
    QVERIFY(!c.value(QStringLiteral("C4")).contains(QStringLiteral("<v>")));

    // Page set-up: margins, header, footer, widths.
    QVERIFY(sheet.contains(QStringLiteral("<pageMargins left=\"0.3\" right=\"0.3\" top=\"0.3\" bottom=\"0.3\"")));
    QVERIFY(sheet.contains(QStringLiteral("<oddHeader>Balancete Plano de Contas</oddHeader>")));
    // &P is Excel's code for the page number, escaped in the XML.
    QVERIFY(sheet.contains(QStringLiteral("<oddFooter>&amp;P</oddFooter>")));
    // One entry covers all five columns. Only the start of the width is matched, because the
    // stored figure is the width in characters plus a padding, with more decimals behind it.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<col min=\"1\" max=\"5\" width=\"20.7"))));
    QVERIFY(!sheet.contains(QStringLiteral("sheetProtection")));
    // Tahoma 8, bold titles, thin borders.
    QVERIFY(styles.contains(QStringLiteral("<sz val=\"8\"/>")));
    QVERIFY(styles.contains(QStringLiteral("<name val=\"Tahoma\"/>")));
    QVERIFY(styles.contains(QStringLiteral("<b/>")));
    QVERIFY(styles.contains(QStringLiteral("<left style=\"thin\">")));
}

void TestExcelWriter::failedWriteLeavesTheOldFile_data()
{
    // clang-format off
    QTest::addColumn<QString>("how");
    QTest::newRow("text too long for a cell") << "long";
    QTest::newRow("folder missing") << "folder";
    QTest::newRow("name of a folder") << "dir";
    // clang-format on
}

void TestExcelWriter::failedWriteLeavesTheOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("KVZ.xlsx"));
    const QByteArray old("the old export, whole");
    QVERIFY(writeFileBytes(path, old));
    QList<QVariantList> rows{{QStringLiteral("Ana")}};
    // Excel allows 32767 characters in a cell, so 40000 must fail. The valid row comes first, so
    // the error is met partway through the data.
    if (how == QLatin1String("long"))
        rows << QVariantList{QString(40000, QLatin1Char('x'))};
    else if (how == QLatin1String("folder"))
        path = dir.filePath(QStringLiteral("nada/KVZ.xlsx"));
    else {
        // A folder already has the target's name, so the finished file cannot be put in its place.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta.xlsx")));
        path = dir.filePath(QStringLiteral("pasta.xlsx"));
    }

    const platform::ExcelResult r = platform::writeExcel(path, {{QStringLiteral("Nome"), ExcelKind::Text}}, rows);
    QVERIFY(!r.ok);
    // The message has to name the full path in the system's own notation, so the user can tell
    // which file failed.
    QVERIFY2(r.error.contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())), qPrintable(r.error));
    // In the "long" case this file is the target itself; in the other two it is a neighbour that
    // must not be touched.
    QCOMPARE(readFileBytes(dir.filePath(QStringLiteral("KVZ.xlsx"))), old);
    // Nothing left beside it.
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    // Only files are listed, so the folder made for the "dir" case does not count, but a temporary
    // file left behind would.
    QCOMPARE(left, QStringList{QStringLiteral("KVZ.xlsx")});
}

void TestExcelWriter::suffix_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("added") << "/tmp/KVZ" << "/tmp/KVZ.xlsx";
    QTest::newRow("kept") << "/tmp/KVZ.xlsx" << "/tmp/KVZ.xlsx";
    QTest::newRow("upper case kept") << "/tmp/KVZ.XLSX" << "/tmp/KVZ.XLSX";
    // Only .xlsx counts as the right ending, in upper or lower case. Another one is kept and the
    // suffix added behind it, so the name the user typed is never shortened.
    QTest::newRow("other ending") << "/tmp/KVZ.xls" << "/tmp/KVZ.xls.xlsx";
    // An empty name stays empty instead of becoming ".xlsx", so the caller can still tell that no
    // file was chosen.
    QTest::newRow("cancelled") << "" << "";
    // clang-format on
}

void TestExcelWriter::suffix()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(platform::withXlsxSuffix(name), expected);
}

QTEST_MAIN(TestExcelWriter)
#include "tst_excelwriter.moc"
