// Windows at the counter's smallest screen: 1024×768.
#include "app/TFrmMain.h"
#include "core/dataset.h"
#include "smallscreen.h"
#include "testenv.h"
#include "widgets/commandhooks.h"
#include "widgets/dbgrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {
// Usable area of the primary screen, the bound that every window and widget here must lie within.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The widget's rectangle on the screen.
QRect onScreen(const QWidget* w)
{
    // The widget's top-left corner mapped to global coordinates, combined with its size, so the
    // result can be compared with available().
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Opens the context menu of `w` and returns the menu that popped up.
QMenu* contextMenuOf(QWidget* w)
{
    // Sends a mouse context-menu event at (2,2) inside w, with the same point in global
    // coordinates.
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &ev);
    // Returns null when no popup is active or the active popup is not a QMenu; callers check the
    // result.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The texts of the menu's actions in menu order, with separators skipped.
QStringList actionTexts(const QMenu* m)
{
    QStringList out;
    for (const QAction* a : m->actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}
} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    // If this fails, QtTest skips the remaining tests, which all measure against this 1024×768
    // area.
    void initTestCase() { QCOMPARE(available().size(), QSize(1024, 768)); }

    void mainWindowLiesWithinTheScreen()
    {
        TestEnv env;
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(main.isMaximized()); // too small for its usual size
        QVERIFY(available().contains(main.frameGeometry()));
        auto* toolBar = main.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        QVERIFY(toolBar);
        for (QAction* a : toolBar->actions()) {
            // Hidden actions and separators have no button to check.
            if (a->isSeparator() || !a->isVisible())
                continue;
            QWidget* w = toolBar->widgetForAction(a);
            QVERIFY2(w && w->isVisible(), qPrintable(a->text())); // not pushed into the overflow menu
            QVERIFY2(available().contains(onScreen(w)), qPrintable(a->text()));
        }
        // These buttons and the count label must also lie within the screen.
        for (const char* name : {"btnFind", "btnAdvanced", "btnOther", "btnTopUp", "lblCount"}) {
            auto* w = main.findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w && available().contains(onScreen(w)), name);
        }
        // Checks each visible status bar widget, named by its object name in the failure message.
        for (QWidget* w : main.statusBar()->findChildren<QWidget*>())
            if (w->isVisible())
                QVERIFY2(available().contains(onScreen(w)), qPrintable(w->objectName()));
    }

    void otherOperationsMenuEverywhere()
    {
        TestEnv env;
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The four entries that each owner's context menu must list, in this order.
        const QStringList expected{QStringLiteral("会员卡挂失"), QStringLiteral("取消挂失"),
                                   QStringLiteral("会员换卡"), QStringLiteral("会员卡转帐")};
        auto* pages = main.findChild<QTabWidget*>(QStringLiteral("pcDetail"));
        QVERIFY(pages);
        QList<QWidget*> owners;
        for (const char* name : {"btnNav", "btnAdvanced", "btnFind", "btnOther", "btnTopUp"})
            owners << main.findChild<QWidget*>(QLatin1String(name));
        // Both the detail tab widget and its tab bar must show the same menu.
        owners << pages << pages->tabBar();
        for (QWidget* w : owners) {
            QVERIFY(w);
            QMenu* menu = contextMenuOf(w);
            QVERIFY2(menu, qPrintable(w->objectName()));
            QCOMPARE(actionTexts(menu), expected);
            // Closes the menu so that the next owner's popup becomes the active one.
            menu->close();
        }
    }

    // Each window a command opens lies within the screen, its labels and
    // buttons are as wide as their texts need (nothing cut off), and every
    // field has a name for screen readers (its caption label as buddy).
    void dialogsFitAndShowTheirTexts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("detailPage"); // page of the member's details before the command
        QTest::addColumn<int>("cardType");   // card of the fixture's member
        // The windows of the program so far; those of the edit menu and the
        // bill pages work on the member of the fixture.
        for (const char* c :
             {"act101",   "act102",      "act103", "act104", "act105", "act106", "act107",   "act108",
              "act109",   "act201",      "act202", "act204", "act205", "act208", "act605",   "act207",
              "act307",   "act308",      "act402", "act403", "act404", "act405", "act406",   "act407",
              "act501",   "act502",      "act503", "act506", "act603", "act604", "actTopUp", "btnAdvanced",
              "actAbout", "actIdentity", "act401", "act408", "act409", "act410", "act411"})
            QTest::newRow(c) << QString::fromLatin1(c) << 0 << 1;
        // The bill and top-up commands also run with detail page 1 or 2, or with card type 2 for
        // the member.
        QTest::newRow("consumption bill") << QStringLiteral("actBillNew") << 1 << 1;
        QTest::newRow("count-card bill") << QStringLiteral("actBillNew") << 1 << 2;
        QTest::newRow("count-card top-up") << QStringLiteral("actTopUp") << 0 << 2;
        QTest::newRow("redemption bill") << QStringLiteral("actBillNew") << 2 << 1;
    }
    void dialogsFitAndShowTheirTexts()
    {
        QFETCH(QString, command);
        QFETCH(int, detailPage);
        QFETCH(int, cardType);
        TestEnv env;
        // Commands run as operator admin.
        env.dm().CurrentOperator = QStringLiteral("admin");
        // Member A1 gets the card type from the data row and a birthday thirty years back.
        env.exec(QStringLiteral(
                     "insert into t_member(F_hycode,F_name,F_toDate,F_IFnew,F_jibie,F_HYstatus,F_fromDate,"
                     "F_beginJE,F_hyJF,F_birthday) "
                     "values('A1','张三','2099-01-01',?,'无卡用户','可  用','2024-01-01',100,50,?)"),
                 {cardType, QDate::currentDate().addYears(-30)});
        TFrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.statusButton(0)->click();
        QVERIFY(main.memberSet()->recordCount() > 0);
        QStringList faults;
        QStringList unnamed;
        int opened = 0;
        // setExecHook returns the previous hook, which is restored once the command returns.
        const auto old = commands::setExecHook([&](QDialog& dlg) {
            ++opened;
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg))
                faults << dlg.objectName() + QStringLiteral(" not shown");
            if (!available().contains(dlg.frameGeometry()))
                faults << dlg.objectName() + QStringLiteral(" off screen");
            for (QWidget* w : dlg.findChildren<QWidget*>()) {
                if (!w->isVisible())
                    continue;
                // Input fields need an accessible name. A line edit inside a combo box or spin box
                // is skipped.
                if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                    qobject_cast<QComboBox*>(w)) {
                    if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                                                        qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
                        continue; // the line edit inside a drop-down or a number box
                    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                    if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                        unnamed << dlg.objectName() + QLatin1Char('/') + w->objectName();
                }
                QString text;
                // Only single-line labels without a pixmap and buttons with text are measured. A
                // widget narrower than its sizeHint or lower than its minimumSizeHint counts as
                // cut off; for example, a 60x20 button with a 75-wide hint is reported.
                if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull())
                    text = l->text();
                else if (auto* b = qobject_cast<QAbstractButton*>(w))
                    text = b->text();
                if (text.trimmed().isEmpty())
                    continue;
                if (w->width() < w->sizeHint().width() || w->height() < w->minimumSizeHint().height())
                    faults << dlg.objectName() + QLatin1Char(' ') + text +
                                  QStringLiteral(" %1x%2 < %3x%4")
                                      .arg(w->width())
                                      .arg(w->height())
                                      .arg(w->sizeHint().width())
                                      .arg(w->minimumSizeHint().height());
            }
            // Past the card password prompt to the window it guards.
            return int(dlg.objectName() == QLatin1String("DLGhyPSD") ? QDialog::Accepted : QDialog::Rejected);
        });
        // Makes A1 both the current record and the selected grid row before the command runs.
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("A1")));
        main.memberGrid()->selectRows({main.memberSet()->currentRow()});
        // Sets the detail page from the data row before the command runs.
        main.findChild<QListWidget*>(QStringLiteral("lstDetail"))->setCurrentRow(detailPage);
        // A command name is looked up first as a button, such as btnAdvanced, and otherwise as an
        // action.
        if (auto* button = main.findChild<QAbstractButton*>(command))
            button->click();
        else
            main.findChild<QAction*>(command)->trigger();
        commands::setExecHook(old);
        // When no dialog opened, the failure message lists the texts collected by env.mess().
        QVERIFY2(opened > 0, qPrintable(env.mess().texts().join(QLatin1Char('|'))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(QStringLiteral("fields without a name: ") + unnamed.join(QStringLiteral(" "))));
    }

    void goodsToolButtonCaption()
    {
        TestEnv env;
        TFrmMain main;
        auto* toolBar = main.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        auto* goods = main.findChild<QAction*>(QStringLiteral("act207"));
        QVERIFY(toolBar && goods);
        // The toolbar button shows a shorter caption than the action's menu text; this is checked
        // without showing the window.
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(goods));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("商品资料"));
        QCOMPARE(goods->text(), QStringLiteral("商品资料管理")); // the menu entry keeps its name
    }
};

QTEST_MAIN_SMALL_SCREEN(TestScreenFit)

#include "test_screenfit.moc"
