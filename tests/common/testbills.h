#pragma once

#include "core/dmdata.h"
#include "core/support.h"
#include "stores/billstore.h"
#include "testenv.h"

#include <QDate>
#include <cstdio>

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

// Opens the database as the data module of a worker process (another copy of
// the program in a test): messages go to stderr and questions are answered
// no. `place` is a file or TestEnv::databaseArg()'s name of a server database.
// False (with the reason on stderr) when the database cannot be opened.
inline bool openWorkerDatabase(TdmData& dm, const QString& place)
{
    setShowMessHandler([](const QString& text, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(maNo);
    });
    dmData = &dm;
    QString error;
    if (!TestEnv::openDatabaseArg(dm, place, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return false;
    }
    dm.CurrentOperator = QStringLiteral("worker");
    return true;
}
