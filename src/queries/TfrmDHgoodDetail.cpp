/*
 * Builds a one-page window listing redeemed gift lines together with the member and bill they
 * belong to. The constructor describes the page's columns, adds the bill filter boxes for page 0,
 * then calls finishPages. runQuery turns the current boxes into a BillFilter through filter() and
 * opens the redemption detail statement on page 0.
 */
#include "queries/TfrmDHgoodDetail.h"

TfrmDHgoodDetail::TfrmDHgoodDetail(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmDHgoodDetail"), QStringLiteral("兑换商品明细统计"), parent)
{
    PageSpec spec;
    spec.layoutKey = QStringLiteral("dhgooddetail");
    spec.templateName = QStringLiteral("frDHgoodDetail");
    spec.exportTitle = QStringLiteral("兑换商品明细统计");
    spec.dateWord = QStringLiteral("兑换");
    spec.columns = {
        textColumn(QStringLiteral("F_hycode"), QStringLiteral("会员卡号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("姓名")),
        textColumn(QStringLiteral("F_jibie"), QStringLiteral("会员级别")),
        textColumn(QStringLiteral("F_IFnew"), QStringLiteral("办卡类型"), 60),
        numberColumn(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额\\次数"), false, 90),
        numberColumn(QStringLiteral("F_HyJF"), QStringLiteral("累计积分")),
        textColumn(QStringLiteral("dm_code"), QStringLiteral("兑换单号"), 110),
        textColumn(QStringLiteral("dm_date"), QStringLiteral("兑换日期"), 130),
        textColumn(QStringLiteral("dm_empName"), QStringLiteral("营业员")),
        textColumn(QStringLiteral("F_goodCode"), QStringLiteral("商品编号")),
        textColumn(QStringLiteral("F_goodName"), QStringLiteral("商品名称"), 120),
        numberColumn(QStringLiteral("F_amount"), QStringLiteral("数量"), true, 60),
        numberColumn(QStringLiteral("F_dhJF"), QStringLiteral("单位积分")),
        numberColumn(QStringLiteral("F_totalJF"), QStringLiteral("兑换税分"), true),
        textColumn(QStringLiteral("d_mem"), QStringLiteral("备注"), 120),
    };
    addPage(spec);
    // The returned boxes are kept so that filter() reads exactly these widgets later on.
    m_boxes = addBillFilters(0, QStringLiteral("兑换"), true);
    finishPages();
}

querystore::BillFilter TfrmDHgoodDetail::filter() const
{
    // The boxes are read at call time, so each run uses what the operator has entered at that
    // moment.
    return billFilter(0, m_boxes);
}

bool TfrmDHgoodDetail::runQuery(int)
{
    // The page argument is ignored: every run opens page 0, and the result is whatever
    // openStatement reports.
    return openStatement(0, querystore::redemptionDetail(filter()));
}
