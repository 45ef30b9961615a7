/*
 * Builds and runs the main window: menus, a tool bar and a search bar above a navigation panel, a
 * member grid, and two bill pages, each with its own line grid. Every command is a named QAction
 * in m_commands, and most carry a right code in m_codes. ApplyRights uses these codes to show or
 * hide commands and whole menus for the logged-in operator. RefreshMemberList turns the search
 * bar, class tree, status radios and item list into m_memberQuery. Moving in the member list
 * closes and reopens the consumption and redemption bills, whose current rows in turn load the
 * line grids. The first show sets up the clock, caption, saved grid layouts and dataset signals.
 */
#include "app/TFrmMain.h"

#include "app/TFrmCompany.h"
#include "app/TFrmLogin.h"
#include "app/TFrmPassword.h"
#include "app/commands.h"
#include "app/quicklookup.h"
#include "core/calc.h"
#include "core/config.h"
#include "core/database.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/kinds.h"
#include "core/product.h"
#include "core/serverschema.h"
#include "core/support.h"
#include "maintenance/TDlgConnect.h"
#include "stores/companystore.h"
#include "stores/memberliststore.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"
#include "widgets/ui_support.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Set by the first TFrmMain constructed and cleared by its destructor. TFrmLogin::succeed reaches
// the window through it and checks it for null first.
TFrmMain* FrmMain = nullptr;

namespace {

// Compared with F_HYstatus to give lost cards their colours in the member grid.
const QString kCardLost = QStringLiteral("不可用");

struct SearchField
{
    const char* title;
    memberlist::SearchField field;
};
// The index of an entry is also its index in cbSearchField. RefreshMemberList ignores index 0, so
// "---未选择---" applies no field filter; the trailing " " entry also maps to None.
const SearchField kSearchFields[] = {
    {"---未选择---", memberlist::SearchField::None},  {"姓名", memberlist::SearchField::Name},
    {"联系电话", memberlist::SearchField::HomePhone}, {"手机", memberlist::SearchField::MobilePhone},
    {"单位名称", memberlist::SearchField::Unit},      {"地址", memberlist::SearchField::Address},
    {"证件名称", memberlist::SearchField::IdName},    {"证件号码", memberlist::SearchField::IdNumber},
    {"备注", memberlist::SearchField::Remark},        {" ", memberlist::SearchField::None},
};

const QString kOpenFailed = QStringLiteral("打开操作失败，请检查数据连接... ");

// Maps the F_IFnew code to the card type shown in the grid: 0 → 折扣卡, 1 → 储值卡, 2 → 计次卡, 3 → 升级卡.
// Null and any other value show as empty text.
QString cardTypeText(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.toInt()) {
    case 0:
        return QStringLiteral("折扣卡");
    case 1:
        return QStringLiteral("储值卡");
    case 2:
        return QStringLiteral("计次卡");
    case 3:
        return QStringLiteral("升级卡");
    default:
        return {};
    }
}

} // namespace

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    // Only the first instance registers itself, so a second window does not take over the global.
    if (!FrmMain)
        FrmMain = this;
    m_qryMember = new TDataSet(this);
    m_qryXiaofei = new TDataSet(this);
    m_qryXiaofeiMX = new TDataSet(this);
    m_qryDuihuan = new TDataSet(this);
    m_qryDuihuanMX = new TDataSet(this);
    // The order matters. Commands must exist before buildMenus and buildToolBar look them up.
    // buildMenus makes m_otherMenu, which buildCentral hangs on btnOther. setupGrids needs both
    // the grids from buildCentral and the datasets above.
    buildActions();
    buildMenus();
    buildToolBar();
    buildCentral();
    buildStatusBar();
    setupGrids();
    // The class tree is loaded when the window is made.
    if (dmData && dmData->connected())
        dmData->LoadCodeTree(m_tvClass, QStringLiteral("会员类型"), QStringLiteral("memtype"));
    // Sized to 1100×740, or smaller when fitToScreen adjusts it for the screen.
    fitToScreen(this, QSize(1100, 740));
}

TFrmMain::~TFrmMain()
{
    // Clears the global only if it still points at this window.
    if (FrmMain == this)
        FrmMain = nullptr;
}

// Registers an action under its object name. A non-empty code makes the action subject to
// ApplyRights; an empty code keeps it out of m_codes, so rights never hide it there.
QAction* TFrmMain::addCommand(const QString& name, const QString& text, const QString& code)
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    m_commands.insert(name, a);
    if (!code.isEmpty())
        m_codes.insert(name, code);
    return a;
}

void TFrmMain::buildActions()
{
    struct Cmd
    {
        const char* name;
        const char* text;
        const char* code;
    };
    // Name, menu text and right code of each main command. Codes can repeat: act505 and
    // actMoveToServer both carry 505, so ApplyRights shows or hides them together.
    static const Cmd cmds[] = {
        {"act101", "公司信息", "101"},
        {"act102", "更改密码", "102"},
        {"act103", "用户权限", "103"},
        {"act104", "选项...", "104"},
        {"act105", "会员类型", "105"},
        {"act106", "商品类型", "106"},
        {"act107", "会员卡设置", "107"},
        {"act108", "工作日志", "108"},
        {"act109", "交班统计", "109"},
        {"actChangeOper", "开始交班", ""},
        {"actExit", "退出系统", ""},
        {"act201", "新增", "201"},
        {"act202", "修改", "202"},
        {"act203", "删除", "203"},
        {"act204", "排序...", "204"},
        {"act205", "显示字段选择", "205"},
        {"act206", "保存当前网格", "206"},
        {"act207", "商品资料管理", "207"},
        {"act208", "更改所选会员分类", "208"},
        {"actTopUp", "会员续费(F3)", ""},
        {"act601", "会员卡挂失", "601"},
        {"act602", "取消挂失", "602"},
        {"act603", "会员换卡", "603"},
        {"act604", "会员卡转帐", "604"},
        {"act605", "会员退货", "605"},
        {"act301", "导出", "301"},
        {"act302", "报表设计", "302"},
        {"act303", "当前会员档案详表", "303"},
        {"act304", "当前会员统计列表", "304"},
        {"act305", "当前会员信封打印", "305"},
        {"act306", "会员信封标签打印", "306"},
        {"act307", "导出会员手机号码", "307"},
        {"act308", "导出会员电子信箱", "308"},
        {"act401", "统计", "401"},
        {"act402", "会员提醒", "402"},
        {"act403", "会员消费汇总统计", "403"},
        {"act404", "会员消费明细统计", "404"},
        {"act405", "会员充值统计", "405"},
        {"act406", "会员消费跟踪", "406"},
        {"act407", "兑换商品统计", "407"},
        {"act408", "商品库存统计", "408"},
        {"act409", "商品进退货表", "409"},
        {"act410", "商品消费统计", "410"},
        {"act411", "消费统计图表", "411"},
        {"act501", "导入会员资料", "501"},
        {"act506", "导入商品资料", "506"},
        {"actClearImport", "清空导入空行", ""},
        {"act502", "系统数据清理", "502"},
        {"act503", "数据备份恢复", "503"},
        {"act504", "压缩修复数据库", "504"},
        {"act505", "连接网络数据库", "505"},
        {"actMoveToServer", "迁移到数据库服务器...", "505"},
        {"actRefresh", "刷新", ""},
        {"actClose", "关闭", ""},
        {"actCalc", "计算器", ""},
        {"actNotepad", "笔记本", ""},
        {"actIdentity", "身份查询", ""},
        {"actHelp", "帮助文件", ""},
        {"actReadme", "自述文件", ""},
        {"actWhatsNew", "最新功能", ""},
        {"actAbout", "关于我们", ""},
        {"actChangeClass", "批量更改会员类型", ""},
    };
    // Names and codes are ASCII and go through QLatin1String; the Chinese menu texts are decoded
    // as UTF-8.
    for (const Cmd& c : cmds)
        addCommand(QLatin1String(c.name), QString::fromUtf8(c.text), QLatin1String(c.code));
    // Kept for firstShow, which shows this command to the admin operator alone.
    m_actClearImport = command(QStringLiteral("actClearImport"));

    // Bill pages: their own actions, shown by the codes 201 to 206 and 301.
    static const Cmd bills[] = {
        {"actBillNew", "新增", "201"},
        {"actBillEdit", "修改", "202"},
        {"actBillDelete", "删除", "203"},
        {"actBillSort", "排序...", "204"},
        {"actBillColumns", "显示字段选择", "205"},
        {"actBillSave", "保存当前网格", "206"},
        {"actBillExport", "导出", "301"},
    };
    // The bill actions reuse the member codes, so each one follows the right of its member
    // counterpart (actBillNew follows 201) and is also listed in m_billActions.
    for (const Cmd& c : bills)
        m_billActions << addCommand(QLatin1String(c.name), QString::fromUtf8(c.text), QLatin1String(c.code));

    // Connects the action of the given name to a member function, with the window as context, so
    // the connection ends when the window is destroyed.
    const auto on = [this](const char* name, auto fn) {
        connect(command(QLatin1String(name)), &QAction::triggered, this, fn);
    };
    on("actExit", &QWidget::close);
    on("actClose", &QWidget::close);
    on("act505", &TFrmMain::connectNetworkDatabase);
    on("actRefresh", &TFrmMain::refreshAll);
    on("actChangeOper", &TFrmMain::cmdChangeOperator);
    on("act202", &TFrmMain::cmdEditMember);
    on("act203", &TFrmMain::cmdDeleteMember);
    on("act204", &TFrmMain::cmdSortMembers);
    on("act205", &TFrmMain::cmdChooseMemberColumns);
    on("act206", &TFrmMain::cmdSaveMemberGrid);
    on("act301", &TFrmMain::cmdExportMembers);
    on("act601", &TFrmMain::cmdReportLoss);
    on("act602", &TFrmMain::cmdCancelLoss);
    on("act603", &TFrmMain::cmdReplaceCard);
    on("act604", &TFrmMain::cmdTransfer);
    on("act605", &TFrmMain::cmdMemberReturn);
    on("actTopUp", &TFrmMain::cmdTopUp);
    on("actChangeClass", &TFrmMain::cmdChangeClass);
    on("act504", &TFrmMain::cmdCompact);
    on("actClearImport", &TFrmMain::cmdClearImportRows);
    on("act302", &TFrmMain::cmdReportDesign);
    on("actBillNew", &TFrmMain::cmdBillNew);
    on("actBillEdit", &TFrmMain::cmdBillEdit);
    on("actBillDelete", &TFrmMain::cmdBillDelete);
    on("actBillSort", &TFrmMain::cmdBillSort);
    on("actBillColumns", &TFrmMain::cmdBillChooseColumns);
    on("actBillSave", &TFrmMain::cmdBillSaveGrid);
    on("actBillExport", &TFrmMain::cmdBillExport);
    // The four print commands share cmdPrintMembers and differ only in the report name they pass.
    connect(command(QStringLiteral("act303")), &QAction::triggered, this,
            [this] { cmdPrintMembers(QStringLiteral("frMemXianqing")); });
    connect(command(QStringLiteral("act304")), &QAction::triggered, this,
            [this] { cmdPrintMembers(QStringLiteral("frMemList")); });
    connect(command(QStringLiteral("act305")), &QAction::triggered, this,
            [this] { cmdPrintMembers(QStringLiteral("frMemXingFeng")); });
    connect(command(QStringLiteral("act306")), &QAction::triggered, this,
            [this] { cmdPrintMembers(QStringLiteral("frMemBiaoqian")); });
    connect(command(QStringLiteral("act102")), &QAction::triggered, this, [this] {
        TFrmPassword dlg(this);
        commands::execDialog(dlg);
    });
    connect(command(QStringLiteral("actCalc")), &QAction::triggered, this, [this] {
        // startTool gets a list of candidate desktop programs and the title of the tool.
        startTool({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                   QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")},
                  QStringLiteral("计算器"));
    });
    connect(command(QStringLiteral("actNotepad")), &QAction::triggered, this, [this] {
        startTool({QStringLiteral("gedit"), QStringLiteral("gnome-text-editor"), QStringLiteral("kate"),
                   QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("pluma"),
                   QStringLiteral("xed"), QStringLiteral("leafpad"), QStringLiteral("featherpad")},
                  QStringLiteral("笔记本"));
    });
    connect(command(QStringLiteral("actHelp")), &QAction::triggered, this,
            [this] { openFile(QStringLiteral("help.html")); });
    connect(command(QStringLiteral("actReadme")), &QAction::triggered, this,
            [this] { openFile(QStringLiteral("readme.txt")); });
    connect(command(QStringLiteral("actWhatsNew")), &QAction::triggered, this,
            [this] { openFile(QStringLiteral("whatisnew.txt")); });
    // F3 belongs to "会员续费(F3)".
    command(QStringLiteral("actTopUp"))->setShortcut(QKeySequence(Qt::Key_F3));
    // With a window context, F3 tops up from any widget of the main window, not just when the
    // button has focus.
    command(QStringLiteral("actTopUp"))->setShortcutContext(Qt::WindowShortcut);

    // Commands whose windows are wired by the subsystems.
    commands::wireSubsystemCommands(this);
}

void TFrmMain::buildMenus()
{
    // An empty string in the entry list becomes a separator. Menus are stored by their Chinese
    // title, and ApplyRights looks them up by those same titles.
    const auto addMenu = [this](const QString& title, const char* name, const QStringList& entries) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(QLatin1String(name));
        m_menus.insert(title, m);
        for (const QString& e : entries) {
            if (e.isEmpty())
                m->addSeparator();
            else
                m->addAction(command(e));
        }
        return m;
    };
    addMenu(QStringLiteral("文件"), "mnuFile",
            {QStringLiteral("act101"), QStringLiteral("act102"), QStringLiteral("act103"), QString(),
             QStringLiteral("act108"), QStringLiteral("act107"), QStringLiteral("act104"),
             QStringLiteral("act105"), QStringLiteral("act106"), QString(), QStringLiteral("act109"),
             QStringLiteral("actChangeOper"), QString(), QStringLiteral("actExit")});
    addMenu(QStringLiteral("编辑"), "mnuEdit",
            {QStringLiteral("act201"), QStringLiteral("act202"), QStringLiteral("act203"),
             QStringLiteral("act204"), QString(), QStringLiteral("actTopUp"), QStringLiteral("act601"),
             QStringLiteral("act602"), QStringLiteral("act603"), QStringLiteral("act604"),
             QStringLiteral("act605"), QString(), QStringLiteral("act207"), QStringLiteral("act208"),
             QString(), QStringLiteral("act205"), QStringLiteral("act206")});
    addMenu(QStringLiteral("输出"), "mnuOutput",
            {QStringLiteral("act301"), QStringLiteral("act302"), QString(), QStringLiteral("act303"),
             QStringLiteral("act304"), QStringLiteral("act305"), QStringLiteral("act306"), QString(),
             QStringLiteral("act307"), QStringLiteral("act308")});
    addMenu(QStringLiteral("统计"), "mnuStat",
            {QStringLiteral("act401"), QStringLiteral("act402"), QString(), QStringLiteral("act403"),
             QStringLiteral("act404"), QStringLiteral("act405"), QStringLiteral("act406"),
             QStringLiteral("act407"), QString(), QStringLiteral("act408"), QStringLiteral("act409"),
             QStringLiteral("act410"), QStringLiteral("act411")});
    addMenu(QStringLiteral("数据"), "mnuData",
            {QStringLiteral("act501"), QStringLiteral("act506"), QStringLiteral("actClearImport"), QString(),
             QStringLiteral("act502"), QStringLiteral("act503"), QStringLiteral("act504"), QString(),
             QStringLiteral("act505"), QStringLiteral("actMoveToServer")});
    // The View menu has no coded commands. Its three toggles start checked because the tool bar,
    // navigation panel and status bar all start visible.
    QMenu* view = addMenu(QStringLiteral("视图"), "mnuView", {});
    m_actViewToolBar = view->addAction(QStringLiteral("工具栏"));
    m_actViewNav = view->addAction(QStringLiteral("导航树"));
    m_actViewStatus = view->addAction(QStringLiteral("状态栏"));
    m_actViewToolBar->setObjectName(QStringLiteral("actViewToolBar"));
    m_actViewNav->setObjectName(QStringLiteral("actViewNav"));
    m_actViewStatus->setObjectName(QStringLiteral("actViewStatus"));
    // Each toggle is wired to its widget's visibility in buildCentral.
    for (QAction* a : {m_actViewToolBar, m_actViewNav, m_actViewStatus}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    addMenu(
        QStringLiteral("工具"), "mnuTools",
        {QStringLiteral("actCalc"), QStringLiteral("actNotepad"), QString(), QStringLiteral("actIdentity")});
    addMenu(QStringLiteral("帮助"), "mnuHelp",
            {QStringLiteral("actHelp"), QStringLiteral("actReadme"), QStringLiteral("actWhatsNew"), QString(),
             QStringLiteral("actAbout")});

    // Built here so that buildCentral can hang it on btnOther and use it as the pop-up of the
    // search-bar buttons and detail pages.
    m_otherMenu = new QMenu(this);
    m_otherMenu->setObjectName(QStringLiteral("mnuOther"));
    for (const char* n : {"act601", "act602", "act603", "act604"})
        m_otherMenu->addAction(command(QLatin1String(n)));
}

void TFrmMain::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("工具栏"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setMovable(false);

    // 交班 is a plain tool button with an instant pop-up menu of the shift commands rather than an
    // action, so clicking it only opens the menu.
    auto* shift = new QToolButton(m_toolBar);
    shift->setObjectName(QStringLiteral("tbShift"));
    shift->setText(QStringLiteral("交班"));
    shift->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    shift->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto* shiftMenu = new QMenu(shift);
    shiftMenu->addAction(command(QStringLiteral("act109")));
    shiftMenu->addAction(command(QStringLiteral("actChangeOper")));
    shiftMenu->addAction(command(QStringLiteral("actExit")));
    shift->setMenu(shiftMenu);
    shift->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addWidget(shift);

    // Gives the command a standard style icon and puts it on the tool bar; the same action stays
    // in its menu.
    const auto add = [this](const char* name, QStyle::StandardPixmap icon) {
        QAction* a = command(QLatin1String(name));
        a->setIcon(style()->standardIcon(icon));
        m_toolBar->addAction(a);
    };
    add("actRefresh", QStyle::SP_BrowserReload);
    m_toolBar->addSeparator();
    add("act207", QStyle::SP_DirIcon);
    // Shortens the text shown under the icon, while the menu keeps 商品资料管理.
    command(QStringLiteral("act207"))->setIconText(QStringLiteral("商品资料"));
    add("act402", QStyle::SP_MessageBoxInformation);
    m_toolBar->addSeparator();
    add("act201", QStyle::SP_FileDialogNewFolder);
    add("act202", QStyle::SP_FileDialogDetailedView);
    add("act203", QStyle::SP_TrashIcon);
    add("act204", QStyle::SP_ArrowDown);
    m_toolBar->addSeparator();
    add("actClose", QStyle::SP_DialogCloseButton);
}

void TFrmMain::buildCentral()
{
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(2, 2, 2, 2);

    // Search bar.
    auto* search = new QHBoxLayout;
    auto* lblSearch = new QLabel(QStringLiteral("搜索(&V)"), central);
    m_cbSearch = new QComboBox(central);
    m_cbSearch->setObjectName(QStringLiteral("cbSearchField"));
    for (const SearchField& f : kSearchFields)
        m_cbSearch->addItem(QString::fromUtf8(f.title));
    lblSearch->setBuddy(m_cbSearch);
    auto* lblValue = new QLabel(QStringLiteral("值(&V)"), central);
    m_edtValue = new QLineEdit(central);
    m_edtValue->setObjectName(QStringLiteral("edtValue"));
    // Caps the search value at 100 characters.
    m_edtValue->setMaxLength(100);
    lblValue->setBuddy(m_edtValue);
    m_btnNav = new QToolButton(central);
    m_btnNav->setObjectName(QStringLiteral("btnNav"));
    m_btnNav->setText(QStringLiteral("«"));
    m_btnAdvanced = new QToolButton(central);
    m_btnAdvanced->setObjectName(QStringLiteral("btnAdvanced"));
    m_btnAdvanced->setText(QStringLiteral("高级查找(F5)"));
    m_btnAdvanced->setCheckable(true);
    m_btnFind = new QToolButton(central);
    m_btnFind->setObjectName(QStringLiteral("btnFind"));
    m_btnFind->setText(QStringLiteral("查找(F2)"));
    m_btnOther = new QToolButton(central);
    m_btnOther->setObjectName(QStringLiteral("btnOther"));
    m_btnOther->setText(QStringLiteral("其他操作(F4)"));
    m_btnOther->setMenu(m_otherMenu);
    m_btnOther->setPopupMode(QToolButton::InstantPopup);
    // Quick lookup by card number, mobile, name or pinyin initials.
    auto* lblLookup = new QLabel(QStringLiteral("快速查找(&K)"), central);
    // A member picked in the quick lookup is shown through showMember. That search clears the
    // list's filters when the member is not in the current list.
    m_edtLookup = new TQuickLookup(central);
    m_edtLookup->setObjectName(QStringLiteral("edtLookup"));
    m_edtLookup->setAccessibleName(QStringLiteral("快速查找"));
    m_edtLookup->setMinimumWidth(120);
    m_edtLookup->setMaximumWidth(200);
    lblLookup->setBuddy(m_edtLookup);
    connect(m_edtLookup, &TQuickLookup::memberChosen, this, [this](int id) { showMember(id); });
    m_btnTopUp = new QToolButton(central);
    m_btnTopUp->setObjectName(QStringLiteral("btnTopUp"));
    // The default action makes the button take the text, shortcut label, enabled state and
    // visibility of actTopUp.
    m_btnTopUp->setDefaultAction(command(QStringLiteral("actTopUp")));
    search->addWidget(lblSearch);
    search->addWidget(m_cbSearch);
    search->addWidget(lblValue);
    search->addWidget(m_edtValue, 1);
    search->addWidget(m_btnNav);
    search->addWidget(m_btnAdvanced);
    search->addWidget(m_btnFind);
    search->addWidget(m_btnOther);
    search->addWidget(m_btnTopUp);
    search->addSpacing(6);
    search->addWidget(lblLookup);
    search->addWidget(m_edtLookup, 1);
    outer->addLayout(search);

    // Navigation panel.
    auto* split = new QSplitter(Qt::Horizontal, central);
    split->setObjectName(QStringLiteral("splitNav"));
    m_navPanel = new QWidget(split);
    m_navPanel->setObjectName(QStringLiteral("pnlNav"));
    auto* navLay = new QVBoxLayout(m_navPanel);
    navLay->setContentsMargins(0, 0, 0, 0);
    m_navTabs = new QTabWidget(m_navPanel);
    m_navTabs->setObjectName(QStringLiteral("pcNav"));
    m_navTabs->setTabPosition(QTabWidget::South);
    auto* itemsPage = new QWidget(m_navTabs);
    auto* itemsLay = new QVBoxLayout(itemsPage);
    itemsLay->setContentsMargins(2, 2, 2, 2);
    m_cbListType = new QComboBox(itemsPage);
    m_cbListType->setObjectName(QStringLiteral("cbListType"));
    // The row order must match FillItemList's type index and m_listType: 0 level, 1 card type, 2
    // card status, 3 nation.
    m_cbListType->addItems({QStringLiteral("会员级别"), QStringLiteral("办卡类型"),
                            QStringLiteral("会员状态"), QStringLiteral("民    族")});
    // Column 0 holds the row number and column 1 the name. Row 0 is always "全部".
    m_lstItems = new QTableWidget(itemsPage);
    m_lstItems->setObjectName(QStringLiteral("lstItems"));
    m_lstItems->setColumnCount(2);
    m_lstItems->verticalHeader()->hide();
    m_lstItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstItems->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstItems->horizontalHeader()->setStretchLastSection(true);
    m_lstItems->setColumnWidth(0, 36);
    itemsLay->addWidget(m_cbListType);
    itemsLay->addWidget(m_lstItems, 1);
    m_navTabs->addTab(itemsPage, QStringLiteral(" 项    目 "));
    // Filled by LoadCodeTree as a flat list. RefreshMemberList filters by class only when the
    // current node has a parent.
    m_tvClass = new QTreeWidget(m_navTabs);
    m_tvClass->setObjectName(QStringLiteral("tvClass"));
    m_tvClass->setHeaderHidden(true);
    m_tvClass->setItemsExpandable(false);
    m_tvClass->setRootIsDecorated(false);
    m_tvClass->setExpandsOnDoubleClick(false);
    m_navTabs->addTab(m_tvClass, QStringLiteral(" 行业类别  "));
    navLay->addWidget(m_navTabs, 1);
    auto* radios = new QHBoxLayout;
    m_rbAll = new QRadioButton(QStringLiteral("全部"), m_navPanel);
    m_rbAll->setObjectName(QStringLiteral("rbAll"));
    m_rbExpired = new QRadioButton(QStringLiteral("到期"), m_navPanel);
    m_rbExpired->setObjectName(QStringLiteral("rbExpired"));
    m_rbNormal = new QRadioButton(QStringLiteral("正常"), m_navPanel);
    m_rbNormal->setObjectName(QStringLiteral("rbNormal"));
    // The list starts with normal members only.
    m_rbNormal->setChecked(true);
    radios->addWidget(m_rbAll);
    radios->addWidget(m_rbExpired);
    radios->addWidget(m_rbNormal);
    navLay->addLayout(radios);
    split->addWidget(m_navPanel);

    // Right: member grid above, bills below.
    auto* right = new QSplitter(Qt::Vertical, split);
    right->setObjectName(QStringLiteral("splitRight"));
    auto* memberTabs = new QTabWidget(right);
    memberTabs->setObjectName(QStringLiteral("pcMember"));
    auto* memberPage = new QWidget(memberTabs);
    auto* memberLay = new QVBoxLayout(memberPage);
    memberLay->setContentsMargins(0, 0, 0, 0);
    m_gridMember = new TDBGrid(memberPage);
    m_gridMember->setObjectName(QStringLiteral("DBGridEh1"));
    memberLay->addWidget(m_gridMember, 1);
    auto* countBar = new QHBoxLayout;
    countBar->addStretch();
    m_lblCount = new QLabel(QStringLiteral("会员总数： 0 个"), memberPage);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    countBar->addWidget(m_lblCount);
    memberLay->addLayout(countBar);
    memberTabs->addTab(memberPage, QStringLiteral("会员信息"));

    auto* lower = new QWidget(right);
    auto* lowerLay = new QHBoxLayout(lower);
    lowerLay->setContentsMargins(0, 0, 0, 0);
    // Row 0 chooses page 1 (consumption bills) and row 1 chooses page 2 (redemptions).
    m_lstDetail = new QListWidget(lower);
    m_lstDetail->setObjectName(QStringLiteral("lstDetail"));
    m_lstDetail->addItems({QStringLiteral("消费记录"), QStringLiteral("商品兑换")});
    m_lstDetail->setMaximumWidth(90);
    lowerLay->addWidget(m_lstDetail);
    auto* billSide = new QVBoxLayout;
    auto* billBar = new QToolBar(lower);
    billBar->setObjectName(QStringLiteral("tbBills"));
    billBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The columns and save-grid bill actions are left off this bar; they are reached through the
    // grids' context menus.
    for (const char* n : {"actBillNew", "actBillEdit", "actBillDelete", "actBillSort", "actBillExport"})
        billBar->addAction(command(QLatin1String(n)));
    m_chkDetail = new QCheckBox(QStringLiteral("商品明细"), billBar);
    m_chkDetail->setObjectName(QStringLiteral("chkDetail"));
    m_chkDetail->setToolTip(QStringLiteral("展开显示消费明细(兑换商品明细)"));
    m_chkDetail->setChecked(true);
    billBar->addWidget(m_chkDetail);
    billSide->addWidget(billBar);
    m_pcDetail = new QTabWidget(lower);
    m_pcDetail->setObjectName(QStringLiteral("pcDetail"));
    m_pcDetail->setTabPosition(QTabWidget::South);
    // Makes one detail tab: a bills grid beside a lines grid at equal stretch, written back
    // through the pointer references.
    const auto billPage = [this](TDBGrid*& bills, TDBGrid*& lines, const char* billName,
                                 const char* lineName) {
        auto* s = new QSplitter(Qt::Horizontal, m_pcDetail);
        bills = new TDBGrid(s);
        bills->setObjectName(QLatin1String(billName));
        lines = new TDBGrid(s);
        lines->setObjectName(QLatin1String(lineName));
        s->addWidget(bills);
        s->addWidget(lines);
        s->setStretchFactor(0, 1);
        s->setStretchFactor(1, 1);
        return s;
    };
    m_pcDetail->addTab(billPage(m_gridXiaofei, m_gridXiaofeiMX, "DBGridEh2", "DBGridEh3"),
                       QStringLiteral(" 消费记录 "));
    m_pcDetail->addTab(billPage(m_gridDuihuan, m_gridDuihuanMX, "DBGridEh4", "DBGridEh5"),
                       QStringLiteral(" 执行情况 "));
    billSide->addWidget(m_pcDetail, 1);
    lowerLay->addLayout(billSide, 1);
    right->addWidget(memberTabs);
    right->addWidget(lower);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    split->addWidget(right);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // The navigation panel starts at about 200 pixels wide and does not grow with the window.
    split->setSizes({200, 900});
    outer->addWidget(split, 1);
    setCentralWidget(central);

    // Behaviour of the search bar and the navigation panel.
    connect(m_edtValue, &QLineEdit::textChanged, this, &TFrmMain::RefreshMemberList);
    connect(m_btnFind, &QToolButton::clicked, this, &TFrmMain::RefreshMemberList);
    connect(m_btnAdvanced, &QToolButton::clicked, this, &TFrmMain::setAdvancedSearch);
    connect(m_btnNav, &QToolButton::clicked, this, [this] { m_actViewNav->trigger(); });
    // activated fires only on a user choice, so setting the index in code does not refill the
    // list; firstShow calls FillItemList itself.
    connect(m_cbListType, &QComboBox::activated, this, &TFrmMain::FillItemList);
    // Clicks are handled rather than selection changes, so FillItemList's own setCurrentCell does
    // not start a refresh.
    connect(m_lstItems, &QTableWidget::cellClicked, this, [this](int row, int) { onItemClicked(row); });
    connect(m_tvClass, &QTreeWidget::itemDoubleClicked, this, [this] { RefreshMemberList(); });
    for (QRadioButton* rb : {m_rbAll, m_rbExpired, m_rbNormal})
        connect(rb, &QRadioButton::clicked, this, &TFrmMain::RefreshMemberList);
    connect(m_lstDetail, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { setDetailPage(m_lstDetail->row(item) == 1 ? 2 : 1); });
    connect(m_chkDetail, &QCheckBox::toggled, this, &TFrmMain::applyDetailFlag);

    // "其他操作(F4)" is also the pop-up of the search bar buttons and of the
    // detail pages (the bill grids keep their own).
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnNav, m_btnAdvanced, m_btnFind, m_btnOther,
                                                      m_btnTopUp, m_pcDetail}) {
        // These widgets show 其他操作 on right-click instead of their default menus.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { m_otherMenu->popup(w->mapToGlobal(pos)); });
    }

    // Keys F2, F4 and F5 press their buttons when those are enabled.
    const auto key = [this](Qt::Key k, QToolButton* b, bool showMenu) {
        auto* sc = new QShortcut(QKeySequence(k), this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, [b, showMenu] {
            if (!b->isEnabled() || !b->isVisible())
                return;
            if (showMenu)
                b->showMenu();
            else
                b->click();
        });
    };
    key(Qt::Key_F2, m_btnFind, false);
    key(Qt::Key_F4, m_btnOther, true);
    key(Qt::Key_F5, m_btnAdvanced, false);

    // View menu.
    connect(m_actViewToolBar, &QAction::toggled, m_toolBar, &QWidget::setVisible);
    connect(m_actViewNav, &QAction::toggled, m_navPanel, &QWidget::setVisible);
    connect(m_actViewStatus, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
}

// Makes five panels, named stPanel1 to stPanel5. The even indexes hold captions 70 pixels wide and
// the odd ones values 140 wide. The last panel, the product or company text, is permanent,
// right-aligned and stretched.
void TFrmMain::buildStatusBar()
{
    const QStringList texts{QStringLiteral(" 当前用户"), QString(), QStringLiteral(" 当前日期时间"),
                            QString(), product::name()};
    for (int i = 0; i < texts.size(); ++i) {
        auto* l = new QLabel(texts.at(i), this);
        l->setObjectName(QStringLiteral("stPanel%1").arg(i + 1));
        if (i == texts.size() - 1) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            statusBar()->addPermanentWidget(l, 1);
        } else {
            // i % 2 is 1 for the value panels: i = 1 (operator) and i = 3 (clock) get 140.
            l->setMinimumWidth(i % 2 ? 140 : 70);
            statusBar()->addWidget(l);
        }
        m_panels << l;
    }
}

// The money format shows a yuan sign with thousands separators and 2 to 4 decimals. number drops
// trailing zeros: 1234.5 shows as 1,234.5.
void TFrmMain::setupGrids()
{
    using C = TGridColumn;
    const QString money = QStringLiteral("￥,0.00##;-￥,0.00##");
    const QString number = QStringLiteral(",0.##;-,0.##");
    const QString date = QStringLiteral("yyyy-MM-dd");
    m_gridMember->setDataSet(m_qryMember);
    m_gridMember->setColumns({
        C::make(QStringLiteral("F_hycode"), QStringLiteral("会员卡号"), 90),
        C::make(QStringLiteral("F_name"), QStringLiteral("姓名"), 70, C::AlignLeft, {}, C::FooterText,
                QStringLiteral("合计")),
        C::make(QStringLiteral("F_sex"), QStringLiteral("性别"), 40, C::AlignCenter),
        C::make(QStringLiteral("F_movephone"), QStringLiteral("手机"), 95),
        C::make(QStringLiteral("F_homephone"), QStringLiteral("电话"), 90),
        C::make(QStringLiteral("F_birthday"), QStringLiteral("出生日期"), 80, C::AlignCenter, date),
        C::make(QStringLiteral("F_type"), QStringLiteral("会员分类"), 100),
        C::make(QStringLiteral("F_unit"), QStringLiteral("单位名称"), 120),
        C::make(QStringLiteral("F_address"), QStringLiteral("居住地址"), 150),
        C::make(QStringLiteral("F_postcode"), QStringLiteral("邮编电话"), 70),
        C::make(QStringLiteral("F_minzu"), QStringLiteral("民族"), 50, C::AlignCenter),
        C::make(QStringLiteral("F_email"), QStringLiteral("电子信箱"), 120),
        C::make(QStringLiteral("F_jibie"), QStringLiteral("会员级别"), 80),
        C::make(QStringLiteral("F_IFnew"), QStringLiteral("是否新卡"), 60, C::AlignCenter),
        C::make(QStringLiteral("F_fromDate"), QStringLiteral("办卡日期"), 80, C::AlignCenter, date),
        C::make(QStringLiteral("F_toDate"), QStringLiteral("到期日期"), 80, C::AlignCenter, date),
        C::make(QStringLiteral("F_price"), QStringLiteral("金额"), 70, C::AlignRight, money),
        C::make(QStringLiteral("F_OperName"), QStringLiteral("操作员"), 60),
        C::make(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额/剩余次数"), 110, C::AlignRight, number,
                C::FooterSum),
        C::make(QStringLiteral("F_HYstatus"), QStringLiteral("会员状态"), 60, C::AlignCenter),
        C::make(QStringLiteral("F_hyJF"), QStringLiteral("会员积分"), 80, C::AlignRight, number,
                C::FooterSum),
        C::make(QStringLiteral("F_beginJF"), QStringLiteral("初始积分"), 80, C::AlignRight, number,
                C::FooterSum),
        C::make(QStringLiteral("F_mem"), QStringLiteral("其他积分"), 120),
    });
    // Several members can be selected at once for the commands that act on many.
    m_gridMember->setMultiSelect(true);
    // The card type is stored as a code, so it is turned into its name only for display.
    m_gridMember->gridModel()->setDisplayText(QStringLiteral("F_IFnew"),
                                              [](const QVariant& v, int) { return cardTypeText(v); });
    // Lost cards get red text on the button colour and skip the expiry test, so a lost card that
    // has also expired still shows red.
    m_gridMember->gridModel()->setRowColors([this](int row) {
        TRowColors c;
        const QString status = m_qryMember->value(row, QStringLiteral("F_HYstatus")).toString();
        if (status == kCardLost) {
            c.text = Qt::red;
            c.background = QApplication::palette().color(QPalette::Button);
            return c;
        }
        const QString to = dates::text(dates::fromValue(m_qryMember->value(row, QStringLiteral("F_toDate"))));
        // yyyy-MM-dd text sorts the same way as the dates, so a plain string compare finds due
        // dates. Empty dates and dates up to 1901-08-14 are not coloured.
        if (!to.isEmpty() && to <= dates::text(QDate::currentDate()) && to > QLatin1String("1901-08-14")) {
            c.text = Qt::blue;
            c.background = QColor(0xcc, 0xe8, 0xff);
        }
        return c;
    });
    // Remarks columns get the sort mark but keep their order.
    m_gridMember->setSortPredicate([](const TGridColumn& col) {
        // Case-insensitive, so both F_mem and F_Mem are excluded.
        return !col.fieldName.contains(QLatin1String("mem"), Qt::CaseInsensitive);
    });

    m_gridXiaofei->setDataSet(m_qryXiaofei);
    m_gridXiaofei->setColumns({
        C::make(QStringLiteral("F_Code"), QStringLiteral("单号"), 110, C::AlignLeft, {}, C::FooterText,
                QStringLiteral("合计")),
        C::make(QStringLiteral("F_Date"), QStringLiteral("消费日期"), 130),
        C::make(QStringLiteral("F_empName"), QStringLiteral("营业员"), 60),
        C::make(QStringLiteral("F_hyJF"), QStringLiteral("积分"), 70, C::AlignRight, number, C::FooterSum),
        C::make(QStringLiteral("F_totalprice"), QStringLiteral("消费金额"), 90, C::AlignRight,
                QStringLiteral("￥,0.00;-￥,0.00"), C::FooterSum),
        C::make(QStringLiteral("F_mem"), QStringLiteral("备注"), 120),
    });
    m_gridXiaofei->gridModel()->setRowColors([this](int row) {
        TRowColors c;
        // A bill whose F_flag equals the Return kind's code is coloured like a lost card.
        if (m_qryXiaofei->value(row, QStringLiteral("F_flag")).toInt() == kinds::toInt(BillKind::Return)) {
            c.text = Qt::red;
            c.background = QApplication::palette().color(QPalette::Button);
        }
        return c;
    });
    m_gridXiaofeiMX->setDataSet(m_qryXiaofeiMX);
    m_gridXiaofeiMX->setColumns({
        C::make(QStringLiteral("F_GoodCode"), QStringLiteral("编号"), 80, C::AlignLeft, {}, C::FooterText,
                QStringLiteral("合计")),
        C::make(QStringLiteral("F_GoodName"), QStringLiteral("名称"), 110),
        C::make(QStringLiteral("F_Type"), QStringLiteral("类型"), 70),
        C::make(QStringLiteral("F_Spec"), QStringLiteral("规格"), 60),
        C::make(QStringLiteral("F_Unit"), QStringLiteral("单位"), 40, C::AlignCenter),
        C::make(QStringLiteral("F_Address"), QStringLiteral("产地"), 70),
        C::make(QStringLiteral("F_Amount"), QStringLiteral("数量"), 60, C::AlignRight, number, C::FooterSum),
        C::make(QStringLiteral("F_Price"), QStringLiteral("单价"), 70, C::AlignRight, money),
        C::make(QStringLiteral("F_Rate"), QStringLiteral("折扣"), 50, C::AlignRight,
                QStringLiteral("0.00##")),
        C::make(QStringLiteral("F_TotalPrice"), QStringLiteral("金额"), 80, C::AlignRight, money,
                C::FooterSum),
        C::make(QStringLiteral("F_Mem"), QStringLiteral("备注"), 100),
    });
    m_gridDuihuan->setDataSet(m_qryDuihuan);
    m_gridDuihuan->setColumns({
        C::make(QStringLiteral("F_Code"), QStringLiteral("单号"), 110, C::AlignLeft, {}, C::FooterText,
                QStringLiteral("合计")),
        C::make(QStringLiteral("F_Date"), QStringLiteral("兑换日期"), 130),
        C::make(QStringLiteral("F_empName"), QStringLiteral("营业员"), 60),
        C::make(QStringLiteral("F_hyJF"), QStringLiteral("积分"), 70, C::AlignRight, number, C::FooterSum),
        C::make(QStringLiteral("F_mem"), QStringLiteral("备注"), 120),
    });
    m_gridDuihuanMX->setDataSet(m_qryDuihuanMX);
    m_gridDuihuanMX->setColumns({
        C::make(QStringLiteral("F_GoodCode"), QStringLiteral("编号"), 80, C::AlignLeft, {}, C::FooterText,
                QStringLiteral("合计")),
        C::make(QStringLiteral("F_GoodName"), QStringLiteral("名称"), 110),
        C::make(QStringLiteral("F_Amount"), QStringLiteral("数量"), 60, C::AlignRight, number, C::FooterSum),
        C::make(QStringLiteral("F_dhJF"), QStringLiteral("单位积分"), 70, C::AlignRight, number),
        C::make(QStringLiteral("F_totalJF"), QStringLiteral("积分合计"), 80, C::AlignRight, number,
                C::FooterSum),
        C::make(QStringLiteral("F_Mem"), QStringLiteral("备注"), 100),
    });
    // Each grid's right-click menu is made from the actions added to it below, so the visibility
    // set by ApplyRights carries over to the menus.
    for (TDBGrid* g : {m_gridMember, m_gridXiaofei, m_gridXiaofeiMX, m_gridDuihuan, m_gridDuihuanMX})
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The order here is the order of the member grid's context menu. It includes the card commands
    // and actChangeClass, which the Edit menu lacks.
    for (const char* n : {"act201", "act202", "act203", "act601", "act602", "act603", "act605", "act604",
                          "act204", "act301", "act205", "act206", "act307", "act308", "actChangeClass"})
        m_gridMember->addAction(command(QLatin1String(n)));
    for (TDBGrid* g : {m_gridXiaofei, m_gridXiaofeiMX, m_gridDuihuan, m_gridDuihuanMX})
        g->addActions(m_billActions);

    // The double-click edits only for operators who hold "修改".
    connect(m_gridMember, &TDBGrid::rowDoubleClicked, this, [this] {
        // Checked here because a double-click does not pass through the hidden action.
        if (commands::canDo(QStringLiteral("202")))
            cmdEditMember();
    });
    // A double-click on any bill or line grid goes to the same bill edit.
    for (TDBGrid* g : {m_gridXiaofei, m_gridXiaofeiMX, m_gridDuihuan, m_gridDuihuanMX})
        connect(g, &TDBGrid::rowDoubleClicked, this, &TFrmMain::cmdBillEdit);
}

QRadioButton* TFrmMain::statusButton(int index) const
{
    // Index 0 gives 全部 and 1 gives 到期; any other value gives 正常.
    switch (index) {
    case 0:
        return m_rbAll;
    case 1:
        return m_rbExpired;
    default:
        return m_rbNormal;
    }
}

QLabel* TFrmMain::statusPanel(int index) const
{
    // The index is 1-based to match the panel names: 2 is the operator, 4 the clock and 5 the
    // company. An index out of range gives nullptr.
    return m_panels.value(index - 1);
}

QString TFrmMain::clockText(const QDateTime& now)
{
    // Date and 24-hour time with seconds, after a leading space like the other value panels.
    return QLatin1Char(' ') + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void TFrmMain::updateClock()
{
    // Called once on first show and then every second by m_clock.
    if (QLabel* l = statusPanel(4))
        l->setText(clockText(QDateTime::currentDateTime()));
}

void TFrmMain::setOperatorPanel(const QString& name)
{
    if (QLabel* l = statusPanel(2))
        l->setText(QLatin1Char(' ') + name);
}

void TFrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Setup that needs a shown window runs on the first show alone; later shows just pass through.
    if (!m_firstShowDone)
        firstShow();
}

void TFrmMain::firstShow()
{
    if (m_firstShowDone)
        return;
    // Set before any work, so a show started during the setup does not repeat it.
    m_firstShowDone = true;
    // Dates are written and compared as yyyy-MM-dd throughout the program.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Called now with the saved name, and again on every nameChanged, so the caption and panel 5
    // follow edits of the company details.
    const auto showCompany = [this](const QString& company) {
        setWindowTitle(mainWindowTitle(company));
        statusPanel(5)->setText(companyPanelText(company));
    };
    showCompany(dmData ? companystore::companyName(*dmData) : QString());
    connect(companystore::notifier(), &companystore::Notifier::nameChanged, this, showCompany);
    updateClock();
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &TFrmMain::updateClock);
    m_clock->start();

    IniConfig& cfg = appenv::config();
    // ibak is read with a default of 0. calc::backupDue decides whether today is due, and the
    // backup runs only with a data module present.
    if (dmData && calc::backupDue(cfg.readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0),
                                  QDate::currentDate()))
        dmData->AutoBackup();

    // Member browser.
    RefreshMemberList();
    // Saved column layouts are applied after the first list is opened.
    loadLayouts();
    m_lstDetail->setCurrentRow(0);
    setDetailPage(1);
    m_cbListType->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit activated.
    FillItemList(0);

    m_chkDetail->setChecked(cfg.readBool(QStringLiteral("set"), QStringLiteral("detailflag"), true));
    // setChecked emits toggled only on a change, and the box starts checked, so the flag is
    // applied by hand for the default case.
    applyDetailFlag();
    if (cfg.readBool(QStringLiteral("set"), QStringLiteral("awokeflag"), false))
        commands::openReminders(this);

    // The dataset signals are connected once, after the first list and page are open.
    // onMemberRowChanged is then called by hand so that the bills match the row already current.
    if (!m_handlersConnected) {
        m_handlersConnected = true;
        connect(m_qryMember, &TDataSet::currentRowChanged, this, &TFrmMain::onMemberRowChanged);
        connect(m_qryMember, &TDataSet::countReady, this, &TFrmMain::updateCountLabel);
        connect(m_qryXiaofei, &TDataSet::currentRowChanged, this, &TFrmMain::onBillRowChanged);
        connect(m_qryDuihuan, &TDataSet::currentRowChanged, this, &TFrmMain::onRedeemRowChanged);
        onMemberRowChanged();
    }
    const QString oper = dmData ? dmData->CurrentOperator : QString();
    // Compared without case, so "Admin" also sees the command.
    m_actClearImport->setVisible(oper.toLower() == QLatin1String("admin"));
    // The operator (or a card scanner) starts with the quick lookup.
    m_edtLookup->setFocus(Qt::OtherFocusReason);
}

void TFrmMain::loadLayouts()
{
    // Each grid's layout is stored under its own key; the same keys are what the save-grid
    // commands would need to match.
    LoadGridLayout(m_gridMember, QStringLiteral("memmain"));
    LoadGridLayout(m_gridXiaofei, QStringLiteral("xiaofeitotal"));
    LoadGridLayout(m_gridXiaofeiMX, QStringLiteral("xiaofeimingxi"));
    LoadGridLayout(m_gridDuihuan, QStringLiteral("duihuantotal"));
    LoadGridLayout(m_gridDuihuanMX, QStringLiteral("duihuanmingxi"));
}

void TFrmMain::applyDetailFlag()
{
    // Hiding the line grids leaves the bill grids to fill their splitters; the line data is still
    // loaded.
    const bool on = m_chkDetail->isChecked();
    m_gridXiaofeiMX->setVisible(on);
    m_gridDuihuanMX->setVisible(on);
}

// ---------------------------------------------------------------- member list

void TFrmMain::RefreshMemberList()
{
    // Without a connection nothing changes, not even the advanced-search state.
    if (!dmData || !dmData->connected())
        return;
    // A normal refresh always leaves advanced search: the button is raised and loses its red text.
    if (m_advanced) {
        m_advanced = false;
        m_btnAdvanced->setChecked(false);
        m_btnAdvanced->setStyleSheet(QString());
    }
    memberlist::Filter f;
    const int field = m_cbSearch->currentIndex();
    // Index 0 ("---未选择---") leaves the field filter off.
    if (field > 0 && field < int(std::size(kSearchFields))) {
        f.field = kSearchFields[field].field;
        f.value = m_edtValue->text().trimmed();
    }
    // A top-level node stands for all classes, so only a child node narrows the list by its
    // likeCode.
    if (QTreeWidgetItem* node = m_tvClass->currentItem(); node && node->parent())
        f.classLikeCode = node->data(0, Qt::UserRole).value<TreeNodeData>().likeCode;
    // Exactly one radio is expected checked; 全部 is the fallback when neither of the others is.
    f.status = m_rbNormal->isChecked()    ? memberlist::Status::Normal
               : m_rbExpired->isChecked() ? memberlist::Status::Expired
                                          : memberlist::Status::All;
    const int itemRow = m_lstItems->currentRow();
    // Row 0 is "全部" and adds no item filter; −1 (no row) adds none either.
    if (itemRow > 0) {
        memberlist::ItemChoice item;
        item.name = m_lstItems->item(itemRow, 1) ? m_lstItems->item(itemRow, 1)->text() : QString();
        item.kind = m_listType == 0   ? memberlist::ItemKind::Level
                    : m_listType == 1 ? memberlist::ItemKind::CardType
                    : m_listType == 2 ? memberlist::ItemKind::CardStatus
                                      : memberlist::ItemKind::Nation;
        // Row numbers start at 1 after "全部", so the card-type code is the row minus 1. Row 1
        // "1：折扣卡" gives 0 and row 2 "2：储值卡" gives 1, matching cardTypeText. The value is set for
        // every kind, not only card types.
        item.cardType = itemRow - 1;
        f.item = item;
    }
    // Kept so that refreshAll can reopen the same statement without reading the controls again.
    m_memberQuery = memberlist::listQuery(f, dmData->ADOcnn());
    // A new list comes in the order of its statement; sorting by a title
    // applies to the rows of this list.
    m_gridMember->clearSortMark();
    m_qryMember->resetSort();
    openMemberList();
    // OpenDetailQueries does not reopen a dataset that is already open.
    OpenDetailQueries(false);
    // Emitted after the list and the current page are open.
    emit memberListRefreshed();
}

void TFrmMain::openMemberList()
{
    QString err;
    // Opens the list page by page. On failure the reason goes to the debug log and the operator
    // sees a generic message.
    if (!m_qryMember->openPaged(dmData->ADOcnn(), m_memberQuery, &err)) {
        qWarning("member list: %s", qPrintable(err));
        ShowMess(kOpenFailed, mkError);
    }
    // Updated whether or not the open worked; an unfinished count shows "…" until countReady.
    updateCountLabel();
}

void TFrmMain::updateCountLabel()
{
    // A large list is counted off the interface thread; the label follows
    // when the count is known.
    m_lblCount->setText(
        QStringLiteral("会员总数： ") +
        (m_qryMember->isCounted() ? QString::number(m_qryMember->recordCount()) : QStringLiteral("…")) +
        QStringLiteral(" 个"));
}

// Reopens the last statement, keeping filters and advanced search. If none has been built yet, it
// falls back to a full refresh.
void TFrmMain::refreshAll()
{
    if (!dmData || !dmData->connected())
        return;
    if (m_memberQuery.select.isEmpty()) {
        RefreshMemberList();
        return;
    }
    openMemberList();
    // The consumption bills are reloaded only if they were open. m_page is set to 1 for the call
    // and then restored, because OpenDetailQueries picks the page from m_page.
    if (m_qryXiaofei->isOpen()) {
        m_qryXiaofei->close();
        m_qryXiaofeiMX->close();
        const int page = m_page;
        m_page = 1;
        OpenDetailQueries(false);
        m_page = page;
    }
}

// Returns whether the member ended up current; false at once for id ≤ 0 or no connection.
bool TFrmMain::showMember(int id)
{
    if (!dmData || !dmData->connected() || id <= 0)
        return false;
    if (m_qryMember->isOpen() && m_qryMember->locate(QStringLiteral("F_ID"), id))
        return true;
    // Hidden by the list's filter: every member is listed, then it is found.
    {
        // Signals are blocked so that resetting the filters does not start refreshes of its own,
        // such as edtValue's textChanged; one refresh follows below.
        const QSignalBlocker b1(m_cbSearch), b2(m_edtValue), b3(m_lstItems), b4(m_tvClass);
        m_cbSearch->setCurrentIndex(0);
        m_edtValue->clear();
        // Row 0 is "全部", which drops the item filter.
        m_lstItems->setCurrentCell(0, 1);
        // A top-level node has no parent, which drops the class filter.
        if (m_tvClass->topLevelItemCount() > 0)
            m_tvClass->setCurrentItem(m_tvClass->topLevelItem(0));
        m_rbAll->setChecked(true);
    }
    RefreshMemberList();
    // Can still be false when the member does not exist in the database.
    return m_qryMember->locate(QStringLiteral("F_ID"), id);
}

void TFrmMain::refreshAndLocate(int memberId)
{
    RefreshMemberList();
    // By key: a member may have no card number (an imported one), and the
    // first row would then stay current.
    if (memberId > 0)
        m_qryMember->locate(QStringLiteral("F_ID"), memberId);
}

// Closes all four bill datasets, then reopens each page that was open or is current; since open
// datasets are skipped, closing first is what forces a reload. m_page is restored afterwards.
void TFrmMain::refreshBills(const QString& billCode)
{
    const bool wasOpen1 = m_qryXiaofei->isOpen();
    const bool wasOpen2 = m_qryDuihuan->isOpen();
    m_qryXiaofei->close();
    m_qryXiaofeiMX->close();
    m_qryDuihuan->close();
    m_qryDuihuanMX->close();
    const int page = m_page;
    if (wasOpen1 || page == 1) {
        m_page = 1;
        OpenDetailQueries(false);
    }
    if (wasOpen2 || page == 2) {
        m_page = 2;
        OpenDetailQueries(false);
    }
    m_page = page;
    if (!billCode.isEmpty()) {
        // The code is looked for in the consumption bills first, then in the redemptions.
        if (!m_qryXiaofei->locate(QStringLiteral("F_code"), billCode))
            m_qryDuihuan->locate(QStringLiteral("F_code"), billCode);
    }
}

void TFrmMain::setAdvancedSearch(bool down)
{
    // Pressing the button asks for a condition through commands::memberQuery. Without a condition
    // or a data module, the button is raised again and the list is left as it was.
    if (down) {
        const std::optional<store::SqlCondition> condition = commands::memberQuery(this);
        if (condition && dmData) {
            applyAdvancedSearch(*condition);
            return;
        }
        m_advanced = false;
        m_btnAdvanced->setChecked(false);
        m_btnAdvanced->setStyleSheet(QString());
        return;
    }
    // Releasing the button returns to the normal filters; RefreshMemberList clears m_advanced.
    m_btnAdvanced->setStyleSheet(QString());
    RefreshMemberList();
}

void TFrmMain::applyAdvancedSearch(const store::SqlCondition& condition)
{
    if (!dmData || !dmData->connected())
        return;
    // Marks advanced mode with a checked button in red text; the next RefreshMemberList undoes
    // both.
    m_advanced = true;
    m_btnAdvanced->setChecked(true);
    m_btnAdvanced->setStyleSheet(QStringLiteral("color: red;"));
    // The advanced statement is built from the condition alone; the search bar and navigation
    // panel play no part.
    m_memberQuery = memberlist::advancedQuery(condition);
    m_gridMember->clearSortMark();
    m_qryMember->resetSort();
    openMemberList();
    OpenDetailQueries(false);
}

// Rebuilds the item list for a type: 1 is the fixed card types, while 0, 2 and 3 are read from the
// database. Signals stay blocked during the rebuild, and the list is not refreshed here.
void TFrmMain::FillItemList(int type)
{
    m_listType = type;
    m_lstItems->blockSignals(true);
    m_lstItems->clearContents();
    m_lstItems->setRowCount(0);
    const QStringList titles{QStringLiteral("会员级别"), QStringLiteral("办卡类型"),
                             QStringLiteral("会员状态"), QStringLiteral("民    族")};
    m_lstItems->setHorizontalHeaderLabels({QString(), titles.value(type)});
    QStringList names;
    if (type == 1) {
        names = QStringList{QStringLiteral("1：折扣卡"), QStringLiteral("2：储值卡"),
                            QStringLiteral("3：计次卡")};
    } else if (dmData && dmData->connected()) {
        const memberlist::Statement st = memberlist::itemNames(type == 0   ? memberlist::ItemKind::Level
                                                               : type == 2 ? memberlist::ItemKind::CardStatus
                                                                           : memberlist::ItemKind::Nation,
                                                               dmData->dialect());
        bool ok = false;
        // If the read fails or there is no connection, names stays empty and only "全部" is listed.
        names = dmData->comboItems(st.sql, st.params, &ok);
    }
    // One extra row for "全部". Example: three card types give 4 rows, numbered 0 to 3.
    m_lstItems->setRowCount(static_cast<int>(names.size()) + 1);
    m_lstItems->setItem(0, 0, new QTableWidgetItem(QStringLiteral("0")));
    m_lstItems->setItem(0, 1, new QTableWidgetItem(QStringLiteral("全部")));
    for (int i = 0; i < names.size(); ++i) {
        m_lstItems->setItem(i + 1, 0, new QTableWidgetItem(QString::number(i + 1)));
        m_lstItems->setItem(i + 1, 1, new QTableWidgetItem(names.at(i)));
    }
    // The choice goes back to "全部" whenever the type changes.
    m_lstItems->setCurrentCell(0, 1);
    m_lstItems->blockSignals(false);
}

void TFrmMain::onItemClicked(int row)
{
    // The name column is made current, whichever cell was clicked, before the list is rebuilt from
    // it.
    m_lstItems->setCurrentCell(row, 1);
    RefreshMemberList();
}

void TFrmMain::setDetailPage(int page)
{
    // Page 1 is consumption (tab and list row 0) and page 2 is redemption (tab and list row 1).
    // The page's bills are loaded if they are not open.
    m_page = page;
    m_pcDetail->setCurrentIndex(page == 2 ? 1 : 0);
    m_lstDetail->setCurrentRow(page == 2 ? 1 : 0);
    OpenDetailQueries(false);
}

// Opens the bills of the current member, or of a null id when no row is current, for the page in
// m_page, or for both pages when all is true. A dataset already open is left alone, so callers
// close it first to force a reload.
void TFrmMain::OpenDetailQueries(bool all)
{
    if (!dmData || !dmData->connected())
        return;
    const QVariant id = member(QStringLiteral("F_ID"));
    const auto openBills = [&]() {
        if (m_qryXiaofei->isOpen())
            return;
        const memberlist::Statement st = memberlist::consumptionBills(id);
        dmData->OpenQuery(st.sql, *m_qryXiaofei, st.params);
        // Loads the lines of the bill that is current after opening.
        onBillRowChanged();
    };
    const auto openRedeem = [&]() {
        if (m_qryDuihuan->isOpen())
            return;
        const memberlist::Statement st = memberlist::redemptionBills(id);
        dmData->OpenQuery(st.sql, *m_qryDuihuan, st.params);
        onRedeemRowChanged();
    };
    if (all) {
        openBills();
        openRedeem();
    } else if (m_page == 1) {
        openBills();
    } else if (m_page == 2) {
        openRedeem();
    }
}

QVariant TFrmMain::member(const QString& field) const
{
    // An empty QVariant when no list is open or no row is current, so callers get null rather than
    // a stale value.
    if (!m_qryMember->isOpen() || m_qryMember->currentRow() < 0)
        return {};
    return m_qryMember->field(field);
}

// Runs on each change of the current member. It relabels the consumption amount column for the
// card type and reloads the bill pages that were open or are current.
void TFrmMain::onMemberRowChanged()
{
    if (!dmData || !dmData->connected())
        return;
    // The count-card member's bills count uses, not money.
    const bool countCard = kinds::cardTypeOf(member(QStringLiteral("F_IFnew")).toInt()) == CardType::Count &&
                           !member(QStringLiteral("F_IFnew")).isNull();
    TGridModel* m = m_gridXiaofei->gridModel();
    const int col = m->findColumn(QStringLiteral("F_totalprice"));
    if (col >= 0) {
        TGridColumn c = m->column(col);
        c.title = countCard ? QStringLiteral("本次消费次数") : QStringLiteral("本次消费金额");
        c.displayFormat = countCard ? QStringLiteral(",0.##;-,0.##") : QStringLiteral("￥,0.00;-￥,0.00");
        // The footer total uses the same format, so sums of uses show without a currency sign.
        c.footerFormat = c.displayFormat;
        m->setColumn(col, c);
    }
    const bool open1 = m_qryXiaofei->isOpen();
    const bool open2 = m_qryDuihuan->isOpen();
    m_qryXiaofei->close();
    m_qryXiaofeiMX->close();
    m_qryDuihuan->close();
    m_qryDuihuanMX->close();
    // m_page is switched only for the OpenDetailQueries call and then restored, so the shown page
    // does not change.
    if (open1 || m_page == 1) {
        const int page = m_page;
        m_page = 1;
        OpenDetailQueries(false);
        m_page = page;
    }
    if (open2 || m_page == 2) {
        const int page = m_page;
        m_page = 2;
        OpenDetailQueries(false);
        m_page = page;
    }
}

void TFrmMain::onBillRowChanged()
{
    if (!dmData || !m_qryXiaofei->isOpen())
        return;
    const QVariant code = m_qryXiaofei->field(QStringLiteral("F_code"));
    // With no current bill the field is invalid, and an empty code is passed, so the lines grid is
    // reopened for no bill.
    const memberlist::Statement st = memberlist::billLines(code.isValid() ? code.toString() : QString());
    dmData->OpenQuery(st.sql, *m_qryXiaofeiMX, st.params);
}

void TFrmMain::onRedeemRowChanged()
{
    if (!dmData || !m_qryDuihuan->isOpen())
        return;
    const QVariant code = m_qryDuihuan->field(QStringLiteral("F_code"));
    const memberlist::Statement st = memberlist::billLines(code.isValid() ? code.toString() : QString());
    dmData->OpenQuery(st.sql, *m_qryDuihuanMX, st.params);
}

// ---------------------------------------------------------------- rights

void TFrmMain::ApplyRights(const QString& operatorName)
{
    // "admin" is matched after trimming and without case. The admin operator gets every coded
    // command without asking HasRight.
    const bool admin = operatorName.trimmed().toLower() == QLatin1String("admin");
    QHash<QString, bool> byCode;
    for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it) {
        // The bill actions are skipped here and set afterwards from the member codes.
        if (it.key().startsWith(QLatin1String("actBill")))
            continue;
        // Each code is looked up once. Commands sharing a code, such as act505 and
        // actMoveToServer, get the same answer.
        if (!byCode.contains(it.value()))
            byCode.insert(it.value(), admin || (dmData && dmData->HasRight(it.value())));
        // The action is always found: addCommand put every key of m_codes into m_commands.
        m_commands.value(it.key())->setVisible(byCode.value(it.value()));
    }
    if (admin)
        command(QStringLiteral("actTopUp"))->setVisible(true);
    for (QAction* a : std::as_const(m_billActions))
        a->setVisible(byCode.value(m_codes.value(a->objectName())));

    // Checks the inclusive range of numeric codes. For 文件, 101 to 109 tests "101" through "109";
    // codes nobody holds read as false.
    const auto anyIn = [&](int from, int to) {
        for (int c = from; c <= to; ++c)
            if (byCode.value(QString::number(c)))
                return true;
        return false;
    };
    const struct
    {
        const char* title;
        int from;
        int to;
        QStringList uncoded;
    } menus[] = {
        {"文件", 101, 109, {QStringLiteral("actChangeOper"), QStringLiteral("actExit")}},
        {"编辑", 201, 208, {}},
        {"输出", 301, 308, {}},
        {"统计", 401, 411, {}},
        {"数据", 501, 506, {QStringLiteral("actClearImport")}},
    };
    // A menu without any granted code is hidden as a whole, and its uncoded commands are hidden
    // too. When it is shown they reappear, except actClearImport, whose visibility firstShow sets
    // for admin.
    for (const auto& m : menus) {
        const bool shown = anyIn(m.from, m.to);
        QMenu* menu = m_menus.value(QString::fromUtf8(m.title));
        menu->menuAction()->setVisible(shown);
        if (!shown)
            for (const QString& n : m.uncoded)
                command(n)->setVisible(false);
        else
            for (const QString& n : m.uncoded)
                if (n != QLatin1String("actClearImport"))
                    command(n)->setVisible(true);
    }
    // The card commands of "其他操作(F4)" follow their own codes.
    m_btnOther->setEnabled(byCode.value(QStringLiteral("601")) || byCode.value(QStringLiteral("602")) ||
                           byCode.value(QStringLiteral("603")) || byCode.value(QStringLiteral("604")));
}

// ---------------------------------------------------------------- closing

namespace {

// Why the database of a choice of the connection dialog cannot be used, in
// the program's words; empty when it can. Only looked at: nothing is written
// to the file or the server.
QString unusableChoice(const TdmData::ConnectionChoice& choice)
{
    // For a server, the server is probed. A failed probe is logged with host:port/database and
    // reported to the operator. Foreign or newer contents are refused; empty contents and the
    // program's own schema pass.
    if (choice.server) {
        const serverschema::ServerSettings& s = choice.settings;
        const QString where =
            s.host + QLatin1Char(':') + QString::number(s.port) + QLatin1Char('/') + s.database;
        serverschema::Inspection found;
        QString error;
        if (!serverschema::probe(s, &found, &error)) {
            qWarning("database server %s: %s", qPrintable(where), qPrintable(error));
            return QStringLiteral("无法连接数据库服务器 ") + where +
                   QStringLiteral("，请检查服务器地址、端口、数据库名、用户名和密码！");
        }
        switch (found.contents) {
        case serverschema::Contents::Foreign:
            return QStringLiteral("服务器上的数据库 ") + where +
                   QStringLiteral(" 不是本软件的数据库，请选择正确的数据库！");
        case serverschema::Contents::Newer:
            return QStringLiteral("服务器上的数据库 ") + where +
                   QStringLiteral(" 是由更高版本的本软件建立的，当前版本无法打开，请升级本软件！");
        case serverschema::Contents::Empty: // the start asks to make the tables in it
        case serverschema::Contents::Member:
            break;
        }
        return {};
    }
    // The start opens the program's database file in the chosen folder.
    const QString file =
        QFileInfo(choice.file).absolutePath() + QLatin1Char('/') + product::databaseFileName();
    // The program's own database file name is looked for in the folder of the chosen file,
    // whatever file name was picked.
    const database::Inspection seen = database::inspect(file);
    if (seen.state == database::FileState::Ok)
        return {};
    if (seen.state == database::FileState::Missing)
        return QStringLiteral("目录 ") + QDir::toNativeSeparators(QFileInfo(file).absolutePath()) +
               QStringLiteral(" 中没有数据库文件 ") + product::databaseFileName() +
               QStringLiteral("，请选择正确的数据库文件！");
    // A file that cannot be read at all is reported as one that cannot be opened.
    const database::OpenStatus status = seen.state == database::FileState::Unreadable
                                            ? database::OpenStatus::Failed
                                            : database::openStatusOf(seen.state);
    return TdmData::refusalMessage(static_cast<int>(status), file);
}

} // namespace

void TFrmMain::connectNetworkDatabase()
{
    // The same dialog as at the start, offered the database in use. The
    // choice is checked, kept in the configuration and used from the next
    // start: the operator's name, password and rights belong to the database,
    // so the new one is opened by a new start with its own login.
    TdmData::ConnectionChoice choice;
    // The dialog is filled from the connection in use: server settings when on a server, otherwise
    // the current file together with the server settings saved in the configuration.
    const bool onServer = dmData->onServer();
    choice.server = onServer;
    choice.file = onServer ? TdmData::databaseFolder() + product::databaseFileName() : dmData->databaseFile();
    choice.settings = onServer ? dmData->serverSettings() : serverschema::readSettings(appenv::config());
    choice.reason = QStringLiteral("请选择数据库文件或连接数据库服务器，新的连接在程序重新启动后使用。");
    // The dialog is shown again after each refusal, with the refusal as its reason, until a usable
    // choice is accepted or the dialog is cancelled.
    for (;;) {
        TDlgConnect dlg(choice, this);
        if (commands::execDialog(dlg) != QDialog::Accepted)
            return;
        choice = dlg.choice();
        const QString why = unusableChoice(choice);
        if (why.isEmpty())
            break;
        ShowMess(why, mkError);
        choice.reason = why;
    }
    bool written;
    if (choice.server) {
        written = serverschema::writeServerChoice(appenv::config(), choice.settings);
    } else {
        // For a file, the file mode is recorded and then ds is set to the chosen folder with a
        // trailing '/'. Because of &&, ds is not written if the first write fails.
        written = serverschema::writeFileChoice(appenv::config()) &&
                  appenv::config().writeString(QStringLiteral("config"), QStringLiteral("ds"),
                                               QFileInfo(choice.file).absolutePath() + QLatin1Char('/'));
    }
    if (!written) {
        ShowMess(QStringLiteral("无法保存数据库连接设置，请检查程序目录的写入权限！"), mkError);
        return;
    }
    // The log names host/database for a server, or the folder in native separators for a file.
    dmData->WriteLog(QStringLiteral("更改数据库连接为 ") +
                     (choice.server ? choice.settings.host + QLatin1Char('/') + choice.settings.database
                                    : QDir::toNativeSeparators(QFileInfo(choice.file).absolutePath())));
    if (ShowMess(QStringLiteral("数据库连接已更改，重新启动程序后使用新的数据库。现在退出程序吗？"),
                 mkQuestion) == maYes) {
        // Set before exit(0), so that the rest of the program can tell this exit from a normal
        // close.
        m_quitForNewDatabase = true;
        QCoreApplication::exit(0);
    }
}

void TFrmMain::closeEvent(QCloseEvent* e)
{
    const QString question =
        QStringLiteral("真的要退出“") + product::name().trimmed() + QStringLiteral("”吗？");
    // Anything but Yes cancels the close and leaves the window and its data open.
    if (ShowMess(question, mkQuestion) != maYes) {
        e->ignore();
        return;
    }
    m_qryMember->close();
    m_qryXiaofei->close();
    m_qryXiaofeiMX->close();
    m_qryDuihuan->close();
    m_qryDuihuanMX->close();
    // Saved here and read back by firstShow on the next start, with a default of true.
    appenv::config().writeBool(QStringLiteral("set"), QStringLiteral("detailflag"), m_chkDetail->isChecked());
    if (m_clock)
        m_clock->stop();
    e->accept();
}
