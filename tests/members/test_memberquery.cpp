/*
 * Checks that memberquery::condition turns a Conditions value into a WHERE fragment and parameters
 * that select exactly the expected member cards. Each data row starts from a default Conditions,
 * sets some fields and lists the expected cards in card order. conditions() refills t_member with
 * the same four members, builds the condition with the connection's dialect, runs it and compares
 * the result. The rows cover trimming, literal quotes, % and _, matching from the start or
 * anywhere, class-path prefixes, inclusive date ranges, birthdays matched by month and day across
 * a year end, and fields combined with AND.
 */
#include "core/dmdata.h"
#include "stores/memberquerystore.h"
#include "testenv.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using memberquery::Conditions;
using memberquery::Range;

// Registers Conditions with Qt's meta-type system so that QTest::addColumn and QFETCH can carry it
// in the data table.
Q_DECLARE_METATYPE(memberquery::Conditions)

namespace {

// The 16 values fill the placeholders in column order, from F_hycode to F_birthday, and F_useFlag
// is written as 0 for every member.
void addMember(TestEnv& env, const QVariantList& values)
{
    QVERIFY(env.exec(
        QStringLiteral("insert into t_member(F_hycode,F_name,F_sex,F_movephone,F_type,F_minzu,F_unit,"
                       "F_postcode,F_address,F_homephone,F_email,F_jibie,F_IFnew,F_fromDate,F_toDate,"
                       "F_birthday,F_useFlag) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)"),
        values));
}

void fill(TestEnv& env)
{
    // Empties t_member first, so every data row sees exactly these four members and an expected
    // list can name all of them.
    env.exec(QStringLiteral("delete from t_member"));
    addMember(env, {"1001", "王明", "男", "13800001111", "\\\\A\\A1", "汉族", "北京100%公司", "100000",
                    "长安街1号", "010-1234", "wm@x.cn", "金卡", 1, "2024-01-10", "2025-01-10", "1990-12-30"});
    addMember(env,
              {"2010", "O'Hara", "女", "13912345678", "\\\\AB", "回族", "北京1000公司", "200000",
               "O'Connell St", "021-5555", "oh@y.com", "银卡", 0, "2024-03-01", "2026-03-01", "1985-01-02"});
    addMember(env, {"1002", "李明_", "男", "0138", "\\\\B", "汉族", "上海公司", "100100", "南京路",
                    "010-9999", "li_m@x.cn", "金卡", 2, "2024-02-15", "2024-12-31", "2000-02-29"});
    addMember(env, {"3003", "赵六", "", "", "", "", "", "", "", "", "", "", 0, "2023-12-31", "3000-08-14",
                    "1900-08-14"});
}

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

} // namespace

class TestMemberQuery : public QObject
{
    Q_OBJECT
private slots:
    void conditions_data()
    {
        QTest::addColumn<Conditions>("c");
        QTest::addColumn<QStringList>("cards");
        // Each row starts from a default Conditions, so it constrains only the fields its setter
        // assigns; the "nothing" row shows that a default returns all four cards.
        auto row = [](const char* name, const std::function<void(Conditions&)>& set,
                      const QStringList& cards) {
            Conditions c;
            set(c);
            QTest::newRow(name) << c << cards;
        };
        const QStringList all{"1001", "1002", "2010", "3003"};
        row(
            "nothing", [](Conditions&) {}, all);
        row(
            "blank texts",
            [](Conditions& c) {
                c.name = "  ";
                c.cardNo = " ";
            },
            all);
        row("name anywhere", [](Conditions& c) { c.name = " 明 "; }, {"1001", "1002"});
        row("name with quote", [](Conditions& c) { c.name = "'"; }, {"2010"});
        // Only 1002's name holds an underscore; a wildcard _ would match every non-empty name.
        row("name underscore literal", [](Conditions& c) { c.name = "_"; }, {"1002"});
        row("sex", [](Conditions& c) { c.sex = "女"; }, {"2010"});
        row("mobile from start", [](Conditions& c) { c.mobile = "138"; }, {"1001"});
        row("class and subclasses", [](Conditions& c) { c.classPath = "\\\\A"; }, {"1001", "2010"});
        row("class with backslash end", [](Conditions& c) { c.classPath = "\\\\A\\"; }, {"1001"});
        row("nation", [](Conditions& c) { c.nation = "汉"; }, {"1001", "1002"});
        // 1001's unit holds 100%, while 2010's holds 1000; 2010 would also match if % were a
        // wildcard.
        row("unit percent literal", [](Conditions& c) { c.unit = "100%"; }, {"1001"});
        row("postcode", [](Conditions& c) { c.postcode = "100"; }, {"1001", "1002"});
        row("address quote", [](Conditions& c) { c.address = "O'C"; }, {"2010"});
        row("home phone", [](Conditions& c) { c.homePhone = "010"; }, {"1001", "1002"});
        row("email anywhere", [](Conditions& c) { c.email = "@x.cn"; }, {"1001", "1002"});
        row("email underscore literal", [](Conditions& c) { c.email = "_m@"; }, {"1002"});
        row("card from start", [](Conditions& c) { c.cardNo = "10"; }, {"1001", "1002"});
        row("level", [](Conditions& c) { c.level = "金"; }, {"1001", "1002"});
        // The expected cards are those whose F_IFnew, the thirteenth inserted value, equals
        // cardType: 1002 holds 2, and 2010 and 3003 hold 0.
        row("card type count", [](Conditions& c) { c.cardType = 2; }, {"1002"});
        row("card type discount", [](Conditions& c) { c.cardType = 0; }, {"2010", "3003"});
        row("issued open end",
            [](Conditions& c) {
                c.issued = Range{d(2024, 1, 1), std::nullopt};
            },
            {"1001", "1002", "2010"});
        row("issued both ends inclusive",
            [](Conditions& c) {
                // Both ends are inclusive: 1001 was issued on 2024-01-10 and 1002 on 2024-02-15,
                // the range's own ends.
                c.issued = Range{d(2024, 1, 10), d(2024, 2, 15)};
            },
            {"1001", "1002"});
        row("expires open start",
            [](Conditions& c) {
                c.expires = Range{std::nullopt, d(2024, 12, 31)};
            },
            {"1002"});
        row("expires range",
            [](Conditions& c) {
                c.expires = Range{d(2025, 1, 1), d(2026, 12, 31)};
            },
            {"1001", "2010"});
        row("birthday within month",
            [](Conditions& c) {
                // Years are ignored: 1002's 2000-02-29 falls within February 2024.
                c.birthday = Range{d(2024, 2, 1), d(2024, 2, 29)};
            },
            {"1002"});
        row(
            "birthday upper end used",
            [](Conditions& c) {
                // A one-day range on 1 January leaves out 2010's 01-02, which shows the upper end
                // bounds the range.
                c.birthday = Range{d(2024, 1, 1), d(2024, 1, 1)};
            },
            QStringList());
        row("birthday across year end",
            [](Conditions& c) {
                c.birthday = Range{d(2024, 12, 25), d(2025, 1, 5)};
            },
            {"1001", "2010"});
        row("birthday open end",
            [](Conditions& c) {
                // With no upper end, 1001's 12-30 is kept but 2010's 01-02 is not, so the open
                // range does not wrap into January.
                c.birthday = Range{d(2024, 12, 1), std::nullopt};
            },
            {"1001"});
        row(
            "no birthday never matches",
            [](Conditions& c) {
                c.birthday = Range{d(2024, 8, 1), d(2024, 8, 31)};
            },
            QStringList());
        row("combined one",
            [](Conditions& c) {
                c.name = "明";
                c.level = "金";
                c.cardType = 1;
            },
            {"1001"});
        row("combined with range",
            [](Conditions& c) {
                c.name = "明";
                c.sex = "男";
                c.issued = Range{d(2024, 2, 1), std::nullopt};
            },
            {"1002"});
        row(
            "combined none",
            [](Conditions& c) {
                // 2010 holds the quote but its card does not start with 10, and 1001 and 1002 have
                // no quote, so no member meets both conditions.
                c.name = "'";
                c.cardNo = "10";
            },
            QStringList());
    }

    void conditions()
    {
        QFETCH(Conditions, c);
        QFETCH(QStringList, cards);
        TestEnv env;
        fill(env);
        const store::SqlCondition cond = memberquery::condition(c, env.dm().dialect());
        // The parameters are bound by position in the loop below, so each ? needs exactly one
        // value.
        QCOMPARE(cond.where.count(QLatin1Char('?')), cond.params.size());
        QString sql = QStringLiteral("select F_hycode from t_member");
        // An empty condition means no filter, so the WHERE keyword is left out rather than
        // followed by an empty clause.
        if (!cond.isEmpty())
            sql += QStringLiteral(" where ") + cond.where;
        QSqlQuery q(env.dm().ADOcnn());
        QVERIFY(q.prepare(sql + QStringLiteral(" order by F_hycode")));
        for (const QVariant& v : cond.params)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QStringList got;
        while (q.next())
            got << q.value(0).toString();
        QCOMPARE(got, cards);
    }
};

QTEST_MAIN(TestMemberQuery)
#include "test_memberquery.moc"
