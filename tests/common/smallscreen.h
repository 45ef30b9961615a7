#pragma once

// Runs a widget test on an offscreen screen of 1024×768, the smallest screen
// the program is used on: the offscreen platform reads its screens from a
// configuration file named in the platform's options.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace smallscreen {
inline void useOffscreenScreen(int width, int height)
{
    const QString config =
        QDir::temp().filePath(QStringLiteral("mm_screen_%1x%2.json").arg(width).arg(height));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(QStringLiteral(
                    R"({"screens":[{"name":"s1","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                    .arg(width)
                    .arg(height)
                    .toUtf8());
        f.close();
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
}
} // namespace smallscreen

#define QTEST_MAIN_SMALL_SCREEN(TestObject)                                                                  \
    QTEST_MAIN_WRAPPER(TestObject, smallscreen::useOffscreenScreen(1024, 768); QTEST_MAIN_SETUP())
