#pragma once

#include "core/cardcalc.h"
#include "core/kinds.h"
#include "core/money.h"
#include "core/storetx.h"
#include "stores/querystore.h"

#include <QDateTime>
#include <QString>

class TdmData;

// The card operations on a member: top-up, balance transfer, card
// replacement, password change and loss report. Each runs in one
// transaction; balances are written as changes ("F_beginJE = F_beginJE + ?")
// so that two copies of the program working on one card both count, and each
// raises the member's row version so that a member editor opened before it
// refuses to write its older copy over it.
namespace cardstore {

// The promotion mode of that name (trimmed); `found` false when none matches.
cardcalc::Promotion promotion(TdmData& dm, const QString& name);
// The description F_memo1 of the mode of that name; empty when none.
QString promotionMemo(TdmData& dm, const QString& name);

// The member's balance (or remaining uses) as stored now; 0 when not found.
Money balance(TdmData& dm, int memberId);
// The card password as stored now.
QString password(TdmData& dm, int memberId, bool* ok = nullptr);
// The stored password of the operator "admin" (as kept, not decoded).
QString adminPasswordStored(TdmData& dm, bool* ok = nullptr);

// Whether another member than `ownId` (0: any member) holds the card number.
// An empty number never counts as taken.
bool cardNoTaken(TdmData& dm, const QString& cardNo, int ownId);

struct TopUp
{
    int memberId = 0;
    CardType cardType = CardType::StoredValue;
    Money paid;        // rounded to cents
    QString promotion; // name of the member's promotion mode
    QString operatorName;
    QDateTime when;
};
struct TopUpResult
{
    Money paid;     // as stored
    Money credited; // added to the balance
    Money bonus;    // F_YHprice
    Money balance;  // after the top-up
};
// Raises the balance by the credit of the paid amount under the promotion
// mode as it stands inside the transaction and writes the top-up record.
// The record takes the member's card number as the row stands. NotFound
// when the member no longer exists, Refused when it has no card number;
// nothing written unless Ok.
store::Status topUp(TdmData& dm, const TopUp& t, TopUpResult* out = nullptr);

enum class TransferRefusal
{
    None,
    NotPositive, // the amount is not greater than 0
    OverBalance  // the amount is greater than the source balance
};
struct TransferResult
{
    TransferRefusal refusal = TransferRefusal::None;
    Money moved;
    Money source; // balances after the transfer
    Money target;
};
// Moves an amount from one member's balance to another's. With
// `wholeBalance` the amount is the source balance as it stands when the
// transfer runs, so that the source is left at exactly 0. Refused (Refused,
// with the reason in out->refusal) when the amount is not positive or greater
// than the source balance; NotFound when either member is gone.
store::Status transfer(TdmData& dm, int sourceId, int targetId, Money amount, bool wholeBalance,
                       TransferResult* out = nullptr);

// Gives the member a new card number and, when `setPassword`, a new password.
// Refused when another member holds the number; Conflict (or NotFound) when
// the member no longer has the number `shownCardNo` the operator replaces.
store::Status replaceCard(TdmData& dm, int memberId, const QString& shownCardNo, const QString& newCardNo,
                          bool setPassword, const QString& newPassword);

// Sets the card password.
store::Status changePassword(TdmData& dm, int memberId, const QString& newPassword);

// Card status texts of t_member.F_HYstatus.
QString usableStatus(); // "可  用"
QString lostStatus();   // "不可用"
// Reports the card lost (`lost`) or usable again.
store::Status setLost(TdmData& dm, int memberId, bool lost);

// Stored-value cards whose number contains the text, for the transfer's
// picker: F_ID, F_HYcode, F_name, F_movePhone, F_homePhone, F_address,
// F_beginJE, F_hyXF, F_IFnew.
querystore::Statement storedValueCards(const QString& cardNoPart);

} // namespace cardstore
