/*
 * Drives the member main window TFrmMain end to end against a TestEnv database. Each test builds a
 * fresh env, usually fills t_member and its lookup tables through fillFixture, then creates and
 * shows the window. It then works the window's controls and reads the resulting member list back
 * through memberSet. listedCards returns card numbers sorted, so expected lists are written in
 * alphabetical order. Dialogs and report windows are intercepted through commands::setExecHook and
 * report::setShowHook, and the tests that install a hook set it back to nullptr at the end. Expiry
 * dates come from day(), relative to the current date, so the status results hold on any run day.
 */
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "widgets/dbgrid.h"
#include "core/dataset.h"
#include "widgets/dbgrid.h"
#include "report/reportprint.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Fields are in the order addMember binds them. toDate is a QVariant so that a member can be
// written with a null expiry, as Z1 is.
struct Member
{
    QString card;
    QString name;
    QVariant toDate;
    // Written to F_IFnew, the card type. displayTextsAndColours expects 0, 1 and 2 to show as 折扣卡,
    // 储值卡 and 计次卡.
    int type = 0;
    // Written to F_type, a backslash path in the class tree that the class filter matches by
    // prefix.
    QString classPath;
    QString level = QStringLiteral("无卡用户");
    QString status = QStringLiteral("可  用");
    QString mobile;
};

// Binds the eight Member fields to the eight placeholders in order and fixes the rest: every
// member gets the same birthday and start date, F_useFlag 0, F_beginJE 10, F_hyJF 5 and F_beginJF
// 1. The shared birthday is the value displayTextsAndColours expects to show as an empty cell.
void addMember(TestEnv& env, const Member& m)
{
    env.exec(QStringLiteral("insert into t_member(F_hycode,F_name,F_toDate,F_IFnew,F_type,F_jibie,F_HYstatus,"
                            "F_movephone,F_birthday,F_fromDate,F_useFlag,F_beginJE,F_hyJF,F_beginJF) "
                            "values(?,?,?,?,?,?,?,?,'1900-08-14','2024-01-01',0,10,5,1)"),
             {m.card, m.name, m.toDate, m.type, m.classPath, m.level, m.status, m.mobile});
}

// Card numbers of every record in the window's member set, sorted so that a test can compare them
// with a fixed list whatever order the grid uses.
QStringList listedCards(TFrmMain& main)
{
    QStringList out;
    TDataSet* set = main.memberSet();
    for (int r = 0; r < set->recordCount(); ++r)
        out << set->value(r, QStringLiteral("F_hycode")).toString();
    out.sort();
    return out;
}

// Returns the date offset days from today as yyyy-MM-dd; for example, day(-1) is yesterday.
QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

// Clears the members, then writes five. T1 expires today and Y1 expired yesterday and is 不可用. N1
// carries the same date as the fixed birthday, and Z1 has no expiry and a quote in its name. F1
// expires in a year and has a mobile with 138 only in the middle. The class tree and the levels 金卡
// and 银卡 are then added without deleting existing rows.
void fillFixture(TestEnv& env)
{
    env.exec(QStringLiteral("delete from t_member"));
    addMember(env, {QStringLiteral("T1"), QStringLiteral("今天到期"), day(0), 1, QStringLiteral("\\\\A\\A1"),
                    QStringLiteral("金卡"), QStringLiteral("可  用"), QStringLiteral("13800001111")});
    addMember(env, {QStringLiteral("Y1"), QStringLiteral("昨天到期"), day(-1), 0, QStringLiteral("\\\\A"),
                    QStringLiteral("金卡"), QStringLiteral("不可用"), QStringLiteral("13912345678")});
    addMember(env, {QStringLiteral("N1"), QStringLiteral("无到期日"), QStringLiteral("1900-08-14"), 2,
                    QStringLiteral("\\\\AB"), QStringLiteral("银卡"), QStringLiteral("可  用"), QString()});
    addMember(env, {QStringLiteral("Z1"), QStringLiteral("O'Hara"), QVariant(), 1, QStringLiteral("\\\\B"),
                    QStringLiteral("银卡"), QStringLiteral("可  用"), QStringLiteral("13800002222")});
    addMember(env, {QStringLiteral("F1"), QStringLiteral("明年到期"), day(365), 0, QString(),
                    QStringLiteral("金卡"), QStringLiteral("可  用"), QStringLiteral("0138")});
    // Class nodes A (with child A1), AB and B, flagged memtype, which the class tree shows and
    // findNode looks up by name.
    env.exec(QStringLiteral("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values "
                            "('001','A','\\\\A','memtype'),('001001','A1','\\\\A\\A1','memtype'),"
                            "('002','AB','\\\\AB','memtype'),('003','B','\\\\B','memtype')"));
    env.exec(QStringLiteral("insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values "
                            "('0001','金卡',0.9,0,100),('0002','银卡',0.95,100,200)"));
}

// Returns the first item named exactly name anywhere in the tree, or nullptr; callers check the
// result with QVERIFY.
QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& name)
{
    const auto items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Maps each status radio index to the cards it lists. Index 0 lists all five and index 1 only
    // Y1. Index 2 lists F1, N1 and T1, so Z1, which has no expiry, falls under neither 1 nor 2.
    void statusFilters_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("全部") << 0 << QStringList{"F1", "N1", "T1", "Y1", "Z1"};
        QTest::newRow("到期") << 1 << QStringList{"Y1"};
        QTest::newRow("正常") << 2 << QStringList{"F1", "N1", "T1"};
    }
    // Clicking the radio refreshes the list, and the count label must give the same number; for
    // row 正常 it reads 会员总数： 3 个.
    void statusFilters()
    {
        QFETCH(int, status);
        QFETCH(QStringList, cards);
        TestEnv env;
        fillFixture(env);
        TFrmMain main;
        main.show();
        main.statusButton(status)->click();
        QCOMPARE(listedCards(main), cards);
        QCOMPARE(main.countLabel()->text(),
                 QStringLiteral("会员总数： ") + QString::number(cards.size()) + QStringLiteral(" 个"));
    }

    void searchClassAndItemFilters()
    {
        TestEnv env;
        fillFixture(env);
        TFrmMain main;
        main.show();
        // Starts from every member, so each filter below narrows down from five.
        main.statusButton(0)->click();

        // Search field and value: every keystroke refreshes.
        main.searchFieldBox()->setCurrentIndex(main.searchFieldBox()->findText(QStringLiteral("手机")));
        // 138 matches T1 and Z1 at the start and F1's 0138 in the middle, so the match is anywhere
        // in the column; Y1's 139 number is left out.
        main.valueBox()->setText(QStringLiteral("138"));
        QCOMPARE(listedCards(main), (QStringList{"F1", "T1", "Z1"}));
        // A quotation mark is just a character of the value.
        main.searchFieldBox()->setCurrentIndex(main.searchFieldBox()->findText(QStringLiteral("姓名")));
        main.valueBox()->setText(QStringLiteral("O'H"));
        QCOMPARE(listedCards(main), QStringList{"Z1"});
        // An empty value drops rows whose column is missing.
        main.searchFieldBox()->setCurrentIndex(main.searchFieldBox()->findText(QStringLiteral("手机")));
        main.valueBox()->setText(QString());
        // N1 has a null mobile and is the only row dropped.
        QCOMPARE(listedCards(main), (QStringList{"F1", "T1", "Y1", "Z1"}));
        main.searchFieldBox()->setCurrentIndex(0);
        // With the first search field chosen, the value does not filter and all five members stay.
        main.valueBox()->setText(QStringLiteral("x"));
        QCOMPARE(listedCards(main).size(), 5);

        // Class: a prefix on the path, so "A" also finds "AB" and "A\A1".
        QTreeWidgetItem* a = findNode(main.classTree(), QStringLiteral("A"));
        QVERIFY(a);
        main.classTree()->setCurrentItem(a);
        QCOMPARE(listedCards(main).size(), 5); // a single click does not refresh
        emit main.classTree()->itemDoubleClicked(a, 0);
        // The double click applies the class: N1 (AB), T1 (under A1) and Y1 (A) share the prefix,
        // while Z1 (B) and F1 (no class) do not.
        QCOMPARE(listedCards(main), (QStringList{"N1", "T1", "Y1"}));
        // The first top-level node plus an explicit RefreshMemberList lists all five again.
        main.classTree()->setCurrentItem(main.classTree()->topLevelItem(0));
        main.RefreshMemberList();
        QCOMPARE(listedCards(main).size(), 5);

        // Item list by card type: row "2：储值卡" lists stored-value cards.
        main.listTypeBox()->setCurrentIndex(1);
        emit main.listTypeBox()->activated(1);
        QCOMPARE(main.itemList()->rowCount(), 4);
        QCOMPARE(main.itemList()->item(2, 1)->text(), QStringLiteral("2：储值卡"));
        QCOMPARE(listedCards(main).size(), 5); // a new list type alone changes nothing
        emit main.itemList()->cellClicked(2, 1);
        // The row labelled 2：储值卡 selects F_IFnew 1, the stored-value type, which gives T1 and Z1.
        QCOMPARE(listedCards(main), (QStringList{"T1", "Z1"}));
        // By level.
        main.listTypeBox()->setCurrentIndex(0);
        emit main.listTypeBox()->activated(0);
        // The row is found by its text rather than assumed; 金卡 gives F1, T1 and Y1.
        const int gold = main.itemList()->findItems(QStringLiteral("金卡"), Qt::MatchExactly).first()->row();
        emit main.itemList()->cellClicked(gold, 1);
        QCOMPARE(listedCards(main), (QStringList{"F1", "T1", "Y1"}));
        // By status.
        main.listTypeBox()->setCurrentIndex(2);
        emit main.listTypeBox()->activated(2);
        const int lost =
            main.itemList()->findItems(QStringLiteral("不可用"), Qt::MatchExactly).first()->row();
        emit main.itemList()->cellClicked(lost, 1);
        // Y1 is the only member marked 不可用.
        QCOMPARE(listedCards(main), QStringList{"Y1"});
    }

    void displayTextsAndColours()
    {
        TestEnv env;
        fillFixture(env);
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        TDBGrid* grid = main.memberGrid();
        TDataSet* set = main.memberSet();
        const int typeCol = grid->findColumn(QStringLiteral("F_IFnew"));
        const int birthCol = grid->findColumn(QStringLiteral("F_birthday"));
        QVERIFY(typeCol >= 0 && birthCol >= 0);
        // Checks every row: the F_IFnew column shows a type name in place of its number, and the
        // foreground colour depends on expiry and status.
        for (int r = 0; r < set->recordCount(); ++r) {
            const QString card = set->value(r, QStringLiteral("F_hycode")).toString();
            const QModelIndex typeIdx = grid->model()->index(r, typeCol);
            const QString typeText = typeIdx.data().toString();
            const int type = set->value(r, QStringLiteral("F_IFnew")).toInt();
            QCOMPARE(typeText, QStringList({QStringLiteral("折扣卡"), QStringLiteral("储值卡"),
                                            QStringLiteral("计次卡")})
                                   .value(type));
            QCOMPARE(grid->model()->index(r, birthCol).data().toString(),
                     QString()); // 1900-08-14 shows empty
            const QColor fg = typeIdx.data(Qt::ForegroundRole).value<QColor>();
            // Y1 is both expired and 不可用 and must be red. T1 must be blue, and the other three
            // members must be neither colour.
            if (card == QLatin1String("Y1"))
                QCOMPARE(fg, QColor(Qt::red)); // lost wins over expired
            else if (card == QLatin1String("T1"))
                QCOMPARE(fg, QColor(Qt::blue)); // expires today
            else
                QVERIFY(fg != QColor(Qt::red) && fg != QColor(Qt::blue));
        }
    }

    void countCardSwitchesTheBillColumn()
    {
        TestEnv env;
        fillFixture(env);
        // The bills belong to N1 through F_empID, which holds the member's F_ID.
        const QVariant n1 = env.value(QStringLiteral("select F_ID from t_member where F_hycode='N1'"));
        env.exec(QStringLiteral(
                     "insert into depotM(F_code,F_date,F_empID,F_totalprice,F_hyJF,F_OperFlag,F_flag) values "
                     "('XF20240101001','2024-01-01 10:00:00',?,3,0,1,4)"),
                 {n1});
        // This bill has F_OperFlag -1 and F_totalprice 1, and the set is expected to deliver it as
        // -1.0, so the sign comes from the operation flag.
        env.exec(QStringLiteral(
                     "insert into depotM(F_code,F_date,F_empID,F_totalprice,F_hyJF,F_OperFlag,F_flag) values "
                     "('XF20240101002','2024-01-01 11:00:00',?,1,0,-1,2)"),
                 {n1});
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        TDBGrid* bills = main.billGrid();
        const int col = bills->findColumn(QStringLiteral("F_totalprice"));
        // Moving to N1, card type 2 (计次卡), must retitle the amount column and load that member's
        // two bills.
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("N1")));
        QCOMPARE(bills->column(col).title, QStringLiteral("本次消费次数"));
        QCOMPARE(main.billSet()->recordCount(), 2);
        // Returns come signed and red.
        QVERIFY(main.billSet()->locate(QStringLiteral("F_code"), QStringLiteral("XF20240101002")));
        QCOMPARE(main.billSet()->field(QStringLiteral("F_totalprice")).toDouble(), -1.0);
        const int row = main.billSet()->currentRow();
        QCOMPARE(bills->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        // T1 is a type 1 card with no bills, so the title switches back and the bill set empties;
        // the bill list follows the current member.
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("T1")));
        QCOMPARE(bills->column(col).title, QStringLiteral("本次消费金额"));
        QCOMPARE(main.billSet()->recordCount(), 0);
    }

    void detailPagesOpenLazily()
    {
        TestEnv env;
        fillFixture(env);
        TFrmMain main;
        main.show();
        // Page 1 (bills) is loaded at show, while the redemption set opens only once page 2 is
        // chosen.
        QCOMPARE(main.detailPage(), 1);
        QVERIFY(main.billSet()->isOpen());
        QVERIFY(!main.redeemSet()->isOpen());
        main.setDetailPage(2);
        QVERIFY(main.redeemSet()->isOpen());
        // "商品明细" shows and hides both line grids.
        main.detailCheck()->setChecked(false);
        QVERIFY(!main.billLineGrid()->isVisible());
        main.detailCheck()->setChecked(true);
        QVERIFY(main.redeemLineGrid()->isVisible());
    }

    void storedLayoutsApplyAtFirstShow()
    {
        TestEnv env;
        // The caption contains a quote and is passed as a bound value; the same update also hides
        // the F_email column.
        env.exec(
            QStringLiteral("update cfg_Grid set F_caption = ?, F_visible = 0 where F_name = 'memmain' and "
                           "F_fieldname = 'F_email'"),
            {QStringLiteral("邮箱'")});
        // Adds a layout row for a column that the member set does not have.
        env.exec(QStringLiteral(
            "insert into cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,"
            "F_alignment,F_displayFormat,F_footerValue,F_footerType) "
            "values('memmain','F_nosuchcolumn','x',50,1,1,99,0,'','',0)"));
        TFrmMain main;
        main.show();
        const int col = main.memberGrid()->findColumn(QStringLiteral("F_email"));
        QVERIFY(col >= 0);
        QCOMPARE(main.memberGrid()->column(col).title, QStringLiteral("邮箱'"));
        QVERIFY(!main.memberGrid()->column(col).visible);
        // Such a row must not produce a visible column: either findColumn does not find it or the
        // column is hidden.
        QCOMPARE(main.memberGrid()->findColumn(QStringLiteral("F_nosuchcolumn")) >= 0 &&
                     main.memberGrid()
                         ->column(main.memberGrid()->findColumn(QStringLiteral("F_nosuchcolumn")))
                         .visible,
                 false);
    }

    void titleClickSortsExceptRemarks()
    {
        TestEnv env;
        fillFixture(env);
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        TDBGrid* grid = main.memberGrid();
        const int cardCol = grid->findColumn(QStringLiteral("F_hycode"));
        // The first click sorts ascending, putting F1 first; a second click on the same title
        // reverses the order, putting Z1 first.
        grid->clickTitle(cardCol);
        QCOMPARE(main.memberSet()->value(0, QStringLiteral("F_hycode")).toString(), QStringLiteral("F1"));
        grid->clickTitle(cardCol);
        QCOMPARE(main.memberSet()->value(0, QStringLiteral("F_hycode")).toString(), QStringLiteral("Z1"));
        const QString first = main.memberSet()->value(0, QStringLiteral("F_hycode")).toString();
        // Clicking the F_mem title must not sort, so the first row stays as the last card sort
        // left it.
        grid->clickTitle(grid->findColumn(QStringLiteral("F_mem")));
        QCOMPARE(main.memberSet()->value(0, QStringLiteral("F_hycode")).toString(), first);
    }

    void functionKeys()
    {
        TestEnv env;
        fillFixture(env);
        TFrmMain main;
        main.show();
        // Key clicks go to the active window, so the test waits until main is active before
        // sending function keys.
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // setChecked changes the radio without emitting clicked, so the list is not refreshed
        // until F2 is pressed.
        main.statusButton(0)->setChecked(true);
        QCOMPARE(listedCards(main).size(), 3); // still the list of "正常"
        QTest::keyClick(&main, Qt::Key_F2);    // 查找
        QCOMPARE(listedCards(main).size(), 5);
        QStringList opened;
        // Each dialog opened through commands is recorded by object name and rejected instead of
        // running modally.
        commands::setExecHook([&opened](QDialog& dlg) {
            opened << dlg.objectName();
            return int(QDialog::Rejected);
        });
        QTest::keyClick(&main, Qt::Key_F5); // advanced search, cancelled
        // Cancelling the query dialog leaves the advanced search off.
        QVERIFY(!main.advancedButton()->isChecked());
        QCOMPARE(opened, QStringList{"TDlgEmpCX"});
        opened.clear();
        // Z1 is a type 1 (stored-value) card, so F3 opens exactly one dialog for it.
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("Z1")));
        QTest::keyClick(&main, Qt::Key_F3); // top-up of the current stored-value card
        QCOMPARE(opened.size(), 1);
        commands::setExecHook(nullptr);
    }

    // F5 opens the member query dialog; what is entered there decides the
    // list, whatever the navigation panel chose, until F5 releases it.
    void advancedSearchThroughTheQueryDialog()
    {
        TestEnv env;
        fillFixture(env);
        TFrmMain main;
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const QStringList normalList = listedCards(main);

        // fill is captured by reference, so reassigning it below changes what each later F5 enters
        // without reinstalling the hook.
        std::function<void(QDialog&)> fill;
        QString caption;
        commands::setExecHook([&](QDialog& dlg) {
            caption = dlg.windowTitle();
            fill(dlg);
            return int(QDialog::Accepted);
        });
        // Sets a field by object name, whether it is a line edit or a combo box, and fails the
        // test when neither exists.
        auto text = [](QDialog& dlg, const char* name, const QString& value) {
            if (auto* e = dlg.findChild<QLineEdit*>(name))
                e->setText(value);
            else if (auto* c = dlg.findChild<QComboBox*>(name))
                c->setCurrentText(value);
            else
                QFAIL(name);
        };
        // Name anywhere, level, and an expiry range open at its start.
        fill = [&](QDialog& dlg) {
            // Names containing 到期 belong to T1, Y1 and F1, all 金卡. The expected result of T1 and
            // Y1 leaves out F1, which expires a year ahead.
            text(dlg, "edtName", "到期");
            text(dlg, "cbbJibie", "金卡");
            auto* range = dlg.findChild<QCheckBox*>("chkToDate");
            QVERIFY(range);
            range->setChecked(true);
            // The start-date editor holds its own check box, and unchecking it leaves the range
            // open at its start.
            auto* from = dlg.findChild<QWidget*>("dtpToDate1")->findChild<QCheckBox*>();
            QVERIFY(from);
            from->setChecked(false);
        };
        QTest::keyClick(&main, Qt::Key_F5);
        QCOMPARE(caption, QStringLiteral("会员查询对话框"));
        QVERIFY(main.advancedButton()->isChecked());
        QCOMPARE(listedCards(main), (QStringList{"T1", "Y1"}));
        QCOMPARE(main.countLabel()->text(), QStringLiteral("会员总数： 2 个"));

        QTest::keyClick(&main, Qt::Key_F5); // released: the normal list again
        QVERIFY(!main.advancedButton()->isChecked());
        QCOMPARE(listedCards(main), normalList);

        // A quote and a card type from the list are plain values.
        fill = [&](QDialog& dlg) {
            text(dlg, "edtName", "O'H");
            // Index 2 of cbbIFnew is 储值卡, card type 1; together with the name, only Z1 matches.
            dlg.findChild<QComboBox*>("cbbIFnew")->setCurrentIndex(2); // 储值卡
        };
        QTest::keyClick(&main, Qt::Key_F5);
        QCOMPARE(listedCards(main), QStringList{"Z1"});
        QTest::keyClick(&main, Qt::Key_F5);

        // A card number matches from its start only.
        fill = [&](QDialog& dlg) { text(dlg, "edtHycode", "1"); };
        // Every card number contains 1 but none begins with it, so the list is empty while the
        // advanced search stays on.
        QTest::keyClick(&main, Qt::Key_F5);
        QVERIFY(main.advancedButton()->isChecked());
        QCOMPARE(listedCards(main), QStringList());
        commands::setExecHook(nullptr);
    }

    void memberPrintsShowTheReport()
    {
        TestEnv env;
        fillFixture(env);
        TFrmMain main;
        main.show();
        int shown = 0;
        // Counts report windows instead of showing them.
        report::setShowHook([&shown](QDialog&) { ++shown; });
        main.command(QStringLiteral("act304"))->trigger();
        QCOMPARE(shown, 1);
        // After t_member is emptied and the list refreshed, the same command opens no window.
        env.exec(QStringLiteral("delete from t_member"));
        main.RefreshMemberList();
        main.command(QStringLiteral("act304"))->trigger();
        QCOMPARE(shown, 1); // nothing to print: no window
        report::setShowHook(nullptr);
    }

    void viewMenuTogglesParts()
    {
        TestEnv env;
        TFrmMain main;
        main.show();
        QAction* nav = main.findChild<QAction*>(QStringLiteral("actViewNav"));
        QVERIFY(nav && nav->isChecked());
        // The nav action starts checked. Triggering it hides pnlNav, and actViewStatus hides
        // status panel 1.
        nav->trigger();
        QVERIFY(!main.findChild<QWidget*>(QStringLiteral("pnlNav"))->isVisible());
        main.findChild<QAction*>(QStringLiteral("actViewStatus"))->trigger();
        QVERIFY(!main.statusPanel(1)->isVisible());

        // Only when MM_SCREENSHOT_DIR is set, both parts are restored, the fixture is loaded and
        // the window is saved as main.png in that directory.
        if (!qEnvironmentVariableIsEmpty("MM_SCREENSHOT_DIR")) {
            nav->trigger();
            main.findChild<QAction*>(QStringLiteral("actViewStatus"))->trigger();
            fillFixture(env);
            main.statusButton(0)->click();
            main.grab().save(qEnvironmentVariable("MM_SCREENSHOT_DIR") + QStringLiteral("/main.png"));
        }
    }

    // A list of several pages: counted and summed after it is shown, the
    // last row reached by a jump, a member found by card number, and an
    // advanced-search condition whose values are bound.
    void largeListAndAdvancedSearch()
    {
        TestEnv env;
        fillFixture(env);
        // Adds 1500 members with cards H00001 to H01500. The text of 100000 + i loses its leading
        // 1; for example, i = 777 gives 100777 and then H00777. Balances cycle through (i % 10) *
        // 2.5.
        QVERIFY(env.exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1500) "
            "insert into t_member(F_hycode,F_name,F_toDate,F_IFnew,F_beginJE,F_hyJF,F_beginJF,F_useFlag) "
            "select 'H' || substr(cast(100000 + i as text), 2), '会员' || i, '2999-01-01', i % 3, "
            "(i % 10) * 2.5, i % 7, 1, 0 from n")));
        // The count and sum include the five fixture members, so the expected total is 1505 rows.
        const int total = env.value(QStringLiteral("select count(*) from t_member")).toInt();
        const double balance =
            env.value(QStringLiteral("select coalesce(sum(F_beginJE), 0) from t_member")).toDouble();
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        TDataSet* set = main.memberSet();
        // The count label is filled some time after showing, so the test retries until it matches.
        QTRY_COMPARE(main.countLabel()->text(),
                     QStringLiteral("会员总数： ") + QString::number(total) + QStringLiteral(" 个"));
        QCOMPARE(main.memberGrid()->model()->rowCount(), total);
        TDBGrid* grid = main.memberGrid();
        const int balanceCol = grid->findColumn(QStringLiteral("F_beginJE"));
        QVERIFY(balanceCol >= 0);
        // The column sum becomes ready later, and QTRY_VERIFY waits for it before the sum is
        // compared.
        QTRY_VERIFY(grid->gridModel()->columnSumReady(balanceCol));
        QCOMPARE(grid->gridModel()->columnSum(balanceCol), balance);

        // Jumping the grid to its last row must move the set there, to H01500, even though the set
        // holds fewer rows than the list has.
        grid->setCurrentIndex(grid->model()->index(total - 1, 0));
        QCOMPARE(set->currentRow(), total - 1);
        QCOMPARE(set->field(QStringLiteral("F_hycode")).toString(), QStringLiteral("H01500"));
        QVERIFY(set->heldRows() < total);

        // Reloads the list and makes H00777, found by its F_ID, the current member; the grid's
        // current row must match the set's.
        main.refreshAndLocate(env.value(QStringLiteral("select F_ID from t_member where F_hycode='H00777'")).toInt());
        QCOMPARE(set->field(QStringLiteral("F_hycode")).toString(), QStringLiteral("H00777"));
        QCOMPARE(grid->currentIndex().row(), set->currentRow());

        store::SqlCondition c;
        // The value is bound to the placeholder, so the quote in O'Hara needs no escaping.
        c.add(QStringLiteral("F_name = ?"), {QStringLiteral("O'Hara")});
        main.applyAdvancedSearch(c);
        QVERIFY(main.advancedButton()->isChecked());
        QCOMPARE(listedCards(main), QStringList{"Z1"});
        QCOMPARE(main.countLabel()->text(), QStringLiteral("会员总数： 1 个"));
        main.refreshAll(); // keeps the advanced search
        QCOMPARE(listedCards(main), QStringList{"Z1"});
        // RefreshMemberList drops the advanced condition and goes back to the full list, which
        // again loads some time later.
        main.RefreshMemberList();
        QVERIFY(!main.advancedButton()->isChecked());
        QTRY_COMPARE(set->recordCount(), total);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
