// A program that ends while a list's count and footer sums are still being
// read on their threads: opens the list, prints "open" and returns at once.
//   jobs_worker DATABASE   (a file, or server:NAME with MM_PG_HOST etc. set)
#include "core/dataset.h"
#include "core/dmdata.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TdmData dm;
    QString err;
    if (argc < 2 || !TestEnv::openDatabaseArg(dm, QString::fromLocal8Bit(argv[1]), &err)) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(err));
        return 2;
    }
    // Rows made by the statement itself: counting and summing them takes a
    // while on either engine.
    TPagedQuery q;
    q.select =
        QStringLiteral("select * from (with recursive c(x) as (select 1 union all select x + 1 "
                       "from c where x < 3000000) select x as F_ID, x * 2 as F_twice from c) as mm_rows");
    TDataSet set;
    if (!set.openPaged(dm.ADOcnn(), q, &err)) {
        std::fprintf(stderr, "cannot open the list: %s\n", qPrintable(err));
        return 3;
    }
    bool ready = false;
    set.sums({set.fieldIndex(QStringLiteral("F_twice"))}, &ready);
    // The jobs' statements under way on the database.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 150)
        app.processEvents(QEventLoop::AllEvents, 10);
    std::printf("open %s\n", set.isCounted() || ready ? "done" : "running");
    return 0;
}
