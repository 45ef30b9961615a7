/*
 * Shows consumption per day, ten-day period or month as a list and as two bar charts. The date,
 * clerk and period filters are placed above the pages, so every page shares them. runQuery opens
 * consumptionByPeriod on page 0, then refreshCharts copies the rows into both charts in date
 * order. saveChart writes the chart in front as a PNG. print and design bind the memoDate report
 * variable and hand page 0's data set to the frHYxiaofeiFx report.
 */
#include "queries/TfrmHYxiaofeiFXTotal.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "queries/statchart.h"
#include "report/reportprint.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/ui_support.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <numeric>

namespace {
// Both charts carry this one title; only their left axis captions differ.
const QString kTitle = QStringLiteral("会员消费统计柱状图");
}

TfrmHYxiaofeiFXTotal::TfrmHYxiaofeiFXTotal(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmHYxiaofeiFXTotal"), QStringLiteral("消费统计图表"), parent)
{
    PageSpec list;
    list.title = QStringLiteral(" 列表显示 ");
    list.layoutKey = QStringLiteral("hyxiaofeifxtotal");
    list.templateName = QStringLiteral("frHYxiaofeiFx");
    list.exportTitle = QStringLiteral("消费统计图表");
    list.sortRemarks = true;
    list.columns = {
        textColumn(QStringLiteral("F_tempDate"), QStringLiteral("时    间"), 100),
        numberColumn(QStringLiteral("F_cltNum"), QStringLiteral("客流量"), true),
        TGridColumn::make(QStringLiteral("F_totalPrice"), QStringLiteral("消费金额"), 100,
                          TGridColumn::AlignRight, QStringLiteral("￥,0.00;-￥,0.00"),
                          TGridColumn::FooterSum),
    };
    addPage(list);

    // Filters above the pages, so that the charts keep them in view.
    m_from = new TCheckDateEdit(this);
    m_from->setObjectName(QStringLiteral("dtpFromDate"));
    m_to = new TCheckDateEdit(this);
    m_to->setObjectName(QStringLiteral("dtpToDate"));
    const QDate today = QDate::currentDate();
    // The start date defaults to the first day of the current month and the end date to today. On
    // the 17th of a month, for example, the range starts on the 1st.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    // Both date boxes start unchecked. dateRange and the report caption read each box's checked
    // state alongside its date.
    m_from->setChecked(false);
    m_to->setChecked(false);
    addField(-1, QStringLiteral("消费日期：自"), m_from);
    addField(-1, QStringLiteral("至"), m_to);
    m_clerk = addListBox(-1, QStringLiteral("营 业 员："), QStringLiteral("cbbEmpName"),
                         [] { return querystore::clerkNames(*dmData); });
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(4, 0, 4, 0);
    auto* buttons = new QButtonGroup(group);
    const QString words[3] = {QStringLiteral("日"), QStringLiteral("旬"), QStringLiteral("月")};
    for (int i = 0; i < 3; ++i) {
        m_periods[i] = new QRadioButton(words[i], group);
        m_periods[i]->setObjectName(QStringLiteral("rbPeriod%1").arg(i));
        // Each button's id equals its index in m_periods: 0 for day, 1 for ten days, 2 for month.
        // setPeriod and period() rely on the same mapping.
        buttons->addButton(m_periods[i], i);
        row->addWidget(m_periods[i]);
    }
    // Day starts checked, so period() returns Day until the operator picks another button.
    m_periods[0]->setChecked(true);
    addField(-1, QStringLiteral("统计方式："), group);

    // The factory gives both charts the same bar kind, title, time axis caption and red bars; only
    // the object name and the left axis caption passed in differ.
    const auto makeChart = [this](const QString& name, const QString& left) {
        auto* c = new TStatChart(TStatChart::Bars, this);
        c->setObjectName(name);
        c->setTitle(kTitle);
        c->setAxisTitles(left, QStringLiteral("时    间"));
        c->setBarColor(Qt::red);
        return c;
    };
    m_amountChart = makeChart(QStringLiteral("DBChart1"), QStringLiteral("消费金额"));
    m_trafficChart = makeChart(QStringLiteral("DBChart2"), QStringLiteral("客流量"));
    tabs()->addTab(m_amountChart, QStringLiteral("按消费额统计"));
    tabs()->addTab(m_trafficChart, QStringLiteral("按额流量统计"));

    QToolButton* save = addToolButton(QStringLiteral("tbSaveChart"), QStringLiteral("保存图表"),
                                      button(QStringLiteral("tbExit")));
    connect(save, &QToolButton::clicked, this, &TfrmHYxiaofeiFXTotal::saveChart);
    finishPages();
}

void TfrmHYxiaofeiFXTotal::setPeriod(DayPeriod p)
{
    // Month maps to button 2 and TenDays to button 1; any other value checks button 0. The buttons
    // share a QButtonGroup, which is exclusive by default, so checking one unchecks the others.
    m_periods[p == DayPeriod::Month ? 2 : p == DayPeriod::TenDays ? 1 : 0]->setChecked(true);
}

DayPeriod TfrmHYxiaofeiFXTotal::period() const
{
    // Month is tested before TenDays; when neither is checked the result falls back to Day.
    if (m_periods[2]->isChecked())
        return DayPeriod::Month;
    if (m_periods[1]->isChecked())
        return DayPeriod::TenDays;
    return DayPeriod::Day;
}

statstore::SalesFilter TfrmHYxiaofeiFXTotal::filter() const
{
    statstore::SalesFilter f;
    f.dates = dateRange(m_from, m_to);
    f.clerk = m_clerk->currentText();
    return f;
}

bool TfrmHYxiaofeiFXTotal::runQuery(int)
{
    // refreshCharts runs whether or not the statement opened, so the charts are redrawn after
    // every run.
    const bool ok = openStatement(0, statstore::consumptionByPeriod(dmData->dialect(), filter(), period()));
    refreshCharts();
    return ok;
}

void TfrmHYxiaofeiFXTotal::refreshCharts()
{
    QStringList labels;
    QVector<double> amounts;
    QVector<double> lines;
    TDataSet* data = dataSet(0);
    // When the data set is not open, both charts receive empty lists.
    if (data->isOpen()) {
        // Every row is fetched first so that recordCount, and with it the charts, covers the whole
        // result.
        data->fetchAll();
        // The bars run by date, whatever column the operator sorted the list by.
        QVector<int> order(data->recordCount());
        // order starts as 0 … n-1 and is sorted by F_editDate compared as text. stable_sort keeps
        // rows with equal dates in their current list order.
        std::iota(order.begin(), order.end(), 0);
        const auto day = [data](int r) { return data->value(r, QStringLiteral("F_editDate")).toString(); };
        std::stable_sort(order.begin(), order.end(), [&day](int a, int b) { return day(a) < day(b); });
        for (const int r : std::as_const(order)) {
            labels << day(r);
            amounts << data->value(r, QStringLiteral("F_totalPrice")).toDouble();
            lines << data->value(r, QStringLiteral("F_cltNum")).toDouble();
        }
    }
    // Both charts receive the same label list, so bar i in each chart stands for the same period.
    m_amountChart->setData(labels, amounts);
    m_trafficChart->setData(labels, lines);
}

void TfrmHYxiaofeiFXTotal::saveChart()
{
    TStatChart* chart = tabs()->currentWidget() == m_trafficChart ? m_trafficChart : m_amountChart;
    QString file = filedialogs::getSaveFileName(this, QStringLiteral("保存图表"), QString(),
                                                QStringLiteral("PNG 图片 (*.png)"));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (file.isEmpty())
        return;
    // The check ignores case, so "chart.PNG" is kept as it is, while "chart" becomes "chart.png".
    if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        file += QStringLiteral(".png");
    // When savePng fails, the operator gets an error message that names the file.
    if (!chart->savePng(file))
        ShowMess(QStringLiteral("无法保存图表：") + file, mkError);
}

void TfrmHYxiaofeiFXTotal::bindVariables()
{
    // Only memoDate gets an answer; any other variable name returns an invalid QVariant.
    report::TReportBindings::instance().setVariableSource(this, [this](const QString& name) -> QVariant {
        if (name == QLatin1String("memoDate"))
            return DateRangeCaption(m_from->isChecked(), m_from->date(), m_to->isChecked(), m_to->date(),
                                    QStringLiteral("消费"));
        return {};
    });
}

void TfrmHYxiaofeiFXTotal::print()
{
    // Printing does nothing until page 0's data set is open, whereas design runs without that
    // check.
    if (!dataSet(0)->isOpen())
        return;
    bindVariables();
    PrintReport(QStringLiteral("frHYxiaofeiFx"), dataSet(0), this);
}

void TfrmHYxiaofeiFXTotal::design()
{
    bindVariables();
    DesignReport(QStringLiteral("frHYxiaofeiFx"), dataSet(0), this);
}
