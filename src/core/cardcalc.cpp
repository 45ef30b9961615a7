/*
 * Works out what a payment puts on a member card, the bonus a top-up keeps, one
 * consumption-to-cash conversion and the member totals recomputed from the bills. Amounts stay
 * exact in Money and are rounded to cents only on the way out. Counts of uses come from
 * roundHalfEven, and points from calc::roundTo.
 */
#include "core/cardcalc.h"

#include "core/calc.h"

#include <cmath>

namespace cardcalc {

namespace {
// Points are kept to 4 decimals by memberPoints, finer than the cents used for money.
constexpr int kPointDecimals = 4;
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double cleaned = calc::roundTo(value, 9);
    // Negative halves also go to the even side: -2.5 gives floor -3 and rest 0.5, fmod(-3, 2) is
    // -1, so the result is -2.
    const double lower = std::floor(cleaned);
    const double rest = cleaned - lower;
    double result = lower;
    if (rest > 0.5)
        result = lower + 1;
    else if (rest == 0.5)
        result = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return result == 0 ? 0.0 : result; // no negative zero
}

Money credit(const Promotion& mode, Money paid)
{
    if (!mode.found)
        return Money();
    switch (mode.kind) {
    case DepositBonus:
        return paid.mul(mode.rate, 2);
    case CountPackage: {
        const double price = mode.price1.toDouble();
        // Example: paid 95, 10 uses, package price 100 gives 9.5, which rounds to 10. The count of
        // uses is returned as a Money of whole yuan.
        const double uses = price != 0 ? paid.toDouble() * mode.rate / price : paid.toDouble() * mode.rate;
        return Money::fromYuan(qint64(roundHalfEven(uses)));
    }
    default:
        return paid.roundedToCents();
    }
}

Money topUpBonus(CardType cardType, Money paid, Money credited)
{
    return cardType == CardType::StoredValue ? (credited - paid).roundedToCents() : Money();
}

Conversion convertConsumption(Money consumption, Money balance, Money threshold, Money cash)
{
    Conversion c{false, consumption, balance};
    // A consumption equal to the threshold converts nothing. With 1200, threshold 1000 and cash
    // 50, consumption becomes 200 and the balance rises by 50. Only one conversion is made per
    // call, even when the consumption is several times the threshold.
    if (consumption > threshold) {
        c.done = true;
        c.consumption = consumption - threshold;
        c.balance = balance + cash;
    }
    return c;
}

double memberPoints(double initialPoints, double signedBillPoints)
{
    return calc::roundTo(initialPoints + signedBillPoints, kPointDecimals);
}

Money memberConsumption(Money initialConsumption, Money positiveBillTotals)
{
    return (initialConsumption + positiveBillTotals).roundedToCents();
}

bool levelIntervalValid(double lower, double upper)
{
    // A zero at either end leaves that end open, so the interval is accepted.
    if (lower == 0 || upper == 0)
        return true;
    return lower <= upper;
}

QString promotionDescription(int kind, const QString& first, const QString& second)
{
    switch (kind) {
    case DepositBonus:
        return QStringLiteral("实际款 = 所付存款*") + first;
    case ConsumptionToCash:
        return QStringLiteral("累计消费 ") + first + QStringLiteral("元，转现金 ") + second +
               QStringLiteral("元");
    case CountPackage:
        return QStringLiteral("交费 ") + first + QStringLiteral("元，可消费 ") + second +
               QStringLiteral("次");
    default:
        return {};
    }
}

} // namespace cardcalc
