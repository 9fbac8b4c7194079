/*
 * Lays out small reports from rows in memory and checks the resulting pages as text, as positions
 * in millimetres, as PDF and in the preview window. Most tests start from salesReport() and
 * salesRows(), change one property, call layoutReport() and read the ReportDocument through
 * textsOf(), dump() or the page items. The report has to be changed before layoutReport(), since
 * the document is its result. The print time in the footer comes from Clock, which is fixed before
 * each test. The PDF tests run pdftotext and pdfinfo, which must be on the path.
 */
#include "platform/Clock.h"
#include "platform/ReportDocument.h"
#include "platform/ReportPreview.h"
#include "platform/ReportRender.h"
#include "platform/ScriptedDialogs.h"

#include "TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace platform;

namespace {

// A small sales listing on a small page, so that page ends come soon: month groups on new
// pages, customer groups kept together, money sums per customer, per month and in total.
ReportData salesRows()
{
    ReportData data(
        {QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Produto"), QStringLiteral("Valor")});
    auto add = [&](const char *date, const char *customer, const char *product, QVariant value) {
        data.addRow({QString::fromLatin1(date), QString::fromUtf8(customer), QString::fromUtf8(product), value});
    };
    // For example 1234.50 is passed as 123450 cents and stored as 12345000.
    auto cents = [](qlonglong c) { return QVariant(c * 100); }; // Currency: ten-thousandths
    // Rows of one month and one customer stand next to each other; a group ends when its key
    // changes from one row to the next.
    add("2026-01-05", "Ana", "Shake baunilha", cents(123450));
    add("2026-01-05", "Ana", "Chá verde", cents(2500));
    add("2026-01-09", "Bruno", "Shake morango", cents(100000));
    add("2026-01-10", "Bruno", "Fibras", QVariant()); // no value: skipped by the sums
    add("2026-01-12", "Bruno", "Proteína", cents(99500));
    add("2026-01-20", "Carla", "Barra de cereais", cents(3000));
    add("2026-01-20", "Carla", "Chá verde", cents(2500));
    add("2026-01-21", "Carla", "Shake baunilha", cents(123450));
    add("2026-02-02", "Dora", "Aloe vera", cents(-1000)); // a return
    return data;
}

// The heights decide where the pages end, and several tests count on them. The paper is 80 mm
// high; margins of 5 + 5 and page header and footer of 6 + 6 leave 58 mm, and the title takes 8
// more on the first page. A change to a band height here moves the page breaks in the golden file
// and in the tests below.
Report salesReport()
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Vendas");
    r.page.paperMm = QSizeF(100, 80);
    r.page.marginsMm = QMarginsF(5, 5, 5, 5);
    const double w = 90;
    // The comma and point are placeholders in the format; the printed text has them the Brazilian
    // way, as in $1.995,00. The part after the semicolon is for negative values.
    const QString money = QStringLiteral("$#,0.00;-$#,0.00");

    r.title.height = 8;
    r.title.add(label(QStringLiteral("Título"), 0, 0, w, 6, Align::Center, QStringLiteral("LbTitulo"))).font.bold =
        true;
    r.title.add(doubleRule(0, 7, w));

    r.pageHeader.height = 6;
    r.pageHeader.add(label(QStringLiteral("Produto"), 0, 0, 60, 5));
    r.pageHeader.add(label(QStringLiteral("Valor"), 60, 0, 30, 5, Align::Right));
    r.pageHeader.add(rule(0, 5.5, w));

    // Finish with this reference before the next addGroup(): groups is a list, and a list that
    // grows may move its elements.
    ReportGroup &month = r.addGroup(QString());
    // The key is computed, because the rows hold days and not months: 2026-01-05 and 2026-01-20
    // both give "janeiro - 2026" and so share a group.
    month.key = [](const ReportRow &row) {
        return formatValue(QStringLiteral("mmmm' - 'yyyy"), row.value(QStringLiteral("data")));
    };
    // A new month starts a page, except for the first one, which follows the title on page 1.
    month.newPage = true;
    month.header.height = 6;
    month.header.add(
        fieldText(QStringLiteral("DATA"), 0, 0, w, 5, Align::Left, QStringLiteral("mmmm - yyyy"), ValueKind::Date));
    month.footer.height = 6;
    month.footer.add(label(QStringLiteral("Total do Mês"), 0, 0, 60, 5));
    // The second argument is the level the sum belongs to, counted from the outermost group: 0 is
    // the month, 1 the customer and -1 the whole report. It has to follow the order of the
    // addGroup() calls.
    month.footer.add(sumOf(QStringLiteral("valor"), 0, 60, 0, 30, 5, money, ValueKind::Currency));

    ReportGroup &customer = r.addGroup(QStringLiteral("cliente"));
    customer.keepTogether = true;
    customer.header.height = 5;
    customer.header.add(fieldText(QStringLiteral("Cliente"), 2, 0, 60, 5)).font.bold = true;
    customer.footer.height = 5;
    // The band's name is what setVisible() looks for; it only happens to equal the text of the
    // label below.
    customer.footer.name = QStringLiteral("Total do Cliente");
    customer.footer.add(label(QStringLiteral("Total do Cliente"), 2, 0, 58, 5));
    customer.footer.add(sumOf(QStringLiteral("Valor"), 1, 60, 0, 30, 5, money, ValueKind::Currency));

    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("produto"), 4, 0, 56, 5));
    r.detail.add(fieldText(QStringLiteral("valor"), 60, 0, 30, 5, Align::Right, money, ValueKind::Currency));

    r.summary.height = 6;
    r.summary.add(label(QStringLiteral("Total Geral"), 0, 0, 60, 5));
    r.summary.add(sumOf(QStringLiteral("valor"), -1, 60, 0, 30, 5, money, ValueKind::Currency));

    r.pageFooter.height = 6;
    r.pageFooter.add(systemText(SystemValue::PrintDateTime, 0, 1, 45, 5));
    // The total can be filled in only when all pages are known, so this text depends on the
    // finished layout.
    r.pageFooter.add(systemText(SystemValue::PageNofM, 45, 1, 45, 5, Align::Right));
    return r;
}

// Gives an empty string for a file that cannot be opened, so a missing golden file shows up as a
// failed comparison.
QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Keeps the order of the items on the page, and the tests rely on that: first() is the topmost
// text, "Produto" where the page header comes first. Rules, pictures, rich text and barcodes are
// left out.
QStringList textsOf(const ReportPage &page)
{
    QStringList out;
    for (const PageItem &it : page.items)
        if (it.kind == PageItem::Text)
            out << it.text;
    return out;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // The page footer prints the current time, so without a fixed clock the golden text would
    // differ on each run. The reset in cleanup() also happens after a failed test.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 21), QTime(14, 30, 5))); }
    void cleanup() { Clock::reset(); }

    void groupsPageBreaksAndSumsMatchGolden();
    void hiddenBandsAndRunTimeTexts();
    void threeLevelsWithNewPageInside();
    void keepTogetherGroupTallerThanPageFlows();
    void groupHeaderRepeatsOnContinuedPages_data();
    void groupHeaderRepeatsOnContinuedPages();
    void emptyDataStillLaysOutTitleAndSummary();
    void degenerateLayoutsGiveAMessage_data();
    void degenerateLayoutsGiveAMessage();
    void labelColumnsFillAcrossThenDown();
    void growingTextMakesItsBandTaller();
    void longTextIsCutAtItsColumn();
    void zeroHeightDetailPrintsNothing();
    void rowsFromQueryFoundWithoutRegardToCase();
    void interleavedBarcode();
    void previewGoesThroughDialogsAndRendersPdf();
    void aLayoutThatCannotBeLaidOutShowsItsMessage();
    void textLongerThanAPageEnds();
    void landscapeAndPictures();
    void previewWindowPagesThrough();
    void previewWindowZooms();
    void printerGetsTheJobNameAndThePageRange();
};

void TestReport::groupsPageBreaksAndSumsMatchGolden()
{
    Report r = salesReport();
    // Texts are set by element name before the layout; false would mean that no element has this
    // name.
    QVERIFY(r.setText(QStringLiteral("LbTitulo"), QStringLiteral("Relatório de Vendas - março / 2026")));
    const ReportDocument doc = layoutReport(r, salesRows());
    const QString golden = testDataPath(QStringLiteral("platform/golden/report_groups.txt"));
    const QString dump = doc.dump();
    // With the variable set, the golden file is replaced and then compared with itself, so read
    // the difference in the file before keeping it. The QFile closes at the end of the block,
    // before readFile() opens the same path.
    if (qEnvironmentVariableIsSet("QUORVANTA_WRITE_GOLDEN")) {
        QFile f(golden);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dump.toUtf8());
    }
    QCOMPARE(dump, readFile(golden));

    // What the golden text shows, said plainly.
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(doc.documentName(), QStringLiteral("Relatório de Vendas"));
    const QStringList p1 = textsOf(doc.page(0));
    const QStringList p2 = textsOf(doc.page(1));
    const QStringList p3 = textsOf(doc.page(2));
    QVERIFY(p1.contains(QStringLiteral("Relatório de Vendas - março / 2026"))); // title on the first page only
    QVERIFY(!p2.contains(QStringLiteral("Relatório de Vendas - março / 2026")));
    QVERIFY(p1.contains(QStringLiteral("Ana")));
    // After the title and the month header 50 - 6 = 44 mm are left. Ana takes 5 + 2 * 5 + 5 = 20
    // mm, leaving 24, and Bruno with three rows needs 25.
    QVERIFY(!p1.contains(QStringLiteral("Bruno"))); // kept together: moved whole to page 2
    QVERIFY(p2.contains(QStringLiteral("Bruno")) && p2.contains(QStringLiteral("Carla")));
    QVERIFY(p2.contains(QStringLiteral("$1.995,00"))); // Bruno's total, the empty value skipped
    // 1259.50 for Ana, 1995.00 for Bruno and 1289.50 for Carla. Bruno, Carla and this footer take
    // 25 + 25 + 6 = 56 of the 58 mm on page 2.
    QVERIFY(p2.contains(QStringLiteral("$4.544,00"))); // January's total
    QVERIFY(p3.first() == QStringLiteral("Produto"));  // February starts a new page
    QVERIFY(p3.contains(QStringLiteral("fevereiro - 2026")));
    QVERIFY(p3.contains(QStringLiteral("-$10,00")));
    // January's 4544.00 less the return of 10.00 in February.
    QVERIFY(p3.contains(QStringLiteral("$4.534,00"))); // grand total
    QVERIFY(p1.contains(QStringLiteral("Página 1 de 3")));
    QVERIFY(p3.contains(QStringLiteral("Página 3 de 3")));
    QVERIFY(p3.contains(QStringLiteral("21/03/2026 14:30:05")));
}

void TestReport::hiddenBandsAndRunTimeTexts()
{
    Report r = salesReport();
    QVERIFY(r.setVisible(QStringLiteral("Total do Cliente"), false)); // the band, by its name
    QVERIFY(!r.setText(QStringLiteral("NoSuchLabel"), QStringLiteral("x")));
    // Drops " de N" from the page number; it has nothing to do with how many pages are laid out.
    r.pageCount = false;
    const ReportDocument doc = layoutReport(r, salesRows());
    const QString dump = doc.dump();
    QVERIFY(!dump.contains(QStringLiteral("Total do Cliente")));
    QVERIFY(dump.contains(QStringLiteral("Total do Mês")));
    QVERIFY(dump.contains(QStringLiteral("\"Página 1\"")));
    QVERIFY(!dump.contains(QStringLiteral(" de 3\"")));
    // Without the customer footers Bruno fits on the first page; Carla, kept together, does not.
    QCOMPARE(doc.pageCount(), 3);
    // Of the 44 mm below the month header Ana now takes 15 and Bruno 20. The 9 mm left are too few
    // for Carla's 5 + 3 * 5 = 20.
    QVERIFY(textsOf(doc.page(0)).contains(QStringLiteral("Bruno")));
    QVERIFY(textsOf(doc.page(1)).first() == QStringLiteral("Produto"));
    QVERIFY(textsOf(doc.page(1)).contains(QStringLiteral("Carla")));
}

void TestReport::threeLevelsWithNewPageInside()
{
    // The calls report's shape: days since the sale (each on a new page), customer, sale type.
    Report r;
    r.documentName = QStringLiteral("Relatório de Ligações");
    r.page.paperMm = QSizeF(100, 80);
    r.page.marginsMm = QMarginsF(5, 5, 5, 5);
    r.pageHeader.height = 6;
    r.pageHeader.add(label(QStringLiteral("Relatório de Ligações - 21/03/2026"), 0, 0, 90, 5, Align::Left,
                           QStringLiteral("LbTitulo")));
    // Grouped by the number but headed by its text: the key field and the printed field need not
    // be the same.
    ReportGroup &day = r.addGroup(QStringLiteral("Dia"));
    day.newPage = true;
    day.header.height = 5;
    day.header.add(fieldText(QStringLiteral("desc_dia"), 0, 0, 90, 5));
    // The key is the customer's code, so that two customers of the same name stay apart. Codes 7
    // and 9 below are both "Ana" and give two headers and two footers.
    ReportGroup &who = r.addGroup(QStringLiteral("cod_cli"));
    who.header.height = 5;
    who.header.add(fieldText(QStringLiteral("nome"), 0, 0, 90, 5));
    who.footer.height = 1;
    who.footer.add(rule(0, 0.5, 90));
    ReportGroup &type = r.addGroup(QStringLiteral("desc_tpv"));
    type.keepTogether = true;
    type.header.height = 5;
    type.header.add(fieldText(QStringLiteral("desc_tpv"), 2, 0, 88, 5));
    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("desc_pro"), 4, 0, 60, 5));
    r.detail.add(fieldText(QStringLiteral("qtd"), 64, 0, 26, 5, Align::Right));

    ReportData data({QStringLiteral("Dia"), QStringLiteral("desc_dia"), QStringLiteral("cod_cli"),
                     QStringLiteral("nome"), QStringLiteral("desc_tpv"), QStringLiteral("desc_pro"),
                     QStringLiteral("qtd")});
    auto add = [&](int dia, int cli, const char *nome, const char *tipo, const char *pro) {
        data.addRow({dia, QStringLiteral("%1 dias").arg(dia), cli, QString::fromUtf8(nome), QString::fromUtf8(tipo),
                     QString::fromUtf8(pro), 1});
    };
    add(3, 7, "Ana", "Interna", "Shake");
    add(3, 7, "Ana", "Interna", "Chá");
    add(3, 7, "Ana", "Externa", "Fibras");
    add(3, 9, "Ana", "Interna", "Barra"); // a namesake: another customer group
    // The customer and the sale type have been seen before, but the day is new: a change in an
    // outer group closes the inner ones and opens them again on the new page.
    add(30, 7, "Ana", "Interna", "Shake");
    const ReportDocument doc = layoutReport(r, data);
    QCOMPARE(doc.pageCount(), 2);
    const QStringList p1 = textsOf(doc.page(0));
    QCOMPARE(p1,
             (QStringList{QStringLiteral("Relatório de Ligações - 21/03/2026"), QStringLiteral("3 dias"),
                          QStringLiteral("Ana"), QStringLiteral("Interna"), QStringLiteral("Shake"),
                          QStringLiteral("1"), QStringLiteral("Chá"), QStringLiteral("1"), QStringLiteral("Externa"),
                          QStringLiteral("Fibras"), QStringLiteral("1"), QStringLiteral("Ana"),
                          QStringLiteral("Interna"), QStringLiteral("Barra"), QStringLiteral("1")}));
    QCOMPARE(textsOf(doc.page(1)).mid(0, 3), (QStringList{QStringLiteral("Relatório de Ligações - 21/03/2026"),
                                                          QStringLiteral("30 dias"), QStringLiteral("Ana")}));
    // The page header of this report has no rule, so the rules on the page are exactly the
    // customer footers; a bool adds 0 or 1.
    int rules = 0;
    for (const PageItem &it : doc.page(0).items)
        rules += it.kind == PageItem::Rule;
    QCOMPARE(rules, 2); // one customer footer per customer group
}

void TestReport::keepTogetherGroupTallerThanPageFlows()
{
    Report r = salesReport();
    // Takes the month group away, which leaves the customer as the outermost group.
    r.groups.removeFirst();
    r.groups.first().keepTogether = true;
    ReportData data(
        {QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Produto"), QStringLiteral("Valor")});
    for (int i = 0; i < 40; ++i)
        data.addRow({QStringLiteral("2026-01-01"), QStringLiteral("Ana"), QStringLiteral("P%1").arg(i), 10000LL});
    // The rows need 200 mm. If the group starts below the title, the pages take 9, 11, 11 and 9
    // rows, which makes 4 pages. If it first moves to a fresh page, they take 10, 11, 11 and 8
    // after a page with the title alone, which makes 5. Both are accepted below.
    const ReportDocument doc = layoutReport(r, data);
    // 40 lines of 5 mm on pages with 58 mm of room: the group is split, not pushed for ever.
    QVERIFY(doc.pageCount() >= 4 && doc.pageCount() <= 5);
    // Counts the rows printed, so a row lost or doubled at a page end is noticed. "Produto" and
    // "Página" also start with P and are excluded.
    int lines = 0;
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const QString &t : textsOf(doc.page(i)))
            lines += t.startsWith(QLatin1Char('P')) && t != QStringLiteral("Produto")
                     && !t.startsWith(QStringLiteral("Página"));
    QCOMPARE(lines, 40);
    // The total of 40 rows at 10000 ten-thousandths, that is 1.00 each; sums run on across page
    // ends.
    QVERIFY(textsOf(doc.page(doc.pageCount() - 1)).contains(QStringLiteral("$40,00")));
}

void TestReport::groupHeaderRepeatsOnContinuedPages_data()
{
    // clang-format off
    QTest::addColumn<bool>("repeat");
    QTest::newRow("repeated") << true;
    QTest::newRow("not repeated") << false;
    // clang-format on
}

// One customer's 40 lines run over several pages: with the option every continued page starts
// with the customer's header (after the page header), the last page's footer comes once; without
// it, only the first page has the header.
void TestReport::groupHeaderRepeatsOnContinuedPages()
{
    QFETCH(bool, repeat);
    Report r = salesReport();
    r.groups.removeFirst();
    r.groups.first().keepTogether = false;
    r.groups.first().repeatHeader = repeat;
    ReportData data(
        {QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Produto"), QStringLiteral("Valor")});
    for (int i = 0; i < 40; ++i)
        data.addRow({QStringLiteral("2026-01-01"), QStringLiteral("Ana"), QStringLiteral("P%1").arg(i), 10000LL});
    // A second customer closes Ana's group in the middle of the report. Its product starts with Q
    // so that the pattern below does not count it.
    data.addRow({QStringLiteral("2026-01-01"), QStringLiteral("Bia"), QStringLiteral("Q1"), 10000LL});
    const ReportDocument doc = layoutReport(r, data);
    QVERIFY(doc.pageCount() >= 4);
    const QRegularExpression line(QStringLiteral("^P\\d+$"));
    int lines = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QStringList texts = textsOf(doc.page(i));
        // A page without one of Ana's rows has no place to compare with and is skipped. On the
        // others the header must stand before the first row, not just somewhere on the page.
        const int first = static_cast<int>(texts.indexOf(line));
        if (first < 0)
            continue; // Bia's page
        lines += static_cast<int>(texts.filter(line).size());
        const int header = static_cast<int>(texts.indexOf(QStringLiteral("Ana")));
        if (i == 0 || repeat)
            QVERIFY2(header >= 0 && header < first, qPrintable(doc.dumpPage(i)));
        else
            QVERIFY2(header < 0, qPrintable(doc.dumpPage(i)));
    }
    QCOMPARE(lines, 40); // the repeated headers take room, nothing is lost
    // One footer for Ana and one for Bia: a page end inside a group must not print the footer,
    // whether or not the header is repeated.
    QCOMPARE(doc.dump().count(QStringLiteral("Total do Cliente")), 2);
}

void TestReport::emptyDataStillLaysOutTitleAndSummary()
{
    // Without rows there is still one page with title, summary and page footer, and a sum over
    // nothing prints as $0,00 and not as a blank.
    const ReportDocument doc = layoutReport(salesReport(),
                                            ReportData({QStringLiteral("Data"), QStringLiteral("Cliente"),
                                                        QStringLiteral("Produto"), QStringLiteral("Valor")}));
    QCOMPARE(doc.pageCount(), 1);
    const QStringList t = textsOf(doc.page(0));
    QVERIFY(t.contains(QStringLiteral("Título")));
    QVERIFY(t.contains(QStringLiteral("$0,00")));
    QVERIFY(t.contains(QStringLiteral("Página 1 de 1")));
}

void TestReport::degenerateLayoutsGiveAMessage_data()
{
    // clang-format off
    QTest::addColumn<int>("fault");
    // The number in the first column selects the case in the test below that spoils the report;
    // keep the two lists in step. Lengths appear in the messages with one decimal and a comma.
    QTest::addColumn<QString>("message");
    // The free room is 80 - 10 - 12 = 58 mm. A band higher than that could not be placed on a
    // fresh page either.
    QTest::newRow("band taller than page") << 0 << "A faixa \"detalhe\" (90,0 mm) é mais alta que o espaço livre da página (58,0 mm).";
    QTest::newRow("no columns") << 1 << "O número de colunas (0) deve ser pelo menos 1.";
    QTest::newRow("margins wider than paper") << 2 << "As margens esquerda e direita (60,0 + 50,0 mm) são maiores que a largura do papel (100,0 mm).";
    // Margins that add up to exactly the paper height are refused as well, as they leave nothing
    // to print on. This is found before the header and footer are compared with the room left.
    QTest::newRow("margins taller than paper") << 3 << "As margens superior e inferior (40,0 + 40,0 mm) são maiores que a altura do papel (80,0 mm).";
    QTest::newRow("header and footer fill the page") << 4 << "O cabeçalho e o rodapé da página (76,0 mm) não deixam espaço na página (70,0 mm).";
    // The second column starts at 70 mm and is 45 mm wide, so it ends at 115. Columns are numbered
    // from 1 in the message.
    QTest::newRow("column beyond the paper") << 5 << "A coluna 2 (de 70,0 a 115,0 mm) passa da largura do papel (100,0 mm).";
    QTest::newRow("fewer positions than columns") << 6 << "O relatório tem 3 colunas, mas só 2 posições de coluna.";
    QTest::newRow("unknown field") << 7 << "O campo \"Preco\" não existe nos dados do relatório \"Relatório de Vendas\".";
    // The margins do not fit on this paper either, so the size must be checked before them to give
    // this message.
    QTest::newRow("paper of no size") << 8 << "O tamanho do papel (0,0 x 80,0 mm) não é válido.";
    // clang-format on
}

void TestReport::degenerateLayoutsGiveAMessage()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    Report r = salesReport();
    switch (fault) {
    case 0:
        r.detail.height = 90;
        break;
    case 1:
        r.page.columns = 0;
        break;
    case 2:
        r.page.marginsMm = QMarginsF(60, 5, 50, 5);
        break;
    case 3:
        r.page.marginsMm = QMarginsF(5, 40, 5, 40);
        break;
    case 4:
        r.pageHeader.height = 70;
        break;
    case 5:
        r.page.columns = 2;
        r.page.columnWidthMm = 45;
        r.page.columnPositionsMm = {5, 70};
        break;
    case 6:
        r.page.columns = 3;
        r.page.columnPositionsMm = {5, 35};
        break;
    case 7:
        r.detail.add(fieldText(QStringLiteral("Preco"), 0, 0, 10, 5));
        break;
    case 8:
        r.page.paperMm = QSizeF(0, 80);
        break;
    }
    try {
        layoutReport(r, salesRows());
        // Reached only if layoutReport() returns; the expected way out is the exception.
        QFAIL("laid out a layout that cannot be laid out");
    } catch (const ReportError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestReport::labelColumnsFillAcrossThenDown()
{
    Report r;
    r.documentName = QStringLiteral("Etiquetas");
    r.page.paperMm = QSizeF(216, 279);
    r.page.marginsMm = QMarginsF(6.35, 14, 6.35, 7);
    r.page.columns = 3;
    r.page.columnWidthMm = 65.766;
    // Positions are measured from the edge of the paper and not from the left margin: the first
    // equals the margin, and the next ones follow at the column width of 65.766 mm.
    r.page.columnPositionsMm = {6.35, 72.116, 137.882};
    r.detail.height = 25.4;
    ReportElement name = fieldText(QStringLiteral("nome"), 1.588, 1.323, 60.325, 9.26);
    name.grow = true;
    r.detail.add(name);
    // The line with a single space keeps an empty line between street and town. The stored values
    // may have trailing spaces, as "Rua 1  " has here, and the text is expected without them.
    r.detail.add(computed(
        [](const ReportRow &row) {
            return row.text(QStringLiteral("endereco")).trimmed() + QStringLiteral("\n \n")
                   + row.text(QStringLiteral("cidade")).trimmed();
        },
        1.588, 10.848, 60.325, 13.494));
    ReportData data({QStringLiteral("Nome"), QStringLiteral("Endereco"), QStringLiteral("Cidade")});
    // One label more than a sheet holds, so the last one must open the second page.
    for (int i = 0; i < 31; ++i)
        data.addRow(
            {QStringLiteral("Cliente %1").arg(i + 1), QStringLiteral("Rua %1  ").arg(i + 1), QStringLiteral("Recife")});
    const ReportDocument doc = layoutReport(r, data);
    // (279 - 14 - 7) / 25.4 = 10 rows of 3 labels on the first sheet.
    QCOMPARE(doc.pageCount(), 2);
    QList<QPointF> names;
    for (const PageItem &it : doc.page(0).items)
        if (it.text.startsWith(QStringLiteral("Cliente ")))
            names << it.rectMm.topLeft();
    QCOMPARE(names.size(), 30);
    // Column position plus the element's left, and top margin plus the element's top: 6.35 + 1.588
    // and 14 + 1.323. The comparisons allow 0.01 mm for rounding.
    QVERIFY(qAbs(names.at(0).x() - (6.35 + 1.588)) < 0.01 && qAbs(names.at(0).y() - (14 + 1.323)) < 0.01);
    QVERIFY(qAbs(names.at(1).x() - (72.116 + 1.588)) < 0.01 && qAbs(names.at(1).y() - names.at(0).y()) < 0.01);
    QVERIFY(qAbs(names.at(2).x() - (137.882 + 1.588)) < 0.01);
    // The fourth label is back in the first column, one band height of 25.4 mm further down.
    QVERIFY(qAbs(names.at(3).x() - names.at(0).x()) < 0.01 && qAbs(names.at(3).y() - (14 + 25.4 + 1.323)) < 0.01);
    const QStringList t = textsOf(doc.page(0));
    // The lines of a computed text become items of their own, so street and town are found as
    // whole entries.
    QVERIFY(t.contains(QStringLiteral("Rua 1")));
    QVERIFY(t.contains(QStringLiteral("Recife")));
    QCOMPARE(textsOf(doc.page(1)).first(), QStringLiteral("Cliente 31"));
}

void TestReport::growingTextMakesItsBandTaller()
{
    Report r = salesReport();
    r.groups.clear();
    // The first detail element is the product. At 30 mm the long name cannot stay on one line, and
    // grow lets it wrap instead of being cut.
    r.detail.elements.first().grow = true;
    r.detail.elements.first().width = 30;
    ReportData data = salesRows();
    ReportData longRows(data.columns());
    longRows.addRow({QStringLiteral("2026-01-01"), QStringLiteral("Ana"),
                     QStringLiteral("Shake de baunilha com proteína de soja e fibras"), 10000LL});
    longRows.addRow({QStringLiteral("2026-01-01"), QStringLiteral("Ana"), QStringLiteral("Chá"), 20000LL});
    const ReportDocument doc = layoutReport(r, longRows);
    QList<PageItem> lines;
    double teaY = 0, firstY = 0;
    for (const PageItem &it : doc.page(0).items) {
        // Picks the product column: left margin 5 plus the element's left of 4. Both are whole
        // numbers, so the exact comparison holds.
        if (it.rectMm.x() == 5 + 4 && it.kind == PageItem::Text)
            lines << it;
        if (it.text == QStringLiteral("Chá"))
            teaY = it.rectMm.y();
        if (it.text.startsWith(QStringLiteral("Shake")))
            firstY = it.rectMm.y();
    }
    QVERIFY2(lines.size() >= 3, qPrintable(doc.dump()));
    // The wrapped lines joined by single spaces must give the whole name again, which shows that
    // breaks fall between words and no word is lost.
    QString joined;
    for (const PageItem &it : lines)
        if (it.text != QStringLiteral("Chá"))
            joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + it.text;
    QCOMPARE(joined, QStringLiteral("Shake de baunilha com proteína de soja e fibras"));
    for (const PageItem &it : lines)
        QVERIFY(textWidthMm(it.font, it.text) <= 30.01);
    // The list also holds "Chá", so size() - 1 is the number of wrapped lines. The next row must
    // start below all of them, or the texts would overprint.
    QVERIFY(teaY - firstY >= (lines.size() - 1) * lineHeightMm(ReportFont()) - 0.01);
}

void TestReport::longTextIsCutAtItsColumn()
{
    Report r = salesReport();
    r.groups.clear();
    ReportData data(salesRows().columns());
    const QString name = QString(200, QLatin1Char('W'));
    data.addRow({QStringLiteral("2026-01-01"), QStringLiteral("Ana"), name, 10000LL});
    const ReportDocument doc = layoutReport(r, data);
    bool found = false;
    for (const PageItem &it : doc.page(0).items)
        if (it.text.startsWith(QStringLiteral("WWW"))) {
            found = true;
            // The cut is as late as it can be: the printed part fits the 56 mm column, but with
            // one more W it would not.
            QVERIFY(it.text.size() < name.size());
            QVERIFY(textWidthMm(it.font, it.text) <= 56.01);
            QVERIFY(textWidthMm(it.font, it.text + QLatin1Char('W')) > 56.0);
        }
    QVERIFY(found);
}

void TestReport::zeroHeightDetailPrintsNothing()
{
    Report r = salesReport();
    // A report of totals only: the rows are not printed but are still counted in the sums.
    r.detail.height = 0;
    const ReportDocument doc = layoutReport(r, salesRows());
    QVERIFY(!doc.dump().contains(QStringLiteral("Shake")));
    QVERIFY(doc.dump().contains(QStringLiteral("$4.534,00")));
}

void TestReport::rowsFromQueryFoundWithoutRegardToCase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_report"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    {
        // The query lives in a block of its own, because it must be gone before the connection is
        // closed and removed below.
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (NOME TEXT, Valor INTEGER)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES ('Ana', 10000), ('Bia', NULL)")));
        QVERIFY(q.exec(QStringLiteral("SELECT NOME, Valor FROM t ORDER BY NOME")));
        const ReportData data = ReportData::fromQuery(q);
        QCOMPARE(data.rowCount(), 2);
        QCOMPARE(data.column(QStringLiteral("nome")), 0);
        QCOMPARE(data.column(QStringLiteral("VALOR")), 1);
        // An unknown column gives -1, not an exception; it is the layout that turns an unknown
        // field into an error.
        QCOMPARE(data.column(QStringLiteral("preco")), -1);
        QCOMPARE(ReportRow(data, 1).text(QStringLiteral("Nome")), QStringLiteral("Bia"));
        // NULL from the database stays a null value, which the sums skip.
        QVERIFY(ReportRow(data, 1).value(QStringLiteral("valor")).isNull());
    }
    db.close();
    // Lets go of the last handle; removeDatabase() would otherwise warn that the connection is
    // still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tst_report"));
}

void TestReport::interleavedBarcode()
{
    Report r;
    r.documentName = QStringLiteral("DOC BB");
    r.detail.height = 20;
    ReportElement bar;
    bar.kind = ReportElement::Barcode;
    bar.field = QStringLiteral("codigo");
    bar.width = 121.7;
    bar.height = 13;
    r.detail.add(bar);
    ReportData data({QStringLiteral("Codigo")});
    // This barcode encodes digits in pairs, one in the bars and one in the spaces between them, so
    // their number must be even. Here it is 44.
    const QString digits = QStringLiteral("00193373700000001000500940144816060680935031");
    data.addRow({digits});
    const ReportDocument doc = layoutReport(r, data);
    const PageItem &it = doc.page(0).items.first();
    QCOMPARE(it.kind, PageItem::Barcode);
    QCOMPARE(it.text, digits);
    // Start (2 bars), 22 pairs of 5 bars, stop (2 bars); 9 modules a digit, 4 + 5 around.
    QCOMPARE(it.bars.size(), 2 + 22 * 5 + 2);
    // A bar is a pair of start and width in millimetres, so the end of the last one is the width
    // of the code. It is compared with 404 * 0.27 = 109.08 mm, and the tolerance is a little more
    // than one module.
    const double width = it.bars.last().first + it.bars.last().second;
    QVERIFY2(qAbs(width - (44 * 9 + 4 + 4) * 0.27) < 0.3, qPrintable(QString::number(width)));
    QCOMPARE(it.bars.first().second, 0.27);
    double widest = 0;
    for (const auto &b : it.bars)
        widest = std::max(widest, b.second);
    // A wide bar is three modules: 3 * 0.27 = 0.81 mm.
    QVERIFY(qAbs(widest - 0.81) < 1e-9);
}

void TestReport::previewGoesThroughDialogsAndRendersPdf()
{
    QTemporaryDir dir;
    // Stands in for the real dialogs while it exists: it records the calls and, with a path set
    // beforehand, writes the previewed document as a PDF.
    ScriptedDialogs dialogsScript;
    dialogsScript.previewPdfPath = dir.filePath(QStringLiteral("vendas.pdf"));
    Report r = salesReport();
    r.setText(QStringLiteral("LbTitulo"), QStringLiteral("Relatório de Vendas - março / 2026"));
    dialogs().previewReport(layoutReport(r, salesRows()));
    QCOMPARE(dialogsScript.calls().size(), 1);
    QCOMPARE(dialogsScript.calls().first().kind, QStringLiteral("preview"));
    QCOMPARE(dialogsScript.calls().first().title, QStringLiteral("Relatório de Vendas"));
    // No window state was passed, so this is the default.
    QCOMPARE(dialogsScript.previewWindows.first(), PreviewWindow::Maximised);
    QCOMPARE(dialogsScript.previews.first().pageCount(), 3);

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), dialogsScript.previewPdfPath, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends every page with a form feed; SkipEmptyParts drops the empty piece after the
    // last one, so the pieces are the pages.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 3);
    QVERIFY2(pages.at(0).contains(QStringLiteral("Relatório de Vendas - março / 2026")), qPrintable(pages.at(0)));
    QVERIFY(pages.at(0).contains(QStringLiteral("janeiro - 2026")));
    QVERIFY(pages.at(0).contains(QStringLiteral("Shake baunilha")));
    QVERIFY(pages.at(0).contains(QStringLiteral("$1.234,50")));
    QVERIFY(pages.at(0).contains(QStringLiteral("Página 1 de 3")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Total do Mês")));
    QVERIFY(pages.at(1).contains(QStringLiteral("$4.544,00")));
    QVERIFY(pages.at(2).contains(QStringLiteral("Total Geral")));
    QVERIFY(pages.at(2).contains(QStringLiteral("-$10,00")));
    QVERIFY(pages.at(2).contains(QStringLiteral("Página 3 de 3")));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dialogsScript.previewPdfPath});
    QVERIFY(info.waitForFinished(30000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(meta.contains(QStringLiteral("Relatório de Vendas")), qPrintable(meta));
    // PDF sizes are in points of 1/72 inch: 100 / 25.4 * 72 = 283.5 and 80 / 25.4 * 72 = 226.8.
    QVERIFY2(meta.contains(QStringLiteral("283 x 227 pts")), qPrintable(meta)); // 100 x 80 mm
}

void TestReport::aLayoutThatCannotBeLaidOutShowsItsMessage()
{
    ScriptedDialogs script;
    Report r = salesReport();
    r.page.marginsMm = QMarginsF(5, 40, 5, 40);
    // Unlike layoutReport(), which throws, this function shows the message of the error through
    // the dialogs and returns false, and no preview opens.
    QVERIFY(!previewReport(r, salesRows()));
    QCOMPARE(script.calls().size(), 1);
    QCOMPARE(script.calls().first().kind, QStringLiteral("error"));
    QVERIFY(script.calls().first().text.startsWith(QStringLiteral("As margens superior e inferior")));
    QVERIFY(script.previews.isEmpty());

    QVERIFY(previewReport(salesReport(), salesRows(), PreviewWindow::Normal));
    QCOMPARE(script.previewWindows, QList<PreviewWindow>{PreviewWindow::Normal});
}

void TestReport::textLongerThanAPageEnds()
{
    Report r = salesReport();
    r.groups.clear();
    r.title.visible = false;
    r.detail.elements.first().grow = true;
    ReportData data(salesRows().columns());
    // Far more text than a page holds, in a field that may grow. The layout must come to an end
    // and not look for a page that is high enough.
    data.addRow(
        {QStringLiteral("2026-01-01"), QStringLiteral("Ana"), QStringLiteral("palavra ").repeated(3000), 10000LL});
    data.addRow({QStringLiteral("2026-01-01"), QStringLiteral("Ana"), QStringLiteral("Chá"), 10000LL});
    const ReportDocument doc = layoutReport(r, data);
    // The long text is cut at the end of its page; the next row follows on the next page.
    QCOMPARE(doc.pageCount(), 2);
    QVERIFY(textsOf(doc.page(1)).contains(QStringLiteral("Chá")));
    // No item, the page footer included, may reach below the bottom margin at 75 mm.
    for (const PageItem &it : doc.page(0).items)
        QVERIFY(it.rectMm.bottom() <= 80 - 5 + 0.01);
}

void TestReport::landscapeAndPictures()
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Cheques");
    r.page = PageSetup::a4Landscape();
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ReportElement pic;
    pic.kind = ReportElement::Picture;
    pic.image = logo;
    pic.left = 1;
    pic.width = 40;
    pic.height = 20;
    r.title.height = 22;
    r.title.add(pic);
    ReportElement slipText;
    slipText.kind = ReportElement::RichText;
    slipText.text = QStringLiteral("<p><b>Não receber</b> após o vencimento.</p><p>Linha dois</p><p>Linha três</p>");
    slipText.left = 50;
    slipText.width = 200;
    slipText.height = 12; // room for two paragraphs: the third is cut
    r.title.add(slipText);
    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("x"), 0, 0, 280, 5));
    ReportData data({QStringLiteral("X")});
    for (int i = 0; i < 60; ++i)
        data.addRow({QString::number(i)});
    const ReportDocument doc = layoutReport(r, data);
    QCOMPARE(doc.pageSizeMm(), QSizeF(297, 210));
    // (210 - 2 * 6.35 - 22) / 5 = 35 rows on the first page, the other 25 on the second.
    QCOMPARE(doc.pageCount(), 2);
    // Element positions are counted from the margins of 6.35 mm: the picture at 1 is placed at
    // 7.35 and the slip text at 50 is placed at 56.35.
    QVERIFY2(doc.dumpPage(0).startsWith(QStringLiteral("page 1/2 297.00x210.00\n  picture 7.35,6.35 40.00x20.00\n"
                                                       "  richtext 56.35,6.35 200.00x12.00 \"<p><b>Não receber</b>")),
             qPrintable(doc.dumpPage(0)));
    // The rows are numbered from 0, so the 36th, the first on the second page, is "35".
    QCOMPARE(textsOf(doc.page(1)).first(), QStringLiteral("35"));

    QTemporaryDir dir;
    QVERIFY(writeReportPdf(doc, dir.filePath(QStringLiteral("cheques.pdf"))));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("cheques.pdf"))});
    QVERIFY(info.waitForFinished(30000));
    // A4 on its side in points. The PDF takes its page size from the document, so no printer
    // setting is involved.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("842 x 595 pts")));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("cheques.pdf")), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("Não receber após o vencimento.")), qPrintable(out));
    QVERIFY(out.contains(QStringLiteral("Linha dois")));
    // The third paragraph must be absent from the PDF's text and not just out of sight.
    QVERIFY(!out.contains(QStringLiteral("Linha três")));
}

void TestReport::previewWindowPagesThrough()
{
    ReportPreviewDialog preview(layoutReport(salesReport(), salesRows()));
    auto *pageLabel = preview.findChild<QLabel *>(QStringLiteral("LbPagina"));
    auto *next = preview.findChild<QToolButton *>(QStringLiteral("BuProxima"));
    auto *last = preview.findChild<QToolButton *>(QStringLiteral("BuUltima"));
    auto *first = preview.findChild<QToolButton *>(QStringLiteral("BuPrimeira"));
    // Checked before use, as findChild() gives null when no child has the name; the object names
    // are part of what this test fixes.
    QVERIFY(pageLabel && next && last && first);
    QVERIFY(preview.findChild<QPushButton *>(QStringLiteral("BuImprimir")));
    QCOMPARE(pageLabel->text(), QStringLiteral("Página 1 de 3"));
    QVERIFY(!first->isEnabled());
    next->click();
    QCOMPARE(pageLabel->text(), QStringLiteral("Página 2 de 3"));
    last->click();
    // currentPage() counts from 0 while the label counts from 1, so 2 is the third and last page.
    QCOMPARE(preview.currentPage(), 2);
    QVERIFY(!next->isEnabled());
    // A click on a disabled button does nothing, so the page must stay within the document.
    next->click();
    QCOMPARE(preview.currentPage(), 2);
    // The page is painted at 100 %: an A4-free small page of 100 x 80 mm at the screen's dpi.
    auto *view = pageLabel->parentWidget()->findChild<QScrollArea *>()->widget();
    // At 96 dpi, for example, 100 * 96 / 25.4 = 377.95, which is cut to 377, plus 1 gives 378
    // pixels.
    QCOMPARE(view->width(), int(100 * view->logicalDpiX() / 25.4) + 1);
    const QImage shot = view->grab().toImage();
    QVERIFY(!shot.isNull());
    bool ink = false;
    // Looks at every second pixel in both directions and stops at the first dark one, enough to
    // tell a painted page from an empty one.
    for (int y = 0; y < shot.height() && !ink; y += 2)
        for (int x = 0; x < shot.width() && !ink; x += 2)
            ink = qGray(shot.pixel(x, y)) < 100;
    QVERIFY(ink);
}

// Opens at 100 %; zoom in and out by steps, page width, whole page and back to 100 %.
void TestReport::previewWindowZooms()
{
    ReportPreviewDialog preview(layoutReport(salesReport(), salesRows()));
    preview.resize(700, 500);
    preview.show();
    // The fitting zooms measure the scroll area's viewport, which has its final size only once the
    // window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *scroll = preview.findChild<QScrollArea *>();
    QWidget *view = scroll->widget();
    // The check macros cannot be used in a lambda that returns a value, so a missing button ends
    // the program with its name.
    auto button = [&preview](const char *name) {
        auto *b = preview.findChild<QToolButton *>(QString::fromLatin1(name));
        if (!b)
            qFatal("no %s", name);
        return b;
    };
    auto *zoom = preview.findChild<QLabel *>(QStringLiteral("LbZoom"));
    QVERIFY(zoom);
    const int full = int(100 * view->logicalDpiX() / 25.4) + 1;
    QCOMPARE(preview.zoomPercent(), 100);
    QCOMPARE(zoom->text(), QStringLiteral("100 %"));
    QCOMPARE(view->width(), full);

    button("BuZoomMais")->click();
    QCOMPARE(preview.zoomPercent(), 125);
    QCOMPARE(zoom->text(), QStringLiteral("125 %"));
    QVERIFY(view->width() > full);
    // Two steps down from 125, through 100 to 75; the steps are 25 points in this range.
    button("BuZoomMenos")->click();
    button("BuZoomMenos")->click();
    QCOMPARE(preview.zoomPercent(), 75);
    QVERIFY(view->width() < full);

    button("BuLarguraPagina")->click();
    // The page may be up to 30 pixels narrower than the viewport, for a border around it, but not
    // wider, or a sideways scroll bar would be needed. The size may settle only after some events,
    // hence the retry.
    QTRY_VERIFY(qAbs(view->width() - scroll->viewport()->width()) <= 30);
    QVERIFY(view->width() <= scroll->viewport()->width());

    button("BuPaginaInteira")->click();
    QTRY_VERIFY(view->height() <= scroll->viewport()->height() && view->width() <= scroll->viewport()->width());
    // The page keeps its shape, so as a rule only one direction can fill the viewport; it is
    // enough that one of them comes within 30 pixels.
    QVERIFY(view->height() >= scroll->viewport()->height() - 30 || view->width() >= scroll->viewport()->width() - 30);

    button("BuZoom100")->click();
    QCOMPARE(preview.zoomPercent(), 100);
    // Back to exactly the first width: the fitted sizes in between leave no rounding behind.
    QCOMPARE(view->width(), full);
    preview.close();
}

void TestReport::printerGetsTheJobNameAndThePageRange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The range counts only in this mode. Pages are numbered from 1, so 2 to 3 leaves out the
    // first.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    QVERIFY(printReport(layoutReport(salesReport(), salesRows()), printer));
    QCOMPARE(printer.docName(), QStringLiteral("Relatório de Vendas"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QStringList pages =
        QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    // The pages keep their numbers from the whole document; the printed part is not numbered
    // afresh.
    QVERIFY(pages.at(0).contains(QStringLiteral("Página 2 de 3")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Página 3 de 3")));
}

// Starts a QApplication and runs the private slots. The include below brings in the meta-object
// code, which is needed because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
