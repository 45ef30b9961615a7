#pragma once

#include "goods/TBillWindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TMoneyEdit;

// Count-card visit "会员消费记录 - 新增/修改": a bill header of kind 4 that
// takes a number of uses off the card.
class TfrmXsRecEdit1 : public TBillWindow
{
    Q_OBJECT
public:
    // billId 0: a new visit under today's next number; otherwise the visit to edit.
    explicit TfrmXsRecEdit1(const MemberSummary& member, int billId = 0, QWidget* parent = nullptr);

    bool confirm() override; // "确定"
    void printBill() override;
    void designBill() override;
    QVariant reportVariable(const QString& name) const override;
    static QStringList reportVariables();

    TMoneyEdit* pointsBox() const { return m_edtPoints; }
    TMoneyEdit* usesBox() const { return m_edtUses; }

private:
    TMoneyEdit* m_edtPoints;
    TMoneyEdit* m_edtUses;
};
