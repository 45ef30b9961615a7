/*
 * Checks contactexport::writeFile, which writes a list of values to a file in GBK or UTF-8. It
 * reports how many values it wrote, and passes each input row it went through to a callback. A
 * value the chosen encoding cannot hold fails the call with an error message and leaves an
 * existing file as it was.
 */
#include "stores/contactexport.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

using contactexport::Encoding;

class TestContactExport : public QObject
{
    Q_OBJECT
private slots:
    void encodings_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        // Both rows expect the same two lines; only the bytes of the first value differ between
        // the two encodings.
        QTest::newRow("gbk") << int(Encoding::Gbk) << QByteArray("\xd5\xc5@a.cn\r\n 138 \r\n");
        QTest::newRow("utf8") << int(Encoding::Utf8) << QByteArray("\xe5\xbc\xa0@a.cn\r\n 138 \r\n");
    }

    // Values as stored (blanks around kept), blank ones skipped, CR LF ends.
    void encodings()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        int written = -1;
        QList<int> rows;
        QVERIFY(contactexport::writeFile(
            path, {QStringLiteral("张@a.cn"), QStringLiteral("  "), QString(), QStringLiteral(" 138 ")},
            Encoding(encoding), &written, nullptr, [&rows](int r) { rows << r; }));
        // Four values in, two written: the first and the last.
        QCOMPARE(written, 2);
        // The callback still gets the 1-based position of every input, the skipped ones included.
        QCOMPARE(rows, (QList<int>{1, 2, 3, 4}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    // A value GBK cannot hold fails the export and leaves the earlier file.
    void unencodableKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        // This first export creates the file whose content must survive the failing export below.
        QVERIFY(contactexport::writeFile(path, {QStringLiteral("old")}, Encoding::Gbk));
        QString error;
        QVERIFY(!contactexport::writeFile(path, {QStringLiteral("new"), QStringLiteral("a\U0001F600@x.cn")},
                                          Encoding::Gbk, nullptr, &error));
        QVERIFY(error.contains(QStringLiteral("UTF-8")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old\r\n"));
        // A target in a directory that does not exist also fails, and it gives a non-empty error.
        QVERIFY(!contactexport::writeFile(dir.filePath(QStringLiteral("missing/out.txt")),
                                          {QStringLiteral("x")}, Encoding::Utf8, nullptr, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestContactExport)
#include "test_contactexport.moc"
