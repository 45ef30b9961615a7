/*
 * Builds the grid's small modal dialogs (column chooser, sort order, caption entry, value entry)
 * and the griddialogs functions that open them. Each function first checks a program-wide hook
 * held in a function-local static. When a hook is set it answers and no dialog is built; otherwise
 * the dialog runs through commands::execDialog, and its result is read only when it was accepted.
 * ChooseGridColumns then applies the chooser's answer to the grid, translating shown positions
 * into column numbers.
 */
#include "widgets/griddialogs.h"

#include "core/support.h"
#include "widgets/commandhooks.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each hook is created on first use and shared by the whole program; an empty function means no
// hook is installed.
griddialogs::SortHook& sortHook()
{
    static griddialogs::SortHook h;
    return h;
}
griddialogs::ColumnsHook& columnsHook()
{
    static griddialogs::ColumnsHook h;
    return h;
}
griddialogs::CaptionHook& captionHook()
{
    static griddialogs::CaptionHook h;
    return h;
}
griddialogs::ValueHook& valueHook()
{
    static griddialogs::ValueHook h;
    return h;
}
griddialogs::ClassPicker& classPicker()
{
    static griddialogs::ClassPicker h;
    return h;
}

// Installs the new hook and hands back the old one, so a caller can restore it later; passing an
// empty function removes the hook.
template <typename T> T replaceHook(T& slot, T hook)
{
    T old = std::move(slot);
    slot = std::move(hook);
    return old;
}

// "确定" (default) and "取消" in a row at the right.
QHBoxLayout* okCancelRow(QDialog* dialog)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    // OK is the default button, so an Enter that no control consumes accepts the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Because accept is virtual, TFrmCaptionInput's override runs when its OK button is clicked.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

// ---------------------------------------------------------------- columns

TFrmGridColumns::TFrmGridColumns(const QVector<TGridColumn>& columns, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("FrmGridColumns"));
    setWindowTitle(QStringLiteral("字段列表"));
    m_list->setObjectName(QStringLiteral("lstColumns"));
    // There is one checkable row per column, in the given order, so list row i stands for
    // columns[i].
    for (const TGridColumn& c : columns) {
        auto* item = new QListWidgetItem(c.title, m_list);
        // There is no edit flag: titles can only be ticked, not renamed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.visible ? Qt::Checked : Qt::Unchecked);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(okCancelRow(this));
    resize(240, 360);
}

QVector<bool> TFrmGridColumns::visibleColumns() const
{
    QVector<bool> out;
    // There is one flag per list row in row order; the list is never reordered, so the flags line
    // up with the columns passed in.
    for (int i = 0; i < m_list->count(); ++i)
        out << (m_list->item(i)->checkState() == Qt::Checked);
    return out;
}

// ---------------------------------------------------------------- sort

TFrmSortDialog::TFrmSortDialog(const QVector<TGridColumn>& columns, QWidget* parent)
    : QDialog(parent), m_columns(columns), m_table(new QTableWidget(this))
{
    setObjectName(QStringLiteral("FrmSortDialog"));
    setWindowTitle(QStringLiteral("排序对话框"));
    // Every column starts with no direction. moveUp and moveDown reorder only m_entries while
    // m_columns keeps its original order, and both are handed to gridsort::expression.
    for (const TGridColumn& c : columns)
        m_entries << gridsort::Entry{c.title, gridsort::None};

    m_table->setObjectName(QStringLiteral("tblSort"));
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({QStringLiteral("字段名称"), QStringLiteral("排序方式")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; a direction changes only by double-click.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A double-click on either cell of a row steps that row's direction.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { stepDirection(row); });

    auto* hint = new QLabel(
        QStringLiteral("提示：双击空白处切换排序方式（升降无），单击上下移动键调整优先顺序"), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);
    auto* up = new QPushButton(QStringLiteral("上移"), this);
    up->setObjectName(QStringLiteral("btnUp"));
    auto* down = new QPushButton(QStringLiteral("下移"), this);
    down->setObjectName(QStringLiteral("btnDown"));
    connect(up, &QPushButton::clicked, this, &TFrmSortDialog::moveUp);
    connect(down, &QPushButton::clicked, this, &TFrmSortDialog::moveDown);

    auto* side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_table);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(hint);
    layout->addLayout(okCancelRow(this));
    resize(360, 420);
    // The table is filled at once, with the first row current.
    showEntries(0);
}

void TFrmSortDialog::showEntries(int currentRow)
{
    // Every item is rebuilt on each call; the table owns the new items and frees the ones they
    // replace.
    m_table->setRowCount(static_cast<int>(m_entries.size()));
    for (int r = 0; r < m_entries.size(); ++r) {
        m_table->setItem(r, 0, new QTableWidgetItem(m_entries.at(r).title));
        m_table->setItem(r, 1, new QTableWidgetItem(gridsort::directionText(m_entries.at(r).direction)));
    }
    // With no entries at all, no cell is made current.
    if (currentRow >= 0 && currentRow < m_entries.size())
        m_table->setCurrentCell(currentRow, 0);
}

void TFrmSortDialog::stepDirection(int row)
{
    // Rows out of range are ignored.
    if (row < 0 || row >= m_entries.size())
        return;
    m_entries[row].direction = gridsort::nextDirection(m_entries.at(row).direction);
    // Only the direction cell's text changes; the table is not rebuilt.
    m_table->item(row, 1)->setText(gridsort::directionText(m_entries.at(row).direction));
}

void TFrmSortDialog::moveUp()
{
    const int row = m_table->currentRow();
    // The first row, or no current row (-1), cannot move up.
    if (row <= 0 || row >= m_entries.size())
        return;
    m_entries.swapItemsAt(row, row - 1);
    // The moved entry stays current, so repeated clicks keep moving the same entry.
    showEntries(row - 1);
}

void TFrmSortDialog::moveDown()
{
    const int row = m_table->currentRow();
    // The last row, or no current row, cannot move down.
    if (row < 0 || row + 1 >= m_entries.size())
        return;
    m_entries.swapItemsAt(row, row + 1);
    showEntries(row + 1);
}

QString TFrmSortDialog::expression() const
{
    return gridsort::expression(m_columns, m_entries);
}

// ---------------------------------------------------------------- caption

TFrmCaptionInput::TFrmCaptionInput(const QString& title, bool classPicker, QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(this)), m_pick(new QToolButton(this))
{
    setObjectName(QStringLiteral("FrmCaptionInput"));
    setWindowTitle(title);
    auto* label = new QLabel(QStringLiteral("节点名称"), this);
    label->setObjectName(QStringLiteral("lblCaption"));
    label->setBuddy(m_edit);
    m_edit->setObjectName(QStringLiteral("edtCaption"));
    m_pick->setObjectName(QStringLiteral("btnPickClass"));
    m_pick->setText(QStringLiteral("..."));
    // The "..." button is always created but shown only when classPicker is true.
    m_pick->setVisible(classPicker);
    connect(m_pick, &QToolButton::clicked, this, &TFrmCaptionInput::pickClass);

    auto* box = new QHBoxLayout;
    box->addWidget(label);
    box->addWidget(m_edit, 1);
    box->addWidget(m_pick);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(box);
    layout->addLayout(okCancelRow(this));
    resize(320, 100);
}

QString TFrmCaptionInput::text() const
{
    return m_edit->text();
}

void TFrmCaptionInput::setText(const QString& text)
{
    m_edit->setText(text);
}

void TFrmCaptionInput::accept()
{
    // Text that is blank or only spaces keeps the dialog open with a message and returns focus to
    // the box.
    if (m_edit->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("部门名称不能为空！"), mkInformation);
        m_edit->setFocus();
        return;
    }
    QDialog::accept();
}

void TFrmCaptionInput::pickClass()
{
    // Without an installed picker the button does nothing.
    if (!classPicker())
        return;
    const QString likeCode = classPicker()(this, m_edit->text());
    // An empty answer, as from a cancelled picker, leaves the box unchanged.
    if (!likeCode.isEmpty())
        m_edit->setText(likeCode);
}

// ---------------------------------------------------------------- value

TFrmValueInput::TFrmValueInput(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmValueInput"));
    setWindowTitle(QStringLiteral("批量修改当前列"));
    auto* label = new QLabel(QStringLiteral("请输入要填写的字段值："), this);
    label->setObjectName(QStringLiteral("lblValue"));
    label->setBuddy(m_edit);
    m_edit->setObjectName(QStringLiteral("edtValue"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addLayout(okCancelRow(this));
    resize(300, 110);
}

QString TFrmValueInput::text() const
{
    return m_edit->text();
}

// ---------------------------------------------------------------- ways in

namespace griddialogs {

QString SortGridDialog(TDBGrid* grid)
{
    // A null grid gives an empty expression, the same as a cancel.
    if (!grid)
        return {};
    // Columns are taken in the shown order, so the dialog's rows match what the operator sees.
    const QVector<TGridColumn> columns = grid->columns();
    if (sortHook())
        return sortHook()(columns);
    // The dialog is parented to the grid's top-level window and lives on the stack only for this
    // call.
    TFrmSortDialog dlg(columns, grid->window());
    return commands::execDialog(dlg) == QDialog::Accepted ? dlg.expression() : QString();
}

SortHook setSortHook(SortHook hook)
{
    return replaceHook(sortHook(), std::move(hook));
}

std::optional<QVector<bool>> ChooseColumns(TDBGrid* grid)
{
    if (!grid)
        return std::nullopt;
    const QVector<TGridColumn> columns = grid->columns();
    // The hook's answer is returned as it is, including nullopt.
    if (columnsHook())
        return columnsHook()(columns);
    TFrmGridColumns dlg(columns, grid->window());
    if (commands::execDialog(dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.visibleColumns();
}

ColumnsHook setColumnsHook(ColumnsHook hook)
{
    return replaceHook(columnsHook(), std::move(hook));
}

QString InputCaption(QWidget* parent, const QString& title, bool classPicker, const QString& text)
{
    // The hook receives all three arguments, including the initial text.
    if (captionHook())
        return captionHook()(title, classPicker, text);
    TFrmCaptionInput dlg(title, classPicker, parent);
    dlg.setText(text);
    // Since accept refuses blank text, an accepted result is never all spaces; a cancel gives
    // empty text.
    return commands::execDialog(dlg) == QDialog::Accepted ? dlg.text() : QString();
}

CaptionHook setCaptionHook(CaptionHook hook)
{
    return replaceHook(captionHook(), std::move(hook));
}

QString InputFieldValue(QWidget* parent)
{
    if (valueHook())
        return valueHook()();
    TFrmValueInput dlg(parent);
    // A cancel and an accepted empty box both return empty text.
    return commands::execDialog(dlg) == QDialog::Accepted ? dlg.text() : QString();
}

ValueHook setValueHook(ValueHook hook)
{
    return replaceHook(valueHook(), std::move(hook));
}

ClassPicker setClassPicker(ClassPicker picker)
{
    return replaceHook(classPicker(), std::move(picker));
}

} // namespace griddialogs

bool ChooseGridColumns(TDBGrid* grid)
{
    // A null grid makes ChooseColumns return nullopt, so the grid is never dereferenced below.
    const std::optional<QVector<bool>> choice = griddialogs::ChooseColumns(grid);
    if (!choice)
        return false;
    // The choice comes in grid order, which may differ from the column numbers.
    const QVector<TGridColumn> shown = grid->columns();
    // The loop walks the shorter of the two lengths.
    for (int i = 0; i < shown.size() && i < choice->size(); ++i) {
        // logicalIndex turns the shown position i into the column number setColumnVisible expects.
        // If column 2 was dragged to the front, position 0 maps to 2. A result of -1 falls back to
        // i.
        const int col = grid->horizontalHeader()->logicalIndex(i);
        grid->setColumnVisible(col < 0 ? i : col, choice->at(i));
    }
    return true;
}
