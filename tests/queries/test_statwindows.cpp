// The statistics windows: the consumption analysis from the main window's
// command through its charts, the printed charts (drawn bars in the PDF), the
// saved PNG and the export; the goods windows' grids; the member statistics
// with its pie.
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/support.h"
#include "queries/TfrmCltStatCx.h"
#include "queries/TfrmGoodJTHdetail.h"
#include "queries/TfrmGoodXFdetail.h"
#include "queries/TfrmHYxiaofeiFXTotal.h"
#include "queries/TfrmKCgoodDetail.h"
#include "queries/statchart.h"
#include "report/TfrmReportPreview.h"
#include "report/reportprint.h"
#include "statfixtures.h"
#include "stores/statstore.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/dbgrid.h"
#include "widgets/ui_support.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Copies each file of the directory named by MM_QR_DIR into a Qr folder under the test
// environment's directory. QFile::copy does not overwrite, so a file already present there is
// kept.
void shipTemplates(TestEnv& env)
{
    const QDir from(QStringLiteral(MM_QR_DIR));
    QDir().mkpath(env.dir() + QStringLiteral("Qr"));
    for (const QString& f : from.entryList(QDir::Files))
        QFile::copy(from.filePath(f), env.dir() + QStringLiteral("Qr/") + f);
}

// Starts the tool, waits up to 30 seconds and returns what it wrote to standard output, decoded as
// UTF-8. A tool that is not installed or fails to start gives an empty string, which the callers'
// contains checks then report.
QString toolOutput(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pixels that are clearly red (the bars).
int redPixels(const QImage& img)
{
    int n = 0;
    // Converting to RGB32 first lets one set of thresholds apply to any stored image format, such
    // as pdftoppm's pages or the saved chart.
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++n;
        }
    return n;
}

// Columns of red pixels found in runs from left to right: the number of bars
// drawn across a page.
int redRuns(const QImage& img)
{
    // A column counts as red if any pixel in it is red. Bars drawn in the same columns at
    // different heights therefore merge into one run, and so do two bars that touch.
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < rgb.width(); ++x) {
        bool red = false;
        for (int y = 0; y < rgb.height() && !red; ++y) {
            const QColor c = rgb.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
        // A run is counted only on the change from a non-red column to a red one, so a bar many
        // pixels wide counts once.
        if (red && !inRun)
            ++runs;
        inRun = red;
    }
    return runs;
}

// Reads through the grid's model rather than the data set, so the result is the text the grid
// shows for that cell, with the grid's display formatting applied, for the given role.
QString cellText(TDBGrid* g, int row, const QString& field, int role = Qt::DisplayRole)
{
    const int col = g->findColumn(field);
    return g->gridModel()->data(g->gridModel()->index(row, col), role).toString();
}

// While a Drive lives, the commands' exec hook handles every modal dialog. A dialog of type Window
// is counted in opened and handed to fn. Every dialog, of any type, is then answered as rejected
// without being shown. The destructor removes the hook, so the Drive must outlive the command it
// watches.
template <class Window> struct Drive
{
    std::function<void(Window&)> fn;
    int opened = 0;
    explicit Drive(std::function<void(Window&)> f) : fn(std::move(f))
    {
        commands::setExecHook([this](QDialog& d) {
            if (auto* w = qobject_cast<Window*>(&d)) {
                ++opened;
                fn(*w);
            }
            return int(QDialog::Rejected);
        });
    }
    ~Drive() { commands::setExecHook(nullptr); }
};

} // namespace

class TestStatWindows : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts with a show hook that does nothing, so any report preview a window opens
    // returns at once instead of waiting. Tests that need the preview install their own hook.
    void init()
    {
        report::setShowHook([](QDialog&) {});
    }
    // Clears every hook after each test, so a handler that captured a finished test's locals is
    // never called later.
    void cleanup()
    {
        report::setShowHook(nullptr);
        filedialogs::setHandler(nullptr);
        TdmData::setOpenFileHandler(nullptr);
    }
    void analysisEndToEnd();
    void chartItemDrawsBars();
    void goodsWindows();
    void memberStatistics();
    void layoutsAreStoredAndComeBack_data();
    void layoutsAreStoredAndComeBack();
};

void TestStatWindows::analysisEndToEnd()
{
    TestEnv env;
    shipTemplates(env);
    statfixtures::smallShop(env);
    // The statistics store is rebuilt from the fixture's sales before any window reads it; the
    // test stops here if that fails.
    QCOMPARE(int(statstore::rebuild(env.dm())), int(store::Status::Ok));
    env.dm().CurrentOperator = QStringLiteral("admin");
    TFrmMain main;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("analysis.pdf"));
    const QString png = out.filePath(QStringLiteral("chart"));
    bool pdfWritten = false;
    // Exports the preview to PDF the moment it is shown. pdfWritten keeps the export's result, so
    // a failed export can be told apart from a preview that never opened.
    report::setShowHook([&](QDialog& w) {
        if (auto* p = qobject_cast<TfrmReportPreview*>(&w))
            pdfWritten = p->exportTo(TfrmReportPreview::ExportKind::Pdf, pdf);
    });
    QString xlsx;
    // Records the path of the file the window asks to open, instead of opening it. Returning true
    // reports the open as done.
    TdmData::setOpenFileHandler([&xlsx](const QString& path) {
        xlsx = path;
        return true;
    });
    // Save dialogs are answered with the png path, which has no extension; open dialogs get an
    // empty string. The saved chart is read below as png plus ".png", so the window adds the
    // extension itself.
    filedialogs::setHandler(
        [&png](const QString&, const QString&, const QString&, bool save) { return save ? png : QString(); });

    QString caption;
    QString count;
    QStringList tabs;
    QStringList categories;
    QVector<double> amounts;
    QVector<double> traffic;
    QString amountTitle;
    QString trafficAxis;
    // The lambda runs while the window is modal, so it copies what it reads into locals that are
    // compared after the trigger returns. A failing QVERIFY inside returns from the lambda only.
    Drive<TfrmHYxiaofeiFXTotal> drive([&](TfrmHYxiaofeiFXTotal& w) {
        caption = w.windowTitle();
        for (int i = 0; i < w.tabs()->count(); ++i)
            tabs << w.tabs()->tabText(i);
        QVERIFY(!w.fromBox()->isChecked() && !w.toBox()->isChecked());
        // With ten-day periods, the four categories expected below are the 1st, 11th and 21st of
        // January and the 1st of February.
        w.setPeriod(DayPeriod::TenDays);
        w.tabs()->setCurrentIndex(1); // the toolbar acts on the list from the chart page too
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        count = w.statusPanel(0, 2)->text();
        categories = w.amountChart()->categories();
        amounts = w.amountChart()->values();
        traffic = w.trafficChart()->values();
        amountTitle = w.amountChart()->title();
        trafficAxis = w.trafficChart()->leftTitle();
        QCOMPARE(w.trafficChart()->categories(), categories);
        // The list sorted by amount and queried again: the bars still run by date.
        w.dataSet(0)->sort(QStringLiteral("F_totalPrice DESC"));
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(w.dataSet(0)->value(0, QStringLiteral("F_totalPrice")).toDouble(), 127.0);
        QCOMPARE(w.amountChart()->categories(), categories);
        QCOMPARE(w.amountChart()->values(), amounts);
        QCOMPARE(w.trafficChart()->values(), traffic);
        // The three buttons are pressed inside the modal window. The PNG, the PDF (through the
        // show hook) and the spreadsheet (through the open-file handler) therefore all exist once
        // the command returns.
        w.button(QStringLiteral("tbSaveChart"))->click();
        w.button(QStringLiteral("tbPrint"))->click();
        w.button(QStringLiteral("tbExpert"))->click();
    });
    // Triggering the main window's command opens the analysis window modally. The Drive hook then
    // runs the checks above and rejects the window.
    main.command(QStringLiteral("act411"))->trigger();

    QCOMPARE(drive.opened, 1);
    QCOMPARE(caption, QStringLiteral("消费统计图表"));
    QCOMPARE(tabs, (QStringList{" 列表显示 ", "按消费额统计", "按额流量统计"}));
    QCOMPARE(count, QStringLiteral("记录数/4"));
    QCOMPARE(categories, (QStringList{"2024-01-01", "2024-01-11", "2024-01-21", "2024-02-01"}));
    // One period sums to a negative amount (-30), so the chart must be able to draw a bar below
    // zero.
    QCOMPARE(amounts, (QVector<double>{40, 127, -30, 108}));
    QCOMPARE(traffic, (QVector<double>{1, 3, 1, 5}));
    QCOMPARE(amountTitle, QStringLiteral("会员消费统计柱状图"));
    QCOMPARE(trafficAxis, QStringLiteral("客流量"));

    // The saved chart is a picture with its red bars.
    const QImage saved(png + QStringLiteral(".png"));
    QVERIFY(!saved.isNull());
    QVERIFY2(redPixels(saved) > 500, "the saved chart shows its bars");

    QVERIFY(!xlsx.isEmpty());
    QVERIFY(QFileInfo(xlsx).size() > 0);
    // An xlsx file is a zip archive. Python's zipfile prints the workbook and shared-strings parts
    // as plain XML, so the caption and a period label can be searched as text.
    const QString sheet = toolOutput(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "import sys,zipfile;z=zipfile.ZipFile(sys.argv[1]);"
             "print(z.read('xl/workbook.xml').decode());print(z.read('xl/sharedStrings.xml').decode())"),
         xlsx});
    QVERIFY2(sheet.contains(QStringLiteral("消费统计图表")) && sheet.contains(QStringLiteral("2024-01-21")),
             qPrintable(sheet.left(400)));

    QVERIFY(pdfWritten);
    // Only the rasterising checks below need poppler's tools. Without pdftoppm the test is skipped
    // rather than failed, after the PDF itself has been checked.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm is not installed");
    // The list on page 1, the two bar charts on page 2: 4 bars each, red.
    const QString prefix = out.filePath(QStringLiteral("page"));
    // At 40 dpi the pages are small enough to scan pixel by pixel. pdftoppm names each page as the
    // prefix plus a page number, so sorting by name gives the two pages in order.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf, prefix});
    const QDir dir(out.path());
    const QStringList pages = dir.entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), 2);
    // The first page holds only the list, so it has no red at all.
    QCOMPARE(redPixels(QImage(dir.filePath(pages.first()))), 0);
    const QImage charts(dir.filePath(pages.last()));
    QVERIFY(redPixels(charts) > 200);
    // Four runs rather than eight: the two charts are stacked on the page, so each amount bar
    // shares its columns with a traffic bar, and redRuns merges each pair.
    QCOMPARE(redRuns(charts), 4);
    // pdftotext with "-" writes to standard output. Finding the chart title shows the chart's text
    // is in the PDF, not only its drawn bars.
    const QString text = toolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("会员消费统计柱状图")) && text.contains(QStringLiteral("127")),
             qPrintable(text.left(800)));
}

void TestStatWindows::chartItemDrawsBars()
{
    // Bars from the rows of a data set: one per row, heights in proportion,
    // a negative value below the zero line; a pie's slices fill the circle.
    TDataSet data;
    // Values 10, 40 and -10 give bar heights in the ratio 1:4:1, with the third bar below zero.
    data.setRows({QStringLiteral("F_day"), QStringLiteral("F_value")},
                 {{QStringLiteral("一"), 10.0}, {QStringLiteral("二"), 40.0}, {QStringLiteral("三"), -10.0}});
    report::TReportTemplate t;
    report::TReportBand b;
    b.name = QStringLiteral("ReportTitle1");
    b.kind = report::BandKind::ReportTitle;
    b.height = 100;
    report::TReportObject chart;
    chart.name = QStringLiteral("Chart1");
    chart.kind = report::ObjectKind::Chart;
    chart.geometry = QRectF(0, 0, 180, 90);
    chart.text = QStringLiteral("图");
    chart.chartData = QStringLiteral("frxDM");
    chart.chartLabel = QStringLiteral("F_day");
    chart.chartValue = QStringLiteral("F_value");
    b.objects << chart;
    // The same object is appended a second time with only its name, kind and geometry changed.
    // Both charts therefore read the same data set and fields.
    chart.name = QStringLiteral("Chart2");
    chart.chartKind = report::ChartPie;
    chart.geometry = QRectF(0, 0, 100, 90);
    b.objects << chart;
    t.bands << b;
    // The template keeps the chart through its file form.
    report::TReportTemplate back;
    QString error;
    // A JSON round trip must give back an equal template, chart fields included.
    QVERIFY2(back.fromJson(t.toJson(), &error), qPrintable(error));
    QCOMPARE(back, t);

    // Data sets are passed by name; the chart finds its rows because the key matches its
    // chartData.
    const report::TPreparedReport r = report::prepareReport(back, {{QStringLiteral("frxDM"), &data}}, {});
    QVector<report::TRenderItem> charts;
    for (const report::TRenderItem& it : r.pages.value(0).items)
        if (it.kind == report::TRenderItem::Chart)
            charts << it;
    QCOMPARE(charts.size(), 2);
    QCOMPARE(charts[0].chartLabels, (QStringList{"一", "二", "三"}));
    const QVector<report::TChartShape> bars = report::chartShapes(charts[0]);
    QCOMPARE(bars.size(), 3);
    // Heights are measured from the zero line: 40 against 10 gives four times the height, and -10
    // gives the same height as 10.
    QVERIFY(qAbs(bars[1].rect.height() - 4 * bars[0].rect.height()) < 1e-6);
    QVERIFY(qAbs(bars[2].rect.height() - bars[0].rect.height()) < 1e-6);
    // The first bar stands on the zero line and the third hangs from it, so the first bar's bottom
    // meets the third bar's top.
    QVERIFY(qAbs(bars[0].rect.bottom() - bars[2].rect.top()) < 1e-6); // the zero line
    QVERIFY(bars[0].rect.left() < bars[1].rect.left() && bars[1].rect.left() < bars[2].rect.left());
    const QVector<report::TChartShape> slices = report::chartShapes(charts[1]);
    QCOMPARE(slices.size(), 3);
    // Angles are in sixteenths of a degree, and negative spans turn clockwise. Only positive
    // values count: 10 + 40 = 50, so 10/50 of 360 is 72 degrees and 40/50 is 288. The -10 row
    // keeps a slice with a span of 0, so there is still one shape per row.
    QCOMPARE(slices[0].spanAngle, -72 * 16); // 10 of 50 counted (a negative count gets no slice)
    QCOMPARE(slices[1].spanAngle, -288 * 16);
    QCOMPARE(slices[2].spanAngle, 0);

    // Painted: the bars are red where the shapes say.
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // A scale of 1 keeps one pixel per chart unit, so the shapes' rectangles can be looked up
    // directly in the image.
    p.scale(1, 1);
    report::paintItem(p, charts[0]);
    p.end();
    const QPointF mid = bars[1].rect.center();
    // The centre of the tallest bar must be pure red.
    QCOMPARE(img.pixelColor(mid.toPoint()), QColor(Qt::red));
    // The three bars stand apart across the width, so they give three runs.
    QCOMPARE(redRuns(img), 3);
}

void TestStatWindows::goodsWindows()
{
    TestEnv env;
    statfixtures::smallShop(env);
    QCOMPARE(int(statstore::rebuild(env.dm())), int(store::Status::Ok));

    TfrmGoodXFdetail xf;
    QCOMPARE(xf.windowTitle(), QStringLiteral("商品消费统计"));
    // The window has two pages. Each page has its own data set, grid and status panel, addressed
    // by page index.
    QCOMPARE(xf.pageCount(), 2);
    xf.query();
    QCOMPARE(xf.dataSet(0)->recordCount(), 5);
    QCOMPARE(xf.statusPanel(0, 2)->text(), QStringLiteral("记录数/5"));
    // Switching to the second page and setting the goods code filter makes the next query fill
    // that page's list only.
    xf.setCurrentPage(1);
    xf.findChild<QLineEdit*>(QStringLiteral("edtgoodCode1"))->setText(QStringLiteral("G01"));
    xf.query();
    TDataSet* lines = xf.dataSet(1);
    QCOMPARE(lines->recordCount(), 4);
    QCOMPARE(xf.statusPanel(1, 2)->text(), QStringLiteral("记录数/4"));
    // The first column's foreground is compared per row: rows with a negative amount must be red,
    // and every other row must not be red.
    for (int r = 0; r < lines->recordCount(); ++r) {
        const bool ret = lines->value(r, QStringLiteral("F_amount")).toDouble() < 0;
        const QVariant fg =
            xf.grid(1)->gridModel()->data(xf.grid(1)->gridModel()->index(r, 0), Qt::ForegroundRole);
        QCOMPARE(fg.isValid() && fg.value<QBrush>().color() == QColor(Qt::red), ret);
    }
    // Page 1 keeps its own result.
    QCOMPARE(xf.dataSet(0)->recordCount(), 5);

    TfrmKCgoodDetail kc;
    QCOMPARE(kc.windowTitle(), QStringLiteral("商品库存汇总统计"));
    QVERIFY(!kc.fromDate(0));
    kc.findChild<QLineEdit*>(QStringLiteral("edtgoodName"))->setText(QStringLiteral("香皂"));
    kc.query();
    QCOMPARE(kc.dataSet()->recordCount(), 1);
    // cellText returns the shown text, so this checks the grid's currency format, not the stored
    // number.
    QCOMPARE(cellText(kc.grid(), 0, QStringLiteral("F_totalprice")), QStringLiteral("￥35.00"));
    QVERIFY(kc.grid()->isMultiSelect());

    TfrmGoodJTHdetail jth;
    QCOMPARE(jth.windowTitle(), QStringLiteral("商品进退货明细统计"));
    jth.query();
    TDataSet* moves = jth.dataSet();
    QCOMPARE(moves->recordCount(), 14);
    QCOMPARE(cellText(jth.grid(), 0, QStringLiteral("F_flag")), QStringLiteral("销退"));
    QStringList kinds;
    for (int r = 0; r < moves->recordCount(); ++r)
        kinds << cellText(jth.grid(), r, QStringLiteral("F_flag"));
    QCOMPARE(kinds.count(QStringLiteral("出货")), 8);
    // Titles do not sort: the list stays newest first.
    const QString first = moves->value(0, QStringLiteral("F_editDate")).toString();
    // Clicking the column title of the edit date must not re-sort the data set.
    jth.grid()->clickTitle(jth.grid()->findColumn(QStringLiteral("F_editDate")));
    QCOMPARE(moves->value(0, QStringLiteral("F_editDate")).toString(), first);
}

void TestStatWindows::memberStatistics()
{
    TestEnv env;
    // Inserts a member with the given card code, card type and issue date. The name, level and
    // status are the same for all of them.
    const auto add = [&env](const char* card, int type, const char* issued) {
        env.exec(QStringLiteral("insert into t_member(F_hycode,F_name,F_IFnew,F_jibie,F_HYstatus,F_fromDate) "
                                "values(?,'x',?,'金卡','可  用',?)"),
                 {QString::fromLatin1(card), type, QString::fromLatin1(issued)});
    };
    const QDate today = QDate::currentDate();
    // Issuing on the first of the current month puts M1 to M3 in the current month, whatever day
    // the test runs.
    const QString thisMonth = QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
    add("M1", 0, qPrintable(thisMonth));
    add("M2", 1, qPrintable(thisMonth));
    add("M3", 1, qPrintable(thisMonth));
    add("M4", 2, "2001-01-01"); // issued before this month
    // The total is counted from the table, so the label check does not depend on how many members
    // the environment held before.
    const int total = env.value(QStringLiteral("select count(*) from t_member")).toInt();

    TfrmCltStatCx w;
    QCOMPARE(w.windowTitle(), QStringLiteral("会员档案信息统计分析"));
    QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("会员总数：") + QString::number(total));
    // Opening the window shows the member total from its own count but leaves the list unqueried.
    QVERIFY(!w.dataSet(0)->isOpen()); // not run before asked
    QVERIFY(w.fromBox()->isChecked() && !w.toBox()->isChecked());

    w.groupingBox()->setCurrentIndex(1); // 办卡类型: runs at once
    // The title of the grid's name column follows the chosen grouping.
    QCOMPARE(w.grid(0)->column(w.grid(0)->findColumn(QStringLiteral("F_name"))).title,
             QStringLiteral("办卡类型"));
    // The chart groups by stored card type: type 0 once (M1) and type 1 twice (M2, M3). M4, issued
    // in 2001, is not counted, so there are three records in all.
    QCOMPARE(w.chart()->categories(), (QStringList{"0", "1"}));
    QCOMPARE(w.chart()->values(), (QVector<double>{1, 2}));
    QCOMPARE(cellText(w.grid(0), 0, QStringLiteral("F_name")), QStringLiteral("1：折扣卡"));
    QCOMPARE(cellText(w.grid(0), 1, QStringLiteral("F_name")), QStringLiteral("2：储值卡"));
    QCOMPARE(w.chart()->title(), QStringLiteral("办卡类型/会员档案信息统计分析直方图"));
    QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录总数：3"));

    // An empty result empties the pie as well (no counts of the earlier run).
    w.statusBox()->setEditText(QStringLiteral("不可用"));
    w.query();
    QCOMPARE(w.dataSet(0)->recordCount(), 0);
    QVERIFY(w.chart()->values().isEmpty());
    QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录总数：0"));

    // The chart page prints the pie.
    w.statusBox()->setEditText(QString());
    w.query();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("pie.pdf"));
    bool written = false;
    report::setShowHook([&](QDialog& d) {
        if (auto* p = qobject_cast<TfrmReportPreview*>(&d))
            written = p->exportTo(TfrmReportPreview::ExportKind::Pdf, pdf);
    });
    // With the chart page current, print sends the pie to the preview, and the show hook above
    // writes it to PDF.
    w.tabs()->setCurrentWidget(w.chart());
    w.print();
    QVERIFY(written);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm is not installed");
    const QString prefix = out.filePath(QStringLiteral("pie"));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), pdf, prefix});
    const QStringList pages = QDir(out.path()).entryList({QStringLiteral("pie*.png")}, QDir::Files);
    QCOMPARE(pages.size(), 1);
    const QImage page(QDir(out.path()).filePath(pages.first()));
    // Black text and white paper have no saturation, so only coloured areas such as the slices are
    // counted.
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.saturation() > 120)
                ++coloured;
        }
    QVERIFY2(coloured > 1000, "the pie's slices are drawn");
}

void TestStatWindows::layoutsAreStoredAndComeBack_data()
{
    // window picks the class through the switch in open, page picks the grid, key is that grid's
    // F_name in cfg_Grid, and field is a column that must exist in it.
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::newRow("stock summary") << 408 << 0 << "kcgooddetail"
                                   << "F_rate";
    QTest::newRow("stock movements") << 409 << 0 << "goodjthdetail"
                                     << "F_name";
    QTest::newRow("goods sales summary") << 410 << 0 << "goodxfdetail1"
                                         << "F_rate";
    // The goods sales window keeps a separate stored layout for each of its two pages.
    QTest::newRow("goods sales lines") << 410 << 1 << "goodxfdetail2"
                                       << "F_mem";
    QTest::newRow("consumption by period") << 411 << 0 << "hyxiaofeifxtotal"
                                           << "F_totalPrice";
}

void TestStatWindows::layoutsAreStoredAndComeBack()
{
    QFETCH(int, window);
    QFETCH(int, page);
    QFETCH(QString, key);
    QFETCH(QString, field);
    TestEnv env;
    // Builds a new window of the class chosen by number; any number other than 408, 409 and 410
    // gives TfrmHYxiaofeiFXTotal.
    const auto open = [window]() -> std::unique_ptr<TQueryWindow> {
        switch (window) {
        case 408:
            return std::make_unique<TfrmKCgoodDetail>();
        case 409:
            return std::make_unique<TfrmGoodJTHdetail>();
        case 410:
            return std::make_unique<TfrmGoodXFdetail>();
        default:
            return std::make_unique<TfrmHYxiaofeiFXTotal>();
        }
    };
    int width = 0;
    {
        std::unique_ptr<TQueryWindow> w = open();
        w->setCurrentPage(page);
        TDBGrid* g = w->grid(page);
        // A new file has a stored row for every designed column.
        QCOMPARE(env.value(QStringLiteral("select count(*) from cfg_Grid where F_name = ?"), {key}).toInt(),
                 g->gridColumnCount());
        const int col = g->findColumn(field);
        QVERIFY(col >= 0);
        TGridColumn c = g->column(col);
        // Adding 37 gives a width that cannot equal the designed one, so the comparison after
        // reopening proves it was stored.
        width = c.width + 37;
        c.width = width;
        g->setColumn(col, c);
        // Queues a yes for the confirmation prompt that the grid's action asks before saving.
        env.mess().answers = {maYes};
        g->findChild<QAction*>(QStringLiteral("N2"))->trigger();
        QVERIFY(env.mess().contains(QStringLiteral("真的要保存当前网格设置吗？")));
    }
    std::unique_ptr<TQueryWindow> again = open();
    TDBGrid* g = again->grid(page);
    // The reopened grid must read the widened column back from the stored layout.
    QCOMPARE(g->column(g->findColumn(field)).width, width);
}

QTEST_MAIN(TestStatWindows)
#include "test_statwindows.moc"
