/*
 * Builds a single-page member consumption summary window on the TQueryWindow frame. The
 * constructor describes the page's columns, adds the shared bill filters without the goods fields,
 * and then loads the stored layouts. runQuery turns those filter boxes into a bill filter and
 * opens the salesTotal statement into page 0.
 */
#include "queries/TFrmXsRecTotal.h"

TFrmXsRecTotal::TFrmXsRecTotal(QWidget* parent)
    : TQueryWindow(QStringLiteral("FrmXsRecTotal"), QStringLiteral("会员消费汇总统计"), parent)
{
    PageSpec spec;
    spec.layoutKey = QStringLiteral("xsrectotal");
    spec.templateName = QStringLiteral("frXsrecTotal");
    spec.exportTitle = QStringLiteral("会员消费汇总统计");
    spec.dateWord = QStringLiteral("消费");
    spec.columns = {
        textColumn(QStringLiteral("F_hycode"), QStringLiteral("会员卡号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("姓名")),
        textColumn(QStringLiteral("F_sex"), QStringLiteral("性别"), 40),
        textColumn(QStringLiteral("F_jibie"), QStringLiteral("会员级别")),
        numberColumn(QStringLiteral("F_rate"), QStringLiteral("折扣"), false, 60),
        textColumn(QStringLiteral("F_IFnew"), QStringLiteral("会员类型"), 60),
        numberColumn(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额/剩余次数"), false, 100),
        numberColumn(QStringLiteral("F_HyJF"), QStringLiteral("累计会员积分")),
        moneyColumn(QStringLiteral("F_HyXF"), QStringLiteral("累计会员消费")),
        textColumn(QStringLiteral("r_code"), QStringLiteral("消费单号"), 110),
        textColumn(QStringLiteral("r_date"), QStringLiteral("消费日期"), 130),
        numberColumn(QStringLiteral("r_hyJF"), QStringLiteral("本次积分"), true),
        moneyColumn(QStringLiteral("r_hyXF"), QStringLiteral("本次消费金额"), true),
        textColumn(QStringLiteral("r_mem"), QStringLiteral("备注信息"), 120),
    };
    addPage(spec);
    // The filters must come after addPage, because they go onto page 0's filter panel. They must
    // also come before finishPages, which links labels to their fields.
    m_boxes = addBillFilters(0, QStringLiteral("消费"), false);
    finishPages();
}

querystore::BillFilter TFrmXsRecTotal::filter() const
{
    return billFilter(0, m_boxes);
}

// The page argument is ignored because this window only has page 0.
bool TFrmXsRecTotal::runQuery(int)
{
    return openStatement(0, querystore::salesTotal(filter()));
}
