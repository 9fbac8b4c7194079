/*
 * Turns a report and its rows into pages of positioned items, in two stages. Layouter first checks
 * the layout, finds where the groups break and records a Placement for each band, which settles
 * the page count. The items of a page are built later, when ReportDocument::page() first asks for
 * it: the placements are replayed through emitBand(), which evaluates texts, wraps or cuts them
 * and fits wide numbers. Both stages work on one Impl that owns copies of the report and the data,
 * and both measure text with the same cached font metrics, so heights reserved during layout agree
 * with the lines drawn later.
 */
#include "platform/ReportDocument.h"

#include "platform/Clock.h"
#include "platform/LazyLibrary.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <optional>

// Resources of a static library are brought in by name, outside any namespace.
#ifdef QUORVANTA_REPORT_FONTS
static void initReportFonts() { Q_INIT_RESOURCE(reportfonts); }
#endif

namespace platform {

// ---------------------------------------------------------------------------------------------
// Text measuring

namespace {

constexpr int kMeasurePixels = 200; // measuring size; widths scale linearly from it
// Slack in mm for comparing heights: they are sums of many doubles, and without it a band that
// exactly fills the page could be pushed to the next one by a rounding error.
constexpr double kEps = 1e-6;

// Character widths and line measures of one font, taken once at kMeasurePixels and scaled to
// millimetres. For 9 pt the em is 9 * 25.4 / 72 = 3.175 mm, so mmPerPixel is 3.175 / 200 =
// 0.015875 and a text of 1000 measured pixels is 15.875 mm wide.
struct Metrics {
    explicit Metrics(const ReportFont &f)
        : font(reportQFont(f, kMeasurePixels)), fm(font), mmPerPixel(f.pointSize * 25.4 / 72.0 / kMeasurePixels)
    {
        // A negative width marks a character not measured yet; zero cannot serve, as a combining
        // or control character may really have no width.
        std::fill(std::begin(ascii), std::end(ascii), -1.0);
        lineHeight = fm.height() * mmPerPixel;
        ascent = fm.ascent() * mmPerPixel;
    }
    // The width of one UTF-16 unit in measuring pixels, not mm; callers multiply by mmPerPixel.
    // Units below 0x300 use the flat array, which must keep that same size, and the rest go to the
    // hash. Measuring units one at a time makes widths additive, and this is what lets
    // cutToWidth() find its cut with a running sum.
    double advance(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 0x300) {
            double &a = ascii[u];
            if (a < 0)
                a = fm.horizontalAdvance(c);
            return a;
        }
        auto it = other.find(u);
        if (it == other.end())
            it = other.insert(u, fm.horizontalAdvance(c));
        return *it;
    }
    QFont font;
    QFontMetricsF fm;
    double mmPerPixel;
    double lineHeight;
    double ascent;
    double ascii[0x300];
    QHash<char16_t, double> other;
};

// One Metrics per family, size, weight and slant, kept until the program ends. The map holds
// shared pointers so that a reference handed out earlier stays valid when a later insertion makes
// the hash move its entries. A new attribute in ReportFont that changes widths has to enter the
// key too, or two fonts would share one set of widths.
Metrics &metricsFor(const ReportFont &f)
{
    static QHash<QString, std::shared_ptr<Metrics>> cache;
    const QString key = f.family + QLatin1Char('|') + QString::number(f.pointSize) + QLatin1Char('|')
                        + QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-');
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<Metrics>(f));
    return **it;
}

} // namespace

namespace {

// The layouts' font is built into the program, so that a text cut on one machine is cut alike
// on another.
void registerReportFonts()
{
    // The static initialiser makes this run once however many fonts are built. The resource must
    // be initialised before the two font files in it can be registered.
    static const bool done = [] {
#ifdef QUORVANTA_REPORT_FONTS
        initReportFonts();
        QFontDatabase::addApplicationFont(QStringLiteral(":/reportfonts/DejaVuSans.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/reportfonts/DejaVuSans-Bold.ttf"));
#endif
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

QFont reportQFont(const ReportFont &f, int pixelSize)
{
    // Must come before the QFont is used: a family not registered yet would be replaced by some
    // other font of the machine, and its widths would then stay in the metrics cache.
    registerReportFonts();
    QFont font(f.family);
    // Qt refuses a pixel size of zero or less, which a very small drawing scale could ask for.
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    // Without kerning a text is as wide as the sum of its characters, and without hinting a width
    // grows in proportion to the size. The measuring code relies on both: it adds single advances
    // taken at 200 pixels and scales them.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double textWidthMm(const ReportFont &font, const QString &text)
{
    Metrics &m = metricsFor(font);
    double w = 0;
    for (QChar c : text)
        w += m.advance(c);
    return w * m.mmPerPixel;
}

double lineHeightMm(const ReportFont &font) { return metricsFor(font).lineHeight; }

namespace {

// The longest start of `text` that fits `width`.
QString cutToWidth(const ReportFont &font, const QString &text, double width)
{
    // The 0.01 mm of slack is the same here and in the limit below, and also in wrapLines() and
    // emitBand(). With different slacks, a text that one test accepts could lose its last letter
    // to the other.
    if (textWidthMm(font, text) <= width + 0.01)
        return text;
    Metrics &m = metricsFor(font);
    // The limit is turned into measuring pixels once, so that the loop can add raw advances. The
    // result is empty when even the first character is too wide, and callers have to expect that.
    const double limit = (width + 0.01) / m.mmPerPixel;
    double w = 0;
    int n = 0;
    for (; n < text.size(); ++n) {
        w += m.advance(text.at(n));
        if (w > limit)
            break;
    }
    return text.left(n);
}

// Word wrap at `width`; a word wider than the line is broken where it must.
QStringList wrapLines(const ReportFont &font, const QString &text, double width)
{
    // Greedy wrapping: each word joins the line while the whole still fits. With letters of equal
    // width and room for 8, "valor muito grande" gives "valor" (adding "muito" makes 11), then
    // "muito" (adding "grande" makes 12), then "grande". An empty paragraph yields one empty line,
    // so blank lines keep their height.
    QStringList out;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &para : paragraphs) {
        const QStringList words = para.split(QLatin1Char(' '));
        QString line;
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (textWidthMm(font, candidate) <= width + 0.01) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            // Reached when the word does not fit after the current line, which has been written
            // out. A word that fits on a line of its own skips the loop; a longer one is cut into
            // full lines, and what is left over becomes the start of the next line, so the
            // following words continue after it.
            QString rest = word;
            while (!rest.isEmpty() && textWidthMm(font, rest) > width + 0.01) {
                QString piece = cutToWidth(font, rest, width);
                if (piece.isEmpty())
                    piece = rest.left(1); // a glyph wider than the box: one per line, never stuck
                out << piece;
                rest = rest.mid(piece.size());
            }
            line = rest;
        }
        out << line;
    }
    return out;
}

// Two decimals with a point, whatever the locale, which keeps the text of dump() the same on every
// machine. num() is the counterpart for the messages shown to users.
QString mm(double v) { return QString::number(v, 'f', 2); }

// A text shown as a number: a total, or a field read as a number or shown with a number format.
// Its digits are never cut.
bool showsNumber(const ReportElement &e, const QVariant &value)
{
    if (e.kind == ReportElement::Sum)
        return true;
    if (e.kind != ReportElement::Field)
        return false;
    // An explicit kind decides alone. With Auto the display format is asked next, and only without
    // a format does the type of the value count. A Computed text never gets this far, so it is cut
    // like any other text even when it holds digits.
    switch (e.valueKind) {
    case ValueKind::Integer:
    case ValueKind::Number:
    case ValueKind::Currency:
        return true;
    case ValueKind::Auto:
        break;
    default:
        return false;
    }
    if (!e.format.isEmpty())
        return isNumberFormat(e.format);
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return value.metaType() == QMetaType::fromType<Currency>();
    }
}

constexpr double kNumberGap = 1.0;      // mm kept free between a grown number and its neighbour
constexpr double kSmallestPoints = 6.0; // a number shrinks no further (nor below 60 % of its size)

// What a neighbour of the same band takes of the line: its box, or for a fixed text what its
// letters take of the box. Empty when it takes nothing (a horizontal rule, an empty caption).
std::optional<QPair<double, double>> extentOf(const ReportElement &o)
{
    if (o.kind == ReportElement::Rule || o.kind == ReportElement::DoubleRule) {
        // A vertical rule is a wall without thickness: it stops a growing number at its position
        // even though it holds no text.
        if (o.width <= 0 && o.height > 0)
            return QPair<double, double>(o.left, o.left);
        return std::nullopt;
    }
    if (o.kind == ReportElement::Label) {
        if (o.text.isEmpty())
            return std::nullopt;
        // Capped at the box, because a caption wider than its box is itself cut there. A centred
        // caption at left 10, width 20, whose letters take 8 mm, occupies 16 to 24 and leaves the
        // rest of its box to the number.
        const double w = std::min(o.width, textWidthMm(o.font, o.text));
        switch (o.align) {
        case Align::Left:
            return QPair<double, double>(o.left, o.left + w);
        case Align::Right:
            return QPair<double, double>(o.left + o.width - w, o.left + o.width);
        case Align::Center:
            break;
        }
        const double c = o.left + o.width / 2;
        return QPair<double, double>(c - w / 2, c + w / 2);
    }
    return QPair<double, double>(o.left, o.left + o.width);
}

// The free room of the band's line around `e`: from the nearest neighbour (or the band's edge) at
// its left to the nearest at its right; never less than its own box.
QPair<double, double> freeRoom(const ReportBand &b, const ReportElement &e, double bandWidth)
{
    // Works in band coordinates, starting from the whole band and narrowing at each neighbour. For
    // a number box from 40 to 60 and a caption whose letters end at 22, the room on the left
    // starts at 23, after the 1 mm gap.
    double from = 0, to = bandWidth;
    const double right = e.left + e.width;
    for (const ReportElement &o : b.elements) {
        if (&o == &e || !o.visible)
            continue;
        const double oBottom = o.top + std::max(o.height, 0.0);
        // Only elements sharing some height with `e` are on its line. The comparison is strict by
        // kEps, so a row of elements that merely touches the box from above or below does not
        // limit it.
        if (!(o.top < e.top + e.height - kEps && oBottom > e.top + kEps))
            continue;
        const auto extent = extentOf(o);
        if (!extent)
            continue;
        // A neighbour that overlaps the box horizontally matches neither test and sets no limit,
        // since the layout itself put the two on top of each other.
        if (extent->second <= e.left + 0.01)
            from = std::max(from, extent->second + kNumberGap);
        else if (extent->first >= right - 0.01)
            to = std::min(to, extent->first - kNumberGap);
    }
    // A neighbour closer than the gap would move the limit inside the box: with the box at 40 and
    // a caption ending at 39.5, `from` is 40.5 and is brought back to 40.
    return {std::min(from, e.left), std::max(to, right)};
}

// zint, loaded at the first bar code rather than at every start.
struct Zint {
    decltype(&::ZBarcode_Create) create = nullptr;
    decltype(&::ZBarcode_Encode) encode = nullptr;
    decltype(&::ZBarcode_Buffer_Vector) bufferVector = nullptr;
    decltype(&::ZBarcode_Delete) destroy = nullptr;
    bool usable = false;
};

// The outcome of the first call is kept for the whole run, failure included, so a missing library
// is looked for once and later bar codes are simply left out. `usable` needs all four functions,
// because itfBars() calls them without checking each pointer.
const Zint &zint()
{
    static const Zint z = [] {
        LazyLibrary lib{{"zint", "2.11"}, {"zint", ""}};
        Zint z;
        z.usable = lib.resolve(z.create, "ZBarcode_Create") && lib.resolve(z.encode, "ZBarcode_Encode")
                   && lib.resolve(z.bufferVector, "ZBarcode_Buffer_Vector")
                   && lib.resolve(z.destroy, "ZBarcode_Delete");
        return z;
    }();
    return z;
}

// Interleaved 2 of 5 through zint: each bar's left offset and width in mm. None when zint cannot
// encode the digits or is missing: no code printed rather than a wrong one.
QList<QPair<double, double>> itfBars(const QString &digits, double narrow, double ratio)
{
    QList<QPair<double, double>> bars;
    const Zint &z = zint();
    if (digits.isEmpty() || !z.usable)
        return bars;
    // From here on the symbol belongs to this function. Every path has to reach z.destroy() below,
    // so no early return may be added in between.
    zint_symbol *s = z.create();
    if (!s)
        return bars;
    s->symbology = BARCODE_C25INTER;
    s->show_hrt = 0;
    s->scale = 1.0f;
    const QByteArray data = digits.toLatin1();
    const int rc = z.encode(s, reinterpret_cast<const unsigned char *>(data.constData()), data.size());
    // zint reports warnings with codes below ZINT_ERROR, and a symbol with a warning is still
    // drawn. The bars are copied out because the vector belongs to the symbol and goes away with
    // it.
    if (rc < ZINT_ERROR && z.bufferVector(s, 0) < ZINT_ERROR && s->vector) {
        QList<QPair<double, double>> modules; // in X-dimensions
        for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
            modules.append({r->x, r->width});
        // The loop below derives each gap from the end of the bar before it, so the bars have to
        // run from left to right; pairs sort by their offset first.
        std::sort(modules.begin(), modules.end());
        if (!modules.isEmpty()) {
            // zint draws wide elements three modules wide; the layout's ratio may differ.
            double unit = modules.first().second;
            // The narrowest bar serves as the unit, so the result does not depend on the scale in
            // which zint gives its coordinates.
            for (const auto &m : modules)
                unit = std::min(unit, double(m.second));
            if (unit <= 0)
                unit = 1;
            // Maps a bar or gap of the symbol to mm. With a narrow bar of 0.27 and a ratio of 2.5,
            // a run of one unit gives 0.27 and a run of three gives 0.27 * 2.5 * 3 / 3 = 0.675.
            // Rounding to whole units first removes the noise of float coordinates.
            auto mapped = [&](double runModules) {
                const double runs = std::round(runModules / unit);
                return runs <= 1.0 ? narrow : narrow * ratio * runs / 3.0;
            };
            // Positions are rebuilt from zero rather than scaled, because wide and narrow elements
            // change by different factors when the ratio is not 3. Gaps carry data in this code
            // just as bars do, so they go through the same mapping.
            double cursor = 0;
            double prevEnd = modules.first().first;
            for (const auto &m : modules) {
                const double gap = m.first - prevEnd;
                if (gap > 0.01)
                    cursor += mapped(gap);
                const double w = mapped(m.second);
                bars.append({cursor, w});
                cursor += w;
                prevEnd = m.first + m.second;
            }
        }
    }
    z.destroy(s);
    return bars;
}

// The fixed bands come first and FirstGroupBand must stay last, as group bands are numbered
// upwards from it in pairs: level 0 has 5 and 6, level 1 has 7 and 8. bandLabel() indexes its
// arrays with the fixed values, so a change of order here has to be repeated there.
enum BandId : qint16 { TitleBand = 0, PageHeaderBand, PageFooterBand, DetailBand, SummaryBand, FirstGroupBand };

qint16 headerId(int level) { return static_cast<qint16>(FirstGroupBand + 2 * level); }
qint16 footerId(int level) { return static_cast<qint16>(FirstGroupBand + 2 * level + 1); }

// One band set on a page, in mm from the paper's corner. It holds no text, only the row from which
// texts are worked out later; this keeps the layout of a long report light. `end` is one past the
// last row.
struct Placement {
    int page;
    double x;
    double y;
    double h;
    qint16 band;
    int row;   // the row whose values the band shows (-1: none)
    int begin; // the rows the band stands for (a group's, or all)
    int end;
};

} // namespace

// Everything a laid-out report needs to build any page later. Copies of a ReportDocument share one
// Impl, so a page built through one copy is there for all of them.
struct ReportDocument::Impl {
    Report report;
    ReportData data;
    QSizeF pageSize;
    QMarginsF margins;
    double footerY = 0;
    QList<Placement> placements;
    // Page i owns the placements from pageStart[i] up to, not including, pageStart[i + 1]. The
    // extra entry closes the last page, hence the page count is the size minus one.
    QList<int> pageStart; // first placement of each page; one more entry at the end
    QList<int> pageFirstRow;
    QList<double> pageHeaderY;
    QList<QList<int>> groupBegins; // per level: the first row of each group, ascending
    // Keyed by the address of the element inside this Impl's own `report`. Once validate() has
    // filled it, the report must not be changed or reached in a way that detaches its lists, or
    // the addresses would no longer match and the lookups would give -1.
    QHash<const ReportElement *, int> columnOf;
    QDateTime printedAt;
    double bandWidth = 0; // a band's width: the printable width or a label column's
    mutable QList<std::shared_ptr<ReportPage>> cache;
    // Filled as a side effect of building a page, and so complete only after every page was built.
    // It grows only as far as the last page that had something to tell and may be shorter than the
    // page count.
    mutable QList<QStringList> overflows; // per page, once it is built

    const ReportBand &band(qint16 id) const
    {
        switch (id) {
        case TitleBand:
            return report.title;
        case PageHeaderBand:
            return report.pageHeader;
        case PageFooterBand:
            return report.pageFooter;
        case DetailBand:
            return report.detail;
        case SummaryBand:
            return report.summary;
        default:
            break;
        }
        // The inverse of headerId() and footerId(): id 8 gives level (8 - 5) / 2 = 1 and an odd
        // remainder, the footer of the second level.
        const int level = (id - FirstGroupBand) / 2;
        const ReportGroup &g = report.groups.at(level);
        return (id - FirstGroupBand) % 2 == 0 ? g.header : g.footer;
    }

    QString text(const ReportElement &e, const Placement &p, int pageIndex) const;
    QString sumText(const ReportElement &e, const Placement &p) const;
    void emitBand(ReportPage &page, const Placement &p, int pageIndex) const;
    void fitNumber(PageItem &it, const ReportBand &b, const ReportElement &e, double bandX, double textWidth,
                   int pageIndex) const;
    std::shared_ptr<ReportPage> build(int index) const;
};

namespace {

bool hasGrowing(const ReportBand &b)
{
    for (const ReportElement &e : b.elements)
        if (e.grow && e.visible)
            return true;
    return false;
}

bool isText(const ReportElement &e)
{
    return e.kind == ReportElement::Label || e.kind == ReportElement::Field || e.kind == ReportElement::Computed
           || e.kind == ReportElement::Sum || e.kind == ReportElement::System;
}

QString bandLabel(const Report &r, qint16 id)
{
    if (id >= FirstGroupBand) {
        const int level = (id - FirstGroupBand) / 2;
        const ReportBand &b = (id - FirstGroupBand) % 2 == 0 ? r.groups.at(level).header : r.groups.at(level).footer;
        if (!b.name.isEmpty())
            return b.name;
        return ((id - FirstGroupBand) % 2 == 0 ? QStringLiteral("cabeçalho do grupo %1")
                                               : QStringLiteral("rodapé do grupo %1"))
            .arg(level + 1);
    }
    const ReportBand *bands[] = {&r.title, &r.pageHeader, &r.pageFooter, &r.detail, &r.summary};
    const char *names[] = {"título", "cabeçalho da página", "rodapé da página", "detalhe", "resumo"};
    return bands[id]->name.isEmpty() ? QString::fromUtf8(names[id]) : bands[id]->name;
}

} // namespace

QString ReportDocument::Impl::sumText(const ReportElement &e, const Placement &p) const
{
    const int col = columnOf.value(&e, -1);
    int b = 0;
    int end = data.rowCount();
    // The group is found from the placement's row, not from its begin and end, so a band can show
    // the sum of any level. With groups starting at rows 0, 4 and 9, row 5 finds 9 as the next
    // start and sums rows 4 to 8. Without a row, or with level -1, the whole report is summed.
    if (e.sumLevel >= 0 && e.sumLevel < groupBegins.size() && p.row >= 0) {
        const QList<int> &begins = groupBegins.at(e.sumLevel);
        auto it = std::upper_bound(begins.begin(), begins.end(), p.row);
        if (it != begins.begin()) {
            b = *(it - 1);
            end = it == begins.end() ? data.rowCount() : *it;
        }
    }
    ValueKind kind = e.valueKind;
    // Auto stays an integer sum only if each non-null value is an int or a 64-bit integer; one
    // value of another type turns the whole sum into a floating-point one. Nulls do not influence
    // the choice, and an empty range gives an integer zero.
    if (kind == ValueKind::Auto) {
        kind = ValueKind::Integer;
        for (int r = b; r < end; ++r) {
            const QVariant v = data.value(r, col);
            if (!v.isNull() && v.metaType().id() != QMetaType::LongLong && v.metaType().id() != QMetaType::Int) {
                kind = ValueKind::Number;
                break;
            }
        }
    }
    switch (kind) {
    // Added in Currency from the first value on instead of passing through double, so no binary
    // rounding builds up over many rows. A value that cannot be read counts as zero.
    case ValueKind::Currency: {
        Currency total;
        for (int r = b; r < end; ++r)
            total += Currency::fromVariantOrZero(data.value(r, col));
        return formatNumber(e.format, total);
    }
    case ValueKind::Integer: {
        qint64 total = 0;
        for (int r = b; r < end; ++r)
            total += data.value(r, col).toLongLong();
        return formatNumber(e.format, total);
    }
    default: {
        double total = 0;
        for (int r = b; r < end; ++r)
            total += data.value(r, col).toDouble();
        return formatNumber(e.format, total);
    }
    }
}

QString ReportDocument::Impl::text(const ReportElement &e, const Placement &p, int pageIndex) const
{
    switch (e.kind) {
    case ReportElement::Label:
        return e.text;
    case ReportElement::Field:
        // A band without a row, as in a report with no data, leaves fields and computed texts
        // empty, while labels, sums and system texts still print.
        return p.row < 0 ? QString() : formatValue(e.format, data.value(p.row, columnOf.value(&e, -1)), e.valueKind);
    case ReportElement::Computed:
        return p.row < 0 || !e.compute ? QString() : e.compute(ReportRow(data, p.row));
    case ReportElement::Sum:
        return sumText(e, p);
    case ReportElement::System: {
        // Correct only when layout has finished and the closing entry is in pageStart. Pages are
        // built after that, so "N de M" can use the total without a second layout.
        const int pages = static_cast<int>(pageStart.size()) - 1;
        switch (e.system) {
        case SystemValue::PrintDate:
            return formatDateTime(QStringLiteral("dd/mm/yyyy"), printedAt);
        case SystemValue::PrintDateTime:
            return formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), printedAt);
        case SystemValue::PageNumber:
            return QStringLiteral("Página %1").arg(pageIndex + 1);
        case SystemValue::PageNofM:
            return report.pageCount ? QStringLiteral("Página %1 de %2").arg(pageIndex + 1).arg(pages)
                                    : QStringLiteral("Página %1").arg(pageIndex + 1);
        }
        return {};
    }
    default:
        return {};
    }
}

void ReportDocument::Impl::emitBand(ReportPage &page, const Placement &p, int pageIndex) const
{
    const ReportBand &b = band(p.band);
    if (!b.visible || p.h <= 0)
        return;
    for (const ReportElement &e : b.elements) {
        if (!e.visible)
            continue;
        const double x = p.x + e.left;
        const double y = p.y + e.top;
        if (isText(e)) {
            const QString t = text(e, p, pageIndex);
            if (t.isEmpty())
                continue;
            const double lh = lineHeightMm(e.font);
            QStringList lines;
            if (e.grow) {
                lines = wrapLines(e.font, t, e.width);
                // Lines beyond the band's height are dropped, which happens when grownHeight()
                // capped the band at one page. At least one line is kept. The 0.01 stops a
                // quotient such as 2.9999, which stands for three lines, from being floored to
                // two.
                const int fit = std::max(1, static_cast<int>(std::floor((p.h - e.top) / lh + 0.01)));
                if (lines.size() > fit)
                    lines = lines.mid(0, fit);
            } else {
                lines = t.split(QLatin1Char('\n'));
                // A text that does not grow breaks only at its own line feeds and is limited by
                // its box: 8 mm of height with lines of 3.7 mm gives 2.16, so two lines. A box
                // lower than one line still shows one.
                const int fit = std::max(1, static_cast<int>(std::floor(e.height / lh + 0.01)));
                if (lines.size() > fit)
                    lines = lines.mid(0, fit);
            }
            for (int i = 0; i < lines.size(); ++i) {
                if (lines.at(i).isEmpty())
                    continue;
                PageItem it;
                it.kind = PageItem::Text;
                // A single line gets the full height of the box, while several lines are stacked
                // in slots of one line height each.
                it.rectMm = QRectF(x, y + i * lh, e.width, lines.size() == 1 ? std::max(e.height, lh) : lh);
                it.text = lines.at(i);
                it.font = e.font;
                it.align = e.align;
                // Growing texts were wrapped to the width already and need no second check.
                if (!e.grow) {
                    // Only a text wider than its box is looked at further.
                    const double w = textWidthMm(e.font, it.text);
                    if (w > e.width + 0.01) {
                        const QVariant v = e.kind == ReportElement::Field && p.row >= 0
                                               ? data.value(p.row, columnOf.value(&e, -1))
                                               : QVariant();
                        // A shortened number would read as a different, plausible number, so
                        // numbers are fitted whole and only other texts lose their end.
                        if (showsNumber(e, v))
                            fitNumber(it, b, e, p.x, w, pageIndex);
                        else
                            it.text = cutToWidth(e.font, it.text, e.width);
                        // Nothing remains when not even one letter fits the box.
                        if (it.text.isEmpty())
                            continue;
                    }
                }
                page.items.append(it);
            }
        } else if (e.kind == ReportElement::Rule || e.kind == ReportElement::DoubleRule) {
            PageItem it;
            it.kind = PageItem::Rule;
            // A rule of no width and some height is a vertical one (the sides of a box).
            it.rectMm = e.width <= 0 && e.height > 0 ? QRectF(x, y, 0, e.height) : QRectF(x, y, e.width, 0);
            it.lineWidth = e.lineWidth;
            page.items.append(it);
            if (e.kind == ReportElement::DoubleRule) {
                // The second line lies three thicknesses lower: for 0.3 mm the two are 0.9 mm
                // apart, which leaves 0.6 mm of white between them.
                it.rectMm.translate(0, e.lineWidth * 3);
                page.items.append(it);
            }
        } else if (e.kind == ReportElement::Barcode) {
            PageItem it;
            it.kind = PageItem::Barcode;
            it.rectMm = QRectF(x, y, e.width, e.height);
            if (p.row >= 0)
                it.text = e.compute ? e.compute(ReportRow(data, p.row))
                                    : data.value(p.row, columnOf.value(&e, -1)).toString();
            it.bars = itfBars(it.text, e.narrowBar, e.wideRatio);
            it.narrowBar = e.narrowBar;
            if (!it.text.isEmpty()) // no digits, no code (as an empty rich text prints nothing)
                page.items.append(it);
        } else if (e.kind == ReportElement::RichText) {
            PageItem it;
            it.kind = PageItem::RichText;
            it.rectMm = QRectF(x, y, e.width, e.height);
            // `compute` takes precedence over the fixed text, but needs a row; the fixed text is
            // printed in a band without rows as well.
            it.text = e.compute ? (p.row >= 0 ? e.compute(ReportRow(data, p.row)) : QString()) : e.text;
            it.font = e.font;
            if (!it.text.isEmpty())
                page.items.append(it);
        } else if (e.kind == ReportElement::Picture) {
            if (e.image.isNull())
                continue;
            PageItem it;
            it.kind = PageItem::Picture;
            it.rectMm = QRectF(x, y, e.width, e.height);
            it.image = e.image;
            page.items.append(it);
        }
    }
}

// A number wider than its box: it takes the free room of its line away from its alignment; where
// that is not enough it is drawn smaller, down to the smallest size; past that it is drawn whole
// at the smallest size beyond its box, and the page counts an overflow.
void ReportDocument::Impl::fitNumber(PageItem &it, const ReportBand &b, const ReportElement &e, double bandX,
                                     double textWidth, int pageIndex) const
{
    // From here to the assignment of rectMm positions are relative to the band; bandX brings them
    // back to the paper. The aligned edge stays put, so a column of right-aligned numbers keeps
    // its right edge when one of them grows to the left.
    const auto [from, to] = freeRoom(b, e, bandWidth);
    const double right = e.left + e.width;
    const double centre = e.left + e.width / 2;
    double left = e.left, width = e.width;
    switch (e.align) {
    case Align::Right:
        left = from;
        width = right - from;
        break;
    case Align::Left:
        width = to - e.left;
        break;
    case Align::Center: {
        // The smaller side counts for both, otherwise the number would drift off the centre of its
        // box.
        const double half = std::min(centre - from, to - centre);
        left = centre - half;
        width = 2 * half;
        break;
    }
    }
    it.rectMm.setLeft(bandX + left);
    it.rectMm.setWidth(width);
    if (textWidth <= width + 0.01)
        return;
    // For 9 pt the limit is max(6, 5.4) = 6, for 12 pt it is 7.2. The outer min covers fonts
    // already below 6 pt: they keep their size instead of being enlarged.
    const double smallest = std::min(e.font.pointSize, std::max(kSmallestPoints, e.font.pointSize * 0.6));
    // Widths scale with the size, so the size that fits is found at once (in tenths of a point).
    double size = std::floor(e.font.pointSize * width / textWidth * 10.0) / 10.0;
    // Traced for a 9 pt number in a right-aligned box from 40 to 60 with room from 23, so 37 mm: a
    // text of 46 mm gets 9 * 37 / 46 = 7.23, floored to 7.2, and fits. A text of 60 mm would need
    // 5.5, so it gets 6 pt, is 40 mm wide, starts at 20 and is reported.
    if (size < smallest) {
        size = smallest;
        const double w = textWidth * size / e.font.pointSize;
        const double l = e.align == Align::Right ? right - w : e.align == Align::Left ? e.left : centre - w / 2;
        it.rectMm.setLeft(bandX + l);
        it.rectMm.setWidth(w);
        if (overflows.size() <= pageIndex)
            overflows.resize(pageIndex + 1);
        overflows[pageIndex] << QStringLiteral("Página %1: \"%2\" (%3) passa da sua caixa de %4 mm")
                                    .arg(pageIndex + 1)
                                    .arg(it.text, e.field.isEmpty() ? e.name : e.field, mm(e.width));
    }
    // The baseline stays where the box's own size puts it.
    const double ascent = metricsFor(e.font).ascent;
    it.font.pointSize = size;
    // A smaller font has a smaller ascent, so the box moves down by the difference: with 3.0 mm
    // before and 2.4 mm after, by 0.6 mm. The number then stands level with the other texts of its
    // line.
    it.rectMm.translate(0, ascent - metricsFor(it.font).ascent);
}

std::shared_ptr<ReportPage> ReportDocument::Impl::build(int index) const
{
    auto page = std::make_shared<ReportPage>();
    page->sizeMm = pageSize;
    const int first = pageStart.at(index);
    const int last = pageStart.at(index + 1);
    const double printableWidth = pageSize.width() - margins.left() - margins.right();
    const int rows = data.rowCount();
    // The page header shows the row with which the page began, and -1 when there are no rows at
    // all.
    const int firstRow = rows == 0 ? -1 : std::min(pageFirstRow.at(index), rows - 1);
    int lastRow = firstRow;
    // The page footer shows the last row reached on the page. That is known only from the
    // placements, which is why the page header and footer are composed here and not stored among
    // them.
    for (int i = first; i < last; ++i)
        lastRow = std::max(lastRow, placements.at(i).row);

    // Items in reading order: the title stands above the first page's header.
    int i = first;
    // The title, if present, is the first placement of the first page, because newPage() adds it
    // before anything else.
    if (i < last && placements.at(i).band == TitleBand)
        emitBand(*page, placements.at(i++), index);
    if (report.pageHeader.visible && report.pageHeader.height > 0)
        emitBand(*page,
                 {index, margins.left(), pageHeaderY.at(index), report.pageHeader.height, PageHeaderBand, firstRow, 0,
                  rows},
                 index);
    for (; i < last; ++i)
        emitBand(*page, placements.at(i), index);
    if (report.pageFooter.visible && report.pageFooter.height > 0)
        emitBand(*page, {index, margins.left(), footerY, report.pageFooter.height, PageFooterBand, lastRow, 0, rows},
                 index);
    Q_UNUSED(printableWidth);
    return page;
}

// ---------------------------------------------------------------------------------------------
// The document

ReportDocument::ReportDocument() : d(std::make_shared<Impl>())
{
    // A document made without layoutReport() is one blank A4 page: two equal entries in pageStart
    // mean one page with no placements. The per-page lists need an entry each, since build() reads
    // them by page index.
    d->pageSize = QSizeF(210, 297);
    d->pageStart = {0, 0};
    d->pageFirstRow = {0};
    d->pageHeaderY = {0};
    d->cache.resize(1);
}

QString ReportDocument::documentName() const { return d->report.documentName; }
int ReportDocument::pageCount() const { return static_cast<int>(d->pageStart.size()) - 1; }
QSizeF ReportDocument::pageSizeMm() const { return d->pageSize; }
QDateTime ReportDocument::printedAt() const { return d->printedAt; }

const ReportPage &ReportDocument::page(int index) const
{
    // An index out of range gives the nearest page. There is at least one page in every document,
    // so the clamp has a valid range.
    index = std::clamp(index, 0, pageCount() - 1);
    // Each page is built once and its slot is never emptied, so the reference returned lasts as
    // long as the document's Impl and fitNumber() reports each overflow once.
    std::shared_ptr<ReportPage> &slot = d->cache[index];
    if (!slot)
        slot = d->build(index);
    return *slot;
}

QString ReportDocument::dumpPage(int index) const
{
    const ReportPage &p = page(index);
    QString out = QStringLiteral("page %1/%2 %3x%4\n")
                      .arg(index + 1)
                      .arg(pageCount())
                      .arg(mm(p.sizeMm.width()), mm(p.sizeMm.height()));
    for (const PageItem &it : p.items) {
        const QString pos = mm(it.rectMm.x()) + QLatin1Char(',') + mm(it.rectMm.y());
        switch (it.kind) {
        case PageItem::Text: {
            const char a = it.align == Align::Left ? 'L' : it.align == Align::Right ? 'R' : 'C';
            // The text goes in with the other arguments in a single arg() call, so a "%1" inside
            // the report's own text is not taken for a placeholder.
            out += QStringLiteral("  text %1 w%2 %3%4 \"%5\"\n")
                       .arg(pos, mm(it.rectMm.width()), QString(QLatin1Char(a)),
                            it.font.bold ? QStringLiteral(" bold") : QString(), it.text);
            break;
        }
        case PageItem::Rule:
            // The same convention as in emitBand(): a rule with some height is a vertical one, and
            // its length is the height.
            if (it.rectMm.height() > 0)
                out += QStringLiteral("  vrule %1 h%2\n").arg(pos, mm(it.rectMm.height()));
            else
                out += QStringLiteral("  rule %1 w%2\n").arg(pos, mm(it.rectMm.width()));
            break;
        case PageItem::Barcode:
            out += QStringLiteral("  barcode %1 %2x%3 \"%4\" bars=%5\n")
                       .arg(pos, mm(it.rectMm.width()), mm(it.rectMm.height()), it.text)
                       .arg(it.bars.size());
            break;
        case PageItem::Picture:
            out += QStringLiteral("  picture %1 %2x%3\n").arg(pos, mm(it.rectMm.width()), mm(it.rectMm.height()));
            break;
        case PageItem::RichText:
            out += QStringLiteral("  richtext %1 %2x%3 \"%4\"\n")
                       .arg(pos, mm(it.rectMm.width()), mm(it.rectMm.height()), it.text.simplified());
            break;
        }
    }
    return out;
}

QStringList ReportDocument::overflows() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i) {
        // Called only for its effect: building the page records its overflows. A page already in
        // the cache recorded them when it was first built.
        page(i);
        if (i < d->overflows.size())
            out += d->overflows.at(i);
    }
    return out;
}

QString ReportDocument::dump() const
{
    QString out;
    for (int i = 0; i < pageCount(); ++i)
        out += dumpPage(i);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

QString num(double v) { return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Walks the rows in order and fills the Impl with placements. It serves for one run() on a fresh
// Impl, as it only ever appends to the lists. `r` and `data` have to refer to the copies held by
// that Impl, because columnOf is keyed by the addresses of their elements.
class Layouter {
public:
    Layouter(ReportDocument::Impl &doc) : d(doc), r(doc.report), data(doc.data) {}

    // The order matters: validate() sets the page limits and resolves the columns, computeKeys()
    // needs both to find the breaks and measure growing rows, and newPage() needs the result to
    // size the title. The first page is opened even without rows, so an empty report still has its
    // title, header and summary.
    void run()
    {
        validate();
        computeKeys();
        newPage(0);
        if (levels == 0) {
            for (int row = 0; row < rows; ++row)
                placeDetail(row);
        } else {
            emitLevel(0, 0, rows);
        }
        // Placed like any other band, so it moves to a new page when it does not fit. Without rows
        // its row is -1 and its sums cover nothing.
        if (r.summary.visible)
            place(SummaryBand, rows - 1, 0, rows, bandHeight(SummaryBand, rows - 1));
        // The closing entry of pageStart; from here on the page count is right and the cache can
        // be given one slot per page.
        d.pageStart.append(static_cast<int>(d.placements.size()));
        d.cache.resize(d.pageStart.size() - 1);
    }

private:
    ReportDocument::Impl &d;
    const Report &r;
    const ReportData &data;
    int rows = 0;
    int levels = 0;
    double top = 0, bottom = 0, contentTop = 0;
    double y = 0;
    int page = -1;
    int colIndex = 0;
    double rowTop = 0, rowH = 0;
    QList<double> colX;
    QList<QList<QString>> keys; // per level, per row
    QList<int> brokeAt;         // per row: the outermost level whose key changed there
    QList<double> detailHeights;
    struct OpenGroup {
        int level, begin, end;
    };
    QList<OpenGroup> openGroups; // the group instances being laid out, outer first
    double repeatedHeight = 0;   // the repeated group headers at the top of this page

    [[noreturn]] void fail(const QString &message) { throw ReportError(message); }

    void validate()
    {
        rows = data.rowCount();
        levels = static_cast<int>(r.groups.size());
        const QSizeF size = r.page.pageSizeMm();
        const QMarginsF &m = r.page.marginsMm;
        if (size.width() <= 0 || size.height() <= 0)
            fail(QStringLiteral("O tamanho do papel (%1 x %2 mm) não é válido.")
                     .arg(num(size.width()), num(size.height())));
        if (m.left() < 0 || m.right() < 0 || m.top() < 0 || m.bottom() < 0)
            fail(QStringLiteral("As margens não podem ser negativas."));
        if (m.left() + m.right() >= size.width())
            fail(
                QStringLiteral("As margens esquerda e direita (%1 + %2 mm) são maiores que a largura do papel (%3 mm).")
                    .arg(num(m.left()), num(m.right()), num(size.width())));
        if (m.top() + m.bottom() >= size.height())
            fail(
                QStringLiteral("As margens superior e inferior (%1 + %2 mm) são maiores que a altura do papel (%3 mm).")
                    .arg(num(m.top()), num(m.bottom()), num(size.height())));
        if (levels > 3)
            fail(QStringLiteral("O relatório tem %1 níveis de grupo; o máximo é 3.").arg(levels));
        if (r.page.columns < 1)
            fail(QStringLiteral("O número de colunas (%1) deve ser pelo menos 1.").arg(r.page.columns));

        d.pageSize = size;
        d.margins = m;
        const double printableWidth = size.width() - m.left() - m.right();
        const double colWidth = r.page.columnWidthMm > 0 ? r.page.columnWidthMm : printableWidth / r.page.columns;
        d.bandWidth = colWidth;
        if (!r.page.columnPositionsMm.isEmpty() && r.page.columnPositionsMm.size() < r.page.columns)
            fail(QStringLiteral("O relatório tem %1 colunas, mas só %2 posições de coluna.")
                     .arg(r.page.columns)
                     .arg(r.page.columnPositionsMm.size()));
        for (int i = 0; i < r.page.columns; ++i) {
            // Given positions count from the paper's edge, computed ones start at the left margin.
            // On A4 with margins of 6.35 mm, three columns share 197.3 mm, so each is 65.77 mm
            // wide and the second starts at 72.12.
            const double x = r.page.columnPositionsMm.isEmpty() ? m.left() + i * colWidth
                                                                : r.page.columnPositionsMm.at(i);
            if (x < 0 || x + colWidth > size.width() + 0.01)
                fail(QStringLiteral("A coluna %1 (de %2 a %3 mm) passa da largura do papel (%4 mm).")
                         .arg(i + 1)
                         .arg(num(x), num(x + colWidth), num(size.width())));
            colX.append(x);
        }

        top = m.top();
        const double footerH = r.pageFooter.visible ? r.pageFooter.height : 0;
        const double headerH = r.pageHeader.visible ? r.pageHeader.height : 0;
        // The space for the page footer is taken off once, so later checks only compare with
        // `bottom`. On A4 with margins of 6.35, a 10 mm header and a 5 mm footer, bottom is
        // 285.65, contentTop 16.35 and the room 269.3 mm.
        bottom = size.height() - m.bottom() - footerH;
        d.footerY = bottom;
        contentTop = top + headerH;
        const double room = bottom - contentTop;
        if (room <= 0)
            fail(QStringLiteral("O cabeçalho e o rodapé da página (%1 mm) não deixam espaço na página (%2 mm).")
                     .arg(num(headerH + footerH), num(bottom + footerH - top)));
        QList<qint16> ids{TitleBand, DetailBand, SummaryBand};
        for (int l = 0; l < levels; ++l)
            ids << headerId(l) << footerId(l);
        // Checks the heights as declared, since growing texts are not measured yet; grownHeight()
        // limits those to the same room. Every visible band passing here can stand on a page of
        // its own.
        for (qint16 id : ids) {
            const ReportBand &b = d.band(id);
            if (!b.visible)
                continue;
            const double avail = room;
            if (b.height > avail + kEps)
                fail(QStringLiteral("A faixa \"%1\" (%2 mm) é mais alta que o espaço livre da página (%3 mm).")
                         .arg(bandLabel(r, id), num(b.height), num(avail)));
        }
        if (d.report.title.visible
            && r.title.height + (r.pageHeader.visible ? r.pageHeader.height : 0) > bottom - top + kEps)
            fail(QStringLiteral("O título e o cabeçalho da página (%1 mm) não cabem na primeira página (%2 mm).")
                     .arg(num(r.title.height + headerH), num(bottom - top)));

        // Fields are found once, without regard to case.
        for (qint16 id : ids << PageHeaderBand << PageFooterBand) {
            const ReportBand &b = d.band(id);
            for (const ReportElement &e : b.elements) {
                if (e.kind != ReportElement::Field && e.kind != ReportElement::Sum
                    && !(e.kind == ReportElement::Barcode && !e.compute))
                    continue;
                const int col = data.column(e.field);
                if (col < 0)
                    fail(QStringLiteral("O campo \"%1\" não existe nos dados do relatório \"%2\".")
                             .arg(e.field, r.documentName));
                d.columnOf.insert(&e, col);
            }
        }
        // A group with a key function does not use its field, which may then be empty.
        for (const ReportGroup &g : r.groups)
            if (!g.key && data.column(g.field) < 0)
                fail(QStringLiteral("O campo de grupo \"%1\" não existe nos dados do relatório \"%2\".")
                         .arg(g.field, r.documentName));
    }

    void computeKeys()
    {
        // `levels` is the mark for "no break here", one more than the innermost level, so the
        // comparisons with `<= level` fail for it.
        brokeAt.fill(levels, rows);
        d.groupBegins.resize(levels);
        for (int l = 0; l < levels; ++l) {
            const ReportGroup &g = r.groups.at(l);
            const int col = g.key ? -1 : data.column(g.field);
            QList<QString> k;
            k.reserve(rows);
            for (int row = 0; row < rows; ++row)
                k.append(g.key ? g.key(ReportRow(data, row)) : data.value(row, col).toString());
            keys.append(k);
        }
        for (int row = 0; row < rows; ++row) {
            int level = levels;
            if (row == 0)
                level = 0;
            else
                for (int l = 0; l < levels; ++l)
                    if (keys[l][row] != keys[l][row - 1]) {
                        level = l;
                        break;
                    }
            brokeAt[row] = level;
            for (int l = level; l < levels; ++l)
                d.groupBegins[l].append(row);
        }
        // Measured once, as heights are asked for both by keepTogether and by the placing. It has
        // to follow the loop above, because a sum inside the detail band reads groupBegins. The
        // list stays empty for a band of fixed height.
        if (hasGrowing(r.detail)) {
            detailHeights.reserve(rows);
            for (int row = 0; row < rows; ++row)
                detailHeights.append(grownHeight(r.detail, row));
        }
    }

    double grownHeight(const ReportBand &b, int row) const
    {
        double h = b.height;
        const Placement p{0, 0, 0, 0, 0, row, 0, rows};
        for (const ReportElement &e : b.elements) {
            if (!e.grow || !e.visible || !isText(e))
                continue;
            const QString t = d.text(e, p, 0);
            // Uses the same wrapping and line height as emitBand(), so the band is as tall as the
            // lines it will get. A text at top 2 with three lines of 3.7 mm needs 13.1 mm.
            const int lines = static_cast<int>(wrapLines(e.font, t, e.width).size());
            h = std::max(h, e.top + std::max(e.height, lines * lineHeightMm(e.font)));
        }
        return std::min(h, bottom - contentTop); // a text longer than a page is cut at the page
    }

    // The one source of heights for placing and for keepTogether, so both judge a band alike. A
    // hidden band has height 0, which the callers take as nothing to place. Without a row there is
    // no text to measure and the declared height holds.
    double bandHeight(qint16 id, int row) const
    {
        const ReportBand &b = d.band(id);
        if (!b.visible)
            return 0;
        if (id == DetailBand && !detailHeights.isEmpty())
            return row >= 0 ? detailHeights.at(row) : b.height;
        if (row >= 0 && hasGrowing(b))
            return grownHeight(b, row);
        return b.height;
    }

    void newPage(int nextRow)
    {
        ++page;
        d.pageStart.append(static_cast<int>(d.placements.size()));
        d.pageFirstRow.append(nextRow);
        y = top;
        if (page == 0 && r.title.visible) {
            const double h = bandHeight(TitleBand, rows > 0 ? 0 : -1);
            d.placements.append({page, d.margins.left(), y, h, TitleBand, rows > 0 ? 0 : -1, 0, rows});
            y += h;
        }
        // Noted after the title and before the header's own height is added, since build() draws
        // the header at this position. On later pages it is simply the top margin.
        d.pageHeaderY.append(y);
        if (r.pageHeader.visible)
            y += r.pageHeader.height;
        // Continued groups: placed without a break check, as the page has just begun.
        repeatedHeight = 0;
        for (const OpenGroup &g : openGroups) {
            if (!r.groups.at(g.level).repeatHeader)
                continue;
            // Measured and filled with the group's first row, so the repeated header reads the
            // same as the original one.
            const double h = bandHeight(headerId(g.level), g.begin);
            if (h <= 0)
                continue;
            d.placements.append({page, d.margins.left(), y, h, headerId(g.level), g.begin, g.begin, g.end});
            y += h;
            repeatedHeight += h;
        }
        colIndex = 0;
    }

    bool pageHasRoomFor(double h) const { return y + h <= bottom + kEps; }
    // The repeated headers count as part of the top. Otherwise a tall band following them would
    // open another page, which would hold only the same headers again. On the first page a title
    // puts y below this mark, so a band that does not fit under it can still move on.
    bool atPageTop() const { return y <= contentTop + repeatedHeight + kEps; }

    void place(qint16 id, int row, int begin, int end, double h)
    {
        if (h <= 0)
            return; // a band of no height prints nothing
        // A band already at the top stays even if it does not fit, as a new page would offer no
        // more room. The row given to newPage() becomes the one the next page header shows.
        if (!pageHasRoomFor(h) && !atPageTop())
            newPage(std::max(row, 0));
        d.placements.append({page, d.margins.left(), y, h, id, row, begin, end});
        y += h;
        // A full-width band ends a row of label columns begun before it; the next detail starts
        // again in the first column.
        colIndex = 0;
    }

    void placeDetail(int row)
    {
        const double h = bandHeight(DetailBand, row);
        if (h <= 0)
            return;
        if (colX.size() <= 1) {
            if (!pageHasRoomFor(h) && !atPageTop())
                newPage(row);
            d.placements.append(
                {page, colX.isEmpty() ? d.margins.left() : colX.first(), y, h, DetailBand, row, row, row + 1});
            y += h;
            return;
        }
        // Cells run across, then down: with three columns, rows 0 to 2 share one rowTop and row 3
        // opens the next line. A page break is considered only at the first cell, so the cells of
        // one line are never split over two pages.
        if (colIndex == 0) {
            if (!pageHasRoomFor(h) && !atPageTop())
                newPage(row);
            rowTop = y;
            rowH = h;
        } else {
            rowH = std::max(rowH, h);
        }
        d.placements.append({page, colX.at(colIndex), rowTop, h, DetailBand, row, row, row + 1});
        // Set after each cell and not just after the last one, so a band that follows an
        // unfinished line starts below its tallest cell.
        y = rowTop + rowH;
        colIndex = (colIndex + 1) % static_cast<int>(colX.size());
    }

    double instanceHeight(int level, int begin, int end) const
    {
        // The height of a whole group with everything inside, measured with the same bands and
        // rows that emitInstance() places: the header with the first row, the footer with the
        // last.
        double h = bandHeight(headerId(level), begin) + bandHeight(footerId(level), end - 1);
        if (level + 1 < levels) {
            int start = begin;
            // Runs one step past the last row to close the final subgroup; `row == end` has to be
            // tested first, because brokeAt has no entry there when the group ends the data.
            for (int row = begin + 1; row <= end; ++row)
                if (row == end || brokeAt[row] <= level + 1) {
                    h += instanceHeight(level + 1, start, row);
                    start = row;
                }
        } else {
            for (int row = begin; row < end; ++row)
                h += bandHeight(DetailBand, row);
        }
        return h;
    }

    void emitLevel(int level, int begin, int end)
    {
        // With no rows there are no groups, so neither headers nor footers are printed.
        if (begin >= end)
            return;
        int start = begin;
        bool first = true;
        // Cuts the range wherever this level or an outer one breaks. Each piece is emitted when
        // the start of the next is found, and the step to `end` emits the last.
        for (int row = begin + 1; row <= end; ++row)
            if (row == end || brokeAt[row] <= level) {
                emitInstance(level, start, row, first);
                first = false;
                start = row;
            }
    }

    void emitInstance(int level, int begin, int end, bool firstInParent)
    {
        const ReportGroup &g = r.groups.at(level);
        // The first group inside its parent does not break, so it follows directly below the
        // parent's header. Nor does a group that is already at the top, which would leave a blank
        // page.
        if (g.newPage && !firstInParent && !atPageTop())
            newPage(begin);
        if (g.keepTogether) {
            const double h = instanceHeight(level, begin, end);
            // A group moves only if an empty page could hold it. One taller than that would be
            // split anyway, so it starts where it is and uses the space left.
            if (!pageHasRoomFor(h) && h <= bottom - contentTop + kEps && !atPageTop())
                newPage(begin);
        }
        place(headerId(level), begin, begin, end, bandHeight(headerId(level), begin));
        // Opened only after its header was placed: if the header itself causes the page break,
        // newPage() must not add a repeated copy above it.
        openGroups.append({level, begin, end});
        if (level + 1 < levels)
            emitLevel(level + 1, begin, end);
        else
            for (int row = begin; row < end; ++row)
                placeDetail(row);
        // A footer that moves to the next page goes there alone.
        openGroups.removeLast();
        place(footerId(level), end - 1, begin, end, bandHeight(footerId(level), end - 1));
    }
};

} // namespace

ReportDocument layoutReport(const Report &report, const ReportData &data)
{
    ReportDocument doc;
    // A fresh Impl instead of the one `doc` already has: that one is filled for a single blank
    // page, and the Layouter appends to empty lists.
    auto impl = std::make_shared<ReportDocument::Impl>();
    impl->report = report;
    impl->data = data;
    // Taken once for the whole report, so all pages show the same time no matter when they are
    // built.
    impl->printedAt = Clock::now();
    // If the layout is refused, ReportError leaves from here and no half-filled document reaches
    // the caller.
    Layouter(*impl).run();
    doc.d = impl;
    return doc;
}

} // namespace platform
