#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDataSet;
class TDBGrid;

// "会员提醒": members whose card expires within a number of days, whose
// birthday falls in a chosen month, and whose birthday comes within a number
// of days. The window knows nothing of the main window: it asks the callbacks
// set by its owner to find a member in the member list and to edit it.
class TfrmAwokeGl : public QDialog
{
    Q_OBJECT
public:
    // `fixedToday` fixes the day the lists are counted from (tests); without it
    // every refresh counts from the day it runs on.
    explicit TfrmAwokeGl(QWidget* parent = nullptr, const QDate& fixedToday = QDate());

    // Finds the member with this id in the member list; true when found.
    void setLocator(std::function<bool(int id)> locate) { m_locate = std::move(locate); }
    // Runs the member list's edit command on the member found; empty when
    // editing is not available.
    void setEditor(std::function<void()> edit) { m_edit = std::move(edit); }

    // Reads the settings and the three lists (done when created).
    void refresh();
    // True when none of the three lists holds a member.
    bool allEmpty() const;

    // Parts for the owner and the tests.
    int currentList() const; // 0..2
    TDataSet* dataSet(int list) const { return m_data[list]; }
    TDBGrid* grid(int list) const { return m_grids[list]; }
    QSpinBox* setting(int list) const { return m_settings[list]; }
    QCheckBox* startFlag() const { return m_chkFlag; }
    QTabWidget* tabs() const { return m_tabs; }

    // Commands of the current list.
    void locateCurrent(); // double click
    void locateAndEdit(); // "定位到此会员"
    void print();
    void design();

signals:
    // "导出手机号码" (mobile = true) or "导出Email" for the current list: the
    // export mode of the list (3/4, 5/6, 7/8) and its rows.
    void exportRequested(int mode, TDataSet* rows);

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int r) override;

private:
    void loadList(int list);
    void saveSettings();

    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }
    QDate m_today;
    QTabWidget* m_tabs = nullptr;
    QCheckBox* m_chkFlag = nullptr;
    QSpinBox* m_settings[3] = {};
    TDBGrid* m_grids[3] = {};
    TDataSet* m_data[3] = {};
    QPushButton* m_btnDesign = nullptr;
    std::function<bool(int)> m_locate;
    std::function<void()> m_edit;
    bool m_saved = false;
};
