/*
 * Runs the goods management window: a filterable goods list, plus category and exchange-gift
 * lists, each backed by its own TDataSet. Filter changes, the query button and F8 rebuild the
 * goods statement through goodsstore and reopen m_goods. The add, edit and delete actions open
 * editor dialogs or call goodsstore removals, then reopen the affected list, positioned on the
 * saved code or on the old row index. The editors receive the dataset and a reopen callback, so
 * this window rereads its list after each save. The third status panel shows the goods record
 * count, refreshed by updateCount when the list's size can change.
 */
#include "goods/TfrmGoodSet.h"

#include "widgets/commandhooks.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"
#include "core/support.h"
#include "goods/TDLGaddSet1.h"
#include "goods/TDLGgoodJTH.h"
#include "goods/TfrmGoodEdit.h"
#include "goods/goodsui.h"
#include "report/reportprint.h"
#include "stores/goodsstore.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Makes a text-only tool button, adds it to the bar and returns it so the caller can connect or
// keep it.
QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& text)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}
} // namespace

TfrmGoodSet::TfrmGoodSet(QWidget* parent)
    : QDialog(parent), m_goods(new TDataSet(this)), m_categories(new TDataSet(this)),
      m_gifts(new TDataSet(this))
{
    setObjectName(QStringLiteral("frmGoodSet"));
    setWindowTitle(QStringLiteral("商品资料管理"));
    auto* lay = new QVBoxLayout(this);

    // Filter bar.
    auto* filter = new QHBoxLayout;
    auto* lblType = new QLabel(QStringLiteral("按类别过滤："), this);
    filter->addWidget(lblType);
    m_cmbType = new goodsui::TRefillCombo(this, QStringLiteral("cmbType"), &goodsui::categoryNames);
    lblType->setBuddy(m_cmbType);
    m_cmbType->setMinimumWidth(140);
    filter->addWidget(m_cmbType);
    auto* lblSearch = new QLabel(QStringLiteral("请输入商品的编号、名称或产地："), this);
    filter->addWidget(lblSearch);
    m_edtSearch = new QLineEdit(this);
    lblSearch->setBuddy(m_edtSearch);
    m_edtSearch->setObjectName(QStringLiteral("edtSearch"));
    filter->addWidget(m_edtSearch, 1);
    m_btnQuery = new QPushButton(QStringLiteral("查询(F8)"), this);
    m_btnQuery->setObjectName(QStringLiteral("btnQuery"));
    filter->addWidget(m_btnQuery);
    lay->addLayout(filter);

    // Tool bar.
    auto* bar = new QToolBar(QStringLiteral("商品资料日常管理"), this);
    bar->setObjectName(QStringLiteral("tbGoods"));
    bar->addWidget(new QLabel(QStringLiteral("商品资料日常管理  "), bar));
    m_btnJTH = toolButton(bar, QStringLiteral("btnJTH"), QStringLiteral("商品进退货(F5)"));
    m_btnAdd = toolButton(bar, QStringLiteral("btnAdd"), QStringLiteral("添加商品(F2)"));
    m_btnEdit = toolButton(bar, QStringLiteral("btnEdit"), QStringLiteral("修改商品(F3)"));
    m_btnDelete = toolButton(bar, QStringLiteral("btnDelete"), QStringLiteral("删除商品(F4)"));
    auto* btnPrint = toolButton(bar, QStringLiteral("btnPrint"), QStringLiteral("打印(&P)"));
    auto* btnDesign = toolButton(bar, QStringLiteral("btnDesign"), QStringLiteral("设置(&S)"));
    auto* btnExport = toolButton(bar, QStringLiteral("btnExport"), QStringLiteral("导出(&E)"));
    lay->addWidget(bar);

    // Goods grid.
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // Several rows can be selected, but the edit, delete and stock actions read fields of the
    // current row only.
    m_grid->setMultiSelect(true);
    m_grid->setDataSet(m_goods);
    const QString money = goodsui::moneyFormat();
    m_grid->setColumns({
        TGridColumn::make(QStringLiteral("F_code"), QStringLiteral("编号"), 80),
        TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("名称"), 120),
        TGridColumn::make(QStringLiteral("F_type"), QStringLiteral("类别"), 80),
        TGridColumn::make(QStringLiteral("F_spec"), QStringLiteral("规格"), 60),
        TGridColumn::make(QStringLiteral("F_unit"), QStringLiteral("单位"), 40, TGridColumn::AlignCenter),
        TGridColumn::make(QStringLiteral("F_address"), QStringLiteral("产地"), 80),
        TGridColumn::make(QStringLiteral("F_price1"), QStringLiteral("预售单价"), 80, TGridColumn::AlignRight,
                          money),
        TGridColumn::make(QStringLiteral("F_price2"), QStringLiteral("进货单价"), 80, TGridColumn::AlignRight,
                          money),
        TGridColumn::make(QStringLiteral("F_amount"), QStringLiteral("库存数量"), 70, TGridColumn::AlignRight,
                          goodsui::amountFormat()),
        TGridColumn::make(QStringLiteral("F_rate"), QStringLiteral("最低折扣"), 60, TGridColumn::AlignRight,
                          QStringLiteral("0.00##")),
        TGridColumn::make(QStringLiteral("F_mem"), QStringLiteral("备注"), 120),
    });
    // Actions added to the grid become its right-click menu, repeating the tool bar commands.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto addMenu = [this](const QString& name, const QString& text, void (TfrmGoodSet::*fn)()) {
        auto* a = new QAction(text, m_grid);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, fn);
        m_grid->addAction(a);
    };
    addMenu(QStringLiteral("pmJTH"), QStringLiteral("商品进退货(F5)"), &TfrmGoodSet::stockMove);
    addMenu(QStringLiteral("pmAdd"), QStringLiteral("添加商品(F2)"), &TfrmGoodSet::addGoods);
    addMenu(QStringLiteral("pmEdit"), QStringLiteral("修改商品(F3)"), &TfrmGoodSet::editGoods);
    addMenu(QStringLiteral("pmDelete"), QStringLiteral("删除商品(F4)"), &TfrmGoodSet::deleteGoods);
    addMenu(QStringLiteral("pmColumns"), QStringLiteral("显示字段列表"), &TfrmGoodSet::chooseColumns);
    addMenu(QStringLiteral("pmSaveGrid"), QStringLiteral("保存当前设置"), &TfrmGoodSet::saveLayout);

    // Categories and gifts.
    auto* bottom = new QHBoxLayout;
    // Builds one group box holding add, edit and delete buttons, named prefix plus Add, Edit or
    // Delete, and a grid on the given dataset. The grid is handed back through the reference, so
    // the member pointer is set when the call returns. A double-click on a row runs the edit
    // handler.
    const auto listBox = [this](const QString& title, const QString& prefix, TDBGrid*& grid, TDataSet* set,
                                void (TfrmGoodSet::*add)(), void (TfrmGoodSet::*edit)(),
                                void (TfrmGoodSet::*del)()) {
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        auto* buttons = new QHBoxLayout;
        const auto button = [&](const QString& name, const QString& text, void (TfrmGoodSet::*fn)()) {
            auto* b = new QPushButton(text, box);
            b->setObjectName(prefix + name);
            connect(b, &QPushButton::clicked, this, fn);
            buttons->addWidget(b);
        };
        button(QStringLiteral("Add"), QStringLiteral("新增"), add);
        button(QStringLiteral("Edit"), QStringLiteral("修改"), edit);
        button(QStringLiteral("Delete"), QStringLiteral("删除"), del);
        buttons->addStretch();
        v->addLayout(buttons);
        grid = new TDBGrid(box);
        grid->setDataSet(set);
        v->addWidget(grid);
        connect(grid, &TDBGrid::rowDoubleClicked, this, [this, edit](int) { (this->*edit)(); });
        return box;
    };
    bottom->addWidget(listBox(QStringLiteral("商品类别设置"), QStringLiteral("btnLB"), m_gridLB, m_categories,
                              &TfrmGoodSet::addCategory, &TfrmGoodSet::editCategory,
                              &TfrmGoodSet::deleteCategory));
    bottom->addWidget(listBox(QStringLiteral("兑换商品设置"), QStringLiteral("btnDH"), m_gridDH, m_gifts,
                              &TfrmGoodSet::addGift, &TfrmGoodSet::editGift, &TfrmGoodSet::deleteGift));
    // Named here because listBox leaves its grids unnamed.
    m_gridLB->setObjectName(QStringLiteral("DBGridLB"));
    m_gridDH->setObjectName(QStringLiteral("DBGridDH"));
    m_gridLB->setColumns({TGridColumn::make(QStringLiteral("F_code"), QStringLiteral("类别编号"), 90),
                          TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("类别名称"), 160)});
    m_gridDH->setColumns({TGridColumn::make(QStringLiteral("F_code"), QStringLiteral("编号"), 80),
                          TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("名称"), 120),
                          TGridColumn::make(QStringLiteral("F_Amount"), QStringLiteral("库存数量"), 70,
                                            TGridColumn::AlignRight, goodsui::amountFormat()),
                          TGridColumn::make(QStringLiteral("F_jifen"), QStringLiteral("兑换积分"), 70,
                                            TGridColumn::AlignRight, goodsui::amountFormat())});

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_grid);
    auto* bottomWidget = new QWidget(split);
    bottomWidget->setLayout(bottom);
    split->addWidget(bottomWidget);
    // The goods grid gets three fifths of the splitter height and the lower lists two fifths.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    lay->addWidget(split, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        m_panels << l;
        // Only the third panel stretches; it is the one updateCount writes.
        status->addWidget(l, i == 2 ? 1 : 0);
    }
    lay->addWidget(status);

    // Every change of the category text or the search text reruns the query, each keystroke
    // included. The button and F8 rerun it with the current filter.
    connect(m_cmbType, &QComboBox::currentTextChanged, this, [this] { queryGoods(); });
    connect(m_edtSearch, &QLineEdit::textChanged, this, [this] { queryGoods(); });
    connect(m_btnQuery, &QPushButton::clicked, this, [this] { queryGoods(); });
    connect(m_btnJTH, &QToolButton::clicked, this, &TfrmGoodSet::stockMove);
    connect(m_btnAdd, &QToolButton::clicked, this, &TfrmGoodSet::addGoods);
    connect(m_btnEdit, &QToolButton::clicked, this, &TfrmGoodSet::editGoods);
    connect(m_btnDelete, &QToolButton::clicked, this, &TfrmGoodSet::deleteGoods);
    connect(btnPrint, &QToolButton::clicked, this, &TfrmGoodSet::printList);
    connect(btnDesign, &QToolButton::clicked, this, &TfrmGoodSet::designList);
    connect(btnExport, &QToolButton::clicked, this, &TfrmGoodSet::exportList);
    connect(m_grid, &TDBGrid::rowDoubleClicked, this, [this](int) { editGoods(); });

    // Key presses reach handleKey before the focused widget.
    new goodsui::KeyPreview(this, [this](QKeyEvent* e, QWidget*) { return handleKey(e); });

    // Lists are ready before the window is shown.
    queryGoods();
    // The saved column layout is applied after the first query, under the same key that saveLayout
    // writes.
    LoadGridLayout(m_grid, QStringLiteral("goodsetlist"));
    openCategories();
    openGifts();
    updateCount();
}

// Returns null for an index outside 0..2, since QList::value gives a default value there.
QLabel* TfrmGoodSet::statusPanel(int index) const
{
    return m_panels.value(index);
}

void TfrmGoodSet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Records that the window has appeared at least once.
    m_shown = true;
}

void TfrmGoodSet::updateCount()
{
    m_panels[2]->setText(QStringLiteral("记录数：") + QString::number(m_goods->recordCount()));
}

// Builds the statement from the category filter text and the search text and reopens m_goods with
// it. When a code is given, as the editors' reopen callback passes it, the cursor moves to that
// article.
void TfrmGoodSet::queryGoods(const QString& locateCode)
{
    const querystore::Statement st = goodsstore::list({m_cmbType->currentText(), m_edtSearch->text()});
    dmData->OpenQuery(st.sql, *m_goods, st.params);
    if (!locateCode.isEmpty())
        m_goods->locate(QStringLiteral("F_code"), locateCode);
}

// Same reopen-and-locate pattern as queryGoods, for the category list; openGifts below does the
// same for the gift list.
void TfrmGoodSet::openCategories(const QString& locateCode)
{
    const querystore::Statement st = goodsstore::categories();
    dmData->OpenQuery(st.sql, *m_categories, st.params);
    if (!locateCode.isEmpty())
        m_categories->locate(QStringLiteral("F_code"), locateCode);
}

void TfrmGoodSet::openGifts(const QString& locateCode)
{
    const querystore::Statement st = goodsstore::gifts();
    dmData->OpenQuery(st.sql, *m_gifts, st.params);
    if (!locateCode.isEmpty())
        m_gifts->locate(QStringLiteral("F_code"), locateCode);
}

// Takes only unmodified keys. F2 to F5 run their tool button's action only while that button is
// enabled, and F8 reruns the query. A handled key returns true even when its button is disabled,
// so it goes no further. Other keys return false and reach the focused widget.
bool TfrmGoodSet::handleKey(QKeyEvent* event)
{
    if (event->modifiers() != Qt::NoModifier)
        return false;
    const auto press = [this](QAbstractButton* b, void (TfrmGoodSet::*fn)()) {
        if (b->isEnabled())
            (this->*fn)();
        return true;
    };
    switch (event->key()) {
    case Qt::Key_F2:
        return press(m_btnAdd, &TfrmGoodSet::addGoods);
    case Qt::Key_F3:
        return press(m_btnEdit, &TfrmGoodSet::editGoods);
    case Qt::Key_F4:
        return press(m_btnDelete, &TfrmGoodSet::deleteGoods);
    case Qt::Key_F5:
        return press(m_btnJTH, &TfrmGoodSet::stockMove);
    case Qt::Key_F8:
        if (m_btnQuery->isEnabled())
            queryGoods();
        return true;
    default:
        return false;
    }
}

void TfrmGoodSet::reject()
{
    // On refusal the window stays open.
    if (goodsui::confirmLeave(this))
        QDialog::reject();
}

// Maps a store result to a message and a flag. Ok is silent and returns true; Conflict shows the
// store's conflict warning and anything else a connection error, and both return false.
bool TfrmGoodSet::reportDelete(store::Status status)
{
    switch (status) {
    case store::Status::Ok:
        return true;
    case store::Status::Conflict:
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    default:
        ShowMess(QStringLiteral("删除操作失败，请检查数据连接... "), mkError);
        return false;
    }
}

void TfrmGoodSet::addGoods()
{
    // The callback reopens the list on each saved code and refreshes the count. This matters with
    // continuous adding, where the editor stays open over several saves; the count is refreshed
    // once more after it closes.
    TfrmGoodEdit dlg(
        TfrmGoodEdit::New, m_goods,
        [this](const QString& code) {
            queryGoods(code);
            updateCount();
        },
        this);
    commands::execDialog(dlg);
    updateCount();
}

void TfrmGoodSet::editGoods()
{
    // Refuses on an empty list. Otherwise the editor works on the current row of m_goods and may
    // move it by navigation. The count is not refreshed, since an edit does not change it.
    if (m_goods->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), mkError);
        return;
    }
    TfrmGoodEdit dlg(
        TfrmGoodEdit::Edit, m_goods, [this](const QString& code) { queryGoods(code); }, this);
    commands::execDialog(dlg);
}

void TfrmGoodSet::deleteGoods()
{
    if (m_goods->isEmpty())
        return;
    const QString name = m_goods->field(QStringLiteral("F_name")).toString();
    if (ShowMess(QStringLiteral("真的要删除当前商品\"") + name + QStringLiteral("\"？"), mkQuestion) == maNo)
        return;
    // The row version read with the list goes along with the id; a Conflict answer is handled
    // below.
    const store::Status st = goodsstore::remove(*dmData, m_goods->field(QStringLiteral("F_ID")).toLongLong(),
                                                m_goods->field(QStringLiteral("F_rowver")).toLongLong());
    // Returns only on a plain failure; Ok and Conflict both go on to the reopen.
    if (!reportDelete(st) && st != store::Status::Conflict)
        return;
    // Reopened after a conflict too, to show the row as it is now.
    const int row = m_goods->currentRow();
    queryGoods();
    m_goods->setCurrentRow(row);
    updateCount();
}

void TfrmGoodSet::stockMove()
{
    if (m_goods->isEmpty()) {
        ShowMess(QStringLiteral("商品列表为空，请选择进货的商品！"), mkError);
        return;
    }
    // Articles in the service category take no stock movement, so the dialog is not opened for
    // them. The check compares the current row's category name.
    if (m_goods->field(QStringLiteral("F_type")).toString() == goodsstore::serviceCategoryName()) {
        ShowMess(QStringLiteral("服务类商品不能进货！"), mkInformation);
        return;
    }
    TDLGgoodJTH dlg(m_goods, this);
    commands::execDialog(dlg);
}

void TfrmGoodSet::printList()
{
    PrintReport(QStringLiteral("frGoodList"), m_goods, this);
}

void TfrmGoodSet::designList()
{
    DesignReport(QStringLiteral("frGoodList"), m_goods, this);
}

void TfrmGoodSet::exportList()
{
    // Exports the table the grid builds through exportTable, under a fixed title.
    dmData->ExportGridToExcel(m_grid->exportTable(), QStringLiteral("商品资料统计列表"), true);
}

void TfrmGoodSet::chooseColumns()
{
    ChooseGridColumns(m_grid);
}

void TfrmGoodSet::saveLayout()
{
    ConfirmSaveGridLayout(m_grid, QStringLiteral("goodsetlist"));
}

void TfrmGoodSet::addCategory()
{
    // The category dialog's callback reopens the category list on the code it saved.
    TDLGaddSet1 dlg(
        TDLGaddSet1::NewCategory, m_categories, [this](const QString& c) { openCategories(c); }, this);
    commands::execDialog(dlg);
}

void TfrmGoodSet::editCategory()
{
    if (m_categories->isEmpty())
        return;
    // The service category is recognised by its code and can't be edited, nor deleted below.
    if (m_categories->field(QStringLiteral("F_code")).toString() == goodsstore::serviceCategoryCode()) {
        ShowMess(QStringLiteral("服务类为系统默认类别，不能修改！"), mkInformation);
        return;
    }
    TDLGaddSet1 dlg(
        TDLGaddSet1::EditCategory, m_categories, [this](const QString& c) { openCategories(c); }, this);
    commands::execDialog(dlg);
}

void TfrmGoodSet::deleteCategory()
{
    if (m_categories->isEmpty())
        return;
    if (m_categories->field(QStringLiteral("F_code")).toString() == goodsstore::serviceCategoryCode()) {
        ShowMess(QStringLiteral("服务类为系统默认类别，不能删除！"), mkInformation);
        return;
    }
    const QString name = m_categories->field(QStringLiteral("F_name")).toString();
    if (ShowMess(QStringLiteral("真的要删除当前商品类别 ") + name + QStringLiteral("吗？"), mkQuestion) ==
        maNo)
        return;
    // removeCategory gets only the id. Only a successful delete reopens the list, and the old row
    // index is restored as with goods.
    if (reportDelete(
            goodsstore::removeCategory(*dmData, m_categories->field(QStringLiteral("F_ID")).toLongLong()))) {
        const int row = m_categories->currentRow();
        openCategories();
        m_categories->setCurrentRow(row);
    }
}

void TfrmGoodSet::addGift()
{
    TDLGaddSet1 dlg(
        TDLGaddSet1::NewGift, m_gifts, [this](const QString& c) { openGifts(c); }, this);
    commands::execDialog(dlg);
}

void TfrmGoodSet::editGift()
{
    // Gifts refuse an empty list with a message, where categories return silently.
    if (m_gifts->isEmpty()) {
        ShowMess(QStringLiteral("没有记录需要修改，请选择商品记录！"), mkInformation);
        return;
    }
    TDLGaddSet1 dlg(
        TDLGaddSet1::EditGift, m_gifts, [this](const QString& c) { openGifts(c); }, this);
    commands::execDialog(dlg);
}

void TfrmGoodSet::deleteGift()
{
    if (m_gifts->isEmpty()) {
        ShowMess(QStringLiteral("没有兑换商品资料，删除失败！"), mkInformation);
        return;
    }
    const QString name = m_gifts->field(QStringLiteral("F_name")).toString();
    if (ShowMess(QStringLiteral("真的要删除当前兑换商品 ") + name + QStringLiteral("吗？"), mkQuestion) ==
        maNo)
        return;
    // Same pattern as deleteGoods: id and row version go to the store, and Ok or Conflict both
    // reopen the gift list at the old row index.
    const store::Status st =
        goodsstore::removeGift(*dmData, m_gifts->field(QStringLiteral("F_ID")).toLongLong(),
                               m_gifts->field(QStringLiteral("F_rowver")).toLongLong());
    if (!reportDelete(st) && st != store::Status::Conflict)
        return;
    const int row = m_gifts->currentRow();
    openGifts();
    m_gifts->setCurrentRow(row);
}
