// Pinyin initials of names, the key of the quick lookup.

#include "core/pinyin.h"

#include <QtTest>

class TestPinyin : public QObject
{
    Q_OBJECT
private slots:
    void initials_data();
    void initials();
};

// Each row pairs a name with what pinyinInitials must return: one lowercase letter per known
// Chinese character, Latin letters lowered, digits kept, and everything else dropped.
void TestPinyin::initials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("common name") << "张三"
                                 << "zs";
    QTest::newRow("three characters") << "李小龙"
                                      << "lxl";
    // 单 gives s at the start of a name and d elsewhere, so the reading depends on the character
    // standing in the surname position.
    QTest::newRow("单 as surname") << "单田芳"
                                   << "stf";
    QTest::newRow("单 inside a name") << "王单"
                                      << "wd";
    QTest::newRow("曾 as surname") << "曾国藩"
                                   << "zgf";
    QTest::newRow("仇 as surname") << "仇英"
                                   << "qy";
    // Leading blanks are skipped before deciding which character is the surname.
    QTest::newRow("surname after a blank") << " 单田芳"
                                           << "stf";
    QTest::newRow("Latin letters lowered") << "Tom李"
                                           << "toml";
    QTest::newRow("digits kept") << "张3号"
                                 << "z3h";
    // The middle dot, the space and the brackets are dropped, while the Latin letters inside are
    // kept lowered.
    QTest::newRow("punctuation and blanks left out") << "欧阳·修 (VIP)"
                                                     << "oyxvip";
    QTest::newRow("unknown characters left out") << "张☆三"
                                                 << "zs";
    // This character takes two UTF-16 units, so both must be skipped together, leaving only z.
    QTest::newRow("character outside the basic plane") << QString::fromUcs4(U"𠀀张") << "z";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPinyin::initials()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(pinyinInitials(text), expected);
}

QTEST_MAIN(TestPinyin)
#include "test_pinyin.moc"
