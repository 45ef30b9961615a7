// The quick-lookup box of the main window, driven through the real window.

#include "app/TFrmMain.h"
#include "app/quicklookup.h"
#include "core/dataset.h"
#include "stores/memberstore.h"
#include "testenv.h"
#include "widgets/dbgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

namespace {

struct Person
{
    const char* card;
    const char* name;
    const char* mobile;
    const char* toDate;
};

// Members written by the member editor's store (which keeps the initials).
void fill(TestEnv& env)
{
    const Person people[] = {
        {"HY0001", "张三", "13800001111", "3000-08-14"},
        {"HY0002", "李四", "13912345678", "3000-08-14"},
        {"HY0003", "王五", "13700002222", "3000-08-14"},
        {"HY0004", "张思", "13600003333", "2001-01-01"}, // expired: hidden under "正常"
        {"HY00041", "赵六", "13500004444", "3000-08-14"},
    };
    for (const Person& p : people) {
        memberstore::Member m;
        m.cardNo = QString::fromUtf8(p.card);
        m.name = QString::fromUtf8(p.name);
        m.movePhone = QString::fromUtf8(p.mobile);
        m.toDate = QString::fromUtf8(p.toDate);
        m.level = QStringLiteral("金卡");
        m.status = QStringLiteral("可  用");
        QCOMPARE(memberstore::add(env.dm(), m), store::Status::Ok);
    }
}

QString currentCard(TFrmMain& main)
{
    return main.memberSet()->field(QStringLiteral("F_hycode")).toString();
}

QStringList dropDownCards(TQuickLookup* box)
{
    QStringList cards;
    for (int i = 0; i < box->dropDown()->count(); ++i)
        cards << box->dropDown()->item(i)->text().section(QLatin1Char(' '), 0, 0);
    return cards;
}

// Typing: key presses for Latin text, and for Hanzi what an input method
// commits into the box.
void type(TQuickLookup* box, const QString& text)
{
    bool latin = true;
    for (const QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin)
        QTest::keyClicks(box, text);
    else
        box->insert(text);
}

} // namespace

class TestQuickLookup : public QObject
{
    Q_OBJECT
private slots:
    void boxIsNamedAndFocusedAtStart();
    void scannedCardSelectsAtOnce();
    void typingListsCandidates_data();
    void typingListsCandidates();
    void hiddenMemberIsShown();
    void escapeClears();
};

void TestQuickLookup::boxIsNamedAndFocusedAtStart()
{
    TestEnv env;
    TFrmMain main;
    main.show();
    TQuickLookup* box = main.findChild<TQuickLookup*>(QStringLiteral("edtLookup"));
    QVERIFY(box);
    QCOMPARE(box, main.lookupBox());
    QCOMPARE(box->accessibleName(), QStringLiteral("快速查找"));
    bool hasBuddy = false;
    for (const QLabel* l : main.findChildren<QLabel*>())
        hasBuddy = hasBuddy || l->buddy() == box;
    QVERIFY(hasBuddy);
    QTRY_COMPARE(main.focusWidget(), static_cast<QWidget*>(box));
}

void TestQuickLookup::scannedCardSelectsAtOnce()
{
    TestEnv env;
    fill(env);
    TFrmMain main;
    main.show();
    main.statusButton(0)->click();
    TQuickLookup* box = main.lookupBox();
    // A scanner types the number and Enter at once: no pause, and the card
    // is taken even though "HY0004" also begins "HY00041".
    QTest::keyClicks(box, QStringLiteral("HY0004"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(currentCard(main), QStringLiteral("HY0004"));
    QCOMPARE(main.memberGrid()->currentIndex().row(), main.memberSet()->currentRow());
    QVERIFY(!box->dropDownVisible());
    // The next scan replaces the number.
    QCOMPARE(box->selectedText(), QStringLiteral("HY0004"));
    QTest::keyClicks(box, QStringLiteral("hy0002"));
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(currentCard(main), QStringLiteral("HY0002"));
}

void TestQuickLookup::typingListsCandidates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("downs"); // Down presses before Enter
    QTest::addColumn<QString>("chosen");
    QTest::newRow("mobile prefix") << "1391" << QStringList{"HY0002"} << 0 << "HY0002";
    QTest::newRow("mobile tail") << "4444" << QStringList{"HY00041"} << 0 << "HY00041";
    QTest::newRow("name") << "王" << QStringList{"HY0003"} << 0 << "HY0003";
    QTest::newRow("initials") << "zs" << QStringList{"HY0001", "HY0004"} << 0 << "HY0001";
    QTest::newRow("initials, second chosen") << "zs" << QStringList{"HY0001", "HY0004"} << 1 << "HY0004";
    QTest::newRow("Down stops at the last") << "zs" << QStringList{"HY0001", "HY0004"} << 5 << "HY0004";
    // A whole card number typed: its member unless another row is picked.
    QTest::newRow("whole card") << "HY0004" << QStringList{"HY0004", "HY00041"} << 0 << "HY0004";
    QTest::newRow("whole card, the longer one picked")
        << "HY0004" << QStringList{"HY0004", "HY00041"} << 1 << "HY00041";
}

void TestQuickLookup::typingListsCandidates()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(int, downs);
    QFETCH(QString, chosen);
    TestEnv env;
    fill(env);
    TFrmMain main;
    main.show();
    TQuickLookup* box = main.lookupBox();
    box->setFocus();
    type(box, typed);
    // The lookup runs after the pause.
    QVERIFY(!box->dropDownVisible());
    QTRY_VERIFY(box->dropDownVisible());
    QCOMPARE(dropDownCards(box), listed);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(currentCard(main), chosen);
    QVERIFY(!box->dropDownVisible());
}

void TestQuickLookup::hiddenMemberIsShown()
{
    TestEnv env;
    fill(env);
    TFrmMain main;
    main.show();
    // "正常" hides the expired HY0004, and a search narrows the list further.
    main.statusButton(2)->click();
    main.searchFieldBox()->setCurrentIndex(main.searchFieldBox()->findText(QStringLiteral("姓名")));
    main.valueBox()->setText(QStringLiteral("王"));
    QCOMPARE(main.memberSet()->recordCount(), 1);
    TQuickLookup* box = main.lookupBox();
    type(box, QStringLiteral("张思"));
    QTRY_VERIFY(box->dropDownVisible());
    QCOMPARE(dropDownCards(box), QStringList{"HY0004"});
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(currentCard(main), QStringLiteral("HY0004"));
    QCOMPARE(main.memberGrid()->currentIndex().row(), main.memberSet()->currentRow());
    // The list was widened to every member, and its controls say so.
    QVERIFY(main.statusButton(0)->isChecked());
    QCOMPARE(main.valueBox()->text(), QString());
    QCOMPARE(main.searchFieldBox()->currentIndex(), 0);
    QTRY_COMPARE(main.memberSet()->recordCount(), env.value("select count(*) from t_member").toInt());
    // A member the list shows is taken without changing the list.
    main.statusButton(2)->click();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("HY0003"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(currentCard(main), QStringLiteral("HY0003"));
    QVERIFY(main.statusButton(2)->isChecked());
}

void TestQuickLookup::escapeClears()
{
    TestEnv env;
    fill(env);
    TFrmMain main;
    main.show();
    TQuickLookup* box = main.lookupBox();
    QTest::keyClicks(box, QStringLiteral("13"));
    QTRY_VERIFY(box->dropDownVisible());
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(box->text(), QString());
    QVERIFY(!box->dropDownVisible());
    // Nothing comes back after the pause.
    QTest::qWait(TQuickLookup::kDelayMs * 2);
    QVERIFY(!box->dropDownVisible());
}

QTEST_MAIN(TestQuickLookup)
#include "test_quicklookup.moc"
