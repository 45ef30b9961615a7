#pragma once

#include "stores/maintenancestore.h"

#include <QDialog>
#include <array>

class QCheckBox;

// "数据清理": empties the ticked groups of tables in one transaction.
class TFrmDataClear : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDataClear(QWidget* parent = nullptr);

    QCheckBox* box(int group) const { return m_boxes.at(group); }
    void setAll(bool ticked); // 全选 / 不选
    void clearData();         // 确定

private:
    std::array<QCheckBox*, maintenancestore::GroupCount> m_boxes{};
};
