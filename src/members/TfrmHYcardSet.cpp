/*
 * Maintains two setting tables, membership card levels and promotion or count-card modes, each
 * shown read-only in a grid with add, edit and delete buttons. The window owns both data sets.
 * Adding or editing opens TDLGaddSet2 for levels (mode 1 add, 2 edit) or TDLGaddSet3 for modes (3
 * add, 4 edit). When editing, these read the owner's current row, check the input and save through
 * the card setting store. They then ask the owner to reload with the saved code, so that row
 * becomes current. Deletion happens in place after a confirmation, and the built-in row of either
 * table is refused for both edit and delete.
 */
#include "members/TfrmHYcardSet.h"

#include "core/cardcalc.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/grid/displayformat.h"
#include "core/support.h"
#include "stores/cardsettingstore.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/commandhooks.h"
#include "widgets/dbgrid.h"
#include "widgets/dialogkeys.h"
#include "widgets/gridlayout.h"
#include "widgets/ui_support.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Money pattern for the three amount boxes of the mode editor; the part after the semicolon
// formats negative values.
const QString kMoneyFormat = QStringLiteral("￥,0.00##;-￥,0.00##");
// Shared by both editors when saving fails for a reason other than a clash or a row that has
// vanished.
const QString kSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");

// The built-in row (code "0000") of either grid is neither changed nor
// deleted: false (after the refusal) on it, or when no row is current.
bool changeable(const TDataSet* set, const QString& refusal)
{
    // When no row is current the change is refused silently, without a message.
    if (set->currentRow() < 0)
        return false;
    // The code is trimmed before the comparison, so padding around the built-in code does not get
    // past the check.
    if (set->field(QStringLiteral("F_code")).toString().trimmed() == cardsettingstore::builtInCode()) {
        ShowMess(refusal, mkInformation);
        return false;
    }
    return true;
}

// Deletes the current row of a grid once the operator agrees to the
// question (before + the row's name + after); true when deleted.
bool deleteCurrent(const TDataSet* set, const QString& refusal, const QString& before, const QString& after,
                   store::Status (*remove)(TdmData&, int))
{
    if (!changeable(set, refusal))
        return false;
    // Answering no cancels; the question names the current row.
    if (ShowMess(before + set->field(QStringLiteral("F_Name")).toString() + after, mkQuestion) == maNo)
        return false;
    // Rows are deleted by their F_ID, not by their code.
    const store::Status done = remove(*dmData, set->field(QStringLiteral("F_ID")).toInt());
    if (done == store::Status::NotFound) {
        // Deleted by another copy meanwhile: said, and the list read again.
        ShowMess(store::conflictMessage(), mkWarning);
        // Returning true makes the caller reload, so the vanished row also disappears from the
        // grid.
        return true;
    }
    if (done != store::Status::Ok) {
        ShowMess(QStringLiteral("删除失败，请检测数据库连接！"), mkError);
        return false;
    }
    return true;
}

QString plain(double v)
{
    // Formats numbers for the mode description with the pattern 0.####, without the money sign
    // used in the boxes.
    return displayformat::formatNumber(v, QStringLiteral("0.####"));
}

// The format defaults to empty and is passed on as given; only the three money boxes receive
// kMoneyFormat.
TMoneyEdit* numberBox(QWidget* parent, const QString& name, int decimals, const QString& format = QString())
{
    auto* e = new TMoneyEdit(parent, decimals);
    e->setObjectName(name);
    e->setDisplayFormat(format);
    return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// ---------------------------------------------------------------- window

TfrmHYcardSet::TfrmHYcardSet(QWidget* parent)
    : QDialog(parent), m_levels(new TDataSet(this)), m_modes(new TDataSet(this))
{
    setObjectName(QStringLiteral("frmHYcardSet"));
    setWindowTitle(QStringLiteral("会员卡设置"));

    auto* lay = new QVBoxLayout(this);
    // Builds one titled group per table. It holds a bar of 新增, 修改 and 删除 buttons bound to the
    // given member functions, with the grid moved in below the bar. A double click on a row runs
    // the same edit as 修改. The suffix keeps the object names of the two groups apart, for example
    // btnAdd1 and btnAdd2.
    const auto section = [this, lay](const QString& title, TDBGrid* grid, const QString& suffix,
                                     void (TfrmHYcardSet::*add)(), void (TfrmHYcardSet::*edit)(),
                                     void (TfrmHYcardSet::*del)()) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QStringLiteral("gb") + suffix);
        auto* v = new QVBoxLayout(box);
        auto* bar = new QHBoxLayout;
        auto* bAdd = button(box, QStringLiteral("btnAdd") + suffix, QStringLiteral("新增"));
        auto* bEdit = button(box, QStringLiteral("btnEdit") + suffix, QStringLiteral("修改"));
        auto* bDel = button(box, QStringLiteral("btnDelete") + suffix, QStringLiteral("删除"));
        for (QPushButton* b : {bAdd, bEdit, bDel}) {
            // None of these buttons becomes the default, so Enter does not press one of them.
            b->setAutoDefault(false);
            bar->addWidget(b);
        }
        bar->addStretch();
        connect(bAdd, &QPushButton::clicked, this, add);
        connect(bEdit, &QPushButton::clicked, this, edit);
        connect(bDel, &QPushButton::clicked, this, del);
        connect(grid, &TDBGrid::rowDoubleClicked, this, edit);
        // makeGrid creates the grid with the window as its parent, and it is moved into the group
        // here.
        grid->setParent(box);
        v->addLayout(bar);
        v->addWidget(grid, 1);
        lay->addWidget(box, 1);
    };

    m_grid1 = makeGrid(QStringLiteral("DBGridEh1"), QStringLiteral("hycardset1"));
    m_grid1->setDataSet(m_levels);
    m_grid1->setColumns(
        {TGridColumn::make(QStringLiteral("F_code"), QStringLiteral("编号"), 80),
         TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("会员卡级别"), 140),
         TGridColumn::make(QStringLiteral("F_rate"), QStringLiteral("折扣率"), 80, TGridColumn::AlignRight),
         TGridColumn::make(QStringLiteral("F_begin"), QStringLiteral("积分区间(上)"), 100,
                           TGridColumn::AlignRight),
         TGridColumn::make(QStringLiteral("F_end"), QStringLiteral("积分区间(下)"), 100,
                           TGridColumn::AlignRight)});
    m_grid2 = makeGrid(QStringLiteral("DBGridEh2"), QStringLiteral("hycardset2"));
    m_grid2->setDataSet(m_modes);
    m_grid2->setColumns({TGridColumn::make(QStringLiteral("F_code"), QStringLiteral("编号"), 80),
                         TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("名称"), 140),
                         TGridColumn::make(QStringLiteral("F_type"), QStringLiteral("优惠种类"), 110),
                         TGridColumn::make(QStringLiteral("F_memo1"), QStringLiteral("优惠说明"), 300)});
    // A null type shows as blank, and codes outside 0..2 also show as blank through kindText.
    m_grid2->setDisplayText(QStringLiteral("F_type"), [](const QVariant& v, int) {
        return v.isNull() ? QString() : kindText(v.toInt());
    });

    section(QStringLiteral("会员卡等级设置"), m_grid1, QStringLiteral("1"), &TfrmHYcardSet::addLevel,
            &TfrmHYcardSet::editLevel, &TfrmHYcardSet::deleteLevel);
    section(QStringLiteral("优惠方式及计次卡模式设置"), m_grid2, QStringLiteral("2"), &TfrmHYcardSet::addMode,
            &TfrmHYcardSet::editMode, &TfrmHYcardSet::deleteMode);

    auto* close = button(this, QStringLiteral("btnClose"), QStringLiteral("关闭"));
    close->setAutoDefault(false);
    // Close only accepts, because every add, edit and delete has already been saved when it
    // finished.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    lay->addLayout(bottom);

    // Both tables are loaded before their saved layouts are applied.
    reloadLevels();
    reloadModes();
    LoadGridLayout(m_grid1, QStringLiteral("hycardset1"));
    LoadGridLayout(m_grid2, QStringLiteral("hycardset2"));
}

TDBGrid* TfrmHYcardSet::makeGrid(const QString& name, const QString& layoutKey)
{
    auto* grid = new TDBGrid(this);
    grid->setObjectName(name);
    // Rows are never edited in the grid; every change goes through the editor dialogs.
    grid->setReadOnly(true);
    grid->setMultiSelect(false);
    grid->setFooterVisible(true);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* choose = new QAction(QStringLiteral("显示字段列表"), grid);
    choose->setObjectName(name + QStringLiteral("_choose"));
    connect(choose, &QAction::triggered, grid, [grid] { ChooseGridColumns(grid); });
    auto* save = new QAction(QStringLiteral("保存当前设置"), grid);
    save->setObjectName(name + QStringLiteral("_save"));
    connect(save, &QAction::triggered, grid, [grid, layoutKey] { ConfirmSaveGridLayout(grid, layoutKey); });
    grid->addAction(choose);
    grid->addAction(save);
    return grid;
}

void TfrmHYcardSet::Execute(QWidget* parent)
{
    TfrmHYcardSet dlg(parent);
    DispFormPos(&dlg, 1);
    commands::execDialog(dlg);
}

// Follows the F_type numbering: 0 deposit discount, 1 spending turned into cash, 2 count card; any
// other value gives an empty string.
QString TfrmHYcardSet::kindText(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("存款优惠");
    case 1:
        return QStringLiteral("消费金额转现金");
    case 2:
        return QStringLiteral("计次卡");
    default:
        return {};
    }
}

void TfrmHYcardSet::reloadLevels(const QString& locateCode)
{
    const querystore::Statement st = cardsettingstore::levelList();
    // The store supplies the statement, and its result replaces the rows of m_levels. With a
    // locateCode, the row with that code becomes current, as happens after a save.
    dmData->OpenQuery(st.sql, *m_levels, st.params);
    if (!locateCode.isEmpty())
        m_levels->locate(QStringLiteral("F_code"), locateCode);
}

void TfrmHYcardSet::reloadModes(const QString& locateCode)
{
    const querystore::Statement st = cardsettingstore::modeList();
    // Works the same way for modes: the result replaces m_modes, and the saved code, when given,
    // becomes the current row.
    dmData->OpenQuery(st.sql, *m_modes, st.params);
    if (!locateCode.isEmpty())
        m_modes->locate(QStringLiteral("F_code"), locateCode);
}

void TfrmHYcardSet::addLevel()
{
    // Mode 1 opens the editor empty for a new level; the editor's confirm reloads the list after
    // saving.
    TDLGaddSet2 dlg(1, this);
    commands::execDialog(dlg);
}

void TfrmHYcardSet::editLevel()
{
    // Editing is refused when no row is current or when the row is the built-in level, so the
    // editor always finds a real row.
    if (!changeable(m_levels, QStringLiteral("无卡用户等级为系统默认，不能修改！")))
        return;
    TDLGaddSet2 dlg(2, this);
    commands::execDialog(dlg);
}

void TfrmHYcardSet::deleteLevel()
{
    // The list is reloaded only when deleteCurrent reports the row gone, whether it was deleted
    // here or elsewhere.
    if (deleteCurrent(m_levels, QStringLiteral("无卡用户等级为系统默认，不能删除！"),
                      QStringLiteral("真的要删除当前会员卡等级 "), QStringLiteral("吗？"),
                      &cardsettingstore::deleteLevel))
        reloadLevels();
}

void TfrmHYcardSet::addMode()
{
    // Mode 3 opens the editor empty for a new mode.
    TDLGaddSet3 dlg(3, this);
    commands::execDialog(dlg);
}

void TfrmHYcardSet::editMode()
{
    // Editing needs a current row that is not the built-in mode, because mode 4 reads that row.
    if (!changeable(m_modes, QStringLiteral("不优惠方式为系统默认，不能修改！")))
        return;
    TDLGaddSet3 dlg(4, this);
    commands::execDialog(dlg);
}

void TfrmHYcardSet::deleteMode()
{
    // This question puts quotes around the mode's name, unlike the level question.
    if (deleteCurrent(m_modes, QStringLiteral("不优惠方式为系统默认，不能删除！"),
                      QStringLiteral("真的要删除当前优惠方式 \""), QStringLiteral("\" 吗？"),
                      &cardsettingstore::deleteMode))
        reloadModes();
}

// ---------------------------------------------------------------- level editor

TDLGaddSet2::TDLGaddSet2(int mode, TfrmHYcardSet* owner) : QDialog(owner), m_mode(mode), m_owner(owner)
{
    setObjectName(QStringLiteral("DLGaddSet2"));
    // Only mode 2 counts as editing; any other mode is treated as adding.
    setWindowTitle(mode == 2 ? QStringLiteral("会员等级设置 - 修改") : QStringLiteral("会员等级设置 - 新增"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edtCode"));
    // Code and name are both limited to 50 characters.
    m_code->setMaxLength(50);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    m_name->setMaxLength(50);
    // The rate box takes four decimals and the interval boxes take two.
    m_rate = numberBox(this, QStringLiteral("edtRate"), 4);
    m_rate->setAllowNegative(true);
    m_begin = numberBox(this, QStringLiteral("edtBegin"), 2);
    m_end = numberBox(this, QStringLiteral("edtEnd"), 2);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("编    号："), this), 0, 0);
    form->addWidget(m_code, 0, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("级    别："), this), 1, 0);
    form->addWidget(m_name, 1, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("折 扣 率："), this), 2, 0);
    form->addWidget(m_rate, 2, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("积分区间："), this), 3, 0);
    form->addWidget(m_begin, 3, 1);
    form->addWidget(new QLabel(QStringLiteral("至"), this), 3, 2);
    form->addWidget(m_end, 3, 3);

    auto* ok = button(this, QStringLiteral("btnOk"), QStringLiteral("确定"));
    auto* cancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TDLGaddSet2::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);

    // Editing fills the fields from the owner's current row, which editLevel has already checked.
    // m_id keeps that row's F_ID for the save.
    if (m_mode == 2) {
        TDataSet* set = owner->levelSet();
        m_id = set->field(QStringLiteral("F_ID"));
        m_code->setText(set->field(QStringLiteral("F_code")).toString());
        m_name->setText(set->field(QStringLiteral("F_name")).toString());
        m_rate->setValue(set->field(QStringLiteral("F_rate")).toDouble());
        m_begin->setValue(set->field(QStringLiteral("F_begin")).toDouble());
        m_end->setValue(set->field(QStringLiteral("F_end")).toDouble());
    }
    installEnterAsTab(this);
}

void TDLGaddSet2::confirm()
{
    const QString code = m_code->text().trimmed();
    const QString name = m_name->text().trimmed();
    // The checks run in the order code, name, rate, interval, and each failure focuses the field
    // to fix.
    if (code.isEmpty()) {
        ShowMess(QStringLiteral("编号不能为空！"), mkInformation);
        m_code->setFocus();
        return;
    }
    if (name.isEmpty()) {
        ShowMess(QStringLiteral("名称不能为空！"), mkInformation);
        m_name->setFocus();
        return;
    }
    // The box accepts negative input, but any rate of zero or below is refused here.
    if (m_rate->value() <= 0) {
        ShowMess(QStringLiteral("折扣率不能为0！"), mkInformation);
        m_rate->setFocus();
        return;
    }
    // The interval rule is in cardcalc. Begin is the box after 积分区间 and end is the one after 至,
    // and the focus goes to begin.
    if (!cardcalc::levelIntervalValid(m_begin->value(), m_end->value())) {
        ShowMess(QStringLiteral("区间下限必须大于区间上限！"), mkInformation);
        m_begin->setFocus();
        return;
    }
    cardsettingstore::Level level;
    // Id 0 tells the store this is a new level; an edit carries the row's own id.
    level.id = m_mode == 2 ? m_id.toInt() : 0;
    level.code = code;
    level.name = name;
    level.rate = m_rate->value();
    level.begin = m_begin->value();
    level.end = m_end->value();
    cardsettingstore::Clash clash = cardsettingstore::Clash::None;
    const store::Status status = cardsettingstore::saveLevel(*dmData, level, &clash);
    // For levels, a duplicate found only when writing is always reported as a code clash.
    if (clash == cardsettingstore::Clash::Code || status == store::Status::Duplicate) {
        ShowMess(QStringLiteral("等级编号重复，请重新输入！"), mkInformation);
        m_code->setFocus();
        return;
    }
    if (clash == cardsettingstore::Clash::Name) {
        ShowMess(QStringLiteral("等级名称重复，请重新输入！"), mkInformation);
        m_name->setFocus();
        return;
    }
    if (status == store::Status::NotFound) { // deleted by another copy meanwhile
        ShowMess(store::conflictMessage(), mkWarning);
        return;
    }
    if (status != store::Status::Ok) {
        ShowMess(kSaveFailed, mkError);
        return;
    }
    // Reloading with the saved code makes the new or changed level the current row before the
    // editor closes.
    m_owner->reloadLevels(code);
    accept();
}

// ---------------------------------------------------------------- mode editor

TDLGaddSet3::TDLGaddSet3(int mode, TfrmHYcardSet* owner) : QDialog(owner), m_mode(mode), m_owner(owner)
{
    setObjectName(QStringLiteral("DLGaddSet3"));
    // Only mode 4 counts as editing; any other mode is treated as adding.
    setWindowTitle(mode == 4 ? QStringLiteral("优惠方式及计次卡模式设置 - 修改")
                             : QStringLiteral("优惠方式及计次卡模式设置 - 新增"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edtCode"));
    m_code->setMaxLength(50);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    m_name->setMaxLength(50);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbbType"));
    // The item labels count from 1, but the combo index 0..2 is the kind that is stored in F_type.
    m_kind->addItems(
        {QStringLiteral("1：存款优惠"), QStringLiteral("2：消费金额转现金"), QStringLiteral("3：计次卡")});
    // No kind is chosen at first, which leaves the blank panel showing.
    m_kind->setCurrentIndex(-1);

    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("pcType"));
    // The deposit factor box has no money format; the three price boxes use kMoneyFormat.
    m_factor = numberBox(this, QStringLiteral("edtRate"), 4);
    m_price1 = numberBox(this, QStringLiteral("edtPrice1"), 4, kMoneyFormat);
    m_price2 = numberBox(this, QStringLiteral("edtPrice2"), 4, kMoneyFormat);
    m_pkgPrice = numberBox(this, QStringLiteral("edtPkgPrice"), 4, kMoneyFormat);
    m_pkgCount = numberBox(this, QStringLiteral("edtPkgCount"), 4);

    auto* p0 = new QGroupBox(QStringLiteral("存款优惠"), m_panels);
    p0->setObjectName(QStringLiteral("pnlType0"));
    auto* l0 = new QHBoxLayout(p0);
    l0->addWidget(new QLabel(QStringLiteral("实际存款 = 所付金额 *"), p0));
    l0->addWidget(m_factor);
    auto* p1 = new QGroupBox(QStringLiteral("消费转现金"), m_panels);
    p1->setObjectName(QStringLiteral("pnlType1"));
    auto* l1 = new QGridLayout(p1);
    l1->addWidget(new QLabel(QStringLiteral("累计消费"), p1), 0, 0);
    l1->addWidget(m_price1, 0, 1);
    l1->addWidget(new QLabel(QStringLiteral("转换现金"), p1), 1, 0);
    l1->addWidget(m_price2, 1, 1);
    auto* p2 = new QGroupBox(QStringLiteral("计次卡模式"), m_panels);
    p2->setObjectName(QStringLiteral("pnlType2"));
    auto* l2 = new QHBoxLayout(p2);
    l2->addWidget(new QLabel(QStringLiteral("交费多少"), p2));
    l2->addWidget(m_pkgPrice);
    l2->addWidget(new QLabel(QStringLiteral("元，可消费"), p2));
    l2->addWidget(m_pkgCount);
    l2->addWidget(new QLabel(QStringLiteral("次"), p2));
    // Panel 3 is blank and is shown while no valid kind is chosen.
    auto* empty = new QWidget(m_panels);
    m_panels->addWidget(p0);
    m_panels->addWidget(p1);
    m_panels->addWidget(p2);
    m_panels->addWidget(empty);
    // Every change of kind switches the visible panel.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &TDLGaddSet3::showKindPanel);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("编    号："), this), 0, 0);
    form->addWidget(m_code, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("名    称："), this), 1, 0);
    form->addWidget(m_name, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("优惠种类："), this), 2, 0);
    form->addWidget(m_kind, 2, 1);

    auto* ok = button(this, QStringLiteral("btnOk"), QStringLiteral("确定"));
    auto* cancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TDLGaddSet3::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(m_panels);
    lay->addLayout(buttons);

    if (m_mode == 4) {
        TDataSet* set = owner->modeSet();
        m_id = set->field(QStringLiteral("F_ID"));
        m_code->setText(set->field(QStringLiteral("F_code")).toString());
        m_name->setText(set->field(QStringLiteral("F_name")).toString());
        const int kind = set->field(QStringLiteral("F_type")).toInt();
        // A stored kind outside 0..2 leaves the combo empty, and the kind cannot be changed while
        // editing.
        m_kind->setCurrentIndex(kind >= 0 && kind <= 2 ? kind : -1);
        m_kind->setEnabled(false);
        const double rate = set->field(QStringLiteral("F_rate")).toDouble();
        const double price1 = set->field(QStringLiteral("F_price1")).toDouble();
        // F_rate and F_price1 are shared between kinds. A deposit mode keeps its factor in F_rate,
        // and a count card keeps its use count in F_rate and its package price in F_price1, so
        // each value goes into both boxes that may need it.
        m_factor->setValue(rate);
        m_pkgCount->setValue(rate);
        m_price1->setValue(price1);
        m_pkgPrice->setValue(price1);
        m_price2->setValue(set->field(QStringLiteral("F_price2")).toDouble());
    }
    // Needed when the index was never changed, as for a new mode left at -1, so that the blank
    // panel is selected.
    showKindPanel();
    installEnterAsTab(this);
}

void TDLGaddSet3::showKindPanel()
{
    const int kind = m_kind->currentIndex();
    // Index -1, or any kind outside 0..2, shows the blank panel 3.
    m_panels->setCurrentIndex(kind >= 0 && kind <= 2 ? kind : 3);
}

void TDLGaddSet3::confirm()
{
    const QString code = m_code->text().trimmed();
    const QString name = m_name->text().trimmed();
    const int kind = m_kind->currentIndex();
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowMess(text, mkInformation);
        focus->setFocus();
    };
    // The checks run in order, and only the boxes of the chosen kind are checked, so values left
    // in the other panels do not block saving.
    if (code.isEmpty())
        return refuse(QStringLiteral("编号不能为空！"), m_code);
    if (name.isEmpty())
        return refuse(QStringLiteral("名称不能为空！"), m_name);
    if (kind < 0 || kind > 2)
        return refuse(QStringLiteral("优惠种类不能为空！"), m_kind);
    if (kind == 0 && m_factor->value() <= 0)
        return refuse(QStringLiteral("系数必须大于0！"), m_factor);
    if (kind == 1 && m_price1->value() <= 0)
        return refuse(QStringLiteral("累计消费必须大于0！"), m_price1);
    if (kind == 1 && m_price2->value() <= 0)
        return refuse(QStringLiteral("转换现金数必须大于0！"), m_price2);
    if (kind == 2 && m_pkgPrice->value() <= 0)
        return refuse(QStringLiteral("交费数必须大于0！"), m_pkgPrice);
    if (kind == 2 && m_pkgCount->value() <= 0)
        return refuse(QStringLiteral("可消费次数必须大于0！"), m_pkgCount);
    const bool newMode = m_mode != 4;
    QString memo;
    if (kind == 0) {
        // The memo is the readable description saved with the mode, built from the plainly
        // formatted values.
        memo = cardcalc::promotionDescription(kind, plain(m_factor->value()));
    } else if (kind == 1) {
        memo = cardcalc::promotionDescription(kind, plain(m_price1->value()), plain(m_price2->value()));
    } else {
        memo = cardcalc::promotionDescription(kind, plain(m_pkgPrice->value()), plain(m_pkgCount->value()));
        // For a count card the use count and package price are copied into the factor and first
        // price, so they are saved in F_rate and F_price1. For example, 100 for 10 uses saves rate
        // 10 and price1 100.
        m_factor->setValue(m_pkgCount->value());
        m_price1->setValue(m_pkgPrice->value());
    }

    cardsettingstore::Mode mode;
    // Id 0 marks a new mode; an edit carries the row's own id.
    mode.id = newMode ? 0 : m_id.toInt();
    mode.code = code;
    mode.name = name;
    mode.kind = kind;
    mode.rate = m_factor->value();
    // Prices are saved as Money, converted from the double values of the boxes.
    mode.price1 = Money::fromDouble(m_price1->value());
    mode.price2 = Money::fromDouble(m_price2->value());
    mode.memo = memo;
    cardsettingstore::Clash clash = cardsettingstore::Clash::None;
    const store::Status status = cardsettingstore::saveMode(*dmData, mode, &clash);
    // A duplicate found only at the write was taken by another copy meanwhile.
    const bool nameTaken =
        status == store::Status::Duplicate &&
        store::duplicateColumn().compare(QLatin1String("F_name"), Qt::CaseInsensitive) == 0;
    // A clash on the code, or any write-time duplicate on a column other than F_name, is reported
    // as a code clash.
    if (clash == cardsettingstore::Clash::Code || (status == store::Status::Duplicate && !nameTaken))
        return refuse(QStringLiteral("优惠方式编号重复，请重新输入！"), m_code);
    if (clash == cardsettingstore::Clash::Name || nameTaken)
        return refuse(QStringLiteral("优惠方式名称重复，请重新输入！"), m_name);
    if (status == store::Status::NotFound) { // deleted by another copy meanwhile
        ShowMess(store::conflictMessage(), mkWarning);
        return;
    }
    if (status != store::Status::Ok) {
        ShowMess(kSaveFailed, mkError);
        return;
    }
    // Reloading with the saved code makes the new or changed mode the current row before the
    // editor closes.
    m_owner->reloadModes(code);
    accept();
}
