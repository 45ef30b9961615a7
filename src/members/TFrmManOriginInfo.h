#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;

// The identity lookup ("身份查询"): the place of a post code or area code,
// what an identity number says about its holder, and where a mobile number
// is registered, read from the reference tables of the database.
class TFrmManOriginInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmManOriginInfo(QWidget* parent = nullptr);

    enum Page
    {
        PostCodePage = 0,
        IdNumberPage = 1,
        MobilePage = 2
    };

    QLineEdit* inputBox() const { return m_input; }
    QLabel* inputLabel() const { return m_label; }
    QPushButton* searchButton() const { return m_search; }
    QTabWidget* pages() const { return m_pages; }
    QTableWidget* postCodeGrid() const { return m_grid; }
    QPlainTextEdit* idNumberText() const { return m_idText; }
    QPlainTextEdit* mobileText() const { return m_mobileText; }
    QStatusBar* statusBar() const { return m_status; }

    // "搜索" on the current page.
    void search();

    static void Execute(QWidget* parent = nullptr);

private:
    void pageChanged(int page);
    void searchPostCode();
    void searchIdNumber();
    void searchMobile();
    void refuse(QPlainTextEdit* text, const QString& message, bool select);

    QLabel* m_label;
    QLineEdit* m_input;
    QPushButton* m_search;
    QTabWidget* m_pages;
    QTableWidget* m_grid;
    QPlainTextEdit* m_idText;
    QPlainTextEdit* m_mobileText;
    QStatusBar* m_status;
    QString m_countText; // of the last post code search
};
