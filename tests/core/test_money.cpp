/*
 * Checks a fixed-point money type with Qt's data-driven tests: each *_data slot builds a table of
 * rows, and the slot of the same name runs once per row, fetching the columns and comparing
 * results. Rows cover parsing, multiplying and dividing with rounding to a chosen number of
 * decimals, and adding many times through a double round trip. They also cover conversion to and
 * from the QVariant kept in storage. The expected strings fix the rules the type keeps: four
 * decimals shown, halves rounded away from zero, and thirteen integer digits accepted while
 * fourteen are refused.
 */
#include "core/money.h"

#include <QTest>

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void multiply_data();
    void multiply();
    void manySmallSteps();
    void storedValueIsCents();
};

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown"); // toString(4)

    QTest::newRow("plain") << "12.5" << true << "12.5000";
    QTest::newRow("blanks and thousands") << " 1,234.56 " << true << "1234.5600";
    QTest::newRow("negative") << "-0.0001" << true << "-0.0001";
    // The fifth decimal is a 5, so -2.00005 becomes -2.0001: the magnitude grows, so negative
    // amounts round toward more negative.
    QTest::newRow("fifth decimal rounds away from zero") << "-2.00005" << true << "-2.0001";
    // Empty text counts as a successful parse of zero, not as a failure.
    QTest::newRow("empty is zero") << "" << true << "0.0000";
    QTest::newRow("large") << "123456789012" << true << "123456789012.0000";
    QTest::newRow("largest") << "9999999999999" << true << "9999999999999.0000";
    // Fourteen nines are one digit beyond the largest row above, so the parse fails and the value
    // falls back to zero.
    QTest::newRow("too large") << "99999999999999" << false << "0.0000";
    QTest::newRow("exponent") << "1e3" << true << "1000.0000";
    QTest::newRow("exponent out of range") << "1e300" << false << "0.0000";
    QTest::newRow("letters") << "12a" << false << "0.0000";
    QTest::newRow("two points") << "1.2.3" << false << "0.0000";
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    bool parsed = false;
    const Money m = Money::parse(text, &parsed);
    // Both the flag and the value are compared, so a failed parse must also leave the amount at
    // zero.
    QCOMPARE(parsed, ok);
    QCOMPARE(m.toString(4), shown);
}

void TestMoney::multiply_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("factor 1") << "123456789012" << 1.0 << 2 << "123456789012.00";
    // 123456789012 × 1.1 = 135802467913.2; the double factor must not leave binary noise in the
    // cents.
    QTest::newRow("factor 1.1") << "123456789012" << 1.1 << 2 << "135802467913.20";
    QTest::newRow("largest, factor 1") << "9999999999999" << 1.0 << 2 << "9999999999999.00";
    // 0.05 × 0.5 = 0.025, which rounds to 0.03 at two decimals; the next row gives -0.03, so
    // halves round away from zero for both signs.
    QTest::newRow("half cent up") << "0.05" << 0.5 << 2 << "0.03";
    QTest::newRow("half cent negative") << "-0.05" << 0.5 << 2 << "-0.03";
    // 99.99 × 0.88 = 87.9912 exactly, kept whole at four decimals.
    QTest::newRow("discount 0.88") << "99.99" << 0.88 << 4 << "87.9912";
    // 9999999999999 × 10 is out of range, so the result clamps to the largest value at four
    // decimals instead of wrapping.
    QTest::newRow("overflow clamps") << "9999999999999" << 10.0 << 4 << "9999999999999.9999";
}

void TestMoney::multiply()
{
    QFETCH(QString, amount);
    QFETCH(double, factor);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Money::parse(amount).mul(factor, decimals).toString(decimals), expected);
}

void TestMoney::manySmallSteps()
{
    // 12,000 additions of 0.1 and one full withdrawal leave exactly nothing,
    // also after each step went through a stored double.
    Money m;
    double stored = 0;
    for (int i = 0; i < 12000; ++i) {
        m += Money::parse(QStringLiteral("0.1"));
        // Each step turns the running double back into Money, adds 0.1 and stores it as a double
        // again, so binary rounding would build up over 12,000 steps unless fromDouble snaps to
        // the decimal grid.
        stored = (Money::fromDouble(stored) + Money::parse(QStringLiteral("0.1"))).toValue().toDouble();
    }
    QCOMPARE(m.toString(4), QStringLiteral("1200.0000"));
    QCOMPARE(Money::fromDouble(stored), m);
    QVERIFY((m - Money::fromDouble(stored)).isZero());
    // A double carrying tiny binary noise still reads back as 11636.0100.
    QCOMPARE(Money::fromDouble(11636.010000000007).toString(4), QStringLiteral("11636.0100"));
}

void TestMoney::storedValueIsCents()
{
    // The stored value keeps two decimals: 10.005 is rounded half up to 10.01.
    QCOMPARE(Money::parse(QStringLiteral("10.005")).toValue().toDouble(), 10.01);
    // Even the largest integer part keeps its cents when stored as a double.
    QCOMPARE(Money::parse(QStringLiteral("9999999999999.12")).toValue().toDouble(), 9999999999999.12);
    // fromValue accepts both a string and an integer variant.
    QCOMPARE(Money::fromValue(QVariant(QStringLiteral("3.5"))).toString(2), QStringLiteral("3.50"));
    QCOMPARE(Money::fromValue(QVariant(7)).toString(2), QStringLiteral("7.00"));
    // 1 / 3 at two decimals gives 0.33; dividing by zero gives zero, not an error.
    QCOMPARE(Money::parse(QStringLiteral("1")).div(3, 2).toString(2), QStringLiteral("0.33"));
    QCOMPARE(Money::parse(QStringLiteral("1")).div(0, 2).toString(2), QStringLiteral("0.00"));
}

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
