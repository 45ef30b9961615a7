#pragma once

// The bill the bill-save benchmarks save: a consumption bill of 30 lines of
// random goods "G00001".."G01000" at 10 yuan with a 0.9 rate, paid in cash.

#include "core/dmdata.h"
#include "stores/billstore.h"

#include <QDate>
#include <QRandomGenerator>

namespace bench {

struct SaleBill
{
    billstore::Header header;
    QVector<billstore::Line> lines;
};

inline SaleBill thirtyLineSale(TdmData& dm, int memberId, const QString& cardNo, QRandomGenerator& rng)
{
    SaleBill b;
    billstore::Header& h = b.header;
    h.kind = BillKind::Consumption;
    h.code = billstore::nextNumber(dm, BillKind::Consumption);
    h.date = QDate::currentDate();
    h.memberId = memberId;
    h.cardNo = cardNo;
    h.ratio = QStringLiteral("10");
    h.operName = dm.CurrentOperator;
    for (int l = 0; l < 30; ++l) {
        billstore::Line line;
        const int good = 1 + static_cast<int>(rng.bounded(1000));
        line.goodCode = QStringLiteral("G%1").arg(good, 5, 10, QLatin1Char('0'));
        line.goodName = QStringLiteral("商品%1").arg(good);
        line.amount = 1;
        line.price = Money::fromYuan(10);
        line.rate = 0.9;
        line.total = Money::fromYuan(9);
        b.lines << line;
        h.total += Money::fromYuan(9);
    }
    h.points = h.total.toDouble() / 10;
    return b;
}

} // namespace bench
