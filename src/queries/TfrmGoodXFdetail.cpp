/*
 * Shows goods consumption on two pages: a per-goods summary on page 0 and a per-line detail on
 * page 1. Each page has its own date range and its own four filter boxes, stored in m_boxes at the
 * page's index. addGoodsFilters adds those boxes with an object-name suffix. filter(page) reads
 * one page's dates and boxes, and runQuery opens goodsSales, which takes the dialect, for page 0
 * or goodsLines for page 1.
 */
#include "queries/TfrmGoodXFdetail.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "widgets/dbgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

namespace {
// Rate columns are 60 wide and right aligned, with a pattern that has a separate negative section
// after the semicolon. The summary and detail pages use the same pattern.
TGridColumn rateColumn(const QString& field, const QString& title)
{
    return TGridColumn::make(field, title, 60, TGridColumn::AlignRight, QStringLiteral(",0.##;-,0.##"));
}
} // namespace

TfrmGoodXFdetail::TfrmGoodXFdetail(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmGoodXFdetail"), QStringLiteral("商品消费统计"), parent)
{
    PageSpec first;
    first.title = QStringLiteral("商品消费汇总统计");
    first.layoutKey = QStringLiteral("goodxfdetail1");
    first.templateName = QStringLiteral("frGoodXFdetail");
    first.exportTitle = QStringLiteral("商品消费汇总统计");
    first.dateWord = QStringLiteral("消费");
    first.columns = {
        textColumn(QStringLiteral("F_goodcode"), QStringLiteral("商品编号")),
        textColumn(QStringLiteral("F_goodName"), QStringLiteral("商品名称"), 120),
        textColumn(QStringLiteral("F_type"), QStringLiteral("类型")),
        textColumn(QStringLiteral("F_spec"), QStringLiteral("规格")),
        textColumn(QStringLiteral("F_address"), QStringLiteral("产地")),
        textColumn(QStringLiteral("F_unit"), QStringLiteral("单位"), 50),
        numberColumn(QStringLiteral("F_amount"), QStringLiteral("数量"), true),
        moneyColumn(QStringLiteral("F_price"), QStringLiteral("单价")),
        rateColumn(QStringLiteral("F_rate"), QStringLiteral("折扣")),
        moneyColumn(QStringLiteral("F_totalprice"), QStringLiteral("折后金额"), true),
    };
    addPage(first);
    // Page 0's date boxes are named dtpFromDate and dtpToDate; page 1 uses the same names with a
    // trailing 1, so the two ranges stay separate widgets.
    addDateRange(0, QStringLiteral("消费日期："), QStringLiteral("dtpFromDate"), QStringLiteral("dtpToDate"),
                 false);
    // An empty suffix gives page 0's boxes their base object names, for example cbbEmpName.
    m_boxes[0] = addGoodsFilters(0, QString());

    PageSpec second;
    second.title = QStringLiteral("商品消费明细统计");
    second.layoutKey = QStringLiteral("goodxfdetail2");
    second.templateName = QStringLiteral("frGoodXFdetail1");
    second.exportTitle = QStringLiteral("商品消费明细统计");
    second.columns = {
        textColumn(QStringLiteral("F_date"), QStringLiteral("消费日期"), 130),
        textColumn(QStringLiteral("F_goodcode"), QStringLiteral("商品编号")),
        textColumn(QStringLiteral("F_goodName"), QStringLiteral("商品名称"), 120),
        textColumn(QStringLiteral("F_type"), QStringLiteral("类型")),
        textColumn(QStringLiteral("F_spec"), QStringLiteral("规格")),
        textColumn(QStringLiteral("F_address"), QStringLiteral("产地")),
        textColumn(QStringLiteral("F_unit"), QStringLiteral("单位"), 50),
        numberColumn(QStringLiteral("F_amount"), QStringLiteral("数量"), true),
        moneyColumn(QStringLiteral("F_price"), QStringLiteral("单价")),
        rateColumn(QStringLiteral("F_rate"), QStringLiteral("折扣")),
        moneyColumn(QStringLiteral("F_totalprice"), QStringLiteral("折后金额"), true),
        textColumn(QStringLiteral("F_empName"), QStringLiteral("营业员")),
        textColumn(QStringLiteral("F_mem"), QStringLiteral("备注"), 150),
    };
    addPage(second);
    addDateRange(1, QStringLiteral("消费日期："), QStringLiteral("dtpFromDate1"),
                 QStringLiteral("dtpToDate1"), false);
    // The suffix "1" gives names such as cbbEmpName1 and edtgoodCode1, so no box on page 1 shares
    // an object name with its twin on page 0.
    m_boxes[1] = addGoodsFilters(1, QStringLiteral("1"));
    // Return lines (negative quantity) in red on the button face.
    TDataSet* lines = dataSet(1);
    // The lambda holds page 1's data set pointer and tests F_amount of the row it is asked about;
    // page 0's grid gets no colour rule.
    grid(1)->setRowColors([lines](int r) {
        TRowColors c;
        if (lines->value(r, QStringLiteral("F_amount")).toDouble() < 0) {
            c.text = Qt::red;
            c.background = QApplication::palette().color(QPalette::Button);
        }
        return c;
    });
    finishPages();
}

// Adds the clerk, code, type and name fields to the given page in that order and returns pointers
// to them, so filter() can read them without looking widgets up by name.
TfrmGoodXFdetail::Boxes TfrmGoodXFdetail::addGoodsFilters(int page, const QString& suffix)
{
    Boxes b;
    b.clerk = addListBox(page, QStringLiteral("营 业 员："), QStringLiteral("cbbEmpName") + suffix,
                         [] { return querystore::clerkNames(*dmData); });
    b.code = addEdit(page, QStringLiteral("商品编号："), QStringLiteral("edtgoodCode") + suffix);
    b.type = addListBox(page, QStringLiteral("商品类型："), QStringLiteral("cbbGoodLB") + suffix,
                        [] { return statstore::goodsTypeNames(*dmData); });
    b.name = addEdit(page, QStringLiteral("商品名称："), QStringLiteral("edtGoodName") + suffix);
    return b;
}

statstore::GoodsFilter TfrmGoodXFdetail::filter(int page) const
{
    // Any page other than 0 maps to 1; page 5, for example, reads page 1's boxes, so the index
    // into the two-element m_boxes always stays in range.
    const int p = page == 0 ? 0 : 1;
    const Boxes& b = m_boxes[p];
    statstore::GoodsFilter f;
    // The dates come from the same page's own date boxes, so the two pages can be run over
    // different periods.
    f.dates = dateRange(fromDate(p), toDate(p));
    f.clerk = b.clerk->currentText();
    f.goodsCode = b.code->text();
    f.goodsType = b.type->currentText();
    f.goodsName = b.name->text();
    return f;
}

bool TfrmGoodXFdetail::runQuery(int page)
{
    // Page 0 uses the dialect-aware summary statement; any other page number opens the detail
    // statement on page 1.
    if (page == 0)
        return openStatement(0, statstore::goodsSales(dmData->dialect(), filter(0)));
    return openStatement(1, statstore::goodsLines(filter(1)));
}
