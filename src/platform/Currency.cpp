/*
 * Does money arithmetic on whole ten-thousandths, so that 1,05 is held as 10500 and no step passes
 * through a double. Text and database values are turned into that integer or refused with nullopt,
 * and formatting rounds it to the wanted places before splitting it into digits. Products and
 * quotients are rearranged to keep their intermediate values within 64 bits, and wherever digits
 * are dropped the rounding is half away from zero.
 */
#include "platform/Currency.h"

#include <cstdlib>

namespace platform {

namespace {

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Rounds raw ten-thousandths to `decimals` places, half away from zero, returning the scaled value.
qint64 roundToDecimals(qint64 raw, int decimals)
{
    const qint64 div = pow10(4 - decimals);
    if (div == 1)
        return raw;
    const qint64 q = raw / div;
    const qint64 r = raw % div;
    // The sign comes from raw because q may already be 0: -5000 to units has q = 0 and must become
    // -1.
    if (std::llabs(r) * 2 >= div)
        return raw < 0 ? q - 1 : q + 1;
    return q;
}

QString formatScaled(qint64 scaled, int decimals, bool grouped)
{
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic also works for the lowest qint64, whose positive counterpart
    // does not fit.
    const unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(scaled)
                                            : static_cast<unsigned long long>(scaled);
    const unsigned long long div = static_cast<unsigned long long>(pow10(decimals));
    QString intPart = QString::number(mag / div);
    if (grouped) {
        // Works from the right so that earlier insertions do not shift later positions: "1234567"
        // gets a dot at 4, then at 1, giving "1.234.567".
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    }
    QString out;
    if (negative)
        out += QLatin1Char('-');
    out += intPart;
    if (decimals > 0) {
        out += QLatin1Char(',');
        // Padding keeps the leading zeros of the fraction: 1205 at two decimals is "12,05", not
        // "12,5".
        out += QStringLiteral("%1").arg(mag % div, decimals, 10, QLatin1Char('0'));
    }
    return out;
}

} // namespace

// The currency sign is taken off before the plus or minus, so "R$ -3,5" is read and "-R$ 3,5" is
// refused at the digit check.
std::optional<Currency> Currency::parse(QStringView input)
{
    QString t = input.toString().trimmed();
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;

    QString intPart;
    QString fracPart;
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        if (t.indexOf(QLatin1Char(','), comma + 1) >= 0)
            return std::nullopt;
        intPart = t.left(comma);
        fracPart = t.mid(comma + 1);
        // Thousands groups: "1.234.567" only in well-formed groups of three.
        if (intPart.contains(QLatin1Char('.'))) {
            const QStringList groups = intPart.split(QLatin1Char('.'));
            for (int i = 0; i < groups.size(); ++i) {
                if (groups[i].isEmpty() || groups[i].size() > 3 || (i > 0 && groups[i].size() != 3))
                    return std::nullopt;
            }
            intPart.remove(QLatin1Char('.'));
        }
    } else {
        const int dot = t.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            if (t.indexOf(QLatin1Char('.'), dot + 1) >= 0) {
                // "1.234.567": groups only
                const QStringList groups = t.split(QLatin1Char('.'));
                for (int i = 0; i < groups.size(); ++i) {
                    if (groups[i].isEmpty() || groups[i].size() > 3 || (i > 0 && groups[i].size() != 3))
                        return std::nullopt;
                }
                intPart = t;
                intPart.remove(QLatin1Char('.'));
            } else {
                // A single dot without a comma is a decimal point, even before three digits:
                // "1.234" is raw 12340, whereas "1.234,00" is raw 12340000.
                intPart = t.left(dot);
                fracPart = t.mid(dot + 1);
            }
        } else {
            intPart = t;
        }
    }
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    if (fracPart.size() > 4)
        return std::nullopt;
    // isDigit also accepts digits of other scripts; the comparison with '9' limits them to ASCII.
    for (QChar c : intPart)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    for (QChar c : fracPart)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    // Fourteen digits times 10^4 stay below 10^18, so units * Scale plus the fraction fits in a
    // qint64.
    if (intPart.size() > 14)
        return std::nullopt;
    bool ok = false;
    const qint64 units = intPart.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    qint64 frac = 0;
    // Scales by the number of digits written: "5" becomes 5000 and "005" becomes 50.
    if (!fracPart.isEmpty())
        frac = fracPart.toLongLong() * pow10(4 - static_cast<int>(fracPart.size()));
    qint64 raw = units * Scale + frac;
    return Currency(negative ? -raw : raw);
}

std::optional<Currency> Currency::fromVariant(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.isEmpty())
            return std::nullopt;
        bool ok = false;
        // Text from the database is a raw count, not pt_BR money: "12345" is 1,2345, and "12,50"
        // gives nullopt.
        const qint64 raw = s.toLongLong(&ok);
        if (ok)
            return Currency(raw);
        return std::nullopt;
    }
    bool ok = false;
    const qint64 raw = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return Currency(raw);
}

// The helper returns cents, so 100 brings them back to raw: 100050 (10,005) becomes 1001, then
// 100100.
Currency Currency::roundedToCents() const { return Currency(roundToDecimals(m_raw, 2) * 100); }

Currency Currency::roundedToUnits() const { return Currency(roundToDecimals(m_raw, 0) * Scale); }

QString Currency::toString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    return formatScaled(roundToDecimals(m_raw, decimals), decimals, false);
}

QString Currency::toGroupedString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    return formatScaled(roundToDecimals(m_raw, decimals), decimals, true);
}

QString Currency::toMoneyString() const { return QStringLiteral("R$ ") + toGroupedString(2); }

Currency Currency::multipliedBy(Currency factor) const
{
    // a*b/10^4 without a 128-bit type: b = hi*10^4 + lo, so a*b/10^4 = a*hi + a*lo/10^4.
    const qint64 hi = factor.m_raw / Scale;
    const qint64 lo = factor.m_raw % Scale;
    const qint64 part = m_raw * lo;
    qint64 q = part / Scale;
    const qint64 r = part % Scale;
    if (std::llabs(r) * 2 >= Scale)
        q += (part < 0) ? -1 : 1;
    return Currency(m_raw * hi + q);
}

std::optional<Currency> Currency::dividedBy(Currency divisor) const
{
    if (divisor.m_raw == 0)
        return std::nullopt;
    // Long division digit by digit, so that no intermediate product can overflow.
    const bool negative = (m_raw < 0) != (divisor.m_raw < 0);
    const quint64 a = m_raw < 0 ? quint64(0) - quint64(m_raw) : quint64(m_raw);
    const quint64 b = divisor.m_raw < 0 ? quint64(0) - quint64(divisor.m_raw) : quint64(divisor.m_raw);
    quint64 q = a / b;
    quint64 r = a % b;
    // Four passes give the four decimals: 42,00 / 40,00 starts with q = 1, r = 20000, and q grows
    // to 10, 105, 1050 and 10500, which is 1,05.
    for (int i = 0; i < 4; ++i) {
        // r < b, so r * 10 fits while b stays below 2^60, which every stored value does.
        r *= 10;
        q = q * 10 + r / b;
        r %= b;
    }
    // Asks whether r is at least half of b without doubling r. For 2 / 3, q is 6666 with r = 20000
    // of b = 30000, so it becomes 6667.
    if (r >= b - r)
        ++q;
    const qint64 result = qint64(q);
    return Currency(negative ? -result : result);
}

std::optional<Currency> Currency::scaledBy(Currency numerator, Currency denominator, int decimals) const
{
    if (denominator.m_raw == 0)
        return std::nullopt;
    const auto magnitude = [](qint64 v) { return v < 0 ? quint64(0) - quint64(v) : quint64(v); };
    const bool negative = ((m_raw < 0) != (numerator.m_raw < 0)) != (denominator.m_raw < 0);
    const quint64 a = magnitude(m_raw);
    const quint64 b = magnitude(numerator.m_raw);
    const quint64 d = magnitude(denominator.m_raw);
    // The 128-bit product a × b in two halves, without a compiler's wide type.
    const quint64 a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
    const quint64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Adds three values below 2^32, so the sum cannot overflow; its upper half is the carry into
    // hi.
    const quint64 mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    const quint64 hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    const quint64 lo = (mid << 32) | (p00 & 0xffffffffu);
    // Bit by bit long division; the remainder stays below d < 2^63, so doubling it fits.
    quint64 q = 0;
    quint64 r = 0;
    for (int i = 127; i >= 0; --i) {
        r = (r << 1) | ((i >= 64 ? hi >> (i - 64) : lo >> i) & 1u);
        const bool bit = r >= d;
        if (bit)
            r -= d;
        // Tested before the shift: with bit 62 set, the next shift would reach 2^63, beyond a
        // qint64.
        if (q >> 62)
            return std::nullopt; // the quotient would leave the range
        q = (q << 1) | (bit ? 1u : 0u);
    }
    // Rounding the truncated quotient to fewer places is rounding the exact one: the dropped
    // fraction r ÷ d is below one ten-thousandth, so it never reaches a half by itself. To four
    // places the fraction is the one rounded.
    decimals = qBound(0, decimals, 4);
    // 57,90 × 42,00 ÷ 40,00 leaves q = 607950; to units that rounds to 61, and 10^4 makes it raw
    // 610000.
    const qint64 rounded = decimals == 4 ? qint64(q) + (r >= d - r ? 1 : 0)
                                         : roundToDecimals(qint64(q), decimals) * pow10(4 - decimals);
    return Currency(negative ? -rounded : rounded);
}

} // namespace platform
