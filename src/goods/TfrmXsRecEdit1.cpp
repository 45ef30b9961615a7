/*
 * Runs the count-card visit bill: it has no goods lines and records how many uses the visit takes,
 * plus the points added. The uses count is stored in the header's total field. The member panel
 * shows the card's use count and remaining count, filled in once when the window is built. A new
 * visit checks the remaining count fresh from the store, asks before going over it, and is saved
 * by saveNewVisit. A reopened visit keeps its uses read-only and is saved through saveEdited.
 */
#include "goods/TfrmXsRecEdit1.h"

#include "core/billcalc.h"
#include "core/calc.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/grid/displayformat.h"
#include "core/support.h"
#include "goods/goodsui.h"
#include "widgets/TMoneyEdit.h"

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

TfrmXsRecEdit1::TfrmXsRecEdit1(const MemberSummary& member, int billId, QWidget* parent)
    : TBillWindow(member, billId > 0, parent)
{
    setObjectName(QStringLiteral("frmXsRecEdit1"));
    setWindowTitle(m_edit ? QStringLiteral("会员消费记录 - 修改") : QStringLiteral("会员消费记录 - 新增"));
    auto* lay = new QVBoxLayout(this);
    // Pattern with grouping and up to two decimals, used for points and both count figures.
    const QString twoPlaces = QStringLiteral(",0.##;-,0.##");
    auto* grpMember = memberGroup({
        {QStringLiteral("会员卡号："), QStringLiteral("edtHYcode"), m_cardNo},
        {QStringLiteral("会员姓名："), QStringLiteral("edtHYname"), m_memberName},
        {QStringLiteral("会员级别："), QStringLiteral("edtJibie"), m_figures.level},
        {QStringLiteral("折"), QStringLiteral("edtRate"), QString::number(calc::roundTo(member.rate, 2))},
        {QStringLiteral("会员积分："), QStringLiteral("edtHyJF"),
         displayformat::formatNumber(member.points, twoPlaces)},
        {QStringLiteral("消费次数："), QStringLiteral("edtHyXF"),
         displayformat::formatNumber(m_figures.consumption.toDouble(), twoPlaces)},
        {QStringLiteral("剩余次数："), QStringLiteral("edtRemaining"),
         displayformat::formatNumber(member.balance.toDouble(), twoPlaces)},
    });
    lay->addWidget(grpMember);

    auto* grpBill = new QGroupBox(QStringLiteral(" 消费折扣 "), this);
    grpBill->setObjectName(QStringLiteral("grpBill"));
    auto* bg = new QGridLayout(grpBill);
    makeDateAndNumber(grpBill);
    makeClerkAndMemo(grpBill);
    m_edtPoints = goodsui::moneyEdit(grpBill, QStringLiteral("edtPoints"), 2, false);
    m_edtUses = goodsui::moneyEdit(grpBill, QStringLiteral("edtUses"), 2, false);
    // The uses box refuses negative values; confirm also refuses zero.
    m_edtUses->setAllowNegative(false);
    m_edtUses->setAccessibleName(QStringLiteral("本次消费次数"));
    m_edtPoints->setAccessibleName(QStringLiteral("增加积分"));
    bg->addWidget(new QLabel(QStringLiteral("消费日期："), grpBill), 0, 0);
    bg->addWidget(m_dtDate, 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("消费单号："), grpBill), 0, 2);
    bg->addWidget(m_edtCode, 0, 3);
    bg->addWidget(new QLabel(QStringLiteral("营 业 员："), grpBill), 1, 0);
    bg->addWidget(m_cmbClerk, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("备注信息："), grpBill), 1, 2);
    bg->addWidget(m_edtMemo, 1, 3);
    bg->addWidget(new QLabel(QStringLiteral("增加积分："), grpBill), 2, 0);
    bg->addWidget(m_edtPoints, 2, 1);
    auto* usesRow = new QHBoxLayout;
    usesRow->addWidget(new QLabel(QStringLiteral("本次消费"), grpBill));
    usesRow->addWidget(m_edtUses);
    usesRow->addWidget(new QLabel(QStringLiteral("次"), grpBill));
    bg->addLayout(usesRow, 2, 2, 1, 2);
    lay->addWidget(grpBill);

    addButtonRow(lay, QStringLiteral("单据设置"), QStringLiteral("单据打印"), true);
    // Ctrl+S saves and Esc cancels, each only while its button is enabled. Plain Enter moves to
    // the next field. refuseNumberKey gets no grid, since this bill has none.
    new goodsui::KeyPreview(this, [this](QKeyEvent* e, QWidget*) {
        if (refuseNumberKey(e, nullptr))
            return true;
        if (e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier) {
            if (m_btnOk->isEnabled())
                confirm();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            if (m_btnCancel->isEnabled())
                m_btnCancel->click();
            return true;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            goodsui::focusNext(this);
            return true;
        }
        return false;
    });

    // A reopened visit shows the stored uses and points. The uses can no longer change, so the box
    // takes no focus.
    if (m_edit) {
        billstore::Bill bill;
        if (loadHeader(billId, &bill)) {
            m_edtUses->setValue(bill.header.total.toDouble());
            m_edtPoints->setValue(bill.header.points);
        }
        m_edtUses->setReadOnly(true);
        m_edtUses->setFocusPolicy(Qt::NoFocus);
    } else {
        // A new visit takes today's date, the next count-card number and the current operator,
        // with uses and points at zero.
        m_dtDate->setDate(QDate::currentDate());
        m_edtCode->setText(billstore::nextNumber(*dmData, BillKind::CountCard));
        m_cmbClerk->setEditText(dmData->CurrentOperator);
        m_edtUses->setValue(0);
        m_edtPoints->setValue(0);
    }
}

bool TfrmXsRecEdit1::confirm()
{
    // Checked in both modes, before anything is saved.
    const double uses = m_edtUses->value();
    if (!(uses > 0)) {
        ShowMess(QStringLiteral("会员消费次数必须大于0！"), mkInformation);
        m_edtUses->setFocus();
        return false;
    }
    billstore::Header h = header(BillKind::CountCard);
    // The uses count is written into the money field total; reportVariable reads the same box back
    // for sMemTotalPrice.
    h.total = Money::fromDouble(uses);
    h.points = m_edtPoints->value();
    if (m_edit) {
        if (!saveEdited(h))
            return false;
    } else {
        // Renumbering runs before h.code is read from m_edtCode, so the saved number is the one
        // this step settles on.
        renumberIfTaken(BillKind::CountCard);
        // The remaining count as it stands now, not as the browser read it.
        const double remaining = billstore::cardBalance(*dmData, m_memberId).toDouble();
        // Asks only when the visit would take more uses than remain, for example 3 uses against 1
        // remaining. Any answer but yes cancels the save.
        if (uses > remaining && ShowMess(QStringLiteral("当前客户消费已经超过消费次数 ") +
                                             QString::number(billcalc::excessUses(uses, remaining)) +
                                             QStringLiteral(" 次，真的继续吗？"),
                                         mkQuestion) != maYes)
            return false;
        h.code = m_edtCode->text().trimmed();
        billstore::Refusal why = billstore::Refusal::None;
        const store::Status s = billstore::saveNewVisit(*dmData, h, &why);
        if (s != store::Status::Ok) {
            showFailure(s, why);
            return false;
        }
    }
    // The log text passed here is empty in both modes.
    saved(h, {});
    return true;
}

QStringList TfrmXsRecEdit1::reportVariables()
{
    return {QStringLiteral("sMemHyCode"), QStringLiteral("sMemCode"),    QStringLiteral("sMemName"),
            QStringLiteral("sMemdate"),   QStringLiteral("sMemEmpName"), QStringLiteral("sMemOperName"),
            QStringLiteral("sMemJF"),     QStringLiteral("sMemmemo1"),   QStringLiteral("sMemTotalPrice")};
}

QVariant TfrmXsRecEdit1::reportVariable(const QString& name) const
{
    // sMemJF prints the points box, and sMemTotalPrice prints the uses box in the currency
    // pattern. Other names go to commonVariable.
    if (name == QLatin1String("sMemJF"))
        return displayformat::formatNumber(m_edtPoints->value(), QStringLiteral(",0.##;-,0.##"));
    if (name == QLatin1String("sMemTotalPrice"))
        return displayformat::formatNumber(m_edtUses->value(), QStringLiteral("￥,0.00;-￥,0.00"));
    return commonVariable(name);
}

void TfrmXsRecEdit1::printBill()
{
    // Has no dataset; the report draws only on the variables.
    previewReport(QStringLiteral("frXsRecEdit1"), nullptr);
}

void TfrmXsRecEdit1::designBill()
{
    designReport(QStringLiteral("frXsRecEdit1"), nullptr, reportVariables());
}
