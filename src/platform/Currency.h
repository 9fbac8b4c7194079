#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <cmath>
#include <compare>
#include <optional>

namespace platform {

// Exact money (and every column the tables declare Currency): an int64 of ten-thousandths.
// No double ever carries a Currency value; parsing and formatting follow pt_BR.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromUnits(qint64 units) { return Currency(units * Scale); }
    static constexpr Currency fromCents(qint64 cents) { return Currency(cents * 100); }
    // A value held as a double (a REAL column such as Produtos.Pontos, a Jet single or double),
    // rounded to the nearest ten-thousandth.
    static Currency fromDouble(double value) { return Currency(std::llround(value * Scale)); }

    // pt_BR text: "1.234,56", "-3,5", "R$ 10,00", "10"; at most four decimals. Also accepts a
    // plain decimal point when no comma is present and the text has no thousands groups ("10.005").
    static std::optional<Currency> parse(QStringView text);
    // A database value: INTEGER ten-thousandths; NULL or empty gives nullopt.
    static std::optional<Currency> fromVariant(const QVariant &v);
    // Convenience for reading a column: NULL reads as zero.
    static Currency fromVariantOrZero(const QVariant &v) { return fromVariant(v).value_or(Currency()); }

    constexpr qint64 raw() const { return m_raw; }
    QVariant toVariant() const { return QVariant::fromValue<qlonglong>(m_raw); }

    Currency truncatedToCents() const { return Currency(m_raw / 100 * 100); }
    Currency roundedToCents() const; // half away from zero
    Currency roundedToUnits() const; // half away from zero
    qint64 toCentsTruncated() const { return m_raw / 100; }

    // Fixed decimals with a comma, no grouping: "1234,56" (decimals 0 to 4; truncates nothing:
    // rounds half away from zero to the asked decimals).
    QString toString(int decimals = 2) const;
    // Grouped with "." and a comma decimal, e.g. "1.234,56"; negative with a leading "-".
    QString toGroupedString(int decimals = 2) const;
    // "R$ 1.234,56" ("R$ #,#0.00").
    QString toMoneyString() const;

    constexpr Currency operator+(Currency o) const { return Currency(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return Currency(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency operator*(qint64 n) const { return Currency(m_raw * n); }
    Currency &operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Currency &operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    // Product of two Currency values (a quantity held as Currency times a price), rounded half
    // away from zero to four decimals.
    Currency multipliedBy(Currency factor) const;
    // This value divided by `divisor`, as a ratio kept to four decimals (rounded half away from
    // zero): 42,00 / 40,00 gives 1,05. Nothing when the divisor is zero.
    std::optional<Currency> dividedBy(Currency divisor) const;
    // This value × numerator ÷ denominator computed exactly and rounded once to `decimals`
    // places (0 to 4, half away from zero): 57,90 × 42,00 ÷ 40,00 to units gives 61. Nothing
    // when the denominator is zero or the result does not fit.
    std::optional<Currency> scaledBy(Currency numerator, Currency denominator, int decimals) const;
    // clang-tidy 14 takes the defaulted <=> for a literal 0.
    constexpr auto operator<=>(const Currency &) const = default; // NOLINT(modernize-use-nullptr)
    constexpr bool isZero() const { return m_raw == 0; }

private:
    constexpr explicit Currency(qint64 raw) : m_raw(raw) {}
    qint64 m_raw = 0;
};

} // namespace platform
