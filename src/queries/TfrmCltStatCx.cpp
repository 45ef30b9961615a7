/*
 * Counts members grouped by level, card type, sex or nation on the TQueryWindow frame. The counts
 * appear both in the frame's single list page and in a pie chart on an extra tab. The filters sit
 * in the top panel: grouping, issue-date range and member status. Changing the grouping or a date
 * calls run() at once. run() opens the count statement into page 0, retitles the name column with
 * the grouping word, and refills the chart and the total in status panel 2. print() previews the
 * chart through a template built in code when the chart tab is in front, and otherwise prints the
 * list.
 */
#include "queries/TfrmCltStatCx.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "queries/statchart.h"
#include "report/reportprint.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/dbgrid.h"
#include "widgets/ui_support.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The order must match grouping(): index 0 is level, 1 card type, 2 sex and 3 nation.
// kGroupings[0] is also the list column's first title.
const QString kGroupings[] = {QStringLiteral("会员级别"), QStringLiteral("办卡类型"),
                              QStringLiteral("性    别"), QStringLiteral("民    族")};

} // namespace

TfrmCltStatCx::TfrmCltStatCx(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmCltStatCx"), QStringLiteral("会员档案信息统计分析"), parent)
{
    PageSpec list;
    list.title = QStringLiteral("列表");
    list.exportTitle = QStringLiteral("会员档案信息统计分析");
    list.companyTitle = false;
    list.sortRemarks = true;
    list.columns = {
        TGridColumn::make(QStringLiteral("F_name"), kGroupings[0], 160, TGridColumn::AlignLeft, QString(),
                          TGridColumn::FooterText, QStringLiteral("合  计")),
        numberColumn(QStringLiteral("F_num"), QStringLiteral("数量"), true, 100),
    };
    addPage(list);

    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(QStringLiteral("cbbStatType"));
    for (const QString& g : kGroupings)
        m_grouping->addItem(g);
    // Page -1 puts the filters in the top panel, above both tabs.
    addField(-1, QStringLiteral("统计方式"), m_grouping);
    m_from = new TCheckDateEdit(this);
    m_from->setObjectName(QStringLiteral("dtpFromDate"));
    m_to = new TCheckDateEdit(this);
    m_to->setObjectName(QStringLiteral("dtpToDate"));
    const QDate today = QDate::currentDate();
    m_from->setDate(QDate(today.year(), today.month(), 1));
    // By default the window counts members issued since the first day of this month, with no upper
    // bound.
    m_from->setChecked(true);
    m_to->setDate(today);
    m_to->setChecked(false);
    addField(-1, QStringLiteral("办卡日期：自"), m_from);
    addField(-1, QStringLiteral("至"), m_to);
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("cbbStatus"));
    m_status->setEditable(true);
    m_status->setInsertPolicy(QComboBox::NoInsert);
    m_status->addItems({QStringLiteral("可  用"), QStringLiteral("不可用")});
    // The box starts blank, so filter() passes empty status text until the user types or picks a
    // status.
    m_status->setCurrentIndex(-1);
    m_status->setEditText(QString());
    addField(-1, QStringLiteral("会员状态："), m_status);

    m_chart = new TStatChart(TStatChart::Pie, this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->setTitle(QStringLiteral("会员档案信息统计分析图表"));
    // The list stays the frame's page 0 (first tab); the chart page follows.
    tabs()->addTab(m_chart, QStringLiteral("图表"));

    // The text is worked out from the grouping in force when a cell is shown. A stored "1" shows
    // as "2：储值卡" only while the grouping is card type.
    grid()->setDisplayText(QStringLiteral("F_name"),
                           [this](const QVariant& v, int) { return groupText(grouping(), v); });
    // This shows the total of all members until the first run replaces it with "记录总数".
    statusPanel(0, 2)->setText(QStringLiteral("会员总数：") +
                               QString::number(statstore::memberTotal(*dmData)));

    // Hidden buttons stay enabled, so Page Up, Page Down, Home and End still reach navigate
    // through handleKey.
    for (const char* n : {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbSet"})
        button(QLatin1String(n))->hide();
    // Inserted before 退出, which stays last on the tool bar.
    QToolButton* save = addToolButton(QStringLiteral("tbSaveChart"), QStringLiteral("保存图表"),
                                      button(QStringLiteral("tbExit")));
    connect(save, &QToolButton::clicked, this, &TfrmCltStatCx::saveChart);
    // Only the grouping and date edits rerun; a status change takes effect on the next run or on
    // 查询. The constructor itself never runs, so the list stays empty until then.
    connect(m_grouping, &QComboBox::currentIndexChanged, this, [this] { run(); });
    for (TCheckDateEdit* box : {m_from, m_to})
        if (auto* edit = box->findChild<QDateEdit*>())
            connect(edit, &QDateEdit::dateChanged, this, [this] { run(); });
    finishPages();
    // The chart tab is in front when the window opens.
    tabs()->setCurrentWidget(m_chart);
}

statstore::MemberGrouping TfrmCltStatCx::grouping() const
{
    // An index of -1, meaning no item, falls back to Level.
    switch (m_grouping->currentIndex()) {
    case 1:
        return statstore::MemberGrouping::CardType;
    case 2:
        return statstore::MemberGrouping::Sex;
    case 3:
        return statstore::MemberGrouping::Nation;
    default:
        return statstore::MemberGrouping::Level;
    }
}

statstore::MemberStatFilter TfrmCltStatCx::filter() const
{
    statstore::MemberStatFilter f;
    if (m_from->isChecked())
        f.issuedFrom = m_from->date();
    if (m_to->isChecked())
        f.issuedTo = m_to->date();
    f.status = m_status->currentText();
    return f;
}

QString TfrmCltStatCx::groupText(statstore::MemberGrouping g, const QVariant& value)
{
    // Only card-type values are translated: stored 0 to 2 become the box items, so "0" gives
    // "1：折扣卡". Any other value is shown as stored.
    if (g != statstore::MemberGrouping::CardType)
        return value.toString();
    const QString v = value.toString();
    if (v == QLatin1String("0"))
        return QStringLiteral("1：折扣卡");
    if (v == QLatin1String("1"))
        return QStringLiteral("2：储值卡");
    if (v == QLatin1String("2"))
        return QStringLiteral("3：计次卡");
    return v;
}

bool TfrmCltStatCx::runQuery(int)
{
    // run() reports no failure, so the open state of page 0 tells the result.
    run();
    return dataSet(0)->isOpen();
}

void TfrmCltStatCx::run()
{
    // The word is read once and used for both the column title and the chart title.
    const QString word = m_grouping->currentText();
    if (!openStatement(0, statstore::memberCounts(grouping(), filter())))
        return;
    TDBGrid* g = grid(0);
    // A stored layout can lack the column; in that case its title is left alone.
    const int col = g->findColumn(QStringLiteral("F_name"));
    if (col >= 0) {
        TGridColumn c = g->column(col);
        c.title = word;
        g->setColumn(col, c);
    }
    TDataSet* data = dataSet(0);
    double total = 0;
    QStringList labels;
    QVector<double> counts;
    // The chart takes the raw F_name values, not groupText. The total sums F_num: counts 12, 30
    // and 8 show "记录总数：50".
    for (int r = 0; r < data->recordCount(); ++r) {
        labels << data->value(r, QStringLiteral("F_name")).toString();
        counts << data->value(r, QStringLiteral("F_num")).toDouble();
        total += counts.last();
    }
    // An empty result empties the pie too, so that it never shows the
    // counts of an earlier run beside an empty list.
    m_chart->setData(labels, counts);
    m_chart->setTitle(word + QStringLiteral("/会员档案信息统计分析直方图"));
    statusPanel(0, 2)->setText(QStringLiteral("记录总数：") + QString::number(total));
}

void TfrmCltStatCx::print()
{
    TDataSet* data = dataSet(0);
    if (!data->isOpen())
        return;
    // In front of the chart, a one-band template is built in code. The chart object reads frxDM,
    // which is bound below to page 0's data set.
    if (tabs()->currentWidget() == m_chart) {
        // The pie through the report engine: title, chart and print date.
        report::TReportTemplate t;
        t.title = m_chart->title();
        report::TReportBand title;
        title.name = QStringLiteral("ReportTitle1");
        title.kind = report::BandKind::ReportTitle;
        title.height = 160;
        report::TReportObject chart;
        chart.name = QStringLiteral("Chart1");
        chart.kind = report::ObjectKind::Chart;
        chart.chartKind = report::ChartPie;
        // The chart is 150 high inside the 160-high band, and the date line sits at 152, just
        // under it.
        chart.geometry = QRectF(0, 0, t.page.printableWidth(), 150);
        chart.text = m_chart->title();
        chart.font.size = 12;
        chart.chartData = QStringLiteral("frxDM");
        chart.chartLabel = QStringLiteral("F_name");
        chart.chartValue = QStringLiteral("F_num");
        title.objects << chart;
        report::TReportObject date;
        date.name = QStringLiteral("Text1");
        date.geometry = QRectF(0, 152, t.page.printableWidth(), 6);
        date.text = QStringLiteral("打印日期：[Date]");
        date.displayFormat = QStringLiteral("yyyy年MM月dd日");
        date.hAlign = report::AlignRight;
        title.objects << date;
        t.bands << title;
        report::TReport r;
        r.setTemplate(t);
        r.bind(QStringLiteral("frxDM"), data);
        r.showPreview(this);
        return;
    }
    // Otherwise the list prints with the grid's current columns.
    const report::TGridPrint list = report::gridPrint(grid(0)->columns(), data);
    PrintGrid(list, QStringLiteral("会员档案信息查询分析图表"), 1, QStringLiteral("date"), QString(), this);
}

void TfrmCltStatCx::saveChart()
{
    QString file = filedialogs::getSaveFileName(this, QStringLiteral("保存图表"), QString(),
                                                QStringLiteral("PNG 图片 (*.png)"));
    if (file.isEmpty())
        return;
    // A missing extension is added, so "chart" becomes "chart.png", while "CHART.PNG" is kept as
    // it is.
    if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        file += QStringLiteral(".png");
    if (!m_chart->savePng(file))
        ShowMess(QStringLiteral("无法保存图表：") + file, mkError);
}
