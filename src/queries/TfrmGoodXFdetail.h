#pragma once

#include "queries/TQueryWindow.h"
#include "stores/statstore.h"

class QComboBox;
class QLineEdit;

// "商品消费统计": page 1 one row per goods of consumption, return and
// redemption bills (summed); page 2 one row per line of consumption and
// return bills.
class TfrmGoodXFdetail : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmGoodXFdetail(QWidget* parent = nullptr);

    statstore::GoodsFilter filter(int page) const;

protected:
    bool runQuery(int page) override;

private:
    struct Boxes
    {
        QComboBox* clerk = nullptr;
        QLineEdit* code = nullptr;
        QComboBox* type = nullptr;
        QLineEdit* name = nullptr;
    };
    Boxes addGoodsFilters(int page, const QString& suffix);
    Boxes m_boxes[2];
};
