#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// An amount of money held exactly: whole units of 1/10000 yuan. Bills and
// cards compute in it; every stored value is rounded to cents (toValue()).
// Rounding is always halves away from zero.
class Money
{
public:
    static constexpr int kDecimals = 4;
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static constexpr Money fromCents(qint64 cents) { return Money(cents * 100); }
    static constexpr Money fromYuan(qint64 yuan) { return Money(yuan * kScale); }
    // The nearest amount to a double read from a box or a stored REAL column
    // (4 decimals; noise beyond them is dropped).
    static Money fromDouble(double value);
    // A stored or typed value: numbers, numeric text ("1,234.50", " 12 "),
    // null/empty as 0. *ok false for text that is not a number or out of range.
    static Money fromValue(const QVariant& value, bool* ok = nullptr);
    // Exact parsing of decimal text; more than 4 decimals are rounded.
    static Money parse(const QString& text, bool* ok = nullptr);

    // Largest amount the program accepts anywhere: 9,999,999,999,999.9999.
    static constexpr qint64 kMaxUnits = Q_INT64_C(999999999999999999) / 10;
    static constexpr Money max() { return Money(kMaxUnits); }

    constexpr qint64 units() const { return m_units; }
    qint64 toCents() const; // rounded
    double toDouble() const { return double(m_units) / double(kScale); }
    // What to bind for a money column: the amount rounded to cents.
    QVariant toValue() const;
    // Plain decimal text with the given decimals (rounded), e.g. "-12.50".
    QString toString(int decimals = 2) const;

    Money roundedTo(int decimals) const;
    Money roundedToCents() const { return roundedTo(2); }
    // The amount times a factor given as decimal text or double, rounded to
    // `decimals` places once (halves away from zero).
    Money mul(double factor, int decimals = kDecimals) const;
    Money mulExact(const Money& factor, int decimals = kDecimals) const; // factor read as a plain number
    // The amount divided by a divisor, rounded to `decimals` places; 0 when the divisor is 0.
    Money div(double divisor, int decimals = kDecimals) const;

    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr Money abs() const { return Money(m_units < 0 ? -m_units : m_units); }

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    Money& operator+=(Money o)
    {
        m_units += o.m_units;
        return *this;
    }
    Money& operator-=(Money o)
    {
        m_units -= o.m_units;
        return *this;
    }
    Money operator*(qint64 n) const { return Money(m_units * n); }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

namespace moneyround {
// Rounds `units` given in 1/10^from to 1/10^to (to <= from), halves away from zero.
qint64 rescale(qint64 units, int from, int to);
} // namespace moneyround

Q_DECLARE_METATYPE(Money)
