/*
 * Drives the member program's bill windows end to end. Each slot builds its own TestEnv, adds
 * members and articles with the small insert helpers, and opens either a main window or a bill
 * window directly. Dialogs that commands::execDialog would show are run by the scripts in Dialogs.
 * The scripts type codes and cells as an operator would and then confirm. The test then reads the
 * stored rows (depotM headers, depotD lines, T_HyxjREC payments, member totals, stock) to check
 * amounts, points and numbers, and checks that edits and deletes give back exactly what a save
 * took. Messages are collected by env.mess(), compared as text, and answered from its queue.
 */
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/dialect.h"
#include "goods/TBillWindow.h"
#include "goods/TDlgGoodXz.h"
#include "goods/TFrmFKman.h"
#include "goods/TfrmDhRecEdit.h"
#include "goods/TfrmXsRecEdit.h"
#include "goods/TfrmXsRecEdit1.h"
#include "goods/goodsui.h"
#include "report/reportprint.h"
#include "stores/billstore.h"
#include "testenv.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/dbgrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Inserts an active member whose F_IFnew is type, with the given rate and card balance F_beginJE.
// The same starting points go into both F_beginJF and F_hyJF, and consumption starts at 0. The
// F_ID is read back by card number. In these tests type 1 gets a payment window in card mode, and
// type 2 gets the count-card visit window.
int addMember(TestEnv& env, const QString& card, int type, double rate, double balance, double beginJF = 0)
{
    env.exec(
        "insert into t_member(F_hycode,F_name,F_IFnew,F_HYstatus,F_rate,F_beginJE,F_beginJF,F_hyJF,F_beginXF,"
        "F_hyXF,F_toDate,F_useFlag) values(?,?,?,'可  用',?,?,?,?,0,0,'3000-08-14',0)",
        {card, QString("会员" + card), type, rate, balance, beginJF, beginJF});
    return env.value("select F_ID from t_member where F_hycode=?", {card}).toInt();
}
// Adds an article with fixed category, spec, unit and origin. F_price1 is the price a looked-up
// line takes, F_price2 is fixed at 1, F_amount is stock and F_rate is the article's own rate. The
// line rates these tests expect are the larger of the member's rate and this one. For example, a
// member at 0.85 with an article at 0.9 gives 0.9, and with 0 gives 0.85.
void addGoods(TestEnv& env, const QString& code, double price, double minRate, double stock)
{
    env.exec(
        "insert into t_goods(F_code,F_name,F_type,F_spec,F_unit,F_address,F_price1,F_price2,F_amount,F_rate) "
        "values(?,?,'饮料','瓶','个','本地',?,1,?,?)",
        {code, QString("商品" + code), price, stock, minRate});
}
// Reads one column of the member with this card. The field name is written into the SQL text, so
// only column names spelled out in these tests go there; the card itself is bound.
QVariant member(TestEnv& env, const QString& card, const char* field)
{
    return env.value(QString("select %1 from t_member where F_hycode=?").arg(QLatin1String(field)), {card});
}
// Stock as stored. It can go below zero, as G2 does when two are sold from a stock of 1.
double stockOf(TestEnv& env, const QString& code)
{
    return env.value("select F_amount from t_goods where F_code=?", {code}).toDouble();
}
// Row count of a table; the name is written into the SQL text, so only table names from these
// tests are passed.
int count(TestEnv& env, const char* table)
{
    return env.value(QString("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

// A main window on the member, with its consumption page shown.
struct Browser
{
    TFrmMain main;
    // Shows the main window, clicks status button 0, opens the detail page and makes the member
    // with this card current. The bill commands then act on that member. Page 1 lists consumption
    // bills; the redemption test passes 2.
    Browser(const QString& card, int page = 1)
    {
        main.show();
        main.statusButton(0)->click();
        main.setDetailPage(page);
        locate(card);
    }
    // QVERIFY inside a void helper returns only from this helper, not from the test slot that
    // called it.
    void locate(const QString& card) { QVERIFY(main.memberSet()->locate("F_hycode", card)); }
};

// Runs every dialog opened through commands::execDialog with the script for its type.
struct Dialogs
{
    // One script per dialog type; a type left empty is rejected when it opens.
    std::function<int(TfrmXsRecEdit&)> bill;
    std::function<int(TfrmXsRecEdit1&)> visit;
    std::function<int(TfrmDhRecEdit&)> redeem;
    std::function<int(TFrmFKman&)> pay;
    std::function<int(TDlgGoodXz&)> goodsPicker;
    std::function<int(TDLGgoodDHxz&)> giftPicker;
    // Window titles in the order the dialogs opened, so a test can check which windows a command
    // went through.
    QStringList opened;
    Dialogs()
    {
        // The casts are tried in this order and the first type that has a script runs it. A dialog
        // with no matching script returns Rejected at once. The lambda captures this, so the hook
        // must not outlive the object.
        commands::setExecHook([this](QDialog& d) -> int {
            opened << d.windowTitle();
            if (auto* b = qobject_cast<TfrmXsRecEdit*>(&d); b && bill)
                return bill(*b);
            if (auto* v = qobject_cast<TfrmXsRecEdit1*>(&d); v && visit)
                return visit(*v);
            if (auto* r = qobject_cast<TfrmDhRecEdit*>(&d); r && redeem)
                return redeem(*r);
            if (auto* p = qobject_cast<TFrmFKman*>(&d); p && pay)
                return pay(*p);
            if (auto* g = qobject_cast<TDlgGoodXz*>(&d); g && goodsPicker)
                return goodsPicker(*g);
            if (auto* g = qobject_cast<TDLGgoodDHxz*>(&d); g && giftPicker)
                return giftPicker(*g);
            return int(QDialog::Rejected);
        });
    }
    // Removes the hook so no later command calls a lambda bound to a destroyed Dialogs.
    ~Dialogs() { commands::setExecHook(nullptr); }
};

// Sets a line's cell as the grid's editor would.
void setCell(TDBGrid* grid, int row, const char* field, const QVariant& v)
{
    // The column is found by field name and the value written with EditRole through the grid's
    // model. A refused setData fails the test.
    const QModelIndex idx = grid->model()->index(row, grid->findColumn(QLatin1String(field)));
    QVERIFY(grid->model()->setData(idx, v, Qt::EditRole));
}

// Types a code into the code cell of a line and presses Enter (or leaves the
// cell with another key), as the operator does.
void typeCode(TDBGrid* grid, int row, const QString& code, Qt::Key key = Qt::Key_Return)
{
    const QModelIndex idx = grid->model()->index(row, grid->findColumn("F_GoodCode"));
    grid->setFocus();
    grid->setCurrentIndex(idx);
    // edit() opens the delegate's editor on that cell. The delegate keeps a pointer to it, which
    // is how the editor is reached here.
    grid->edit(idx);
    auto* delegate = static_cast<goodsui::TBillCellDelegate*>(grid->itemDelegate());
    QWidget* editor = delegate->editor();
    QVERIFY(editor);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) // a cell with a "..." button
        line = editor->findChild<QLineEdit*>();
    QVERIFY(line);
    line->setFocus();
    line->setText(code);
    // The key goes to the line edit itself, so the grid handles Enter or Tab as it does for an
    // operator. Enter fills the line and moves to the quantity; Tab just leaves the cell.
    QTest::keyClick(line, key);
}

// Pays a non-card bill in cash; a window in card mode is cancelled instead. A positive payment is
// typed key by key from QString::number, so 100 becomes "100". A mismatched change only warns, and
// callers check the value themselves. A zero payment types nothing and just confirms.
int payCash(TFrmFKman& p, double payment, double expectChange)
{
    if (p.cardMode())
        return int(QDialog::Rejected);
    if (payment > 0) {
        p.paymentBox()->setFocus();
        QTest::keyClicks(p.paymentBox(), QString::number(payment));
        if (p.changeBox()->value() != expectChange)
            qWarning("change shown: %f", p.changeBox()->value());
    }
    p.confirm();
    return p.result();
}
} // namespace

class TestBills : public QObject
{
    Q_OBJECT
private slots:
    // One full cycle on a member with rate 0.85 and no balance. It saves a three-line consumption
    // paid in cash, then a member return of one article refunded to the card, then deletes both
    // bills. Article A'3 and the memo carry a quote, so both are checked to be stored as typed.
    void consumptionReturnAndDeletion()
    {
        TestEnv env;
        addMember(env, "M1", 0, 0.85, 0);
        addGoods(env, "G1", 12.5, 0.9, 10);
        addGoods(env, "G2", 10, 0, 1);
        addGoods(env, "A'3", 3.3333, 1, 5);
        Browser b("M1");
        // Bill numbers are XF, today's date and a three-digit counter; the first on an empty
        // database is 001.
        const QString code = QDate::currentDate().toString("'XF'yyyyMMdd") + "001";

        double changeShown = -1;
        bool redQuantity = false;
        Dialogs d;
        // The picker returns Rejected, yet G2 is expected as the bill's second line, so pick()
        // itself is what adds it.
        d.goodsPicker = [](TDlgGoodXz& picker) {
            picker.list()->locate("F_code", "G2");
            picker.pick();
            return int(QDialog::Rejected);
        };
        d.pay = [&changeShown](TFrmFKman& p) {
            changeShown = -1;
            // Before rounding the bill totals 49.4999, so paying 100 should show 50.5001 change.
            // changeShown is reset first so that a window which never opens leaves -1.
            const int r = payCash(p, 100, 50.5001);
            changeShown = p.changeBox()->value();
            return r;
        };
        d.bill = [&](TfrmXsRecEdit& bill) {
            bill.show();
            // Any other title or number rejects the bill, and the checks on stored rows then fail.
            if (bill.windowTitle() != QStringLiteral("会员消费记录 - 新增") ||
                bill.numberBox()->text() != code)
                return int(QDialog::Rejected);
            TDBGrid* g = bill.grid();
            typeCode(g, 0, "G1"); // typed + Enter
            setCell(g, 0, "F_Amount", 2.0);
            bill.pickGoods();               // picked: appended as line 2
            // Two asked from a stock of 1 flags the line as short. The save still goes through and
            // leaves stock at -1.
            setCell(g, 1, "F_Amount", 2.0); // stock 1: shown in red
            redQuantity = bill.stockShort(1) && !bill.stockShort(0);
            // grab() paints the grid off screen, so the drawing of a short line runs as well.
            bill.grid()->grab(); // draws the lines, the red quantity included
            bill.addLine();
            setCell(g, 2, "F_GoodCode", "A'3");
            bill.lookupGoods(2);
            setCell(g, 2, "F_Amount", 3.0);
            bill.ratioBox()->setEditText("10");
            // The clerk is typed with spaces around the name; the stored F_empName has them
            // trimmed.
            bill.clerkBox()->setEditText(" 小王 ");
            bill.memoBox()->setText("备注'1");
            bill.confirm();
            return bill.result();
        };
        b.main.command("actBillNew")->trigger();
        // The order shows the picker opened from inside the bill and the payment window only after
        // the bill was confirmed.
        QCOMPARE(d.opened, (QStringList{"会员消费记录 - 新增", "货品选择", "收费窗口"}));
        QVERIFY(redQuantity);
        QCOMPARE(changeShown, 50.5001);
        QCOMPARE(env.mess().texts(), QStringList());

        // 12.5*2*0.9 + 10*2*0.85 + 3.3333*3*1 = 49.4999; ratio 10: 4.95 points.
        QCOMPARE(stockOf(env, "G1"), 8.0);
        // Each stock falls by its line's quantity: G1 10-2, G2 1-2, A'3 5-3.
        QCOMPARE(stockOf(env, "G2"), -1.0);
        QCOMPARE(stockOf(env, "A'3"), 2.0);
        // Cash 49.5 in F_FKprice and nothing from the card in F_ZZprice; the 49.4999 total is
        // stored rounded to 49.5.
        QCOMPARE(env.rowsText("select F_HYcode, F_FKprice, F_ZZprice, F_billcode, F_OperName from T_HyxjREC"),
                 QString("M1|49.5|0|" + code + "|admin")); // amounts are stored in cents
        // Flag 1 with F_OperFlag 1 is a consumption. The points are 49.4999/10 rounded to 4.95,
        // and F_JFtype keeps the ratio 10.
        QCOMPARE(env.rowsText("select F_flag, F_OperFlag, F_totalprice, F_hyJF, F_JFtype, F_empName, F_mem "
                              "from depotM"),
                 QStringLiteral("1|1|49.5|4.95|10|小王|备注'1"));
        QCOMPARE(dates::fromValue(env.value("select F_editDate from depotM")), QDate::currentDate());
        QVERIFY(env.value("select F_date from depotM")
                    .toString()
                    .startsWith(QDate::currentDate().toString("yyyy-MM-dd ")));
        // Each line total is quantity × price × rate: 12.5*2*0.9 = 22.5, 10*2*0.85 = 17, and
        // 3.3333*3*1 = 9.9999, kept as 10.
        QCOMPARE(env.rowsText(
                     "select F_GoodCode, F_Amount, F_Rate, F_TotalPrice, F_Code from depotD order by F_ID",
                     {}, ":"),
                 QString("G1:2:0.9:22.5:%1,G2:2:0.85:17:%1,A'3:3:1:10:%1").arg(code));
        // The member's consumption and points grow by the bill's total and points.
        QCOMPARE(member(env, "M1", "F_hyXF").toDouble(), 49.5);
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), 4.95);
        // After the save the main window stays on the new bill and on the same member.
        QCOMPARE(b.main.billSet()->field("F_code").toString(), code);
        QCOMPARE(b.main.memberSet()->field("F_hycode").toString(), QStringLiteral("M1"));
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("新增会员 \"M1\" 的消费记录！"));

        // A member return of one article reverses its share and refunds the card.
        d.opened.clear();
        // The return is confirmed with nothing typed in cash, and the whole refund is expected on
        // the card balance.
        d.pay = [](TFrmFKman& p) { return payCash(p, 0, 0); };
        d.bill = [](TfrmXsRecEdit& bill) {
            bill.show();
            // A looked-up line starts at quantity 1, so the return takes back one G1 at 12.5*0.9 =
            // 11.25.
            setCell(bill.grid(), 0, "F_GoodCode", "G1");
            bill.lookupGoods(0);
            bill.ratioBox()->setEditText("10");
            bill.confirm();
            return bill.result();
        };
        b.main.command("act605")->trigger();
        QCOMPARE(d.opened, (QStringList{"会员消费记录 - 新增", "收费窗口"}));
        // The return is numbered from the same XF counter, so it takes 002.
        const QString returnCode = QDate::currentDate().toString("'XF'yyyyMMdd") + "002";
        QCOMPARE(stockOf(env, "G1"), 9.0);
        // Flag 2 with F_OperFlag -1 is the member return. Its points are 11.25/10 = 1.125, stored
        // as 1.13.
        QCOMPARE(env.rowsText("select F_flag, F_OperFlag, F_totalprice, F_hyJF from depotM where F_code=?",
                              {returnCode}),
                 QStringLiteral("2|-1|11.25|1.13"));
        QCOMPARE(env.value("select F_FKprice from T_HyxjREC where F_billcode=?", {returnCode}).toDouble(),
                 0.0);
        // Consumption becomes 49.5-11.25 = 38.25 and points 4.95-1.13 = 3.82. The 11.25 returned
        // goes onto the card balance.
        QCOMPARE(member(env, "M1", "F_hyXF").toDouble(), 38.25);
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), 3.82);
        QCOMPARE(member(env, "M1", "F_beginJE").toDouble(), 11.25);

        // Deleting each bill gives everything back.
        env.mess().clear();
        QVERIFY(b.main.billSet()->locate("F_code", code));
        b.main.command("actBillDelete")->trigger();
        // The only message is the question naming this bill; the delete then goes ahead.
        QCOMPARE(env.mess().texts(), QStringList{QString("真的要删除当前消费单号为“" + code + "”吗？")});
        // Deleting the sale puts its quantities back: G1 9+2, G2 -1+2, A'3 2+3. Consumption drops
        // by 49.5 to -11.25, since the return is still there.
        QCOMPARE(stockOf(env, "G1"), 11.0);
        QCOMPARE(stockOf(env, "G2"), 1.0);
        QCOMPARE(stockOf(env, "A'3"), 5.0);
        QCOMPARE(env.value("select count(*) from T_HyxjREC where F_billcode=?", {code}).toInt(), 0);
        QCOMPARE(member(env, "M1", "F_hyXF").toDouble(), -11.25);
        QVERIFY(b.main.billSet()->locate("F_code", returnCode));
        b.main.command("actBillDelete")->trigger();
        // Deleting the return takes G1 out again and undoes its consumption, its points and its
        // 11.25 card refund, so every total is back to 0.
        QCOMPARE(stockOf(env, "G1"), 10.0);
        QCOMPARE(member(env, "M1", "F_hyXF").toDouble(), 0.0);
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), 0.0);
        QCOMPARE(member(env, "M1", "F_beginJE").toDouble(), 0.0);
        QCOMPARE(count(env, "depotM") + count(env, "depotD") + count(env, "T_HyxjREC"), 0);
        QCOMPARE(b.main.billSet()->recordCount(), 0);
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QString("删除会员 \"M1\" 的消费单号为 \"" + returnCode + "\" 的消费记录！"));
    }

    // A member of type 1 with balance 30 and rate 1 buys at 12.5. The payment window opens in card
    // mode and takes from the card whatever the cash does not cover.
    void storedValueCardPaysFromBalance()
    {
        TestEnv env;
        addMember(env, "C1", 1, 1, 30);
        addGoods(env, "G1", 12.5, 0, 10);
        Browser b("C1");
        Dialogs d;
        QString label;
        // Read each time the payment window opens. In card mode the label names the balance after
        // the bill rather than the change.
        d.pay = [&label](TFrmFKman& p) {
            label = p.changeLabel()->text();
            if (!p.cardMode())
                return int(QDialog::Rejected);
            p.paymentBox()->setFocus();
            QTest::keyClicks(p.paymentBox(), "5");
            p.confirm();
            return p.result();
        };
        int rows = 0;
        d.bill = [&rows](TfrmXsRecEdit& bill) {
            bill.show();
            setCell(bill.grid(), 0, "F_GoodCode", "G1");
            bill.lookupGoods(0);
            setCell(bill.grid(), 0, "F_Amount", 3.0); // 37.5: 5 cash, 32.5 from a card holding 30
            bill.confirm();
            // Read after the refused confirm: the line is still there, so the operator can change
            // it and confirm again.
            rows = bill.lines()->recordCount();
            if (bill.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            setCell(bill.grid(), 0, "F_Amount", 2.0); // 25: 5 cash, 20 from the card
            bill.confirm();
            return bill.result();
        };
        b.main.command("actBillNew")->trigger();
        QCOMPARE(label, QStringLiteral("消费后余额："));
        // Only the first attempt is refused, with the card-balance message. After 5 in cash, 37.5
        // still needs 32.5 and the card holds only 30.
        QCOMPARE(env.mess().texts(), QStringList{"卡内余额不足，请充值后再使用，谢谢！！"});
        QCOMPARE(rows, 1);
        // The second attempt takes 25-5 = 20 from the card, leaving 30-20 = 10. The payment record
        // holds 5 cash and 20 card.
        QCOMPARE(member(env, "C1", "F_beginJE").toDouble(), 10.0);
        QCOMPARE(env.rowsText("select F_FKprice, F_ZZprice from T_HyxjREC"), QStringLiteral("5|20"));
        QCOMPARE(member(env, "C1", "F_hyXF").toDouble(), 25.0);

        // A top-up after the bill stays when the bill is deleted: only what the card paid comes back.
        env.exec("update t_member set F_beginJE = F_beginJE + 100 where F_hycode='C1'");
        // Both lists are reread so the main window sees the top-up before the delete.
        b.main.refreshAndLocate(env.value("select F_ID from t_member where F_hycode='C1'").toInt());
        b.main.refreshBills({});
        QVERIFY(!b.main.billSet()->isEmpty());
        b.main.command("actBillDelete")->trigger();
        // 110 after the top-up, plus the 20 the card paid, gives 130. The 5 paid in cash is not
        // put onto the card.
        QCOMPARE(member(env, "C1", "F_beginJE").toDouble(), 130.0);
        QCOMPARE(member(env, "C1", "F_hyXF").toDouble(), 0.0);
    }

    // A save that fails must write nothing and keep the window's input so the operator can retry.
    // A retry must then save once.
    void failedSaveLeavesNothingAndKeepsInput()
    {
        TestEnv env;
        // Type 1 member with rate 0.9, balance 50 and 7 points. Its payment window is in card
        // mode, and confirming takes the whole bill from the card.
        addMember(env, "M1", 1, 0.9, 50, 7);
        addGoods(env, "G1", 10, 0, 10);
        addGoods(env, "G2", 20, 0, 10);
        // Inserts into depotM fail until allowWrites is called with the same name and table.
        env.refuseWrites("fail_header", "depotM", "insert");
        Browser b("M1");
        Dialogs d;
        d.pay = [](TFrmFKman& p) {
            p.confirm(); // card mode, all from the card
            return p.result();
        };
        int linesKept = 0;
        QString memoKept;
        d.bill = [&](TfrmXsRecEdit& bill) {
            bill.show();
            setCell(bill.grid(), 0, "F_GoodCode", "G1");
            bill.lookupGoods(0);
            bill.addLine();
            setCell(bill.grid(), 1, "F_GoodCode", "G2");
            bill.lookupGoods(1);
            bill.memoBox()->setText("留着");
            bill.ratioBox()->setEditText("10");
            bill.confirm();
            // Read after the failed confirm: the two lines and the memo are still in the window.
            linesKept = bill.lines()->recordCount();
            memoKept = bill.memoBox()->text();
            if (bill.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            env.allowWrites("fail_header", "depotM");
            bill.confirm(); // the operator tries again with the same input
            return bill.result();
        };
        b.main.command("actBillNew")->trigger();
        // Only the first message is checked, which is the save-failed one.
        QCOMPARE(env.mess().texts().value(0), QStringLiteral("保存失败，请检测数据库连接！"));
        QCOMPARE(linesKept, 2);
        QCOMPARE(memoKept, QStringLiteral("留着"));
        // The second attempt saved once, not twice.
        QCOMPARE(count(env, "depotM"), 1);
        QCOMPARE(count(env, "depotD"), 2);
        QCOMPARE(count(env, "T_HyxjREC"), 1);
        QCOMPARE(stockOf(env, "G1"), 9.0);
        QCOMPARE(member(env, "M1", "F_beginJE").toDouble(), 23.0); // 50 - 27
        // The bill is (10+20)*0.9 = 27, and ratio 10 gives 2.7 points on top of 7.
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), 9.7);

        // The same failure without retrying: nothing at all is left behind.
        env.exec("update t_member set F_beginJE = 100 where F_hycode='M1'");
        // This time the header and the G1 line can be written and only the G2 line's insert fails.
        // Whatever was written before it must be undone for the two lists to match.
        env.refuseWrites("fail_line", "depotD", "insert", "new.F_GoodCode = 'G2'");
        // Everything a save would touch: both stocks, the member's balance, consumption and
        // points, and the three table counts.
        const QVariantList before{
            stockOf(env, "G1"),          stockOf(env, "G2"),          member(env, "M1", "F_beginJE"),
            member(env, "M1", "F_hyXF"), member(env, "M1", "F_hyJF"), count(env, "T_HyxjREC"),
            count(env, "depotM"),        count(env, "depotD")};
        env.mess().clear();
        // No retry here. The failed confirm leaves the dialog unaccepted, and that result is what
        // the script returns.
        d.bill = [](TfrmXsRecEdit& bill) {
            setCell(bill.grid(), 0, "F_GoodCode", "G1");
            bill.lookupGoods(0);
            bill.addLine();
            setCell(bill.grid(), 1, "F_GoodCode", "G2");
            bill.lookupGoods(1);
            bill.confirm();
            return bill.result();
        };
        b.main.command("actBillNew")->trigger();
        QCOMPARE(env.mess().texts(), QStringList{"保存失败，请检测数据库连接！"});
        const QVariantList after{
            stockOf(env, "G1"),          stockOf(env, "G2"),          member(env, "M1", "F_beginJE"),
            member(env, "M1", "F_hyXF"), member(env, "M1", "F_hyJF"), count(env, "T_HyxjREC"),
            count(env, "depotM"),        count(env, "depotD")};
        QCOMPARE(after, before);
    }

    void badInput_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown code") << "ZZ9" << 1.0 << "商品 \"ZZ9\" 不存在，请检查输入？";
        // The quoted text must match no article and come back unchanged inside the message.
        QTest::newRow("quote in an unknown code")
            << "x' or '1'='1" << 1.0 << "商品 \"x' or '1'='1\" 不存在，请检查输入？";
        // A quantity of 1e12 is outside the range allowed for a line's figures.
        QTest::newRow("huge quantity")
            << "G1" << 1e12 << "第 1 行的数量、单价、折扣或金额超出允许范围，请检查输入！";
        QTest::newRow("quantity without a code") << "" << 2.0 << "第 1 行的商品编号不能为空！";
        // With quantity 0 the price is set back to 0 too, so the bill totals 0 and is refused for
        // that.
        QTest::newRow("nothing but an empty line") << "" << 0.0 << "消费金额为0，此单据不能成交，谢谢！！";
    }
    void badInput()
    {
        QFETCH(QString, code);
        QFETCH(double, amount);
        QFETCH(QString, message);
        TestEnv env;
        addMember(env, "M1", 0, 1, 0);
        addGoods(env, "G1", 10, 0, 10);
        Browser b("M1");
        Dialogs d;
        d.bill = [&](TfrmXsRecEdit& bill) {
            bill.show();
            setCell(bill.grid(), 0, "F_GoodCode", code);
            setCell(bill.grid(), 0, "F_Price", 10.0);
            setCell(bill.grid(), 0, "F_Amount", amount);
            if (amount == 0)
                setCell(bill.grid(), 0, "F_Price", 0.0);
            bill.confirm();
            return bill.result();
        };
        b.main.command("actBillNew")->trigger();
        QCOMPARE(env.mess().texts(), QStringList{message});
        // Every refusal comes before payment: only the bill window opened, nothing was written and
        // G1's stock stays 10.
        QCOMPARE(d.opened, QStringList{"会员消费记录 - 新增"}); // no payment window
        QCOMPARE(count(env, "depotM") + count(env, "depotD") + count(env, "T_HyxjREC"), 0);
        QCOMPARE(stockOf(env, "G1"), 10.0);
    }

    // Opens a bill window directly on a MemberSummary with rate 0.85, outside the main window's
    // commands.
    void typedCodesAndCellEditors()
    {
        TestEnv env;
        addMember(env, "M1", 0, 0.85, 0);
        addGoods(env, "G1", 12.34567, 0.9, 10);
        Browser b("M1");
        MemberSummary m;
        m.id = env.value("select F_ID from t_member where F_hycode='M1'").toInt();
        m.cardNo = "M1";
        m.rate = 0.85;
        TfrmXsRecEdit bill(m, BillKind::Consumption);
        bill.show();
        // An unknown code entered with Enter shows the not-found message and stays in the cell as
        // typed.
        typeCode(bill.grid(), 0, "NOPE");
        QCOMPARE(env.mess().texts(), QStringList{"商品 \"NOPE\" 不存在，请检查输入？"});
        QCOMPARE(bill.lines()->value(0, "F_GoodCode").toString(), QStringLiteral("NOPE")); // left as typed
        typeCode(bill.grid(), 0, "G1");
        // F_price1 of 12.34567 comes into the line at four decimals as 12.3457. The rate is G1's
        // 0.9, as it is above the member's 0.85, and the quantity starts at 1.
        QCOMPARE(bill.lines()->value(0, "F_Price").toDouble(), 12.3457);
        QCOMPARE(bill.lines()->value(0, "F_Rate").toDouble(), 0.9);
        QCOMPARE(bill.lines()->value(0, "F_Amount").toDouble(), 1.0);
        // Enter moved on to the quantity.
        QCOMPARE(bill.grid()->column(bill.grid()->currentIndex().column()).fieldName,
                 QStringLiteral("F_Amount"));
        // The price editor takes four decimals and refuses a fifth.
        const QModelIndex price = bill.grid()->model()->index(0, bill.grid()->findColumn("F_Price"));
        bill.grid()->setCurrentIndex(price);
        bill.grid()->edit(price);
        auto* editor = qobject_cast<TMoneyEdit*>(bill.cellDelegate()->editor());
        QVERIFY(editor);
        // acceptsText checks a whole text against the editor's rules: at most four decimals and no
        // minus sign.
        QVERIFY(editor->acceptsText("12.3456"));
        QVERIFY(!editor->acceptsText("12.34567"));
        QVERIFY(!editor->acceptsText("-1"));
        QTest::keyClicks(editor, "12.3456");
        // post() commits the editor's text to the line. The line total becomes 12.3456*0.9 =
        // 11.11104.
        bill.cellDelegate()->post();
        QCOMPARE(bill.lines()->value(0, "F_Price").toDouble(), 12.3456);
        QCOMPARE(bill.lines()->value(0, "F_TotalPrice").toDouble(), 12.3456 * 0.9);
        // The total box holds 11.1110 at four decimals. The printed total below is rounded to
        // cents as ￥11.11.
        QCOMPARE(bill.totalBox()->value(), 11.111);
        // Printing needs no save and touches no stock.
        int previews = 0;
        // The hook counts the preview instead of showing it, and the previous hook is put back
        // right after.
        const report::TShowHook old = report::setShowHook([&previews](QDialog&) { ++previews; });
        bill.printBill();
        report::setShowHook(old);
        QCOMPARE(previews, 1);
        QCOMPARE(bill.reportVariable("sMemDaxie").toString().endsWith("(金额大写)"), true);
        QCOMPARE(bill.reportVariable("sMemTotalPrice").toString(), QStringLiteral("￥11.11"));
        QCOMPARE(bill.reportVariable("sMemRate").toString(), QStringLiteral("0.85"));
        // The bill window publishes ten report variables in all.
        QCOMPARE(TfrmXsRecEdit::reportVariables().size(), 10);
        QCOMPARE(stockOf(env, "G1"), 10.0);
        // Deleting a line asks first.
        env.mess().clear();
        // In these tests answer 1 goes on and 2 declines. The queued 2 declines the first
        // deleteLine, and the second is expected to remove the line.
        env.mess().answers = {2};
        bill.deleteLine();
        QCOMPARE(bill.lines()->recordCount(), 1);
        QCOMPARE(env.mess().last(), QString("真的要删除产品名称为 “商品G1”吗？"));
        bill.deleteLine();
        QCOMPARE(bill.lines()->recordCount(), 0);
    }

    // A code changed and left with Tab (or by the save itself) fills its line
    // as Enter does: the line never keeps the article or gift it named before,
    // nor stays without a price or points. The quantity typed stays; a cell
    // visited and left unchanged keeps the operator's own price.
    void codeLeftWithoutEnterFillsItsLine()
    {
        // The member has rate 1 and 1000 points, and both articles have rate 1, so line totals are
        // price × quantity.
        TestEnv env;
        addMember(env, "M1", 0, 1, 0, 1000);
        addGoods(env, "G1", 10, 1, 10);
        addGoods(env, "G2", 50, 1, 10);
        // Two gifts, five of each in stock: L1 costs 10 points and L2 costs 500.
        env.exec("insert into T_goodDH(F_code,F_name,F_amount,F_jifen) "
                 "values('L1','雨伞',5,10),('L2','水杯',5,500)");
        Browser b("M1");
        MemberSummary m;
        m.id = env.value("select F_ID from t_member where F_hycode='M1'").toInt();
        m.cardNo = "M1";
        m.rate = 1;
        m.points = 1000;
        {
            TfrmXsRecEdit bill(m, BillKind::Consumption);
            bill.show();
            TDBGrid* g = bill.grid();
            typeCode(g, 0, "G1");
            setCell(g, 0, "F_Amount", 3.0);
            // Tab over a filled line: name and price follow G2 while the quantity 3 stays, so the
            // total is 50*3 = 150.
            typeCode(g, 0, "G2", Qt::Key_Tab); // another article over the first
            QCOMPARE(bill.lines()->value(0, "F_GoodName").toString(), QStringLiteral("商品G2"));
            QCOMPARE(bill.lines()->value(0, "F_Price").toDouble(), 50.0);
            QCOMPARE(bill.lines()->value(0, "F_Amount").toDouble(), 3.0);
            QCOMPARE(bill.lines()->value(0, "F_TotalPrice").toDouble(), 150.0);
            QCOMPARE(bill.totalBox()->value(), 150.0);
            setCell(g, 0, "F_Price", 45.0); // the operator's own price
            // Tab on the same code leaves the code unchanged, so the line is not refilled and the
            // operator's 45 stays.
            typeCode(g, 0, "G2", Qt::Key_Tab);
            QCOMPARE(bill.lines()->value(0, "F_Price").toDouble(), 45.0);
        }
        {
            // The scope above closed the bill window unsaved. The redemption window is confirmed
            // directly and needs a clerk.
            TfrmDhRecEdit redeem(m);
            redeem.show();
            TDBGrid* g = redeem.grid();
            typeCode(g, 0, "L1");
            typeCode(g, 0, "L2", Qt::Key_Tab); // another gift over the first
            redeem.addLine();
            // A line whose code was only ever left with Tab still gets the gift's name and points;
            // its quantity is then set to 3.
            typeCode(g, 1, "L1", Qt::Key_Tab); // a new line never given Enter
            setCell(g, 1, "F_Amount", 3.0);
            redeem.clerkBox()->setEditText("小李");
            QVERIFY(redeem.confirm());
        }
        // L2 replaced L1 on the first line, at quantity 1 and 500 points. The second line is 3 ×
        // 10 = 30.
        QCOMPARE(env.rowsText("select F_GoodCode, F_GoodName, F_Amount, F_dhJF, F_totalJF from depotD "
                              "order by F_ID",
                              {}, ":"),
                 QStringLiteral("L2:水杯:1:500:500,L1:雨伞:3:10:30"));
        // 1000-500-30 leaves 470 points, and each gift's stock falls by its quantity.
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), 470.0);
        QCOMPARE(env.value("select F_amount from T_goodDH where F_code='L2'").toDouble(), 4.0);
        QCOMPARE(env.value("select F_amount from T_goodDH where F_code='L1'").toDouble(), 2.0);
    }

    void takenNumberAndEditing()
    {
        TestEnv env;
        const int id = addMember(env, "M1", 0, 1, 0);
        addGoods(env, "G1", 10, 0, 10);
        const QString today = QDate::currentDate().toString("'XF'yyyyMMdd");
        Browser b("M1");
        Dialogs d;
        d.pay = [](TFrmFKman& p) { return payCash(p, 0, 0); };
        d.bill = [&](TfrmXsRecEdit& bill) {
            // Another copy takes the number while the bill is open.
            env.exec("insert into depotM(F_code,F_empID,F_totalprice,F_hyJF,F_OperFlag,F_flag) "
                     "values(?,?,0,0,1,1)",
                     {QString(today + "001"), id + 100});
            setCell(bill.grid(), 0, "F_GoodCode", "G1");
            bill.lookupGoods(0);
            bill.ratioBox()->setEditText("10");
            bill.confirm();
            return bill.result();
        };
        b.main.command("actBillNew")->trigger();
        // The save found 001 held by another member's row and used 002. The points are 10/10 = 1.
        QCOMPARE(env.value("select F_code from depotM where F_empID=?", {id}).toString(),
                 QString(today + "002"));
        QCOMPARE(env.value("select F_billcode from T_HyxjREC").toString(), QString(today + "002"));
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), 1.0);

        // Editing: a new ratio changes the points, not stock nor consumption;
        // another bill's number is refused; a free number carries lines and payment along.
        d.opened.clear();
        env.mess().clear();
        d.bill = [&](TfrmXsRecEdit& bill) {
            // In edit mode the grid is read-only and the add-line button disabled; otherwise the
            // script rejects and the checks below fail.
            if (!bill.grid()->isReadOnly() || bill.findChild<QPushButton*>("btnAddLine")->isEnabled())
                return int(QDialog::Rejected);
            bill.ratioBox()->setEditText("5");
            // First the number another bill holds, refused with the exists message; then a free
            // number, which saves.
            bill.numberBox()->setText(today + "001");
            bill.confirm();
            bill.numberBox()->setText(today + "050");
            bill.confirm();
            return bill.result();
        };
        QVERIFY(b.main.billSet()->locate("F_code", QString(today + "002")));
        b.main.command("actBillEdit")->trigger();
        QCOMPARE(d.opened, QStringList{"会员消费记录 - 修改"});
        QCOMPARE(env.mess().texts(),
                 QStringList{QString("单号 \"" + today + "001\" 已经存在，请重新输入！")});
        // Ratio 5 gives 10/5 = 2 points. The line and the payment record move with the bill to the
        // new number.
        QCOMPARE(env.rowsText("select F_hyJF, F_JFtype from depotM where F_code=?", {QString(today + "050")}),
                 QStringLiteral("2|5"));
        QCOMPARE(env.value("select count(*) from depotD where F_Code=?", {QString(today + "050")}).toInt(),
                 1);
        QCOMPARE(
            env.value("select count(*) from T_HyxjREC where F_billcode=?", {QString(today + "050")}).toInt(),
            1);
        // The member's points go from 1 to 2, the difference the edit made. Consumption stays 10
        // and stock 9.
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), 2.0);
        QCOMPARE(member(env, "M1", "F_hyXF").toDouble(), 10.0);
        QCOMPARE(stockOf(env, "G1"), 9.0);
        QCOMPARE(b.main.billSet()->field("F_code").toString(), QString(today + "050"));
    }

    // Lines of half a cent: each is stored in cents (10.625 -> 10.63), the
    // bill's total once (21.25). Editing the bill keeps its total, so the
    // refund a later delete takes back is the one the card was given.
    void editKeepsTheTotalOfHalfCentLines()
    {
        TestEnv env;
        addMember(env, "M1", 0, 0.85, 0);
        addGoods(env, "G1", 12.5, 0, 10);
        Browser b("M1");
        Dialogs d;
        d.pay = [](TFrmFKman& p) { return payCash(p, 0, 0); };
        d.bill = [](TfrmXsRecEdit& bill) {
            bill.show();
            setCell(bill.grid(), 0, "F_GoodCode", "G1");
            bill.lookupGoods(0);
            bill.addLine();
            setCell(bill.grid(), 1, "F_GoodCode", "G1");
            bill.lookupGoods(1);
            bill.ratioBox()->setEditText("1");
            bill.confirm();
            return bill.result();
        };
        // A member return, so the amount is refunded to the card: 21.25, not the 21.26 of the two
        // rounded lines.
        b.main.command("act605")->trigger(); // a member return
        // Ratio 1 makes the points equal to the total.
        QCOMPARE(env.rowsText("select F_totalprice, F_hyJF from depotM"), QStringLiteral("21.25|21.25"));
        QCOMPARE(member(env, "M1", "F_beginJE").toDouble(), 21.25);

        double totalShown = -1;
        d.bill = [&](TfrmXsRecEdit& bill) {
            bill.memoBox()->setText("只改备注");
            bill.ratioBox()->setEditText("5");
            // The edit window shows the stored bill total of 21.25, not a sum of the stored lines.
            totalShown = bill.findChild<TMoneyEdit*>("edtTotal")->value();
            bill.confirm();
            return bill.result();
        };
        b.main.command("actBillEdit")->trigger();
        QCOMPARE(totalShown, 21.25);
        // Ratio 5 turns 21.25 into 4.25 points. The return keeps the member's consumption and
        // points negative, at -21.25 and -4.25.
        QCOMPARE(env.rowsText("select F_totalprice, F_hyJF, F_mem from depotM"),
                 QStringLiteral("21.25|4.25|只改备注"));
        QCOMPARE(member(env, "M1", "F_hyXF").toDouble(), -21.25);
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), -4.25);

        // Deleting takes back exactly the 21.25 put on the card, so balance, consumption and
        // points all end at 0.
        b.main.command("actBillDelete")->trigger();
        QCOMPARE(member(env, "M1", "F_beginJE").toDouble(), 0.0);
        QCOMPARE(member(env, "M1", "F_hyXF").toDouble(), 0.0);
        QCOMPARE(member(env, "M1", "F_hyJF").toDouble(), 0.0);
        QCOMPARE(count(env, "depotM"), 0);
    }

    // A member without a card number (an imported one) stays current after
    // a bill is saved and after it is deleted.
    void memberWithoutCardStaysCurrent()
    {
        TestEnv env;
        // Another member exists besides the one under test, so a move away from the current member
        // would show in the F_ID checks.
        addMember(env, "FIRST", 0, 1, 0);
        const int id = addMember(env, "", 0, 1, 0);
        addGoods(env, "G1", 10, 0, 10);
        // Built by hand rather than through Browser, which locates by card; this member is located
        // by F_ID instead.
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        main.setDetailPage(1);
        QVERIFY(main.memberSet()->locate("F_ID", id));
        Dialogs d;
        d.pay = [](TFrmFKman& p) { return payCash(p, 0, 0); };
        d.bill = [](TfrmXsRecEdit& bill) {
            bill.show();
            setCell(bill.grid(), 0, "F_GoodCode", "G1");
            bill.lookupGoods(0);
            bill.confirm();
            return bill.result();
        };
        main.command("actBillNew")->trigger();
        QCOMPARE(main.memberSet()->field("F_ID").toInt(), id);
        QCOMPARE(main.billSet()->recordCount(), 1);
        main.command("actBillDelete")->trigger();
        QCOMPARE(count(env, "depotM"), 0);
        QCOMPARE(main.memberSet()->field("F_ID").toInt(), id);
    }

    // Another copy changes the bill while this one shows it: the edit and the
    // delete are refused with the message, nothing is written and the
    // operator's input stays in the window.
    void billChangedByAnotherCopy()
    {
        TestEnv env;
        const int id = addMember(env, "M1", 0, 1, 0);
        addGoods(env, "G1", 10, 0, 10);
        // The bill is inserted straight into the tables with no F_rowver. The final check,
        // expecting 1 after one increment, shows it starts at 0.
        env.exec(
            "insert into depotM(F_code,F_date,F_empID,F_JFtype,F_totalprice,F_hyJF,F_OperFlag,F_flag,F_mem) "
            "values('XF1','2024-01-02 10:00:00',?,'10',10,1,1,1,'原来')",
            {id});
        // The line is inserted directly as well, so G1's stock stays 10 throughout.
        env.exec("insert into depotD(F_Code,F_empID,F_GoodCode,F_Amount,F_Price,F_Rate,F_TotalPrice) "
                 "values('XF1',?,'G1',1,10,1,10)",
                 {id});
        Browser b("M1");
        QVERIFY(b.main.billSet()->locate("F_code", "XF1"));
        Dialogs d;
        QString memoKept;
        bool stayed = false;
        d.bill = [&](TfrmXsRecEdit& bill) {
            bill.show();
            if (bill.lines()->recordCount() != 1)
                return int(QDialog::Rejected);
            env.exec("update depotM set F_code = 'XF2', F_rowver = F_rowver + 1"); // the other copy
            bill.memoBox()->setText("我的备注");
            // confirm returns false on the conflict. The window must stay visible and unaccepted,
            // with the memo still typed.
            stayed = !bill.confirm() && bill.isVisible() && bill.result() != QDialog::Accepted;
            memoKept = bill.memoBox()->text();
            return bill.result();
        };
        b.main.command("actBillEdit")->trigger();
        QCOMPARE(env.mess().texts(), QStringList{store::conflictMessage()});
        QVERIFY(stayed);
        QCOMPARE(memoKept, QStringLiteral("我的备注"));
        // The other copy's code and version stand, and the memo was not written.
        QCOMPARE(env.value("select F_code || '|' || F_mem || '|' || F_rowver from depotM").toString(),
                 QStringLiteral("XF2|原来|1"));
        // The direct update renamed only the header, so the line still carries XF1.
        QCOMPARE(env.value("select F_Code from depotD").toString(), QStringLiteral("XF1"));

        // The list still shows the bill as it was read; deleting it is refused.
        b.main.refreshBills("XF2");
        QVERIFY(b.main.billSet()->locate("F_code", "XF2"));
        // A change after the list was read moves the version to 2 while the list holds 1. The
        // delete is refused after its question.
        env.exec("update depotM set F_mem = '又改了', F_rowver = F_rowver + 1");
        env.mess().clear();
        b.main.command("actBillDelete")->trigger();
        QCOMPARE(env.mess().texts(),
                 (QStringList{"真的要删除当前消费单号为“XF2”吗？", store::conflictMessage()}));
        // The bill stays and no stock is given back.
        QCOMPARE(count(env, "depotM"), 1);
        QCOMPARE(stockOf(env, "G1"), 10.0);
    }

    // Picking a ratio from the drop-down keeps it, and the points follow it.
    void pointsRatioPickedFromTheList()
    {
        // One G1 at 50 with ratio 10 should give 5 points.
        TestEnv env;
        addMember(env, "M1", 0, 1, 0);
        addGoods(env, "G1", 50, 0, 10);
        MemberSummary m;
        m.id = env.value("select F_ID from t_member where F_hycode='M1'").toInt();
        m.cardNo = "M1";
        TfrmXsRecEdit bill(m, BillKind::Consumption);
        bill.show();
        // Focus and the popup need a real exposed window. The QTRY checks wait for the event loop
        // to deliver them.
        QVERIFY(QTest::qWaitForWindowExposed(&bill));
        typeCode(bill.grid(), 0, "G1");
        auto* ratio = bill.findChild<QComboBox*>("cmbRatio");
        ratio->setFocus();
        QTRY_VERIFY(ratio->hasFocus());
        const int at = ratio->findText("10");
        QVERIFY(at >= 0);
        ratio->showPopup();
        QAbstractItemView* view = ratio->view();
        QTRY_VERIFY(view->isVisible());
        view->setCurrentIndex(view->model()->index(at, 0));
        // Return in the popup's list picks the row as an operator would, rather than setting the
        // combo's text.
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(ratio->currentText(), QStringLiteral("10"));
        QCOMPARE(bill.pointsBox()->value(), 5.0);
    }

    // At the counter, keys only: code, Enter, quantity, Enter, next code; the
    // picker opens on F3 and on Enter in an empty code cell.
    void keyboardFlowInTheGrid()
    {
        TestEnv env;
        addMember(env, "M1", 0, 1, 0);
        addGoods(env, "G1", 10, 0, 10);
        addGoods(env, "G2", 20, 0, 10);
        MemberSummary m;
        m.id = env.value("select F_ID from t_member where F_hycode='M1'").toInt();
        m.cardNo = "M1";
        TfrmXsRecEdit bill(m, BillKind::Consumption);
        bill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bill));
        TDBGrid* g = bill.grid();
        // field names the column of the current cell. type and key send to whatever widget has
        // focus, so each step follows the focus the bill moved.
        const auto field = [g] { return g->column(g->currentIndex().column()).fieldName; };
        // Each character becomes the key sent, which holds for the letters and digits typed here.
        const auto type = [](const QString& text) {
            for (const QChar c : text)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        };
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        QTRY_VERIFY(g->hasFocus());
        QCOMPARE(field(), QStringLiteral("F_GoodCode"));

        type("G1");
        key(Qt::Key_Return);
        QCOMPARE(bill.lines()->value(0, "F_GoodName").toString(), QStringLiteral("商品G1"));
        QCOMPARE(g->currentIndex().row(), 0);
        QCOMPARE(field(), QStringLiteral("F_Amount"));
        type("3");
        key(Qt::Key_Return);
        QCOMPARE(bill.lines()->value(0, "F_Amount").toDouble(), 3.0);
        QCOMPARE(bill.lines()->value(0, "F_GoodName").toString(), QStringLiteral("商品G1"));
        // Enter on the quantity appends a new line and moves to its code.
        QCOMPARE(bill.lines()->recordCount(), 2);
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(field(), QStringLiteral("F_GoodCode"));

        // Enter on the empty code opens the picker; the picked article's quantity comes next.
        Dialogs d;
        // The hook is installed only now, after the first line was entered with keys alone.
        int pickers = 0;
        d.goodsPicker = [&pickers](TDlgGoodXz& picker) {
            ++pickers;
            picker.list()->locate("F_code", "G2");
            picker.pick();
            return int(QDialog::Rejected);
        };
        key(Qt::Key_Return);
        QCOMPARE(pickers, 1);
        QCOMPARE(bill.lines()->value(1, "F_GoodCode").toString(), QStringLiteral("G2"));
        QCOMPARE(field(), QStringLiteral("F_Amount"));
        key(Qt::Key_Return);
        QCOMPARE(bill.lines()->recordCount(), 3);
        QCOMPARE(field(), QStringLiteral("F_GoodCode"));
        key(Qt::Key_F3);
        QCOMPARE(pickers, 2);
        QCOMPARE(bill.lines()->recordCount(), 3);
        // F3 on the empty third line fills it with G2 rather than adding a line: 3*10 + 20 + 20 =
        // 70.
        QCOMPARE(bill.totalBox()->value(), 70.0);
        QCOMPARE(env.mess().texts(), QStringList());
    }

    // A figure the box cannot hold is refused with a message, never taken
    // apart into another number.
    void numberTheBoxCannotTake_data()
    {
        // typed is sent key by key into the cell; kept is the value the line must hold after
        // Enter.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("kept");
        QTest::addColumn<QString>("message");
        // The 'e' is refused at once. Only the 1 is taken, and the message quotes the text so far,
        // 1e.
        QTest::newRow("exponent in the quantity")
            << "F_Amount"
            << "1e300" << 1.0 << "“数量”只能填写数字（最多 4 位小数），“1e”不能接受，请检查输入！";
        // The fifth decimal is refused, leaving 2.1234.
        QTest::newRow("fifth decimal of the price")
            << "F_Price"
            << "2.12345" << 2.1234
            << "“单价”只能填写数字（最多 4 位小数，不能为负数），“2.12345”不能接受，请检查输入！";
        QTest::newRow("a plain quantity") << "F_Amount"
                                          << "12.5" << 12.5 << "";
    }
    void numberTheBoxCannotTake()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, kept);
        QFETCH(QString, message);
        TestEnv env;
        addMember(env, "M1", 0, 1, 0);
        addGoods(env, "G1", 10, 0, 10);
        MemberSummary m;
        m.id = env.value("select F_ID from t_member where F_hycode='M1'").toInt();
        TfrmXsRecEdit bill(m, BillKind::Consumption);
        bill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bill));
        typeCode(bill.grid(), 0, "G1");
        // Makes the cell under test current on the same line. The keys below go to whichever
        // widget has focus.
        bill.grid()->setCurrentIndex(bill.grid()->model()->index(0, bill.grid()->findColumn(field)));
        int refused = 0;
        // Counts the messages each key adds and stops at the first refusal, so the rest of the
        // text is not typed.
        for (const QChar c : typed) {
            const int before = int(env.mess().texts().size());
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            refused += int(env.mess().texts().size()) - before;
            if (refused)
                break; // the operator reads the message and stops
        }
        // Enter commits what was accepted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(env.mess().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(bill.lines()->value(0, field).toDouble(), kept);
    }

    // Escape in a bill with lines asks before the lines are lost; an empty bill just closes.
    void escapeAsksFirst_data()
    {
        // answer is queued for the question: 2 declines, 1 goes on, and 0 is unused since an empty
        // bill asks nothing.
        QTest::addColumn<bool>("redemption");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("bill with a line, no") << false << true << 2 << false;
        QTest::newRow("bill with a line, yes") << false << true << 1 << true;
        QTest::newRow("empty bill") << false << false << 0 << true;
        QTest::newRow("redemption with a line, no") << true << true << 2 << false;
    }
    void escapeAsksFirst()
    {
        QFETCH(bool, redemption);
        QFETCH(bool, withLine);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        TestEnv env;
        addMember(env, "M1", 0, 1, 0, 100);
        addGoods(env, "G1", 10, 0, 10);
        // A gift with code G1 as well, so the same typeCode call fills a line in either window.
        env.exec("insert into T_goodDH(F_code,F_name,F_amount,F_jifen) values('G1','雨伞',5,30)");
        MemberSummary m;
        m.id = env.value("select F_ID from t_member where F_hycode='M1'").toInt();
        // Either window is held through TBillWindow, so the rest of the test runs the same for
        // both.
        std::unique_ptr<TBillWindow> bill;
        TDBGrid* grid = nullptr;
        if (redemption) {
            auto* r = new TfrmDhRecEdit(m);
            grid = r->grid();
            bill.reset(r);
        } else {
            auto* x = new TfrmXsRecEdit(m, BillKind::Consumption);
            grid = x->grid();
            bill.reset(x);
        }
        bill->show();
        QVERIFY(QTest::qWaitForWindowExposed(bill.get()));
        if (withLine)
            typeCode(grid, 0, "G1");
        env.mess().answers = {answer};
        // Escape goes to the focused widget, the grid or its editor, as it would from the
        // keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The question names the window's title; a window without lines asks nothing.
        QCOMPARE(env.mess().texts(),
                 withLine ? QStringList{QString("真的要退 \"" + bill->windowTitle() + "\" 操作界面吗？")}
                          : QStringList());
        QCOMPARE(bill->isVisible(), !closed);
        // Whether the window closed or not, its result is Rejected.
        QCOMPARE(bill->result(), int(QDialog::Rejected));
    }

    // A gift line asking for more than the stock is drawn red on the button face.
    void giftShortOfStockDrawnRed()
    {
        TestEnv env;
        // L1 has one in stock and two are asked; L2 has nine and one is asked.
        addMember(env, "P1", 0, 1, 0, 500);
        env.exec(
            "insert into T_goodDH(F_code,F_name,F_amount,F_jifen) values('L1','伞',1,30),('L2','杯',9,40)");
        MemberSummary m;
        m.id = env.value("select F_ID from t_member where F_hycode='P1'").toInt();
        m.points = 500;
        TfrmDhRecEdit bill(m);
        bill.resize(900, 500);
        bill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bill));
        typeCode(bill.grid(), 0, "L1");
        setCell(bill.grid(), 0, "F_Amount", 2.0);
        bill.addLine();
        typeCode(bill.grid(), 1, "L2");
        // The current cell moves to the memo column, so neither name cell is current when the grid
        // is grabbed.
        bill.grid()->setCurrentIndex(bill.grid()->model()->index(1, bill.grid()->findColumn("F_Mem")));
        const QImage shot = bill.grid()->viewport()->grab().toImage();
        // Samples one pixel four in from the right edge of a line's name cell, halfway down.
        const auto cellColour = [&](int row) {
            const QRect r = bill.grid()->visualRect(
                bill.grid()->model()->index(row, bill.grid()->findColumn("F_GoodName")));
            return shot.pixelColor(r.right() - 4, r.center().y());
        };
        // The sampled point must show the palette's Button colour on the short line and a
        // different colour on the other.
        QCOMPARE(cellColour(0), bill.grid()->palette().color(QPalette::Button));
        QVERIFY(cellColour(1) != bill.grid()->palette().color(QPalette::Button));
        QVERIFY(bill.stockShort(0));
        QVERIFY(!bill.stockShort(1));
    }

    void dayWithEveryNumberTaken()
    {
        TestEnv env;
        const QString head = QDate::currentDate().toString("'XF'yyyyMMdd");
        QSqlQuery q(env.dm().ADOcnn());
        // All 999 inserts run inside one transaction opened and committed by hand.
        q.exec("begin");
        q.prepare("insert into depotM(F_code,F_empID,F_OperFlag,F_flag) values(?,1,1,1)");
        // Takes every number from 001 to 999 for today.
        for (int i = 1; i <= 999; ++i) {
            q.bindValue(0, QString(head + QString::number(i).rightJustified(3, '0')));
            QVERIFY(q.exec());
        }
        QSqlQuery(env.dm().ADOcnn()).exec("commit");
        // Past 999 the counter starts again and takes the one gap left.
        const auto freeCode = [&env](const QString& wanted) {
            // Each call opens its own store::Transaction, which ends when the lambda returns.
            store::Transaction tx(env.dm());
            return billstore::freeBillCode(tx, wanted, "XF");
        };
        // The wanted 500 is taken, and 000 is the only three-digit suffix still free.
        QCOMPARE(freeCode(head + "500"), QString(head + "000"));
        env.exec("insert into depotM(F_code,F_empID,F_OperFlag,F_flag) values(?,1,1,1)",
                 {QString(head + "000")});
        // With 000 taken too, no number is free and an empty string comes back.
        QCOMPARE(freeCode(head + "500"), QString());
        // A number free on another day comes back as asked.
        QCOMPARE(freeCode("XF20000101001"), QStringLiteral("XF20000101001"));
    }

    void countCardVisit()
    {
        TestEnv env;
        // Type 2 member with 3 uses left on its balance and 10 starting points.
        const int id = addMember(env, "K1", 2, 1, 3, 10);
        // Points spent on a redemption stay spent.
        env.exec("insert into depotM(F_code,F_empID,F_totalprice,F_hyJF,F_OperFlag,F_flag) "
                 "values('DH1',?,0,4,-1,3)",
                 {id});
        // The redemption above spent 4, so the member now holds 10-4 = 6 points.
        env.exec("update t_member set F_hyJF = 6 where F_ID=?", {id});
        Browser b("K1");
        Dialogs d;
        d.visit = [](TfrmXsRecEdit1& v) {
            v.show();
            // Zero uses are refused with a message, and no question is asked.
            v.usesBox()->setValue(0);
            v.confirm();
            // 5 uses against 3 left goes 2 over, which asks a question. The queued 2 declines it,
            // and the 1 accepts the next.
            v.usesBox()->setValue(5);
            v.pointsBox()->setValue(2);
            v.confirm(); // answered no
            if (v.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            v.confirm(); // answered yes
            return v.result();
        };
        env.mess().answers = {2, 1};
        b.main.command("actBillNew")->trigger();
        QCOMPARE(env.mess().texts(),
                 (QStringList{"会员消费次数必须大于0！", "当前客户消费已经超过消费次数 2 次，真的继续吗？",
                              "当前客户消费已经超过消费次数 2 次，真的继续吗？"}));
        // The uses come off the balance as 3-5 = -2, consumption counts the 5 uses, and points
        // become 6+2.
        QCOMPARE(member(env, "K1", "F_beginJE").toDouble(), -2.0);
        QCOMPARE(member(env, "K1", "F_hyXF").toDouble(), 5.0);
        QCOMPARE(member(env, "K1", "F_hyJF").toDouble(), 8.0); // 10 - 4 + 2
        // The visit is stored as flag 4 with F_OperFlag 1, total 5, 2 points and no ratio. It has
        // no lines and no payment record.
        QCOMPARE(env.rowsText(
                     "select F_flag, F_OperFlag, F_totalprice, F_hyJF, F_JFtype from depotM where F_flag=4"),
                 QStringLiteral("4|1|5|2|"));
        QCOMPARE(count(env, "depotD") + count(env, "T_HyxjREC"), 0);

        // Editing shows the uses read-only and leaves the counts alone.
        d.visit = [](TfrmXsRecEdit1& v) {
            // When editing, the uses box is read-only and shows the stored 5.
            if (!v.usesBox()->isReadOnly() || v.usesBox()->value() != 5)
                return int(QDialog::Rejected);
            v.pointsBox()->setValue(3);
            v.confirm();
            return v.result();
        };
        b.main.command("actBillEdit")->trigger();
        QCOMPARE(member(env, "K1", "F_beginJE").toDouble(), -2.0);
        QCOMPARE(member(env, "K1", "F_hyXF").toDouble(), 5.0);
        // Only the points change: the 2 becomes 3, so 6+3 = 9.
        QCOMPARE(member(env, "K1", "F_hyJF").toDouble(), 9.0);

        b.main.command("actBillDelete")->trigger();
        // Deleting puts back the 5 uses and the 3 points. The 4 spent on the redemption stay
        // spent, leaving 6.
        QCOMPARE(member(env, "K1", "F_beginJE").toDouble(), 3.0);
        QCOMPARE(member(env, "K1", "F_hyXF").toDouble(), 0.0);
        QCOMPARE(member(env, "K1", "F_hyJF").toDouble(), 6.0);
    }

    void redemption_data()
    {
        // 100 points is exactly the 2*30 + 40 the bill costs; 99 is one short.
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("saved");
        QTest::newRow("100 points") << 100.0 << true;
        QTest::newRow("99 points") << 99.0 << false;
    }
    void redemption()
    {
        QFETCH(double, points);
        QFETCH(bool, saved);
        TestEnv env;
        addMember(env, "P1", 0, 1, 0, points);
        env.exec("insert into T_goodDH(F_code,F_name,F_amount,F_jifen) "
                 "values('L1','雨伞',1,30),('L2','水杯',5,40)");
        // Detail page 2, where actBillNew opens the redemption window in this test.
        Browser b("P1", 2);
        Dialogs d;
        d.giftPicker = [](TDLGgoodDHxz& picker) {
            picker.list()->locate("F_code", "L2");
            picker.pick();
            return int(QDialog::Rejected);
        };
        bool red = false;
        d.redeem = [&red](TfrmDhRecEdit& r) {
            r.show();
            typeCode(r.grid(), 0, "L1");
            setCell(r.grid(), 0, "F_Amount", 2.0);
            // Two asked from a stock of one marks the first line as short.
            red = r.stockShort(0);
            // The picker adds L2 with quantity 1.
            r.pickGifts();
            r.confirm(); // no clerk yet
            r.clerkBox()->setEditText("小李");
            r.confirm();
            return r.result();
        };
        b.main.command("actBillNew")->trigger();
        QVERIFY(red);
        const QString code = QDate::currentDate().toString("'DH'yyyyMMdd") + "001";
        // Short of points: after the clerk message, the points message refuses the save. Nothing
        // is written and the gift stock still totals 1+5.
        if (!saved) {
            QCOMPARE(env.mess().texts(),
                     (QStringList{"营业员不能为空，请选择营业员！", "当前会员积分不足，不可以兑换！"}));
            QCOMPARE(count(env, "depotM") + count(env, "depotD"), 0);
            QCOMPARE(env.value("select sum(F_amount) from T_goodDH").toDouble(), 6.0);
            return;
        }
        QCOMPARE(env.mess().texts(), QStringList{"营业员不能为空，请选择营业员！"});
        // All 100 points are spent. L1's stock goes to 1-2 = -1, since a short line is still
        // saved, and L2's to 4.
        QCOMPARE(member(env, "P1", "F_hyJF").toDouble(), 0.0);
        QCOMPARE(env.value("select F_amount from T_goodDH where F_code='L1'").toDouble(), -1.0);
        QCOMPARE(env.value("select F_amount from T_goodDH where F_code='L2'").toDouble(), 4.0);
        // Flag 3 with F_OperFlag -1, numbered DH plus the date plus 001, with 100 points and a
        // total of 0.
        QCOMPARE(
            env.rowsText("select F_code, F_flag, F_OperFlag, F_hyJF, F_totalprice, F_empName from depotM"),
            QString(code + "|3|-1|100|0|小李"));
        QCOMPARE(
            env.rowsText("select F_GoodCode, F_Amount, F_dhJF, F_totalJF from depotD order by F_ID", {}, ":"),
            QStringLiteral("L1:2:30:60,L2:1:40:40"));
        QCOMPARE(b.main.redeemSet()->field("F_code").toString(), code);
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("新增会员 \"P1\" 的兑换记录！"));

        // Editing re-reads the points from the stored lines and takes no more gifts or points.
        d.redeem = [](TfrmDhRecEdit& r) {
            // Editing must show a read-only grid; the clerk change is the only input.
            if (!r.grid()->isReadOnly())
                return int(QDialog::Rejected);
            r.clerkBox()->setEditText("小张");
            r.confirm();
            return r.result();
        };
        b.main.command("actBillEdit")->trigger();
        // The bill's points and the member's points stay as they were, so the edit takes no more.
        QCOMPARE(env.rowsText("select F_empName, F_hyJF from depotM"), QStringLiteral("小张|100"));
        QCOMPARE(member(env, "P1", "F_hyJF").toDouble(), 0.0);
        QCOMPARE(env.value("select F_amount from T_goodDH where F_code='L1'").toDouble(), -1.0);

        env.mess().clear();
        b.main.command("actBillDelete")->trigger();
        QCOMPARE(env.mess().texts(), QStringList{QString("真的要删除当前兑换单号为“" + code + "”吗？")});
        // Deleting gives the 100 points back and returns both gifts to stock.
        QCOMPARE(member(env, "P1", "F_hyJF").toDouble(), 100.0);
        QCOMPARE(env.value("select F_amount from T_goodDH where F_code='L1'").toDouble(), 1.0);
        QCOMPARE(env.value("select F_amount from T_goodDH where F_code='L2'").toDouble(), 5.0);
        QCOMPARE(count(env, "depotM") + count(env, "depotD"), 0);
    }
};

// QTEST_MAIN gives a full QApplication, which these tests need to show windows, move focus, open
// popups and grab pixels.
QTEST_MAIN(TestBills)
#include "test_bills.moc"
