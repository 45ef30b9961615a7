/*
 * Starts the program: with --move-to-server among the arguments it moves a database without
 * windows, otherwise it runs the windowed program.
 */
#include "app/startup.h"
#include "core/servermove.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Moving a database file onto a server runs without any window.
    bool moving = false;
    for (int i = 1; i < argc; ++i)
        moving = moving || QByteArray(argv[i]) == "--move-to-server";
    if (moving) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        // The move's result becomes the process exit code.
        return servermove::runCommandLine(QCoreApplication::arguments(), out, err);
    }
    QApplication app(argc, argv);
    return runProgram(app);
}
