/*
 * Edits a member's points-redemption bill. Gift lines live in the TDataSet m_lines and are shown
 * and edited through m_grid and its cell delegate. A new bill is built line by line and saved as a
 * whole, while an existing bill is loaded read-only and saved through saveEdited. Edits go through
 * onValueChanged, which fills a gift from its code and keeps F_totalJF equal to
 * billcalc::redemptionLinePoints of unit points and quantity; fillLine writes the same figures
 * under the m_updating guard. addLine, deleteLine, pickGifts, computeTotals, confirm and the print
 * calls first post the delegate, so a cell still being typed reaches the dataset.
 */
#include "goods/TfrmDhRecEdit.h"

#include "core/billcalc.h"
#include "core/calc.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/grid/displayformat.h"
#include "core/support.h"
#include "goods/TDlgGoodXz.h"
#include "goods/goodsui.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/commandhooks.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Column order of every row in m_lines; the rows built in the constructor and by rows() must
// follow it position by position, with F_ID first.
const QStringList& lineFields()
{
    static const QStringList fields{
        QStringLiteral("F_ID"),       QStringLiteral("F_Code"),     QStringLiteral("F_empID"),
        QStringLiteral("F_GoodCode"), QStringLiteral("F_GoodName"), QStringLiteral("F_Amount"),
        QStringLiteral("F_dhJF"),     QStringLiteral("F_totalJF"),  QStringLiteral("F_Mem")};
    return fields;
}
} // namespace

// A billId above 0 selects edit mode (m_edit); 0 or a negative id starts a new bill.
TfrmDhRecEdit::TfrmDhRecEdit(const MemberSummary& member, int billId, QWidget* parent)
    : TBillWindow(member, billId > 0, parent), m_lines(new TDataSet(this))
{
    setObjectName(QStringLiteral("frmDhRecEdit"));
    setWindowTitle(m_edit ? QStringLiteral("商品兑换记录 - 修改") : QStringLiteral("商品兑换记录 - 新增"));
    auto* lay = new QVBoxLayout(this);

    // Rounded once here so the insufficient-points check in computeTotals compares against the
    // same figure the member box shows.
    m_memberPoints = calc::roundTo(member.points, billcalc::kPointDecimals);
    const bool discountCard = member.cardType == CardType::Discount;
    const QString money = goodsui::moneyFormat();
    // A discount card shows its initial consumption in the last box; every other card type shows
    // the card balance.
    auto* grpMember = memberGroup({
        {QStringLiteral("会员卡号："), QStringLiteral("edtHYcode"), m_cardNo},
        {QStringLiteral("会员姓名："), QStringLiteral("edtHYname"), m_memberName},
        {QStringLiteral("会员级别："), QStringLiteral("edtJibie"), m_figures.level},
        {QStringLiteral("折"), QStringLiteral("edtRate"), QString::number(calc::roundTo(member.rate, 2))},
        {QStringLiteral("会员积分："), QStringLiteral("edtHyJF"),
         displayformat::formatNumber(m_memberPoints, QStringLiteral(",0.##;-,0.##"))},
        {QStringLiteral("累计消费："), QStringLiteral("edtHyXF"),
         displayformat::formatNumber(m_figures.consumption.toDouble(), money)},
        {discountCard ? QStringLiteral("初始消费：") : QStringLiteral("卡内余额："),
         QStringLiteral("edtBalance"),
         displayformat::formatNumber(
             discountCard ? m_figures.initialConsumption.toDouble() : member.balance.toDouble(), money)},
    });
    lay->addWidget(grpMember);

    auto* grpBill = new QGroupBox(this);
    grpBill->setObjectName(QStringLiteral("grpBill"));
    auto* bg = new QGridLayout(grpBill);
    // These calls create the date, number, clerk and memo widgets that the grid layout below
    // places, so they must run first.
    makeDateAndNumber(grpBill);
    makeClerkAndMemo(grpBill);
    m_edtTotal = goodsui::moneyEdit(grpBill, QStringLiteral("edtTotalJF"), 2, false);
    m_edtTotal->setReadOnly(true);
    m_edtTotal->setFocusPolicy(Qt::NoFocus);
    bg->addWidget(new QLabel(QStringLiteral("兑换日期："), grpBill), 0, 0);
    bg->addWidget(m_dtDate, 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("兑换单号："), grpBill), 0, 2);
    bg->addWidget(m_edtCode, 0, 3);
    bg->addWidget(new QLabel(QStringLiteral("营 业 员："), grpBill), 1, 0);
    bg->addWidget(m_cmbClerk, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("备注信息："), grpBill), 1, 2);
    bg->addWidget(m_edtMemo, 1, 3);
    bg->addWidget(new QLabel(QStringLiteral("合计积分："), grpBill), 2, 0);
    bg->addWidget(m_edtTotal, 2, 1);
    m_btnAdd = new QPushButton(QStringLiteral("增行"), grpBill);
    m_btnAdd->setObjectName(QStringLiteral("btnAddLine"));
    m_btnDel = new QPushButton(QStringLiteral("删行"), grpBill);
    m_btnDel->setObjectName(QStringLiteral("btnDelLine"));
    // Neither button is auto-default and neither takes Tab focus, so Enter typed in a field or
    // cell is not turned into a click.
    for (QPushButton* b : {m_btnAdd, m_btnDel}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
    }
    bg->addWidget(m_btnAdd, 2, 2);
    bg->addWidget(m_btnDel, 2, 3);
    lay->addWidget(grpBill);

    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setDataSet(m_lines);
    const QString amount = goodsui::amountFormat();
    m_grid->setColumns({
        TGridColumn::make(QStringLiteral("F_GoodCode"), QStringLiteral("编号"), 90, TGridColumn::AlignLeft,
                          {}, TGridColumn::FooterText, QStringLiteral("合计")),
        TGridColumn::make(QStringLiteral("F_GoodName"), QStringLiteral("名称"), 140),
        TGridColumn::make(QStringLiteral("F_Amount"), QStringLiteral("兑换数量"), 70, TGridColumn::AlignRight,
                          amount, TGridColumn::FooterSum),
        TGridColumn::make(QStringLiteral("F_dhJF"), QStringLiteral("单位积分"), 70, TGridColumn::AlignRight,
                          amount, TGridColumn::FooterSum),
        TGridColumn::make(QStringLiteral("F_totalJF"), QStringLiteral("兑换积分"), 80,
                          TGridColumn::AlignRight, amount, TGridColumn::FooterSum),
        TGridColumn::make(QStringLiteral("F_Mem"), QStringLiteral("备注"), 120),
    });
    m_delegate = new goodsui::TBillCellDelegate(m_grid);
    // Quantities take 4 decimals, while unit and line points take 2; none of the three may go
    // negative.
    m_delegate->setNumberField(QStringLiteral("F_Amount"), 4, false);
    m_delegate->setNumberField(QStringLiteral("F_dhJF"), 2, false);
    m_delegate->setNumberField(QStringLiteral("F_totalJF"), 2, false);
    // A row is painted red when stockShort reports that its quantity exceeds the gift's stock.
    m_delegate->setTextColor(
        [this](int row, const QString&) { return stockShort(row) ? QColor(Qt::red) : QColor(); });
    // The gift picker opens from the code and name cells only on a new bill, since an existing
    // bill cannot change its lines.
    if (!m_edit) {
        m_delegate->setEllipsis(QStringLiteral("F_GoodCode"), [this] { pickGifts(); });
        m_delegate->setEllipsis(QStringLiteral("F_GoodName"), [this] { pickGifts(); });
    }
    const goodsui::LineMenu menu = goodsui::lineMenu(
        m_grid, QStringLiteral("dhrecedit"), [this] { addLine(); }, [this] { deleteLine(); });
    lay->addWidget(m_grid, 1);

    addButtonRow(lay, QStringLiteral("打印设置"), QStringLiteral("打印单据"), false);

    connect(m_btnAdd, &QPushButton::clicked, this, &TfrmDhRecEdit::addLine);
    connect(m_btnDel, &QPushButton::clicked, this, &TfrmDhRecEdit::deleteLine);
    connect(m_lines, &TDataSet::valueChanged, this, &TfrmDhRecEdit::onValueChanged);
    // A reset of the dataset may replace every code, so the cached stock figures are dropped.
    connect(m_lines, &TDataSet::reset, this, [this] { m_stock.clear(); });
    new goodsui::KeyPreview(this, [this](QKeyEvent* e, QWidget* target) { return keyPressed(e, target); });

    // The saved column layout is applied before any rows are loaded.
    LoadGridLayout(m_grid, QStringLiteral("dhrecedit"));
    if (m_edit) {
        billstore::Bill bill;
        QVector<QVariantList> rows;
        // If the header cannot be loaded, rows stays empty and the grid opens with no current row.
        if (loadHeader(billId, &bill)) {
            m_edtTotal->setValue(bill.header.points);
            // F_ID stays null and F_empID takes the member id, matching the positions in
            // lineFields.
            for (const billstore::Line& l : bill.lines)
                rows << QVariantList{QVariant(), bill.header.code, bill.header.memberId,
                                     l.goodCode, l.goodName,       l.amount,
                                     l.dhJF,     l.totalJF,        l.mem};
        }
        setRows(rows, rows.isEmpty() ? -1 : 0);
        // An edited bill keeps its lines: the buttons, the context menu entries and the grid are
        // all locked.
        m_btnAdd->setEnabled(false);
        m_btnDel->setEnabled(false);
        menu.add->setEnabled(false);
        menu.del->setEnabled(false);
        m_grid->setReadOnly(true);
    } else {
        m_dtDate->setDate(QDate::currentDate());
        m_edtCode->setText(billstore::nextNumber(*dmData, BillKind::Redemption));
        m_edtTotal->setValue(0);
        m_grid->setReadOnly(false);
        setRows({}, -1);
        // A new bill opens with one blank line ready for a gift code.
        addLine();
    }
}

// Snapshots m_lines row by row in lineFields order, so setRows can rebuild the dataset from the
// copy after a line is added or removed.
QVector<QVariantList> TfrmDhRecEdit::rows() const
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

void TfrmDhRecEdit::setRows(const QVector<QVariantList>& rows, int current)
{
    m_lines->setRows(lineFields(), rows);
    m_lines->setCurrentRow(current);
}

// A line counts as blank on code, name and line points alone; quantity and memo are ignored. For
// example, a line holding only quantity 3 is skipped on save.
bool TfrmDhRecEdit::blankLine(int row) const
{
    return m_lines->value(row, QStringLiteral("F_GoodCode")).toString().trimmed().isEmpty() &&
           m_lines->value(row, QStringLiteral("F_GoodName")).toString().trimmed().isEmpty() &&
           m_lines->value(row, QStringLiteral("F_totalJF")).toDouble() == 0;
}

// An edited bill never reports unsaved lines. Posting first makes a cell still being typed count
// as content.
bool TfrmDhRecEdit::hasUnsavedLines() const
{
    if (m_edit)
        return false;
    m_delegate->post();
    for (int r = 0; r < m_lines->recordCount(); ++r)
        if (!blankLine(r))
            return true;
    return false;
}

// Rebuilds the dataset with one more row of nulls and makes it current.
void TfrmDhRecEdit::addLine()
{
    if (m_edit)
        return;
    m_delegate->post();
    QVector<QVariantList> r = rows();
    r << QVariantList(lineFields().size());
    setRows(r, static_cast<int>(r.size()) - 1);
    m_grid->setFocus();
    // findColumn may give a negative index when the column is absent; max sends focus to column 0
    // instead.
    m_grid->setCurrentIndex(m_grid->model()->index(
        m_lines->currentRow(), std::max(0, m_grid->findColumn(QStringLiteral("F_GoodCode")))));
}

// After removing row r, the current row is min(r, count−1). Deleting row 2 of 3 leaves rows 0 and
// 1 with row 1 current; deleting the only row leaves −1.
void TfrmDhRecEdit::deleteLine()
{
    if (m_edit || m_lines->currentRow() < 0)
        return;
    m_delegate->post();
    const int row = m_lines->currentRow();
    QVector<QVariantList> r = rows();
    r.removeAt(row);
    setRows(r, std::min(row, static_cast<int>(r.size()) - 1));
    // The total is recomputed at once, and the insufficient-points message may appear even though
    // the delete has already happened.
    computeTotals();
}

// m_updating stops onValueChanged from reacting to these writes. Without it, the code write would
// trigger a second lookup, and the quantity and points writes would each recompute F_totalJF.
void TfrmDhRecEdit::fillLine(int row, const QString& code, const QString& name, double points, double amount)
{
    m_updating = true;
    m_lines->setValue(row, QStringLiteral("F_GoodCode"), code);
    m_lines->setValue(row, QStringLiteral("F_GoodName"), name);
    m_lines->setValue(row, QStringLiteral("F_Amount"), amount);
    m_lines->setValue(row, QStringLiteral("F_dhJF"), points);
    m_lines->setValue(row, QStringLiteral("F_totalJF"), billcalc::redemptionLinePoints(points, amount));
    m_updating = false;
    // The code or quantity may have changed, so cached stock figures no longer apply.
    m_stock.clear();
}

// An out-of-range row or an empty code returns false without a message; an unknown code shows one.
bool TfrmDhRecEdit::lookupGift(int row)
{
    if (row < 0 || row >= m_lines->recordCount())
        return false;
    const QString code = m_lines->value(row, QStringLiteral("F_GoodCode")).toString().trimmed();
    if (code.isEmpty())
        return false;
    billstore::Gift gift;
    if (!billstore::findGift(*dmData, code, &gift)) {
        ShowMess(QStringLiteral("兑换商品 \"") + code + QStringLiteral("\" 不存在，请检查输入？"),
                 mkInformation);
        return false;
    }
    // No quantity is passed, so the line's quantity resets to the default 1 even if one was
    // already typed.
    fillLine(row, gift.code, gift.name, gift.points);
    return true;
}

// The picker calls the lambda for each gift chosen. A chosen gift goes into the last line when
// that line is blank; otherwise a new line is added first.
void TfrmDhRecEdit::pickGifts()
{
    if (m_edit)
        return;
    m_delegate->post();
    int picked = -1;
    TDLGgoodDHxz picker(
        [this, &picked](const TDataSet& list) {
            int row = m_lines->recordCount() - 1;
            if (row < 0 || !blankLine(row)) {
                addLine();
                row = m_lines->recordCount() - 1;
            }
            m_lines->setCurrentRow(row);
            picked = row;
            fillLine(row, list.field(QStringLiteral("F_code")).toString(),
                     list.field(QStringLiteral("F_name")).toString(),
                     list.field(QStringLiteral("F_jifen")).toDouble());
        },
        this);
    commands::execDialog(picker);
    // The quantity of the last article picked comes next.
    if (picked >= 0)
        gotoCell(m_grid, picked, QStringLiteral("F_Amount"));
}

// Ignores changes made by fillLine or by the points recompute below, which set m_updating.
void TfrmDhRecEdit::onValueChanged(int row, int col)
{
    if (m_updating)
        return;
    const QString field = m_lines->fieldName(col);
    if (field == QLatin1String("F_GoodCode")) {
        m_stock.clear();
        // A code changed without Enter (Tab, a click elsewhere, the save)
        // still brings its gift's name and points: the line must not keep
        // the figures of the gift it named before, or none at all. A code
        // that names no gift is reported by Enter and refused by the save.
        const QString code = m_lines->value(row, col).toString().trimmed();
        billstore::Gift gift;
        if (!code.isEmpty() && billstore::findGift(*dmData, code, &gift)) {
            const double amount = m_lines->value(row, QStringLiteral("F_Amount")).toDouble();
            // A quantity already above 0 is kept; zero, empty or negative becomes 1. For example,
            // a line with quantity 4 keeps 4 when its code changes.
            fillLine(row, gift.code, gift.name, gift.points, amount > 0 ? amount : 1.0);
        }
    }
    // A code change also passes through here when fillLine is skipped. F_totalJF is rewritten
    // under the guard so this write does not call back in.
    if (field == QLatin1String("F_Amount") || field == QLatin1String("F_dhJF")) {
        m_updating = true;
        m_lines->setValue(
            row, QStringLiteral("F_totalJF"),
            billcalc::redemptionLinePoints(m_lines->value(row, QStringLiteral("F_dhJF")).toDouble(),
                                           m_lines->value(row, QStringLiteral("F_Amount")).toDouble()));
        m_updating = false;
    }
}

// Edited bills and blank codes are never flagged. Stock is fetched once per code and cached in the
// mutable m_stock. For example, stock 5 with quantity 6 gives −1, which flags the row.
bool TfrmDhRecEdit::stockShort(int row) const
{
    const QString code = m_lines->value(row, QStringLiteral("F_GoodCode")).toString();
    if (code.trimmed().isEmpty() || m_edit)
        return false;
    auto it = m_stock.find(code);
    if (it == m_stock.end())
        it = m_stock.insert(code, billstore::giftStock(*dmData, code));
    return it.value() - m_lines->value(row, QStringLiteral("F_Amount")).toDouble() < 0;
}

// The total box is updated even when the check fails. The points check applies only to a new bill,
// since an edited bill's lines are fixed.
bool TfrmDhRecEdit::computeTotals()
{
    m_delegate->post();
    QVector<double> points;
    for (int r = 0; r < m_lines->recordCount(); ++r)
        points << m_lines->value(r, QStringLiteral("F_totalJF")).toDouble();
    const double total = billcalc::redemptionTotal(points);
    m_edtTotal->setValue(total);
    if (!m_edit && !billcalc::enoughPoints(m_memberPoints, total)) {
        ShowMess(QStringLiteral("当前会员积分不足，不可以兑换！"), mkInformation);
        return false;
    }
    return true;
}

// Checks run in order: clerk, then each non-blank line, then at least one line, then renumbering,
// then the points total. The first failure shows its message and stops the save.
bool TfrmDhRecEdit::confirm()
{
    m_delegate->post();
    const QString clerk = m_cmbClerk->currentText().trimmed();
    if (clerk.isEmpty()) {
        ShowMess(QStringLiteral("营业员不能为空，请选择营业员！"), mkInformation);
        m_cmbClerk->setFocus();
        return false;
    }
    billstore::Header h = header(BillKind::Redemption);
    if (m_edit) {
        if (!saveEdited(h))
            return false;
    } else {
        QVector<billstore::Line> lines;
        for (int row = 0; row < m_lines->recordCount(); ++row) {
            if (blankLine(row))
                continue;
            billstore::Line l;
            l.goodCode = m_lines->value(row, QStringLiteral("F_GoodCode")).toString().trimmed();
            l.goodName = m_lines->value(row, QStringLiteral("F_GoodName")).toString();
            l.amount = m_lines->value(row, QStringLiteral("F_Amount")).toDouble();
            l.dhJF = m_lines->value(row, QStringLiteral("F_dhJF")).toDouble();
            l.totalJF = m_lines->value(row, QStringLiteral("F_totalJF")).toDouble();
            l.mem = m_lines->value(row, QStringLiteral("F_Mem")).toString();
            l.rate = 0;
            l.price = Money();
            // The number counts every row from 1, blank rows included, so it matches the row the
            // grid shows.
            const QString lineNo = QString::number(row + 1);
            QString error;
            // Per line, the first failing check wins: empty code, unknown gift, a quantity not
            // above 0 (which also catches NaN), then quantity or points out of range.
            if (l.goodCode.isEmpty())
                error = QStringLiteral("第 ") + lineNo + QStringLiteral(" 行的兑换商品编号不能为空！");
            else if (billstore::Gift known; !billstore::findGift(*dmData, l.goodCode, &known))
                error =
                    QStringLiteral("兑换商品 \"") + l.goodCode + QStringLiteral("\" 不存在，请检查输入？");
            else if (!(l.amount > 0))
                error = QStringLiteral("对不起，兑换数量不能为零！");
            else if (!billcalc::figureInRange(l.amount) || !billcalc::figureInRange(l.totalJF))
                error = QStringLiteral("第 ") + lineNo +
                        QStringLiteral(" 行的兑换数量或积分超出允许范围，请检查输入！");
            if (!error.isEmpty()) {
                ShowMess(error, mkInformation);
                m_grid->setFocus();
                m_lines->setCurrentRow(row);
                return false;
            }
            lines << l;
        }
        if (lines.isEmpty()) {
            ShowMess(QStringLiteral("请添加兑换商品！"), mkInformation);
            return false;
        }
        // The number is read back only after renumberIfTaken, so the header carries any new number
        // it chose.
        renumberIfTaken(BillKind::Redemption);
        if (!computeTotals())
            return false;
        h.code = m_edtCode->text().trimmed();
        billstore::Refusal why = billstore::Refusal::None;
        // why receives the refusal reason, which showFailure reports together with the status.
        const store::Status s = billstore::saveNewRedemption(*dmData, h, lines, &why);
        if (s != store::Status::Ok) {
            showFailure(s, why);
            return false;
        }
    }
    m_edtTotal->setValue(h.points);
    const QString logLine =
        m_edit ? QString(QStringLiteral("修改会员 \"") + m_cardNo + QStringLiteral("\" 的兑换单号为 \"") +
                         h.code + QStringLiteral("\" 的兑换记录！"))
               : QString(QStringLiteral("新增会员 \"") + m_cardNo + QStringLiteral("\" 的兑换记录！"));
    // The log text names the bill number only for an edited bill.
    saved(h, logLine);
    return true;
}

// Returns true when the key is consumed. Save, cancel and refused number keys are handled first;
// F3 with no modifier opens the picker on a new bill only.
bool TfrmDhRecEdit::keyPressed(QKeyEvent* e, QWidget* target)
{
    if (saveOrCancelKey(e) || refuseNumberKey(e, m_grid))
        return true;
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier && !m_edit) {
        pickGifts();
        return true;
    }
    if (!goodsui::isEnter(e))
        return false;
    // Enter inside the grid goes to gridEnter with this window's lookup, picker, add-line and
    // blank-line callbacks; Enter elsewhere moves focus to the next field.
    if (target == m_grid || m_grid->isAncestorOf(target)) {
        gridEnter(m_grid, m_delegate,
                  {[this](int row) { return lookupGift(row); }, [this] { pickGifts(); },
                   [this] { addLine(); }, [this](int row) { return blankLine(row); }});
        return true;
    }
    goodsui::focusNext(this);
    return true;
}

// The names offered to the report designer; sNemTotalJF is the only one this class formats itself.
QStringList TfrmDhRecEdit::reportVariables()
{
    return {QStringLiteral("sMemHyCode"), QStringLiteral("sMemCode"),    QStringLiteral("sMemName"),
            QStringLiteral("sMemdate"),   QStringLiteral("sMemEmpName"), QStringLiteral("sMemOperName"),
            QStringLiteral("sMemmemo1"),  QStringLiteral("sNemTotalJF")};
}

QVariant TfrmDhRecEdit::reportVariable(const QString& name) const
{
    // The total is formatted with up to two decimals and thousands separators, negatives shown
    // with a minus sign.
    if (name == QLatin1String("sNemTotalJF"))
        return displayformat::formatNumber(m_edtTotal->value(), QStringLiteral(",0.##;-,0.##"));
    return commonVariable(name);
}

// Nothing is printed when there are no lines, or when computeTotals refuses a new bill for lack of
// points.
void TfrmDhRecEdit::printBill()
{
    m_delegate->post();
    if (m_lines->isEmpty() || !computeTotals())
        return;
    previewReport(QStringLiteral("frDhbill"), m_lines);
}

// Unlike printing, designing skips the points check and needs only a non-empty line set.
void TfrmDhRecEdit::designBill()
{
    m_delegate->post();
    if (m_lines->isEmpty())
        return;
    designReport(QStringLiteral("frDhbill"), m_lines, reportVariables());
}
