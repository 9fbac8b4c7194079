/*
 * Turns numbers, dates and loosely typed values into display text under a pattern, with Brazilian
 * separators and Portuguese day and month names. Numbers become a Decimal first, so rounding works
 * on decimal digits; formatDecimal() then picks the pattern's section for the sign or zero, parses
 * it and applies it. Dates take another path: formatDateTime() walks the pattern once, calling
 * itself for the composite codes. formatValue() sits on top and chooses between the two paths from
 * the requested kind or, failing that, from the value's own type.
 */
#include "platform/DisplayFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace platform {

namespace {

// A decimal number as text digits: value = digits / 10^scale, sign apart.
struct Decimal {
    // With the sign kept apart, rounding sees only the magnitude, which is what makes halves go
    // away from zero on both sides.
    bool negative = false;
    QString digits; // no leading sign, at least one digit
    // Digits "12345" with scale 2 mean 123.45. There may be fewer digits than the scale until
    // normalised() pads them.
    int scale = 0;
};

Decimal fromRaw(qint64 raw, int scale)
{
    Decimal d;
    d.negative = raw < 0;
    // The negation is done unsigned because the lowest qint64 has no positive counterpart, and
    // negating it as signed would overflow.
    const unsigned long long mag = d.negative ? 0ULL - static_cast<unsigned long long>(raw)
                                              : static_cast<unsigned long long>(raw);
    d.digits = QString::number(mag);
    d.scale = scale;
    return d;
}

Decimal fromDouble(double v)
{
    Decimal d;
    // Infinity and NaN have no digits to lay out, so they are formatted as zero.
    if (!std::isfinite(v)) {
        d.digits = QStringLiteral("0");
        return d;
    }
    d.negative = v < 0;
    // Nine decimals hide the binary error of a double: 2.675, stored slightly low, becomes
    // "2.675000000" and so rounds to 2.68 at two places.
    QString t = QString::number(std::fabs(v), 'f', 9);
    const int dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        d.scale = t.size() - dot - 1;
        t.remove(dot, 1);
    }
    d.digits = t;
    return d;
}

// Rounds to `decimals` places, half away from zero.
Decimal rounded(Decimal d, int decimals)
{
    // A number with fewer places comes back with its own smaller scale; applySection() adds the
    // missing zeros.
    if (d.scale <= decimals)
        return d;
    // The count of digits that survive the cut. It is zero or negative when more places are
    // dropped than there are digits: 0.0050 held as "50" with scale 4 gives 0 at two places, so
    // the 5 is the deciding digit and the result is 0.01. For "5" it is -1, the deciding digit is
    // taken as 0 and the result is zero.
    const int keep = d.digits.size() - (d.scale - decimals);
    QString head = keep > 0 ? d.digits.left(keep) : QString();
    const QChar next = keep >= 0 && keep < d.digits.size() ? d.digits.at(keep) : QLatin1Char('0');
    if (head.isEmpty())
        head = QStringLiteral("0");
    if (next >= QLatin1Char('5')) {
        int i = head.size() - 1;
        // Carries leftwards through nines. 9.996 at two places keeps "999", turns it into "000"
        // and, having run off the left end, gains a leading 1: "1000" with scale 2, which is
        // 10.00.
        while (i >= 0) {
            if (head[i] == QLatin1Char('9')) {
                head[i] = QLatin1Char('0');
                --i;
            } else {
                head[i] = QChar(head[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            head.prepend(QLatin1Char('1'));
    }
    d.digits = head;
    d.scale = decimals;
    return d;
}

// Leading zeros so that there is at least one integer digit.
Decimal normalised(Decimal d)
{
    // "5" with scale 2 becomes "005", so that cutting off the last two digits leaves "0" and "05".
    while (d.digits.size() <= d.scale)
        d.digits.prepend(QLatin1Char('0'));
    return d;
}

// Ignores the sign. Callers round first, so that -0.004 shown at two places counts as zero.
bool isZero(const Decimal &d)
{
    for (QChar c : d.digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// Calls `f(c, literal)` for each character of `pattern`; `literal` for quoted text and its quotes.
template <typename F> void scanPattern(const QString &pattern, F &&f)
{
    // Holds the quote character that is open, or null outside quotes. The other kind of quote
    // inside it is plain text, and a quote left open makes the rest of the pattern literal.
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            f(c, true);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            f(c, true);
        } else {
            f(c, false);
        }
    }
}

// Cuts a pattern at its unquoted semicolons. Quotes stay in the pieces because
// parseNumberSection() still needs them to tell literals from placeholders. Even an empty pattern
// yields one piece, so the first can be read without a check.
QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString cur;
    scanPattern(pattern, [&](QChar c, bool literal) {
        if (!literal && c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    });
    out << cur;
    return out;
}

// One parsed section: the literals around the number and the limits on its digits. "#,##0.00"
// gives minInt 1, minFrac 2, maxFrac 2 and grouping.
struct NumberSection {
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouping = false;
    // False means the section is text only and prints no number. While parsing, it also decides
    // whether a literal goes before or after the number.
    bool hasPlaceholder = false;
};

NumberSection parseNumberSection(const QString &s)
{
    NumberSection sec;
    bool seenPoint = false;
    bool seenZeroInInt = false;
    int fracPos = 0;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (sec.hasPlaceholder ? sec.suffix : sec.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            sec.hasPlaceholder = true;
            if (!sec.suffix.isEmpty()) {
                // A literal between placeholders is printed after the number.
            }
            if (seenPoint) {
                ++fracPos;
                sec.maxFrac = fracPos;
                // The position of the last 0 wins, so "0.#0" demands two decimals.
                if (c == QLatin1Char('0'))
                    sec.minFrac = fracPos;
            } else if (c == QLatin1Char('0') || seenZeroInInt) {
                // After the first 0, a # demands a digit too: "0##" prints 7 as 007.
                seenZeroInInt = true;
                ++sec.minInt;
            }
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            sec.hasPlaceholder = true;
        } else if (c == QLatin1Char(',') && !seenPoint) {
            // A comma anywhere before the point turns on grouping by threes for the whole integer
            // part; its position does not matter. After the point it is an ordinary literal.
            sec.grouping = true;
            sec.hasPlaceholder = true;
        } else {
            (sec.hasPlaceholder ? sec.suffix : sec.prefix) += c;
        }
    }
    return sec;
}

// Lays the number out in one section. The sign of `d` is not looked at: the caller asks for a
// minus through `withMinus`, which goes before the prefix.
QString applySection(const NumberSection &sec, Decimal d, bool withMinus)
{
    if (!sec.hasPlaceholder)
        return sec.prefix + sec.suffix;
    d = normalised(rounded(d, sec.maxFrac));
    // Pad so that there is an integer part and every fraction digit.
    while (d.scale < sec.maxFrac) {
        d.digits += QLatin1Char('0');
        ++d.scale;
    }
    QString intPart = d.digits.left(d.digits.size() - d.scale);
    QString frac = d.digits.right(d.scale);
    while (intPart.size() > 1 && intPart.at(0) == QLatin1Char('0'))
        intPart.remove(0, 1);
    // A lone zero is removed so that minInt alone decides whether it shows: 0.5 prints as ",5"
    // under "#.#" and as "0,5" under "0.#".
    if (intPart == QLatin1String("0"))
        intPart.clear();
    while (intPart.size() < sec.minInt)
        intPart.prepend(QLatin1Char('0'));
    if (sec.grouping) {
        // Works from the right so earlier insertions do not shift later positions: "1234567"
        // becomes "1234.567", then "1.234.567". Stopping above 0 avoids a leading separator.
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    }
    // Drops only the zeros that # placeholders allow: 1.250 under "0.0##" prints as "1,25".
    while (frac.size() > sec.minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString out;
    if (withMinus)
        out += QLatin1Char('-');
    out += sec.prefix;
    out += intPart;
    if (!frac.isEmpty()) {
        out += QLatin1Char(',');
        out += frac;
    }
    out += sec.suffix;
    return out;
}

// The layout used without a pattern: no grouping and no trailing zeros, so 1234.5000 prints as
// "1234,5".
QString generalNumber(const Decimal &d)
{
    const Decimal t = normalised(d);
    QString intPart = t.digits.left(t.digits.size() - t.scale);
    QString frac = t.digits.right(t.scale);
    while (intPart.size() > 1 && intPart.at(0) == QLatin1Char('0'))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString out = intPart;
    if (!frac.isEmpty())
        out += QLatin1Char(',') + frac;
    // Keeps a zero from printing as "-0".
    if (d.negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

QString formatDecimal(const QString &pattern, const Decimal &d)
{
    if (pattern.isEmpty())
        return generalNumber(rounded(d, 9));
    const QStringList sections = splitSections(pattern);
    const NumberSection pos = parseNumberSection(sections.at(0));
    // The sign and zero tests use the value as the first section would round it, so -0.004 under
    // "0.00" prints "0,00" without a minus.
    const bool negativeNonZero = d.negative && !isZero(rounded(d, pos.maxFrac));
    const bool zero = isZero(rounded(d, pos.maxFrac));
    if (zero && sections.size() >= 3 && !sections.at(2).isEmpty())
        return applySection(parseNumberSection(sections.at(2)), d, false);
    if (negativeNonZero) {
        // A negative section brings its own sign marks, so no minus is added: -5 under
        // "0.00;(0.00)" prints "(5,00)". If it is empty, the first section is used with a minus.
        if (sections.size() >= 2 && !sections.at(1).isEmpty())
            return applySection(parseNumberSection(sections.at(1)), d, false);
        return applySection(pos, d, true);
    }
    return applySection(pos, d, false);
}

const char *const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char *const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
// Qt's day of week: 1 = Monday.
const char *const kLongDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira",   "sábado",      "domingo"};
const char *const kShortDays[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Length of the run of `c` starting at `i`. `c` must be lower case, as only the pattern's side is
// lowered; "Dd" counts as two.
int countRun(const QString &p, int i, QChar c)
{
    int n = 0;
    while (i + n < p.size() && p.at(i + n).toLower() == c)
        ++n;
    return n;
}

} // namespace

QString longMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kLongMonths[month - 1]) : QString();
}
QString shortMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kShortMonths[month - 1]) : QString();
}
QString longDayName(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(kLongDays[dayOfWeek - 1]) : QString();
}
QString shortDayName(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(kShortDays[dayOfWeek - 1]) : QString();
}

bool isNumberFormat(const QString &pattern)
{
    bool digit = false;
    // Quoted digits do not count, so a pattern whose only 0 is inside quotes is not a number
    // format.
    scanPattern(pattern, [&](QChar c, bool literal) {
        digit = digit || (!literal && (c == QLatin1Char('0') || c == QLatin1Char('#')));
    });
    return digit;
}

// The raw value is read as an integer with four decimals, 12345 being 1.2345, so it never passes
// through a double.
QString formatNumber(const QString &pattern, Currency value) { return formatDecimal(pattern, fromRaw(value.raw(), 4)); }
QString formatNumber(const QString &pattern, double value) { return formatDecimal(pattern, fromDouble(value)); }
QString formatNumber(const QString &pattern, qint64 value) { return formatDecimal(pattern, fromRaw(value, 0)); }

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    const QString &p = pattern;
    for (int i = 0; i < p.size();) {
        const QChar c = p.at(i);
        const QChar lc = c.toLower();
        // Quoted text is copied without its quotes and leaves `afterHour` as it was, so in
        // "hh'h'mm" the "mm" still means minutes. Without a closing quote, the rest of the pattern
        // is copied.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = p.indexOf(c, i + 1);
            const int stop = end < 0 ? p.size() : end;
            out += p.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lc == QLatin1Char('d')) {
            // One or two letters give the day number, three or four its name, and five or more a
            // whole date.
            const int n = countRun(p, i, lc);
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += two(date.day());
            else if (n == 3)
                out += shortDayName(date.dayOfWeek());
            else if (n == 4)
                out += longDayName(date.dayOfWeek());
            else if (n == 5)
                out += formatDateTime(QStringLiteral("dd/mm/yyyy"), value);
            else
                out += formatDateTime(QStringLiteral("dddd', 'd' de 'mmmm' de 'yyyy"), value);
            i += n;
            afterHour = false;
        } else if (lc == QLatin1Char('m')) {
            const int n = countRun(p, i, lc);
            // In "dd/mm/yyyy hh:mm" the first "mm" is the month and the second the minutes. Three
            // or more letters give a month name even after an hour.
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            } else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += two(date.month());
            else if (n == 3)
                out += shortMonthName(date.month());
            else
                out += longMonthName(date.month());
            i += n;
            afterHour = false;
        } else if (lc == QLatin1Char('y')) {
            const int n = countRun(p, i, lc);
            out += n <= 2 ? two(date.year() % 100) : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += n;
            afterHour = false;
        } else if (lc == QLatin1Char('h')) {
            const int n = countRun(p, i, lc);
            out += n == 1 ? QString::number(time.hour()) : two(time.hour());
            i += n;
            afterHour = true;
        } else if (lc == QLatin1Char('n') || lc == QLatin1Char('s')) {
            // "n" means minutes wherever it stands, so it suits patterns where "m" would be read
            // as the month.
            const int n = countRun(p, i, lc);
            const int v = lc == QLatin1Char('n') ? time.minute() : time.second();
            out += n == 1 ? QString::number(v) : two(v);
            i += n;
            afterHour = false;
        } else if (lc == QLatin1Char('z')) {
            const int n = countRun(p, i, lc);
            out += n < 3 ? QString::number(time.msec())
                         : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            i += n;
        } else if (lc == QLatin1Char('c')) {
            out += formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value);
            ++i;
        } else if (lc == QLatin1Char('t')) {
            const int n = countRun(p, i, lc);
            out += formatDateTime(n == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), value);
            i += n;
        } else {
            // Separators '/' and ':' are pt_BR's own; everything else is literal.
            out += c;
            ++i;
            // A colon or space keeps the hour in force, so "hh : mm" still gives minutes; another
            // literal, such as "/", ends it.
            if (c != QLatin1Char(':') && c != QLatin1Char(' '))
                afterHour = false;
        }
    }
    return out;
}

QString formatDate(const QString &pattern, QDate value)
{
    return formatDateTime(pattern, QDateTime(value, QTime(0, 0)));
}

QDateTime dateTimeOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString t = value.toString().trimmed();
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    if (t.size() >= 19 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
        QString iso = t.left(19);
        // The character between date and time is overwritten with the ISO "T", so a space there is
        // accepted. Whatever follows the seconds was cut off above.
        iso[10] = QLatin1Char('T');
        return QDateTime::fromString(iso, Qt::ISODate);
    }
    return {};
}

namespace {

bool looksLikeIsoDate(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2})?)?$"));
    // The cheap checks spare most ordinary text the regular expression, which is anchored at both
    // ends: text that merely begins with a date stays text.
    return t.size() >= 10 && t.at(4) == QLatin1Char('-') && re.match(t).hasMatch();
}

} // namespace

QString formatValue(const QString &pattern, const QVariant &value, ValueKind kind)
{
    if (value.isNull() || !value.isValid())
        return {};
    const int type = value.metaType().id();
    // Only Auto looks at the type; an explicit kind is kept, so a number stored as text can still
    // be formatted as one.
    if (kind == ValueKind::Auto) {
        switch (type) {
        case QMetaType::Double:
        case QMetaType::Float:
            kind = ValueKind::Number;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            kind = ValueKind::Integer;
            break;
        case QMetaType::QDate:
            kind = ValueKind::Date;
            break;
        case QMetaType::QDateTime:
            kind = ValueKind::DateTime;
            break;
        default: {
            const QString t = value.toString();
            if (looksLikeIsoDate(t))
                kind = t.size() == 10 ? ValueKind::Date : ValueKind::DateTime;
            else
                kind = ValueKind::Text;
        }
        }
    }
    switch (kind) {
    case ValueKind::Text:
    case ValueKind::Auto:
        return value.toString();
    case ValueKind::Integer: {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        // Text such as "12.5" is no integer but still a number, so it is tried as a double before
        // being shown unchanged.
        if (!ok) {
            const double dv = value.toDouble(&ok);
            return ok ? formatNumber(pattern, dv) : value.toString();
        }
        return formatNumber(pattern, n);
    }
    case ValueKind::Number: {
        bool ok = false;
        const double dv = value.toDouble(&ok);
        return ok ? formatNumber(pattern, dv) : value.toString();
    }
    case ValueKind::Currency: {
        const std::optional<Currency> c = Currency::fromVariant(value);
        // A value that gives no Currency prints as nothing, whereas the other kinds fall back to
        // the value's own text.
        if (!c)
            return {};
        return formatNumber(pattern.isEmpty() ? QStringLiteral("#,0.00") : pattern, *c);
    }
    case ValueKind::Date: {
        const QDateTime dt = dateTimeOf(value);
        // A value that cannot be read as a date is shown as it is, not left blank.
        if (!dt.isValid())
            return value.toString();
        return formatDateTime(pattern.isEmpty() ? QStringLiteral("dd/mm/yyyy") : pattern, dt);
    }
    case ValueKind::DateTime: {
        const QDateTime dt = dateTimeOf(value);
        if (!dt.isValid())
            return value.toString();
        return formatDateTime(pattern.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : pattern, dt);
    }
    }
    return value.toString();
}

} // namespace platform
