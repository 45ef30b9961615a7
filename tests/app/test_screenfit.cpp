// Windows at the counter's smallest screen: 1024×768.
#include "app/TFrmMain.h"
#include "smallscreen.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The widget's rectangle on the screen.
QRect onScreen(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Opens the context menu of `w` and returns the menu that popped up.
QMenu* contextMenuOf(QWidget* w)
{
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &ev);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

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
            if (a->isSeparator() || !a->isVisible())
                continue;
            QWidget* w = toolBar->widgetForAction(a);
            QVERIFY2(w && w->isVisible(), qPrintable(a->text())); // not pushed into the overflow menu
            QVERIFY2(available().contains(onScreen(w)), qPrintable(a->text()));
        }
        for (const char* name : {"btnFind", "btnAdvanced", "btnOther", "btnTopUp", "lblCount"}) {
            auto* w = main.findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w && available().contains(onScreen(w)), name);
        }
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
        const QStringList expected{QStringLiteral("会员卡挂失"), QStringLiteral("取消挂失"),
                                   QStringLiteral("会员换卡"), QStringLiteral("会员卡转帐")};
        auto* pages = main.findChild<QTabWidget*>(QStringLiteral("pcDetail"));
        QVERIFY(pages);
        QList<QWidget*> owners;
        for (const char* name : {"btnNav", "btnAdvanced", "btnFind", "btnOther", "btnTopUp"})
            owners << main.findChild<QWidget*>(QLatin1String(name));
        owners << pages << pages->tabBar();
        for (QWidget* w : owners) {
            QVERIFY(w);
            QMenu* menu = contextMenuOf(w);
            QVERIFY2(menu, qPrintable(w->objectName()));
            QCOMPARE(actionTexts(menu), expected);
            menu->close();
        }
    }

    void goodsToolButtonCaption()
    {
        TestEnv env;
        TFrmMain main;
        auto* toolBar = main.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        auto* goods = main.findChild<QAction*>(QStringLiteral("act207"));
        QVERIFY(toolBar && goods);
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(goods));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("商品资料"));
        QCOMPARE(goods->text(), QStringLiteral("商品资料管理")); // the menu entry keeps its name
    }
};

QTEST_MAIN_SMALL_SCREEN(TestScreenFit)

#include "test_screenfit.moc"
