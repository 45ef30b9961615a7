#pragma once

#include "queries/TQueryWindow.h"

// "兑换商品明细统计": one line per redeemed gift line.
class TfrmDHgoodDetail : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmDHgoodDetail(QWidget* parent = nullptr);

    querystore::BillFilter filter() const;

protected:
    bool runQuery(int page) override;

private:
    BillFilterBoxes m_boxes;
};
