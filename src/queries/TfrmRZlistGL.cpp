/*
 * Builds the operation log window, which adds a button that deletes the listed rows. runQuery
 * enables the delete, print and export buttons, stores the current filter in m_shown, and calls
 * openRows. openRows records the newest log id in m_shownUpTo and then lists the rows matching
 * m_shown. clearRows passes that remembered filter and id to logstore::clear, so the deletion is
 * bounded by what was read, not by whatever the filter widgets hold now. Afterwards it reopens the
 * list. print sends every row of the open data set to the grid printer.
 */
#include "queries/TfrmRZlistGL.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "report/reportprint.h"
#include "widgets/dbgrid.h"

#include <QComboBox>
#include <QToolButton>

TfrmRZlistGL::TfrmRZlistGL(QWidget* parent)
    : TQueryWindow(QStringLiteral("frmRZlistGL"), QStringLiteral("工作日志管理"), parent)
{
    PageSpec spec;
    spec.layoutKey = QStringLiteral("rzlistgl");
    spec.exportTitle = QStringLiteral("工作日志列表");
    spec.sortRemarks = true;
    spec.columns = {
        textColumn(QStringLiteral("F_EmpName"), QStringLiteral("操作员"), 90),
        textColumn(QStringLiteral("F_OperType"), QStringLiteral("操作类型"), 300),
        textColumn(QStringLiteral("F_OperDate"), QStringLiteral("操作日期"), 90),
        textColumn(QStringLiteral("F_OperTime"), QStringLiteral("操作时间"), 80),
    };
    addPage(spec);
    addDateRange(0, QStringLiteral("操作日期："), QStringLiteral("dtpFromDate"), QStringLiteral("dtpToDate"),
                 false);
    m_type = addListBox(0, QStringLiteral("操作类型："), QStringLiteral("cbbOperType"),
                        [] { return logstore::operTypes(*dmData); });
    m_operator = addListBox(0, QStringLiteral("操 作 员："), QStringLiteral("cbbEmpName"),
                            [] { return logstore::operatorNames(*dmData); });
    finishPages();

    // Hides the settings button and inserts the 清除 button before tbFirst. The new button and the
    // export button stay disabled until a query has run.
    button(QStringLiteral("tbSet"))->hide();
    QToolButton* del =
        addToolButton(QStringLiteral("tbDel"), QStringLiteral("清除"), button(QStringLiteral("tbFirst")));
    connect(del, &QToolButton::clicked, this, &TfrmRZlistGL::clearRows);
    del->setEnabled(false);
    button(QStringLiteral("tbExpert"))->setEnabled(false);
}

logstore::LogFilter TfrmRZlistGL::filter() const
{
    logstore::LogFilter f;
    f.dates = dateRange(fromDate(0), toDate(0));
    f.operType = m_type->currentText();
    f.operatorName = m_operator->currentText();
    return f;
}

bool TfrmRZlistGL::openRows()
{
    // The newest id is taken when the list is opened. clearRows hands it to logstore::clear
    // together with m_shown.
    m_shownUpTo = logstore::lastId(*dmData);
    return openStatement(0, logstore::rows(m_shown));
}

bool TfrmRZlistGL::runQuery(int)
{
    button(QStringLiteral("tbDel"))->setEnabled(true);
    button(QStringLiteral("tbPrint"))->setEnabled(true);
    button(QStringLiteral("tbExpert"))->setEnabled(true);
    m_shown = filter();
    return openRows();
}

void TfrmRZlistGL::clearRows()
{
    // Does nothing unless a query has enabled the button and the data set is open.
    if (!button(QStringLiteral("tbDel"))->isEnabled() || !dataSet()->isOpen())
        return;
    if (ShowMess(QStringLiteral("真的要清除当前所有工作日志记录吗？"), mkQuestion) != maYes)
        return;
    // If the delete fails, an error is shown. The list is reopened in either case, which also
    // refreshes m_shownUpTo.
    if (logstore::clear(*dmData, m_shown, m_shownUpTo) != store::Status::Ok)
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
    openRows();
}

void TfrmRZlistGL::print()
{
    TDataSet* data = dataSet();
    // A closed or empty data set prints nothing.
    if (!data->isOpen() || data->isEmpty())
        return;
    data->waitForCount(); // every row is printed
    const report::TGridPrint print = report::gridPrint(grid()->columns(), data);
    PrintGrid(print, QStringLiteral("工作日志列表"), 1, QStringLiteral("date"), QString(), this);
}
