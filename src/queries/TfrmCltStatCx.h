#pragma once

#include "queries/TQueryWindow.h"
#include "stores/statstore.h"

class QComboBox;
class QLabel;
class TStatChart;

// "会员档案信息统计分析": members counted by level, card type, sex or nation,
// as a list and as a pie chart. A run follows every change of the grouping
// or of a date, and 查询.
class TfrmCltStatCx : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmCltStatCx(QWidget* parent = nullptr);

    QComboBox* groupingBox() const { return m_grouping; }
    QComboBox* statusBox() const { return m_status; }
    TCheckDateEdit* fromBox() const { return m_from; }
    TCheckDateEdit* toBox() const { return m_to; }
    TStatChart* chart() const { return m_chart; }
    statstore::MemberGrouping grouping() const;
    statstore::MemberStatFilter filter() const;

    // The chart page prints the chart, the list page the list.
    void print() override;
    void design() override {}
    void saveChart();
    // Card types of the list: 0, 1, 2 as "1：折扣卡", "2：储值卡", "3：计次卡".
    static QString groupText(statstore::MemberGrouping grouping, const QVariant& value);

protected:
    int resultPage() const override { return 0; }
    bool runQuery(int page) override;

private:
    void run();

    QComboBox* m_grouping = nullptr;
    TCheckDateEdit* m_from = nullptr;
    TCheckDateEdit* m_to = nullptr;
    QComboBox* m_status = nullptr;
    TStatChart* m_chart = nullptr;
};
