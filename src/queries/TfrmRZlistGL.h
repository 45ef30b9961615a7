#pragma once

#include "queries/TQueryWindow.h"
#include "stores/logstore.h"

class QComboBox;

// "工作日志管理": the operation log by day, type and operator; 清除 deletes
// the rows listed.
class TfrmRZlistGL : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmRZlistGL(QWidget* parent = nullptr);

    logstore::LogFilter filter() const;
    void clearRows();
    void print() override;

protected:
    bool runQuery(int page) override;

private:
    bool openRows();

    QComboBox* m_type;
    QComboBox* m_operator;
    logstore::LogFilter m_shown; // filter of the rows listed
    qint64 m_shownUpTo = 0;      // newest row when they were read
};
