// One copy of the program starting on a program folder: prints "ready", waits
// for a line on stdin (so that several copies start together), connects as the
// start-up does and prints "connected", every message it would show
// ("message: ...") and every folder dialog ("dialog").
//   start_worker PROGRAM_DIR
#include "core/config.h"
#include "core/dmdata.h"
#include "core/support.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    appenv::setProgramDir(args.at(1));
    setShowMessHandler([](const QString& text, int) {
        std::printf("message: %s\n", qPrintable(text));
        std::fflush(stdout);
        return int(maNo);
    });
    TdmData::setChooseDatabaseHandler([](const QString&, const QString&) {
        std::printf("dialog\n");
        std::fflush(stdout);
        return QString();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    QFile in;
    if (in.open(stdin, QIODevice::ReadOnly))
        in.readLine();
    TdmData dm;
    const bool ok = dm.ConnectDatabase();
    if (ok)
        std::printf("connected\n");
    std::fflush(stdout);
    return ok ? 0 : 1;
}
