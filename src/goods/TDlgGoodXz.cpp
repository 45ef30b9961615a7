/*
 * Two picker dialogs, one for goods and one for gifts, share a layout built by buildPicker: a
 * search row, a grid with a column menu, and OK, New and Close buttons. Each dialog owns its data
 * set, clears the remembered picks with resetPicked and runs its first query on construction. A
 * pick hands the current row to the caller's PickFn, remembers its code and queries again, so the
 * dialog stays open for further picks. The goods picker also filters by category and can open the
 * goods editor, then requery with the cursor on the new code. Its grid layout loads in the
 * constructor, while the gift picker loads its layout on first show.
 */
#include "goods/TDlgGoodXz.h"

#include "widgets/commandhooks.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"
#include "goods/TfrmGoodEdit.h"
#include "goods/goodsui.h"
#include "stores/goodsstore.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void addPopup(TDBGrid* grid, QDialog* owner, const QString& key)
{
    // The context menu is made from the grid's actions, so the two entries added below are its
    // whole menu.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* cols = new QAction(QStringLiteral("显示字段列表"), grid);
    cols->setObjectName(QStringLiteral("pmColumns"));
    // The actions belong to the grid, and the dialog is the context of their connections.
    QObject::connect(cols, &QAction::triggered, owner, [grid] { ChooseGridColumns(grid); });
    auto* save = new QAction(QStringLiteral("保存当前设置"), grid);
    save->setObjectName(QStringLiteral("pmSaveGrid"));
    QObject::connect(save, &QAction::triggered, owner, [grid, key] { ConfirmSaveGridLayout(grid, key); });
    grid->addAction(cols);
    grid->addAction(save);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // With auto-default off, Enter in the search box is not sent to these buttons.
    b->setAutoDefault(false);
    return b;
}

void remember(const QString& code)
{
    goodsstore::rememberPicked(*dmData, code);
}

struct Picker
{
    QLineEdit* search;
    QPushButton* query;
    TDBGrid* grid;
    QPushButton* add;
};

// What both pickers show: the search box and "查询" closing the filter row,
// the list with its pop-up menu, and "确定", "新增商品", "关闭" below it.
// "确定" and a double click pick; "关闭" closes.
Picker buildPicker(QDialog* dlg, QVBoxLayout* lay, QHBoxLayout* filter, TDataSet* set,
                   const QVector<TGridColumn>& columns, const QString& layoutKey, std::function<void()> pick)
{
    Picker p;
    auto* lblSearch = new QLabel(QStringLiteral("请输入商品的编号、名称或产地："), dlg);
    filter->addWidget(lblSearch);
    p.search = new QLineEdit(dlg);
    lblSearch->setBuddy(p.search);
    p.search->setObjectName(QStringLiteral("edtSearch"));
    filter->addWidget(p.search, 1);
    p.query = button(dlg, QStringLiteral("btnQuery"), QStringLiteral("查询"));
    filter->addWidget(p.query);
    lay->addLayout(filter);
    p.grid = new TDBGrid(dlg);
    p.grid->setObjectName(QStringLiteral("DBGridEh1"));
    p.grid->setDataSet(set);
    p.grid->setColumns(columns);
    addPopup(p.grid, dlg, layoutKey);
    lay->addWidget(p.grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = button(dlg, QStringLiteral("btnOk"), QStringLiteral("确定"));
    p.add = button(dlg, QStringLiteral("btnNew"), QStringLiteral("新增商品"));
    auto* close = button(dlg, QStringLiteral("btnClose"), QStringLiteral("关闭"));
    buttons->addWidget(ok);
    buttons->addWidget(p.add);
    buttons->addWidget(close);
    lay->addLayout(buttons);
    // OK and a double click run the same pick. The double-clicked row index is ignored, and the
    // current row is used instead.
    QObject::connect(ok, &QPushButton::clicked, dlg, pick);
    QObject::connect(close, &QPushButton::clicked, dlg, &QDialog::reject);
    QObject::connect(p.grid, &TDBGrid::rowDoubleClicked, dlg, [pick](int) { pick(); });
    return p;
}

// Hands the current row to the bill and keeps the article out of the list;
// false when there is no current row.
bool pickCurrent(const TDataSet* set, const TDlgGoodXz::PickFn& fn)
{
    // An empty set or no current row picks nothing and does not call fn.
    if (set->isEmpty() || set->currentRow() < 0)
        return false;
    // The code is read before fn runs, so fn moving the current row does not change which code is
    // remembered.
    const QString code = set->field(QStringLiteral("F_code")).toString();
    if (fn)
        fn(*set);
    // The code is remembered even when fn is empty.
    remember(code);
    return true;
}
} // namespace

// ---------------------------------------------------------------- goods

TDlgGoodXz::TDlgGoodXz(PickFn pickFn, QWidget* parent)
    : QDialog(parent), m_pick(std::move(pickFn)), m_set(new TDataSet(this))
{
    setObjectName(QStringLiteral("DlgGoodXz"));
    setWindowTitle(QStringLiteral("货品选择"));
    resize(780, 460);
    auto* lay = new QVBoxLayout(this);
    auto* filter = new QHBoxLayout;
    auto* lblType = new QLabel(QStringLiteral("按类别过滤："), this);
    filter->addWidget(lblType);
    m_cmbType = new goodsui::TRefillCombo(this, QStringLiteral("cmbType"), &goodsui::categoryNames);
    lblType->setBuddy(m_cmbType);
    filter->addWidget(m_cmbType);
    const QString money = goodsui::moneyFormat();
    const Picker p = buildPicker(
        this, lay, filter, m_set,
        {
            TGridColumn::make(QStringLiteral("F_code"), QStringLiteral("编号"), 80),
            TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("名称"), 120),
            TGridColumn::make(QStringLiteral("F_type"), QStringLiteral("类别"), 80),
            TGridColumn::make(QStringLiteral("F_spec"), QStringLiteral("规格"), 60),
            TGridColumn::make(QStringLiteral("F_unit"), QStringLiteral("单位"), 40, TGridColumn::AlignCenter),
            TGridColumn::make(QStringLiteral("F_address"), QStringLiteral("产地"), 80),
            TGridColumn::make(QStringLiteral("F_price1"), QStringLiteral("预售单价"), 80,
                              TGridColumn::AlignRight, money),
            TGridColumn::make(QStringLiteral("F_amount"), QStringLiteral("库存数量"), 70,
                              TGridColumn::AlignRight, goodsui::amountFormat()),
            TGridColumn::make(QStringLiteral("F_rate"), QStringLiteral("最低折扣"), 60,
                              TGridColumn::AlignRight, QStringLiteral("0.00##")),
            TGridColumn::make(QStringLiteral("F_mem"), QStringLiteral("备注"), 120),
        },
        QStringLiteral("dlggoodxz"), [this] { pick(); });
    m_edtSearch = p.search;
    m_grid = p.grid;
    connect(p.query, &QPushButton::clicked, this, [this] { query(); });
    connect(p.add, &QPushButton::clicked, this, &TDlgGoodXz::newGoods);

    // Remembered picks are cleared before the first query.
    goodsstore::resetPicked(*dmData);
    query();
    LoadGridLayout(m_grid, QStringLiteral("dlggoodxz"));
}

void TDlgGoodXz::query(const QString& locateCode)
{
    const querystore::Statement st = goodsstore::pickerList({m_cmbType->currentText(), m_edtSearch->text()});
    // The current row is kept across the reopen. A row of 3 is restored after the query, but row 0
    // is not set again.
    const int row = m_set->currentRow();
    dmData->OpenQuery(st.sql, *m_set, st.params);
    // A code to locate takes precedence over restoring the old row.
    if (!locateCode.isEmpty())
        m_set->locate(QStringLiteral("F_code"), locateCode);
    else if (row > 0)
        m_set->setCurrentRow(row);
}

void TDlgGoodXz::pick()
{
    if (pickCurrent(m_set, m_pick))
        query();
}

void TDlgGoodXz::newGoods()
{
    // The editor's callback queries again with the saved code, which puts the cursor on the new
    // goods.
    TfrmGoodEdit dlg(
        TfrmGoodEdit::NewFromPicker, m_set, [this](const QString& code) { query(code); }, this);
    commands::execDialog(dlg);
}

// ---------------------------------------------------------------- gifts

TDLGgoodDHxz::TDLGgoodDHxz(PickFn pickFn, QWidget* parent)
    : QDialog(parent), m_pick(std::move(pickFn)), m_set(new TDataSet(this))
{
    setObjectName(QStringLiteral("DLGgoodDHxz"));
    setWindowTitle(QStringLiteral("兑换商品选择"));
    resize(560, 420);
    auto* lay = new QVBoxLayout(this);
    auto* filter = new QHBoxLayout;
    const Picker p = buildPicker(
        this, lay, filter, m_set,
        {
            TGridColumn::make(QStringLiteral("F_code"), QStringLiteral("编号"), 80),
            TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("名称"), 140),
            TGridColumn::make(QStringLiteral("F_amount"), QStringLiteral("库存数量"), 80,
                              TGridColumn::AlignRight, goodsui::amountFormat(), TGridColumn::FooterSum),
            TGridColumn::make(QStringLiteral("F_jifen"), QStringLiteral("兑换积分"), 80,
                              TGridColumn::AlignRight, goodsui::amountFormat(), TGridColumn::FooterSum),
        },
        QStringLiteral("dlggooddhxz"), [this] { pick(); });
    m_edtSearch = p.search;
    m_grid = p.grid;
    // The gift query uses only the search text; there is no category filter.
    connect(p.query, &QPushButton::clicked, this, &TDLGgoodDHxz::query);

    goodsstore::resetPicked(*dmData);
    query();
}

void TDLGgoodDHxz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The layout loads on the first show only; later shows keep the grid as the user left it.
    if (!m_layoutLoaded) {
        m_layoutLoaded = true;
        LoadGridLayout(m_grid, QStringLiteral("dlggooddhxz"));
    }
}

void TDLGgoodDHxz::query()
{
    const querystore::Statement st = goodsstore::giftPickerList(m_edtSearch->text());
    // Unlike the goods picker, the current row is not restored after the query.
    dmData->OpenQuery(st.sql, *m_set, st.params);
}

void TDLGgoodDHxz::pick()
{
    if (pickCurrent(m_set, m_pick))
        query();
}
