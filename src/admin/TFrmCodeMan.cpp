/*
 * Maintains the t_code lists, one tab per kind from pages(), over a single TDataSet that two grids
 * share: m_grid edits F_Name, and m_rateGrid edits F_rate on the kRateKind page. A tab change runs
 * setPage, which sets the visible grid and its column and then reloads through openList, keeping
 * the rows as read in m_loaded. 新增 and 修改 switch on editing through setEditing, which swaps the
 * enabled commands, locks the tabs and unlocks the grids. Rows change only in m_list until save
 * posts any open cell, checks name widths and passes m_loaded and the edited rows to
 * codestore::saveList. 取消 and 刷新 reload from the store instead.
 */
#include "admin/TFrmCodeMan.h"

#include "core/database.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/grid/displayformat.h"
#include "core/product.h"
#include "core/support.h"
#include "report/reportprint.h"
#include "stores/codestore.h"
#include "widgets/dbgrid.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

// Cell editor of the code lists: a text box, or for the points ratios a
// number box. Knows its open editor, so that "保存" can post the cell being
// typed and "取消" can drop it.
class TCodeDelegate : public QStyledItemDelegate
{
public:
    // m_number picks the editor: true gives the two-decimal number box used by the rate grid,
    // false the delegate's default text editor.
    TCodeDelegate(bool number, QObject* parent) : QStyledItemDelegate(parent), m_number(number) {}

    // Each editor made here is remembered in m_editor so finish can reach the cell being typed;
    // the number box accepts 0 to 99999999.99, so a negative ratio cannot be typed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = nullptr;
        if (m_number) {
            auto* box = new QDoubleSpinBox(parent);
            box->setObjectName(QStringLiteral("edtRate"));
            box->setDecimals(2);
            box->setRange(0, 99999999.99);
            box->setButtonSymbols(QAbstractSpinBox::NoButtons);
            box->setAlignment(Qt::AlignRight);
            editor = box;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
            editor->setObjectName(QStringLiteral("edtValue"));
        }
        m_editor = editor;
        return editor;
    }
    // m_editor is cleared only when the editor being destroyed is the remembered one, so an older
    // editor closing late does not make the delegate forget a newer one.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (editor == m_editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QDoubleSpinBox*>(editor)) {
            box->setValue(index.data(Qt::EditRole).toDouble());
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QDoubleSpinBox*>(editor)) {
            // interpretText takes the typed digits into value() first, so text not yet accepted by
            // the box is not lost when the cell is posted.
            box->interpretText();
            model->setData(index, box->value());
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            model->setData(index, line->text());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    QWidget* openEditor() const { return m_editor; }
    // Posts (or drops) the cell being edited and closes its editor.
    void finish(bool post)
    {
        QWidget* editor = m_editor;
        if (!editor)
            return;
        // commitData makes the view write the editor's value through setModelData; closeEditor
        // with NoHint then closes it without moving to another cell. With no open editor both
        // steps are skipped.
        if (post)
            emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    bool m_number;
    // QPointer reads null once the editor widget is deleted by any path; mutable because the const
    // createEditor and destroyEditor overrides set it.
    mutable QPointer<QWidget> m_editor;
};

namespace {

// Column order of every row placed in m_list: id, value name, kind, link name, rate; openList and
// appendRow build their rows in this order.
const QStringList kFields{QStringLiteral("F_ID"), QStringLiteral("F_Name"), QStringLiteral("F_type"),
                          QStringLiteral("F_LinkName"), QStringLiteral("F_rate")};
// Kind of the page whose values are ratios; grid(), valueField(), valueText() and rowProblem()
// branch on it.
const QString kRateKind = QStringLiteral("xiaofeijifen");
// Used both for the rate column and in valueText, so the delete question shows a rate as the grid
// does.
const QString kRateFormat = QStringLiteral(",0.##;-,0.##");

} // namespace

const QVector<TFrmCodeMan::Page>& TFrmCodeMan::pages()
{
    // This order is the tab order and the index m_page refers to; captions keep their padding for
    // the tabs and are trimmed for column titles.
    static const QVector<Page> p{
        {QStringLiteral(" 民    族 "), QStringLiteral("minzu")},
        {QStringLiteral(" 会员级别 "), QStringLiteral("jibie")},
        {QStringLiteral(" 消费积分 "), QStringLiteral("xiaofeijifen")},
        {QStringLiteral(" 营 业 员 "), QStringLiteral("empname")},
        {QStringLiteral(" 计量单位 "), QStringLiteral("unit")},
    };
    return p;
}

TFrmCodeMan::TFrmCodeMan(QWidget* parent)
    : QDialog(parent), m_list(new TDataSet(this)), m_grid(new TDBGrid(this)), m_rateGrid(new TDBGrid(this)),
      m_delegate(new TCodeDelegate(false, this)), m_rateDelegate(new TCodeDelegate(true, this)),
      m_toolBar(new QToolBar(this)), m_tabs(new QTabBar(this)), m_status(new QStatusBar(this))
{
    setObjectName(QStringLiteral("FrmCodeMan"));
    setWindowTitle(QStringLiteral("选项设置"));

    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
    // Each command is a tool-bar action with a window-wide shortcut, wired to a member slot;
    // setEditing and the command checks find the actions by objectName, so the names must stay as
    // they are.
    const auto tool = [this](const char* name, const QString& text, QStyle::StandardPixmap icon,
                             void (TFrmCodeMan::*slot)(), const QKeySequence& key = {}) {
        auto* a = m_toolBar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    tool("actAdd", QStringLiteral("新增"), QStyle::SP_FileIcon, &TFrmCodeMan::addRow,
         QKeySequence(Qt::CTRL | Qt::Key_A));
    tool("actEdit", QStringLiteral("修改"), QStyle::SP_FileDialogDetailedView, &TFrmCodeMan::editRows,
         QKeySequence(Qt::CTRL | Qt::Key_E));
    tool("actDelete", QStringLiteral("删除"), QStyle::SP_TrashIcon, &TFrmCodeMan::deleteRow,
         QKeySequence(Qt::Key_Delete));
    // 保存 is added by hand because save() returns bool and does not fit the helper's void slot
    // type; the lambda drops the result.
    auto* save =
        m_toolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("保存"));
    save->setObjectName(QStringLiteral("actSave"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { this->save(); });
    tool("actCancel", QStringLiteral("取消"), QStyle::SP_DialogCancelButton, &TFrmCodeMan::cancelEdit);
    m_toolBar->addSeparator();
    tool("actPrint", QStringLiteral("打印"), QStyle::SP_FileDialogContentsView, &TFrmCodeMan::printList);
    tool("actRefresh", QStringLiteral("刷新"), QStyle::SP_BrowserReload, &TFrmCodeMan::refresh);
    m_toolBar->addSeparator();
    auto* quit =
        m_toolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("actExit"));
    connect(quit, &QAction::triggered, this, &QDialog::reject);

    m_tabs->setObjectName(QStringLiteral("tabPages"));
    m_tabs->setShape(QTabBar::RoundedNorth);
    m_tabs->setExpanding(false);
    for (const Page& p : pages()) {
        const int i = m_tabs->addTab(p.caption);
        // Tab data holds "t" plus the kind; the code here takes kinds from pages(), not from this
        // data.
        m_tabs->setTabData(i, QString(QStringLiteral("t") + p.kind));
    }
    // setPage can refuse the change and put the tab bar back on the current page.
    connect(m_tabs, &QTabBar::currentChanged, this, &TFrmCodeMan::setPage);

    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_rateGrid->setObjectName(QStringLiteral("DBGridEh2"));
    m_grid->setItemDelegate(m_delegate);
    m_rateGrid->setItemDelegate(m_rateDelegate);
    // Both grids show m_list, so a page change only swaps which view is visible; the event filter
    // lets eventFilter see their key presses, and they stay read-only until setEditing(true).
    for (TDBGrid* g : {m_grid, m_rateGrid}) {
        g->installEventFilter(this);
        g->setDataSet(m_list);
        g->setReadOnly(true);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    }
    // The rate grid's single column is fixed here; m_grid's column is set on every page change in
    // setPage.
    m_rateGrid->setColumns({TGridColumn::make(QStringLiteral("F_rate"), QStringLiteral("消费积分"), 200,
                                              TGridColumn::AlignRight, kRateFormat)});
    m_rateGrid->setVisible(false);

    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    // Four panels: 0 the current row, 1 the record count, 2 the browse or edit state, 3 the
    // application title as a permanent right-hand widget.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblPanel") + QString::number(i + 1));
        m_panels << l;
        if (i == 3)
            m_status->addPermanentWidget(l);
        else
            m_status->addWidget(l, 1);
    }
    m_panels.at(3)->setText(product::appTitle() + QStringLiteral("  "));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tabs);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_rateGrid, 1);
    layout->addWidget(m_status);
    resize(520, 460);

    // The row panel is 1-based, so row 0 reads 第 1 条, and blank for -1 (no current row); the count
    // is refreshed on each row change.
    connect(m_list, &TDataSet::currentRowChanged, this, [this](int row) {
        m_panels.at(0)->setText(
            row >= 0 ? QStringLiteral("第 ") + QString::number(row + 1) + QStringLiteral(" 条") : QString());
        m_panels.at(1)->setText(QStringLiteral("共 ") + QString::number(m_list->recordCount()) +
                                QStringLiteral(" 条"));
    });

    // setEditing(false) puts commands and the state panel into browse mode first; m_page starts at
    // 0, so it is set to -1 or setPage(0) would be taken as a repeat and load nothing.
    setEditing(false);
    m_page = -1;
    setPage(0);
}

QString TFrmCodeMan::kind() const
{
    // value() gives a default Page for an index out of range, as while m_page is -1, and its kind
    // matches no page.
    return pages().value(m_page).kind;
}

TDBGrid* TFrmCodeMan::grid() const
{
    return kind() == kRateKind ? m_rateGrid : m_grid;
}

QAction* TFrmCodeMan::command(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

QLabel* TFrmCodeMan::statusPanel(int index) const
{
    // value() gives nullptr for an index outside 0..3.
    return m_panels.value(index);
}

QString TFrmCodeMan::valueField() const
{
    return kind() == kRateKind ? QStringLiteral("F_rate") : QStringLiteral("F_Name");
}

QString TFrmCodeMan::valueText(int row) const
{
    // A rate is formatted as in the grid and a null rate gives empty text, so the Down-key rule
    // treats a new rate row as blank; names come back as stored.
    const QVariant v = m_list->value(row, valueField());
    if (kind() == kRateKind)
        return v.isNull() ? QString() : displayformat::formatNumber(v.toDouble(), kRateFormat);
    return v.toString();
}

void TFrmCodeMan::setPage(int page)
{
    // Refuses a page out of range, the current page, or any change while editing; it then moves
    // the tab bar back to m_page, with signals blocked so currentChanged does not call setPage
    // again.
    if (page < 0 || page >= pages().size() || page == m_page || m_editing) {
        if (m_tabs->currentIndex() != m_page && m_page >= 0) {
            const QSignalBlocker block(m_tabs);
            m_tabs->setCurrentIndex(m_page);
        }
        return;
    }
    m_page = page;
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(page);
    }
    const bool rates = kind() == kRateKind;
    // The plain grid's one column is F_Name titled by the trimmed caption, e.g. " 民    族 " becomes
    // "民    族"; only the outer spaces go.
    if (!rates)
        m_grid->setColumns(
            {TGridColumn::make(QStringLiteral("F_Name"), pages().at(page).caption.trimmed(), 300)});
    m_grid->setVisible(!rates);
    m_rateGrid->setVisible(rates);
    openList();
}

void TFrmCodeMan::openList()
{
    QVector<QVariantList> rows;
    // Rows for the current kind are read again, and m_loaded keeps them so save can compare
    // against what was read; every row carries the page kind in F_type.
    m_loaded = codestore::entries(*dmData, kind());
    for (const codestore::Entry& e : std::as_const(m_loaded))
        rows << QVariantList{e.id, e.name, kind(), e.linkName, e.rate};
    // The current row is kept and clamped to the new count: row 5 with 3 records becomes 2, and an
    // empty list gives -1.
    const int keep = m_list->currentRow();
    m_list->setRows(kFields, rows);
    m_list->setCurrentRow(std::min(std::max(keep, 0), m_list->recordCount() - 1));
}

// Editing enables only actSave and actCancel, browsing every other command, separators aside; the
// tabs are locked while editing so the page cannot change under unsaved rows.
void TFrmCodeMan::setEditing(bool on)
{
    m_editing = on;
    for (QAction* a : m_toolBar->actions()) {
        if (a->isSeparator())
            continue;
        const bool editAction =
            a->objectName() == QLatin1String("actSave") || a->objectName() == QLatin1String("actCancel");
        a->setEnabled(editAction == on);
    }
    m_tabs->setEnabled(!on);
    m_grid->setReadOnly(!on);
    m_rateGrid->setReadOnly(!on);
    m_panels.at(2)->setText(on ? QStringLiteral("编辑状态") : QStringLiteral("浏览状态"));
}

// Posts any cell being typed in either grid, so m_list holds it before rows are copied or saved.
void TFrmCodeMan::commitEditor()
{
    m_delegate->finish(true);
    m_rateDelegate->finish(true);
}

void TFrmCodeMan::addRow()
{
    // Public commands check their action, so a direct call obeys the same state as the tool bar:
    // 新增 is refused while editing, and further rows come from Down.
    if (!command(QStringLiteral("actAdd"))->isEnabled())
        return;
    setEditing(true);
    appendRow();
}

void TFrmCodeMan::appendRow()
{
    // The open cell is posted first so its text is in m_list before the rows are copied and
    // setRows replaces them.
    commitEditor();
    QVector<QVariantList> rows;
    for (int r = 0; r < m_list->recordCount(); ++r) {
        QVariantList row;
        for (const QString& f : kFields)
            row << m_list->value(r, f);
        rows << row;
    }
    // The new row has a null id and rate, an empty name and link name, and the current kind.
    rows << QVariantList{QVariant(), QString(), kind(), QString(), QVariant()};
    m_list->setRows(kFields, rows);
    const int last = m_list->recordCount() - 1;
    m_list->setCurrentRow(last);
    TDBGrid* g = grid();
    // Only the visible grid gets focus and an editor, opened on column 0, its single value column.
    if (g->isVisible()) {
        const QModelIndex index = g->model()->index(last, 0);
        g->setCurrentIndex(index);
        g->setFocus();
        g->edit(index);
    }
}

bool TFrmCodeMan::eventFilter(QObject* obj, QEvent* e)
{
    // While editing, moving down from the last row appends a new one, as in
    // any list that is being filled in.
    if (m_editing && e->type() == QEvent::KeyPress && (obj == m_grid || obj == m_rateGrid)) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int last = m_list->recordCount() - 1;
        // Down appends only when the last row's value is not blank, so repeated presses do not
        // pile up empty rows; with a modifier, or on any other row, the key goes on to the grid.
        if (ke->key() == Qt::Key_Down && ke->modifiers() == Qt::NoModifier && m_list->currentRow() == last &&
            !valueText(last).trimmed().isEmpty()) {
            appendRow();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TFrmCodeMan::editRows()
{
    if (!command(QStringLiteral("actEdit"))->isEnabled())
        return;
    // Editing needs a row: on an empty list an error is shown and browse mode stays.
    if (m_list->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), mkError);
        return;
    }
    setEditing(true);
    TDBGrid* g = grid();
    g->setFocus();
}

QString TFrmCodeMan::rowProblem() const
{
    // With no known width for t_code.F_Name (0 or less, or no dmData) or on the rate page nothing
    // is checked. Otherwise the first too-long name becomes current and is reported, e.g. width 20
    // and a 25-character name in row index 2 gives "第 3 行".
    const int nameWidth =
        dmData ? database::columnWidth(dmData->ADOcnn(), QStringLiteral("t_code"), QStringLiteral("F_Name"))
               : 0;
    if (nameWidth <= 0 || kind() == kRateKind)
        return {};
    for (int r = 0; r < m_list->recordCount(); ++r)
        if (m_list->value(r, QStringLiteral("F_Name")).toString().size() > nameWidth) {
            m_list->setCurrentRow(r);
            return QStringLiteral("第 ") + QString::number(r + 1) + QStringLiteral(" 行的内容超过 ") +
                   QString::number(nameWidth) + QStringLiteral(" 个字符，请修改后再保存！");
        }
    return {};
}

bool TFrmCodeMan::save()
{
    // Outside editing nothing is posted or saved; each failure below returns false with editing
    // still on, so the rows can be corrected.
    if (!m_editing)
        return false;
    commitEditor();
    if (const QString problem = rowProblem(); !problem.isEmpty()) {
        ShowMess(problem, mkInformation);
        grid()->setFocus();
        return false;
    }
    QVector<codestore::Entry> edited;
    // Every row is sent, new and old alike; saveList also gets m_loaded, the rows as read.
    for (int r = 0; r < m_list->recordCount(); ++r)
        edited << codestore::Entry{m_list->value(r, QStringLiteral("F_ID")),
                                   m_list->value(r, QStringLiteral("F_Name")).toString(),
                                   m_list->value(r, QStringLiteral("F_LinkName")).toString(),
                                   m_list->value(r, QStringLiteral("F_rate"))};
    const store::Status st = codestore::saveList(*dmData, kind(), m_loaded, edited);
    // A conflict gets the store's own message; any other failure is reported as a database
    // connection problem.
    if (st == store::Status::Conflict) {
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    }
    if (st != store::Status::Ok) {
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), mkError);
        return false;
    }
    // Only after success does browse mode return and the list reload, so m_list and m_loaded show
    // what is now stored.
    setEditing(false);
    openList();
    return true;
}

void TFrmCodeMan::cancelEdit()
{
    if (!m_editing)
        return;
    // Typed text is dropped, then every unsaved row is discarded by reloading from the store.
    m_delegate->finish(false);
    m_rateDelegate->finish(false);
    setEditing(false);
    openList();
}

void TFrmCodeMan::deleteRow()
{
    // Deletes at once in the store after a question, outside the save and cancel cycle; actDelete
    // is disabled while editing, so this runs only in browse mode.
    if (!command(QStringLiteral("actDelete"))->isEnabled())
        return;
    if (m_list->isEmpty()) {
        ShowMess(QStringLiteral("此表是空表，不需要删除！"), mkInformation);
        return;
    }
    // With no current row (-1) the question and the delete use row 0.
    const int row = std::max(m_list->currentRow(), 0);
    const QString question = QStringLiteral("真的要删除 \"") + pages().at(m_page).caption +
                             QStringLiteral("\"") + valueText(row) + QStringLiteral("吗？");
    if (ShowMess(question, mkQuestion) == maNo)
        return;
    // The row is removed by its F_ID; on failure the list is left as it was.
    if (codestore::remove(*dmData, m_list->value(row, QStringLiteral("F_ID"))) != store::Status::Ok) {
        ShowMess(QStringLiteral("删除操作失败，请检查数据连接... "), mkError);
        return;
    }
    openList();
}

void TFrmCodeMan::printList()
{
    if (!command(QStringLiteral("actPrint"))->isEnabled())
        return;
    const QVector<TGridColumn> columns = grid()->columns();
    const report::TGridPrint print = report::gridPrint(columns, m_list);
    QString title;
    // The title is the first visible column title plus 设置, e.g. 消费积分设置 on the rate page.
    for (const TGridColumn& c : columns) {
        if (c.visible) {
            title = c.title;
            break;
        }
    }
    PrintGrid(print, title + QStringLiteral("设置"), 1, QStringLiteral("date"), QString(), this);
}

void TFrmCodeMan::refresh()
{
    // Ignored while editing, so a refresh cannot throw away unsaved rows.
    if (!m_editing)
        openList();
}

void TFrmCodeMan::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+A, Ctrl+E, Ctrl+S and Delete are the shortcuts of the tool-bar
    // commands and work only while their command is enabled.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        switch (e->key()) {
        case Qt::Key_Escape:
            if (m_editing)
                cancelEdit();
            else
                reject();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            focusNextChild();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(e);
}
