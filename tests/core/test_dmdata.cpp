/*
 * Tests TdmData, the program's database access object, through a TestEnv that builds a fresh
 * database for each test and records every message shown. The tests cover the rows and constraints
 * a new database starts with, and the statement helpers with the messages they show on failure.
 * They also cover combo boxes, the log, the rights lookup, bill numbers, code trees and the
 * once-a-day backup. Further tests cover the store::Transaction statement runner, how the goods
 * store reports a taken code and a retried bill number, and TDataSet's in-memory sorting.
 * TestEnv::onServer() tells apart the runs against a database file and the runs against a server,
 * where results differ.
 */
#include "backupcopy.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/storetx.h"
#include "core/support.h"
#include "stores/goodsstore.h"
#include "testbills.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Returns the code held in the TreeNodeData of each direct child of item, in child order. Deeper
// levels are not visited.
QStringList childCodes(QTreeWidgetItem* item)
{
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i)
        out << item->child(i)->data(0, Qt::UserRole).value<TreeNodeData>().code;
    return out;
}
} // namespace

class TestDmData : public QObject
{
    Q_OBJECT
private slots:
    void initialDatabaseHoldsTheBuiltInRows()
    {
        TestEnv env;
        QCOMPARE(env.value(QStringLiteral("select F_name from T_jibie where F_code='0000'")).toString(),
                 QStringLiteral("无卡用户"));
        QCOMPARE(env.value(QStringLiteral("select F_name from T_youhui where F_code='0000'")).toString(),
                 QStringLiteral("不优惠"));
        QCOMPARE(env.value(QStringLiteral("select F_name from T_goodLB where F_code='000000'")).toString(),
                 QStringLiteral("服务类"));
        // Exactly one admin operator exists, with flag 0 and no password; a null and an empty
        // password both count as none.
        QCOMPARE(
            env.value(QStringLiteral("select count(*) from OperList where F_Name='admin' and F_Flag=0 and "
                                     "(F_PassWord is null or F_PassWord='')"))
                .toInt(),
            1);
        QCOMPARE(env.value(QStringLiteral("select count(*) from SysInfo")).toInt(), 1);
        // One permission row per command code, names unique.
        QCOMPARE(env.value(QStringLiteral("select count(*) from Limits")).toInt(), 47);
        QCOMPARE(env.value(QStringLiteral("select count(distinct F_name) from Limits")).toInt(), 47);
        // Each listed grid name must have at least one row in cfg_Grid.
        for (const char* key : {"memmain", "xiaofeitotal", "xiaofeimingxi", "duihuantotal", "duihuanmingxi"})
            QVERIFY2(env.value(QStringLiteral("select count(*) from cfg_Grid where F_name=?"),
                               {QLatin1String(key)})
                             .toInt() > 0,
                     key);
        // Import settings must exist for both the member table and the goods table.
        for (const char* t : {"t_member", "t_goods"})
            QVERIFY(env.value(QStringLiteral("select count(*) from cfg_import where F_tablename=?"),
                              {QLatin1String(t)})
                        .toInt() > 0);
        // Work tables exist for this connection.
        QVERIFY(env.exec(QStringLiteral("insert into tempCode(F_code) values('x')")));
    }

    void uniqueValuesAreEnforcedByTheDatabase()
    {
        TestEnv env;
        // The same bill code is inserted twice, and only the first insert may succeed.
        QVERIFY(env.exec(
            QStringLiteral("insert into depotM(F_code,F_flag,F_OperFlag) values('XF20240131001',1,1)")));
        QVERIFY(!env.exec(
            QStringLiteral("insert into depotM(F_code,F_flag,F_OperFlag) values('XF20240131001',1,1)")));
        // The operator name check ignores case, so 'ADMIN' clashes with the built-in admin row.
        QVERIFY(!env.exec(QStringLiteral("insert into OperList(F_Name) values('ADMIN')")));
        QVERIFY(env.exec(QStringLiteral("insert into t_member(F_hycode) values('')")));
        QVERIFY(env.exec(
            QStringLiteral("insert into t_member(F_hycode) values('')"))); // empty numbers may repeat
        // Unlike the empty card number, '0000' is refused.
        QVERIFY(!env.exec(QStringLiteral("insert into t_member(F_hycode) values('0000')")));
    }

    void statementRoutines()
    {
        TestEnv env;
        TdmData& dm = env.dm();
        // sum() over an empty table gives SQL null, which must come back as 0.0. A query that
        // finds no row gives an empty string. None of these calls may show a message.
        QCOMPARE(dm.QueryFloat(QStringLiteral("select sum(F_totalprice) from depotM")), 0.0);
        QCOMPARE(dm.QueryInt(QStringLiteral("select count(*) from depotM")), 0);
        QCOMPARE(dm.QueryText(QStringLiteral("select F_name from t_member where F_ID = -1")), QString());
        QVERIFY(env.mess().messages.isEmpty());

        // A search value holding a quotation mark is just a value.
        QVERIFY(dm.ExecSql(QStringLiteral("insert into t_member(F_hycode,F_name) values(?,?)"),
                           {QStringLiteral("A1"), QStringLiteral("O'Brien")}));
        // The pattern is a bound value, so its quotation mark, like the one in "O'Brien", is never
        // part of the statement text.
        TDataSet set;
        QVERIFY(
            dm.OpenQuery(QStringLiteral("select * from t_member where (1=1) and f_name like ? order by F_ID"),
                         set, {QStringLiteral("%'%")}));
        QCOMPARE(set.recordCount(), 1);
        // field() matches the column name without regard to case, so "F_NAME" reads F_name.
        QCOMPARE(set.field(QStringLiteral("F_NAME")).toString(), QStringLiteral("O'Brien"));

        // Failures: message, neutral result.
        QVERIFY(!dm.ExecSql(QStringLiteral("update no_such_table set x = 1")));
        QCOMPARE(env.mess().last(), QStringLiteral("操作失败，请检查数据连接... "));
        QCOMPARE(env.mess().messages.last().kind, int(mkError));
        QCOMPARE(dm.QueryInt(QStringLiteral("select nope from depotM")), 0);
        QCOMPARE(dm.QueryText(QStringLiteral("select nope from depotM")), QString());
        QVERIFY(!dm.OpenQuery(QStringLiteral("select * from nowhere"), set));
        QCOMPARE(env.mess().last(), QStringLiteral("打开操作失败，请检查数据连接... "));
        QVERIFY(!dm.DeleteById(QStringLiteral("nowhere"), 1));
        QCOMPARE(env.mess().last(), QStringLiteral("删除操作失败，请检查数据连接... "));
        // The key is looked up first because F_ID is assigned by the database.
        const int id = dm.QueryInt(QStringLiteral("select F_ID from t_member where F_hycode='A1'"));
        QVERIFY(dm.DeleteById(QStringLiteral("t_member"), id));
        QCOMPARE(dm.QueryInt(QStringLiteral("select count(*) from t_member where F_hycode='A1'")), 0);
    }

    void fillAndSelectCombo()
    {
        TestEnv env;
        env.exec(QStringLiteral("delete from t_code"));
        // Five rows go in, two of them empty or blank only.
        for (const char* v : {"A", "", "  ", "VIP", "B"})
            env.exec(QStringLiteral("insert into t_code(F_Name,F_type) values(?, 'k')"),
                     {QString::fromUtf8(v)});
        QComboBox combo;
        combo.addItem(QStringLiteral("old"));
        // The existing "old" item is dropped and the blank names are skipped, leaving A, VIP and B
        // in F_ID order.
        env.dm().FillComboFromQuery(
            QStringLiteral("select F_Name from t_code where F_type = ? order by F_ID"), &combo,
            {QStringLiteral("k")});
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("A"), QStringLiteral("VIP"), QStringLiteral("B")}));
        combo.setCurrentIndex(0);
        // Matching trims the text and ignores case, so "  vip " selects "VIP". Text with no match
        // leaves the current item unchanged.
        TdmData::SelectComboItem(QStringLiteral("  vip "), &combo);
        QCOMPARE(combo.currentText(), QStringLiteral("VIP"));
        TdmData::SelectComboItem(QStringLiteral("none"), &combo);
        QCOMPARE(combo.currentText(), QStringLiteral("VIP"));
    }

    void writeLogAndRights()
    {
        TestEnv env;
        TdmData& dm = env.dm();
        dm.CurrentOperator = QStringLiteral("张三");
        // The log row holds the current operator's name, the text and today's date.
        dm.WriteLog(QStringLiteral("操作员登录成功！"));
        QCOMPARE(env.value(QStringLiteral("select F_EmpName || '|' || F_OperType from LogRec")).toString(),
                 QStringLiteral("张三|操作员登录成功！"));
        QCOMPARE(env.value(QStringLiteral("select F_OperDate from LogRec")).toDate(), QDate::currentDate());
        // Right "101" is granted only by the permission name inserted below for this operator, and
        // that name doesn't grant "102".
        QVERIFY(!dm.HasRight(QStringLiteral("101")));
        env.exec(QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) values('张三','公司信息')"));
        QVERIFY(dm.HasRight(QStringLiteral("101")));
        QVERIFY(!dm.HasRight(QStringLiteral("102")));
        // An operator name that would change the statement's meaning if pasted into it must still
        // find no rights.
        dm.CurrentOperator = QStringLiteral("x' or '1'='1");
        QVERIFY(!dm.HasRight(QStringLiteral("101")));
    }

    void nextBillCodeUsesTodaysNumbersOnly()
    {
        TestEnv env;
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        // With no bill yet today, the number is the prefix, the date as yyyyMMdd, then 001.
        QCOMPARE(env.dm().NextBillCode(QStringLiteral("XF")),
                 QStringLiteral("XF") + today + QStringLiteral("001"));
        // These rows are an XF bill from another day numbered 009, today's XF 007 and today's DH
        // 002. Only today's numbers with the same prefix count, so the next XF is 008, not 010,
        // and DH goes on from its own 002 to 003.
        env.exec(QStringLiteral("insert into depotM(F_code) values(?)"), {QStringLiteral("XF20000101009")});
        env.exec(QStringLiteral("insert into depotM(F_code) values(?)"),
                 {QString(QStringLiteral("XF") + today + QStringLiteral("007"))});
        env.exec(QStringLiteral("insert into depotM(F_code) values(?)"),
                 {QString(QStringLiteral("DH") + today + QStringLiteral("002"))});
        QCOMPARE(env.dm().NextBillCode(QStringLiteral("XF")),
                 QStringLiteral("XF") + today + QStringLiteral("008"));
        QCOMPARE(env.dm().NextBillCode(QStringLiteral("DH")),
                 QStringLiteral("DH") + today + QStringLiteral("003"));
    }

    void codeTrees()
    {
        TestEnv env;
        TdmData& dm = env.dm();
        // Each tree level adds three digits (001, 001001, 001001001). An empty parent with 2 gives
        // the first top-level code.
        QCOMPARE(dm.NextTreeCode(QString(), QStringLiteral("memtype"), 2), QStringLiteral("001"));
        const QList<QStringList> rows{
            {QStringLiteral("001"), QStringLiteral("A")},
            {QStringLiteral("001001"), QStringLiteral("A1")},
            {QStringLiteral("001001001"), QStringLiteral("A11")},
            {QStringLiteral("002"), QStringLiteral("B")},
        };
        for (const QStringList& r : rows)
            env.exec(QStringLiteral(
                         "insert into t_treecode(F_code,F_name,F_likecode,F_flag) values(?,?,?,'memtype')"),
                     {r.at(0), r.at(1), QString()});
        // A goodtype row in the same table must not appear in the memtype tree.
        env.exec(QStringLiteral(
            "insert into t_treecode(F_code,F_name,F_likecode,F_flag) values('003','G','','goodtype')"));

        QTreeWidget tree;
        // One root is added with the caller's caption and a like code of two backslash characters.
        // The 3-digit codes sit under it, nested by code prefix, and the root is made the current
        // item.
        dm.LoadCodeTree(&tree, QStringLiteral("会员类型"), QStringLiteral("memtype"));
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree.topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("会员类型"));
        QCOMPARE(root->data(0, Qt::UserRole).value<TreeNodeData>().likeCode, QStringLiteral("\\\\"));
        QCOMPARE(childCodes(root), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
        QTreeWidgetItem* a = root->child(0);
        QCOMPARE(childCodes(a), QStringList{QStringLiteral("001001")});
        QCOMPARE(childCodes(a->child(0)), QStringList{QStringLiteral("001001001")});
        QCOMPARE(tree.currentItem(), root);

        QTreeWidgetItem* a11 = a->child(0)->child(0);
        // The path starts with the root's two backslashes and adds each name, separated by one
        // backslash. With 1 the item's own name ends the path; with 0 the path stops at its
        // parent.
        QCOMPARE(TdmData::CodeTreePath(a11, 1), QStringLiteral("\\\\A\\A1\\A11"));
        QCOMPARE(TdmData::CodeTreePath(a11, 0), QStringLiteral("\\\\A\\A1"));
        QCOMPARE(TdmData::CodeTreePath(a, 1), QStringLiteral("\\\\A"));

        // With 1 the code is a sibling one past the highest at that level: 001 and 002 exist, so
        // 003. With 2 it is a child: 002 has none, so 002001; 001 has 001001, so 001002. An empty
        // parent counts only top-level codes of its own flag: goodtype has 003, so 004.
        QCOMPARE(dm.NextTreeCode(QStringLiteral("001"), QStringLiteral("memtype"), 1), QStringLiteral("003"));
        QCOMPARE(dm.NextTreeCode(QStringLiteral("002"), QStringLiteral("memtype"), 2),
                 QStringLiteral("002001"));
        QCOMPARE(dm.NextTreeCode(QStringLiteral("001"), QStringLiteral("memtype"), 2),
                 QStringLiteral("001002"));
        QCOMPARE(dm.NextTreeCode(QString(), QStringLiteral("goodtype"), 2), QStringLiteral("004"));
    }

    void autoBackupOncePerDay()
    {
        TestEnv env;
        const QString folder = env.dir() + QStringLiteral("backups");
        // The backup folder is taken from SysInfo.F_BakPath.
        env.exec(QStringLiteral("update SysInfo set F_BakPath = ?"), {folder});
        env.exec(QStringLiteral("insert into t_member(F_hycode,F_name) values('B1','backed up')"));

        // Folder missing and the question declined: nothing copied, nothing else said.
        env.mess().answers = {maNo};
        env.dm().AutoBackup();
        QCOMPARE(env.mess().messages.size(), 1);
        QCOMPARE(env.mess().messages.first().kind, int(mkQuestion));
        QCOMPARE(env.mess().last(),
                 QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"));
        QVERIFY(!QFileInfo::exists(folder));

        env.mess().clear();
        env.dm().AutoBackup(); // answered yes: folder made, copy written
        // backupTarget gives the path the copy is written to in that folder.
        const QString target = env.dm().backupTarget(folder);
        QVERIFY(QFileInfo::exists(target));
        const QDateTime written = QFileInfo(target).lastModified();
        QVERIFY(env.mess().messages.size() == 1);

        // The copy (the file, or a dump of the server's database) is a
        // complete database with the data of the moment.
        {
            QString detail;
            // sound() checks the copy as a whole and puts the reason in detail if it fails. A
            // query on the copy then finds the member inserted before the backup.
            QVERIFY2(BackupCopy::sound(target, &detail), qPrintable(detail));
            BackupCopy copy(target);
            QVERIFY2(copy.ok(), qPrintable(copy.error()));
            QCOMPARE(copy.value(QStringLiteral("select F_name from t_member where F_hycode='B1'")).toString(),
                     QStringLiteral("backed up"));
        }

        env.mess().clear();
        env.exec(QStringLiteral("insert into t_member(F_hycode,F_name) values('B2','later')"));
        // A second call on the same day writes nothing, even though data changed since. The
        // unchanged modification time and the folder's single file show that no copy was made.
        env.dm().AutoBackup(); // second time today: nothing
        QVERIFY(env.mess().messages.isEmpty());
        QCOMPARE(QFileInfo(target).lastModified(), written);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }

    void autoBackupFolderThatCannotBeMade()
    {
        TestEnv env;
        // A plain file stands where a folder is needed, so afile/sub can't be created.
        QFile blocker(env.dir() + QStringLiteral("afile"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = env.dir() + QStringLiteral("afile/sub");
        env.exec(QStringLiteral("update SysInfo set F_BakPath = ?"), {folder});
        env.dm().AutoBackup();
        QCOMPARE(env.mess().last(),
                 QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"));
        QCOMPARE(env.mess().messages.last().kind, int(mkError));
    }

    // The stores' statement runner: rolled back unless committed, stops at
    // the first failure, and a keyed write that touches no row is a conflict.
    void storeTransactionRunsAllOrNothing()
    {
        TestEnv env;
        TdmData& dm = env.dm();
        const auto count = [&dm](const char* card) {
            return dm.QueryInt(QStringLiteral("select count(*) from t_member where F_hycode = ?"),
                               {QString::fromLatin1(card)});
        };
        {
            // This transaction leaves scope without a commit, so T1 is rolled back.
            store::Transaction tx(dm);
            QVERIFY(tx.ok());
            QVERIFY(tx.exec(QStringLiteral("insert into t_member(F_hycode) values('T1')")));
        }
        QCOMPARE(count("T1"), 0);
        {
            store::Transaction tx(dm);
            QVERIFY(tx.exec(QStringLiteral("insert into t_member(F_hycode) values('T2')")));
            QVERIFY(tx.commit());
            QCOMPARE(tx.result(), store::Status::Ok);
        }
        QCOMPARE(count("T2"), 1);
        {
            store::Transaction tx(dm);
            QVERIFY(tx.exec(QStringLiteral("insert into t_member(F_hycode) values('T3')")));
            // After this failure the next exec returns false as well, commit fails with Failed,
            // and T3, written before the failure, is undone too.
            QVERIFY(!tx.exec(QStringLiteral("update no_such_table set x = 1")));
            QVERIFY(!tx.exec(QStringLiteral("insert into t_member(F_hycode) values('T4')")));
            QVERIFY(!tx.commit());
            QCOMPARE(tx.result(), store::Status::Failed);
        }
        QCOMPARE(count("T3") + count("T4"), 0);
        {
            store::Transaction tx(dm);
            QVERIFY(tx.exec(QStringLiteral("insert into t_member(F_hycode) values('T5')")));
            // execExpect(1, ...) demands exactly one changed row. No row has key -1, so the
            // transaction ends as Conflict rather than Failed.
            QVERIFY(
                !tx.execExpect(1, QStringLiteral("update t_member set F_name = 'x' where F_ID = ?"), {-1}));
            QVERIFY(!tx.commit());
            QCOMPARE(tx.result(), store::Status::Conflict);
        }
        QCOMPARE(count("T5"), 0);
        {
            // A statement run again takes its new values (a null among them),
            // and reports its own rows; a read run as a statement holds up
            // nothing at the commit.
            store::Transaction tx(dm);
            const QString insert = QStringLiteral("insert into t_member(F_hycode, F_name) values(?, ?)");
            QVERIFY(tx.exec(insert, {QStringLiteral("R1"), QStringLiteral("一")}));
            // A QVariant that holds a null of QString type, so F_name is written as null.
            QVERIFY(tx.exec(insert, {QStringLiteral("R2"), QVariant(QMetaType::fromType<QString>())}));
            QVERIFY(tx.exec(insert, {QStringLiteral("R3"), QStringLiteral("三")}));
            const QString rename = QStringLiteral("update t_member set F_name = ? where F_hycode like ?");
            // rowsAffected counts only the last statement: 3 for the rename over R1 to R3, then 1
            // for R2 alone.
            QVERIFY(tx.exec(rename, {QStringLiteral("甲"), QStringLiteral("R%")}));
            QCOMPARE(tx.rowsAffected(), 3);
            QVERIFY(tx.exec(rename, {QStringLiteral("乙"), QStringLiteral("R2")}));
            QCOMPARE(tx.rowsAffected(), 1);
            // A select run through exec succeeds and doesn't stop the commit.
            QVERIFY(tx.exec(QStringLiteral("select F_hycode from t_member where F_hycode like ?"),
                            {QStringLiteral("R%")}));
            QVERIFY(tx.commit());
        }
        const QString named =
            QStringLiteral("select count(*) from t_member where F_hycode in (?, ?) and F_name = ?");
        // R1 and R3 keep the first new name; R2 alone has the second.
        QCOMPARE(dm.QueryInt(named, {QStringLiteral("R1"), QStringLiteral("R3"), QStringLiteral("甲")}), 2);
        QCOMPARE(dm.QueryInt(named, {QStringLiteral("R2"), QStringLiteral("R2"), QStringLiteral("乙")}), 1);
    }

    // A value the operator typed that is found taken only at the write
    // (another copy saved it after the window's check) is refused at once as
    // a duplicate of that column, never run again as a clash of copies.
    void takenOperatorValueIsADuplicate_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("goods code") << "t_goods";
        QTest::newRow("gift code") << "T_goodDH";
    }
    void takenOperatorValueIsADuplicate()
    {
        QFETCH(QString, table);
        TestEnv env;
        // gift chooses goodsstore::saveGift on T_goodDH; otherwise goodsstore::save writes
        // t_goods.
        const bool gift = table == "T_goodDH";
        QVERIFY(
            gift ? env.exec("insert into T_goodDH(F_code,F_name,F_amount,F_jifen) values('G1','杯子',5,100)")
                 : env.exec("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
                            "values('G1','可乐','饮料',3,2,0,0)"));
        // This is the highest key before the saves, used below to count the keys the database
        // hands out.
        const qint64 lastKey = env.value("select max(F_ID) from " + table).toLongLong();
        const auto save = [&](const QString& code, qint64* id) {
            if (gift) {
                goodsstore::Gift g;
                g.code = code;
                g.name = QStringLiteral("雪碧");
                const store::Status s = goodsstore::saveGift(env.dm(), g);
                *id = g.id;
                return s;
            }
            goodsstore::Goods g;
            g.type = QStringLiteral("饮料");
            g.code = code;
            g.name = QStringLiteral("雪碧");
            g.price1 = Money::fromYuan(3);
            g.price2 = Money::fromYuan(2);
            const store::Status s = goodsstore::save(env.dm(), g);
            *id = g.id;
            return s;
        };
        qint64 id = 0;
        // "g1" differs from the stored "G1" only in case, yet it is refused as a duplicate of
        // F_code without being taken as a clash of copies. No row is added.
        QCOMPARE(int(save(QStringLiteral("g1"), &id)), int(store::Status::Duplicate));
        QCOMPARE(store::duplicateColumn(), QStringLiteral("F_code"));
        QVERIFY(!store::lastFailureWasConcurrent());
        QCOMPARE(env.value("select count(*) from " + table).toInt(), 1);

        // After a successful save, duplicateColumn is empty again.
        QCOMPARE(int(save(QStringLiteral("G2"), &id)), int(store::Status::Ok));
        QVERIFY(store::duplicateColumn().isEmpty());
        // Tried once: the server's key counter moved by one for the refused
        // insert (the file's goes back with the rollback).
        QCOMPARE(id, lastKey + (TestEnv::onServer() ? 2 : 1));
    }

    // A number the program takes itself (a bill number) that another copy
    // took in between is a clash of copies: the action runs again and takes
    // the next one.
    void takenBillNumberIsRetried()
    {
        // Needs a server, since only there can another copy take a number between two steps.
        if (!TestEnv::onServer())
            QSKIP("the file's writers take turns: no other copy can take a number in between");
        TestEnv env;
        env.exec(
            "insert into t_member(F_hycode,F_name,F_IFnew,F_HYstatus,F_rate) values('M1','甲',0,'可  用',1)");
        env.exec("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
                 "values('G1','可乐','饮料',10,5,100,0)");
        const int member = env.value("select F_ID from t_member where F_hycode='M1'").toInt();
        // The first bill header written meets its number taken.
        QVERIFY(env.exec("create sequence header_writes"));
        QVERIFY(env.exec("create function number_taken_once() returns trigger language plpgsql as $$ begin "
                         "if nextval('header_writes') = 1 then raise unique_violation using message = "
                         "'duplicate key value violates unique constraint \"ux_depotm_code\"'; end if; "
                         "return new; end $$"));
        QVERIFY(env.exec("create trigger number_taken_once before insert on depotM for each row execute "
                         "function number_taken_once()"));
        // The sale must still end with exactly one bill saved.
        QCOMPARE(saveTenYuanSales(env.dm(), 1, member, "M1", "G1"), 1);
        QCOMPARE(env.value("select count(*) from depotM").toInt(), 1);
        // nextval returns 3 here because the two header inserts used 1 and 2, so the action ran a
        // second time.
        QCOMPARE(env.value("select nextval('header_writes')").toInt(), 3); // written twice
    }

    void dataSetSortsInMemory()
    {
        TDataSet set;
        // Three rows, the third with a null F_beginJE.
        set.setRows({QStringLiteral("F_hycode"), QStringLiteral("F_name"), QStringLiteral("F_beginJE")},
                    {{QStringLiteral("2"), QStringLiteral("b"), 5.0},
                     {QStringLiteral("1"), QStringLiteral("b"), 10.0},
                     {QStringLiteral("3"), QStringLiteral("a"), QVariant()}});
        // Sort keys match columns without regard to case, and a trailing comma is allowed. Sorting
        // by name ascending, then code descending, gives 3 (name a), then 2 and 1 (both name b).
        set.sort(QStringLiteral("f_name ASC,f_hycode DESC,"));
        QCOMPARE(set.value(0, 0).toString(), QStringLiteral("3"));
        QCOMPARE(set.value(1, 0).toString(), QStringLiteral("2"));
        QCOMPARE(set.value(2, 0).toString(), QStringLiteral("1"));
        // A descending sort puts the null last: 10, 5, null. sum skips the null: 10 + 5 = 15.
        set.sort(QStringLiteral("F_BEGINJE DESC"));
        QCOMPARE(set.value(0, 2).toDouble(), 10.0);
        QVERIFY(set.value(2, 2).isNull());
        QCOMPARE(set.sum(2), 15.0);
        // locate makes the matching row current, so field() reads that row's F_beginJE, which is
        // 5.
        QVERIFY(set.locate(QStringLiteral("f_hycode"), QStringLiteral("2")));
        QCOMPARE(set.field(QStringLiteral("F_beginJE")).toDouble(), 5.0);
    }
};

QTEST_MAIN(TestDmData)
#include "test_dmdata.moc"
