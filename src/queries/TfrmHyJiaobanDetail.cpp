/*
 * Computes a shift handover for the current operator over a start and end time held to the second.
 * shift() combines the four date and time editors with dmData->CurrentOperator into a
 * handoverstore::Shift. That Shift feeds the bills list (page 0), the top-ups list (page 1), the
 * totals and the report variables. The summary page (2) has no grid; it holds read-only boxes that
 * showTotals fills from m_totals. The window opens on the summary with a shift running from the
 * last login to now, and each run reopens both lists and reloads the totals.
 */
#include "queries/TfrmHyJiaobanDetail.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/grid/displayformat.h"
#include "core/support.h"
#include "goods/goodsui.h"
#include "report/reportprint.h"
#include "stores/logstore.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/dbgrid.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// kMoney shows a yuan sign and formats amounts with the ",0.00##" pattern; kCount formats counts
// without a currency sign. The count box and its report variable use kCount.
const QString kMoney = QStringLiteral("￥,0.00##;-￥,0.00##");
const QString kCount = QStringLiteral(",0.##;-,0.##");
// These page indices follow the order of the addPage calls below.
constexpr int kBills = 0;
constexpr int kTopUps = 1;
constexpr int kSummary = 2;
} // namespace

TfrmHyJiaobanDetail::TfrmHyJiaobanDetail(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmHyJiaobanDetail"), QStringLiteral("操作员交班统计"), parent)
{
    m_fromDate = new QDateEdit(this);
    m_fromDate->setObjectName(QStringLiteral("dtpFromDate"));
    m_fromTime = new QTimeEdit(this);
    m_fromTime->setObjectName(QStringLiteral("dtpFromTime"));
    m_toDate = new QDateEdit(this);
    m_toDate->setObjectName(QStringLiteral("dtpToDate"));
    m_toTime = new QTimeEdit(this);
    m_toTime->setObjectName(QStringLiteral("dtpToTime"));
    for (QDateEdit* d : {m_fromDate, m_toDate}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit* t : {m_fromTime, m_toTime})
        t->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    // The times stand beside their dates without captions of their own.
    m_fromTime->setAccessibleName(QStringLiteral("开始时间"));
    m_toTime->setAccessibleName(QStringLiteral("结束时间"));
    addField(-1, QStringLiteral("开始时间：自"), m_fromDate);
    addField(-1, QString(), m_fromTime);
    addField(-1, QStringLiteral("至"), m_toDate);
    addField(-1, QString(), m_toTime);

    PageSpec bills;
    bills.title = QStringLiteral("会员消费信息");
    bills.layoutKey = QStringLiteral("hyjiaobandetail1");
    bills.exportTitle = QStringLiteral("交班会员消费明细");
    bills.columns = {
        textColumn(QStringLiteral("F_XFcode"), QStringLiteral("消费单号"), 110),
        textColumn(QStringLiteral("F_HYcode"), QStringLiteral("会员卡号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("会员姓名")),
        textColumn(QStringLiteral("F_XFdate"), QStringLiteral("消费日期"), 130),
        moneyColumn(QStringLiteral("F_totalprice"), QStringLiteral("消费金额/次数"), true, 100),
        numberColumn(QStringLiteral("F_HYjf"), QStringLiteral("增加积分"), true),
    };
    addPage(bills);
    PageSpec topUps;
    topUps.title = QStringLiteral("会员充值信息");
    topUps.layoutKey = QStringLiteral("hyjiaobandetail2");
    topUps.exportTitle = QStringLiteral("交班会员充值明细");
    topUps.columns = {
        textColumn(QStringLiteral("F_HYcode"), QStringLiteral("会员卡号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("会员姓名")),
        textColumn(QStringLiteral("F_CZdate"), QStringLiteral("充值日期"), 130),
        moneyColumn(QStringLiteral("F_JFprice"), QStringLiteral("交费金额"), true),
        moneyColumn(QStringLiteral("F_YHprice"), QStringLiteral("优惠金额"), true),
        textColumn(QStringLiteral("F_OperName"), QStringLiteral("操作员")),
    };
    addPage(topUps);
    PageSpec summary;
    summary.title = QStringLiteral("交班综合信息");
    // With withGrid false the page has no list. The static_cast relies on the page's layout being
    // a QVBoxLayout, and the summary widget goes in first with stretch 1.
    summary.withGrid = false;
    addPage(summary);
    auto* summaryPage = tabs()->widget(kSummary);
    static_cast<QVBoxLayout*>(summaryPage->layout())->insertWidget(0, buildSummary(), 1);
    finishPages();
    // The summary page is in front when the window opens.
    setCurrentPage(kSummary);

    // The shift began with the last successful login; without one, at the
    // start of today.
    const QDateTime now = QDateTime::currentDateTime();
    // When no login is recorded, the shift starts at midnight. At 15:20, for example, it runs from
    // 00:00 today to 15:20.
    QDateTime start = logstore::lastLogin(*dmData);
    if (!start.isValid())
        start = QDateTime(now.date(), QTime(0, 0));
    setBounds(start, now);
    // showTotals runs before any query, so the boxes show m_totals as default-constructed while
    // the captions already show the bounds just set.
    showTotals();
}

QWidget* TfrmHyJiaobanDetail::buildSummary()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    auto* title = new QLabel(QStringLiteral("会员交班综合信息"), w);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    g->addWidget(title, 0, 0, 1, 3);
    // info adds a caption label in column 0 and a value label spanning columns 1–2, makes the
    // value label the caption's buddy, and returns the value label for later updates.
    const auto info = [w, g](int row, const QString& caption) {
        auto* l = new QLabel(caption, w);
        auto* v = new QLabel(w);
        l->setBuddy(v);
        g->addWidget(l, row, 0, Qt::AlignRight);
        g->addWidget(v, row, 1, 1, 2);
        return v;
    };
    m_shiftText = info(1, QStringLiteral("交班时间："));
    m_operText = info(2, QStringLiteral("操作员："));
    // The order of this table fixes each box's index in m_boxes: 0 discount card, 1 stored value,
    // 2 count card, 3 top-ups, 4 cash. showTotals and reportVariable both depend on this order.
    const struct
    {
        const char* name;
        const char* caption;
        const char* unit;
        bool money;
    } boxes[] = {{"ceprice1", "折扣卡消费：", "元", true},
                 {"cePrice2", "储值卡消费：", "元", true},
                 {"rceNum", "计次卡消费：", "次", false},
                 {"ceCZvalue", "会员充值共：", "元", true},
                 {"ceXJvalue", "会员收现金：", "元", true}};
    int row = 3;
    int i = 0;
    for (const auto& b : boxes) {
        // Money boxes get 4 decimals and the count box 2. The count box then switches to the
        // kCount format.
        TMoneyEdit* e = goodsui::moneyEdit(w, QLatin1String(b.name), b.money ? 4 : 2, b.money);
        if (!b.money)
            e->setDisplayFormat(kCount);
        e->setReadOnly(true);
        auto* l = new QLabel(QString::fromUtf8(b.caption), w);
        l->setBuddy(e);
        g->addWidget(l, row, 0, Qt::AlignRight);
        g->addWidget(e, row, 1);
        g->addWidget(new QLabel(QString::fromUtf8(b.unit), w), row, 2);
        m_boxes[i++] = e;
        ++row;
    }
    // The stretch row after the last box keeps the rows packed at the top.
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    return w;
}

void TfrmHyJiaobanDetail::setBounds(const QDateTime& from, const QDateTime& to)
{
    m_fromDate->setDate(from.date());
    m_fromTime->setTime(from.time());
    m_toDate->setDate(to.date());
    m_toTime->setTime(to.time());
}

handoverstore::Shift TfrmHyJiaobanDetail::shift() const
{
    handoverstore::Shift s;
    s.operatorName = dmData->CurrentOperator;
    const QTime from = m_fromTime->time();
    const QTime to = m_toTime->time();
    // The times are rebuilt from hour, minute and second, which drops any milliseconds;
    // 08:30:15.500 becomes 08:30:15.
    s.from = QDateTime(m_fromDate->date(), QTime(from.hour(), from.minute(), from.second()));
    s.to = QDateTime(m_toDate->date(), QTime(to.hour(), to.minute(), to.second()));
    return s;
}

int TfrmHyJiaobanDetail::resultPage() const
{
    // Any page other than bills counts as the top-ups page, including the summary page.
    return currentPage() == kBills ? kBills : kTopUps;
}

bool TfrmHyJiaobanDetail::runQuery(int)
{
    const handoverstore::Shift s = shift();
    // The && short-circuits: when the bills statement fails, the top-ups statement is not opened
    // at all.
    const bool ok =
        openStatement(kBills, handoverstore::bills(s)) && openStatement(kTopUps, handoverstore::topUps(s));
    // The totals are loaded whether or not the lists opened. On failure an error is shown, but
    // showTotals still displays whatever m_totals holds.
    if (!handoverstore::totals(*dmData, s, &m_totals))
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
    showTotals();
    return ok;
}

void TfrmHyJiaobanDetail::showTotals()
{
    // The box indices follow the order of the table in buildSummary.
    m_boxes[0]->setValue(m_totals.discountCards.toDouble());
    m_boxes[1]->setValue(m_totals.storedValue.toDouble());
    m_boxes[2]->setValue(m_totals.countCardUses);
    m_boxes[3]->setValue(m_totals.topUps.toDouble());
    m_boxes[4]->setValue(m_totals.cash.toDouble());
    const handoverstore::Shift s = shift();
    m_shiftText->setText(handoverstore::boundText(s.from) + QStringLiteral(" 至 ") +
                         handoverstore::boundText(s.to));
    m_operText->setText(s.operatorName);
}

QStringList TfrmHyJiaobanDetail::variableNames()
{
    return {QStringLiteral("memTime"),   QStringLiteral("memOperName"), QStringLiteral("memPrice1"),
            QStringLiteral("memPrice2"), QStringLiteral("memNum"),      QStringLiteral("memCZ"),
            QStringLiteral("memXJ")};
}

QVariant TfrmHyJiaobanDetail::reportVariable(const QString& name) const
{
    const handoverstore::Shift s = shift();
    if (name == QLatin1String("memTime"))
        return QString(QStringLiteral("本班时间：自") + handoverstore::boundText(s.from) +
                       QStringLiteral(" 至") + handoverstore::boundText(s.to));
    if (name == QLatin1String("memOperName"))
        return s.operatorName;
    // The box index is the name's position in variableNames minus 2. memPrice1 (2) maps to box 0,
    // memNum (4) to box 2, which is formatted with kCount, and memXJ (6) to box 4. An unknown name
    // gives -1 - 2 = -3, fails the range test and returns an invalid QVariant.
    const int box = variableNames().indexOf(name) - 2;
    if (box >= 0 && box < 5)
        return displayformat::formatNumber(m_boxes[box]->value(), box == 2 ? kCount : kMoney);
    return {};
}

void TfrmHyJiaobanDetail::print()
{
    // Printing needs at least one bill row; rows on the top-ups list alone do not trigger a print.
    if (!dataSet(kBills)->isOpen() || dataSet(kBills)->isEmpty())
        return;
    // The report reads every row of both lists.
    dataSet(kBills)->waitForCount();
    dataSet(kTopUps)->waitForCount();
    report::TReport r(QStringLiteral("frHyJiaobanDetail"));
    r.bind(QStringLiteral("frxDM"), dataSet(kBills));
    r.bind(QStringLiteral("frxDD"), dataSet(kTopUps));
    // The variables are computed as the report asks for them, from the current editors and boxes,
    // not from the last run.
    r.setVariableSource([this](const QString& name) { return reportVariable(name); });
    r.showPreview(this);
}

void TfrmHyJiaobanDetail::design()
{
    report::TReport r(QStringLiteral("frHyJiaobanDetail"));
    // The variable names are declared so the designer can offer them. Unlike print, design does
    // not check whether the lists are open.
    r.declareVariables(variableNames());
    r.bind(QStringLiteral("frxDM"), dataSet(kBills));
    r.bind(QStringLiteral("frxDD"), dataSet(kTopUps));
    r.setVariableSource([this](const QString& name) { return reportVariable(name); });
    r.design(this);
}
