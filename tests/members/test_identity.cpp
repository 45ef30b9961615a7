/*
 * Tests the reference rows every new database carries, the lookups built on them, and the identity
 * lookup window. The EmpCard, PostCode and HandCard tables hold divisions, post and area codes,
 * and mobile ranges. referencestore finds a region from an ID number, a place from a seven-digit
 * mobile prefix, and post code rows from one value. TFrmManOriginInfo is reached through the main
 * window's actIdentity, and its refused inputs are checked for message, kind and focus. The last
 * test strips the rows from a database marked as schema version 5 and checks that opening it
 * brings them back.
 */
#include "core/database.h"
#include "core/support.h"
#include "memberfixtures.h"
#include "members/TFrmManOriginInfo.h"
#include "stores/referencestore.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

class TestIdentity : public QObject
{
    Q_OBJECT
private slots:
    void shippedReferenceRows();
    void regions_data();
    void regions();
    void mobiles_data();
    void mobiles();
    void postCodes_data();
    void postCodes();
    void lookupThroughMainWindow();
    void refusedInput_data();
    void refusedInput();
    void upgradeLoadsReferenceRows();
};

// The rows that come with every new database: every province-level
// division, the cities with their area codes, and mobile ranges in every
// block issued from 130 to 199.
void TestIdentity::shippedReferenceRows()
{
    TestEnv env;
    const int divisions = env.value("select count(*) from EmpCard").toInt();
    const int areaCities =
        env.value("select count(distinct F_County) from PostCode where coalesce(F_AreaCode,'') <> ''")
            .toInt();
    const int postCities =
        env.value("select count(distinct F_County) from PostCode where coalesce(F_PostCode,'') <> ''")
            .toInt();
    const int ranges = env.value("select count(*) from HandCard").toInt();
    // Counts the seven-digit prefixes covered by all ranges: a range from 1380000 to 1389999
    // counts 10000.
    const int prefixes = env.value("select sum(F_Ecode - F_Bcode + 1) from HandCard").toInt();
    // The counts are only logged; the checks below use thresholds.
    qInfo("EmpCard %d, PostCode cities with area code %d (with post code %d), HandCard %d ranges over %d "
          "prefixes",
          divisions, areaCities, postCities, ranges, prefixes);

    // Each two-digit province-level code must have exactly one EmpCard row, e.g. "11" must be
    // found as 110000.
    for (const char* p : {"11", "12", "13", "14", "15", "21", "22", "23", "31", "32", "33", "34",
                          "35", "36", "37", "41", "42", "43", "44", "45", "46", "50", "51", "52",
                          "53", "54", "61", "62", "63", "64", "65", "71", "81", "82"})
        QVERIFY2(env.value("select count(*) from EmpCard where F_Code = ?",
                           {QString(QString::fromLatin1(p) + "0000")})
                         .toInt() == 1,
                 p);
    QVERIFY(divisions > 4000);
    QVERIFY(areaCities >= 300);
    // Fewer than five PostCode rows may lack a province.
    QVERIFY(env.value("select count(*) from PostCode where F_Province is null or F_Province = ''").toInt() <
            5);

    // Ranges never overlap (a prefix finds at most one): in the order of
    // their first prefixes each range ends before the next one begins.
    QCOMPARE(env.value("select count(*) from (select F_Ecode, lead(F_Bcode) over (order by F_Bcode) as "
                       "F_next from HandCard) as r where r.F_next <= r.F_Ecode")
                 .toInt(),
             0);
    QList<int> blocks;
    for (int b = 130; b <= 139; ++b)
        blocks << b;
    blocks << 145 << 147 << 150 << 151 << 152 << 153 << 155 << 156 << 157 << 158 << 159 << 166 << 170 << 171
           << 172 << 173 << 175 << 176 << 177 << 178;
    // 194 is the one block from 180 to 199 that is not required.
    for (int b = 180; b <= 199; ++b)
        if (b != 194)
            blocks << b;
    // A range touches block b when it ends at or after b*10000 and begins at or before
    // b*10000+9999, e.g. 1450000 to 1459999 for block 145.
    for (int b : blocks)
        QVERIFY2(env.value("select count(*) from HandCard where F_Ecode >= ? and F_Bcode <= ?",
                           {b * 10000, b * 10000 + 9999})
                         .toInt() > 0,
                 qPrintable(QString::number(b)));
    // More than 300000 prefixes is more than the coverage of 30 full blocks of 10000.
    QVERIFY(prefixes > 300000);
}

void TestIdentity::regions_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("region");
    QTest::newRow("current county") << "110105198002291235"
                                    << "北京市朝阳区";
    // The first six digits of the number give the region; 110103 must still be found although it
    // is not a current county code.
    QTest::newRow("older code only") << "110103197001010019"
                                     << "北京市崇文区";
    QTest::newRow("older prefecture (地区)") << "142201198001010011"
                                             << "山西省忻州地区忻州市";
    // For 110199 the county is unknown, so the city's name is expected; for 449999 the city is
    // unknown as well, so the province's name is expected.
    QTest::newRow("unknown county: its city") << "110199198001010011"
                                              << "北京市市辖区";
    QTest::newRow("unknown city: its province") << "449999198001010011"
                                                << "广东省";
    // A code that is known at no level gives an empty name.
    QTest::newRow("unknown region") << "990101198001010011"
                                    << "";
}

// A region is found by county, then city, then province code.
void TestIdentity::regions()
{
    QFETCH(QString, number);
    QFETCH(QString, region);
    TestEnv env;
    // Preset so the test sees regionName overwrite it, even with an empty name, while still
    // returning Ok.
    QString name = "stale";
    QCOMPARE(int(referencestore::regionName(env.dm(), number, &name)), int(store::Status::Ok));
    QCOMPARE(name, region);
}

void TestIdentity::mobiles_data()
{
    QTest::addColumn<int>("prefix");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("areaCode");
    QTest::addColumn<QString>("carrier");
    QTest::newRow("Beijing mobile") << 1380013 << true << "北京市"
                                    << "北京市"
                                    << "010"
                                    << "中国移动";
    // 1300000 is the first prefix of its range, so the lower bound is inclusive.
    QTest::newRow("first prefix of a range") << 1300000 << true << "山东省"
                                             << "济南市"
                                             << "0531"
                                             << "中国联通";
    // A prefix can give a carrier with area 未知地区 and no city or area code.
    QTest::newRow("carrier only") << 1991234 << true << "未知地区"
                                  << ""
                                  << ""
                                  << "中国电信";
    // Below every range, and in the unissued block 140, nothing is found and every field stays
    // empty.
    QTest::newRow("below every range") << 1000000 << false << ""
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("unissued block") << 1400000 << false << ""
                                    << ""
                                    << ""
                                    << "";
}

void TestIdentity::mobiles()
{
    QFETCH(int, prefix);
    QFETCH(bool, found);
    QFETCH(QString, area);
    QFETCH(QString, city);
    QFETCH(QString, areaCode);
    QFETCH(QString, carrier);
    TestEnv env;
    referencestore::MobilePlace p;
    // Status Ok only says that the lookup ran; found tells whether a range matched.
    QCOMPARE(int(referencestore::mobilePlace(env.dm(), prefix, &p)), int(store::Status::Ok));
    QCOMPARE(p.found, found);
    QCOMPARE(p.area, area);
    QCOMPARE(p.city, city);
    QCOMPARE(p.areaCode, areaCode);
    QCOMPARE(p.carrier, carrier);
}

void TestIdentity::postCodes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<QString>("county");
    // The blanks around 0311 are ignored when the area code is matched.
    QTest::newRow("area code") << " 0311 " << 1 << "石家庄市";
    QTest::newRow("county") << "深圳市" << 1 << "深圳市";
    // A province matches all of its rows, at least 11 for 河北省.
    QTest::newRow("province") << "河北省" << 11 << "";
    QTest::newRow("nothing") << "不存在" << 0 << "";
    // The quotes are part of the value, so nothing matches and no row comes back.
    QTest::newRow("quote is a value") << "0311' or '1'='1" << 0 << "";
}

// One value matched exactly against area code, post code, county and province.
void TestIdentity::postCodes()
{
    QFETCH(QString, value);
    QFETCH(int, atLeast);
    QFETCH(QString, county);
    TestEnv env;
    QVector<referencestore::PostCodeRow> rows;
    QCOMPARE(int(referencestore::findPostCodes(env.dm(), value, &rows)), int(store::Status::Ok));
    QVERIFY(rows.size() >= atLeast);
    if (atLeast == 0)
        QCOMPARE(rows.size(), 0);
    // Only the first row's county is checked.
    if (!county.isEmpty())
        QCOMPARE(rows.first().county, county);
    // Rows come sorted by area code, ascending.
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY(rows.at(i - 1).areaCode <= rows.at(i).areaCode);
}

// The main window's "身份查询" opens the lookup; each page answers from the
// shipped rows.
void TestIdentity::lookupThroughMainWindow()
{
    TestEnv env;
    TFrmMain main;
    showAll(main);
    // Counts the lookup dialogs opened, which must be exactly one.
    int shown = 0;
    DialogDriver driver([&](QDialog& dlg) {
        auto* w = qobject_cast<TFrmManOriginInfo*>(&dlg);
        if (!w)
            return int(QDialog::Rejected);
        ++shown;
        // QCOMPARE returns from a void function on failure, so the checks run in a lambda. A
        // failure then ends only the lambda, and the dialog is still rejected and closed.
        [&] {
            QCOMPARE(w->windowTitle(), QStringLiteral("身份查询"));
            QCOMPARE(w->pages()->currentIndex(), 0);
            QCOMPARE(w->pages()->tabText(0), QStringLiteral("邮政编码"));
            QCOMPARE(w->pages()->tabText(1), QStringLiteral("身份证号"));
            QCOMPARE(w->pages()->tabText(2), QStringLiteral("手机位置"));
            QCOMPARE(w->inputLabel()->text(), QStringLiteral("请输入邮政编码："));
            QCOMPARE(w->inputLabel()->buddy(), w->inputBox());
            QCOMPARE(w->postCodeGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("县市"));

            // Enter in the input box searches.
            dlg.show();
            // The dialog is shown so that the typed keys reach the input box.
            w->inputBox()->setFocus();
            QTest::keyClicks(w->inputBox(), "0311");
            QTest::keyClick(w->inputBox(), Qt::Key_Return);
            QCOMPARE(w->postCodeGrid()->rowCount(), 1);
            QCOMPARE(w->postCodeGrid()->item(0, 2)->text(), QStringLiteral("石家庄市"));
            QCOMPARE(w->postCodeGrid()->item(0, 3)->text(), QStringLiteral("河北省"));
            QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("记录数：1条"));
            // No message was given for a post code that was found.
            QVERIFY(env.mess().messages.isEmpty());

            w->pages()->setCurrentIndex(1);
            QCOMPARE(w->inputLabel()->text(), QStringLiteral("请输入身份证号："));
            // Changing the page clears the record count from the status bar.
            QCOMPARE(w->statusBar()->currentMessage(), QString());
            // A 15-digit number is expanded: "19" goes before the birth date 800229 and the check
            // character 5 is appended, giving 110105198002291235. Its odd sequence digit 3 gives
            // 男.
            w->inputBox()->setText("110105800229123");
            w->searchButton()->click();
            QCOMPARE(w->idNumberText()->toPlainText(),
                     QStringLiteral(
                         "查身份证：110105800229123\n原户籍地 ：北京市朝阳区\n出生年月 ：1980年02月29日\n"
                         "新身份证 ：110105198002291235\n性    别 ：男"));
            // An 18-character number ending in X is a valid one.
            w->inputBox()->setText("11010319491231102x");
            w->searchButton()->click();
            QVERIFY(w->idNumberText()->toPlainText().contains(QStringLiteral("原户籍地 ：北京市崇文区")));
            // The even 17th digit 2 gives 女.
            QVERIFY(w->idNumberText()->toPlainText().endsWith(QStringLiteral("性    别 ：女")));

            w->pages()->setCurrentIndex(2);
            QCOMPARE(w->inputLabel()->text(), QStringLiteral("请输入手机卡号："));
            // The +86 and the spaces do not stop the lookup: the answer is the one for prefix
            // 1380013.
            w->inputBox()->setText("+86 138 0013 8000");
            QTest::keyClick(w->inputBox(), Qt::Key_Return);
            QCOMPARE(w->mobileText()->toPlainText(),
                     QString::fromUtf8(
                         "手机地区:　北京市\n手机城市:　北京市\n手机区号:　010\n手机类型:　中国移动"));
            // Prefix 1400000 lies in no range, so only the area line is shown, with 未知地区.
            w->inputBox()->setText("14000000000");
            w->searchButton()->click();
            QCOMPARE(w->mobileText()->toPlainText(), QString::fromUtf8("手机地区:　未知地区"));
            // Back on the first page, its earlier count is shown again.
            w->pages()->setCurrentIndex(0);
            QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("记录数：1条"));
            QVERIFY(env.mess().messages.isEmpty());
        }();
        return int(QDialog::Rejected);
    });
    main.command("actIdentity")->trigger();
    // Exactly one lookup dialog was opened.
    QCOMPARE(shown, 1);
}

void TestIdentity::refusedInput_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    // Refusals on the post code page are information; those on the other pages are errors.
    QTest::newRow("empty post code") << 0 << "  "
                                     << "请输入要查询的邮政编码！!" << int(mkInformation);
    QTest::newRow("unknown post code") << 0 << "999999"
                                       << "该地区不存在！" << int(mkInformation);
    QTest::newRow("id of 16 digits") << 1 << "1101058002291231"
                                     << "你输入的身份证号码不对，应该是15或者18位！" << int(mkError);
    // Month 13 is the error given although the number also holds a letter.
    QTest::newRow("id month 13 with a letter") << 1 << "11010580132A123"
                                               << "对不起，你输入的月份不对，请检查！" << int(mkError);
    // 800230 is a 30 February.
    QTest::newRow("id 30 February") << 1 << "110105800230123"
                                    << "对不起，你输入的日期不对，请检查！" << int(mkError);
    QTest::newRow("id with a letter")
        << 1 << "1101058002291A3"
        << "对不起，你输入或者粘贴进来的身份证号码无效，请检查！" << int(mkError);
    // The valid number ends in 5, so a final 4 fails the check.
    QTest::newRow("id wrong check character")
        << 1 << "110105198002291234"
        << "对不起，你输入的身份证号码校验位不对，请检查！" << int(mkError);
    QTest::newRow("mobile of 10 digits") << 2 << "1380013800"
                                         << "输入的手机号码位数不对，应该是11位！" << int(mkError);
    QTest::newRow("mobile with a letter") << 2 << "1380013800a"
                                          << "输入的手机号码只能由数字组成，请检查！" << int(mkError);
}

// A refused input gives its message, empties the page's earlier answer and
// gives the focus back to the input box.
void TestIdentity::refusedInput()
{
    QFETCH(int, page);
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(int, kind);
    TestEnv env;
    TFrmManOriginInfo w;
    w.show();
    // The window is made active so that the focus checks below can hold.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.pages()->setCurrentIndex(page);
    // An earlier answer on the page.
    w.inputBox()->setText(page == 0 ? "010" : page == 1 ? "110105800229123" : "13800138000");
    // This valid search gives the page an answer that the refusal below must empty.
    w.search();
    QVERIFY(env.mess().messages.isEmpty());
    // The focus is moved away so that its return to the input box can be seen.
    w.searchButton()->setFocus();
    w.inputBox()->setText(input);
    w.search();
    // Exactly one message, with this text.
    QCOMPARE(env.mess().texts(), QStringList{message});
    QCOMPARE(env.mess().messages.first().kind, kind);
    QVERIFY(w.inputBox()->hasFocus());
    // Invalid characters are selected for typing over.
    if (message.contains(QStringLiteral("无效")) || message.contains(QStringLiteral("校验位")) ||
        message.contains(QStringLiteral("数字")))
        QCOMPARE(w.inputBox()->selectedText(), input);
    // A refused ID number or mobile number also empties its page's answer.
    if (page == 1)
        QVERIFY(w.idNumberText()->toPlainText().isEmpty());
    if (page == 2)
        QVERIFY(w.mobileText()->toPlainText().isEmpty());
    // An unknown post code also empties the grid and shows a count of 0.
    if (page == 0 && message == QStringLiteral("该地区不存在！")) {
        QCOMPARE(w.postCodeGrid()->rowCount(), 0);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("记录数：0条"));
    }
}

// A file of the previous version without reference rows gets them on
// opening; its own rows stay.
void TestIdentity::upgradeLoadsReferenceRows()
{
    TestEnv env;
    // This member, with F_beginJE 12.5, stands for the file's own rows, which must survive the
    // upgrade.
    addMember(env, "U1", 1, 12.5);
    for (const char* t : {"EmpCard", "PostCode", "HandCard"})
        QVERIFY(env.exec(QString("delete from ") + QLatin1String(t)));
    QVERIFY(env.exec("drop index ix_handcard_bcode"));
    // Emptied tables, a missing index and version 5 make the database look like one from the
    // previous version.
    QVERIFY(env.exec("update cfg_Schema set F_version = 5"));
    // cfg_Grid rows are counted so the upgrade can be seen to keep them.
    const int grids = env.value("select count(*) from cfg_Grid").toInt();
    // Closing the connection lets the next open run the upgrade.
    env.dm().closeConnection();

    const bool server = TestEnv::onServer();
    QElapsedTimer timer;
    timer.start();
    if (server) {
        // The server's database is upgraded when the data module opens it.
        QString error;
        QVERIFY2(TestEnv::openDatabaseArg(env.dm(), env.databaseArg(), &error), qPrintable(error));
    } else {
        // The file is opened under its own connection name, which is removed at the end.
        const database::OpenResult r = database::open(QStringLiteral("upgrade_check"), env.dbFile());
        QCOMPARE(int(r.status), int(database::OpenStatus::Ok));
    }
    // The time is only logged.
    qInfo("upgrade to version %d with the reference rows: %lld ms", database::schemaVersion(),
          timer.elapsed());
    {
        QSqlQuery q(server ? env.dm().ADOcnn() : QSqlDatabase::database(QStringLiteral("upgrade_check")));
        // Gives an invalid QVariant when the query fails or has no row, and that invalid value
        // turns into 0.
        const auto value = [&q](const QString& sql) {
            return q.exec(sql) && q.next() ? q.value(0) : QVariant();
        };
        QCOMPARE(value("select F_version from cfg_Schema").toInt(), database::schemaVersion());
        QVERIFY(value("select count(*) from EmpCard").toInt() > 4000);
        QVERIFY(value("select count(*) from PostCode").toInt() >= 300);
        QVERIFY(value("select count(*) from HandCard").toInt() > 10000);
        // The upgrade recreates the dropped index.
        QCOMPARE(value(server ? "select count(*) from pg_indexes where indexname = 'ix_handcard_bcode'"
                              : "select count(*) from sqlite_master where name = 'ix_handcard_bcode'")
                     .toInt(),
                 1);
        QCOMPARE(value("select F_beginJE from t_member where F_hycode = 'U1'").toDouble(), 12.5);
        QCOMPARE(value("select count(*) from cfg_Grid").toInt(), grids);
        // The lookup of a prefix takes one step down the index.
        QVERIFY(q.exec(QString(server ? "explain (costs off) " : "explain query plan ") +
                       "select * from HandCard where F_Bcode <= 1380013 order by F_Bcode desc limit 1"));
        // The plan must name the index and hold no sort step (Sort on the server, TEMP B-TREE in
        // SQLite), so the descending order comes from the index.
        QString plan;
        // The server's plan text is in column 0, and SQLite's detail is in column 3.
        while (q.next())
            plan += q.value(server ? 0 : 3).toString() + '\n';
        QVERIFY2(plan.contains("ix_handcard_bcode") &&
                     !plan.contains(server ? QRegularExpression("\\bSort\\b") : QRegularExpression("TEMP B-TREE")),
                 qPrintable(plan));
    }
    // Runs after the block above, so the query on this connection is gone before the connection is
    // removed.
    if (!server)
        QSqlDatabase::removeDatabase(QStringLiteral("upgrade_check"));
}

QTEST_MAIN(TestIdentity)
#include "test_identity.moc"
