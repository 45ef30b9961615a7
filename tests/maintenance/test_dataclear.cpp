/*
 * Checks the data-clearing routine and its dialog against a seeded database. fixture fills each
 * TestEnv with members, bills, lines, payments, top-ups, goods and lookup rows, and stores
 * per-table counts in m_full for later comparison. groups calls clearData directly with one
 * ClearSelection per data row, then checks the remaining counts, that no orphan rows are left and
 * that built-in rows survive. failureRollsBack makes one delete fail through the dialog and
 * expects every table untouched, and window exercises the linked checkboxes, the select-all and
 * select-none buttons and the confirmation question.
 */
#include "maintenance/TFrmDataClear.h"
#include "core/support.h"
#include "stores/maintenancestore.h"
#include "testenv.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

using namespace maintenancestore;

namespace {

// Tables the groups touch, in the order of the counts below.
const QStringList kTables{"t_member",    "depotM",   "depotD",   "T_xuFeiRec", "T_HyxjREC", "t_goods",
                          "T_goodJHrec", "T_goodLB", "T_goodDH", "t_treecode", "t_code"};

// Rows that point to a row that is gone.
const QStringList kOrphans{
    "select count(*) from depotD where F_Code not in (select F_code from depotM)",
    "select count(*) from depotM where F_empID not in (select F_ID from t_member)",
    "select count(*) from depotD where F_empID not in (select F_ID from t_member)",
    "select count(*) from T_xuFeiRec where F_HYcode not in (select F_HYcode from t_member where F_HYcode is "
    "not null)",
    "select count(*) from T_HyxjREC where F_HYcode not in (select F_HYcode from t_member where F_HYcode is "
    "not null)",
    "select count(*) from T_HyxjREC where coalesce(F_billcode,'') <> '' and F_billcode not in "
    "(select F_code from depotM)",
    "select count(*) from T_goodJHrec where F_GoodCode not in (select F_code from t_goods)"};

// Starts from a value-initialised selection, so every group not listed stays false; a duplicate
// just sets the same flag again.
ClearSelection only(std::initializer_list<ClearGroup> groups)
{
    ClearSelection s{};
    for (ClearGroup g : groups)
        s[g] = true;
    return s;
}

} // namespace

// Registers the selection type so addColumn and QFETCH can carry it as test data.
Q_DECLARE_METATYPE(ClearSelection)

class TestDataClear : public QObject
{
    Q_OBJECT

    QVector<int> m_full; // counts of the fixture

    // Two members besides "0000", each with bills of every kind, lines,
    // payments and top-ups; walk-in bills of "0000"; goods with stock records;
    // categories, gifts, member classes and code lists.
    void fixture(TestEnv& env)
    {
        // With the built-in "0000" member this makes three members, which is why clearing members
        // expects one row.
        env.exec("insert into t_member(F_hycode,F_name) values('M1','甲'),('M2','乙')");
        const QVariant walkIn = env.value("select F_ID from t_member where F_hycode='0000'");
        const QVariant m1 = env.value("select F_ID from t_member where F_hycode='M1'");
        const QVariant m2 = env.value("select F_ID from t_member where F_hycode='M2'");
        // One bill per entry: member is the F_empID of header and lines, card is the F_HYcode of
        // its payment row, and flag and sign go to F_flag and F_OperFlag.
        struct Bill
        {
            const char* code;
            QVariant member;
            const char* card;
            int flag;
            int sign;
        };
        // Seven bills. The expectations treat flags 1 and 4 as consumption (four bills) and flags
        // 2 and 3 as redemption and returns (three bills). The walk-in bill XF20240101005 is the
        // only one left after a members-only clear.
        const QVector<Bill> bills{{"XF20240101001", m1, "M1", 1, 1},  {"XF20240101002", m1, "M1", 2, -1},
                                  {"DH20240101001", m1, "M1", 3, -1}, {"XF20240101003", m2, "M2", 4, 1},
                                  {"XF20240101004", m2, "M2", 1, 1},  {"XF20240101005", walkIn, "0000", 1, 1},
                                  {"DH20240101002", m2, "M2", 3, -1}};
        for (const Bill& b : bills) {
            env.exec("insert into depotM(F_code,F_empID,F_flag,F_OperFlag,F_totalprice) values(?,?,?,?,10)",
                     {b.code, b.member, b.flag, b.sign});
            // Two lines per bill give depotD 14 rows, so each expected line count is twice its
            // bill count.
            for (int line = 0; line < 2; ++line)
                env.exec("insert into depotD(F_empID,F_Code,F_GoodCode,F_Amount) values(?,?,'G1',1)",
                         {b.member, b.code});
            // Each bill gets one payment row, plus the top-up payment below, so T_HyxjREC holds
            // eight rows.
            env.exec("insert into T_HyxjREC(F_HYcode,F_billcode,F_FKprice) values(?,?,10)", {b.card, b.code});
        }
        // The empty bill code keeps this row out of the bill orphan check and out of the
        // consumption and redemption groups, which is why 4 and 5 payments remain in those cases.
        env.exec(
            "insert into T_HyxjREC(F_HYcode,F_billcode,F_FKprice) values('M1','',50)"); // a top-up payment
        env.exec("insert into T_xuFeiRec(F_HYcode,F_JFprice) values('M1',50),('M2',20)");
        env.exec("insert into t_goods(F_code,F_name) values('G1','洗发水'),('G2','剪发')");
        env.exec("insert into T_goodJHrec(F_GoodCode,F_amount,F_OperFlag) values('G1',10,1),('G2',5,1)");
        env.exec("insert into T_goodLB(F_code,F_name) values('0000','默认'),('001','日用品'),('002','饮料')");
        env.exec("insert into T_goodDH(F_code,F_name) values('L1','毛巾')");
        // Both rows share code '001' and differ only in F_flag, so clearing member classes must
        // filter on the flag; the expected tree count is 1.
        env.exec("insert into t_treecode(F_code,F_name,F_likecode,F_flag) "
                 "values('001','金卡','\\\\001','memtype'),"
                 "('001','饮料','\\\\001','goodtype')");
        // Counted after all inserts, so m_full also includes rows the environment creates itself.
        m_full.clear();
        for (const QString& t : kTables)
            m_full << env.value("select count(*) from " + t).toInt();
    }

    // Uses the same per-table query and kTables order as the end of fixture, so the vectors
    // compare element by element.
    QVector<int> counts(TestEnv& env)
    {
        QVector<int> c;
        for (const QString& t : kTables)
            c << env.value("select count(*) from " + t).toInt();
        return c;
    }

private slots:
    // Each group against the fixture: what remains, built-in rows kept and
    // nothing left that points to a deleted row.
    void groups_data()
    {
        QTest::addColumn<ClearSelection>("groups");
        // Expected rows per table in kTables order; -1: as in the fixture.
        QTest::addColumn<QVector<int>>("expected");
        //                                            member bills lines topup pay goods stock cat gift tree
        //                                            code
        QTest::newRow("members") << only({Members}) << QVector<int>{1, 1, 2, 0, 1, -1, -1, -1, -1, -1, -1};
        // Consumption removes four bills with their eight lines and four payments: 7-4=3, 14-8=6,
        // 8-4=4.
        QTest::newRow("consumption") << only({Consumption})
                                     << QVector<int>{-1, 3, 6, -1, 4, -1, -1, -1, -1, -1, -1};
        // Redemption removes three bills: 7-3=4 bills, 14-6=8 lines, 8-3=5 payments.
        QTest::newRow("redemption and returns")
            << only({Redemption}) << QVector<int>{-1, 4, 8, -1, 5, -1, -1, -1, -1, -1, -1};
        QTest::newRow("top-ups") << only({TopUps}) << QVector<int>{-1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1};
        QTest::newRow("payments") << only({Payments})
                                  << QVector<int>{-1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1};
        // Goods also empties stock records, since those rows point to goods by code.
        QTest::newRow("goods") << only({Goods}) << QVector<int>{-1, -1, -1, -1, -1, 0, 0, -1, -1, -1, -1};
        QTest::newRow("stock records")
            << only({StockRecords}) << QVector<int>{-1, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1};
        // Two category rows stay, and the checks in groups require them to be '0000' and '000000'.
        QTest::newRow("categories keep built-in")
            << only({Categories}) << QVector<int>{-1, -1, -1, -1, -1, -1, -1, 2, -1, -1, -1};
        QTest::newRow("gifts") << only({Gifts}) << QVector<int>{-1, -1, -1, -1, -1, -1, -1, -1, 0, -1, -1};
        QTest::newRow("member classes")
            << only({MemberClasses}) << QVector<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, 1, -1};
        QTest::newRow("code lists") << only({CodeLists})
                                    << QVector<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
        // Clearing members with all its linked groups leaves only the walk-in member, with none of
        // its bills or payments.
        QTest::newRow("members with their linked groups")
            << only({Members, Consumption, Redemption, TopUps, Payments})
            << QVector<int>{1, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1};
        // fill(true) selects every group, including those not listed in the rows above.
        ClearSelection all{};
        all.fill(true);
        QTest::newRow("everything") << all << QVector<int>{1, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0};
    }
    void groups()
    {
        QFETCH(ClearSelection, groups);
        QFETCH(QVector<int>, expected);
        TestEnv env;
        fixture(env);
        // Replaces each -1 with the fixture count for that table.
        for (int i = 0; i < expected.size(); ++i)
            if (expected[i] < 0)
                expected[i] = m_full.at(i);
        // Casting both sides to int lets QCOMPARE print the status values on a mismatch.
        QCOMPARE(int(clearData(env.dm(), groups)), int(store::Status::Ok));
        QCOMPARE(counts(env), expected);
        // Each orphan query is printed as the failure message, so the broken relation is visible.
        for (const QString& sql : kOrphans)
            QVERIFY2(env.value(sql).toInt() == 0, qPrintable(sql));
        // The walk-in member and both built-in categories must survive every selection, including
        // everything.
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='0000'").toInt(), 1);
        QCOMPARE(env.value("select count(*) from T_goodLB where F_code in ('0000','000000')").toInt(), 2);
    }

    // A statement that fails undoes every group, and the window says so.
    void failureRollsBack()
    {
        TestEnv env;
        fixture(env);
        // Makes deleting from T_goodDH fail, so any groups cleared before gifts must be rolled
        // back.
        env.failWrites("no_gift_delete", "delete", "T_goodDH");
        TFrmDataClear dlg;
        dlg.setAll(true);
        dlg.clearData();
        QCOMPARE(env.mess().last(), QString("操作失败，请检查连接..."));
        // Every table must match the fixture, not only the gifts table.
        QCOMPARE(counts(env), m_full);
    }

    // Linked boxes, 全选/不选, and the question's No path.
    void window()
    {
        TestEnv env;
        fixture(env);
        TFrmDataClear dlg;
        // Boxes start unchecked and are named CheckBox1 onward in group order.
        for (int i = 0; i < GroupCount; ++i) {
            QVERIFY(!dlg.box(i)->isChecked());
            QCOMPARE(dlg.box(i)->objectName(), QString("CheckBox%1").arg(i + 1));
        }
        // Checking members also checks consumption, redemption, top-ups and payments, but not
        // goods.
        dlg.box(Members)->click();
        for (int g : {Members, Consumption, Redemption, TopUps, Payments})
            QVERIFY(dlg.box(g)->isChecked());
        QVERIFY(!dlg.box(Goods)->isChecked());
        dlg.box(Redemption)->click(); // linked boxes still change one by one
        QVERIFY(!dlg.box(Redemption)->isChecked());
        // Unchecking members clears the linked boxes; redemption was already off after the click
        // above.
        dlg.box(Members)->click();
        for (int g : {Members, Consumption, TopUps, Payments})
            QVERIFY(!dlg.box(g)->isChecked());
        // Checking goods likewise checks stock records.
        dlg.box(Goods)->click();
        QVERIFY(dlg.box(StockRecords)->isChecked());
        // Button3 checks every box.
        dlg.findChild<QPushButton*>("Button3")->click();
        for (int i = 0; i < GroupCount; ++i)
            QVERIFY(dlg.box(i)->isChecked());

        // Answering No to the confirmation must leave every table as it was in the fixture.
        env.mess().answers = {maNo};
        dlg.findChild<QPushButton*>("Button1")->click();
        QCOMPARE(env.mess().texts(), QStringList{"数据清理，将删除所有列表框所选中的所有数据表的数据，\r"
                                                 "建议您在清理之前，备份当前数据，真的要清除当前数据吗？"});
        QCOMPARE(counts(env), m_full);

        // After Button4, only gifts is checked, so the second run clears gifts alone and leaves
        // goods at two rows.
        dlg.findChild<QPushButton*>("Button4")->click();
        dlg.box(Gifts)->click();
        dlg.findChild<QPushButton*>("Button1")->click();
        QCOMPARE(env.mess().last(), QString("数据清理成功！"));
        QCOMPARE(env.value("select count(*) from T_goodDH").toInt(), 0);
        QCOMPARE(env.value("select count(*) from t_goods").toInt(), 2);
    }
};

QTEST_MAIN(TestDataClear)
#include "test_dataclear.moc"
