#pragma once

#include "core/money.h"
#include "stores/querystore.h"

#include <QDateTime>
#include <QString>

class TdmData;

// The shift handover: what one operator took in between two moments.
// Both bounds are whole seconds and both are included.
namespace handoverstore {

struct Shift
{
    QString operatorName;
    QDateTime from;
    QDateTime to;
};

// Consumption, return and count-card bills the operator entered in the
// shift, with amount and points signed by the bill's direction (a return
// counts negative), newest first. Columns as the handover template reads
// them: F_XFcode, F_HYcode, F_name, F_XFdate, F_totalprice, F_HYjf.
querystore::Statement bills(const Shift& s);
// Top-ups the operator took in the shift for cards other than discount
// cards, newest first: F_HYcode, F_name, F_CZdate, F_JFprice, F_YHprice, F_OperName.
querystore::Statement topUps(const Shift& s);

struct Totals
{
    Money discountCards;    // netted bills of discount-card members
    Money storedValue;      // paid from card balances
    double countCardUses = 0; // netted bills of count-card members
    Money topUps;           // every top-up payment
    Money cash;             // cash taken by the payment window
};
// False when a statement failed (the totals are then zero).
bool totals(TdmData& dm, const Shift& s, Totals* out);

// Text of a bound: "yyyy-MM-dd hh:mm:ss".
QString boundText(const QDateTime& t);

} // namespace handoverstore
