/*
 * Builds the two-page member consumption window. Page 0 lists members who joined in a date range,
 * with their bill count, and page 1 lists members whose last bill is older than a chosen number of
 * days. Each page gets its own set of member filter boxes, kept in m_boxes by page index. filter()
 * reads the boxes of the requested page into a querystore::MemberFilter, and runQuery passes that
 * filter to the query that belongs to the page and opens the resulting statement. The constructor
 * adds each page before its fields and calls finishPages only after both pages exist.
 */
#include "queries/TfrmHyXiaoFeiDetail.h"

#include "core/dmdata.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSpinBox>

TfrmHyXiaoFeiDetail::TfrmHyXiaoFeiDetail(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmHyXiaoFeiDetail"), QStringLiteral("会员消费跟踪统计"), parent)
{
    PageSpec first;
    first.title = QStringLiteral("会员消费统计");
    first.layoutKey = QStringLiteral("hyxiaofeidetail1");
    first.templateName = QStringLiteral("frHyXiaoFeiDetail");
    first.exportTitle = QStringLiteral("会员消费明细统计");
    first.dateWord = QStringLiteral("消费");
    first.columns = {
        textColumn(QStringLiteral("F_hycode"), QStringLiteral("会员卡号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("姓名")),
        textColumn(QStringLiteral("F_sex"), QStringLiteral("性别"), 40),
        textColumn(QStringLiteral("F_fromDate"), QStringLiteral("加入日期"), 130),
        textColumn(QStringLiteral("F_jibie"), QStringLiteral("会员级别")),
        numberColumn(QStringLiteral("F_rate"), QStringLiteral("折扣"), false, 60),
        textColumn(QStringLiteral("F_IFnew"), QStringLiteral("办卡类型"), 60),
        numberColumn(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额/次数"), false, 90),
        numberColumn(QStringLiteral("F_HyJF"), QStringLiteral("会员积分")),
        moneyColumn(QStringLiteral("F_HyXF"), QStringLiteral("累计消费")),
        numberColumn(QStringLiteral("XFnum"), QStringLiteral("消费次数"), true),
    };
    addPage(first);
    // Only page 0 gets a date range. Its fromDate(0)/toDate(0) become the join-date range in
    // filter().
    addDateRange(0, QStringLiteral("加入日期："), QStringLiteral("dtpFromDate"), QStringLiteral("dtpToDate"), true);
    // The first page's boxes keep the bare object names (empty suffix). The second page's boxes
    // get "1" appended, so the names of the widgets on the two pages stay distinct.
    m_boxes[0] = addMemberFilters(0, QString());

    PageSpec second;
    second.title = QStringLiteral("会员最近消费");
    second.layoutKey = QStringLiteral("hyxiaofeidetail2");
    second.templateName = QStringLiteral("frHyXiaoFeiDetail1");
    second.exportTitle = QStringLiteral("会员最近未消费列表");
    second.sortRemarks = true;
    second.companyTitle = false;
    second.columns = {
        textColumn(QStringLiteral("F_Hycode"), QStringLiteral("会员卡号")),
        textColumn(QStringLiteral("F_name"), QStringLiteral("姓名")),
        textColumn(QStringLiteral("F_sex"), QStringLiteral("性别"), 40),
        textColumn(QStringLiteral("F_fromDate"), QStringLiteral("加入日期"), 130),
        textColumn(QStringLiteral("dm_date"), QStringLiteral("最后消费日期"), 130),
        textColumn(QStringLiteral("F_IFnew"), QStringLiteral("办卡类型"), 60),
        textColumn(QStringLiteral("F_jibie"), QStringLiteral("会员级别")),
        numberColumn(QStringLiteral("F_rate"), QStringLiteral("折扣"), false, 60),
        numberColumn(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额"), false, 90),
        numberColumn(QStringLiteral("F_hyJF"), QStringLiteral("累计会员积分")),
        moneyColumn(QStringLiteral("F_hyXF"), QStringLiteral("累计会员消费")),
        textColumn(QStringLiteral("F_homePhone"), QStringLiteral("电话")),
        textColumn(QStringLiteral("F_movePhone"), QStringLiteral("手机")),
        textColumn(QStringLiteral("F_birthday"), QStringLiteral("生日")),
        textColumn(QStringLiteral("F_unit"), QStringLiteral("单位")),
        textColumn(QStringLiteral("F_address"), QStringLiteral("地址"), 150),
        textColumn(QStringLiteral("F_minZu"), QStringLiteral("民族"), 50),
        textColumn(QStringLiteral("F_email"), QStringLiteral("电子信箱"), 120),
        textColumn(QStringLiteral("F_ZJname"), QStringLiteral("证件名称")),
        textColumn(QStringLiteral("F_ZJcode"), QStringLiteral("证件号码"), 120),
        textColumn(QStringLiteral("F_mem"), QStringLiteral("备注"), 120),
    };
    addPage(second);
    m_boxes[1] = addMemberFilters(1, QStringLiteral("1"));
    // The day count for page 1 runs from 0 to 36500 and starts at 7. Its value goes to idleMembers
    // together with today's date.
    m_days = new QSpinBox(this);
    m_days->setObjectName(QStringLiteral("rceXFnum"));
    m_days->setRange(0, 36500);
    m_days->setValue(7);
    m_days->setSuffix(QStringLiteral(" 天的会员"));
    addField(1, QStringLiteral("最近消费超过日期"), m_days);
    finishPages();
}

// Creates the four member filters on the given page, appending suffix to each object name. The
// level list's lambda reads the level names from dmData whenever addListBox calls it.
TfrmHyXiaoFeiDetail::Boxes TfrmHyXiaoFeiDetail::addMemberFilters(int page, const QString& suffix)
{
    Boxes b;
    b.card = addEdit(page, QStringLiteral("会员卡号："), QStringLiteral("edtHYcode") + suffix);
    b.name = addEdit(page, QStringLiteral("会员姓名："), QStringLiteral("edtName") + suffix);
    b.level = addListBox(page, QStringLiteral("会员级别："), QStringLiteral("cbbJibie") + suffix,
                         [] { return querystore::levelNamesByCode(*dmData); });
    b.type = addCardTypeBox(page, QStringLiteral("办卡类型："), QStringLiteral("cbbIFnew") + suffix, true);
    return b;
}

querystore::MemberFilter TfrmHyXiaoFeiDetail::filter(int page) const
{
    // Any page other than 0 maps to the second set of boxes, so a page index above 1 reads page
    // 1's boxes instead of indexing past the two-element array.
    const Boxes& b = m_boxes[page == 0 ? 0 : 1];
    querystore::MemberFilter f;
    // Only page 0 filters on the join date. For page 1, joined stays at its default.
    if (page == 0)
        f.joined = dateRange(fromDate(0), toDate(0));
    f.cardNo = b.card->text();
    f.name = b.name->text();
    f.level = b.level->currentText();
    f.cardType = cardType(b.type);
    return f;
}

bool TfrmHyXiaoFeiDetail::runQuery(int page)
{
    if (page == 0)
        return openStatement(0, querystore::memberActivity(filter(0)));
    // The statement is rebuilt on each run with QDate::currentDate(), so the idle cut-off follows
    // the calendar day of the run rather than the day the window opened.
    return openStatement(1, querystore::idleMembers(filter(1), m_days->value(), QDate::currentDate()));
}
