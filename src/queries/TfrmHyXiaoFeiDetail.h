#pragma once

#include "queries/TQueryWindow.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

// "会员消费跟踪统计": page 1 members who joined in a range with their number
// of bills; page 2 usable members whose last bill is older than a number of days.
class TfrmHyXiaoFeiDetail : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmHyXiaoFeiDetail(QWidget* parent = nullptr);

    querystore::MemberFilter filter(int page) const;
    QSpinBox* daysBox() const { return m_days; }

protected:
    bool runQuery(int page) override;

private:
    struct Boxes
    {
        QLineEdit* card = nullptr;
        QLineEdit* name = nullptr;
        QComboBox* level = nullptr;
        QComboBox* type = nullptr;
    };
    Boxes addMemberFilters(int page, const QString& suffix);
    Boxes m_boxes[2];
    QSpinBox* m_days = nullptr;
};
