#pragma once

#include "queries/TQueryWindow.h"
#include "stores/statstore.h"

class QComboBox;
class QLineEdit;

// "商品库存汇总统计": every catalogue goods with its stock and value, stock in
// and returned to the supplier, and its net sales, over all time.
class TfrmKCgoodDetail : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmKCgoodDetail(QWidget* parent = nullptr);

    statstore::StockFilter filter() const;

protected:
    bool runQuery(int page) override;

private:
    QComboBox* m_type = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
};
