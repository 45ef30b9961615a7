/*
 * Money keeps an amount as a signed 64-bit count of 1/10^kDecimals units and does its arithmetic
 * in integers. Text enters through parse, which reads decimal digits without floating point.
 * Doubles enter through fromDouble, which formats the value with 15 significant digits and parses
 * that text, and fromValue dispatches on the QVariant's type. rescale is the shared
 * half-away-from-zero rounding behind toCents, toString, roundedTo and the fraction step of parse.
 * mulExact and div round their own quotients the same way and split products to stay within 64
 * bits.
 */
#include "core/money.h"

#include <QLocale>
#include <cmath>

namespace moneyround {
qint64 rescale(qint64 units, int from, int to)
{
    // div becomes 10^(from - to); when to is not below from, it stays 1 and the units come back
    // unscaled.
    qint64 div = 1;
    for (int i = to; i < from; ++i)
        div *= 10;
    if (div == 1)
        return units;
    const qint64 q = units / div;
    const qint64 r = units % div;
    // Rounds half away from zero on the magnitude: rescale(12350, 4, 2) has q 123 and r 50, and
    // 100 ≥ 100, so it gives 124. -12350 gives -124, and 12349 gives 123.
    if (2 * (r < 0 ? -r : r) >= div)
        return units < 0 ? q - 1 : q + 1;
    return q;
}
} // namespace moneyround

namespace {
qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Money();
    // Through the shortest decimal text of the double, so that 0.1 stays
    // 0.1 and a stored 11636.010000000007 reads as 11636.01.
    const double scaled = value * double(kScale);
    // Values whose unit count would reach kMaxUnits are clamped to it, keeping their sign.
    if (std::fabs(scaled) >= double(kMaxUnits))
        return Money(scaled < 0 ? -kMaxUnits : kMaxUnits);
    bool ok = false;
    const Money m = parse(QString::number(value, 'g', 15), &ok);
    if (ok)
        return m;
    return Money(qint64(std::llround(scaled)));
}

Money Money::parse(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    QString t = text.trimmed();
    // Commas are dropped wherever they stand, so "12,34" reads as 1234.
    t.remove(QLatin1Char(','));
    t.remove(QChar(0xFFE5)); // ￥
    t.remove(QChar(0x00A5));
    // Blank text is a valid zero; other unreadable text gives zero with *ok false.
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return Money();
    }
    bool negative = false;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    qint64 frac = 0; // in 1/10^fracDigits
    int fracDigits = 0;
    int exponent = 0;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            const int d = c.unicode() - '0';
            if (!point) {
                // Too long an integer part gives zero with *ok false instead of overflowing.
                if (whole > kMaxUnits / 10)
                    return Money();
                whole = whole * 10 + d;
            } else if (fracDigits < 12) {
                frac = frac * 10 + d;
                ++fracDigits;
            }
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && digits) {
            bool eok = false;
            exponent = t.mid(i + 1).toInt(&eok);
            if (!eok || exponent > 20 || exponent < -20)
                return Money();
            break;
        } else {
            return Money();
        }
    }
    if (!digits)
        return Money();
    // value = whole.frac * 10^exponent; bring to 1/10^12 first, then scale.
    constexpr int kWork = 12;
    // whole may be up to ~1e17: keep within range by working on parts.
    qint64 fracWork = frac * pow10(kWork - fracDigits); // < 1e12
    // Apply the exponent by shifting digits between whole and fraction.
    while (exponent > 0) {
        if (whole > kMaxUnits / 10)
            return Money();
        // Moves the first fraction digit into whole: for "1.5e2", whole 1 and fracWork 5×10^11
        // become 15 and 0, then 150.
        const qint64 top = fracWork / pow10(kWork - 1);
        whole = whole * 10 + top;
        fracWork = (fracWork % pow10(kWork - 1)) * 10;
        --exponent;
    }
    while (exponent < 0) {
        // Moves the last whole digit to the front of the fraction; digits pushed past the twelfth
        // place are lost.
        const qint64 last = whole % 10;
        whole /= 10;
        fracWork = fracWork / 10 + last * pow10(kWork - 1);
        ++exponent;
    }
    if (whole > kMaxUnits / kScale)
        return Money();
    qint64 units = whole * kScale + moneyround::rescale(fracWork, kWork, kDecimals);
    if (negative)
        units = -units;
    if (ok)
        *ok = true;
    return Money(units);
}

Money Money::fromValue(const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    if (value.isNull() || !value.isValid())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qint64 v = value.toLongLong();
        // Integer types count as whole amounts; one too large to scale gives zero with ok false.
        if (v > kMaxUnits / kScale || v < -kMaxUnits / kScale) {
            if (ok)
                *ok = false;
            return Money();
        }
        return Money(v * kScale);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        if (value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>())
            return value.value<Money>();
        return parse(value.toString(), ok);
    }
}

qint64 Money::toCents() const
{
    return moneyround::rescale(m_units, kDecimals, 2);
}

QVariant Money::toValue() const
{
    // Whole cents as a double are exact to well beyond any shop's turnover;
    // the engine keeps the nearest double of the two-decimal amount.
    const qint64 c = toCents();
    return QVariant(double(c) / 100.0);
}

QString Money::toString(int decimals) const
{
    decimals = qBound(0, decimals, kDecimals);
    const qint64 r = moneyround::rescale(m_units, kDecimals, decimals);
    const qint64 p = pow10(decimals);
    // The text is built from the magnitude, with the sign taken from the rounded value, so an
    // amount that rounds to zero has no minus. A rounded -5 at two decimals gives "0", then ".05",
    // then "-0.05".
    const qint64 a = r < 0 ? -r : r;
    QString s = QString::number(a / p);
    if (decimals > 0)
        s += QLatin1Char('.') + QString::number(a % p).rightJustified(decimals, QLatin1Char('0'));
    return r < 0 ? QLatin1Char('-') + s : s;
}

Money Money::roundedTo(int decimals) const
{
    decimals = qBound(0, decimals, kDecimals);
    return Money(moneyround::rescale(m_units, kDecimals, decimals) * pow10(kDecimals - decimals));
}

Money Money::mul(double factor, int decimals) const
{
    return mulExact(fromDouble(factor), decimals);
}

Money Money::mulExact(const Money& factor, int decimals) const
{
    // units x factor units is in 1/10^8; the product is taken in two parts so
    // that large amounts stay exact without a 128-bit type.
    const int dp = qBound(0, decimals, kDecimals);
    const qint64 div = pow10(8 - dp); // divides 10^8
    const qint64 a = m_units < 0 ? -m_units : m_units;
    const qint64 b = factor.m_units < 0 ? -factor.m_units : factor.m_units;
    const bool negative = (m_units < 0) != (factor.m_units < 0);
    constexpr qint64 kSplit = 100000000; // 10^8
    // a = a1 × 10^8 + a0. The a1 × b part times 10^8/div is exact because div divides 10^8, so
    // only a0 × b needs dividing and rounding.
    const qint64 a1 = a / kSplit;
    const qint64 a0 = a % kSplit;
    qint64 high = 0;
    qint64 low = 0;
    bool overflow =
        qMulOverflow(a1, b, &high) || qMulOverflow(high, kSplit / div, &high) || qMulOverflow(a0, b, &low);
    qint64 q = 0;
    if (!overflow) {
        q = low / div;
        if (2 * (low % div) >= div)
            ++q;
        // Multiplying by 10^(kDecimals - dp) turns the 1/10^dp result back into units. Any
        // overflow, or a result past kMaxUnits, clamps the magnitude, and the sign is applied
        // afterwards.
        overflow = qAddOverflow(q, high, &q) || qMulOverflow(q, pow10(kDecimals - dp), &q) || q > kMaxUnits;
    }
    if (overflow)
        q = kMaxUnits;
    return Money(negative ? -q : q);
}

Money Money::div(double divisor, int decimals) const
{
    const Money d = fromDouble(divisor);
    if (d.isZero())
        return Money();
    const int dp = qBound(0, decimals, kDecimals);
    const qint64 a = m_units < 0 ? -m_units : m_units;
    const qint64 du = d.m_units < 0 ? -d.m_units : d.m_units;
    const bool negative = (m_units < 0) != (d.m_units < 0);
    // result in 1/10^dp = a * 10^dp / du, taken as whole part and remainder.
    const qint64 p = pow10(dp);
    qint64 q = 0;
    qint64 rest = 0;
    // Taking quotient and remainder separately keeps a × 10^dp within range. For 10.00 / 3 at two
    // decimals, the quotient 3 gives 300 and the remainder adds 33, rounded down, so the result is
    // 3.33.
    if (qMulOverflow(a / du, p, &q) || qMulOverflow(a % du, p, &rest))
        return Money(negative ? -kMaxUnits : kMaxUnits);
    q += rest / du;
    if (2 * (rest % du) >= du)
        ++q;
    q *= pow10(kDecimals - dp);
    return Money(negative ? -q : q);
}
