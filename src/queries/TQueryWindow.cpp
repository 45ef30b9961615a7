/*
 * Implements the frame shared by the query windows. The constructor builds the tool bar, a hidden
 * top filter panel and a tab widget. Each addPage call appends a tab with a hidden filter panel,
 * an optional result grid bound to its own TDataSet, and a four-label status bar. Subclasses call
 * addPage, add their filters, call finishPages, and implement runQuery, which usually ends in
 * openStatement. openStatement, navigate and the data set's signals keep each page's
 * TQueryNavigator in step with the current row, and m_navigating mutes the feedback while the
 * window moves the row itself. Print and export first wait for a pending record count.
 */
#include "queries/TQueryWindow.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/kinds.h"
#include "core/product.h"
#include "goods/goodsui.h"
#include "report/reportprint.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/dbgrid.h"
#include "widgets/gridlayout.h"
#include "widgets/ui_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Label and field pairs per row of a filter panel.
constexpr int kPairsPerRow = 4;

QString moneyFormat()
{
    return QStringLiteral("￥,0.00##;-￥,0.00##");
}
QString numberFormat()
{
    return QStringLiteral(",0.##;-,0.##");
}

// A fixed card-type box: Delete or Backspace clears the choice.
class TCardTypeBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    // Only a fixed box clears on Delete or Backspace; an editable box passes the key on so its
    // text can be edited. Index -1 leaves the text empty, which cardType reads as no filter.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!isEditable() && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace)) {
            setCurrentIndex(-1);
            return;
        }
        QComboBox::keyPressEvent(e);
    }
};
} // namespace

// Per-tab state held by m_pages and deleted in the destructor. grid and data stay null when the
// spec has no grid. from and to are set only by addDateRange on this page. cells counts the filter
// cells used so far, one cell per label and field pair.
struct TQueryWindow::Page
{
    PageSpec spec;
    QWidget* widget = nullptr;
    QWidget* filterPanel = nullptr;
    QGridLayout* filterLayout = nullptr;
    int cells = 0;
    TDBGrid* grid = nullptr;
    TDataSet* data = nullptr;
    QStatusBar* status = nullptr;
    QList<QLabel*> panels;
    TQueryNavigator nav;
    TCheckDateEdit* from = nullptr;
    TCheckDateEdit* to = nullptr;
};

TQueryWindow::TQueryWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Every fixed button gets NoFocus, so a click leaves the focus in the filters or the grid.
    // Buttons passed without a slot are wired further down by name.
    const auto add = [this](const char* name, const QString& text, void (TQueryWindow::*fn)()) {
        auto* b = new QToolButton(m_toolBar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFocusPolicy(Qt::NoFocus);
        m_toolBar->addWidget(b);
        if (fn)
            connect(b, &QToolButton::clicked, this, fn);
        return b;
    };
    add("tbQuery", QStringLiteral("查询"), &TQueryWindow::query);
    m_toolBar->addSeparator();
    add("tbFirst", QStringLiteral("首项"), nullptr);
    add("tbPrior", QStringLiteral("前项"), nullptr);
    add("tbNext", QStringLiteral("后项"), nullptr);
    add("tbLast", QStringLiteral("末项"), nullptr);
    m_toolBar->addSeparator();
    add("tbPrint", QStringLiteral("打印"), &TQueryWindow::print);
    add("tbSet", QStringLiteral("设置"), &TQueryWindow::design);
    add("tbExpert", QStringLiteral("导出"), &TQueryWindow::exportGrid);
    m_toolBar->addSeparator();
    add("tbExit", QStringLiteral("退出"), nullptr);
    // These names must match the ones given above, since button() looks them up by object name.
    // The lambda uses b = b because C++17 lambdas cannot capture a structured binding directly.
    const QPair<const char*, TQueryNavigator::Button> nav[] = {{"tbFirst", TQueryNavigator::First},
                                                               {"tbPrior", TQueryNavigator::Prior},
                                                               {"tbNext", TQueryNavigator::Next},
                                                               {"tbLast", TQueryNavigator::Last}};
    for (const auto& [name, b] : nav)
        connect(button(QLatin1String(name)), &QToolButton::clicked, this, [this, b = b] { navigate(b); });
    connect(button(QStringLiteral("tbExit")), &QToolButton::clicked, this, &QDialog::reject);
    lay->addWidget(m_toolBar);

    m_topPanel = new QWidget(this);
    m_topPanel->setObjectName(QStringLiteral("Panel1"));
    m_topLayout = new QGridLayout(m_topPanel);
    m_topLayout->setContentsMargins(4, 2, 4, 2);
    // Stays hidden until a field is placed with page -1; filterLayout shows it then.
    m_topPanel->hide();
    lay->addWidget(m_topPanel);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->setDocumentMode(true);
    // With a single page the tab bar is hidden.
    m_tabs->setTabBarAutoHide(true);
    lay->addWidget(m_tabs, 1);
    // Switching tabs refreshes the navigation buttons from the newly shown page's navigator.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { updateButtons(); });

    // Key presses go to handleKey, whose return value says whether the key is taken.
    new goodsui::KeyPreview(this, [this](QKeyEvent* e, QWidget* w) { return handleKey(e, w); });
}

TQueryWindow::~TQueryWindow()
{
    // Drops the report variable callback set by registerVariables, because that callback captures
    // this.
    report::TReportBindings::instance().clearVariableSource(this);
    // Pages are plain structs, not QObjects, so they are deleted by hand; their widgets belong to
    // the tab widget.
    qDeleteAll(m_pages);
}

TQueryWindow::Page& TQueryWindow::page(int index) const
{
    return *m_pages.at(index);
}

int TQueryWindow::addPage(const PageSpec& spec)
{
    auto* p = new Page;
    p->spec = spec;
    // The index is the page's position before it is appended. Page 0 gets "TabSheet1", "DBGridEh1"
    // and "StatusBar"; page 1 gets "TabSheet2", "DBGridEh2" and "StatusBar1".
    const int index = static_cast<int>(m_pages.size());
    const QString suffix = index == 0 ? QString() : QString::number(index);
    p->widget = new QWidget(m_tabs);
    p->widget->setObjectName(QStringLiteral("TabSheet") + QString::number(index + 1));
    auto* v = new QVBoxLayout(p->widget);
    v->setContentsMargins(0, 0, 0, 0);
    p->filterPanel = new QWidget(p->widget);
    p->filterLayout = new QGridLayout(p->filterPanel);
    p->filterLayout->setContentsMargins(4, 2, 4, 2);
    p->filterPanel->hide();
    v->addWidget(p->filterPanel);
    if (spec.withGrid) {
        p->data = new TDataSet(this);
        p->grid = new TDBGrid(p->widget);
        p->grid->setObjectName(QStringLiteral("DBGridEh") + QString::number(index + 1));
        p->grid->setDataSet(p->data);
        p->grid->setColumns(spec.columns);
        p->grid->setFooterVisible(true);
        // Every grid shows an F_IFnew column through cardTypeText: a stored 2 shows as the name of
        // card type 2, and a stored 7 shows as blank.
        p->grid->setDisplayText(QStringLiteral("F_IFnew"),
                                [](const QVariant& v, int) { return cardTypeText(v); });
        // Without sortRemarks, a column whose field name contains "mem" in any case, such as
        // r_mem, is left out of title sorting.
        if (!spec.sortRemarks)
            p->grid->setSortPredicate([](const TGridColumn& c) {
                return !c.fieldName.contains(QLatin1String("mem"), Qt::CaseInsensitive);
            });
        p->grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* n1 = new QAction(QStringLiteral("显示字段列表"), p->grid);
        n1->setObjectName(QStringLiteral("N1"));
        connect(n1, &QAction::triggered, this, &TQueryWindow::chooseColumns);
        auto* n2 = new QAction(QStringLiteral("保存当前设置"), p->grid);
        n2->setObjectName(QStringLiteral("N2"));
        connect(n2, &QAction::triggered, this, &TQueryWindow::saveLayout);
        p->grid->addActions({n1, n2});
        v->addWidget(p->grid, 1);
        // Row moves made by the user reach the navigator. Moves the window makes itself, under
        // m_navigating, are skipped because the navigator already knows them.
        connect(p->data, &TDataSet::currentRowChanged, this, [this, p](int row) {
            if (!m_navigating)
                p->nav.moved(row);
        });
        // A large result is counted after its first rows are shown.
        connect(p->data, &TDataSet::rowsAppended, this, [p] { p->nav.setRows(p->data->recordCount()); });
        // When counting ends, the navigator gets the final total, the status panel drops "…", and
        // buttons such as Last are re-evaluated.
        connect(p->data, &TDataSet::countReady, this, [this, p] {
            p->nav.setRows(p->data->recordCount());
            showCount(*p);
            updateButtons();
        });
    } else {
        // Without a grid, the stretch keeps the filter panel at the top.
        v->addStretch(1);
    }
    p->status = new QStatusBar(p->widget);
    p->status->setObjectName(QStringLiteral("StatusBar") + suffix);
    p->status->setSizeGripEnabled(false);
    // Labels 0 to 2 sit on the left. Label 3 is permanent, right-aligned and takes the spare
    // width. showCount writes to label 2, and the company title goes in label 3.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(p->status);
        l->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        l->setMinimumWidth(i == 3 ? 200 : 100);
        if (i == 3) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            p->status->addPermanentWidget(l, 1);
        } else {
            p->status->addWidget(l);
        }
        p->panels << l;
    }
    if (spec.companyTitle)
        p->panels[3]->setText(product::appTitle() + QStringLiteral("  "));
    v->addWidget(p->status);
    m_tabs->addTab(p->widget, spec.title);
    // The returned index matches the tab position only as long as no other tab is added before
    // this page.
    m_pages << p;
    return index;
}

void TQueryWindow::finishPages()
{
    // A stored layout replaces the designed columns only on grids that have a layout key.
    for (Page* p : m_pages)
        if (p->grid && !p->spec.layoutKey.isEmpty())
            LoadGridLayout(p->grid, p->spec.layoutKey);
    // This runs last so that every label placed so far is linked.
    linkLabelsToFields(this);
    updateButtons();
}

int TQueryWindow::currentPage() const
{
    // An empty tab widget reports -1, which becomes 0; callers still need page 0 to exist.
    return std::max(0, m_tabs->currentIndex());
}

void TQueryWindow::setCurrentPage(int page)
{
    m_tabs->setCurrentIndex(page);
}

TDBGrid* TQueryWindow::grid(int index) const
{
    return page(index).grid;
}

TDataSet* TQueryWindow::dataSet(int index) const
{
    return page(index).data;
}

QStatusBar* TQueryWindow::statusBar(int index) const
{
    return page(index).status;
}

QLabel* TQueryWindow::statusPanel(int index, int panel) const
{
    // value() gives nullptr for a panel number outside 0 to 3 instead of failing.
    return page(index).panels.value(panel);
}

QToolButton* TQueryWindow::button(const QString& name) const
{
    // An unknown name gives nullptr.
    return m_toolBar->findChild<QToolButton*>(name);
}

const TQueryNavigator& TQueryWindow::navigator(int index) const
{
    return page(index).nav;
}

QString TQueryWindow::cardTypeText(const QVariant& value)
{
    // Only the values 0 to 3 get a name. Non-numeric text, out-of-range numbers and database NULLs
    // give empty text; the isNull test keeps a NULL from showing as type 0.
    bool ok = false;
    const int t = value.toInt(&ok);
    if (!ok || value.isNull() || t < 0 || t > 3)
        return QString();
    return kinds::cardTypeName(static_cast<CardType>(t));
}

QToolButton* TQueryWindow::addToolButton(const QString& name, const QString& text, QToolButton* before)
{
    auto* b = new QToolButton(m_toolBar);
    b->setObjectName(name);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    // Looks for the action holding `before`. If none matches, at stays null and insertWidget
    // appends the button at the end.
    QAction* at = nullptr;
    for (QAction* a : m_toolBar->actions())
        if (m_toolBar->widgetForAction(a) == before)
            at = a;
    m_toolBar->insertWidget(at, b);
    return b;
}

// ---- filters

QGridLayout* TQueryWindow::filterLayout(int index)
{
    // A negative index means the top panel. Showing the panel here means a panel that never gets a
    // field stays hidden.
    if (index < 0) {
        m_topPanel->show();
        return m_topLayout;
    }
    page(index).filterPanel->show();
    return page(index).filterLayout;
}

void TQueryWindow::placeField(int index, const QString& label, QWidget* field, int span)
{
    QGridLayout* g = filterLayout(index);
    // Each panel counts its cells by reference, so the top panel and each page lay out
    // independently.
    int& cells = index < 0 ? m_topCells : page(index).cells;
    // A field that would cross the end of a row starts a new row. For example, with cells 3 and
    // span 2, 3 + 2 > 4, so cells becomes 4 and the field goes to row 1, column 0. Its field then
    // spans columns 1 to 3, and cells ends at 6.
    if (cells % kPairsPerRow + span > kPairsPerRow)
        cells += kPairsPerRow - cells % kPairsPerRow;
    const int row = cells / kPairsPerRow;
    const int col = (cells % kPairsPerRow) * 2;
    // The label lives on the field's panel, and as its buddy the field takes the focus from the
    // label's shortcut.
    auto* l = new QLabel(label, field->parentWidget());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(field);
    g->addWidget(l, row, col);
    g->addWidget(field, row, col + 1, 1, span * 2 - 1);
    cells += span;
}

void TQueryWindow::addField(int index, const QString& label, QWidget* field, int span)
{
    placeField(index, label, field, span);
}

QLineEdit* TQueryWindow::addEdit(int index, const QString& label, const QString& name)
{
    auto* e = new QLineEdit(index < 0 ? m_topPanel : page(index).filterPanel);
    e->setObjectName(name);
    placeField(index, label, e, 1);
    return e;
}

QComboBox* TQueryWindow::addListBox(int index, const QString& label, const QString& name,
                                    std::function<QStringList()> items)
{
    // Starts with no choice, so billFilter reads empty level and clerk text until the user picks
    // an item.
    auto* c =
        new goodsui::TRefillCombo(index < 0 ? m_topPanel : page(index).filterPanel, name, std::move(items));
    c->setCurrentIndex(-1);
    placeField(index, label, c, 1);
    return c;
}

QComboBox* TQueryWindow::addCardTypeBox(int index, const QString& label, const QString& name, bool editable)
{
    auto* c = new TCardTypeBox(index < 0 ? m_topPanel : page(index).filterPanel);
    c->setObjectName(name);
    // Item positions 0 to 2 are what cardType returns, so "1：折扣卡" yields 0.
    c->addItems({QStringLiteral("1：折扣卡"), QStringLiteral("2：储值卡"), QStringLiteral("3：计次卡")});
    c->setEditable(editable);
    // NoInsert keeps typed text out of the list, so text matching no item gives -1 from cardType.
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setCurrentIndex(-1);
    placeField(index, label, c, 1);
    return c;
}

void TQueryWindow::addDateRange(int index, const QString& label, const QString& fromName,
                                const QString& toName, bool ticked)
{
    QWidget* parent = index < 0 ? m_topPanel : page(index).filterPanel;
    auto* from = new TCheckDateEdit(parent);
    from->setObjectName(fromName);
    auto* to = new TCheckDateEdit(parent);
    to->setObjectName(toName);
    // The default range runs from the first day of this month to today; `ticked` decides whether
    // either bound filters at all.
    const QDate today = QDate::currentDate();
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(today);
    from->setChecked(ticked);
    to->setChecked(ticked);
    placeField(index, label + QStringLiteral("自"), from, 1);
    placeField(index, QStringLiteral("至"), to, 1);
    // Only page dates are stored. Dates on the top panel are not reachable through fromDate,
    // toDate or memoDate.
    if (index >= 0) {
        page(index).from = from;
        page(index).to = to;
    }
}

TCheckDateEdit* TQueryWindow::fromDate(int index) const
{
    return page(index).from;
}

TCheckDateEdit* TQueryWindow::toDate(int index) const
{
    return page(index).to;
}

querystore::DateRange TQueryWindow::dateRange(const TCheckDateEdit* from, const TCheckDateEdit* to)
{
    // An unticked bound stays at its default, leaving that side of the range open.
    querystore::DateRange r;
    if (from && from->isChecked())
        r.from = from->date();
    if (to && to->isChecked())
        r.to = to->date();
    return r;
}

querystore::CardTypeFilter TQueryWindow::cardType(const QComboBox* box)
{
    // Blank or space-only text means no filter. Any other text is matched as typed, so "2：储值卡"
    // gives 1.
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return box->findText(box->currentText(), Qt::MatchExactly); // -1: no item, so no member
}

TQueryWindow::BillFilterBoxes TQueryWindow::addBillFilters(int index, const QString& word, bool goods)
{
    BillFilterBoxes b;
    // Dates start unticked, so bill windows show all dates until a box is ticked. With four pairs
    // per row, the two dates, bill code and card number fill row 0. Name, level, type and clerk
    // fill row 1, and the goods boxes fill row 2.
    addDateRange(index, word + QStringLiteral("日期："), QStringLiteral("dtpFromDate"),
                 QStringLiteral("dtpToDate"), false);
    b.code = addEdit(index, word + QStringLiteral("单号："), QStringLiteral("edtcode"));
    b.card = addEdit(index, QStringLiteral("会员卡号："), QStringLiteral("edtHYcode"));
    b.name = addEdit(index, QStringLiteral("会员姓名："), QStringLiteral("edtName"));
    b.level = addListBox(index, QStringLiteral("会员级别："), QStringLiteral("cbbJibie"),
                         [] { return querystore::levelNames(*dmData); });
    b.type = addCardTypeBox(index, QStringLiteral("办卡类型："), QStringLiteral("cbbIFnew"), false);
    b.clerk = addListBox(index, QStringLiteral("营 业 员："), QStringLiteral("cbbEmpName"),
                         [] { return querystore::clerkNames(*dmData); });
    // Without goods the three goods boxes stay null, which billFilter tests.
    if (goods) {
        b.goodsCode = addEdit(index, QStringLiteral("商品编号："), QStringLiteral("edtgoodcode"));
        b.goodsName = addEdit(index, QStringLiteral("商品名称："), QStringLiteral("edtgoodName"));
        b.remark = addEdit(index, QStringLiteral("备    注："), QStringLiteral("edtMem"));
    }
    return b;
}

querystore::BillFilter TQueryWindow::billFilter(int index, const BillFilterBoxes& b) const
{
    querystore::BillFilter f;
    // The dates are read from the page that addDateRange recorded, so the bill filters must sit on
    // a real page, not on -1.
    f.dates = dateRange(fromDate(index), toDate(index));
    f.billCode = b.code->text();
    f.cardNo = b.card->text();
    f.name = b.name->text();
    f.level = b.level->currentText();
    f.cardType = cardType(b.type);
    f.clerk = b.clerk->currentText();
    // All three goods boxes are created together, so testing goodsCode alone is enough.
    if (b.goodsCode) {
        f.goodsCode = b.goodsCode->text();
        f.goodsName = b.goodsName->text();
        f.remark = b.remark->text();
    }
    return f;
}

// ---- columns

TGridColumn TQueryWindow::textColumn(const QString& field, const QString& title, int width)
{
    return TGridColumn::make(field, title, width);
}

TGridColumn TQueryWindow::moneyColumn(const QString& field, const QString& title, bool sum, int width)
{
    return TGridColumn::make(field, title, width, TGridColumn::AlignRight, moneyFormat(),
                             sum ? TGridColumn::FooterSum : TGridColumn::FooterNone);
}

TGridColumn TQueryWindow::numberColumn(const QString& field, const QString& title, bool sum, int width)
{
    return TGridColumn::make(field, title, width, TGridColumn::AlignRight, numberFormat(),
                             sum ? TGridColumn::FooterSum : TGridColumn::FooterNone);
}

// ---- commands

bool TQueryWindow::openStatement(int index, const querystore::Statement& statement)
{
    Page& p = page(index);
    // While the statement loads, row changes from the data set do not reach the navigator;
    // opened() or closed() resets it afterwards.
    m_navigating = true;
    // A statement with an order is read page by page: the first rows show
    // at once whatever the size of the result.
    const bool ok = statement.order.isEmpty() ? dmData->OpenQuery(statement.sql, *p.data, statement.params)
                                              : dmData->OpenPaged(querystore::pagedQuery(statement), *p.data);
    m_navigating = false;
    // On failure the page shows no result instead of the previous one.
    if (!ok) {
        p.data->close();
        p.nav.closed();
        return false;
    }
    // For a paged statement this count covers only the rows read so far; rowsAppended and
    // countReady raise it later.
    p.nav.opened(p.data->recordCount());
    showCount(p);
    return true;
}

void TQueryWindow::showCount(Page& p)
{
    // Shows "…" until the count is known; a counted result of 1250 rows shows "记录数/1250".
    p.panels[2]->setText(QStringLiteral("记录数/") + (p.data->isCounted()
                                                          ? QString::number(p.data->recordCount())
                                                          : QStringLiteral("…")));
}

void TQueryWindow::waitForCount(Page& p)
{
    // Pages without a grid have no data set, so there is nothing to wait for.
    if (!p.data || p.data->isCounted())
        return;
    p.data->waitForCount(); // countReady updates the navigator and the panel
}

void TQueryWindow::query()
{
    // Checking the button means a subclass that disables 查询 blocks every path into runQuery.
    if (!button(QStringLiteral("tbQuery"))->isEnabled())
        return;
    runQuery(currentPage());
}

void TQueryWindow::navigate(TQueryNavigator::Button b)
{
    // Uses resultPage, which a subclass can point away from the page in front.
    Page& p = page(resultPage());
    if (!p.grid)
        return;
    // The last row of a result still being counted is known once counted;
    // the row after the last one read comes with the next page.
    if (b == TQueryNavigator::Last)
        waitForCount(p);
    else if (b == TQueryNavigator::Next && p.nav.row() >= p.data->recordCount() - 1 && p.data->canFetchMore())
        p.data->fetchMore();
    // A negative row means no move.
    const int row = p.nav.press(b);
    if (p.nav.isOpen() && row >= 0) {
        m_navigating = true;
        p.data->setCurrentRow(row);
        m_navigating = false;
    }
    updateButtons();
}

void TQueryWindow::updateButtons()
{
    // Before the first addPage there is no navigator to read.
    if (m_pages.isEmpty())
        return;
    const TQueryNavigator& nav = page(resultPage()).nav;
    button(QStringLiteral("tbFirst"))->setEnabled(nav.isEnabled(TQueryNavigator::First));
    button(QStringLiteral("tbPrior"))->setEnabled(nav.isEnabled(TQueryNavigator::Prior));
    button(QStringLiteral("tbNext"))->setEnabled(nav.isEnabled(TQueryNavigator::Next));
    button(QStringLiteral("tbLast"))->setEnabled(nav.isEnabled(TQueryNavigator::Last));
}

QString TQueryWindow::memoDate(int index) const
{
    const Page& p = page(index);
    // A page without a date range gives empty memoDate text.
    if (!p.from || !p.to)
        return QString();
    return DateRangeCaption(p.from->isChecked(), p.from->date(), p.to->isChecked(), p.to->date(),
                            p.spec.dateWord);
}

void TQueryWindow::registerVariables(int index)
{
    report::TReportBindings& shared = report::TReportBindings::instance();
    // An empty dateWord removes any earlier callback, so a template never reads another page's
    // dates. The callback captures the index and reads the dates only when asked; any other
    // variable name gets an invalid QVariant.
    if (page(index).spec.dateWord.isEmpty()) {
        shared.clearVariableSource(this);
        return;
    }
    shared.setVariableSource(this, [this, index](const QString& name) -> QVariant {
        if (name == QLatin1String("memoDate"))
            return memoDate(index);
        return {};
    });
}

void TQueryWindow::print()
{
    const int index = currentPage();
    Page& p = page(index);
    // Printing needs a grid, a template and an open result; designing, below, does not need an
    // open result.
    if (!p.grid || p.spec.templateName.isEmpty() || !p.data->isOpen())
        return;
    registerVariables(index);
    waitForCount(p); // the report reads every row
    PrintReport(p.spec.templateName, p.data, this);
}

void TQueryWindow::design()
{
    const int index = currentPage();
    Page& p = page(index);
    if (!p.grid || p.spec.templateName.isEmpty())
        return;
    registerVariables(index);
    DesignReport(p.spec.templateName, p.data, this);
}

void TQueryWindow::exportGrid()
{
    Page& p = page(resultPage());
    if (!p.grid)
        return;
    waitForCount(p); // the sheet gets every row
    dmData->ExportGridToExcel(p.grid->exportTable(), p.spec.exportTitle, true);
}

void TQueryWindow::chooseColumns()
{
    if (TDBGrid* g = page(currentPage()).grid)
        ChooseGridColumns(g);
}

void TQueryWindow::saveLayout()
{
    Page& p = page(currentPage());
    if (p.grid && !p.spec.layoutKey.isEmpty())
        ConfirmSaveGridLayout(p.grid, p.spec.layoutKey);
}

bool TQueryWindow::handleKey(QKeyEvent* e, QWidget* target)
{
    // A key runs its command only when the matching button exists and is enabled.
    const auto run = [this](const char* name, const std::function<void()>& fn) {
        if (QToolButton* b = button(QLatin1String(name)); b && b->isEnabled())
            fn();
    };
    // Ctrl+Q is taken even while 查询 is disabled.
    if (e->key() == Qt::Key_Q && e->modifiers() == Qt::ControlModifier) {
        run("tbQuery", [this] { query(); });
        return true;
    }
    // Any modifier other than keypad leaves the key untaken, so keypad Enter and End still work.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Escape:
        // Not taken: the window closes either way.
        run("tbExit", [this] { button(QStringLiteral("tbExit"))->click(); });
        return true;
    // The paging keys navigate but return false, leaving the key untaken.
    case Qt::Key_PageUp:
        run("tbPrior", [this] { navigate(TQueryNavigator::Prior); });
        return false;
    case Qt::Key_PageDown:
        run("tbNext", [this] { navigate(TQueryNavigator::Next); });
        return false;
    case Qt::Key_Home:
        run("tbFirst", [this] { navigate(TQueryNavigator::First); });
        return false;
    case Qt::Key_End:
        run("tbLast", [this] { navigate(TQueryNavigator::Last); });
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Multi-line editors keep Enter for new lines; anywhere else Enter moves the focus on like
        // Tab.
        if (qobject_cast<QPlainTextEdit*>(target) || qobject_cast<QTextEdit*>(target))
            return false;
        goodsui::focusNext(this);
        return true;
    default:
        return false;
    }
}
