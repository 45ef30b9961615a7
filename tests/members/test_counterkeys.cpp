// The member and card windows at the counter, driven by the keyboard.
#include "core/dmdata.h"
#include "memberfixtures.h"
#include "widgets/TMoneyEdit.h"
#include "members/TfrmHYcardSet.h"
#include "members/TfrmMemEdit.h"
#include "members/carddialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Shows the dialog, puts the focus on the widget and presses Enter there.
bool enterOn(QDialog& dlg, QWidget* w)
{
    // The window must be active before focus and key events reach its widgets; false is returned
    // rather than pressing Enter on some other widget.
    dlg.show();
    if (!QTest::qWaitForWindowActive(&dlg))
        return false;
    w->setFocus();
    // Waits until the application reports the widget as focused, so that the Enter goes to it.
    if (!QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }))
        return false;
    QTest::keyClick(w, Qt::Key_Return);
    return true;
}

// Empty when no widget has the focus.
QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

QStringList levelsInList(TFrmMain& main)
{
    // Collects the texts of column 1 of the main window's item list, skipping rows that have no
    // item in that column.
    QStringList out;
    QTableWidget* list = main.itemList();
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 1))
            out << list->item(row, 1)->text();
    return out;
}

} // namespace

class TestCounterKeys : public QObject
{
    Q_OBJECT
private slots:
    // Enter on a focused 确定 presses it.
    void enterOnOkPressesIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("level editor") << "level";
        QTest::newRow("promotion editor") << "mode";
        QTest::newRow("top-up") << "topup";
    }
    void enterOnOkPressesIt()
    {
        QFETCH(QString, window);
        TestEnv env;
        addCardSettings(env);
        if (window == QLatin1String("topup")) {
            addMember(env, QStringLiteral("S1"), 1, 300, QStringLiteral("存一千送一百"));
            TDLGhyXuFei dlg(summaryOf(env, QStringLiteral("S1")), 1);
            // The check below expects a balance of 410 after 100 is paid for a member set up with
            // 300, so 10 is added on top of the payment.
            dlg.paidBox()->setValue(100);
            QVERIFY(enterOn(dlg, dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))));
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(balanceOf(env, QStringLiteral("S1")), 410.0);
            return;
        }
        // The card settings window serves here only as the parent of the level and promotion
        // editors.
        TfrmHYcardSet set;
        if (window == QLatin1String("level")) {
            TDLGaddSet2 dlg(1, &set);
            dlg.codeBox()->setText(QStringLiteral("0005"));
            dlg.nameBox()->setText(QStringLiteral("金卡"));
            dlg.rateBox()->setValue(0.8);
            QVERIFY(enterOn(dlg, dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))));
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            // Accepting the level editor stores the row in T_jibie under the typed code.
            QCOMPARE(env.value("select F_name from T_jibie where F_code='0005'").toString(),
                     QStringLiteral("金卡"));
        } else {
            TDLGaddSet3 dlg(3, &set);
            dlg.codeBox()->setText(QStringLiteral("0005"));
            dlg.nameBox()->setText(QStringLiteral("存五百送五十"));
            dlg.kindBox()->setCurrentIndex(0);
            dlg.factorBox()->setValue(1.1);
            QVERIFY(enterOn(dlg, dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))));
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            // The promotion editor stores its factor as F_rate in T_youhui.
            QCOMPARE(env.value("select F_rate from T_youhui where F_code='0005'").toDouble(), 1.1);
        }
    }

    // Enter in the member editor goes from the name to the checked sex button
    // and from there on to the mobile phone, keeping the sex as it was.
    void memberEditorEnterPassesTheSexButtons()
    {
        TestEnv env;
        addCardSettings(env);
        TfrmMemEdit w;
        w.prepare(TfrmMemEdit::NewMode);
        // Female is checked first, so the test can see that Enter on a sex button leaves the
        // choice alone.
        w.widget<QRadioButton>("rbFemale")->setChecked(true);
        QVERIFY(enterOn(w, w.widget<QLineEdit>("edtName")));
        QCOMPARE(focusName(), QStringLiteral("rbFemale"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("edtMovePhone"));
        QVERIFY(w.widget<QRadioButton>("rbFemale")->isChecked());
        // From the other button as well.
        w.widget<QRadioButton>("rbMale")->setFocus();
        // rbMale is not the checked button, yet Enter there moves on in the same way; QTRY_COMPARE
        // waits because focus changes arrive through events.
        QTRY_COMPARE(focusName(), QStringLiteral("rbMale"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("edtMovePhone"));
        // Still visible: Enter on the sex buttons did not accept and close the editor.
        QVERIFY(w.isVisible());
    }

    // A male member opens as male, and 确定 pressed with Enter stores him so.
    void editingKeepsTheSex_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::newRow("male") << QStringLiteral("男");
        QTest::newRow("female") << QStringLiteral("女");
    }
    void editingKeepsTheSex()
    {
        QFETCH(QString, sex);
        TestEnv env;
        addCardSettings(env);
        const int id = addMember(env, QStringLiteral("M1"), 0, 0);
        // The sex is written straight into the table, so the editor has to read it back from there
        // when it opens.
        env.exec("update t_member set F_sex=? where F_ID=?", {sex, id});
        TFrmMain main;
        showAll(main);
        // act202 edits the member that the member set stands on, so M1 is located first.
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("M1")));
        bool checked = false;
        bool pressed = false;
        // The driver answers the dialog that act202 opens; any dialog that is not the member
        // editor gets Rejected.
        DialogDriver driver([&](QDialog& dlg) {
            auto* w = qobject_cast<TfrmMemEdit*>(&dlg);
            if (!w)
                return int(QDialog::Rejected);
            // The radio button for the stored sex must already be checked when the editor opens,
            // before anything is pressed.
            checked =
                w->widget<QRadioButton>(sex == QStringLiteral("男") ? "rbMale" : "rbFemale")->isChecked();
            pressed = enterOn(*w, w->widget<QPushButton>("btnOk"));
            return w->result();
        });
        main.command(QStringLiteral("act202"))->trigger();
        QVERIFY(checked);
        QVERIFY(pressed);
        QCOMPARE(env.value("select F_sex from t_member where F_ID=?", {id}).toString(), sex);
        // The newest LogRec row records the edit.
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("修改会员卡资料！"));
    }

    // A level added in the card settings appears in the main window's level
    // list when the window closes; the chosen level stays chosen.
    void newLevelAppearsInTheMainList()
    {
        TestEnv env;
        addCardSettings(env);
        TFrmMain main;
        showAll(main);
        main.listTypeBox()->setCurrentIndex(0);
        // Type 0 fills the list with the levels, which the check for 银卡 below relies on.
        main.FillItemList(0);
        QVERIFY(levelsInList(main).contains(QStringLiteral("银卡")));
        const auto chosen = main.itemList()->findItems(QStringLiteral("银卡"), Qt::MatchExactly);
        QCOMPARE(chosen.size(), 1);
        // 银卡 is chosen so that the refill after the card settings close can be seen to keep the
        // choice.
        main.itemList()->setCurrentCell(chosen.first()->row(), 1);
        // The card settings window opens the level editor through addLevel. That editor is filled
        // and confirmed, and the settings window itself is then accepted.
        DialogDriver driver([&](QDialog& dlg) {
            if (auto* set = qobject_cast<TfrmHYcardSet*>(&dlg)) {
                set->addLevel();
                return int(QDialog::Accepted);
            }
            if (auto* level = qobject_cast<TDLGaddSet2*>(&dlg)) {
                level->codeBox()->setText(QStringLiteral("0007"));
                level->nameBox()->setText(QStringLiteral("钻石卡"));
                level->rateBox()->setValue(0.7);
                level->confirm();
                return level->result();
            }
            return int(QDialog::Rejected);
        });
        // act107 opens the card settings; the list must hold the new level once the call returns.
        main.command(QStringLiteral("act107"))->trigger();
        QVERIFY(levelsInList(main).contains(QStringLiteral("钻石卡")));
        QCOMPARE(main.itemList()->item(main.itemList()->currentRow(), 1)->text(), QStringLiteral("银卡"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt then assumes 96 DPI, so sizes and layouts do not depend on the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCounterKeys test;
    // Lets test data be found relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_counterkeys.moc"
