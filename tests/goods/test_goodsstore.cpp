/*
 * Checks that goods, gift and category writes detect rows changed by someone else through the
 * F_rowver column. OtherCopy opens a second named connection to the same database and plays
 * another running copy that changes or deletes a row between an editor's load and its save. The UI
 * tests then check that the save or delete is refused with store::conflictMessage(), that the
 * typed input survives, and that the stored row is untouched. Other tests call goodsstore directly
 * with env.dm() and compare the returned store::Status, including the version increment each save
 * makes. Stock changes that leave F_rowver alone, such as a sale, are expected to pass.
 */
#include "core/dataset.h"
#include "goods/TDLGaddSet1.h"
#include "goods/TfrmGoodEdit.h"
#include "goods/TfrmGoodSet.h"
#include "stores/goodsstore.h"
#include "testenv.h"
#include "widgets/TMoneyEdit.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A second copy of the program: its own connection to the same database.
class OtherCopy
{
public:
    // Opens the second connection under a fixed name; the destructor removes that name so the next
    // test can open it again.
    explicit OtherCopy(TestEnv& env) { QVERIFY(env.openSecondConnection(name()).isOpen()); }
    ~OtherCopy() { QSqlDatabase::removeDatabase(name()); }
    // Binds the parameters by position; on failure it logs the driver's error and returns false,
    // which callers wrap in QVERIFY.
    bool exec(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q(QSqlDatabase::database(name()));
        q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (!q.exec()) {
            qWarning("%s", qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }
    static QString name() { return QStringLiteral("otherCopy"); }
};

// Seeds one article in a fixed category with prices 3 and 2 and no discount.
void addGoods(TestEnv& env, const QString& code, const QString& name, double stock)
{
    env.exec("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
             "values(?,?,'饮料',3,2,?,0)",
             {code, name, stock});
}

} // namespace

class TestGoodsStore : public QObject
{
    Q_OBJECT
private slots:
    // What another copy does between the editor's loading and its save.
    void editorRefusesARowChangedElsewhere_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<double>("storedStock");
        // Another copy edits the name and raises F_rowver, so the editor's loaded version is stale
        // and its save is refused.
        QTest::newRow("edited") << "update t_goods set F_name='百事', F_rowver=F_rowver+1 where F_code='G1'"
                                << true << "百事" << 5.0;
        // A deleted row also counts as a conflict; the name read back is then empty and the stock
        // reads as 0.
        QTest::newRow("deleted") << "delete from t_goods where F_code='G1'" << true << QString() << 0.0;
        // A sale changes the stock only; the edit goes through and keeps it.
        QTest::newRow("sold") << "update t_goods set F_amount=F_amount-2 where F_code='G1'" << false
                              << "可口可乐" << 3.0;
    }
    void editorRefusesARowChangedElsewhere()
    {
        QFETCH(QString, other);
        QFETCH(bool, refused);
        QFETCH(QString, storedName);
        QFETCH(double, storedStock);
        TestEnv env;
        addGoods(env, "G1", "可乐", 5);
        OtherCopy copy(env);
        TfrmGoodSet set;
        QVERIFY(set.goodsSet()->locate("F_code", "G1"));
        // The editor loads G1 before the other copy acts, so it holds the old version.
        TfrmGoodEdit dlg(
            TfrmGoodEdit::Edit, set.goodsSet(), [&set](const QString& c) { set.queryGoods(c); }, &set);
        QVERIFY(copy.exec(other));
        dlg.nameBox()->setText("可口可乐");
        dlg.price1Box()->setValue(4);
        QCOMPARE(dlg.save(), !refused);
        if (refused) {
            QCOMPARE(env.mess().texts(), QStringList{store::conflictMessage()});
            // A refused save keeps the typed values and leaves the dialog open, so the operator
            // can retry.
            QCOMPARE(dlg.nameBox()->text(), QStringLiteral("可口可乐")); // the input stays
            QCOMPARE(dlg.result(), 0);
        } else {
            QVERIFY(env.mess().messages.isEmpty());
            QCOMPARE(env.value("select F_price1 from t_goods where F_code='G1'").toDouble(), 4.0);
        }
        QCOMPARE(env.value("select F_name from t_goods where F_code='G1'").toString(), storedName);
        QCOMPARE(env.value("select F_amount from t_goods where F_code='G1'").toDouble(), storedStock);
        // An empty expected name marks the deleted case, where no row should remain.
        QCOMPARE(env.value("select count(*) from t_goods").toInt(), storedName.isEmpty() ? 0 : 1);
    }

    void storeSavesBumpAndCheckTheRowVersion()
    {
        TestEnv env;
        goodsstore::Goods g;
        g.type = QStringLiteral(" 饮料 ");
        g.code = QStringLiteral("G1");
        g.name = QStringLiteral("可乐");
        g.price1 = Money::parse(QStringLiteral("3.5"));
        g.price2 = Money::parse(QStringLiteral("2.25"));
        g.amount = 12;
        g.rate = 1.5;
        // A new row gets an id, its category trimmed and its discount capped at 1.
        QCOMPARE(goodsstore::save(env.dm(), g), store::Status::Ok);
        QVERIFY(g.id > 0);
        QCOMPARE(g.rate, 1.0);
        goodsstore::Goods first = g;
        // Both copies carry the same loaded F_rowver.
        goodsstore::Goods second = g; // a second window on the same row
        first.name = QStringLiteral("A");
        QCOMPARE(goodsstore::save(env.dm(), first), store::Status::Ok);
        // Each save raises the version by exactly one.
        QCOMPARE(first.rowver, g.rowver + 1);
        second.name = QStringLiteral("B");
        // second still holds the version that first replaced, so both its save and its delete are
        // refused.
        QCOMPARE(goodsstore::save(env.dm(), second), store::Status::Conflict);
        QCOMPARE(goodsstore::remove(env.dm(), second.id, second.rowver), store::Status::Conflict);
        goodsstore::Goods stored;
        QCOMPARE(goodsstore::load(env.dm(), g.id, &stored), store::Status::Ok);
        QCOMPARE(stored.name, QStringLiteral("A"));
        QCOMPARE(stored.type, QStringLiteral("饮料"));
        QCOMPARE(stored.amount, 12.0);
        QCOMPARE(stored.price2, Money::parse(QStringLiteral("2.25")));
        QCOMPARE(goodsstore::remove(env.dm(), stored.id, stored.rowver), store::Status::Ok);
        // After a delete with the current version, loading by id reports NotFound.
        QCOMPARE(goodsstore::load(env.dm(), g.id, &stored), store::Status::NotFound);
    }

    void deleteOfAGoodsRowChangedElsewhereIsRefused()
    {
        TestEnv env;
        addGoods(env, "G1", "可乐", 5);
        OtherCopy copy(env);
        // The list loads G1 before the other copy renames it and raises its version.
        TfrmGoodSet set;
        QVERIFY(copy.exec("update t_goods set F_name='百事', F_rowver=F_rowver+1 where F_code='G1'"));
        // The delete uses the loaded version, which is stale by now, and is refused.
        set.deleteGoods();
        QCOMPARE(env.mess().last(), store::conflictMessage());
        QCOMPARE(env.value("select count(*) from t_goods").toInt(), 1);
        // The list now shows the row as it is, and deleting it works.
        QCOMPARE(set.goodsSet()->field("F_name").toString(), QStringLiteral("百事"));
        // The refusal reloaded the list, so this delete carries the current version and succeeds.
        set.deleteGoods();
        QCOMPARE(env.value("select count(*) from t_goods").toInt(), 0);
    }

    void giftEditAppliesTheStockChangeAndChecksTheVersion()
    {
        TestEnv env;
        env.exec("insert into T_goodDH(F_code,F_name,F_amount,F_jifen) values('L1','雨伞',3,30)");
        OtherCopy copy(env);
        TfrmGoodSet set;
        {
            TDLGaddSet1 edit(
                TDLGaddSet1::EditGift, set.giftSet(), [&set](const QString& c) { set.openGifts(c); }, &set);
            // A redemption elsewhere takes one; the operator adds two to the stock seen.
            QVERIFY(copy.exec("update T_goodDH set F_amount=F_amount-1 where F_code='L1'"));
            edit.amountBox()->setValue(5);
            QVERIFY(edit.save());
            // The edit adds its difference to the stored stock instead of overwriting it: 3 - 1 +
            // 2 = 4.
            QCOMPARE(env.value("select F_amount from T_goodDH where F_code='L1'").toDouble(), 4.0);
        }
        TDLGaddSet1 edit(TDLGaddSet1::EditGift, set.giftSet(), nullptr, &set);
        // This change raises F_rowver, so the points edit made on the old version is refused and
        // the stored points stay 40.
        QVERIFY(copy.exec("update T_goodDH set F_jifen=40, F_rowver=F_rowver+1 where F_code='L1'"));
        edit.pointsBox()->setValue(35);
        QVERIFY(!edit.save());
        QCOMPARE(env.mess().last(), store::conflictMessage());
        QCOMPARE(edit.pointsBox()->value(), 35.0);
        QCOMPARE(env.value("select F_jifen from T_goodDH where F_code='L1'").toDouble(), 40.0);
    }

    void categoriesKeepTheServiceCategory()
    {
        TestEnv env;
        const qint64 service = goodsstore::categoryIdOfCode(env.dm(), goodsstore::serviceCategoryCode());
        QVERIFY(service > 0);
        goodsstore::Category c{service, QStringLiteral("000000"), QStringLiteral("别的")};
        // Both saving and deleting the service category are refused.
        QCOMPARE(goodsstore::saveCategory(env.dm(), c), store::Status::Refused);
        QCOMPARE(goodsstore::removeCategory(env.dm(), service), store::Status::Refused);
        goodsstore::Category drinks{0, QStringLiteral("001"), QStringLiteral(" 饮料 ")};
        // The save stores the trimmed name and sets drinks.id, which the removal below uses.
        QCOMPARE(goodsstore::saveCategory(env.dm(), drinks), store::Status::Ok);
        // Lookup trims the name and matches it exactly; a prefix does not count.
        QVERIFY(goodsstore::categoryExists(env.dm(), QStringLiteral("饮料 ")));
        QVERIFY(!goodsstore::categoryExists(env.dm(), QStringLiteral("饮")));
        QCOMPARE(goodsstore::removeCategory(env.dm(), drinks.id), store::Status::Ok);
        // Gone meanwhile: an edit of it is a conflict, not a silent nothing.
        QCOMPARE(goodsstore::saveCategory(env.dm(), drinks), store::Status::Conflict);
    }

    // Unit prices keep the four places the editor takes; a renamed category
    // takes its goods along (raising their row versions), unless another
    // category keeps the old name.
    void pricesAndCategoryRename()
    {
        TestEnv env;
        goodsstore::Goods g;
        g.type = QStringLiteral("饮料");
        g.code = QStringLiteral("G1");
        g.name = QStringLiteral("可乐");
        g.price1 = Money::parse("12.3456");
        g.price2 = Money::parse("0.0125");
        QCOMPARE(goodsstore::save(env.dm(), g), store::Status::Ok);
        QCOMPARE(env.rowsText("select F_price1, F_price2 from t_goods where F_code='G1'"),
                 QStringLiteral("12.3456|0.0125"));
        env.exec("insert into t_goods(F_code,F_name,F_type,F_amount) values('G2','薯片','零食',1)");
        env.exec("insert into T_goodLB(F_code,F_name) values('001','饮料'),('002','零食')");
        goodsstore::Category c;
        c.id = env.value("select F_ID from T_goodLB where F_code='001'").toLongLong();
        c.code = QStringLiteral("001");
        c.name = QStringLiteral("饮品");
        QCOMPARE(goodsstore::saveCategory(env.dm(), c), store::Status::Ok);
        // Renaming category 001 moves G1 to the new name and raises its F_rowver from 0 to 1; G2,
        // in the other category, stays at 0.
        QCOMPARE(env.rowsText("select F_code, F_type, F_rowver from t_goods order by F_code"),
                 QStringLiteral("G1|饮品|1,G2|零食|0"));
        // A stale editor of G1 cannot write the old category back.
        g.type = QStringLiteral("饮料");
        // g still holds version 0, so writing the old category back is a conflict.
        QCOMPARE(goodsstore::save(env.dm(), g), store::Status::Conflict);
        // A second category now shares the name 零食, so renaming 002 leaves G2's category as it
        // was.
        env.exec("insert into T_goodLB(F_code,F_name) values('003','零食')");
        c.id = env.value("select F_ID from T_goodLB where F_code='002'").toLongLong();
        c.code = QStringLiteral("002");
        c.name = QStringLiteral("小吃");
        QCOMPARE(goodsstore::saveCategory(env.dm(), c), store::Status::Ok);
        QCOMPARE(env.value("select F_type from t_goods where F_code='G2'").toString(),
                 QStringLiteral("零食"));
    }
};

QTEST_MAIN(TestGoodsStore)
#include "test_goodsstore.moc"
