#pragma once

#include "core/dialectdates.h"
#include "queries/TQueryWindow.h"
#include "stores/statstore.h"

class QComboBox;
class QRadioButton;
class TStatChart;

// "消费统计图表": netted amounts and bill lines of consumption and return bills
// per day, ten-day period or month, as a list and as two bar charts.
class TfrmHYxiaofeiFXTotal : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmHYxiaofeiFXTotal(QWidget* parent = nullptr);

    TCheckDateEdit* fromBox() const { return m_from; }
    TCheckDateEdit* toBox() const { return m_to; }
    QComboBox* clerkBox() const { return m_clerk; }
    void setPeriod(DayPeriod period);
    DayPeriod period() const;
    statstore::SalesFilter filter() const;

    // Amounts (消费金额) and lines (客流量).
    TStatChart* amountChart() const { return m_amountChart; }
    TStatChart* trafficChart() const { return m_trafficChart; }
    // Saves the chart in front (the amount chart while the list is in front) as PNG.
    void saveChart();

    void print() override;
    void design() override;

protected:
    int resultPage() const override { return 0; }
    bool runQuery(int page) override;

private:
    void refreshCharts();
    void bindVariables();

    TCheckDateEdit* m_from = nullptr;
    TCheckDateEdit* m_to = nullptr;
    QComboBox* m_clerk = nullptr;
    QRadioButton* m_periods[3] = {};
    TStatChart* m_amountChart = nullptr;
    TStatChart* m_trafficChart = nullptr;
};
