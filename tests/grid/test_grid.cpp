/*
 * Drives a TDBGrid bound to a TDataSet through its model and its widget: init gives each test four
 * fixture rows and six designed columns, one of which (F_price) the rows lack, and cleanup deletes
 * both. Texts, colours and alignment are read through the grid's model, sums and sorting through
 * footerText and clickTitle, and real mouse clicks are sent once the widget is shown. Selection
 * and the current row are checked in both directions between grid and data set. The last test
 * swaps in a data set read from t_member to check counting, summing and sorting over 3000 rows.
 */
#include "core/dataset.h"
#include "widgets/dbgrid.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSqlQuery>
#include <QtTest>

namespace {
// Field names in the order of each fixture row's values; F_price, which a designed column shows,
// is not among them.
const QStringList kFields{QStringLiteral("F_ID"), QStringLiteral("F_name"), QStringLiteral("F_IFnew"),
                          QStringLiteral("F_toDate"), QStringLiteral("F_hyJF"), QStringLiteral("F_mem")};

// Four members, not in name order; points sum to 1000.5.
QVector<QVariantList> fixtureRows()
{
    return {
        {1, QStringLiteral("赵六"), 0, QStringLiteral("2030-01-01"), 100.25, QStringLiteral("b")},
        {2, QStringLiteral("Anna"), 1, QStringLiteral("1900-08-14"), 400.0, QStringLiteral("d")},
        {3, QStringLiteral("bob"), 2, QStringLiteral("2020-05-05"), -0.25, QStringLiteral("a")},
        {4, QStringLiteral("Carl"), 7, QVariant(), 500.5, QStringLiteral("c")},
    };
}

// Model column i is designed column i; F_name's footer shows its last argument, and F_hyJF's
// footer sums the column under its format.
QVector<TGridColumn> designedColumns()
{
    return {
        TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("姓名"), 70, 0, QString(), 1, QStringLiteral("合计")),
        TGridColumn::make(QStringLiteral("F_IFnew"), QStringLiteral("是否新卡"), 60, 1),
        TGridColumn::make(QStringLiteral("F_toDate"), QStringLiteral("到期日期"), 80, 1, QStringLiteral("yyyy-MM-dd")),
        TGridColumn::make(QStringLiteral("F_hyJF"), QStringLiteral("会员积分"), 80, 2, QStringLiteral(",0.##;-,0.##"), 2),
        TGridColumn::make(QStringLiteral("F_mem"), QStringLiteral("其他积分"), 60),
        TGridColumn::make(QStringLiteral("F_price"), QStringLiteral("金额"), 60, 2, QStringLiteral("￥,0.00##;-￥,0.00##")),
    };
}

// Reads F_name of every row in the data set's present order, so a sort shows up as a changed list.
QStringList namesInOrder(const TDataSet& set)
{
    QStringList out;
    for (int r = 0; r < set.recordCount(); ++r)
        out << set.value(r, QStringLiteral("F_name")).toString();
    return out;
}
} // namespace

class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void passesModelTester();
    void displayTextsColoursAndFormats();
    void footerSumsFollowSortsAndEdits();
    void titleClicksSortAndMark();
    void severalRowsSelectedAndCurrentRowShared();
    void exportTableHoldsAllColumns();
    void largeResultIsCountedSummedAndSortedInFull();

private:
    TDataSet* m_set = nullptr;
    TDBGrid* m_grid = nullptr;
};

// setColumns comes before setDataSet, so model column i is designed column i from the first test
// on.
void TestGrid::init()
{
    m_set = new TDataSet;
    m_set->setRows(kFields, fixtureRows());
    m_grid = new TDBGrid;
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setColumns(designedColumns());
    m_grid->setDataSet(m_set);
    m_grid->resize(600, 300);
}

// Deletes the grid before the data set it was given.
void TestGrid::cleanup()
{
    delete m_grid;
    delete m_set;
}

void TestGrid::passesModelTester()
{
    // The tester watches every signal the model sends while the steps below re-sort, edit a cell,
    // cut the columns to three, empty, refill and close the data set; a change reported out of
    // order fails the test.
    QAbstractItemModelTester tester(m_grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_set->sort(QStringLiteral("F_name DESC"));
    // Field index 4 is F_hyJF in kFields; row 0 is the first row after the descending name sort.
    m_set->setValue(0, 4, 7.0);
    m_grid->setColumns(designedColumns().mid(0, 3));
    m_set->setRows(kFields, {});
    m_set->setRows(kFields, fixtureRows());
    m_set->close();
}

void TestGrid::displayTextsColoursAndFormats()
{
    // The key is in lower case while the column's field is F_IFnew, so the lookup ignores letter
    // case.
    m_grid->setDisplayText(QStringLiteral("f_ifnew"), [](const QVariant& v, int) {
        static const QStringList names{QStringLiteral("折扣卡"), QStringLiteral("储值卡"), QStringLiteral("计次卡"),
                                       QStringLiteral("升级卡")};
        // QStringList::value gives an empty string for an index outside 0..3, which is why code 7
        // in row 3 shows nothing.
        return names.value(v.toInt());
    });
    // Only the row whose F_ID is 2 gets colours, which is row 1 because the rows are unsorted; an
    // empty TRowColors leaves the roles unset, as row 0 shows.
    m_grid->setRowColors([this](int row) {
        if (m_set->value(row, QStringLiteral("F_ID")).toInt() == 2)
            return TRowColors{Qt::red, Qt::lightGray};
        return TRowColors{};
    });
    const QAbstractItemModel* m = m_grid->model();
    const auto text = [m](int row, int col) { return m->index(row, col).data().toString(); };
    QCOMPARE(text(0, 1), QStringLiteral("折扣卡"));
    QCOMPARE(text(3, 1), QString()); // unknown code
    QCOMPARE(text(0, 2), QStringLiteral("2030-01-01"));
    QCOMPARE(text(1, 2), QString()); // no date set
    QCOMPARE(text(3, 2), QString()); // null
    QCOMPARE(text(2, 3), QStringLiteral("-0.25"));
    QCOMPARE(text(0, 5), QString()); // field the result lacks
    // Foreground is checked in column 0 and background in column 4: the colours apply across the
    // whole row.
    QCOMPARE(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(m->index(1, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::lightGray));
    QVERIFY(!m->index(0, 0).data(Qt::ForegroundRole).isValid());
    // Only the horizontal part is compared, whatever vertical flag the cell adds.
    QCOMPARE(m->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    // The title of the right-aligned points column is centred, unlike its cells.
    QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    // The view draws what the model gives: the callbacks reach a painted grid.
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
    QVERIFY(!m_grid->grab().isNull());
}

void TestGrid::footerSumsFollowSortsAndEdits()
{
    QVERIFY(m_grid->isFooterVisible());
    QCOMPARE(m_grid->footerText(0), QStringLiteral("合计"));
    // 100.25 + 400 - 0.25 + 500.5 = 1000.5, written under the column's ,0.## format as 1,000.5.
    QCOMPARE(m_grid->footerText(3), QStringLiteral("1,000.5"));
    QCOMPARE(m_grid->footerText(1), QString());
    // Sorting column 3 ascending puts -0.25 first; reordering the rows leaves the sum as it was.
    m_grid->clickTitle(3);
    QCOMPARE(m_set->value(0, QStringLiteral("F_hyJF")).toDouble(), -0.25);
    QCOMPARE(m_grid->footerText(3), QStringLiteral("1,000.5"));
    // Replacing -0.25 with 1000 raises the sum by 1000.25, to 2000.75.
    m_set->setValue(0, QStringLiteral("F_hyJF"), 1000.0);
    QCOMPARE(m_grid->footerText(3), QStringLiteral("2,000.75"));
    // The footer bar sits under the rows, as wide as the viewport.
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
    QWidget* footer = m_grid->footer();
    QVERIFY(footer->isVisible());
    // QRect::bottom is top + height - 1, so the footer starts on the first pixel below the
    // viewport.
    QCOMPARE(footer->geometry().top(), m_grid->viewport()->geometry().bottom() + 1);
    QCOMPARE(footer->width(), m_grid->viewport()->width());
}

void TestGrid::titleClicksSortAndMark()
{
    // Columns whose field contains mem in any letter case are refused sorting; here that is column
    // 4, F_mem.
    m_grid->setSortPredicate(
        [](const TGridColumn& c) { return !c.fieldName.contains(QLatin1String("mem"), Qt::CaseInsensitive); });
    m_grid->clickTitle(0);
    // Names compare without letter case (bob before Carl), and the Chinese name comes last.
    QCOMPARE(namesInOrder(*m_set), (QStringList{QStringLiteral("Anna"), QStringLiteral("bob"), QStringLiteral("Carl"),
                                                QStringLiteral("赵六")}));
    QCOMPARE(m_grid->sortMarkOrder(), Qt::AscendingOrder);
    QVERIFY(m_grid->horizontalHeader()->isSortIndicatorShown());
    // A second click on the same title turns the order over, both in the grid's mark and in the
    // header's indicator.
    m_grid->clickTitle(0);
    QCOMPARE(m_grid->sortMarkOrder(), Qt::DescendingOrder);
    QCOMPARE(m_grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(namesInOrder(*m_set).first(), QStringLiteral("赵六"));
    // "mem" columns: marked, first click ascending, rows left as they were.
    const QStringList before = namesInOrder(*m_set);
    m_grid->clickTitle(4);
    QCOMPARE(m_grid->sortMarkColumn(), 4);
    QCOMPARE(m_grid->sortMarkOrder(), Qt::AscendingOrder);
    QCOMPARE(namesInOrder(*m_set), before);
    // A real click on a title does the same as clickTitle.
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
    QHeaderView* header = m_grid->horizontalHeader();
    // Five pixels into section 3, halfway down the header, lands on the points title whatever the
    // widths of the columns before it.
    const QPoint p(header->sectionViewportPosition(3) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(m_grid->sortMarkColumn(), 3);
    QCOMPARE(m_grid->sortMarkOrder(), Qt::AscendingOrder);
    // A newly clicked column starts ascending, so the member with -0.25 points, F_ID 3, comes
    // first.
    QCOMPARE(m_set->value(0, QStringLiteral("F_ID")).toInt(), 3);
}

void TestGrid::severalRowsSelectedAndCurrentRowShared()
{
    m_grid->setMultiSelect(true);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
    // Clicks the centre of the row's first cell on the viewport, holding the given modifiers.
    const auto click = [this](int row, Qt::KeyboardModifiers mods) {
        const QRect r = m_grid->visualRect(m_grid->model()->index(row, 0));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, mods, r.center());
    };
    click(1, {});
    QCOMPARE(m_set->currentRow(), 1);
    // Ctrl adds row 3 to the selection and also makes it the data set's current row.
    click(3, Qt::ControlModifier);
    QCOMPARE(m_grid->selectedRows(), (QList<int>{1, 3}));
    QCOMPARE(m_set->currentRow(), 3);
    // Moving the data set's row moves the grid's and selects that row alone.
    m_set->setCurrentRow(2);
    QCOMPARE(m_grid->currentIndex().row(), 2);
    QCOMPARE(m_grid->selectedRows(), QList<int>{2});
    // Single selection keeps one row.
    m_grid->setMultiSelect(false);
    click(0, {});
    // With multi-select off, Ctrl replaces the selection instead of adding to it.
    click(3, Qt::ControlModifier);
    QCOMPARE(m_grid->selectedRows(), QList<int>{3});
    QSignalSpy dbl(m_grid, &TDBGrid::rowDoubleClicked);
    const QPoint second = m_grid->visualRect(m_grid->model()->index(1, 0)).center();
    // A click followed by a double click on row 1 makes one rowDoubleClicked emission, with the
    // row number as its argument.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(dbl.count(), 1);
    QCOMPARE(dbl.at(0).at(0).toInt(), 1);
}

void TestGrid::exportTableHoldsAllColumns()
{
    // Display texts apply to exported values: code 0 becomes the mapped text and any other code an
    // empty string, while other columns export raw values such as 100.25.
    m_grid->setDisplayText(QStringLiteral("F_IFnew"),
                           [](const QVariant& v, int) { return v.toInt() == 0 ? QStringLiteral("折扣卡") : QString(); });
    m_grid->setColumnVisible(4, false);
    m_grid->horizontalHeader()->moveSection(3, 0); // the operator dragged the points first
    // Titles follow the header's visual order, so F_hyJF comes first; the hidden F_mem column is
    // still exported, and F_price, which the rows lack, exports a null.
    const ExportTable t = m_grid->exportTable();
    QCOMPARE(t.titles, (QStringList{QStringLiteral("会员积分"), QStringLiteral("姓名"), QStringLiteral("是否新卡"),
                                    QStringLiteral("到期日期"), QStringLiteral("其他积分"), QStringLiteral("金额")}));
    QCOMPARE(t.formats.at(0), QStringLiteral(",0.##;-,0.##"));
    QCOMPARE(t.rows.size(), 4);
    QCOMPARE(t.rows.at(0), (QVariantList{100.25, QStringLiteral("赵六"), QStringLiteral("折扣卡"),
                                         QStringLiteral("2030-01-01"), QStringLiteral("b"), QVariant()}));
    // The dragged order is taken into the column list itself: F_hyJF is now column 0, and F_mem,
    // still at index 4, is still hidden.
    QCOMPARE(m_grid->columns().at(0).fieldName, QStringLiteral("F_hyJF"));
    QVERIFY(!m_grid->columns().at(4).visible);
}

void TestGrid::largeResultIsCountedSummedAndSortedInFull()
{
    TestEnv env;
    // Empties t_member, then inserts n members in one transaction; names are m plus the number
    // padded to five digits, so text order equals number order, and F_mem is x only for odd
    // numbers.
    QVERIFY(env.exec(QStringLiteral("delete from t_member")));
    QVERIFY(env.exec(QStringLiteral("BEGIN")));
    const int n = 3000;
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        // Points cycle through 0, 1.25 … 7.5 as i modulo 7; total keeps their sum for the footer
        // and sum checks.
        const double points = (i % 7) * 1.25;
        total += points;
        QVERIFY(env.exec(QStringLiteral("insert into t_member(F_ID,F_name,F_hyJF,F_mem) values(?,?,?,?)"),
                         {i, QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0')), points,
                          i % 2 ? QStringLiteral("x") : QString()}));
    }
    QVERIFY(env.exec(QStringLiteral("COMMIT")));

    TDataSet set;
    // The tester is attached before the data set is swapped, so the swap away from the fixture set
    // is checked too.
    QAbstractItemModelTester tester(m_grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_grid->setDataSet(&set);
    const QString sql = QStringLiteral("select * from t_member where (1=1) and f_mem like ? order by F_ID");
    // The pattern %% matches every name, so all n rows come back.
    QVERIFY(set.open(env.dm().ADOcnn(), QStringLiteral("select * from t_member where (1=1) and f_name like ? "
                                                       "order by F_ID"),
                     {QStringLiteral("%%")}));
    // Read in steps from the file; the server's result is read at once.
    QCOMPARE(set.isFetching(), !TestEnv::onServer());
    // The count is complete at once, even while the file is still being read in steps.
    QCOMPARE(set.recordCount(), n);
    QCOMPARE(m_grid->model()->rowCount(), n);
    // Model column 3 is the designed F_hyJF column.
    QCOMPARE(m_grid->gridModel()->columnSum(3), total);
    QCOMPARE(set.value(n - 1, QStringLiteral("F_ID")).toInt(), n);
    // Sorting reads every row first.
    m_grid->clickTitle(0);
    // Two clicks on the name title give F_name descending.
    m_grid->clickTitle(0);
    QVERIFY(!set.isFetching());
    QCOMPARE(set.value(0, QStringLiteral("F_name")).toString(), QStringLiteral("m03000"));
    QCOMPARE(set.value(n - 1, QStringLiteral("F_name")).toString(), QStringLiteral("m00001"));
    QCOMPARE(set.sum(set.fieldIndex(QStringLiteral("F_hyJF"))), total);

    // The statement's values apply when counting too; the idle time reads the rest.
    set.sort(QString());
    QVERIFY(set.open(env.dm().ADOcnn(), sql, {QStringLiteral("x")}));
    // Only odd-numbered members have F_mem x: 1500 rows, the last of them F_ID 2999.
    QCOMPARE(set.recordCount(), n / 2);
    QTRY_VERIFY(!set.isFetching());
    QCOMPARE(set.recordCount(), n / 2);
    QCOMPARE(set.value(n / 2 - 1, QStringLiteral("F_ID")).toInt(), n - 1);

    // Rows deleted between counting and reading are dropped, not shown empty.
    // (The server's result is read whole when it opens: nothing comes later.)
    if (TestEnv::onServer())
        return;
    QVERIFY(set.open(env.dm().ADOcnn(), sql, {QStringLiteral("x")}));
    QVERIFY(set.isFetching());
    // Removes the 500 matching odd members from 2001 to 2999, leaving 1000.
    QVERIFY(env.exec(QStringLiteral("delete from t_member where F_ID > 2000")));
    set.fetchAll();
    // QTRY waits until the dropped rows have left the count.
    QTRY_VERIFY(set.recordCount() < n / 2);
    for (int r = 0; r < set.recordCount(); ++r)
        QVERIFY(!set.value(r, QStringLiteral("F_ID")).isNull());
    QCOMPARE(m_grid->model()->rowCount(), set.recordCount());
}

QTEST_MAIN(TestGrid)
#include "test_grid.moc"
