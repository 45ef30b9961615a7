/*
 * Shows three reminder lists in one tabbed dialog: cards that expire within N days, birthdays in a
 * chosen month, and birthdays within N days. Each list is a data set shown in its own grid. Tab
 * index i selects, across parallel arrays, the list kind, its spin box setting, its grid, its data
 * set, its layout key and its report template, so currentList() drives every command. The
 * constructor reads the settings from the configuration, loads all three lists and then applies
 * the saved grid layouts; refresh reloads the lists later. Locating and editing a member go
 * through callbacks that the owner sets, exports leave as a signal, and the settings are written
 * back once when the dialog closes.
 */
#include "members/TfrmAwokeGl.h"

#include "core/config.h"
#include "core/dataset.h"
#include "core/dialect.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "report/reportprint.h"
#include "stores/reminderstore.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"
#include "widgets/ui_support.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These arrays are indexed by tab, so the layout keys, report templates and store list kinds must
// stay in the same order as the tab titles.
const char* const kLayouts[3] = {"awokegl1", "awokegl2", "awokegl3"};
const char* const kTemplates[3] = {"frAwokeFx", "frAwokeFx1", "frAwokeFx2"};
const reminderstore::List kLists[3] = {reminderstore::List::Expiry, reminderstore::List::MonthBirth,
                                       reminderstore::List::DayBirth};
// Configuration section that holds the start flag and the day settings.
const QString kSet = QStringLiteral("set");

// The expiry list starts with the expiry date. The birthday lists start with the birthday and put
// the expiry date after the card issue date, so each date column appears once.
QVector<TGridColumn> designedColumns(bool birthday)
{
    using C = TGridColumn;
    QVector<TGridColumn> cols;
    if (birthday)
        cols << C::make(QStringLiteral("F_birthday"), QStringLiteral("出生日期"), 80, C::AlignLeft,
                        QStringLiteral("yyyy-MM-dd"));
    else
        cols << C::make(QStringLiteral("F_toDate"), QStringLiteral("到期日期"), 80);
    cols << C::make(QStringLiteral("F_hycode"), QStringLiteral("会员卡号"), 90)
         << C::make(QStringLiteral("F_name"), QStringLiteral("会员名称"), 80)
         << C::make(QStringLiteral("F_sex"), QStringLiteral("性别"), 40, C::AlignCenter)
         << C::make(QStringLiteral("F_address"), QStringLiteral("居住地址"), 140)
         << C::make(QStringLiteral("F_email"), QStringLiteral("电子信箱"), 120)
         << C::make(QStringLiteral("F_jibie"), QStringLiteral("会别级别"), 70)
         << C::make(QStringLiteral("F_rate"), QStringLiteral("折扣"), 50, C::AlignRight)
         << C::make(QStringLiteral("F_fromDate"), QStringLiteral("办卡日期"), 80);
    if (birthday)
        cols << C::make(QStringLiteral("F_toDate"), QStringLiteral("到期日期"), 80);
    // F_num is the day count; the row colouring below reads it.
    cols << C::make(QStringLiteral("F_hyJF"), QStringLiteral("会员积分"), 70, C::AlignRight)
         << C::make(QStringLiteral("F_hyXF"), QStringLiteral("累计消费"), 80, C::AlignRight)
         << C::make(QStringLiteral("F_num"), QStringLiteral("天数"), 50, C::AlignRight);
    return cols;
}

} // namespace

TfrmAwokeGl::TfrmAwokeGl(QWidget* parent, const QDate& fixedToday) : QDialog(parent), m_today(fixedToday)
{
    setObjectName(QStringLiteral("frmAwokeGl"));
    setWindowTitle(QStringLiteral("会员提醒"));
    resize(820, 480);
    auto* v = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    v->addWidget(m_tabs, 1);

    const QString titles[3] = {QStringLiteral("会员卡到期提醒"), QStringLiteral("生日提醒(按月)"),
                               QStringLiteral("生日提醒(按日)")};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(m_tabs);
        auto* pv = new QVBoxLayout(page);
        auto* row = new QHBoxLayout;
        m_settings[i] = new QSpinBox(page);
        // Values are kept within 1..31, so a stored or default 0 shows as 1.
        m_settings[i]->setRange(1, 31);
        m_settings[i]->setObjectName(QStringLiteral("edtDay%1").arg(i + 1));
        // The month list's setting is a month, so it gets its own caption instead of the
        // days-ahead wording.
        if (i == 1) {
            row->addWidget(new QLabel(QStringLiteral("提醒的月份"), page));
            row->addWidget(m_settings[i]);
        } else {
            row->addWidget(new QLabel(QStringLiteral("提前"), page));
            row->addWidget(m_settings[i]);
            row->addWidget(new QLabel(QStringLiteral("天提醒"), page));
        }
        row->addStretch(1);
        pv->addLayout(row);

        m_data[i] = new TDataSet(this);
        m_grids[i] = new TDBGrid(page);
        m_grids[i]->setObjectName(QStringLiteral("DBGridEh%1").arg(i + 1));
        m_grids[i]->setDataSet(m_data[i]);
        m_grids[i]->setColumns(designedColumns(i > 0));
        m_grids[i]->setMultiSelect(true);
        // All three date columns in every grid go through the same display formatter.
        for (const char* f : {"F_toDate", "F_birthday", "F_fromDate"})
            m_grids[i]->setDisplayText(QLatin1String(f),
                                       [](const QVariant& value, int) { return dates::displayText(value); });
        // The colour lambda keeps the data set pointer rather than the loop index, because it runs
        // long after the loop has ended.
        TDataSet* data = m_data[i];
        m_grids[i]->setRowColors([data](int r) {
            TRowColors c;
            // A day count of zero marks the row's text in red.
            if (data->value(r, QStringLiteral("F_num")).toInt() == 0)
                c.text = Qt::red;
            return c;
        });
        m_grids[i]->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* locate = new QAction(QStringLiteral("定位到此会员"), m_grids[i]);
        connect(locate, &QAction::triggered, this, &TfrmAwokeGl::locateAndEdit);
        auto* choose = new QAction(QStringLiteral("显示字段列表"), m_grids[i]);
        TDBGrid* g = m_grids[i];
        connect(choose, &QAction::triggered, this, [g] { ChooseGridColumns(g); });
        auto* save = new QAction(QStringLiteral("保存当前设置"), m_grids[i]);
        const QString key = QLatin1String(kLayouts[i]);
        connect(save, &QAction::triggered, this, [g, key] { ConfirmSaveGridLayout(g, key); });
        m_grids[i]->addActions({locate, choose, save});
        // A double click only locates the member; the context action 定位到此会员 also opens the editor.
        connect(m_grids[i], &TDBGrid::rowDoubleClicked, this, [this] { locateCurrent(); });
        pv->addWidget(m_grids[i], 1);
        m_tabs->addTab(page, titles[i]);
    }

    auto* bottom = new QHBoxLayout;
    m_chkFlag = new QCheckBox(QStringLiteral("每次启动弹出提醒窗口"), this);
    bottom->addWidget(m_chkFlag);
    bottom->addStretch(1);
    auto button = [this, bottom](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    // Each button is created, named and added to the bottom row by the helper lambda, which
    // returns the button so it can be connected at once.
    connect(button(QStringLiteral("刷新(&R)"), QStringLiteral("btnRefresh")), &QPushButton::clicked, this,
            &TfrmAwokeGl::refresh);
    connect(button(QStringLiteral("打印(&P)"), QStringLiteral("btnPrint")), &QPushButton::clicked, this,
            &TfrmAwokeGl::print);
    m_btnDesign = button(QStringLiteral("报表设置"), QStringLiteral("btnDesign"));
    connect(m_btnDesign, &QPushButton::clicked, this, &TfrmAwokeGl::design);
    // The export mode is 4 + 2 × list for e-mail and 3 + 2 × list for mobile numbers. On the month
    // birthday tab (list 1) these give 6 and 5, and the export dialog reads odd as mobile.
    connect(button(QStringLiteral("导出Email"), QStringLiteral("btnEmail")), &QPushButton::clicked, this,
            [this] { emit exportRequested(4 + 2 * currentList(), m_data[currentList()]); });
    connect(button(QStringLiteral("导出手机号码"), QStringLiteral("btnMobile")), &QPushButton::clicked, this,
            [this] { emit exportRequested(3 + 2 * currentList(), m_data[currentList()]); });
    connect(button(QStringLiteral("关闭(&C)"), QStringLiteral("btnClose")), &QPushButton::clicked, this,
            &QDialog::reject);
    v->addLayout(bottom);

    // Report design is offered only when the operator name equals admin ignoring case, and never
    // when there is no data module.
    m_btnDesign->setVisible(dmData && dmData->CurrentOperator.toLower() == QLatin1String("admin"));
    IniConfig& cfg = appenv::config();
    m_chkFlag->setChecked(cfg.readBool(kSet, QStringLiteral("awokeflag"), false));
    m_settings[0]->setValue(cfg.readInteger(kSet, QStringLiteral("awokeday1"), 0));
    // The month setting always starts at the current month, or the fixed day's month, rather than
    // at a stored value.
    m_settings[1]->setValue(today().month());
    m_settings[2]->setValue(cfg.readInteger(kSet, QStringLiteral("awokeday3"), 0));
    // The settings must be set before this call, because each list loads with its spin box value.
    refresh();
    for (int i = 0; i < 3; ++i)
        LoadGridLayout(m_grids[i], QLatin1String(kLayouts[i]));
    m_tabs->setCurrentIndex(0);
    linkLabelsToFields(this);
}

void TfrmAwokeGl::loadList(int list)
{
    // Without a data module the list keeps the rows it already had.
    if (!dmData)
        return;
    reminderstore::Rows rows;
    // The spin box value is passed as the days ahead or, for the month list, as the month, counted
    // from today().
    if (reminderstore::load(*dmData, kLists[list], m_settings[list]->value(), today(), &rows) !=
        store::Status::Ok) {
        ShowMess(QStringLiteral("读取提醒名单失败！"), 3);
        // On failure the grid keeps its columns but shows no rows.
        rows.fields = reminderstore::fields();
        rows.rows.clear();
    }
    m_data[list]->setRows(rows.fields, rows.rows);
}

void TfrmAwokeGl::refresh()
{
    for (int i = 0; i < 3; ++i)
        loadList(i);
}

bool TfrmAwokeGl::allEmpty() const
{
    // Any list that holds a row makes the result false; all three lists must be empty.
    for (TDataSet* d : m_data)
        if (!d->isEmpty())
            return false;
    return true;
}

int TfrmAwokeGl::currentList() const
{
    // An empty tab widget reports -1, which is clamped to list 0 so the array indexes stay in
    // bounds.
    return std::max(0, m_tabs->currentIndex());
}

void TfrmAwokeGl::locateCurrent()
{
    TDataSet* d = m_data[currentList()];
    // This needs a current row and a locator. The window closes only when the member was found, so
    // a miss leaves it open.
    if (d->currentRow() < 0 || !m_locate)
        return;
    if (m_locate(d->field(QStringLiteral("F_ID")).toInt()))
        close();
}

void TfrmAwokeGl::locateAndEdit()
{
    // The order of the tests matters: locate runs only with a current row and a locator, and edit
    // runs only when locate succeeded.
    TDataSet* d = m_data[currentList()];
    if (d->currentRow() >= 0 && m_locate && m_locate(d->field(QStringLiteral("F_ID")).toInt()) && m_edit) {
        // The editor opens after this window has gone, over the member list.
        close();
        m_edit();
        return;
    }
    // Every other path still closes the window, whether the member was found or not.
    close();
}

void TfrmAwokeGl::print()
{
    TDataSet* d = m_data[currentList()];
    // An empty list prints nothing.
    if (d->isEmpty())
        return;
    PrintReport(QLatin1String(kTemplates[currentList()]), d, this);
}

void TfrmAwokeGl::design()
{
    // Unlike print, design opens for an empty list too.
    DesignReport(QLatin1String(kTemplates[currentList()]), m_data[currentList()], this);
}

void TfrmAwokeGl::saveSettings()
{
    // Closing can pass through both closeEvent and done, so the flag makes sure the settings are
    // written only once.
    if (m_saved)
        return;
    m_saved = true;
    IniConfig& cfg = appenv::config();
    cfg.writeBool(kSet, QStringLiteral("awokeflag"), m_chkFlag->isChecked());
    cfg.writeInteger(kSet, QStringLiteral("awokeday1"), m_settings[0]->value());
    cfg.writeInteger(kSet, QStringLiteral("awokeday2"), m_settings[1]->value());
    cfg.writeInteger(kSet, QStringLiteral("awokeday3"), m_settings[2]->value());
}

void TfrmAwokeGl::closeEvent(QCloseEvent* event)
{
    saveSettings();
    QDialog::closeEvent(event);
}

void TfrmAwokeGl::done(int r)
{
    saveSettings();
    QDialog::done(r);
}
