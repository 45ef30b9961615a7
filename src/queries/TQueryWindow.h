#pragma once

#include "core/grid/gridcolumn.h"
#include "core/querynav.h"
#include "stores/querystore.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class TCheckDateEdit;
class TDataSet;
class TDBGrid;

// The frame of every query and statistics window: a tool bar (查询; 首项 前项
// 后项 末项; 打印 设置 导出; 退出), one or more pages each with its filter
// panel, read-only result grid and four-panel status bar, the keys (Ctrl+Q,
// Esc, Page Up/Down, Home, End, Enter as Tab), title sorting, the grid's
// pop-up menu, printing and design through the page's report template, and
// export of the grid. A window adds its filters and columns and opens its
// statement in runQuery().
class TQueryWindow : public QDialog
{
    Q_OBJECT
public:
    struct PageSpec
    {
        QString title;        // tab caption (several pages only)
        QString layoutKey;    // cfg_Grid key of the grid
        QString templateName; // report template; empty: 打印 and 设置 do nothing
        QString exportTitle;
        QString dateWord;         // word of "memoDate"; empty: no variable callback
        bool sortRemarks = false; // false: a "mem" column gets its mark but is not sorted
        bool companyTitle = true; // company title in the fourth status panel
        bool withGrid = true;
        QVector<TGridColumn> columns; // designed columns (used while no layout is stored)
    };

    TQueryWindow(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    ~TQueryWindow() override;

    // Parts for the windows and the tests.
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int currentPage() const;
    void setCurrentPage(int page);
    TDBGrid* grid(int page = 0) const;
    TDataSet* dataSet(int page = 0) const;
    QStatusBar* statusBar(int page = 0) const;
    QLabel* statusPanel(int page, int index) const;
    QToolButton* button(const QString& name) const;
    const TQueryNavigator& navigator(int page = 0) const;
    QTabWidget* tabs() const { return m_tabs; }

    // Tool bar commands (each acts on the page in front).
    void query();
    void navigate(TQueryNavigator::Button button);
    virtual void print();
    virtual void design();
    virtual void exportGrid();
    void chooseColumns();
    void saveLayout();

    // The date boxes of a page (none on pages without dates).
    TCheckDateEdit* fromDate(int page) const;
    TCheckDateEdit* toDate(int page) const;
    // Text of the variable "memoDate" of a page.
    QString memoDate(int page) const;

    // Card types as the grids show them; other values empty.
    static QString cardTypeText(const QVariant& value);

protected:
    // The page whose result navigation, print and export act on (the page in front).
    virtual int resultPage() const { return currentPage(); }
    // Opens the page's result from its filters; false when the database refused.
    virtual bool runQuery(int page) = 0;
    // Filters and columns of a page are added after it is made.
    int addPage(const PageSpec& spec);
    // Called once the pages are complete: stored layouts, first page in front.
    void finishPages();

    // Opens a statement into the page's result and shows the record count.
    bool openStatement(int page, const querystore::Statement& statement);

    // Filter controls, in tab order, on the page's filter panel (-1: the
    // panel above the pages).
    QLineEdit* addEdit(int page, const QString& label, const QString& name);
    QComboBox* addListBox(int page, const QString& label, const QString& name,
                          std::function<QStringList()> items);
    // Card types "1：折扣卡", "2：储值卡", "3：计次卡"; fixed or editable.
    QComboBox* addCardTypeBox(int page, const QString& label, const QString& name, bool editable);
    void addDateRange(int page, const QString& label, const QString& fromName, const QString& toName,
                      bool ticked);
    // Places a control of the window's own with its label.
    void addField(int page, const QString& label, QWidget* field, int span = 1);
    static querystore::DateRange dateRange(const TCheckDateEdit* from, const TCheckDateEdit* to);
    static querystore::CardTypeFilter cardType(const QComboBox* box);
    QToolButton* addToolButton(const QString& name, const QString& text, QToolButton* before);

    // The bill filters of the consumption and redemption windows, in tab
    // order: "<word>日期：", "<word>单号：", card number, name, level, card
    // type, salesperson and, with `goods`, goods code, goods name and remark.
    struct BillFilterBoxes
    {
        QLineEdit* code = nullptr;
        QLineEdit* card = nullptr;
        QLineEdit* name = nullptr;
        QComboBox* level = nullptr;
        QComboBox* type = nullptr;
        QComboBox* clerk = nullptr;
        QLineEdit* goodsCode = nullptr;
        QLineEdit* goodsName = nullptr;
        QLineEdit* remark = nullptr;
    };
    BillFilterBoxes addBillFilters(int page, const QString& word, bool goods);
    querystore::BillFilter billFilter(int page, const BillFilterBoxes& boxes) const;

    // Column helpers with the windows' display formats.
    static TGridColumn textColumn(const QString& field, const QString& title, int width = 80);
    static TGridColumn moneyColumn(const QString& field, const QString& title, bool sum = false,
                                   int width = 90);
    static TGridColumn numberColumn(const QString& field, const QString& title, bool sum = false,
                                    int width = 70);

    bool handleKey(QKeyEvent* event, QWidget* target);
    QToolBar* toolBar() const { return m_toolBar; }

private:
    struct Page;
    Page& page(int index) const;
    QGridLayout* filterLayout(int page);
    void placeField(int page, const QString& label, QWidget* field, int span);
    void updateButtons();
    void registerVariables(int page);
    void showCount(Page& p);
    // Counts a page's result now when its count has not come yet.
    void waitForCount(Page& p);

    QToolBar* m_toolBar = nullptr;
    QWidget* m_topPanel = nullptr;
    QGridLayout* m_topLayout = nullptr;
    int m_topCells = 0;
    QTabWidget* m_tabs = nullptr;
    QVector<Page*> m_pages;
    bool m_navigating = false;
};
