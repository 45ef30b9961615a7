#pragma once

#include "core/dialectdates.h"
#include "core/storetx.h"
#include "stores/querystore.h"

#include <QString>
#include <QStringList>

class TdmData;

// The statistics windows and the summary rows behind them.
//
// Summary rows keep, per day, what the consumption analysis and the goods
// statistics add up, so that their figures come from a few thousand rows
// instead of every bill line:
//   t_statDay    per day and salesperson: lines and netted amount of
//                consumption and return bills;
//   t_statGoods  per day, salesperson, goods code, name, type (as the lines
//                carry them) and bill kind (consumption, return, redemption):
//                lines, and the quantity, amount and list value signed by the
//                bill's sign.
// Every action that writes bill headers or lines changes the rows of its
// bills inside its own transaction (applyBill/applyCodes); rebuild() makes
// them anew from the bills.
namespace statstore {

// ---- summary rows

// Adds (sign +1) or takes away (sign -1) what the bills with these numbers
// contribute as they are stored now. Rows that no longer count any line go.
bool applyCodes(store::Transaction& tx, const QStringList& codes, int sign);
bool applyBill(store::Transaction& tx, const QString& code, int sign);
// The numbers of the bills whose header or lines belong to a member.
QStringList memberBillCodes(store::Transaction& tx, int memberId);
// Makes every summary row anew from the bills, inside the transaction.
bool rebuild(store::Transaction& tx);
// The same as one action of its own.
store::Status rebuild(TdmData& dm);
// The statements that fill the summary rows from the bills (schema upgrade).
QString rebuildScript();

// ---- consumption analysis

struct SalesFilter
{
    querystore::DateRange dates;
    QString clerk; // salesperson of the bill, "contains"
};
// One row per period with at least one line: F_editDate and F_tempDate (the
// period's first day "yyyy-MM-dd"), F_cltNum (lines of consumption and return
// bills), F_totalPrice (their amounts, returns negative); oldest first.
querystore::Statement consumptionByPeriod(const Dialect& d, const SalesFilter& f, DayPeriod period);

// ---- goods consumption

struct GoodsFilter
{
    querystore::DateRange dates;
    QString clerk;
    QString goodsCode; // the line's goods code, "contains"
    QString goodsName; // the line's goods name
    QString goodsType; // the line's goods type
};
// Summary page: one row per goods code of the lines of consumption, return
// and redemption bills (returns and redemptions negative), with the
// catalogue's name, type, size (规格), origin and unit: F_goodcode,
// F_goodName, F_type, F_spec, F_address, F_unit, F_amount, F_price (list
// value / quantity), F_rate (amount / list value), F_totalprice. A quotient
// whose divisor is 0 is 0.
querystore::Statement goodsSales(const Dialect& d, const GoodsFilter& f);
// Detail page: one row per line of consumption and return bills, quantity and
// amount signed by the bill: F_date, F_goodcode, F_goodName, F_type, F_spec,
// F_address, F_unit, F_amount, F_price, F_rate, F_totalprice, F_empName, F_mem,
// and the keys m_ID (bill) and d_ID (line). Read page by page in bill date,
// bill and line order: the lines of years of bills never come whole.
querystore::Statement goodsLines(const GoodsFilter& f);

// ---- stock

struct StockFilter
{
    QString goodsCode; // catalogue code, "contains"
    QString goodsName;
    QString goodsType;
};
// One row per catalogue goods: F_code, F_name, F_type, F_spec, F_address,
// F_unit, F_price1, F_price2, F_amount (stock), F_totalprice (stock at the
// purchase price), F_begin (empty), F_beginPrice (net quantity sold at the
// list price), F_enter, F_out (stock in and returned to the supplier),
// F_sale, F_salePrice (net quantity and amount sold), F_rate (amount sold /
// its list value, 0 when that is 0).
querystore::Statement stockSummary(const StockFilter& f);
// One row per stock movement, newest first: stock in (F_flag 1), return to the
// supplier (2), goods out on a consumption bill (3), goods back on a return
// bill (4); quantity and amount signed from the stock's side. Movements of
// codes missing from the catalogue show with empty goods columns (unless a
// goods filter is set). Columns: F_code, F_name, F_type, F_spec, F_address,
// F_unit, F_price1, F_price2, F_editDate, F_amount, F_totalprice, F_rate (0),
// F_flag, F_goodcode, F_bill and F_line (numbers of the bill and line, or of
// the stock record twice). Read page by page in its order.
querystore::Statement stockMoves(const Dialect& dialect, const StockFilter& f);
// Kind text of a movement; empty for any other value.
QString moveKindText(const QVariant& flag);

// ---- member statistics

enum class MemberGrouping
{
    Level,    // F_jibie
    CardType, // F_IFnew (stored numbers)
    Sex,      // F_sex
    Nation    // F_minZu
};
struct MemberStatFilter
{
    std::optional<QDate> issuedFrom; // card issue date F_fromDate
    std::optional<QDate> issuedTo;   // the whole day counts
    QString status;                  // exact F_HYstatus; empty: any
};
// F_name (the group value as stored, empty for none) and F_num (members).
querystore::Statement memberCounts(MemberGrouping grouping, const MemberStatFilter& f);
int memberTotal(TdmData& dm);

// Goods types for the drop-down lists.
QStringList goodsTypeNames(TdmData& dm);

} // namespace statstore
