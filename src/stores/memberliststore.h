#pragma once

#include "core/dataset.h"
#include "core/storetx.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

class Dialect;

// The statements of the main window's member list and of the current
// member's bills: a typed filter in, a statement with its bound values out.
namespace memberlist {

// Expiry choice of the navigation panel.
enum class Status
{
    All,     // every member
    Expired, // an expiry date before today
    Normal   // not yet expired, or no expiry (a date before 1901-08-14)
};

// The search bar's field ("搜索"); the value is matched as "contains".
enum class SearchField
{
    None,
    Name,
    HomePhone,
    MobilePhone,
    Unit,
    Address,
    IdName,
    IdNumber,
    Remark
};

// The item list's type and its chosen row.
enum class ItemKind
{
    Level,
    CardType,
    CardStatus,
    Nation
};
struct ItemChoice
{
    ItemKind kind = ItemKind::Level;
    QString name;     // level, status or nation name
    int cardType = 0; // stored card type (ItemKind::CardType)
};

struct Filter
{
    SearchField field = SearchField::None;
    QString value;         // trimmed by the store; an empty value matches every value that is set
    QString classLikeCode; // class path prefix; empty: every class
    Status status = Status::Normal;
    std::optional<ItemChoice> item;
    QDate today = QDate::currentDate();
};

struct Statement
{
    QString sql;
    QVariantList params;
};

// The condition "the column contains the text" of the search bar, with the
// rows of a plain LIKE '%text%' (letter case aside for Latin letters; "%"
// and "_" are plain characters): the search index of the member texts
// gives the candidates, the LIKE on the column decides. The text is
// trimmed; an empty text matches every value that is set.
// Given the connection, a text that many of the first members contain is
// searched by reading the members in order instead (their first page is
// then found at once, where the index would give a large part of the file).
void addContains(store::SqlCondition& c, const QString& column, const QString& text,
                 const QSqlDatabase& db = QSqlDatabase());

// The member list of the filter, read by pages in the order of F_ID.
// Given the connection, a "contains" search may look at the first members
// to choose how to search (see addContains).
TPagedQuery listQuery(const Filter& f, const QSqlDatabase& db = QSqlDatabase());
// The member list of an advanced search: members meeting the condition
// (columns of t_member, values bound).
TPagedQuery advancedQuery(const store::SqlCondition& condition);

// Members whose card number, mobile or home phone or ID number equals the
// text (letter case aside); each comparison is served by an index.
TPagedQuery lookupQuery(const QString& text);

// Consumption bills (kinds 1, 2 and 4, amounts and points signed) and
// redemption bills of a member, and the lines of a bill.
Statement consumptionBills(const QVariant& memberId);
Statement redemptionBills(const QVariant& memberId);
Statement billLines(const QString& billCode);

// Names of the item list of a type (not the card types, which are fixed).
Statement itemNames(ItemKind kind, const Dialect& dialect);

} // namespace memberlist
