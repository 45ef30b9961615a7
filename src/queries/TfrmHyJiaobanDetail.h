#pragma once

#include "queries/TQueryWindow.h"
#include "stores/handoverstore.h"

#include <QDateTime>

class QDateEdit;
class QLabel;
class QTimeEdit;
class TMoneyEdit;

// "操作员交班统计": what the logged-in operator took in since the shift
// began (the last successful login): bills, top-ups and five totals.
class TfrmHyJiaobanDetail : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmHyJiaobanDetail(QWidget* parent = nullptr);

    handoverstore::Shift shift() const;
    const handoverstore::Totals& totals() const { return m_totals; }
    void setBounds(const QDateTime& from, const QDateTime& to);
    // The report variables: "memTime", "memOperName", "memPrice1", ...
    QVariant reportVariable(const QString& name) const;
    static QStringList variableNames();

    void print() override;
    void design() override;

protected:
    bool runQuery(int page) override;
    int resultPage() const override;

private:
    QWidget* buildSummary();
    void showTotals();

    QDateEdit* m_fromDate;
    QTimeEdit* m_fromTime;
    QDateEdit* m_toDate;
    QTimeEdit* m_toTime;
    TMoneyEdit* m_boxes[5] = {};
    QLabel* m_shiftText = nullptr;
    QLabel* m_operText = nullptr;
    handoverstore::Totals m_totals;
};
