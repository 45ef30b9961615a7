/*
 * Turns the member query dialog's fields into an AND-joined where clause over t_member, with every
 * value bound. Each helper appends its term and values together to the same SqlCondition, so the
 * placeholders and parameters stay in step. An empty text, range or side adds nothing. Birthdays
 * are compared by month and day through the Dialect's expressions, so the year plays no part.
 */
#include "stores/memberquerystore.h"

#include "core/dialect.h"
#include "stores/querystore.h"

namespace memberquery {

namespace {

void addLike(store::SqlCondition& out, const QString& column, const QString& text, bool anywhere)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    // The pattern is bound, never spliced, and the ESCAPE clause makes backslash sequences in it
    // literal.
    out.add(column + QStringLiteral(" LIKE ? ESCAPE '\\'"),
            {anywhere ? querystore::containsPattern(t) : querystore::startsPattern(t)});
}

// Stored dates are "yyyy-MM-dd" texts, possibly with a time: the upper end
// is compared with the next day.
void addRange(store::SqlCondition& out, const QString& column, const std::optional<Range>& r)
{
    if (!r)
        return;
    if (r->from)
        out.add(column + QStringLiteral(" >= ?"), {dates::text(*r->from)});
    if (r->to)
        out.add(column + QStringLiteral(" < ?"), {dates::text(r->to->addDays(1))});
}

int monthDay(const QDate& d)
{
    // Encodes the date as month times 100 plus day, which sorts in calendar order: 14 February
    // gives 214 and 3 November gives 1103.
    return d.month() * 100 + d.day();
}

void addBirthday(store::SqlCondition& out, const std::optional<Range>& r, const Dialect& dialect)
{
    if (!r || (!r->from && !r->to))
        return;
    const QString md = QStringLiteral("(") + dialect.monthOf(QStringLiteral("F_birthday")) +
                       QStringLiteral(" * 100 + ") + dialect.dayOf(QStringLiteral("F_birthday")) +
                       QStringLiteral(")");
    // A birthday before the no-date bound is no birthday at all.
    out.add(QStringLiteral("F_birthday >= ?"), {dates::text(dates::noDateBound())});
    // An open side takes 1 January (101) or 31 December (1231), so a one-sided range runs to the
    // year's end or from its start.
    const int from = r->from ? monthDay(*r->from) : 101;
    const int to = r->to ? monthDay(*r->to) : 1231;
    // For example, 20 December to 10 January gives 1220 > 110, so the range takes the wrap branch:
    // md >= 1220 or md <= 110.
    if (from <= to)
        out.add(md + QStringLiteral(" between ? and ?"), {from, to});
    else
        out.add(QStringLiteral("(") + md + QStringLiteral(" >= ? or ") + md + QStringLiteral(" <= ?)"),
                {from, to});
}

} // namespace

store::SqlCondition condition(const Conditions& c, const Dialect& dialect)
{
    store::SqlCondition out;
    addLike(out, QStringLiteral("F_name"), c.name, true);
    addLike(out, QStringLiteral("F_sex"), c.sex, false);
    addLike(out, QStringLiteral("F_movephone"), c.mobile, false);
    addLike(out, QStringLiteral("F_type"), c.classPath, false);
    addLike(out, QStringLiteral("F_minzu"), c.nation, false);
    addLike(out, QStringLiteral("F_unit"), c.unit, true);
    addLike(out, QStringLiteral("F_postcode"), c.postcode, false);
    addLike(out, QStringLiteral("F_address"), c.address, true);
    addLike(out, QStringLiteral("F_homephone"), c.homePhone, false);
    addLike(out, QStringLiteral("F_email"), c.email, true);
    addLike(out, QStringLiteral("F_hycode"), c.cardNo, false);
    addLike(out, QStringLiteral("F_jibie"), c.level, false);
    if (c.cardType)
        out.add(QStringLiteral("F_IFnew = ?"), {*c.cardType});
    addRange(out, QStringLiteral("F_fromDate"), c.issued);
    addRange(out, QStringLiteral("F_toDate"), c.expires);
    addBirthday(out, c.birthday, dialect);
    return out;
}

} // namespace memberquery
