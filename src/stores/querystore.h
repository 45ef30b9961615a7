#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Dialect;
struct TPagedQuery;
class TdmData;

// The statements of the query windows: typed filters in, a statement with
// its bound values out. Every text filter is a "contains" match in which
// quotes, "%" and "_" are plain characters; a filter holding only blanks
// adds nothing. A date range leaves a side open when its bound is not set,
// and an upper bound includes its whole day.
namespace querystore {

// A statement without ORDER BY and the order of its rows: result columns,
// each optionally followed by " DESC", that together tell every row apart
// and that an index gives in that order, so the rows can be read page by page
// (TPagedQuery). Empty: a statement read whole, ordered by its own text.
struct Statement
{
    Statement() = default;
    Statement(QString text, QVariantList values = {}, QStringList rowOrder = {})
        : sql(std::move(text)), params(std::move(values)), order(std::move(rowOrder))
    {
    }
    QString sql;
    QVariantList params;
    QStringList order;
};

struct DateRange
{
    std::optional<QDate> from; // unset: open below
    std::optional<QDate> to;   // unset: open above; set: the whole day counts
};

// Card-type filter: unset adds nothing; 0..3 the stored type; any other
// number (a typed text that is no item) matches no member.
using CardTypeFilter = std::optional<int>;

// Consumption totals, consumption detail and redemption detail.
struct BillFilter
{
    DateRange dates; // bill date
    QString billCode;
    QString cardNo;
    QString name;
    QString level;
    CardTypeFilter cardType;
    QString clerk;     // salesperson of the bill
    QString goodsCode; // detail windows only
    QString goodsName;
    QString remark; // line remark
};

// Top-up detail.
struct TopUpFilter
{
    DateRange dates; // top-up date
    QString cardNo;
    QString name;
    QString level;
    CardTypeFilter cardType;
    QString operatorName;
};

// Member consumption tracking (both pages).
struct MemberFilter
{
    DateRange joined; // page 1 only
    QString cardNo;
    QString name;
    QString level;
    CardTypeFilter cardType;
};

// One line per bill (every kind, amounts as stored), by bill date and number.
Statement salesTotal(const BillFilter& f);
// One line per bill line, by bill date, bill and line; a bill without lines
// shows once with empty goods columns.
Statement salesDetail(const BillFilter& f);
// One line per redeemed gift line, by bill date, bill and line.
Statement redemptionDetail(const BillFilter& f);
// One line per top-up, by date; the member is found by card number.
Statement topUpDetail(const TopUpFilter& f);
// Members who joined in the range with their number of bills, by member.
Statement memberActivity(const MemberFilter& f);
// Usable members with at least one bill and none of kinds 1 to 4 dated on
// or after `today` minus `days`; with the date of their last bill (highest
// number of any kind), oldest first.
Statement idleMembers(const MemberFilter& f, int days, const QDate& today);

// The statement read page by page in its order (which must not be empty).
TPagedQuery pagedQuery(const Statement& s);

// The LIKE pattern of a "contains" match ("\" escapes "%", "_" and itself).
QString containsPattern(const QString& text);
QString startsPattern(const QString& text);

// Items of the drop-down lists.
QStringList levelNames(TdmData& dm);       // card levels of the code lists
QStringList levelNamesByCode(TdmData& dm); // card levels in level order
QStringList clerkNames(TdmData& dm);       // salespeople of the code lists

} // namespace querystore
