// Laying out a 1,000-page report: the whole layout, the first preview page on screen, and
// every page built (what printing or a PDF goes through). Then, each against its floor in one
// run (A B A B, medians): the report laid out and written to PDF against QPdfWriter and QPainter
// drawing the same texts and rules (goal 1.45), and the report's rows read into ReportData
// against the bare statement stepping over them (goal 1.3).
#include "BareSql.h"

#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ReportRender.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

using namespace platform;

namespace {

// Builds a sales report with two nested groups, day and then customer, closed by a grand total.
// Names given to fieldText and sumOf refer to the columns that rows() fills.
Report salesLayout()
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Vendas");
    const QString money = QStringLiteral("$#,0.00;-$#,0.00");
    r.title.height = 12;
    r.title.add(label(QStringLiteral("Relatório de Vendas"), 0, 0, 197, 6, Align::Center, QStringLiteral("LbTitulo")));
    r.title.add(doubleRule(0, 9, 197));
    // The order of the addGroup calls fixes the group numbers that sumOf takes: 0 is the day, 1
    // the customer, and -1 in the summary stands for the whole report.
    ReportGroup &day = r.addGroup(QStringLiteral("data"));
    day.header.height = 6;
    day.header.add(
        fieldText(QStringLiteral("data"), 0, 0, 197, 5, Align::Left, QStringLiteral("dddd', 'dd' de 'mmmm' de 'yyyy")));
    day.footer.height = 6;
    day.footer.add(label(QStringLiteral("Total do Dia"), 0, 0, 100, 5));
    day.footer.add(
        sumOf(QStringLiteral("pontos"), 0, 100, 0, 30, 5, QStringLiteral("#,0.00;(#,0.00)"), ValueKind::Number));
    day.footer.add(sumOf(QStringLiteral("venda"), 0, 130, 0, 30, 5, money, ValueKind::Currency));
    ReportGroup &customer = r.addGroup(QStringLiteral("nome"));
    customer.keepTogether = true;
    customer.header.height = 5;
    customer.header.add(fieldText(QStringLiteral("nome"), 0, 0, 120, 5));
    customer.footer.height = 5;
    customer.footer.add(sumOf(QStringLiteral("venda"), 1, 130, 0, 30, 5, money, ValueKind::Currency));
    // The six columns lie edge to edge, 15 + 70 + 15 + 30 + 30 + 37 = 197, the width of the title.
    // Widening one means moving those to its right, and the totals at 100 and 130 with them.
    r.detail.height = 4.5;
    r.detail.add(fieldText(QStringLiteral("codquorv"), 0, 0, 15, 4.5));
    r.detail.add(fieldText(QStringLiteral("produto"), 15, 0, 70, 4.5));
    r.detail.add(fieldText(QStringLiteral("qtd"), 85, 0, 15, 4.5, Align::Right));
    r.detail.add(fieldText(QStringLiteral("pontos"), 100, 0, 30, 4.5, Align::Right, QStringLiteral("#,0.00;-#,0.00")));
    r.detail.add(fieldText(QStringLiteral("venda"), 130, 0, 30, 4.5, Align::Right, money, ValueKind::Currency));
    r.detail.add(fieldText(QStringLiteral("lucro"), 160, 0, 37, 4.5, Align::Right, money, ValueKind::Currency));
    r.summary.height = 6;
    r.summary.add(sumOf(QStringLiteral("venda"), -1, 130, 0, 30, 5, money, ValueKind::Currency));
    addStandardPageFooter(r);
    return r;
}

// Makes 40 rows a day, in runs of five per customer, so a day has eight customers. With the band
// heights of salesLayout a customer takes 5 + 5 × 4.5 + 5 = 32.5 mm and a day 6 + 8 × 32.5 + 6 =
// 272 mm. Changing either divisor changes the page count.
ReportData rows(int count)
{
    ReportData data({QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("CodQuorv"),
                     QStringLiteral("Produto"), QStringLiteral("Qtd"), QStringLiteral("Pontos"),
                     QStringLiteral("Venda"), QStringLiteral("Lucro")});
    const QDate start(2016, 1, 1);
    for (int i = 0; i < count; ++i) {
        const QDate d = start.addDays(i / 40);
        // The name is padded to four digits so that text order equals number order. Row 7 gives
        // the first day, "Cliente 0001", code 1007, quantity 4, 50 points, Venda 1235200 and Lucro
        // 234570. The value types matter too: readingRows picks its SQLite binding by them.
        data.addRow({d.toString(Qt::ISODate), QStringLiteral("Cliente %1").arg(i / 5 % 400, 4, 10, QLatin1Char('0')),
                     QString::number(1000 + i % 300), QStringLiteral("Produto de número %1").arg(i % 300),
                     qlonglong(1 + i % 4), 12.5 * (1 + i % 4), qlonglong(1234500 + i * 100),
                     qlonglong(234500 + i * 10)});
    }
    return data;
}

// The rows of a report as the forms read them (the query through QtSql into ReportData), against
// the bare SQLite statement stepping over the same rows and reading every column.
void readingRows(QTextStream &out, const ReportData &source)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qvd"));
    // The table is filled over a connection of its own, closed before Database opens the same
    // file.
    sqlite3 *raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    // The closing BEGIN puts all the inserts in one transaction, ended by the COMMIT below, so
    // filling the table does not cost a commit per row.
    sqlite3_exec(raw,
                 "CREATE TABLE t (Data TEXT, Nome TEXT, CodQuorv TEXT, Produto TEXT, Qtd INTEGER, "
                 "Pontos REAL, Venda INTEGER, Lucro INTEGER); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *ins = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO t VALUES (?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
    for (int r = 0; r < source.rowCount(); ++r) {
        for (int c = 0; c < 8; ++c) {
            const QVariant v = source.value(r, c);
            // Binding by the variant's type stores text, reals and integers as such. Parameters
            // count from 1 and columns from 0, hence c + 1.
            if (v.metaType().id() == QMetaType::QString) {
                const QByteArray b = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is gone
                // before the statement is stepped.
                sqlite3_bind_text(ins, c + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else if (v.metaType().id() == QMetaType::Double) {
                sqlite3_bind_double(ins, c + 1, v.toDouble());
            } else {
                sqlite3_bind_int64(ins, c + 1, v.toLongLong());
            }
        }
        sqlite3_step(ins);
        // Makes the statement ready for the next row. Reset keeps the old bindings, but the loop
        // binds all eight again.
        sqlite3_reset(ins);
    }
    // The statement must be finalized before sqlite3_close, which refuses to close a connection
    // that still has one.
    sqlite3_finalize(ins);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);

    Database::open(path);
    // The table has no index, so both sides of the comparison pay for the same sort.
    const QString sql = QStringLiteral("SELECT Data, Nome, CodQuorv, Produto, Qtd, Pontos, Venda, Lucro FROM t "
                                       "ORDER BY Data, Nome, Produto");
    qint64 bytes = 0;
    int rows = 0;
    const bareSql::Pair p = bareSql::alternating(
        7, [&] { rows = ReportData::read(sql).rowCount(); },
        [&] {
            // Prepared on Database's own connection, so both sides work with the same settings and
            // page cache. Preparing and finalizing are part of the time on this side.
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(Database::handle(), sql.toUtf8().constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < 8; ++c)
                    bytes += sqlite3_column_bytes(st, c) + sqlite3_column_type(st, c);
            sqlite3_finalize(st);
        });
    // Closed before the function returns, when dir deletes the folder holding the file.
    Database::close();
    out << "reading the report's " << rows << " rows from its query" << (bytes > 0 ? "" : " (no data)") << "\n";
    // Puts this line out before ratio reports, whatever stream that one prints through.
    out.flush();
    bareSql::ratio("report_rows_vs_bare", p, "rows read into ReportData", "bare statement reading every column");
}

// What the PDF of a laid-out document costs at least: QPdfWriter and QPainter drawing its texts
// and rules, each font made once and set only when it changes.
void pdfFloor(const ReportDocument &doc, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(doc.pageSizeMm(), QPageSize::Millimeter));
    // No margins, because the items' rectangles are used as measured from the corner of the page.
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    // Device pixels per millimetre: 600 / 25.4 is about 23.6.
    const double px = writer.resolution() / 25.4;
    QHash<QString, QFont> fonts;
    QString current;
    for (int i = 0; i < doc.pageCount(); ++i) {
        // The writer starts on its first page, so a new one is asked for only from the second on;
        // otherwise the file would open with a blank page.
        if (i > 0)
            writer.newPage();
        for (const PageItem &it : doc.page(i).items) {
            const QRectF r(it.rectMm.x() * px, it.rectMm.y() * px, it.rectMm.width() * px, it.rectMm.height() * px);
            if (it.kind == PageItem::Rule) {
                // A rule's rectangle may have no width or no height, and filling it would draw
                // nothing. The flat side is grown by the line width: a horizontal rule of 0.25 mm
                // becomes about 5.9 pixels high.
                const double w = it.lineWidth * px;
                painter.fillRect(r.adjusted(0, 0, r.width() > 0 ? 0 : w, r.height() > 0 ? 0 : w), Qt::black);
            } else if (it.kind == PageItem::Text) {
                // Family, size, weight and slant together identify a font; a bold upright one of 9
                // points ends in "9br".
                const QString key = it.font.family + QString::number(it.font.pointSize)
                                    + QChar(it.font.bold ? 'b' : 'r') + QChar(it.font.italic ? 'i' : 'r');
                if (key != current) {
                    auto f = fonts.find(key);
                    // The size goes from points to millimetres to pixels, rounded to the nearest:
                    // 9 points are 3.175 mm, or 75 pixels at 600 dpi.
                    if (f == fonts.end())
                        f = fonts.insert(key, reportQFont(it.font, int(it.font.pointSize / 72 * 25.4 * px + 0.5)));
                    painter.setFont(*f);
                    current = key;
                }
                const int align = it.align == Align::Right    ? Qt::AlignRight
                                  : it.align == Align::Center ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
                painter.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, it.text);
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const Report report = salesLayout();
    // About 40 lines a page with the group bands: 40,000 rows give about 1,000 pages.
    const ReportData data = rows(40000);

    QElapsedTimer t;
    t.start();
    ReportDocument doc = layoutReport(report, data);
    const QImage::Format fmt = QImage::Format_RGB32;
    // An A4 sheet at 96 dots per inch, cut to whole pixels: 793 by 1122.
    QImage screen(int(210 / 25.4 * 96), int(297 / 25.4 * 96), fmt);
    screen.fill(Qt::white);
    {
        // The block ends the painter before the clock is read, so the drawing is finished within
        // the measured time.
        QPainter p(&screen);
        drawReportPage(p, doc.page(0), 96 / 25.4);
    }
    const qint64 firstPage = t.elapsed();

    t.restart();
    // Laid out again from nothing, so this figure leaves out the page drawing timed above.
    doc = layoutReport(report, data);
    const qint64 layoutOnly = t.elapsed();
    // The returned pages are dropped; asking for them is what gets each one built. The clock is
    // not restarted, so allPages includes layoutOnly.
    for (int i = 0; i < doc.pageCount(); ++i)
        doc.page(i);
    const qint64 allPages = t.elapsed();

    t.restart();
    const QString pdf = QDir::temp().filePath(QStringLiteral("bench_report.pdf"));
    // Writes the document whose pages were all requested above, so pdfTime leaves out
    // layoutReport; the paired run further down includes it.
    writeReportPdf(doc, pdf);
    const qint64 pdfTime = t.elapsed();

    out << "report pages: " << doc.pageCount() << " (" << data.rowCount() << " rows)\n";
    out << "first preview page (layout + page 1 drawn): " << firstPage << " ms (goal < 300 ms)\n";
    out << "page breaks of the whole report: " << layoutOnly << " ms\n";
    out << "laying out every page (page model complete): " << allPages << " ms (goal < 2000 ms)\n";
    out << "the same pages written to a PDF file: " << pdfTime << " ms\n";
    readingRows(out, data);

    const QString floorPdf = QDir::temp().filePath(QStringLiteral("bench_report_floor.pdf"));
    const bareSql::Pair pdfPair = bareSql::alternating(
        3,
        [&] {
            // A new document for each round, so the layout counts every time. The floor draws from
            // the existing doc and pays for no layout.
            const ReportDocument d = layoutReport(report, data);
            writeReportPdf(d, pdf);
        },
        [&] { pdfFloor(doc, floorPdf); });
    // Both files are overwritten in each round and removed only once the last timing is done.
    QFile::remove(pdf);
    QFile::remove(floorPdf);
    bareSql::ratio("report_pdf_vs_floor", pdfPair, "report laid out and written to PDF",
                   "QPdfWriter and QPainter drawing the same texts and rules");
    return 0;
}
