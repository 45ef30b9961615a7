// The query windows through the main window's commands: filters, record
// count, keys, sorting, printing, export, layouts, the shift handover and
// the log viewer.
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/support.h"
#include "widgets/dbgrid.h"
#include "widgets/TCheckDateEdit.h"
#include "queries/TFrmXsRecDetail.h"
#include "queries/TfrmHyJiaobanDetail.h"
#include "queries/TfrmHyXiaoFeiDetail.h"
#include "queries/TfrmRZlistGL.h"
#include "queryfixtures.h"
#include "report/TfrmReportPreview.h"
#include "report/reportprint.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// The program folder of a test gets the shipped report templates.
void shipTemplates(TestEnv& env)
{
    const QDir from(QStringLiteral(MM_QR_DIR));
    QDir().mkpath(env.dir() + QStringLiteral("Qr"));
    for (const QString& f : from.entryList(QDir::Files))
        QFile::copy(from.filePath(f), env.dir() + QStringLiteral("Qr/") + f);
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString xlsxText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,zipfile;z=zipfile.ZipFile(sys.argv[1]);"
                            "print(z.read('xl/workbook.xml').decode());print(z.read('xl/sharedStrings.xml').decode())"),
             path});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList column(TDataSet* set, const QString& field)
{
    QStringList out;
    for (int r = 0; r < set->recordCount(); ++r)
        out << set->value(r, field).toString();
    return out;
}

// The texts a grid column shows, row by row (dates read back from either
// engine's form show alike).
QStringList shownColumn(TDBGrid* grid, const QString& field)
{
    QStringList out;
    const int col = grid->findColumn(field);
    for (int r = 0; r < grid->gridModel()->rowCount(); ++r)
        out << grid->gridModel()->cellText(r, col);
    return out;
}

// Runs the window given to the exec hook through `fn` and closes it.
template<class Window>
struct Drive
{
    std::function<void(Window&)> fn;
    int opened = 0;
    explicit Drive(std::function<void(Window&)> f) : fn(std::move(f))
    {
        // Every dialog the command runs through the exec hook comes here. Only a dialog of type
        // Window is counted and handed to fn; any other dialog passes untouched. Every dialog is
        // reported as Rejected, so the command goes on as if the user had cancelled once fn
        // returns. fn may refer to this Drive, as the tests do through drive.opened, because it
        // only runs when a dialog is executed, after construction.
        commands::setExecHook([this](QDialog& d) {
            if (auto* w = qobject_cast<Window*>(&d)) {
                ++opened;
                fn(*w);
            }
            return int(QDialog::Rejected);
        });
    }
    // The hook is removed when the Drive goes out of scope, so later commands never call a lambda
    // whose captured locals are gone.
    ~Drive() { commands::setExecHook(nullptr); }
};

} // namespace

class TestQueryWindows : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts with a show hook that does nothing, so a report shown without a hook of its
    // own opens no preview window. cleanup drops both hooks so no lambda that captures a test's
    // locals outlives that test.
    void init() { report::setShowHook([](QDialog&) {}); }
    void cleanup()
    {
        report::setShowHook(nullptr);
        TdmData::setOpenFileHandler(nullptr);
    }
    void consumptionDetailEndToEnd();
    void keysAndSorting();
    void trackingPages();
    void shiftHandover();
    void logViewer();
};

void TestQueryWindows::consumptionDetailEndToEnd()
{
    TestEnv env;
    shipTemplates(env);
    queryfixtures::shop(env);
    env.dm().CurrentOperator = QStringLiteral("admin");
    TFrmMain main;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("detail.pdf"));
    QString pdfWritten;
    // The path is recorded only when the PDF export reports success, so the later comparison of
    // pdfWritten with pdf proves the file was written.
    report::setShowHook([&](QDialog& w) {
        if (auto* p = qobject_cast<TfrmReportPreview*>(&w); p && p->exportTo(TfrmReportPreview::ExportKind::Pdf, pdf))
            pdfWritten = pdf;
    });
    QString xlsx;
    // The handler receives the file the program asks to open after exporting, records its path and
    // returns true without opening anything. That path is then the written workbook read back
    // below.
    TdmData::setOpenFileHandler([&xlsx](const QString& path) {
        xlsx = path;
        return true;
    });

    QStringList bills;
    QString count;
    QString caption;
    bool sexShownAgain = true;
    Drive<TFrmXsRecDetail> drive([&](TFrmXsRecDetail& w) {
        auto* g = w.grid();
        // The first opening runs the filter, the query, printing, export and the layout save. The
        // second opening only reads whether F_sex is visible, which shows that the saved layout
        // was loaded.
        if (drive.opened == 1) {
            caption = w.windowTitle();
            w.findChild<QComboBox*>(QStringLiteral("cbbEmpName"))->setEditText(QStringLiteral("小李"));
            // The name filter ends in an apostrophe, yet two bills are still expected, so typed
            // quotes must not break the query.
            w.findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("李四'"));
            w.button(QStringLiteral("tbQuery"))->click();
            bills = column(w.dataSet(), QStringLiteral("dm_code"));
            count = w.statusPanel(0, 2)->text();
            w.button(QStringLiteral("tbPrint"))->click();
            w.button(QStringLiteral("tbExpert"))->click();
            // Hide a column and save the layout (answering yes).
            g->setColumnVisible(g->findColumn(QStringLiteral("F_sex")), false);
            // The answer is queued before the save action asks its question; maYes lets the save
            // go ahead, and the question's text is checked after the window closes.
            env.mess().answers = {maYes};
            g->findChild<QAction*>(QStringLiteral("N2"))->trigger();
        } else {
            sexShownAgain = g->column(g->findColumn(QStringLiteral("F_sex"))).visible;
        }
    });
    // The same command runs twice; each trigger goes through the hook, so drive.opened is 1 on the
    // first pass and 2 on the second.
    main.command(QStringLiteral("act404"))->trigger();
    main.command(QStringLiteral("act404"))->trigger();

    QCOMPARE(drive.opened, 2);
    QCOMPARE(caption, QStringLiteral("会员消费明细统计"));
    QCOMPARE(bills, (QStringList{"XF20240201001", "XF20240320001"}));
    QCOMPARE(count, QStringLiteral("记录数/2"));
    QVERIFY(env.mess().contains(QStringLiteral("真的要保存当前网格设置吗？")));
    QVERIFY2(!sexShownAgain, "the saved layout is used at the next opening");

    QVERIFY(!xlsx.isEmpty());
    const QString sheet = xlsxText(xlsx);
    QVERIFY2(sheet.contains(QStringLiteral("会员消费明细统计")), qPrintable(sheet.left(300)));
    QVERIFY(sheet.contains(QStringLiteral("XF20240201001")) && sheet.contains(QStringLiteral("XF20240320001")));
    // The workbook must hold the caption and both queried bills but not XF20240110001, so the
    // export carries the filtered rows, not the whole table.
    QVERIFY(!sheet.contains(QStringLiteral("XF20240110001")));

    QCOMPARE(pdfWritten, pdf);
    // The skip comes only after the export check, so a machine without pdftotext still tests that
    // the PDF was written.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("XF20240201001")) && text.contains(QStringLiteral("XF20240320001")),
             qPrintable(text.left(600)));
    // With neither date box checked, the date line prints fixed words for the open bounds instead
    // of dates.
    QVERIFY(text.contains(QStringLiteral("消费日期：自 启用系统 至 记帐最后一天")));
}

void TestQueryWindows::keysAndSorting()
{
    TestEnv env;
    queryfixtures::shop(env);
    TFrmXsRecDetail w;
    w.show();
    // The window is made active so that key clicks reach the focused editor and hasFocus checks
    // can hold.
    QApplication::setActiveWindow(&w);
    auto* name = w.findChild<QLineEdit*>(QStringLiteral("edtName"));
    auto* code = w.findChild<QLineEdit*>(QStringLiteral("edtcode"));
    QVERIFY(name && code);
    // No query at opening; the company title in the fourth panel.
    QVERIFY(!w.dataSet()->isOpen());
    QVERIFY(w.statusPanel(0, 3)->text().endsWith(QStringLiteral("  ")));
    QVERIFY(!w.fromDate(0)->isChecked() && !w.toDate(0)->isChecked());

    code->setFocus();
    // Ctrl+Q pressed inside an editor runs the query; the fixture gives 7 records with no filter.
    QTest::keyClick(code, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录数/7"));
    // PageDown moves one record here (row 0 to 1), and End goes to the last of the 7 (row 6),
    // which disables tbLast.
    QTest::keyClick(code, Qt::Key_PageDown);
    QCOMPARE(w.dataSet()->currentRow(), 1);
    QTest::keyClick(code, Qt::Key_End);
    QCOMPARE(w.dataSet()->currentRow(), 6);
    QVERIFY(!w.button(QStringLiteral("tbLast"))->isEnabled());
    // Home while typing moves the caret and also runs 首项.
    name->setText(QStringLiteral("abc"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Home);
    QCOMPARE(name->cursorPosition(), 0);
    QCOMPARE(w.dataSet()->currentRow(), 0);
    QVERIFY(!w.button(QStringLiteral("tbFirst"))->isEnabled());
    // Enter moves on as Tab.
    code->setFocus();
    // Focus changes can arrive through the event loop, so these checks wait with QTRY rather than
    // testing once.
    QTRY_VERIFY(code->hasFocus());
    QTest::keyClick(code, Qt::Key_Return);
    QTRY_VERIFY(w.findChild<QLineEdit*>(QStringLiteral("edtHYcode"))->hasFocus());

    // A remark title changes its mark but not the order; another column sorts.
    const QStringList before = column(w.dataSet(), QStringLiteral("dm_code"));
    TDBGrid* g = w.grid();
    // A click on the remark title sets the sort mark, but the row order read back afterwards must
    // be unchanged.
    g->clickTitle(g->findColumn(QStringLiteral("d_mem")));
    QCOMPARE(g->sortMarkColumn(), g->findColumn(QStringLiteral("d_mem")));
    QCOMPARE(column(w.dataSet(), QStringLiteral("dm_code")), before);
    // The same title is clicked twice, and the order must end with XF20240320001 first.
    g->clickTitle(g->findColumn(QStringLiteral("dm_code")));
    g->clickTitle(g->findColumn(QStringLiteral("dm_code")));
    QCOMPARE(w.dataSet()->value(0, QStringLiteral("dm_code")).toString(), QStringLiteral("XF20240320001"));

    // The card type shows as its name, other values empty.
    QCOMPARE(TQueryWindow::cardTypeText(1), QStringLiteral("储值卡"));
    QCOMPARE(TQueryWindow::cardTypeText(7), QString());
    // The fixed card-type box: "2：储值卡" is card type 1.
    env.mess().clear();
    auto* type = w.findChild<QComboBox*>(QStringLiteral("cbbIFnew"));
    type->setCurrentIndex(1);
    name->clear();
    w.query();
    QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录数/2"));
    QCOMPARE(env.mess().messages.size(), 0);

    // Esc leaves.
    QTest::keyClick(code, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TestQueryWindows::trackingPages()
{
    TestEnv env;
    queryfixtures::shop(env);
    TfrmHyXiaoFeiDetail w;
    // Unlike the detail window, this window opens with the first page's from-date already checked.
    QVERIFY(w.fromDate(0)->isChecked());
    w.fromDate(0)->setDate(QDate(2024, 1, 1));
    w.toDate(0)->setDate(QDate(2024, 12, 31));
    w.query();
    QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录数/3"));
    // Switching to page index 1 shows its day box at 7.
    w.setCurrentPage(1);
    QCOMPARE(w.daysBox()->value(), 7);
    // The edit text is set to an item's full text, "2：储值卡", which filters the second page.
    w.findChild<QComboBox*>(QStringLiteral("cbbIFnew1"))->setEditText(QStringLiteral("2：储值卡"));
    w.query();
    // Page 2 counts in its own status bar; today is long after the fixture's bills.
    QCOMPARE(w.statusPanel(1, 2)->text(), QStringLiteral("记录数/1"));
    QCOMPARE(w.dataSet(1)->value(0, QStringLiteral("F_Hycode")).toString(), QStringLiteral("A002"));
    // The first page's count is unchanged by the second page's query, so each page keeps its own
    // data set and status bar; only the first page shows the company title.
    QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录数/3"));
    QVERIFY(!w.statusPanel(0, 3)->text().isEmpty());
    QVERIFY(w.statusPanel(1, 3)->text().isEmpty());
    // Page 2 prints without the date variable.
    QCOMPARE(w.memoDate(1), QString());
    QCOMPARE(w.memoDate(0), QStringLiteral("消费日期：自 2024年01月01日 至 2024年12月31日"));
}

void TestQueryWindows::shiftHandover()
{
    TestEnv env;
    shipTemplates(env);
    queryfixtures::shop(env);
    env.dm().CurrentOperator = QStringLiteral("op1");
    // This login row is the one the handover window takes the shift start from, as checked by
    // shift().from below.
    env.exec("insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) values('op1','操作员登录成功！',"
             "'2024-01-01','00:00:00')");
    report::TPreparedReport printed;
    // The prepared report is copied out of the preview so its pages can be read after the window
    // has closed.
    report::setShowHook([&printed](QDialog& w) {
        if (auto* p = qobject_cast<TfrmReportPreview*>(&w))
            printed = p->preparedReport();
    });
    TFrmMain main;
    Drive<TfrmHyJiaobanDetail> drive([&](TfrmHyJiaobanDetail& w) {
        QCOMPARE(w.currentPage(), 2);
        QCOMPARE(w.shift().from, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        // The end bound is moved to the end of March so the fixture's bills up to then fall inside
        // the shift.
        w.setBounds(w.shift().from, QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
        w.button(QStringLiteral("tbPrint"))->click(); // nothing before a query
        QVERIFY(printed.pages.isEmpty());
        w.query();
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("ceprice1"))->text(), QStringLiteral("￥100.00"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("ceXJvalue"))->text(), QStringLiteral("￥160.00"));
        QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录数/3"));
        QCOMPARE(w.statusPanel(1, 2)->text(), QStringLiteral("记录数/1"));
        QCOMPARE(w.reportVariable(QStringLiteral("memTime")).toString(),
                 QStringLiteral("本班时间：自2024-01-01 00:00:00 至2024-03-31 23:59:59"));
        QCOMPARE(w.reportVariable(QStringLiteral("memCZ")).toString(), QStringLiteral("￥180.00"));
        QCOMPARE(w.reportVariable(QStringLiteral("memNum")).toString(), QStringLiteral("2"));
        w.button(QStringLiteral("tbPrint"))->click();
        // Navigation on the summary page acts on the top-ups.
        w.button(QStringLiteral("tbLast"))->click();
        QVERIFY(!w.navigator(1).isEnabled(TQueryNavigator::Last));
        QVERIFY(w.navigator(0).isEnabled(TQueryNavigator::Last));
    });
    main.command(QStringLiteral("act109"))->trigger();
    QCOMPARE(drive.opened, 1);
    // The printed first page must name a bill, a card and the operator; its texts are joined with
    // '|' for a single search.
    QVERIFY(!printed.pages.isEmpty());
    const QString text = printed.pageTexts(0).join(QLatin1Char('|'));
    QVERIFY2(text.contains(QStringLiteral("XF20240305001")) && text.contains(QStringLiteral("B003")),
             qPrintable(text.left(600)));
    QVERIFY(text.contains(QStringLiteral("op1")));
}

void TestQueryWindows::logViewer()
{
    TestEnv env;
    env.dm().CurrentOperator = QStringLiteral("admin");
    // The table is emptied first so only the four rows inserted here exist: three for amy, one for
    // bob.
    env.exec("delete from LogRec");
    env.exec("insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) values"
             "('amy','操作员登录成功！','2024-03-01','08:00:00'),('amy','会员卡 \"A001\" 续费！','2024-03-01','09:00:00'),"
             "('bob','操作员登录成功！','2024-03-01','08:30:00'),('amy','操作员登录成功！','2024-03-02','08:00:00')");
    TFrmMain main;
    QStringList after;
    Drive<TfrmRZlistGL> drive([&](TfrmRZlistGL& w) {
        // Before any query, delete and export are disabled and tbSet is hidden; clearRows at this
        // point changes nothing.
        QVERIFY(!w.button(QStringLiteral("tbDel"))->isEnabled());
        QVERIFY(!w.button(QStringLiteral("tbExpert"))->isEnabled());
        QVERIFY(w.button(QStringLiteral("tbSet"))->isHidden());
        w.clearRows(); // disabled: nothing
        // "am" matches amy's three rows but not bob's.
        w.findChild<QComboBox*>(QStringLiteral("cbbEmpName"))->setEditText(QStringLiteral("am"));
        w.query();
        QCOMPARE(w.statusPanel(0, 2)->text(), QStringLiteral("记录数/3"));
        QVERIFY(w.button(QStringLiteral("tbDel"))->isEnabled());
        // A declined confirmation keeps all three rows; the second press, answered yes, does the
        // clearing.
        env.mess().answers = {maNo};
        w.button(QStringLiteral("tbDel"))->click();
        QCOMPARE(w.dataSet()->recordCount(), 3);
        env.mess().answers = {maYes};
        w.button(QStringLiteral("tbDel"))->click();
        after = shownColumn(w.grid(), QStringLiteral("F_OperDate"));
    });
    main.command(QStringLiteral("act108"))->trigger();
    QCOMPARE(drive.opened, 1);
    QVERIFY(env.mess().contains(QStringLiteral("真的要清除当前所有工作日志记录吗？")));
    // amy's last login stays for her open shift; bob's rows are untouched.
    QCOMPARE(after, QStringList{"2024-03-02"});
    QCOMPARE(env.value("select count(*) from LogRec where F_EmpName = 'bob'").toInt(), 1);
    // The highest F_ID row is the one the viewer itself logged, so it is written after the
    // clearing.
    QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
             QStringLiteral("操作员日志管理！"));
}

QTEST_MAIN(TestQueryWindows)
#include "test_querywindows.moc"
