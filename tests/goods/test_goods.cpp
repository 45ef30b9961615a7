/*
 * Exercises the goods module end to end through its widgets: the goods editor, the goods list
 * window with its category and gift tabs, the stock in and out dialog, the pickers, list printing
 * and the main-window command. Each test builds a fresh TestEnv, seeds tables with plain SQL, then
 * drives a dialog through its accessors or real key and mouse events. Results are read back from
 * three places: the database, the messages recorded by env.mess(), and the widget holding the
 * focus. Data-driven slots pair with a _data slot whose rows are read by QFETCH. Hooks in commands
 * and report stand in for modal exec and report showing so no window blocks, and each test that
 * sets one puts it back.
 */
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "goods/TDLGaddSet1.h"
#include "goods/TDLGgoodJTH.h"
#include "goods/TDlgGoodXz.h"
#include "goods/TfrmGoodEdit.h"
#include "goods/TfrmGoodSet.h"
#include "report/reportprint.h"
#include "testenv.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/dbgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// Inserts one goods row with F_rate 0 and a purchase price of half the sale price, so the default
// price 10 stores F_price1 10 and F_price2 5.
void addGoods(TestEnv& env, const QString& code, const QString& name, const QString& type, double stock,
              double price = 10, const QString& address = QString())
{
    env.exec("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate,F_address) "
             "values(?,?,?,?,?,?,0,?)",
             {code, name, type, price, price / 2, stock, address});
}
// Reads the stored stock straight from t_goods, so checks see what was written, not what a dataset
// cached.
double stockOf(TestEnv& env, const QString& code)
{
    return env.value("select F_amount from t_goods where F_code=?", {code}).toDouble();
}
// Collects F_code row by row in dataset order, so a comparison with an expected list also checks
// the sort order.
QStringList codes(const TDataSet* set)
{
    QStringList out;
    for (int r = 0; r < set->recordCount(); ++r)
        out << set->value(r, QStringLiteral("F_code")).toString();
    return out;
}
// Sets the five fields the editor requires; setEditText lets the category be any text, including
// one that is not in the combo's list.
void fill(TfrmGoodEdit& dlg, const QString& type, const QString& code, const QString& name, double p1,
          double p2)
{
    dlg.typeBox()->setEditText(type);
    dlg.codeBox()->setText(code);
    dlg.nameBox()->setText(name);
    dlg.price1Box()->setValue(p1);
    dlg.price2Box()->setValue(p2);
}
} // namespace

class TestGoods : public QObject
{
    Q_OBJECT
private slots:
    // Each row leaves exactly one field wrong, or reuses the seeded code G1, and names the one
    // message expected plus the objectName of the widget that should take the focus.
    void editorChecksInOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price1");
        QTest::addColumn<double>("price2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A code of blanks counts as empty, so the code is trimmed before the empty check.
        QTest::newRow("code") << "饮料"
                              << "  "
                              << "可乐" << 3.0 << 2.0 << "编号不能为空！"
                              << "edtCode";
        QTest::newRow("name") << "饮料"
                              << "G9"
                              << " " << 3.0 << 2.0 << "名称不能为空！"
                              << "edtName";
        QTest::newRow("sale price") << "饮料"
                                    << "G9"
                                    << "可乐" << 0.0 << 2.0 << "预售单价必须大于0！"
                                    << "edtPrice1";
        QTest::newRow("purchase price") << "饮料"
                                        << "G9"
                                        << "可乐" << 3.0 << 0.0 << "进货价格必须大于0！"
                                        << "edtPrice2";
        QTest::newRow("category") << ""
                                  << "G9"
                                  << "可乐" << 3.0 << 2.0 << "货品类型不能为空！"
                                  << "cmbType";
        // G1 is seeded by the test itself, so only this row hits the duplicate check.
        QTest::newRow("duplicate") << "饮料"
                                   << "G1"
                                   << "可乐" << 3.0 << 2.0 << "商品编号重复，请重新输入！"
                                   << "edtCode";
    }
    void editorChecksInOrder()
    {
        QFETCH(QString, type);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(double, price1);
        QFETCH(double, price2);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // One category and one article are seeded so the category is valid and the duplicate row
        // has something to clash with.
        TestEnv env;
        env.exec("insert into T_goodLB(F_code,F_name) values('001','饮料')");
        addGoods(env, "G1", "旧", "饮料", 1);
        TfrmGoodSet set;
        set.show();
        // No refresh callback is passed; a failed save never needs one.
        TfrmGoodEdit dlg(TfrmGoodEdit::New, set.goodsSet(), nullptr, &set);
        dlg.show();
        fill(dlg, type, code, name, price1, price2);
        QVERIFY(!dlg.save());
        // Exactly one message: validation stops at the first failing field.
        QCOMPARE(env.mess().texts(), QStringList{message});
        // QTRY_COMPARE polls the event loop, because the focus can move only after queued events
        // have run.
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     focus);
        // Still the single seeded row: a refused save inserts nothing.
        QCOMPARE(env.value("select count(*) from t_goods").toInt(), 1);
    }

    void newGoodsSavedAndListed()
    {
        TestEnv env;
        env.exec("insert into T_goodLB(F_code,F_name) values('001','饮料')");
        TfrmGoodSet set;
        set.show();
        TfrmGoodEdit dlg(
            TfrmGoodEdit::New, set.goodsSet(), [&set](const QString& c) { set.queryGoods(c); }, &set);
        // A new-goods editor offers the keep-adding option and hides the record navigator; edit
        // mode does the reverse.
        QVERIFY(dlg.continueBox()->isVisibleTo(&dlg));
        QVERIFY(!dlg.navigator()->isVisibleTo(&dlg));
        dlg.continueBox()->setChecked(true);
        // A quote in a code is just a character.
        fill(dlg, "  饮料 ", " A'1 ", " 可乐 ", 3.5, 2.25);
        // The discount is capped at 1, so 1.5 is stored as 1.0.
        dlg.rateBox()->setValue(1.5); // brought to 1
        dlg.amountBox()->setValue(12);
        // The memo keeps its blanks, unlike the other text fields.
        dlg.memoBox()->setPlainText(" 冰镇 ");
        QVERIFY(dlg.save());
        // With keep-adding on, a good save leaves the dialog unaccepted (result 0) and ready for
        // the next article.
        QCOMPARE(dlg.result(), 0); // keeps adding: fields cleared but the category, window open
        QVERIFY(dlg.codeBox()->text().isEmpty());
        QVERIFY(dlg.nameBox()->text().isEmpty());
        QCOMPARE(dlg.typeBox()->currentText().trimmed(), QStringLiteral("饮料"));
        QCOMPARE(
            env.value("select F_type || '|' || F_name || '|' || F_mem from t_goods where F_code=?", {"A'1"})
                .toString(),
            QStringLiteral("饮料|可乐| 冰镇 "));
        QCOMPARE(env.value("select F_rate from t_goods where F_code=?", {"A'1"}).toDouble(), 1.0);
        QCOMPARE(stockOf(env, "A'1"), 12.0);
        QCOMPARE(set.goodsSet()->field("F_code").toString(), QStringLiteral("A'1"));
    }

    // Goods are filed under categories that exist; an article whose category
    // was deleted since can still be edited as long as it keeps it.
    void categoryMustExist_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("saved");
        // The category must match an existing name exactly; a prefix of one is not enough.
        QTest::newRow("unknown") << int(TfrmGoodEdit::New) << "烫发次" << false;
        QTest::newRow("prefix of one") << int(TfrmGoodEdit::New) << "美" << false;
        // " hair " matches the seeded 'Hair' once blanks are trimmed and case is ignored.
        QTest::newRow("known, blanks and case aside") << int(TfrmGoodEdit::New) << " hair " << true;
        // G1's category has no T_goodLB row; edit mode accepts it while it stays unchanged.
        QTest::newRow("edit keeps a deleted one") << int(TfrmGoodEdit::Edit) << "旧类" << true;
        QTest::newRow("edit moves to an unknown one") << int(TfrmGoodEdit::Edit) << "烫发次" << false;
    }
    void categoryMustExist()
    {
        QFETCH(int, mode);
        QFETCH(QString, category);
        QFETCH(bool, saved);
        TestEnv env;
        // Two categories are seeded, plus G1 filed under a category absent from T_goodLB.
        env.exec("insert into T_goodLB(F_code,F_name) values('001','美发')");
        env.exec("insert into T_goodLB(F_code,F_name) values('002','Hair')");
        addGoods(env, "G1", "洗发", "旧类", 1);
        TfrmGoodSet set;
        set.show();
        // In edit mode the dialog loads the current row of the list, which is G1, the only
        // article.
        TfrmGoodEdit dlg(TfrmGoodEdit::Mode(mode), set.goodsSet(), nullptr, &set);
        dlg.show();
        if (mode == TfrmGoodEdit::New)
            fill(dlg, category, "G2", "烫发", 30, 10);
        else
            dlg.typeBox()->setEditText(category);
        QCOMPARE(dlg.save(), saved);
        if (saved) {
            QVERIFY(env.mess().messages.isEmpty());
            return;
        }
        // The message quotes the category as entered, trimmed.
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("商品类别“") + category.trimmed() +
                                                 QStringLiteral("”不存在，请从列表中选择已有的类别！")});
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     QStringLiteral("cmbType"));
        // A refused save neither adds a row nor changes G1's category.
        QCOMPARE(env.value("select count(*) from t_goods").toInt(), 1);
        QCOMPARE(env.value("select F_type from t_goods").toString(), QStringLiteral("旧类"));
    }

    // Enter moves on from every field of the editor, the drop-downs included,
    // and what is typed lands in the field that has the focus.
    void enterWalksThroughTheEditor()
    {
        TestEnv env;
        env.exec("insert into T_goodLB(F_code,F_name) values('001','Drinks')");
        // One unit name exists in t_code, so typing it picks an existing entry.
        env.exec("insert into t_code(F_Name,F_type) values('btl','unit')");
        // No dataset and no callback: the dialog stands alone, which is enough for keyboard
        // handling.
        TfrmGoodEdit dlg(TfrmGoodEdit::New, nullptr, nullptr);
        dlg.show();
        // Keystrokes only reach the dialog once it is the active window.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        const auto focused = [] { return QApplication::focusWidget(); };
        const auto name = [&focused] { return focused() ? focused()->objectName() : QString(); };
        dlg.typeBox()->setFocus();
        QTRY_VERIFY(dlg.typeBox()->hasFocus());
        const QStringList typed{"Drinks", "G1", "Cola", "500ml", "HZ", "btl"};
        // order has one more entry than typed: after the last Return the focus must have moved on
        // to edtPrice1.
        const QStringList order{"cmbType",    "edtCode", "edtName",  "edtSpec",
                                "edtAddress", "cmbUnit", "edtPrice1"};
        for (int i = 0; i < typed.size(); ++i) {
            // The message names the field expected at this step, so a failure shows where the walk
            // left the dialog.
            QVERIFY2(dlg.isAncestorOf(focused()), qPrintable(order.at(i)));
            QTest::keyClicks(focused(), typed.at(i));
            // Return must move the focus, never accept the dialog; the final result of 0 confirms
            // it did not close.
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(name(), order.at(i + 1));
        }
        QCOMPARE(dlg.typeBox()->currentText(), QStringLiteral("Drinks"));
        QCOMPARE(dlg.codeBox()->text(), QStringLiteral("G1"));
        QCOMPARE(dlg.unitBox()->currentText(), QStringLiteral("btl"));
        // Nothing typed was added to the list.
        QCOMPARE(dlg.unitBox()->count(),
                 env.value("select count(distinct F_Name) from t_code where F_type='unit' and F_Name<>''")
                     .toInt());
        QCOMPARE(dlg.result(), 0);
    }

    // Screen readers name each field by its label.
    void labelsNameTheirFields()
    {
        TestEnv env;
        TfrmGoodEdit goods(TfrmGoodEdit::New, nullptr, nullptr);
        TDLGaddSet1 gift(TDLGaddSet1::NewGift, nullptr, nullptr);
        TfrmGoodSet set;
        for (QWidget* w : std::initializer_list<QWidget*>{&goods, &gift, &set}) {
            int labelled = 0;
            for (QLabel* l : w->findChildren<QLabel*>()) {
                // Only labels ending in the full-width colon count as field labels.
                if (!l->text().endsWith(QStringLiteral("：")))
                    continue;
                // Each such label needs a buddy that can take the focus; the failure message
                // quotes the label text.
                QVERIFY2(l->buddy() && l->buddy()->focusPolicy() != Qt::NoFocus, qPrintable(l->text()));
                ++labelled;
            }
            // At least two labels per window, so a window that lost its labels cannot pass
            // unchecked.
            QVERIFY(labelled >= 2);
        }
    }

    void minimumDiscountTyping()
    {
        TestEnv env;
        TfrmGoodEdit dlg(TfrmGoodEdit::New, nullptr, nullptr);
        // The discount takes no sign and at most two decimals: 0.85 passes, 0.855 does not.
        QVERIFY(!dlg.rateBox()->acceptsText("-"));
        QVERIFY(!dlg.rateBox()->acceptsText("0.855"));
        QVERIFY(dlg.rateBox()->acceptsText("0.85"));
        // Prices take four decimals but not five; stock refuses three.
        QVERIFY(dlg.price1Box()->acceptsText("12.3456"));
        QVERIFY(!dlg.price1Box()->acceptsText("12.34567"));
        QVERIFY(!dlg.amountBox()->acceptsText("1.234"));
    }

    void editKeepsStockAndOwnCode()
    {
        TestEnv env;
        addGoods(env, "G1", "可乐", "饮料", 5);
        addGoods(env, "G2", "雪碧", "饮料", 7);
        TfrmGoodSet set;
        set.show();
        // The editor loads whichever row is current, so G1 is made current first.
        QVERIFY(set.goodsSet()->locate("F_code", "G1"));
        TfrmGoodEdit dlg(
            TfrmGoodEdit::Edit, set.goodsSet(), [&set](const QString& c) { set.queryGoods(c); }, &set);
        // Stock is read-only when editing; it changes only through stock movements.
        QVERIFY(dlg.amountBox()->isReadOnly());
        QVERIFY(!dlg.continueBox()->isVisibleTo(&dlg));
        QVERIFY(dlg.navigator()->isVisibleTo(&dlg));
        // A sale made meanwhile must survive the edit.
        env.exec("update t_goods set F_amount = 3 where F_code='G1'");
        // Taking another article's code is refused, but keeping the row's own code is not a
        // duplicate.
        dlg.codeBox()->setText("G2");
        QVERIFY(!dlg.save());
        QCOMPARE(env.mess().last(), QStringLiteral("商品编号重复，请重新输入！"));
        dlg.codeBox()->setText("G1");
        dlg.nameBox()->setText("可口可乐");
        QVERIFY(dlg.save());
        QCOMPARE(env.value("select F_name from t_goods where F_code='G1'").toString(),
                 QStringLiteral("可口可乐"));
        QCOMPARE(stockOf(env, "G1"), 3.0);
    }

    void navigatorReloadsFields()
    {
        TestEnv env;
        addGoods(env, "G1", "可乐", "饮料", 5);
        addGoods(env, "G2", "雪碧", "饮料", 7);
        addGoods(env, "G3", "芬达", "饮料", 9);
        TfrmGoodSet set;
        // The window is never shown; the editor still starts on the first row, G1.
        TfrmGoodEdit dlg(TfrmGoodEdit::Edit, set.goodsSet(), nullptr, &set);
        QCOMPARE(dlg.codeBox()->text(), QStringLiteral("G1"));
        // The argument is a navigator action as the dialog defines it; traced here, 3 from G1
        // reaches G3, 1 from G3 reaches G2, and 0 returns to G1.
        dlg.navigate(3);
        QCOMPARE(dlg.nameBox()->text(), QStringLiteral("芬达"));
        dlg.navigate(1);
        QCOMPARE(dlg.codeBox()->text(), QStringLiteral("G2"));
        // Navigating reloads every field, stock included.
        QCOMPARE(dlg.amountBox()->value(), 7.0);
        dlg.navigate(0);
        QCOMPARE(dlg.codeBox()->text(), QStringLiteral("G1"));
    }

    void helpPanelToggles()
    {
        TestEnv env;
        TfrmGoodEdit dlg(TfrmGoodEdit::New, nullptr, nullptr);
        dlg.show();
        // The help panel starts hidden; btnDetail shows it and a double-click on its text hides it
        // again.
        QVERIFY(!dlg.helpPanel()->isVisible());
        dlg.findChild<QPushButton*>("btnDetail")->click();
        QVERIFY(dlg.helpPanel()->isVisible());
        QVERIFY(dlg.helpPanel()->findChild<QLabel*>("lblHelp")->text().contains("最低折扣"));
        QTest::mouseDClick(dlg.helpPanel()->findChild<QLabel*>("lblHelp"), Qt::LeftButton);
        QVERIFY(!dlg.helpPanel()->isVisible());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Four articles are seeded; each row gives the category filter, the search text and the
        // codes expected, in list order.
        QTest::newRow("all") << ""
                             << "" << QStringList{"A12", "B1", "C1", "D%1"};
        // "12" matches A12 by code, B1 by name and C1 by origin; D%1 has it nowhere.
        QTest::newRow("code, name or origin") << ""
                                              << "12" << QStringList{"A12", "B1", "C1"};
        // The category filter matches by prefix, so both categories starting with the typed
        // character are kept.
        QTest::newRow("category prefix") << "饮"
                                         << "" << QStringList{"A12", "B1"};
        // Both filters must hold: C1 matches the search but not the category.
        QTest::newRow("both") << "饮"
                              << "12" << QStringList{"A12", "B1"};
        // % is matched as a literal character, not as a wildcard; otherwise every code would be
        // listed.
        QTest::newRow("percent is a character") << ""
                                                << "%" << QStringList{"D%1"};
        // A quote in the search is an ordinary character and still finds C1's origin.
        QTest::newRow("quote") << ""
                               << "O'" << QStringList{"C1"};
    }
    void filters()
    {
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        TestEnv env;
        addGoods(env, "A12", "可乐", "饮料", 1);
        addGoods(env, "B1", "果汁12", "饮品", 1);
        addGoods(env, "C1", "薯片", "零食", 1, 10, "O'12 产地");
        addGoods(env, "D%1", "糖", "零食", 1);
        TfrmGoodSet set;
        // No query is called: changing either filter box makes the list requery by itself.
        set.findChild<QComboBox*>("cmbType")->setEditText(category);
        set.findChild<QLineEdit*>("edtSearch")->setText(search);
        QCOMPARE(codes(set.goodsSet()), expected);
    }

    void categoriesAndGifts()
    {
        TestEnv env;
        addGoods(env, "G1", "可乐", "饮料", 1);
        TfrmGoodSet set;
        set.show();
        // The service category with code 000000 exists without being seeded and cannot be edited
        // or deleted; both refusals are recorded.
        QVERIFY(set.categorySet()->locate("F_code", "000000"));
        set.editCategory();
        set.deleteCategory();
        QCOMPARE(env.mess().texts(),
                 (QStringList{"服务类为系统默认类别，不能修改！", "服务类为系统默认类别，不能删除！"}));
        // The service category is still there after both refusals.
        QCOMPARE(env.value("select count(*) from T_goodLB where F_code='000000'").toInt(), 1);

        TDLGaddSet1 add(
            TDLGaddSet1::NewCategory, set.categorySet(), [&set](const QString& c) { set.openCategories(c); },
            &set);
        // The new-category dialog hides the stock box, which only gifts use.
        QVERIFY(!add.amountBox()->isVisibleTo(&add));
        add.codeBox()->setText("000000");
        add.nameBox()->setText("饮料");
        // Code 000000 is taken, so the first save is refused with a duplicate message.
        QVERIFY(!add.save());
        QCOMPARE(env.mess().last(), QStringLiteral("类别编号重复，请重新输入！"));
        add.codeBox()->setText("001");
        QVERIFY(add.save());
        // The callback requeries the categories with the saved code, which makes the new category
        // current.
        QCOMPARE(set.categorySet()->field("F_code").toString(), QStringLiteral("001"));
        // Deleting a category leaves the goods that carry its name.
        env.mess().clear();
        // This deletes the new category, the current row; the confirmation is recorded, and the
        // row count falls back to the service category alone.
        set.deleteCategory();
        QCOMPARE(env.mess().texts(), QStringList{"真的要删除当前商品类别 饮料吗？"});
        QCOMPARE(env.value("select count(*) from T_goodLB").toInt(), 1);
        // Deleting a category leaves its name on the goods filed under it.
        QCOMPARE(env.value("select F_type from t_goods").toString(), QStringLiteral("饮料"));

        env.mess().clear();
        // With no gifts, both edit and delete report that there is nothing to act on.
        set.editGift();
        set.deleteGift();
        QCOMPARE(env.mess().texts(),
                 (QStringList{"没有记录需要修改，请选择商品记录！", "没有兑换商品资料，删除失败！"}));
        TDLGaddSet1 gift(
            TDLGaddSet1::NewGift, set.giftSet(), [&set](const QString& c) { set.openGifts(c); }, &set);
        QCOMPARE(gift.windowTitle(), QStringLiteral("兑换商品设置 - 新增"));
        gift.codeBox()->setText("L1");
        gift.nameBox()->setText("雨伞");
        gift.amountBox()->setValue(3);
        gift.pointsBox()->setValue(30);
        QVERIFY(gift.save());
        // The edit dialog loads the current gift, L1, made current by the add dialog's callback.
        TDLGaddSet1 edit(
            TDLGaddSet1::EditGift, set.giftSet(), [&set](const QString& c) { set.openGifts(c); }, &set);
        QCOMPARE(edit.pointsBox()->value(), 30.0);
        edit.pointsBox()->setValue(35);
        QVERIFY(edit.save());
        // The points are stored in F_jifen.
        QCOMPARE(env.value("select F_jifen from T_goodDH where F_code='L1'").toDouble(), 35.0);
    }

    void deleteGoodsAsksAndKeepsBills()
    {
        TestEnv env;
        addGoods(env, "G1", "可乐", "饮料", 1);
        // A bill line refers to G1, to show that deleting the article leaves it in place.
        env.exec("insert into depotD(F_Code,F_GoodCode,F_Amount) values('XF1','G1',1)");
        TfrmGoodSet set;
        // The scripted answer 2 makes the first confirmation keep the row; the second call, with
        // that answer used up, deletes it.
        env.mess().answers = {2};
        set.deleteGoods();
        QCOMPARE(env.mess().last(), QStringLiteral("真的要删除当前商品\"可乐\"？"));
        QCOMPARE(set.goodsSet()->recordCount(), 1);
        set.deleteGoods();
        QCOMPARE(set.goodsSet()->recordCount(), 0);
        QCOMPARE(env.value("select count(*) from depotD").toInt(), 1);
        env.mess().clear();
        set.show();
        // F3 on the grid of an empty list gives the nothing-to-edit message, so the key went to
        // the window's command.
        QTest::keyClick(set.goodsGrid(), Qt::Key_F3); // the window sees the keys first
        // Stock movement on an empty list is refused with its own message.
        set.stockMove();
        QCOMPARE(env.mess().texts(),
                 (QStringList{"此表为空，没有记录需要修改！", "商品列表为空，请选择进货的商品！"}));
    }

    void stockDialog()
    {
        TestEnv env;
        addGoods(env, "G1", "可乐", "饮料", 5, 3.5);
        // S1 is a service article, which has no stock to move.
        addGoods(env, "S1", "洗车", "服务类", 0);
        TfrmGoodSet set;
        set.show();
        QVERIFY(set.goodsSet()->locate("F_code", "S1"));
        int opened = 0;
        // The hook counts every dialog that would run modally and rejects it, so nothing blocks.
        commands::setExecHook([&opened](QDialog&) {
            ++opened;
            return int(QDialog::Rejected);
        });
        set.stockMove();
        // The service article is refused before any dialog is opened.
        QCOMPARE(opened, 0);
        QCOMPARE(env.mess().last(), QStringLiteral("服务类商品不能进货！"));
        commands::setExecHook(nullptr);

        QVERIFY(set.goodsSet()->locate("F_code", "G1"));
        // The dialog works on the current row, G1, with stock 5 and sale price 3.5.
        TDLGgoodJTH dlg(set.goodsSet(), &set);
        QCOMPARE(dlg.quantityLabel()->text(), QStringLiteral("进货数量："));
        // The quantity label follows the direction chosen, purchase or return.
        dlg.returnButton()->setChecked(true);
        QCOMPARE(dlg.quantityLabel()->text(), QStringLiteral("退货数量："));
        // Returning 5.01 when 5 are in stock is refused, and neither the stock nor the movement
        // log changes.
        dlg.quantityBox()->setValue(5.01);
        QVERIFY(!dlg.save());
        QCOMPARE(env.mess().last(), QStringLiteral("库存货品已经不足，请检查！"));
        QCOMPARE(stockOf(env, "G1"), 5.0);
        QCOMPARE(env.value("select count(*) from t_goodJHrec").toInt(), 0);

        // The movement is all or nothing.
        env.refuseWrites("fail_rec", "t_goodJHrec", "insert");
        dlg.quantityBox()->setValue(5);
        QVERIFY(!dlg.save());
        QCOMPARE(env.mess().last(), QStringLiteral("保存失败，请检测数据库连接！"));
        QCOMPARE(stockOf(env, "G1"), 5.0);
        env.allowWrites("fail_rec", "t_goodJHrec");

        dlg.memoBox()->setText("退回厂家");
        QVERIFY(dlg.save());
        // Returning all 5 leaves 0, in the database and in the list's current row.
        QCOMPARE(stockOf(env, "G1"), 0.0);
        QCOMPARE(set.goodsSet()->field("F_amount").toDouble(), 0.0);
        // Later price changes leave the record as it was.
        env.exec("update t_goods set F_price1 = 9 where F_code='G1'");
        QCOMPARE(
            env.rowsText(
                "select F_GoodCode, F_amount, F_price1, F_OperFlag, F_memo1, F_OperName from t_goodJHrec"),
            QStringLiteral("G1|5|3.5|-1|退回厂家|admin"));

        // A fresh dialog starts as a purchase; a quantity of 0 is refused, 3 raises the stock from
        // 0 to 3.
        TDLGgoodJTH in(set.goodsSet(), &set);
        in.quantityBox()->setValue(0);
        QVERIFY(!in.save());
        QCOMPARE(env.mess().last(), QStringLiteral("进货数量必须大于0，请检查！"));
        in.quantityBox()->setValue(3);
        QVERIFY(in.save());
        QCOMPARE(stockOf(env, "G1"), 3.0);

        // A stock never filled in (a blank cell of an imported sheet) counts
        // from 0: the delivery is not lost in it.
        env.exec("update t_goods set F_amount = NULL where F_code='G1'");
        TDLGgoodJTH blank(set.goodsSet(), &set);
        blank.quantityBox()->setValue(4);
        QVERIFY(blank.save());
        QCOMPARE(env.value("select F_amount from t_goods where F_code='G1'").toString().toDouble(), 4.0);
    }

    void goodsPickerOffersEachArticleOnce()
    {
        TestEnv env;
        addGoods(env, "G1", "可乐", "饮料", 5);
        addGoods(env, "G2", "雪碧", "饮料", 5);
        QStringList picked;
        {
            // The callback gets the picked row; each pick also drops that row from the picker's
            // own list.
            TDlgGoodXz picker([&picked](const TDataSet& l) { picked << l.field("F_code").toString(); });
            QCOMPARE(codes(picker.list()), (QStringList{"G1", "G2"}));
            picker.pick();
            QCOMPARE(codes(picker.list()), QStringList{"G2"});
            picker.pick();
            QVERIFY(picker.list()->isEmpty());
            // On an empty list a pick calls nothing, so picked ends with exactly two codes.
            picker.pick(); // nothing left: nothing happens
        }
        QCOMPARE(picked, (QStringList{"G1", "G2"}));
        // A new picker lists both articles again: picking removes rows only from that dialog's
        // list, not from the database.
        TDlgGoodXz again([](const TDataSet&) {});
        QCOMPARE(codes(again.list()), (QStringList{"G1", "G2"}));

        env.exec("insert into T_goodDH(F_code,F_name,F_amount,F_jifen) values('L1','雨伞',2,30)");
        // The gift picker hands over the gift row, so its points can be read.
        TDLGgoodDHxz gifts([&picked](const TDataSet& l) { picked << l.field("F_jifen").toString(); });
        gifts.pick();
        QVERIFY(gifts.list()->isEmpty());
        QCOMPARE(picked.last(), QStringLiteral("30"));
    }

    void printsTheGoodsList()
    {
        TestEnv env;
        QStringList shown;
        // The hook records the title of each report window instead of showing it; the previous
        // hook is kept to restore.
        const report::TShowHook old = report::setShowHook([&shown](QDialog& w) { shown << w.windowTitle(); });
        TfrmGoodSet set;
        // An empty list prints nothing.
        set.printList(); // empty list: nothing
        QCOMPARE(shown.size(), 0);
        addGoods(env, "G1", "可乐", "饮料", 5);
        // The article was inserted outside the window, so the list must be requeried before it has
        // a row to print.
        set.queryGoods();
        set.printList();
        report::setShowHook(old);
        QCOMPARE(shown.size(), 1);
    }

    void commandOpensWindowAndLogs()
    {
        TestEnv env;
        TFrmMain main;
        main.show();
        QString title;
        // The exec hook rejects the opened dialog at once, so the command returns without a modal
        // loop.
        commands::setExecHook([&title](QDialog& dlg) {
            title = dlg.windowTitle();
            return int(QDialog::Rejected);
        });
        main.command("act207")->trigger();
        commands::setExecHook(nullptr);
        QCOMPARE(title, QStringLiteral("商品资料管理"));
        // The command writes a log row; the newest row by F_ID is the one it added.
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("商品资料设置！"));
    }
};

QTEST_MAIN(TestGoods)
#include "test_goods.moc"
