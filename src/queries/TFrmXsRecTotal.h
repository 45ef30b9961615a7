#pragma once

#include "queries/TQueryWindow.h"

// "会员消费汇总统计": one line per bill of every kind, amounts as stored.
class TFrmXsRecTotal : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TFrmXsRecTotal(QWidget* parent = nullptr);

    querystore::BillFilter filter() const;

protected:
    bool runQuery(int page) override;

private:
    BillFilterBoxes m_boxes;
};
