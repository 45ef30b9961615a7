#pragma once

#include "queries/TQueryWindow.h"

class QComboBox;
class QLineEdit;

// "会员消费明细统计": one line per bill line of every bill kind.
class TFrmXsRecDetail : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TFrmXsRecDetail(QWidget* parent = nullptr);

    querystore::BillFilter filter() const;

protected:
    bool runQuery(int page) override;

private:
    BillFilterBoxes m_boxes;
};
