#include "stores/querystore.h"

#include "core/dataset.h"
#include "core/dialect.h"
#include "core/storetx.h"

namespace querystore {

namespace {

// Bill and top-up stamps are "yyyy-MM-dd hh:mm:ss" texts: the lower bound is
// the bare day, the upper bound the next day, compared with "<".
void addStampRange(store::SqlCondition& c, const QString& column, const DateRange& r)
{
    if (r.from)
        c.add(column + QStringLiteral(" >= ?"), {dates::text(*r.from)});
    if (r.to)
        c.add(column + QStringLiteral(" < ?"), {dates::text(r.to->addDays(1))});
}

// Date columns (joining date): bound as dates.
void addDateRange(store::SqlCondition& c, const QString& column, const DateRange& r)
{
    if (r.from)
        c.add(column + QStringLiteral(" >= ?"), {*r.from});
    if (r.to)
        c.add(column + QStringLiteral(" < ?"), {r.to->addDays(1)});
}

void addContains(store::SqlCondition& c, const QString& column, const QString& text)
{
    const QString t = text.trimmed();
    if (!t.isEmpty())
        c.add(column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {containsPattern(t)});
}

void addCardType(store::SqlCondition& c, const QString& column, const CardTypeFilter& type)
{
    if (type)
        c.add(column + QStringLiteral(" = ?"), {*type});
}

// The member filters common to every window, as "`column` is one of the
// members that match" (`memberColumn` of t_member): the matching members are
// found first (a contains match reads the name index instead of the
// members), then their rows by the member index, so a filter that matches
// few members needs no pass over every bill. Without a filter, nothing.
void addMemberFilters(store::SqlCondition& c, const QString& column, const QString& memberColumn,
                      const QString& cardNo, const QString& name, const QString& level,
                      const CardTypeFilter& type)
{
    store::SqlCondition mf;
    addContains(mf, QStringLiteral("mf.F_hycode"), cardNo);
    addContains(mf, QStringLiteral("mf.F_name"), name);
    addContains(mf, QStringLiteral("mf.F_jibie"), level);
    addCardType(mf, QStringLiteral("mf.F_IFnew"), type);
    if (mf.isEmpty())
        return;
    const QString ids = QStringLiteral("select mf.F_ID from t_member mf where ") + mf.where;
    // Another column of the matching members is read by their numbers, so the
    // match itself still reads the name index alone.
    const QString members =
        memberColumn == QLatin1String("F_ID")
            ? ids
            : QString(QStringLiteral("select mc.") + memberColumn +
                      QStringLiteral(" from t_member mc where mc.F_ID in (") + ids + QStringLiteral(")"));
    c.add(column + QStringLiteral(" in (") + members + QStringLiteral(")"), mf.params);
}

bool anyMemberFilter(const QString& cardNo, const QString& name, const QString& level,
                     const CardTypeFilter& type)
{
    return !cardNo.trimmed().isEmpty() || !name.trimmed().isEmpty() || !level.trimmed().isEmpty() ||
           type.has_value();
}

// The filters of a bill header `alias` (number, clerk) and of its member.
void addBillFilters(store::SqlCondition& c, const QString& alias, const BillFilter& f)
{
    addContains(c, alias + QStringLiteral(".F_code"), f.billCode);
    addMemberFilters(c, alias + QStringLiteral(".F_empID"), QStringLiteral("F_ID"), f.cardNo, f.name, f.level,
                     f.cardType);
    addContains(c, alias + QStringLiteral(".F_empName"), f.clerk);
}

// The filters of the bill lines "d".
void addLineFilters(store::SqlCondition& c, const BillFilter& f)
{
    addContains(c, QStringLiteral("d.F_GoodCode"), f.goodsCode);
    addContains(c, QStringLiteral("d.F_GoodName"), f.goodsName);
    addContains(c, QStringLiteral("d.F_Mem"), f.remark);
}

// A member filter drops the rows without a member anyway; joining them
// inner lets the database start from the members.
QString memberJoin(bool filtered)
{
    return filtered ? QStringLiteral(" join t_member m") : QStringLiteral(" left join t_member m");
}

Statement finish(const QString& head, const store::SqlCondition& c, const QStringList& order)
{
    Statement s;
    s.sql = head;
    if (!c.isEmpty())
        s.sql += QStringLiteral(" where ") + c.where;
    s.params = c.params;
    s.order = order;
    return s;
}

// Bill lines in the order of the bill-date index, then bill and line
// (a bill without lines has no line number).
const QStringList kBillLineOrder = {QStringLiteral("dm_date"), QStringLiteral("dm_ID"),
                                    QStringLiteral("d_ID")};

const QString kMemberColumns =
    QStringLiteral("m.F_hycode, m.F_name, m.F_sex, m.F_jibie, m.F_rate, m.F_IFnew, "
                   "m.F_beginJE, m.F_HyJF, m.F_HyXF");

} // namespace

TPagedQuery pagedQuery(const Statement& s)
{
    TPagedQuery q;
    q.select = s.sql;
    q.params = s.params;
    q.order = s.order;
    return q;
}

QString containsPattern(const QString& text)
{
    return QLatin1Char('%') + startsPattern(text);
}

QString startsPattern(const QString& text)
{
    QString out;
    out.reserve(text.size() + 1);
    for (QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out + QLatin1Char('%');
}

Statement salesTotal(const BillFilter& f)
{
    store::SqlCondition c;
    addStampRange(c, QStringLiteral("r.F_date"), f.dates);
    c.add(QStringLiteral("r.F_flag in (1, 2, 3, 4)"));
    addBillFilters(c, QStringLiteral("r"), f);
    // Every bill belongs to a member here: a bill whose member is gone is not listed.
    return finish(QStringLiteral("select ") + kMemberColumns +
                      QStringLiteral(", r.F_code as r_code, r.F_date as r_date, r.F_empName as r_EmpName, "
                                     "r.F_hyJF as r_hyJF, r.F_totalprice as r_hyXF, m.F_rate as r_rate, "
                                     "r.F_mem as r_mem, r.F_ID as r_ID "
                                     "from depotM r join t_member m on m.F_ID = r.F_empID"),
                  c, {QStringLiteral("r_date"), QStringLiteral("r_ID")});
}

Statement salesDetail(const BillFilter& f)
{
    store::SqlCondition c;
    addStampRange(c, QStringLiteral("dm.F_date"), f.dates);
    c.add(QStringLiteral("dm.F_flag in (1, 2, 3, 4)"));
    addBillFilters(c, QStringLiteral("dm"), f);
    addLineFilters(c, f);
    const bool goodsFiltered =
        !f.goodsCode.trimmed().isEmpty() || !f.goodsName.trimmed().isEmpty() || !f.remark.trimmed().isEmpty();
    return finish(
        QStringLiteral("select ") + kMemberColumns +
            QStringLiteral(
                ", dm.F_code as dm_code, dm.F_date as dm_date, dm.F_empName as dm_empName, "
                "d.F_GoodCode as F_goodCode, d.F_GoodName as F_goodName, d.F_Type as F_type, "
                "d.F_Spec as F_spec, d.F_Unit as F_unit, d.F_Address as F_address, "
                "d.F_Amount as F_amount, d.F_Price as d_price, d.F_Rate as d_rate, "
                "d.F_TotalPrice as d_totalprice, d.F_Mem as d_mem, dm.F_ID as dm_ID, d.F_ID as d_ID "
                "from depotM dm") +
            (goodsFiltered ? QStringLiteral(" join depotD d") : QStringLiteral(" left join depotD d")) +
            QStringLiteral(" on d.F_Code = dm.F_code") +
            memberJoin(anyMemberFilter(f.cardNo, f.name, f.level, f.cardType)) +
            QStringLiteral(" on m.F_ID = dm.F_empID"),
        c, kBillLineOrder);
}

Statement redemptionDetail(const BillFilter& f)
{
    store::SqlCondition c;
    addStampRange(c, QStringLiteral("dm.F_date"), f.dates);
    c.add(QStringLiteral("dm.F_flag = 3"));
    addBillFilters(c, QStringLiteral("dm"), f);
    addLineFilters(c, f);
    return finish(
        QStringLiteral("select m.F_hycode, m.F_name, m.F_jibie, m.F_IFnew, m.F_beginJE, m.F_HyJF, m.F_HyXF, "
                       "dm.F_code as dm_code, dm.F_date as dm_date, dm.F_empName as dm_empName, "
                       "d.F_GoodCode as F_goodCode, d.F_GoodName as F_goodName, d.F_Amount as F_amount, "
                       "d.F_dhJF as F_dhJF, d.F_totalJF as F_totalJF, d.F_Mem as d_mem, dm.F_ID as dm_ID, "
                       "d.F_ID as d_ID from depotM dm join depotD d on d.F_Code = dm.F_code") +
            memberJoin(anyMemberFilter(f.cardNo, f.name, f.level, f.cardType)) +
            QStringLiteral(" on m.F_ID = dm.F_empID"),
        c, kBillLineOrder);
}

Statement topUpDetail(const TopUpFilter& f)
{
    store::SqlCondition c;
    addStampRange(c, QStringLiteral("xf.F_editDate"), f.dates);
    addMemberFilters(c, QStringLiteral("xf.F_HYcode"), QStringLiteral("F_hycode"), f.cardNo, f.name, f.level,
                     f.cardType);
    addContains(c, QStringLiteral("xf.F_OperName"), f.operatorName);
    return finish(QStringLiteral("select ") + kMemberColumns +
                      QStringLiteral(", xf.F_editDate, xf.F_JFprice, xf.F_YHprice, xf.F_OperName, "
                                     "xf.F_ID as xf_ID from T_xuFeiRec xf") +
                      memberJoin(anyMemberFilter(f.cardNo, f.name, f.level, f.cardType)) +
                      // A record without a card number belongs to no one
                      // member (several may have none): listed once, alone.
                      QStringLiteral(" on m.F_hycode = xf.F_HYcode and xf.F_HYcode <> ''"),
                  c, {QStringLiteral("F_editDate"), QStringLiteral("xf_ID")});
}

Statement memberActivity(const MemberFilter& f)
{
    store::SqlCondition c;
    addDateRange(c, QStringLiteral("m.F_fromDate"), f.joined);
    addMemberFilters(c, QStringLiteral("m.F_ID"), QStringLiteral("F_ID"), f.cardNo, f.name, f.level,
                     f.cardType);
    // Bills of the four kinds counted per member by the (member, kind)
    // index; members without one are not listed. Read in member order, the
    // first rows come without counting every member's bills.
    c.add(QStringLiteral(
        "exists (select 1 from depotM e where e.F_empID = m.F_ID and e.F_flag in (1, 2, 3, 4))"));
    return finish(QStringLiteral("select m.F_hycode, m.F_name, m.F_sex, m.F_fromDate, m.F_jibie, m.F_rate, "
                                 "m.F_IFnew, m.F_beginJE, m.F_HyJF, m.F_HyXF, "
                                 "(select count(*) from depotM n where n.F_empID = m.F_ID "
                                 "and n.F_flag in (1, 2, 3, 4)) as XFnum, m.F_ID from t_member m"),
                  c, {QStringLiteral("F_ID")});
}

Statement idleMembers(const MemberFilter& f, int days, const QDate& today)
{
    store::SqlCondition c;
    // Each member's last bill (highest number, any kind), read from the
    // bills in date order (the cross join keeps the bills outside): the
    // oldest come first without looking at every member. Every test on the
    // member goes through the bill's member number, so the member row is
    // joined only for its columns (a test on the joined member would make
    // the database prepare a filter over all members first). A member filter
    // finds its members' bills by the member index instead.
    c.add(QStringLiteral("m.F_ID = dm.F_empID"));
    c.add(QStringLiteral("dm.F_ID = (select max(x.F_ID) from depotM x where x.F_empID = dm.F_empID)"));
    c.add(QStringLiteral("exists (select 1 from t_member s where s.F_ID = dm.F_empID and s.F_HYstatus = ?)"),
          {QStringLiteral("可  用")});
    addMemberFilters(c, QStringLiteral("dm.F_empID"), QStringLiteral("F_ID"), f.cardNo, f.name, f.level,
                     f.cardType);
    // No bill of the four kinds on or after the cut-off day, by the
    // (member, kind, date) index.
    c.add(QStringLiteral("not exists (select 1 from depotM l where l.F_empID = dm.F_empID "
                         "and l.F_flag in (1, 2, 3, 4) and l.F_date >= ?)"),
          {dates::text(today.addDays(-days))});
    return finish(QStringLiteral("select m.F_hycode as F_Hycode, m.F_name, m.F_sex, m.F_fromDate, m.F_IFnew, "
                                 "m.F_jibie, m.F_rate, m.F_beginJE, m.F_hyJF, m.F_hyXF, m.F_homePhone, "
                                 "m.F_movePhone, m.F_birthday, m.F_unit, m.F_address, m.F_minZu, m.F_email, "
                                 "m.F_ZJname, m.F_ZJcode, m.F_mem, dm.F_date as dm_date, dm.F_ID as dm_ID "
                                 "from depotM dm cross join t_member m"),
                  c, {QStringLiteral("dm_date"), QStringLiteral("dm_ID")});
}

QStringList levelNames(TdmData& dm)
{
    QStringList out;
    for (const QVariantList& row : store::readRows(
             dm, QStringLiteral("select distinct F_name from t_code where F_name <> '' and F_type = ?"),
             {QStringLiteral("jibie")}))
        out << row.value(0).toString();
    return out;
}

QStringList levelNamesByCode(TdmData& dm)
{
    QStringList out;
    for (const QVariantList& row :
         store::readRows(dm, QStringLiteral("select F_name from T_jibie where F_name <> '' order by F_code")))
        out << row.value(0).toString();
    return out;
}

QStringList clerkNames(TdmData& dm)
{
    QStringList out;
    for (const QVariantList& row : store::readRows(
             dm, QStringLiteral("select distinct F_name from t_code where F_name <> '' and F_type = ?"),
             {QStringLiteral("empname")}))
        out << row.value(0).toString();
    return out;
}

} // namespace querystore
