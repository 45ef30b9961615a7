/*
 * Tests the identitycard functions. parse reads 15- or 18-character ID numbers, checkCharacter
 * gives the last character from the first 17, describe builds display lines, regionCandidates
 * gives region codes, and parseMobile reads mobile numbers. Each data row gives an input with its
 * expected error and results. A refused input must give the expected error and a non-empty message
 * from identitycard::message; its other results are not checked.
 */
#include "core/identitycard.h"

#include <QtTest>

using identitycard::IdError;
using identitycard::MobileError;

class TestIdentityCard : public QObject
{
    Q_OBJECT
private slots:
    void checkCharacter_data();
    void checkCharacter();
    void idNumbers_data();
    void idNumbers();
    void describeLines();
    void regionCandidates();
    void mobiles_data();
    void mobiles();
};

// Each row gives the first 17 characters and the expected check character. Input that isn't
// exactly 17 digits must give a null QChar, written here as an empty string.
void TestIdentityCard::checkCharacter_data()
{
    QTest::addColumn<QString>("first17");
    QTest::addColumn<QString>("check");
    QTest::newRow("sum gives X") << "11010519491231002"
                                 << "X";
    QTest::newRow("sum gives 0") << "32010219900101001"
                                 << "0";
    QTest::newRow("sum gives 6") << "44030419800229123"
                                 << "6";
    QTest::newRow("16 digits") << "1101051949123100"
                               << "";
    QTest::newRow("a letter") << "1101051949123100A"
                              << "";
}

void TestIdentityCard::checkCharacter()
{
    QFETCH(QString, first17);
    QFETCH(QString, check);
    const QChar c = identitycard::checkCharacter(first17);
    // A null QChar becomes an empty QString, so invalid rows compare equal to "".
    QCOMPARE(c.isNull() ? QString() : QString(c), check);
}

void TestIdentityCard::idNumbers_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("number18");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<bool>("male");

    // Each row gives the input, the expected IdError, the 18-character form, the birth date and
    // the sex. The last three are checked only when the error is None.
    QTest::newRow("valid 18, woman") << "11010519491231002X" << int(IdError::None) << "11010519491231002X"
                                     << QDate(1949, 12, 31) << false;
    QTest::newRow("valid 18, man, blanks around")
        << " 440304198002291236 " << int(IdError::None) << "440304198002291236" << QDate(1980, 2, 29) << true;
    // A lower-case x is returned as upper case.
    QTest::newRow("lower-case x") << "11010519491231002x" << int(IdError::None) << "11010519491231002X"
                                  << QDate(1949, 12, 31) << false;
    // A 15-digit number is widened to 18 characters with a computed check character. Its year 80
    // is read as 1980, so 29 February is valid.
    QTest::newRow("15 digits converted, leap day 1980")
        << "110105800229123" << int(IdError::None) << "110105198002291235" << QDate(1980, 2, 29) << true;
    QTest::newRow("15 digits converted, check X")
        << "320102900101002" << int(IdError::None) << "320102199001010029" << QDate(1990, 1, 1) << false;
    QTest::newRow("wrong check character") << "11010519491231002"
                                              "1"
                                           << int(IdError::CheckCharacter) << "" << QDate() << false;
    QTest::newRow("X where a digit belongs")
        << "440304198002291X36" << int(IdError::Characters) << "" << QDate() << false;
    QTest::newRow("17 characters") << "11010519491231002" << int(IdError::Length) << "" << QDate() << false;
    QTest::newRow("empty") << "" << int(IdError::Length) << "" << QDate() << false;
    // The month is checked before the characters: month 13 with a letter.
    QTest::newRow("month 13 before letters")
        << "1101051949133A002X" << int(IdError::Month) << "" << QDate() << false;
    QTest::newRow("month 00 (15 digits)")
        << "110105800029123" << int(IdError::Month) << "" << QDate() << false;
    QTest::newRow("day 32") << "110105194912320021" << int(IdError::Day) << "" << QDate() << false;
    QTest::newRow("31 April") << "110105194904310028" << int(IdError::Day) << "" << QDate() << false;
    // 81 reads as 1981, which is not a leap year, so 29 February fails as Day.
    QTest::newRow("29 February 1981") << "110105810229123" << int(IdError::Day) << "" << QDate() << false;
    // Full-width digits don't count as digits.
    QTest::newRow("full-width digit")
        << QString("11010519491231００2X") << int(IdError::Characters) << "" << QDate() << false;
}

// Valid numbers give their 18-character form, birth date and sex; refused
// ones the first check they fail.
void TestIdentityCard::idNumbers()
{
    QFETCH(QString, input);
    QFETCH(int, error);
    QFETCH(QString, number18);
    QFETCH(QDate, birth);
    QFETCH(bool, male);
    const identitycard::IdNumber id = identitycard::parse(input);
    QCOMPARE(int(id.error), error);
    if (error != int(IdError::None)) {
        QVERIFY(!identitycard::message(id.error).isEmpty());
        return;
    }
    QCOMPARE(id.number18, number18);
    QCOMPARE(id.birthDate, birth);
    QCOMPARE(id.male, male);
    // converted is true only when the trimmed input has 15 characters.
    QCOMPARE(id.converted, input.trimmed().size() == 15);
    // The region code is the first six characters of the 18-character number.
    QCOMPARE(id.regionCode(), number18.left(6));
}

// The lines of the text area, with and without a region.
void TestIdentityCard::describeLines()
{
    // With a region given, its line follows the query line. With an empty region that line is left
    // out. The query line shows the number as typed, with x in upper case.
    const identitycard::IdNumber id = identitycard::parse("110105800229123");
    QCOMPARE(identitycard::describe(id, "北京市朝阳区"),
             (QStringList{"查身份证：110105800229123", "原户籍地 ：北京市朝阳区", "出生年月 ：1980年02月29日",
                          "新身份证 ：110105198002291235", "性    别 ：男"}));
    QCOMPARE(identitycard::describe(identitycard::parse("11010519491231002x"), QString()),
             (QStringList{"查身份证：11010519491231002X", "出生年月 ：1949年12月31日",
                          "新身份证 ：11010519491231002X", "性    别 ：女"}));
}

void TestIdentityCard::regionCandidates()
{
    // The candidates run from the six-digit code to the same code with the last two digits set to
    // 00, then the last four. Fewer than six characters give no candidates.
    QCOMPARE(identitycard::regionCandidates("110105198002291235"),
             (QStringList{"110105", "110100", "110000"}));
    QVERIFY(identitycard::regionCandidates("1101").isEmpty());
}

void TestIdentityCard::mobiles_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("prefix");
    // Blanks, dashes and the ideographic space are removed, and a leading +86, 0086 or 86 is
    // dropped. prefix() is the first seven digits as an int: 13800138000 gives 1380013.
    QTest::newRow("plain") << "13800138000" << int(MobileError::None) << "13800138000" << 1380013;
    QTest::newRow("blanks and dashes")
        << " 138 0013-8000 " << int(MobileError::None) << "13800138000" << 1380013;
    QTest::newRow("ideographic blank")
        << QString("199\u30001234 5678") << int(MobileError::None) << "19912345678" << 1991234;
    QTest::newRow("+86") << "+86 138-0013-8000" << int(MobileError::None) << "13800138000" << 1380013;
    QTest::newRow("0086") << "0086 13800138000" << int(MobileError::None) << "13800138000" << 1380013;
    QTest::newRow("86 without plus") << "8613800138000" << int(MobileError::None) << "13800138000" << 1380013;
    // After removal, exactly 11 digits must remain. An empty input fails as Length and a letter
    // fails as Characters.
    QTest::newRow("10 digits") << "1380013800" << int(MobileError::Length) << "" << 0;
    QTest::newRow("12 digits") << "138001380001" << int(MobileError::Length) << "" << 0;
    QTest::newRow("letter") << "1380013800a" << int(MobileError::Characters) << "" << 0;
    QTest::newRow("empty") << "" << int(MobileError::Length) << "" << 0;
}

void TestIdentityCard::mobiles()
{
    QFETCH(QString, input);
    QFETCH(int, error);
    QFETCH(QString, number);
    QFETCH(int, prefix);
    const identitycard::Mobile m = identitycard::parseMobile(input);
    QCOMPARE(int(m.error), error);
    if (!m.isValid()) {
        QVERIFY(!identitycard::message(m.error).isEmpty());
        return;
    }
    QCOMPARE(m.number, number);
    QCOMPARE(m.prefix(), prefix);
}

QTEST_MAIN(TestIdentityCard)
#include "test_identitycard.moc"
