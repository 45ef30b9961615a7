/*
 * Runs the window where a member's consumption or return bill is entered or reopened: a member
 * panel, the bill's header fields, and a grid of goods lines held in the TDataSet m_lines. Edits
 * in the grid arrive through onValueChanged, which recomputes the line's total and then the bill's
 * total and points in computeTotals. fillLine writes a found article into a row. It sets
 * m_updating so its own writes don't loop back through onValueChanged. A new bill is saved by
 * confirm in this order: post the pending cell edit, validate the lines, total, renumber, take
 * payment, then saveNewSale. A reopened bill has fixed lines, and only its header, ratio, total
 * and points are saved.
 */
#include "goods/TfrmXsRecEdit.h"

#include "core/billcalc.h"
#include "core/calc.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/grid/displayformat.h"
#include "core/support.h"
#include "goods/TDlgGoodXz.h"
#include "goods/TFrmFKman.h"
#include "goods/goodsui.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/commandhooks.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Column order of m_lines. rows(), addLine's blank row and the literal row built in loadBill all
// follow this order, so a change here must be made in loadBill too.
const QStringList& lineFields()
{
    static const QStringList fields{
        QStringLiteral("F_ID"),         QStringLiteral("F_Code"),     QStringLiteral("F_empID"),
        QStringLiteral("F_GoodCode"),   QStringLiteral("F_GoodName"), QStringLiteral("F_Type"),
        QStringLiteral("F_Spec"),       QStringLiteral("F_Unit"),     QStringLiteral("F_Address"),
        QStringLiteral("F_Amount"),     QStringLiteral("F_Price"),    QStringLiteral("F_Rate"),
        QStringLiteral("F_TotalPrice"), QStringLiteral("F_Mem")};
    return fields;
}
} // namespace

// The bill counts as edited when billId > 0. The constructor builds the widgets first, then fills
// the member panel and restores the grid layout. After that it either loads the stored bill and
// locks its lines, or starts a new bill with one blank line.
TfrmXsRecEdit::TfrmXsRecEdit(const MemberSummary& member, BillKind kind, int billId, QWidget* parent)
    : TBillWindow(member, billId > 0, parent), m_kind(kind), m_lines(new TDataSet(this))
{
    setObjectName(QStringLiteral("frmXsRecEdit"));
    setWindowTitle(m_edit ? QStringLiteral("会员消费记录 - 修改") : QStringLiteral("会员消费记录 - 新增"));
    auto* lay = new QVBoxLayout(this);

    // Member group (filled in by loadMember()).
    auto* grpMember = memberGroup({
        {QStringLiteral("会员卡号："), QStringLiteral("edtHYcode"), {}},
        {QStringLiteral("会员姓名："), QStringLiteral("edtHYname"), {}},
        {QStringLiteral("会员级别："), QStringLiteral("edtJibie"), {}},
        {QStringLiteral("折"), QStringLiteral("edtRate"), {}},
        {QStringLiteral("会员积分："), QStringLiteral("edtHyJF"), {}},
        {QStringLiteral("累计消费："), QStringLiteral("edtHyXF"), {}},
        {QStringLiteral("卡内余额："), QStringLiteral("edtBalance"), {}, &m_lblBalance},
    });
    // memberGroup must fill m_lblBalance through the pointer in the last entry, because it is
    // dereferenced here and again in loadMember.
    m_lblBalance->setObjectName(QStringLiteral("lblBalance"));
    lay->addWidget(grpMember);

    // Bill group.
    auto* grpBill = new QGroupBox(QStringLiteral(" 消费折扣 "), this);
    grpBill->setObjectName(QStringLiteral("grpBill"));
    auto* bg = new QGridLayout(grpBill);
    makeDateAndNumber(grpBill);
    m_cmbRatio = new goodsui::TRefillCombo(grpBill, QStringLiteral("cmbRatio"), &goodsui::pointRatios);
    makeClerkAndMemo(grpBill);
    // Total and points are derived values: computeTotals and loadBill write them, so the user can
    // neither type in them nor tab into them.
    m_edtTotal = goodsui::moneyEdit(grpBill, QStringLiteral("edtTotal"), 4, true);
    m_edtTotal->setReadOnly(true);
    m_edtTotal->setFocusPolicy(Qt::NoFocus);
    m_edtPoints = goodsui::moneyEdit(grpBill, QStringLiteral("edtPoints"), 2, false);
    m_edtPoints->setReadOnly(true);
    m_edtPoints->setFocusPolicy(Qt::NoFocus);
    bg->addWidget(new QLabel(QStringLiteral("消费日期："), grpBill), 0, 0);
    bg->addWidget(m_dtDate, 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("消费单号："), grpBill), 0, 2);
    bg->addWidget(m_edtCode, 0, 3);
    bg->addWidget(new QLabel(QStringLiteral("消    费："), grpBill), 0, 4);
    auto* ratioRow = new QHBoxLayout;
    ratioRow->addWidget(m_cmbRatio);
    ratioRow->addWidget(new QLabel(QStringLiteral("元积1分"), grpBill));
    bg->addLayout(ratioRow, 0, 5);
    bg->addWidget(new QLabel(QStringLiteral("营 业 员："), grpBill), 1, 0);
    bg->addWidget(m_cmbClerk, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("备注信息："), grpBill), 1, 2);
    bg->addWidget(m_edtMemo, 1, 3, 1, 3);
    bg->addWidget(new QLabel(QStringLiteral("消费金额："), grpBill), 2, 0);
    bg->addWidget(m_edtTotal, 2, 1);
    bg->addWidget(new QLabel(QStringLiteral("增加积分："), grpBill), 2, 2);
    bg->addWidget(m_edtPoints, 2, 3);
    m_btnAdd = new QPushButton(QStringLiteral("增行"), grpBill);
    m_btnAdd->setObjectName(QStringLiteral("btnAddLine"));
    m_btnDel = new QPushButton(QStringLiteral("删行"), grpBill);
    m_btnDel->setObjectName(QStringLiteral("btnDelLine"));
    // Without auto-default, Enter on a focused button does not press it. Enter then stays with
    // keyPressed, and Tab does not stop on the buttons.
    for (QPushButton* b : {m_btnAdd, m_btnDel}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
    }
    bg->addWidget(m_btnAdd, 2, 4);
    bg->addWidget(m_btnDel, 2, 5);
    lay->addWidget(grpBill);

    // Lines.
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setDataSet(m_lines);
    const QString money = goodsui::moneyFormat();
    const QString amount = goodsui::amountFormat();
    m_grid->setColumns({
        TGridColumn::make(QStringLiteral("F_GoodCode"), QStringLiteral("编号"), 80, TGridColumn::AlignLeft,
                          {}, TGridColumn::FooterText, QStringLiteral("合计")),
        TGridColumn::make(QStringLiteral("F_GoodName"), QStringLiteral("名称"), 120),
        TGridColumn::make(QStringLiteral("F_Type"), QStringLiteral("类型"), 70),
        TGridColumn::make(QStringLiteral("F_Spec"), QStringLiteral("规格"), 60),
        TGridColumn::make(QStringLiteral("F_Unit"), QStringLiteral("单位"), 40, TGridColumn::AlignCenter),
        TGridColumn::make(QStringLiteral("F_Address"), QStringLiteral("产地"), 70),
        TGridColumn::make(QStringLiteral("F_Amount"), QStringLiteral("数量"), 60, TGridColumn::AlignRight,
                          amount, TGridColumn::FooterSum),
        TGridColumn::make(QStringLiteral("F_Price"), QStringLiteral("单价"), 80, TGridColumn::AlignRight,
                          money),
        TGridColumn::make(QStringLiteral("F_Rate"), QStringLiteral("折扣"), 50, TGridColumn::AlignRight,
                          amount),
        TGridColumn::make(QStringLiteral("F_TotalPrice"), QStringLiteral("折后金额"), 90,
                          TGridColumn::AlignRight, money, TGridColumn::FooterSum),
        TGridColumn::make(QStringLiteral("F_Mem"), QStringLiteral("备注"), 100),
    });
    m_delegate = new goodsui::TBillCellDelegate(m_grid);
    m_delegate->setNumberField(QStringLiteral("F_Amount"), 4, true);
    m_delegate->setNumberField(QStringLiteral("F_Price"), 4, false);
    m_delegate->setNumberField(QStringLiteral("F_Rate"), 4, false);
    m_delegate->setNumberField(QStringLiteral("F_TotalPrice"), 4, true);
    // Only the quantity cell of a row whose stock runs short turns red. Every other cell gets an
    // invalid QColor.
    m_delegate->setTextColor([this](int row, const QString& field) {
        return field.compare(QLatin1String("F_Amount"), Qt::CaseInsensitive) == 0 && stockShort(row)
                   ? QColor(Qt::red)
                   : QColor();
    });
    // The name cell's ellipsis button exists only on new bills, since a reopened bill's lines
    // cannot change.
    if (!m_edit)
        m_delegate->setEllipsis(QStringLiteral("F_GoodName"), [this] { pickGoods(); });
    // The returned menu actions are kept so that the edit branch below can disable them along with
    // the buttons.
    const goodsui::LineMenu menu = goodsui::lineMenu(
        m_grid, QStringLiteral("xsrecedit"), [this] { addLine(); }, [this] { deleteLine(); });
    lay->addWidget(m_grid, 1);
    auto* warn =
        new QLabel(QStringLiteral("数量显示成红色时，证明当前库存不足，完成此订单后，库存为负！！"), this);
    warn->setObjectName(QStringLiteral("lblStockWarning"));
    warn->setStyleSheet(QStringLiteral("color: red;"));
    lay->addWidget(warn);

    addButtonRow(lay, QStringLiteral("打印设置"), QStringLiteral("打印单据"), false);

    connect(m_btnAdd, &QPushButton::clicked, this, &TfrmXsRecEdit::addLine);
    connect(m_btnDel, &QPushButton::clicked, this, &TfrmXsRecEdit::deleteLine);
    connect(m_lines, &TDataSet::valueChanged, this, &TfrmXsRecEdit::onValueChanged);
    // Replacing the rows drops every cached stock figure, so the red marks are read again for the
    // new lines.
    connect(m_lines, &TDataSet::reset, this, [this] { m_stock.clear(); });
    // A new ratio changes only the points, but computeTotals recomputes the total as well on a new
    // bill.
    connect(m_cmbRatio, &QComboBox::currentTextChanged, this, [this] { computeTotals(); });
    new goodsui::KeyPreview(this, [this](QKeyEvent* e, QWidget* target) { return keyPressed(e, target); });

    // loadMember runs before loadBill because fillLine and the reports read m_memberRate, which
    // loadMember sets.
    loadMember();
    LoadGridLayout(m_grid, QStringLiteral("xsrecedit"));
    // A reopened bill is loaded, and then every way of changing its lines is closed: the buttons,
    // the menu actions and the grid itself.
    if (m_edit) {
        loadBill(billId);
        m_btnAdd->setEnabled(false);
        m_btnDel->setEnabled(false);
        menu.add->setEnabled(false);
        menu.del->setEnabled(false);
        m_grid->setReadOnly(true);
    } else {
        m_dtDate->setDate(QDate::currentDate());
        m_edtCode->setText(billstore::nextNumber(*dmData, m_kind));
        m_cmbClerk->setEditText(dmData->CurrentOperator);
        m_edtTotal->setValue(0);
        m_edtPoints->setValue(0);
        m_grid->setReadOnly(false);
        // setRows with no rows leaves the total at zero. addLine then supplies the single blank
        // line the user starts typing in.
        setRows({}, -1);
        addLine();
    }
}

void TfrmXsRecEdit::loadMember()
{
    // With no valid member the fields stay empty and m_memberRate stays at 1.
    if (!m_member.isValid())
        return;
    // Rounded once here; fillLine passes this rate to billcalc::lineRate for every article, and
    // the sMemRate report variable prints it.
    m_memberRate = calc::roundTo(m_member.rate, billcalc::kPointDecimals);
    const auto set = [this](const char* name, const QString& text) {
        // Relies on memberGroup having created line edits with exactly these object names. The
        // result is dereferenced without a check.
        findChild<QLineEdit*>(QLatin1String(name))->setText(text);
    };
    set("edtHYcode", m_cardNo);
    set("edtHYname", m_memberName);
    set("edtJibie", m_figures.level);
    set("edtRate", QString::number(m_memberRate));
    set("edtHyJF", displayformat::formatNumber(m_member.points, QStringLiteral(",0.##;-,0.##")));
    set("edtHyXF", displayformat::formatNumber(m_figures.consumption.toDouble(), goodsui::moneyFormat()));
    // On a discount card the balance box shows the initial consumption, and its label is renamed
    // to match.
    if (m_member.cardType != CardType::Discount) {
        set("edtBalance", displayformat::formatNumber(m_member.balance.toDouble(), goodsui::moneyFormat()));
    } else {
        m_lblBalance->setText(QStringLiteral("初始消费："));
        set("edtBalance",
            displayformat::formatNumber(m_figures.initialConsumption.toDouble(), goodsui::moneyFormat()));
    }
}

void TfrmXsRecEdit::loadBill(int billId)
{
    billstore::Bill bill;
    // If the header cannot be read, the grid is left empty rather than half filled.
    if (!loadHeader(billId, &bill)) {
        setRows({}, -1);
        return;
    }
    const billstore::Header& h = bill.header;
    // Blocked because currentTextChanged would run computeTotals while the stored total is not yet
    // in the box. The stored points would then be worked out again from a zero total.
    m_cmbRatio->blockSignals(true);
    m_cmbRatio->setEditText(h.ratio);
    m_cmbRatio->blockSignals(false);
    m_edtTotal->setValue(h.total.toDouble());
    m_edtPoints->setValue(h.points);
    // The stored kind replaces the one passed to the constructor, so a reopened bill keeps the
    // kind it was saved with.
    m_kind = h.kind;
    QVector<QVariantList> rows;
    // Each line follows lineFields: F_ID left empty, then the bill code and the member id, then
    // the article's fields.
    for (const billstore::Line& l : bill.lines)
        rows << QVariantList{
            QVariant(), h.code,   h.memberId,         l.goodCode, l.goodName,         l.type, l.spec, l.unit,
            l.address,  l.amount, l.price.toDouble(), l.rate,     l.total.toDouble(), l.mem};
    // m_lines->setRows is called directly, not through this class's setRows, so computeTotals does
    // not run. m_updating also makes onValueChanged ignore any change raised during the load, so
    // the stored line totals stay as saved.
    m_updating = true;
    m_lines->setRows(lineFields(), rows);
    m_lines->setCurrentRow(rows.isEmpty() ? -1 : 0);
    m_updating = false;
}

// Snapshot of every row in lineFields order. addLine and deleteLine edit this copy and write the
// whole set back with setRows.
QVector<QVariantList> TfrmXsRecEdit::rows() const
{
    QVector<QVariantList> out;
    for (int r = 0; r < m_lines->recordCount(); ++r) {
        QVariantList row;
        for (const QString& f : lineFields())
            row << m_lines->value(r, f);
        out << row;
    }
    return out;
}

// Replaces all rows, makes current the row it is given (-1 for none), and recomputes the totals.
void TfrmXsRecEdit::setRows(const QVector<QVariantList>& rows, int current)
{
    m_lines->setRows(lineFields(), rows);
    m_lines->setCurrentRow(current);
    computeTotals();
}

// A line is blank when its code and name are empty after trimming and its quantity and total are
// zero. Price and rate are not looked at, so addLine's fresh row, whose rate is 1.0, counts as
// blank.
bool TfrmXsRecEdit::blankLine(int row) const
{
    const auto text = [&](const char* f) {
        return m_lines->value(row, QLatin1String(f)).toString().trimmed();
    };
    return text("F_GoodCode").isEmpty() && text("F_GoodName").isEmpty() &&
           m_lines->value(row, QStringLiteral("F_Amount")).toDouble() == 0 &&
           m_lines->value(row, QStringLiteral("F_TotalPrice")).toDouble() == 0;
}

bool TfrmXsRecEdit::hasUnsavedLines() const
{
    // A reopened bill never holds unsaved lines, because its lines cannot be edited.
    if (m_edit)
        return false;
    // Commits the cell being typed in first, so that text still inside the editor counts as a
    // line.
    m_delegate->post();
    for (int r = 0; r < m_lines->recordCount(); ++r)
        if (!blankLine(r))
            return true;
    return false;
}

void TfrmXsRecEdit::addLine()
{
    if (m_edit)
        return;
    // Posts the pending edit before rows() takes its snapshot; otherwise setRows would throw the
    // typed value away.
    m_delegate->post();
    QVector<QVariantList> r = rows();
    QVariantList blank;
    for (const QString& f : lineFields())
        blank << (f == QLatin1String("F_Rate") ? QVariant(1.0) : QVariant());
    r << blank;
    setRows(r, static_cast<int>(r.size()) - 1);
    m_grid->setFocus();
    // Puts the cursor on the new row's code cell. If there is no F_GoodCode column, findColumn's
    // -1 becomes column 0.
    m_grid->setCurrentIndex(m_grid->model()->index(
        m_lines->currentRow(), std::max(0, m_grid->findColumn(QStringLiteral("F_GoodCode")))));
}

void TfrmXsRecEdit::deleteLine()
{
    if (m_edit || m_lines->currentRow() < 0)
        return;
    m_delegate->post();
    const int row = m_lines->currentRow();
    const QString name = m_lines->value(row, QStringLiteral("F_GoodName")).toString();
    // Any answer other than yes keeps the line.
    if (ShowMess(QStringLiteral("真的要删除产品名称为 “") + name + QStringLiteral("”吗？"), mkQuestion) !=
        maYes)
        return;
    QVector<QVariantList> r = rows();
    r.removeAt(row);
    // The same index stays current, or the last row if the deleted row was last. For example,
    // deleting row 2 of 3 leaves rows 0 to 1 with row 1 current; deleting the only row leaves -1.
    setRows(r, std::min(row, static_cast<int>(r.size()) - 1));
}

void TfrmXsRecEdit::fillLine(int row, const billstore::Goods& g, double amount)
{
    // Without this guard, each setValue below would enter onValueChanged and recompute the totals
    // part way through the fill.
    m_updating = true;
    const double price = g.price.roundedTo(billcalc::kMoneyDecimals).toDouble();
    // The line's rate comes from the member's rate and the article's F_rate limit, as
    // billcalc::lineRate combines them.
    const double rate = billcalc::lineRate(m_memberRate, g.minRate);
    m_lines->setValue(row, QStringLiteral("F_GoodCode"), g.code);
    m_lines->setValue(row, QStringLiteral("F_GoodName"), g.name);
    m_lines->setValue(row, QStringLiteral("F_Type"), g.type);
    m_lines->setValue(row, QStringLiteral("F_Spec"), g.spec);
    m_lines->setValue(row, QStringLiteral("F_Unit"), g.unit);
    m_lines->setValue(row, QStringLiteral("F_Address"), g.address);
    m_lines->setValue(row, QStringLiteral("F_Price"), price);
    m_lines->setValue(row, QStringLiteral("F_Amount"), amount);
    m_lines->setValue(row, QStringLiteral("F_Rate"), rate);
    m_lines->setValue(row, QStringLiteral("F_TotalPrice"), billcalc::lineTotal(price, amount, rate));
    m_updating = false;
    // The row's code may have changed, so every cached stock figure is dropped and read again when
    // the grid next draws.
    m_stock.clear();
    computeTotals();
}

// Row out of range or an empty code: returns false without a message. An unknown code gets a
// message. A known code fills the row with the default quantity of 1.0, which replaces any
// quantity typed before.
bool TfrmXsRecEdit::lookupGoods(int row)
{
    if (row < 0 || row >= m_lines->recordCount())
        return false;
    const QString code = m_lines->value(row, QStringLiteral("F_GoodCode")).toString().trimmed();
    if (code.isEmpty())
        return false;
    billstore::Goods g;
    if (!billstore::findGoods(*dmData, code, &g)) {
        ShowMess(QStringLiteral("商品 \"") + code + QStringLiteral("\" 不存在，请检查输入？"), mkInformation);
        return false;
    }
    fillLine(row, g);
    return true;
}

void TfrmXsRecEdit::pickGoods()
{
    if (m_edit)
        return;
    m_delegate->post();
    int picked = -1;
    // The picker may call this callback more than once, once for each article chosen. picked keeps
    // the row of the last one.
    TDlgGoodXz picker(
        [this, &picked](const TDataSet& list) {
            const auto f = [&list](const char* name) { return list.field(QLatin1String(name)); };
            billstore::Goods g;
            g.code = f("F_code").toString();
            g.name = f("F_name").toString();
            g.type = f("F_type").toString();
            g.spec = f("F_spec").toString();
            g.unit = f("F_unit").toString();
            g.address = f("F_address").toString();
            // The article's F_price1 becomes the line's price, and F_rate becomes the limit that
            // lineRate applies.
            g.price = Money::fromValue(f("F_price1"));
            g.minRate = f("F_rate").toDouble();
            // The first pick fills an empty last line; later picks append.
            int row = m_lines->recordCount() - 1;
            if (row < 0 || !blankLine(row)) {
                addLine();
                row = m_lines->recordCount() - 1;
            }
            m_lines->setCurrentRow(row);
            picked = row;
            fillLine(row, g);
        },
        this);
    commands::execDialog(picker);
    // The quantity of the last article picked comes next.
    if (picked >= 0)
        gotoCell(m_grid, picked, QStringLiteral("F_Amount"));
}

void TfrmXsRecEdit::onValueChanged(int row, int col)
{
    // Changes written by this class under m_updating are ignored; only the user's edits get this
    // far.
    if (m_updating)
        return;
    const QString field = m_lines->fieldName(col);
    if (field == QLatin1String("F_GoodCode")) {
        // Drops any cached stock for the newly typed code, so stockShort reads that article's
        // stock again.
        m_stock.remove(m_lines->value(row, col).toString());
        // A code changed without Enter (Tab, a click elsewhere, the save)
        // still brings its article's name, price and discount: the line must
        // not sell one article at another's price. A code that names no
        // article is reported by Enter and refused by the save.
        const QString code = m_lines->value(row, col).toString().trimmed();
        billstore::Goods g;
        if (!code.isEmpty() && billstore::findGoods(*dmData, code, &g)) {
            const double amount = m_lines->value(row, QStringLiteral("F_Amount")).toDouble();
            // A quantity already typed is kept: 3 stays 3, while 0 or an empty cell becomes 1.
            fillLine(row, g, amount > 0 ? amount : 1.0);
            return; // totals done by the fill
        }
    }
    // Quantity, price or rate recompute the line total under m_updating, so writing F_TotalPrice
    // does not come back here.
    if (field == QLatin1String("F_Amount") || field == QLatin1String("F_Price") ||
        field == QLatin1String("F_Rate")) {
        m_updating = true;
        m_lines->setValue(row, QStringLiteral("F_TotalPrice"),
                          billcalc::lineTotal(m_lines->value(row, QStringLiteral("F_Price")).toDouble(),
                                              m_lines->value(row, QStringLiteral("F_Amount")).toDouble(),
                                              m_lines->value(row, QStringLiteral("F_Rate")).toDouble()));
        m_updating = false;
    }
    // A total typed straight into F_TotalPrice is kept as typed; only the bill total and points
    // follow it.
    if (field == QLatin1String("F_Amount") || field == QLatin1String("F_Price") ||
        field == QLatin1String("F_Rate") || field == QLatin1String("F_TotalPrice"))
        computeTotals();
}

bool TfrmXsRecEdit::stockShort(int row) const
{
    const QString code = m_lines->value(row, QStringLiteral("F_GoodCode")).toString();
    // Lines with no code, and all lines of a reopened bill, are never shown as short.
    if (code.trimmed().isEmpty() || m_edit)
        return false;
    auto it = m_stock.find(code);
    // The first call for a code reads the stock and caches it in the mutable m_stock. Later draws
    // reuse that figure until the cache is cleared.
    if (it == m_stock.end())
        it = m_stock.insert(code, billstore::goodsStock(*dmData, code));
    // Short when stock minus quantity is negative: stock 2 with quantity 3 gives -1 and turns red;
    // quantity 2 gives 0 and does not.
    return it.value() - m_lines->value(row, QStringLiteral("F_Amount")).toDouble() < 0;
}

void TfrmXsRecEdit::computeTotals()
{
    // A saved bill keeps its total: its lines cannot change, and they are
    // stored in cents each, so adding them up again could move the total
    // (and with it the card's refund and the points) by a cent.
    double total = m_edtTotal->value();
    if (!m_edit) {
        QVector<double> totals;
        for (int r = 0; r < m_lines->recordCount(); ++r)
            totals << m_lines->value(r, QStringLiteral("F_TotalPrice")).toDouble();
        total = billcalc::billTotal(totals);
        m_edtTotal->setValue(total);
    }
    // Points are worked out by billcalc::billPoints from the ratio text, the total and the points
    // currently shown, in both modes.
    m_edtPoints->setValue(billcalc::billPoints(m_cmbRatio->currentText(), total, m_edtPoints->value()));
}

bool TfrmXsRecEdit::collectLines(QVector<billstore::Line>& out)
{
    out.clear();
    // Shows the message, puts the cursor on the offending cell and returns false. The first wrong
    // line therefore stops the whole collection.
    const auto refuse = [this](int row, const QString& text, const char* field) {
        ShowMess(text, mkInformation);
        m_grid->setFocus();
        const int col = std::max(0, m_grid->findColumn(QLatin1String(field)));
        m_grid->setCurrentIndex(m_grid->model()->index(row, col));
        return false;
    };
    for (int r = 0; r < m_lines->recordCount(); ++r) {
        // Blank lines are skipped but still counted, so the line number in a message is the grid
        // row plus one.
        if (blankLine(r))
            continue;
        const auto text = [&](const char* f) { return m_lines->value(r, QLatin1String(f)).toString(); };
        const auto num = [&](const char* f) { return m_lines->value(r, QLatin1String(f)).toDouble(); };
        billstore::Line l;
        l.goodCode = text("F_GoodCode").trimmed();
        l.goodName = text("F_GoodName");
        l.type = text("F_Type");
        l.spec = text("F_Spec");
        l.unit = text("F_Unit");
        l.address = text("F_Address");
        l.mem = text("F_Mem");
        l.amount = num("F_Amount");
        l.price = Money::fromDouble(num("F_Price"));
        l.rate = num("F_Rate");
        l.total = Money::fromDouble(num("F_TotalPrice"));
        const QString lineNo = QString::number(r + 1);
        // A line with a name but no code is refused, because blankLine only skips lines whose code
        // and name are both empty.
        if (l.goodCode.isEmpty())
            return refuse(r, QStringLiteral("第 ") + lineNo + QStringLiteral(" 行的商品编号不能为空！"),
                          "F_GoodCode");
        billstore::Goods known;
        // Checked again at save time, because the code may have been typed without Enter and may
        // name no article.
        if (!billstore::findGoods(*dmData, l.goodCode, &known))
            return refuse(r,
                          QStringLiteral("商品 \"") + l.goodCode + QStringLiteral("\" 不存在，请检查输入？"),
                          "F_GoodCode");
        // Price and total are checked as the raw doubles, before they become Money. Any figure out
        // of range puts the cursor on the quantity cell.
        if (!billcalc::figureInRange(l.amount) || !billcalc::figureInRange(num("F_Price")) ||
            !billcalc::figureInRange(l.rate) || !billcalc::figureInRange(num("F_TotalPrice")))
            return refuse(r,
                          QStringLiteral("第 ") + lineNo +
                              QStringLiteral(" 行的数量、单价、折扣或金额超出允许范围，请检查输入！"),
                          "F_Amount");
        out << l;
    }
    return true;
}

bool TfrmXsRecEdit::confirm()
{
    m_delegate->post();
    billstore::Header h = header(m_kind);

    // A reopened bill saves only header values: its lines cannot change and are not collected.
    if (m_edit) {
        // The stored total stays; only the points follow the ratio that may have been changed.
        computeTotals();
        h.ratio = billcalc::storedRatio(m_cmbRatio->currentText());
        h.total = Money::fromDouble(m_edtTotal->value());
        h.points = m_edtPoints->value();
        if (!saveEdited(h))
            return false;
        saved(h, QStringLiteral("修改会员 \"") + m_cardNo + QStringLiteral("\" 的消费单号为 \"") + h.code +
                     QStringLiteral("\" 的消费记录！"));
        return true;
    }

    QVector<billstore::Line> lines;
    if (!collectLines(lines))
        return false;
    computeTotals();
    // Written as !(x > 0) so that a zero, negative or NaN total is refused.
    if (!(m_edtTotal->value() > 0)) {
        ShowMess(QStringLiteral("消费金额为0，此单据不能成交，谢谢！！"), mkWarning);
        return false;
    }
    // Runs before the payment dialog, and h.code is read from m_edtCode only afterwards, so the
    // number that gets saved is the one this step settles on.
    renumberIfTaken(m_kind);

    // The card is charged only for consumption bills on stored-value cards. The balance is read
    // fresh from the store, not taken from the member panel.
    const bool cardMode = m_kind == BillKind::Consumption && m_member.cardType == CardType::StoredValue;
    const double balance = billstore::cardBalance(*dmData, m_memberId).toDouble();
    TFrmFKman pay(m_edtTotal->value(), cardMode, balance, this);
    if (commands::execDialog(pay) != QDialog::Accepted)
        return false;

    // Recomputed after the payment dialog, so the header carries the figures as they stand at the
    // moment of saving.
    computeTotals();
    h.code = m_edtCode->text().trimmed();
    h.ratio = billcalc::storedRatio(m_cmbRatio->currentText());
    h.total = Money::fromDouble(m_edtTotal->value());
    h.points = m_edtPoints->value();
    billstore::Refusal why = billstore::Refusal::None;
    // The validated lines and the payment chosen in the dialog go to the store together. On
    // failure, the status and the refusal reason are shown, and the window stays open.
    const store::Status s = billstore::saveNewSale(*dmData, h, lines, pay.payment(), &why);
    if (s != store::Status::Ok) {
        showFailure(s, why);
        return false;
    }
    saved(h, QStringLiteral("新增会员 \"") + m_cardNo + QStringLiteral("\" 的消费记录！"));
    return true;
}

bool TfrmXsRecEdit::keyPressed(QKeyEvent* e, QWidget* target)
{
    // Checked in this order: save and cancel keys, refused number keys, F3 to pick goods on new
    // bills, then Enter. Any other key is passed on to the widget.
    if (saveOrCancelKey(e) || refuseNumberKey(e, m_grid))
        return true;
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier && !m_edit) {
        pickGoods();
        return true;
    }
    if (!goodsui::isEnter(e))
        return false;
    // Enter inside the grid goes to gridEnter with this window's lookup, pick, add-line and
    // blank-line callbacks. Enter anywhere else moves the focus to the next field.
    if (target == m_grid || m_grid->isAncestorOf(target)) {
        gridEnter(m_grid, m_delegate,
                  {[this](int row) { return lookupGoods(row); }, [this] { pickGoods(); },
                   [this] { addLine(); }, [this](int row) { return blankLine(row); }});
        return true;
    }
    goodsui::focusNext(this);
    return true;
}

// Names offered to the report designer. reportVariable answers three of them itself and passes the
// rest to commonVariable.
QStringList TfrmXsRecEdit::reportVariables()
{
    return {QStringLiteral("sMemHyCode"),    QStringLiteral("sMemCode"),    QStringLiteral("sMemName"),
            QStringLiteral("sMemdate"),      QStringLiteral("sMemEmpName"), QStringLiteral("sMemOperName"),
            QStringLiteral("sMemRate"),      QStringLiteral("sMemDaxie"),   QStringLiteral("sMemmemo1"),
            QStringLiteral("sMemTotalPrice")};
}

QVariant TfrmXsRecEdit::reportVariable(const QString& name) const
{
    if (name == QLatin1String("sMemRate"))
        return displayformat::formatNumber(m_memberRate, QStringLiteral(",0.##;-,0.##"));
    if (name == QLatin1String("sMemDaxie"))
        return QString(MoneyToCapitals(m_edtTotal->value()) + QStringLiteral("(金额大写)"));
    if (name == QLatin1String("sMemTotalPrice"))
        return displayformat::formatNumber(m_edtTotal->value(), QStringLiteral("￥,0.00;-￥,0.00"));
    return commonVariable(name);
}

void TfrmXsRecEdit::printBill()
{
    // Posts the pending edit and recomputes the totals first, so the printed lines and total match
    // what is shown. An empty grid prints nothing.
    m_delegate->post();
    if (m_lines->isEmpty())
        return;
    computeTotals();
    previewReport(QStringLiteral("frXsRecEdit"), m_lines);
}

void TfrmXsRecEdit::designBill()
{
    // Same pending-edit post and empty-grid check as printBill, without recomputing the totals.
    m_delegate->post();
    if (m_lines->isEmpty())
        return;
    designReport(QStringLiteral("frXsRecEdit"), m_lines, reportVariables());
}
