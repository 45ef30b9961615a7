/*
 * Drives the reminder window TfrmAwokeGl three ways: from the main window's act402 command as a
 * modal dialog caught by DialogDriver, directly to locate and edit the current member, and at the
 * main window's start when the awokeflag setting is on. addDueMembers makes one member due in the
 * expiry list and one in the day-birthday list, and the lists' settings come from the config keys
 * awokeday1 to awokeday3. The command test also shows that a changed setting is written back when
 * the window closes.
 */
#include "core/config.h"
#include "core/dialect.h"
#include "memberfixtures.h"
#include "members/TfrmAwokeGl.h"
#include "report/TfrmReportPreview.h"
#include "report/reportengine.h"
#include "report/reportprint.h"
#include "widgets/dbgrid.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>

// The reminders window from the main window: command 402 and the start.
class TestReminderWindow : public QObject
{
    Q_OBJECT
private slots:
    void commandShowsDueMembers();
    void locateAndEdit_data();
    void locateAndEdit();
    void startShowsWindowWhenSomethingIsDue_data();
    void startShowsWindowWhenSomethingIsDue();
};

namespace {
// Dates are relative to the real current date, so the due members are due on whatever day the test
// runs.
QString day(int offset)
{
    return dates::text(QDate::currentDate().addDays(offset));
}

// B: card expiring in 2 days; C: birthday today (born years ago); D: nothing due.
void addDueMembers(TestEnv& env)
{
    addMember(env, "B", 0, 0);
    addMember(env, "C", 0, 0);
    addMember(env, "D", 0, 0);
    env.exec("update t_member set F_toDate=? where F_hycode='B'", {day(2)});
    env.exec("update t_member set F_birthday=? where F_hycode='C'",
             {dates::text(QDate::currentDate().addYears(-30))});
    env.exec("update t_member set F_birthday=? where F_hycode='D'", {day(-40)});
}

QStringList cards(TDataSet* set)
{
    QStringList out;
    for (int r = 0; r < set->recordCount(); ++r)
        out << set->value(r, "F_hycode").toString() + ":" + set->value(r, "F_num").toString();
    return out;
}
} // namespace

void TestReminderWindow::commandShowsDueMembers()
{
    TestEnv env;
    addDueMembers(env);
    appenv::config().writeInteger("set", "awokeday1", 3);
    appenv::config().writeInteger("set", "awokeday3", 1);
    // Copies the frAwokeFx* report files into the environment's Qr folder before the window
    // prints.
    const QDir from(QStringLiteral(MM_QR_DIR));
    QDir().mkpath(env.dir() + "Qr");
    for (const QString& f : from.entryList({"frAwokeFx*"}, QDir::Files))
        QFile::copy(from.filePath(f), env.dir() + "Qr/" + f);
    QStringList printed;
    // While the hook is set, every preview shown adds its page texts to printed. The hook is
    // cleared after the command so later previews are not caught.
    report::setShowHook([&printed](QDialog& w) {
        if (auto* p = qobject_cast<TfrmReportPreview*>(&w))
            for (int i = 0; i < p->preparedReport().pageCount(); ++i)
                printed << p->preparedReport().pageTexts(i);
    });
    TFrmMain main;
    showAll(main);
    int shown = 0;
    // Any other dialog is rejected at once; only the reminder window is inspected.
    DialogDriver driver([&](QDialog& dlg) {
        auto* w = qobject_cast<TfrmAwokeGl*>(&dlg);
        if (!w)
            return int(QDialog::Rejected);
        ++shown;
        // The checks run in a lambda called at once. A failing QCOMPARE returns only from the
        // lambda, so the driver still returns a result and the dialog closes instead of staying
        // open.
        [&] {
            QCOMPARE(w->windowTitle(), QStringLiteral("会员提醒"));
            QCOMPARE(w->tabs()->count(), 3);
            QCOMPARE(w->tabs()->tabText(2), QStringLiteral("生日提醒(按日)"));
            QCOMPARE(w->currentList(), 0);
            QCOMPARE(w->setting(1)->value(), QDate::currentDate().month());
            QCOMPARE(cards(w->dataSet(0)), QStringList{"B:2"});
            // Only C is required in the month list, since other rows may also be listed there.
            QVERIFY(cards(w->dataSet(1)).contains("C:0"));
            QCOMPARE(cards(w->dataSet(2)), QStringList{"C:0"});
            // The stored layouts give the grids their columns.
            QCOMPARE(w->grid(0)->column(0).fieldName, QStringLiteral("F_toDate"));
            QCOMPARE(w->grid(2)->column(0).fieldName, QStringLiteral("F_birthday"));
            // Each list prints through its own template.
            w->tabs()->setCurrentIndex(2);
            w->print();
            QVERIFY(printed.contains("C"));
            QVERIFY(!printed.contains("B"));
            // A double click on the birthday list finds the member in the main list.
            w->tabs()->setCurrentIndex(2);
            w->dataSet(2)->setCurrentRow(0);
            // Setting the first list's value to 9 before leaving lets the final checks show that
            // it was saved to awokeday1.
            w->setting(0)->setValue(9);
            w->locateCurrent();
            QVERIFY(!w->isVisible());
        }();
        return int(QDialog::Rejected);
    });
    main.command("act402")->trigger();
    report::setShowHook(nullptr);
    QCOMPARE(shown, 1);
    QCOMPARE(main.memberSet()->field("F_hycode").toString(), QStringLiteral("C"));
    // Closing keeps the settings.
    QCOMPARE(appenv::config().readInteger("set", "awokeday1"), 9);
    QCOMPARE(appenv::config().readInteger("set", "awokeday2"), QDate::currentDate().month());
}

void TestReminderWindow::locateAndEdit_data()
{
    QTest::addColumn<bool>("found");
    QTest::newRow("member in the list: edited") << true;
    QTest::newRow("member not in the list: not edited") << false;
}

// "定位到此会员" edits only a member found in the member list; the window
// closes either way.
void TestReminderWindow::locateAndEdit()
{
    QFETCH(bool, found);
    TestEnv env;
    addDueMembers(env);
    appenv::config().writeInteger("set", "awokeday3", 1);
    TfrmAwokeGl w;
    QList<int> asked;
    int edited = 0;
    w.setLocator([&](int id) {
        asked << id;
        return found;
    });
    w.setEditor([&] { ++edited; });
    w.show();
    w.tabs()->setCurrentIndex(2);
    w.dataSet(2)->setCurrentRow(0);
    w.locateAndEdit();
    // The locator is asked exactly once, with C's F_ID, the member on the current row of the day
    // list.
    QCOMPARE(asked, QList<int>{env.value("select F_ID from t_member where F_hycode='C'").toInt()});
    // The editor runs only when the locator reports the member found.
    QCOMPARE(edited, found ? 1 : 0);
    QVERIFY(!w.isVisible());
}

void TestReminderWindow::startShowsWindowWhenSomethingIsDue_data()
{
    QTest::addColumn<bool>("due");
    QTest::newRow("a member due: stays open") << true;
    QTest::newRow("nobody due: closes itself") << false;
}

void TestReminderWindow::startShowsWindowWhenSomethingIsDue()
{
    QFETCH(bool, due);
    TestEnv env;
    if (due)
        addDueMembers(env);
    else
        addMember(env, "D", 0, 0);
    appenv::config().writeBool("set", "awokeflag", true);
    // With both day settings at 0, only today's events count. C's birthday is listed, while B's
    // card, which expires in two days, is not.
    appenv::config().writeInteger("set", "awokeday1", 0);
    appenv::config().writeInteger("set", "awokeday3", 0);
    TFrmMain main;
    main.show();
    // A window that closes itself may be queued for deletion. Flushing deferred deletes lets
    // findChild return null in that case, which the nobody-due branch accepts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* w = main.findChild<TfrmAwokeGl*>();
    if (!due) {
        QVERIFY(!w || !w->isVisible());
        return;
    }
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w->startFlag()->isChecked());
    QCOMPARE(cards(w->dataSet(2)), QStringList{"C:0"});
    QCOMPARE(cards(w->dataSet(0)), QStringList{});
    w->close();
}

QTEST_MAIN(TestReminderWindow)
#include "test_reminderwindow.moc"
