/*
 * Keeps two summary tables derived from the bill headers (depotM) and lines (depotD), and builds
 * the statistics statements. t_statDay holds line counts and amounts per day and salesperson for
 * bills of flag 1 or 2. t_statGoods holds the same per goods code, name, type and bill flag 1 to
 * 3, with quantity and list value too. applyCodes adds or takes back the share of given bills with
 * upserts, and rebuild refills both tables from every bill. Both recompute from the bill rows as
 * they are at that moment, so a bill must be taken back before its rows change or go, and added
 * after.
 */
#include "stores/statstore.h"

#include "core/dialect.h"
#include "core/dialectparts.h"
#include "core/dmdata.h"

namespace statstore {

namespace {

using querystore::Statement;

// The keys of a bill line's summary rows, from the header "m" and the line "d".
// Texts are grouped as spelt, as the summary rows' keys tell them apart (the
// server's texts that compare without letter case would otherwise put "Amy"
// and "amy" in one group).
const QString kDay = QStringLiteral("coalesce(substr(m.F_date, 1, 10), '')");
// Null texts become '' so no key column holds null: a unique key treats nulls as distinct, so an
// upsert could never find such a row again.
const QString kClerk = QStringLiteral("CAST(coalesce(m.F_empName, '') AS TEXT)");

// What the chosen bills ("where" over m and d) add to the summary rows. With
// `upsert` the sums are added to rows that exist; the values carry `sign`.
QStringList fillStatements(const QString& where, bool upsert, const QString& sign)
{
    // The bills first, then their lines by number (for a few bills: by key).
    const QString from = QStringLiteral(" from depotM m cross join depotD d where d.F_Code = m.F_code and ");
    QString day = QStringLiteral("insert into t_statDay(F_day, F_empName, F_lines, F_amount) select ") +
                  kDay + QStringLiteral(", ") + kClerk + QStringLiteral(", ") + sign +
                  QStringLiteral(" * count(*), ") + sign +
                  QStringLiteral(" * coalesce(sum(d.F_TotalPrice * m.F_OperFlag), 0)") + from +
                  QStringLiteral("(m.F_flag = 1 or m.F_flag = 2)") + where + QStringLiteral(" group by ") +
                  kDay + QStringLiteral(", ") + kClerk;
    const QString keys = QStringLiteral(", CAST(coalesce(d.F_GoodCode, '') AS TEXT), "
                                        "CAST(coalesce(d.F_GoodName, '') AS TEXT), "
                                        "CAST(coalesce(d.F_Type, '') AS TEXT), m.F_flag");
    // F_beginPrice sums quantity times line price, the list value that goodsSales turns into an
    // average price and a rate.
    QString goods =
        QStringLiteral("insert into t_statGoods(F_day, F_empName, F_goodcode, F_goodName, F_type, F_flag, "
                       "F_lines, F_amount, F_totalprice, F_beginPrice) select ") +
        kDay + QStringLiteral(", ") + kClerk + keys + QStringLiteral(", ") + sign +
        QStringLiteral(" * count(*), ") + sign +
        QStringLiteral(" * coalesce(sum(d.F_Amount * m.F_OperFlag), 0), ") + sign +
        QStringLiteral(" * coalesce(sum(d.F_TotalPrice * m.F_OperFlag), 0), ") + sign +
        QStringLiteral(" * coalesce(sum(d.F_Amount * d.F_Price * m.F_OperFlag), 0)") + from +
        QStringLiteral("(m.F_flag = 1 or m.F_flag = 2 or m.F_flag = 3)") + where +
        QStringLiteral(" group by ") + kDay + QStringLiteral(", ") + kClerk + keys;
    // Each conflict target names exactly the group-by columns of its statement, so a bill's share
    // lands on the row it was first added to; without upsert the plain inserts expect emptied
    // tables.
    if (upsert) {
        day += QStringLiteral(" on conflict(F_day, F_empName) do update set "
                              "F_lines = t_statDay.F_lines + excluded.F_lines, "
                              "F_amount = t_statDay.F_amount + excluded.F_amount");
        goods +=
            QStringLiteral(" on conflict(F_day, F_empName, F_goodcode, F_goodName, F_type, F_flag) do update "
                           "set F_lines = t_statGoods.F_lines + excluded.F_lines, "
                           "F_amount = t_statGoods.F_amount + excluded.F_amount, "
                           "F_totalprice = t_statGoods.F_totalprice + excluded.F_totalprice, "
                           "F_beginPrice = t_statGoods.F_beginPrice + excluded.F_beginPrice");
    }
    return {day, goods};
}

// Placeholders for an IN list: n = 3 gives "?,?,?", and n = 0 gives empty text.
QString marks(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return s;
}

// Blank text adds nothing; otherwise a LIKE with backslash as escape character, which is what
// containsPattern escapes with.
void addContains(store::SqlCondition& c, const QString& column, const QString& text)
{
    const QString t = text.trimmed();
    if (!t.isEmpty())
        c.add(column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {querystore::containsPattern(t)});
}

// The summary rows keep their texts as spelt, in columns that compare letter
// case on a server: a filter on them ignores it, as the bills' own columns do.
void addCaselessContains(store::SqlCondition& c, const Dialect& d, const QString& column, const QString& text)
{
    const QString t = text.trimmed();
    if (!t.isEmpty())
        c.add(d.containsLike(column), {querystore::containsPattern(t)});
}

// Days of a summary row (text "yyyy-MM-dd"): an upper bound takes its whole day.
void addDayRange(store::SqlCondition& c, const QString& column, const querystore::DateRange& r)
{
    // Both bounds are inclusive, which covers the whole last day because a summary row's day text
    // holds no time.
    if (r.from)
        c.add(column + QStringLiteral(" >= ?"), {dates::text(*r.from)});
    if (r.to)
        c.add(column + QStringLiteral(" <= ?"), {dates::text(*r.to)});
}

// Bill stamps "yyyy-MM-dd hh:mm:ss".
void addStampRange(store::SqlCondition& c, const QString& column, const querystore::DateRange& r)
{
    // A stamp on the last day sorts after the bare day text, so the upper bound is the next day,
    // exclusive: with `to` on day D, a bill at 23:59 on D still counts.
    if (r.from)
        c.add(column + QStringLiteral(" >= ?"), {dates::text(*r.from)});
    if (r.to)
        c.add(column + QStringLiteral(" < ?"), {dates::text(r.to->addDays(1))});
}

// Only the condition's values are bound, so `head` and `tail` must hold no placeholders; " where "
// appears only when the condition has terms, and `tail` follows it.
Statement finish(const QString& head, const store::SqlCondition& c, const QString& tail = QString(),
                 const QStringList& order = {})
{
    Statement s;
    s.order = order;
    s.sql = head;
    if (!c.isEmpty())
        s.sql += QStringLiteral(" where ") + c.where;
    s.sql += tail;
    s.params = c.params;
    return s;
}

// The columns use alias g, so each caller must name t_goods as g.
void addStockFilters(store::SqlCondition& c, const StockFilter& f)
{
    addContains(c, QStringLiteral("g.F_code"), f.goodsCode);
    addContains(c, QStringLiteral("g.F_name"), f.goodsName);
    addContains(c, QStringLiteral("g.F_type"), f.goodsType);
}

// A quotient that is 0 when its divisor is 0 (or missing).
QString quotient(const QString& a, const QString& b)
{
    // With b null or 0 the case yields 0 instead of dividing; b appears twice in the text.
    return QStringLiteral("case when coalesce(") + b + QStringLiteral(", 0) <> 0 then (") + a +
           QStringLiteral(") / (") + b + QStringLiteral(") else 0 end");
}

} // namespace

// A negative sign takes bills back, and any other value, 0 included, adds them. Codes go 400 to a
// statement: 1000 codes run as 400, 400 and 200. No further chunk starts once the transaction has
// failed, and the return tells whether every statement succeeded.
bool applyCodes(store::Transaction& tx, const QStringList& codes, int sign)
{
    const QString s = sign < 0 ? QStringLiteral("-1") : QStringLiteral("1");
    constexpr int kChunk = 400;
    for (int at = 0; at < codes.size() && tx.ok(); at += kChunk) {
        const QStringList part = codes.mid(at, kChunk);
        QVariantList params;
        for (const QString& c : part)
            params << c;
        const QString in = QStringLiteral("(") + marks(static_cast<int>(part.size())) + QLatin1Char(')');
        for (const QString& sql : fillStatements(QStringLiteral(" and m.F_code in ") + in, true, s))
            tx.exec(sql, params);
        if (sign < 0) {
            // Rows of the bills' days that count no line any more.
            const QString days = QStringLiteral("(select coalesce(substr(F_date, 1, 10), '') from depotM "
                                                "where F_code in ") +
                                 in + QLatin1Char(')');
            // A row whose line count fell to 0 goes even if its amount is not 0; the days come
            // from depotM, so the bills' headers must still exist here.
            tx.exec(QStringLiteral("delete from t_statDay where F_lines = 0 and F_day in ") + days, params);
            tx.exec(QStringLiteral("delete from t_statGoods where F_lines = 0 and F_day in ") + days, params);
        }
    }
    return tx.ok();
}

bool applyBill(store::Transaction& tx, const QString& code, int sign)
{
    return applyCodes(tx, {code}, sign);
}

// Codes of bills that name the member in the header or in any line; union drops duplicates and
// null codes are skipped.
QStringList memberBillCodes(store::Transaction& tx, int memberId)
{
    QStringList out;
    QSqlQuery q = tx.select(QStringLiteral("select F_code from depotM where F_empID = ? union "
                                           "select F_Code from depotD where F_empID = ?"),
                            {memberId, memberId});
    while (q.next())
        if (!q.value(0).isNull())
            out << q.value(0).toString();
    return out;
}

// The same emptying and plain fill as rebuild(tx), as one text with each statement ended by ";\n".
QString rebuildScript()
{
    QString s = QStringLiteral("delete from t_statDay;\ndelete from t_statGoods;\n");
    for (const QString& sql : fillStatements(QString(), false, QStringLiteral("1")))
        s += sql + QStringLiteral(";\n");
    return s;
}

bool rebuild(store::Transaction& tx)
{
    // Emptied first because the fill uses plain inserts, which would collide with existing rows on
    // the keys the upsert targets.
    tx.exec(QStringLiteral("delete from t_statDay"));
    tx.exec(QStringLiteral("delete from t_statGoods"));
    for (const QString& sql : fillStatements(QString(), false, QStringLiteral("1")))
        tx.exec(sql);
    return tx.ok();
}

store::Status rebuild(TdmData& dm)
{
    store::Transaction tx(dm);
    rebuild(tx);
    tx.commit();
    return tx.result();
}

// Reads t_statDay only, so flag 3 bills never count here. The periodStart expression is both the
// group key and the two date columns. The statement orders itself, so its order list stays empty
// and it is read whole.
Statement consumptionByPeriod(const Dialect& d, const SalesFilter& f, DayPeriod period)
{
    store::SqlCondition c;
    addDayRange(c, QStringLiteral("F_day"), f.dates);
    addCaselessContains(c, d, QStringLiteral("F_empName"), f.clerk);
    const QString start = periodStart(d, QStringLiteral("F_day"), period);
    return finish(
        QStringLiteral("select ") + start + QStringLiteral(" as F_editDate, ") + start +
            QStringLiteral(" as F_tempDate, sum(F_lines) as F_cltNum, sum(F_amount) as F_totalPrice "
                           "from t_statDay"),
        c, QStringLiteral(" group by ") + start + QStringLiteral(" order by 1"));
}

Statement goodsSales(const Dialect& d, const GoodsFilter& f)
{
    store::SqlCondition c;
    addDayRange(c, QStringLiteral("F_day"), f.dates);
    addCaselessContains(c, d, QStringLiteral("F_empName"), f.clerk);
    addCaselessContains(c, d, QStringLiteral("F_goodcode"), f.goodsCode);
    addCaselessContains(c, d, QStringLiteral("F_goodName"), f.goodsName);
    addCaselessContains(c, d, QStringLiteral("F_type"), f.goodsType);
    // Codes that differ only in letter case fall into one group, shown under the spelling min()
    // picks. No flag filter applies, so rows of bill flags 1 to 3 are all summed.
    const Statement inner =
        finish(QStringLiteral("select min(F_goodcode) as F_goodcode, sum(F_amount) as F_amount, "
                              "sum(F_totalprice) as F_totalprice, sum(F_beginPrice) as F_beginPrice "
                              "from t_statGoods"),
               c, QStringLiteral(" group by upper(F_goodcode)"));
    Statement s;
    // F_price is list value over quantity and F_rate is sold value over list value: quantity 4,
    // list value 40 and sold value 30 give a price of 10 and a rate of 0.75. Goods columns are
    // null when no t_goods row matches.
    s.sql = QStringLiteral("select td.F_goodcode, g.F_name as F_goodName, g.F_type, g.F_spec, g.F_address, "
                           "g.F_unit, td.F_amount, ") +
            quotient(QStringLiteral("td.F_beginPrice"), QStringLiteral("td.F_amount")) +
            QStringLiteral(" as F_price, ") +
            quotient(QStringLiteral("td.F_totalprice"), QStringLiteral("td.F_beginPrice")) +
            QStringLiteral(" as F_rate, td.F_totalprice from (") + inner.sql +
            QStringLiteral(") td left join t_goods g on g.F_code = ") +
            caselessText(d, QStringLiteral("td.F_goodcode")) + QStringLiteral(" order by td.F_goodcode");
    s.params = inner.params;
    return s;
}

Statement goodsLines(const GoodsFilter& f)
{
    store::SqlCondition c;
    // The bills of the range first (by their date), then their lines by
    // number: the join order is fixed so that a month among years of bills
    // reads only its own lines.
    c.add(QStringLiteral("d.F_Code = m.F_code"));
    addStampRange(c, QStringLiteral("m.F_date"), f.dates);
    c.add(QStringLiteral("(m.F_flag = 1 or m.F_flag = 2)"));
    addContains(c, QStringLiteral("m.F_empName"), f.clerk);
    addContains(c, QStringLiteral("d.F_GoodCode"), f.goodsCode);
    addContains(c, QStringLiteral("d.F_GoodName"), f.goodsName);
    addContains(c, QStringLiteral("d.F_Type"), f.goodsType);
    // Quantities and totals carry F_OperFlag as in the summaries; the bill date, header id and
    // line id together tell every row apart, which paged reading needs.
    return finish(QStringLiteral("select m.F_date, d.F_GoodCode as F_goodcode, d.F_GoodName as F_goodName, "
                                 "d.F_Type as F_type, d.F_Spec as F_spec, d.F_Address as F_address, "
                                 "d.F_Unit as F_unit, (d.F_Amount * m.F_OperFlag) as F_amount, "
                                 "d.F_Price as F_price, d.F_Rate as F_rate, "
                                 "(d.F_TotalPrice * m.F_OperFlag) as F_totalprice, m.F_empName, "
                                 "d.F_Mem as F_mem, m.F_ID as m_ID, d.F_ID as d_ID "
                                 "from depotM m cross join depotD d"),
                  c, QString(), {QStringLiteral("F_date"), QStringLiteral("m_ID"), QStringLiteral("d_ID")});
}

Statement stockSummary(const StockFilter& f)
{
    store::SqlCondition c;
    addStockFilters(c, f);
    const QString sale = QStringLiteral("coalesce(s.F_sale, 0)");
    const QString listValue = sale + QStringLiteral(" * coalesce(g.F_price1, 0)");
    // Sales come from t_statGoods (flags 1 and 2) and stock in and out from t_goodJHrec, each
    // grouped and joined by upper-cased code. Here F_beginPrice is sold quantity times F_price1: 5
    // sold at 20 gives 100, and a sold value of 80 gives a rate of 0.8. Goods without sales get
    // zeros.
    return finish(
        QStringLiteral("select g.F_code, g.F_name, g.F_type, g.F_spec, g.F_address, g.F_unit, g.F_price1, "
                       "g.F_price2, g.F_amount, g.F_amount * g.F_price2 as F_totalprice, null as F_begin, ") +
            listValue +
            QStringLiteral(" as F_beginPrice, coalesce(j.F_enter, 0) as F_enter, "
                           "coalesce(j.F_out, 0) as F_out, ") +
            sale + QStringLiteral(" as F_sale, coalesce(s.F_salePrice, 0) as F_salePrice, ") +
            quotient(QStringLiteral("coalesce(s.F_salePrice, 0)"), listValue) +
            QStringLiteral(" as F_rate from t_goods g "
                           "left join (select upper(F_goodcode) as F_key, sum(F_amount) as F_sale, "
                           "sum(F_totalprice) as F_salePrice from t_statGoods where F_flag in (1, 2) "
                           "group by upper(F_goodcode)) s on s.F_key = upper(g.F_code) "
                           "left join (select upper(F_GoodCode) as F_key, "
                           "sum(case when F_OperFlag = 1 then F_amount else 0 end) as F_enter, "
                           "sum(case when F_OperFlag = -1 then F_amount else 0 end) as F_out "
                           "from t_goodJHrec group by upper(F_GoodCode)) j on j.F_key = upper(g.F_code)"),
        c, QStringLiteral(" order by g.F_code"));
}

Statement stockMoves(const Dialect& dialect, const StockFilter& f)
{
    // One part per kind of movement, each joined to its goods row and
    // filtered on its own; the parts come in the order of the list (newest
    // first, then bill and line), the bill lines by the date index of the
    // bills, so the first page is read without reading every movement. The
    // stamp of a stock record is written as text like the bill dates (the
    // parts of a union read in one order must agree in kind of value).
    const QString goods = QStringLiteral("g.F_code, g.F_name, g.F_type, g.F_spec, g.F_address, g.F_unit, "
                                         "g.F_price1, g.F_price2, ");
    // Each part builds its own condition, so the stock filters' values are bound again for every
    // part, in the order the parts are added, matching their placeholders.
    const auto part = [&](const QString& columns, const QString& from, const QString& where,
                          const QString& code, Statement& s) {
        store::SqlCondition c;
        c.add(where);
        addStockFilters(c, f);
        // Every part but the first is preceded by union all; the result's column names come from
        // the first part's aliases, so later parts must list values in that order.
        if (!s.sql.isEmpty())
            s.sql += QStringLiteral(" union all ");
        s.sql += QStringLiteral("select ") + goods + columns + from +
                 QStringLiteral(" left join t_goods g on g.F_code = ") + code + QStringLiteral(" where ") +
                 c.where;
        s.params += c.params;
    };
    Statement s;
    const QString lines = QStringLiteral(" from depotM m cross join depotD d");
    // Lines of flag 1 bills show as kind 3 with quantity and total negated; lines of flag 2 bills
    // show as kind 4, positive.
    part(QStringLiteral("m.F_date as F_editDate, -d.F_Amount as F_amount, -d.F_TotalPrice as F_totalprice, "
                        "0 as F_rate, 3 as F_flag, d.F_GoodCode as F_goodcode, m.F_ID as F_bill, "
                        "d.F_ID as F_line"),
         lines, QStringLiteral("d.F_Code = m.F_code and m.F_flag = 1"), QStringLiteral("d.F_GoodCode"), s);
    part(QStringLiteral("m.F_date, +d.F_Amount, +d.F_TotalPrice, 0, 4, d.F_GoodCode, m.F_ID, d.F_ID"), lines,
         QStringLiteral("d.F_Code = m.F_code and m.F_flag = 2"), QStringLiteral("d.F_GoodCode"), s);
    const QString stamp = dialect.stampText(QStringLiteral("j.F_editDate"));
    // Stock records have no bill and line, so their id fills both; a record of operation 1 is kind
    // 1, valued at price2 times quantity, and one of operation -1 is kind 2, negated.
    part(stamp + QStringLiteral(", +j.F_amount, j.F_price2 * j.F_amount, 0, 1, j.F_GoodCode, j.F_ID, j.F_ID"),
         QStringLiteral(" from t_goodJHrec j"), QStringLiteral("j.F_OperFlag = 1"),
         QStringLiteral("j.F_GoodCode"), s);
    part(stamp +
             QStringLiteral(", -j.F_amount, -(j.F_price2 * j.F_amount), 0, 2, j.F_GoodCode, j.F_ID, j.F_ID"),
         QStringLiteral(" from t_goodJHrec j"), QStringLiteral("j.F_OperFlag = -1"),
         QStringLiteral("j.F_GoodCode"), s);
    // F_flag comes last because a bill line and a stock record can share date and ids; the kind
    // keeps them apart.
    s.order = QStringList{QStringLiteral("F_editDate DESC"), QStringLiteral("F_bill DESC"),
                          QStringLiteral("F_line DESC"), QStringLiteral("F_flag")};
    return s;
}

// Labels the kinds stockMoves writes in F_flag: 1 and 2 for stock records, 3 and 4 for bill lines.
// Null, non-numeric or other values give empty text.
QString moveKindText(const QVariant& flag)
{
    bool ok = false;
    const int k = flag.toInt(&ok);
    if (!ok || flag.isNull())
        return QString();
    switch (k) {
    case 1:
        return QStringLiteral("进货");
    case 2:
        return QStringLiteral("退货");
    case 3:
        return QStringLiteral("出货");
    case 4:
        return QStringLiteral("销退");
    default:
        return QString();
    }
}

Statement memberCounts(MemberGrouping grouping, const MemberStatFilter& f)
{
    QString column;
    // Null becomes '', so members without the value form one group; the card type is cast so every
    // grouping yields text names.
    switch (grouping) {
    case MemberGrouping::Level:
        column = QStringLiteral("coalesce(F_jibie, '')");
        break;
    case MemberGrouping::CardType:
        column = QStringLiteral("coalesce(CAST(F_IFnew AS TEXT), '')");
        break;
    case MemberGrouping::Sex:
        column = QStringLiteral("coalesce(F_sex, '')");
        break;
    case MemberGrouping::Nation:
        column = QStringLiteral("coalesce(F_minZu, '')");
        break;
    }
    store::SqlCondition c;
    // The upper bound is the next day, exclusive, so members issued at any time on the last day
    // count; an empty status adds no filter, a set one must match exactly.
    if (f.issuedFrom)
        c.add(QStringLiteral("F_fromDate >= ?"), {*f.issuedFrom});
    if (f.issuedTo)
        c.add(QStringLiteral("F_fromDate < ?"), {f.issuedTo->addDays(1)});
    if (!f.status.isEmpty())
        c.add(QStringLiteral("F_HYstatus = ?"), {f.status});
    return finish(QStringLiteral("select ") + column +
                      QStringLiteral(" as F_name, count(*) as F_num from t_member"),
                  c, QStringLiteral(" group by ") + column + QStringLiteral(" order by 1"));
}

int memberTotal(TdmData& dm)
{
    return store::readValue(dm, QStringLiteral("select count(*) from t_member")).toInt();
}

QStringList goodsTypeNames(TdmData& dm)
{
    QStringList out;
    // Distinct non-empty names in name order; null names fail the <> '' test as well.
    for (const QVariantList& r : store::readRows(
             dm, QStringLiteral("select distinct F_name from T_goodLB where F_name <> '' order by F_name")))
        out << r.value(0).toString();
    return out;
}

} // namespace statstore
