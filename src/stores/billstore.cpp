/*
 * Records bills (sales, returns, count-card visits and point redemptions) in depotM (headers) and
 * depotD (lines), and keeps member points, consumption, card balance, stock and statistics in step
 * with them, each save or delete inside one Transaction. Every public save, delete or stock move
 * hands an "Once" function to store::retryConcurrent; where the header is written to, the caller's
 * header is restored before each try. Each Once function locks the rows it depends on with the
 * dialect's lockRows. It ends through finish, reporting Conflict when a row is gone or its
 * F_rowver differs, and Refused with a Refusal reason when a rule stops it. Bill numbers are a
 * prefix, today's date and a three-digit counter, taken after the day's highest code. Member
 * points and consumption are recomputed from all of a member's bills rather than adjusted, while
 * the card balance is moved by amounts.
 */
#include "stores/billstore.h"

#include "core/billcalc.h"
#include "core/calc.h"
#include "core/dialect.h"
#include "core/dmdata.h"
#include "stores/statstore.h"

namespace billstore {

namespace {

using store::Status;
using store::Transaction;

// Bill date stamp: the given day at the current time of day; an invalid day means today.
QString stamp(const QDate& day)
{
    const QDate d = day.isValid() ? day : QDate::currentDate();
    return dates::stampText(QDateTime(d, QTime::currentTime()));
}

// Edit date written with every insert and update: today as text.
QString today()
{
    return dates::text(QDate::currentDate());
}

// An expression kept at cents.
QString cents(TdmData& dm, const QString& expr)
{
    // SQLite rounds the expression as it is; other dialects cast it to numeric first and then
    // round to two places.
    if (dm.dialect().kind() == Dialect::SQLite)
        return QStringLiteral("round(") + expr + QStringLiteral(", 2)");
    return QStringLiteral("round(CAST(") + expr + QStringLiteral(" AS numeric), 2)");
}

// A unit price as stored: 4 places.
QVariant priceValue(const Money& m)
{
    // Rounds to Money::kDecimals places and binds the result as a double.
    return m.roundedTo(Money::kDecimals).toDouble();
}

// True when a bill other than exceptId has the code; tx.value sets found when a row came back. The
// default 0 compares against every bill whose F_ID is not 0.
bool billExists(Transaction& tx, const QString& code, int exceptId = 0)
{
    bool found = false;
    tx.value(QStringLiteral("select F_ID from depotM where F_code = ? and F_ID <> ?"), {code, exceptId},
             &found);
    return found;
}

// One depotD row per line, each under the header's code and member; stops at the first failed
// insert and returns false.
bool insertLines(Transaction& tx, const Header& h, const QVector<Line>& lines)
{
    const QString sql = QStringLiteral(
        "insert into depotD(F_Code,F_empID,F_GoodCode,F_GoodName,F_Type,F_Spec,F_Unit,F_Address,F_Amount,"
        "F_Price,F_Rate,F_TotalPrice,F_Mem,F_dhJF,F_totalJF) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const Line& l : lines) {
        if (!tx.exec(sql,
                     {h.code, h.memberId, l.goodCode, l.goodName, l.type, l.spec, l.unit, l.address, l.amount,
                      priceValue(l.price), l.rate, l.total.toValue(), l.mem, l.dhJF, l.totalJF}))
            return false;
    }
    return true;
}

// F_OperFlag carries the kind's sign and F_flag its number; F_rowver starts at 0. On success the
// new id and row version go back into h, so the caller can edit or delete the bill later.
bool insertHeader(Transaction& tx, Header& h)
{
    if (!tx.exec(QStringLiteral(
                     "insert into depotM(F_date,F_editDate,F_code,F_empID,F_JFtype,F_empName,F_operName,"
                     "F_totalPrice,F_HyJF,F_mem,F_OperFlag,F_flag,F_rowver) "
                     "values(?,?,?,?,?,?,?,?,?,?,?,?,0)"),
                 {stamp(h.date), today(), h.code, h.memberId, h.ratio, h.empName, h.operName,
                  h.total.toValue(), h.points, h.mem, kinds::operFlag(h.kind), kinds::toInt(h.kind)}))
        return false;
    h.id = tx.lastInsertId().toInt();
    h.rowVersion = 0;
    return true;
}

// Takes a free number for a new bill; refused when the day's numbers are used up.
bool takeNumber(Transaction& tx, Header& h, Refusal* why)
{
    // The trimmed number in h is the one wanted; freeBillCode keeps it when unused, otherwise
    // gives the next free number of today.
    const QString code = freeBillCode(tx, h.code.trimmed(), kinds::billPrefix(h.kind));
    if (code.isEmpty()) {
        // An empty code comes either from a failed query, whose status the transaction already
        // holds, or from every candidate being taken; only the latter is a NumbersUsedUp refusal.
        if (tx.ok()) {
            *why = Refusal::NumbersUsedUp;
            tx.fail(Status::Refused);
        }
        return false;
    }
    h.code = code;
    return true;
}

// Commits and returns the transaction's result, so a status set earlier with tx.fail is what the
// caller gets back.
Status finish(Transaction& tx)
{
    tx.commit();
    return tx.result();
}

// Lets callers pass a null reason pointer; the reason is reset to None at every try, so a retry
// does not keep the reason of an earlier one.
Refusal* orLocal(Refusal* why, Refusal& local)
{
    Refusal* r = why ? why : &local;
    *r = Refusal::None;
    return r;
}

// Next code after the day's highest with a three-digit counter; no bill today gives an empty
// string as the starting point.
QString nextFromMax(const QVariant& maxFound, const QString& prefix)
{
    return calc::nextBillCode(maxFound.toString(), prefix, QDate::currentDate(), 3);
}

// LIKE pattern matching every code of today with this prefix: the prefix, today as yyyyMMdd, then
// '%'.
QString todayPattern(const QString& prefix)
{
    return prefix + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('%');
}

// Highest of today's codes by text order.
const QString kMaxOfDay = QStringLiteral("select max(F_code) from depotM where F_code like ?");

} // namespace

// A suggested number read outside any transaction; it can be taken before the bill is saved, and
// the saves check it again through freeBillCode.
QString nextNumber(TdmData& dm, BillKind kind)
{
    const QString prefix = kinds::billPrefix(kind);
    return nextFromMax(store::readValue(dm, kMaxOfDay, {todayPattern(prefix)}), prefix);
}

// True when some bill already has exactly this code, judged by whether a value came back.
bool numberTaken(TdmData& dm, const QString& code)
{
    return store::readValue(dm, QStringLiteral("select F_ID from depotM where F_code = ?"), {code}).isValid();
}

// Returns the wanted code when it is non-empty and unused; otherwise walks forward from the day's
// highest code. Returns empty on a failed query or when no free candidate is found.
QString freeBillCode(Transaction& tx, const QString& wanted, const QString& prefix)
{
    if (!wanted.isEmpty() && !billExists(tx, wanted))
        return tx.ok() ? wanted : QString();
    QString candidate = nextFromMax(tx.value(kMaxOfDay, {todayPattern(prefix)}), prefix);
    const QDate day = QDate::currentDate();
    // Past the 999th bill the counter starts again at 000 and looks for a gap.
    for (int tries = 0; tries < 1000 && tx.ok(); ++tries) {
        if (!candidate.isEmpty() && !billExists(tx, candidate))
            return tx.ok() ? candidate : QString();
        candidate = calc::nextBillCode(candidate, prefix, day, 3);
    }
    return {};
}

// Points are the member's opening points plus each bill's F_hyJF times its F_OperFlag sign:
// opening 100, a bill of 30 with flag 1 and one of 50 with flag -1 give 80. execExpect asks for
// exactly one member row.
bool recomputePoints(Transaction& tx, int memberId)
{
    return tx.execExpect(
        1,
        QStringLiteral("update t_member set F_hyJF = coalesce(F_beginJF,0) + coalesce((select "
                       "sum(F_hyJF * F_OperFlag) from depotM where F_empID = ?),0) where F_ID = ?"),
        {memberId, memberId});
}

// Consumption counts only bills with F_flag 1 or 2, signed by F_OperFlag, plus the opening figure,
// rounded to cents in the dialect's way.
bool recomputeConsumption(Transaction& tx, int memberId)
{
    return tx.execExpect(
        1,
        QStringLiteral("update t_member set F_hyXF = ") +
            cents(tx.dm(),
                  QStringLiteral("coalesce(F_beginXF,0) + coalesce((select sum(F_totalprice * F_OperFlag) "
                                 "from depotM where (F_empID = ?) and (F_flag = 1 or F_flag = 2)),0)")) +
            QStringLiteral(" where F_ID = ?"),
        {memberId, memberId});
}

// Order of steps: number, card check and deduction, payment record, goods stock, lines, header,
// statistics, consumption, return refund, points.
static Status saveNewSaleOnce(TdmData& dm, Header& h, const QVector<Line>& lines, const Payment& payment,
                              Refusal* whyOut)
{
    Refusal local;
    Refusal* why = orLocal(whyOut, local);
    Transaction tx(dm);
    if (!takeNumber(tx, h, why))
        return finish(tx);
    // Stock falls by amount times this sign, so a bill kind whose flag is -1 puts goods back.
    const int sign = kinds::operFlag(h.kind);
    // Adds the bound amount to the card balance; bound to the negative card payment below and to a
    // return's total further down.
    const QString balanceChange = QStringLiteral("update t_member set F_beginJE = ") +
                                  dm.dialect().moneyAdd(QStringLiteral("coalesce(F_beginJE,0)")) +
                                  QStringLiteral(" where F_ID = ?");
    if (payment.fromCard > Money()) {
        bool found = false;
        // Read with a row lock so two saves at once cannot both spend the same balance.
        const Money balance = Money::fromValue(tx.value(
            QStringLiteral("select F_beginJE from t_member where F_ID = ?") + dm.dialect().lockRows(),
            {h.memberId}, &found));
        // The member row no longer exists.
        if (!found) {
            tx.fail(Status::Conflict);
            return finish(tx);
        }
        // Compared at cents: a balance of 10.004 against a payment of 10.00 passes, since both
        // round to 10.00.
        if (balance.roundedToCents() < payment.fromCard.roundedToCents()) {
            *why = Refusal::CardShort;
            tx.fail(Status::Refused);
            return finish(tx);
        }
        tx.execExpect(1, balanceChange, {(-payment.fromCard).toValue(), h.memberId});
    }
    // One payment record per bill with its cash and card parts, keyed by bill code; deleting the
    // bill refunds its F_ZZprice to the card.
    tx.exec(
        QStringLiteral("insert into T_HyxjREC(F_HYcode,F_editDate,F_FKprice,F_OperName,F_billcode,F_ZZprice) "
                       "values(?,?,?,?,?,?)"),
        {h.cardNo, dates::stampText(QDateTime::currentDateTime()), payment.cash.toValue(), h.operName, h.code,
         payment.fromCard.toValue()});
    for (const Line& l : lines)
        tx.exec(QStringLiteral("update t_goods set F_amount = coalesce(F_amount, 0) - ? where F_code = ?"),
                {l.amount * sign, l.goodCode});
    // Lines go in before the header; statistics are applied once both exist, and consumption is
    // recomputed with the new header counted.
    if (!insertLines(tx, h, lines) || !insertHeader(tx, h) || !statstore::applyBill(tx, h.code, 1) ||
        !recomputeConsumption(tx, h.memberId))
        return finish(tx);
    // A return puts its total back on the card balance; deleting it takes that amount off again.
    if (h.kind == BillKind::Return)
        tx.execExpect(1, balanceChange, {h.total.toValue(), h.memberId});
    recomputePoints(tx, h.memberId);
    return finish(tx);
}

// takeNumber and insertHeader write code, id and row version into h; each try starts from the
// caller's header, so a retry asks for the wanted number again rather than one from a failed try.
Status saveNewSale(TdmData& dm, Header& h, const QVector<Line>& lines, const Payment& payment,
                   Refusal* whyOut)
{
    const Header asGiven = h;
    return store::retryConcurrent([&] {
        h = asGiven;
        return saveNewSaleOnce(dm, h, lines, payment, whyOut);
    });
}

// A count-card visit has no lines and no ratio; its total is added to consumption and taken from
// the card balance directly, without a balance check.
static Status saveNewVisitOnce(TdmData& dm, Header& h, Refusal* whyOut)
{
    Refusal local;
    Refusal* why = orLocal(whyOut, local);
    Transaction tx(dm);
    h.kind = BillKind::CountCard;
    h.ratio.clear();
    if (!takeNumber(tx, h, why) || !insertHeader(tx, h) || !statstore::applyBill(tx, h.code, 1))
        return finish(tx);
    // Binds total to consumption and minus total to the balance: a visit of 25 on a balance of 100
    // leaves 75 and raises consumption by 25.
    tx.execExpect(1,
                  QStringLiteral("update t_member set F_hyXF = ") +
                      dm.dialect().moneyAdd(QStringLiteral("coalesce(F_hyXF,0)")) +
                      QStringLiteral(", F_beginJE = ") +
                      dm.dialect().moneyAdd(QStringLiteral("coalesce(F_beginJE,0)")) +
                      QStringLiteral(" where F_ID = ?"),
                  {h.total.toValue(), (-h.total).toValue(), h.memberId});
    recomputePoints(tx, h.memberId);
    return finish(tx);
}

Status saveNewVisit(TdmData& dm, Header& h, Refusal* whyOut)
{
    const Header asGiven = h;
    return store::retryConcurrent([&] {
        h = asGiven;
        return saveNewVisitOnce(dm, h, whyOut);
    });
}

// Redemption: the lines' point totals are checked against the member's locked points, gift stock
// in T_goodDH falls by each amount, and the header has zero money total.
static Status saveNewRedemptionOnce(TdmData& dm, Header& h, const QVector<Line>& lines, Refusal* whyOut)
{
    Refusal local;
    Refusal* why = orLocal(whyOut, local);
    Transaction tx(dm);
    h.kind = BillKind::Redemption;
    if (!takeNumber(tx, h, why))
        return finish(tx);
    QVector<double> points;
    for (const Line& l : lines)
        points << l.totalJF;
    const double total = billcalc::redemptionTotal(points);
    bool found = false;
    const double have =
        tx.value(QStringLiteral("select F_hyJF from t_member where F_ID = ?") + dm.dialect().lockRows(),
                 {h.memberId}, &found)
            .toDouble();
    if (!found) {
        tx.fail(Status::Conflict);
        return finish(tx);
    }
    if (!billcalc::enoughPoints(have, total)) {
        *why = Refusal::PointsShort;
        tx.fail(Status::Refused);
        return finish(tx);
    }
    for (const Line& l : lines)
        tx.exec(QStringLiteral("update T_goodDH set F_amount = coalesce(F_amount, 0) - ? where F_code = ?"),
                {l.amount, l.goodCode});
    if (!insertLines(tx, h, lines))
        return finish(tx);
    // The header's points are summed from the lines as stored, so the header matches what depotD
    // holds.
    h.points =
        tx.value(QStringLiteral("select sum(F_totalJF) from depotD where F_Code = ?"), {h.code}).toDouble();
    h.total = Money();
    if (insertHeader(tx, h) && statstore::applyBill(tx, h.code, 1))
        recomputePoints(tx, h.memberId);
    return finish(tx);
}

Status saveNewRedemption(TdmData& dm, Header& h, const QVector<Line>& lines, Refusal* whyOut)
{
    const Header asGiven = h;
    return store::retryConcurrent([&] {
        h = asGiven;
        return saveNewRedemptionOnce(dm, h, lines, whyOut);
    });
}

// 0 when no bill has the code.
int billId(TdmData& dm, const QString& code)
{
    return store::readValue(dm, QStringLiteral("select F_ID from depotM where F_code = ?"), {code}).toInt();
}

// Failed on a query error, NotFound when no header has the id; lines come in F_ID order. The row
// version read here is what edits and deletes must match.
Status loadBill(TdmData& dm, int id, Bill* out)
{
    bool ok = false;
    const QVector<QVariantList> head = store::readRows(
        dm,
        QStringLiteral(
            "select F_ID,F_rowver,F_flag,F_code,F_date,F_empID,F_JFtype,F_empName,F_operName,F_mem,"
            "F_totalprice,F_hyJF from depotM where F_ID = ?"),
        {id}, &ok);
    if (!ok)
        return Status::Failed;
    if (head.isEmpty())
        return Status::NotFound;
    const QVariantList& r = head.first();
    Bill b;
    Header& h = b.header;
    h.id = r.at(0).toInt();
    h.rowVersion = r.at(1).toLongLong();
    // An unknown F_flag value is read as a consumption bill.
    if (!kinds::billKindOf(r.at(2).toInt(), &h.kind))
        h.kind = BillKind::Consumption;
    h.code = r.at(3).toString();
    h.date = dates::fromValue(r.at(4));
    h.memberId = r.at(5).toInt();
    h.ratio = r.at(6).toString();
    h.empName = r.at(7).toString();
    h.operName = r.at(8).toString();
    h.mem = r.at(9).toString();
    h.total = Money::fromValue(r.at(10));
    h.points = r.at(11).toDouble();
    const QVector<QVariantList> lines = store::readRows(
        dm,
        QStringLiteral(
            "select F_GoodCode,F_GoodName,F_Type,F_Spec,F_Unit,F_Address,F_Mem,F_Amount,F_Price,F_Rate,"
            "F_TotalPrice,F_dhJF,F_totalJF from depotD where F_Code = ? order by F_ID"),
        {h.code}, &ok);
    if (!ok)
        return Status::Failed;
    for (const QVariantList& l : lines) {
        Line line;
        line.goodCode = l.at(0).toString();
        line.goodName = l.at(1).toString();
        line.type = l.at(2).toString();
        line.spec = l.at(3).toString();
        line.unit = l.at(4).toString();
        line.address = l.at(5).toString();
        line.mem = l.at(6).toString();
        line.amount = l.at(7).toDouble();
        line.price = Money::fromValue(l.at(8));
        line.rate = l.at(9).toDouble();
        line.total = Money::fromValue(l.at(10));
        line.dhJF = l.at(11).toDouble();
        line.totalJF = l.at(12).toDouble();
        b.lines << line;
    }
    *out = b;
    return Status::Ok;
}

// Only header fields change; lines stay as they are, following a renumbered bill through their
// code.
static Status saveEditedBillOnce(TdmData& dm, Header& h, Refusal* whyOut)
{
    Refusal local;
    Refusal* why = orLocal(whyOut, local);
    Transaction tx(dm);
    // The bill as it stands now: gone or changed since it was loaded is a conflict.
    QSqlQuery now = tx.select(QStringLiteral("select F_code, F_rowver from depotM where F_ID = ?") +
                                  dm.dialect().lockRows(),
                              {h.id});
    if (!tx.ok())
        return finish(tx);
    // Gone, or changed by someone else since loading: a conflict.
    if (!now.next() || now.value(1).toLongLong() != h.rowVersion) {
        tx.fail(Status::Conflict);
        return finish(tx);
    }
    const QString current = now.value(0).toString();
    // The query is finished before further statements run in the transaction.
    now.finish();
    h.code = h.code.trimmed();
    // An empty number, or one used by another bill, is refused as NumberTaken.
    if (h.code.isEmpty() || billExists(tx, h.code, h.id)) {
        if (tx.ok()) {
            *why = Refusal::NumberTaken;
            tx.fail(Status::Refused);
        }
        return finish(tx);
    }
    // The bill's summary rows go out as it stood and come back as edited
    // (day, salesperson and number may change).
    statstore::applyBill(tx, current, -1);
    // Lines and the payment record are keyed by code, so they are renamed with the bill to stay
    // findable for statistics and deletion.
    if (h.code != current) {
        tx.exec(QStringLiteral("update depotD set F_Code = ? where F_Code = ?"), {h.code, current});
        tx.exec(QStringLiteral("update T_HyxjREC set F_billcode = ? where F_billcode = ?"),
                {h.code, current});
    }
    // A redemption's points are re-summed from its lines and its money total stays zero.
    if (h.kind == BillKind::Redemption) {
        h.points = tx.value(QStringLiteral("select sum(F_totalJF) from depotD where F_Code = ?"), {h.code})
                       .toDouble();
        h.total = Money();
    }
    // Count-card bills keep an empty ratio.
    const QVariant ratio = h.kind == BillKind::CountCard ? QVariant(QString()) : QVariant(h.ratio);
    // The update also needs F_rowver still equal to the loaded version and raises it by one;
    // execExpect asks for exactly one row.
    tx.execExpect(
        1,
        QStringLiteral("update depotM set F_date = ?, F_editDate = ?, F_code = ?, F_empID = ?, F_JFtype = ?, "
                       "F_empName = ?, F_operName = ?, F_totalprice = ?, F_hyJF = ?, F_mem = ?, "
                       "F_rowver = F_rowver + 1 where F_ID = ? and F_rowver = ?"),
        {stamp(h.date), today(), h.code, h.memberId, ratio, h.empName, h.operName, h.total.toValue(),
         h.points, h.mem, h.id, h.rowVersion});
    // Statistics go back in under the edited header and its possibly new code.
    statstore::applyBill(tx, h.code, 1);
    recomputePoints(tx, h.memberId);
    const Status s = finish(tx);
    // The local row version follows the database's +1 only after a successful commit.
    if (s == Status::Ok)
        ++h.rowVersion;
    return s;
}

Status saveEditedBill(TdmData& dm, Header& h, Refusal* whyOut)
{
    const Header asGiven = h;
    return store::retryConcurrent([&] {
        h = asGiven;
        return saveEditedBillOnce(dm, h, whyOut);
    });
}

// Undoes a bill: stock, card balance and consumption, statistics, then its rows, and finally
// member figures.
static Status deleteBillOnce(TdmData& dm, int id, qint64 rowVersion)
{
    Transaction tx(dm);
    QSqlQuery head = tx.select(
        QStringLiteral(
            "select F_code,F_flag,F_OperFlag,F_totalprice,F_empID,F_rowver from depotM where F_ID = ?") +
            dm.dialect().lockRows(),
        {id});
    if (!tx.ok())
        return finish(tx);
    if (!head.next() || head.value(5).toLongLong() != rowVersion) {
        tx.fail(Status::Conflict);
        return finish(tx);
    }
    const QString code = head.value(0).toString();
    BillKind kind = BillKind::Consumption;
    kinds::billKindOf(head.value(1).toInt(), &kind);
    // Only a flag of exactly -1 counts as negative; any other value counts as +1.
    const int sign = head.value(2).toInt() == -1 ? -1 : 1;
    const Money total = Money::fromValue(head.value(3));
    const int memberId = head.value(4).toInt();
    head.finish();

    // Stock back: goods for sales and returns, gifts for redemptions.
    QSqlQuery lines =
        tx.select(QStringLiteral("select F_GoodCode, F_Amount from depotD where F_Code = ?"), {code});
    QVector<QPair<QString, double>> moves;
    while (lines.next())
        moves.append({lines.value(0).toString(), lines.value(1).toDouble()});
    lines.finish();
    const QString stockSql =
        kind == BillKind::Redemption
            ? QStringLiteral("update T_goodDH set F_amount = coalesce(F_amount, 0) + ? where F_code = ?")
            : QStringLiteral("update t_goods set F_amount = coalesce(F_amount, 0) + ? where F_code = ?");
    // Gifts come back by their plain amount; goods by amount times sign, undoing the save's
    // subtraction: a flag-1 sale of 2 took 2 off and its deletion adds 2.
    for (const auto& m : moves)
        tx.exec(stockSql, {kind == BillKind::Redemption ? m.second : m.second * sign, m.first});

    // Card balance: a return's refund is taken back, a visit's uses come
    // back, a consumption bill gives back what the card paid for it.
    Money balance;
    // A redemption leaves the balance at zero, so no balance update runs for it.
    if (kind == BillKind::Return)
        balance = -total;
    else if (kind == BillKind::CountCard)
        balance = total;
    else if (kind == BillKind::Consumption)
        balance = Money::fromValue(
            tx.value(QStringLiteral("select sum(F_ZZprice) from T_HyxjREC where F_billcode = ?"), {code}));
    const Dialect& d = dm.dialect();
    if (!balance.isZero())
        tx.exec(QStringLiteral("update t_member set F_beginJE = ") +
                    d.moneyAdd(QStringLiteral("coalesce(F_beginJE,0)")) + QStringLiteral(" where F_ID = ?"),
                {balance.toValue(), memberId});
    // A visit's consumption is taken off directly, as saving it added it directly.
    if (kind == BillKind::CountCard)
        tx.exec(QStringLiteral("update t_member set F_hyXF = ") +
                    d.moneyAdd(QStringLiteral("coalesce(F_hyXF,0)")) + QStringLiteral(" where F_ID = ?"),
                {(-total).toValue(), memberId});

    // Statistics are removed while depotM and depotD still hold the bill.
    statstore::applyBill(tx, code, -1);
    tx.exec(QStringLiteral("delete from depotD where F_Code = ?"), {code});
    // The header is deleted only if its row version is still the one checked above.
    tx.execExpect(1, QStringLiteral("delete from depotM where F_ID = ? and F_rowver = ?"), {id, rowVersion});
    tx.exec(QStringLiteral("delete from T_HyxjREC where F_billcode = ?"), {code});
    // Sales and returns have consumption recomputed once their header is gone; visits were
    // adjusted above.
    if (kind == BillKind::Consumption || kind == BillKind::Return)
        recomputeConsumption(tx, memberId);
    recomputePoints(tx, memberId);
    return finish(tx);
}

// Every try uses the same id and version the caller gave.
Status deleteBill(TdmData& dm, int id, qint64 rowVersion)
{
    return store::retryConcurrent([&] { return deleteBillOnce(dm, id, rowVersion); });
}

// False when no goods row has the code; the price comes from F_price1 and the minimum rate from
// F_rate.
bool findGoods(TdmData& dm, const QString& code, Goods* out)
{
    const QVector<QVariantList> rows = store::readRows(
        dm,
        QStringLiteral(
            "select F_code,F_name,F_type,F_spec,F_unit,F_address,F_price1,F_rate,F_amount from t_goods "
            "where F_code = ?"),
        {code});
    if (rows.isEmpty())
        return false;
    const QVariantList& r = rows.first();
    Goods g;
    g.code = r.at(0).toString();
    g.name = r.at(1).toString();
    g.type = r.at(2).toString();
    g.spec = r.at(3).toString();
    g.unit = r.at(4).toString();
    g.address = r.at(5).toString();
    g.price = Money::fromValue(r.at(6));
    g.minRate = r.at(7).toDouble();
    g.stock = r.at(8).toDouble();
    *out = g;
    return true;
}

bool findGift(TdmData& dm, const QString& code, Gift* out)
{
    const QVector<QVariantList> rows = store::readRows(
        dm, QStringLiteral("select F_code,F_name,F_amount,F_jifen from T_goodDH where F_code = ?"), {code});
    if (rows.isEmpty())
        return false;
    const QVariantList& r = rows.first();
    *out = Gift{r.at(0).toString(), r.at(1).toString(), r.at(2).toDouble(), r.at(3).toDouble()};
    return true;
}

// 0 when no goods row has the code.
double goodsStock(TdmData& dm, const QString& code)
{
    return store::readValue(dm, QStringLiteral("select F_amount from t_goods where F_code = ?"), {code})
        .toDouble();
}

// 0 when no gift row has the code.
double giftStock(TdmData& dm, const QString& code)
{
    return store::readValue(dm, QStringLiteral("select F_amount from T_goodDH where F_code = ?"), {code})
        .toDouble();
}

// Default figures when the member does not exist.
MemberFigures memberFigures(TdmData& dm, int memberId)
{
    const QVector<QVariantList> rows = store::readRows(
        dm, QStringLiteral("select F_jibie, F_hyXF, F_beginXF from t_member where F_ID = ?"), {memberId});
    if (rows.isEmpty())
        return {};
    const QVariantList& r = rows.first();
    return {r.at(0).toString(), Money::fromValue(r.at(1)), Money::fromValue(r.at(2))};
}

Money cardBalance(TdmData& dm, int memberId)
{
    return Money::fromValue(
        store::readValue(dm, QStringLiteral("select F_beginJE from t_member where F_ID = ?"), {memberId}));
}

double memberPoints(TdmData& dm, int memberId)
{
    return store::readValue(dm, QStringLiteral("select F_hyJF from t_member where F_ID = ?"), {memberId})
        .toDouble();
}

// found tells whether a value came back for the id, apart from the returned number.
double stockById(TdmData& dm, int goodsId, bool* found)
{
    const QVariant v =
        store::readValue(dm, QStringLiteral("select F_amount from t_goods where F_ID = ?"), {goodsId});
    if (found)
        *found = v.isValid();
    return v.toDouble();
}

// Moves stock of one article by id and writes a movement record with the article's code and prices
// as they stand in the locked row.
static Status moveStockOnce(TdmData& dm, const StockMove& m, double* stockAfter, Refusal* whyOut)
{
    Refusal local;
    Refusal* why = orLocal(whyOut, local);
    Transaction tx(dm);
    // The article as stored now, locked: its stock, and the code and prices
    // the record keeps (another copy may have changed them since the list
    // was read).
    QSqlQuery row = tx.select(QStringLiteral("select F_amount, F_code, F_price1, F_price2 from t_goods "
                                             "where F_ID = ?") +
                                  dm.dialect().lockRows(),
                              {m.goodsId});
    // Values are taken before the query is finished; a missing row gives zero stock and empty code
    // and prices.
    const bool found = tx.ok() && row.next();
    const double stock = found ? row.value(0).toDouble() : 0.0;
    const QString code = found ? row.value(1).toString().trimmed() : QString();
    const QVariant price1 = found ? row.value(2) : QVariant();
    const QVariant price2 = found ? row.value(3) : QVariant();
    row.finish();
    if (!tx.ok())
        return finish(tx);
    if (!found) {
        tx.fail(Status::Conflict);
        return finish(tx);
    }
    // A quantity that is not above zero is refused, and so is a stock-out for which stockMoveError
    // reports a message for the current stock; both count as StockShort.
    if (!(m.quantity > 0) || (!m.stockIn && !billcalc::stockMoveError(false, m.quantity, stock).isEmpty())) {
        *why = Refusal::StockShort;
        tx.fail(Status::Refused);
        return finish(tx);
    }
    const double delta = m.stockIn ? m.quantity : -m.quantity;
    tx.execExpect(1, QStringLiteral("update t_goods set F_amount = coalesce(F_amount, 0) + ? where F_ID = ?"),
                  {delta, m.goodsId});
    // The quantity is stored unsigned, with direction in F_OperFlag: 1 for in, -1 for out; prices
    // are stored to four places.
    tx.exec(QStringLiteral("insert into t_goodJHrec(F_GoodCode,F_editDate,F_amount,F_memo1,F_price1,F_price2,"
                           "F_OperName,F_OperFlag) values(?,?,?,?,?,?,?,?)"),
            {code, dm.dialect().dateValue(QDate::currentDate()), m.quantity, m.memo,
             priceValue(Money::fromValue(price1)), priceValue(Money::fromValue(price2)), m.operName,
             m.stockIn ? 1 : -1});
    const Status s = finish(tx);
    // Computed from the locked stock only on success: 10 in stock, 3 out gives 7.
    if (s == Status::Ok && stockAfter)
        *stockAfter = stock + delta;
    return s;
}

// Every try uses the same move; the stock after the move is set only by a try that commits.
Status moveStock(TdmData& dm, const StockMove& m, double* stockAfter, Refusal* whyOut)
{
    return store::retryConcurrent([&] { return moveStockOnce(dm, m, stockAfter, whyOut); });
}

} // namespace billstore
