/*
 * Shows the member consumption detail query as one page whose columns hold member fields and the
 * lines of each sale. The bill filter boxes are attached to that page. Each run builds the filter
 * from those boxes and opens the sales detail statement on page 0.
 */
#include "queries/TFrmXsRecDetail.h"

#include "core/dmdata.h"


TFrmXsRecDetail::TFrmXsRecDetail(QWidget* parent)
    : TQueryWindow(QStringLiteral("FrmXsRecDetail"), QStringLiteral("会员消费明细统计"), parent)
{
    PageSpec spec;
    spec.layoutKey = QStringLiteral("xsrecdetail");
    spec.templateName = QStringLiteral("frXsrecDetail");
    spec.exportTitle = QStringLiteral("会员消费明细统计");
    spec.dateWord = QStringLiteral("消费");
    spec.columns = {
        textColumn(QStringLiteral("F_hycode"), QStringLiteral("会员卡号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("姓名")),
        textColumn(QStringLiteral("F_sex"), QStringLiteral("性别"), 40),
        textColumn(QStringLiteral("F_jibie"), QStringLiteral("会员级别")),
        numberColumn(QStringLiteral("F_rate"), QStringLiteral("会员折扣"), false, 60),
        textColumn(QStringLiteral("F_IFnew"), QStringLiteral("会员类型"), 60),
        numberColumn(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额/剩余次数"), false, 100),
        numberColumn(QStringLiteral("F_HyJF"), QStringLiteral("累计会员积分")),
        moneyColumn(QStringLiteral("F_HyXF"), QStringLiteral("累计会员消费")),
        textColumn(QStringLiteral("dm_code"), QStringLiteral("消费单号"), 110),
        textColumn(QStringLiteral("dm_date"), QStringLiteral("消费日期"), 130),
        textColumn(QStringLiteral("F_goodCode"), QStringLiteral("商品编号")),
        textColumn(QStringLiteral("F_goodName"), QStringLiteral("商品名称"), 120),
        textColumn(QStringLiteral("F_type"), QStringLiteral("商品类型")),
        textColumn(QStringLiteral("F_spec"), QStringLiteral("商品规格")),
        textColumn(QStringLiteral("F_unit"), QStringLiteral("单位"), 40),
        textColumn(QStringLiteral("F_address"), QStringLiteral("产地")),
        numberColumn(QStringLiteral("F_amount"), QStringLiteral("数量"), true, 60),
        moneyColumn(QStringLiteral("d_price"), QStringLiteral("单价")),
        numberColumn(QStringLiteral("d_rate"), QStringLiteral("本次折扣"), false, 60),
        moneyColumn(QStringLiteral("d_totalprice"), QStringLiteral("折后金额"), true),
        textColumn(QStringLiteral("d_mem"), QStringLiteral("备注信息"), 120),
    };
    // The bill filters are attached to page 0, which has just been added, and finishPages runs
    // once the page and filters are in place.
    addPage(spec);
    m_boxes = addBillFilters(0, QStringLiteral("消费"), true);
    finishPages();
}

querystore::BillFilter TFrmXsRecDetail::filter() const
{
    // Reads the filter boxes at call time, so each run uses the current inputs.
    return billFilter(0, m_boxes);
}

bool TFrmXsRecDetail::runQuery(int)
{
    // The page index is ignored; the window has only page 0.
    return openStatement(0, querystore::salesDetail(filter()));
}
