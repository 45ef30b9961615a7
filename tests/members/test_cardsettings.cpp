/*
 * Tests the card-settings window TfrmHYcardSet, which lists member levels and promotion modes,
 * together with its level editor TDLGaddSet2 and mode editor TDLGaddSet3. Each test builds a fresh
 * TestEnv, seeds rows with SQL and drives the window or dialog directly. It then checks the
 * messages recorded by env.mess() and what the tables hold. Modal dialogs that the window would
 * open are answered through DialogDriver, whose hook stays installed for as long as it lives.
 * Confirmation prompts take their replies from env.mess().answers, which must be filled before the
 * call that asks.
 */
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/support.h"
#include "members/TfrmHYcardSet.h"
#include "stores/cardsettingstore.h"
#include "stores/cardstore.h"
#include "testenv.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/dbgrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
// Runs the next dialogs through `drive` instead of a blocking loop.
struct DialogDriver
{
    // The hook lambdas capture test locals by reference, so the destructor clears the hook before
    // those locals die. Declaring the driver after the locals it uses keeps that destruction
    // order.
    explicit DialogDriver(std::function<int(QDialog&)> drive) { commands::setExecHook(std::move(drive)); }
    ~DialogDriver() { commands::setExecHook(nullptr); }
};

// Reads the first column of the first row as an int. An invalid QVariant from a query with no row
// reads as 0.
int count(TestEnv& env, const QString& sql, const QVariantList& params = {})
{
    return env.value(sql, params).toInt();
}
} // namespace

class TestCardSettings : public QObject
{
    Q_OBJECT
private slots:
    // Seeds one level and one mode, so that with the built-in '0000' row each table shows 2
    // records when the act107 menu command opens the window.
    void windowShowsBothTablesAndLogsFromTheMainWindow()
    {
        TestEnv env;
        env.exec("insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values('0001','银卡',0.9,0,1000)");
        env.exec("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1) "
                 "values('0002','十次卡',2,10,100,0,'交费 100元，可消费 10次')");
        TFrmMain main;
        main.show();
        int shown = 0;
        // Any other dialog is rejected and not counted, so `shown` counts only the settings
        // window.
        DialogDriver driver([&](QDialog& dlg) {
            auto* w = qobject_cast<TfrmHYcardSet*>(&dlg);
            if (!w)
                return int(QDialog::Rejected);
            ++shown;
            // QCOMPARE leaves its function with a bare return on failure, which cannot compile in
            // this int-returning lambda. The checks therefore sit in an inner void lambda, and the
            // outer one still returns Accepted.
            [&] {
                QCOMPARE(w->windowTitle(), QStringLiteral("会员卡设置"));
                QCOMPARE(w->levelSet()->recordCount(), 2);
                QCOMPARE(w->modeSet()->recordCount(), 2);
                QCOMPARE(w->levelGrid()->column(1).title, QStringLiteral("会员卡级别"));
                QCOMPARE(w->levelGrid()->column(3).title, QStringLiteral("积分区间(上)"));
                // The kind column shows a label, not the stored number: the seeded kind-2 row is
                // row 1 and reads as the count-card label.
                QCOMPARE(w->modeGrid()->gridModel()->data(w->modeGrid()->gridModel()->index(1, 2)).toString(),
                         QStringLiteral("计次卡"));
                QCOMPARE(w->modeGrid()->gridModel()->data(w->modeGrid()->gridModel()->index(0, 2)).toString(),
                         QStringLiteral("存款优惠"));
            }();
            return int(QDialog::Accepted);
        });
        main.command(QStringLiteral("act107"))->trigger();
        QCOMPARE(shown, 1);
        // Ordering by F_ID descending picks the newest log row, which opening the window must have
        // written.
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("会员卡资料设置！"));
    }

    // Every edit and delete path on the built-in '0000' rows must stop with a message before any
    // editor dialog opens. The hook counts any dialog that gets through in `editors`.
    void builtInRowsAreProtected()
    {
        TestEnv env;
        TfrmHYcardSet w;
        int editors = 0;
        DialogDriver driver([&](QDialog&) {
            ++editors;
            return int(QDialog::Rejected);
        });
        QVERIFY(w.levelSet()->locate(QStringLiteral("F_code"), QStringLiteral("0000")));
        QVERIFY(w.modeSet()->locate(QStringLiteral("F_code"), QStringLiteral("0000")));
        w.editLevel();
        // A double-click takes the same path as editLevel, so it gives the same refusal a second
        // time.
        emit w.levelGrid()->rowDoubleClicked(0);
        w.deleteLevel();
        w.editMode();
        w.deleteMode();
        QCOMPARE(editors, 0);
        // The five messages come back in call order, and both built-in rows are still there
        // afterwards.
        QCOMPARE(env.mess().texts(), (QStringList{QStringLiteral("无卡用户等级为系统默认，不能修改！"),
                                                  QStringLiteral("无卡用户等级为系统默认，不能修改！"),
                                                  QStringLiteral("无卡用户等级为系统默认，不能删除！"),
                                                  QStringLiteral("不优惠方式为系统默认，不能修改！"),
                                                  QStringLiteral("不优惠方式为系统默认，不能删除！")}));
        QCOMPARE(count(env, "select count(*) from T_jibie where F_code='0000'"), 1);
        QCOMPARE(count(env, "select count(*) from T_youhui where F_code='0000'"), 1);
    }

    void levelEditorChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("message"); // empty: saved
        // A nonzero upper bound of 50 under a lower bound of 100 is refused. The next two rows
        // show that an upper bound of 0, or one equal to the lower, is accepted.
        QTest::newRow("interval 100 to 50 refused")
            << "0001"
            << "金卡" << 0.8 << 100.0 << 50.0 << "区间下限必须大于区间上限！";
        QTest::newRow("interval 100 to 0 accepted") << "0001"
                                                    << "金卡" << 0.8 << 100.0 << 0.0 << "";
        QTest::newRow("interval 100 to 100 accepted") << "0001"
                                                      << "金卡" << 0.8 << 100.0 << 100.0 << "";
        // A code of only spaces is treated as empty, so the dialog trims before it checks.
        QTest::newRow("empty code") << "  "
                                    << "金卡" << 0.8 << 0.0 << 0.0 << "编号不能为空！";
        QTest::newRow("empty name") << "0001"
                                    << " " << 0.8 << 0.0 << 0.0 << "名称不能为空！";
        QTest::newRow("rate 0") << "0001"
                                << "金卡" << 0.0 << 0.0 << 0.0 << "折扣率不能为0！";
        // A negative rate gets the same message as zero: any rate not above 0 is refused.
        QTest::newRow("negative rate") << "0001"
                                       << "金卡" << -0.5 << 0.0 << 0.0 << "折扣率不能为0！";
        // '0000' clashes with the built-in level that every TestEnv holds.
        QTest::newRow("duplicate code") << "0000"
                                        << "金卡" << 0.8 << 0.0 << 0.0 << "等级编号重复，请重新输入！";
        // A single quote in the code and name must be stored unchanged, as the lookup by the
        // trimmed code then proves.
        QTest::newRow("quote in the name is a character") << "0'1"
                                                          << "金'卡" << 0.8 << 0.0 << 0.0 << "";
    }
    // Mode 1 opens the level editor for a new row. On success no message is shown, the dialog is
    // accepted and the row holds the trimmed values. On refusal, exactly one information-kind
    // message appears and nothing is written.
    void levelEditorChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(double, rate);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, message);
        TestEnv env;
        TfrmHYcardSet w;
        TDLGaddSet2 dlg(1, &w);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("会员等级设置 - 新增"));
        dlg.codeBox()->setText(code);
        dlg.nameBox()->setText(name);
        dlg.rateBox()->setValue(rate);
        dlg.beginBox()->setValue(lower);
        dlg.endBox()->setValue(upper);
        dlg.confirm();
        if (message.isEmpty()) {
            QVERIFY(env.mess().messages.isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QSqlQuery q(env.dm().ADOcnn());
            q.prepare("select F_name,F_rate,F_begin,F_end from T_jibie where F_code=?");
            // The dialog trims its input, so the row is looked up by the trimmed code.
            q.addBindValue(code.trimmed());
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toString(), name.trimmed());
            QCOMPARE(q.value(1).toDouble(), rate);
            QCOMPARE(q.value(2).toDouble(), lower);
            QCOMPARE(q.value(3).toDouble(), upper);
            // The grid is reloaded and placed on the new row.
            QCOMPARE(w.levelSet()->field(QStringLiteral("F_code")).toString(), code.trimmed());
        } else {
            QCOMPARE(env.mess().texts(), QStringList{message});
            QCOMPARE(env.mess().messages.first().kind, int(mkInformation));
            QVERIFY(dlg.result() != QDialog::Accepted);
            // The one remaining row is the built-in '0000' level, so a refused save wrote nothing.
            QCOMPARE(count(env, "select count(*) from T_jibie"), 1);
        }
    }

    // Mode 2 loads the current row of levelSet into the boxes. Taking another row's code or
    // another row's name is refused, while the row's own code and name are accepted.
    void levelEditKeepsOwnCodeAndRefusesAnother()
    {
        TestEnv env;
        env.exec("insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values('0001','银卡',0.9,0,1000)");
        env.exec(
            "insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values('0002','金卡',0.8,1000,5000)");
        TfrmHYcardSet w;
        QVERIFY(w.levelSet()->locate(QStringLiteral("F_code"), QStringLiteral("0001")));
        {
            // The dialog is scoped so it is destroyed before the table checks that follow.
            TDLGaddSet2 dlg(2, &w);
            QCOMPARE(dlg.windowTitle(), QStringLiteral("会员等级设置 - 修改"));
            QCOMPARE(dlg.nameBox()->text(), QStringLiteral("银卡"));
            QCOMPARE(dlg.endBox()->value(), 1000.0);
            dlg.codeBox()->setText(QStringLiteral("0002"));
            dlg.confirm();
            QCOMPARE(env.mess().last(), QStringLiteral("等级编号重复，请重新输入！"));
            env.mess().clear();
            // Members name their level: another level's name is refused too.
            dlg.codeBox()->setText(QStringLiteral("0001"));
            dlg.nameBox()->setText(QStringLiteral("金卡"));
            dlg.confirm();
            QCOMPARE(env.mess().last(), QStringLiteral("等级名称重复，请重新输入！"));
            env.mess().clear();
            dlg.nameBox()->setText(QStringLiteral("银卡"));
            dlg.rateBox()->setValue(0.95);
            dlg.confirm();
            QVERIFY(env.mess().messages.isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QCOMPARE(env.value("select F_rate from T_jibie where F_code='0001'").toDouble(), 0.95);
        // The 3 rows are the built-in level and the two seeded ones: the edit updated a row and
        // added none.
        QCOMPARE(count(env, "select count(*) from T_jibie"), 3);

        // Deleted by another copy while shown: the delete says so and the
        // list loses the row.
        QVERIFY(w.levelSet()->locate(QStringLiteral("F_code"), QStringLiteral("0002")));
        // Removes the row behind the window's back while levelSet still shows it.
        env.exec("delete from T_jibie where F_code='0002'");
        // Answers yes to the delete prompt, so the delete reaches the store and meets the missing
        // row.
        env.mess().answers = {maYes};
        w.deleteLevel();
        QCOMPARE(env.mess().last(), store::conflictMessage());
        QVERIFY(!w.levelSet()->locate(QStringLiteral("F_code"), QStringLiteral("0002")));
    }

    // A level or promotion mode renamed takes its members along: their next
    // top-up credits by the mode (it credited nothing under a name no mode
    // had any more). A name another row still has keeps its members.
    void renameTakesMembersAlong()
    {
        TestEnv env;
        env.exec("insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values('0001','银卡',0.9,0,1000)");
        env.exec("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2) "
                 "values('0001','充值送',0,1.1,0,0)");
        env.exec("insert into t_member(F_hycode,F_name,F_IFnew,F_jibie,F_YHtype,F_beginJE) "
                 "values('S1','甲',1,'银卡','充值送',0)");
        // Ids and the member's row version are read before the renames, so the saves below update
        // these rows in place.
        const int levelId = env.value("select F_ID from T_jibie where F_name='银卡'").toInt();
        const int modeId = env.value("select F_ID from T_youhui where F_name='充值送'").toInt();
        const int version = env.value("select F_rowver from t_member where F_hycode='S1'").toInt();

        // The saves go straight through cardsettingstore, without the dialogs. A nonzero id means
        // an existing row.
        QCOMPARE(cardsettingstore::saveLevel(env.dm(), {levelId, "0001", "白银卡", 0.9, 0, 1000}),
                 store::Status::Ok);
        QCOMPARE(
            cardsettingstore::saveMode(env.dm(), {modeId, "0001", "充值优惠", 0, 1.1, Money(), Money(), ""}),
            store::Status::Ok);
        QCOMPARE(env.rowsText("select F_jibie, F_YHtype from t_member where F_hycode='S1'"),
                 QStringLiteral("白银卡|充值优惠"));
        // The rename raises the member's row version, so an editor holding the older copy of that
        // member will be refused.
        QVERIFY(env.value("select F_rowver from t_member where F_hycode='S1'").toInt() > version);
        cardstore::TopUp t;
        t.memberId = env.value("select F_ID from t_member where F_hycode='S1'").toInt();
        t.paid = Money::fromYuan(500);
        t.promotion = env.value("select F_YHtype from t_member where F_hycode='S1'").toString();
        cardstore::TopUpResult r;
        // A top-up of 500 under the renamed mode, with factor 1.1, credits 500 x 1.1 = 550. This
        // shows the member's promotion name now matches a mode.
        QCOMPARE(cardstore::topUp(env.dm(), t, &r), store::Status::Ok);
        QCOMPARE(r.credited, Money::fromYuan(550));

        // Two levels of one name: renaming one leaves the members with the other.
        env.exec(
            "insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values('0002','白银卡',0.8,0,1000)");
        // Renaming the first level again leaves the member on the name that the second level still
        // has.
        QCOMPARE(cardsettingstore::saveLevel(env.dm(), {levelId, "0001", "铜卡", 0.9, 0, 1000}),
                 store::Status::Ok);
        QCOMPARE(env.value("select F_jibie from t_member where F_hycode='S1'").toString(),
                 QStringLiteral("白银卡"));
    }

    void deletingAskFirst()
    {
        TestEnv env;
        // Level end of 0 is the open upper bound the editor accepts.
        env.exec("insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values('0001','银卡',0.9,0,0)");
        env.exec("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1) "
                 "values('0002','八折',0,1.25,0,0,'')");
        TfrmHYcardSet w;
        QVERIFY(w.levelSet()->locate(QStringLiteral("F_code"), QStringLiteral("0001")));
        QVERIFY(w.modeSet()->locate(QStringLiteral("F_code"), QStringLiteral("0002")));
        // Two No answers, one for each prompt, leave both rows.
        env.mess().answers = {maNo, maNo};
        w.deleteLevel();
        w.deleteMode();
        // The prompts name the row; the mode's name is shown in double quotes.
        QCOMPARE(env.mess().texts(), (QStringList{QStringLiteral("真的要删除当前会员卡等级 银卡吗？"),
                                                  QStringLiteral("真的要删除当前优惠方式 \"八折\" 吗？")}));
        // Each count of 2 is the built-in row plus the seeded one.
        QCOMPARE(count(env, "select count(*) from T_jibie"), 2);
        QCOMPARE(count(env, "select count(*) from T_youhui"), 2);
        // The second pair of calls goes ahead and deletes both rows. The grids then reload to the
        // built-in row alone.
        w.deleteLevel();
        w.deleteMode();
        QCOMPARE(count(env, "select count(*) from T_jibie"), 1);
        QCOMPARE(count(env, "select count(*) from T_youhui"), 1);
        QCOMPARE(w.levelSet()->recordCount(), 1);
        QCOMPARE(w.modeSet()->recordCount(), 1);
    }

    void modeEditorChecks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("a"); // factor / threshold / price
        QTest::addColumn<double>("b"); // - / cash / count
        QTest::addColumn<QString>("message");
        // Index -1 leaves the kind combo box with no current item, which the editor reports as a
        // missing kind.
        QTest::newRow("no kind") << -1 << 1.0 << 1.0 << "优惠种类不能为空！";
        // Each following row breaks exactly one check for its kind and leaves the other value
        // valid.
        QTest::newRow("factor 0") << 0 << 0.0 << 0.0 << "系数必须大于0！";
        QTest::newRow("threshold 0") << 1 << 0.0 << 50.0 << "累计消费必须大于0！";
        QTest::newRow("cash 0") << 1 << 500.0 << 0.0 << "转换现金数必须大于0！";
        QTest::newRow("price 0") << 2 << 0.0 << 10.0 << "交费数必须大于0！";
        QTest::newRow("count 0") << 2 << 100.0 << 0.0 << "可消费次数必须大于0！";
    }
    // Mode 3 opens the mode editor for a new row. Only the boxes that belong to the chosen kind
    // are filled.
    void modeEditorChecks()
    {
        QFETCH(int, kind);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(QString, message);
        TestEnv env;
        TfrmHYcardSet w;
        TDLGaddSet3 dlg(3, &w);
        dlg.codeBox()->setText(QStringLiteral("0009"));
        dlg.nameBox()->setText(QStringLiteral("新方式"));
        dlg.kindBox()->setCurrentIndex(kind);
        if (kind == 0)
            dlg.factorBox()->setValue(a);
        if (kind == 1) {
            dlg.thresholdBox()->setValue(a);
            dlg.cashBox()->setValue(b);
        }
        if (kind == 2) {
            dlg.priceBox()->setValue(a);
            dlg.countBox()->setValue(b);
        }
        dlg.confirm();
        // Exactly the expected message is shown. The one row left is the built-in mode, so nothing
        // was saved.
        QCOMPARE(env.mess().texts(), QStringList{message});
        QCOMPARE(count(env, "select count(*) from T_youhui"), 1);
    }

    void modeEditorStoresEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("price1");
        QTest::addColumn<double>("price2");
        QTest::addColumn<QString>("memo");
        // Kind 0 stores the factor in F_rate. Kind 1 stores threshold and cash in F_price1 and
        // F_price2, with F_rate 0. Kind 2 stores the count in F_rate and the price in F_price1.
        // The memo text is built from those values.
        QTest::newRow("deposit bonus") << 0 << 1.1 << 0.0 << 1.1 << 0.0 << 0.0 << "实际款 = 所付存款*1.1";
        QTest::newRow("consumption to cash")
            << 1 << 500.0 << 50.0 << 0.0 << 500.0 << 50.0 << "累计消费 500元，转现金 50元";
        QTest::newRow("count package")
            << 2 << 100.0 << 10.0 << 10.0 << 100.0 << 0.0 << "交费 100元，可消费 10次";
    }
    void modeEditorStoresEachKind()
    {
        QFETCH(int, kind);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, rate);
        QFETCH(double, price1);
        QFETCH(double, price2);
        QFETCH(QString, memo);
        TestEnv env;
        TfrmHYcardSet w;
        TDLGaddSet3 dlg(3, &w);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("优惠方式及计次卡模式设置 - 新增"));
        // Padding with spaces checks that the stored code and name are trimmed.
        dlg.codeBox()->setText(QStringLiteral(" 0009 "));
        dlg.nameBox()->setText(QStringLiteral(" 方式 "));
        dlg.kindBox()->setCurrentIndex(kind);
        if (kind == 0)
            dlg.factorBox()->setValue(a);
        else if (kind == 1) {
            dlg.thresholdBox()->setValue(a);
            dlg.cashBox()->setValue(b);
        } else {
            dlg.priceBox()->setValue(a);
            dlg.countBox()->setValue(b);
        }
        dlg.confirm();
        // On failure this prints all shown messages joined by '|'.
        QVERIFY2(env.mess().messages.isEmpty(), qPrintable(env.mess().texts().join(QLatin1Char('|'))));
        QSqlQuery q(env.dm().ADOcnn());
        QVERIFY(q.exec(
            "select F_name,F_type,F_rate,F_price1,F_price2,F_memo1 from T_youhui where F_code='0009'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("方式"));
        QCOMPARE(q.value(1).toInt(), kind);
        QCOMPARE(q.value(2).toDouble(), rate);
        QCOMPARE(q.value(3).toDouble(), price1);
        QCOMPARE(q.value(4).toDouble(), price2);
        QCOMPARE(q.value(5).toString(), memo);
        // After the save, modeSet is reloaded and placed on the new row.
        QCOMPARE(w.modeSet()->field(QStringLiteral("F_code")).toString(), QStringLiteral("0009"));
    }

    void modeEditKeepsOwnNameAndRefusesAnother()
    {
        TestEnv env;
        env.exec("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1) "
                 "values('0001','十次卡',2,10,100,0,'')");
        TfrmHYcardSet w;
        QVERIFY(w.modeSet()->locate(QStringLiteral("F_code"), QStringLiteral("0001")));
        // Mode 4 edits the current row of modeSet. The kind cannot be changed there, so it stays
        // at 2.
        TDLGaddSet3 dlg(4, &w);
        QVERIFY(!dlg.kindBox()->isEnabled());
        QCOMPARE(dlg.kindBox()->currentIndex(), 2);
        // Both boxes of each pair come from the same column.
        QCOMPARE(dlg.countBox()->value(), 10.0);
        QCOMPARE(dlg.factorBox()->value(), 10.0);
        QCOMPARE(dlg.priceBox()->value(), 100.0);
        QCOMPARE(dlg.thresholdBox()->value(), 100.0);
        // The refusal shows that the built-in mode already holds this name.
        dlg.nameBox()->setText(QStringLiteral("不优惠"));
        dlg.confirm();
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("优惠方式名称重复，请重新输入！")});
        env.mess().clear();
        dlg.codeBox()->setText(QStringLiteral("0000"));
        dlg.nameBox()->setText(QStringLiteral("十次卡"));
        dlg.confirm();
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("优惠方式编号重复，请重新输入！")});
        env.mess().clear();
        // With its own code and name back, the edit saves. The memo is rebuilt from the new count
        // of 12.
        dlg.codeBox()->setText(QStringLiteral("0001"));
        dlg.countBox()->setValue(12);
        dlg.confirm();
        QVERIFY(env.mess().messages.isEmpty());
        QCOMPARE(env.value("select F_rate from T_youhui where F_code='0001'").toDouble(), 12.0);
        QCOMPARE(env.value("select F_memo1 from T_youhui where F_code='0001'").toString(),
                 QStringLiteral("交费 100元，可消费 12次"));
    }

    void failedSaveKeepsTheEditorOpen()
    {
        TestEnv env;
        // Makes any insert into T_jibie fail, so the save reaches the database and fails there.
        env.refuseWrites(QStringLiteral("no_levels"), QStringLiteral("T_jibie"), QStringLiteral("insert"));
        TfrmHYcardSet w;
        TDLGaddSet2 dlg(1, &w);
        dlg.codeBox()->setText(QStringLiteral("0001"));
        dlg.nameBox()->setText(QStringLiteral("银卡"));
        dlg.rateBox()->setValue(0.9);
        dlg.confirm();
        // A failed write gives an error-kind message. The dialog stays open, not accepted, with
        // its input kept.
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
        QCOMPARE(env.mess().messages.first().kind, int(mkError));
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(dlg.nameBox()->text(), QStringLiteral("银卡"));
    }
};

QTEST_MAIN(TestCardSettings)
#include "test_cardsettings.moc"
