/*
 * Lists stock movements per goods line on one page, filtered by goods type, code and name. The
 * constructor builds the columns, the three filter boxes and the grid's display, sort and colour
 * rules. filter() copies the boxes into a StockFilter, and runQuery opens the stockMoves statement
 * for the current database dialect on page 0.
 */
#include "queries/TfrmGoodJTHdetail.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "widgets/dbgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

TfrmGoodJTHdetail::TfrmGoodJTHdetail(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmGoodJTHdetail"), QStringLiteral("商品进退货明细统计"), parent)
{
    PageSpec spec;
    spec.layoutKey = QStringLiteral("goodjthdetail");
    spec.templateName = QStringLiteral("frGoodJTHdetail");
    spec.exportTitle = QStringLiteral("商品进退货明细统计");
    spec.columns = {
        textColumn(QStringLiteral("F_editDate"), QStringLiteral("日    期"), 130),
        textColumn(QStringLiteral("F_flag"), QStringLiteral("发生类型"), 60),
        textColumn(QStringLiteral("F_code"), QStringLiteral("商品编号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("商品名称"), 120),
        textColumn(QStringLiteral("F_type"), QStringLiteral("类型")),
        textColumn(QStringLiteral("F_spec"), QStringLiteral("规格")),
        textColumn(QStringLiteral("F_address"), QStringLiteral("产地")),
        textColumn(QStringLiteral("F_unit"), QStringLiteral("单位"), 50),
        moneyColumn(QStringLiteral("F_price1"), QStringLiteral("预售单价")),
        moneyColumn(QStringLiteral("F_price2"), QStringLiteral("进货单价")),
        numberColumn(QStringLiteral("F_amount"), QStringLiteral("数量"), true),
        moneyColumn(QStringLiteral("F_totalprice"), QStringLiteral("总价"), true),
        numberColumn(QStringLiteral("F_rate"), QStringLiteral("最低折扣"), false, 60),
    };
    addPage(spec);
    // The list box takes its entries from a callable that asks statstore::goodsTypeNames of
    // dmData, not from a fixed list.
    m_type = addListBox(0, QStringLiteral("商品类型："), QStringLiteral("cbbGoodLB"),
                        [] { return statstore::goodsTypeNames(*dmData); });
    m_code = addEdit(0, QStringLiteral("商品编号："), QStringLiteral("edtgoodcode"));
    m_name = addEdit(0, QStringLiteral("商品名称："), QStringLiteral("edtgoodName"));
    TDBGrid* g = grid();
    g->setMultiSelect(true);
    // F_flag is shown as the text moveKindText makes of the stored value rather than the raw
    // value; the second lambda argument is unused.
    g->setDisplayText(QStringLiteral("F_flag"),
                      [](const QVariant& v, int) { return statstore::moveKindText(v); });
    // The list keeps its order (newest first): titles do not sort.
    g->setSortPredicate([](const TGridColumn&) { return false; });
    TDataSet* data = dataSet();
    // The colour rule gets a row index and reads F_amount from the captured data set. A value such
    // as -3 gives red text on the palette's button colour; zero or a positive value returns a
    // default TRowColors.
    g->setRowColors([data](int r) {
        TRowColors c;
        if (data->value(r, QStringLiteral("F_amount")).toDouble() < 0) {
            c.text = Qt::red;
            c.background = QApplication::palette().color(QPalette::Button);
        }
        return c;
    });
    finishPages();
}

statstore::StockFilter TfrmGoodJTHdetail::filter() const
{
    statstore::StockFilter f;
    // The type is taken as the combo box's current text, not its index.
    f.goodsType = m_type->currentText();
    f.goodsCode = m_code->text();
    f.goodsName = m_name->text();
    return f;
}

bool TfrmGoodJTHdetail::runQuery(int)
{
    // The page argument is ignored; only page 0 is ever opened.
    return openStatement(0, statstore::stockMoves(dmData->dialect(), filter()));
}
