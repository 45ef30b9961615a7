// Another copy of the program on the same database file, for the backup and
// restore tests.
//   maint_worker bills DB COUNT MEMBER_ID CARD GOODS  saves COUNT consumption bills
//   maint_worker hold DB                              stays connected until stdin closes
#include "../common/testbills.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/billstore.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    TdmData dm;
    if (!openWorkerDatabase(dm, args.at(2)))
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    if (args.at(1) == QLatin1String("hold")) {
        QFile in;
        if (in.open(stdin, QIODevice::ReadOnly))
            in.readAll(); // returns when the test closes the channel
        dmData = nullptr;
        return 0;
    }
    if (args.size() < 7)
        return 2;
    const int bills = args.at(3).toInt();
    const int saved = saveTenYuanSales(dm, bills, args.at(4).toInt(), args.at(5), args.at(6));
    std::printf("%d\n", saved);
    dmData = nullptr;
    return saved == bills ? 0 : 1;
}
