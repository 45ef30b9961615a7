// The query windows' joined and grouped statements read by pages: on a shop
// larger than several pages, every way of moving through a result gives the
// rows, order, counts and sums that reading the whole result gives, and the
// first page comes from an index order without sorting the whole result.
#include "core/database.h"
#include "core/dataset.h"
#include "core/grid/gridmodel.h"
#include "core/storetx.h"
#include "queries/TFrmXsRecDetail.h"
#include "stores/handoverstore.h"
#include "stores/logstore.h"
#include "stores/querystore.h"
#include "stores/statstore.h"
#include "testenv.h"
#include "widgets/dbgrid.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

using namespace querystore;

namespace {

// Enough members and bills that every tested result runs past two pages of 256 rows, which
// pagesGiveTheWholeResult requires.
constexpr int kMembers = 1200;
constexpr int kBills = 3000;

// Rows added many to a statement: on the server each statement is a round
// trip, and the shop below has some ten thousand rows.
class BatchInsert
{
public:
    BatchInsert(TestEnv& env, QString head) : m_env(env), m_head(std::move(head)) {}
    // Queues a row and writes the batch once it reaches 100 rows. Rows still queued at the end
    // need flush().
    void add(const QVariantList& row)
    {
        m_rows << row;
        if (m_rows.size() == 100)
            flush();
    }
    // Writes all queued rows as one multi-row insert. Two rows of three values give "head
    // values(?,?,?),(?,?,?)" with six parameters in row order. Does nothing when the queue is
    // empty.
    void flush()
    {
        if (m_rows.isEmpty())
            return;
        QString sql = m_head + QStringLiteral(" values");
        QVariantList params;
        for (const QVariantList& row : std::as_const(m_rows)) {
            QStringList marks;
            for (const QVariant& v : row) {
                marks << QStringLiteral("?");
                params << v;
            }
            // After the first row, params is longer than one row, so each later group is joined
            // with a comma.
            sql += (params.size() == row.size() ? QStringLiteral("(") : QStringLiteral(",(")) +
                   marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        m_rows.clear();
        // QVERIFY fails the running test and returns from flush on error.
        QVERIFY(m_env.exec(sql, params));
    }

private:
    TestEnv& m_env;
    QString m_head;
    QVector<QVariantList> m_rows;
};

// Members with repeated and mixed-case names, some without bills; bills on
// repeated stamps (ties in the date order), of every kind, with 0 to 3 lines,
// some of a deleted member or of none; top-ups and log rows on repeated stamps.
void fill(TestEnv& env)
{
    // Empties every table the shop fills, so only the rows below are read.
    for (const char* table :
         {"LogRec", "t_member", "depotM", "depotD", "T_xuFeiRec", "t_goods", "t_goodJHrec"})
        QVERIFY(env.exec(QStringLiteral("delete from ") + QLatin1String(table)));
    // One transaction wraps all the inserts and is committed at the end.
    QVERIFY(env.exec(QStringLiteral("BEGIN")));
    // A fixed seed gives the same shop on every run, so rows and expected sums repeat.
    QRandomGenerator rng(11);
    const QStringList names{QStringLiteral("张伟"), QStringLiteral("王芳"), QStringLiteral("abc"),
                            QStringLiteral("ABD"),  QStringLiteral("Abc"),  QStringLiteral("李")};
    BatchInsert memberRows(env,
                           QStringLiteral("insert into t_member(F_ID,F_hycode,F_name,F_IFnew,F_jibie,"
                                          "F_HYstatus,F_fromDate,F_toDate,F_rate,F_beginJE,F_hyJF,F_hyXF)"));
    // Cards run K0001 to K1200. Names cycle through six values, every ninth member gets the other
    // status, and F_beginJE is half the index.
    for (int i = 1; i <= kMembers; ++i)
        memberRows.add({i, QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')), names.at(i % names.size()),
                        i % 4, i % 2 ? QStringLiteral("金卡") : QStringLiteral("银卡"),
                        i % 9 ? QStringLiteral("可  用") : QStringLiteral("不可用"),
                        QDate(2023, 1, 1).addDays(i % 300), QStringLiteral("3000-08-14"), 1, i * 0.5, 0, 0});
    memberRows.flush();
    BatchInsert billRows(env,
                         QStringLiteral("insert into depotM(F_ID,F_code,F_date,F_empID,F_flag,F_OperFlag,"
                                        "F_totalprice,F_hyJF,F_empName,F_operName,F_mem)"));
    BatchInsert lineRows(env, QStringLiteral("insert into depotD(F_ID,F_empID,F_Code,F_GoodCode,F_GoodName,"
                                             "F_Amount,F_Price,F_Rate,F_TotalPrice,F_Mem,F_dhJF,F_totalJF)"));
    int line = 0;
    for (int b = 1; b <= kBills; ++b) {
        // One random value per bill decides its member, kind, stamp, amounts, operators, remark
        // and number of lines.
        const int r = static_cast<int>(rng.bounded(10000));
        // Members 1..1100 buy; 1999 is gone; every 97th bill has no member.
        const QVariant member = b % 97 == 0 ? QVariant() : QVariant(r % 40 == 0 ? 1999 : 1 + (r + b) % 1100);
        const int flag = 1 + r % 4;
        const QString code = QStringLiteral("B%1").arg(b, 5, 10, QLatin1Char('0'));
        // Few distinct stamps: many bills share one.
        const QString stamp = QDateTime(QDate(2024, 1, 1).addDays(r % 90), QTime(9 + r % 3, 0))
                                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // 90 days times three hours give at most 270 stamps for 3000 bills. Bill ids are b * 2 and
        // line ids ++line * 3, so ids differ from row positions. F_OperFlag follows the rule in
        // queryfixtures::bill, and F_mem is null for four bills in five.
        billRows.add({b * 2, code, stamp, member, flag, flag == 2 || flag == 3 ? -1 : 1, (r % 500) * 0.25,
                      r % 30, r % 2 ? QStringLiteral("小王") : QStringLiteral("小李"),
                      r % 3 ? QStringLiteral("op1") : QStringLiteral("op2"),
                      r % 5 ? QVariant() : QVariant(QStringLiteral("Note"))});
        // Each bill gets r % 4 lines, 0 to 3. Line l has amount 1 + l at price 10 and goods G0 to
        // G6, and only the second line has a remark.
        for (int l = 0; l < r % 4; ++l)
            lineRows.add({++line * 3, member, code, QStringLiteral("G%1").arg((r + l) % 7),
                          QStringLiteral("商品%1").arg((r + l) % 7), 1 + l, 10, 1, 10.0 * (1 + l),
                          l == 1 ? QStringLiteral("mem%1").arg(r % 3) : QString(), 2, 2.0 * (1 + l)});
    }
    billRows.flush();
    lineRows.flush();
    BatchInsert topUpRows(env,
                          QStringLiteral("insert into T_xuFeiRec(F_HYcode,F_editDate,F_JFprice,F_YHprice,"
                                         "F_OperName)"));
    // 700 top-ups spread over cards K0001 to K0420 and twenty days, all at 10:00, so stamps repeat
    // often.
    for (int t = 1; t <= 700; ++t)
        topUpRows.add({QStringLiteral("K%1").arg(1 + t % 420, 4, 10, QLatin1Char('0')),
                       QStringLiteral("2024-02-%1 10:00:00").arg(1 + t % 20, 2, 10, QLatin1Char('0')), t % 50,
                       0, t % 2 ? QStringLiteral("op1") : QStringLiteral("op2")});
    topUpRows.flush();
    BatchInsert logRows(env,
                        QStringLiteral("insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime)"));
    // 900 log rows by two operators over thirty days at two times give many equal day and time
    // pairs.
    for (int g = 1; g <= 900; ++g)
        logRows.add({g % 2 ? QStringLiteral("amy") : QStringLiteral("bob"), QStringLiteral("会员卡 续费！"),
                     QDate(2024, 3, 1).addDays(g % 30).toString(Qt::ISODate),
                     QTime(8 + g % 2, 0).toString(QStringLiteral("hh:mm:ss"))});
    logRows.flush();
    // Goods G0..G5 in the catalogue (G6 is not); stock records in and out on
    // the bills' stamps, so that they tie with bill lines in the date order.
    for (int g = 0; g < 6; ++g)
        QVERIFY(
            env.exec(QStringLiteral("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount) "
                                    "values(?,?,?,?,?,0)"),
                     {QStringLiteral("G%1").arg(g), QStringLiteral("商品%1").arg(g),
                      g % 2 ? QStringLiteral("洗护") : QStringLiteral("食品"), 10 + g, 6 + g}));
    BatchInsert stockRows(env,
                          QStringLiteral("insert into t_goodJHrec(F_GoodCode,F_editDate,F_amount,F_price2,"
                                         "F_OperFlag,F_OperName)"));
    // Every fourth record goes out (flag -1) and the others come in, all priced 2.5.
    for (int j = 1; j <= 400; ++j)
        stockRows.add({QStringLiteral("G%1").arg(j % 7),
                       QDateTime(QDate(2024, 1, 1).addDays(j % 90), QTime(9 + j % 3, 0))
                           .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                       1 + j % 5, 2.5, j % 4 ? 1 : -1, QStringLiteral("op1")});
    stockRows.flush();
    QVERIFY(env.exec(QStringLiteral("COMMIT")));
}

// The engine of the test database.
Dialect s_dialect;

// The statements of the windows on the shop, by name.
Statement statement(const QString& name)
{
    // all has no conditions; named restricts the member name.
    BillFilter all;
    BillFilter named;
    named.name = QStringLiteral("a"); // abc, ABD, Abc
    MemberFilter members;
    if (name == QLatin1String("detail"))
        return salesDetail(all);
    if (name == QLatin1String("detail, name"))
        return salesDetail(named);
    if (name == QLatin1String("totals"))
        return salesTotal(all);
    if (name == QLatin1String("redemptions"))
        return redemptionDetail(all);
    if (name == QLatin1String("top-ups"))
        return topUpDetail({});
    if (name == QLatin1String("member activity"))
        return memberActivity(members);
    if (name == QLatin1String("idle members"))
        return idleMembers(members, 30, QDate(2024, 6, 1));
    if (name == QLatin1String("handover bills"))
        return handoverstore::bills({QStringLiteral("op1"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
                                     QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))});
    if (name == QLatin1String("log"))
        return logstore::rows({});
    if (name == QLatin1String("stock moves"))
        return statstore::stockMoves(s_dialect, {});
    if (name == QLatin1String("goods lines"))
        return statstore::goodsLines({});
    if (name == QLatin1String("stock moves, goods filter")) {
        statstore::StockFilter f;
        f.goodsName = QStringLiteral("商品");
        return statstore::stockMoves(s_dialect, f);
    }
    // An unknown name gives an empty Statement.
    return {};
}

// The whole result in the statement's own order, read at once.
QString orderBy(const Statement& s)
{
    // Reading the whole result in the statement's own order gives the row sequence that the paged
    // reads must reproduce.
    return QStringLiteral(" order by ") + s.order.join(QLatin1Char(','));
}

// A row as one text: every field.
QString rowText(const TDataSet& set, int row)
{
    // Null and empty values both print as an empty part.
    QStringList parts;
    for (int c = 0; c < set.fieldCount(); ++c)
        parts << set.value(row, c).toString();
    return parts.join(QLatin1Char('|'));
}

QStringList rowTexts(const TDataSet& set, const QList<int>& rows)
{
    QStringList out;
    for (int r : rows)
        out << rowText(set, r);
    return out;
}

QList<int> allRows(int n)
{
    QList<int> rows;
    for (int r = 0; r < n; ++r)
        rows << r;
    return rows;
}

} // namespace

class TestPagedQueries : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and each data row, so every case starts on a
    // freshly filled shop.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        // statement() passes s_dialect to the stock-movement statements, so it must match this
        // environment's engine before any of them is built.
        s_dialect = m_env->dm().dialect();
        fill(*m_env);
    }
    void cleanup() { m_env.reset(); }

    void pagesGiveTheWholeResult_data();
    void pagesGiveTheWholeResult();
    void titleSortsMatchTheOrderInMemory_data();
    void titleSortsMatchTheOrderInMemory();
    void locateFindsTheRowInAnyOrder();
    void idleMembersAreTheMembersOfTheNestedStatement();
    void firstPagesComeFromAnIndexOrder();
    void modelPassesTheTesterWhileRowsArrive();
    void windowCountsAfterItsFirstRows();
    void stockMovesAreTheRowsOfTheWholeUnion();

private:
    std::unique_ptr<TestEnv> m_env;
};

// Each statement comes with a numeric field whose column sum is checked against the whole read.
void TestPagedQueries::pagesGiveTheWholeResult_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sumField");
    QTest::newRow("detail: bills, lines, members") << "detail"
                                                   << "d_totalprice";
    QTest::newRow("detail with a member filter") << "detail, name"
                                                 << "F_amount";
    QTest::newRow("totals: one row per bill") << "totals"
                                              << "r_hyXF";
    QTest::newRow("redemptions") << "redemptions"
                                 << "F_totalJF";
    QTest::newRow("top-ups by card") << "top-ups"
                                     << "F_JFprice";
    QTest::newRow("members with their number of bills") << "member activity"
                                                        << "XFnum";
    QTest::newRow("idle members by last bill") << "idle members"
                                               << "F_beginJE";
    QTest::newRow("handover, newest first") << "handover bills"
                                            << "F_totalprice";
    QTest::newRow("log by day and time") << "log"
                                         << "F_ID";
    QTest::newRow("stock movements, newest first") << "stock moves"
                                                   << "F_totalprice";
    QTest::newRow("stock movements of a goods type") << "stock moves, goods filter"
                                                     << "F_amount";
    QTest::newRow("goods consumption lines by date") << "goods lines"
                                                     << "F_totalprice";
}

void TestPagedQueries::pagesGiveTheWholeResult()
{
    QFETCH(QString, name);
    QFETCH(QString, sumField);
    const Statement s = statement(name);
    TDataSet whole;
    QVERIFY(whole.open(m_env->dm().ADOcnn(), s.sql + orderBy(s), s.params));
    const int n = whole.recordCount();
    // More than 512 rows means at least three pages of 256.
    QVERIFY2(n > 2 * 256, qPrintable(QString::number(n))); // several pages
    const QStringList expected = rowTexts(whole, allRows(n));
    const int sumCol = whole.fieldIndex(sumField);
    double expectedSum = 0;
    for (int r = 0; r < n; ++r)
        expectedSum += whole.value(r, sumCol).toDouble();

    // Forward as the grid scrolls: pages until the count arrives.
    TDataSet set;
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), pagedQuery(s)));
    // Right after opening, the set has rows but no count yet.
    QVERIFY(!set.isCounted());
    while (set.canFetchMore())
        set.fetchMore();
    QCOMPARE(set.recordCount(), n);
    QCOMPARE(rowTexts(set, allRows(n)), expected);
    // Either the set has let go of rows it passed, or the result fits in 16 pages and may be held
    // whole.
    QVERIFY(set.heldRows() < n || n <= 16 * 256);
    QCOMPARE(set.sum(set.fieldIndex(sumField)), expectedSum);

    // A jump to the end, then backwards, then jumps.
    TDataSet jumped;
    QVERIFY(jumped.openPaged(m_env->dm().ADOcnn(), pagedQuery(s)));
    // With the count known, rows are read from the last one down. They are then read at scattered
    // positions, including both sides of the first page edge (255 and 257), and each must match
    // the whole read.
    jumped.waitForCount();
    QCOMPARE(jumped.recordCount(), n);
    for (int r = n - 1; r >= 0; --r)
        QCOMPARE(rowText(jumped, r), expected.at(r));
    for (int r : {n / 2, 3, n - 2, 257, 255, 0, n / 3})
        QCOMPARE(rowText(jumped, r), expected.at(r));

    // The count and the footer sums computed off the interface thread.
    TDataSet counted;
    QVERIFY(counted.openPaged(m_env->dm().ADOcnn(), pagedQuery(s)));
    // QTRY_VERIFY runs the event loop until the count arrives or the timeout passes.
    QTRY_VERIFY(counted.isCounted());
    QCOMPARE(counted.recordCount(), n);
    bool ready = false;
    // The first call may report ready as false. sumsReady then signals the result, and a second
    // call returns the value with ready set.
    counted.sums({counted.fieldIndex(sumField)}, &ready);
    // The spy is made after the first call; when the sum was ready at once, no wait is needed.
    QSignalSpy sums(&counted, &TDataSet::sumsReady);
    if (!ready)
        QVERIFY(sums.wait(10000));
    QCOMPARE(counted.sums({counted.fieldIndex(sumField)}, &ready).value(0), expectedSum);
    QVERIFY(ready);
}

void TestPagedQueries::titleSortsMatchTheOrderInMemory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expr");
    QTest::newRow("detail: name ascending, nulls and case") << "detail"
                                                            << "F_name ASC";
    QTest::newRow("detail: name descending") << "detail"
                                             << "F_name DESC";
    QTest::newRow("detail: amount descending") << "detail"
                                               << "d_totalprice DESC";
    QTest::newRow("detail: bill number descending") << "detail"
                                                    << "dm_code DESC";
    QTest::newRow("detail: goods code with nulls ascending") << "detail"
                                                             << "F_goodCode ASC";
    QTest::newRow("totals: points ascending") << "totals"
                                              << "r_hyJF ASC";
    QTest::newRow("activity: bills counted descending") << "member activity"
                                                        << "XFnum DESC";
    QTest::newRow("idle: card descending") << "idle members"
                                           << "F_Hycode DESC";
    QTest::newRow("handover: date ascending") << "handover bills"
                                              << "F_XFdate ASC";
}

void TestPagedQueries::titleSortsMatchTheOrderInMemory()
{
    QFETCH(QString, name);
    QFETCH(QString, expr);
    const Statement s = statement(name);
    TDataSet whole;
    QVERIFY(whole.open(m_env->dm().ADOcnn(), s.sql + orderBy(s), s.params));
    // The expected order is the in-memory sort of the whole read.
    whole.sort(expr);
    const int n = whole.recordCount();
    const QStringList expected = rowTexts(whole, allRows(n));

    TDataSet set;
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), pagedQuery(s)));
    // The sort is set before the count arrives. A second set, read backward from the end, must
    // agree too.
    set.sort(expr);
    set.waitForCount();
    QCOMPARE(set.recordCount(), n);
    QCOMPARE(rowTexts(set, allRows(n)), expected);
    TDataSet back;
    QVERIFY(back.openPaged(m_env->dm().ADOcnn(), pagedQuery(s)));
    back.sort(expr);
    back.waitForCount();
    for (int r = n - 1; r >= 0; --r)
        QCOMPARE(rowText(back, r), expected.at(r));
}

void TestPagedQueries::locateFindsTheRowInAnyOrder()
{
    const Statement s = statement(QStringLiteral("detail"));
    for (const QString& expr :
         {QString(), QStringLiteral("F_name DESC"), QStringLiteral("d_totalprice ASC")}) {
        // Both sets are opened anew for each expression; the empty expression keeps the
        // statement's own order.
        TDataSet whole;
        QVERIFY(whole.open(m_env->dm().ADOcnn(), s.sql + orderBy(s), s.params));
        if (!expr.isEmpty())
            whole.sort(expr);
        TDataSet set;
        QVERIFY(set.openPaged(m_env->dm().ADOcnn(), pagedQuery(s)));
        if (!expr.isEmpty())
            set.sort(expr);
        // Lowercase b01200 must be found like B01200, while B99999, past the 3000 bills, must not
        // be found.
        for (const QString& code :
             {QStringLiteral("b01200"), QStringLiteral("B00002"), QStringLiteral("B00777")}) {
            QVERIFY(whole.locate(QStringLiteral("dm_code"), code));
            QVERIFY2(set.locate(QStringLiteral("dm_code"), code), qPrintable(expr + code));
            QCOMPARE(set.currentRow(), whole.currentRow());
            // Comparing the row after the found one checks that the rows around it match, not only
            // the index.
            QCOMPARE(rowText(set, set.currentRow() + 1), rowText(whole, whole.currentRow() + 1));
        }
        QVERIFY(!set.locate(QStringLiteral("dm_code"), QStringLiteral("B99999")));
    }
}

void TestPagedQueries::idleMembersAreTheMembersOfTheNestedStatement()
{
    // Without bills of no member dated after the cut-off, the last bill of
    // each member whose members have no recent bill, as a nested "not in".
    QVERIFY(m_env->exec(QStringLiteral("delete from depotM where F_empID is null")));
    // Cut-offs lie 0 to 400 days before 2024-03-20. At 400 every bill falls after the cut, so no
    // member is idle and both sides must be empty.
    for (int days : {0, 20, 45, 400}) {
        const QDate today(2024, 3, 20);
        const QString cut = today.addDays(-days).toString(Qt::ISODate);
        QSqlQuery q(m_env->dm().ADOcnn());
        // The not-in meets no null F_empID because those bills were deleted above. A null there
        // would make the test unknown for every member and empty the expected rows.
        QVERIFY(q.prepare(QStringLiteral(
            "select m.F_hycode, dm.F_date from t_member m left join depotM dm on dm.F_empID = m.F_ID "
            "where m.F_HYstatus = '可  用' and dm.F_ID in (select max(f.F_ID) from depotM f "
            "where not (f.F_empID in (select L.F_empID from depotM L where L.F_date >= ? "
            "and L.F_flag in (1, 2, 3, 4))) group by f.F_empID) order by dm.F_date, dm.F_ID")));
        q.addBindValue(cut);
        QVERIFY(q.exec());
        QStringList expected;
        while (q.next())
            expected << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();

        TDataSet set;
        // The same day count and today go to idleMembers with no filter, and rows are compared in
        // order.
        QVERIFY(set.openPaged(m_env->dm().ADOcnn(), pagedQuery(idleMembers({}, days, today))));
        set.waitForCount();
        QStringList got;
        for (int r = 0; r < set.recordCount(); ++r)
            got << set.value(r, QStringLiteral("F_Hycode")).toString() + QLatin1Char('/') +
                       set.value(r, QStringLiteral("dm_date")).toString();
        QCOMPARE(got, expected);
    }
}

void TestPagedQueries::firstPagesComeFromAnIndexOrder()
{
    // A file of the previous version gets the indexes, and the first page of
    // each large list is read in index order: no sort of the whole result.
    const QStringList added{QStringLiteral("ix_depotm_date"), QStringLiteral("ix_xufeirec_date"),
                            QStringLiteral("ix_logrec_date_time"), QStringLiteral("ix_goodjhrec_flag_date")};
    // Dropping the indexes and one layout and setting version 5 make the file look older, so the
    // next open runs the upgrade.
    for (const QString& ix : added)
        QVERIFY(m_env->exec(QStringLiteral("drop index ") + ix));
    QVERIFY(m_env->exec(QStringLiteral("delete from cfg_Grid where F_name = 'goodjthdetail'")));
    QVERIFY(m_env->exec(QStringLiteral("update cfg_Schema set F_version = 5")));
    // Closing the connection makes the open below a new one that performs the upgrade.
    m_env->dm().closeConnection();
    const bool server = TestEnv::onServer();
    if (server) {
        // The server's database is upgraded when the data module opens it.
        QString error;
        QVERIFY2(TestEnv::openDatabaseArg(m_env->dm(), m_env->databaseArg(), &error), qPrintable(error));
    } else {
        // The local file is opened under its own connection name, which is removed at the end.
        const database::OpenResult r = database::open(QStringLiteral("upgrade_check"), m_env->dbFile());
        QCOMPARE(int(r.status), int(database::OpenStatus::Ok));
    }
    {
        // The braces end q and db before removeDatabase below, which expects no query or handle
        // still using the connection.
        QSqlDatabase db =
            server ? m_env->dm().ADOcnn() : QSqlDatabase::database(QStringLiteral("upgrade_check"));
        QSqlQuery q(db);
        // On the server a sort is only taken where no index gives the
        // order: with sorts priced out, a sort left in the plan is one that
        // no index can spare.
        if (server)
            QVERIFY(q.exec(QStringLiteral("set enable_sort = off")));
        // The statistics windows' layouts come with the upgrade too.
        QVERIFY(q.exec(QStringLiteral("select count(*) from cfg_Grid where F_name = 'goodjthdetail'")) &&
                q.next());
        // The upgrade puts back the deleted layout rows, 13 of them.
        QCOMPARE(q.value(0).toInt(), 13);
        for (const char* name : {"detail", "totals", "redemptions", "top-ups", "member activity",
                                 "idle members", "handover bills", "log", "stock moves", "goods lines"}) {
            const Statement s = statement(name);
            // The first page is read as a subquery named mm_page under the statement's order,
            // limited to 257 rows, one more than a page of 256.
            const QString paged = QStringLiteral("select * from (") + s.sql + QStringLiteral(") as mm_page") +
                                  orderBy(s) + QStringLiteral(" limit 257");
            if (server) {
                // The server prepares no EXPLAIN: the values go in as literals.
                QString text;
                int next = 0;
                // Each ? is replaced by the driver's literal for the next parameter, so a text
                // parameter such as op1 goes in quoted.
                for (const QChar ch : paged) {
                    if (ch != QLatin1Char('?')) {
                        text += ch;
                        continue;
                    }
                    QSqlField field(QStringLiteral("v"), s.params.value(next).metaType());
                    field.setValue(s.params.value(next++));
                    text += db.driver()->formatValue(field);
                }
                // Every parameter must have been used: as many marks as values.
                QCOMPARE(next, s.params.size());
                QVERIFY2(q.exec(QStringLiteral("explain (costs off) ") + text),
                         qPrintable(q.lastError().text()));
            } else {
                QVERIFY(q.prepare(QStringLiteral("explain query plan ") + paged));
                for (const QVariant& p : s.params)
                    q.addBindValue(p);
                QVERIFY(q.exec());
            }
            QString plan;
            int sorts = 0;
            while (q.next()) {
                // The server gives one plan line per row in column 0. SQLite's EXPLAIN QUERY PLAN
                // gives id, parent, notused and detail, with the step text in column 3.
                const QString step = q.value(server ? 0 : 3).toString();
                plan += step + QLatin1Char('\n');
                // A sort of the rows an index gives in part of the order
                // ("Incremental Sort", "TEMP B-TREE FOR RIGHT PART OF ORDER
                // BY") sorts only rows that tie and still starts at once.
                if (server ? QRegularExpression(QStringLiteral("^(\\s*->)?\\s*Sort$")).match(step).hasMatch()
                           : step.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY")))
                    ++sorts;
            }
            // The stock movements sort only the stock records (a short
            // table whose stamps are made text): the bill lines come in order.
            const bool stock = QLatin1String(name) == QLatin1String("stock moves");
            // Stock moves may sort their two stock-record parts. Every other statement must take
            // its first page from an index order.
            QVERIFY2(sorts <= (stock ? 2 : 0), qPrintable(QString(name + plan)));
            // Continue marks only the next check as an expected failure on the server and goes on.
            if (stock && server)
                QEXPECT_FAIL("",
                             "the server merges index orders of union parts only when an index gives a "
                             "part in every key of the order; the bill lines' order ends in the line's "
                             "key, so their part is sorted whole",
                             Continue);
            // The two bill parts of the union should each use ix_depotm_date, so the plan names it
            // twice.
            QVERIFY2(!stock || plan.count(QStringLiteral("ix_depotm_date")) == 2, qPrintable(plan));
        }
        if (server)
            QVERIFY(q.exec(QStringLiteral("reset enable_sort")));
    }
    // The upgrade connection exists only for the local file.
    if (!server)
        QSqlDatabase::removeDatabase(QStringLiteral("upgrade_check"));
}

void TestPagedQueries::modelPassesTheTesterWhileRowsArrive()
{
    const Statement s = statement(QStringLiteral("detail"));
    TDataSet set;
    TGridModel model;
    model.setColumns({TGridColumn::make(QStringLiteral("dm_code"), QStringLiteral("单号")),
                      TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("姓名")),
                      TGridColumn::make(QStringLiteral("d_totalprice"), QStringLiteral("金额"), 80,
                                        TGridColumn::AlignRight, QString(), TGridColumn::FooterSum)});
    // The tester checks the model's invariants and signals on every change while pages and the
    // count arrive.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataSet(&set);
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), pagedQuery(s)));
    // About 700 rows, past two pages of 256, are fetched before waiting for the count.
    while (model.canFetchMore(QModelIndex()) && model.rowCount() < 700) {
        model.fetchMore(QModelIndex());
        QCoreApplication::processEvents();
    }
    QVERIFY(model.rowCount() >= 512);
    QTRY_VERIFY(set.isCounted());
    const int n = set.recordCount();
    // Once counted, the model reports every row, not only the fetched ones.
    QCOMPARE(model.rowCount(), n);
    QTRY_VERIFY(model.columnSumReady(2));
    set.sort(QStringLiteral("dm_code DESC"));
    // B03000 is the highest code of the 3000 bills, so a descending sort puts it first. The last
    // row is only bounded, since the lowest code depends on the detail's rows.
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("B03000"));
    QVERIFY(model.data(model.index(n - 1, 0)).toString() <= QStringLiteral("B00003"));
    set.close();
    QCOMPARE(model.rowCount(), 0);
}

void TestPagedQueries::windowCountsAfterItsFirstRows()
{
    // The record count follows when counted; 末项 reaches the last row at once.
    const int n = m_env
                      ->value(QStringLiteral("select count(*) from depotM dm left join depotD d "
                                             "on d.F_Code = dm.F_code where dm.F_flag in (1, 2, 3, 4)"))
                      .toInt();
    TFrmXsRecDetail w;
    w.query();
    QVERIFY(w.dataSet()->isPaged());
    // The expected n counts the bills of the four kinds joined to their lines: one row per line,
    // and one per bill without lines.
    QTRY_COMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录数/") + QString::number(n));
    // 后项 past the rows read so far reads the next page, not the whole count.
    w.query();
    // The second query starts uncounted again for the navigation checks.
    QVERIFY(!w.dataSet()->isCounted());
    // Row 255 is the last of the first page of 256. Next moves to 256 and must not force the
    // count.
    w.dataSet()->setCurrentRow(255);
    w.button(QStringLiteral("tbNext"))->click();
    QCOMPARE(w.dataSet()->currentRow(), 256);
    QVERIFY(!w.dataSet()->isCounted());
    // Last goes to row n - 1 and brings the count with it; Next is then disabled, and Prior goes
    // to n - 2.
    w.button(QStringLiteral("tbLast"))->click();
    QCOMPARE(w.dataSet()->currentRow(), n - 1);
    QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录数/") + QString::number(n));
    QVERIFY(!w.button(QStringLiteral("tbNext"))->isEnabled());
    w.button(QStringLiteral("tbPrior"))->click();
    QCOMPARE(w.dataSet()->currentRow(), n - 2);
    // A remark title leaves the order alone, as on a result in memory.
    const QString first = w.dataSet()->value(0, QStringLiteral("dm_code")).toString();
    TDBGrid* g = w.grid();
    g->clickTitle(g->findColumn(QStringLiteral("d_mem")));
    QCOMPARE(w.dataSet()->value(0, QStringLiteral("dm_code")).toString(), first);
}

void TestPagedQueries::stockMovesAreTheRowsOfTheWholeUnion()
{
    // The movements as one union read whole and joined once to the goods:
    // the paged parts give the same rows, nothing lost or doubled.
    const QString whole =
        QStringLiteral("select g.F_code, g.F_name, td.F_editDate, td.F_amount, td.F_totalprice, td.F_flag, "
                       "td.F_goodcode "
                       "from (select %1 as F_editDate, F_GoodCode as F_goodcode, F_amount, F_price2 * "
                       "F_amount as F_totalprice, "
                       "1 as F_flag from t_goodJHrec where F_OperFlag = 1 "
                       "union all select %1, F_GoodCode, -F_amount, -(F_price2 * F_amount), 2 "
                       "from t_goodJHrec where F_OperFlag = -1 "
                       "union all select m.F_date, d.F_GoodCode, -d.F_Amount, -d.F_TotalPrice, 3 "
                       "from depotD d join depotM m on d.F_Code = m.F_code where m.F_flag = 1 "
                       "union all select m.F_date, d.F_GoodCode, d.F_Amount, d.F_TotalPrice, 4 "
                       "from depotD d join depotM m on d.F_Code = m.F_code where m.F_flag = 2) td "
                       "left join t_goods g on g.F_code = td.F_goodcode")
            // The stock records' stamps as the bills' text stamps.
            .arg(s_dialect.stampText(QStringLiteral("F_editDate")));
    // Rows become texts and are sorted, so the comparison ignores order but still catches lost or
    // doubled rows.
    const auto texts = [](const QVector<QVariantList>& rows, const QList<int>& cols) {
        QStringList out;
        for (const QVariantList& r : rows) {
            QStringList parts;
            for (int c : cols)
                parts << r.at(c).toString();
            out << parts.join(QLatin1Char('|'));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const QStringList expected = texts(store::readRows(m_env->dm(), whole), {0, 1, 2, 3, 4, 5, 6});
    // More than 1000 movements, so the union spans several pages.
    QVERIFY2(expected.size() > 1000, qPrintable(QString::number(expected.size())));
    const Statement s = statement(QStringLiteral("stock moves"));
    TDataSet set;
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), pagedQuery(s)));
    set.waitForCount();
    QVector<QVariantList> paged;
    QStringList order;
    // Rows are read from the last one up; order is prepended so that it ends in row order.
    for (int r = set.recordCount() - 1; r >= 0; --r) {
        QVariantList row;
        for (const char* f :
             {"F_code", "F_name", "F_editDate", "F_amount", "F_totalprice", "F_flag", "F_goodcode"})
            row << set.value(r, QLatin1String(f));
        paged << row;
        order.prepend(set.value(r, QStringLiteral("F_editDate")).toString());
    }
    QCOMPARE(texts(paged, {0, 1, 2, 3, 4, 5, 6}), expected);
    // Newest first.
    QStringList sorted = order;
    // The stamps compare as text, and sorting them descending must leave the row order unchanged.
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    QCOMPARE(order, sorted);
}

QTEST_MAIN(TestPagedQueries)
#include "test_pagedqueries.moc"
