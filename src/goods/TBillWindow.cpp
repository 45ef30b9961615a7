/*
 * Base dialog for the bill windows: it holds the member the bill is for, builds the shared date,
 * number, clerk and memo boxes and the bottom button row, and turns those boxes into a bill header
 * for saving. The constructor keeps the member's id, card number and name, and loads the member
 * figures only for a valid member. The two box builders and addButtonRow must run before header,
 * loadHeader, saveOrCancelKey or commonVariable, because those methods use the box and button
 * pointers without checking them. The m_leaving flag is shared by the Cancel button, Escape,
 * saved() and reject(). Once the window has chosen to close, it lets reject() close without asking
 * again.
 */
#include "goods/TBillWindow.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "widgets/dbgrid.h"
#include "core/support.h"
#include "goods/goodsui.h"
#include "widgets/TMoneyEdit.h"
#include "report/reportprint.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TBillWindow::TBillWindow(const MemberSummary& member, bool edit, QWidget* parent)
    : QDialog(parent), m_member(member), m_edit(edit), m_memberId(member.id), m_cardNo(member.cardNo),
      m_memberName(member.name)
{
    // An invalid member leaves m_figures default-constructed.
    if (member.isValid())
        m_figures = billstore::memberFigures(*dmData, member.id);
}

void TBillWindow::reject()
{
    // The flag is set by the Cancel button, by Escape and by saved(). Every other route to
    // reject() closes only when confirmLeave returns true.
    if (m_leaving || goodsui::confirmLeave(this))
        QDialog::reject();
}

QGroupBox* TBillWindow::memberGroup(const QVector<MemberBox>& boxes)
{
    auto* grp = new QGroupBox(QStringLiteral(" 会员信息 "), this);
    grp->setObjectName(QStringLiteral("grpMember"));
    auto* mg = new QGridLayout(grp);
    int i = 0;
    for (const MemberBox& b : boxes) {
        auto* e = new QLineEdit(b.text, grp);
        e->setObjectName(b.name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // A "折" label goes after its box, so its label and box swap columns.
        const bool suffix = b.label == QStringLiteral("折");
        auto* l = new QLabel(b.label, grp);
        // Hands the label back to the caller so it can change the label's text later.
        if (b.labelOut)
            *b.labelOut = l;
        // Each row holds four label/box pairs in eight columns. For example, i = 5 gives row 1
        // with the label in column 2 and the box in column 3; a "折" box would take column 2 and
        // its label column 3.
        mg->addWidget(l, i / 4, (i % 4) * 2 + (suffix ? 1 : 0));
        mg->addWidget(e, i / 4, (i % 4) * 2 + (suffix ? 0 : 1));
        ++i;
    }
    return grp;
}

void TBillWindow::makeDateAndNumber(QWidget* parent)
{
    m_dtDate = new QDateEdit(parent);
    m_dtDate->setObjectName(QStringLiteral("dtpDate"));
    m_dtDate->setCalendarPopup(true);
    m_dtDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edtCode = new QLineEdit(parent);
    m_edtCode->setObjectName(QStringLiteral("edtCode"));
    m_edtCode->setMaxLength(50);
    // A whole bill number stays readable.
    m_edtCode->setMinimumWidth(m_edtCode->fontMetrics().horizontalAdvance(QStringLiteral("XF20240131001")) +
                               16);
}

void TBillWindow::makeClerkAndMemo(QWidget* parent)
{
    m_cmbClerk = new goodsui::TRefillCombo(parent, QStringLiteral("cmbClerk"), &goodsui::clerkNames);
    m_edtMemo = new QLineEdit(parent);
    m_edtMemo->setObjectName(QStringLiteral("edtMemo"));
    m_edtMemo->setMaxLength(255);
}

void TBillWindow::addButtonRow(QBoxLayout* lay, const QString& designText, const QString& printText,
                               bool printFirst)
{
    auto* buttons = new QHBoxLayout;
    // Made in the order they stand, which is also the tab order.
    QPushButton* btnPrint = nullptr;
    // Both lambdas capture the layout and btnPrint by reference and run at once, so the layout
    // order follows printFirst.
    const auto makePrint = [&] {
        btnPrint = new QPushButton(printText, this);
        btnPrint->setObjectName(QStringLiteral("btnPrint"));
        buttons->addWidget(btnPrint);
    };
    const auto makeDesign = [&] {
        m_btnDesign = new QPushButton(designText, this);
        m_btnDesign->setObjectName(QStringLiteral("btnDesign"));
        buttons->addWidget(m_btnDesign);
    };
    if (printFirst) {
        makePrint();
        makeDesign();
    } else {
        makeDesign();
        makePrint();
    }
    m_btnOk = new QPushButton(QStringLiteral("确定"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Turning off auto-default means none of these buttons becomes the dialog's default button.
    // Enter pressed in a box is therefore not turned into a click.
    for (QPushButton* b : {btnPrint, m_btnDesign, m_btnOk, m_btnCancel})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    lay->addLayout(buttons);
    // The check trims and lowercases the operator name, so " Admin " also shows the design button.
    m_btnDesign->setVisible(dmData->CurrentOperator.trimmed().toLower() == QLatin1String("admin"));
    connect(btnPrint, &QPushButton::clicked, this, [this] { printBill(); });
    connect(m_btnDesign, &QPushButton::clicked, this, [this] { designBill(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { confirm(); });
    // m_leaving is set first so that the reject() override closes without asking.
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        QDialog::reject();
    });
}

bool TBillWindow::saveOrCancelKey(const QKeyEvent* e)
{
    // Only the exact Ctrl+S combination counts; Ctrl+Shift+S falls through. The key is consumed
    // even while OK is disabled.
    if (e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier) {
        if (m_btnOk->isEnabled())
            confirm();
        return true;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // The base hasUnsavedLines returns false, so a window that does not override it closes on
        // Escape without a question.
        if (m_btnCancel->isEnabled() && (!hasUnsavedLines() || goodsui::confirmLeave(this))) {
            m_leaving = true;
            QDialog::reject();
        }
        return true;
    }
    return false;
}

bool TBillWindow::refuseNumberKey(const QKeyEvent* e, TDBGrid* grid)
{
    // The check acts only on a writable TMoneyEdit inside this window that has focus; any other
    // key target passes the key on.
    auto* box = qobject_cast<TMoneyEdit*>(QApplication::focusWidget());
    if (!box || box->isReadOnly() || !isAncestorOf(box))
        return false;
    QString typed;
    // A paste is judged by the trimmed clipboard text.
    if (e->matches(QKeySequence::Paste)) {
        typed = QGuiApplication::clipboard()->text().trimmed();
    } else {
        typed = e->text();
        // Non-printable keys and Ctrl combinations other than paste are left to the box.
        if (typed.isEmpty() || !typed.at(0).isPrint() || (e->modifiers() & Qt::ControlModifier))
            return false;
    }
    // What the box would hold after the key: a box not yet being edited
    // takes the key in place of its whole text.
    QString text;
    int pos = 0;
    qsizetype len = 0;
    // When the box is not being edited, text stays empty with pos 0 and len 0, so the result is
    // just the typed text.
    if (box->isEditing()) {
        text = box->text();
        pos = box->cursorPosition();
        if (box->hasSelectedText()) {
            pos = box->selectionStart();
            len = box->selectedText().size();
        }
    }
    // For example, with text "12.5" and the cursor at 4, typing "6" gives "12.56". With "2.5"
    // selected from position 1, the selection length is 3, so the result is "16".
    text.replace(pos, len, typed);
    if (box->acceptsText(text))
        return false;
    QString what = box->accessibleName();
    // Inside the grid, the message names the current cell's column title instead of the box's
    // accessible name.
    if (grid && grid->isAncestorOf(box) && grid->currentIndex().isValid())
        what = grid->column(grid->currentIndex().column()).title;
    // With 2 decimals the rule reads "最多 2 位小数"; with 0 decimals it reads "不带小数". "，不能为负数" is
    // added when negatives are not allowed.
    QString rule =
        box->decimals() > 0
            ? QString(QStringLiteral("最多 ") + QString::number(box->decimals()) + QStringLiteral(" 位小数"))
            : QStringLiteral("不带小数");
    if (!box->allowNegative())
        rule += QStringLiteral("，不能为负数");
    ShowMess(QStringLiteral("“") + what + QStringLiteral("”只能填写数字（") + rule + QStringLiteral("），“") +
                 text + QStringLiteral("”不能接受，请检查输入！"),
             mkInformation);
    // True tells the caller to swallow the key.
    return true;
}

billstore::Header TBillWindow::header(BillKind kind) const
{
    // The code field is not set here; saveEdited fills it from the number box.
    billstore::Header h;
    h.kind = kind;
    // For a new bill this is 0, since only loadHeader sets m_billId.
    h.id = m_billId;
    h.rowVersion = m_rowVersion;
    h.date = m_dtDate->date();
    h.memberId = m_memberId;
    h.cardNo = m_cardNo;
    h.empName = m_cmbClerk->currentText().trimmed();
    // The operator is whoever is logged in now, not whoever wrote the bill.
    h.operName = dmData->CurrentOperator;
    h.mem = m_edtMemo->text();
    return h;
}

bool TBillWindow::loadHeader(int billId, billstore::Bill* out)
{
    // On any status other than Ok, nothing in the window is changed.
    if (billstore::loadBill(*dmData, billId, out) != store::Status::Ok)
        return false;
    const billstore::Header& h = out->header;
    m_billId = h.id;
    m_rowVersion = h.rowVersion;
    // Points are recomputed for the member the bill belongs to.
    if (h.memberId > 0)
        m_memberId = h.memberId;
    // m_cardNo and m_memberName keep the constructor's member; only m_memberId follows the loaded
    // bill.
    m_dtDate->setDate(h.date);
    m_edtCode->setText(h.code);
    m_edtMemo->setText(h.mem);
    m_cmbClerk->setEditText(h.empName);
    return true;
}

void TBillWindow::showFailure(store::Status status, billstore::Refusal why)
{
    // A conflict shows the store's own message whatever the refusal reason is.
    if (status == store::Status::Conflict) {
        ShowMess(store::conflictMessage(), mkWarning);
        return;
    }
    if (status == store::Status::Refused) {
        switch (why) {
        case billstore::Refusal::CardShort:
            ShowMess(QStringLiteral("卡内余额不足，请充值后再使用，谢谢！！"), mkInformation);
            return;
        case billstore::Refusal::PointsShort:
            ShowMess(QStringLiteral("当前会员积分不足，不可以兑换！"), mkInformation);
            return;
        case billstore::Refusal::NumberTaken:
            // The message quotes the trimmed number, and the number box gets focus so it can be
            // retyped.
            ShowMess(QStringLiteral("单号 \"") + m_edtCode->text().trimmed() +
                         QStringLiteral("\" 已经存在，请重新输入！"),
                     mkInformation);
            m_edtCode->setFocus();
            return;
        case billstore::Refusal::NumbersUsedUp:
            ShowMess(QStringLiteral("今天的单据编号已经用完，无法保存！"), mkError);
            return;
        // Other refusals fall through to the generic database message below.
        default:
            break;
        }
    }
    ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), mkError);
}

bool TBillWindow::saveEdited(billstore::Header& h)
{
    h.code = m_edtCode->text().trimmed();
    billstore::Refusal why = billstore::Refusal::None;
    // h is passed by reference; after Ok its rowVersion becomes the version that the next save
    // from this window is checked against.
    const store::Status s = billstore::saveEditedBill(*dmData, h, &why);
    if (s != store::Status::Ok) {
        showFailure(s, why);
        return false;
    }
    m_rowVersion = h.rowVersion;
    return true;
}

void TBillWindow::renumberIfTaken(BillKind kind)
{
    // If the trimmed number is free, the box is left alone.
    if (billstore::numberTaken(*dmData, m_edtCode->text().trimmed()))
        m_edtCode->setText(billstore::nextNumber(*dmData, kind));
}

void TBillWindow::saved(const billstore::Header& h, const QString& logLine)
{
    m_edtCode->setText(h.code);
    // m_saved is what savedBill() returns to the caller.
    m_saved = h;
    if (!logLine.isEmpty())
        dmData->WriteLog(logLine);
    // Marks the window as leaving before accept(), so no later reject() asks.
    m_leaving = true;
    accept();
}

void TBillWindow::gotoCell(TDBGrid* grid, int row, const QString& field)
{
    grid->setFocus();
    // A negative result from findColumn is clamped to column 0.
    grid->setCurrentIndex(grid->model()->index(row, std::max(0, grid->findColumn(field))));
}

void TBillWindow::gridEnter(TDBGrid* grid, goodsui::TBillCellDelegate* delegate, const GridSteps& steps)
{
    // post is called before the current cell is read.
    delegate->post();
    const QModelIndex idx = grid->currentIndex();
    // With no current cell, only an editable grid that has an addLine step adds a line.
    if (!idx.isValid()) {
        if (!grid->isReadOnly() && steps.addLine)
            steps.addLine();
        return;
    }
    const int row = idx.row();
    const QString field = grid->column(idx.column()).fieldName;
    const QString code = QStringLiteral("F_GoodCode");
    const QString amount = QStringLiteral("F_Amount");
    // Finds the next visible column. With six columns, current column 3 and column 4 hidden, next
    // is 5. If column 5 is hidden too, next becomes 6 and lastColumn is true.
    int next = idx.column() + 1;
    while (next < grid->gridColumnCount() && grid->isColumnHidden(next))
        ++next;
    const bool lastColumn = next >= grid->gridColumnCount();
    // A read-only grid only walks its cells, wrapping to the next line's code. The walk stops on
    // the last line's last cell.
    if (grid->isReadOnly()) {
        if (!lastColumn)
            grid->setCurrentIndex(grid->model()->index(row, next));
        else if (row + 1 < grid->model()->rowCount())
            gotoCell(grid, row + 1, code);
        return;
    }
    // In the code column, empty text opens the picker. A found code moves the cursor to the
    // quantity on the same line.
    if (field.compare(code, Qt::CaseInsensitive) == 0) {
        const QString typed = grid->model()->index(row, idx.column()).data(Qt::EditRole).toString().trimmed();
        if (typed.isEmpty())
            steps.pick();
        else if (steps.lookup(row))
            gotoCell(grid, row, amount);
        return; // an unknown code stays in its cell
    }
    // The last line adds a new line only when it is not blank. On a blank last line the cursor
    // returns to its code, so empty lines do not pile up.
    if (field.compare(amount, Qt::CaseInsensitive) == 0 || lastColumn) {
        if (row + 1 < grid->model()->rowCount())
            gotoCell(grid, row + 1, code);
        else if (!steps.blank(row))
            steps.addLine();
        else
            gotoCell(grid, row, code);
        return;
    }
    // Any other column moves the cursor to the next visible cell on the same line.
    grid->setCurrentIndex(grid->model()->index(row, next));
}

// Names are matched case-sensitively. An unknown name returns an invalid QVariant so the window's
// reportVariable can answer it itself.
QVariant TBillWindow::commonVariable(const QString& name) const
{
    if (name == QLatin1String("sMemHyCode"))
        return m_cardNo;
    if (name == QLatin1String("sMemCode"))
        return m_edtCode->text();
    if (name == QLatin1String("sMemName"))
        return m_memberName;
    if (name == QLatin1String("sMemdate"))
        return m_dtDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (name == QLatin1String("sMemEmpName"))
        return m_cmbClerk->currentText();
    if (name == QLatin1String("sMemOperName"))
        return dmData->CurrentOperator;
    if (name == QLatin1String("sMemmemo1"))
        return m_edtMemo->text();
    return {};
}

void TBillWindow::previewReport(const QString& name, TDataSet* lines)
{
    report::TReport r(name);
    // Without lines, neither data set is bound, even if member rows were set.
    if (lines) {
        r.bind(QStringLiteral("frxDM"), lines);
        if (m_memberRows)
            r.bind(QStringLiteral("frxDD"), m_memberRows);
    }
    // Variables are answered through the window's reportVariable override as the report asks for
    // them.
    r.setVariableSource([this](const QString& variable) { return reportVariable(variable); });
    r.showPreview(this);
}

void TBillWindow::designReport(const QString& name, TDataSet* lines, const QStringList& variables)
{
    report::TReport r(name);
    if (lines) {
        r.bind(QStringLiteral("frxDM"), lines);
        if (m_memberRows)
            r.bind(QStringLiteral("frxDD"), m_memberRows);
    }
    // The designer gets only the variable names, not their values.
    r.declareVariables(variables);
    r.design(this);
}
