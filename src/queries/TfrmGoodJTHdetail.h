#pragma once

#include "queries/TQueryWindow.h"
#include "stores/statstore.h"

class QComboBox;
class QLineEdit;

// "商品进退货明细统计": every stock movement of stock in, returns to the
// supplier, goods out on consumption bills and back on return bills, newest first.
class TfrmGoodJTHdetail : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmGoodJTHdetail(QWidget* parent = nullptr);

    statstore::StockFilter filter() const;

protected:
    bool runQuery(int page) override;

private:
    QComboBox* m_type = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
};
