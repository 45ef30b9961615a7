// Laying templates out into pages, and what the pages hold once painted,
// exported and printed to PDF.

#include "report/preparedfile.h"
#include "report/reportengine.h"
#include "report/reportexport.h"
#include "reportfixtures.h"
#include "testenv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace report;
using fixtures::band;
using fixtures::text;

namespace {

// frxDM is added only when a set is given, so a null set prepares the report with no data sources.
// vars defaults to an empty callback.
TPreparedReport prepare(const TReportTemplate& t, const TDataSet* frxDM, const TVariableSource& vars = {})
{
    TDataSources data;
    if (frxDM)
        data.insert(QStringLiteral("frxDM"), frxDM);
    return prepareReport(t, data, vars);
}

// Returns the first text item on the page whose shown text matches exactly. The pointer points
// into r's pages, so it is usable only while r lives.
const TRenderItem* findText(const TPreparedReport& r, int page, const QString& text)
{
    for (const TRenderItem& it : r.pages[page].items)
        if (it.kind == TRenderItem::Text && r.itemText(it) == text)
            return &it;
    return nullptr;
}

// -layout keeps items that share a line on one output line. A run longer than 20 seconds gives an
// empty string.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gathers memo lines page by page, in item order. Since each piece of a split memo holds only its
// own lines, a line printed twice or lost shows up when the result is compared with the full list.
QStringList memoLines(const TPreparedReport& r)
{
    QStringList out;
    for (const TPreparedPage& p : r.pages)
        for (const TRenderItem& it : p.items)
            for (const QString& line : it.lines)
                if (line.startsWith(QLatin1String("remark-line-")))
                    out << line;
    return out;
}

// Lowest point of the page body: above the page footer.
double bodyBottom(const TReportTemplate& t)
{
    // Only page footers count; with several, the last one's height is used, and with none the
    // footer height is 0.
    double footer = 0;
    for (const TReportBand& b : t.bands)
        if (b.kind == BandKind::PageFooter)
            footer = b.height;
    // For example, a 297 mm page with a 10 mm bottom margin and an 8 mm footer gives a body bottom
    // of 279 mm.
    return t.page.pageHeight() - t.page.marginBottom - footer;
}

// A solid blue picture encoded as PNG bytes, the form a picture object stores.
QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return out;
}

// A report with a bit of everything: groups, a picture, a chart, lines, frames.
TPreparedReport mixedReport(const TDataSet* set)
{
    // All edits by index happen before the group header is inserted, so the indices follow
    // memberList's order: 0 is the page header, 2 the data band and 4 the summary. After insert(2)
    // these move to 3 and 5.
    TReportTemplate t = fixtures::memberList();
    TReportObject pic;
    pic.name = QStringLiteral("Pic");
    pic.kind = ObjectKind::Picture;
    pic.geometry = QRectF(150, 0, 20, 8);
    pic.picture = png(40, 16);
    TReportObject chart;
    chart.name = QStringLiteral("Chart");
    chart.kind = ObjectKind::Chart;
    chart.geometry = QRectF(0, 10, 120, 50);
    chart.text = QStringLiteral("金额");
    chart.chartData = QStringLiteral("frxDM");
    chart.chartLabel = QStringLiteral("F_name");
    chart.chartValue = QStringLiteral("F_totalprice");
    TReportObject line;
    line.name = QStringLiteral("Line");
    line.kind = ObjectKind::Line;
    line.geometry = QRectF(0, 7.5, 190, 0);
    t.bands[0].objects << pic << line;
    // The summary grows to 64 mm to hold the chart, which spans from 10 to 60 mm within it.
    t.bands[4].height = 64;
    t.bands[4].objects << chart;
    t.bands[2].objects[0].frame = FrameAll;
    t.bands[2].objects[0].fillColor = QColor(0xEE, 0xEE, 0xFF);
    TReportBand header =
        band(BandKind::GroupHeader, 6,
             {text(QStringLiteral("G"), QRectF(0, 0, 80, 6), QStringLiteral("第[frxDM.\"F_group\"]组"))});
    header.groupField = QStringLiteral("F_group");
    // The group header goes directly before the data band it groups, and prints each time F_group
    // changes.
    t.bands.insert(2, header);
    TDataSources data{{QStringLiteral("frxDM"), set}};
    return prepareReport(t, data, {});
}

// The group number is (i - 1) / perGroup + 1. With perGroup 40, rows 1–40 are group 1, 41–80 group
// 2 and 81–120 group 3.
std::unique_ptr<TDataSet> groupedMembers(int count, int perGroup)
{
    QVector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({(i - 1) / perGroup + 1, QStringLiteral("会员%1").arg(i, 3, 10, QLatin1Char('0')),
                     static_cast<double>(i)});
    return fixtures::dataSet(
        {QStringLiteral("F_group"), QStringLiteral("F_name"), QStringLiteral("F_totalprice")}, rows);
}

// Pages are rendered at 50 dpi so two reports can be compared image for image.
QImage pageImage(const TPreparedReport& r, int page)
{
    return renderPageImage(r, page, 50.0);
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void dataBandRepeatsPerRow();
    void paginatesWithHeaderAndPageCount();
    void groupAndSummarySums();
    void detailRowsFollowTheirMaster();
    void variablesAreAskedThroughTheCallback();
    void missingFieldPrintsObjectEmpty();
    void growingTextPushesObjectsDown();
    void labelSheetFillsColumns();
    void templateWithoutBandsGivesOneEmptyPage();
    void pdfHoldsChineseText();
    void picturesOnePerPage();
    void csvAndTextExports();
    void tallBandFlowsOnAcrossPages();
    void tallLabelFlowsOnAcrossPages();
    void picturesInATallBandAreNotCut();
    void tallBandWithNothingThatFitsBeginsOnTheNextPage();
    void groupHeadersMakeTheOutline();
    void preparedFileKeepsThePages();
    void preparedFileRefusesBadFiles_data();
    void preparedFileRefusesBadFiles();
    void xmlExportParsesBack();
    void rtfExportIsAsciiWithEscapes();
};

void TestReportEngine::dataBandRepeatsPerRow()
{
    const auto set = fixtures::members(3);
    const TPreparedReport r = prepare(fixtures::memberList(), set.get());
    QCOMPARE(r.pageCount(), 1);
    const QStringList texts = r.pageTexts(0);
    // The summary comes before the page footer in the page's texts. The sums print 6 without
    // decimals, because the ",0.00" format belongs only to the amount object.
    QCOMPARE(texts, (QStringList{QStringLiteral("会员列表"), QStringLiteral("1 / 1"), QStringLiteral("姓名"),
                                 QStringLiteral("会员001"), QStringLiteral("1.00"), QStringLiteral("会员002"),
                                 QStringLiteral("2.00"), QStringLiteral("会员003"), QStringLiteral("3.00"),
                                 QStringLiteral("合计：6"), QStringLiteral("本页小计：6")}));
    // Rows follow one another by the band's height.
    const TRenderItem* first = findText(r, 0, QStringLiteral("会员001"));
    const TRenderItem* second = findText(r, 0, QStringLiteral("会员002"));
    QVERIFY(first && second);
    // Rows follow one another by the band's height, which is 6.
    QCOMPARE(second->rect.top() - first->rect.top(), 6.0);
}

void TestReportEngine::paginatesWithHeaderAndPageCount()
{
    const auto set = fixtures::members(300);
    const TReportTemplate t = fixtures::memberList();
    const TPreparedReport r = prepare(t, set.get());
    // 277 mm of body minus header (10), column header (6) and footer (8): 42 rows a page.
    QCOMPARE(r.pageCount(), 8);
    int next = 1;
    double pageSum = 0;
    for (int p = 0; p < r.pageCount(); ++p) {
        const QStringList texts = r.pageTexts(p);
        QCOMPARE(texts.value(0), QStringLiteral("会员列表"));
        // Every page shows the final total of 8, so the page count is filled in after the whole
        // report is laid out.
        QCOMPARE(texts.value(1), QStringLiteral("%1 / 8").arg(p + 1));
        QCOMPARE(texts.value(2), QStringLiteral("姓名"));
        // Rows continue where the previous page stopped; the page sum covers this page's rows.
        double sum = 0;
        for (const QString& s : texts) {
            // next carries over from page to page. A row skipped or repeated would stop the
            // matching and break the sums and the final check of next.
            if (s == QStringLiteral("会员%1").arg(next, 3, 10, QLatin1Char('0'))) {
                sum += next;
                ++next;
            }
        }
        // The page footer is the last text on each page, and its sum covers only that page's rows.
        QCOMPARE(texts.last(), QStringLiteral("本页小计：%1").arg(sum));
        pageSum += sum;
        // Nothing reaches into the page footer.
        const TRenderItem* footer = findText(r, p, texts.last());
        QVERIFY(footer);
        for (const TRenderItem& it : r.pages[p].items)
            if (&it != footer)
                QVERIFY2(it.rect.bottom() <= footer->rect.top() + 0.01, qPrintable(r.itemText(it)));
    }
    // All 300 rows were found in order: 1 + 2 + … + 300 = 300 × 301 / 2 = 45150.
    QCOMPARE(next, 301);
    QCOMPARE(pageSum, 45150.0);
    // The summary prints once, on the last page, with the grand total.
    QVERIFY(r.pageTexts(7).contains(QStringLiteral("合计：45150")));
}

void TestReportEngine::groupAndSummarySums()
{
    const auto set = fixtures::dataSet(
        {QStringLiteral("F_type"), QStringLiteral("F_name"), QStringLiteral("F_totalprice")},
        {{QStringLiteral("金卡"), QStringLiteral("甲"), 10.5},
         {QStringLiteral("金卡"), QStringLiteral("乙"), 4.5},
         {QStringLiteral("银卡"), QStringLiteral("丙"), -2.25},
         {QStringLiteral("银卡"), QStringLiteral("丁"), QVariant()},
         {QStringLiteral("普通"), QStringLiteral("戊"), 1000}});
    TReportTemplate t;
    TReportBand header =
        band(BandKind::GroupHeader, 6,
             {text(QStringLiteral("G"), QRectF(0, 0, 80, 6), QStringLiteral("类别：[frxDM.\"F_type\"]"))});
    header.groupField = QStringLiteral("F_type");
    t.bands << header
            << band(BandKind::MasterData, 6,
                    {text(QStringLiteral("N"), QRectF(0, 0, 80, 6), QStringLiteral("[frxDM.\"F_name\"]"))},
                    QStringLiteral("frxDM"))
            << band(BandKind::GroupFooter, 6,
                    {text(QStringLiteral("S"), QRectF(0, 0, 120, 6),
                          QStringLiteral(
                              "[frxDM.\"F_type\"]小计：[SUM(frxDM.\"F_totalprice\")] 共[COUNT(frxDM)]人"))})
            << band(BandKind::ColumnFooter, 6,
                    {text(QStringLiteral("C"), QRectF(0, 0, 120, 6),
                          QStringLiteral(
                              "最大 [MAX(frxDM.\"F_totalprice\")] 最小 [MIN(frxDM.\"F_totalprice\")]"))})
            << band(BandKind::ReportSummary, 6,
                    {text(QStringLiteral("T"), QRectF(0, 0, 120, 6),
                          QStringLiteral("合计：[SUM(frxDM.\"F_totalprice\")]"))});
    // Formats have a positive and a negative section, thousands separators, and two to four
    // decimals.
    t.bands[2].objects[0].displayFormat = QStringLiteral("￥,0.00##;-￥,0.00##");
    t.bands[4].objects[0].displayFormat = QStringLiteral("￥,0.00##;-￥,0.00##");
    const TPreparedReport r = prepare(t, set.get());
    // 金卡: 10.5 + 4.5 = 15. 银卡: -2.25, with the empty amount adding nothing but still counted, so
    // its count is 2. 普通: 1000 shown as ￥1,000.00. MAX and MIN have no format, so they print 1000
    // and -2.25 as they are. The total is 1012.75. The column footer comes after the last group
    // footer and before the summary.
    QCOMPARE(r.pageTexts(0),
             (QStringList{QStringLiteral("类别：金卡"), QStringLiteral("甲"), QStringLiteral("乙"),
                          QStringLiteral("金卡小计：￥15.00 共2人"), QStringLiteral("类别：银卡"),
                          QStringLiteral("丙"), QStringLiteral("丁"),
                          QStringLiteral("银卡小计：-￥2.25 共2人"), QStringLiteral("类别：普通"),
                          QStringLiteral("戊"), QStringLiteral("普通小计：￥1,000.00 共1人"),
                          QStringLiteral("最大 1000 最小 -2.25"), QStringLiteral("合计：￥1,012.75")}));
}

void TestReportEngine::detailRowsFollowTheirMaster()
{
    // The lines are out of order and include XF009, which matches no bill.
    const auto bills = fixtures::dataSet({QStringLiteral("F_code"), QStringLiteral("F_totalprice")},
                                         {{QStringLiteral("XF001"), 30.0}, {QStringLiteral("XF002"), 12.0}});
    const auto lines = fixtures::dataSet({QStringLiteral("F_Code"), QStringLiteral("F_GoodName")},
                                         {{QStringLiteral("XF002"), QStringLiteral("洗发水")},
                                          {QStringLiteral("XF001"), QStringLiteral("理发")},
                                          {QStringLiteral("XF001"), QStringLiteral("染发")},
                                          {QStringLiteral("XF009"), QStringLiteral("别人的")}});
    TReportTemplate t;
    TReportBand detail =
        band(BandKind::DetailData, 5,
             {text(QStringLiteral("L"), QRectF(10, 0, 60, 5), QStringLiteral("[frxDetail2.\"F_GoodName\"]"))},
             QStringLiteral("frxDetail2"));
    // The master key is read from the bills and the detail key from the lines; the two field names
    // differ in case.
    detail.masterField = QStringLiteral("F_code");
    detail.detailField = QStringLiteral("F_Code");
    t.bands << band(BandKind::MasterData, 5,
                    {text(QStringLiteral("B"), QRectF(0, 0, 60, 5),
                          QStringLiteral("[frxDetail1.\"F_code\"]"))},
                    QStringLiteral("frxDetail1"))
            << detail;
    TDataSources data{{QStringLiteral("frxDetail1"), bills.get()},
                      {QStringLiteral("frxDetail2"), lines.get()}};
    const TPreparedReport r = prepareReport(t, data, {});
    // Each bill is followed by its own lines, in their order within the lines data set. The line
    // for XF009 is never printed.
    QCOMPARE(r.pageTexts(0),
             (QStringList{QStringLiteral("XF001"), QStringLiteral("理发"), QStringLiteral("染发"),
                          QStringLiteral("XF002"), QStringLiteral("洗发水")}));
}

void TestReportEngine::variablesAreAskedThroughTheCallback()
{
    const auto set = fixtures::members(2);
    TReportTemplate t;
    // Two variables are declared under one category, and the second is given a default value.
    t.declareVariables(QStringLiteral("自定义变量"),
                       {QStringLiteral("memoDate"), QStringLiteral("sCurKHname")});
    t.variables[1].value = QStringLiteral("默认名");
    t.bands << band(BandKind::ReportTitle, 8,
                    {text(QStringLiteral("D"), QRectF(0, 0, 150, 8), QStringLiteral("[memoDate]")),
                     text(QStringLiteral("K"), QRectF(0, 8, 150, 8), QStringLiteral("客户：[sCurKHname]")),
                     text(QStringLiteral("U"), QRectF(0, 16, 150, 8), QStringLiteral("[未声明]|"))});
    QStringList asked;
    // The callback records every name the engine asks for.
    const TPreparedReport r = prepare(t, set.get(), [&asked](const QString& name) -> QVariant {
        asked << name;
        if (name == QLatin1String("memoDate"))
            return QStringLiteral("消费日期：自 2024年01月01日 至 2024年01月31日");
        return {};
    });
    // Each name is asked once, in order of appearance, including the undeclared one.
    QCOMPARE(asked, (QStringList{QStringLiteral("memoDate"), QStringLiteral("sCurKHname"),
                                 QStringLiteral("未声明")}));
    // A variable the window does not answer keeps the template's value; an unknown one is empty.
    QCOMPARE(r.pageTexts(0), (QStringList{QStringLiteral("消费日期：自 2024年01月01日 至 2024年01月31日"),
                                          QStringLiteral("客户：默认名"), QStringLiteral("|")}));
}

void TestReportEngine::missingFieldPrintsObjectEmpty()
{
    const auto set = fixtures::members(1);
    TReportTemplate t;
    // The objects refer to a missing field, a data set that was not passed, a sum over a missing
    // field, and a field name that differs only in case.
    t.bands << band(
        BandKind::MasterData, 6,
        {text(QStringLiteral("Bad"), QRectF(0, 0, 60, 6), QStringLiteral("姓名：[frxDM.\"F_nosuch\"]")),
         text(QStringLiteral("NoSet"), QRectF(0, 0, 60, 6), QStringLiteral("[frxNone.\"F_name\"]")),
         text(QStringLiteral("Sum"), QRectF(0, 0, 60, 6), QStringLiteral("[SUM(frxDM.\"F_nosuch\")]")),
         text(QStringLiteral("Good"), QRectF(60, 0, 60, 6), QStringLiteral("[frxDM.\"F_NAME\"]"))},
        QStringLiteral("frxDM"));
    t.bands[0].objects[0].frame = FrameAll;
    const TPreparedReport r = prepare(t, set.get());
    // Only the case-differing reference prints text, so field lookup ignores case. The other three
    // print nothing and so are absent from the page's texts.
    QCOMPARE(r.pageTexts(0), QStringList{QStringLiteral("会员001")});
    // The empty object still draws its frame.
    QCOMPARE(r.pages[0].items.size(), 4);
    QCOMPARE(r.pages[0].items[0].frame, int(FrameAll));
}

void TestReportEngine::growingTextPushesObjectsDown()
{
    const QString address =
        QStringLiteral("北京市海淀区中关村大街一号院二号楼三单元四层五零六室转交会员服务中心");
    const auto set = fixtures::dataSet({QStringLiteral("F_address")}, {{address}, {QStringLiteral("短")}});
    TReportTemplate t;
    TReportObject grow =
        text(QStringLiteral("Addr"), QRectF(0, 0, 30, 5), QStringLiteral("[frxDM.\"F_address\"]"));
    // canGrow lets the box grow with its wrapped text.
    grow.canGrow = true;
    TReportObject side = text(QStringLiteral("Side"), QRectF(30, 0, 20, 5), QStringLiteral("旁"));
    side.stretchToBand = true;
    t.bands << band(BandKind::MasterData, 11,
                    {grow, side, text(QStringLiteral("Below"), QRectF(0, 6, 30, 5), QStringLiteral("下方"))},
                    QStringLiteral("frxDM"));
    const TPreparedReport r = prepare(t, set.get());
    const auto& items = r.pages[0].items;
    // Three objects per row, times two rows.
    QCOMPARE(items.size(), 6);
    const TRenderItem& addr = items[0];
    // Chinese wraps character by character: several lines, each within the box.
    QVERIFY(addr.lines.size() >= 4);
    QCOMPARE(addr.lines.join(QString()), address);
    QVERIFY(addr.rect.height() > 15);
    // The grown box is not clipped.
    QVERIFY(!addr.clip);
    // The object below moves down by the growth; the neighbour stretches to the band's bottom.
    const double growth = addr.rect.height() - 5;
    // Top margin 10 + offset 6 + growth; the stretched neighbour ends at 10 + band height 11 +
    // growth.
    QCOMPARE(items[2].rect.top(), 10.0 + 6 + growth);
    QCOMPARE(items[1].rect.bottom(), 10.0 + 11 + growth);
    // The second row starts below the grown band and keeps its design size.
    QCOMPARE(items[3].rect.top(), 10.0 + 11 + growth);
    QCOMPARE(items[3].rect.height(), 5.0);
}

void TestReportEngine::labelSheetFillsColumns()
{
    const auto set = fixtures::members(5);
    TReportTemplate t;
    TReportBand labels =
        band(BandKind::MasterData, 30,
             {text(QStringLiteral("N"), QRectF(2, 2, 60, 6), QStringLiteral("[frxDM.\"F_name\"]"))},
             QStringLiteral("frxDM"));
    labels.columns = 2;
    labels.columnGap = 10;
    t.bands << labels;
    const TPreparedReport r = prepare(t, set.get());
    QCOMPARE(r.pageCount(), 1);
    // 90 mm per column.
    const double column = (190.0 - 10.0) / 2.0;
    const struct
    {
        const char* name;
        double x;
        double y;
    } expected[] = {{"会员001", 12, 12},
                    {"会员002", 12 + column + 10, 12},
                    {"会员003", 12, 42},
                    {"会员004", 12 + column + 10, 42},
                    {"会员005", 12, 72}};
    for (const auto& e : expected) {
        const TRenderItem* it = findText(r, 0, QString::fromUtf8(e.name));
        QVERIFY2(it, e.name);
        QCOMPARE(it->rect.topLeft(), QPointF(e.x, e.y));
    }
}

void TestReportEngine::templateWithoutBandsGivesOneEmptyPage()
{
    const auto set = fixtures::members(3);
    // A template with no bands still gives one page, with nothing on it.
    const TPreparedReport r = prepare(TReportTemplate(), set.get());
    QCOMPARE(r.pageCount(), 1);
    QVERIFY(r.pages[0].items.isEmpty());
    // A data band on a data set that has no rows prints nothing of its section.
    const auto empty = fixtures::members(0);
    const TPreparedReport e = prepare(fixtures::memberList(), empty.get());
    QCOMPARE(e.pageCount(), 1);
    // With no rows, neither the column header nor the data band prints. The page header, summary
    // and page footer remain, with sums of 0.
    QCOMPARE(e.pageTexts(0), (QStringList{QStringLiteral("会员列表"), QStringLiteral("1 / 1"),
                                          QStringLiteral("合计：0"), QStringLiteral("本页小计：0")}));
}

void TestReportEngine::pdfHoldsChineseText()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const auto set = fixtures::members(60);
    TReportTemplate t = fixtures::memberList();
    // A family the machine lacks falls back to an installed one with Chinese characters.
    t.bands[0].objects[0].font.family = QStringLiteral("宋体");
    QVERIFY(QFontDatabase::writingSystems(resolveFontFamily(QStringLiteral("宋体")))
                .contains(QFontDatabase::SimplifiedChinese));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    const TPreparedReport r = prepare(t, set.get());
    QVERIFY(exportPdf(r, pdf));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("会员列表")), qPrintable(text.left(300)));
    QVERIFY(text.contains(QStringLiteral("会员060")));
    // The page count is filled in when painted (pdftotext may drop the blanks).
    QVERIFY2(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("2/2")),
             qPrintable(text.left(400)));
    // pdftotext ends each page with a form feed. Two form feeds mean two pages: 60 rows exceed the
    // 42 that fit on one.
    QCOMPARE(text.count(QLatin1Char('\f')), 2);
    // Exporting into a folder that does not exist returns false.
    QVERIFY(!exportPdf(r, dir.filePath(QStringLiteral("no/such/folder/x.pdf"))));
}

void TestReportEngine::picturesOnePerPage()
{
    const auto set = fixtures::members(60);
    const TPreparedReport r = prepare(fixtures::memberList(), set.get());
    QTemporaryDir dir;
    for (const QString& ext : {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("bmp")}) {
        // The page number is added after an underscore, before the extension.
        const QStringList files = exportImages(r, dir.filePath(QStringLiteral("list.") + ext), 60.0);
        QCOMPARE(files, (QStringList{dir.filePath(QStringLiteral("list_1.") + ext),
                                     dir.filePath(QStringLiteral("list_2.") + ext)}));
        const QImage img(files.first());
        // 210 mm and 297 mm at 60 dpi are 496.1 and 701.6 pixels; the expected 497 × 702 matches
        // rounding up.
        QCOMPARE(img.size(), QSize(497, 702)); // A4 at 60 dpi
        // Text was drawn: some dark pixels in the header area.
        int dark = 0;
        // At 60 dpi the 10 mm margin is about 23.6 pixels and the 10 mm header ends near 47, so
        // this window lies inside the page header.
        for (int y = 24; y < 45; ++y)
            for (int x = 24; x < 200; ++x)
                dark += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(dark > 20, qPrintable(ext));
    }
}

void TestReportEngine::csvAndTextExports()
{
    const auto set = fixtures::dataSet({QStringLiteral("F_name"), QStringLiteral("F_totalprice")},
                                       {{QStringLiteral("张;三"), 1.5}, {QStringLiteral("李\"四\""), 2.0}});
    const TPreparedReport r = prepare(fixtures::memberList(), set.get());
    QTemporaryDir dir;
    QVERIFY(exportCsv(r, dir.filePath(QStringLiteral("a.csv"))));
    QFile csv(dir.filePath(QStringLiteral("a.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Items on one printed line are joined with ';'. A field holding ';' or '"' is quoted, with
    // its quotes doubled. Amounts follow their display format, while the summary and page footer
    // sums do not.
    QCOMPARE(QString::fromUtf8(csv.readAll()),
             QStringLiteral(
                 "会员列表;1 / 1\n姓名\n\"张;三\";1.50\n\"李\"\"四\"\"\";2.00\n合计：3.5\n本页小计：3.5\n"));
    QVERIFY(exportText(r, dir.filePath(QStringLiteral("a.txt"))));
    QFile txt(dir.filePath(QStringLiteral("a.txt")));
    QVERIFY(txt.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(txt.readAll()).split(QLatin1Char('\n'));
    // The text export places items by position, so the header text starts with leading spaces and
    // the page number ends the line.
    QVERIFY(lines.value(0).startsWith(QStringLiteral("     会员列表")));
    QVERIFY(lines.value(0).endsWith(QStringLiteral("1 / 1")));
    QVERIFY(exportHtml(r, dir.filePath(QStringLiteral("a.html"))));
    QFile html(dir.filePath(QStringLiteral("a.html")));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString h = QString::fromUtf8(html.readAll());
    // HTML escapes the quotes, and each page is a div sized in millimetres.
    QVERIFY(h.contains(QStringLiteral("李&quot;四&quot;")));
    QVERIFY(h.contains(QStringLiteral("<div class=\"page\" style=\"width:210mm;height:297mm\">")));
}

void TestReportEngine::tallBandFlowsOnAcrossPages()
{
    const auto set = fixtures::dataSet(
        {QStringLiteral("F_name"), QStringLiteral("F_memo")},
        {{QStringLiteral("甲"), fixtures::remark(200)}, {QStringLiteral("乙"), QStringLiteral("短备注")}});
    const TReportTemplate t = fixtures::remarkList();
    const TPreparedReport r = prepare(t, set.get());
    // A 200-line remark is longer than a page, so the report runs to at least three pages.
    QVERIFY(r.pageCount() >= 3);
    // Every line once, in order.
    QStringList expected = fixtures::remark(200).split(QLatin1Char('\n'));
    QCOMPARE(memoLines(r), expected);
    const double bottom = bodyBottom(t);
    for (int p = 0; p < r.pageCount(); ++p) {
        const QStringList texts = r.pageTexts(p);
        QCOMPARE(texts.value(0), QStringLiteral("备注清单"));
        QCOMPARE(texts.last(), QStringLiteral("第%1页").arg(p + 1));
        QVector<QRectF> frames;
        for (const TRenderItem& it : r.pages[p].items)
            if (it.kind == TRenderItem::Rect)
                frames << it.rect;
        // Every item except the page footer stays between the top margin and the body's bottom.
        for (const TRenderItem& it : r.pages[p].items) {
            if (r.itemText(it) == texts.last())
                continue;
            QVERIFY2(it.rect.bottom() <= bottom + 0.01,
                     qPrintable(QStringLiteral("page %1: ").arg(p + 1) + it.text.left(40)));
            QVERIFY(it.rect.top() >= t.page.marginTop - 0.01);
            if (!it.lines.value(0).startsWith(QLatin1String("remark-line-")))
                continue;
            // A piece of the memo draws its own lines only, within its box,
            // and the frame beside it goes on with the band.
            QVERIFY(it.linePos.last().y() <= it.rect.height());
            // A frame piece must cover the memo piece vertically, showing the frame that stretches
            // to the band is split along with the band.
            QVERIFY(std::any_of(frames.begin(), frames.end(), [&it](const QRectF& f) {
                return f.top() <= it.rect.top() + 0.01 && f.bottom() >= it.rect.bottom() - 0.01;
            }));
        }
        if (p > 0) {
            // The band goes on right below the page header.
            const auto& items = r.pages[p].items;
            const auto memo = std::find_if(items.begin(), items.end(), [](const TRenderItem& it) {
                return it.lines.value(0).startsWith(QLatin1String("remark-line-"));
            });
            if (memo != items.end())
                QCOMPARE(memo->rect.top(), t.page.marginTop + 10);
        }
    }
    // The text below the memo follows its last line, then the next record.
    QStringList body;
    for (int p = 0; p < r.pageCount(); ++p) {
        const QStringList texts = r.pageTexts(p);
        // Drops each page's header and footer and joins the rest across pages, in reading order.
        body << texts.mid(1, texts.size() - 2);
    }
    const int end = static_cast<int>(body.indexOf(QStringLiteral("备注完")));
    QVERIFY(end > 0);
    QVERIFY(body.value(end - 1).endsWith(QStringLiteral("remark-line-200")));
    QCOMPARE(body.mid(end + 1),
             (QStringList{QStringLiteral("乙"), QStringLiteral("短备注"), QStringLiteral("备注完")}));
    // Exports see each line once as well.
    QTemporaryDir dir;
    QVERIFY(exportText(r, dir.filePath(QStringLiteral("a.txt"))));
    QFile txt(dir.filePath(QStringLiteral("a.txt")));
    QVERIFY(txt.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(txt.readAll());
    // The text export sees each of the 200 lines exactly once.
    QCOMPARE(all.count(QStringLiteral("remark-line-")), 200);
}

void TestReportEngine::tallLabelFlowsOnAcrossPages()
{
    // Labels two to a row; the second label carries a remark longer than a
    // page, the others one line each.
    TReportTemplate t = fixtures::remarkList();
    // Two labels per row. The memo narrows to 60 mm and the frame moves to 70–85 mm, so both fit
    // in a 90 mm column.
    TReportBand& labels = t.bands[1];
    labels.columns = 2;
    labels.columnGap = 10;
    labels.objects[1].geometry = QRectF(0, 6, 60, 6);
    labels.objects[2].geometry = QRectF(70, 0, 15, 20);
    const auto set = fixtures::dataSet({QStringLiteral("F_name"), QStringLiteral("F_memo")},
                                       {{QStringLiteral("甲"), QStringLiteral("短备注")},
                                        {QStringLiteral("乙"), fixtures::remark(200)},
                                        {QStringLiteral("丙"), QStringLiteral("短备注")},
                                        {QStringLiteral("丁"), QStringLiteral("短备注")}});
    const TPreparedReport r = prepare(t, set.get());
    QVERIFY(r.pageCount() >= 3);
    QCOMPARE(memoLines(r), fixtures::remark(200).split(QLatin1Char('\n')));
    const double bottom = bodyBottom(t);
    // The body starts below the 10 mm page header.
    const double top = t.page.marginTop + 10;
    for (int p = 0; p < r.pageCount(); ++p) {
        const QString footer = QStringLiteral("第%1页").arg(p + 1);
        QCOMPARE(r.pageTexts(p).last(), footer);
        for (const TRenderItem& it : r.pages[p].items)
            if (r.itemText(it) != footer && r.itemText(it) != t.title)
                QVERIFY2(it.rect.bottom() <= bottom + 0.01 && it.rect.top() >= top - 0.01,
                         qPrintable(QStringLiteral("page %1: ").arg(p + 1) + it.text.left(40)));
    }
    // The tall label begins in the first column below the first label and
    // goes on at the top of the next pages.
    const TRenderItem* first = findText(r, 0, QStringLiteral("甲"));
    const TRenderItem* tall = findText(r, 0, QStringLiteral("乙"));
    QVERIFY(first && tall);
    QCOMPARE(first->rect.topLeft(), QPointF(t.page.marginLeft, top));
    // The tall label begins one band height (20 mm) below the first label, in the first column.
    QCOMPARE(tall->rect.topLeft(), QPointF(t.page.marginLeft, top + 20));
    // The labels after it share a row again, below its end on the last page.
    const int last = r.pageCount() - 1;
    const TRenderItem* third = findText(r, last, QStringLiteral("丙"));
    const TRenderItem* fourth = findText(r, last, QStringLiteral("丁"));
    QVERIFY(third && fourth);
    // Its last text ("备注完") ends it on the last page; the other two
    // labels follow, side by side (texts in reading order).
    const QStringList texts = r.pageTexts(last);
    QCOMPARE(texts.mid(1, texts.size() - 2),
             (QStringList{QStringLiteral("备注完"), QStringLiteral("丙"), QStringLiteral("丁"),
                          QStringLiteral("短备注"), QStringLiteral("短备注"), QStringLiteral("备注完"),
                          QStringLiteral("备注完")}));
    const double tallEnd = findText(r, last, QStringLiteral("备注完"))->rect.bottom();
    QVERIFY(third->rect.top() >= tallEnd);
    QCOMPARE(third->rect.left(), t.page.marginLeft);
    QCOMPARE(fourth->rect.top(), third->rect.top());
    // The second column starts at the margin plus half of (printable width − gap), plus the gap.
    QCOMPARE(fourth->rect.left(), t.page.marginLeft + (t.page.printableWidth() - 10) / 2 + 10);
}

void TestReportEngine::picturesInATallBandAreNotCut()
{
    // Wherever the page ends, the picture below the memo moves on whole
    // and the memo loses no line.
    TReportTemplate t = fixtures::remarkList();
    TReportObject pic;
    pic.name = QStringLiteral("Pic");
    pic.kind = ObjectKind::Picture;
    // The picture spans 19–49 mm of the 50 mm band, below the memo, which starts at 6 mm and
    // grows.
    pic.geometry = QRectF(0, 19, 40, 30);
    pic.picture = png(40, 30);
    t.bands[1].objects << pic;
    t.bands[1].height = 50;
    const double bottom = bodyBottom(t);
    // Remark lengths from 50 to 70 lines move the page break to different points near the picture.
    // In each case the memo must keep every line, and the picture must appear once, whole (30 mm),
    // inside the body.
    for (int lines = 50; lines <= 70; lines += 2) {
        const auto set = fixtures::dataSet({QStringLiteral("F_name"), QStringLiteral("F_memo")},
                                           {{QStringLiteral("甲"), fixtures::remark(lines)}});
        const TPreparedReport r = prepare(t, set.get());
        QCOMPARE(memoLines(r).size(), lines);
        int pictures = 0;
        for (const TPreparedPage& p : r.pages)
            for (const TRenderItem& it : p.items)
                if (it.kind == TRenderItem::Image) {
                    ++pictures;
                    QCOMPARE(it.rect.height(), 30.0);
                    QVERIFY2(it.rect.bottom() <= bottom + 0.01, qPrintable(QString::number(lines)));
                }
        QCOMPARE(pictures, 1);
    }
}

void TestReportEngine::tallBandWithNothingThatFitsBeginsOnTheNextPage()
{
    // Five rows fill the first page down to 9 mm above its footer; the tall
    // band below them begins with a picture of 20 mm.
    const auto rows = fixtures::members(5);
    const auto remarks = fixtures::dataSet({QStringLiteral("F_memo")}, {{fixtures::remark(100)}});
    TReportTemplate t = fixtures::remarkList();
    // The remark band is replaced by plain rows 50 mm high.
    t.bands[1] =
        band(BandKind::MasterData, 50,
             {text(QStringLiteral("Name"), QRectF(0, 0, 60, 5), QStringLiteral("[frxDM.\"F_name\"]"))},
             QStringLiteral("frxDM"));
    TReportObject pic;
    pic.name = QStringLiteral("Pic");
    pic.kind = ObjectKind::Picture;
    pic.geometry = QRectF(0, 0, 40, 20);
    pic.picture = png(40, 20);
    TReportObject memo =
        text(QStringLiteral("Memo"), QRectF(0, 22, 150, 6), QStringLiteral("[frxDD.\"F_memo\"]"));
    memo.canGrow = true;
    // The second data band, on frxDD, is inserted after the rows and before the page footer.
    t.bands.insert(
        2, band(BandKind::MasterData, 30,
                {pic, memo, text(QStringLiteral("P"), QRectF(60, 0, 60, 5), QStringLiteral("第[Page#]页起"))},
                QStringLiteral("frxDD")));
    const TPreparedReport r = prepareReport(
        t, {{QStringLiteral("frxDM"), rows.get()}, {QStringLiteral("frxDD"), remarks.get()}}, {});
    QVERIFY(r.pageCount() >= 3);
    // Page 1 holds the rows only; the band starts on page 2 and says so.
    QCOMPARE(r.pageTexts(0).size(), 7);
    // Page# is evaluated on the page where the band begins.
    QVERIFY(r.pageTexts(1).contains(QStringLiteral("第2页起")));
    QCOMPARE(memoLines(r), fixtures::remark(100).split(QLatin1Char('\n')));
}

void TestReportEngine::groupHeadersMakeTheOutline()
{
    const auto set = groupedMembers(120, 40);
    const TPreparedReport r = mixedReport(set.get());
    // One entry per printed group header: 120 rows in groups of 40.
    QCOMPARE(r.outline.size(), 3);
    for (int g = 0; g < 3; ++g) {
        const TOutlineEntry& e = r.outline[g];
        QCOMPARE(e.text, QStringLiteral("第%1组").arg(g + 1));
        QCOMPARE(e.level, 0);
        // The entry points at the header as printed.
        const TRenderItem* header = findText(r, e.page, e.text);
        QVERIFY(header);
        // The entry's top is that of the header as printed, on the page where it landed.
        QCOMPARE(e.top, header->rect.top());
    }
    QVERIFY(r.outline.last().page > 0);

    // Nested groups: one level per group header.
    TReportTemplate t;
    TReportBand outer =
        band(BandKind::GroupHeader, 6,
             {text(QStringLiteral("A"), QRectF(0, 0, 80, 6), QStringLiteral("[frxDM.\"F_a\"]"))});
    outer.groupField = QStringLiteral("F_a");
    TReportBand inner =
        band(BandKind::GroupHeader, 6,
             {text(QStringLiteral("B"), QRectF(0, 0, 80, 6), QStringLiteral("[frxDM.\"F_b\"]"))});
    inner.groupField = QStringLiteral("F_b");
    // Outer header first, then inner header; each header's level follows its position.
    t.bands << outer << inner
            << band(BandKind::MasterData, 6,
                    {text(QStringLiteral("N"), QRectF(0, 0, 80, 6), QStringLiteral("x"))},
                    QStringLiteral("frxDM"));
    const auto nested = fixtures::dataSet({QStringLiteral("F_a"), QStringLiteral("F_b")},
                                          {{QStringLiteral("甲"), QStringLiteral("一")},
                                           {QStringLiteral("甲"), QStringLiteral("二")},
                                           {QStringLiteral("乙"), QStringLiteral("一")}});
    const TPreparedReport n = prepare(t, nested.get());
    QStringList shape;
    for (const TOutlineEntry& e : n.outline)
        shape << QString::number(e.level) + e.text;
    // The inner header repeats under a new outer group, even with the same value 一.
    QCOMPARE(shape, (QStringList{QStringLiteral("0甲"), QStringLiteral("1一"), QStringLiteral("1二"),
                                 QStringLiteral("0乙"), QStringLiteral("1一")}));
    // Without group headers there is no outline.
    const auto plain = fixtures::members(3);
    QVERIFY(prepare(fixtures::memberList(), plain.get()).outline.isEmpty());
}

void TestReportEngine::preparedFileKeepsThePages()
{
    const auto set = groupedMembers(90, 30);
    const TPreparedReport r = mixedReport(set.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.mrp"));
    // The report is saved and loaded back, then compared field by field, by the texts on each
    // page, and by each page rendered at 50 dpi.
    QVERIFY(savePreparedReport(r, path));
    TPreparedReport back;
    QString error;
    QVERIFY2(loadPreparedReport(path, &back, &error), qPrintable(error));
    QCOMPARE(back.title, r.title);
    QCOMPARE(back.page, r.page);
    QCOMPARE(back.outline, r.outline);
    QCOMPARE(back.pageCount(), r.pageCount());
    for (int p = 0; p < r.pageCount(); ++p) {
        QCOMPARE(back.pageTexts(p), r.pageTexts(p));
        QCOMPARE(pageImage(back, p), pageImage(r, p));
    }
    // The page count is still filled in when painted.
    QCOMPARE(back.pageTexts(0).value(1), QStringLiteral("1 / %1").arg(r.pageCount()));
    // Exports of the opened report are those of the original.
    QVERIFY(exportText(r, dir.filePath(QStringLiteral("a.txt"))));
    QVERIFY(exportText(back, dir.filePath(QStringLiteral("b.txt"))));
    QFile a(dir.filePath(QStringLiteral("a.txt")));
    QFile b(dir.filePath(QStringLiteral("b.txt")));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
    // A failed save also sets an error message.
    QVERIFY(!savePreparedReport(r, dir.filePath(QStringLiteral("no/such/folder/x.mrp")), &error));
    QVERIFY(!error.isEmpty());
}

void TestReportEngine::preparedFileRefusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const auto set = fixtures::members(5);
    // The cases are derived from the bytes of a real saved report.
    const QByteArray good = preparedReportBytes(prepare(fixtures::memberList(), set.get()));
    const QString foreign = QStringLiteral("该文件不是本系统保存的报表文件。");
    const QString damaged = QStringLiteral("报表文件已损坏。");
    QByteArray flipped = good;
    // The XOR flips bits of the middle byte but keeps the length, so only a check of the content
    // can catch it.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    QByteArray later = good;
    later[7] = static_cast<char>(later[7] + 1); // version 2
    // Files without the MMRP start are rejected as foreign. Files that start with it but are
    // short, altered or extended are rejected as damaged.
    QTest::newRow("empty") << QByteArray() << foreign;
    QTest::newRow("text file") << QByteArray("会员列表\n") << foreign;
    QTest::newRow("template file") << QByteArray("{\"bands\": []}") << foreign;
    QTest::newRow("magic only") << QByteArray("MMRP") << damaged;
    QTest::newRow("cut short") << good.left(good.size() - 10) << damaged;
    QTest::newRow("byte changed") << flipped << damaged;
    QTest::newRow("bytes added") << good + QByteArray("xx") << damaged;
    QTest::newRow("later version") << later << QStringLiteral("报表文件由较新版本的程序保存，无法打开。");
}

void TestReportEngine::preparedFileRefusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TPreparedReport out;
    out.title = QStringLiteral("原有");
    QString error;
    // A failed load leaves out untouched: the title is kept and the pages stay empty.
    QVERIFY(!preparedReportFromBytes(bytes, &out, &error));
    QCOMPARE(error, reason);
    QCOMPARE(out.title, QStringLiteral("原有"));
    QVERIFY(out.pages.isEmpty());
}

void TestReportEngine::xmlExportParsesBack()
{
    const auto set =
        fixtures::dataSet({QStringLiteral("F_name"), QStringLiteral("F_totalprice")},
                          {{QStringLiteral("张<三>&\"四\""), 1.5},
                           {QString(QStringLiteral("控制") + QChar(0x01) + QStringLiteral("字符")), 2.0}});
    TPreparedReport r = prepare(fixtures::memberList(), set.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    QVERIFY(exportXml(r, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QXmlStreamReader xml(bytes);
    QStringList texts;
    int pages = 0;
    QString pageCount;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The report element carries the page count, and there is one page element per page and
        // one text element per printed text.
        if (xml.name() == QLatin1String("report"))
            pageCount = xml.attributes().value(QStringLiteral("pageCount")).toString();
        else if (xml.name() == QLatin1String("page"))
            ++pages;
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(pages, 1);
    QCOMPARE(pageCount, QStringLiteral("1"));
    // The texts as printed (page count filled in), in the page's order.
    QCOMPARE(texts, (QStringList{QStringLiteral("会员列表"), QStringLiteral("1 / 1"), QStringLiteral("姓名"),
                                 QStringLiteral("张<三>&\"四\""), QStringLiteral("1.50"),
                                 QStringLiteral("控制字符"), QStringLiteral("2.00"),
                                 QStringLiteral("合计：3.5"), QStringLiteral("本页小计：3.5")}));
    // Pictures, charts, lines and the outline are written too.
    const auto grouped = groupedMembers(3, 2);
    // A report with pictures, a chart, a line and groups must write each of these element kinds.
    QVERIFY(exportXml(mixedReport(grouped.get()), path));
    QFile g(path);
    QVERIFY(g.open(QIODevice::ReadOnly));
    QXmlStreamReader mixed(g.readAll());
    QStringList kinds;
    while (!mixed.atEnd())
        if (mixed.readNext() == QXmlStreamReader::StartElement && !kinds.contains(mixed.name().toString()))
            kinds << mixed.name().toString();
    QVERIFY(!mixed.hasError());
    for (const char* kind : {"image", "chart", "value", "line", "outline", "entry"})
        QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
}

void TestReportEngine::rtfExportIsAsciiWithEscapes()
{
    const auto set = fixtures::dataSet({QStringLiteral("F_name"), QStringLiteral("F_totalprice")},
                                       {{QStringLiteral("张{三}\\"), 1.5}});
    const TPreparedReport r = prepare(fixtures::memberList(), set.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.rtf"));
    QVERIFY(exportRtf(r, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray rtf = f.readAll();
    QVERIFY(rtf.startsWith("{\\rtf1"));
    for (const char c : rtf)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    // Braces of the text are escaped: the groups still close.
    int depth = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        QVERIFY(depth >= 0);
    }
    QCOMPARE(depth, 0);
    auto escaped = [](const QString& s) {
        QByteArray out;
        for (const QChar c : s)
            out += c.unicode() < 0x80 ? QByteArray(1, static_cast<char>(c.unicode()))
                                      : "\\u" + QByteArray::number(static_cast<qint16>(c.unicode())) + '?';
        return out;
    };
    QVERIFY(rtf.contains(escaped(QStringLiteral("会员列表"))));
    // The name's characters are escaped, and each brace and the backslash are preceded by a
    // backslash.
    QVERIFY(rtf.contains("\\u24352?\\{\\u19977?\\}\\\\"));
    // The name and amount side by side make a table row of two cells.
    const int row = static_cast<int>(rtf.indexOf("\\u24352?"));
    // The table row runs from the last \trowd before the name to the next \row. Two \cellx marks
    // mean two cells.
    const int start = static_cast<int>(rtf.lastIndexOf("\\trowd", row));
    QVERIFY(start >= 0);
    const QByteArray table = rtf.mid(start, rtf.indexOf("\\row", row) - start);
    QCOMPARE(table.count("\\cellx"), 2);
    QVERIFY(table.contains("1.50\\cell"));
    // Characters beyond the 16-bit range go as two escapes (signed numbers).
    const auto wide = fixtures::dataSet({QStringLiteral("F_name"), QStringLiteral("F_totalprice")},
                                        {{QString::fromUcs4(U"\U00020BB7"), 1.0}});
    QVERIFY(exportRtf(prepare(fixtures::memberList(), wide.get()), path));
    QFile w(path);
    QVERIFY(w.open(QIODevice::ReadOnly));
    QVERIFY(w.readAll().contains("\\u-10174?\\u-8265?"));
}

QTEST_MAIN(TestReportEngine)
#include "test_reportengine.moc"
