// Another copy of the program working on the bills of one database file.
//   bill_worker <file> <bills> <member id> <card number> <goods code>: saves consumption bills
//   bill_worker <file> renumber <bill id> <new number>: loads a bill and saves it under a new number
//   bill_worker <file> delete <bill id>: loads a bill and deletes it
#include "../common/testbills.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/billstore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    TdmData dm;
    if (!openWorkerDatabase(dm, args.at(1)))
        return 3;
    if (args.at(2) == QLatin1String("renumber") || args.at(2) == QLatin1String("delete")) {
        billstore::Bill bill;
        if (billstore::loadBill(dm, args.at(3).toInt(), &bill) != store::Status::Ok)
            return 4;
        store::Status s;
        if (args.at(2) == QLatin1String("delete")) {
            s = billstore::deleteBill(dm, bill.header.id, bill.header.rowVersion);
        } else {
            bill.header.code = args.value(4);
            s = billstore::saveEditedBill(dm, bill.header);
        }
        dmData = nullptr;
        return s == store::Status::Ok ? 0 : 5;
    }
    if (args.size() < 6)
        return 2;
    const int bills = args.at(2).toInt();
    const int saved = saveTenYuanSales(dm, bills, args.at(3).toInt(), args.at(4), args.at(5));
    std::printf("%d\n", saved);
    dmData = nullptr;
    return saved == bills ? 0 : 1;
}
