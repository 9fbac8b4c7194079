#include "platform/ReportDocument.h"

#include "TestSupport.h"

#include <QtTest>

using namespace platform;

namespace {

const QString kMoney = QStringLiteral("$#,0.00;-$#,0.00");
constexpr qint64 kBig = 999999999900LL; // 99.999.999,99 in ten-thousandths
const QString kBigText = QStringLiteral("$99.999.999,99");

// One line 100 mm wide: a caption, a neighbour box and the number under test.
struct Line {
    Report report;
    ReportData data;
};

Line line(ReportElement number, const QList<ReportElement> &neighbours)
{
    Line l;
    l.report.page.paperMm = QSizeF(110, 60);
    l.report.page.marginsMm = QMarginsF(5, 5, 5, 5);
    l.report.detail.height = 5;
    for (const ReportElement &e : neighbours)
        l.report.detail.add(e);
    l.report.detail.add(number);
    l.report.summary.height = 5;
    l.data = ReportData({QStringLiteral("Valor"), QStringLiteral("Nome"), QStringLiteral("Dia")});
    l.data.addRow({kBig, QStringLiteral("Ana"), QStringLiteral("2026-09-30")});
    return l;
}

const PageItem *itemWith(const ReportDocument &doc, const QString &text)
{
    for (const PageItem &it : doc.page(0).items)
        if (it.kind == PageItem::Text && it.text == text)
            return &it;
    return nullptr;
}

} // namespace

class TestReportNumbers : public QObject {
    Q_OBJECT
private slots:
    // A number wider than its box is never cut: it takes the free room of its line away from its
    // alignment, else a smaller size of its font, else the smallest size past its box with an
    // overflow counted. The room ends a millimetre before a neighbour's box, or a caption's letters.
    void numberIsNeverCut_data()
    {
        QTest::addColumn<int>("align");   // Align
        QTest::addColumn<double>("left"); // the number's box
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("sum");           // a total instead of a field
        QTest::addColumn<QString>("neighbours"); // "caption" (its letters at 0..), "box" (a box touching), none
        QTest::addColumn<QString>("expected");   // grows, shrinks, overflows
        QTest::addColumn<double>("roomFrom");    // where the drawn box starts at least (mm from the band)
        QTest::addColumn<double>("roomTo");      // and where it ends at most

        QTest::newRow("right, free room at its left") << int(Align::Right) << 80.0 << 20.0 << false << ""
                                                      << "grows" << 0.0 << 100.0;
        QTest::newRow("right, past a caption's letters") << int(Align::Right) << 80.0 << 20.0 << true << "caption"
                                                         << "grows" << 35.0 << 100.0;
        QTest::newRow("right, a box touching") << int(Align::Right) << 80.0 << 20.0 << false << "box"
                                               << "shrinks" << 80.0 << 100.0;
        QTest::newRow("left, free room at its right") << int(Align::Left) << 0.0 << 20.0 << false << ""
                                                      << "grows" << 0.0 << 100.0;
        QTest::newRow("centre, both sides") << int(Align::Center) << 40.0 << 20.0 << true << ""
                                            << "grows" << 0.0 << 100.0;
        QTest::newRow("right, far too small") << int(Align::Right) << 92.0 << 8.0 << false << "box"
                                              << "overflows" << 0.0 << 100.0;
    }
    void numberIsNeverCut()
    {
        QFETCH(int, align);
        QFETCH(double, left);
        QFETCH(double, width);
        QFETCH(bool, sum);
        QFETCH(QString, neighbours);
        QFETCH(QString, expected);
        QFETCH(double, roomFrom);
        QFETCH(double, roomTo);

        const Align a = static_cast<Align>(align);
        ReportElement number =
            sum ? sumOf(QStringLiteral("Valor"), -1, left, 0, width, 5, kMoney, ValueKind::Currency, a)
                : fieldText(QStringLiteral("Valor"), left, 0, width, 5, a, kMoney, ValueKind::Currency);
        QList<ReportElement> others;
        if (neighbours == QStringLiteral("caption")) // a wide box whose letters end near 34 mm
            others << label(QStringLiteral("Total Geral da Distribuidora"), 0, 0, 79, 5);
        if (neighbours == QStringLiteral("box"))
            others << fieldText(QStringLiteral("Nome"), 0, 0, left, 5);
        Line l = line(number, others);
        if (sum) { // the total prints in the summary
            l.report.summary.elements = l.report.detail.elements;
            l.report.detail.elements.clear();
        }
        const ReportDocument doc = layoutReport(l.report, l.data);
        const PageItem *it = itemWith(doc, kBigText);
        QVERIFY2(it, qPrintable(doc.dump()));
        const double x = it->rectMm.left() - 5, right = it->rectMm.right() - 5;
        const double drawn = textWidthMm(it->font, it->text);
        QVERIFY2(x >= roomFrom - 0.01 && right <= roomTo + 0.01, qPrintable(doc.dump()));
        QVERIFY(drawn <= it->rectMm.width() + 0.01); // whole within what it is given
        if (a == Align::Right)
            QCOMPARE(right, left + width); // its aligned edge stays
        if (a == Align::Left)
            QCOMPARE(x, left);
        if (expected == QStringLiteral("grows")) {
            QCOMPARE(it->font.pointSize, 9.0);
            QVERIFY(doc.overflows().isEmpty());
            if (neighbours == QStringLiteral("caption"))
                QVERIFY(x > textWidthMm(ReportFont(), QStringLiteral("Total Geral da Distribuidora")) + 0.99);
        } else if (expected == QStringLiteral("shrinks")) {
            QVERIFY(it->font.pointSize < 9.0);
            QVERIFY(it->font.pointSize >= 6.0);
            QVERIFY(doc.overflows().isEmpty());
        } else {
            QCOMPARE(it->font.pointSize, 6.0); // the smallest size, past its box
            QVERIFY(x < left);
            QCOMPARE(doc.overflows().size(), 1);
            QVERIFY2(doc.overflows().first().contains(kBigText), qPrintable(doc.overflows().first()));
        }
    }

    // Texts that are not numbers keep being cut at their box, a date too; a number that fits is
    // left as it is.
    void textsAreCutNumbersThatFitUntouched()
    {
        Line l = line(fieldText(QStringLiteral("Valor"), 60, 0, 40, 5, Align::Right, kMoney, ValueKind::Currency),
                      {fieldText(QStringLiteral("Nome"), 0, 0, 3, 5),
                       fieldText(QStringLiteral("Dia"), 10, 0, 8, 5, Align::Left, QStringLiteral("dd/mm/yyyy"),
                                 ValueKind::Date)});
        const ReportDocument doc = layoutReport(l.report, l.data);
        QStringList texts;
        for (const PageItem &it : doc.page(0).items)
            texts << it.text;
        QVERIFY2(texts.contains(QStringLiteral("A")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("30/0")));
        const PageItem *it = itemWith(doc, kBigText);
        QVERIFY(it);
        QCOMPARE(it->rectMm, QRectF(65, 5, 40, 5));
        QCOMPARE(it->font.pointSize, 9.0);
        QVERIFY(doc.overflows().isEmpty());
    }

    // Label columns: a number grows only within its own column.
    void numberGrowsWithinItsLabelColumn()
    {
        Line l = line(fieldText(QStringLiteral("Valor"), 20, 0, 10, 5, Align::Right, kMoney, ValueKind::Currency), {});
        l.report.page.columns = 2;
        l.data.addRow({kBig, QStringLiteral("Bia"), QStringLiteral("2026-09-30")});
        const ReportDocument doc = layoutReport(l.report, l.data);
        int seen = 0;
        for (const PageItem &it : doc.page(0).items)
            if (it.text == kBigText) {
                const double column = it.rectMm.left() < 55 ? 5 : 55;
                QVERIFY(it.rectMm.left() >= column - 0.01);
                QCOMPARE(it.rectMm.right(), column + 30);
                ++seen;
            }
        QCOMPARE(seen, 2);
    }
};

QTEST_MAIN(TestReportNumbers)
#include "tst_reportnumbers.moc"
