#pragma once

#include "core/kinds.h"
#include "core/money.h"
#include "core/storetx.h"
#include "stores/membersummary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class TdmData;

// Members as the member editor reads and writes them.
namespace memberstore {

// A member row. Dates are kept as stored (null when not set).
struct Member
{
    int id = 0; // 0 for a new member
    qint64 rowVersion = 0;
    QString name;
    QString sex; // "男" / "女"
    QString movePhone;
    QVariant birthday;
    QString type; // member class path
    QString unit;
    QString postcode;
    QString address;
    QString homePhone;
    QString nation;
    QString email;
    QString idName; // F_ZJname
    QString idCode; // F_ZJcode
    QString cardNo;
    QString level;
    double rate = 1;
    int storedCardType = -1; // F_IFnew as stored; -1 when null
    QVariant fromDate;
    QVariant toDate;
    Money beginConsumption; // F_beginXF
    Money consumption;      // F_hyXF
    double beginPoints = 0; // F_beginJF
    double points = 0;      // F_hyJF
    QString memo;
    QString imagePath;
    QByteArray image; // null when none
    QString operatorName;
    QString promotion; // F_YHtype
    Money balance;     // F_beginJE
    QString password;
    QString status;

    CardType cardType() const { return kinds::cardTypeOf(storedCardType); }
};

// Reads a member with its photo; NotFound when the row is gone.
store::Status load(TdmData& dm, int id, Member* out);
// What the card windows are given about a member.
MemberSummary summaryOf(const Member& m);
store::Status loadSummary(TdmData& dm, int id, MemberSummary* out);

// Whether another member than `ownId` (0: any) holds the card number; an
// empty number never counts as taken.
bool cardNoTaken(TdmData& dm, const QString& cardNo, int ownId);

// Adds a member; m.balance is the opening balance as credited. The new key
// in *newId. Refused when the card number is taken meanwhile.
store::Status add(TdmData& dm, const Member& m, int* newId = nullptr);

// Saves the editor's changes over the member loaded with m.rowVersion: the
// person, card number, level, rate, card type, dates, memo, photo, password
// and status; the balance changes by `balanceChange` (written as a change);
// points and accumulated consumption are recomputed from the initial values
// and the member's bills. Conflict (nothing written) when another copy
// changed or deleted the member since it was loaded; Refused when another
// member holds the card number. The new row version in *newVersion.
store::Status saveEdit(TdmData& dm, const Member& m, Money balanceChange, qint64* newVersion = nullptr);

// Deletes a member with its bills and their lines. NotFound when the member
// is gone already.
store::Status remove(TdmData& dm, int id);

// Drop-down lists and look-ups of the editor.
QStringList levelNames(TdmData& dm); // in level order
double levelRate(TdmData& dm, const QString& level);
// Promotion modes a card type may carry: stored-value cards the modes that
// are no count package, count-cards the count packages.
QStringList promotionNames(TdmData& dm, CardType type);
// Kind of the promotion mode of that name; -1 when none.
int promotionKind(TdmData& dm, const QString& name);
QStringList nationNames(TdmData& dm);

} // namespace memberstore
