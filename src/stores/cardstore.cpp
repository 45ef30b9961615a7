/*
 * Carries out card operations on t_member: top-up, transfers between members, card replacement,
 * password change and loss report. It also reads promotion modes, balances and passwords. Each
 * writing action is a static Once function running one store::Transaction. Its public wrapper
 * hands it to store::retryConcurrent, so a transaction the server gave up for a concurrent one
 * runs again from the start. Updates are keyed by F_ID and end with kRaise, which raises F_rowver.
 * A keyed write that touched no row comes back as Conflict, which goneOr turns into NotFound
 * unless the failure was concurrent.
 */
#include "stores/cardstore.h"

#include "core/calc.h"
#include "core/dialect.h"
#include "core/dmdata.h"

namespace cardstore {

namespace {

// This fragment carries the where clause. Its bound member id must therefore follow the values of
// the set part in every parameter list.
const QString kRaise = QStringLiteral(", F_rowver = F_rowver + 1 where F_ID = ?");

// "update t_member set F_beginJE = round(coalesce(F_beginJE,0) + ?, 2), F_rowver = ... where F_ID = ?"
QString balanceChange(TdmData& dm)
{
    return QStringLiteral("update t_member set F_beginJE = ") +
           dm.dialect().moneyAdd(QStringLiteral("coalesce(F_beginJE,0)")) + kRaise;
}

// The balance as it stands, the member's row locked until the action ends.
Money readBalance(store::Transaction& tx, int id, bool* found)
{
    return Money::fromValue(tx.value(QStringLiteral("select F_beginJE from t_member where F_ID = ?") +
                                         tx.dm().dialect().lockRows(),
                                     {id}, found));
}

// A keyed write that touched no row: the member is gone, unless the server
// gave the transaction up for a concurrent one (then it is tried again).
store::Status goneOr(store::Status s)
{
    return s == store::Status::Conflict && !store::lastFailureWasConcurrent() ? store::Status::NotFound : s;
}

// Only the first row counts. Because kPromotionSql orders by F_ID, the oldest of several modes
// sharing a name wins. With no rows, found stays false and the default fields are returned.
cardcalc::Promotion promotionOf(const QVector<QVariantList>& rows)
{
    cardcalc::Promotion p;
    if (rows.isEmpty())
        return p;
    const QVariantList& r = rows.first();
    p.found = true;
    p.kind = r.value(0).toInt();
    p.rate = r.value(1).toDouble();
    p.price1 = Money::fromValue(r.value(2));
    p.price2 = Money::fromValue(r.value(3));
    return p;
}

const QString kPromotionSql =
    QStringLiteral("select F_type,F_rate,F_price1,F_price2 from T_youhui where F_name = ? order by F_ID");

} // namespace

cardcalc::Promotion promotion(TdmData& dm, const QString& name)
{
    return promotionOf(store::readRows(dm, kPromotionSql, {name.trimmed()}));
}

QString promotionMemo(TdmData& dm, const QString& name)
{
    return store::readValue(dm, QStringLiteral("select F_memo1 from T_youhui where F_name = ? order by F_ID"),
                            {name.trimmed()})
        .toString();
}

Money balance(TdmData& dm, int memberId)
{
    return Money::fromValue(
        store::readValue(dm, QStringLiteral("select F_beginJE from t_member where F_ID = ?"), {memberId}));
}

QString password(TdmData& dm, int memberId, bool* ok)
{
    return store::readValue(dm, QStringLiteral("select F_PSword from t_member where F_ID = ?"), {memberId},
                            ok)
        .toString();
}

QString adminPasswordStored(TdmData& dm, bool* ok)
{
    return store::readValue(dm,
                            QStringLiteral("select F_PassWord from OperList where F_Name = 'admin' or "
                                           "F_Name = 'Admin' order by F_Name"),
                            {}, ok)
        .toString();
}

// The row bound to ownId is excluded. With ownId 0, every member counts.
bool cardNoTaken(TdmData& dm, const QString& cardNo, int ownId)
{
    const QString card = cardNo.trimmed();
    if (card.isEmpty())
        return false;
    return store::readValue(dm,
                            QStringLiteral("select count(*) from t_member where F_hyCode = ? and F_ID <> ?"),
                            {card, ownId})
               .toInt() > 0;
}

static store::Status topUpOnce(TdmData& dm, const TopUp& t, TopUpResult* out)
{
    store::Transaction tx(dm);
    // The paid amount is rounded before crediting, so the credit, the bonus and the stored record
    // all derive from the same cents.
    const Money paid = t.paid.roundedToCents();
    // The mode is read through this transaction rather than through promotion(). The credit then
    // follows the mode as it stands inside the action. The single row built here matches what
    // promotionOf expects.
    const cardcalc::Promotion mode = promotionOf([&] {
        QVector<QVariantList> rows;
        QSqlQuery q = tx.select(kPromotionSql, {t.promotion.trimmed()});
        if (q.next())
            rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
        return rows;
    }());
    const Money credited = cardcalc::credit(mode, paid);
    const Money bonus = cardcalc::topUpBonus(t.cardType, paid, credited);
    tx.execExpect(1, balanceChange(dm), {credited.toValue(), t.memberId});
    // The balance update touched no row and no concurrent failure explains it, so the member is
    // gone. The transaction is failed so that nothing commits.
    if (tx.status() == store::Status::Conflict && !store::lastFailureWasConcurrent()) {
        tx.fail(store::Status::NotFound);
        return store::Status::NotFound;
    }
    // The record names the member by card number alone: the number as the
    // row stands now (another copy may have replaced the card since the
    // dialog opened), and none without one, whose top-up no history could
    // tell apart from another card-less member's.
    const QString cardNo =
        tx.value(QStringLiteral("select F_hycode from t_member where F_ID = ?"), {t.memberId})
            .toString()
            .trimmed();
    // Testing for Ok lets an earlier failure keep its own status instead of being reported as
    // Refused.
    if (tx.status() == store::Status::Ok && cardNo.isEmpty()) {
        tx.fail(store::Status::Refused);
        return store::Status::Refused;
    }
    // When the caller gave no valid time, the record is stamped with the current time.
    tx.exec(QStringLiteral("insert into t_XuFeiRec(F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName) "
                           "values(?,?,?,?,?)"),
            {cardNo, dates::stampText(t.when.isValid() ? t.when : QDateTime::currentDateTime()),
             paid.toValue(), bonus.toValue(), t.operatorName});
    bool found = false;
    // The balance is read after the update, so it includes this credit.
    const Money after = readBalance(tx, t.memberId, &found);
    // The result is filled only after a successful commit, so a caller never sees the figures of a
    // rolled-back top-up.
    if (!tx.commit())
        return tx.result();
    if (out)
        *out = TopUpResult{paid, credited, bonus, after};
    return store::Status::Ok;
}

store::Status topUp(TdmData& dm, const TopUp& t, TopUpResult* out)
{
    return store::retryConcurrent([&] { return topUpOnce(dm, t, out); });
}

static store::Status transferOnce(TdmData& dm, int sourceId, int targetId, Money amount, bool wholeBalance,
                                  TransferResult* out)
{
    TransferResult r;
    store::Transaction tx(dm);
    bool found = false;
    // Both rows are locked before the check. The source balance then cannot change between the
    // comparison and the write. The target is read only to confirm that it exists.
    const Money balance = readBalance(tx, sourceId, &found);
    bool targetFound = false;
    readBalance(tx, targetId, &targetFound);
    if (!tx.ok())
        return tx.result();
    if (!found || !targetFound) {
        tx.fail(store::Status::NotFound);
        return store::Status::NotFound;
    }
    // Suppose the balance is 80.00. With wholeBalance, 80.00 moves and leaves the source at 0. An
    // amount of 0 or less is refused as NotPositive, and 100.00 is refused as OverBalance.
    r.moved = (wholeBalance ? balance : amount).roundedToCents();
    if (r.moved <= Money())
        r.refusal = TransferRefusal::NotPositive;
    else if (r.moved > balance)
        r.refusal = TransferRefusal::OverBalance;
    if (r.refusal != TransferRefusal::None) {
        tx.fail(store::Status::Refused);
        if (out)
            *out = r;
        return store::Status::Refused;
    }
    // When source and target are the same member, nothing is written, and both balances read back
    // unchanged.
    if (sourceId != targetId) {
        tx.execExpect(1, balanceChange(dm), {(-r.moved).toValue(), sourceId});
        tx.execExpect(1, balanceChange(dm), {r.moved.toValue(), targetId});
    }
    r.source = readBalance(tx, sourceId, &found);
    r.target = readBalance(tx, targetId, &found);
    // The result is filled only after the commit succeeds.
    if (!tx.commit())
        return tx.result();
    if (out)
        *out = r;
    return store::Status::Ok;
}

store::Status transfer(TdmData& dm, int sourceId, int targetId, Money amount, bool wholeBalance,
                       TransferResult* out)
{
    return store::retryConcurrent(
        [&] { return transferOnce(dm, sourceId, targetId, amount, wholeBalance, out); });
}

static store::Status replaceCardOnce(TdmData& dm, int memberId, const QString& shownCardNo,
                                     const QString& newCardNo, bool setPassword, const QString& newPassword)
{
    store::Transaction tx(dm);
    const QString card = newCardNo.trimmed();
    // The count is checked before the update within the same transaction. A number another member
    // holds refuses the replacement.
    if (tx.value(QStringLiteral("select count(*) from t_member where F_hyCode = ? and F_ID <> ?"),
                 {card, memberId})
            .toInt() > 0)
        tx.fail(store::Status::Refused);
    // Only over the number the operator saw: a card another copy replaced
    // meanwhile is not replaced again over it.
    const QString shown = QStringLiteral(" and coalesce(F_hyCode, '') = ?");
    // The bound values follow the statement: the card, then the password when set, then the member
    // id for kRaise's where, then the shown number.
    if (setPassword)
        tx.execExpect(1, QStringLiteral("update t_member set F_hyCode = ?, F_PSword = ?") + kRaise + shown,
                      {card, newPassword, memberId, shownCardNo.trimmed()});
    else
        tx.execExpect(1, QStringLiteral("update t_member set F_hyCode = ?") + kRaise + shown,
                      {card, memberId, shownCardNo.trimmed()});
    tx.commit();
    return goneOr(tx.result());
}

store::Status replaceCard(TdmData& dm, int memberId, const QString& shownCardNo, const QString& newCardNo,
                          bool setPassword, const QString& newPassword)
{
    return store::retryConcurrent(
        [&] { return replaceCardOnce(dm, memberId, shownCardNo, newCardNo, setPassword, newPassword); });
}

static store::Status changePasswordOnce(TdmData& dm, int memberId, const QString& newPassword)
{
    store::Transaction tx(dm);
    tx.execExpect(1, QStringLiteral("update t_member set F_PSword = ?") + kRaise, {newPassword, memberId});
    tx.commit();
    return goneOr(tx.result());
}

store::Status changePassword(TdmData& dm, int memberId, const QString& newPassword)
{
    return store::retryConcurrent([&] { return changePasswordOnce(dm, memberId, newPassword); });
}

QString usableStatus()
{
    return QStringLiteral("可  用");
}

QString lostStatus()
{
    return QStringLiteral("不可用");
}

static store::Status setLostOnce(TdmData& dm, int memberId, bool lost)
{
    store::Transaction tx(dm);
    // The status text is stored as it is, so readers compare F_HYstatus against usableStatus() and
    // lostStatus().
    tx.execExpect(1, QStringLiteral("update t_member set F_HYstatus = ?") + kRaise,
                  {lost ? lostStatus() : usableStatus(), memberId});
    tx.commit();
    return goneOr(tx.result());
}

store::Status setLost(TdmData& dm, int memberId, bool lost)
{
    return store::retryConcurrent([&] { return setLostOnce(dm, memberId, lost); });
}

querystore::Statement storedValueCards(const QString& cardNoPart)
{
    // The trimmed text becomes a contains pattern whose escape character is a backslash. Only
    // members whose F_IFnew holds the stored-value card type are listed.
    return {QStringLiteral(
                "select F_ID,F_HYcode,F_name,F_movePhone,F_homePhone,F_address,F_beginJE,F_hyXF,F_IFnew "
                "from t_member where F_HYcode like ? escape '\\' and F_IFnew = ? order by F_HYcode"),
            {querystore::containsPattern(cardNoPart.trimmed()), kinds::toInt(CardType::StoredValue)}};
}

} // namespace cardstore
