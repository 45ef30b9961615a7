/*
 * Checks how a grid's columns are loaded from and saved to the cfg_Grid table under a key, and
 * drives the grid's modal dialogs for sorting, choosing columns and entering a caption or a value.
 * Layout tests open a TestEnv whose database already holds a layout under memmain, and compare the
 * stored rows before and after. Dialog tests queue a driver with whenModal before calling the
 * function that runs exec(), because that call does not return until the dialog closes. The sort
 * expression is also checked without any dialog, through gridsort::expression.
 */
#include "core/dataset.h"
#include "widgets/dbgrid.h"
#include "widgets/griddialogs.h"
#include "widgets/gridlayout.h"
#include "testenv.h"

#include "core/support.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {
// Runs `drive` on the modal dialog as soon as exec() shows it; a dialog
// left open by a failed check is closed so that the test goes on.
template <typename Fn> void whenModal(Fn drive)
{
    // A zero-delay timer fires only once an event loop runs, here the dialog's own exec() loop, so
    // the active modal widget is the dialog under test.
    QTimer::singleShot(0, qApp, [drive]() {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed QVERIFY returns from this lambda only; the failure is still recorded.
        QVERIFY(w);
        drive(w);
        if (w->isVisible())
            w->reject();
    });
}

void click(QWidget* dialog, const char* button)
{
    // Buttons are found by object name, so the dialogs must keep names such as btnOk and
    // btnCancel.
    auto* b = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
    QVERIFY(b);
    b->click();
}

QVector<TGridColumn> twoColumns()
{
    return {TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("姓名")),
            TGridColumn::make(QStringLiteral("F_hycode"), QStringLiteral("会员卡号"))};
}

// Every stored layout row as text, to see that nothing changed.
QStringList storedRows(TestEnv& env)
{
    // Ordering by F_ID makes two snapshots comparable line by line.
    QSqlQuery q(env.dm().ADOcnn());
    q.exec(QStringLiteral("select * from cfg_Grid order by F_ID"));
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace

class TestGridLayout : public QObject
{
    Q_OBJECT
private slots:
    void loadSaveRoundTrip();
    void keyWithoutRowsKeepsDesignedColumns();
    void badRowsAreSkipped();
    void loadFailureIsReportedAndChangesNothing();
    void sortDialogBuildsExpression();
    void sortExpressionOfEntries_data();
    void sortExpressionOfEntries();
    void columnChooserAppliesOrCancels();
    void captionDialog();
    void valueDialog();
};

void TestGridLayout::loadSaveRoundTrip()
{
    TestEnv env;
    TDataSet set;
    // The member result supplies the fields that the stored columns are matched against.
    QVERIFY(env.dm().OpenQuery(QStringLiteral("select * from t_member order by F_ID"), set));
    TDBGrid grid;
    QVector<TGridColumn> designed = twoColumns();
    designed << TGridColumn::make(QStringLiteral("F_price"), QStringLiteral("金额"));
    grid.setColumns(designed);
    grid.setDataSet(&set);
    // Loading gives 23 columns, among them F_price, which the designed list has and the result
    // lacks.
    QVERIFY(LoadGridLayout(&grid, QStringLiteral("memmain")));
    QCOMPARE(grid.gridColumnCount(), 23);
    const TGridColumn price = grid.column(grid.findColumn(QStringLiteral("F_price"))); // kept: designed, result lacks it
    QCOMPARE(price.displayFormat, QStringLiteral("￥,0.00##;-￥,0.00##"));
    QCOMPARE(price.alignment, int(TGridColumn::AlignRight));
    const TGridColumn je = grid.column(grid.findColumn(QStringLiteral("F_beginJE")));
    QCOMPARE(je.footerType, int(TGridColumn::FooterSum));
    QCOMPARE(je.footerFormat, QStringLiteral(",0.##;-,0.##"));
    // Stored values reach the columns: column 1's footer text, column 0's width of 90, and
    // F_beginJE's sum footer with its format.
    QCOMPARE(grid.column(1).footerValue, QStringLiteral("合计"));
    QCOMPARE(grid.columnWidth(0), 90);

    // The operator's changes, a title with quotation marks among them.
    TGridColumn name = grid.column(1);
    // The title holds both kinds of quotation mark and SQL text, and the format and footer hold
    // single quotes; each must come back unchanged after saving and loading.
    name.title = QStringLiteral("姓'名\" '); drop table cfg_Grid; --");
    name.width = 133;
    name.alignment = TGridColumn::AlignCenter;
    name.displayFormat = QStringLiteral("'x'0");
    name.footerValue = QStringLiteral("共'计");
    grid.setColumn(1, name);
    grid.setColumnVisible(2, false);
    grid.horizontalHeader()->moveSection(0, 3); // 会员卡号 dragged behind 手机
    // Saving under MemMain writes exactly the 23 rows the lower-case key counts, one per column,
    // and the visual order becomes the stored order.
    QVERIFY(SaveGridLayout(&grid, QStringLiteral("MemMain")));
    QCOMPARE(env.value(QStringLiteral("select count(*) from cfg_Grid where F_name = 'memmain'")).toInt(), 23);

    TDBGrid again;
    again.setColumns(designed);
    again.setDataSet(&set);
    // A second grid with the same designed columns reads what was saved.
    QVERIFY(LoadGridLayout(&again, QStringLiteral("memmain")));
    QCOMPARE(again.gridColumnCount(), 23);
    // F_name comes first because the card-number column left visual position 0; moved to position
    // 3, F_hycode now follows F_movephone.
    QCOMPARE(again.column(0).fieldName, QStringLiteral("F_name"));
    QCOMPARE(again.column(0).title, name.title);
    QCOMPARE(again.column(0).width, 133);
    QCOMPARE(again.column(0).alignment, int(TGridColumn::AlignCenter));
    QCOMPARE(again.column(0).displayFormat, QStringLiteral("'x'0"));
    QCOMPARE(again.column(0).footerValue, QStringLiteral("共'计"));
    QCOMPARE(again.column(2).fieldName, QStringLiteral("F_movephone"));
    QCOMPARE(again.column(3).fieldName, QStringLiteral("F_hycode"));
    // The column hidden at index 2 before the move is index 1 after it, and the reloaded grid
    // hides its section too.
    QVERIFY(!again.column(1).visible); // 性别
    QVERIFY(again.isColumnHidden(1));
    // Neither loading nor saving raised any message.
    QVERIFY(env.mess().messages.isEmpty());
}

void TestGridLayout::keyWithoutRowsKeepsDesignedColumns()
{
    TestEnv env;
    TDBGrid grid;
    grid.setColumns(twoColumns());
    const QStringList before = storedRows(env);
    // A key with no stored rows loads successfully and keeps the designed columns as they are.
    QVERIFY(LoadGridLayout(&grid, QStringLiteral("nosuchgrid")));
    QCOMPARE(grid.gridColumnCount(), 2);
    QCOMPARE(grid.column(1).title, QStringLiteral("会员卡号"));
    QVERIFY(SaveGridLayout(&grid, QStringLiteral("nosuchgrid")));
    // A column without a stored row is not added to a key that has rows either.
    grid.setColumns({TGridColumn::make(QStringLiteral("F_other"), QStringLiteral("其他"))});
    QVERIFY(SaveGridLayout(&grid, QStringLiteral("memmain")));
    // Both saves left the table exactly as it was: nothing is written for a key without rows, and
    // no column is added to a key that has rows.
    QCOMPARE(storedRows(env), before);
}

void TestGridLayout::badRowsAreSkipped()
{
    TestEnv env;
    // Every row is for key t; the placeholders are field name, caption, order, alignment code,
    // footer text and footer type code.
    const QString insert = QStringLiteral("insert into cfg_Grid(F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,"
                                          "F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType) "
                                          "values('t',?,?,50,1,0,?,?,'',?,?)");
    // A field the result lacks and an empty field name are both skipped, leaving two columns.
    QVERIFY(env.exec(insert, {QStringLiteral("F_nothere"), QStringLiteral("无此列"), 0, 0, QString(), 0}));
    QVERIFY(env.exec(insert, {QString(), QStringLiteral("空字段"), 1, 0, QString(), 0}));
    // Alignment 7 and footer type 9 are not known codes and fall back to left and no footer; the
    // next row's codes 2 and 2 give right alignment and a sum footer.
    QVERIFY(env.exec(insert, {QStringLiteral("F_name"), QStringLiteral("名"), 2, 7, QStringLiteral("x"), 9}));
    QVERIFY(env.exec(insert, {QStringLiteral("F_hycode"), QStringLiteral("卡"), 3, 2, QString(), 2}));
    TDataSet set;
    QVERIFY(env.dm().OpenQuery(QStringLiteral("select F_name,F_hycode from t_member"), set));
    TDBGrid grid;
    // No designed columns are set, so the loaded rows alone make the columns.
    grid.setDataSet(&set);
    QVERIFY(LoadGridLayout(&grid, QStringLiteral("t")));
    QCOMPARE(grid.gridColumnCount(), 2);
    QCOMPARE(grid.column(0).title, QStringLiteral("名"));
    QCOMPARE(grid.column(0).alignment, int(TGridColumn::AlignLeft)); // unknown code: default
    QCOMPARE(grid.column(0).footerType, int(TGridColumn::FooterNone));
    QVERIFY(!grid.column(0).readOnly);
    QCOMPARE(grid.column(1).alignment, int(TGridColumn::AlignRight));
    QCOMPARE(grid.column(1).footerType, int(TGridColumn::FooterSum));
    // Showing and grabbing checks that a grid built only from stored rows paints.
    grid.show();
    QVERIFY(!grid.grab().isNull());
}

void TestGridLayout::loadFailureIsReportedAndChangesNothing()
{
    TestEnv env;
    QVERIFY(env.exec(QStringLiteral("drop table cfg_Grid")));
    TDBGrid grid;
    grid.setColumns(twoColumns());
    // Loading fails, reports the connection error as an error-kind message, and keeps the two
    // designed columns.
    QVERIFY(!LoadGridLayout(&grid, QStringLiteral("memmain")));
    QCOMPARE(env.mess().last(), QStringLiteral("操作失败，请检查数据连接... "));
    QCOMPARE(env.mess().messages.last().kind, int(mkError));
    QCOMPARE(grid.gridColumnCount(), 2);
}

void TestGridLayout::sortDialogBuildsExpression()
{
    TDBGrid grid;
    QVector<TGridColumn> cols = twoColumns();
    cols << TGridColumn::make(QStringLiteral("F_sex"), QStringLiteral("性别"));
    grid.setColumns(cols);

    // "姓名" on "降序" with "会员卡号" on "升序" moved above it.
    whenModal([](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("排序对话框"));
        auto* table = w->findChild<QTableWidget*>(QStringLiteral("tblSort"));
        QVERIFY(table);
        // Clicks the direction cell of a row, then double-clicks it; each double click steps the
        // direction, the first to ascending and the second to descending.
        const auto dbl = [table](int row) {
            const QRect r = table->visualItemRect(table->item(row, 1));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, r.center());
        };
        dbl(0);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("升序"));
        dbl(0);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("降序"));
        dbl(1);
        // btnUp moves the current row, so row 1 is made current first; its direction moves with
        // it.
        table->setCurrentCell(1, 0);
        click(w, "btnUp");
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("会员卡号"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("升序"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("降序"));
        click(w, "btnOk");
    });
    // Field names come back in lower case in the table's order, each followed by a comma; F_sex,
    // left without a direction, is left out.
    QCOMPARE(griddialogs::SortGridDialog(&grid), QStringLiteral("f_hycode ASC,f_name DESC,"));

    whenModal([](QWidget* w) {
        // Cancel returns an empty expression even after a direction was changed.
        static_cast<TFrmSortDialog*>(w)->stepDirection(0);
        click(w, "btnCancel");
    });
    QCOMPARE(griddialogs::SortGridDialog(&grid), QString());
}

void TestGridLayout::sortExpressionOfEntries_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("directions");
    QTest::addColumn<QString>("expected");
    // Direction 0 chooses nothing, 1 ascending and 2 descending.
    QTest::newRow("nothing chosen") << QStringList{QStringLiteral("姓名")} << QList<int>{0} << QString();
    // Two columns share this title, and the entry maps to the first one, F_a, not F_c.
    QTest::newRow("equal titles take the first column")
        << QStringList{QStringLiteral("名")} << QList<int>{2} << QStringLiteral("f_a DESC,");
    // A title that no column has is dropped, and the remaining entries still build.
    QTest::newRow("unknown title left out") << QStringList{QStringLiteral("无"), QStringLiteral("号")}
                                            << QList<int>{1, 1} << QStringLiteral("f_b ASC,");
}

void TestGridLayout::sortExpressionOfEntries()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, directions);
    QFETCH(QString, expected);
    const QVector<TGridColumn> cols{TGridColumn::make(QStringLiteral("F_a"), QStringLiteral("名")),
                                    TGridColumn::make(QStringLiteral("F_b"), QStringLiteral("号")),
                                    TGridColumn::make(QStringLiteral("F_c"), QStringLiteral("名"))};
    QVector<gridsort::Entry> entries;
    // Pairs each title with its direction by position.
    for (int i = 0; i < titles.size(); ++i)
        entries << gridsort::Entry{titles.at(i), directions.at(i)};
    QCOMPARE(gridsort::expression(cols, entries), expected);
}

void TestGridLayout::columnChooserAppliesOrCancels()
{
    TDBGrid grid;
    QVector<TGridColumn> cols = twoColumns();
    // The second column starts hidden, so the list shows it unchecked.
    cols[1].visible = false;
    grid.setColumns(cols);
    const auto flip = [](const char* button) {
        whenModal([button](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("字段列表"));
            // The chooser is shown without a window close button.
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
            auto* list = w->findChild<QListWidget*>(QStringLiteral("lstColumns"));
            QVERIFY(list);
            QCOMPARE(list->item(1)->text(), QStringLiteral("会员卡号"));
            QCOMPARE(list->item(0)->checkState(), Qt::Checked);
            QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
            // Both check states are flipped before the given button is pressed.
            list->item(0)->setCheckState(Qt::Unchecked);
            list->item(1)->setCheckState(Qt::Checked);
            click(w, button);
        });
    };
    flip("btnCancel");
    // Cancel returns false and leaves both columns as they were.
    QVERIFY(!ChooseGridColumns(&grid));
    QVERIFY(!grid.isColumnHidden(0));
    QVERIFY(grid.isColumnHidden(1));
    flip("btnOk");
    // OK returns true and applies the flipped states both to the sections and to
    // columns().visible.
    QVERIFY(ChooseGridColumns(&grid));
    QVERIFY(grid.isColumnHidden(0));
    QVERIFY(!grid.isColumnHidden(1));
    QVERIFY(!grid.columns().at(0).visible);
}

void TestGridLayout::captionDialog()
{
    // MessRecorder collects the messages shown while it exists, read back through last() and
    // messages.
    MessRecorder mess;
    // setClassPicker returns the picker it replaced, which is restored once this case is done so
    // that later code sees it.
    const auto old = griddialogs::setClassPicker([](QWidget*, const QString& text) {
        // The picker given here returns a fixed code for 美容 and an empty string for any other
        // text.
        return text == QStringLiteral("美容") ? QStringLiteral("\\\\001\\002\\") : QString();
    });
    whenModal([&mess](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("新增分类"));
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edtCaption"));
        QVERIFY(edit);
        // Text made only of spaces counts as empty: OK shows an information message and the dialog
        // stays open.
        edit->setText(QStringLiteral("   "));
        click(w, "btnOk");
        QCOMPARE(mess.last(), QStringLiteral("部门名称不能为空！"));
        QCOMPARE(mess.messages.last().kind, int(mkInformation));
        QVERIFY(w->isVisible()); // still open
        edit->setText(QStringLiteral("美容"));
        // With the third argument true the pick button is shown; clicking it passes the edit's
        // text to the picker and puts the answer into the edit.
        auto* pick = w->findChild<QToolButton*>(QStringLiteral("btnPickClass"));
        QVERIFY(pick && pick->isVisibleTo(w));
        pick->click();
        QCOMPARE(edit->text(), QStringLiteral("\\\\001\\002\\"));
        click(w, "btnOk");
    });
    // On OK, InputCaption returns the edit's text.
    QCOMPARE(griddialogs::InputCaption(nullptr, QStringLiteral("新增分类"), true),
             QStringLiteral("\\\\001\\002\\"));
    griddialogs::setClassPicker(old);

    whenModal([](QWidget* w) {
        // With false the pick button is hidden, and Cancel returns an empty string even though
        // text was typed.
        QVERIFY(!w->findChild<QToolButton*>(QStringLiteral("btnPickClass"))->isVisibleTo(w));
        w->findChild<QLineEdit*>(QStringLiteral("edtCaption"))->setText(QStringLiteral("x"));
        click(w, "btnCancel");
    });
    QCOMPARE(griddialogs::InputCaption(nullptr, QStringLiteral("t"), false), QString());
}

void TestGridLayout::valueDialog()
{
    whenModal([](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("批量修改当前列"));
        // The single quote comes back exactly as typed.
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("edtValue")), QStringLiteral("O'Neil"));
        click(w, "btnOk");
    });
    QCOMPARE(griddialogs::InputFieldValue(nullptr), QStringLiteral("O'Neil"));
    whenModal([](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("edtValue")), QStringLiteral("x"));
        click(w, "btnCancel");
    });
    // Cancel gives an empty string whatever was typed.
    QCOMPARE(griddialogs::InputFieldValue(nullptr), QString());
}

QTEST_MAIN(TestGridLayout)
#include "test_gridlayout.moc"
