// Statements of the query windows, the shift handover and the log on a small
// shop with hand-counted rows, and the navigation buttons of the windows.
#include "core/dataset.h"
#include "core/dialect.h"
#include "core/querynav.h"
#include "queryfixtures.h"
#include "stores/handoverstore.h"
#include "stores/logstore.h"
#include "stores/querystore.h"

#include <QSqlQuery>
#include <QtTest>

using namespace querystore;

Q_DECLARE_METATYPE(BillFilter)
Q_DECLARE_METATYPE(TopUpFilter)

namespace {

// The rows of a statement as "key" texts built from the named fields, in
// result order (read page by page as the windows read it).
QStringList keys(TestEnv& env, const Statement& s, const QStringList& fields)
{
    // A statement without an order is opened in one go with its parameters; an ordered one goes
    // through pagedQuery, so the paged reading the windows use is exercised as well.
    TDataSet set;
    const bool ok = s.order.isEmpty() ? set.open(env.dm().ADOcnn(), s.sql, s.params)
                                      : set.openPaged(env.dm().ADOcnn(), pagedQuery(s));
    // A failing statement gives the single row "<failed>" and logs its SQL, so a test that expects
    // an empty list cannot pass on an error.
    if (!ok) {
        qWarning() << s.sql;
        return {QStringLiteral("<failed>")};
    }
    QStringList out;
    for (int r = 0; r < set.recordCount(); ++r) {
        QStringList parts;
        for (const QString& f : fields) {
            // Date columns come back as dates from a server and as their
            // text from the file.
            const QVariant v = set.value(r, f);
            // A datetime at exactly midnight is written as a plain day and any other as a stamp,
            // so a server's day column matches the text the file gives for it in the expected
            // lists.
            if (v.typeId() == QMetaType::QDateTime)
                parts << (v.toDateTime().time() == QTime(0, 0) ? dates::text(v.toDate())
                                                               : dates::stampText(v.toDateTime()));
            else
                parts << v.toString();
        }
        // Fields are joined with '/', so an empty field still leaves its slash: a bill without
        // lines gives "XF20240305001/".
        out << parts.join(QLatin1Char('/'));
    }
    return out;
}

// The list is taken by value and returned sorted, for tests whose statement order is not what they
// check.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// A null pointer leaves that end of the range unset, so the range is open on that side; the texts
// are ISO days such as "2024-03-01".
DateRange range(const char* from, const char* to)
{
    DateRange r;
    if (from)
        r.from = QDate::fromString(QLatin1String(from), Qt::ISODate);
    if (to)
        r.to = QDate::fromString(QLatin1String(to), Qt::ISODate);
    return r;
}

} // namespace

// Each slot that needs data builds its own TestEnv and fills it, so no test sees rows that another
// one wrote.
class TestQueryStore : public QObject
{
    Q_OBJECT
private slots:
    void consumptionDetail_data();
    void consumptionDetail();
    void consumptionTotalsAndRedemptions();
    void topUps_data();
    void topUps();
    void memberTracking();
    void idleMembers_data();
    void idleMembers();
    void idleMembersIgnoreBillsWithoutMember();
    void patterns();
    void handover();
    void handoverUpperBoundSecond();
    void topUpWithoutCardIsNoMembers();
    void logFilterAndClear();
    void navigation_data();
    void navigation();
};

// Each row gives a filter and the bill/goods keys it must return, compared sorted.
void TestQueryStore::consumptionDetail_data()
{
    QTest::addColumn<BillFilter>("filter");
    QTest::addColumn<QStringList>("rows"); // bill/goods code, sorted
    // All seven lines of the shop: the redemption bill DH20240215001 and XF20240305001, which has
    // no lines and so shows an empty goods code.
    const QStringList all = {"DH20240215001/P01", "XF20240110001/G01", "XF20240110001/G02",
                             "XF20240201001/G01", "XF20240305001/",    "XF20240310001/G03",
                             "XF20240320001/G02"};
    BillFilter f;
    QTest::newRow("everything, bill without lines and lost member included") << f << all;
    // Texts of spaces only must act as no filter, giving the same rows as the empty filter.
    f.name = "   ";
    f.clerk = " ";
    QTest::newRow("blanks only") << f << all;
    f = {};
    // From 2024-03-01 on, only the three March lines remain.
    f.dates = range("2024-03-01", nullptr);
    QTest::newRow("lower bound only")
        << f << QStringList{"XF20240305001/", "XF20240310001/G03", "XF20240320001/G02"};
    // The upper day 2024-02-01 is included, so XF20240201001 of that day is kept.
    f.dates = range(nullptr, "2024-02-01");
    QTest::newRow("upper day included")
        << f << QStringList{"XF20240110001/G01", "XF20240110001/G02", "XF20240201001/G01"};
    // The same day at both ends keeps a bill stamped up to 23:59:59 of that day.
    f.dates = range("2024-03-20", "2024-03-20");
    QTest::newRow("one day to its last second") << f << QStringList{"XF20240320001/G02"};
    f = {};
    // The quote must reach the query as a character and not end the SQL text; "李四'" matches the
    // member "李四'O".
    f.name = "李四'";
    QTest::newRow("quote is a character") << f << QStringList{"XF20240201001/G01", "XF20240320001/G02"};
    // A literal % matches only the name that holds it, 王五%, not every name.
    f.name = "%";
    QTest::newRow("percent is a character") << f << QStringList{"XF20240305001/"};
    // As a LIKE wildcard, _ would match any character; no name holds a real underscore, so nothing
    // is found.
    f.name = "_";
    QTest::newRow("underscore is a character") << f << QStringList{};
    f = {};
    // Card types are chosen by index; the row names give 0 to 3 as discount, stored-value, count
    // and upgrade cards.
    f.cardType = 0;
    QTest::newRow("discount cards") << f
                                    << QStringList{"DH20240215001/P01", "XF20240110001/G01",
                                                   "XF20240110001/G02"};
    f.cardType = 1;
    QTest::newRow("stored-value cards") << f << QStringList{"XF20240201001/G01", "XF20240320001/G02"};
    f.cardType = 2;
    QTest::newRow("count-cards") << f << QStringList{"XF20240305001/"};
    f.cardType = 3;
    QTest::newRow("upgrade cards") << f << QStringList{};
    f = {};
    f.level = "金";
    QTest::newRow("level") << f
                           << QStringList{"DH20240215001/P01", "XF20240110001/G01", "XF20240110001/G02",
                                          "XF20240305001/"};
    f = {};
    // Both fields must match: lower-case "a00" is expected to find the bills of A001 and A002, and
    // "XF" drops the redemption bill.
    f.cardNo = "a00";
    f.billCode = "XF";
    QTest::newRow("card and bill number")
        << f
        << QStringList{"XF20240110001/G01", "XF20240110001/G02", "XF20240201001/G01", "XF20240320001/G02"};
    f = {};
    f.clerk = "小李";
    QTest::newRow("salesperson") << f
                                 << QStringList{"XF20240201001/G01", "XF20240305001/", "XF20240320001/G02"};
    f = {};
    // Filtering on the goods code drops XF20240305001, which has no line to match.
    f.goodsCode = "G0";
    QTest::newRow("goods code drops bills without lines")
        << f
        << QStringList{"XF20240110001/G01", "XF20240110001/G02", "XF20240201001/G01", "XF20240310001/G03",
                       "XF20240320001/G02"};
    f = {};
    // The % in "100%" is a character, so only G03's line matches.
    f.goodsName = "100%";
    QTest::newRow("goods name") << f << QStringList{"XF20240310001/G03"};
    f = {};
    // A lone quote in the remark is searched for as text.
    f.remark = "'";
    QTest::newRow("remark") << f << QStringList{"XF20240320001/G02"};
    f = {};
    // Filters combine: 小王's bill has two lines, and only the 洗发水 line G01 is kept.
    f.clerk = "小王";
    f.goodsName = "洗发水";
    QTest::newRow("two filters") << f << QStringList{"XF20240110001/G01"};
}

void TestQueryStore::consumptionDetail()
{
    QFETCH(BillFilter, filter);
    QFETCH(QStringList, rows);
    TestEnv env;
    // Every row starts from the same hand-counted shop.
    queryfixtures::shop(env);
    // Only the bill and goods codes are compared, sorted, so the statement's order is not checked
    // here.
    QCOMPARE(sorted(keys(env, salesDetail(filter), {"dm_code", "F_goodCode"})), rows);
}

void TestQueryStore::consumptionTotalsAndRedemptions()
{
    TestEnv env;
    queryfixtures::shop(env);
    // One line per bill with its member; amounts as stored (the return is positive).
    BillFilter f;
    QCOMPARE(sorted(keys(env, salesTotal(f), {"r_code", "r_hyXF", "F_name"})),
             (QStringList{"DH20240215001/0/张三", "XF20240110001/100/张三", "XF20240201001/30/李四'O",
                          "XF20240305001/2/王五%", "XF20240320001/45/李四'O"}));
    // An upper day of 2024-03-19 leaves out only XF20240320001, so 4 of the 5 bills remain.
    f.dates = range(nullptr, "2024-03-19");
    QCOMPARE(keys(env, salesTotal(f), {"r_code"}).size(), 4);
    f.dates = {};
    f.cardType = 1;
    // Stored-value cards whose clerk contains 李 (小李) give the two bills of 李四'O.
    f.clerk = "李";
    QCOMPARE(sorted(keys(env, salesTotal(f), {"r_code"})), (QStringList{"XF20240201001", "XF20240320001"}));

    // Redemptions: only the gift lines of kind-3 bills.
    BillFilter r;
    QCOMPARE(keys(env, redemptionDetail(r), {"dm_code", "F_goodCode", "F_totalJF", "F_name"}),
             QStringList{"DH20240215001/P01/50/张三"});
    // The only redemption belongs to 张三, so a name containing 李 finds none.
    r.name = "李";
    QCOMPARE(keys(env, redemptionDetail(r), {"dm_code"}), QStringList{});
    r = {};
    // A one-day range on the redemption's day, plus part of the gift name, still finds the bill.
    r.dates = range("2024-02-15", "2024-02-15");
    r.goodsName = "伞";
    QCOMPARE(keys(env, redemptionDetail(r), {"dm_code"}), QStringList{"DH20240215001"});
}

void TestQueryStore::topUps_data()
{
    QTest::addColumn<TopUpFilter>("filter");
    QTest::addColumn<QStringList>("rows"); // card/date
    TopUpFilter f;
    // The top-up of a member that no longer exists keeps its row with an empty card, so it sorts
    // first.
    QTest::newRow("all, member gone included")
        << f
        << QStringList{"/2024-03-02 11:00:00", "A001/2024-03-01 10:00:00", "A002/2024-03-02 09:00:00",
                       "B003/2024-03-06 10:00:00"};
    // The upper day 2024-03-01 includes its 10:00 top-up.
    f.dates = range(nullptr, "2024-03-01");
    QTest::newRow("top-up at 10:00 on the upper day") << f << QStringList{"A001/2024-03-01 10:00:00"};
    f.dates = range("2024-03-02", nullptr);
    QTest::newRow("lower day") << f
                               << QStringList{"/2024-03-02 11:00:00", "A002/2024-03-02 09:00:00",
                                              "B003/2024-03-06 10:00:00"};
    f = {};
    // op1 made three of the four top-ups, including the one of the gone member.
    f.operatorName = "op1";
    QTest::newRow("operator") << f
                              << QStringList{"/2024-03-02 11:00:00", "A001/2024-03-01 10:00:00",
                                             "B003/2024-03-06 10:00:00"};
    f = {};
    f.name = "张";
    QTest::newRow("name") << f << QStringList{"A001/2024-03-01 10:00:00"};
    f = {};
    f.cardType = 2;
    QTest::newRow("count-card") << f << QStringList{"B003/2024-03-06 10:00:00"};
}

void TestQueryStore::topUps()
{
    QFETCH(TopUpFilter, filter);
    QFETCH(QStringList, rows);
    TestEnv env;
    queryfixtures::shop(env);
    // Card and edit stamp identify each top-up; the list is compared sorted.
    QCOMPARE(sorted(keys(env, topUpDetail(filter), {"F_hycode", "F_editDate"})), rows);
}

void TestQueryStore::memberTracking()
{
    TestEnv env;
    queryfixtures::shop(env);
    MemberFilter f;
    // Members with bills of the four kinds and their number.
    QCOMPARE(sorted(keys(env, memberActivity(f), {"F_hycode", "XFnum"})),
             (QStringList{"A001/2", "A002/2", "B003/1"}));
    // The joined range selects members by the day they joined: A002 and B003 fall within
    // 2024-02-01 to 2024-03-05.
    f.joined = range("2024-02-01", "2024-03-05");
    QCOMPARE(sorted(keys(env, memberActivity(f), {"F_hycode"})), (QStringList{"A002", "B003"}));
    f.joined = {};
    f.cardType = -1; // a typed text that is no item
    QCOMPARE(keys(env, memberActivity(f), {"F_hycode"}), QStringList{});
    // Card type 2 leaves only the count-card B003.
    f.cardType = 2;
    QCOMPARE(keys(env, memberActivity(f), {"F_hycode"}), QStringList{"B003"});
}

void TestQueryStore::idleMembers_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows"); // card/last bill, oldest first
    // Today is 2024-03-21. The lost card (B003) and members without bills (B004, C005) never show.
    QTest::newRow("0 days: nothing today")
        << 0 << QString() << QStringList{"A001/2024-02-15 10:00:00", "A002/2024-03-20 23:59:59"};
    // One day back is 2024-03-20, so A002's bill on that day keeps A002 active.
    QTest::newRow("1 day: yesterday's bill counts")
        << 1 << QString() << QStringList{"A001/2024-02-15 10:00:00"};
    QTest::newRow("7 days") << 7 << QString() << QStringList{"A001/2024-02-15 10:00:00"};
    // Forty days back is 2024-02-10, before A001's 2024-02-15 bill, so no one is idle.
    QTest::newRow("40 days: both active") << 40 << QString() << QStringList{};
    QTest::newRow("name filter") << 0 << QStringLiteral("李四") << QStringList{"A002/2024-03-20 23:59:59"};
}

void TestQueryStore::idleMembers()
{
    QFETCH(int, days);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    TestEnv env;
    queryfixtures::shop(env);
    MemberFilter f;
    f.name = name;
    // Today is passed in, so the cutoff does not depend on the day the test runs; the list is
    // compared unsorted, so the oldest-first order is checked.
    QCOMPARE(keys(env, querystore::idleMembers(f, days, QDate(2024, 3, 21)), {"F_Hycode", "dm_date"}), rows);
}

void TestQueryStore::idleMembersIgnoreBillsWithoutMember()
{
    // A recent bill that belongs to no member says nothing about the others.
    TestEnv env;
    queryfixtures::shop(env);
    // A bill with no member, stamped today: the 7-day list must still hold only A001, exactly as
    // it would without this bill.
    queryfixtures::bill(env, "XF20240321001", "2024-03-21 08:00:00", QVariant(), 1, 5, 0, "小王", "op1");
    QCOMPARE(keys(env, querystore::idleMembers({}, 7, QDate(2024, 3, 21)), {"F_Hycode"}),
             QStringList{"A001"});
}

void TestQueryStore::patterns()
{
    QCOMPARE(containsPattern("a%b_c\\"), QStringLiteral("%a\\%b\\_c\\\\%"));
    // A start pattern only appends %.
    QCOMPARE(startsPattern("x"), QStringLiteral("x%"));
}

void TestQueryStore::handover()
{
    TestEnv env;
    queryfixtures::shop(env);
    // op1's shift covers the whole first quarter, up to the last second of 2024-03-31.
    handoverstore::Shift s{"op1", QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
                           QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))};
    // Newest first; the return counts negative; the bill of the deleted member
    // and the redemption are left out; op2's bills too.
    QCOMPARE(keys(env, handoverstore::bills(s), {"F_XFcode", "F_totalprice", "F_HYjf"}),
             (QStringList{"XF20240305001/2/0", "XF20240201001/-30/-3", "XF20240110001/100/10"}));
    // Top-ups of discount cards and of unknown cards are not listed.
    QCOMPARE(keys(env, handoverstore::topUps(s), {"F_HYcode", "F_JFprice"}), QStringList{"B003/30"});
    handoverstore::Totals t;
    QVERIFY(handoverstore::totals(env.dm(), s, &t));
    // Money totals are compared as their two-decimal text.
    QCOMPARE(t.discountCards.toString(), QStringLiteral("100.00"));
    QCOMPARE(t.storedValue.toString(), QStringLiteral("20.00"));
    // Count-card uses are a count, held and compared as a double.
    QCOMPARE(t.countCardUses, 2.0);
    QCOMPARE(t.topUps.toString(), QStringLiteral("180.00")); // every card type, member or not
    QCOMPARE(t.cash.toString(), QStringLiteral("160.00"));   // payments of the deleted member too

    // A shift without any business gives zeros.
    s.from = s.to = QDateTime(QDate(2025, 1, 1), QTime(8, 0));
    QVERIFY(handoverstore::totals(env.dm(), s, &t));
    QCOMPARE(t.cash.toString(), QStringLiteral("0.00"));
    QCOMPARE(t.countCardUses, 0.0);
}

// A top-up kept without a card number (written before such top-ups were
// refused) belongs to none of the members without one: listed once and
// alone in the query, not at all on the shift's member page.
void TestQueryStore::topUpWithoutCardIsNoMembers()
{
    TestEnv env;
    queryfixtures::shop(env);
    // Two members with an empty card number: a card-less top-up must not be matched to either of
    // them.
    env.exec("insert into t_member(F_hycode,F_name,F_IFnew) values('','甲',1),('','乙',1)");
    // A card-less top-up of 40 by op1 on 2024-03-02.
    env.exec("insert into T_xuFeiRec(F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName) "
             "values('','2024-03-02 12:00:00',40,0,'op1')");
    TopUpFilter f;
    f.dates = range("2024-03-02", "2024-03-02");
    // The 40 appears once and with no name, beside the gone member's 50 and the 200 of 李四'O;
    // neither 甲 nor 乙 is taken as its member.
    QCOMPARE(sorted(keys(env, topUpDetail(f), {"F_name", "F_editDate", "F_JFprice"})),
             (QStringList{"/2024-03-02 11:00:00/50", "/2024-03-02 12:00:00/40",
                          QStringLiteral("李四'O/2024-03-02 09:00:00/200")}));
    handoverstore::Shift s{"op1", QDateTime(QDate(2024, 3, 2), QTime(0, 0)),
                           QDateTime(QDate(2024, 3, 2), QTime(23, 59, 59))};
    // Both of op1's top-ups that day have no known member card, so the shift's member page lists
    // nothing.
    QCOMPARE(keys(env, handoverstore::topUps(s), {"F_HYcode", "F_JFprice"}), QStringList{});
}

void TestQueryStore::handoverUpperBoundSecond()
{
    TestEnv env;
    queryfixtures::shop(env);
    // op2's only bill, XF20240320001, is stamped 23:59:59, the shift's last second.
    handoverstore::Shift s{"op2", QDateTime(QDate(2024, 3, 20), QTime(0, 0)),
                           QDateTime(QDate(2024, 3, 20), QTime(23, 59, 59))};
    handoverstore::Totals t;
    QCOMPARE(keys(env, handoverstore::bills(s), {"F_XFcode"}), QStringList{"XF20240320001"});
    QVERIFY(handoverstore::totals(env.dm(), s, &t));
    QCOMPARE(t.storedValue.toString(), QStringLiteral("45.00"));
    // Ending one second earlier leaves the bill out, in both the list and the totals, so the upper
    // bound is inclusive to the second.
    s.to = s.to.addSecs(-1);
    QCOMPARE(keys(env, handoverstore::bills(s), {"F_XFcode"}), QStringList{});
    QVERIFY(handoverstore::totals(env.dm(), s, &t));
    QCOMPARE(t.storedValue.toString(), QStringLiteral("0.00"));
}

void TestQueryStore::logFilterAndClear()
{
    TestEnv env;
    // Each call writes one LogRec row, with the day and the time as separate texts.
    const auto log = [&env](const QString& who, const QString& what, const QString& day,
                            const QString& time) {
        env.exec("insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) values(?,?,?,?)",
                 {who, what, day, time});
    };
    // The table is emptied first, so only the six rows below count.
    env.exec("delete from LogRec");
    log("amy", logstore::loginText(), "2024-03-01", "08:00:00");
    log("amy", "会员卡 \"A001\" 续费！", "2024-03-01", "09:00:00");
    log("bob", logstore::loginText(), "2024-03-01", "08:30:00");
    log("amy", logstore::loginText(), "2024-03-02", "08:00:00");
    log("bob", "删除会员卡 \"A002\" 的资料！", "2024-03-02", "17:00:00");
    log("amy", "100% done", "2024-03-03", "10:00:00");

    logstore::LogFilter f;
    f.operType = "操作员";
    // Expected are just the three rows written with loginText(), in date and time order.
    QCOMPARE(keys(env, logstore::rows(f), {"F_EmpName", "F_OperDate"}),
             (QStringList{"amy/2024-03-01", "bob/2024-03-01", "amy/2024-03-02"}));
    f.operType = "登录"; // the type matches from its start
    QCOMPARE(keys(env, logstore::rows(f), {"F_EmpName"}), QStringList{});
    f = {};
    // "m" is matched within the name, so only amy's rows qualify; within 2024-03-02 to 03 these
    // are her login and "100% done".
    f.operatorName = "m";
    f.dates = range("2024-03-02", "2024-03-03");
    QCOMPARE(keys(env, logstore::rows(f), {"F_OperType"}), (QStringList{logstore::loginText(), "100% done"}));
    // The test expects amy's 2024-03-02 08:00, the newest login row in the table.
    QCOMPARE(logstore::lastLogin(env.dm()), QDateTime(QDate(2024, 3, 2), QTime(8, 0)));

    // Clearing amy's rows keeps her last login (her shift may be open) and
    // leaves bob's rows and rows written after the list was read.
    f = {};
    f.operatorName = "amy";
    // The last id is read before the "later" row is written, so clearing up to it must keep that
    // row.
    const qint64 upTo = logstore::lastId(env.dm());
    log("amy", "later", "2024-03-04", "10:00:00");
    int removed = 0;
    // amy has four rows up to upTo; her last login is kept, so 3 are removed: the 03-01 login, the
    // top-up note and "100% done".
    QCOMPARE(logstore::clear(env.dm(), f, upTo, &removed), store::Status::Ok);
    QCOMPARE(removed, 3);
    // The remaining rows in date and time order: bob 03-01, amy's kept login 03-02, bob's delete
    // note, amy's later row.
    QCOMPARE(keys(env, logstore::rows({}), {"F_EmpName", "F_OperType"}),
             (QStringList{"bob/" + logstore::loginText(), "amy/" + logstore::loginText(),
                          "bob/删除会员卡 \"A002\" 的资料！", "amy/later"}));
    QCOMPARE(logstore::lastLogin(env.dm()), QDateTime(QDate(2024, 3, 2), QTime(8, 0)));
    // Each operator name is listed once.
    QCOMPARE(sorted(logstore::operatorNames(env.dm())), (QStringList{"amy", "bob"}));
}

void TestQueryStore::navigation_data()
{
    // Steps: "oN" a result of N rows, "mN" the grid moved to row N, "c" closed
    // (never opened), F P N L the buttons. Flags: upper case enabled.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("flags");
    // With nothing opened the row stays -1, presses change nothing, and all four buttons read as
    // enabled.
    QTest::newRow("nothing opened: buttons do nothing") << "c N L" << -1 << "FPNL";
    // On row 0, First and Prior are off and Next and Last are on.
    QTest::newRow("first") << "o3 F" << 0 << "fpNL";
    QTest::newRow("prior right after opening") << "o3 P" << 0 << "fpNL";
    QTest::newRow("next") << "o3 N" << 1 << "FPNL";
    QTest::newRow("last") << "o3 L" << 2 << "FPnl";
    QTest::newRow("prior from the middle") << "o3 m2 P" << 1 << "FPNL";
    // After m1 and P the row is 0 with all buttons still on; a P there finds no earlier row and
    // changes nothing, and only the next P turns First and Prior off.
    QTest::newRow("prior on the first row finds no earlier row") << "o3 m1 P P" << 0 << "FPNL";
    QTest::newRow("prior again at the beginning") << "o3 m1 P P P" << 0 << "fpNL";
    QTest::newRow("next after last") << "o3 L N" << 2 << "FPnl";
    // After a grid move to the last row, a first Next stays on row 2 with all buttons still on; a
    // second Next turns Next and Last off.
    QTest::newRow("next on the last row finds no later row") << "o3 m2 N" << 2 << "FPNL";
    QTest::newRow("next again at the end") << "o3 m2 N N" << 2 << "FPnl";
    QTest::newRow("last then prior") << "o3 L P" << 1 << "FPNL";
    QTest::newRow("first then next") << "o3 F N" << 1 << "FPNL";
    // A press on a disabled First is ignored, so the grid stays on row 2.
    QTest::newRow("disabled first does nothing") << "o3 F m2 F" << 2 << "fpNL";
    // Moving the grid alone leaves the buttons as they were set before.
    QTest::newRow("grid moves leave the buttons") << "o3 L m0" << 0 << "FPnl";
    // A new result goes to row 0 and keeps the flags set before it was opened.
    QTest::newRow("a new query keeps the buttons") << "o3 F o5" << 0 << "fpNL";
    // An empty result gives row -1, and two Next presses turn Next and Last off.
    QTest::newRow("empty result: next") << "o0 N N" << -1 << "FPnl";
}

void TestQueryStore::navigation()
{
    QFETCH(QString, steps);
    QFETCH(int, row);
    QFETCH(QString, flags);
    TQueryNavigator nav;
    // Steps are split on single spaces; each step's first letter picks the action and the rest is
    // its number.
    for (const QString& s : steps.split(QLatin1Char(' '))) {
        const QChar c = s.at(0);
        if (c == QLatin1Char('o'))
            nav.opened(s.mid(1).toInt());
        else if (c == QLatin1Char('m'))
            nav.moved(s.mid(1).toInt());
        else if (c == QLatin1Char('c'))
            nav.closed();
        else
            nav.press(static_cast<TQueryNavigator::Button>(QStringLiteral("FPNL").indexOf(c)));
    }
    QString got;
    // The flags are read back in the same FPNL order, upper case when enabled and lower case when
    // not.
    for (int b = 0; b < 4; ++b) {
        const QChar ch = QStringLiteral("FPNL").at(b);
        got += nav.isEnabled(static_cast<TQueryNavigator::Button>(b)) ? ch : ch.toLower();
    }
    QCOMPARE(nav.row(), row);
    QCOMPARE(got, flags);
}

// QTEST_MAIN supplies main(), which runs every private slot, each _data slot ahead of its test.
QTEST_MAIN(TestQueryStore)
#include "test_querystore.moc"
