/*
 * Builds the goods stock summary window: a single page listing catalogue goods with stock quantity
 * and value, stock-in, returns and sales totals. Three filter widgets (goods type, code and name)
 * are read by filter() into a statstore::StockFilter, which runQuery passes to
 * statstore::stockSummary before opening the result on page 0. The grid is switched to multiple
 * selection with its footer hidden before finishPages runs.
 */
#include "queries/TfrmKCgoodDetail.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "widgets/dbgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

namespace {

// Builds the column for the discount rate: 60 wide, right-aligned, and formatted as a plain number
// with grouping rather than through moneyColumn.
TGridColumn rateColumn(const QString& field, const QString& title)
{
    return TGridColumn::make(field, title, 60, TGridColumn::AlignRight, QStringLiteral(",0.##;-,0.##"));
}

} // namespace

TfrmKCgoodDetail::TfrmKCgoodDetail(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmKCgoodDetail"), QStringLiteral("商品库存汇总统计"), parent)
{
    PageSpec spec;
    spec.layoutKey = QStringLiteral("kcgooddetail");
    spec.templateName = QStringLiteral("frKCgoodDetail");
    spec.exportTitle = QStringLiteral("商品库存汇总统计");
    spec.columns = {
        textColumn(QStringLiteral("F_code"), QStringLiteral("商品编号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("商品名称"), 120),
        textColumn(QStringLiteral("F_type"), QStringLiteral("类型")),
        textColumn(QStringLiteral("F_spec"), QStringLiteral("规格")),
        textColumn(QStringLiteral("F_address"), QStringLiteral("产地"), 120),
        textColumn(QStringLiteral("F_unit"), QStringLiteral("单位"), 50),
        moneyColumn(QStringLiteral("F_price1"), QStringLiteral("预售单价")),
        moneyColumn(QStringLiteral("F_price2"), QStringLiteral("进货单价")),
        numberColumn(QStringLiteral("F_amount"), QStringLiteral("库存总量")),
        moneyColumn(QStringLiteral("F_totalprice"), QStringLiteral("库存总价")),
        numberColumn(QStringLiteral("F_enter"), QStringLiteral("进货总量")),
        numberColumn(QStringLiteral("F_out"), QStringLiteral("退货总量")),
        numberColumn(QStringLiteral("F_sale"), QStringLiteral("销售总量")),
        moneyColumn(QStringLiteral("F_salePrice"), QStringLiteral("销售总价")),
        rateColumn(QStringLiteral("F_rate"), QStringLiteral("折扣比率")),
    };
    addPage(spec);
    // The type list is filled by the lambda, which reads the goods type names from dmData when
    // addListBox calls it.
    m_type = addListBox(0, QStringLiteral("商品类型："), QStringLiteral("cbbGoodLB"),
                        [] { return statstore::goodsTypeNames(*dmData); });
    m_code = addEdit(0, QStringLiteral("商品编号："), QStringLiteral("edtgoodcode"));
    m_name = addEdit(0, QStringLiteral("商品名称："), QStringLiteral("edtgoodName"));
    // Grid settings are applied before finishPages, while the single page is still being
    // assembled.
    grid()->setMultiSelect(true);
    grid()->setFooterVisible(false);
    finishPages();
}

statstore::StockFilter TfrmKCgoodDetail::filter() const
{
    statstore::StockFilter f;
    f.goodsType = m_type->currentText();
    f.goodsCode = m_code->text();
    f.goodsName = m_name->text();
    return f;
}

// The page argument is ignored because the window has only page 0.
bool TfrmKCgoodDetail::runQuery(int)
{
    return openStatement(0, statstore::stockSummary(filter()));
}
