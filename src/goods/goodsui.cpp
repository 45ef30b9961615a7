/*
 * Shared helpers for the goods bill windows: number display formats, a leave question, a numeric
 * editor factory, a key filter scoped to one window, Tab-like focus moves, editable drop-downs
 * that refill their items on focus, and the cell delegate and context menu for bill grids.
 * TBillCellDelegate installs itself on a TDBGrid. It gives fields registered with setNumberField a
 * TMoneyEdit and every other field a length-limited line edit, with a "..." button where
 * setEllipsis registered one. It remembers the open editor so post() can commit it. gridEnter
 * calls post() before looking up a goods code and moving one visible column right.
 */
#include "goods/goodsui.h"

#include "core/database.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/codestore.h"
#include "stores/goodsstore.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace goodsui {

QString moneyFormat()
{
    // Positive and negative patterns separated by ';', applied by moneyEdit when its currency flag
    // is set.
    return QStringLiteral("￥,0.00##;-￥,0.00##");
}

QString amountFormat()
{
    return QStringLiteral(",0.####;-,0.####");
}

bool confirmLeave(QWidget* window)
{
    // True only on a yes answer; the window's title is quoted in the question.
    return ShowMess(QStringLiteral("真的要退 \"") + window->windowTitle() + QStringLiteral("\" 操作界面吗？"),
                    mkQuestion) == maYes;
}

// Without `currency` the TMoneyEdit keeps its own display format; `decimals` goes straight to its
// constructor.
TMoneyEdit* moneyEdit(QWidget* parent, const QString& name, int decimals, bool currency)
{
    auto* e = new TMoneyEdit(parent, decimals);
    e->setObjectName(name);
    if (currency)
        e->setDisplayFormat(moneyFormat());
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    // The filter is installed on the whole application, so it sees key presses before the widget
    // they are sent to; the destructor removes it again, and the window as parent deletes this
    // object with it.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Non-key events, and keys sent to widgets outside the window, pass on untouched (false).
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w != m_window && !m_window->isAncestorOf(w))
        return false;
    // Only the widget that has the focus (or the window itself) passes the
    // key on; its parents see the same key again when it is not taken.
    if (QWidget* focus = QApplication::focusWidget(); focus && w != focus && w->isAncestorOf(focus))
        return false;
    // Reached for the focus widget itself, or for a window widget that has no focused descendant;
    // the handler's result decides whether the key is eaten.
    return m_handler(static_cast<QKeyEvent*>(event), w);
}

void focusNext(QWidget* window)
{
    // Nothing happens when the focus is outside `window`.
    QWidget* f = QApplication::focusWidget();
    if (!f || !window->isAncestorOf(f))
        return;
    // The widget that takes the focus for `w` (an editable drop-down's text
    // box hands it to the drop-down).
    const auto target = [](QWidget* w) {
        while (w->focusProxy())
            w = w->focusProxy();
        return w;
    };
    QWidget* next = f->nextInFocusChain();
    // The `next != f` test stops after one lap of the focus chain, so when no candidate qualifies
    // the focus stays where it is; children of `f` and widgets that proxy their focus to `f` are
    // skipped because moving to them would not leave the current field.
    while (next && next != f &&
           (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled() ||
            !window->isAncestorOf(next) || target(next) == f || f->isAncestorOf(next)))
        next = next->nextInFocusChain();
    if (next && next != f)
        next->setFocus(Qt::TabFocusReason);
}

bool isEnter(const QKeyEvent* e)
{
    // Keypad Enter carries KeypadModifier, which is masked out so it counts; Shift, Ctrl or Alt
    // with Enter does not.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

TRefillCombo::TRefillCombo(QWidget* parent, const QString& name, std::function<QStringList()> items)
    : QComboBox(parent), m_items(std::move(items))
{
    setObjectName(name);
    setEditable(true);
    // NoInsert keeps typed text from becoming a new item; the item list comes only from the
    // `items` callback.
    setInsertPolicy(QComboBox::NoInsert);
    if (lineEdit())
        lineEdit()->setMaxLength(50);
    // Completion inside the box itself: a completion pop-up would take Enter
    // and the following keys away from the dialog.
    if (QCompleter* c = completer()) {
        c->setCompletionMode(QCompleter::InlineCompletion);
        c->setCaseSensitivity(Qt::CaseInsensitive);
    }
}

void TRefillCombo::refill()
{
    // The callback runs on every focus entry, so the list reflects the store at that moment.
    const QStringList items = m_items();
    QStringList now;
    for (int i = 0; i < count(); ++i)
        now << itemText(i);
    if (items == now)
        return; // nothing new: the item being picked stays picked
    const QString text = currentText();
    // Signals are blocked so clearing and refilling the list does not report index or text
    // changes, and setEditText restores what was typed before.
    blockSignals(true);
    clear();
    addItems(items);
    setEditText(text);
    blockSignals(false);
}

void TRefillCombo::focusInEvent(QFocusEvent* event)
{
    // The focus coming back from the drop-down list is not a new visit:
    // refilling then would drop the item just picked.
    if (event->reason() != Qt::PopupFocusReason)
        refill();
    QComboBox::focusInEvent(event);
}

QStringList categoryNames()
{
    // These read through the global dmData, which must be set; they suit TRefillCombo as item
    // sources.
    return goodsstore::categoryNames(*dmData);
}

QStringList clerkNames()
{
    return codestore::clerkNames(*dmData);
}

QStringList unitNames()
{
    return codestore::unitNames(*dmData);
}

QStringList pointRatios()
{
    return codestore::pointRatios(*dmData);
}

// ---------------------------------------------------------------- cell editors

namespace {
// The editor is either a plain QLineEdit or the box that wraps one with a "..." button.
QLineEdit* lineEditOf(QWidget* editor)
{
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        return e;
    return editor->findChild<QLineEdit*>();
}
} // namespace

TBillCellDelegate::TBillCellDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid)
{
    // The grid becomes the parent, so the delegate lives as long as the grid.
    grid->setItemDelegate(this);
}

void TBillCellDelegate::setNumberField(const QString& field, int decimals, bool allowNegative)
{
    // Keys are lower-cased to match fieldOf, making field names case-insensitive; a second call
    // for the same field replaces the first.
    m_numbers.insert(field.toLower(), Number{decimals, allowNegative});
}

void TBillCellDelegate::setEllipsis(const QString& field, std::function<void()> fn)
{
    m_ellipsis.insert(field.toLower(), std::move(fn));
}

QString TBillCellDelegate::fieldOf(const QModelIndex& index) const
{
    return m_grid->column(index.column()).fieldName.toLower();
}

QWidget* TBillCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    const QString field = fieldOf(index);
    QWidget* editor = nullptr;
    if (m_numbers.contains(field)) {
        const Number n = m_numbers.value(field);
        auto* e = new TMoneyEdit(parent, n.decimals);
        e->setAllowNegative(n.negative);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor = e;
    } else {
        auto* e = new QLineEdit(parent);
        const int width = database::columnWidth(dmData->ADOcnn(), QStringLiteral("depotD"), field);
        // Text cells are limited to the width of the same-named column of the depotD table, or 255
        // characters when no width is found (zero or less).
        e->setMaxLength(width > 0 ? width : 255);
        editor = e;
        if (const auto fn = m_ellipsis.value(field)) {
            auto* box = new QWidget(parent);
            auto* lay = new QHBoxLayout(box);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->setSpacing(0);
            e->setParent(box);
            lay->addWidget(e, 1);
            auto* b = new QToolButton(box);
            b->setObjectName(QStringLiteral("btnEllipsis"));
            b->setText(QStringLiteral("..."));
            // NoFocus keeps the focus in the text box when the button is clicked; the box then
            // forwards focus given to the cell to that text box.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QToolButton::clicked, this, [fn] { fn(); });
            lay->addWidget(b);
            box->setFocusProxy(e);
            editor = box;
        }
    }
    editor->setObjectName(QStringLiteral("cellEditor"));
    // Only the most recent editor is remembered; destroyEditor clears it so post() never touches a
    // deleted widget.
    m_editor = editor;
    return editor;
}

void TBillCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto* m = dynamic_cast<TMoneyEdit*>(editor)) {
        m->setValue(v.toDouble());
    } else if (auto* e = lineEditOf(editor)) {
        e->setText(v.toString());
    }
}

void TBillCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    if (auto* m = dynamic_cast<TMoneyEdit*>(editor))
        model->setData(index, m->value(), Qt::EditRole);
    else if (auto* e = lineEditOf(editor)) {
        // An editor left as it was changes nothing: a code cell visited and
        // left must not fill its line again over the operator's own price.
        if (e->text() == index.data(Qt::EditRole).toString())
            return;
        model->setData(index, e->text(), Qt::EditRole);
    }
}

void TBillCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TBillCellDelegate::post()
{
    // Commits the open editor's text to the model and closes it; with no editor open it does
    // nothing.
    if (QWidget* e = m_editor) {
        emit const_cast<TBillCellDelegate*>(this)->commitData(e);
        emit closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

void TBillCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // m_color is an optional callback taking row and field name; an invalid colour leaves the
    // default look.
    if (!m_color)
        return;
    const QColor c = m_color(index.row(), m_grid->column(index.column()).fieldName);
    if (c.isValid()) {
        option->palette.setColor(QPalette::Text, c);
        option->palette.setColor(QPalette::HighlightedText, c);
        // A valid colour is used for normal and selected text alike, and the cell gets the
        // palette's button background.
        option->backgroundBrush = option->palette.button();
    }
}

void gridEnter(TDBGrid* grid, TBillCellDelegate* delegate, const std::function<void(int row)>& lookup)
{
    // Posting first lets `lookup` see the code just typed into the cell.
    delegate->post();
    const QModelIndex idx = grid->currentIndex();
    if (!idx.isValid())
        return;
    const QString field = grid->column(idx.column()).fieldName;
    if (field.compare(QLatin1String("F_GoodCode"), Qt::CaseInsensitive) == 0)
        lookup(idx.row());
    // Moves to the next visible column on the same row; with columns 0 to 4 and column 2 hidden,
    // Enter in column 1 lands on column 3, and on the last visible column the position stays.
    int next = idx.column() + 1;
    while (next < grid->gridColumnCount() && grid->isColumnHidden(next))
        ++next;
    if (next < grid->gridColumnCount())
        grid->setCurrentIndex(grid->model()->index(idx.row(), next));
}

LineMenu lineMenu(TDBGrid* grid, const QString& layoutKey, std::function<void()> addLine,
                  std::function<void()> deleteLine)
{
    // ActionsContextMenu turns every action added to the grid into its right-click menu.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto popup = [grid](const QString& name, const QString& text, std::function<void()> fn) {
        auto* a = new QAction(text, grid);
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, grid, std::move(fn));
        grid->addAction(a);
        return a;
    };
    LineMenu menu;
    menu.add = popup(QStringLiteral("pmAddLine"), QStringLiteral("增行"), std::move(addLine));
    menu.del = popup(QStringLiteral("pmDelLine"), QStringLiteral("删行"), std::move(deleteLine));
    popup(QStringLiteral("pmColumns"), QStringLiteral("显示字段选择"), [grid] { ChooseGridColumns(grid); });
    popup(QStringLiteral("pmSaveGrid"), QStringLiteral("保存当前网格"),
          [grid, layoutKey] { ConfirmSaveGridLayout(grid, layoutKey); });
    // Only the add and delete actions are returned, so the caller can enable or disable them; the
    // other two work on their own.
    return menu;
}

} // namespace goodsui
