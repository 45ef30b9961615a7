#pragma once

#include "core/kinds.h"
#include "core/money.h"
#include "core/storetx.h"

#include <QDate>
#include <QString>
#include <QVector>

class TdmData;

// The bills: saving new bills of every kind, loading a bill for editing,
// saving an edit, deleting a bill with what it did to cards and stock, and
// the stock movements of the goods window. Every writing action runs in one
// transaction and does all of its work or none. Card balances, points and
// stock are written as changes of the stored value; a bill header is
// overwritten only when its row version is still the one that was loaded.
// Messages are left to the windows.
namespace billstore {

struct Line
{
    QString goodCode;
    QString goodName;
    QString type;
    QString spec;
    QString unit;
    QString address;
    QString mem;
    double amount = 0;
    Money price; // unit price (4 places)
    double rate = 1;
    Money total;        // the line's amount (stored in cents)
    double dhJF = 0;    // redemption: points per unit
    double totalJF = 0; // redemption: points of the line
};

struct Header
{
    int id = 0;            // depotM.F_ID of a stored bill
    qint64 rowVersion = 0; // depotM.F_rowver as loaded
    BillKind kind = BillKind::Consumption;
    QString code;
    QDate date; // the day chosen; the clock time is added when saved
    int memberId = 0;
    QString cardNo;
    QString ratio; // F_JFtype as stored
    QString empName;
    QString operName;
    QString mem;
    Money total;       // F_totalPrice (the uses of a count-card visit)
    double points = 0; // F_hyJF
};

// What the payment window settled for a new consumption or return bill.
struct Payment
{
    Money cash;     // T_HyxjREC.F_FKprice
    Money fromCard; // T_HyxjREC.F_ZZprice, taken off t_member.F_beginJE
};

// Why an action came back Status::Refused.
enum class Refusal
{
    None,
    CardShort,     // the card balance no longer covers the card part
    PointsShort,   // the member's points no longer cover a redemption
    NumberTaken,   // edit: the new number belongs to another bill
    NumbersUsedUp, // no free number left today
    StockShort     // a return to the supplier beyond the stock
};

// Today's next number of the kind ("XF"/"DH" + date + counter).
QString nextNumber(TdmData& dm, BillKind kind);
// Whether a bill with this number exists.
bool numberTaken(TdmData& dm, const QString& code);

// Today's first free number of the prefix, starting from `wanted` when it is
// free. Empty when all 999 are used. Runs inside the given transaction.
QString freeBillCode(store::Transaction& tx, const QString& wanted, const QString& prefix);

// A new consumption or return bill: payment record, card part, stock, lines,
// header and member totals. header.code is replaced by the next free number
// when another bill took it meanwhile; id and rowVersion are set.
store::Status saveNewSale(TdmData& dm, Header& header, const QVector<Line>& lines, const Payment& payment,
                          Refusal* why = nullptr);
// A new count-card visit: header, accumulated and remaining uses, points.
store::Status saveNewVisit(TdmData& dm, Header& header, Refusal* why = nullptr);
// A new redemption: gift stock, lines, header (points = sum of the lines), points.
store::Status saveNewRedemption(TdmData& dm, Header& header, const QVector<Line>& lines,
                                Refusal* why = nullptr);

// A stored bill with its lines, keyed by its identifier.
struct Bill
{
    Header header;
    QVector<Line> lines;
};
// NotFound when the bill is gone.
store::Status loadBill(TdmData& dm, int id, Bill* out);
// The identifier of the bill with this number (0 when none).
int billId(TdmData& dm, const QString& code);

// An edited bill of any kind, keyed by header.id and checked against
// header.rowVersion (Conflict when another copy changed or deleted it):
// number, date, clerk, ratio, remarks, total and points, then the member's
// points. The bill's lines and payment records follow a new number, whatever
// number the bill carries now. Stock, payments and accumulated consumption stay.
store::Status saveEditedBill(TdmData& dm, Header& header, Refusal* why = nullptr);

// Deletes a bill with its lines and payment records and undoes what it did
// to stock, gift stock, the member's points, consumption and card balance.
// Conflict when the bill is gone or its row version is no longer `rowVersion`.
store::Status deleteBill(TdmData& dm, int id, qint64 rowVersion);

// Articles and gifts as the bill lines take them.
struct Goods
{
    QString code;
    QString name;
    QString type;
    QString spec;
    QString unit;
    QString address;
    Money price;        // F_price1
    double minRate = 0; // F_rate
    double stock = 0;   // F_amount
};
bool findGoods(TdmData& dm, const QString& code, Goods* out);
struct Gift
{
    QString code;
    QString name;
    double stock = 0;  // F_amount
    double points = 0; // F_jifen
};
bool findGift(TdmData& dm, const QString& code, Gift* out);
// Current stock of an article or a gift (0 when unknown).
double goodsStock(TdmData& dm, const QString& code);
double giftStock(TdmData& dm, const QString& code);

// What the bill windows show of the member besides its summary.
struct MemberFigures
{
    QString level;            // F_jibie
    Money consumption;        // F_hyXF
    Money initialConsumption; // F_beginXF
};
MemberFigures memberFigures(TdmData& dm, int memberId);

// The member's card balance (money, or remaining uses) and points as they are stored now.
Money cardBalance(TdmData& dm, int memberId);
double memberPoints(TdmData& dm, int memberId);

// Stock in ("进货") or return to the supplier ("退货") of one article.
struct StockMove
{
    int goodsId = 0; // t_goods.F_ID
    QString goodsCode;
    bool stockIn = true;
    double quantity = 0;
    QString memo;
    Money price1; // sale price at that moment
    Money price2; // purchase price at that moment
    QString operName;
};
// The stock of the article now (by F_ID); 0 when not found.
double stockById(TdmData& dm, int goodsId, bool* found = nullptr);
// Changes the stock by the quantity and writes the movement record. Refused
// (StockShort) when a return exceeds the stock as it stands; *stockAfter is
// the stock after the movement.
store::Status moveStock(TdmData& dm, const StockMove& move, double* stockAfter, Refusal* why = nullptr);

// The member's points and consumption recomputed from the bills inside a transaction.
bool recomputePoints(store::Transaction& tx, int memberId);
bool recomputeConsumption(store::Transaction& tx, int memberId);

} // namespace billstore
