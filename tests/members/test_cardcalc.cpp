/*
 * Checks the card arithmetic in cardcalc and the money edit box with data-driven Qt tests. Each
 * `_data` slot fills a table of named rows, and the slot of the same name fetches one row at a
 * time, builds Money values with Money::fromDouble, fromYuan or parse, and compares the result.
 * Credit, rounding, bonus, consumption conversion and level bounds are plain functions, each
 * checked on its own. The two money box slots build a TMoneyEdit inside a shown host widget and
 * drive it with simulated key clicks, so typed and inserted text passes through the widget's own
 * filtering.
 */
#include "core/cardcalc.h"
#include "widgets/TMoneyEdit.h"

#include <QtTest>

using cardcalc::Promotion;

class TestCardCalc : public QObject
{
    Q_OBJECT
private slots:
    // The rows expect kind 0 to multiply paid by rate and round once to cents, e.g. 0.33 × 1.05 =
    // 0.3465 → 0.35, and 0.01 × 1.5 = 0.015 → 0.02 (half away from zero). Kind 2 gives paid × rate
    // / price1 rounded half to even: 250 × 10 / 100 = 25, 95 → 9.5 → 10, 85 → 8.5 → 8, −85 → −8.5
    // → −8. With price1 0 the row expects paid × rate, 3 × 2 = 6.
    void credit_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("price1");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("expected");
        QTest::newRow("deposit bonus 1.1 on 1000") << true << 0 << 1.1 << 0.0 << 1000.0 << 1100.0;
        QTest::newRow("deposit bonus 1.1 on 500") << true << 0 << 1.1 << 0.0 << 500.0 << 550.0;
        QTest::newRow("no promotion factor 1") << true << 0 << 1.0 << 0.0 << 123.45 << 123.45;
        QTest::newRow("bonus rounded once to cents") << true << 0 << 1.05 << 0.0 << 0.33 << 0.35;
        QTest::newRow("bonus half a cent away from zero") << true << 0 << 1.5 << 0.0 << 0.01 << 0.02;
        QTest::newRow("package 10 for 100 on 250") << true << 2 << 10.0 << 100.0 << 250.0 << 25.0;
        QTest::newRow("package on 95: 9.5 to even 10") << true << 2 << 10.0 << 100.0 << 95.0 << 10.0;
        QTest::newRow("package on 85: 8.5 to even 8") << true << 2 << 10.0 << 100.0 << 85.0 << 8.0;
        QTest::newRow("package on 84: 8.4 down") << true << 2 << 10.0 << 100.0 << 84.0 << 8.0;
        QTest::newRow("package on 86: 8.6 up") << true << 2 << 10.0 << 100.0 << 86.0 << 9.0;
        QTest::newRow("package 3 for 10 on 5: 1.5 to 2") << true << 2 << 3.0 << 10.0 << 5.0 << 2.0;
        QTest::newRow("package price 0: paid x uses") << true << 2 << 2.0 << 0.0 << 3.0 << 6.0;
        QTest::newRow("package refund -85: -8.5 to even -8") << true << 2 << 10.0 << 100.0 << -85.0 << -8.0;
        // Kind 1 credits the paid amount unchanged; the row's rate and price1 do not affect the
        // result.
        QTest::newRow("consumption to cash credits the amount")
            << true << 1 << 0.0 << 500.0 << 200.0 << 200.0;
        // With found false nothing is credited, whatever kind and amount the row carries.
        QTest::newRow("deleted mode credits 0") << false << 0 << 0.0 << 0.0 << 1000.0 << 0.0;
        QTest::newRow("top-up of -100 without bonus") << true << 0 << 1.0 << 0.0 << -100.0 << -100.0;
    }
    void credit()
    {
        QFETCH(bool, found);
        QFETCH(int, kind);
        QFETCH(double, rate);
        QFETCH(double, price1);
        QFETCH(double, paid);
        QFETCH(double, expected);
        Promotion p;
        p.found = found;
        p.kind = kind;
        p.rate = rate;
        p.price1 = Money::fromDouble(price1);
        QCOMPARE(cardcalc::credit(p, Money::fromDouble(paid)), Money::fromDouble(expected));
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Ties go to the even neighbour on both sides of zero: 0.5 → 0, 2.5 → 2, −1.5 → −2.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        // A value a hair above 2.5 is still treated as the tie and goes to 2, so tiny
        // floating-point excess does not tip the rounding; 2.51 is far enough above to go to 3.
        QTest::newRow("2.5000000001 noise") << 2.5000000000001 << 2.0;
        QTest::newRow("2.51") << 2.51 << 3.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("-2.4") << -2.4 << -2.0;
        // 0.7 x 10 / 0.1 is 69.99999999999999 in binary floating point.
        QTest::newRow("float noise 70") << 0.7 * 10 / 0.1 << 70.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(cardcalc::roundHalfEven(value), expected);
    }

    // For a stored-value card (type 1) the rows expect credited minus paid, 550 − 500 = 50; a
    // negative top-up gives 0, and a count-card (type 2) gives 0 even though 25 differs from 250.
    void topUpBonus_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("credited");
        QTest::addColumn<double>("expected");
        QTest::newRow("stored value bonus") << 1 << 500.0 << 550.0 << 50.0;
        QTest::newRow("stored value no bonus") << 1 << 200.0 << 200.0 << 0.0;
        QTest::newRow("stored value negative") << 1 << -100.0 << -100.0 << 0.0;
        QTest::newRow("count-card keeps 0") << 2 << 250.0 << 25.0 << 0.0;
    }
    void topUpBonus()
    {
        QFETCH(int, cardType);
        QFETCH(double, paid);
        QFETCH(double, credited);
        QFETCH(double, expected);
        // cardTypeOf turns the row's integer into the card type argument topUpBonus takes.
        QCOMPARE(cardcalc::topUpBonus(kinds::cardTypeOf(cardType), Money::fromDouble(paid),
                                      Money::fromDouble(credited)),
                 Money::fromDouble(expected));
    }

    void convertConsumption_data()
    {
        QTest::addColumn<double>("consumption");
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("done");
        QTest::addColumn<double>("newConsumption");
        QTest::addColumn<double>("newBalance");
        // Threshold 500, cash 50.
        QTest::newRow("above") << 1200.0 << 10.0 << true << 700.0 << 60.0;
        // Conversion needs consumption strictly above the threshold, so at exactly 500 nothing
        // moves. Above it, one threshold is taken off and one cash amount added: 1200 → 700 and 10
        // → 60, even though 1200 holds the threshold twice.
        QTest::newRow("exactly the threshold") << 500.0 << 10.0 << false << 500.0 << 10.0;
        QTest::newRow("below") << 499.99 << 10.0 << false << 499.99 << 10.0;
    }
    void convertConsumption()
    {
        QFETCH(double, consumption);
        QFETCH(double, balance);
        QFETCH(bool, done);
        QFETCH(double, newConsumption);
        QFETCH(double, newBalance);
        const cardcalc::Conversion c =
            cardcalc::convertConsumption(Money::fromDouble(consumption), Money::fromDouble(balance),
                                         Money::fromYuan(500), Money::fromYuan(50));
        QCOMPARE(c.done, done);
        QCOMPARE(c.consumption, Money::fromDouble(newConsumption));
        QCOMPARE(c.balance, Money::fromDouble(newBalance));
    }

    // Points add the change to the total, 100 − 30.5 = 69.5. Summing 0.1 and 0.2 as Money must
    // give exactly 0.3, which the same sum in doubles would not.
    void memberTotals()
    {
        QCOMPARE(cardcalc::memberPoints(100, 0), 100.0);
        QCOMPARE(cardcalc::memberPoints(100, -30.5), 69.5);
        QCOMPARE(cardcalc::memberConsumption(Money::parse("0.1"), Money::parse("0.2")), Money::parse("0.3"));
        QCOMPARE(cardcalc::memberConsumption(Money::fromYuan(1000), Money::parse("250.25")),
                 Money::parse("1250.25"));
    }

    void levelInterval_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("valid");
        QTest::newRow("100 to 50 refused") << 100.0 << 50.0 << false;
        // An upper bound of 0 is accepted whatever the lower bound, and equal bounds are accepted;
        // among these rows only a nonzero upper below the lower is refused.
        QTest::newRow("100 to 0 accepted") << 100.0 << 0.0 << true;
        QTest::newRow("0 to 50 accepted") << 0.0 << 50.0 << true;
        QTest::newRow("100 to 100 accepted") << 100.0 << 100.0 << true;
        QTest::newRow("50 to 100 accepted") << 50.0 << 100.0 << true;
    }
    void levelInterval()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(bool, valid);
        QCOMPARE(cardcalc::levelIntervalValid(lower, upper), valid);
    }

    void promotionDescription()
    {
        // Each promotion kind has its own sentence; kinds 1 and 2 take two amount strings and
        // place them exactly as passed.
        QCOMPARE(cardcalc::promotionDescription(0, QStringLiteral("1.1")),
                 QStringLiteral("实际款 = 所付存款*1.1"));
        QCOMPARE(cardcalc::promotionDescription(1, QStringLiteral("500"), QStringLiteral("50")),
                 QStringLiteral("累计消费 500元，转现金 50元"));
        QCOMPARE(cardcalc::promotionDescription(2, QStringLiteral("100"), QStringLiteral("10")),
                 QStringLiteral("交费 100元，可消费 10次"));
    }

    // The money box: typing is filtered by the box's own format.
    void moneyBoxTyping_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("allowNegative");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        // Disallowed characters are dropped one by one and the rest kept: "1a2b.c5" becomes 12.5,
        // " +5e3" becomes 53, and the second point of "1.2.3" is dropped to give 1.23.
        QTest::newRow("letters refused") << 4 << true << "1a2b.c5" << 12.5;
        QTest::newRow("fifth decimal refused") << 4 << true << "1.23456" << 1.2345;
        // The decimals passed to the constructor cap the digits after the point, not the display
        // format's optional places: a 2-decimal box stops at 7.12, and a 0-decimal box drops the
        // point so 12.5 reads 125.
        QTest::newRow("third decimal of a calculator box") << 2 << true << "7.129" << 7.12;
        QTest::newRow("no point in a whole-number box") << 0 << true << "12.5" << 125.0;
        QTest::newRow("minus accepted") << 4 << true << "-100" << -100.0;
        // With negatives off the minus key is ignored while the digits still go in, giving 0.8.
        QTest::newRow("minus refused") << 2 << false << "-0.8" << 0.8;
        QTest::newRow("second point refused") << 4 << true << "1.2.3" << 1.23;
        QTest::newRow("blanks and signs refused") << 4 << true << " +5e3" << 53.0;
    }
    void moneyBoxTyping()
    {
        QFETCH(int, decimals);
        QFETCH(bool, allowNegative);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QWidget host;
        // The host is shown before typing so that the key clicks reach a box inside a visible
        // window.
        TMoneyEdit box(&host, decimals);
        box.setAllowNegative(allowNegative);
        box.setDisplayFormat(QStringLiteral("￥,0.00##;-￥,0.00##"));
        host.show();
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.value(), value);
        // The text the filter let through must also pass acceptsText, so the key filter and the
        // text check agree.
        QVERIFY(box.acceptsText(box.text()));
    }

    void moneyBoxDisplayAndRange()
    {
        QWidget host;
        TMoneyEdit box(&host, 4);
        box.setDisplayFormat(QStringLiteral("￥,0.00##;-￥,0.00##"));
        // The format keeps two decimals plus up to two more: 1234.5 shows as ￥1,234.50, and
        // −0.123456 is rounded to the box's 4 decimals, −0.1235, shown through the negative
        // section with its leading minus.
        box.setValue(1234.5);
        QCOMPARE(box.text(), QStringLiteral("￥1,234.50"));
        box.setValue(-0.123456);
        QCOMPARE(box.value(), -0.1235);
        QCOMPARE(box.text(), QStringLiteral("-￥0.1235"));
        // A limited box brings a value outside to the nearer bound.
        box.setRange(0, 1);
        box.setValue(1.7);
        QCOMPARE(box.value(), 1.0);
        box.setValue(-3);
        QCOMPARE(box.value(), 0.0);
        // Typed text cannot be pasted in with letters either.
        box.clearRange();
        box.setValue(5);
        host.show();
        QTest::keyClicks(&box, QStringLiteral("9"));
        // An insert containing a letter is refused as a whole: even the 1 of "x1" does not get in,
        // and the value stays at the typed 9.
        box.insert(QStringLiteral("x1"));
        QCOMPARE(box.value(), 9.0);
    }
};

QTEST_MAIN(TestCardCalc)
#include "test_cardcalc.moc"
