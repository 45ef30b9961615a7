// The statistics statements and the per-day summary rows behind them: the
// figures of each window on a small shop with hand-computed values, the
// summary-based figures against the work-table statements on a random shop,
// the summary rows after every kind of bill change against a rebuild, and
// the upgrade of an older file.
#include "core/database.h"
#include "core/dataset.h"
#include "core/dialectdates.h"
#include "statfixtures.h"
#include "stores/billstore.h"
#include "stores/maintenancestore.h"
#include "stores/memberstore.h"
#include "stores/statstore.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <cmath>

namespace {

using namespace statfixtures;

// An empty order list uses the statement's SQL unchanged; otherwise the parts are joined with
// commas, e.g. {"F_day","F_empName"} gives " order by F_day,F_empName". On failure the SQL is
// logged and whatever readRows returned is still passed back.
QVector<QVariantList> rowsOf(TdmData& dm, const querystore::Statement& s)
{
    bool ok = false;
    // A statement read by pages carries its order apart.
    const QString sql = s.order.isEmpty()
                            ? s.sql
                            : QString(s.sql + QStringLiteral(" order by ") + s.order.join(QLatin1Char(',')));
    const QVector<QVariantList> rows = store::readRows(dm, sql, s.params, &ok);
    if (!ok)
        qWarning("%s", qPrintable(s.sql));
    return rows;
}

// Rows as "a|b|c" with numbers to 4 places (no "-0").
QString cell(const QVariant& v)
{
    bool isNumber = false;
    const double d = v.toDouble(&isNumber);
    // A value stored as text keeps its exact form even when it looks numeric, so a code such as
    // "01" keeps its zero.
    if (v.typeId() == QMetaType::QString || !isNumber)
        return v.toString();
    // Numbers round to four places, e.g. 0.966666 gives 0.9667. A tiny negative that rounds to -0
    // passes the r == 0 test and prints as 0. The 'g' format with 12 digits drops trailing zeros,
    // so 87.0 prints as "87".
    const double r = std::round(d * 10000) / 10000;
    return QString::number(r == 0 ? 0 : r, 'g', 12);
}

QStringList render(const QVector<QVariantList>& rows, int columns = -1)
{
    QStringList out;
    for (const QVariantList& r : rows) {
        QStringList cells;
        // A negative columns value takes every cell; otherwise only the first columns cells of
        // each row are kept.
        for (int i = 0; i < r.size() && (columns < 0 || i < columns); ++i)
            cells << cell(r.at(i));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

querystore::DateRange range(const QString& from, const QString& to)
{
    querystore::DateRange r;
    // An empty string leaves that bound as a null date, which the statements read as open on that
    // side.
    if (!from.isEmpty())
        r.from = QDate::fromString(from, Qt::ISODate);
    if (!to.isEmpty())
        r.to = QDate::fromString(to, Qt::ISODate);
    return r;
}

// Summary rows in a fixed order, amounts to 4 places.
QStringList summarySnapshot(TdmData& dm)
{
    // The 'D' and 'G' tags keep the two tables' rows apart in one list. Ordering on every key
    // column makes the list independent of insertion order, so kept and rebuilt rows compare line
    // by line.
    QStringList out = render(store::readRows(
        dm, QStringLiteral("select 'D', F_day, F_empName, F_lines, F_amount from t_statDay order by 2, 3")));
    out += render(
        store::readRows(dm, QStringLiteral("select 'G', F_day, F_empName, F_goodcode, F_goodName, F_type, "
                                           "F_flag, F_lines, F_amount, F_totalprice, F_beginPrice "
                                           "from t_statGoods order by 2, 3, 4, 5, 6, 7")));
    return out;
}

// The summary rows as kept equal those made anew from the bills.
void compareWithRebuild(TdmData& dm, const char* step)
{
    // The snapshot is taken before rebuild replaces the summary rows from the bills. The step name
    // and both lists go into the failure message, so a mismatch shows which bill change caused it.
    const QStringList kept = summarySnapshot(dm);
    QCOMPARE(int(statstore::rebuild(dm)), int(store::Status::Ok));
    const QStringList rebuilt = summarySnapshot(dm);
    QVERIFY2(kept == rebuilt, qPrintable(QString::fromLatin1(step) + QStringLiteral("\nkept:\n") +
                                         kept.join(QLatin1Char('\n')) + QStringLiteral("\nrebuilt:\n") +
                                         rebuilt.join(QLatin1Char('\n'))));
}

// ---- the work-table statements the summary rows stand in for

QSqlDatabase connectionOf(TdmData& dm)
{
    return dm.ADOcnn();
}

// A failing statement logs its first 120 characters with the engine's error and returns false, so
// the caller can stop its list of steps.
bool run(QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql.left(120)), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QString quoted(const QString& s)
{
    // Single quotes are doubled before wrapping, e.g. O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Consumption analysis through tempXiaoFei, step by step as the window did it
// (the date functions written out for this engine).
QVector<QVariantList> analysisByWorkTable(TdmData& dm, const QDate& from, const QDate& to,
                                          const QString& clerk, DayPeriod period)
{
    // The upper bound is the day after to, taken exclusively, so bills with a time on the last day
    // still count. For to 2024-02-24 the test is m.F_date < '2024-02-25', which keeps '2024-02-24
    // 19:30:00'. Only flags 1 and 2 enter. Each line's total is multiplied by F_operFlag, so
    // returns subtract their amount while still adding to the line count.
    QSqlQuery q(connectionOf(dm));
    // The day is worked on as text in F_tempDate; F_editDate (a date-time
    // column, which on the server takes no text) is not needed for it.
    QString insert = QStringLiteral("insert into tempXiaoFei(F_tempDate,F_cltNum,F_totalprice)"
                                    "select m.F_date,count(*),sum(d.F_totalPrice * m.F_operFlag) "
                                    "from depotD as d Left join depotM as m on d.F_code = m.F_code "
                                    "where (m.F_flag = 1 or m.F_flag = 2)and(m.F_date >= ") +
                     quoted(from.toString(Qt::ISODate)) + QStringLiteral(" and m.F_date < ") +
                     quoted(to.addDays(1).toString(Qt::ISODate)) + QStringLiteral(") ");
    if (!clerk.isEmpty())
        insert += QStringLiteral("and m.F_empName Like '%") + clerk + QStringLiteral("%' ");
    // Rows are first grouped by the full date-time, then cut to the first ten characters. Bills of
    // different times on one day therefore become separate rows that the final select sums per
    // day.
    insert += QStringLiteral("group by m.F_date");
    QStringList steps{QStringLiteral("delete from tempXiaoFei"), insert,
                      QStringLiteral("update tempXiaoFei set F_tempDate = substr(f_tempdate,1,10)")};
    // For the ten-day steps the day number is taken from characters 9 and 10. The first eight
    // characters keep "YYYY-MM-", so day 15 becomes 2024-01-11 and day 31 becomes 2024-01-21; the
    // month step sets every day to 01.
    const QString day = QStringLiteral("cast(substr(f_tempdate,9,2) as integer)");
    if (period == DayPeriod::TenDays) {
        steps << QStringLiteral("update tempXiaoFei set f_tempdate=substr(f_tempdate,1,8)||'01' where ") +
                     day + QStringLiteral(" between 1 and 10")
              << QStringLiteral("update tempXiaoFei set f_tempdate=substr(f_tempdate,1,8)||'11' where ") +
                     day + QStringLiteral(" between 11 and 20")
              << QStringLiteral("update tempXiaoFei set f_tempdate=substr(f_tempdate,1,8)||'21' where ") +
                     day + QStringLiteral(" between 21 and 31");
    } else if (period == DayPeriod::Month) {
        steps << QStringLiteral("update tempXiaoFei set f_tempdate=substr(f_tempdate,1,8)||'01'");
    }
    // The steps run in list order, and the first failure returns no rows, which the caller's
    // non-empty check then catches.
    for (const QString& s : steps)
        if (!run(q, s))
            return {};
    // The period is selected twice, under the names F_editDate and F_tempDate, giving the same
    // column layout as consumptionByPeriod, whose first two columns the tests expect to be equal.
    return store::readRows(dm, QStringLiteral("select F_tempDate as F_editDate,F_tempDate,sum(F_cltNum) as "
                                              "F_cltNum, sum(F_totalprice) as F_totalPrice from tempXiaoFei "
                                              "group by F_tempDate order by F_tempDate"));
}

// Goods consumption summary through tempDepot.
QVector<QVariantList> goodsByWorkTable(TdmData& dm, const QDate& from, const QDate& to, const QString& clerk)
{
    QSqlQuery q(connectionOf(dm));
    // Each bill line of flags 1 to 3 goes in with F_flag 0, its quantity and amount signed by
    // F_operFlag, and its list value as quantity times price, with the same sign.
    QString insert =
        QStringLiteral(
            "insert into tempDepot(F_goodcode,F_amount,F_price1,F_totalprice, F_flag,F_beginPrice)"
            "select d.F_goodcode,(d.F_amount * m.F_operFlag),d.F_price, (d.F_totalprice * m.F_operFlag),"
            "0,(d.F_amount*d.F_price * m.F_operFlag) from depotD as d Left join depotM as m on "
            "d.F_code = m.F_code Where (m.F_Date >= ") +
        quoted(from.toString(Qt::ISODate)) + QStringLiteral(" And m.F_Date < ") +
        quoted(to.addDays(1).toString(Qt::ISODate)) +
        QStringLiteral(")And(m.F_Flag = 1 or m.F_flag = 2 or m.F_flag = 3) ");
    if (!clerk.isEmpty())
        insert += QStringLiteral("and m.F_empName Like '%") + clerk + QStringLiteral("%' ");
    // The per-goods totals are inserted with F_flag 1 and the line rows are then deleted, leaving
    // one row per goods code.
    const QStringList steps{
        QStringLiteral("delete from tempDepot"), insert,
        QStringLiteral(
            "insert into tempDepot(F_goodcode,F_amount,F_price1,F_totalprice, F_flag,F_beginPrice,F_rate)"
            "select F_goodcode,sum(F_amount),0,sum(F_totalprice),1,sum(F_beginPrice),0 from tempDepot "
            "group by F_goodcode"),
        QStringLiteral("delete from tempDepot where F_flag = 0"),
        // The division by a zero quantity left at 0.
        QStringLiteral(
            "update tempDepot set F_price1 = case when F_amount <> 0 then F_beginPrice/F_amount else 0 "
            "end, F_rate = F_totalprice/F_beginPrice where (F_beginPrice <> 0)")};
    for (const QString& s : steps)
        if (!run(q, s))
            return {};
    // The column order (code, name, type, spec, address, unit, quantity, price, rate, amount)
    // matches goodsSales, so whole rows compare directly.
    return store::readRows(
        dm,
        QStringLiteral("select td.F_goodcode,d.F_name as F_goodName,d.F_type, d.F_spec,d.F_address,d.F_unit,"
                       "td.F_amount,td.F_price1 as F_price, td.F_rate,td.F_totalprice from tempDepot as td "
                       "Left join T_goods as d on td.F_goodcode = d.F_code order by td.F_goodcode"));
}

// Stock summary through tempDepot (sales columns and the ratio).
QVector<QVariantList> stockByWorkTable(TdmData& dm)
{
    QSqlQuery q(connectionOf(dm));
    // Every step fills a different subset of the same columns and writes 0 in the rest, so the
    // summing step can add them up per goods code.
    const QString cols = QStringLiteral("insert into tempDepot(F_goodcode,F_amount,F_totalprice,F_enter, "
                                        "F_out,F_sale,F_salePrice,F_rate,F_flag) ");
    // Rows come from four sources: the catalogue's stock, stock records with F_operFlag 1 as
    // entries, stock records with F_operFlag -1 as outputs, and sales of bills with flag 1 or 2,
    // signed by F_operFlag. The sum per code is inserted with F_flag 1 and the source rows are
    // then removed.
    const QStringList steps{
        QStringLiteral("delete from tempDepot"),
        cols + QStringLiteral("select F_code,F_amount,0,0,0,0,0,0,0 from t_goods"),
        cols +
            QStringLiteral("select F_goodcode,0,0,F_Amount,0,0,0,0,0 from t_goodJHrec where (F_operFlag=1)"),
        cols +
            QStringLiteral("select F_goodcode,0,0,0,F_Amount,0,0,0,0 from t_goodJHrec where (F_operFlag=-1)"),
        cols +
            QStringLiteral("select d.F_goodcode,0,0,0,0,(d.F_amount * m.F_OperFlag), (d.F_totalprice * "
                           "m.F_operFlag),0,0 from depotD as d Left join depotM as m on d.F_code = m.F_code "
                           "where (M.F_Flag=1 or m.F_flag = 2)"),
        cols + QStringLiteral("select F_goodcode,sum(F_amount),0,sum(F_enter),sum(F_out),sum(F_sale),"
                              "sum(F_salePrice),0,1 from tempDepot group by F_goodCode"),
        QStringLiteral("delete from tempDepot where F_flag = 0"),
        QStringLiteral(
            "update tempDepot set F_totalprice = F_amount * (select g.F_price2 from t_goods g where "
            "g.F_code = tempDepot.F_goodcode), F_beginPrice = F_sale * (select g.F_price1 from t_goods "
            "g where g.F_code = tempDepot.F_goodcode)"),
        QStringLiteral("update tempDepot set F_rate = F_salePrice/F_beginPrice where F_beginPrice <> 0 ")};
    for (const QString& s : steps)
        if (!run(q, s))
            return {};
    // The final left join starts from t_goods, so codes missing from the catalogue (G30 and G31 in
    // the random shop) drop out. coalesce turns an unset ratio into 0.
    return store::readRows(
        dm, QStringLiteral(
                "select g.F_code, td.F_totalprice, td.F_beginPrice, td.F_enter, td.F_out, td.F_sale, "
                "td.F_salePrice, coalesce(td.F_rate, 0) from t_goods as g Left join tempDepot as td on "
                "g.F_code = td.F_goodcode order by g.F_code"));
}

} // namespace

class TestStats : public QObject
{
    Q_OBJECT
private slots:
    void consumptionFigures_data();
    void consumptionFigures();
    void goodsSummary_data();
    void goodsSummary();
    void goodsDetail();
    void stockSummary();
    void stockMoves();
    void memberCounts_data();
    void memberCounts();
    void summaryFollowsEveryBillChange();
    void summaryMatchesWorkTablesOnRandomShop();
    void olderFileGetsSummaryRows();
};

void TestStats::consumptionFigures_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("clerk");
    // Each expected row reads period start|lines|amount, with the amount in cell()'s number form.
    QTest::addColumn<QStringList>("rows"); // period|lines|amount

    // Redemption and count-card bills stay out; a return subtracts its amount
    // but adds its line; two bills of the same second add up.
    QTest::newRow("days") << int(DayPeriod::Day) << ""
                          << ""
                          << "" << QStringList{"2024-01-10|1|40",  "2024-01-15|3|127", "2024-01-31|1|-30",
                                               "2024-02-01|3|110", "2024-02-05|1|10",  "2024-02-06|1|-12"};
    // The 15th falls to the 11th, the 31st to the 21st; February's days to the 1st.
    QTest::newRow("ten days") << int(DayPeriod::TenDays) << ""
                              << ""
                              << ""
                              << QStringList{"2024-01-01|1|40", "2024-01-11|3|127", "2024-01-21|1|-30",
                                             "2024-02-01|5|108"};
    // January holds 1+3+1 = 5 lines and 40+127-30 = 137; February holds 3+1+1 = 5 lines and
    // 110+10-12 = 108.
    QTest::newRow("months") << int(DayPeriod::Month) << ""
                            << ""
                            << "" << QStringList{"2024-01-01|5|137", "2024-02-01|5|108"};
    // From 2024-01-25 only the 31st's return is left in January's third period. February's 1st and
    // 5th give 4 lines and 120; the 6th lies past the to-date.
    QTest::newRow("ten days across a month end") << int(DayPeriod::TenDays) << "2024-01-25"
                                                 << "2024-02-05"
                                                 << "" << QStringList{"2024-01-21|1|-30", "2024-02-01|4|120"};
    QTest::newRow("clerk") << int(DayPeriod::Day) << ""
                           << ""
                           << "李" << QStringList{"2024-01-15|1|27"};
    // A range with no bills gives no rows at all, not a zero row.
    QTest::newRow("nothing in range") << int(DayPeriod::Month) << "2023-01-01"
                                      << "2023-12-31"
                                      << "" << QStringList{};
}

void TestStats::consumptionFigures()
{
    QFETCH(int, period);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, clerk);
    QFETCH(QStringList, rows);
    TestEnv env;
    smallShop(env);
    // The summary rows are built from the fixture's bills before querying, because
    // consumptionByPeriod reads them.
    QCOMPARE(int(statstore::rebuild(env.dm())), int(store::Status::Ok));
    statstore::SalesFilter f;
    f.dates = range(from, to);
    f.clerk = clerk;
    const QVector<QVariantList> got =
        rowsOf(env.dm(), statstore::consumptionByPeriod(env.dm().dialect(), f, DayPeriod(period)));
    QStringList shown;
    for (const QVariantList& r : got) {
        // The first two columns both hold the period start; the expected rows use the second, then
        // lines and amount.
        QCOMPARE(r.at(0).toString(), r.at(1).toString());
        shown << cell(r.at(1)) + QLatin1Char('|') + cell(r.at(2)) + QLatin1Char('|') + cell(r.at(3));
    }
    QCOMPARE(shown, rows);
}

void TestStats::goodsSummary_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("rows"); // code|name|quantity|price|rate|amount

    // G01: 2 + 1 - 1 + 1 at 30, amounts 60 + 27 - 30 + 30; G03 sold with
    // quantity 0; G04 nets quantity 0 with a list value of -2 (no price);
    // the gift P01 counts -1 with no list value.
    QTest::newRow("all") << ""
                         << ""
                         << ""
                         << ""
                         << QStringList{"G01|洗发水|3|30|0.9667|87", "G02|护发素|4|40|1|160",
                                        "G03|毛巾|0|0|0|0", "G04|梳子|0|0|1|-2", "P01||-1|0|0|0"};
    // In January G01 has 2 at 30 with amount 57, so the rate is 57/60 = 0.95.
    QTest::newRow("January") << "2024-01-01"
                             << "2024-01-31"
                             << ""
                             << ""
                             << QStringList{"G01|洗发水|2|30|0.95|57", "G02|护发素|2|40|1|80",
                                            "P01||-1|0|0|0"};
    // The code filter matches anywhere in the code, so "01" takes the gift P01 as well as G01.
    QTest::newRow("code contains") << ""
                                   << ""
                                   << "01"
                                   << "" << QStringList{"G01|洗发水|3|30|0.9667|87", "P01||-1|0|0|0"};
    QTest::newRow("line type") << ""
                               << ""
                               << ""
                               << "护理" << QStringList{"G02|护发素|4|40|1|160"};
    // "g0" matches the upper-case codes. G05 is missing here, as in "all", because only goods with
    // bill lines appear.
    QTest::newRow("code in small letters")
        << ""
        << ""
        << "g0"
        << ""
        << QStringList{"G01|洗发水|3|30|0.9667|87", "G02|护发素|4|40|1|160", "G03|毛巾|0|0|0|0",
                       "G04|梳子|0|0|1|-2"};
}

void TestStats::goodsSummary()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, code);
    QFETCH(QString, type);
    QFETCH(QStringList, rows);
    TestEnv env;
    smallShop(env);
    QCOMPARE(int(statstore::rebuild(env.dm())), int(store::Status::Ok));
    statstore::GoodsFilter f;
    f.dates = range(from, to);
    f.goodsCode = code;
    f.goodsType = type;
    QStringList shown;
    // The cells read are code, name, quantity, price, rate and amount: columns 0, 1 and 6 to 9.
    for (const QVariantList& r : rowsOf(env.dm(), statstore::goodsSales(env.dm().dialect(), f)))
        shown << QStringList{cell(r.at(0)), cell(r.at(1)), cell(r.at(6)),
                             cell(r.at(7)), cell(r.at(8)), cell(r.at(9))}
                     .join(QLatin1Char('|'));
    QCOMPARE(shown, rows);
}

void TestStats::goodsDetail()
{
    TestEnv env;
    smallShop(env);
    statstore::GoodsFilter f;
    // goodsLines is queried without a rebuild first.
    QVector<QVariantList> all = rowsOf(env.dm(), statstore::goodsLines(f));
    // Consumption and return lines only: no gift line.
    QCOMPARE(all.size(), 10);
    for (const QVariantList& r : all)
        QVERIFY(r.at(1).toString() != QLatin1String("P01"));
    f.goodsCode = QStringLiteral("G01");
    f.clerk = QStringLiteral("小王");
    const QStringList expected{"2024-01-15 10:00:00|G01|2|60", "2024-01-31 20:00:00|G01|-1|-30",
                               "2024-02-01 09:00:00|G01|1|30"};
    QStringList shown;
    for (const QVariantList& r : rowsOf(env.dm(), statstore::goodsLines(f)))
        shown << QStringList{cell(r.at(0)), cell(r.at(1)), cell(r.at(7)), cell(r.at(10))}.join(
            QLatin1Char('|'));
    QCOMPARE(shown, expected);
}

void TestStats::stockSummary()
{
    TestEnv env;
    smallShop(env);
    QCOMPARE(int(statstore::rebuild(env.dm())), int(store::Status::Ok));
    // code|stock|stock value|list value of sales|in|out|sold|sales amount|ratio
    const QStringList expected{"G01|50|1000|90|10|2|3|87|0.9667", "G02|10|250|160|5|0|4|160|1",
                               "G03|3|45|0|0|0|0|0|0", "G04|4|24|0|0|0|0|-2|0", "G05|7|35|0|0|0|0|0|0"};
    QStringList shown;
    // Goods without any move, such as G05, still get a row with zeros. The column positions read
    // are fixed by the statement's layout.
    const QVector<QVariantList> rows = rowsOf(env.dm(), statstore::stockSummary({}));
    for (const QVariantList& r : rows)
        shown << QStringList{cell(r.at(0)),  cell(r.at(8)),  cell(r.at(9)),  cell(r.at(11)), cell(r.at(12)),
                             cell(r.at(13)), cell(r.at(14)), cell(r.at(15)), cell(r.at(16))}
                     .join(QLatin1Char('|'));
    QCOMPARE(shown, expected);
    statstore::StockFilter f;
    f.goodsName = QStringLiteral("护发");
    // The name filter matches part of the name, so "护发" finds only G02.
    QCOMPARE(rowsOf(env.dm(), statstore::stockSummary(f)).size(), 1);
}

void TestStats::stockMoves()
{
    TestEnv env;
    smallShop(env);
    // An empty filter gives every move, newest first, as the next checks rely on.
    const QVector<QVariantList> rows = rowsOf(env.dm(), statstore::stockMoves(env.dm().dialect(), {}));
    // 4 stock records, 8 consumption lines, 2 return lines; no gift line.
    QCOMPARE(rows.size(), 14);
    // Newest first: the return of G04 comes back into stock.
    const QVariantList& first = rows.first();
    QCOMPARE(first.at(8).toString(), QStringLiteral("2024-02-06 09:00:00"));
    QCOMPARE(statstore::moveKindText(first.at(12)), QStringLiteral("销退"));
    QCOMPARE(first.at(9).toDouble(), 1.0);
    QCOMPARE(first.at(10).toDouble(), 12.0);
    QStringList kinds;
    for (const QVariantList& r : rows) {
        const QString kind = statstore::moveKindText(r.at(12));
        kinds << kind;
        // Signed from the stock's side; the minimum rate is always 0.
        const double q = r.at(9).toDouble();
        if (kind == QStringLiteral("出货") || kind == QStringLiteral("退货"))
            QVERIFY(q <= 0);
        else
            QVERIFY(q >= 0);
        QCOMPARE(r.at(11).toDouble(), 0.0);
    }
    QCOMPARE(kinds.count(QStringLiteral("出货")), 8);
    QCOMPARE(kinds.count(QStringLiteral("进货")), 3);
    QCOMPARE(kinds.count(QStringLiteral("退货")), 1);
    QCOMPARE(kinds.count(QStringLiteral("销退")), 2);
    // The code missing from the catalogue shows with empty goods columns,
    // and goes as soon as a goods filter is set.
    int orphans = 0;
    for (const QVariantList& r : rows)
        if (r.at(13).toString() == QLatin1String("X99")) {
            ++orphans;
            QVERIFY(r.at(0).isNull() && r.at(1).isNull());
            QCOMPARE(r.at(10).toDouble(), 12.0);
        }
    QCOMPARE(orphans, 1);
    statstore::StockFilter f;
    // The filter text "9" still removes X99, whose code contains it: any goods filter drops moves
    // without a catalogue row.
    f.goodsCode = QStringLiteral("9");
    QVERIFY(rowsOf(env.dm(), statstore::stockMoves(env.dm().dialect(), f)).isEmpty());
    // Kind 5 and a null value both give empty text.
    QCOMPARE(statstore::moveKindText(5), QString());
    QCOMPARE(statstore::moveKindText(QVariant()), QString());
}

void TestStats::memberCounts_data()
{
    QTest::addColumn<int>("grouping");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("rows");

    // Each row reads group value|count; a member with no level counts under the empty value,
    // sorted first.
    QTest::newRow("level") << int(statstore::MemberGrouping::Level) << ""
                           << ""
                           << "" << QStringList{"|1", "普通|2", "金卡|3"};
    QTest::newRow("card type as stored") << int(statstore::MemberGrouping::CardType) << ""
                                         << ""
                                         << "" << QStringList{"0|2", "1|3", "2|1"};
    QTest::newRow("sex") << int(statstore::MemberGrouping::Sex) << ""
                         << ""
                         << "" << QStringList{"女|2", "男|4"};
    // M4's null nation and M5's empty nation are counted together under the empty name, giving 2.
    QTest::newRow("nation, none counted under the empty name") << int(statstore::MemberGrouping::Nation) << ""
                                                               << ""
                                                               << "" << QStringList{"|2", "回|1", "汉|3"};
    // The card never issued (1900-08-14) drops out once a from-date is set;
    // an open to-date counts every later card.
    QTest::newRow("issued from") << int(statstore::MemberGrouping::Level) << "2024-03-01"
                                 << ""
                                 << "" << QStringList{"普通|1", "金卡|2"};
    // Up to 2024-03-01 includes M2 issued that day, giving M1 and M2 as 金卡 and M6 with no level.
    QTest::newRow("issued up to a day, whole day") << int(statstore::MemberGrouping::Level) << "2024-01-01"
                                                   << "2024-03-01"
                                                   << "" << QStringList{"|1", "金卡|2"};
    QTest::newRow("lost cards") << int(statstore::MemberGrouping::Level) << ""
                                << ""
                                << "不可用" << QStringList{"普通|1"};
}

void TestStats::memberCounts()
{
    QFETCH(int, grouping);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, status);
    QFETCH(QStringList, rows);
    TestEnv env;
    // A null level pointer is stored as a null value, which is how M6 gets no level.
    const auto add = [&env](const char* card, const char* level, int type, const char* sex,
                            const QVariant& nation, const char* status, const char* issued) {
        env.exec(
            QStringLiteral("insert into t_member(F_hycode,F_name,F_jibie,F_IFnew,F_sex,F_minZu,F_HYstatus,"
                           "F_fromDate) values(?,'x',?,?,?,?,?,?)"),
            {QString::fromUtf8(card), level ? QVariant(QString::fromUtf8(level)) : QVariant(), type,
             QString::fromUtf8(sex), nation, QString::fromUtf8(status), QString::fromUtf8(issued)});
    };
    add("M1", "金卡", 0, "男", QStringLiteral("汉"), "可  用", "2024-01-15");
    add("M2", "金卡", 1, "女", QStringLiteral("汉"), "可  用", "2024-03-01");
    add("M3", "金卡", 1, "男", QStringLiteral("回"), "可  用", "2024-03-20");
    add("M4", "普通", 2, "男", QVariant(), "可  用", "2024-04-02");
    add("M5", "普通", 0, "女", QStringLiteral(""), "不可用", "1900-08-14");
    add("M6", nullptr, 1, "男", QStringLiteral("汉"), "可  用", "2024-02-10");
    // memberTotal is compared before the delete, so it must count every member row, shipped ones
    // included.
    const int before = env.value(QStringLiteral("select count(*) from t_member")).toInt();
    QCOMPARE(statstore::memberTotal(env.dm()), before);

    statstore::MemberStatFilter f;
    if (!from.isEmpty())
        f.issuedFrom = QDate::fromString(from, Qt::ISODate);
    if (!to.isEmpty())
        f.issuedTo = QDate::fromString(to, Qt::ISODate);
    f.status = status;
    // The walk-in member of the shipped rows has no level and type 0... count
    // only the members added here.
    env.exec(QStringLiteral("delete from t_member where F_hycode not like 'M_'"));
    QCOMPARE(render(rowsOf(env.dm(), statstore::memberCounts(statstore::MemberGrouping(grouping), f))), rows);
}

void TestStats::summaryFollowsEveryBillChange()
{
    TestEnv env;
    TdmData& dm = env.dm();
    dm.CurrentOperator = QStringLiteral("op");
    const int m1 = queryfixtures::member(env, "S001", "甲", 1, "金卡", "可  用", "2024-01-01");
    const int m2 = queryfixtures::member(env, "S002", "乙", 0, "金卡", "可  用", "2024-01-01");
    env.exec(QStringLiteral("update t_member set F_beginJE = 1000, F_beginJF = 1000, F_hyJF = 1000"));
    goods(env, "G01", "洗发水", 100, 30, 20);
    goods(env, "G02", "护发素", 100, 40, 25);
    env.exec(
        QStringLiteral("insert into T_goodDH(F_code,F_name,F_amount,F_jifen) values('P01','雨伞',10,50)"));

    const auto lineOf = [](const char* code, double amount, double price, double total) {
        billstore::Line l;
        l.goodCode = QString::fromLatin1(code);
        l.goodName = QStringLiteral("货");
        l.type = QStringLiteral("日用");
        l.amount = amount;
        l.price = Money::fromYuan(price);
        l.total = Money::fromYuan(total);
        return l;
    };
    const auto header = [&dm](BillKind kind, int member, const char* card, const QDate& day,
                              const char* clerk) {
        billstore::Header h;
        h.kind = kind;
        h.code = billstore::nextNumber(dm, kind);
        h.date = day;
        h.memberId = member;
        h.cardNo = QString::fromLatin1(card);
        h.ratio = QStringLiteral("10");
        h.empName = QString::fromUtf8(clerk);
        h.operName = QStringLiteral("op");
        return h;
    };

    // The sale's two lines total 57+30 = 87, so the day row for 小王 reads 2 lines and 87.
    billstore::Header sale = header(BillKind::Consumption, m1, "S001", QDate(2024, 3, 1), "小王");
    sale.total = Money::fromYuan(87);
    QCOMPARE(int(billstore::saveNewSale(dm, sale, {lineOf("G01", 2, 30, 57), lineOf("G02", 1, 40, 30)},
                                        {Money::fromYuan(87), Money()})),
             int(store::Status::Ok));
    compareWithRebuild(dm, "sale");
    QCOMPARE(summarySnapshot(dm).first(), QStringLiteral("D|2024-03-01|小王|2|87"));

    // The return adds its line and subtracts its amount: 3 lines and 87-30 = 57 on the same day.
    billstore::Header ret = header(BillKind::Return, m2, "S002", QDate(2024, 3, 1), "小王");
    ret.total = Money::fromYuan(30);
    QCOMPARE(int(billstore::saveNewSale(dm, ret, {lineOf("G01", 1, 30, 30)}, {Money::fromYuan(30), Money()})),
             int(store::Status::Ok));
    compareWithRebuild(dm, "return");
    QCOMPARE(summarySnapshot(dm).first(), QStringLiteral("D|2024-03-01|小王|3|57"));

    // The redemption and the count-card visit are checked only against a rebuild, showing that
    // saving them leaves the summary rows consistent.
    billstore::Header gift = header(BillKind::Redemption, m1, "S001", QDate(2024, 3, 2), "小李");
    billstore::Line g = lineOf("P01", 1, 0, 0);
    g.dhJF = 50;
    g.totalJF = 50;
    QCOMPARE(int(billstore::saveNewRedemption(dm, gift, {g})), int(store::Status::Ok));
    compareWithRebuild(dm, "redemption");

    billstore::Header visit = header(BillKind::CountCard, m1, "S001", QDate(2024, 3, 2), "小李");
    visit.total = Money::fromYuan(1);
    QCOMPARE(int(billstore::saveNewVisit(dm, visit)), int(store::Status::Ok));
    compareWithRebuild(dm, "visit");

    // An edit moves the sale to another day, salesperson and number.
    billstore::Bill loaded;
    QCOMPARE(int(billstore::loadBill(dm, sale.id, &loaded)), int(store::Status::Ok));
    loaded.header.date = QDate(2024, 3, 20);
    loaded.header.empName = QStringLiteral("小李");
    // An edited number, day and salesperson move the sale's summary rows. The old day then keeps
    // only the return: 1 line and -30.
    loaded.header.code = loaded.header.code + QStringLiteral("9");
    QCOMPARE(int(billstore::saveEditedBill(dm, loaded.header)), int(store::Status::Ok));
    compareWithRebuild(dm, "edit");
    QVERIFY(summarySnapshot(dm).contains(QStringLiteral("D|2024-03-20|小李|2|87")));
    QVERIFY(summarySnapshot(dm).contains(QStringLiteral("D|2024-03-01|小王|1|-30")));

    // A refused edit leaves the rows as they were.
    billstore::Header stale = loaded.header;
    // A stale row version makes the save return Conflict, and the summary rows must not have
    // changed.
    stale.rowVersion -= 1;
    const QStringList before = summarySnapshot(dm);
    QCOMPARE(int(billstore::saveEditedBill(dm, stale)), int(store::Status::Conflict));
    QCOMPARE(summarySnapshot(dm), before);

    // Deleting the return leaves nothing dated 2024-03-01.
    QCOMPARE(int(billstore::deleteBill(dm, ret.id, ret.rowVersion)), int(store::Status::Ok));
    compareWithRebuild(dm, "delete");
    QVERIFY(!summarySnapshot(dm).join(QLatin1Char('\n')).contains(QStringLiteral("2024-03-01")));

    // Salespeople and goods told apart by letter case only: the rows are
    // kept as the bills spell them, on either engine.
    for (const char* clerk : {"Amy", "amy"}) {
        billstore::Header h = header(BillKind::Consumption, m1, "S001", QDate(2024, 3, 5), clerk);
        h.total = Money::fromYuan(30);
        billstore::Line l = lineOf(clerk[0] == 'A' ? "G01" : "g01", 1, 30, 30);
        QCOMPARE(int(billstore::saveNewSale(dm, h, {l}, {Money::fromYuan(30), Money()})),
                 int(store::Status::Ok));
    }
    compareWithRebuild(dm, "names in two cases");

    // Every bill left at this point belongs to m1, so removing the member must empty both summary
    // tables.
    QCOMPARE(int(memberstore::remove(dm, m1)), int(store::Status::Ok));
    compareWithRebuild(dm, "member removed");
    QVERIFY(summarySnapshot(dm).isEmpty());

    billstore::Header again = header(BillKind::Consumption, m2, "S002", QDate(2024, 4, 1), "小王");
    again.total = Money::fromYuan(30);
    QCOMPARE(
        int(billstore::saveNewSale(dm, again, {lineOf("G01", 1, 30, 30)}, {Money::fromYuan(30), Money()})),
        int(store::Status::Ok));
    // Clearing only the consumption data must also clear the summary row of the new sale.
    maintenancestore::ClearSelection clear{};
    clear[maintenancestore::Consumption] = true;
    QCOMPARE(int(maintenancestore::clearData(dm, clear)), int(store::Status::Ok));
    QVERIFY(summarySnapshot(dm).isEmpty());
}

void TestStats::summaryMatchesWorkTablesOnRandomShop()
{
    TestEnv env;
    TdmData& dm = env.dm();
    // A fixed seed gives the same shop on every run, so a failure can be reproduced.
    QRandomGenerator rng(20240131);
    const QStringList clerks{QStringLiteral("小王"), QStringLiteral("小李"), QStringLiteral("王强"),
                             QString()};
    {
        store::Transaction tx(dm);
        // The catalogue holds G00 to G29, but stock records and bill lines draw from 32 codes, so
        // G30 and G31 occur without a catalogue row.
        for (int g = 0; g < 30; ++g)
            tx.exec(QStringLiteral(
                        "insert into t_goods(F_code,F_name,F_amount,F_price1,F_price2) values(?,?,?,?,?)"),
                    {QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')), QStringLiteral("货%1").arg(g),
                     rng.bounded(100), rng.bounded(1, 50), rng.bounded(1, 30)});
        for (int s = 0; s < 200; ++s)
            tx.exec(
                QStringLiteral("insert into t_goodJHrec(F_GoodCode,F_editDate,F_amount,F_price2,F_OperFlag) "
                               "values(?,'2024-01-01',?,?,?)"),
                {QStringLiteral("G%1").arg(rng.bounded(32), 2, 10, QLatin1Char('0')), rng.bounded(1, 20),
                 rng.bounded(1, 30), rng.bounded(2) ? 1 : -1});
        const QDate start(2023, 12, 1);
        for (int b = 0; b < 3000; ++b) {
            // Flags run from 1 to 4, and bills with flag 2 or 3 carry F_operFlag -1, so returns
            // subtract.
            const int flag = 1 + rng.bounded(4);
            const QDate day = start.addDays(rng.bounded(120));
            // Days spread over 120 days from 2023-12-01, with times on whole or half hours, so
            // several bills share one date-time and the test range cuts across the data.
            const QString stamp =
                day.toString(Qt::ISODate) + QStringLiteral(" %1:%2:00")
                                                .arg(8 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                                                .arg(rng.bounded(2) * 30, 2, 10, QLatin1Char('0'));
            const QString code = QStringLiteral("B%1").arg(b, 6, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("insert into depotM(F_code,F_date,F_empID,F_flag,F_OperFlag,F_empName) "
                                   "values(?,?,1,?,?,?)"),
                    {code, stamp, flag, flag == 2 || flag == 3 ? -1 : 1, clerks.at(rng.bounded(4))});
            // Bills get 0 to 3 lines; quantities may be 0 and a third of the prices are 0. The
            // totals use a 0.70 to 0.99 factor rounded to cents.
            const int lines = rng.bounded(4);
            for (int l = 0; l < lines; ++l) {
                const double amount = rng.bounded(4); // zero quantities too
                const double price = rng.bounded(3) == 0 ? 0 : rng.bounded(1, 40) + 0.5;
                tx.exec(QStringLiteral("insert into depotD(F_Code,F_GoodCode,F_Amount,F_Price,F_TotalPrice) "
                                       "values(?,?,?,?,?)"),
                        {code, QStringLiteral("G%1").arg(rng.bounded(32), 2, 10, QLatin1Char('0')), amount,
                         price, std::round(amount * price * (0.7 + rng.bounded(30) / 100.0) * 100) / 100});
            }
        }
        QVERIFY(tx.commit());
    }
    // One rebuild after loading builds the summary rows that the summary-based statements read.
    QCOMPARE(int(statstore::rebuild(dm)), int(store::Status::Ok));

    const QDate from(2024, 1, 5);
    const QDate to(2024, 2, 24);
    for (int p : {int(DayPeriod::Day), int(DayPeriod::TenDays), int(DayPeriod::Month)}) {
        for (const QString& clerk : {QString(), QStringLiteral("王")}) {
            statstore::SalesFilter f;
            f.dates.from = from;
            f.dates.to = to;
            f.clerk = clerk;
            const QStringList summary =
                render(rowsOf(dm, statstore::consumptionByPeriod(dm.dialect(), f, DayPeriod(p))));
            const QStringList work = render(analysisByWorkTable(dm, from, to, clerk, DayPeriod(p)));
            // An empty work-table result would also mean a failed step, so it is rejected before
            // comparing.
            QVERIFY(!work.isEmpty());
            QCOMPARE(summary, work);
        }
    }
    for (const QString& clerk : {QString(), QStringLiteral("小")}) {
        statstore::GoodsFilter f;
        f.dates.from = from;
        f.dates.to = to;
        f.clerk = clerk;
        const QStringList work = render(goodsByWorkTable(dm, from, to, clerk));
        // Requiring more than 20 goods rows keeps the comparison from passing on a near-empty
        // result.
        QVERIFY(work.size() > 20);
        QCOMPARE(render(rowsOf(dm, statstore::goodsSales(dm.dialect(), f))), work);
    }
    QStringList stock;
    for (const QVariantList& r : rowsOf(dm, statstore::stockSummary({})))
        stock << render({{r.at(0), r.at(9), r.at(11), r.at(12), r.at(13), r.at(14), r.at(15), r.at(16)}});
    QCOMPARE(stock, render(stockByWorkTable(dm)));
}

void TestStats::olderFileGetsSummaryRows()
{
    TestEnv env;
    smallShop(env);
    // The expected rows come from a rebuild on the current version, so the upgraded file must end
    // up with the same rows.
    QCOMPARE(int(statstore::rebuild(env.dm())), int(store::Status::Ok));
    const QStringList expected = summarySnapshot(env.dm());
    QVERIFY(expected.size() > 10);
    // A file of the previous version: no summary tables.
    QVERIFY(env.exec(QStringLiteral("drop table t_statDay")));
    QVERIFY(env.exec(QStringLiteral("drop table t_statGoods")));
    // Version 6 is the last one without them.
    QVERIFY(env.exec(QStringLiteral("update cfg_Schema set F_version = 6")));
    QString error;
    // A server database is upgraded on the open connection; a file is closed and reopened, and the
    // open is what brings it up to date.
    if (TestEnv::onServer()) {
        // A server database is brought up to date on the open connection.
        QSqlDatabase db = env.dm().ADOcnn();
        QVERIFY2(database::upgrade(db, &error), qPrintable(error));
    } else {
        const QString file = env.dbFile();
        env.dm().closeConnection();
        QVERIFY2(env.dm().openFile(file, &error), qPrintable(error));
    }
    // The upgrade must reach the current schema version and recreate summary rows equal to those
    // taken before the tables were dropped.
    QCOMPARE(env.value(QStringLiteral("select max(F_version) from cfg_Schema")).toInt(),
             database::schemaVersion());
    QCOMPARE(summarySnapshot(env.dm()), expected);
}

QTEST_MAIN(TestStats)
#include "test_stats.moc"
