#include "stores/handoverstore.h"

#include "core/dialect.h"
#include "core/storetx.h"

namespace handoverstore {

namespace {

// Stamps are compared as texts; the upper bound is taken up to the end of its second.
QVariantList range(const Shift& s)
{
    return {boundText(s.from), boundText(s.to.addSecs(1))};
}

QVariant sum(TdmData& dm, const QString& sql, const QVariantList& params, bool* ok)
{
    bool good = false;
    const QVariant v = store::readValue(dm, sql, params, &good);
    *ok = *ok && good;
    return v;
}

// The operator's bills of the shift by the (operator, date) index; the cross
// join keeps the bills outside, so a card-type condition on the members does
// not make the members of that type the outer loop.
const QString kBillsOfShift =
    QStringLiteral("from depotM r cross join t_member m where m.F_ID = r.F_empID and r.F_flag in (1, 2, 4) "
                   "and r.F_operName = ? and r.F_date >= ? and r.F_date < ?");

} // namespace

QString boundText(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

querystore::Statement bills(const Shift& s)
{
    return {
        QStringLiteral("select r.F_code as F_XFcode, m.F_hycode as F_HYcode, m.F_name, r.F_date as F_XFdate, "
                       "r.F_totalprice * r.F_OperFlag as F_totalprice, r.F_hyJF * r.F_OperFlag as F_HYjf, "
                       "r.F_ID as r_ID ") +
            kBillsOfShift,
        QVariantList{s.operatorName} + range(s),
        {QStringLiteral("F_XFdate DESC"), QStringLiteral("r_ID DESC")}};
}

querystore::Statement topUps(const Shift& s)
{
    return {
        QStringLiteral(
            "select m.F_hycode as F_HYcode, m.F_name, xf.F_editDate as F_CZdate, xf.F_JFprice, "
            "xf.F_YHprice, xf.F_OperName, xf.F_ID as xf_ID from T_xuFeiRec xf join t_member m "
            "on m.F_hycode = xf.F_HYcode and xf.F_HYcode <> '' where m.F_IFnew <> 0 and xf.F_OperName = ? "
            "and xf.F_editDate >= ? and xf.F_editDate < ?"),
        QVariantList{s.operatorName} + range(s),
        {QStringLiteral("F_CZdate DESC"), QStringLiteral("xf_ID DESC")}};
}

bool totals(TdmData& dm, const Shift& s, Totals* out)
{
    const QVariantList shift = QVariantList{s.operatorName} + range(s);
    // One reading of the shift's bills for both card types and one of its
    // payments for both columns.
    bool ok = true;
    const QVector<QVariantList> bills = store::readRows(
        dm,
        QStringLiteral("select sum(case when m.F_IFnew = 0 then r.F_totalprice * r.F_OperFlag end), "
                       "sum(case when m.F_IFnew = 2 then r.F_totalprice * r.F_OperFlag end) ") +
            kBillsOfShift,
        shift, &ok);
    bool paymentsOk = true;
    const QVector<QVariantList> payments = store::readRows(
        dm,
        QStringLiteral("select sum(F_ZZprice), sum(F_FKprice) from T_HyxjREC where F_OperName = ? "
                       "and F_editDate >= ? and F_editDate < ?"),
        shift, &paymentsOk);
    ok = ok && paymentsOk && bills.size() == 1 && payments.size() == 1;
    Totals t;
    if (ok) {
        t.discountCards = Money::fromValue(bills.first().value(0)).roundedTo(2);
        t.countCardUses = bills.first().value(1).toDouble();
        t.storedValue = Money::fromValue(payments.first().value(0)).roundedTo(2);
        t.cash = Money::fromValue(payments.first().value(1)).roundedTo(2);
        t.topUps =
            Money::fromValue(sum(dm,
                                 QStringLiteral("select sum(F_JFprice) from T_xuFeiRec where F_OperName = ? "
                                                "and F_editDate >= ? and F_editDate < ?"),
                                 shift, &ok))
                .roundedTo(2);
    }
    *out = ok ? t : Totals{};
    return ok;
}

} // namespace handoverstore
