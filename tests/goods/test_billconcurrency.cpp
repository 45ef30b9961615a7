#include "core/dmdata.h"
#include "stores/billstore.h"
#include "testenv.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
// Runs the other copy of the program once; its exit code.
int otherCopy(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(BILL_WORKER), args);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

// A stored-value card holding 1000 and an article with 10000 in stock; one
// consumption bill of 2 x 25 paid from the card. Returns the bill.
billstore::Header cardBill(TestEnv& env)
{
    env.exec("insert into t_member(F_hycode,F_name,F_IFnew,F_HYstatus,F_rate,F_beginJE,F_beginXF,F_beginJF) "
             "values('C1','乙',1,'可  用',1,1000,0,0)");
    env.exec("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
             "values('G1','毛巾','日用',25,5,10000,0)");
    billstore::Header h;
    h.kind = BillKind::Consumption;
    h.code = billstore::nextNumber(env.dm(), h.kind);
    h.date = QDate::currentDate();
    h.memberId = env.value("select F_ID from t_member where F_hycode='C1'").toInt();
    h.cardNo = "C1";
    h.ratio = "10";
    h.operName = "admin";
    h.total = Money::fromYuan(50);
    h.points = 5;
    billstore::Line l;
    l.goodCode = "G1";
    l.goodName = "毛巾";
    l.amount = 2;
    l.price = Money::fromYuan(25);
    l.total = Money::fromYuan(50);
    if (billstore::saveNewSale(env.dm(), h, {l}, {Money(), Money::fromYuan(50)}) != store::Status::Ok)
        qWarning("bill not saved");
    return h;
}

// The rows of a read, each row's columns joined with ':' and the rows with
// ','. Columns named n_... are amounts, shown with one decimal ("950.0") on
// both engines; the others as read.
QString rowsText(TestEnv& env, const QString& sql)
{
    QSqlQuery q(env.dm().ADOcnn());
    if (!q.exec(sql))
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    QStringList rows;
    while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.record().count(); ++c) {
            if (q.record().fieldName(c).startsWith("n_", Qt::CaseInsensitive))
                cols << QString::number(q.value(c).toDouble(), 'f', 1);
            else
                cols << q.value(c).toString();
        }
        rows << cols.join(':');
    }
    return rows.join(',');
}

// Everything a bill touches, for before/after comparisons.
QString state(TestEnv& env)
{
    return QStringList{
        rowsText(env, "select F_code, F_rowver, coalesce(F_mem, '') from depotM order by F_ID"),
        rowsText(env, "select F_Code from depotD order by F_ID"),
        rowsText(env, "select F_billcode from T_HyxjREC order by F_ID"),
        rowsText(env, "select F_beginJE as n_je, F_hyXF as n_xf, F_hyJF as n_jf from t_member where "
                      "F_hycode = 'C1'"),
        rowsText(env, "select F_amount as n_amount from t_goods")}
        .join('|');
}
} // namespace

// Two copies of the program saving bills on one database file at the same
// moment: every bill gets its own number and no stock change is lost.
class TestBillConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void twoCopiesSaveAtOnce()
    {
        TestEnv env;
        env.exec("insert into t_member(F_hycode,F_name,F_IFnew,F_HYstatus,F_rate,F_beginXF,F_beginJF) "
                 "values('M1','甲',0,'可  用',1,0,0)");
        const QString id = env.value("select F_ID from t_member where F_hycode='M1'").toString();
        env.exec("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
                 "values('G1','可乐','饮料',10,5,1000,0)");
        const int perCopy = 40;
        QProcess a, b;
        for (QProcess* p : {&a, &b}) {
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QStringLiteral(BILL_WORKER),
                     {env.databaseArg(), QString::number(perCopy), id, "M1", "G1"});
        }
        QVERIFY(a.waitForFinished(120000));
        QVERIFY(b.waitForFinished(120000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        const int total = 2 * perCopy;
        QCOMPARE(env.value("select count(*) from depotM").toInt(), total);
        QCOMPARE(env.value("select count(distinct F_code) from depotM").toInt(), total);
        QCOMPARE(env.value("select count(*) from depotD").toInt(), total);
        QCOMPARE(env.value("select count(distinct F_billcode) from T_HyxjREC").toInt(), total);
        QCOMPARE(env.value("select F_amount from t_goods").toDouble(), 1000.0 - total);
        QCOMPARE(env.value("select F_hyXF from t_member where F_hycode='M1'").toDouble(), 10.0 * total);
        QCOMPARE(env.value("select F_hyJF from t_member where F_hycode='M1'").toDouble(), 1.0 * total);
    }

    // This copy loads a bill, the other copy gives it another number: this
    // copy's save is refused; once reloaded, a new number carries the lines
    // and the payment along, and deleting the bill gives back exactly what
    // it took from the card and the stock.
    void renumberedByAnotherCopy()
    {
        TestEnv env;
        const billstore::Header saved = cardBill(env);
        QCOMPARE(
            rowsText(env, "select F_beginJE as n_je, F_hyXF as n_xf from t_member where F_hycode = 'C1'"),
            QStringLiteral("950.0:50.0"));
        billstore::Bill mine;
        QCOMPARE(billstore::loadBill(env.dm(), saved.id, &mine), store::Status::Ok);
        QCOMPARE(mine.lines.size(), 1);

        QCOMPARE(otherCopy({env.databaseArg(), "renumber", QString::number(saved.id), "XF-B"}), 0);
        const QString before = state(env);
        QCOMPARE(before, QStringLiteral("XF-B:1:|XF-B|XF-B|950.0:50.0:5.0|9998.0"));

        mine.header.mem = "只改备注";
        QCOMPARE(billstore::saveEditedBill(env.dm(), mine.header), store::Status::Conflict);
        QCOMPARE(state(env), before);

        QCOMPARE(billstore::loadBill(env.dm(), saved.id, &mine), store::Status::Ok);
        QCOMPARE(mine.header.code, QStringLiteral("XF-B"));
        mine.header.code = "XF-A";
        mine.header.mem = "只改备注";
        QCOMPARE(billstore::saveEditedBill(env.dm(), mine.header), store::Status::Ok);
        QCOMPARE(mine.header.rowVersion, qint64(2));
        QCOMPARE(state(env), QStringLiteral("XF-A:2:只改备注|XF-A|XF-A|950.0:50.0:5.0|9998.0"));

        QCOMPARE(billstore::deleteBill(env.dm(), saved.id, mine.header.rowVersion), store::Status::Ok);
        QCOMPARE(state(env), QStringLiteral("|||1000.0:0.0:0.0|10000.0"));
        QCOMPARE(env.value("select count(*) from depotD").toInt() +
                     env.value("select count(*) from T_HyxjREC").toInt(),
                 0);
    }

    // A return to the supplier is checked against the stock as it stands when
    // written, not as the goods window read it; stock is written as a change.
    void stockMoveOnTheStockAsItStands()
    {
        TestEnv env;
        env.exec("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
                 "values('G1','毛巾','日用',25,5,5,0)");
        billstore::StockMove move;
        move.goodsId = env.value("select F_ID from t_goods").toInt();
        move.goodsCode = "G1";
        move.stockIn = false;
        move.quantity = 4;
        move.price1 = Money::fromYuan(25);
        move.operName = "admin";
        env.exec("update t_goods set F_amount = F_amount - 2"); // another copy sold 2 meanwhile
        double after = -1;
        billstore::Refusal why = billstore::Refusal::None;
        QCOMPARE(billstore::moveStock(env.dm(), move, &after, &why), store::Status::Refused);
        QCOMPARE(why, billstore::Refusal::StockShort);
        QCOMPARE(env.value("select F_amount from t_goods").toDouble(), 3.0);
        QCOMPARE(env.value("select count(*) from t_goodJHrec").toInt(), 0);
        move.quantity = 3;
        QCOMPARE(billstore::moveStock(env.dm(), move, &after, &why), store::Status::Ok);
        QCOMPARE(after, 0.0);
        move.stockIn = true;
        move.quantity = 2.5;
        QCOMPARE(billstore::moveStock(env.dm(), move, &after, &why), store::Status::Ok);
        QCOMPARE(env.value("select F_amount from t_goods").toDouble(), 2.5);
        QCOMPARE(rowsText(env, "select F_amount as n_amount, F_OperFlag from t_goodJHrec order by F_ID"),
                 QStringLiteral("3.0:-1,2.5:1"));

        // Another copy renamed the article and changed its prices after the
        // window read it: the record keeps the article as it stands.
        env.exec("update t_goods set F_code = 'G1A', F_price1 = 26.5, F_price2 = 6");
        QCOMPARE(billstore::moveStock(env.dm(), move, &after, &why), store::Status::Ok);
        QCOMPARE(rowsText(env, "select F_GoodCode, F_price1 as n_p1, F_price2 as n_p2 from t_goodJHrec "
                               "order by F_ID desc"),
                 QStringLiteral("G1A:26.5:6.0,G1:25.0:5.0,G1:25.0:5.0"));
    }

    // Saves and deletes over a bill that the other copy changed or deleted
    // since it was loaded are refused and write nothing.
    void staleEditAndDelete_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("deleteIt");
        QTest::newRow("edit after a change") << "renumber" << false;
        QTest::newRow("delete after a change") << "renumber" << true;
        QTest::newRow("edit after a deletion") << "delete" << false;
        QTest::newRow("delete after a deletion") << "delete" << true;
    }
    void staleEditAndDelete()
    {
        QFETCH(QString, other);
        QFETCH(bool, deleteIt);
        TestEnv env;
        const billstore::Header saved = cardBill(env);
        billstore::Bill mine;
        QCOMPARE(billstore::loadBill(env.dm(), saved.id, &mine), store::Status::Ok);
        QCOMPARE(otherCopy({env.databaseArg(), other, QString::number(saved.id), "XF-B"}), 0);
        const QString before = state(env);
        QVERIFY(!before.isEmpty());
        mine.header.mem = "改过";
        mine.header.points = 99;
        const store::Status s = deleteIt
                                    ? billstore::deleteBill(env.dm(), mine.header.id, mine.header.rowVersion)
                                    : billstore::saveEditedBill(env.dm(), mine.header);
        QCOMPARE(s, store::Status::Conflict);
        QCOMPARE(state(env), before);
        QCOMPARE(store::conflictMessage(), QStringLiteral("该记录已被其他操作员修改或删除，请刷新后重试！"));
    }
};

QTEST_GUILESS_MAIN(TestBillConcurrency)
#include "test_billconcurrency.moc"
