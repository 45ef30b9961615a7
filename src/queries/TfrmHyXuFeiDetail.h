/*
 * Declares the one-page top-up detail window, whose five filter widgets filter() reads into a
 * querystore::TopUpFilter.
 */
#pragma once

#include "queries/TQueryWindow.h"

class QComboBox;
class QLineEdit;

// "会员充值明细统计": one line per top-up.
class TfrmHyXuFeiDetail : public TQueryWindow
{
    Q_OBJECT
public:
    explicit TfrmHyXuFeiDetail(QWidget* parent = nullptr);

    querystore::TopUpFilter filter() const;

protected:
    bool runQuery(int page) override;

private:
    QLineEdit* m_card;
    QLineEdit* m_name;
    QComboBox* m_level;
    QComboBox* m_type;
    QComboBox* m_operator;
};
