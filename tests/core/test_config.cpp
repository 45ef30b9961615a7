/*
 * Tests IniConfig, which reads and writes one INI file by section and key. Each test makes a path
 * inside a fresh QTemporaryDir and writes through one IniConfig. It then reads the result back
 * through a new IniConfig on the same path, or reads the raw bytes with QFile. The tests cover
 * case-insensitive names, defaults for entries that can't be read, and no file until the first
 * write. They also check that a write leaves every other byte of the file alone and that two
 * objects opened on one file don't undo each other's writes.
 */
#include "core/config.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void sectionsAndKeysIgnoreCase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
        {
            // The inner scope destroys this object before the second one is built, so the reads
            // below come from the file and not from the object that did the writing.
            IniConfig c(path);
            QVERIFY(c.writeString(QStringLiteral("Config"), QStringLiteral("CurOperName"), QStringLiteral("张三")));
            QVERIFY(c.writeString(QStringLiteral("config"), QStringLiteral("ds"), QStringLiteral(" /srv/x/ ")));
            QVERIFY(c.writeBool(QStringLiteral("set"), QStringLiteral("detailflag"), false));
        }
        IniConfig c(path);
        QCOMPARE(c.readString(QStringLiteral("CONFIG"), QStringLiteral("curopername")), QStringLiteral("张三"));
        QCOMPARE(c.readString(QStringLiteral("config"), QStringLiteral("DS")), QStringLiteral(" /srv/x/ "));
        QCOMPARE(c.readBool(QStringLiteral("Set"), QStringLiteral("DetailFlag"), true), false);
        // "Config" and "config" are one section in the file.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Counting "onfig]" without regard to case finds the config header however it is spelled.
        // One match proves the lower-case write joined the existing section instead of opening a
        // second one.
        QCOMPARE(text.count(QStringLiteral("onfig]"), Qt::CaseInsensitive), 1);
    }

    void junkValuesGiveDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only the awokeflag entry is well formed. The others are a line with no '=', a key with
        // no '=', an entry with an empty key, a value that isn't a number or a bool, an unclosed
        // header and a line of non-text bytes. Each broken entry must give the caller's default,
        // and the file must still load.
        f.write("garbage line without equals\n[config]\nibak=abc\nds\n=novalue\n[set]\ndetailflag=maybe\n"
                "awokeday1=12x\nawokeflag=1\n[broken\n\xff\xfe\x00junk=1\n");
        f.close();
        IniConfig c(path);
        QCOMPARE(c.readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0), 0);
        QCOMPARE(c.readString(QStringLiteral("config"), QStringLiteral("ds")), QString());
        QCOMPARE(c.readBool(QStringLiteral("set"), QStringLiteral("detailflag"), true), true);
        QCOMPARE(c.readInteger(QStringLiteral("set"), QStringLiteral("awokeday1"), 0), 0);
        // The one valid entry, after the broken lines, is still found, and "1" reads as true
        // against a default of false.
        QCOMPARE(c.readBool(QStringLiteral("set"), QStringLiteral("awokeflag"), false), true);
    }

    void missingFileGivesDefaultsAndIsCreatedByFirstWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
        IniConfig c(path);
        QCOMPARE(c.readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0), 0);
        QCOMPARE(c.readBool(QStringLiteral("set"), QStringLiteral("detailflag"), true), true);
        // Reads never create the file; only the write below does.
        QVERIFY(!QFile::exists(path));
        QVERIFY(c.writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), 2));
        QVERIFY(QFile::exists(path));
        // A fresh object reads the value back, so the write reached the disk and not only this
        // object.
        QCOMPARE(IniConfig(path).readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0), 2);
    }

    // A write changes its own line of the file as it stands and nothing else.
    void writeKeepsTheRestOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // Comment lines starting with ';' or '#' are kept, including one that looks like an entry
        // for the same key. The real "ds" line is replaced even though the key is given as "DS".
        QTest::newRow("value replaced, notes kept")
            << QByteArray("; 门店说明\n[config]\n# ds=旧的\nds=a\n\n[set]\nx=1\n") << "config" << "DS"
            << QByteArray("; 门店说明\n[config]\n# ds=旧的\nds=v\n\n[set]\nx=1\n");
        // A missing key goes after the last entry of its section, before the blank line that leads
        // to the next section.
        QTest::newRow("new key at the end of its section")
            << QByteArray("[config]\nds=a\n\n[set]\nx=1\n") << "Config" << "ibak"
            << QByteArray("[config]\nds=a\nibak=v\n\n[set]\nx=1\n");
        // A last line without a line end gets one, then a blank line, then the new section.
        QTest::newRow("new section at the end")
            << QByteArray("[config]\nds=a") << "set" << "detailflag"
            << QByteArray("[config]\nds=a\n\n[set]\ndetailflag=v\n");
        // CRLF line ends stay CRLF. The text before '=' is kept with its blank, and only the value
        // after '=' is replaced, so "ds = a" becomes "ds =v".
        QTest::newRow("line ends of the file kept")
            << QByteArray("[config]\r\nds = a\r\n") << "config" << "ds"
            << QByteArray("[config]\r\nds =v\r\n");
    }
    void writeKeepsTheRestOfTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        IniConfig c(path);
        // The file is then compared byte for byte, so any reformatting of untouched lines makes
        // the test fail.
        QVERIFY(c.writeString(section, key, QStringLiteral("v")));
        QCOMPARE(c.readString(section, key), QStringLiteral("v"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
    }

    // Two copies of the program, each with the file read at its start: the
    // second one's write keeps what the first one wrote meanwhile.
    void twoCopiesKeepEachOthersSettings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
        // Both objects exist before either writes, so second holds a view of the file from before
        // first's write.
        IniConfig first(path);
        IniConfig second(path);
        QVERIFY(first.writeString(QStringLiteral("config"), QStringLiteral("engine"), QStringLiteral("postgresql")));
        // If second wrote back its old view as a whole, first's engine entry would be lost. The
        // fresh object below proves that entry survives.
        QVERIFY(second.writeBool(QStringLiteral("set"), QStringLiteral("detailflag"), true));
        const IniConfig file(path);
        QCOMPARE(file.readString(QStringLiteral("config"), QStringLiteral("engine")), QStringLiteral("postgresql"));
        QCOMPARE(file.readBool(QStringLiteral("set"), QStringLiteral("detailflag"), false), true);
        // second itself sees first's value after its own write, so a write brings the object's
        // view up to date with the file.
        QCOMPARE(second.readString(QStringLiteral("config"), QStringLiteral("engine")), QStringLiteral("postgresql"));
        // No ".lock" file may be left next to the config once the writes end.
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    }

    void valueWithLineBreakStaysOneEntry()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
        IniConfig c(path);
        // The write's result is not checked. The test only asks that line breaks inside a value
        // can't make a new section or entry: detailflag must still read as its default of true.
        c.writeString(QStringLiteral("config"), QStringLiteral("CurOperName"), QStringLiteral("a\n[set]\ndetailflag=0"));
        IniConfig back(path);
        QCOMPARE(back.readBool(QStringLiteral("set"), QStringLiteral("detailflag"), true), true);
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "test_config.moc"
