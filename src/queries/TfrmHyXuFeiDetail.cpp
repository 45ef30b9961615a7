/*
 * Builds the single-page member top-up detail window: one grid row per top-up, with payment date,
 * paid and discounted amounts, and operator. The constructor adds the page, a payment-date range
 * and five filter widgets kept as members. filter() copies their current values into a
 * querystore::TopUpFilter, and runQuery opens the statement that querystore::topUpDetail builds
 * from it.
 */
#include "queries/TfrmHyXuFeiDetail.h"

#include "core/dmdata.h"

#include <QComboBox>
#include <QLineEdit>

TfrmHyXuFeiDetail::TfrmHyXuFeiDetail(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmHyXuFeiDetail"), QStringLiteral("会员充值明细统计"), parent)
{
    PageSpec spec;
    spec.layoutKey = QStringLiteral("hyxufeidetail");
    spec.templateName = QStringLiteral("frHyXuFeiDetail");
    spec.exportTitle = QStringLiteral("会员续费明细统计");
    spec.dateWord = QStringLiteral("消费");
    spec.sortRemarks = true;
    spec.columns = {
        textColumn(QStringLiteral("F_hycode"), QStringLiteral("会员卡号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("姓名")),
        textColumn(QStringLiteral("F_sex"), QStringLiteral("性别"), 40),
        textColumn(QStringLiteral("F_jibie"), QStringLiteral("会员级别")),
        numberColumn(QStringLiteral("F_rate"), QStringLiteral("折扣"), false, 60),
        textColumn(QStringLiteral("F_IFnew"), QStringLiteral("会员类型"), 60),
        numberColumn(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额"), false, 90),
        numberColumn(QStringLiteral("F_HyJF"), QStringLiteral("累计会员积分")),
        moneyColumn(QStringLiteral("F_HyXF"), QStringLiteral("累计消费金额")),
        textColumn(QStringLiteral("F_editDate"), QStringLiteral("缴费日期"), 130),
        moneyColumn(QStringLiteral("F_JFprice"), QStringLiteral("缴费金额"), true),
        moneyColumn(QStringLiteral("F_YHprice"), QStringLiteral("优惠金额"), true),
        textColumn(QStringLiteral("F_OperName"), QStringLiteral("操作员")),
    };
    addPage(spec);
    // The date range here filters on the payment date. Its bounds are read back through
    // fromDate(0) and toDate(0) in filter().
    addDateRange(0, QStringLiteral("缴费日期："), QStringLiteral("dtpFromDate"), QStringLiteral("dtpToDate"), false);
    m_card = addEdit(0, QStringLiteral("会员卡号："), QStringLiteral("edtHYcode"));
    m_name = addEdit(0, QStringLiteral("会员姓名："), QStringLiteral("edtName"));
    // Level names come from querystore::levelNames here. The consumption window uses
    // levelNamesByCode instead.
    m_level = addListBox(0, QStringLiteral("会员级别："), QStringLiteral("cbbJibie"),
                         [] { return querystore::levelNames(*dmData); });
    m_type = addCardTypeBox(0, QStringLiteral("办卡类型："), QStringLiteral("cbbIFnew"), false);
    // The operator list is filled from querystore::clerkNames. Its current text becomes
    // operatorName in the filter.
    m_operator = addListBox(0, QStringLiteral("操 作 员："), QStringLiteral("cbbEmpName"),
                            [] { return querystore::clerkNames(*dmData); });
    finishPages();
}

querystore::TopUpFilter TfrmHyXuFeiDetail::filter() const
{
    querystore::TopUpFilter f;
    f.dates = dateRange(fromDate(0), toDate(0));
    f.cardNo = m_card->text();
    f.name = m_name->text();
    f.level = m_level->currentText();
    f.cardType = cardType(m_type);
    f.operatorName = m_operator->currentText();
    return f;
}

// The page argument is ignored because the window has only page 0.
bool TfrmHyXuFeiDetail::runQuery(int)
{
    return openStatement(0, querystore::topUpDetail(filter()));
}
