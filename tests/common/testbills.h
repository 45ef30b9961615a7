#pragma once

#include "core/dmdata.h"
#include "stores/billstore.h"

#include <QDate>

// Saves `count` consumption bills of one 10-yuan article paid in cash, as a
// second copy of the program at the counter would; returns how many were saved.
inline int saveTenYuanSales(TdmData& dm, int count, int memberId, const QString& cardNo,
                            const QString& goodCode)
{
    int saved = 0;
    for (int i = 0; i < count; ++i) {
        billstore::Header h;
        h.kind = BillKind::Consumption;
        h.code = billstore::nextNumber(dm, BillKind::Consumption);
        h.date = QDate::currentDate();
        h.memberId = memberId;
        h.cardNo = cardNo;
        h.ratio = QStringLiteral("10");
        h.operName = dm.CurrentOperator;
        h.total = Money::fromYuan(10);
        h.points = 1;
        billstore::Line l;
        l.goodCode = goodCode;
        l.amount = 1;
        l.price = Money::fromYuan(10);
        l.rate = 1;
        l.total = Money::fromYuan(10);
        if (billstore::saveNewSale(dm, h, {l}, billstore::Payment{Money::fromYuan(10), Money()}) ==
            store::Status::Ok)
            ++saved;
    }
    return saved;
}
