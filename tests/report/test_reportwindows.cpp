// The printing routines and their windows: PrintReport, DesignReport,
// PrintGrid, DateRangeCaption, the preview, the designer and the report
// manager, driven through the show hook without a blocking event loop.

#include "core/support.h"
#include "report/TFrmReportManager.h"
#include "report/TfrmReportDesigner.h"
#include "report/TfrmReportPreview.h"
#include "report/designitems.h"
#include "report/reportexport.h"
#include "report/reportprint.h"
#include "reportfixtures.h"
#include "testenv.h"
#include "widgets/ui_support.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <QtTest>

using namespace report;

namespace {

// Installs a show hook for one test; every shown window is handed to `fn`.
class ShowCapture
{
public:
    // fn is optional. Each shown dialog is counted and its object name recorded. For a preview,
    // its prepared report is captured before fn runs, so changes fn makes come after the capture.
    explicit ShowCapture(std::function<void(QDialog&)> fn = {}) : m_fn(std::move(fn))
    {
        m_old = setShowHook([this](QDialog& w) {
            ++count;
            names << w.objectName();
            if (auto* p = qobject_cast<TfrmReportPreview*>(&w))
                prepared = p->preparedReport();
            if (m_fn)
                m_fn(w);
        });
    }
    ~ShowCapture() { setShowHook(m_old); }

    // Counts every window shown while the hook is installed, whatever its type.
    int count = 0;
    QStringList names;
    // Overwritten by each preview, so it holds the last one. It stays default-constructed if no
    // preview was shown.
    TPreparedReport prepared;

private:
    std::function<void(QDialog&)> m_fn;
    TShowHook m_old;
};

void mouseDrag(QGraphicsView* view, const QPointF& fromScene, const QPointF& toScene)
{
    // Events go straight to the viewport, with scene points mapped to viewport pixels, so no real
    // mouse or window focus is needed.
    QWidget* vp = view->viewport();
    const QPoint from = view->mapFromScene(fromScene);
    const QPoint to = view->mapFromScene(toScene);
    QMouseEvent press(QEvent::MouseButtonPress, from, vp->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    // Four steps at quarter distances. For example, a drag from x 100 to 140 sends moves at 110,
    // 120, 130 and 140, the last on the release point.
    for (int i = 1; i <= 4; ++i) {
        const QPoint p = from + (to - from) * i / 4;
        // Moves report the left button as held, so the view treats them as a drag rather than
        // hovering.
        QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, vp->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
}

// Pages of two prepared reports drawn alike.
void comparePages(const TPreparedReport& a, const TPreparedReport& b)
{
    QCOMPARE(a.pageCount(), b.pageCount());
    for (int p = 0; p < a.pageCount(); ++p) {
        // Texts alone would miss layout changes, so each page is also rendered with the same
        // argument and the images compared.
        QCOMPARE(a.pageTexts(p), b.pageTexts(p));
        QCOMPARE(renderPageImage(a, p, 40.0), renderPageImage(b, p, 40.0));
    }
}

// Members in groups of ten, with a group header "第n组" above each group.
TReportTemplate groupedList()
{
    TReportTemplate t = fixtures::memberList();
    // Inserted at index 2, before the member list's data band, so a header prints whenever F_group
    // changes.
    TReportBand header = fixtures::band(BandKind::GroupHeader, 6,
                                        {fixtures::text(QStringLiteral("G"), QRectF(0, 0, 80, 6),
                                                        QStringLiteral("第[frxDM.\"F_group\"]组"))});
    header.groupField = QStringLiteral("F_group");
    t.bands.insert(2, header);
    return t;
}

std::unique_ptr<TDataSet> groupedMembers(int count)
{
    QVector<QVariantList> rows;
    // (i - 1) / 10 + 1 puts rows 1–10 in group 1 and rows 11–20 in group 2, so 100 rows give ten
    // groups. Names are padded to three digits, so row 7 ends in 007.
    for (int i = 1; i <= count; ++i)
        rows.append({(i - 1) / 10 + 1, QStringLiteral("会员%1").arg(i, 3, 10, QLatin1Char('0')),
                     static_cast<double>(i)});
    return fixtures::dataSet(
        {QStringLiteral("F_group"), QStringLiteral("F_name"), QStringLiteral("F_totalprice")}, rows);
}

} // namespace

class TestReportWindows : public QObject
{
    Q_OBJECT

private slots:
    void dateRangeCaption_data();
    void dateRangeCaption();
    void gridFooterText_data();
    void gridFooterText();
    void printReportShowsPreviewOnlyWithRows();
    void printReportUsesSharedVariableSourceWhileItsWindowLives();
    void printGridPrintsVisibleColumnsTitleAndFooter();
    void printGridFitModes();
    void previewNavigatesSearchesAndExports();
    void previewPageSetupLaysOutAgain();
    void designerEditsWithMouseUndoAndSavesRoundTrip();
    void designerInsertsFieldsAndPreviews();
    void reportManagerOpensChosenTemplate();
    void tallRemarkPrintsEveryLineOnce();
    void previewSavesAndOpensPreparedReports();
    void previewOutlineGoesToGroups();
    void previewExportsXmlAndRtf();
};

void TestReportWindows::dateRangeCaption_data()
{
    QTest::addColumn<bool>("fromTicked");
    QTest::addColumn<bool>("toTicked");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("caption");
    QTest::newRow("both ticked") << true << true << QStringLiteral("消费")
                                 << QStringLiteral("消费日期：自 2024年01月01日 至 2024年01月31日");
    // An unticked date prints a fixed phrase in place of the date. A blank or all-space prefix
    // falls back to a default prefix.
    QTest::newRow("none, blank prefix")
        << false << false << QString() << QStringLiteral("统计日期：自 启用系统 至 记帐最后一天");
    QTest::newRow("prefix of blanks")
        << false << true << QStringLiteral("  ") << QStringLiteral("统计日期：自 启用系统 至 2024年01月31日");
    QTest::newRow("from only") << true << false << QStringLiteral("兑换")
                               << QStringLiteral("兑换日期：自 2024年01月01日 至 记帐最后一天");
}

void TestReportWindows::dateRangeCaption()
{
    QFETCH(bool, fromTicked);
    QFETCH(bool, toTicked);
    QFETCH(QString, prefix);
    QFETCH(QString, caption);
    // Fixed dates in January 2024 make the expected captions independent of today. Months and days
    // are printed with two digits.
    QCOMPARE(DateRangeCaption(fromTicked, QDate(2024, 1, 1), toTicked, QDate(2024, 1, 31), prefix), caption);
}

void TestReportWindows::gridFooterText_data()
{
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("printed");
    // Only the exact lower-case word date becomes the print date. "Date" stays as text, and a
    // footer of spaces only prints nothing.
    QTest::newRow("date") << QStringLiteral("date") << QStringLiteral("打印日期：2024年03月05日");
    QTest::newRow("other text") << QStringLiteral("制表：张三") << QStringLiteral("制表：张三");
    QTest::newRow("Date is text") << QStringLiteral("Date") << QStringLiteral("Date");
    QTest::newRow("blank") << QStringLiteral("   ") << QString();
}

void TestReportWindows::gridFooterText()
{
    QFETCH(QString, footer);
    QFETCH(QString, printed);
    // A fixed day is passed in, so the printed date does not depend on the clock.
    QCOMPARE(report::gridFooterText(footer, QDate(2024, 3, 5)), printed);
}

void TestReportWindows::printReportShowsPreviewOnlyWithRows()
{
    TestEnv env(false);
    QVERIFY(saveTemplateFile(fixtures::memberList(), templatePath(QStringLiteral("frMemList")), nullptr));
    ShowCapture shown;
    const auto empty = fixtures::members(0);
    // An empty data set and a null pointer both make PrintReport return false without showing
    // anything.
    QVERIFY(!PrintReport(QStringLiteral("frMemList"), empty.get()));
    QVERIFY(!PrintReport(QStringLiteral("frMemList"), nullptr));
    QCOMPARE(shown.count, 0);

    const auto set = fixtures::members(3);
    QVERIFY(PrintReport(QStringLiteral("frMemList"), set.get()));
    // The window is identified by its object name, and it is the only one shown.
    QCOMPARE(shown.names, QStringList{QStringLiteral("TfrmReportPreview")});
    // The third member appears on the first page, so all three rows were printed.
    QVERIFY(shown.prepared.pageTexts(0).contains(QStringLiteral("会员003")));

    // A missing template shows an empty report, without a message.
    QVERIFY(PrintReport(QStringLiteral("frNoSuch"), set.get()));
    // The missing template still opened a window, which makes it the second shown.
    QCOMPARE(shown.count, 2);
    QVERIFY(shown.prepared.pages.value(0).items.isEmpty());
    QVERIFY(env.mess().messages.isEmpty());
}

void TestReportWindows::printReportUsesSharedVariableSourceWhileItsWindowLives()
{
    TestEnv env(false);
    TReportTemplate t;
    t.bands << fixtures::band(
        BandKind::ReportTitle, 8,
        {fixtures::text(QStringLiteral("D"), QRectF(0, 0, 150, 8), QStringLiteral("[memoDate]"))});
    QVERIFY(saveTemplateFile(t, templatePath(QStringLiteral("frXsrecDetail")), nullptr));
    const auto set = fixtures::members(1);
    ShowCapture shown;
    int asked = 0;
    {
        // The variable source's lifetime is tied to this QObject, which is destroyed at the
        // closing brace.
        QObject window;
        TReportBindings::instance().setVariableSource(&window, [&asked](const QString& name) -> QVariant {
            ++asked;
            // With both dates unticked, the caption carries the fixed phrases at both ends. It
            // becomes the only text of the title object.
            return name == QLatin1String("memoDate")
                       ? DateRangeCaption(false, QDate(), false, QDate(), QStringLiteral("消费"))
                       : QVariant();
        });
        QVERIFY(PrintReport(QStringLiteral("frXsrecDetail"), set.get()));
        QCOMPARE(shown.prepared.pageTexts(0),
                 QStringList{QStringLiteral("消费日期：自 启用系统 至 记帐最后一天")});
        // Asked once, for the one variable the template uses in one print.
        QCOMPARE(asked, 1);
    }
    // The window has closed: its callback is never asked again.
    QVERIFY(PrintReport(QStringLiteral("frXsrecDetail"), set.get()));
    // The QObject is gone, so its source was dropped and the count stays at one.
    QCOMPARE(asked, 1);
    // memoDate now has no value, so the title object prints nothing and page 0 has no texts at
    // all.
    QVERIFY(shown.prepared.pageTexts(0).isEmpty());
}

void TestReportWindows::printGridPrintsVisibleColumnsTitleAndFooter()
{
    TestEnv env(false);
    // F_secret is in the data but its column is marked invisible below, so its header and values
    // must never print.
    const auto set = fixtures::dataSet({QStringLiteral("F_EmpName"), QStringLiteral("F_OperType"),
                                        QStringLiteral("F_secret"), QStringLiteral("F_amount")},
                                       {{QStringLiteral("admin"), QStringLiteral("操作员登录成功！"), 1, 1.5},
                                        {QStringLiteral("张三"), QStringLiteral("新增会员"), 2, 2.25}});
    TGridPrint grid;
    grid.data = set.get();
    grid.columns = {
        {QStringLiteral("F_EmpName"), QStringLiteral("操作员"), 80, true, 0, {}, 1, QStringLiteral("合计")},
        {QStringLiteral("F_secret"), QStringLiteral("隐藏"), 80, false, 0, {}, 0, {}},
        {QStringLiteral("F_OperType"), QStringLiteral("操作类型"), 160, true, 1, {}, 0, {}},
        {QStringLiteral("F_amount"), QStringLiteral("金额"), 80, true, 2, QStringLiteral("￥,0.00"), 2, {}},
    };
    ShowCapture shown;
    // The title goes in with fit mode 1, the footer keyword date and a caption line. The date
    // footer prints today's date, so the expected line is built from currentDate.
    PrintGrid(grid, QStringLiteral("工作日志列表"), 1, QStringLiteral("date"), QStringLiteral("第一班"));
    QCOMPARE(shown.count, 1);
    const QString today =
        QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
    // Text order: the title, the caption, the visible headers in column order, then the cells row
    // by row. Then come the footer label, the sum 1.50 + 2.25 = 3.75 in the amount's format, and
    // the date line.
    QCOMPARE(
        shown.prepared.pageTexts(0),
        (QStringList{QStringLiteral("\n工作日志列表\n"), QStringLiteral("第一班"), QStringLiteral("操作员"),
                     QStringLiteral("操作类型"), QStringLiteral("金额"), QStringLiteral("admin"),
                     QStringLiteral("操作员登录成功！"), QStringLiteral("￥1.50"), QStringLiteral("张三"),
                     QStringLiteral("新增会员"), QStringLiteral("￥2.25"), QStringLiteral("合计"),
                     QStringLiteral("￥3.75"), today}));
    // Three title lines: empty, the title, empty.
    const TRenderItem& title = shown.prepared.pages[0].items[0];
    // The title is a single item whose lines hold the empty-title-empty layout, not three separate
    // items.
    QCOMPARE(title.lines, (QStringList{QString(), QStringLiteral("工作日志列表"), QString()}));
    // Margins of 1 mm; the header font is 宋体 (or its installed stand-in).
    QCOMPARE(title.rect.topLeft(), QPointF(1, 1));
    QCOMPARE(shown.prepared.page.marginRight, 1.0);
    QCOMPARE(shown.prepared.pages[0].items[1].font.family, resolveFontFamily(QStringLiteral("宋体")));
}

void TestReportWindows::printGridFitModes()
{
    const auto set = fixtures::dataSet(
        {QStringLiteral("a"), QStringLiteral("b")},
        {{QStringLiteral("短"), QStringLiteral("很长很长很长很长很长很长很长很长很长的内容")}});
    TGridPrint grid;
    grid.data = set.get();
    grid.columns = {{QStringLiteral("a"), QStringLiteral("甲"), 300, true, 0, {}, 0, {}},
                    {QStringLiteral("b"), QStringLiteral("乙"), 100, true, 0, {}, 0, {}}};
    // Collects the widths of the master data band's objects, one per printed column, in column
    // order.
    auto widths = [](const TReportTemplate& t) {
        QVector<double> w;
        for (const TReportBand& b : t.bands)
            if (b.kind == BandKind::MasterData)
                for (const TReportObject& o : b.objects)
                    w << o.geometry.width();
        return w;
    };
    const QDate day(2024, 3, 5);
    // 0 and 1: the page width shared by the columns' widths; 0 stretches rows, 1 does not wrap.
    const TReportTemplate fit0 = gridTemplate(grid, QStringLiteral("T"), 0, {}, {}, day);
    const TReportTemplate fit1 = gridTemplate(grid, QStringLiteral("T"), 1, {}, {}, day);
    // Worked example: the columns ask for 300 and 100, 400 in all. Sharing 208 mm gives
    // 208·300/400 = 156 and 208·100/400 = 52.
    QCOMPARE(widths(fit0), (QVector<double>{156.0, 52.0}));
    QCOMPARE(widths(fit1), widths(fit0));
    // bands[2] is the grid's master data band. objects[1] is the cell of column b, which holds the
    // long text.
    const TReportObject& cell0 = fit0.bands[2].objects[1];
    QVERIFY(cell0.canGrow && cell0.wordWrap);
    QVERIFY(!fit1.bands[2].objects[1].wordWrap);
    // Other values: widths by content, so the long column gets the larger share.
    const QVector<double> optimal = widths(gridTemplate(grid, QStringLiteral("T"), 5, {}, {}, day));
    // With fit value 5, widths follow content. Column b's long text therefore takes more than
    // column a, even though it asked for a third of a's width, and the two still add up to 208 mm.
    QVERIFY(optimal[1] > optimal[0]);
    QCOMPARE(optimal[0] + optimal[1], 208.0);
    // The stretched row holds the whole long text.
    const TPreparedReport r = prepareReport(fit0, {{gridDataSetName(), set.get()}}, {});
    // The cell can grow and wraps in fit mode 0, so the long text prints whole instead of being
    // cut.
    QVERIFY(r.pageTexts(0).contains(QStringLiteral("很长很长很长很长很长很长很长很长很长的内容")));
}

void TestReportWindows::previewNavigatesSearchesAndExports()
{
    TestEnv env(false);
    const auto set = fixtures::members(100);
    const TPreparedReport prepared =
        prepareReport(fixtures::memberList(), {{QStringLiteral("frxDM"), set.get()}}, {});
    TfrmReportPreview preview(prepared);
    // 100 members lay out on three pages, numbered 0 to 2.
    QCOMPARE(preview.preparedReport().pageCount(), 3);
    auto action = [&preview](const char* name) { return preview.findChild<QAction*>(QLatin1String(name)); };
    QVERIFY(action("actPrint") && action("actPageSetup") && action("actExportPdf") && action("actZoomIn"));
    // The preview starts on page 0, where there is no prior page, so actPrior is disabled.
    QVERIFY(!action("actPrior")->isEnabled());
    action("actLast")->trigger();
    QCOMPARE(preview.currentPage(), 2);
    QVERIFY(!action("actNext")->isEnabled());
    action("actPrior")->trigger();
    QCOMPARE(preview.currentPage(), 1);
    action("actZoomIn")->trigger();
    // The preview is never shown, so it is not fitted to page width. The test expects one zoom-in
    // step from its starting zoom to give 1.25.
    QCOMPARE(preview.zoom(), 1.25);

    // Search moves to the page of the next hit and wraps round.
    auto* search = preview.findChild<QLineEdit*>(QStringLiteral("edtSearch"));
    QVERIFY(search);
    search->setText(QStringLiteral("会员090"));
    action("actFind")->trigger();
    // The hit for member 090 lies on the last page, which is index 2.
    QCOMPARE(preview.currentPage(), 2);
    // The first search for the title finds it on the current page 2. The second continues past
    // that hit and wraps round to page 0.
    QVERIFY(preview.find(QStringLiteral("会员列表")));
    QCOMPARE(preview.currentPage(), 2);
    QVERIFY(preview.find(QStringLiteral("会员列表")));
    QCOMPARE(preview.currentPage(), 0);
    search->setText(QStringLiteral("没有的内容"));
    action("actFind")->trigger();
    // A search with no hit leaves the page alone and reports the text in a message.
    QCOMPARE(env.mess().last(), QStringLiteral("没有找到“没有的内容”。"));

    // Exports ask for a file name and write the prepared report.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("list"));
    // Returns the path only for a save dialog whose filter offers *.csv. Any other dialog gets an
    // empty name, which the preview treats as cancelled.
    const auto oldDialogs =
        filedialogs::setHandler([&csv](const QString&, const QString&, const QString& filter, bool save) {
            return save && filter.contains(QStringLiteral("*.csv")) ? csv : QString();
        });
    action("actExportCsv")->trigger();
    // The handler returned a name without a suffix, and the export added .csv.
    QFile f(csv + QStringLiteral(".csv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The CSV starts with the title and "1 / 3" on one line separated by ";", then the header,
    // then the first member with its amount in two decimals.
    QVERIFY(
        QString::fromUtf8(f.readAll()).startsWith(QStringLiteral("会员列表;1 / 3\n姓名\n会员001;1.00\n")));
    // A cancelled file dialog writes nothing.
    action("actExportPdf")->trigger();
    // Only the CSV exists, because the PDF dialog got an empty name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    filedialogs::setHandler(oldDialogs);
    // A file that cannot be written is reported.
    env.mess().clear();
    // The folder none does not exist, so the HTML file cannot be created. exportTo returns false
    // and raises exactly one error message.
    QVERIFY(
        !preview.exportTo(TfrmReportPreview::ExportKind::Html, dir.filePath(QStringLiteral("none/a.html"))));
    QCOMPARE(env.mess().messages.size(), 1);
    QCOMPARE(env.mess().messages[0].kind, int(mkError));
}

void TestReportWindows::previewPageSetupLaysOutAgain()
{
    TestEnv env(false);
    const auto set = fixtures::members(100);
    TReport r;
    r.setTemplate(fixtures::memberList());
    r.bind(QStringLiteral("frxDM"), set.get());
    // The hook switches the open preview to landscape through applyPage, which re-prepares the
    // report through the TReport it came from.
    ShowCapture shown([](QDialog& w) {
        auto& preview = static_cast<TfrmReportPreview&>(w);
        TReportPage landscape = preview.preparedReport().page;
        landscape.landscape = true;
        preview.applyPage(landscape);
    });
    r.showPreview();
    QCOMPARE(shown.count, 1);
    // The captured report is the one before the change; the template took the new page.
    QCOMPARE(shown.prepared.pageCount(), 3);
    QVERIFY(r.reportTemplate().page.landscape);
    // Laying out again on the landscape page gives 4 pages against the 3 portrait ones.
    QCOMPARE(r.prepare().pageCount(), 4);
}

void TestReportWindows::designerEditsWithMouseUndoAndSavesRoundTrip()
{
    TestEnv env(false);
    QVERIFY(saveTemplateFile(fixtures::memberList(), templatePath(QStringLiteral("frGoodList")), nullptr));
    const auto goods = fixtures::dataSet({QStringLiteral("F_code"), QStringLiteral("F_name")},
                                         {{QStringLiteral("001"), QStringLiteral("洗发水")}});
    TReportTemplate designed;
    // All designer checks run inside the hook while DesignReport shows the window. designed
    // carries the final model out for comparison with the saved file.
    ShowCapture shown([&](QDialog& w) {
        auto* designer = qobject_cast<TfrmReportDesigner*>(&w);
        QVERIFY(designer);
        designer->show();
        QVERIFY(QTest::qWaitForWindowExposed(designer));
        // The variables are the category "自定义变量" with the three names, all empty.
        QCOMPARE(designer->model().variableCategory, QStringLiteral("自定义变量"));
        QCOMPARE(designer->model().variables.size(), 3);
        QCOMPARE(designer->model().variables[1], (TReportVariable{QStringLiteral("memoDate"), QString()}));

        // Add a text object to the data band through the toolbar.
        designer->selectBand(2);
        // Band 2 is selected first so actAddText puts the object into it. The new object gets the
        // first free name Text1 and a default 30 by 5 mm rect at 2, 1.
        designer->findChild<QAction*>(QStringLiteral("actAddText"))->trigger();
        const QString name = designer->selectedObject();
        QCOMPARE(name, QStringLiteral("Text1"));
        TReportTemplate m = designer->model();
        QCOMPARE(m.findObject(name)->geometry, QRectF(2, 1, 30, 5));

        // Drag it 20 mm right with the mouse: it lands on the snap grid.
        const QRectF band = designer->bandRect(2);
        // The grab point lies 10 mm right and 3 mm down from the band's top left. That is inside
        // the object's x 2–32, y 1–6 rect, so the drag picks it up.
        const QPointF grab = band.topLeft() + QPointF(10, 3);
        // A 20.3 mm drag moves x from 2 to 22.3, which snaps to 22. y is unchanged.
        mouseDrag(designer->view(), grab, grab + QPointF(20.3, 0));
        m = designer->model();
        QCOMPARE(m.findObject(name)->geometry, QRectF(22, 1, 30, 5));

        // Resize it by its handle.
        const QPointF handle = band.topLeft() + QPointF(22 + 30, 1 + 5);
        // The point at 22 + 30 and 1 + 5 is the object's bottom-right corner, where its resize
        // handle sits. Dragging it 10 mm right widens the object from 30 to 40.
        mouseDrag(designer->view(), handle, handle + QPointF(10, 0));
        m = designer->model();
        QCOMPARE(m.findObject(name)->geometry, QRectF(22, 1, 40, 5));

        // Undo twice puts it back where it was added; redo moves it again.
        QUndoStack* undo = designer->undoStack();
        // The first undo reverts the resize and the second reverts the move. Each mouse edit is
        // one undo step.
        undo->undo();
        undo->undo();
        m = designer->model();
        QCOMPARE(m.findObject(name)->geometry, QRectF(2, 1, 30, 5));
        undo->redo();
        m = designer->model();
        QCOMPARE(m.findObject(name)->geometry, QRectF(22, 1, 30, 5));
        // The scene item is checked as well, so undo and redo must move the drawn item and not
        // only the model.
        QCOMPARE(designer->objectItem(name)->geometry(), QRectF(22, 1, 30, 5));

        // Property panel: bold and right aligned.
        designer->selectObject(name);
        // setChecked runs the property panel's handler, which writes bold into the selected
        // object.
        designer->findChild<QCheckBox*>(QStringLiteral("chkBold"))->setChecked(true);
        m = designer->model();
        QVERIFY(m.findObject(name)->font.bold);

        designer->findChild<QAction*>(QStringLiteral("actSave"))->trigger();
        QVERIFY(!designer->isModified());
        designed = designer->model();
    });
    DesignReport(QStringLiteral("frGoodList"), goods.get());
    QCOMPARE(shown.count, 1);
    TReportTemplate loaded;
    QCOMPARE(loadTemplateFile(templatePath(QStringLiteral("frGoodList")), &loaded, nullptr),
             LoadStatus::Loaded);
    // The JSON text and the model must both match, so the file holds exactly what the designer had
    // when it saved.
    QCOMPARE(loaded.toJson(), designed.toJson());
    QVERIFY(loaded == designed);
    QVERIFY(env.mess().messages.isEmpty());
}

void TestReportWindows::designerInsertsFieldsAndPreviews()
{
    TestEnv env(false);
    const auto set = fixtures::members(2);
    TReport r(QStringLiteral("frNew"));
    // No file exists yet, so the designer starts from an empty template.
    QCOMPARE(r.loadStatus(), LoadStatus::Missing);
    r.bind(QStringLiteral("frxDM"), set.get());
    TfrmReportDesigner designer(r);
    // A new template: add a data band, then a field from the tree by double click.
    const int band = designer.addBand(BandKind::MasterData);
    // A new master data band takes frxDM, the data set bound to the report.
    QCOMPARE(designer.model().bands[band].dataSet, QStringLiteral("frxDM"));
    auto* tree = designer.findChild<QTreeWidget*>(QStringLiteral("dataTree"));
    QVERIFY(tree);
    const QList<QTreeWidgetItem*> hits = tree->findItems(QStringLiteral("F_name"), Qt::MatchRecursive);
    QCOMPARE(hits.size(), 1);
    // The signal is emitted directly to run the designer's handler. The handler inserts the field
    // as a reference expression into the band.
    emit tree->itemDoubleClicked(hits.first(), 0);
    TReportTemplate m = designer.model();
    QCOMPARE(m.bands[band].objects.size(), 1);
    QCOMPARE(m.bands[band].objects[0].text, QStringLiteral("[frxDM.\"F_name\"]"));
    // A drop on the band places the expression where it lands.
    designer.dropExpression(band, QPointF(40.2, 1.4), QStringLiteral("[Page#]"));
    m = designer.model();
    // 40.2 and 1.4 snap to 40 and 1.
    QCOMPARE(m.bands[band].objects[1].geometry.topLeft(), QPointF(40, 1));
    // Preview from the designer shows the rows.
    ShowCapture shown;
    designer.findChild<QAction*>(QStringLiteral("actPreview"))->trigger();
    // Two members, each row showing the name and then the page expression, which prints 1 because
    // both rows fit on one page.
    QCOMPARE(shown.prepared.pageTexts(0), (QStringList{QStringLiteral("会员001"), QStringLiteral("1"),
                                                       QStringLiteral("会员002"), QStringLiteral("1")}));
    // Closing with changes asks whether to save; "no" leaves the file uncreated.
    env.mess().answers << maNo;
    // reject asks the question and consumes the queued answer "no" instead of waiting for a click.
    designer.reject();
    QCOMPARE(env.mess().last(), QStringLiteral("报表模板已修改，是否保存？"));
    QVERIFY(!QFile::exists(templatePath(QStringLiteral("frNew"))));
    // Deleting the band removes it with its objects; undo brings them back.
    designer.selectBand(band);
    // The band is selected first, so deleteSelection removes the whole band.
    designer.deleteSelection();
    QVERIFY(designer.model().bands.isEmpty());
    designer.undoStack()->undo();
    // Undo brings the band back with both its objects: the field and the dropped expression.
    QCOMPARE(designer.model().bands.value(0).objects.size(), 2);
}

void TestReportWindows::reportManagerOpensChosenTemplate()
{
    TestEnv env(false);
    TReportTemplate t;
    t.bands << fixtures::band(
        BandKind::MasterData, 6,
        {fixtures::text(QStringLiteral("N"), QRectF(0, 0, 60, 6), QStringLiteral("[frxDM.\"F_name\"]")),
         fixtures::text(QStringLiteral("B"), QRectF(60, 0, 60, 6),
                        QStringLiteral("[frxDetail1.\"F_code\"]"))},
        QStringLiteral("frxMain"));
    // Both manager entries are saved with the same template, so they differ only in how frxDM gets
    // bound.
    for (const QString& n : {QStringLiteral("frMemXianqing"), QStringLiteral("frMemList")})
        QVERIFY(saveTemplateFile(t, templatePath(n), nullptr));
    const auto members = fixtures::members(2);
    const auto bills = fixtures::dataSet({QStringLiteral("F_code")}, {{QStringLiteral("XF001")}});
    const auto other = fixtures::members(1);
    // The shared bindings hold a one-member frxDM. The manager gets its own two members and a
    // bills set named frxDetail1.
    TReportBindings::instance().bind(QStringLiteral("frxDM"), other.get());
    TFrmReportManager manager(members.get(), {{QStringLiteral("frxDetail1"), bills.get()}});
    QCOMPARE(manager.windowTitle(), QStringLiteral("报表管理器"));
    ShowCapture shown;
    auto* preview = manager.findChild<QPushButton*>(QStringLiteral("btnPreview"));
    auto* design = manager.findChild<QPushButton*>(QStringLiteral("btnDesign"));
    QVERIFY(preview && design && manager.findChild<QPushButton*>(QStringLiteral("btnClose")));
    // Without a chosen entry nothing happens.
    preview->click();
    // Neither button does anything without a selected list row.
    design->click();
    QCOMPARE(shown.count, 0);
    // "当前会员统计列表" binds frxDM to the member list.
    manager.list()->setCurrentRow(1);
    // Row 1 binds frxDM to the manager's members, so the two rows carry both names, each followed
    // by the bill code.
    preview->click();
    QCOMPARE(shown.prepared.pageTexts(0), (QStringList{QStringLiteral("会员001"), QStringLiteral("XF001"),
                                                       QStringLiteral("会员002"), QStringLiteral("XF001")}));
    // "当前会员档案详表" keeps the shared frxDM.
    manager.list()->setCurrentRow(0);
    // Row 0 leaves frxDM to the shared bindings. The band still runs two rows, but each name comes
    // from the one-member frxDM, so texts 0 and 2 both read member 001.
    preview->click();
    QCOMPARE(shown.prepared.pageTexts(0).value(0), QStringLiteral("会员001"));
    QCOMPARE(shown.prepared.pageTexts(0).size(), 4);
    QCOMPARE(shown.prepared.pageTexts(0).value(2), QStringLiteral("会员001"));
    design->click();
    QCOMPARE(shown.names.last(), QStringLiteral("TfrmReportDesigner"));
    // The shared bindings are cleared so the frxDM bound here does not leak into later tests.
    TReportBindings::instance().clear();
}

void TestReportWindows::tallRemarkPrintsEveryLineOnce()
{
    // The PDF text is read with the external pdftotext tool, so the test is skipped where it is
    // not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    TestEnv env(false);
    QVERIFY(saveTemplateFile(fixtures::remarkList(), templatePath(QStringLiteral("frRemarks")), nullptr));
    const auto set = fixtures::dataSet({QStringLiteral("F_name"), QStringLiteral("F_memo")},
                                       {{QStringLiteral("甲"), fixtures::remark(200)}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("remarks.pdf"));
    int pages = 0;
    ShowCapture shown([&](QDialog& w) {
        auto& preview = static_cast<TfrmReportPreview&>(w);
        pages = preview.preparedReport().pageCount();
        // The export runs inside the hook, because the preview exists only while it is being
        // shown.
        QVERIFY(preview.exportTo(TfrmReportPreview::ExportKind::Pdf, pdf));
    });
    QVERIFY(PrintReport(QStringLiteral("frRemarks"), set.get()));
    QCOMPARE(shown.count, 1);
    QVERIFY(pages >= 3);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // pdftotext gets up to 20 seconds to finish.
    QVERIFY(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the form-feed count must equal the preview's
    // page count.
    QCOMPARE(text.count(QLatin1Char('\f')), pages);
    QStringList found;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QLatin1String("remark-line-")))
            found << line.trimmed();
    // Every remark line must appear exactly once and in order. A line printed on both sides of a
    // page break, or dropped at one, makes the lists differ.
    QCOMPARE(found, fixtures::remark(200).split(QLatin1Char('\n')));
}

void TestReportWindows::previewSavesAndOpensPreparedReports()
{
    TestEnv env(false);
    const auto set = groupedMembers(100);
    const TPreparedReport original = prepareReport(groupedList(), {{QStringLiteral("frxDM"), set.get()}}, {});
    TfrmReportPreview preview(original);
    QTemporaryDir dir;
    // The handler returns whatever chosen holds at call time, so the test steers each dialog by
    // reassigning it.
    QString chosen = dir.filePath(QStringLiteral("list"));
    QStringList filters;
    const auto oldDialogs =
        filedialogs::setHandler([&](const QString&, const QString&, const QString& filter, bool) {
            filters << filter;
            return chosen;
        });
    auto action = [](QWidget& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); };
    QVERIFY(action(preview, "actSave") && action(preview, "actOpen"));
    QCOMPARE(action(preview, "actSave")->text(), QStringLiteral("保存"));
    QCOMPARE(action(preview, "actOpen")->text(), QStringLiteral("打开"));
    action(preview, "actSave")->trigger();
    // The name had no suffix, so saving added .mrp.
    const QString saved = chosen + QStringLiteral(".mrp");
    QVERIFY(QFile::exists(saved));
    QVERIFY(filters.last().contains(QStringLiteral("*.mrp")));

    // Another preview opens the file and shows the same pages and outline.
    const auto few = fixtures::members(2);
    // A different, two-member report, so opening the file must replace it entirely.
    TfrmReportPreview other(
        prepareReport(fixtures::memberList(), {{QStringLiteral("frxDM"), few.get()}}, {}));
    chosen = saved;
    action(other, "actOpen")->trigger();
    comparePages(other.preparedReport(), original);
    QCOMPARE(other.preparedReport().outline, original.outline);
    // The outline has one entry per group header: ten groups.
    QCOMPARE(other.outlineTree()->topLevelItemCount(), 10);
    QCOMPARE(other.windowTitle(), QStringLiteral("预览 - 会员列表"));
    // Opened pages cannot be laid out again for other page settings.
    QVERIFY(!action(other, "actPageSetup")->isEnabled());
    // The opened report carries no template to lay out again, so only the original preview keeps
    // page setup enabled.
    QVERIFY(action(preview, "actPageSetup")->isEnabled());
    QTemporaryDir out;
    QVERIFY(other.exportTo(TfrmReportPreview::ExportKind::Csv, out.filePath(QStringLiteral("b.csv"))));
    QVERIFY(preview.exportTo(TfrmReportPreview::ExportKind::Csv, out.filePath(QStringLiteral("a.csv"))));
    QFile a(out.filePath(QStringLiteral("a.csv")));
    QFile b(out.filePath(QStringLiteral("b.csv")));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Both CSV exports must be byte for byte equal.
    QCOMPARE(b.readAll(), a.readAll());
    // Printing the opened report draws the same pages as printing the original.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("printed.pdf")));
    // Printing to a PDF printer needs no real printer. A non-empty file shows that pages were
    // drawn.
    QVERIFY(other.printTo(printer));
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);

    // A damaged or foreign file is reported and the preview keeps its report.
    env.mess().clear();
    // The page is moved to 1 so the failed opens can be seen to keep the current page.
    other.setCurrentPage(1);
    QFile damaged(dir.filePath(QStringLiteral("damaged.mrp")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    QFile good(saved);
    QVERIFY(good.open(QIODevice::ReadOnly));
    // Half of a valid saved file, which must be reported as damaged, not as foreign.
    damaged.write(good.read(good.size() / 2));
    damaged.close();
    chosen = damaged.fileName();
    action(other, "actOpen")->trigger();
    QCOMPARE(env.mess().messages.size(), 1);
    QCOMPARE(env.mess().messages[0].kind, int(mkError));
    QVERIFY(env.mess().last().contains(QStringLiteral("报表文件已损坏。")));
    comparePages(other.preparedReport(), original);
    QCOMPARE(other.currentPage(), 1);
    // A CSV file is not a saved report, which gives a different message.
    chosen = out.filePath(QStringLiteral("a.csv"));
    action(other, "actOpen")->trigger();
    QVERIFY(env.mess().last().contains(QStringLiteral("该文件不是本系统保存的报表文件。")));
    comparePages(other.preparedReport(), original);
    // A cancelled dialog does nothing.
    env.mess().clear();
    // An empty name cancels both opening and saving, with no message.
    chosen.clear();
    action(other, "actOpen")->trigger();
    action(other, "actSave")->trigger();
    QVERIFY(env.mess().messages.isEmpty());
    // A file that cannot be written is reported.
    chosen = dir.filePath(QStringLiteral("no/such/folder/x.mrp"));
    // The folders do not exist, so saving fails with a message that starts with the save-failed
    // text.
    action(other, "actSave")->trigger();
    QCOMPARE(env.mess().messages.size(), 1);
    QVERIFY(env.mess().last().startsWith(QStringLiteral("保存失败：")));
    filedialogs::setHandler(oldDialogs);
}

void TestReportWindows::previewOutlineGoesToGroups()
{
    TestEnv env(false);
    const auto set = groupedMembers(100);
    TfrmReportPreview preview(prepareReport(groupedList(), {{QStringLiteral("frxDM"), set.get()}}, {}));
    QTreeWidget* tree = preview.outlineTree();
    QVERIFY(tree);
    auto* toggle = preview.findChild<QAction*>(QStringLiteral("actOutline"));
    QVERIFY(toggle && toggle->isCheckable());
    // Hidden at first; the tool button shows and hides it.
    QVERIFY(!preview.outlineVisible());
    // The action is checkable, so each trigger flips the outline between shown and hidden.
    toggle->trigger();
    QVERIFY(preview.outlineVisible());
    QCOMPARE(tree->topLevelItemCount(), 10);
    for (int g = 0; g < 10; ++g) {
        QTreeWidgetItem* item = tree->topLevelItem(g);
        QCOMPARE(item->text(0), QStringLiteral("第%1组").arg(g + 1));
        // A click on a group entry jumps to the page where that group starts.
        emit tree->itemClicked(item, 0);
        // The page shown holds the group's header and its first member.
        const QStringList texts = preview.preparedReport().pageTexts(preview.currentPage());
        QVERIFY(texts.contains(item->text(0)));
        QVERIFY(texts.contains(QStringLiteral("会员%1").arg(g * 10 + 1, 3, 10, QLatin1Char('0'))));
    }
    // The last groups lie past the first page, so the page has moved from 0.
    QVERIFY(preview.currentPage() > 0);
    toggle->trigger();
    QVERIFY(!preview.outlineVisible());
    QVERIFY(!toggle->isChecked());

    // Without groups the outline lists the pages.
    const auto plain = fixtures::members(100);
    // Without group headers the outline has one entry per page, three for 100 members, and
    // clicking an entry goes to that page.
    TfrmReportPreview pages(
        prepareReport(fixtures::memberList(), {{QStringLiteral("frxDM"), plain.get()}}, {}));
    pages.setOutlineVisible(true);
    QCOMPARE(pages.outlineTree()->topLevelItemCount(), 3);
    QCOMPARE(pages.outlineTree()->topLevelItem(2)->text(0), QStringLiteral("第 3 页"));
    emit pages.outlineTree()->itemClicked(pages.outlineTree()->topLevelItem(2), 0);
    QCOMPARE(pages.currentPage(), 2);
    emit pages.outlineTree()->itemClicked(pages.outlineTree()->topLevelItem(0), 0);
    QCOMPARE(pages.currentPage(), 0);
}

void TestReportWindows::previewExportsXmlAndRtf()
{
    TestEnv env(false);
    const auto set = fixtures::members(3);
    TfrmReportPreview preview(
        prepareReport(fixtures::memberList(), {{QStringLiteral("frxDM"), set.get()}}, {}));
    QTemporaryDir dir;
    const auto oldDialogs =
        filedialogs::setHandler([&dir](const QString&, const QString&, const QString& filter, bool save) {
            // A non-save dialog gets an empty name and is treated as cancelled.
            if (!save)
                return QString();
            // The XML dialog gets a bare name and the export appends .xml. The RTF dialog gets a
            // name already ending in .rtf, which must not gain a second suffix.
            return dir.filePath(filter.contains(QStringLiteral("*.xml")) ? QStringLiteral("list")
                                                                         : QStringLiteral("list.rtf"));
        });
    preview.findChild<QAction*>(QStringLiteral("actExportXml"))->trigger();
    preview.findChild<QAction*>(QStringLiteral("actExportRtf"))->trigger();
    filedialogs::setHandler(oldDialogs);
    QFile xmlFile(dir.filePath(QStringLiteral("list.xml")));
    QVERIFY(xmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(xmlFile.readAll());
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString() + QString::number(xml.lineNumber())));
    // Indices 3 and 4 are the first member's name and amount. They follow three texts, matching
    // the title, page number and header order seen in the CSV.
    QCOMPARE(texts.mid(3, 2), (QStringList{QStringLiteral("会员001"), QStringLiteral("1.00")}));
    QFile rtf(dir.filePath(QStringLiteral("list.rtf")));
    QVERIFY(rtf.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromLatin1(rtf.readAll());
    QVERIFY(text.startsWith(QStringLiteral("{\\rtf1")));
    // 会员003
    QVERIFY(text.contains(QStringLiteral("\\u20250?\\u21592?003")));
    QVERIFY(env.mess().messages.isEmpty());
}

QTEST_MAIN(TestReportWindows)
#include "test_reportwindows.moc"
